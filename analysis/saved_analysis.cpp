#include "analysis/saved_analysis.h"

#include "analysis/analysis_file.h"
#include "analysis/analysis_grid.h"
#include "analysis/criterion_fields.h"
#include "analysis/judgement_value.h"
#include "analysis/number_text.h"
#include "analysis/path_text.h"
#include "analysis/preference_value.h"
#include "analysis/report_file.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <cmath>

namespace tavimo::analysis {
namespace {

using Json = nlohmann::ordered_json;

// A fraction as typed, else the number the text reads as.
Json judgementValue(const std::string& text, const CellReader& read, int row, int col)
{
    if (text.empty()) {
        throw SaveAnalysisError(EmptyCellError({row, col}).what());
    }
    const auto value = read(text);
    if (!value) {
        throw SaveAnalysisError("The preference value \"" + text + "\" at position (" + std::to_string(row) + ", " +
                                std::to_string(col) + ") is not a number.");
    }
    if (text.find('/') != std::string::npos) {
        return text;
    }
    // Whole numbers as the analyst typed them: 3, not 3.0.
    if (std::abs(*value) < 1e9 && *value == std::floor(*value)) {
        return static_cast<long long>(*value);
    }
    return *value;
}

// The cell whose text, entered by the grid's rule, gives back both texts of the pair.
std::optional<GridPosition> typedCell(const PreferenceGrid& grid, int i, int j, const QLocale& locale)
{
    for (const GridPosition cell : {GridPosition{i, j}, GridPosition{j, i}}) {
        PreferenceGrid scratch = grid;
        if (scratch.enter(cell.row, cell.col, QString::fromStdString(grid.text(cell.row, cell.col)), locale) &&
            scratch.text(i, j) == grid.text(i, j) && scratch.text(j, i) == grid.text(j, i)) {
            return cell;
        }
    }
    return std::nullopt;
}

Json judgementsOf(const PreferenceGrid& grid, const QLocale& locale)
{
    const CellReader read = regionalCellReader(locale);
    const int n = grid.criteriaCount();
    Json pairs = Json::array();
    bool asPairs = true;
    for (int i = 1; i <= n && asPairs; ++i) {
        for (int j = i + 1; j <= n && asPairs; ++j) {
            const auto cell = typedCell(grid, i, j, locale);
            if (!cell) {
                asPairs = false;
                break;
            }
            pairs.push_back({{"row", grid.text(cell->row, 0)},
                             {"col", grid.text(0, cell->col)},
                             {"value", judgementValue(grid.text(cell->row, cell->col), read, cell->row, cell->col)}});
        }
    }
    if (asPairs) {
        return {{"pairs", pairs}};
    }
    Json matrix = Json::array();
    for (int i = 1; i <= n; ++i) {
        Json row = Json::array();
        for (int j = 1; j <= n; ++j) {
            row.push_back(judgementValue(grid.text(i, j), read, i, j));
        }
        matrix.push_back(row);
    }
    return {{"matrix", matrix}};
}

// A message of the readers within the sentence that names the file.
std::string withoutStop(std::string text)
{
    while (!text.empty() && (text.back() == '.' || text.back() == ' ')) {
        text.pop_back();
    }
    return text;
}

// A cell of `tavimo run`'s grid, in the C locale's notation, as the analyst reads it in
// their format: a text kept as written where it reads there as the same value (a fraction
// "1/3"; "1.5/3" does not where the decimal separator is a comma), else the value written
// in locale.
std::string regionalCellText(const std::string& text, const QLocale& locale)
{
    double value = 0;
    if (parseCellValue(text, value) != CellReading::Number) {
        return text;
    }
    if (readAnswer(QString::fromStdString(text), locale) == value) {
        return text;
    }
    return generalNumberText(value, locale).toStdString();
}

} // namespace

OpenedAnalysis openAnalysisFile(const std::string& path, const QLocale& locale)
{
    Analysis analysis;
    JudgementGrid grid;
    try {
        analysis = readAnalysisFile(path);
        grid = buildPreferenceGrid(analysis);
    } catch (const AnalysisError& refused) {
        // The fault in tavimo run's words, which already say what to do.
        const std::string fault = withoutStop(refused.fault());
        const bool exclaimed = !fault.empty() && fault.back() == '!';
        throw SaveAnalysisError("The analysis file " + path + " cannot be opened: " + fault + (exclaimed ? "" : "."));
    }
    OpenedAnalysis opened;
    for (const auto& criterion : analysis.criteria) {
        SavedCriterion saved{criterion.descriptor, criterion.raster.path.string()};
        // A criterion made from raw sources is no layer's raster as it is: the wizard looks for
        // the layer prepared from them.
        if (isPrepared(criterion)) {
            saved.preparedFields = criterionFieldsText(criterion);
            saved.gridRaster = analysis.gridLike ? analysis.gridLike->path.string() : std::string();
        }
        opened.criteria.push_back(saved);
    }
    for (const auto& person : grid.people) {
        opened.people.push_back(person.name);
    }
    opened.groupPeople = grid.people;
    opened.grid = grid.preferences;
    const int n = opened.grid.criteriaCount();
    for (int i = 1; i <= n; ++i) {
        for (int j = 1; j <= n; ++j) {
            if (i != j) {
                opened.grid.setText(i, j, regionalCellText(opened.grid.text(i, j), locale));
            }
        }
    }
    return opened;
}

std::string analysisFileText(const std::vector<SavedCriterion>& criteria, const PreferenceGrid& grid,
                             const QLocale& locale, const SavedOutputs& outputs, const std::string& folder,
                             const std::vector<PersonGrid>& people)
{
    // Every cell checked first, row by row as "Compute" checks them.
    if (const auto empty = grid.firstEmptyCell()) {
        throw SaveAnalysisError(EmptyCellError(*empty).what());
    }
    Json document;
    document["$schema"] = kAnalysisSchemaLocation;
    document["version"] = kAnalysisFileVersion;
    Json list = Json::array();
    std::optional<std::string> studyGrid;
    for (const auto& criterion : criteria) {
        Json entry = {{"descriptor", criterion.descriptor}};
        if (criterion.preparedFields.empty()) {
            entry["raster"] = pathTextFrom(folder, criterion.raster);
        } else {
            // Read back through the analysis file's reader, so that what is written is what it reads.
            const auto prepared = parseCriterionFields(criterion.preparedFields, criterion.descriptor, "/");
            entry.update(Json::parse(criterionFieldsText(prepared, folder)));
            studyGrid = studyGrid.value_or(criterion.gridRaster);
        }
        list.push_back(entry);
    }
    document["criteria"] = list;
    if (studyGrid) {
        document["grid"] = {{"like", pathTextFrom(folder, *studyGrid)}};
    }
    if (people.empty()) {
        document["judgements"] = judgementsOf(grid, locale);
    } else {
        judgementsOf(grid, locale); // the group matrix is checked as any grid
        Json group = Json::array();
        for (const auto& person : people) {
            Json entry = {{"name", person.name}, {"weight", person.weight}};
            entry.update(judgementsOf(person.preferences, QLocale::c()));
            group.push_back(entry);
        }
        document["judgements"] = {{"group", group}};
    }
    Json output = {{"raster", pathTextFrom(folder, outputs.raster)}};
    if (outputs.report) {
        output["report"] = pathTextFrom(folder, *outputs.report);
    }
    document["output"] = output;
    if (outputs.uncertainty) {
        const WeightSamplingOptions& sampling = outputs.uncertainty->sampling;
        document["sensitivity"] = {{"samples", sampling.samples},
                                   {"spread", sampling.spread},
                                   {"seed", sampling.seed},
                                   {"outputs", {{"deviation", pathTextFrom(folder, outputs.uncertainty->deviation)}}}};
    }
    return document.dump(2) + "\n";
}

void writeAnalysisFile(const std::string& path, const std::string& text)
{
    writeWholeFile(path, QByteArray::fromStdString(text), "analysis file");
}

} // namespace tavimo::analysis
