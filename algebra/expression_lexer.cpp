/*
 * Cuts an expression into tokens on demand: each call of next() skips blanks, looks at one or two
 * characters and either builds the token itself or hands over to the reader for numbers, raster
 * names or function names. The only state that moves is the byte offset, which is left just behind
 * the token returned. Bytes are used for cutting and characters for positions in messages, so the
 * two are converted wherever a position is reported. A character that starts no token is returned
 * as Unknown, which leaves it to the caller to refuse it.
 */
#include "algebra/expression_lexer.h"

#include "algebra/engine.h"

#include <charconv>
#include <system_error>

namespace tavimo::algebra {

namespace {

// Tests the ASCII range directly, so the locale plays no part and bytes above 127, negative where
// char is signed, are simply no digits.
bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// In UTF-8 every byte of a character after its first has the form 10xxxxxx, which the mask of the
// top two bits picks out.
bool isUtf8Continuation(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

// Only a view is kept, so the expression's text must outlive the lexer.
ExpressionLexer::ExpressionLexer(std::string_view expression) : m_text(expression) {}

// Counts the bytes before the offset that begin a character. In "é+1" the "+" is at byte 2, but
// the second byte of "é" is not counted, so its position is 2. An offset at or past the end gives
// the position just behind the last character.
std::size_t ExpressionLexer::characterPosition(std::size_t byteOffset) const
{
    std::size_t position = 1;
    for (std::size_t i = 0; i < byteOffset && i < m_text.size(); ++i) {
        if (!isUtf8Continuation(m_text[i])) {
            ++position;
        }
    }
    return position;
}

Token ExpressionLexer::next()
{
    while (m_offset < m_text.size() && isBlank(m_text[m_offset])) {
        ++m_offset;
    }
    const std::size_t start = m_offset;
    Token token;
    token.position = characterPosition(start);
    // The offset does not move here, so further calls keep returning End.
    if (start == m_text.size()) {
        token.kind = Token::Kind::End;
        return token;
    }
    const char c = m_text[start];
    // A "." starts a number only when a digit follows, so ".5" is a number while a lone "." ends
    // up as Unknown.
    if (isDigit(c) || (c == '.' && start + 1 < m_text.size() && isDigit(m_text[start + 1]))) {
        return lexNumber(start);
    }
    if (c == '[') {
        return lexRasterName(start);
    }
    if (isLetter(c)) {
        return lexName(start);
    }
    // The comparisons of two characters.
    const char following = start + 1 < m_text.size() ? m_text[start + 1] : '\0';
    // Sets the offset itself, because the shared ending below steps over one character only.
    const auto twoCharacters = [&](Token::Kind kind) {
        token.kind = kind;
        token.text = std::string(m_text.substr(start, 2));
        m_offset = start + 2;
        return token;
    };
    // Tried before the single characters, or "<=" would come out as "<" and a stray "=". A lone
    // "=" or "!" matches neither switch and becomes Unknown.
    if (following == '=') {
        switch (c) {
        case '<':
            return twoCharacters(Token::Kind::LessOrEqual);
        case '>':
            return twoCharacters(Token::Kind::GreaterOrEqual);
        case '=':
            return twoCharacters(Token::Kind::Equal);
        case '!':
            return twoCharacters(Token::Kind::NotEqual);
        default:
            break;
        }
    }
    switch (c) {
    case '<':
        token.kind = Token::Kind::Less;
        break;
    case '>':
        token.kind = Token::Kind::Greater;
        break;
    case ',':
        token.kind = Token::Kind::Comma;
        break;
    case '+':
        token.kind = Token::Kind::Plus;
        break;
    case '-':
        token.kind = Token::Kind::Minus;
        break;
    case '*':
        token.kind = Token::Kind::Times;
        break;
    case '/':
        token.kind = Token::Kind::Divide;
        break;
    case '(':
        token.kind = Token::Kind::OpenParen;
        break;
    case ')':
        token.kind = Token::Kind::CloseParen;
        break;
    default: {
        // One whole character, also when it takes several bytes.
        std::size_t end = start + 1;
        while (end < m_text.size() && isUtf8Continuation(m_text[end])) {
            ++end;
        }
        token.kind = Token::Kind::Unknown;
        token.text = std::string(m_text.substr(start, end - start));
        m_offset = end;
        return token;
    }
    }
    token.text = std::string(1, c);
    m_offset = start + 1;
    return token;
}

// Reads digits, an optional fraction and an optional exponent. The sign is not part of the number,
// as the parser handles it. "1." is accepted, and "1.2.3" gives 1.2 and then .3, two numbers in a
// row for the parser to refuse.
Token ExpressionLexer::lexNumber(std::size_t start)
{
    std::size_t end = start;
    while (end < m_text.size() && isDigit(m_text[end])) {
        ++end;
    }
    if (end < m_text.size() && m_text[end] == '.') {
        ++end;
        while (end < m_text.size() && isDigit(m_text[end])) {
            ++end;
        }
    }
    if (end < m_text.size() && (m_text[end] == 'e' || m_text[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < m_text.size() && (m_text[exponent] == '+' || m_text[exponent] == '-')) {
            ++exponent;
        }
        // Once an "e" follows a number, digits must come after it. "2e+" is refused at position 4,
        // behind the sign, rather than read as 2 and a name.
        if (exponent >= m_text.size() || !isDigit(m_text[exponent])) {
            throwSyntaxError(characterPosition(exponent),
                             "the digits of the exponent after \"" +
                                 std::string(m_text.substr(start, exponent - start)) + "\"",
                             exponent < m_text.size() ? "\"" + std::string(1, m_text[exponent]) + "\""
                                                      : std::string("the end of the expression"));
        }
        end = exponent;
        while (end < m_text.size() && isDigit(m_text[end])) {
            ++end;
        }
    }
    Token token;
    token.kind = Token::Kind::Number;
    token.position = characterPosition(start);
    token.text = std::string(m_text.substr(start, end - start));
    // from_chars reads "." whatever the locale, and rounds correctly.
    const auto [ptr, error] = std::from_chars(m_text.data() + start, m_text.data() + end, token.number);
    if (error == std::errc::result_out_of_range) {
        throw EngineError("The number " + token.text + " at position " + std::to_string(token.position) +
                              " of the map algebra expression is too large; write a number of at most "
                              "about 1.8e308.",
                          ErrorCategory::Syntax);
    }
    // The whole text must have been converted. Stopping short would mean that the scan above and
    // from_chars disagree on what a number is.
    if (error != std::errc() || ptr != m_text.data() + end) {
        throwSyntaxError(token.position, "a number", "\"" + token.text + "\"");
    }
    m_offset = end;
    return token;
}

// The name runs to the first "]", so it cannot contain one, while any other character is allowed,
// blanks inside it included.
Token ExpressionLexer::lexRasterName(std::size_t start)
{
    const std::size_t close = m_text.find(']', start + 1);
    if (close == std::string_view::npos) {
        throwSyntaxError(characterPosition(m_text.size()),
                         "\"]\" to close the raster name opened at position " +
                             std::to_string(characterPosition(start)),
                         "the end of the expression");
    }
    // Blanks at either end are dropped, so "[ R0 ]" names the same raster as "[R0]". A name of
    // blanks alone shrinks to nothing and is refused.
    std::size_t first = start + 1;
    std::size_t last = close;
    while (first < last && isBlank(m_text[first])) {
        ++first;
    }
    while (last > first && isBlank(m_text[last - 1])) {
        --last;
    }
    if (first == last) {
        throwSyntaxError(characterPosition(close), "a raster name between \"[\" and \"]\"", "\"]\"");
    }
    Token token;
    token.kind = Token::Kind::RasterName;
    token.position = characterPosition(start);
    token.text = std::string(m_text.substr(first, last - first));
    m_offset = close + 1;
    return token;
}

// Takes the longest run, so "min2" is one name and not "min" followed by 2. Whether the name means
// anything is left to the parser.
Token ExpressionLexer::lexName(std::size_t start)
{
    std::size_t end = start;
    while (end < m_text.size() && (isLetter(m_text[end]) || isDigit(m_text[end]) || m_text[end] == '_')) {
        ++end;
    }
    Token token;
    token.kind = Token::Kind::Name;
    token.position = characterPosition(start);
    token.text = std::string(m_text.substr(start, end - start));
    m_offset = end;
    return token;
}

// The default covers the operators, brackets, commas and unknown characters, whose text is what
// was written.
std::string describeToken(const Token& token)
{
    switch (token.kind) {
    case Token::Kind::Number:
        return "the number " + token.text;
    case Token::Kind::RasterName:
        return "[" + token.text + "]";
    case Token::Kind::Name:
        return token.text;
    case Token::Kind::End:
        return "the end of the expression";
    default:
        return "\"" + token.text + "\"";
    }
}

// It never returns, so callers need no return value or fallback after it.
void throwSyntaxError(std::size_t position, const std::string& expected, const std::string& found)
{
    throw EngineError("Syntax error in the map algebra expression at position " + std::to_string(position) +
                          ": expected " + expected + ", found " + found + ".",
                      ErrorCategory::Syntax);
}

} // namespace tavimo::algebra
