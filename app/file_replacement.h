#pragma once

#include <filesystem>
#include <string>

namespace tavimo::app {

// How the desktop host saves a file without ever leaving a half-written one: the new
// content goes into a temporary file beside the target, which then takes the target's
// place in one rename.
class FileReplacement {
public:
    // Reserves the temporary file (a hidden name in the target's folder), with the
    // permissions a new file gets. Throws std::system_error naming the folder when it
    // cannot be created there.
    explicit FileReplacement(const std::filesystem::path& target);
    // Removes the temporary file unless commit() succeeded.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    const std::string& temporaryPath() const { return m_temporary; }
    const std::filesystem::path& target() const { return m_target; }
    // Renames the temporary file over the target. Throws std::system_error.
    void commit();

private:
    std::filesystem::path m_target;
    std::string m_temporary;
    bool m_committed = false;
};

} // namespace tavimo::app
