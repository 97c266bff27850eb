#include "app/plugin_folders.h"

#include <filesystem>

#ifndef TAVIMO_INSTALL_PLUGIN_SUBDIR
#error "TAVIMO_INSTALL_PLUGIN_SUBDIR must name the plug-in folder below the install prefix"
#endif

namespace tavimo::app {

std::vector<std::string> defaultPluginFolders(const std::string& programFolder)
{
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path prefix = fs::path(programFolder).parent_path();
    const fs::path installed = prefix / TAVIMO_INSTALL_PLUGIN_SUBDIR;
    if (fs::is_directory(installed, error)) {
        return {installed.lexically_normal().string()};
    }
    // Only a build tree's own lib/: a bin/ beside a system lib/ must never make the
    // program load every library there.
    const fs::path built = prefix / "lib";
    if (fs::exists(prefix / "CMakeCache.txt", error) && fs::is_directory(built, error)) {
        return {built.lexically_normal().string()};
    }
    return {};
}

} // namespace tavimo::app
