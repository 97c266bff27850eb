/*
 * Turns the parameters of a Processing algorithm into an analysis by writing them as a JSON
 * document in the analysis file's form and passing it to study::parseAnalysis. Judgements come
 * from a table, a matrix file or an analysis file: the first two become JSON, while an analysis
 * file is read directly and only has its rasters swapped. The order of the descriptors matters
 * throughout, since rasters are matched to them by position. The result format takes the same way
 * through the parser, and smaller helpers read single parameters without keeping any state.
 */
#include "qgis/processing/analysis_parameters.h"

#include "study/analysis_file.h"
#include "analysis/preference_matrix_file.h"

#include <qgsexception.h>

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

namespace tavimo::qgis::processing {
namespace {

using Json = nlohmann::json;

// The table arrives as one flat list, so the judgement in row r sits in cells 3r, 3r + 1 and 3r +
// 2.
constexpr int kTableColumns = 3;

// Gathers the names of the first two columns in the order they first appear, which becomes the
// order of the criteria. The rows (a, b), (a, c), (b, c) give a, b, c. Blank names are skipped
// here.
std::vector<std::string> descriptorsOfPairs(const QVariantList& table)
{
    std::vector<std::string> names;
    // The bound k + 1 keeps both name cells within the list even if a last row had no value cell.
    for (int k = 0; k + 1 < table.size(); k += kTableColumns) {
        for (int column = 0; column < 2; ++column) {
            const auto name = table.at(k + column).toString().trimmed().toStdString();
            if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) {
                names.push_back(name);
            }
        }
    }
    return names;
}

// The remainder check comes first because the loop below reads k, k + 1 and k + 2 without looking
// at the size again. An empty table passes and gives an empty array.
Json pairsJson(const QVariantList& table)
{
    if (table.size() % kTableColumns != 0) {
        throw QgsProcessingException(
            QCoreApplication::translate(
                "tavimo::processing",
                "The table of judgements has %1 cells; it needs three per row: row criterion, column criterion, "
                "value")
                .arg(table.size()));
    }
    Json pairs = Json::array();
    for (int k = 0; k < table.size(); k += kTableColumns) {
        // Values go in as text, so that "1/3" and "3" read as the analysis file reads them.
        pairs.push_back({{"row", table.at(k).toString().trimmed().toStdString()},
                         {"col", table.at(k + 1).toString().trimmed().toStdString()},
                         {"value", table.at(k + 2).toString().trimmed().toStdString()}});
    }
    return pairs;
}

// Makes one inner array per matrix row. The entries go in as numbers, unlike the text values of
// pairsJson, since the matrix file has already been read.
Json matrixJson(const core::Matrix& matrix)
{
    Json rows = Json::array();
    for (int i = 0; i < matrix.rows(); ++i) {
        Json row = Json::array();
        for (int j = 0; j < matrix.cols(); ++j) {
            row.push_back(matrix(i, j));
        }
        rows.push_back(row);
    }
    return rows;
}

// The table widget starts with an empty row, and an unset table arrives as one blank
// cell: rows without any text are no judgements.
QVariantList withoutBlankRows(const QVariantList& table)
{
    QVariantList kept;
    // mid() returns fewer than three cells at the end of the list, so a lone blank cell is a short
    // row and is dropped. A short row that holds text is kept: a full row followed by a single "x"
    // leaves 4 cells, which pairsJson then refuses.
    for (int k = 0; k < table.size(); k += kTableColumns) {
        const QVariantList row = table.mid(k, kTableColumns);
        if (std::any_of(row.begin(), row.end(),
                        [](const QVariant& cell) { return !cell.toString().trimmed().isEmpty(); })) {
            // Appends the three cells one by one rather than as a nested list, so the result stays
            // flat for the functions that step through it.
            kept += row;
        }
    }
    return kept;
}

// Names criteria that have none of their own, counting from 1: a 3 by 3 matrix gives "Criterion 1"
// to "Criterion 3".
std::vector<std::string> numberedCriteria(std::size_t count)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) {
        names.push_back("Criterion " + std::to_string(i + 1));
    }
    return names;
}

