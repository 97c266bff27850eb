// The AHP wizard of the real plug-in in tavimo-map's window, on a real display (Xvfb) with a
// window manager: real modal loops (QDialog::exec), real mouse clicks and key presses
// delivered to the real windows. run_real_windows.sh starts the display and the manager.

#include "app/area_table_window.h"
#include "app/decision_window.h"
#include "app/layer_legend_delegate.h"
#include "app/main_window.h"
#include "app/map_document_file.h"
#include "app/plugin_commands.h"
#include "app/progress_dialog.h"
#include "modal_script.h"
#include "qt_printing.h"
#include "app/layer_list_model.h"
#include "app/map_view.h"
#include "app/score_curve_view.h"
#include "gis/raster_layer.h"
#include "sample_study.h"
#include "tests/gis/test_data.h"
#include "wizard_driver.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QProcess>
#include <QSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QProcess>
#include <QPushButton>
#include <QFileInfo>
#include <QScreen>
#include <QKeySequence>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QContextMenuEvent>
#include <QTreeView>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QScrollBar>
#include <QThread>
#include <QElapsedTimer>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QToolBar>
#include <QTranslator>
#include <QTreeWidget>
#include <QWindow>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <thread>

namespace tavimo::app {
namespace {

using testing::activeModal;
using testing::child;
using testing::ModalScript;
using testing::visibleWindow;
using testing::visibleWindowNamed;

const QString kStep1 = QStringLiteral("frm_ahpCritDef");
const QString kStep2 = QStringLiteral("frm_ahpCritWeights");

// Everything Qt warns about while a test runs, so that a test can say it saw none.
QStringList& qtWarnings()
{
    static QStringList warnings;
    return warnings;
}

void collectWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type != QtDebugMsg && type != QtInfoMsg) {
        qtWarnings() << text;
    }
}

// The window named name once it is shown and nothing modal lies over it.
ModalScript::Find onTop(const QString& name)
{
    return [name]() -> QWidget* {
        QWidget* window = visibleWindowNamed(name);
        return window && activeModal() == window ? window : nullptr;
    };
}

ModalScript::Find promptOnTop()
{
    return [] { return visibleWindow<QInputDialog>(QStringLiteral("set preference value")); };
}

