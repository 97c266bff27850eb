/*
 * Checks that parseStrictJson refuses a key repeated within one object, words its errors as
 * expected and still returns ordinary documents. failureOf turns each outcome into one text, so a
 * single table holds accepted and refused inputs.
 */
#include "input/strict_json.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tavimo::input {
namespace {

// The prefix records which of the two exception types was caught, so a row checks the type along
// with the message.
std::string failureOf(const std::string& text)
{
    try {
        parseStrictJson(text);
    } catch (const RepeatedKeyError& error) {
        return std::string("repeated: ") + error.what();
    } catch (const JsonError& error) {
        return std::string("syntax: ") + error.what();
    }
    return "(parsed)";
}

TEST(StrictJson, RefusesAKeyGivenTwiceInOneObjectOnly)
{
    // The first row has "a" four times, but once in each object, so it parses. An escape is
    // decoded before keys are compared, and the message shows the control character as \x1b.
    const std::pair<std::string, std::string> rows[] = {
        {R"({"a": 1, "b": {"a": 2}, "c": [{"a": 3}, {"a": 4}]})", "(parsed)"},
        {R"({"a": 1, "a": 1})", "repeated: the key \"a\" is given twice; keep one of them"},
        {R"({"output": {"raster": "x", "raster": "y"}})",
         "repeated: the key \"raster\" is given twice in the object of \"output\"; keep one of them"},
        {R"([{"k": 1}, {"k\u001b": 1, "k\u001b": 2}])",
         "repeated: the key \"k\\x1b\" is given twice; keep one of them"},
        {"{\"a\": 1,}", "syntax: parse error at line 1, column 9: syntax error while parsing object key - unexpected "
                        "'}'; expected string literal"},
        {"[1e999]", "syntax: number overflow parsing '1e999'"},
    };
    for (const auto& [text, outcome] : rows) {
        SCOPED_TRACE(text);
        EXPECT_EQ(failureOf(text), outcome);
    }
    EXPECT_EQ(parseStrictJson(R"({"a": {"b": [1, 2]}})")["a"]["b"][1], 2);
}

} // namespace
} // namespace tavimo::input
