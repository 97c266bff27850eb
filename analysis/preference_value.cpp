/*
 * Turns one typed answer into the texts for a judgement cell and its mirror, and words the
 * question and the notice around it. The answer is first read as a number or fraction, then
 * clamped to the scale and formatted as a pair; the notice is worded from that pair, or from its
 * absence. Nothing is stored between calls, so the caller carries the pair from one step to the
 * next.
 */
#include "analysis/preference_value.h"

#include "analysis/number_text.h"

#include <QCoreApplication>

#include <cmath>
#include <limits>

namespace tavimo::analysis {

std::optional<double> readAnswer(const QString& answer, const QLocale& locale)
{
    // Splitting yields at least one part: "3" goes on as a plain number, "1/3" as two numbers, and
    // "1/2/3" gives three parts and is refused.
    const QStringList parts = answer.split(QLatin1Char('/'));
    if (parts.size() == 1) {
        return readRegionalNumber(answer, locale);
    }
    if (parts.size() != 2) {
        return std::nullopt;
    }
    const auto numerator = readRegionalNumber(parts[0], locale);
    const auto denominator = readRegionalNumber(parts[1], locale);
    if (!numerator || !denominator || *denominator == 0) {
        return std::nullopt;
    }
    const double value = *numerator / *denominator;
    // Two finite numbers can still overflow when divided, as 1e300/1e-300 does, so the quotient is
    // checked too.
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

std::optional<PreferencePair> preferenceCellTexts(const QString& answer, const QLocale& locale)
{
    const std::optional<double> read = readAnswer(answer, locale);
    // This must come before the cast, since converting a double beyond float's range is undefined.
    // It also precedes the sign test, so -1e39 yields nothing instead of 1.
    if (!read || std::fabs(*read) > std::numeric_limits<float>::max()) {
        return std::nullopt;
    }
    float value = static_cast<float>(*read);
    AnswerChange change = AnswerChange::None;
    // A typed 1/9 rounds to this same float, so it is not below the minimum and counts as taken as
    // typed.
    constexpr float kScaleMinimum = 1.0f / kScaleMaximum;
    if (value > kScaleMaximum) {
        value = kScaleMaximum;
        change = AnswerChange::AboveScale;
    } else if (*read <= 0) {
        // The test uses the double because a tiny positive answer such as 1e-60 becomes 0 as a
        // float, yet belongs to the below-scale case.
        value = 1;
        change = AnswerChange::NotPositive;
    } else if (value < kScaleMinimum) {
        // Its mirror would be far beyond 9 (0.0001 would put 10000 there).
        value = kScaleMinimum;
        change = AnswerChange::BelowScale;
    }
    // The value now lies between 1/9 and 9, so the division cannot meet zero. An answer of 12 has
    // become 9 here, and its mirror reads 0.1111.
    const float reciprocal = 1.0f / value;
    return PreferencePair{singleText(value, locale), numberText(static_cast<double>(reciprocal), locale), change};
}

QString answerNotice(int row, int col, const QString& answer, const std::optional<PreferencePair>& taken,
                     const QString& kept, const QLocale& locale)
{
    // A cancelled prompt also arrives without a pair, so the empty text is tested first; otherwise
    // it would be reported as unreadable.
    if (answer.trimmed().isEmpty() || (taken && taken->change == AnswerChange::None)) {
        return {};
    }
    const QString cellRow = QString::number(row);
    const QString cellColumn = QString::number(col);
    const QString given = answer.trimmed();
    if (!taken) {
        if (kept.isEmpty()) {
            // The sample 1.5 shows the user which decimal separator the locale expects.
            return QCoreApplication::translate(
                       "tavimo::analysis",
                       "Cell (%1, %2): \"%3\" is neither a number nor a fraction a/b in your number format (%4); "
                       "the cell stays empty.")
                .arg(cellRow, cellColumn, given, numberText(1.5, locale));
        }
        return QCoreApplication::translate(
                   "tavimo::analysis",
                   "Cell (%1, %2): \"%3\" is neither a number nor a fraction a/b in your number format (%4); the "
                   "cell keeps %5.")
            .arg(cellRow, cellColumn, given, numberText(1.5, locale), kept);
    }
    switch (taken->change) {
    case AnswerChange::AboveScale:
        return QCoreApplication::translate("tavimo::analysis",
                                           "Cell (%1, %2): \"%3\" is above 9, the top of the scale: 9 was kept.")
            .arg(cellRow, cellColumn, given);
    case AnswerChange::BelowScale:
        return QCoreApplication::translate(
                   "tavimo::analysis",
                   "Cell (%1, %2): \"%3\" is below 1/9, the bottom of the scale: %4 (1/9) was kept.")
            .arg(cellRow, cellColumn, given, taken->cell);
    case AnswerChange::NotPositive:
        return QCoreApplication::translate("tavimo::analysis",
                                           "Cell (%1, %2): \"%3\" is not above 0: 1 (equal importance) was kept.")
            .arg(cellRow, cellColumn, given);
    // Already returned above; listed so that the switch names each enumerator.
    case AnswerChange::None:
        break;
    }
    return {};
}

// The texts are filled in by a single arg call, so a header that itself contains "%2" appears as
// it is.
QString preferencePromptText(const QString& rowHeader, int row, const QString& colHeader, int col)
{
    // One text for the translator; the English is the prompt's own, line breaks included.
    return QCoreApplication::translate("tavimo::analysis",
                                       "Is criterion '%1' (Row %2) more dominant/better/more important than "
                                       "criterion '%3' (Col. %4)?\r\nIf so, assign a value x ranging between "
                                       "\r\n1 and %5 otherwise its reciprocal value (1/x).")
        .arg(rowHeader, QString::number(row), colHeader, QString::number(col), QString::number(kScaleMaximum));
}

} // namespace tavimo::analysis
