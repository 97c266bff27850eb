#pragma once

// What the analysis file asks for beyond the result map: the cells left out of the study
// ("constraints") and the suitability classes with their areas ("classes").

#include "analysis/analysis_path.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace tavimo::analysis {

// One rule of "constraints": cells of a raster with some values or in a range, cells of a
// criterion's raster above or below a value, or the cells of features (within a buffer).
struct AnalysisConstraint {
    std::string field; // "constraints[1]"
    enum class Source { Raster, Criterion, Features } source = Source::Raster;
    std::optional<AnalysisPath> raster; // Raster; Features: the features' file
    std::size_t criterion = 0;          // Criterion: its index
    std::vector<double> values;         // Raster
    std::optional<double> from;         // Raster: "range" [from, to], both included
    std::optional<double> to;
    std::optional<double> above; // Criterion: strictly above
    std::optional<double> below; //   or strictly below
    std::string layer;           // Features: empty for the first layer
    std::string where;           //   an attribute condition; empty: every feature
    double buffer = 0;           //   metres
};

struct AnalysisClasses {
    enum class Method { Breaks, EqualInterval, Quantile, NaturalBreaks } method = Method::Breaks;
    std::vector<double> breaks;        // Breaks: ascending, n - 1 for n classes
    std::size_t count = 0;             // the number of classes
    std::vector<std::string> labels;   // by class from the least suitable; as many as classes
    AnalysisPath raster;               // the Byte class raster
    std::optional<AnalysisPath> table; // the area table as CSV
};

// "sites": the connected regions of one class (the best unless it says) or of the results
// above a score, of at least a minimum area, as polygons in a GeoPackage.
struct AnalysisSites {
    std::optional<std::size_t> suitableClass; // from 1; none and no score: the best class
    std::optional<double> aboveScore;
    double minimumHectares = 0;
    AnalysisPath file;
};

// "equal-interval", "quantile", "natural-breaks", or "breaks".
std::string classMethodName(AnalysisClasses::Method method);

} // namespace tavimo::analysis