void clickButton(QWidget* window, const char* name)
{
    auto* button = child<QAbstractButton>(window, QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
}

void clickLayer(QWidget* step1, const QString& layer)
{
    auto* layers = child<QListWidget>(step1, QStringLiteral("ListMapLayers"));
    ASSERT_NE(layers, nullptr);
    const auto found = layers->findItems(layer, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << layer.toStdString();
    QTest::mouseClick(layers->viewport(), Qt::LeftButton, {}, layers->visualItemRect(found.first()).center());
    clickButton(step1, "BtnLeftToRight");
}

// Selects the criterion with the mouse and presses "<-".
void removeCriterion(QWidget* step1, const QString& descriptor)
{
    auto* criteria = child<QTreeWidget>(step1, QStringLiteral("criteriaListView"));
    ASSERT_NE(criteria, nullptr);
    const auto found = criteria->findItems(descriptor, Qt::MatchExactly, 0);
    ASSERT_FALSE(found.isEmpty()) << descriptor.toStdString();
    QTest::mouseClick(criteria->viewport(), Qt::LeftButton, {}, criteria->visualItemRect(found.first()).center());
    clickButton(step1, "BtnRightToLeft");
}

QStringList criteriaOf(QWidget* step1)
{
    QStringList names;
    auto* criteria = child<QTreeWidget>(step1, QStringLiteral("criteriaListView"));
    for (int i = 0; criteria && i < criteria->topLevelItemCount(); ++i) {
        names << criteria->topLevelItem(i)->text(0);
    }
    return names;
}

QTableWidget* gridOf(QWidget* step2)
{
    return child<QTableWidget>(step2, QStringLiteral("preferenceMatrixGrid"));
}

QString cellText(QWidget* step2, int row, int column)
{
    const QTableWidgetItem* item = gridOf(step2)->item(row, column);
    return item ? item->text() : QString();
}

// Double-clicks the grid cell as a user does; returns once the prompt is answered.
void doubleClickCell(QWidget* step2, int row, int column)
{
    QTableWidget* grid = gridOf(step2);
    grid->scrollTo(grid->model()->index(row, column));
    const QPoint centre = grid->visualRect(grid->model()->index(row, column)).center();
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
}

// Types text into the value prompt and presses Enter.
void typeIntoPrompt(QWidget* prompt, const QString& text)
{
    auto* field = prompt->findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    QTest::keyClicks(field, text);
    QTest::keyClick(field, Qt::Key_Return);
}

// Schedules one judgement: the double-click on the cell and the answer typed into the prompt.
// A double-click that opened no prompt (the window was still being placed) is made again, as
// a user would.
void judge(ModalScript& script, int row, int column, const QString& value)
{
    auto answered = std::make_shared<bool>(false);
    script.retry("step 2 for the judgement " + value.toStdString(), onTop(kStep2),
                 [row, column, answered](QWidget* step2) {
                     doubleClickCell(step2, row, column); // returns once the prompt is answered
                     return *answered;
                 });
    script.then("the value prompt", promptOnTop(), [value, answered](QWidget* prompt) {
        *answered = true;
        typeIntoPrompt(prompt, value);
    });
}

class Watchdog {
public:
    explicit Watchdog(std::chrono::seconds limit)
        : m_thread([this, limit] {
              std::unique_lock lock(m_mutex);
              if (!m_finished.wait_for(lock, limit, [this] { return m_done; })) {
                  const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
                  std::fprintf(stderr, "%s.%s hung: still running after %lld s\n", test ? test->test_suite_name() : "?",
                               test ? test->name() : "?", static_cast<long long>(limit.count()));
                  std::fflush(stderr);
                  std::_Exit(EXIT_FAILURE);
              }
          })
    {
    }
    ~Watchdog()
    {
        {
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_finished.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_finished;
    bool m_done = false;
    std::thread m_thread; // last: it starts once the rest is there
};

class RealWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        qtWarnings().clear();
        m_previousHandler = qInstallMessageHandler(collectWarnings);
        m_window.application()->setResultFolder(m_study.results().string());
        m_window.openMapDocument(QString::fromStdString(m_study.document().string()));
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        const QStringList failures = m_window.loadPlugins({TAVIMO_BUILD_PLUGIN_DIR});
        ASSERT_TRUE(failures.isEmpty()) << failures.join('\n').toStdString();
    }

    void TearDown() override { qInstallMessageHandler(m_previousHandler); }

    // Presses AHP on the toolbar with the mouse and runs the script inside the wizard's loops.
    void runWizard(ModalScript& script)
    {
        QToolBar* toolBar = m_window.pluginCommands()->toolBar(QStringLiteral("Developer Samples"));
        ASSERT_NE(toolBar, nullptr);
        ASSERT_FALSE(toolBar->actions().isEmpty());
        QWidget* ahp = toolBar->widgetForAction(toolBar->actions().first());
        ASSERT_NE(ahp, nullptr);
        script.start();
        QTest::mouseClick(ahp, Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(script.done()) << script.failure();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the wizard is still open";
        EXPECT_TRUE(qtWarnings().filter(QStringLiteral("Recursive")).isEmpty())
            << qtWarnings().join('\n').toStdString();
    }

    // Step 2 left without Ok keeps step 1 behind, hidden: AHP shows it again, and Cancel ends it.
    void cancelTheHiddenStepOne()
    {
        ModalScript again;
        again.then("step 1", onTop(kStep1), [](QWidget* step1) { clickButton(step1, "CancelButton"); });
        runWizard(again);
    }

    // Saves a picture of window into the folder TAVIMO_REAL_WINDOW_SHOTS names, if any.
    static void keepPicture(QWidget* window, const QString& name)
    {
        const QString folder = qEnvironmentVariable("TAVIMO_REAL_WINDOW_SHOTS");
        if (!folder.isEmpty()) {
            window->grab().save(folder + QLatin1Char('/') + name);
        }
    }

    // A right press on the layer's row selects it; the window system then asks for the
    // context menu, which runs its own loop until the entry is chosen with the mouse.
    void chooseFromLayerMenu(int layer, const QString& entry, const QString& picture = {})
    {
        QTreeView* list = m_window.layerList();
        const QPoint row = list->visualRect(m_window.layerModel()->index(layer)).center();
        ModalScript script;
        script.then(
            "the layer's context menu", [] { return static_cast<QWidget*>(visibleWindow<QMenu>()); },
            [entry, picture](QWidget* menu) {
                if (!picture.isEmpty()) {
                    keepPicture(menu, picture);
                }
                QAction* chosen = nullptr;
                for (QAction* action : menu->actions()) {
                    if (action->text() == entry) {
                        chosen = action;
                    }
                }
                ASSERT_NE(chosen, nullptr) << entry.toStdString();
                QTest::mouseClick(menu, Qt::LeftButton, {}, static_cast<QMenu*>(menu)->actionGeometry(chosen).center());
            });
        script.start();
        QTest::mousePress(list->viewport(), Qt::RightButton, {}, row);
        QContextMenuEvent request(QContextMenuEvent::Mouse, row, list->viewport()->mapToGlobal(row));
        QApplication::sendEvent(list->viewport(), &request);
        QTest::mouseRelease(list->viewport(), Qt::RightButton, {}, row);
        QApplication::processEvents();
        ASSERT_TRUE(script.done()) << script.failure();
    }

    std::vector<std::string> layerNames() const
    {
        std::vector<std::string> names;
        for (const auto& layer : m_window.application()->focusMap()->layers()) {
            names.push_back(layer->name());
        }
        return names;
    }

    Watchdog m_watchdog{std::chrono::seconds(60)};
    testing::SampleStudy m_study;
    MainWindow m_window;
    QtMessageHandler m_previousHandler = nullptr;
};

TEST_F(RealWindowTest, PreviousAndNextGoBackAndForthKeepingBothSteps)
{
    ModalScript script;
    script.then("step 1", onTop(kStep1), [](QWidget* step1) {
        clickLayer(step1, QStringLiteral("slope"));
        clickLayer(step1, QStringLiteral("landuse"));
        clickButton(step1, "NextButton");
    });
    judge(script, 1, 2, QStringLiteral("3"));
    for (int round = 0; round < 3; ++round) {
        script.then("step 2 before < Previous", onTop(kStep2),
                    [](QWidget* step2) { clickButton(step2, "cmdPreviousForm"); });
        script.then("step 1 again", onTop(kStep1), [](QWidget* step1) {
            EXPECT_EQ(criteriaOf(step1), (QStringList{"slope", "landuse"}));
            EXPECT_FALSE(visibleWindowNamed(kStep2));
            clickButton(step1, "NextButton");
        });
        script.then("step 2 again", onTop(kStep2), [](QWidget* step2) {
            EXPECT_EQ(cellText(step2, 1, 2), "3");
            EXPECT_FALSE(visibleWindowNamed(kStep1));
        });
    }
    script.then("Compute and Ok", onTop(kStep2), [](QWidget* step2) {
        child<QAbstractButton>(step2, QStringLiteral("checkReportFile"))->setChecked(false);
        clickButton(step2, "cmdCalcAhpWeights");
        EXPECT_EQ(child<QLabel>(step2, QStringLiteral("LabelCRatio"))->text(), "CR: 0");
        clickButton(step2, "cmdCalcResultMap");
    });
    runWizard(script);
    ASSERT_FALSE(layerNames().empty());
    EXPECT_EQ(layerNames().front(), "ahpResult1");
    // The result folder is not where the user works: the status bar says where the file went.
    const auto file = std::filesystem::absolute(m_study.results() / "ahpResult1.tif");
    EXPECT_EQ(m_window.statusBar()->currentMessage().toStdString(), "ahpResult1 was written to " + file.string());
}

// Back in step 1 the analyst removes a criterion, moves one to the end and adds a new one:
// each judgement stays with its two criteria, the new pairs are empty, the notice says so,
// and Compute gives the weights of the judgements as they were given.
TEST_F(RealWindowTest, JudgementsStayWithTheirCriteriaWhenStepOneRemovesAndReordersThem)
{
    const auto layersOf = [](QWidget* step1) {
        QStringList names;
        auto* layers = child<QListWidget>(step1, QStringLiteral("ListMapLayers"));
        for (int i = 0; i < layers->count(); ++i) {
            names << layers->item(i)->text();
        }
        return names;
    };
    auto mapOrder = std::make_shared<QStringList>();
    ModalScript script;
    script.then("step 1", onTop(kStep1), [layersOf, mapOrder](QWidget* step1) {
        *mapOrder = layersOf(step1);
        for (const char* layer : {"slope", "landuse", "road_distance", "soil"}) {
            clickLayer(step1, QString::fromLatin1(layer));
        }
        clickButton(step1, "NextButton");
    });
    judge(script, 1, 2, QStringLiteral("3")); // slope over landuse
    judge(script, 1, 3, QStringLiteral("5")); // slope over road_distance
    judge(script, 1, 4, QStringLiteral("7")); // slope over soil
    judge(script, 2, 3, QStringLiteral("2")); // landuse over road_distance
    judge(script, 2, 4, QStringLiteral("4")); // landuse over soil
    judge(script, 3, 4, QStringLiteral("2")); // road_distance over soil
    script.then("< Previous", onTop(kStep2), [](QWidget* step2) { clickButton(step2, "cmdPreviousForm"); });
    script.then("step 1: remove, reorder, add", onTop(kStep1), [layersOf, mapOrder, this](QWidget* step1) {
        removeCriterion(step1, QStringLiteral("landuse"));
        removeCriterion(step1, QStringLiteral("slope"));
        // Both back at their places in the map's order, the last one moved back selected.
        QStringList expected = *mapOrder;
        expected.removeAll(QStringLiteral("road_distance"));
        expected.removeAll(QStringLiteral("soil"));
        EXPECT_EQ(layersOf(step1), expected);
        const auto selected = child<QListWidget>(step1, QStringLiteral("ListMapLayers"))->selectedItems();
        ASSERT_EQ(selected.size(), 1);
        EXPECT_EQ(selected.first()->text(), "slope");
        keepPicture(step1, QStringLiteral("step1-back-in-map-order.png"));
        clickLayer(step1, QStringLiteral("slope")); // back, now last but one
        clickLayer(step1, QStringLiteral("river_distance"));
        EXPECT_EQ(criteriaOf(step1), (QStringList{"road_distance", "soil", "slope", "river_distance"}));
        clickButton(step1, "NextButton");
    });
    script.then("step 2 with the judgements carried", onTop(kStep2), [](QWidget* step2) {
        const QStringList expected[] = {
            {"", "road_distance", "soil", "slope", "river_distance"},
            {"road_distance", "1", "2", "0.2", ""},
            {"soil", "0.5", "1", "0.1429", ""},
            {"slope", "5", "7", "1", ""},
            {"river_distance", "", "", "", "1"},
        };
        for (int r = 0; r < 5; ++r) {
            QStringList row;
            for (int c = 0; c < 5; ++c) {
                row << cellText(step2, r, c);
            }
            EXPECT_EQ(row, expected[r]) << "row " << r;
        }
        auto* notice = child<QLabel>(step2, QStringLiteral("LabelNotice"));
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->text(), "The criteria changed: 3 judgements kept with their criteria, 3 dropped with "
                                  "removed or renamed criteria, 3 to be entered in the empty cells.");
        keepPicture(step2, QStringLiteral("step2-judgements-carried.png"));
    });
    judge(script, 4, 1, QStringLiteral("2")); // river_distance over road_distance
    judge(script, 4, 2, QStringLiteral("3")); // river_distance over soil
    judge(script, 3, 4, QStringLiteral("4")); // slope over river_distance
    script.then("Compute and Ok", onTop(kStep2), [](QWidget* step2) {
        // Every button has an Alt+letter of its own, Compute its first.
        auto* compute = child<QAbstractButton>(step2, QStringLiteral("cmdCalcAhpWeights"));
        EXPECT_EQ(compute->text(), "&Compute");
        EXPECT_EQ(compute->shortcut(), QKeySequence(QStringLiteral("Alt+C")));
        QSet<int> keys;
        for (auto* button : step2->findChildren<QAbstractButton*>()) {
            if (button->isVisible() && button->text().contains(QRegularExpression(QStringLiteral("[A-Za-z]")))) {
                EXPECT_FALSE(button->shortcut().isEmpty()) << button->text().toStdString();
                EXPECT_FALSE(keys.contains(button->shortcut()[0])) << button->text().toStdString();
                keys.insert(button->shortcut()[0]);
            }
        }
        keepPicture(step2, QStringLiteral("step2-mnemonics.png"));
        clickButton(step2, "cmdCalcAhpWeights");
        // The principal eigenvector of these judgements (mirrors to four decimals, as the
        // grid holds them), found by power iteration outside the program.
        EXPECT_EQ(child<QPlainTextEdit>(step2, QStringLiteral("MemoTextBox"))->toPlainText(),
                  "road_distance: 0.1186\nsoil: 0.0699\nslope: 0.6143\nriver_distance: 0.1972\n");
        EXPECT_EQ(child<QLabel>(step2, QStringLiteral("LabelCRatio"))->text(), "CR: 0.0168");
        EXPECT_FALSE(child<QLabel>(step2, QStringLiteral("LabelNotice"))->isVisible()) << "said before Compute";
        keepPicture(step2, QStringLiteral("step2-carried-computed.png"));
        child<QAbstractButton>(step2, QStringLiteral("checkReportFile"))->setChecked(false);
        clickButton(step2, "cmdCalcResultMap");
    });
    runWizard(script);
    ASSERT_FALSE(layerNames().empty());
    EXPECT_EQ(layerNames().front(), "ahpResult1");
}

// F2 to another criterion's name (a blank after it, as a hand may type) is refused where it
// is typed: the message says why, the old name comes back and the editor opens again with
// what was typed, to be put right.
TEST_F(RealWindowTest, StepOneRefusesADescriptorAnotherCriterionHasWhereItIsTyped)
{
    const auto typeDescriptor = [](QWidget* step1, const QString& descriptor) {
        auto* criteria = child<QTreeWidget>(step1, QStringLiteral("criteriaListView"));
        auto* editor = qobject_cast<QLineEdit*>(criteria->indexWidget(criteria->model()->index(1, 0)));
        ASSERT_NE(editor, nullptr) << "no editor open";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(editor, descriptor);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the item view commits an edit in its next turn
    };
    ModalScript script;
    script.then("step 1", onTop(kStep1), [typeDescriptor](QWidget* step1) {
        clickLayer(step1, QStringLiteral("slope"));
        clickLayer(step1, QStringLiteral("landuse"));
        auto* criteria = child<QTreeWidget>(step1, QStringLiteral("criteriaListView"));
        QTest::mouseClick(criteria->viewport(), Qt::LeftButton, {},
                          criteria->visualItemRect(criteria->topLevelItem(1)).center());
        QTest::keyClick(criteria, Qt::Key_F2);
        typeDescriptor(step1, QStringLiteral("slope "));
    });
    script.then(
        "the refusal", [] { return visibleWindow<QMessageBox>(QStringLiteral("Error")); },
        [this](QWidget* box) {
            EXPECT_EQ(qobject_cast<QMessageBox*>(box)->text(),
                      "Another criterion is already named \"slope\", and step 2 could not tell the two apart.\n"
                      "Please give this criterion a name of its own.");
            keepPicture(box, QStringLiteral("step1-same-descriptor.png"));
            QTest::mouseClick(qobject_cast<QMessageBox*>(box)->button(QMessageBox::Ok), Qt::LeftButton);
        });
    script.then("step 1 with the editor open again", onTop(kStep1), [typeDescriptor](QWidget* step1) {
        auto* criteria = child<QTreeWidget>(step1, QStringLiteral("criteriaListView"));
        EXPECT_EQ(criteria->topLevelItem(1)->text(0), "landuse");
        auto* editor = qobject_cast<QLineEdit*>(criteria->indexWidget(criteria->model()->index(1, 0)));
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->text(), "slope ");
        keepPicture(step1, QStringLiteral("step1-editor-again.png"));
        typeDescriptor(step1, QStringLiteral("land use"));
        EXPECT_EQ(criteriaOf(step1), (QStringList{"slope", "land use"}));
        clickButton(step1, "NextButton");
    });
    script.then("step 2", onTop(kStep2), [](QWidget* step2) {
        EXPECT_EQ(cellText(step2, 0, 2), "land use");
        QTest::keyClick(step2, Qt::Key_Escape);
    });
    runWizard(script);
    cancelTheHiddenStepOne();
}

// Step 2's Cancel asks before typed judgements are lost, as Escape and the close box do;
// once they are saved in an analysis file there is nothing to lose, and it asks nothing.
TEST_F(RealWindowTest, CancelAsksBeforeDiscardingJudgementsButNotOnceTheyAreSaved)
{
    const QString analysis = QString::fromStdString(m_study.file("kept.json").string());
    ModalScript script;
    script.then("step 1", onTop(kStep1), [](QWidget* step1) {
        clickLayer(step1, QStringLiteral("slope"));
        clickLayer(step1, QStringLiteral("landuse"));
        clickButton(step1, "NextButton");
    });
    judge(script, 1, 2, QStringLiteral("3"));
    script.then("Tab, then Cancel", onTop(kStep2), [](QWidget* step2) {
        // Tab leaves the grid for the buttons; the arrow keys stay with the cells.
        QTableWidget* grid = gridOf(step2);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Tab);
        EXPECT_NE(QApplication::focusWidget(), grid);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_FALSE(grid->isAncestorOf(focus)) << focus->metaObject()->className();
        EXPECT_TRUE(step2->isAncestorOf(focus)) << focus->metaObject()->className();
        clickButton(step2, "cmdcancel"); // returns once the question is answered
    });
    script.then(
        "the discard question", [] { return visibleWindow<QMessageBox>(QStringLiteral("tavimo")); },
        [this](QWidget* box) {
            EXPECT_EQ(qobject_cast<QMessageBox*>(box)->text(), "Discard the preference values?");
            keepPicture(box, QStringLiteral("step2-cancel-question.png"));
            QTest::mouseClick(qobject_cast<QMessageBox*>(box)->button(QMessageBox::No), Qt::LeftButton);
        });
    script.then("step 2 kept, Save analysis...", onTop(kStep2), [](QWidget* step2) {
        EXPECT_EQ(cellText(step2, 1, 2), "3");
        clickButton(step2, "cmdSaveAnalysis"); // returns once the file is written
    });
    script.retry(
        "the analysis's save dialog", [] { return visibleWindow<QFileDialog>(); },
        [analysis](QWidget* dialog) {
            auto* name = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
            if (!name) {
                return false;
            }
            name->selectAll();
            QTest::keyClicks(name, analysis);
            QTest::keyClick(name, Qt::Key_Return);
            return !dialog->isVisible();
        });
    script.then("Cancel after saving", onTop(kStep2), [](QWidget* step2) { clickButton(step2, "cmdcancel"); });
    runWizard(script);
    EXPECT_FALSE(visibleWindow<QMessageBox>());
    EXPECT_FALSE(visibleWindowNamed(kStep2));
    EXPECT_FALSE(visibleWindowNamed(kStep1));
    EXPECT_TRUE(std::filesystem::is_regular_file(analysis.toStdString()));
}

