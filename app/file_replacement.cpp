#include "app/file_replacement.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace tavimo::app {

FileReplacement::FileReplacement(const std::filesystem::path& target)
    : m_target(std::filesystem::absolute(target))
{
    m_temporary = (m_target.parent_path() / ("." + m_target.filename().string() + ".XXXXXX")).string();
    const int descriptor = mkstemp(m_temporary.data());
    if (descriptor < 0) {
        throw std::system_error(errno, std::generic_category(), m_target.parent_path().string());
    }
    // mkstemp makes the file private; a saved file gets the usual permissions.
    const mode_t mask = umask(0);
    umask(mask);
    fchmod(descriptor, 0666 & ~mask);
    ::close(descriptor);
}

FileReplacement::~FileReplacement()
{
    if (!m_committed) {
        std::error_code ignored;
        std::filesystem::remove(m_temporary, ignored);
        // GDAL may have left statistics beside a temporary raster.
        std::filesystem::remove(m_temporary + ".aux.xml", ignored);
    }
}

void FileReplacement::commit()
{
    std::filesystem::rename(m_temporary, m_target);
    m_committed = true;
}

} // namespace tavimo::app
