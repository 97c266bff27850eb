#pragma once

#include "hosting/host_settings.h"
#include "host/api/map_algebra.h"

#include <memory>
#include <string>

namespace tavimo::hosting {

// A folder, known to exist and accept new files, where new rasters are written.
class RasterWorkspace final : public host::IRasterWorkspace {
public:
    explicit RasterWorkspace(std::string path) : m_path(std::move(path)) {}
    std::string path() const override { return m_path; } // absolute

private:
    std::string m_path;
};

// Opens result folders. An existing folder is used as it is, a missing one is created
// (with its missing parents); either way the folder must accept a new file, which the
// factory checks by writing and removing one. A path that is a file, a folder that
// cannot be created, or one that cannot be written fails with HostError naming it.
// An empty path means the host's result folder (HostSettings::resultFolder), by default
// defaultResultFolder(). A relative path is taken from the current folder.
class RasterWorkspaceFactory final : public host::IRasterWorkspaceFactory {
public:
    explicit RasterWorkspaceFactory(std::shared_ptr<const HostSettings> settings = {});

    // parentWindow is ignored: this GIS shows no window to open a workspace.
    std::shared_ptr<host::IRasterWorkspace> openFromFile(const std::string& folder, long parentWindow) override;

private:
    std::shared_ptr<const HostSettings> m_settings;
};

// $XDG_DATA_HOME/tavimo/results, or ~/.local/share/tavimo/results when XDG_DATA_HOME is
// unset, empty or relative (relative values are ignored, as the XDG base directory rules
// ask). Never the system temp folder: results must survive a reboot. Throws HostError
// when no home folder is known.
std::string defaultResultFolder();

// The folder an empty workspace path means under settings (which may be null).
std::string resultFolderOf(const HostSettings* settings);

} // namespace tavimo::hosting