// Consistency... as a user meets it: the hint and the button after a Compute with CR above
// 0.1, the window over step 2 in its own modal loop, the first change chosen and applied:
// written into the grid and computed again.
TEST_F(RealWindowTest, ConsistencyOffersAChangeThatApplyWritesIntoTheGrid)
{
    ModalScript script;
    script.then("step 1", onTop(kStep1), [](QWidget* step1) {
        for (const char* layer : {"slope", "landuse", "soil"}) {
            clickLayer(step1, QString::fromLatin1(layer));
        }
        clickButton(step1, "NextButton");
    });
    // landuse over slope by 5, slope over soil by 3, soil over landuse by 3: a cycle.
    judge(script, 2, 1, QStringLiteral("5"));
    judge(script, 1, 3, QStringLiteral("3"));
    judge(script, 3, 2, QStringLiteral("3"));
    script.then("Compute", onTop(kStep2), [](QWidget* step2) {
        clickButton(step2, "cmdCalcAhpWeights");
        EXPECT_TRUE(child<QLabel>(step2, QStringLiteral("LabelConsistencyHint"))->isVisible());
        keepPicture(step2, QStringLiteral("step2-consistency-hint.png"));
        clickButton(step2, "cmdShowConsistencyForm"); // returns once the window is closed
    });
    script.then("the consistency window", onTop(QStringLiteral("frm_ahpConsistency")), [](QWidget* window) {
        auto* list = child<QListWidget>(window, QStringLiteral("listSuggestions"));
        ASSERT_NE(list, nullptr);
        ASSERT_GE(list->count(), 1);
        EXPECT_EQ(list->item(0)->text(), QStringLiteral("slope vs landuse: 1/5 \u2192 9 (CR 1.767 \u2192 0.000)"));
        keepPicture(window, QStringLiteral("consistency.png"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
        clickButton(window, "cmdApplyChange");
    });
    script.then("step 2 after the change", onTop(kStep2), [](QWidget* step2) {
        EXPECT_FALSE(visibleWindowNamed(QStringLiteral("frm_ahpConsistency")));
        EXPECT_EQ(cellText(step2, 1, 2), "9");
        EXPECT_EQ(cellText(step2, 2, 1), "0.1111");
        EXPECT_FALSE(child<QLabel>(step2, QStringLiteral("LabelConsistencyHint"))->isVisible());
        QTest::keyClick(step2, Qt::Key_Escape); // returns once the question is answered
    });
    script.then(
        "the discard question", [] { return visibleWindow<QMessageBox>(QStringLiteral("tavimo")); },
        [](QWidget* box) {
            QTest::mouseClick(qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes), Qt::LeftButton);
        });
    runWizard(script);
    cancelTheHiddenStepOne();
}

// No one change reaches CR 0.1, a sequence of two does: "Apply all" writes both into the
// grid, in their order, and the weights are computed again below the limit.
TEST_F(RealWindowTest, ApplyAllWritesTheWholeSequenceIntoTheGrid)
{
    ModalScript script;
    script.then("step 1", onTop(kStep1), [](QWidget* step1) {
        for (const char* layer : {"slope", "landuse", "road_distance", "soil"}) {
            clickLayer(step1, QString::fromLatin1(layer));
        }
        clickButton(step1, "NextButton");
    });
    judge(script, 1, 2, QStringLiteral("8"));
    judge(script, 1, 3, QStringLiteral("6"));
    judge(script, 1, 4, QStringLiteral("6"));
    judge(script, 2, 3, QStringLiteral("4"));
    judge(script, 2, 4, QStringLiteral("2"));
    judge(script, 3, 4, QStringLiteral("9"));
    script.then("Compute", onTop(kStep2), [](QWidget* step2) {
        clickButton(step2, "cmdCalcAhpWeights");
        clickButton(step2, "cmdShowConsistencyForm"); // returns once the window is closed
    });
    script.then("the consistency window", onTop(QStringLiteral("frm_ahpConsistency")), [this](QWidget* window) {
        auto* list = child<QListWidget>(window, QStringLiteral("listSuggestions"));
        ASSERT_NE(list, nullptr);
        ASSERT_GE(list->count(), 2);
        EXPECT_TRUE(list->item(list->count() - 1)->text().startsWith("2. slope vs landuse: 8 \u2192 2"))
            << list->item(list->count() - 1)->text().toStdString();
        keepPicture(window, QStringLiteral("consistency-sequence.png"));
        clickButton(window, "cmdApplyAll");
    });
    script.then("step 2 after the sequence", onTop(kStep2), [](QWidget* step2) {
        EXPECT_EQ(cellText(step2, 3, 4), "1");
        EXPECT_EQ(cellText(step2, 1, 2), "2");
        const QString ratio = child<QLabel>(step2, QStringLiteral("LabelCRatio"))->text();
        EXPECT_LE(ratio.mid(4).toDouble(), 0.1) << ratio.toStdString();
        QTest::keyClick(step2, Qt::Key_Escape); // returns once the question is answered
    });
    script.then(
        "the discard question", [] { return visibleWindow<QMessageBox>(QStringLiteral("tavimo")); },
        [](QWidget* box) {
            QTest::mouseClick(qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes), Qt::LeftButton);
        });
    runWizard(script);
    cancelTheHiddenStepOne();
}

// The progress window of tavimo-map, over work that goes on until the user cancels it (or 10 s
// pass): the sample map is computed too fast to press Cancel in time otherwise.
class WorkUntilCancelled : public hosting::ProgressMonitor {
public:
    explicit WorkUntilCancelled(std::unique_ptr<hosting::ProgressMonitor> shown) : m_shown(std::move(shown))
    {
        static_cast<ProgressDialogMonitor&>(*m_shown).dialog()->setMinimumDuration(0);
    }
    bool report(double fractionDone) override
    {
        QElapsedTimer waited;
        waited.start();
        while (m_shown->report(fractionDone) && waited.elapsed() < 10000) {
            QThread::msleep(5);
        }
        return m_shown->report(fractionDone);
    }

private:
    std::unique_ptr<hosting::ProgressMonitor> m_shown;
};

