#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavimo::study {

// A picture of the result for a quick look without a GIS: the raster drawn as the result
// map is drawn (stretched from its minimum to its maximum over the red-to-green ramp,
// no-data left white), fitted to at most 1024 pixels on its long side and enlarged to at
// least 256, above a legend bar labelled with the minimum and the maximum. Writes a PNG
// at png; throws std::runtime_error when the raster cannot be drawn or the file written.
// With an uncertainty raster (on the result's grid) it is drawn to the right in the same way,
// from pale yellow at its minimum to dark blue at its maximum, with a legend of its own.
//
// With a study's decisions, the class raster is drawn to the right in the colours of its own
// colour table, each class's swatch and label below it, and the candidate sites' outlines
// over it, each with its rank (over the result, when the study has sites but no classes).
struct QuicklookDecisions {
    std::optional<std::filesystem::path> classRaster; // Byte, with a colour table
    std::vector<std::string> labels;                  // of classes 1, 2, ...
    bool excluded = false;                            // the study leaves cells out (class 254)
    std::optional<std::filesystem::path> sites;       // a GeoPackage with the layer "sites"
};

void writeQuicklook(const std::filesystem::path& resultRaster, const std::filesystem::path& png,
                    const std::optional<std::filesystem::path>& uncertaintyRaster = std::nullopt,
                    const QuicklookDecisions& decisions = {});

} // namespace tavimo::study
