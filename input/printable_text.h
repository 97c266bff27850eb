#pragma once

// Text that came from outside (a cell, a path, a field) is shown back in messages; a NUL
// would cut the message off, ESC and CR would reach the terminal as commands.

#include <string>
#include <string_view>

namespace tavimo::input {

// token with every byte a terminal could act on written as an escape: control
// characters (C0, DEL and the C1 range) and the bidirectional overrides, embeddings and
// isolates (U+202A..U+202E, U+2066..U+2069) as \xNN bytes, except tab, CR and LF as \t, \r
// and \n; bytes that are not UTF-8 as \xNN. Valid UTF-8 letters ("café") stay as they are.
std::string echoed(std::string_view token);

// Whether text is well-formed UTF-8 throughout.
bool isUtf8(std::string_view text);

// The same for a whole message, whose line breaks are its own: only LF is kept.
std::string printableMessage(std::string_view message);

} // namespace tavimo::input
