#pragma once

// What the decision window reads from its fields, apart from its widgets: numbers and labels
// as the analyst types them, and where the study's decision outputs go when the analysis
// file does not say.

#include "app/typed_number.h"

#include <QLocale>
#include <QString>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tavimo::app {

// Numbers separated by ";" (a decimal comma stays a comma), each as typedNumber reads it;
// empty parts are skipped. Empty when one of them is no number or there is none.
std::optional<std::vector<double>> typedNumbers(const QString& text, const QLocale& locale);

// Texts separated by ";", each without its surrounding blanks; none for a blank text.
std::vector<std::string> typedLabels(const QString& text);

// The class raster, the area table and the candidate sites beside the result raster and
// named after it: result.tif gives result_classes.tif, result_areas.csv, result_sites.gpkg.
struct DecisionOutputs {
    std::filesystem::path classes;
    std::filesystem::path table;
    std::filesystem::path sites;
};
DecisionOutputs decisionOutputsBeside(const std::filesystem::path& result);

} // namespace tavimo::app
