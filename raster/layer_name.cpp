#include "raster/layer_name.h"

#include <filesystem>

namespace tavimo::raster {

std::string layerNameFromPath(const std::string& path)
{
    std::filesystem::path file(path);
    // "/data/dem/" names the folder dem (a grid stored as a folder).
    while (file.has_relative_path() && file.filename().empty()) {
        file = file.parent_path();
    }
    return file.stem().string();
}

} // namespace tavimo::raster
