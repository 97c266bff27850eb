#include "input/strict_json.h"

#include "input/printable_text.h"

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

namespace tavimo::input {

namespace {

// The keys seen so far in each object being read, innermost last, with the key that
// holds the object (empty at the top level and inside lists).
struct OpenObject {
    std::string heldBy;
    std::set<std::string> keys;
};

} // namespace

std::string withoutJsonIdentifier(const std::string& message)
{
    if (!message.empty() && message.front() == '[') {
        const auto end = message.find("] ");
        if (end != std::string::npos) {
            return message.substr(end + 2);
        }
    }
    return message;
}

nlohmann::json parseStrictJson(const std::string& text)
{
    using Json = nlohmann::json;
    std::vector<OpenObject> open;
    std::string lastKey;
    bool keyPending = false; // lastKey names the value that comes next
    const Json::parser_callback_t refuseRepeatedKeys = [&](int, Json::parse_event_t event, Json& parsed) {
        switch (event) {
        case Json::parse_event_t::object_start:
            open.push_back({keyPending ? lastKey : std::string(), {}});
            keyPending = false;
            break;
        case Json::parse_event_t::object_end:
            open.pop_back();
            break;
        case Json::parse_event_t::key: {
            const auto& key = parsed.get_ref<const std::string&>();
            if (!open.back().keys.insert(key).second) {
                const std::string where = open.back().heldBy.empty()
                                              ? ""
                                              : " in the object of \"" + echoed(open.back().heldBy) + "\"";
                throw RepeatedKeyError("the key \"" + echoed(key) + "\" is given twice" + where + "; keep one of them");
            }
            lastKey = key;
            keyPending = true;
            break;
        }
        case Json::parse_event_t::array_start:
        case Json::parse_event_t::array_end:
        case Json::parse_event_t::value:
            keyPending = false;
            break;
        }
        return true;
    };
    try {
        return Json::parse(text, refuseRepeatedKeys);
    } catch (const Json::exception& failure) {
        // Not only parse_error: a number too large for a double ("1e999") is out_of_range.
        throw JsonError(withoutJsonIdentifier(failure.what()));
    }
}

} // namespace tavimo::input
