#pragma once

// JSON documents written by people: a key given twice in one object is refused (the
// parser's default keeps the last one without a word), and a syntax error reads without
// the parser's identifier for programmers.

#include <nlohmann/json_fwd.hpp>

#include <stdexcept>
#include <string>

namespace tavimo::input {

// what() says what is wrong ("parse error at line 1, column 12: ...", "the key "output"
// is given twice in one object; keep one of them"), for the caller to put after the
// file's name.
class JsonError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A well-formed document that gives one key twice in an object.
class RepeatedKeyError : public JsonError {
public:
    using JsonError::JsonError;
};

nlohmann::json parseStrictJson(const std::string& text);

// nlohmann's messages start with an identifier meant for programmers:
// "[json.exception.parse_error.101] parse error at line 1, column 12: ...".
std::string withoutJsonIdentifier(const std::string& message);

} // namespace tavimo::input
