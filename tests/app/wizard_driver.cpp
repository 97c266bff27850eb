/*
 * Queues the whole wizard session on a ModalScript before any window exists. A step pairs a
 * finder, which tells whether its window is ready, with an action that works the window's widgets
 * by object name. The fields set in WizardRun decide here which steps are queued, while the
 * actions later write what they see into the same object. The queue follows the order in which
 * windows appear, because a click that opens a modal window returns only after that window closes,
 * and the next steps run inside it.
 */
#include "wizard_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace tavimo::app::testing {

namespace {

const QString kStep1 = QStringLiteral("frm_ahpCritDef");
const QString kStep2 = QStringLiteral("frm_ahpCritWeights");
const QString kSensitivity = QStringLiteral("frm_ahpSensitivity");

// The window named name, once it is visible and nothing modal lies over it.
ModalScript::Find windowOnTop(const QString& name)
{
    // The name is copied into the finder, which is called after this function has returned. While
    // the value prompt lies over step 2, activeModal() is the prompt, so a step that waits for
    // step 2 is held back.
    return [name]() -> QWidget* {
        QWidget* window = visibleWindowNamed(name);
        return window && activeModal() == window ? window : nullptr;
    };
}

// click() runs the connected slots before it returns, so this call lasts as long as a modal window
// it opens. A button that is not found is passed over silently and shows only in what follows.
void click(QWidget* window, const char* button)
{
    auto* control = child<QAbstractButton>(window, QString::fromLatin1(button));
    if (control) {
        control->click();
    }
}

// Cell (row, column) lands at index row * columnCount + column: with 3 columns, row 1, column 2 is
// index 5. A cell without an item adds an empty string, so the later ones keep their index.
QStringList gridTexts(QTableWidget* grid)
{
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row) {
        for (int column = 0; column < grid->columnCount(); ++column) {
            const QTableWidgetItem* item = grid->item(row, column);
            texts << (item ? item->text() : QString());
        }
    }
    return texts;
}

// Typed into the name field as a user does (in an open dialog too): QFileDialog::selectFile leaves the field alone
// once it has the keyboard focus.
void fillSaveDialog(ModalScript& script, const std::string& what, const QString& path)
{
    // The action returns true only when the dialog has gone. It returns false if the name field is
    // not found or accept() left the dialog open.
    script.retry(
        what, [] { return visibleWindow<QFileDialog>(); },
        [path](QWidget* window) {
            auto* dialog = qobject_cast<QFileDialog*>(window);
            auto* name = child<QLineEdit>(dialog, QStringLiteral("fileNameEdit"));
            if (!name) {
                return false;
            }
            name->setText(path);
            // QFileDialog::accept is protected; as a QDialog it is the user's "Save".
            static_cast<QDialog*>(dialog)->accept();
            return !dialog->isVisible();
        });
}

} // namespace