TEST_F(RealWindowTest, CancelInTheProgressGoesBackToStepTwoAndEscapeAsksBeforeDiscarding)
{
    m_window.application()->setProgressMonitorFactory([this](const std::string& title) {
        return std::make_unique<WorkUntilCancelled>(progressDialogFactory(&m_window)(title));
    });
    const std::size_t layers = layerNames().size();
    ModalScript script;
    script.then("step 1", onTop(kStep1), [](QWidget* step1) {
        clickLayer(step1, QStringLiteral("slope"));
        clickLayer(step1, QStringLiteral("landuse"));
        clickButton(step1, "NextButton");
    });
    judge(script, 1, 2, QStringLiteral("1/3")); // a fraction, as the prompt's "(1/x)" invites
    script.then("Compute and Ok", onTop(kStep2), [](QWidget* step2) {
        EXPECT_EQ(cellText(step2, 1, 2), "0.3333333");
        EXPECT_EQ(cellText(step2, 2, 1), "3");
        child<QAbstractButton>(step2, QStringLiteral("checkReportFile"))->setChecked(false);
        clickButton(step2, "cmdCalcAhpWeights");
        clickButton(step2, "cmdCalcResultMap"); // returns once the progress has ended
    });
    script.then(
        "the progress window", [] { return visibleWindowNamed(kProgressDialogObjectName); },
        [](QWidget* progress) {
            auto* cancel = progress->findChild<QAbstractButton*>();
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
    // Step 2 is on top again as soon as the progress window closes, a moment before the
    // cancelled run has come back and said so: wait for its word.
    const auto step2WithNotice = []() -> QWidget* {
        QWidget* step2 = onTop(kStep2)();
        return step2 && !child<QLabel>(step2, QStringLiteral("LabelNotice"))->text().isEmpty() ? step2 : nullptr;
    };
    script.then("step 2 after the cancel", step2WithNotice, [](QWidget* step2) {
        EXPECT_EQ(cellText(step2, 1, 2), "0.3333333");
        EXPECT_EQ(child<QLabel>(step2, QStringLiteral("LabelNotice"))->text(),
                  "The result map was cancelled: nothing was added to the map.");
        keepPicture(step2, QStringLiteral("after-cancel.png"));
        QTest::keyClick(step2, Qt::Key_Escape); // returns once the question is answered
        EXPECT_TRUE(step2->isVisible()) << "No keeps the judgements";
    });
    script.then(
        "the discard question", [] { return visibleWindow<QMessageBox>(QStringLiteral("tavimo")); },
        [](QWidget* box) {
            EXPECT_EQ(qobject_cast<QMessageBox*>(box)->text(), "Discard the preference values?");
            QTest::mouseClick(qobject_cast<QMessageBox*>(box)->button(QMessageBox::No), Qt::LeftButton);
        });
    script.then("step 2 kept", onTop(kStep2), [](QWidget* step2) {
        EXPECT_EQ(cellText(step2, 1, 2), "0.3333333");
        QTest::keyClick(step2, Qt::Key_Escape);
    });
    script.then(
        "the discard question again", [] { return visibleWindow<QMessageBox>(QStringLiteral("tavimo")); },
        [](QWidget* box) {
            QTest::mouseClick(qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes), Qt::LeftButton);
        });
    runWizard(script);
    EXPECT_EQ(layerNames().size(), layers);
    EXPECT_FALSE(visibleWindowNamed(kStep1));

    // Step 1 stayed behind, hidden: AHP shows it again as it was, and Cancel ends it.
    ModalScript again;
    again.then("step 1 as it was", onTop(kStep1), [](QWidget* step1) {
        EXPECT_EQ(criteriaOf(step1), (QStringList{"slope", "landuse"}));
        clickButton(step1, "CancelButton");
    });
    runWizard(again);
}

TEST_F(RealWindowTest, SensitivityOpensAfterComputeAndItsBoxAddsTheUncertaintyMapAtOk)
{
    ModalScript script;
    script.then("step 1", onTop(kStep1), [](QWidget* step1) {
        clickLayer(step1, QStringLiteral("slope"));
        clickLayer(step1, QStringLiteral("landuse"));
        clickLayer(step1, QStringLiteral("road_distance"));
        clickButton(step1, "NextButton");
    });
    judge(script, 1, 2, QStringLiteral("3"));
    judge(script, 1, 3, QStringLiteral("5"));
    judge(script, 2, 3, QStringLiteral("2"));
    script.then("Compute and Sensitivity...", onTop(kStep2), [](QWidget* step2) {
        auto* sensitivity = child<QAbstractButton>(step2, QStringLiteral("cmdShowSensitivityForm"));
        ASSERT_NE(sensitivity, nullptr);
        EXPECT_FALSE(sensitivity->isEnabled()) << "nothing to sample before Compute";
        clickButton(step2, "cmdCalcAhpWeights");
        EXPECT_TRUE(sensitivity->isEnabled());
        keepPicture(step2, QStringLiteral("step2-sensitivity-button.png"));
        clickButton(step2, "cmdShowSensitivityForm"); // returns once the window is closed
    });
    script.then("the sensitivity window", onTop(QStringLiteral("frm_ahpSensitivity")), [](QWidget* window) {
        EXPECT_EQ(window->windowTitle(), "AHP - sensitivity");
        auto* table = child<QTableWidget>(window, QStringLiteral("tableWeightIntervals"));
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rowCount(), 3);
        EXPECT_EQ(table->item(0, 0)->text(), "slope");
        // Every row in view, every column readable.
        for (int column = 0; column < table->columnCount(); ++column) {
            const QString header = table->horizontalHeaderItem(column)->text();
            EXPECT_GE(table->columnWidth(column), table->fontMetrics().horizontalAdvance(header))
                << header.toStdString();
        }
        EXPECT_GE(table->viewport()->height(), 3 * table->rowHeight(0));
        auto* box = child<QAbstractButton>(window, QStringLiteral("checkUncertaintyMap"));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text(), "Add the uncertainty map beside the result at Ok");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
        EXPECT_TRUE(box->isChecked());
        keepPicture(window, QStringLiteral("sensitivity.png"));
        clickButton(window, "cmdClose");
    });
    script.then("Ok", onTop(kStep2), [](QWidget* step2) {
        child<QAbstractButton>(step2, QStringLiteral("checkReportFile"))->setChecked(false);
        clickButton(step2, "cmdCalcResultMap");
    });
    runWizard(script);
    const auto names = layerNames();
    ASSERT_GE(names.size(), 2u);
    EXPECT_EQ(names[0], "ahpResult1 uncertainty");
    EXPECT_EQ(names[1], "ahpResult1");
    EXPECT_TRUE(std::filesystem::is_regular_file(m_study.results() / "ahpResultUncertainty1.tif"));
}

TEST_F(RealWindowTest, EscapeWithoutTypedValuesClosesStepTwoAtOnce)
{
    ModalScript script;
    script.then("step 1", onTop(kStep1), [this](QWidget* step1) {
        EXPECT_FALSE(step1->windowFlags() & Qt::WindowMinMaxButtonsHint);
        // Minimised and restored with the main window, not alone out of reach behind it.
        EXPECT_EQ(step1->windowHandle()->transientParent(), m_window.windowHandle());
        clickLayer(step1, QStringLiteral("slope"));
        clickLayer(step1, QStringLiteral("landuse"));
        clickButton(step1, "NextButton");
    });
    script.then("About", onTop(kStep2), [](QWidget* step2) { clickButton(step2, "cmdAbout"); });
    script.then("the About window", onTop(QStringLiteral("frm_aboutExt")), [](QWidget* about) {
        EXPECT_EQ(child<QLabel>(about, QStringLiteral("Label1"))->text(), "AHP functionality for tavimo-map");
        clickButton(about, "Command1");
    });
    script.then("Escape", onTop(kStep2), [](QWidget* step2) { QTest::keyClick(step2, Qt::Key_Escape); });
    runWizard(script);
    EXPECT_FALSE(visibleWindow<QMessageBox>());
    EXPECT_FALSE(visibleWindowNamed(kStep2));

    cancelTheHiddenStepOne();
}

TEST_F(RealWindowTest, TheHeaderRowAndColumnStayInViewWhateverIsScrolled)
{
    // Twenty criteria, the first with a 40-character name: the grid cannot fit the screen.
    QStringList criteria = {"slope", "landuse", "road_distance", "river_distance", "soil"};
    QStringList copies;
    for (int i = 1; criteria.size() + copies.size() < 20; ++i) {
        const auto copy = m_study.file("slope_copy" + std::to_string(i) + ".tif");
        std::filesystem::copy_file(m_study.file("slope.tif"), copy);
        copies << QString::fromStdString(copy.string());
    }
    ASSERT_TRUE(m_window.addDataFiles(copies).isEmpty());
    for (const auto& copy : copies) {
        criteria << QFileInfo(copy).completeBaseName();
    }
    const QString longName = QStringLiteral("distance to the nearest primary school");
    ASSERT_EQ(longName.size(), 38);

    ModalScript script;
    script.then("step 1", onTop(kStep1), [&](QWidget* step1) {
        for (const auto& layer : criteria) {
            clickLayer(step1, layer);
        }
        auto* list = child<QTreeWidget>(step1, QStringLiteral("criteriaListView"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
        QTest::keyClick(list, Qt::Key_F2);
        auto* editor = list->viewport()->findChild<QLineEdit*>();
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, longName + QStringLiteral(" 1")); // 40 characters
        EXPECT_EQ(editor->text(), longName + QStringLiteral(" 1"));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents(); // the item view commits the edit from its queue
        EXPECT_EQ(criteriaOf(step1).first(), longName + QStringLiteral(" 1"));
        clickButton(step1, "NextButton");
    });
    judge(script, 20, 19, QStringLiteral("5")); // the far corner: scrolls right and down
    script.then("the scrolled grid", onTop(kStep2), [&](QWidget* step2) {
        QTableWidget* grid = gridOf(step2);
        EXPECT_GT(grid->horizontalScrollBar()->value(), 0);
        EXPECT_GT(grid->verticalScrollBar()->value(), 0);
        EXPECT_EQ(cellText(step2, 20, 19), "5");
        EXPECT_LE(step2->frameGeometry().width(), step2->screen()->availableGeometry().width());
        EXPECT_LE(step2->frameGeometry().height(), step2->screen()->availableGeometry().height());
        keepPicture(step2, QStringLiteral("scrolled-grid.png"));
        // What is drawn at the grid's left and top edges is the header column and row.
        const auto headerAt = [grid](QPoint point) -> QString {
            const QPoint global = grid->viewport()->mapToGlobal(point);
            QWidget* shown = grid->childAt(grid->mapFromGlobal(global));
            auto* part = shown ? qobject_cast<QTableView*>(shown->parentWidget()) : nullptr;
            if (!part || part == grid) {
                return QStringLiteral("(a scrolled cell)");
            }
            return part->indexAt(shown->mapFromGlobal(global)).data().toString();
        };
        const QRect lastRow = grid->visualRect(grid->model()->index(20, 19));
        EXPECT_EQ(headerAt({5, lastRow.center().y()}), criteria.last());
        EXPECT_EQ(headerAt({lastRow.center().x(), 3}), criteria[18]);
        EXPECT_EQ(headerAt({3, 3}), QString());
        // Scrolled back to the start, the 40-character name heads row 1 in full.
        grid->horizontalScrollBar()->setValue(0);
        grid->verticalScrollBar()->setValue(0);
        const QRect first = grid->visualRect(grid->model()->index(1, 0));
        EXPECT_EQ(headerAt({5, first.center().y()}), longName + QStringLiteral(" 1"));
        EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(longName + QStringLiteral(" 1")));
        clickButton(step2, "cmdcancel"); // returns once the question is answered
    });
    script.then(
        "the discard question", [] { return visibleWindow<QMessageBox>(QStringLiteral("tavimo")); },
        [](QWidget* box) {
            QTest::mouseClick(qobject_cast<QMessageBox*>(box)->button(QMessageBox::Yes), Qt::LeftButton);
        });
    runWizard(script);
}

