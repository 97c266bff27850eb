#include "analysis/result_texts.h"

#include "analysis/ahp_result_view.h"
#include "analysis/number_text.h"

namespace tavimo::analysis {

namespace {
const QString kLineBreak = QStringLiteral("\r\n");
}

QString WeightsText(const std::vector<state::CriterionRecord>& criteria, const core::Vector& result,
                    const QLocale& locale)
{
    const AhpResultView view(result);
    QString text;
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        text += QString::fromStdString(criteria[i].descriptor) + QStringLiteral(": ") +
                NumberText(view.weight(static_cast<int>(i)), locale) + kLineBreak;
    }
    return text;
}

QString ConsistencyRatioCaption(const core::Vector& result, const QLocale& locale)
{
    return QStringLiteral("CR: ") + NumberText(AhpResultView(result).consistencyRatio(), locale);
}

QString ResultsDetailsText(int n, const core::Vector& result, const QLocale& locale)
{
    const AhpResultView view(result);
    QString text;
    auto section = [&](const char* header, double (AhpResultView::*part)(int) const) {
        text += QString::fromLatin1(header) + kLineBreak;
        for (int i = 0; i < n; ++i) {
            text += NumberText((view.*part)(i), locale) + kLineBreak;
        }
    };
    section("[Eigenvalues]", &AhpResultView::eigenvalue);
    section("[Eigenvector of largest Eigenvalue]", &AhpResultView::eigenvectorComponent);
    section("[criteria weights]", &AhpResultView::weight);
    text += QStringLiteral("[consistency ratio CR]") + kLineBreak + NumberText(view.consistencyRatio(), locale);
    return text;
}

} // namespace tavimo::analysis