// The file's descriptors and judgements over the rasters given (or its own without).
analysis::Analysis fromAnalysisFile(const CriteriaSource& criteria, const std::string& fileName)
{
    analysis::Analysis analysis = study::readAnalysisFile(fileName);
    if (!criteria.rasters.empty()) {
        // The layers are matched to the file's criteria by position alone, so unequal counts have
        // to stop here, before the loop indexes analysis.criteria by the layers' count.
        if (criteria.rasters.size() != analysis.criteria.size()) {
            throw analysis::AnalysisError(
                fileName + ": criteria: the file names " + std::to_string(analysis.criteria.size()) + " criteria and " +
                std::to_string(criteria.rasters.size()) +
                " raster layers were given; give one layer per criterion, in the file's order");
        }
        for (std::size_t i = 0; i < criteria.rasters.size(); ++i) {
            // Both the text and the path are replaced; changing only one would leave the other
            // pointing at the raster the file names.
            auto& raster = analysis.criteria[i].raster;
            raster.text = criteria.rasters[i];
            raster.path = criteria.rasters[i];
        }
    }
    return analysis;
}

} // namespace

// Only the output part of the parsed document is used; the criteria and the judgement are there
// because the parser reads a whole analysis. "COMPRESS=LZW|TILED=YES" becomes a list of two
// options, and an empty text becomes an empty list.
algebra::OutputFormat outputFormat(const QString& creationOptions, bool cloudOptimised, bool overviews,
                                   const std::string& label)
{
    Json options = Json::array();
    for (const QString& option : creationOptions.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        options.push_back(option.trimmed().toStdString());
    }
    // Read by the analysis file's own reader, over two placeholder criteria.
    const Json document{
        {"criteria", {{{"descriptor", "a"}, {"raster", "a.tif"}}, {{"descriptor", "b"}, {"raster", "b.tif"}}}},
        {"judgements", {{"pairs", {{{"row", "a"}, {"col", "b"}, {"value", 1}}}}}},
        {"output",
         {{"raster", "result.tif"}, {"options", options}, {"cog", cloudOptimised}, {"overviews", overviews}}}};
    return study::outputFormatOf(
        study::parseAnalysis(document.dump(), label, std::filesystem::current_path()).outputs.format);
}

// A missing name gives an invalid QVariant, so it counts as not given. The number 0 has the text
// "0" and counts as given. A value without a text form, such as a QVariantList, counts as not
// given, so this test suits only parameters that read as text.
bool isGiven(const QVariantMap& parameters, const QString& name)
{
    const QVariant value = parameters.value(name);
    return value.isValid() && !value.isNull() && !value.toString().trimmed().isEmpty();
}

std::int64_t wholeNumberParameter(const QVariantMap& parameters, const QString& name, std::int64_t byDefault,
                                  std::int64_t lowest, std::int64_t highest)
{
    // The default is returned as it is, without the range check below.
    if (!isGiven(parameters, name)) {
        return byDefault;
    }
    const QString text = parameters.value(name).toString().trimmed();
    bool whole = false;
    // Integer reading is tried first because it keeps numbers above 2^53 exact. "3.0" fails here
    // and is read as a double; "2.5" then fails the floor test. A number too large for 64 bits
    // also fails here and is refused as a double beyond kExactDoubles.
    qlonglong number = text.toLongLong(&whole);
    if (!whole) {
        // QGIS may hand a whole number over as a double ("3.0"); only exactly whole ones.
        bool isNumber = false;
        const double value = text.toDouble(&isNumber);
        constexpr double kExactDoubles = 9007199254740992.0; // 2^53: every whole number below is exact
        whole = isNumber && std::isfinite(value) && std::floor(value) == value && std::fabs(value) <= kExactDoubles;
        // The cast runs only for a value known to fit, because converting an out-of-range double
        // to an integer is undefined. The 0 is never returned, as the check below throws when
        // whole is false.
        number = whole ? static_cast<qlonglong>(value) : 0;
    }
    if (!whole || number < lowest || number > highest) {
        throw QgsProcessingException(
            QCoreApplication::translate("tavimo::processing", "\"%1\" takes a whole number from %2 to %3, not %4")
                .arg(name, QString::number(lowest), QString::number(highest), text));
    }
    return number;
}

QStringList judgementTableHeaders()
{
    return {QCoreApplication::translate("tavimo::processing", "Row criterion"),
            QCoreApplication::translate("tavimo::processing", "Column criterion"),
            QCoreApplication::translate("tavimo::processing", "Value (row over column)")};
}

