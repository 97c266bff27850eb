/*
 * Formats an AHP result vector as text for the dialogs, with numbers in the given locale. Each
 * function wraps the vector in its own AhpResultView and picks values by index, so the functions
 * can be called in any order.
 */
#include "analysis/result_texts.h"

#include "analysis/ahp_result_view.h"
#include "analysis/number_text.h"

namespace tavimo::analysis {

namespace {
const QString kLineBreak = QStringLiteral("\r\n");
}

QString weightsText(const std::vector<state::CriterionRecord>& criteria, const core::Vector& result,
                    const QLocale& locale)
{
    const AhpResultView view(result);
    QString text;
    // Weight i is paired with criterion i, so the criteria must be in the order used for the
    // calculation.
    for (std::size_t i = 0; i < criteria.size(); ++i) {
        text += QString::fromStdString(criteria[i].descriptor) + QStringLiteral(": ") +
                numberText(view.weight(static_cast<int>(i)), locale) + kLineBreak;
    }
    return text;
}

QString consistencyRatioCaption(const core::Vector& result, const QLocale& locale)
{
    return QStringLiteral("CR: ") + numberText(AhpResultView(result).consistencyRatio(), locale);
}

// n must be the criteria count behind result: for 4 criteria that means 13 values, three parts of
// 4 and the ratio.
QString resultsDetailsText(int n, const core::Vector& result, const QLocale& locale)
{
    const AhpResultView view(result);
    QString text;
    auto section = [&](const char* header, double (AhpResultView::*part)(int) const) {
        text += QString::fromLatin1(header) + kLineBreak;
        for (int i = 0; i < n; ++i) {
            text += numberText((view.*part)(i), locale) + kLineBreak;
        }
    };
    section("[Eigenvalues]", &AhpResultView::eigenvalue);
    section("[Eigenvector of largest Eigenvalue]", &AhpResultView::eigenvectorComponent);
    section("[criteria weights]", &AhpResultView::weight);
    // Written outside the section helper, which would add a line break after the last value.
    text += QStringLiteral("[consistency ratio CR]") + kLineBreak + numberText(view.consistencyRatio(), locale);
    return text;
}

} // namespace tavimo::analysis
