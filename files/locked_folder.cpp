/*
 * Makes folders whose lock shows that their maker still runs, and clears away those that nobody
 * holds any more. Making one means creating it under a reserving name, locking it through its
 * descriptor and renaming it; when another process gets in the way of a step, the loop starts over
 * with fresh letters. Cleaning lists the parent, picks entries by the shape of their name and
 * deletes those it can lock exclusively. Both work relative to an open parent descriptor, so they
 * stay with that folder even if its path changes.
 */
#include "files/locked_folder.h"

#include "files/staged_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <random>

namespace tavimo::files {

namespace {

const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLength = 8;
const std::string kReservingSuffix = ".new";

std::string randomLetters()
{
    // Drawn afresh each time: a generator's state would be shared with a forked child.
    std::random_device device;
    std::uint64_t bits = (static_cast<std::uint64_t>(device()) << 32) | device();
    std::string letters(kRandomLength, 'a');
    for (char& c : letters) {
        // The size counts the closing NUL, hence 36 letters, and bits is read as base-36 digits,
        // lowest first: 75 gives index 3, "d", then 2, "c".
        c = kLetters[bits % (sizeof kLetters - 1)];
        bits /= sizeof kLetters - 1;
    }
    return letters;
}

bool isLockedFolderName(const std::string& entry, const std::string& prefix, const std::string& ownSuffix)
{
    for (const std::string& suffix : {ownSuffix, kReservingSuffix}) {
        // The exact length keeps targets with similar names apart: for prefix ".a." and suffix
        // ".part" it is 16, so ".a.b.abcdefgh.part" with 18 is not taken. It also keeps the
        // subtraction in the suffix comparison from wrapping.
        if (entry.size() != prefix.size() + kRandomLength + suffix.size() || entry.rfind(prefix, 0) != 0 ||
            entry.compare(entry.size() - suffix.size(), suffix.size(), suffix) != 0) {
            continue;
        }
        const std::string letters = entry.substr(prefix.size(), kRandomLength);
        if (letters.find_first_not_of(kLetters) == std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

Moved moveWithoutReplacing(int fromFd, const std::string& from, int toFd, const std::string& to)
{
    if (::renameat2(fromFd, from.c_str(), toFd, to.c_str(), RENAME_NOREPLACE) == 0) {
        return Moved::Done;
    }
    if (errno == EINVAL || errno == ENOSYS) {
        // A file system without an atomic no-replace rename: a hard link fails just as
        // atomically when the name is taken.
        if (::linkat(fromFd, from.c_str(), toFd, to.c_str(), 0) == 0) {
            ::unlinkat(fromFd, from.c_str(), 0);
            return Moved::Done;
        }
    }
    // errno comes from whichever call failed last, the rename or the link, so a taken name is
    // reported alike for both.
    if (errno == EEXIST) {
        return Moved::NameTaken;
    }
    throw FileError(
        "Cannot move the finished file into place as " + to + ": " + std::string(std::strerror(errno)) + ".", errno);
}

std::vector<std::string> entriesOf(int fd)
{
    std::vector<std::string> names;
    // closedir closes the descriptor it works on, so it gets a duplicate and the caller's stays
    // open. The two share one read position; without the rewind below, a second listing would
    // start where the first ended.
    const int copy = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (copy < 0) {
        return names;
    }
    DIR* folder = ::fdopendir(copy);
    if (folder == nullptr) {
        ::close(copy);
        return names;
    }
    ::rewinddir(folder);
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(folder);
    return names;
}

bool removeFolderAndContents(int folderFd, int stagingFd, const std::string& stagingName)
{
    for (const std::string& name : entriesOf(stagingFd)) {
        // Plain unlinkat refuses a folder, with EISDIR on Linux and EPERM in POSIX; only then is
        // the entry opened and emptied in turn.
        if (::unlinkat(stagingFd, name.c_str(), 0) != 0 && (errno == EISDIR || errno == EPERM)) {
            const int inner = ::openat(stagingFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (inner >= 0) {
                removeFolderAndContents(stagingFd, inner, name);
                ::close(inner);
            }
        }
    }
    // Failures above are not reported one by one: whatever is left keeps the folder from being
    // empty, so this call fails and the result is false.
    return ::unlinkat(folderFd, stagingName.c_str(), AT_REMOVEDIR) == 0;
}

std::string pathInFolder(const std::string& folder, const std::string& name)
{
    if (folder.empty()) {
        return name;
    }
    return folder.back() == '/' ? folder + name : folder + "/" + name;
}

LockedFolder reserveLockedFolder(int folderFd, const std::string& prefix, const std::string& suffix,
                                 const std::string& shownFolder)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string letters = randomLetters();
        const std::string reserving = prefix + letters + kReservingSuffix;
        if (::mkdirat(folderFd, reserving.c_str(), 0700) != 0) {
            if (errno == EEXIST) {
                continue;
            }
            throw FileError("Cannot create a file in the folder " + shownFolder + ": " + std::strerror(errno) +
                                "; choose another folder or make this one writable.",
                            errno);
        }
        const int fd = ::openat(folderFd, reserving.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            continue; // another run took it for a dead one's
        }
        // A refused shared lock means a cleaner holds the folder exclusively and is about to
        // remove it. Other errors pass: where locks are not supported, the cleaner's own lock
        // fails too, and it removes nothing.
        if (::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
            ::close(fd);
            continue;
        }
        const std::string name = prefix + letters + suffix;
        if (moveWithoutReplacing(folderFd, reserving, folderFd, name) != Moved::Done) {
            ::unlinkat(folderFd, reserving.c_str(), AT_REMOVEDIR);
            ::close(fd);
            continue;
        }
        // The lock belongs to the open descriptor, not the name, so it outlasted the rename; the
        // caller must keep fd open to hold it.
        return {fd, name};
    }
    throw FileError("Cannot create a file in the folder " + shownFolder + ": no free temporary name was found.");
}

std::vector<std::string> removeDeadFolders(int folderFd, const std::string& folder, const std::string& prefix,
                                           const std::string& suffix)
{
    std::vector<std::string> removed;
    for (const std::string& entry : entriesOf(folderFd)) {
        if (!isLockedFolderName(entry, prefix, suffix)) {
            continue;
        }
        const int fd = ::openat(folderFd, entry.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        // While an owner holds its shared lock this fails at once instead of waiting.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && removeFolderAndContents(folderFd, fd, entry)) {
            removed.push_back(pathInFolder(folder, entry));
        }
        ::close(fd);
    }
    return removed;
}

} // namespace tavimo::files
