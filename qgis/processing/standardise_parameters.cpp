/*
 * Translates the dialog's loosely typed values into the JSON text of one "standardise" object.
 * Tables arrive as flat lists of cells, are cut into rows by their column count, and each cell
 * becomes a number, a text or nothing. Nothing is refused here: odd text and half-filled pairs are
 * passed on visibly, so that the reader of the text can name them. Only wholly empty rows
 * disappear.
 */
#include "qgis/processing/standardise_parameters.h"

#include <QCoreApplication>
#include <QLocale>
#include <nlohmann/json.hpp>

#include <initializer_list>

namespace tavimo::qgis::processing {
namespace {

using Json = nlohmann::json;

// A cell as the user typed it: nothing, a number (with "." whatever the locale) or text.
std::optional<Json> cellValue(const QVariantList& cells, int index)
{
    // An index past the end counts as an empty cell, which lets callers walk a last row that is
    // shorter than the others.
    if (index >= cells.size()) {
        return std::nullopt;
    }
    const QString text = cells.at(index).toString().trimmed();
    if (text.isEmpty()) {
        return std::nullopt;
    }
    bool isNumber = false;
    // "2.5" becomes the number 2.5 on a system with any language, while "forest" fails the
    // conversion and stays text.
    const double number = QLocale::c().toDouble(text, &isNumber);
    if (isNumber) {
        return Json(number);
    }
    return Json(text.toStdString());
}

// Keeps both positions even when one end is missing: 10 and nothing give [10.0,null], so the
// reader can tell which end was left out.
Json pairOf(const std::optional<double>& first, const std::optional<double>& second)
{
    return Json::array({first ? Json(*first) : Json(nullptr), second ? Json(*second) : Json(nullptr)});
}

// Rounds up, so that an incomplete last row is still read: 9 cells in 4 columns give (9 + 3) / 4 =
// 3 rows, 8 cells give 2 and an empty list gives 0.
int rowsOf(const QVariantList& cells, int columns)
{
    return static_cast<int>((cells.size() + columns - 1) / columns);
}

Json fuzzyOf(const StandardiseParameters& parameters)
{
    const char* shape = parameters.method == StandardiseMethod::FuzzyLinear      ? "linear"
                        : parameters.method == StandardiseMethod::FuzzySigmoidal ? "sigmoidal"
                                                                                 : "j-shaped";
    Json fuzzy{{"shape", shape}};
    if (parameters.a || parameters.b) {
        fuzzy["rising"] = pairOf(parameters.a, parameters.b);
    }
    if (parameters.c || parameters.d) {
        fuzzy["falling"] = pairOf(parameters.c, parameters.d);
    }
    return fuzzy;
}

Json reclassOf(const StandardiseParameters& parameters)
{
    // The JSON keys in the order of the table's columns; reclassTableHeaders() must list its
    // captions in the same order.
    const QStringList columns{QStringLiteral("value"), QStringLiteral("from"), QStringLiteral("to"),
                              QStringLiteral("score")};
    Json table = Json::array();
    for (int row = 0; row < rowsOf(parameters.table, columns.size()); ++row) {
        Json entry = Json::object();
        for (int column = 0; column < columns.size(); ++column) {
            // Empty cells leave their key out. A row of nothing, 0, 10 and 3 becomes an entry with
            // "from", "to" and "score" but no "value".
            if (const auto cell = cellValue(parameters.table, row * columns.size() + column)) {
                entry[columns.at(column).toStdString()] = *cell;
            }
        }
        if (!entry.empty()) {
            table.push_back(entry);
        }
    }
    Json reclass{{"table", table}};
    const QString other = parameters.other.trimmed();
    if (!other.isEmpty()) {
        // The text was just found not to be blank, so cellValue() returns a value and the
        // dereference holds. "nodata" goes in as text, "0" as a number.
        reclass["other"] = *cellValue({other}, 0);
    }
    return reclass;
}

Json piecewiseOf(const StandardiseParameters& parameters)
{
    Json points = Json::array();
    for (int row = 0; row < rowsOf(parameters.points, 2); ++row) {
        const auto x = cellValue(parameters.points, 2 * row);
        const auto score = cellValue(parameters.points, 2 * row + 1);
        // A row with one of its two cells filled is kept with a null in the gap; dropping it would
        // silently change the curve.
        if (x || score) {
            points.push_back(Json::array({x.value_or(Json(nullptr)), score.value_or(Json(nullptr))}));
        }
    }
    return points;
}

} // namespace

QStringList reclassTableHeaders()
{
    return {QCoreApplication::translate("tavimo::processing", "Value"),
            QCoreApplication::translate("tavimo::processing", "From (inclusive)"),
            QCoreApplication::translate("tavimo::processing", "To (exclusive)"),
            QCoreApplication::translate("tavimo::processing", "Score")};
}

QStringList piecewiseHeaders()
{
    return {QCoreApplication::translate("tavimo::processing", "Value"),
            QCoreApplication::translate("tavimo::processing", "Score")};
}

// With a = 0, b = 10 and a range of 1 to 5, the linear method gives
// {"fuzzy":{"rising":[0.0,10.0],"shape":"linear"},"range":[1.0,5.0]}. The chosen method decides
// the one key that is written; values typed for the other methods are left out, except the range.
std::string standardiseJson(const StandardiseParameters& parameters)
{
    Json standardise = Json::object();
    switch (parameters.method) {
    case StandardiseMethod::Reclass:
        standardise["reclass"] = reclassOf(parameters);
        break;
    case StandardiseMethod::Piecewise:
        standardise["piecewise"] = piecewiseOf(parameters);
        break;
    case StandardiseMethod::FuzzyLinear:
    case StandardiseMethod::FuzzySigmoidal:
    case StandardiseMethod::FuzzyJShaped:
        standardise["fuzzy"] = fuzzyOf(parameters);
        break;
    }
    // Also for a table or a curve, so that the reader says a range is for fuzzy memberships.
    if (parameters.low || parameters.high) {
        standardise["range"] = pairOf(parameters.low, parameters.high);
    }
    return standardise.dump();
}

} // namespace tavimo::qgis::processing