// Six criteria with long names fit step 2 as it opens: the whole grid in view, no scroll bar.
TEST_F(RealWindowTest, StepTwoOpensLargeEnoughForSixLongNames)
{
    const auto sixth = m_study.file("height.tif");
    std::filesystem::copy_file(m_study.file("slope.tif"), sixth);
    ASSERT_TRUE(m_window.addDataFiles({QString::fromStdString(sixth.string())}).isEmpty());
    const QStringList layers = {"slope", "landuse", "road_distance", "river_distance", "soil", "height"};
    // As long as names get while seven equal columns still fit a screen 1280 pixels wide.
    const QStringList names = {"slope of the terrain", "land use class 2020", "distance to main roads",
                               "distance to rivers",   "soil suitability",    "height above the sea"};
    ModalScript script;
    script.then("step 1", onTop(kStep1), [&](QWidget* step1) {
        for (const auto& layer : layers) {
            clickLayer(step1, layer);
        }
        auto* list = child<QTreeWidget>(step1, QStringLiteral("criteriaListView"));
        for (int row = 0; row < names.size(); ++row) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                              list->visualItemRect(list->topLevelItem(row)).center());
            QTest::keyClick(list, Qt::Key_F2);
            auto* editor = qobject_cast<QLineEdit*>(list->indexWidget(list->model()->index(row, 0)));
            ASSERT_NE(editor, nullptr) << "no editor open in row " << row;
            editor->selectAll();
            QTest::keyClicks(editor, names[row]);
            QTest::keyClick(editor, Qt::Key_Return);
            QApplication::processEvents(); // the item view commits the edit from its queue
        }
        EXPECT_EQ(criteriaOf(step1), names);
        clickButton(step1, "NextButton");
    });
    script.then("step 2", onTop(kStep2), [&](QWidget* step2) {
        QTableWidget* grid = gridOf(step2);
        EXPECT_EQ(cellText(step2, 0, 6), names.last());
        EXPECT_FALSE(grid->horizontalScrollBar()->isVisible()) << "grid " << grid->width() << " wide";
        EXPECT_FALSE(grid->verticalScrollBar()->isVisible()) << "grid " << grid->height() << " high";
        EXPECT_LE(step2->frameGeometry().width(), step2->screen()->availableGeometry().width());
        EXPECT_LE(step2->frameGeometry().height(), step2->screen()->availableGeometry().height());
        keepPicture(step2, QStringLiteral("step2-six-long-names.png"));
        QTest::keyClick(step2, Qt::Key_Escape);
    });
    runWizard(script);
    cancelTheHiddenStepOne();
}

TEST_F(RealWindowTest, ZoomToLayerFromTheLayersContextMenuShowsALayerInAnotherCoordinateSystem)
{
    gis::testing::Grid grid;
    grid.spatialReference = "EPSG:4326";
    grid.geoTransform = {10, 0.01, 0, 50, 0, -0.01};
    const std::string degrees = gis::testing::writeGeoTiff((m_study.folder() / "degrees.tif").string(), grid);
    ASSERT_TRUE(m_window.addDataFiles({QString::fromStdString(degrees)}).isEmpty());
    EXPECT_TRUE(m_window.statusBar()->currentMessage().contains(QStringLiteral("\"degrees\" (WGS 84)")))
        << m_window.statusBar()->currentMessage().toStdString();
    m_window.mapView()->zoomToFullExtent();

    chooseFromLayerMenu(0, QStringLiteral("Zoom to layer"), QStringLiteral("layer-context-menu.png"));

    EXPECT_EQ(m_window.selectedRow(), 0);
    const auto view = *m_window.mapView()->viewExtent();
    EXPECT_LE(view.xMin, 10.0);
    EXPECT_GE(view.xMax, 10.03);
    EXPECT_LT(view.xMax - view.xMin, 1.0) << "the layer fills the view";
    keepPicture(&m_window, QStringLiteral("zoomed-to-layer.png"));
}

// A raster's row is taller than its name's line, for its legend; its check box is drawn in
// the name's line and must answer there: a click on the drawn box of the selected layer
// turns the layer off and on, and starts no rename. Drawing writes nothing beside the
// user's files.
TEST_F(RealWindowTest, TheDrawnCheckBoxOfTheSelectedLayerTurnsItOffAndOn)
{
    QTreeView* list = m_window.layerList();
    QModelIndex top;
    for (int i = 0; i < m_window.layerModel()->rowCount() && !top.isValid(); ++i) {
        if (list->visualRect(m_window.layerModel()->index(i)).height() > 2 * list->fontMetrics().height()) {
            top = m_window.layerModel()->index(i);
        }
    }
    ASSERT_TRUE(top.isValid()) << "no layer shows a legend";
    const QRect row = list->visualRect(top);
    // Selected first: a click on a selected layer's name starts a rename.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 80, row.top() + 8));
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    ASSERT_EQ(m_window.selectedRow(), top.row());

    // The box as drawn: the light square at the left of the selection's highlight (which
    // covers the name's line, not the legend).
    const QImage shot = list->viewport()->grab().toImage();
    const auto lightness = [&](int x, int y) {
        return QColor(shot.pixel(x * shot.width() / list->viewport()->width(),
                                 y * shot.height() / list->viewport()->height()))
            .lightness();
    };
    QRect box;
    for (int y = row.top(); y <= row.bottom(); ++y) {
        if (lightness(row.right() - 4, y) > 200) {
            continue; // not highlighted
        }
        for (int x = row.left(); x < row.left() + 22; ++x) {
            if (lightness(x, y) > 235) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    ASSERT_TRUE(box.isValid());
    EXPECT_GE(box.height(), 8);
    EXPECT_LE(box.height(), 24);
    keepPicture(list, QStringLiteral("layer-check-box.png"));

    const auto state = [&] { return m_window.layerModel()->data(top, Qt::CheckStateRole).toInt(); };
    const int before = state();
    for (const int expected : {before == Qt::Checked ? int{Qt::Unchecked} : int{Qt::Checked}, before}) {
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, box.center());
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        EXPECT_EQ(state(), expected);
        keepPicture(list, QStringLiteral("layer-check-box-%1.png").arg(expected == Qt::Checked ? "on" : "off"));
        if (QLineEdit* editor = list->findChild<QLineEdit*>(); editor && editor->isVisible()) {
            ADD_FAILURE() << "a rename editor is open over the layer list";
            QTest::keyClick(editor, Qt::Key_Escape);
        }
    }
    // Drawing the layers read their stretch from their cells, and left nothing beside the
    // user's rasters (GDAL keeps what it computes in a .aux.xml unless told not to).
    m_window.mapView()->repaint();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(m_study.folder())) {
        EXPECT_EQ(entry.path().string().find(".aux.xml"), std::string::npos) << entry.path();
    }
}

// A document of many layers shows its progress while its layers are read; Cancel there
// leaves the map as it was and says so.
TEST_F(RealWindowTest, ALargeDocumentShowsItsProgressAndCancelLeavesTheMapAsItWas)
{
    const std::vector<std::string> before = layerNames();
    MapDocumentContents contents;
    constexpr int kFiles = 50;
    for (int i = 0; i < kFiles; ++i) {
        gis::testing::Grid grid;
        grid.geoTransform = {100.0 + 30 * i, 10, 0, 200, 0, -10};
        gis::testing::writeGeoTiff((m_study.folder() / ("t" + std::to_string(i) + ".tif")).string(), grid);
    }
    for (int k = 0; k < 20000; ++k) {
        contents.layers.push_back({"tile " + std::to_string(k),
                                   LayerType::Raster,
                                   (m_study.folder() / ("t" + std::to_string(k % kFiles) + ".tif")).string(),
                                   false,
                                   {}});
    }
    const std::filesystem::path document = m_study.folder() / "tiles.tmap";
    writeMapDocumentFile(document, contents);

    ModalScript script;
    script.then(
        "the progress of opening the document", [] { return static_cast<QWidget*>(visibleWindow<QProgressDialog>()); },
        [](QWidget* dialog) {
            auto* progress = static_cast<QProgressDialog*>(dialog);
            EXPECT_TRUE(progress->labelText().startsWith(QStringLiteral("Opening the layers of ")))
                << progress->labelText().toStdString();
            keepPicture(dialog, QStringLiteral("opening-large-document.png"));
            auto* cancel = progress->findChild<QAbstractButton*>();
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
    script.start();
    m_window.openMapDocument(QString::fromStdString(document.string()));
    ASSERT_TRUE(script.done()) << script.failure();
    EXPECT_EQ(layerNames(), before);
    EXPECT_EQ(m_window.statusBar()->currentMessage(),
              QStringLiteral("Opening %1 was cancelled; the map is unchanged")
                  .arg(QDir::toNativeSeparators(QString::fromStdString(document.string()))));
    keepPicture(&m_window, QStringLiteral("opening-cancelled.png"));
}

// Schedules the answer to a file dialog: the path typed into its name field and Enter.
void answerFileDialog(ModalScript& script, const std::string& what, const QString& path)
{
    script.retry(
        what, [] { return visibleWindow<QFileDialog>(); },
        [path](QWidget* dialog) {
            auto* name = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
            if (!name) {
                return false;
            }
            name->selectAll();
            QTest::keyClicks(name, path);
            QTest::keyClick(name, Qt::Key_Return);
            return !dialog->isVisible();
        });
}

// Moves a closed list to the entry at index with the arrow keys, as a user does.
void chooseEntry(QWidget* window, const char* name, int index)
{
    auto* combo = child<QComboBox>(window, QString::fromLatin1(name));
    ASSERT_NE(combo, nullptr) << name;
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < index; ++i) {
        QTest::keyClick(combo, Qt::Key_Down);
    }
    EXPECT_EQ(combo->currentIndex(), index) << name;
}

void typeInto(QWidget* window, const char* name, const QString& text)
{
    auto* field = child<QLineEdit>(window, QString::fromLatin1(name));
    ASSERT_NE(field, nullptr) << name;
    QTest::mouseClick(field, Qt::LeftButton);
    field->selectAll();
    QTest::keyClicks(field, text);
    EXPECT_EQ(field->text(), text) << name;
}

// Ticks a group box's own check box with the space bar.
void tickGroup(QWidget* window, const char* name)
{
    auto* box = child<QGroupBox>(window, QString::fromLatin1(name));
    ASSERT_NE(box, nullptr) << name;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Space);
    EXPECT_TRUE(box->isChecked()) << name;
}

