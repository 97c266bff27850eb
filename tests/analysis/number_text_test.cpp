/*
 * Checks how numbers are turned into text and read back in the user's regional format. The
 * functions tested take no locale, so each call is made while a LocaleScope with a decimal point
 * or a decimal comma is alive. Three writers differ in precision: numberText rounds to four
 * decimals, singleText keeps seven significant digits and generalNumberText up to fifteen.
 * readRegionalNumber goes the other way and gives no value for a text it refuses.
 */
#include "analysis/number_text.h"

#include "tests/ui/locale_scope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavimo::analysis {
namespace {

using test::commaLocale;
using test::LocaleScope;
using test::pointLocale;

struct NumberTextRow {
    double value;
    const char* point; // in a locale with a decimal point
    const char* comma; // in a locale with a decimal comma
};

TEST(NumberText, RoundsToFourDecimalsAndWritesTheGeneralFormat)
{
    // Two limits act together: four decimals, and 15 significant digits. 123456789012.34567 has
    // twelve digits before the separator, which leaves room for three decimals. Ties depend on the
    // stored binary value: 0.03125 is exact and goes to the even 0.0312, while 0.00005 is stored
    // slightly high and goes up.
    const NumberTextRow rows[] = {
        {0.25, "0.25", "0,25"},
        {1.0, "1", "1"},
        {0.0, "0", "0"},
        {1.0 / 3.0, "0.3333", "0,3333"},
        {2.0 / 3.0, "0.6667", "0,6667"},
        {0.6483, "0.6483", "0,6483"},
        {3.00369, "3.0037", "3,0037"},
        {-0.00184, "-0.0018", "-0,0018"},
        {-0.00001, "0", "0"},          // rounds to zero: no minus sign
        {0.03125, "0.0312", "0,0312"}, // a true half goes to the even digit
        {0.09375, "0.0938", "0,0938"},
        {0.15625, "0.1562", "0,1562"},
        {0.00005, "0.0001", "0,0001"}, // stored a little above the half
        {1.00005, "1.0001", "1,0001"},
        {0.33335, "0.3333", "0,3333"},         // stored a little below the half
        {1234567.5, "1234567.5", "1234567,5"}, // never grouped
        {-98765.43216, "-98765.4322", "-98765,4322"},
        {123456789012.34567, "123456789012.346", "123456789012,346"}, // 15 digits at most
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.point);
        {
            // The inner braces end this scope before the comma locale is set.
            LocaleScope locale(pointLocale());
            EXPECT_EQ(numberText(row.value).toStdString(), row.point);
        }
        LocaleScope locale(commaLocale());
        EXPECT_EQ(numberText(row.value).toStdString(), row.comma);
    }
}

TEST(NumberText, SingleTextKeepsSevenSignificantDigits)
{
    LocaleScope locale(pointLocale());
    EXPECT_EQ(singleText(static_cast<float>(0.3333333333)).toStdString(), "0.3333333");
    EXPECT_EQ(singleText(0.5f).toStdString(), "0.5");
    EXPECT_EQ(singleText(9.0f).toStdString(), "9");
    EXPECT_EQ(singleText(0.1f).toStdString(), "0.1");
    // Eight digits are given, so the last one is rounded away: 1.2345678 becomes 1.234568.
    EXPECT_EQ(singleText(1.2345678f).toStdString(), "1.234568");
    EXPECT_EQ(singleText(1234567.0f).toStdString(), "1234567");
    // Set while the point locale's scope is still alive; the inner one has to take effect.
    LocaleScope comma(commaLocale());
    EXPECT_EQ(singleText(2.5f).toStdString(), "2,5");
}

// Spaces around the number are accepted, but grouping isn't: "1,000" gives no value in a point
// locale rather than 1000. Fractions such as "1/5" are refused here too, as are "inf" and "nan",
// so a value read is a finite number.
TEST(ReadRegionalNumber, ReadsTheLocalesFormatOnly)
{
    struct Row {
        const char* text;
        bool inCommaLocale;
        std::optional<double> expected;
    };
    const Row rows[] = {
        {"3", false, 3.0},
        {" 7 ", false, 7.0},
        {"0.5", false, 0.5},
        {"-4", false, -4.0},
        {"1e3", false, 1000.0},
        {"0,5", true, 0.5},
        {"0.5", true, std::nullopt}, // a point groups digits there, and grouping is refused
        {"1,000", false, std::nullopt},
        {"1/5", false, std::nullopt},
        {"", false, std::nullopt},
        {"abc", false, std::nullopt},
        {"inf", false, std::nullopt},
        {"nan", false, std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        LocaleScope locale(row.inCommaLocale ? commaLocale() : pointLocale());
        // Comparing optionals keeps a refusal apart from a number: an empty result never equals 0.
        EXPECT_EQ(readRegionalNumber(QString::fromUtf8(row.text)), row.expected);
    }
}

TEST(GeneralNumberText, WritesUnroundedUpToFifteenDigits)
{
    LocaleScope locale(pointLocale());
    EXPECT_EQ(generalNumberText(0.123456789012345678).toStdString(), "0.123456789012346");
    EXPECT_EQ(generalNumberText(0.5).toStdString(), "0.5");
    // Rounding to four decimals would turn this into 0. Here the value survives, in exponent form
    // with two exponent digits.
    EXPECT_EQ(generalNumberText(1e-7).toStdString(), "1e-07");
}

} // namespace
} // namespace tavimo::analysis
