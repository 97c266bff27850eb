// The report's numbers: one rule for every path, "." whatever the locale the analyst typed in.

#include "analysis/report_text.h"

#include <gtest/gtest.h>

namespace tavimo::analysis {
namespace {

// Both locales are fixed here instead of taken from the machine, so the comma and point cases read
// the same wherever the tests run.
const QLocale kGerman(QLocale::German, QLocale::Germany);
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

TEST(ReportText, WritesNumbersWithADecimalPointRoundedToFourDecimals)
{
    EXPECT_EQ(reportNumberText(1.0 / 3), "0.3333");
    EXPECT_EQ(reportNumberText(0.25), "0.25");
    EXPECT_EQ(reportNumberText(2), "2");
    // 0.03125 is 1/32 and exact in binary, so it is a true tie between 0.0312 and 0.0313.
    EXPECT_EQ(reportNumberText(0.03125), "0.0312"); // halves to the even digit
}

TEST(ReportText, WritesTheJudgementCellsWithADecimalPointAndTheHeadersAsTheyStand)
{
    struct Case {
        const char* what;
        QLocale locale;
        const char* cell;
        const char* reported;
    };
    const Case cases[] = {
        {"a German decimal", kGerman, "0,3333", "0.3333"},
        {"a German fraction", kGerman, "1,5/3", "1.5/3"},
        {"a whole number", kGerman, "3", "3"},
        {"an English decimal", kEnglish, "0.3333", "0.3333"},
        {"an English fraction", kEnglish, "1/3", "1/3"},
        {"not a number: as it stands", kGerman, "3,x", "3,x"},
        {"a German cell in an English locale: not read, as it stands", kEnglish, "0,5", "0,5"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        PreferenceGrid grid({"slope, steep", "landuse"});
        // Row 0 and column 0 of the texts hold the headers, so the criteria count from 1 and cell
        // (1, 2) lies above the diagonal.
        grid.setText(1, 2, test.cell);
        // An empty cell has to come out empty, not as a zero.
        grid.setText(2, 1, "");
        const GridTexts texts = reportGridTexts(grid, test.locale);
        EXPECT_EQ(texts[1][2], test.reported);
        // The comma in this header must survive even in the German cases, where a comma inside a
        // cell becomes a point.
        EXPECT_EQ(texts[0][1], "slope, steep");
        EXPECT_EQ(texts[1][0], "slope, steep");
        EXPECT_EQ(texts[2][1], "");
        EXPECT_EQ(texts[1][1], "1");
    }
}

} // namespace
} // namespace tavimo::analysis
