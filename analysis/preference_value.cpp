#include "analysis/preference_value.h"

#include "analysis/number_text.h"

#include <cmath>
#include <limits>

namespace tavimo::analysis {

std::optional<PreferencePair> PreferenceCellTexts(const QString& answer, const QLocale& locale)
{
    const std::optional<double> read = ReadRegionalNumber(answer, locale);
    if (!read || std::fabs(*read) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    float value = static_cast<float>(*read);
    if (value > kScaleMaximum) {
        value = kScaleMaximum;
    }
    if (*read <= 0) {
        value = 1;
    }
    const float reciprocal = 1.0f / value;
    if (!std::isfinite(reciprocal)) {
        return std::nullopt;
    }
    return PreferencePair{SingleText(value, locale),
                          NumberText(static_cast<double>(reciprocal), locale)};
}

QString PreferencePromptText(const QString& rowHeader, int row, const QString& colHeader, int col)
{
    return QStringLiteral("Is criterion '") + rowHeader + QStringLiteral("' (Row ") +
           QString::number(row) + QStringLiteral(")") +
           QStringLiteral(" more dominant/better/more important than criterion '") + colHeader +
           QStringLiteral("' (Col. ") + QString::number(col) + QStringLiteral(")?") +
           QStringLiteral("\r\n") + QStringLiteral("If so, assign a value x ranging between ") +
           QStringLiteral("\r\n") + QStringLiteral("1 and ") + QString::number(kScaleMaximum) +
           QStringLiteral(" otherwise its reciprocal value (1/x).");
}

} // namespace tavimo::analysis
