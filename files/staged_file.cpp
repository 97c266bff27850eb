#include "files/staged_file.h"

#include "files/locked_folder.h"
#include "files/stage_hook.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <cstdio>
#include <cstring>
#include <cstdint>

namespace tavimo::files {

namespace {

const char* const kSidecarSuffixes[] = {".aux.xml", ".ovr"};
// A staging folder's name must stay below the file system's 255 bytes.
constexpr std::size_t kLongestNameInStaging = 200;
constexpr int kMostFreshNames = 1000000;
const std::string kStagingSuffix = ".part";
const std::string kReplacedName = ".replaced.old";

std::string systemError(int error)
{
    return std::strerror(error);
}

// ".<name>." : how every staging folder of one target begins.
std::string stagingPrefix(const std::string& name)
{
    return "." + name.substr(0, kLongestNameInStaging) + ".";
}

std::string kindOf(mode_t mode)
{
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO (named pipe)";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "not a regular file";
}

// The first sidecar of name that lies in the folder, or nothing.
std::optional<std::string> sidecarIn(int folderFd, const std::string& name)
{
    struct stat status {};
    for (const char* suffix : kSidecarSuffixes) {
        if (::fstatat(folderFd, (name + suffix).c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0) {
            return name + suffix;
        }
    }
    return std::nullopt;
}

bool sidecarsIn(int folderFd, const std::string& name)
{
    return sidecarIn(folderFd, name).has_value();
}

void removeSidecarsIn(int folderFd, const std::string& name)
{
    for (const char* suffix : kSidecarSuffixes) {
        ::unlinkat(folderFd, (name + suffix).c_str(), 0);
    }
}

// The check of checkTarget on a name in an open folder; path is what messages show.
void checkEntry(int folderFd, const std::string& name, const std::string& path, Existing existing)
{
    struct stat link {};
    if (::fstatat(folderFd, name.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno == ENOENT) {
            // A sidecar without its raster is still part of that output: GDAL would read
            // a stale one's georeferencing and statistics as the new file's, and a file of
            // the user's that happens to have the name would be replaced.
            if (const auto sidecar = sidecarIn(folderFd, name); sidecar && existing == Existing::Refuse) {
                throw FileError("The output file " + path + " does not exist, but " + path +
                                sidecar->substr(name.size()) +
                                " lies beside it, which GDAL would read as part of the new file; remove it, choose "
                                "another name or allow it to be replaced.");
            }
            return;
        }
        throw FileError("Cannot examine the output file " + path + ": " + systemError(errno) +
                            "; check the path and the folder's permissions.",
                        errno);
    }
    struct stat status = link;
    if (S_ISLNK(link.st_mode) && ::fstatat(folderFd, name.c_str(), &status, 0) != 0) {
        status.st_mode = S_IFREG; // a dangling link: only the link itself would be replaced
    }
    if (!S_ISREG(status.st_mode)) {
        throw FileError("The output file " + path + " is " + kindOf(status.st_mode) +
                        ", not a regular file, and is never replaced; choose another output file.");
    }
    if (existing == Existing::Refuse) {
        throw FileError("The output file " + path + " already exists; choose another name or allow it to be replaced.");
    }
}

void splitPath(const std::string& path, std::string& folder, std::string& name)
{
    const auto slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        folder.clear();
        name = path;
    } else {
        folder = slash == 0 ? "/" : path.substr(0, slash);
        name = path.substr(slash + 1);
    }
    if (name.empty() || name == "." || name == "..") {
        throw FileError("The output file " + path + " names a folder, not a file; give a file name.");
    }
}

} // namespace

void checkTarget(const std::string& path, Existing existing)
{
    checkEntry(AT_FDCWD, path, path, existing);
}

std::string nonRegularKind(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0 || S_ISREG(status.st_mode)) {
        return {};
    }
    return kindOf(status.st_mode);
}

std::optional<FileIdentity> identityOf(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileIdentity{status.st_dev, status.st_ino};
}

bool hasSidecarFiles(const std::string& rasterPath)
{
    return sidecarsIn(AT_FDCWD, rasterPath);
}

std::vector<std::string> sidecarPaths(const std::string& rasterPath)
{
    std::vector<std::string> paths;
    for (const char* suffix : kSidecarSuffixes) {
        paths.push_back(rasterPath + suffix);
    }
    return paths;
}

std::optional<std::string> existingSidecar(const std::string& rasterPath)
{
    return sidecarIn(AT_FDCWD, rasterPath);
}

void removeSidecarFiles(const std::string& rasterPath)
{
    removeSidecarsIn(AT_FDCWD, rasterPath);
}