// Paths, flags and judgements must be set before this call, since they decide which steps exist.
// The actions hold run by reference, so it has to outlive the script.
void scriptWizard(ModalScript& script, WizardRun& run)
{
    script.then("step 1", windowOnTop(kStep1), [&run](QWidget* window) {
        auto* layers = child<QListWidget>(window, QStringLiteral("ListMapLayers"));
        if (!layers) {
            return;
        }
        for (int i = 0; i < layers->count(); ++i) {
            run.step1Layers << layers->item(i)->text();
        }
        // An analysis to open takes the place of the criteria: nothing is moved across and
        // NextButton is not pressed.
        if (!run.openedAnalysis.isEmpty()) {
            click(window, "cmdOpenAnalysis"); // opens step 2 with the grid filled
            return;
        }
        // Each name is looked up afresh because a move may change the list. A name that is not
        // listed is skipped, and of several equal ones the first is taken.
        for (const auto& name : run.criteria) {
            const auto found = layers->findItems(name, Qt::MatchExactly);
            if (!found.isEmpty()) {
                layers->setCurrentItem(found.first());
                click(window, "BtnLeftToRight");
            }
        }
        click(window, "NextButton"); // opens step 2 and returns when the wizard ends
    });

    if (!run.openedAnalysis.isEmpty()) {
        fillSaveDialog(script, "the analysis's open dialog", run.openedAnalysis);
        if (run.openedGroup) {
            script.then(
                "the group's notice", [] { return visibleWindow<QMessageBox>(QStringLiteral("Open analysis")); },
                [](QWidget* window) { qobject_cast<QMessageBox*>(window)->button(QMessageBox::Ok)->click(); });
        }
    }

    // Each judgement takes two steps: the key press in the first is still being handled while the
    // second answers the prompt. The judgement is copied into both.
    for (const auto& judgement : run.judgements) {
        script.then("step 2, cell " + std::to_string(judgement.row) + "," + std::to_string(judgement.column),
                    windowOnTop(kStep2), [judgement](QWidget* window) {
                        auto* grid = child<QTableWidget>(window, QStringLiteral("preferenceMatrixGrid"));
                        if (!grid) {
                            return;
                        }
                        // The key event carries no cell, so the current cell has to be set first.
                        grid->setCurrentCell(judgement.row, judgement.column);
                        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                        QApplication::sendEvent(grid, &enter); // returns once the prompt is answered
                    });
        script.then(
            "the value prompt", [] { return visibleWindow<QInputDialog>(QStringLiteral("set preference value")); },
            [judgement](QWidget* window) {
                auto* prompt = qobject_cast<QInputDialog*>(window);
                prompt->setTextValue(judgement.value);
                prompt->accept();
            });
    }

    // The grid is read before the click, so its texts show the judgements as entered.
    script.then("Compute", windowOnTop(kStep2), [&run](QWidget* window) {
        if (auto* grid = child<QTableWidget>(window, QStringLiteral("preferenceMatrixGrid"))) {
            run.gridTexts = gridTexts(grid);
        }
        click(window, "cmdCalcAhpWeights");
    });
    if (run.uncertaintyMap) {
        script.then("Sensitivity...", windowOnTop(kStep2),
                    [](QWidget* window) { click(window, "cmdShowSensitivityForm"); });
        script.then("the sensitivity window", windowOnTop(kSensitivity), [&run](QWidget* window) {
            if (auto* table = child<QTableWidget>(window, QStringLiteral("tableWeightIntervals"))) {
                const QStringList cells = gridTexts(table);
                for (int row = 0; row < table->rowCount(); ++row) {
                    // Cuts one row out of the flat list: with 4 columns, row 2 is cells 8 to 11.
                    run.sensitivityRows << cells.mid(row * table->columnCount(), table->columnCount()).join('\t');
                }
            }
            if (auto* box = child<QCheckBox>(window, QStringLiteral("checkUncertaintyMap"))) {
                // click() flips the box and emits clicked(), which setChecked() would not.
                box->click();
            }
            // Step 2 is on top again only once this window is closed, and the next step waits for
            // that.
            click(window, "cmdClose");
        });
    }
    if (!run.analysisPath.isEmpty()) {
        script.then("Save analysis", windowOnTop(kStep2), [&run](QWidget* window) {
            if (auto* report = child<QCheckBox>(window, QStringLiteral("checkReportFile"))) {
                // Set here as well as before "Ok", so both clicks see the same choice.
                report->setChecked(!run.reportPath.isEmpty());
            }
            click(window, "cmdSaveAnalysis");
        });
        fillSaveDialog(script, "the analysis's save dialog", run.analysisPath);
    }
    script.then("Ok", windowOnTop(kStep2), [&run](QWidget* window) {
        if (auto* weights = child<QPlainTextEdit>(window, QStringLiteral("MemoTextBox"))) {
            run.weightsText = weights->toPlainText();
        }
        if (auto* ratio = child<QLabel>(window, QStringLiteral("LabelCRatio"))) {
            run.consistencyText = ratio->text();
        }
        if (auto* report = child<QCheckBox>(window, QStringLiteral("checkReportFile"))) {
            report->setChecked(!run.reportPath.isEmpty());
        }
        click(window, "cmdCalcResultMap"); // asks for the report, then builds the map
    });
    // Same condition as the tick set in the "Ok" step, so a save dialog is awaited only where a
    // report was asked for.
    if (!run.reportPath.isEmpty()) {
        fillSaveDialog(script, "the report's save dialog", run.reportPath);
    }
}

} // namespace tavimo::app::testing
