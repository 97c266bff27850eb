/*
 * Keeps the judgements as texts in a square table and turns them into numbers only when readMatrix
 * is called with a reader. An answer fills a cell and its mirror together, while setText changes
 * one cell alone, so a pair can be half filled. When the criteria change, setCriteria keeps texts
 * by position, whereas carryJudgements moves them with their criteria.
 */
#include "analysis/preference_grid.h"

#include "analysis/number_text.h"
#include "analysis/preference_value.h"

namespace tavimo::analysis {

namespace {

std::string positionText(GridPosition position)
{
    return "(" + std::to_string(position.row) + ", " + std::to_string(position.col) + ")";
}

} // namespace

EmptyCellError::EmptyCellError(GridPosition position)
    : std::runtime_error("Please check your preference matrix at position " + positionText(position) + "!"),
      m_position(position)
{
}

// The reader holds its own copy of locale, so it may outlive the argument.
CellReader regionalCellReader(const QLocale& locale)
{
    return [locale](const std::string& text) { return readAnswer(QString::fromStdString(text), locale); };
}

void PreferenceGrid::setCriteria(const std::vector<std::string>& descriptors)
{
    const std::size_t size = descriptors.size() + 1;
    m_texts.resize(size);
    // Resizing cuts the surplus cells and adds empty ones; a judgement stays at its position even
    // if another criterion now stands there.
    for (auto& row : m_texts) {
        row.resize(size);
    }
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        m_texts[0][i + 1] = descriptors[i];
        m_texts[i + 1][0] = descriptors[i];
        m_texts[i + 1][i + 1] = "1";
    }
}

CarriedJudgements PreferenceGrid::carryJudgements(const std::vector<CriterionIdentity>& before,
                                                  const std::vector<CriterionIdentity>& after)
{
    // When this is false, from stays all 0, so nothing is kept and nothing is counted as dropped.
    const bool describesGrid = static_cast<int>(before.size()) == criteriaCount();
    // The grid position of each criterion of after in the old layout, 0 for a new one.
    std::vector<int> from(after.size(), 0);
    std::vector<bool> taken(before.size(), false);
    // With A, B, C before and C, A after, from becomes {3, 1} and B stays untaken. Marking taken
    // keeps two equal criteria from drawing on the same old row.
    for (std::size_t k = 0; k < after.size() && describesGrid; ++k) {
        for (std::size_t o = 0; o < before.size(); ++o) {
            if (!taken[o] && before[o] == after[k]) {
                taken[o] = true;
                from[k] = static_cast<int>(o) + 1;
                break;
            }
        }
    }
    const PreferenceGrid old = *this;
    std::vector<std::string> descriptors;
    for (const auto& criterion : after) {
        descriptors.push_back(criterion.descriptor);
    }
    // Without this, setCriteria would leave the old judgements at their old positions, under
    // criteria they were not given for.
    m_texts.clear();
    setCriteria(descriptors);

    CarriedJudgements carried;
    // One filled half is enough. Such a pair is carried as it stands and counts both as kept and
    // as still to enter.
    const auto judged = [&old](int a, int b) { return !old.text(a, b).empty() || !old.text(b, a).empty(); };
    for (std::size_t a = 0; a < after.size(); ++a) {
        for (std::size_t b = a + 1; b < after.size(); ++b) {
            const int r = static_cast<int>(a) + 1;
            const int c = static_cast<int>(b) + 1;
            if (from[a] != 0 && from[b] != 0 && judged(from[a], from[b])) {
                // In the example C, A, cell (1, 2) takes the old text (3, 1) and its mirror takes
                // (1, 3), so the direction of the judgement survives the changed order.
                setText(r, c, old.text(from[a], from[b]));
                setText(c, r, old.text(from[b], from[a]));
                ++carried.kept;
            }
            if (text(r, c).empty() || text(c, r).empty()) {
                ++carried.toEnter;
            }
        }
    }
    const int n = old.criteriaCount();
    for (int a = 1; a <= n && describesGrid; ++a) {
        for (int b = a + 1; b <= n; ++b) {
            // Had all three pairs of A, B, C been judged, A-B and B-C are dropped here and A-C was
            // kept.
            if (judged(a, b) && (!taken[static_cast<std::size_t>(a - 1)] || !taken[static_cast<std::size_t>(b - 1)])) {
                ++carried.dropped;
            }
        }
    }
    return carried;
}

const std::string& PreferenceGrid::text(int row, int col) const
{
    // A negative index turns into a huge std::size_t, which at() refuses like any other position
    // outside.
    return m_texts.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col));
}

void PreferenceGrid::setText(int row, int col, std::string text)
{
    m_texts.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(col)) = std::move(text);
}

bool PreferenceGrid::holdsJudgement(int row, int col) const
{
    const int n = criteriaCount();
    return row >= 1 && col >= 1 && row <= n && col <= n && row != col;
}

bool PreferenceGrid::enter(int row, int col, const QString& answer, const QLocale& locale)
{
    return enterAnswer(row, col, answer, locale).has_value();
}

std::optional<PreferencePair> PreferenceGrid::enterAnswer(int row, int col, const QString& answer,
                                                          const QLocale& locale)
{
    // Positions outside the grid end here too, so they return nothing instead of throwing from
    // setText.
    if (!holdsJudgement(row, col)) {
        return std::nullopt;
    }
    auto pair = preferenceCellTexts(answer, locale);
    if (pair) {
        setText(row, col, pair->cell.toStdString());
        setText(col, row, pair->mirror.toStdString());
    }
    return pair;
}

std::optional<GridPosition> PreferenceGrid::firstEmptyCell() const
{
    const int n = criteriaCount();
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            // The diagonal is looked at as well, since setText can blank it.
            if (text(r, c).empty()) {
                return GridPosition{r, c};
            }
        }
    }
    return std::nullopt;
}

void PreferenceGrid::readMatrix(core::Matrix& matrix, const CellReader& read) const
{
    const int n = criteriaCount();
    // The matrix is resized before the first cell is read, so its former contents are not kept
    // when a cell throws.
    matrix.allocate(n, n);
    for (int r = 1; r <= n; ++r) {
        for (int c = 1; c <= n; ++c) {
            const std::string& cell = text(r, c);
            if (cell.empty()) {
                throw EmptyCellError({r, c});
            }
            const auto value = read(cell);
            if (!value) {
                throw std::runtime_error("The preference value \"" + cell + "\" at position " + positionText({r, c}) +
                                         " is not a number.");
            }
            matrix(r - 1, c - 1) = *value;
        }
    }
}

} // namespace tavimo::analysis
