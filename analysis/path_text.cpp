/*
 * Compares the paths as text, without touching the disk, so symbolic links are not resolved.
 */
#include "analysis/path_text.h"

#include <filesystem>

namespace tavimo::analysis {

std::string pathTextFrom(const std::string& folder, const std::string& path)
{
    if (folder.empty()) {
        return path;
    }
    const std::filesystem::path relative = std::filesystem::path(path).lexically_normal().lexically_relative(
        std::filesystem::path(folder).lexically_normal());
    // From "/a/b", "/a/c/x" becomes "../c/x": outside, so the given path stands.
    if (relative.empty() || *relative.begin() == "..") {
        return path;
    }
    return relative.string();
}

} // namespace tavimo::analysis
