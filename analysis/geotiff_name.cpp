/*
 * Judges a result's path by its extension alone, without opening the file, and returns a message
 * for the user when it is not a GeoTIFF's.
 */
#include "analysis/geotiff_name.h"

#include "analysis/message_language.h"
#include "input/printable_text.h"

#include <algorithm>
#include <filesystem>

namespace tavimo::analysis {

std::optional<std::string> geoTiffNameProblem(const std::string& path)
{
    std::string extension = std::filesystem::path(path).extension().string();
    // Lowers ASCII letters only, so the locale plays no part: "MAP.TIF" passes, "map.tif.png" does
    // not.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    if (extension == ".tif" || extension == ".tiff") {
        return std::nullopt;
    }
    return translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                        "'%1' does not end in .tif or .tiff; the result is a GeoTIFF, name it so"),
                      {input::echoed(path)});
}

} // namespace tavimo::analysis
