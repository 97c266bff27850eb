/*
 * Reads a whole file through one descriptor and turns each refusal into a TextFileError. The
 * checks go from cheap to costly: the open itself, the file type, the reported size, the bytes as
 * they arrive, and last the encoding of the full text. The wording for things that are not files
 * is shared with the check that looks at a path without opening it.
 */
#include "input/text_file.h"

#include "input/printable_text.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tavimo::input {

namespace {

// Owns a descriptor, so a throw on the way through readTextFile still closes it. The negative
// value of a failed open is kept and not closed. Copying is deleted because two owners would close
// the same number twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

std::string notAFile(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "it is a folder, not a file";
    }
    if (S_ISFIFO(mode)) {
        return "it is a named pipe (FIFO), not a file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "it is a device, not a file";
    }
    if (S_ISSOCK(mode)) {
        return "it is a socket, not a file";
    }
    return "it is not a regular file";
}

std::string tooLarge(std::size_t limit)
{
    return "it is larger than " + limitText(limit) +
           ", the most read from such a file; check that it is "
           "the right file";
}

// The UTF-16 mark is tested first only for a more exact message: FF and FE do not occur in UTF-8.
// NUL needs its own test because it is valid UTF-8.
void refuseNonText(const std::string& text)
{
    const bool utf16 = text.rfind("\xFF\xFE", 0) == 0 || text.rfind("\xFE\xFF", 0) == 0;
    if (utf16) {
        throw TextFileError("it is not a UTF-8 text file (it is UTF-16); save it as UTF-8");
    }
    if (text.find('\0') != std::string::npos || !isUtf8(text)) {
        throw TextFileError("it is not a UTF-8 text file; save it as UTF-8 text");
    }
}

} // namespace

std::optional<std::string> specialFileReason(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode) || S_ISDIR(status.st_mode)) {
        return std::nullopt;
    }
    return notAFile(status.st_mode);
}

std::string limitText(std::size_t limit)
{
    constexpr std::size_t kMegabyte = 1024u * 1024u;
    // Only whole megabytes are written as MB: a limit of 1536 * 1024 reads "1572864 bytes".
    if (limit % kMegabyte == 0) {
        return std::to_string(limit / kMegabyte) + " MB";
    }
    return std::to_string(limit) + " bytes";
}

std::string readTextFile(const std::string& path, std::size_t limit)
{
    // O_NONBLOCK: opening a FIFO without a writer would otherwise wait for one. Whatever
    // is opened is looked at through its descriptor, so a file swapped after the check is
    // not read unchecked.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (file.get() < 0) {
        // Saved at once, since the stat below may overwrite errno.
        const int error = errno;
        struct stat status {};
        // Opening a socket fails with an errno text that explains little, so stat looks for a
        // better reason. Where it has none to offer, the system's own text is used and the error
        // is marked as a failed open.
        if (error == EACCES || ::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) {
            throw TextFileError(std::strerror(error), true);
        }
        throw TextFileError(notAFile(status.st_mode));
    }
    struct stat status {};
    if (::fstat(file.get(), &status) != 0) {
        throw TextFileError(std::strerror(errno));
    }
    if (!S_ISREG(status.st_mode)) {
        throw TextFileError(notAFile(status.st_mode));
    }
    if (static_cast<std::uintmax_t>(status.st_size) > limit) {
        throw TextFileError(tooLarge(limit));
    }
    // Read to one byte past the limit: a file that grows while it is read is still bounded.
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(file.get(), buffer, sizeof buffer);
        if (got < 0) {
            // A signal interrupted the read before it returned data, so the same read is simply
            // repeated.
            if (errno == EINTR) {
                continue;
            }
            throw TextFileError(std::strerror(errno));
        }
        if (got == 0) {
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
        // The size from fstat is not enough, as files under /proc often report 0 and still yield
        // data. At most one buffer is held beyond the limit.
        if (text.size() > limit) {
            throw TextFileError(tooLarge(limit));
        }
    }
    refuseNonText(text);
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) {
        text.erase(0, 3); // a UTF-8 byte order mark, as some editors write
    }
    return text;
}

} // namespace tavimo::input
