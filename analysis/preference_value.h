#pragma once

// What one answer to the preference prompt writes into a cell of the preference grid and
// into its mirror cell.

#include <QLocale>
#include <QString>

#include <optional>

namespace tavimo::analysis {

// The upper end of Saaty's scale.
inline constexpr int kScaleMaximum = 9;

struct PreferencePair {
    QString cell;   // the value entered, clamped to the scale: single precision, 7 digits
    QString mirror; // its reciprocal, rounded to four decimals
};

// Nothing when the answer is empty (or cancelled) or does not read as a number in the
// regional format; those are ignored. Values above 9 become 9, zero and negative values
// become 1; values in between stay as entered, also below 1 (a reciprocal typed directly).
// A number outside single precision, or so small that its reciprocal overflows it, is
// ignored like any other text that is not a preference value.
std::optional<PreferencePair> PreferenceCellTexts(const QString& answer, const QLocale& locale);

// The question asked for cell (row, col): "Is criterion '<row header>' (Row r) more
// dominant/better/more important than criterion '<column header>' (Col. c)?" and the hint
// on the scale, on lines ended by CR LF.
QString PreferencePromptText(const QString& rowHeader, int row, const QString& colHeader, int col);

} // namespace tavimo::analysis
