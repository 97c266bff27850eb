#pragma once

// Writing a file so that nobody ever sees it half-written, and nothing is lost when the
// writing fails or the process dies.
//
// A StagedFile reserves a private staging folder beside the target,
// ".<name>.<random>.part/", and hands out a path inside it that does not exist yet: the
// writer (GDAL, a report writer) creates the file there itself. commit() moves the
// finished file into place in one rename. Whatever is left in the staging folder is
// removed through the folder's descriptor, so it goes even when the output folder was
// renamed meanwhile. The staging folder stays locked while its owner lives; a later
// StagedFile for the same target removes folders whose owner is gone (a crash, kill -9)
// and lists them in leftoversRemoved() so the caller can say so.
//
// Sidecars: files GDAL keeps beside a raster (".aux.xml", ".ovr") and reads as the
// raster's own, so they are part of the output. Those of the staged file are never
// published; those of a replaced target are removed, also when the target itself is gone;
// a target whose sidecar is there counts as existing; a fresh name whose sidecars are
// still there counts as taken.
//
// Plain C++ and POSIX, so that every front end can use it.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <sys/types.h>
#include <thread>
#include <vector>

namespace tavimo::files {

// A refusal or failure; what() names the file and says what to do. systemError() is the
// errno of a failed system call (0 for a refusal), for callers with words of their own.
class FileError : public std::runtime_error {
public:
    explicit FileError(const std::string& description, int systemError = 0)
        : std::runtime_error(description),
          m_systemError(systemError)
    {
    }
    int systemError() const { return m_systemError; }

private:
    int m_systemError;
};

enum class Existing {
    Refuse,  // an existing target is refused, also one that appears while writing
    Replace, // an existing regular file (or a symlink to one) is replaced atomically
};

// The first free "<stem><N><extension>" in folder, N = firstNumber, firstNumber + 1, ...
struct FreshName {
    std::string folder;
    std::string stem;
    std::string extension; // ".tif"
    // Above 1 when names below it are taken elsewhere (a layer of the map of that name).
    std::int64_t firstNumber = 1;
};

// A file's identity on its device, whatever path spells it. Empty when path cannot be
// examined (missing, or a GDAL virtual path).
struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

class StagedFile {
public:
    // Throws FileError when the target exists and may not be replaced, exists but is not a
    // regular file (a folder, a device, a FIFO: never replaced), or its folder takes no new
    // file.
    StagedFile(const std::string& target, Existing existing);
    StagedFile(const FreshName& fresh);
    // Unless committed, the staged file and anything beside it are removed.
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    // Where to create the file. Nothing exists there until the writer creates it.
    const std::string& path() const { return m_path; }
    // The staging folders of dead runs that were removed on the way.
    const std::vector<std::string>& leftoversRemoved() const { return m_leftovers; }

    // Moves the finished file into place and returns its path. A replaced file is moved
    // aside first and removed in the background; the destructor waits for that. Throws
    // FileError (the staged file is then removed by the destructor), also when the output
    // folder was renamed, moved or removed since the file was staged: before the move,
    // nothing is placed; after it, the message says where the file now is.
    std::string commit();

    // After commit(): removes the file placed there again, through the folder it was placed
    // in, wherever that folder is now (a path would name whatever has taken the folder's
    // place since), and only if the name still holds that file. For a run whose later output
    // could not be placed. False when nothing was removed.
    bool withdraw();

private:
    void reserve(const std::string& folder, const std::string& name);
    std::string commitTo(const std::string& name);
    std::string commitFresh();
    // Whether the path the folder was named by still leads to the folder the file is staged in.
    bool folderStillAtItsPath() const;

    std::string m_folder;
    std::string m_name; // the target's name in m_folder (the stem for a fresh name)
    Existing m_existing = Existing::Refuse;
    std::optional<FreshName> m_fresh;
    int m_folderFd = -1;
    int m_stagingFd = -1;
    std::string m_stagingName;
    std::string m_stagedName;
    std::string m_path;
    std::vector<std::string> m_leftovers;
    std::thread m_removal;
    bool m_committed = false;
    // The name the committed file was placed under in the folder, and the file itself.
    std::string m_placedName;
    std::optional<FileIdentity> m_placed;
};

// Throws FileError unless path is free, or (with Existing::Replace) a regular file or a
// symlink to one. What StagedFile checks first; hosts call it before any work.
void checkTarget(const std::string& path, Existing existing);

// "a folder", "a device", "a FIFO (named pipe)", "a socket" for what path names (through
// links); empty when it is a regular file or nothing.
std::string nonRegularKind(const std::string& path);

std::optional<FileIdentity> identityOf(const std::string& path);

// Files GDAL keeps beside a raster and reads as belonging to it.
bool hasSidecarFiles(const std::string& rasterPath);
// The paths of those files, whether they exist or not.
std::vector<std::string> sidecarPaths(const std::string& rasterPath);
// The first of them that exists, or nothing.
std::optional<std::string> existingSidecar(const std::string& rasterPath);
void removeSidecarFiles(const std::string& rasterPath);

// The path a user knows a staged file by, for messages: the target's in place of a path
// inside a staging folder (for a fresh name, the stem and extension in the folder), else
// path itself.
std::string shownPath(const std::string& path);

// path joined to a name inside the folder.
std::string pathInFolder(const std::string& folder, const std::string& name);

} // namespace tavimo::files