// Clicks the window's button and answers the file dialog it opens (`what`) with file.
void clickAnsweringFileDialog(QWidget* window, const char* button, const std::string& what, const QString& file)
{
    ModalScript script;
    answerFileDialog(script, what, file);
    script.start();
    clickButton(window, button);
    QApplication::processEvents();
    ASSERT_TRUE(script.done()) << script.failure();
}

// Open... in the decision window, its file dialog answered with file.
void openAnalysisIn(QWidget* window, const QString& file)
{
    clickAnsweringFileDialog(window, "openAnalysis", "the analysis's open dialog", file);
}

// The decision window's rule that leaves the cells of slope above 4 out, added as a user does.
void excludeSteepSlopes(QWidget* window)
{
    chooseEntry(window, "exclusionKind", 3);
    chooseEntry(window, "exclusionCriterion", 0);
    typeInto(window, "exclusionValues", QStringLiteral("4"));
    clickButton(window, "addExclusion");
}

std::string fileText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sites of a GeoPackage, one line each: every field and the outline as WKT.
std::vector<std::string> siteLines(const std::filesystem::path& file)
{
    std::vector<std::string> lines;
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(file.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
    if (!dataset || dataset->GetLayerCount() != 1) {
        ADD_FAILURE() << "no GeoPackage of one layer: " << file;
        return lines;
    }
    for (auto& feature : dataset->GetLayer(0)) {
        std::string line;
        for (int i = 0; i < feature->GetFieldCount(); ++i) {
            line += std::string(feature->GetFieldDefnRef(i)->GetNameRef()) + "=" + feature->GetFieldAsString(i) + ";";
        }
        if (const OGRGeometry* outline = feature->GetGeometryRef()) {
            line += outline->exportToWkt();
        }
        lines.push_back(line);
    }
    return lines;
}

// The whole study without a text editor: the wizard's judgements saved and its result added,
// then, from the result's context menu, the decision window on that file: an exclusion, the
// ordered weighted average, five classes and candidate sites, run with the map's classified
// layer and its legend and the area table in a window, then saved; `tavimo run` on the saved
// file makes the same outputs cell for cell, and the same sites.
TEST_F(RealWindowTest, TheDecisionWindowRunsAStudyThatTavimoRunRepeatsCellForCell)
{
    const QString analysisFile = QString::fromStdString(m_study.file("study.json").string());
    ModalScript wizard;
    wizard.then("step 1", onTop(kStep1), [](QWidget* step1) {
        clickLayer(step1, QStringLiteral("slope"));
        clickLayer(step1, QStringLiteral("landuse"));
        clickLayer(step1, QStringLiteral("road_distance"));
        clickButton(step1, "NextButton");
    });
    judge(wizard, 1, 2, QStringLiteral("3"));
    judge(wizard, 1, 3, QStringLiteral("2"));
    judge(wizard, 2, 3, QStringLiteral("1/2"));
    wizard.then("Compute, Save analysis...", onTop(kStep2), [](QWidget* step2) {
        child<QAbstractButton>(step2, QStringLiteral("checkReportFile"))->setChecked(false);
        clickButton(step2, "cmdCalcAhpWeights");
        clickButton(step2, "cmdSaveAnalysis"); // returns once the file is written
    });
    answerFileDialog(wizard, "the analysis's save dialog", analysisFile);
    wizard.then("Ok", onTop(kStep2), [](QWidget* step2) { clickButton(step2, "cmdCalcResultMap"); });
    runWizard(wizard);
    ASSERT_EQ(layerNames().front(), "ahpResult1");

    // The next step from the wizard's result: its entry's context menu.
    chooseFromLayerMenu(0, QStringLiteral("Decision..."));
    QTreeView* list = m_window.layerList();
    auto* window = qobject_cast<DecisionWindow*>(visibleWindowNamed(QStringLiteral("decisionWindow")));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

    ASSERT_NO_FATAL_FAILURE(openAnalysisIn(window, analysisFile));
    EXPECT_EQ(child<QLabel>(window, QStringLiteral("analysisCriteria"))->text(),
              "Criteria: slope, landuse, road_distance");

    // Steep land and the river with 50 m either side are left out.
    excludeSteepSlopes(window);
    chooseEntry(window, "exclusionKind", 2);
    typeInto(window, "exclusionSource", QString::fromStdString(m_study.file("river.geojson").string()));
    typeInto(window, "exclusionBuffer", QStringLiteral("50"));
    clickButton(window, "addExclusion");
    auto* exclusions = child<QListWidget>(window, QStringLiteral("exclusionList"));
    ASSERT_EQ(exclusions->count(), 2);
    EXPECT_EQ(exclusions->item(0)->text(), "slope above 4");
    EXPECT_EQ(exclusions->item(1)->text(), "river.geojson, within 50 m");
    chooseEntry(window, "combineMethod", 2);
    typeInto(window, "owaAttitudeValue", QStringLiteral("2"));
    tickGroup(window, "classesBox");
    const QStringList labels = {"sehr gering", "gering", "mittel", "gut", "sehr gut"};
    typeInto(window, "classLabels", labels.join(QStringLiteral("; ")));
    EXPECT_EQ(child<QSpinBox>(window, QStringLiteral("classCount"))->value(), 5);
    tickGroup(window, "sitesBox");
    typeInto(window, "sitesHectares", QStringLiteral("1"));
    keepPicture(window, QStringLiteral("decision-window.png"));

    clickButton(window, "runDecision"); // returns once the study has run
    EXPECT_FALSE(visibleWindow<QMessageBox>()) << "a message box over the decision window";
    const QString status = child<QLabel>(window, QStringLiteral("decisionStatus"))->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("Written: "))) << status.toStdString();
    const std::vector<std::string> names = layerNames();
    ASSERT_GE(names.size(), 3U);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 3),
              (std::vector<std::string>{"study_sites", "study_classes", "study"}));

    // The classified map in its own colours, its legend the class labels.
    m_window.mapView()->repaint();
    QApplication::processEvents();
    auto* legend = qobject_cast<LayerLegendDelegate*>(list->itemDelegate());
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->legendClasses(1), labels + QStringList{QStringLiteral("excluded")});
    EXPECT_EQ(m_window.application()->focusMap()->layers()[1]->rendererKind(), raster::RendererKind::ClassColors);
    list->viewport()->update();
    QApplication::processEvents();
    keepPicture(&m_window, QStringLiteral("decision-classified-map.png"));

    AreaTableWindow* areas = window->areaTableWindow();
    ASSERT_NE(areas, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(areas));
    QTableWidget* table = areas->table();
    ASSERT_EQ(table->rowCount(), 7);
    long long cells = 0;
    for (int r = 0; r < table->rowCount(); ++r) {
        cells += table->item(r, 4)->text().toLongLong();
    }
    EXPECT_EQ(cells, static_cast<long long>(testing::kSampleColumns) * testing::kSampleRows);
    EXPECT_EQ(table->item(0, 1)->text(), "sehr gering");
    EXPECT_EQ(table->item(5, 1)->text(), "excluded");
    EXPECT_GT(table->item(5, 4)->text().toLongLong(), 0);
    EXPECT_EQ(table->item(6, 1)->text(), "no data");
    clickButton(areas, "copyAreaTable");
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(QStringLiteral("Class\tLabel\tFrom\tTo\tCells")));
    keepPicture(areas, QStringLiteral("decision-area-table.png"));

    const QString saved = QString::fromStdString(m_study.file("decided.json").string());
    ASSERT_NO_FATAL_FAILURE(
        clickAnsweringFileDialog(window, "saveDecisionAnalysis", "the decision's save dialog", saved));
    const QString source = qEnvironmentVariable("TAVIMO_SOURCE_DIR");
    QProcess schema;
    schema.start(QStringLiteral("python3"), {source + QStringLiteral("/tests/schema/validate_analysis_files.py"),
                                             source + QStringLiteral("/schema/analysis.schema.json"), saved});
    ASSERT_TRUE(schema.waitForFinished(30000));
    EXPECT_EQ(schema.exitCode(), 0) << schema.readAll().toStdString();

    // The window's outputs aside, then `tavimo run` on the saved file.
    const std::vector<std::string> outputs = {"study.tif", "study_classes.tif", "study_areas.csv", "study_sites.gpkg"};
    const auto aside = m_study.folder() / "window";
    std::filesystem::create_directory(aside);
    for (const auto& name : outputs) {
        std::filesystem::rename(m_study.file(name), aside / name);
        // The class raster's names live in GDAL's side file.
        if (std::filesystem::exists(m_study.file(name + ".aux.xml"))) {
            std::filesystem::rename(m_study.file(name + ".aux.xml"), aside / (name + ".aux.xml"));
        }
    }
    QProcess run;
    run.start(QStringLiteral(TAVIMO_RUN_PROGRAM), {QStringLiteral("run"), QStringLiteral("--quiet"), saved});
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    for (const char* raster : {"study.tif", "study_classes.tif"}) {
        SCOPED_TRACE(raster);
        EXPECT_EQ(testing::readCells(m_study.file(raster)), testing::readCells(aside / raster));
    }
    EXPECT_EQ(fileText(m_study.file("study_areas.csv")), fileText(aside / "study_areas.csv"));
    const std::vector<std::string> sites = siteLines(m_study.file("study_sites.gpkg"));
    EXPECT_FALSE(sites.empty());
    EXPECT_EQ(sites, siteLines(aside / "study_sites.gpkg"));
    window->close();
    areas->close();
}

