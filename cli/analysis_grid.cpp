#include "cli/analysis_grid.h"

#include "cli/number_format.h"
#include "cli/preference_matrix_file.h"

#include <cmath>
#include <cstdio>
#include <optional>

namespace tavimo::cli {
namespace {

// The two texts step 2 writes for a value entered at (row, col): the value as a single,
// clamped to the scale's 9, and the reciprocal of that single, to four decimals, for
// the mirror cell.
struct EnteredCell {
    std::string text;
    std::string mirrorText;
    bool clamped = false;
};

std::optional<EnteredCell> enteredCell(double value)
{
    float entered = static_cast<float>(value);
    EnteredCell cell;
    if (entered > 9.0f) {
        entered = 9.0f;
        cell.clamped = true;
    }
    const float reciprocal = 1.0f / entered;
    if (!(entered > 0.0f) || !std::isfinite(reciprocal)) {
        return std::nullopt;
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.7g", static_cast<double>(entered));
    cell.text = buffer;
    const double rounded = std::nearbyint(static_cast<double>(reciprocal) * 10000.0) / 10000.0;
    std::snprintf(buffer, sizeof buffer, "%.15g", rounded);
    cell.mirrorText = buffer;
    return cell;
}

std::vector<std::vector<std::string>> gridWithHeaders(const Analysis& analysis)
{
    const std::size_t n = analysis.criteria.size();
    std::vector<std::vector<std::string>> cells(n + 1, std::vector<std::string>(n + 1));
    for (std::size_t i = 0; i < n; ++i) {
        cells[0][i + 1] = analysis.criteria[i].descriptor;
        cells[i + 1][0] = analysis.criteria[i].descriptor;
        cells[i + 1][i + 1] = "1";
    }
    return cells;
}

std::string pairName(const Analysis& analysis, std::size_t row, std::size_t col)
{
    return "(" + analysis.criteria[row].descriptor + ", " + analysis.criteria[col].descriptor + ")";
}

std::string positionAdvice(std::size_t row, std::size_t col)
{
    return "please check your preference matrix at position (" + std::to_string(row + 1) + ", " +
           std::to_string(col + 1) + ")!";
}

void fillFromPairs(const Analysis& analysis, const JudgementPairs& pairs, PreferenceGrid& grid)
{
    for (const auto& pair : pairs) {
        const auto cell = enteredCell(pair.value);
        const auto where = analysis.fileName + ": " + pair.field + " " + pairName(analysis, pair.row, pair.col);
        if (!cell) {
            throw AnalysisError(where + ": " + ShortestText(pair.value) +
                                " is too small for a preference value; its reciprocal is beyond single precision");
        }
        if (cell->clamped) {
            grid.warnings.push_back(where + ": " + ShortestText(pair.value) +
                                    " lies above the scale's 9 and counts as 9");
        }
        grid.cells[pair.row + 1][pair.col + 1] = cell->text;
        grid.cells[pair.col + 1][pair.row + 1] = cell->mirrorText;
    }
}

void fillFromMatrix(const JudgementMatrix& matrix, PreferenceGrid& grid)
{
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        for (std::size_t j = 0; j < matrix[i].size(); ++j) {
            if (matrix[i][j].present) {
                grid.cells[i + 1][j + 1] = matrix[i][j].text;
            }
        }
    }
}

// Step 2 scans its grid row by row and reports the first empty cell; cells are set in
// pairs, so with pairs this is always the upper cell of the first pair missing.
void refuseMissingValues(const Analysis& analysis, const PreferenceGrid& grid)
{
    const std::size_t n = analysis.criteria.size();
    for (std::size_t i = 0; i < n; ++i) {
        for (std::size_t j = 0; j < n; ++j) {
            if (!grid.cells[i + 1][j + 1].empty()) {
                continue;
            }
            if (std::holds_alternative<JudgementPairs>(analysis.judgements)) {
                throw AnalysisError(analysis.fileName + ": judgements.pairs: the pair " + pairName(analysis, i, j) +
                                    " has no value; " + positionAdvice(i, j));
            }
            throw AnalysisError(analysis.fileName + ": judgements.matrix[" + std::to_string(i) + "][" +
                                std::to_string(j) + "] (row " + analysis.criteria[i].descriptor + ", column " +
                                analysis.criteria[j].descriptor + ") has no value; " + positionAdvice(i, j));
        }
    }
}

} // namespace

PreferenceGrid buildPreferenceGrid(const Analysis& analysis)
{
    PreferenceGrid grid;
    grid.cells = gridWithHeaders(analysis);
    if (const auto* pairs = std::get_if<JudgementPairs>(&analysis.judgements)) {
        fillFromPairs(analysis, *pairs, grid);
    } else {
        fillFromMatrix(std::get<JudgementMatrix>(analysis.judgements), grid);
    }
    refuseMissingValues(analysis, grid);
    return grid;
}

core::Matrix preferenceMatrix(const PreferenceGrid& grid)
{
    const int n = static_cast<int>(grid.cells.size()) - 1;
    core::Matrix matrix(n, n);
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j < n; ++j) {
            // Every text here was written by buildPreferenceGrid and reads as a number.
            double value = 0;
            ParseCellValue(grid.cells[static_cast<std::size_t>(i) + 1][static_cast<std::size_t>(j) + 1], value);
            matrix(i, j) = value;
        }
    }
    return matrix;
}

} // namespace tavimo::cli
