/*
 * Lays an analysis's judgements out as a grid of texts and reads that grid back as the matrix of
 * numbers. buildPreferenceGrid writes the headers and diagonal, fills in the pairs or the matrix,
 * and then refuses any cell still empty, so the order of these steps matters. An empty text is the
 * only mark of a missing value. Criterion i sits in grid row and column i + 1, as row 0 and column
 * 0 hold descriptors.
 */
#include "cli/analysis_grid.h"

#include "cli/number_format.h"
#include "cli/preference_matrix_file.h"

#include "wizard/weights/preference_value.h"

#include <QLocale>
#include <QString>

namespace tavimo::cli {
namespace {

// Three criteria give 4 by 4 texts. Everything but the headers and the diagonal starts empty,
// which refuseMissingValues depends on.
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

// Counts from 1, unlike the field names in the same message: row 0, column 2 is reported as
// position (1, 3).
std::string positionAdvice(std::size_t row, std::size_t col)
{
    return "please check your preference matrix at position (" + std::to_string(row + 1) + ", " +
           std::to_string(col + 1) + ")!";
}

void fillFromPairs(const Analysis& analysis, const JudgementPairs& pairs, PreferenceGrid& grid)
{
    const QLocale batch = QLocale::c();
    for (const auto& pair : pairs) {
        // The value goes in as step 2's prompt answer, so that the grid gets exactly the
        // texts step 2 writes for it: clamped, single precision, the mirror to 4 decimals.
        const auto texts = wizard::PreferenceCellTexts(QString::fromStdString(ShortestText(pair.value)), batch);
        const auto where = analysis.fileName + ": " + pair.field + " " + pairName(analysis, pair.row, pair.col);
        // No texts means that the value cannot be held in the grid's single precision, so it is
        // refused here and not written as something else.
        if (!texts) {
            throw AnalysisError(where + ": " + ShortestText(pair.value) +
                                " lies beyond single precision, in which the preference grid holds its values; "
                                "give a value of the 1 to 9 scale or its reciprocal");
        }
        // Compared as a float, the precision of the cell: 9.0000001 rounds to 9 and brings no
        // warning. A larger value is only warned about, since the cell's text is already clamped.
        if (static_cast<float>(pair.value) > wizard::kScaleMaximum) {
            grid.warnings.push_back(where + ": " + ShortestText(pair.value) +
                                    " lies above the scale's 9 and counts as 9");
        }
        // Both cells are set together: a pair with row 0 and col 2 fills cells[1][3] and its
        // mirror cells[3][1].
        grid.cells[pair.row + 1][pair.col + 1] = texts->cell.toStdString();
        grid.cells[pair.col + 1][pair.row + 1] = texts->mirror.toStdString();
    }
}

void fillFromMatrix(const JudgementMatrix& matrix, PreferenceGrid& grid)
{
    for (std::size_t i = 0; i < matrix.size(); ++i) {
        for (std::size_t j = 0; j < matrix[i].size(); ++j) {
            // Absent cells are skipped and not cleared, so a diagonal left out keeps the "1" from
            // gridWithHeaders. Present texts go in unchanged, with no clamping and no computed
            // mirror.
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
            // With pairs the missing value is named by its two criteria, as there is no entry in
            // the file to point to; with a matrix the element itself can be named.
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
    // The variant holds one of two forms, so whatever is not pairs is a matrix.
    if (const auto* pairs = std::get_if<JudgementPairs>(&analysis.judgements)) {
        fillFromPairs(analysis, *pairs, grid);
    } else {
        fillFromMatrix(std::get<JudgementMatrix>(analysis.judgements), grid);
    }
    refuseMissingValues(analysis, grid);
    return grid;
}

// Expects a grid from buildPreferenceGrid: n is taken from its row count less the header row. The
// numbers have the precision of the texts, so a mirror written as 0.3333 enters as 0.3333 and not
// as 1/3.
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
