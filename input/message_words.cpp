/*
 * Fills numbered markers in a message by copying it into a new string character by character, so
 * inserted words are not scanned again.
 */
#include "input/message_words.h"

namespace tavimo::input {

std::string withWords(const std::string& message, std::initializer_list<std::string> words)
{
    std::string result;
    for (std::size_t i = 0; i < message.size(); ++i) {
        const bool marker = message[i] == '%' && i + 1 < message.size() && message[i + 1] >= '1' &&
                            message[i + 1] <= '9';
        // A marker has one digit: "%12" gives word 1 followed by "2".
        const auto number = marker ? static_cast<std::size_t>(message[i + 1] - '0') : 0;
        if (number == 0 || number > words.size()) {
            result += message[i];
            continue;
        }
        result += *(words.begin() + (number - 1));
        ++i;
    }
    return result;
}

} // namespace tavimo::input
