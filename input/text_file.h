#pragma once

// A text file a user names (a preference matrix, an analysis, a map document), read whole.
// Such files are small; a path to /dev/zero, a FIFO or a 100 MB file must end in a
// message, not in a program that grows until it is killed or waits for ever.

#include <cstddef>
#include <optional>
#include <stdexcept>
#include <string>

namespace tavimo::input {

// 4 MiB: a matrix of 20 rows or an analysis of 20 criteria takes a few kilobytes, a map
// document of thousands of layers well under a megabyte a thousand.
inline constexpr std::size_t kTextFileLimit = 4u * 1024u * 1024u;

// what() is the reason alone ("it is a folder, not a file", "No such file or directory"),
// for the caller to put after the file's name; openFailed() tells a file that could not be
// opened at all from one opened and refused.
class TextFileError : public std::runtime_error {
public:
    explicit TextFileError(const std::string& reason, bool openFailed = false)
        : std::runtime_error(reason),
          m_openFailed(openFailed)
    {
    }
    bool openFailed() const { return m_openFailed; }

private:
    bool m_openFailed;
};

// The text of the file at path: a regular file (or a symbolic link to one) of at most
// limit bytes holding UTF-8 text without NUL bytes; a UTF-8 byte order mark is
// removed. Folders, FIFOs, devices and sockets are refused without waiting on them.
std::string readTextFile(const std::string& path, std::size_t limit = kTextFileLimit);

// Why path cannot be opened as a data source without the risk of waiting for ever (a named
// pipe) or reading without end (a device): "it is a named pipe (FIFO), not a file".
// Nothing for regular files, folders (some formats are folders) and paths that do not
// exist; looked at without opening it.
std::optional<std::string> specialFileReason(const std::string& path);

// "4 MB", as the limit is named in messages and help texts.
std::string limitText(std::size_t limit = kTextFileLimit);

} // namespace tavimo::input
