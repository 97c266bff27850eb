/*
 * Reads typed text under two locales in turn, the user's and then C.
 */
#include "app/typed_number.h"

#include "analysis/number_text.h"

namespace tavimo::app {

std::optional<double> typedNumber(const QString& text, const QLocale& locale)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        return std::nullopt;
    }
    if (const auto regional = analysis::readRegionalNumber(trimmed, locale)) {
        return regional;
    }
    // Reached only when the user's format gave nothing, so that format wins where both could read
    // the text.
    QLocale file = QLocale::c(); // as the analysis file writes numbers
    file.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return analysis::readRegionalNumber(trimmed, file);
}

} // namespace tavimo::app