std::string shownPath(const std::string& path)
{
    // ".../.<name>.<letters>.part/<name>"
    const auto nameStart = path.find_last_of('/');
    if (nameStart == std::string::npos || nameStart == 0) {
        return path;
    }
    const auto stagingStart = path.find_last_of('/', nameStart - 1);
    const std::string staging = path.substr(stagingStart == std::string::npos ? 0 : stagingStart + 1,
                                            nameStart - (stagingStart == std::string::npos ? 0 : stagingStart + 1));
    const bool inStaging = staging.size() > 1 + kStagingSuffix.size() && staging.front() == '.' &&
                           staging.compare(staging.size() - kStagingSuffix.size(), kStagingSuffix.size(),
                                           kStagingSuffix) == 0;
    if (!inStaging) {
        return path;
    }
    const std::string folder = stagingStart == std::string::npos ? std::string() : path.substr(0, stagingStart);
    return pathInFolder(stagingStart == 0 ? "/" : folder, path.substr(nameStart + 1));
}

StagedFile::StagedFile(const std::string& target, Existing existing) : m_existing(existing)
{
    splitPath(target, m_folder, m_name);
    checkTarget(target, existing);
    reserve(m_folder, m_name);
}

StagedFile::StagedFile(const FreshName& fresh) : m_folder(fresh.folder), m_name(fresh.stem), m_fresh(fresh)
{
    if (fresh.stem.empty() || fresh.stem.find('/') != std::string::npos) {
        throw FileError("A result in the folder " + fresh.folder + " needs a plain file name, not \"" + fresh.stem +
                        "\".");
    }
    reserve(m_folder, m_name);
}

StagedFile::~StagedFile()
{
    if (m_removal.joinable()) {
        m_removal.join();
    }
    if (m_stagingFd >= 0) {
        removeFolderAndContents(m_folderFd, m_stagingFd, m_stagingName);
        ::close(m_stagingFd);
    }
    if (m_folderFd >= 0) {
        ::close(m_folderFd);
    }
}

void StagedFile::reserve(const std::string& folder, const std::string& name)
{
    const std::string shown = folder.empty() ? "." : folder;
    m_folderFd = ::open(shown.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_folderFd < 0) {
        throw FileError("Cannot open the folder " + shown + " for the output file: " + systemError(errno) +
                            "; choose an existing folder you may write in.",
                        errno);
    }
    const std::string prefix = stagingPrefix(name);
    // Staging folders of runs that died: their lock went with their process.
    m_leftovers = removeDeadFolders(m_folderFd, folder, prefix, kStagingSuffix);
    m_stagedName = m_fresh ? name + m_fresh->extension : name;
    LockedFolder staging = reserveLockedFolder(m_folderFd, prefix, kStagingSuffix, shown);
    m_stagingFd = staging.fd;
    m_stagingName = staging.name;
    m_path = pathInFolder(pathInFolder(folder, m_stagingName), m_stagedName);
    stageReached("output staged");
}

namespace {

// Where the folder open as folderFd is now, as the kernel knows it; empty once it was removed.
std::string currentPathOf(int folderFd)
{
    std::error_code error;
    const std::filesystem::path now = std::filesystem::read_symlink("/proc/self/fd/" + std::to_string(folderFd), error);
    if (error || now.string().ends_with(" (deleted)")) {
        return {};
    }
    return now.string();
}

} // namespace

bool StagedFile::folderStillAtItsPath() const
{
    struct stat open {};
    const auto named = identityOf(m_folder.empty() ? "." : m_folder);
    return ::fstat(m_folderFd, &open) == 0 && named && named->device == open.st_dev && named->inode == open.st_ino;
}

std::string StagedFile::commit()
{
    const std::string shown = m_folder.empty() ? "." : m_folder;
    // The staged file lives in the folder as it was opened: renamed or moved meanwhile, the
    // result would land where the user does not look for it, under a path that is not there.
    if (!folderStillAtItsPath()) {
        const std::string now = currentPathOf(m_folderFd);
        throw FileError("The output folder " + shown + " was " +
                        (now.empty() ? std::string("removed") : "renamed or moved to " + now) +
                        " while the result was written, so the output file " + shownPath(m_path) +
                        " could not be placed; run again with an output folder that stays where it is.");
    }
    const std::string path = m_fresh ? commitFresh() : commitTo(m_name);
    m_committed = true;
    m_placedName = std::filesystem::path(path).filename().string();
    struct stat placed {};
    if (::fstatat(m_folderFd, m_placedName.c_str(), &placed, AT_SYMLINK_NOFOLLOW) == 0) {
        m_placed = FileIdentity{placed.st_dev, placed.st_ino};
    }
    // Moved in the moment between the check and the move: the file is where the folder went.
    if (!folderStillAtItsPath()) {
        const std::string now = currentPathOf(m_folderFd);
        const std::string name = std::filesystem::path(path).filename().string();
        throw FileError("The output folder " + shown + " was " +
                        (now.empty() ? std::string("removed") : "renamed or moved to " + now) +
                        " while the result was written; the output file " +
                        (now.empty() ? std::string("went with it") : "is now " + pathInFolder(now, name)) + ".");
    }
    return path;
}

