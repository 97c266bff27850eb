#include "gis/layer.h"

#include <filesystem>

namespace tavimo::gis {

std::string layerNameFromPath(const std::string& path)
{
    std::filesystem::path file(path);
    // "/data/dem/" names the folder dem (a grid stored as a folder).
    while (file.has_relative_path() && file.filename().empty()) {
        file = file.parent_path();
    }
    return file.stem().string();
}

} // namespace tavimo::gis
