/*
 * Splits typed text at ";" into numbers or labels and builds output names from the result's path,
 * keeping nothing between calls.
 */
#include "app/decision_choices.h"

#include <QStringList>

namespace tavimo::app {

std::optional<std::vector<double>> typedNumbers(const QString& text, const QLocale& locale)
{
    std::vector<double> numbers;
    for (const QString& part : text.split(QLatin1Char(';'))) {
        if (part.trimmed().isEmpty()) {
            continue; // "1; 4;" as "1; 4"
        }
        const auto number = typedNumber(part, locale);
        if (!number) {
            return std::nullopt;
        }
        numbers.push_back(*number);
    }
    if (numbers.empty()) {
        return std::nullopt;
    }
    return numbers;
}

std::vector<std::string> typedLabels(const QString& text)
{
    std::vector<std::string> labels;
    if (text.trimmed().isEmpty()) {
        return labels;
    }
    // Empty parts stay as empty labels, so "low;;high" gives three labels, the middle one blank.
    for (const QString& part : text.split(QLatin1Char(';'))) {
        labels.push_back(part.trimmed().toStdString());
    }
    return labels;
}

DecisionOutputs decisionOutputsBeside(const std::filesystem::path& result)
{
    // stem() drops just the last extension: "out/result.v2.tif" gives "out/result.v2_classes.tif".
    const std::filesystem::path stem = result.parent_path() / result.stem();
    return {stem.string() + "_classes.tif", stem.string() + "_areas.csv", stem.string() + "_sites.gpkg"};
}

} // namespace tavimo::app
