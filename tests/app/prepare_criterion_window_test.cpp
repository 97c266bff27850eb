// The numbers typed into Prepare criterion...'s tables are read as the decision window reads
// its fields: in the user's regional format or with "." as the analysis file writes them,
// never grouped and never infinite. (The window driven by a user is the real-window test's.)

#include "app/prepare_criterion_window.h"
#include "gis/raster_layer.h"
#include "tests/gis/test_data.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QTableWidget>

#include <string>
#include <vector>

namespace tavimo::app {
namespace {

class PrepareCriterionWindowTest : public ::testing::Test {
public:
    ~PrepareCriterionWindowTest() override { QLocale::setDefault(m_before); }

    // The window on an elevation raster from 1000 to 1800 m: values the locale would group.
    std::unique_ptr<PrepareCriterionWindow> windowIn(QLocale::Language language)
    {
        QLocale::setDefault(QLocale(language, language == QLocale::German ? QLocale::Germany : QLocale::UnitedStates));
        gis::testing::Grid grid;
        grid.type = GDT_Float32;
        grid.cells = {1000, 1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800};
        const auto layer = gis::RasterLayer::fromFile(
            gis::testing::writeGeoTiff(m_scratch.file("elevation.tif"), grid));
        return std::make_unique<PrepareCriterionWindow>(layer, std::vector<std::shared_ptr<gis::RasterLayer>>{},
                                                        QString::fromStdString(m_scratch.path().string()));
    }

    static void choose(PrepareCriterionWindow& window, const char* method)
    {
        auto* methods = window.findChild<QComboBox*>(QStringLiteral("scoringMethod"));
        methods->setCurrentIndex(methods->findText(QString::fromLatin1(method)));
    }

    static void type(PrepareCriterionWindow& window, const char* table, int row, int column, const char* text)
    {
        window.findChild<QTableWidget*>(QString::fromLatin1(table))->item(row, column)->setText(QString::fromUtf8(text));
    }

    gis::testing::ScratchFolder m_scratch;
    QLocale m_before;
};

// The rows the window fills in itself read back, in a locale that groups thousands.
TEST_F(PrepareCriterionWindowTest, TheDefaultRowsOfLargeValuesAreReadBack)
{
    for (const auto language : {QLocale::English, QLocale::German}) {
        SCOPED_TRACE(QLocale::languageToString(language).toStdString());
        const auto window = windowIn(language);
        for (const char* method : {"Piecewise linear", "Reclassification table"}) {
            SCOPED_TRACE(method);
            choose(*window, method);
            EXPECT_EQ(window->problem().toStdString(), "");
        }
        const QString first = window->findChild<QTableWidget*>(QStringLiteral("curvePoints"))->item(0, 0)->text();
        EXPECT_EQ(first.toStdString(), "1000");
    }
}

TEST_F(PrepareCriterionWindowTest, ATypedNumberIsReadAsTheOtherWindowsReadIt)
{
    const std::string pointRefused = "Row 1: give a number as the value and as its score.";
    struct Row {
        QLocale::Language language;
        const char* method;
        const char* table;
        int column;
        const char* text;
        std::string problem; // empty: read as a number
    };
    const std::vector<Row> rows = {
        {QLocale::English, "Piecewise linear", "curvePoints", 0, "1,000", pointRefused},
        {QLocale::German, "Piecewise linear", "curvePoints", 0, "1.000,5", pointRefused},
        {QLocale::English, "Piecewise linear", "curvePoints", 0, "inf", pointRefused},
        {QLocale::English, "Piecewise linear", "curvePoints", 1, "nan", pointRefused},
        {QLocale::English, "Piecewise linear", "curvePoints", 0, "999.5", ""},
        {QLocale::German, "Piecewise linear", "curvePoints", 0, "999,5", ""},
        {QLocale::German, "Piecewise linear", "curvePoints", 0, "999.5", ""}, // as the analysis file writes it
        {QLocale::English, "Reclassification table", "reclassTable", 1, "-inf", "Row 1: \"-inf\" is no number."},
        {QLocale::English, "Reclassification table", "reclassTable", 1, "1,000", "Row 1: \"1,000\" is no number."},
        {QLocale::English, "Reclassification table", "reclassTable", 3, "inf",
         "Row 1: the score \"inf\" is no number; write a number or nodata."},
        {QLocale::German, "Reclassification table", "reclassTable", 3, "2,5", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.method) + ": " + row.text);
        const auto window = windowIn(row.language);
        choose(*window, row.method);
        type(*window, row.table, 0, row.column, row.text);
        EXPECT_EQ(window->problem().toStdString(), row.problem);
    }

    // The score of values no row matches: named as the field, not as a row.
    const auto window = windowIn(QLocale::English);
    choose(*window, "Reclassification table");
    window->findChild<QLineEdit*>(QStringLiteral("otherScore"))->setText(QStringLiteral("nan"));
    EXPECT_EQ(window->problem().toStdString(),
              "The score of other values \"nan\" is no number; write a number or nodata.");
}

} // namespace
} // namespace tavimo::app
