/*
 * Cuts the flat result vector into display texts by offset: eigenvalues from 0, eigenvector from
 * n, weights from 2n, and the ratio last. Nothing here compares the vector's size with n, so the
 * caller has to pass a result computed for the same number of criteria.
 */
#include "wizard/weights/ahp_result_text.h"

#include "ui/number_text.h"

namespace tavimo::wizard {

namespace {
const QString kLineBreak = QStringLiteral("\r\n");
}

QString WeightsText(const std::vector<state::CriterionRecord>& criteria, const core::Vector& result,
                    const QLocale& locale)
{
    const int n = static_cast<int>(criteria.size());
    QString text;
    for (int i = 0; i < n; ++i) {
        // With 3 criteria the weights are elements 6, 7 and 8.
        text += QString::fromStdString(criteria[static_cast<std::size_t>(i)].descriptor) +
                QStringLiteral(": ") + ui::NumberText(result(2 * n + i), locale) + kLineBreak;
    }
    return text;
}

QString ConsistencyRatioCaption(const core::Vector& result, const QLocale& locale)
{
    return QStringLiteral("CR: ") + ui::NumberText(result(result.upperBound()), locale);
}

QString ResultsDetailsText(int n, const core::Vector& result, const QLocale& locale)
{
    QString text;
    // Writes a header and n values starting at index first; for n = 3 the sections start at 0, 3
    // and 6, and the ratio is element 9.
    auto section = [&](const char* header, int first) {
        text += QString::fromLatin1(header) + kLineBreak;
        for (int i = 0; i < n; ++i) {
            text += ui::NumberText(result(first + i), locale) + kLineBreak;
        }
    };
    section("[Eigenvalues]", 0);
    section("[Eigenvector of largest Eigenvalue]", n);
    section("[criteria weights]", 2 * n);
    text += QStringLiteral("[consistency ratio CR]") + kLineBreak +
            ui::NumberText(result(result.upperBound()), locale);
    return text;
}

} // namespace tavimo::wizard
