#include "input/printable_text.h"

#include <gtest/gtest.h>

namespace tavimo::input {
namespace {

TEST(PrintableText, EscapesWhatATerminalWouldObeyAndKeepsLetters)
{
    struct Row {
        std::string token;
        std::string echoed;
        std::string message; // the same as a whole message
    };
    const Row rows[] = {
        {"slope.tif", "slope.tif", "slope.tif"},
        {"caf\xc3\xa9 \xe6\x96\x9c\xe5\xba\xa6", "caf\xc3\xa9 \xe6\x96\x9c\xe5\xba\xa6",
         "caf\xc3\xa9 \xe6\x96\x9c\xe5\xba\xa6"},
        {std::string("a\0b", 3), "a\\x00b", "a\\x00b"},
        {"\x1b[2J", "\\x1b[2J", "\\x1b[2J"},
        {"a\tb\rc\nd", "a\\tb\\rc\\nd", "a\\tb\\rc\nd"},
        {"del\x7f", "del\\x7f", "del\\x7f"},
        // C1 controls in UTF-8 (U+009B is CSI) and bytes that are not UTF-8.
        {"\xc2\x9b"
         "31m",
         "\\xc2\\x9b31m", "\\xc2\\x9b31m"},
        {"\xff\xfe"
         "1",
         "\\xff\\xfe1", "\\xff\\xfe1"},
        {"caf\xe9", "caf\\xe9", "caf\\xe9"},
        {"\xc0\xaf", "\\xc0\\xaf", "\\xc0\\xaf"},               // overlong "/"
        {"\xed\xa0\x80", "\\xed\\xa0\\x80", "\\xed\\xa0\\x80"}, // a surrogate
        {"\xe6\x96", "\\xe6\\x96", "\\xe6\\x96"},               // cut short
        // U+202E and U+2067 turn the text around; U+2010 (a hyphen) beside them stays.
        {"a\xe2\x80\xaetxt.exe", "a\\xe2\\x80\\xaetxt.exe", "a\\xe2\\x80\\xaetxt.exe"},
        {"\xe2\x81\xa7x\xe2\x80\x90", "\\xe2\\x81\\xa7x\xe2\x80\x90", "\\xe2\\x81\\xa7x\xe2\x80\x90"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.echoed);
        EXPECT_EQ(echoed(row.token), row.echoed);
        EXPECT_EQ(printableMessage(row.token), row.message);
    }
    EXPECT_TRUE(isUtf8("caf\xc3\xa9"));
    EXPECT_FALSE(isUtf8("caf\xe9"));
}

} // namespace
} // namespace tavimo::input
