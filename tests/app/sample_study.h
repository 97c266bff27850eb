#pragma once

// A copy of the sample map (samples/) in a fresh folder, so that tests can move, change
// and write files without touching the committed samples.

#include <filesystem>
#include <string>
#include <vector>

namespace tavimo::app::testing {

class SampleStudy {
public:
    SampleStudy();
    ~SampleStudy();
    SampleStudy(const SampleStudy&) = delete;
    SampleStudy& operator=(const SampleStudy&) = delete;

    const std::filesystem::path& folder() const { return m_folder; }
    std::filesystem::path document() const { return m_folder / "suitability.tmap"; }
    std::filesystem::path file(const std::string& name) const { return m_folder / name; }
    // A folder for results inside the study's temporary folder.
    std::filesystem::path results() const { return m_root / "results"; }
    std::filesystem::path root() const { return m_root; }

private:
    std::filesystem::path m_root;
    std::filesystem::path m_folder;
};

// The layers of the sample document, top first.
inline const std::vector<std::string> kSampleLayers = {"roads",         "river",          "slope", "landuse",
                                                       "road_distance", "river_distance", "soil",  "elevation"};

// The sample grid: 400 × 300 cells of 25 m from (480000, 5562500).
inline constexpr double kSampleXMin = 480000;
inline constexpr double kSampleYMax = 5570000;
inline constexpr double kSampleCell = 25;
inline constexpr int kSampleColumns = 400;
inline constexpr int kSampleRows = 300;

// Band 1 of a raster file, row by row, as doubles; and its no-data value (NaN if none).
std::vector<double> readCells(const std::filesystem::path& file, double* noData = nullptr);

} // namespace tavimo::app::testing
