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

CellReader regionalCellReader(const QLocale& locale)
{
    return [locale](const std::string& text) { return readAnswer(QString::fromStdString(text), locale); };
}

void PreferenceGrid::setCriteria(const std::vector<std::string>& descriptors)
{
    const std::size_t size = descriptors.size() + 1;
    m_texts.resize(size);
    for (auto& row : m_texts) {
        row.resize(size);
    }
    for (std::size_t i = 0; i < descriptors.size(); ++i) {
        m_texts[0][i + 1] = descriptors[i];
        m_texts[i + 1][0] = descriptors[i];
        m_texts[i + 1][i + 1] = "1";
    }
}

const std::string& PreferenceGrid::text(int row, int col) const
{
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