std::vector<std::string> splitDescriptors(const QString& text)
{
    std::vector<std::string> names;
    // Splitting an empty text would give one empty name, which would count as a descriptor; an
    // empty list means none were given.
    if (text.trimmed().isEmpty()) {
        return names;
    }
    // Empty parts are kept so that positions still match the layers: "slope,,land use" gives three
    // names, the second one empty.
    for (const auto& part : text.split(QLatin1Char(','))) {
        names.push_back(part.trimmed().toStdString());
    }
    return names;
}

analysis::Analysis buildAnalysis(const CriteriaSource& criteria, const JudgementSource& givenJudgements,
                                 const std::string& label)
{
    JudgementSource judgements = givenJudgements;
    // Blank rows go before the sources are counted, so an untouched table beside a matrix file
    // does not count as a second source.
    judgements.pairsTable = withoutBlankRows(givenJudgements.pairsTable);
    const int given = (judgements.pairsTable.isEmpty() ? 0 : 1) + (judgements.matrixFile.isEmpty() ? 0 : 1) +
                      (judgements.analysisFile.isEmpty() ? 0 : 1);
    if (given != 1) {
        throw QgsProcessingException(
            given == 0 ? QCoreApplication::translate(
                             "tavimo::processing",
                             "No judgements were given: fill in the table of judgements, or give a preference "
                             "matrix file or an analysis file")
                       : QCoreApplication::translate(
                             "tavimo::processing",
                             "Judgements were given in more than one way: keep only one of the table of judgements, "
                             "the preference matrix file and the analysis file"));
    }
    // On this path the descriptors come from the file, and criteria.descriptors is not looked at.
    if (!judgements.analysisFile.isEmpty()) {
        return fromAnalysisFile(criteria, judgements.analysisFile.toStdString());
    }

    // Without a count of its own, a descriptor too many or too few would be reported as a
    // pair of judgements missing or unknown.
    if (!criteria.descriptors.empty() && !criteria.rasters.empty() &&
        criteria.descriptors.size() != criteria.rasters.size()) {
        throw QgsProcessingException(
            QCoreApplication::translate("tavimo::processing",
                                        "%1 descriptors for %2 criteria layers: give one descriptor per layer, in "
                                        "the layers' order, or none to use the layer names")
                .arg(criteria.descriptors.size())
                .arg(criteria.rasters.size()));
    }
    Json judgementsJson;
    std::vector<std::string> descriptors = criteria.descriptors;
    if (!judgements.pairsTable.isEmpty()) {
        // Runs before descriptorsOfPairs, so a table with an incomplete row is refused before
        // names are taken from it.
        judgementsJson["pairs"] = pairsJson(judgements.pairsTable);
        if (descriptors.empty()) {
            descriptors = descriptorsOfPairs(judgements.pairsTable);
        }
    } else {
        core::Matrix matrix;
        try {
            matrix = analysis::readPreferenceMatrixFile(judgements.matrixFile.toStdString());
        } catch (const analysis::MatrixFileError& error) {
            // Rethrown under the type that fromAnalysisFile also throws, so a caller need not know
            // about matrix file errors.
            throw analysis::AnalysisError(error.what());
        }
        judgementsJson["matrix"] = matrixJson(matrix);
        if (descriptors.empty()) {
            descriptors = numberedCriteria(static_cast<std::size_t>(matrix.rows()));
        }
    }

    // A criterion without a raster (weights only) gets its descriptor as a placeholder
    // that is never opened.
    Json criteriaJson = Json::array();
    // The longer list sets the count, so no layer is dropped silently. Two names taken from the
    // pairs with three rasters give a third criterion with an empty descriptor, which the parser
    // gets to see.
    for (std::size_t i = 0; i < std::max(descriptors.size(), criteria.rasters.size()); ++i) {
        const std::string descriptor = i < descriptors.size() ? descriptors[i] : std::string();
        const std::string raster = i < criteria.rasters.size() ? criteria.rasters[i] : descriptor;
        criteriaJson.push_back({{"descriptor", descriptor}, {"raster", raster}});
    }
    // The caller sets the real outputs; the file's reader wants one named.
    const Json document{
        {"criteria", criteriaJson}, {"judgements", judgementsJson}, {"output", {{"raster", "result.tif"}}}};
    return study::parseAnalysis(document.dump(), label, std::filesystem::current_path());
}

} // namespace tavimo::qgis::processing
