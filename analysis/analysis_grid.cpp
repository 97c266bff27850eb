#include "analysis/analysis_grid.h"

#include "analysis/group_judgements.h"
#include "analysis/judgement_value.h"
#include "analysis/number_text.h"
#include "analysis/preference_value.h"
#include "analysis/message_language.h"

#include <QLocale>
#include <QString>

namespace tavimo::analysis {
namespace {

std::string pairName(const Analysis& analysis, std::size_t row, std::size_t col)
{
    return "(" + analysis.criteria[row].descriptor + ", " + analysis.criteria[col].descriptor + ")";
}

[[noreturn]] void refuse(const Analysis& analysis, const std::string& fault)
{
    throw AnalysisError(analysis.fileName + ": " + fault, fault);
}

std::string positionAdvice(std::size_t row, std::size_t col)
{
    return translated(
        QT_TRANSLATE_NOOP("tavimo::analysis", "please check your preference matrix at position (%1, %2)!"),
        {std::to_string(row + 1), std::to_string(col + 1)});
}

void fillFromPairs(const Analysis& analysis, const JudgementPairs& pairs, PreferenceGrid& preferences,
                   std::vector<std::string>& warnings)
{
    const QLocale batch = QLocale::c();
    for (const auto& written : pairs) {
        const auto fieldAndPair = written.field + " " + pairName(analysis, written.row, written.col);
        const auto where = analysis.fileName + ": " + fieldAndPair;
        // Below 1/9 is the other orientation's above 9: turned round, it is clamped to 9
        // there, so that (a, b, 1/20) and (b, a, 20) give the same grid. A reciprocal
        // rounded to 0.11 or 0.1111 still counts as 1/9 and goes in as written.
        PairJudgement pair = written;
        if (pair.value < kScaleLowest) {
            warnings.push_back(
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "%1: %2 lies below the scale's 1/9 and counts as 1/9"),
                           {where, shortestText(pair.value)}));
            std::swap(pair.row, pair.col);
            pair.value = kScaleMaximum;
        }
        // The value goes in as step 2's prompt answer, so that the grid gets exactly the
        // texts step 2 writes for it: clamped, single precision, the mirror to 4 decimals.
        const int row = static_cast<int>(pair.row) + 1;
        const int col = static_cast<int>(pair.col) + 1;
        if (!preferences.enter(row, col, QString::fromStdString(shortestText(pair.value)), batch)) {
            refuse(analysis, translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                          "%1: %2 lies beyond single precision, in which the "
                                                          "preference grid holds its values; give a value of the 1 "
                                                          "to 9 scale or its reciprocal"),
                                        {fieldAndPair, shortestText(pair.value)}));
        }
        if (static_cast<float>(pair.value) > kScaleMaximum) {
            warnings.push_back(
                translated(QT_TRANSLATE_NOOP("tavimo::analysis", "%1: %2 lies above the scale's 9 and counts as 9"),
                           {where, shortestText(pair.value)}));
        }
    }
}

void fillFromMatrix(const JudgementMatrix& matrix, PreferenceGrid& preferences)
{
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        for (std::size_t j = 0; j < matrix[i].size(); ++j) {
            if (matrix[i][j].present) {
                preferences.setText(static_cast<int>(i) + 1, static_cast<int>(j) + 1, matrix[i][j].text);
            }
        }
    }
}

// Step 2 scans its grid row by row and reports the first empty cell; cells are set in
// pairs, so with pairs this is always the upper cell of the first pair missing.
// field: where the judgements are, "judgements" or "judgements.group[1]".
void refuseMissingValues(const Analysis& analysis, const PreferenceGrid& preferences,
                         const std::variant<JudgementPairs, JudgementMatrix>& judgements, const std::string& field)
{
    const auto empty = preferences.firstEmptyCell();
    if (!empty) {
        return;
    }
    const auto i = static_cast<std::size_t>(empty->row - 1);
    const auto j = static_cast<std::size_t>(empty->col - 1);
    if (std::holds_alternative<JudgementPairs>(judgements)) {
        refuse(analysis, translated(QT_TRANSLATE_NOOP("tavimo::analysis", "%1.pairs: the pair %2 has no value; %3"),
                                    {field, pairName(analysis, i, j), positionAdvice(i, j)}));
    }
    refuse(analysis,
           translated(QT_TRANSLATE_NOOP("tavimo::analysis", "%1.matrix[%2][%3] (row %4, column %5) has no value; %6"),
                      {field, std::to_string(i), std::to_string(j), analysis.criteria[i].descriptor,
                       analysis.criteria[j].descriptor, positionAdvice(i, j)}));
}

PreferenceGrid oneGrid(const Analysis& analysis, const std::variant<JudgementPairs, JudgementMatrix>& judgements,
                       const std::string& field, std::vector<std::string>& warnings)
{
    PreferenceGrid preferences(descriptorsOf(analysis));
    if (const auto* pairs = std::get_if<JudgementPairs>(&judgements)) {
        fillFromPairs(analysis, *pairs, preferences, warnings);
    } else {
        fillFromMatrix(std::get<JudgementMatrix>(judgements), preferences);
    }
    refuseMissingValues(analysis, preferences, judgements, field);
    return preferences;
}

// The group matrix in the texts the report writes numbers in; each element and its mirror
// from one mean, so that the pair stays reciprocal.
void fillGroupGrid(const Analysis& analysis, JudgementGrid& grid)
{
    std::vector<PersonJudgements> people;
    for (const auto& person : grid.people) {
        people.push_back({person.name, person.weight, preferenceMatrix(person.preferences)});
    }
    const core::Matrix group = aggregateJudgements(people);
    const QLocale batch = QLocale::c();
    grid.preferences.setCriteria(descriptorsOf(analysis));
    const int n = group.rows();
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            if (i != j) {
                grid.preferences.setText(i + 1, j + 1, numberText(group(i, j), batch).toStdString());
            }
        }
    }
}

} // namespace

JudgementGrid buildPreferenceGrid(const Analysis& analysis)
{
    JudgementGrid grid;
    if (const auto* group = std::get_if<JudgementGroup>(&analysis.judgements)) {
        for (const auto& person : *group) {
            grid.people.push_back(
                {person.name, person.weight, oneGrid(analysis, person.judgements, person.field, grid.warnings)});
        }
        fillGroupGrid(analysis, grid);
        return grid;
    }
    if (const auto* pairs = std::get_if<JudgementPairs>(&analysis.judgements)) {
        grid.preferences = oneGrid(analysis, *pairs, "judgements", grid.warnings);
    } else {
        grid.preferences = oneGrid(analysis, std::get<JudgementMatrix>(analysis.judgements), "judgements",
                                   grid.warnings);
    }
    return grid;
}

core::Matrix preferenceMatrix(const PreferenceGrid& grid)
{
    core::Matrix matrix;
    grid.readMatrix(matrix, [](const std::string& text) -> std::optional<double> {
        double value = 0;
        if (parseCellValue(text, value) != CellReading::Number) {
            return std::nullopt;
        }
        return value;
    });
    return matrix;
}

} // namespace tavimo::analysis
