/*
 * Decodes text one UTF-8 sequence at a time and rewrites what must not reach a terminal. One
 * decoder serves both the validity check and the escaping, so the two agree on what counts as
 * UTF-8. A length of 0 marks a bad byte: the check then answers false, while the escaper writes
 * that byte as hex and goes on. The two public escaping functions differ only in whether a line
 * feed is kept.
 */
#include "input/printable_text.h"

#include <cstdio>

namespace tavimo::input {

namespace {

// The length of the UTF-8 sequence starting at text[at], or 0 when it is not one
// (overlong forms, surrogates and code points past U+10FFFF included).
std::size_t utf8Length(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    std::size_t length = 0;
    unsigned minimum = 0;
    unsigned codePoint = 0;
    if (lead < 0x80) {
        return 1;
    }
    // C0 and C1 could only start overlong forms, and 80 to BF are continuation bytes, so none of
    // them is accepted as a lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        minimum = 0x80;
        codePoint = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        minimum = 0x800;
        codePoint = lead & 0x0Fu;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        minimum = 0x10000;
        codePoint = lead & 0x07u;
    } else {
        return 0;
    }
    // A sequence cut off by the end of the text is refused before the loop reads its bytes.
    if (at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0u) != 0x80u) {
            return 0;
        }
        // Each continuation byte adds six bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9, the
        // letter é.
        codePoint = (codePoint << 6) | (byte(at + i) & 0x3Fu);
    }
    // The minimum catches overlong forms whose lead byte looks valid: E0 80 AF decodes to 0x2F,
    // below 0x800.
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        return 0;
    }
    return length;
}

// U+202A to U+202E and U+2066 to U+2069: the embeddings, overrides and isolates that turn
// the rest of a line around ("\u202e" makes "exe.txt" read "txt.exe").
bool isDirectionControl(std::string_view letter)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(letter[i]); };
    // Reads up to three bytes without a length check, so the caller passes complete three-byte
    // sequences. U+202E is E2 80 AE.
    if (byte(0) != 0xE2) {
        return false;
    }
    return (byte(1) == 0x80 && byte(2) >= 0xAA && byte(2) <= 0xAE) ||
           (byte(1) == 0x81 && byte(2) >= 0xA6 && byte(2) <= 0xA9);
}

void appendHex(std::string& out, unsigned char byte)
{
    // Four characters and the closing NUL: 0x1B becomes \x1b.
    char text[5];
    std::snprintf(text, sizeof text, "\\x%02x", byte);
    out += text;
}

std::string escaped(std::string_view text, bool keepLineFeeds)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        const std::size_t length = utf8Length(text, at);
        if (length == 0) {
            appendHex(out, byte);
            // Skips one byte only, so decoding starts afresh right after it and a valid letter
            // that follows is kept.
            ++at;
            continue;
        }
        if (length == 1) {
            if (byte == '\n' && keepLineFeeds) {
                out += '\n';
            } else if (byte == '\t') {
                out += "\\t";
            } else if (byte == '\r') {
                out += "\\r";
            } else if (byte == '\n') {
                out += "\\n";
            } else if (byte < 0x20 || byte == 0x7F) {
                appendHex(out, byte);
            } else {
                out += static_cast<char>(byte);
            }
            ++at;
            continue;
        }
        // U+0080 to U+009F: the C1 controls, which some terminals obey (CSI is U+009B).
        if (length == 2 && byte == 0xC2 && static_cast<unsigned char>(text[at + 1]) < 0xA0) {
            appendHex(out, byte);
            appendHex(out, static_cast<unsigned char>(text[at + 1]));
        } else if (length == 3 && isDirectionControl(text.substr(at, 3))) {
            for (std::size_t i = 0; i < 3; ++i) {
                appendHex(out, static_cast<unsigned char>(text[at + i]));
            }
        } else {
            out.append(text.substr(at, length));
        }
        at += length;
    }
    return out;
}

} // namespace

bool isUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = utf8Length(text, at);
        if (length == 0) {
            return false;
        }
        at += length;
    }
    return true;
}

std::string echoed(std::string_view token)
{
    return escaped(token, false);
}

std::string printableMessage(std::string_view message)
{
    return escaped(message, true);
}

} // namespace tavimo::input
