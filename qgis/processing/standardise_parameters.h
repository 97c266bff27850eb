#pragma once

// The Standardise raster algorithm's parameters in the terms of the analysis file: the text
// of one criterion's "standardise" object, which the file's own reader then checks.

#include <QString>
#include <QVariantList>

#include <optional>
#include <string>

namespace tavimo::qgis::processing {

// The methods in the order of the algorithm's METHOD choice.
enum class StandardiseMethod { FuzzyLinear, FuzzySigmoidal, FuzzyJShaped, Piecewise, Reclass };

struct StandardiseParameters {
    StandardiseMethod method = StandardiseMethod::FuzzyLinear;
    // Control points of a fuzzy membership; a pair is given when either of its ends is.
    std::optional<double> a, b, c, d;
    QVariantList points;             // piecewise: x, score; row after row
    QVariantList table;              // reclass: value, from, to, score; row after row, empty cells left out
    QString other;                   // reclass: "nodata" (or empty) or a score
    std::optional<double> low, high; // fuzzy: the scale 0..1 is mapped onto
};

// The columns of the reclassification table and of the piecewise points.
QStringList reclassTableHeaders();
QStringList piecewiseHeaders();

// {"fuzzy": {"shape": "linear", "rising": [a, b]}, "range": [1, 5]} and so on. A cell that is
// not a number goes in as text, and an end left out of a pair as null, so that the reader's
// refusal names the field.
std::string standardiseJson(const StandardiseParameters& parameters);

} // namespace tavimo::qgis::processing
