/*
 * Tests twip conversion, line-break handling, the save dialog, name filters and the grid, each
 * through its public interface. The save dialog never waits for a user: ServicesOverride puts a
 * ScriptedServices in place, and its answers must be queued before showSave() asks for them. The
 * grid tests share a fixture with a shown 3 x 3 FlexGrid and send it real mouse and key events, so
 * they cover the event handling as well as the setters.
 */
#include "ui/common_dialog.h"
#include "ui/flex_grid.h"
#include "ui/message_box.h"
#include "ui/qt_modal_services.h"
#include "ui/scripted_services.h"
#include "ui/text_box.h"
#include "ui/twips.h"

#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace tavimo::ui {
namespace {

TEST(Twips, FifteenTwipsMakeAPixelAt96Dpi)
{
    EXPECT_EQ(twipsToPixels(15, 96), 1);
    EXPECT_EQ(twipsToPixels(9240, 96), 616);
    EXPECT_EQ(twipsToPixels(5625, 96), 375);
    EXPECT_EQ(twipsToPixels(9240, 144), 924); // scaled by the screen's dpi
    // 22 / 15 is 1.47 and 23 / 15 is 1.53, so the pair pins the rounding on both sides of one
    // half.
    EXPECT_EQ(twipsToPixels(22, 96), 1);      // nearest pixel
    EXPECT_EQ(twipsToPixels(23, 96), 2);
    // Position and size are converted one by one: 50 / 15 = 3.33 gives 3, 9150 / 15 = 610 and 4965
    // / 15 = 331.
    EXPECT_EQ(twipsRect(50, 50, 9150, 4965, 96), QRect(3, 3, 610, 331));
}

TEST(MessageTexts, ACarriageReturnBreaksTheDisplayedLine)
{
    EXPECT_EQ(displayLineBreaks("one\rtwo\r\nthree\nfour"), "one\ntwo\nthree\nfour");
}

TEST(TextBox, ReadsAndWritesCrLfLines)
{
    TextBox box;
    box.setText("slope: 0.75\r\nlanduse: 0.25\r\n");
    EXPECT_EQ(box.toPlainText(), "slope: 0.75\nlanduse: 0.25\n");
    EXPECT_EQ(box.text(), "slope: 0.75\r\nlanduse: 0.25\r\n");
}

TEST(CommonDialog, ShowSaveReportsCancelAsAnErrorWhenAsked)
{
    ScriptedServices script;
    ServicesOverride use(script);
    CommonDialog dialog;
    dialog.FileName = "*.txt";
    dialog.CancelIsError = true;
    script.cancelSave();
    EXPECT_THROW(dialog.showSave(), CancelError);
    // Cancelling also clears the proposed name, so a caller that catches the error does not find
    // the pattern there.
    EXPECT_EQ(dialog.FileName, "");

    dialog.CancelIsError = false;
    script.cancelSave();
    EXPECT_NO_THROW(dialog.showSave());

    script.answerSave("/data/report.txt");
    dialog.showSave();
    EXPECT_EQ(dialog.FileName, "/data/report.txt");
    // The first recorded dialog keeps the name it was opened with, although FileName has changed
    // twice since.
    EXPECT_EQ(script.saveDialogs().at(0).fileName, "*.txt");
}

TEST(QtNameFilters, KeepADescriptionThatNamesItsPattern)
{
    EXPECT_EQ(qtNameFilters("Text-file (*.txt)|*.txt"), QStringList{"Text-file (*.txt)"});
    EXPECT_EQ(qtNameFilters("Text|*.txt|All|*.*"), (QStringList{"Text (*.txt)", "All (*.*)"}));
    // Patterns are separated by semicolons on the way in and by spaces in Qt's form.
    EXPECT_EQ(qtNameFilters("Rasters|*.tif;*.img"), QStringList{"Rasters (*.tif *.img)"});
}

class FlexGridTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_grid.setRows(3);
        m_grid.setCols(3);
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                // Each cell holds its own row and column, so "12" can only come from row 1, column
                // 2.
                m_grid.setTextMatrix(i, j, QString("%1%2").arg(i).arg(j));
            }
        }
        m_grid.resize(300, 200);
        m_grid.show();
    }
    FlexGrid m_grid;
};

TEST_F(FlexGridTest, CellsInsideANewSizeKeepTheirText)
{
    m_grid.setRows(2);
    m_grid.setCols(4);
    EXPECT_EQ(m_grid.textMatrix(1, 1), "11");
    EXPECT_EQ(m_grid.textMatrix(1, 3), "");
    m_grid.setRows(3);
    EXPECT_EQ(m_grid.textMatrix(2, 2), ""); // dropped with the row
}

TEST_F(FlexGridTest, HeaderCellsNeverBecomeCurrent)
{
    m_grid.setCurrentCell(1, 1);
    const QRect header = m_grid.visualItemRect(m_grid.item(0, 2));
    QTest::mouseClick(m_grid.viewport(), Qt::LeftButton, {}, header.center());
    EXPECT_EQ(m_grid.row(), 1);
    EXPECT_EQ(m_grid.col(), 1);
    // From column 1 the Left key would step into header column 0, so the current cell has to stay.
    QTest::keyClick(&m_grid, Qt::Key_Left);
    EXPECT_EQ(m_grid.col(), 1);
    const QRect cell = m_grid.visualItemRect(m_grid.item(2, 2));
    QTest::mouseClick(m_grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(m_grid.row(), 2);
    EXPECT_EQ(m_grid.col(), 2);
}

TEST_F(FlexGridTest, ReportsDoubleClicksAndKeys)
{
    QSignalSpy doubleClicks(&m_grid, &FlexGrid::dblClick);
    QSignalSpy keys(&m_grid, &FlexGrid::keyPress);
    m_grid.setCurrentCell(1, 2);
    QTest::mouseDClick(m_grid.viewport(), Qt::LeftButton, {}, m_grid.visualItemRect(m_grid.item(1, 2)).center());
    EXPECT_EQ(doubleClicks.count(), 1);
    QTest::keyClick(&m_grid, Qt::Key_Return);
    QTest::keyClick(&m_grid, Qt::Key_A);
    ASSERT_EQ(keys.count(), 2);
    EXPECT_EQ(keys.at(0).at(0).toInt(), 13);
    // The signal carries the character typed, 'a', not Qt::Key_A, whose value is that of the
    // capital letter.
    EXPECT_EQ(keys.at(1).at(0).toInt(), 'a');
}

} // namespace
} // namespace tavimo::ui
