#pragma once

// What one answer to the preference prompt writes into a cell of the preference grid and
// into its mirror cell.

#include <QLocale>
#include <QString>

#include <optional>

namespace tavimo::analysis {

// The upper end of Saaty's scale.
inline constexpr int kScaleMaximum = 9;

// What an answer was, when it was not taken as typed.
enum class AnswerChange {
    None,        // taken as typed (a fraction a/b is taken as its value)
    AboveScale,  // above 9: 9 kept
    BelowScale,  // above 0 but below 1/9: 1/9 kept
    NotPositive, // zero or negative: 1 kept
};

struct PreferencePair {
    QString cell;   // the value entered, clamped to the scale: single precision, 7 digits
    QString mirror; // its reciprocal, rounded to four decimals
    AnswerChange change = AnswerChange::None;
};

// A number, or a fraction "a/b" of two numbers (the prompt's "1/x" invites one), in locale;
// nothing for anything else, a zero denominator included.
std::optional<double> readAnswer(const QString& answer, const QLocale& locale);

// Nothing when the answer is empty (or cancelled) or reads neither as a number nor as a
// fraction a/b of two numbers in the regional format; those are ignored. A fraction counts
// as its value, written as a typed decimal would be. Values above 9 become 9, values below
// 1/9 become 1/9 (so the mirror cell never exceeds the scale either), zero and negative
// values become 1; values in between stay as entered, also below 1 (a reciprocal typed
// directly). A number outside single precision is ignored like any other text that is not
// a preference value.
std::optional<PreferencePair> preferenceCellTexts(const QString& answer, const QLocale& locale);

// The one line step 2 shows when the answer typed for cell (row, col) was not taken as
// typed: what was typed and what the cell keeps (kept is the cell's text afterwards). Empty
// for an answer taken as typed, and for an empty (cancelled) answer.
QString answerNotice(int row, int col, const QString& answer, const std::optional<PreferencePair>& taken,
                     const QString& kept, const QLocale& locale);

// The question asked for cell (row, col): "Is criterion '<row header>' (Row r) more
// dominant/better/more important than criterion '<column header>' (Col. c)?" and the hint
// on the scale, on lines ended by CR LF.
QString preferencePromptText(const QString& rowHeader, int row, const QString& colHeader, int col);

} // namespace tavimo::analysis
