#pragma once

// Private folders that stay locked while the run that made them lives, so that a later run
// can tell a dead run's folder (a crash, kill -9: the lock went with the process) from a
// live one's and remove it. What a staged file and a scratch folder both stand on.
//
// A folder is made as "<prefix><letters>.new", locked (shared, so that the lock also holds
// on NFS, where an exclusive lock needs a descriptor open for writing), and only then
// renamed to "<prefix><letters><suffix>"; a cleaner asks for an exclusive lock, so it never
// takes a folder whose owner is still there.
//
// Plain C++ and POSIX, so that every front end can use it.

#include <string>
#include <vector>

namespace tavimo::files {

struct LockedFolder {
    int fd = -1;      // open and locked while the owner lives
    std::string name; // in the folder it was made in
};

// Makes and locks a fresh "<prefix><letters><suffix>" in the folder behind folderFd. Throws
// FileError naming shownFolder.
LockedFolder reserveLockedFolder(int folderFd, const std::string& prefix, const std::string& suffix,
                                 const std::string& shownFolder);

// Removes the folders "<prefix><letters><suffix>" (and half-made "<prefix><letters>.new")
// in the folder behind folderFd whose owner is gone, and returns their paths (folder joined
// to the name).
std::vector<std::string> removeDeadFolders(int folderFd, const std::string& folder, const std::string& prefix,
                                           const std::string& suffix);

// Removes what the folder named name (open as fd) in the folder behind parentFd holds,
// then the folder itself; true when it is gone. Everything in it is its owner's (it is
// private), also folders a writer made inside; links are removed, never followed.
bool removeFolderAndContents(int parentFd, int fd, const std::string& name);

enum class Moved { Done, NameTaken };

// Renames from (in fromFd) to `to` (in toFd) unless `to` exists, as one step. Throws
// FileError when the file system refuses.
Moved moveWithoutReplacing(int fromFd, const std::string& from, int toFd, const std::string& to);

// The names in the folder behind descriptor fd (which stays open).
std::vector<std::string> entriesOf(int fd);

} // namespace tavimo::files
