#pragma once

// The pairwise preference grid of an analysis, as step 2 of the wizard shows it and as the
// report copies it: n + 1 rows of n + 1 texts, the criteria's descriptors in row 0 and
// column 0 (the corner empty), "1" on the diagonal, and for every judgement the value entered
// and its reciprocal in the mirror cell. The texts are the truth: the matrix the weights come
// from is read back from them, so that the report shows exactly what was computed.
//
// Positions are grid positions: criterion i is row and column i + 1.

#include "analysis/preference_value.h"
#include "core/numeric.h"

#include <QLocale>
#include <QString>

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavimo::analysis {

// The grid's cell texts, row by row, header row and column included.
using GridTexts = std::vector<std::vector<std::string>>;

struct GridPosition {
    int row = 0;
    int col = 0;
    bool operator==(const GridPosition&) const = default;
};

// A judgement cell without a text stopped the grid being read as a matrix. what() is
// "Please check your preference matrix at position (r, c)!".
class EmptyCellError : public std::runtime_error {
public:
    explicit EmptyCellError(GridPosition position);
    GridPosition position() const { return m_position; }

private:
    GridPosition m_position;
};

// A criterion as its judgements know it: by the layer that supplies it and the name it is
// shown under. A judgement belongs to the two criteria it was given for, wherever they stand.
struct CriterionIdentity {
    std::string layerName;
    std::string descriptor;
    bool operator==(const CriterionIdentity&) const = default;
};

// What became of the judgements when the criteria changed, counted in pairs of criteria.
struct CarriedJudgements {
    int kept = 0;    // pairs whose judgement went along with their two criteria
    int dropped = 0; // judged pairs of which a criterion is gone (or was renamed)
    int toEnter = 0; // pairs of the new layout without a judgement
    bool operator==(const CarriedJudgements&) const = default;
};

// How a cell's text reads as a number; nothing when it does not.
using CellReader = std::function<std::optional<double>(const std::string&)>;

// Cell texts as numbers or fractions "a/b" in the regional format of locale (analysis/number_text.h):
// a matrix opened from an analysis file keeps its fractions as written.
CellReader regionalCellReader(const QLocale& locale);

class PreferenceGrid {
public:
    PreferenceGrid() = default; // no criteria: no rows, no columns
    explicit PreferenceGrid(const std::vector<std::string>& descriptors) { setCriteria(descriptors); }

    // Lays the grid out for these criteria: descriptors in the header row and column, "1"
    // on the diagonal. Cells that lie inside both the old and the new layout keep their
    // texts, as step 2's grid keeps them when the wizard comes back to it.
    void setCriteria(const std::vector<std::string>& descriptors);

    // Lays the grid out for the criteria after, taking each judgement (the cell and its
    // mirror, as they stand) from the pair of the same two criteria in before, which the grid
    // was laid out for: a removed criterion's pairs go, a new criterion's pairs stay empty, a
    // moved one takes its judgements along. A criterion of after that is found twice in before
    // takes the first one not yet taken. When before does not describe this grid (another
    // count), nothing is carried.
    CarriedJudgements carryJudgements(const std::vector<CriterionIdentity>& before,
                                      const std::vector<CriterionIdentity>& after);

    int criteriaCount() const { return static_cast<int>(m_texts.size()) - (m_texts.empty() ? 0 : 1); }
    int rows() const { return static_cast<int>(m_texts.size()); } // n + 1, or 0
    int cols() const { return rows(); }

    // Throws std::out_of_range outside the grid.
    const std::string& text(int row, int col) const;
    // Writes one cell as given, without its mirror (a full matrix taken as written).
    void setText(int row, int col, std::string text);
    const GridTexts& texts() const { return m_texts; }

    // True for the cells a judgement is entered in: neither a header nor the diagonal.
    bool holdsJudgement(int row, int col) const;

    // Enters an answer to the preference prompt for (row, col): the cell gets the value (to
    // the scale, in single precision) and the mirror cell its reciprocal rounded to four
    // decimals (analysis/preference_value.h). False, and nothing changes, when the answer
    // is no preference value or the cell holds no judgement.
    bool enter(int row, int col, const QString& answer, const QLocale& locale);
    // The same, with what was written (and whether the answer was clamped); nothing when
    // nothing changed.
    std::optional<PreferencePair> enterAnswer(int row, int col, const QString& answer, const QLocale& locale);

    // The first judgement cell without a text, row by row; nothing when every cell has one.
    std::optional<GridPosition> firstEmptyCell() const;

    // Reads the judgement cells into matrix, allocated n x n: element (i, j) is the value of
    // the text at grid position (i + 1, j + 1). Cells are read row by row and the first that
    // is empty (EmptyCellError) or does not read as a number (std::runtime_error "The
    // preference value "<text>" at position (r, c) is not a number.") ends it; the elements
    // read before it keep their values.
    void readMatrix(core::Matrix& matrix, const CellReader& read) const;

private:
    GridTexts m_texts;
};

} // namespace tavimo::analysis
