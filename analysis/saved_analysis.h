#pragma once

// An analysis saved from the wizard as the analysis file `tavimo run` reads: the criteria
// with their descriptors and rasters, the judgements as the grid holds them, and where the
// results go.

#include "analysis/preference_grid.h"

#include <QLocale>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavimo::analysis {

// The version of the analysis file written here; a reader takes a file without "version" as
// version 1.
inline constexpr int kSavedAnalysisVersion = 1;

struct SavedCriterion {
    std::string descriptor;
    std::string raster; // the layer's data source, absolute
};

struct SavedOutputs {
    std::string raster;                // the result GeoTIFF
    std::optional<std::string> report; // the report, when one is written
};

// The grid could not be saved: a judgement is missing or does not read as a number. what()
// is the message the wizard shows.
class SaveAnalysisError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The analysis file's JSON text, UTF-8. Paths inside folder (the file's own) are written
// relative to it. Each judgement goes in as a pair whose value, entered again by the grid's
// rule, gives back both texts of the grid: the cell that was typed, not its rounded mirror.
// A pair no entry reproduces (a cell edited by hand) makes the whole grid go in as a matrix.
// locale: the format the grid's numbers are written in. Throws SaveAnalysisError for an empty
// or unreadable cell.
std::string AnalysisFileText(const std::vector<SavedCriterion>& criteria, const PreferenceGrid& grid,
                             const QLocale& locale, const SavedOutputs& outputs, const std::string& folder);

// Writes text to path, replacing an existing file only once complete. Throws
// std::runtime_error naming the file and the cause.
void WriteAnalysisFile(const std::string& path, const std::string& text);

} // namespace tavimo::analysis