bool StagedFile::withdraw()
{
    if (!m_committed || !m_placed) {
        return false;
    }
    struct stat now {};
    if (::fstatat(m_folderFd, m_placedName.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0 ||
        FileIdentity{now.st_dev, now.st_ino} != *m_placed) {
        return false;
    }
    m_placed.reset();
    return ::unlinkat(m_folderFd, m_placedName.c_str(), 0) == 0;
}

std::string StagedFile::commitTo(const std::string& name)
{
    const std::string target = pathInFolder(m_folder, name);
    if (m_existing == Existing::Refuse) {
        if (const auto sidecar = sidecarIn(m_folderFd, name)) {
            throw FileError("The file " + pathInFolder(m_folder, *sidecar) +
                            ", which GDAL would read as part of the output file " + target +
                            ", appeared while the result was written; it was left as it is: choose another name.");
        }
        if (moveWithoutReplacing(m_stagingFd, m_stagedName, m_folderFd, name) == Moved::NameTaken) {
            throw FileError("The output file " + target +
                            " appeared while the result was written; it was left as it is: choose another name.");
        }
        return target;
    }
    // Checked again: something else may have taken the name meanwhile.
    checkEntry(m_folderFd, name, target, Existing::Replace);
    // The new file and the old one swap names in one step, and the old one is removed in
    // the background. A rename over the old file would have ext4 write the new file's data
    // out first (its safeguard for programs that replace files without syncing them): a
    // fifth of a second on a large result, before the command could return.
    if (::renameat2(m_stagingFd, m_stagedName.c_str(), m_folderFd, name.c_str(), RENAME_EXCHANGE) == 0) {
        struct stat old {};
        if (::fstatat(m_stagingFd, m_stagedName.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(old.st_mode)) {
            // A folder took the name after it was checked: it goes back as it was.
            ::renameat2(m_stagingFd, m_stagedName.c_str(), m_folderFd, name.c_str(), RENAME_EXCHANGE);
            throw FileError("The output file " + target +
                            " became a folder while the result was written; it was left as it is: choose another "
                            "output file.");
        }
        removeSidecarsIn(m_folderFd, name);
        const int stagingFd = m_stagingFd;
        const std::string replaced = m_stagedName;
        m_removal = std::thread([stagingFd, replaced] { ::unlinkat(stagingFd, replaced.c_str(), 0); });
        return target;
    }
    // Nothing to swap with any more, or a file system that cannot swap names: a rename.
    // The old file is kept alive under a second name until the new one is in place, so the
    // rename does not have to free its blocks and pages; that happens in the background.
    const bool keptAside = ::linkat(m_folderFd, name.c_str(), m_stagingFd, kReplacedName.c_str(), 0) == 0;
    if (::renameat(m_stagingFd, m_stagedName.c_str(), m_folderFd, name.c_str()) != 0) {
        const int error = errno;
        if (keptAside) {
            ::unlinkat(m_stagingFd, kReplacedName.c_str(), 0);
        }
        throw FileError("Cannot replace " + target + " with the finished file: " + systemError(error) + ".", error);
    }
    // Statistics and overviews of the file just replaced would be taken for the new one's.
    removeSidecarsIn(m_folderFd, name);
    if (keptAside) {
        const int stagingFd = m_stagingFd;
        m_removal = std::thread([stagingFd] { ::unlinkat(stagingFd, kReplacedName.c_str(), 0); });
    }
    return target;
}

std::string StagedFile::commitFresh()
{
    const FreshName& fresh = *m_fresh;
    const std::int64_t first = std::max<std::int64_t>(fresh.firstNumber, 1);
    const std::int64_t last = first + kMostFreshNames - 1;
    for (std::int64_t number = first; number <= last; ++number) {
        const std::string candidate = fresh.stem + std::to_string(number) + fresh.extension;
        struct stat status {};
        if (::fstatat(m_folderFd, candidate.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 ||
            sidecarsIn(m_folderFd, candidate)) {
            continue;
        }
        if (moveWithoutReplacing(m_stagingFd, m_stagedName, m_folderFd, candidate) == Moved::Done) {
            return pathInFolder(m_folder, candidate);
        }
    }
    throw FileError("Every name from " + fresh.stem + std::to_string(first) + fresh.extension + " to " + fresh.stem +
                    std::to_string(last) + fresh.extension + " is taken in " + m_folder + ".");
}

} // namespace tavimo::files
