/*
 * Locates the command library without loading it. The folder of the module that contains this code
 * gives the first two candidates and the configured folder the last. The search returns the first
 * regular file, so the order of the list is the order of preference.
 */
#include "qgis/plugin/command_library.h"

#include "host/api/host_error.h"

#include <dlfcn.h>

#include <filesystem>

namespace tavimo::qgis {
namespace {

namespace fs = std::filesystem;

constexpr const char* kCommandLibraryFile = "libtavimo.so";

fs::path moduleFolder()
{
    Dl_info info{};
    // The address of a function in this module makes dladdr name the plug-in's own file, not the
    // QGIS program.
    if (dladdr(reinterpret_cast<const void*>(&moduleFolder), &info) == 0 || !info.dli_fname) {
        return {};
    }
    std::error_code error;
    // Resolves symbolic links, so a linked plug-in searches beside the real file; if that fails,
    // the loader's path is used as it is.
    const fs::path module = fs::weakly_canonical(fs::path(info.dli_fname), error);
    return error ? fs::path(info.dli_fname).parent_path() : module.parent_path();
}

} // namespace

std::vector<std::string> commandLibraryCandidates()
{
    const fs::path folder = moduleFolder();
    std::vector<std::string> candidates;
    if (!folder.empty()) {
        candidates.push_back((folder / TAVIMO_QGIS_INSTALLED_LIBRARY_DIR / kCommandLibraryFile).lexically_normal());
        candidates.push_back((folder / TAVIMO_QGIS_BUILD_LIBRARY_DIR / kCommandLibraryFile).lexically_normal());
    }
    candidates.push_back((fs::path(TAVIMO_QGIS_CONFIGURED_LIBRARY_DIR) / kCommandLibraryFile).lexically_normal());
    return candidates;
}

std::string findCommandLibrary()
{
    const auto candidates = commandLibraryCandidates();
    std::string lookedAt;
    for (const auto& candidate : candidates) {
        // With an error code, a path that cannot be examined counts as not found and the search
        // goes on.
        std::error_code error;
        if (fs::is_regular_file(candidate, error)) {
            return candidate;
        }
        lookedAt += (lookedAt.empty() ? "" : ", ") + candidate;
    }
    throw host::HostError("The AHP command library " + std::string(kCommandLibraryFile) + " was not found (looked at " +
                          lookedAt + "): reinstall tavimo");
}

} // namespace tavimo::qgis