// The same window from the menu bar; Cancel in the run's progress leaves no output behind and
// the map as it was, and the window says so.
TEST_F(RealWindowTest, CancelInTheDecisionRunLeavesNothingAndSaysSo)
{
    m_window.application()->setProgressMonitorFactory([this](const std::string& title) {
        return std::make_unique<WorkUntilCancelled>(progressDialogFactory(&m_window)(title));
    });
    const std::filesystem::path analysisFile = m_study.file("study.json");
    std::ofstream(analysisFile) << R"({"version": 1,
      "criteria": [{"descriptor": "slope", "raster": "slope.tif"}, {"descriptor": "land use", "raster": "landuse.tif"}],
      "judgements": {"pairs": [{"row": "slope", "col": "land use", "value": 3}]},
      "output": {"raster": "study.tif"}})";
    const std::vector<std::string> before = layerNames();

    QMenuBar* bar = m_window.menuBar();
    QAction* analysisMenu = nullptr;
    for (QAction* action : bar->actions()) {
        if (action->text() == QStringLiteral("&Analysis")) {
            analysisMenu = action;
        }
    }
    ASSERT_NE(analysisMenu, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(analysisMenu).center());
    QElapsedTimer waited;
    waited.start();
    while (!visibleWindow<QMenu>() && waited.elapsed() < 5000) {
        QTest::qWait(20);
    }
    auto* menu = static_cast<QMenu*>(visibleWindow<QMenu>());
    ASSERT_NE(menu, nullptr);
    QAction* decision = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("Decision...")) {
            decision = action;
        }
    }
    ASSERT_NE(decision, nullptr);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(decision).center());
    auto* window = qobject_cast<DecisionWindow*>(visibleWindowNamed(QStringLiteral("decisionWindow")));
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_FALSE(child<QAbstractButton>(window, QStringLiteral("runDecision"))->isEnabled())
        << "Run before an analysis file is open";

    ASSERT_NO_FATAL_FAILURE(openAnalysisIn(window, QString::fromStdString(analysisFile.string())));
    tickGroup(window, "classesBox");

    ModalScript cancel;
    cancel.then(
        "the run's progress", [] { return visibleWindowNamed(kProgressDialogObjectName); },
        [](QWidget* progress) {
            keepPicture(progress, QStringLiteral("decision-progress.png"));
            auto* button = progress->findChild<QAbstractButton*>();
            ASSERT_NE(button, nullptr);
            QTest::mouseClick(button, Qt::LeftButton);
        });
    cancel.start();
    clickButton(window, "runDecision"); // returns once the run has come back
    QApplication::processEvents();
    ASSERT_TRUE(cancel.done()) << cancel.failure();
    EXPECT_EQ(child<QLabel>(window, QStringLiteral("decisionStatus"))->text(),
              "The run was cancelled. Nothing was written.");
    EXPECT_FALSE(visibleWindow<QMessageBox>());
    EXPECT_EQ(layerNames(), before);
    for (const char* output : {"study.tif", "study_classes.tif", "study_areas.csv"}) {
        EXPECT_FALSE(std::filesystem::exists(m_study.file(output))) << output;
    }
    for (const auto& entry : std::filesystem::directory_iterator(m_study.folder())) {
        EXPECT_NE(entry.path().filename().string().front(), '.') << "left behind: " << entry.path();
    }
    window->close();
}

// The decision window as a German analyst runs it, opened after the language is set (the
// map's own window was made before): its settings, its status and the class map's legend in
// German, the excluded cells named "ausgeschlossen" beside the analyst's own labels.
TEST_F(RealWindowTest, TheDecisionWindowRunsAStudyInGerman)
{
    // German until the test ends, however it ends: the next tests are English.
    struct German {
        German() { QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany)); }
        ~German()
        {
            QCoreApplication::removeTranslator(&translator);
            QLocale::setDefault(before);
        }
        QLocale before;
        QTranslator translator;
    } german;
    ASSERT_TRUE(german.translator.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("tavimo"),
                                       QStringLiteral("_"), QStringLiteral(TAVIMO_TEST_TRANSLATIONS)));
    ASSERT_TRUE(QCoreApplication::installTranslator(&german.translator));
    const QString analysisFile = QString::fromStdString(m_study.file("studie.json").string());
    std::ofstream(analysisFile.toStdString()) << R"({"version": 1,
      "criteria": [{"descriptor": "slope", "raster": "slope.tif"}, {"descriptor": "land use", "raster": "landuse.tif"}],
      "judgements": {"pairs": [{"row": "slope", "col": "land use", "value": 3}]},
      "output": {"raster": "studie.tif"}})";

    DecisionWindow* window = m_window.showDecisionWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(window->windowTitle(), "Entscheidung");
    ASSERT_NO_FATAL_FAILURE(openAnalysisIn(window, analysisFile));

    excludeSteepSlopes(window);
    auto* exclusions = child<QListWidget>(window, QStringLiteral("exclusionList"));
    ASSERT_EQ(exclusions->count(), 1);
    EXPECT_EQ(exclusions->item(0)->text(), "slope über 4");
    tickGroup(window, "classesBox");
    const QStringList labels = {"sehr gering", "gering", "mittel", "gut", "sehr gut"};
    typeInto(window, "classLabels", labels.join(QStringLiteral("; ")));

    clickButton(window, "runDecision"); // returns once the study has run
    EXPECT_FALSE(visibleWindow<QMessageBox>()) << "a message box over the decision window";
    const QString status = child<QLabel>(window, QStringLiteral("decisionStatus"))->text();
    EXPECT_TRUE(status.startsWith(QStringLiteral("Geschrieben: "))) << status.toStdString();
    keepPicture(window, QStringLiteral("decision-window-run-de.png"));

    const std::vector<std::string> names = layerNames();
    const auto classes = std::find(names.begin(), names.end(), "studie_classes");
    ASSERT_NE(classes, names.end());
    m_window.mapView()->repaint();
    QApplication::processEvents();
    auto* legend = qobject_cast<LayerLegendDelegate*>(m_window.layerList()->itemDelegate());
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->legendClasses(static_cast<int>(classes - names.begin())),
              labels + QStringList{QStringLiteral("ausgeschlossen")});
    m_window.layerList()->viewport()->update();
    QApplication::processEvents();
    EXPECT_GE(m_window.layerList()->viewport()->width(),
              LayerLegendDelegate::legendWidth(m_window.layerList()->fontMetrics()))
        << "\"keine Daten\" cut beside the ramps";
    keepPicture(&m_window, QStringLiteral("decision-classified-map-de.png"));

    if (AreaTableWindow* areas = window->areaTableWindow()) {
        areas->close();
    }
    window->close();
}

// Prepare criterion... from the toolbar, on a layer the user selects: with the mouse and the
// keyboard in the window's own modal loop, a criterion from the sample's terrain model (its
// slope, sigmoidal falling to 10°) and one from its road lines (distance on the terrain's grid,
// linear falling to 600 m), each drawn over its histogram. Step 1 offers both; the wizard's
// result and `tavimo run` on the analysis it saved are the same, cell for cell.
class PrepareCriterionTest : public RealWindowTest {
protected:
    // Clicks the layer's row in the layer list and "Prepare criterion..." on the toolbar; the
    // script then runs in the window.
    void prepare(const QString& layer, ModalScript& script)
    {
        QTreeView* list = m_window.layerList();
        int row = -1;
        for (int i = 0; i < m_window.layerModel()->rowCount(); ++i) {
            if (m_window.layerModel()->data(m_window.layerModel()->index(i), Qt::DisplayRole).toString() == layer) {
                row = i;
            }
        }
        ASSERT_GE(row, 0) << layer.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(m_window.layerModel()->index(row)).topLeft() + QPoint(60, 8));
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        ASSERT_EQ(m_window.selectedRow(), row);
        auto* tools = m_window.findChild<QToolBar*>(QStringLiteral("mapToolBar"));
        ASSERT_NE(tools, nullptr);
        QAction* action = m_window.findChild<QAction*>(QStringLiteral("prepareCriterion"));
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        script.start();
        QTest::mouseClick(tools->widgetForAction(action), Qt::LeftButton);
        QApplication::processEvents();
        ASSERT_TRUE(script.done()) << script.failure();
    }

    // Picks an entry of a closed combo box with the arrow keys, as on the keyboard.
    static void choose(QWidget* window, const char* name, const QString& entry)
    {
        auto* box = child<QComboBox>(window, QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        ASSERT_GE(box->findText(entry), 0) << entry.toStdString();
        box->setFocus();
        while (box->currentIndex() > box->findText(entry)) {
            QTest::keyClick(box, Qt::Key_Up);
        }
        while (box->currentIndex() < box->findText(entry)) {
            QTest::keyClick(box, Qt::Key_Down);
        }
        EXPECT_EQ(box->currentText(), entry);
    }

    static void typeNumber(QWidget* window, const char* name, const QString& number)
    {
        auto* box = child<QDoubleSpinBox>(window, QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, number);
        QTest::keyClick(box, Qt::Key_Tab); // Return would press the window's Ok
    }

    static void expectCurveOverHistogram(QWidget* window, double lowest, double highest)
    {
        auto* view = child<ScoreCurveView>(window, QStringLiteral("scoreCurve"));
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(view->histogram().counts.empty());
        ASSERT_FALSE(view->curve().empty());
        EXPECT_EQ(view->curve().front().y(), highest) << "falling: the best score at the lowest value";
        EXPECT_EQ(view->curve().back().y(), lowest);
        for (const QPointF& point : view->curve()) {
            EXPECT_EQ(point.y(), std::round(point.y())) << "the stored scores are whole numbers";
        }
        EXPECT_TRUE(child<QLabel>(window, QStringLiteral("parameterProblem"))->text().isEmpty())
            << child<QLabel>(window, QStringLiteral("parameterProblem"))->text().toStdString();
    }

    static void clickOk(QWidget* window)
    {
        auto* buttons = window->findChild<QDialogButtonBox*>();
        ASSERT_NE(buttons, nullptr);
        QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }
};

