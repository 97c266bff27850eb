#include "cli/analysis_staged_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tavimo::cli {
namespace {

std::string inQuotes(const std::filesystem::path& path)
{
    return "\"" + path.string() + "\"";
}

// rename() that refuses to replace an existing file. File systems without the flag get a
// hard link (which refuses too) followed by removing the staged name.
int renameWithoutReplacing(const char* from, const char* to)
{
    if (::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL && errno != ENOSYS) {
        return -1;
    }
    if (::link(from, to) != 0) {
        return -1;
    }
    ::unlink(from);
    return 0;
}

} // namespace

StagedOutput::StagedOutput(std::filesystem::path target, bool overwrite)
    : m_target(std::move(target)), m_overwrite(overwrite)
{
    // Hidden, in the same folder (a rename never crosses file systems), and keeping the
    // target's extension for the writers that go by it.
    auto pattern = (m_target.parent_path() / ("." + m_target.stem().string() + ".partial-XXXXXX" +
                                              m_target.extension().string()))
                       .string();
    const int suffixLength = static_cast<int>(m_target.extension().string().size());
    const int descriptor = ::mkstemps(pattern.data(), suffixLength);
    if (descriptor < 0) {
        throw std::runtime_error("Cannot create a file in " + inQuotes(m_target.parent_path()) + ": " +
                                 std::strerror(errno));
    }
    // mkstemps makes the file private; an output gets the mode any new file of the user
    // gets, whichever writer ends up filling the name.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(descriptor, 0666 & ~mask);
    ::close(descriptor);
    m_staged = pattern;
}

StagedOutput::~StagedOutput()
{
    if (!m_committed) {
        std::error_code ignored;
        std::filesystem::remove(m_staged, ignored);
    }
}

void StagedOutput::commit()
{
    const int result = m_overwrite ? ::rename(m_staged.c_str(), m_target.c_str())
                                   : renameWithoutReplacing(m_staged.c_str(), m_target.c_str());
    if (result != 0) {
        const int error = errno;
        throw std::runtime_error("Cannot move the result into place as " + inQuotes(m_target) + ": " +
                                 (error == EEXIST ? std::string("the file exists already")
                                                  : std::string(std::strerror(error))));
    }
    m_committed = true;
}

} // namespace tavimo::cli
