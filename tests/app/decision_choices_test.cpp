// What the decision window reads from its fields and from the study's area table.

#include "app/area_table.h"
#include "app/decision_choices.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavimo::app {
namespace {

// Checks how text typed by the user becomes numbers and labels, how output paths are formed from
// the result's path, and how CSV text becomes area rows and then tab-separated text. Number text
// that cannot be read is expected to give an empty optional, while a malformed table row throws
// std::runtime_error. The tests call free functions on literal input and share no state.
TEST(DecisionChoices, NumbersAreReadInTheUsersFormatOrWithAFullStop)
{
    struct Row {
        const char* text;
        QLocale::Language language;
        std::optional<std::vector<double>> numbers;
    };
    const std::vector<Row> rows = {
        {"1; 4", QLocale::English, std::vector<double>{1, 4}},
        {"0,25; 1,5", QLocale::German, std::vector<double>{0.25, 1.5}},
        {"0.25; 1.5", QLocale::German, std::vector<double>{0.25, 1.5}}, // as the analysis file writes them
        {" 30 ;90; ", QLocale::English, std::vector<double>{30, 90}},   // a trailing separator is no number
        {"-2.5", QLocale::English, std::vector<double>{-2.5}},
        {"1; two", QLocale::English, std::nullopt},
        {"1,5", QLocale::English, std::nullopt}, // a thousands group is no decimal
        {"", QLocale::English, std::nullopt},
        {" ; ", QLocale::English, std::nullopt},
        {"inf", QLocale::English, std::nullopt},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        // One bad item spoils the whole list: "1; two" gives nullopt, not the 1 that could be
        // read.
        EXPECT_EQ(typedNumbers(QString::fromUtf8(row.text), QLocale(row.language)), row.numbers);
    }
    EXPECT_EQ(typedNumber(QStringLiteral(" 2,5 "), QLocale(QLocale::German)), 2.5);
    EXPECT_EQ(typedNumber(QStringLiteral("   "), QLocale(QLocale::German)), std::nullopt);
}

TEST(DecisionChoices, LabelsAreSplitAtSemicolonsAndTrimmed)
{
    EXPECT_EQ(typedLabels(QStringLiteral(" sehr gering ; gering;mittel ")),
              (std::vector<std::string>{"sehr gering", "gering", "mittel"}));
    // Blank text is an empty list here, where typedNumbers gives nullopt: having no labels is a
    // valid choice.
    EXPECT_TRUE(typedLabels(QStringLiteral("  ")).empty());
    EXPECT_EQ(typedLabels(QStringLiteral("low, but not least")), (std::vector<std::string>{"low, but not least"}));
}

TEST(DecisionChoices, OutputsLieBesideTheResultNamedAfterIt)
{
    const DecisionOutputs outputs = decisionOutputsBeside("/study/out/suitability.tif");
    EXPECT_EQ(outputs.classes, "/study/out/suitability_classes.tif");
    EXPECT_EQ(outputs.table, "/study/out/suitability_areas.csv");
    EXPECT_EQ(outputs.sites, "/study/out/suitability_sites.gpkg");
}

TEST(AreaTable, RowsAreReadAsTheStudyWritesThemAndCopiedTabSeparated)
{
    // The comma inside the quotes does not split the field and each doubled quote stands for one.
    // Empty fields still count, so the excluded row has 8 fields as well.
    const std::string csv = "class,label,lower,upper,cells,hectares,percent_of_studied_area,percent_of_grid\n"
                            "1,\"low, \"\"dry\"\"\",,0.4,10,0.1000,25.00,20.00\n"
                            "2,\"high\",0.4,,30,0.3000,75.00,60.00\n"
                            "254,excluded,,,6,0.0600,,12.00\n"
                            "255,no data,,,4,0.0400,,8.00\n";
    const std::vector<AreaRow> rows = readAreaTable(csv, "areas.csv");
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[0].label, "low, \"dry\"");
    EXPECT_EQ(rows[0].upper, "0.4");
    EXPECT_EQ(rows[1].percentOfStudied, "75.00");
    EXPECT_EQ(rows[2].classValue, "254");
    EXPECT_TRUE(rows[2].percentOfStudied.isEmpty());
    // The headings are written as given, here two above a row of eight. Empty fields stay as
    // adjacent tabs, so later values keep their column.
    EXPECT_EQ(areaTableText({"Class", "Label"}, {rows[3]}), "Class\tLabel\n255\tno data\t\t\t4\t0.0400\t\t8.00\n");
}

TEST(AreaTable, ARowOfAnotherShapeIsRefusedNamingTheFile)
{
    try {
        // The refusal expected is of the data row, not of the two-field heading line.
        readAreaTable("class,label\n1,low,2\n", "/study/areas.csv");
        FAIL() << "no refusal";
    } catch (const std::runtime_error& refused) {
        EXPECT_STREQ(refused.what(), "The area table /study/areas.csv has a row of 3 fields instead of 8: 1,low,2");
    }
}

} // namespace
} // namespace tavimo::app
