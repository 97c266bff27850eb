#include "input/message_words.h"

#include <gtest/gtest.h>

namespace tavimo::input {
namespace {

TEST(MessageWords, FillsEachNumberOnceWhateverTheWordsHold)
{
    const struct {
        const char* message;
        std::initializer_list<std::string> words;
        const char* filled;
    } cases[] = {
        {"unknown option '%1'", {"--x"}, "unknown option '--x'"},
        // A translation may name the words in another order.
        {"%2 hat %1 Zeilen", {"3", "m.txt"}, "m.txt hat 3 Zeilen"},
        // A file named like a marker is not filled again.
        {"%1 and %2", {"%2.tif", "b"}, "%2.tif and b"},
        {"more than %1 cells; at most %1", {"20"}, "more than 20 cells; at most 20"},
        // Markers without a word, a lone % and percentages stay as written.
        {"%1 of %3", {"a"}, "a of %3"},
        {"5-95 %: %1, 100%", {"x"}, "5-95 %: x, 100%"},
        {"%0 and %", {"a"}, "%0 and %"},
    };
    for (const auto& row : cases) {
        EXPECT_EQ(withWords(row.message, row.words), row.filled) << row.message;
    }
}

} // namespace
} // namespace tavimo::input
