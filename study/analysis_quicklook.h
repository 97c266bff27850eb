#pragma once

#include <filesystem>
#include <optional>

namespace tavimo::study {

// A picture of the result for a quick look without a GIS: the raster drawn as the result
// map is drawn (stretched from its minimum to its maximum over the red-to-green ramp,
// no-data left white), fitted to at most 1024 pixels on its long side and enlarged to at
// least 256, above a legend bar labelled with the minimum and the maximum. Writes a PNG
// at png; throws std::runtime_error when the raster cannot be drawn or the file written.
// With an uncertainty raster (on the result's grid) it is drawn to the right in the same way,
// from pale yellow at its minimum to dark blue at its maximum, with a legend of its own.
void writeQuicklook(const std::filesystem::path& resultRaster, const std::filesystem::path& png,
                    const std::optional<std::filesystem::path>& uncertaintyRaster = std::nullopt);

} // namespace tavimo::study
