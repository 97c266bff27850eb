#pragma once

// Numbers as the user reads and types them: in the user's regional format (QLocale(), the
// locale's decimal separator, never digit grouping).

#include <QLocale>
#include <QString>

#include <optional>

namespace tavimo::analysis {

// The user's locale with digit grouping switched off both ways: never written, and a text
// that groups digits does not read as a number.
QLocale regionalLocale();

// value rounded to four decimal places, halves to the even digit. The half is judged on the
// exact binary value (0.03125 is a true half and gives 0.0312; 0.33335 is stored a little
// below its decimal text and gives 0.3333). A negative value that rounds to zero gives +0.
double roundToFourDecimals(double value);

// The number text of every computed number shown or written: rounded to four decimal
// places, then written in the general format (up to 15 significant digits, no trailing
// zeros, no grouping, the locale's decimal separator): 0.25 -> "0.25", 1 -> "1".
QString numberText(double value, const QLocale& locale = regionalLocale());

// A number written as general text with up to 15 significant digits and no rounding.
QString generalNumberText(double value, const QLocale& locale = regionalLocale());

// The shortest text of a single-precision value: up to seven significant digits, no
// trailing zeros (0.3333333333 entered reads back "0.3333333").
QString singleText(float value, const QLocale& locale = regionalLocale());

// The text read as a number in the regional format, or nothing when it is not one (empty,
// grouped, a fraction like "1/5", not finite). Blanks around the number are allowed.
std::optional<double> readRegionalNumber(const QString& text, const QLocale& locale = regionalLocale());

} // namespace tavimo::analysis
