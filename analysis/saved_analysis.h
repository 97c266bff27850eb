#pragma once

// An analysis saved from the wizard as the analysis file `tavimo run` reads: the criteria
// with their descriptors and rasters, the judgements as the grid holds them, and where the
// results go.

#include "analysis/analysis_grid.h"
#include "analysis/preference_grid.h"
#include "analysis/weight_sampling.h"

#include <QLocale>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavimo::analysis {

struct SavedCriterion {
    std::string descriptor;
    std::string raster; // the layer's data source, absolute
    // A layer made from raw sources: the criterion's fields that make it (criterion_fields.h,
    // paths absolute), written instead of "raster", and the raster on whose grid it lies, which
    // becomes the study's "grid". Empty: the layer's raster as it is.
    std::string preparedFields = {};
    std::string gridRaster = {};
};

// The standard deviation map of the result over weight samples drawn with these options.
struct SavedUncertaintyMap {
    WeightSamplingOptions sampling;
    std::string deviation; // the GeoTIFF
};

struct SavedOutputs {
    std::string raster;                // the result GeoTIFF
    std::optional<std::string> report; // the report, when one is written
    std::optional<SavedUncertaintyMap> uncertainty;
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
// With people (a group's grids, in the C locale's notation, as openAnalysisFile gives them),
// the judgements go in as the group's, each person's as pairs or a matrix by the same rule,
// and grid is only checked.
std::string analysisFileText(const std::vector<SavedCriterion>& criteria, const PreferenceGrid& grid,
                             const QLocale& locale, const SavedOutputs& outputs, const std::string& folder,
                             const std::vector<PersonGrid>& people = {});

// An analysis file as the wizard opens it: the criteria, and the grid the judgements fill.
struct OpenedAnalysis {
    // Rasters resolved against the file's folder; a criterion made from raw sources with its
    // fields and the study's "grid" (empty when the file names none).
    std::vector<SavedCriterion> criteria;
    PreferenceGrid grid;                 // headers the descriptors, every judgement filled
    std::vector<std::string> people;     // a group's names; empty for one person's judgements
    std::vector<PersonGrid> groupPeople; // a group's grids, in the C locale's notation
};

// Reads path with the reader of `tavimo run` (analysis/analysis_file.h), refusing what it
// refuses, and fills the grid as it does: pairs entered by the grid's rule, a matrix as
// written, a group's weighted geometric mean to four decimals. Each cell is then written in
// locale, a fraction kept where it reads there as the same value. Throws SaveAnalysisError
// with a message to show, its fault in `tavimo run`'s words.
OpenedAnalysis openAnalysisFile(const std::string& path, const QLocale& locale);

// Writes text to path, replacing an existing file only once complete. Throws
// std::runtime_error naming the file and the cause.
void writeAnalysisFile(const std::string& path, const std::string& text);

} // namespace tavimo::analysis
