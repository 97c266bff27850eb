/*
 * Lays out the analysis report in memory as plain text. The grid's texts and the number formatter
 * are prepared separately and handed to formatReport, which joins them with the criteria and the
 * result vector in a fixed order of sections. It does not convert the grid's decimal separators
 * itself, so the caller has to pass texts that already went through reportGridTexts if "." is
 * wanted.
 */
#include "analysis/report_text.h"

#include "analysis/ahp_result_view.h"
#include "analysis/number_text.h"

namespace tavimo::analysis {

namespace {
const std::string kLineEnd = "\r\n";
}

std::string reportNumberText(double value)
{
    return numberText(value, QLocale::c()).toStdString();
}

GridTexts reportGridTexts(const PreferenceGrid& grid, const QLocale& locale)
{
    GridTexts texts = grid.texts();
    const CellReader read = regionalCellReader(locale);
    const QString separator = locale.decimalPoint();
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            std::string& cell = texts[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // Reading serves only as a test: the typed text is kept and just its separator
            // changes. With a decimal comma, "0,5" becomes "0.5", while a cell that does not read
            // as a number stays untouched.
            if (grid.holdsJudgement(r, c) && read(cell)) {
                cell = QString::fromStdString(cell).replace(separator, QStringLiteral(".")).toStdString();
            }
        }
    }
    return texts;
}

// The numberText parameter hides the namespace function of that name, so each number here goes
// through the caller's formatter.
std::string formatReport(const std::vector<state::CriterionRecord>& criteria, const GridTexts& grid,
                         const core::Vector& ahpResult, const NumberFormatter& numberText)
{
    // The criteria count decides how many values are taken from each part of ahpResult, so both
    // must come from the same analysis.
    const int n = static_cast<int>(criteria.size());
    const AhpResultView result(ahpResult);
    std::string report;
    auto line = [&report](const std::string& text) { report += text + kLineEnd; };
    auto numbers = [&](double (AhpResultView::*part)(int) const) {
        for (int i = 0; i < n; ++i) {
            line(numberText((result.*part)(i)));
        }
    };

    line("[Criteria & LayerSource (clsfd.)]");
    for (const auto& criterion : criteria) {
        line(criterion.descriptor + "\t" + criterion.layerName);
    }
    line("");
    line("[Preference Matrix]");
    for (const auto& row : grid) {
        std::string cells;
        for (const auto& cell : row) {
            cells += cell + "\t";
        }
        // A row of "a" and "b" has become "a\tb\t" and loses its last tab. The check is needed
        // because pop_back on an empty string is undefined.
        if (!cells.empty()) {
            cells.pop_back();
        }
        line(cells);
    }
    line("");
    line("[*****AHP results*****]");
    line("[Eigenvalues]");
    numbers(&AhpResultView::eigenvalue);
    line("");
    line("[Eigenvector of largest Eigenvalue]");
    numbers(&AhpResultView::eigenvectorComponent);
    line("");
    line("[criteria weights]");
    for (int i = 0; i < n; ++i) {
        line(numberText(result.weight(i)) + "\t(" + criteria[static_cast<std::size_t>(i)].descriptor + ")");
    }
    line("");
    line("[consistency ratio CR]");
    line(numberText(result.consistencyRatio()));
    line("(Revision of preference values is recommended if CR > 0.1)");
    return report;
}

} // namespace tavimo::analysis