TEST_F(PrepareCriterionTest, CriteriaFromATerrainModelAndRoadLinesGiveTheWizardsResultThroughTavimoRun)
{
    const auto onTopPrepare = onTop(QStringLiteral("prepareCriterion"));
    ModalScript slope;
    slope.then("the window on the terrain model", onTopPrepare, [](QWidget* window) {
        choose(window, "criterionSource", QStringLiteral("Slope of the terrain in degrees"));
        choose(window, "scoringMethod", QStringLiteral("Fuzzy sigmoidal"));
        EXPECT_TRUE(child<QAbstractButton>(window, QStringLiteral("falling"))->isChecked());
        typeNumber(window, "fallingFrom", QStringLiteral("0"));
        typeNumber(window, "fallingTo", QStringLiteral("10"));
        expectCurveOverHistogram(window, 1, 5);
        keepPicture(window, QStringLiteral("prepare-criterion-slope.png"));
        clickOk(window);
    });
    prepare(QStringLiteral("elevation"), slope);
    ASSERT_EQ(layerNames().front(), "elevation score");

    ModalScript distance;
    distance.then("the window on the roads", onTopPrepare, [](QWidget* window) {
        EXPECT_EQ(child<QComboBox>(window, QStringLiteral("criterionSource"))->currentText(),
                  QStringLiteral("Distance to the features"));
        EXPECT_EQ(child<QComboBox>(window, QStringLiteral("studyGrid"))->findText(QStringLiteral("elevation score")), -1)
            << "a criterion layer is no grid of its own";
        choose(window, "studyGrid", QStringLiteral("elevation"));
        typeNumber(window, "fallingFrom", QStringLiteral("0"));
        typeNumber(window, "fallingTo", QStringLiteral("600"));
        expectCurveOverHistogram(window, 1, 5);
        keepPicture(window, QStringLiteral("prepare-criterion-distance.png"));
        clickOk(window);
    });
    prepare(QStringLiteral("roads"), distance);
    ASSERT_EQ(layerNames().front(), "roads score");
    const auto roads = std::dynamic_pointer_cast<gis::RasterLayer>(m_window.layerModel()->layerAt(0));
    ASSERT_TRUE(roads && roads->valid());
    EXPECT_EQ(roads->raster()->properties().pixelType, host::kPixelUnsigned8);
    EXPECT_NE(roads->preparation().fields.find("\"distance\""), std::string::npos);

    // The map document keeps how they were made.
    const QString document = QString::fromStdString(m_study.file("prepared.tmap").string());
    m_window.saveMapDocument(document);
    m_window.openMapDocument(document);
    const auto reopened = std::dynamic_pointer_cast<gis::RasterLayer>(m_window.layerModel()->layerAt(0));
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->preparation().fields, roads->preparation().fields);
    EXPECT_EQ(reopened->preparation().gridRaster, roads->preparation().gridRaster);

    testing::WizardRun wizard;
    wizard.criteria = QStringList{"elevation score", "roads score"};
    wizard.judgements = {{1, 2, "3"}};
    wizard.analysisPath = QString::fromStdString(m_study.file("prepared.json").string());
    ModalScript script;
    testing::scriptWizard(script, wizard);
    runWizard(script);
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_TRUE(wizard.step1Layers.contains(QStringLiteral("elevation score")));
    EXPECT_TRUE(wizard.step1Layers.contains(QStringLiteral("roads score")));
    EXPECT_FALSE(wizard.step1Layers.contains(QStringLiteral("elevation"))) << "a Float32 raster is no criterion";
    ASSERT_EQ(layerNames().front(), "ahpResult1");
    const auto result = std::dynamic_pointer_cast<gis::RasterLayer>(m_window.layerModel()->layerAt(0));

    std::ifstream saved(m_study.file("prepared.json"));
    const std::string text((std::istreambuf_iterator<char>(saved)), std::istreambuf_iterator<char>());
    for (const char* field : {"\"slope\"", "\"distance\"", "\"round\": true", "\"like\": \"elevation.tif\""}) {
        EXPECT_NE(text.find(field), std::string::npos) << field << " in " << text;
    }
    QProcess run;
    run.start(QStringLiteral(TAVIMO_RUN_PROGRAM), {QStringLiteral("run"), QStringLiteral("--quiet"),
                                                   QString::fromStdString(m_study.file("prepared.json").string())});
    ASSERT_TRUE(run.waitForFinished(60000));
    ASSERT_EQ(run.exitCode(), 0) << run.readAllStandardError().toStdString();
    const auto runCells = testing::readCells(m_study.file("prepared.tif"));
    const auto wizardCells = testing::readCells(result->dataSource());
    ASSERT_EQ(runCells.size(), wizardCells.size());
    std::size_t differences = 0;
    for (std::size_t cell = 0; cell < runCells.size(); ++cell) {
        if (std::memcmp(&runCells[cell], &wizardCells[cell], sizeof(double)) != 0 && ++differences <= 5) {
            ADD_FAILURE() << "cell " << cell << ": " << wizardCells[cell] << " in the wizard's result, "
                          << runCells[cell] << " in tavimo run's";
        }
    }
    EXPECT_EQ(differences, 0u);
    keepPicture(&m_window, QStringLiteral("prepared-criteria-result.png"));
}

// The tables of Prepare criterion..., typed into as a user does: a land-use code table with a
// score that is no number is refused in the window's words and draws no curve; put right, the
// curve steps as the table says; a curve whose points do not ascend is refused in the analysis
// file's words. Cancel adds nothing and writes nothing.
TEST_F(PrepareCriterionTest, TablesAreReadAsTypedAndAFaultIsSaidWhereItIs)
{
    // Clicks the cell, opens its editor with F2, replaces what it holds and leaves it with Tab.
    const auto typeCell = [](QTableWidget* table, int row, int column, const QString& text) {
        table->scrollTo(table->model()->index(row, column));
        const QRect cell = table->visualRect(table->model()->index(row, column));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::keyClick(table, Qt::Key_F2);
        QLineEdit* editor = nullptr;
        for (auto* field : table->findChildren<QLineEdit*>()) {
            editor = field->isVisible() ? field : editor;
        }
        ASSERT_NE(editor, nullptr) << "no editor open on the cell " << row << ", " << column;
        editor->selectAll();
        QTest::keyClick(editor, Qt::Key_Backspace);
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Tab); // Return would press the window's Ok
        QApplication::processEvents();
    };
    const auto problem = [](QWidget* window) {
        return child<QLabel>(window, QStringLiteral("parameterProblem"))->text().toStdString();
    };
    const std::filesystem::path landuseScores = m_study.file("landuse_score.tif");
    ModalScript script;
    script.then("the window on the land use", onTop(QStringLiteral("prepareCriterion")), [&](QWidget* window) {
        choose(window, "scoringMethod", QStringLiteral("Reclassification table"));
        auto* table = child<QTableWidget>(window, QStringLiteral("reclassTable"));
        ASSERT_NE(table, nullptr);
        ASSERT_EQ(table->rowCount(), 2) << "two rows to start from";
        for (int column = 0; column < 4; ++column) {
            typeCell(table, 0, column, QString());
        }
        typeCell(table, 0, 0, QStringLiteral("1"));
        typeCell(table, 0, 3, QStringLiteral("x"));
        EXPECT_EQ(problem(window), "Row 1: the score \"x\" is no number; write a number or nodata.");
        EXPECT_TRUE(child<ScoreCurveView>(window, QStringLiteral("scoreCurve"))->curve().empty());
        typeCell(table, 0, 3, QStringLiteral("5"));
        typeCell(table, 1, 1, QStringLiteral("2"));
        typeCell(table, 1, 2, QString());
        typeCell(table, 1, 3, QStringLiteral("3"));
        auto* other = child<QLineEdit>(window, QStringLiteral("otherScore"));
        other->selectAll();
        QTest::keyClicks(other, QStringLiteral("1"));
        EXPECT_EQ(problem(window), "");
        const auto& curve = child<ScoreCurveView>(window, QStringLiteral("scoreCurve"))->curve();
        ASSERT_FALSE(curve.empty());
        EXPECT_EQ(curve.front().y(), 5) << "code 1";
        EXPECT_EQ(curve.back().y(), 3) << "codes from 2";
        keepPicture(window, QStringLiteral("prepare-criterion-table.png"));

        choose(window, "scoringMethod", QStringLiteral("Piecewise linear"));
        auto* points = child<QTableWidget>(window, QStringLiteral("curvePoints"));
        typeCell(points, 1, 0, QStringLiteral("0"));
        EXPECT_EQ(problem(window), "landuse: field \"standardise\": the points must ascend in x: point 2 (x = 0) "
                                   "does not come after point 1 (x = 1)");
        QTest::mouseClick(window->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
    });
    const std::vector<std::string> before = layerNames();
    prepare(QStringLiteral("landuse"), script);
    EXPECT_EQ(layerNames(), before);
    EXPECT_FALSE(std::filesystem::exists(landuseScores));
}

} // namespace
} // namespace tavimo::app
