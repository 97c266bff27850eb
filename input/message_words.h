#pragma once

#include <initializer_list>
#include <string>

namespace tavimo::input {

// The message with %1, %2, ... replaced by words, in one pass: a word that holds "%2" (a file
// name, say) stays as it is. A translated message may put the words in another order; a
// number with no word stays as written.
std::string withWords(const std::string& message, std::initializer_list<std::string> words);

} // namespace tavimo::input
