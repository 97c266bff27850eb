/*
 * Creates a uniquely named temporary file and later moves it to its final name, either replacing
 * what is there or refusing to. A TemporaryFile deletes its file on destruction as long as it
 * holds a path, so callers rename first and call release() afterwards. Both renames need source
 * and target on one file system, which is why the temporary file belongs in the target's folder.
 */
#include "gis/algebra/output_files.h"

#include "gis/algebra/engine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

namespace tavimo::gis::algebra {

namespace {

const char* const kSidecarSuffixes[] = {".aux.xml", ".ovr"};

std::string systemError(int error)
{
    return std::strerror(error);
}

std::string randomSuffix()
{
    // One generator per thread, seeded once, needs no lock.
    static thread_local std::mt19937_64 generator{std::random_device{}()};
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::string suffix(8, 'a');
    // sizeof counts the terminating zero: 36 characters make 37 bytes, so the last valid index is
    // 35.
    std::uniform_int_distribution<std::size_t> pick(0, sizeof kLetters - 2);
    for (char& c : suffix) {
        c = kLetters[pick(generator)];
    }
    return suffix;
}

} // namespace

std::string pathInFolder(const std::string& folder, const std::string& name)
{
    // Adding a slash to an empty folder would turn a relative name into one at the root.
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool fileExists(const std::string& path)
{
    // lstat does not follow links, so a dangling symbolic link still counts as a taken name. Any
    // failure, such as a folder that cannot be searched, reads as absent.
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0;
}

TemporaryFile::TemporaryFile(const std::string& folder, const std::string& stem)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = pathInFolder(folder, "." + stem + "." + randomSuffix() + ".part");
        // O_EXCL makes the existence test and the creation one step, so two processes cannot get
        // the same file. The umask reduces 0666 to the usual permissions.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            m_path = path;
            return;
        }
        // Only a name clash is worth another try; a missing folder or denied permission would fail
        // the same way each time.
        if (errno != EEXIST) {
            throw EngineError("Creating the output file in " + folder + ": " + systemError(errno));
        }
    }
    throw EngineError("Creating the output file in " + folder + ": no free temporary name was found");
}

TemporaryFile::~TemporaryFile()
{
    if (!m_path.empty()) {
        ::unlink(m_path.c_str());
        removeSidecarFiles(m_path);
    }
}

bool renameWithoutReplacing(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return true;
    }
    if (errno == EEXIST) {
        return false;
    }
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system without an atomic no-replace rename: a hard link fails just as
        // atomically when the name is taken.
        if (::link(from.c_str(), to.c_str()) == 0) {
            ::unlink(from.c_str());
            return true;
        }
        if (errno == EEXIST) {
            return false;
        }
    }
    // errno comes from link() if the fallback was tried, otherwise from renameat2().
    throw EngineError("Moving the finished output into place as " + to + ": " + systemError(errno));
}

void renameReplacing(const std::string& from, const std::string& to)
{
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        throw EngineError("Replacing " + to + " with the finished output: " + systemError(errno));
    }
}

bool hasSidecarFiles(const std::string& rasterPath)
{
    for (const char* suffix : kSidecarSuffixes) {
        if (fileExists(rasterPath + suffix)) {
            return true;
        }
    }
    return false;
}

void removeSidecarFiles(const std::string& rasterPath)
{
    for (const char* suffix : kSidecarSuffixes) {
        ::unlink((rasterPath + suffix).c_str());
    }
}

} // namespace tavimo::gis::algebra
