/*
 * Writes and reads numbers in the notation of a QLocale. A computed number is first rounded as a
 * double and then written by the general format, whose 15 digits hide the binary remainder of the
 * rounding. Reading goes through the locale alone, so its number options decide whether grouped
 * digits pass.
 */
#include "analysis/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tavimo::analysis {

QLocale regionalLocale()
{
    QLocale locale;
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

double roundToFourDecimals(double value)
{
    if (!std::isfinite(value)) {
        return value;
    }
    // std::to_chars writes the exactly rounded decimal text, ties to even, whatever the C
    // locale; reading it back gives the nearest double to that four-decimal number.
    char text[400];
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 4);
    if (written.ec != std::errc()) {
        return value;
    }
    double rounded = 0;
    std::from_chars(text, written.ptr, rounded);
    // -0.00001 is written "-0.0000" and reads back as -0.0, which equals 0 and leaves here as +0.
    return rounded == 0 ? 0.0 : rounded;
}

QString generalNumberText(double value, const QLocale& locale)
{
    return locale.toString(value == 0 ? 0.0 : value, 'g', 15);
}

QString numberText(double value, const QLocale& locale)
{
    return generalNumberText(roundToFourDecimals(value), locale);
}

QString singleText(float value, const QLocale& locale)
{
    return locale.toString(static_cast<double>(value), 'g', 7);
}

std::optional<double> readRegionalNumber(const QString& text, const QLocale& locale)
{
    bool ok = false;
    const double value = locale.toDouble(text.trimmed(), &ok);
    if (!ok || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

} // namespace tavimo::analysis
