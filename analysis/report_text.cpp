#include "analysis/report_text.h"

#include "analysis/ahp_result_view.h"

namespace tavimo::analysis {

namespace {
const std::string kLineEnd = "\r\n";
}

std::string formatReport(const std::vector<state::CriterionRecord>& criteria, const GridTexts& grid,
                         const core::Vector& ahpResult, const NumberFormatter& numberText)
{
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
