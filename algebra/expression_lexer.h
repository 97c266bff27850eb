#pragma once

// Splits a map algebra expression into tokens. The parser pulls them one at a time, so a
// character the language does not know is reported with what the parser expected there.

#include <cstddef>
#include <string>
#include <string_view>

namespace tavimo::algebra {

struct Token {
    enum class Kind {
        Number,
        RasterName,
        Name, // a function or `nodata`: letters, digits and "_", starting with a letter
        Plus,
        Minus,
        Times,
        Divide,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        Equal,
        NotEqual,
        OpenParen,
        CloseParen,
        Comma,
        End,
        Unknown
    };

    Kind kind = Kind::End;
    double number = 0;
    std::string text;         // as written; the name alone for RasterName
    std::size_t position = 1; // 1-based character position
};

class ExpressionLexer {
public:
    explicit ExpressionLexer(std::string_view expression);

    // Throws EngineError on a malformed number or raster name.
    Token next();

    // The 1-based character (not byte) position of a byte offset, for messages.
    std::size_t characterPosition(std::size_t byteOffset) const;

private:
    Token lexNumber(std::size_t start);
    Token lexRasterName(std::size_t start);
    Token lexName(std::size_t start);

    std::string_view m_text;
    std::size_t m_offset = 0;
};

// What a token is called in a message: "the number 0.5", "[R1]", "\"*\"", "the end of the
// expression".
std::string describeToken(const Token& token);

// Throws the EngineError of a syntax error at a character position.
[[noreturn]] void throwSyntaxError(std::size_t position, const std::string& expected, const std::string& found);

} // namespace tavimo::algebra
