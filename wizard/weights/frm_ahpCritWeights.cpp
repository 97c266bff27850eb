/*
 * Takes pairwise preference values in a grid, computes criteria weights and a consistency ratio
 * from them, and writes the result map, a report or an analysis file. init loads the form, fits
 * the grid to the session's criteria and applies judgements left by presetJudgements, which must
 * come first. m_preferences holds the judgements: the visible grid is redrawn from it and edits
 * flow back into it. Compute reads it into the session's prefMatrix and ahpResult and keeps a copy
 * in m_judged for the sampling; Ok is refused until that has succeeded. m_judgedSinceSave decides
 * whether leaving asks first.
 */
#include "wizard/weights/frm_ahpCritWeights.h"

#include "analysis/ahp_result_view.h"
#include "analysis/decision_text.h"
#include "analysis/group_report.h"
#include "analysis/number_text.h"
#include "analysis/preference_value.h"
#include "analysis/report_file.h"
#include "analysis/saved_analysis.h"
#include "analysis/report_text.h"
#include "analysis/result_naming.h"
#include "analysis/result_texts.h"
#include "core/ahp.h"
#include "dialogs/frm_aboutExt.h"
#include "dialogs/frm_prefDescriptors.h"
#include "files/staged_file.h"
#include "input/text_file.h"
#include "state/analysis_state.h"
#include "state/dialog_slots.h"
#include "ui/event_handler.h"
#include "ui/flex_grid.h"
#include "ui/form_instance.h"
#include "resources/help_page.h"
#include "ui/message_box.h"
#include "ui/mnemonics.h"
#include "ui/text_box.h"
#include "ui/text_width.h"
#include "wizard/weights/focus_map.h"
#include "wizard/weights/frm_ahpConsistency.h"
#include "wizard/weights/frm_ahpResults.h"
#include "wizard/weights/frm_ahpSensitivity.h"
#include "wizard/weights/result_map.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <exception>
#include <stdexcept>

namespace tavimo::wizard {

namespace {

// Selection background while the prompt for a cell is open, and the one it goes back to
// afterwards.
const QColor kMarkingColour(0, 0, 255);
const QColor kUnmarkedColour(255, 255, 255);

QPushButton* button(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    // Enter belongs to the grid (it edits the current cell): no button is the default.
    button->setAutoDefault(false);
    return button;
}

// Descriptors, cell texts and exception messages are std::string; fromStdString reads them as
// UTF-8. A local variable named text hides this helper within its scope.
QString text(const std::string& text)
{
    return QString::fromStdString(text);
}

} // namespace

frm_ahpCritWeights::frm_ahpCritWeights() : Form(QStringLiteral("frm_ahpCritWeights")) {}

// Builds the window and connects its signals. The layouts make the controls children of the
// window, so members are kept only for those that other methods need. No judgement is filled in
// here; init does that once the controls exist.
void frm_ahpCritWeights::createControls(QDialog& window)
{
    window.setWindowTitle(QCoreApplication::translate("frm_ahpCritWeights", "AHP - calculate weights - step 2 of 2"));

    auto* matrixFrame = new QGroupBox(QCoreApplication::translate("frm_ahpCritWeights", "Set preference matrix"));
    preferenceMatrixGrid = new ui::FlexGrid;
    preferenceMatrixGrid->setObjectName(QStringLiteral("preferenceMatrixGrid"));
    preferenceMatrixGrid->setMinimumSize(520, 170);
    // The arrow keys move between cells; Tab goes on to the buttons, as in any dialog.
    preferenceMatrixGrid->setTabKeyNavigation(false);
    auto* setPrefTable = button("cmdSetPrefTable", QCoreApplication::translate("frm_ahpCritWeights", "Pref. table"));
    auto* compute = button("cmdCalcAhpWeights", QCoreApplication::translate("frm_ahpCritWeights", "Compute"));
    auto* matrixButtons = new QHBoxLayout;
    matrixButtons->addStretch();
    matrixButtons->addWidget(setPrefTable);
    matrixButtons->addWidget(compute);
    auto* matrixLayout = new QVBoxLayout(matrixFrame);
    matrixLayout->addWidget(preferenceMatrixGrid, 1);
    matrixLayout->addLayout(matrixButtons);

    auto* resultsFrame = new QGroupBox(QCoreApplication::translate("frm_ahpCritWeights", "AHP results"));
    resultsFrame->setObjectName(QStringLiteral("frameAhpResults"));
    auto* weightsLabel = new QLabel(QCoreApplication::translate("frm_ahpCritWeights", "Weights:"));
    weightsLabel->setObjectName(QStringLiteral("Label1"));
    MemoTextBox = new ui::TextBox;
    MemoTextBox->setObjectName(QStringLiteral("MemoTextBox"));
    MemoTextBox->setReadOnly(true);
    MemoTextBox->setMinimumHeight(90);
    LabelCRatio = new QLabel(QCoreApplication::translate("frm_ahpCritWeights", "CR: n. def."));
    LabelCRatio->setObjectName(QStringLiteral("LabelCRatio"));
    LabelCRatio->setMinimumWidth(120);
    auto* details = button("cmdShowAhpResultsForm", QCoreApplication::translate("frm_ahpCritWeights", "Details..."));
    m_consistencyButton = button("cmdShowConsistencyForm",
                                 QCoreApplication::translate("frm_ahpCritWeights", "Consistency..."));
    // Stays hidden until showConsistencyHint finds something to suggest.
    m_consistencyButton->setVisible(false);
    m_sensitivityButton = button("cmdShowSensitivityForm",
                                 QCoreApplication::translate("frm_ahpCritWeights", "Sensitivity..."));
    // Sampling needs m_judged, which a successful "Compute" fills; that is where the button is
    // enabled.
    m_sensitivityButton->setEnabled(false);
    auto* resultButtons = new QHBoxLayout;
    resultButtons->addWidget(m_consistencyButton);
    resultButtons->addWidget(m_sensitivityButton);
    resultButtons->addWidget(details);
    auto* weightsColumn = new QVBoxLayout;
    weightsColumn->addWidget(weightsLabel);
    weightsColumn->addWidget(MemoTextBox);
    auto* ratioColumn = new QVBoxLayout;
    // An empty space as high as the "Weights:" label puts the CR beside the top of the weights
    // box.
    ratioColumn->addSpacing(weightsLabel->sizeHint().height());
    ratioColumn->addWidget(LabelCRatio);
    ratioColumn->addStretch();
    ratioColumn->addLayout(resultButtons);
    auto* resultsLayout = new QHBoxLayout(resultsFrame);
    resultsLayout->addLayout(weightsColumn, 1);
    resultsLayout->addLayout(ratioColumn);

    // One line that says what became of input the grid did not take as typed, or of a
    // cancelled "Ok": no box to click away.
    m_labelNotice = new QLabel;
    m_labelNotice->setObjectName(QStringLiteral("LabelNotice"));
    m_labelNotice->setStyleSheet(QStringLiteral("color: #9c5700;"));
    m_labelNotice->setVisible(false);

    checkReportFile = new QCheckBox(QCoreApplication::translate("frm_ahpCritWeights", "Create report file"));
    checkReportFile->setObjectName(QStringLiteral("checkReportFile"));
    checkReportFile->setChecked(true);

    auto* about = button("cmdAbout", QCoreApplication::translate("frm_ahpCritWeights", "About..."));
    auto* saveAnalysis = button("cmdSaveAnalysis",
                                QCoreApplication::translate("frm_ahpCritWeights", "Save analysis..."));
    auto* previous = button("cmdPreviousForm", QCoreApplication::translate("frm_ahpCritWeights", "< Previous"));
    auto* cancel = button("cmdcancel", QCoreApplication::translate("frm_ahpCritWeights", "Cancel"));
    auto* ok = button("cmdCalcResultMap", QCoreApplication::translate("frm_ahpCritWeights", "Ok"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(about);
    buttons->addWidget(saveAnalysis);
    auto* help = button("cmdHelp", QCoreApplication::translate("frm_ahpCritWeights", "Help"));
    buttons->addWidget(help);
    buttons->addStretch();
    buttons->addWidget(previous);
    buttons->addWidget(cancel);
    buttons->addWidget(ok);

    auto* layout = new QVBoxLayout(&window);
    // The stretch factor gives extra window height to the matrix; the results frame keeps its own.
    layout->addWidget(matrixFrame, 1);
    layout->addWidget(resultsFrame);
    // Shown only while the last computed CR is above 0.1.
    m_consistencyHint = new QLabel(QCoreApplication::translate(
        "frm_ahpCritWeights", "CR is above 0.1: Consistency... shows which judgements to revise, and by how much."));
    m_consistencyHint->setObjectName(QStringLiteral("LabelConsistencyHint"));
    m_consistencyHint->setVisible(false);
    layout->addWidget(m_consistencyHint);
    layout->addWidget(m_labelNotice);
    layout->addWidget(checkReportFile);
    layout->addLayout(buttons);

    // Alt+letter for every button, the ones that drive the step first; Cancel has Escape too.
    ui::giveMnemonics({compute, ok, previous, setPrefTable, details, m_consistencyButton, m_sensitivityButton,
                       saveAnalysis, about, help, checkReportFile, cancel});

    using ui::handler;
    // A newly built window starts without judgements, criteria or group. The empty m_gridCriteria
    // makes InitPrefMatrixGrid set the grid up from nothing instead of taking it for unchanged.
    m_preferences = analysis::PreferenceGrid();
    m_gridCriteria.clear();
    m_group.clear();
    // This signal also comes when the program itself fills the grid; takeGridText tells the two
    // cases apart by m_showingGrid.
    QObject::connect(preferenceMatrixGrid, &QTableWidget::cellChanged,
                     [this](int row, int col) { takeGridText(row, col); });
    QObject::connect(preferenceMatrixGrid, &ui::FlexGrid::dblClick, handler([this] { EditPreferenceCell(); }));
    QObject::connect(preferenceMatrixGrid, &ui::FlexGrid::keyPress, [this](int keyAscii) {
        // 13 is the carriage return, the code of the Enter key, so Enter does the same as a double
        // click.
        if (keyAscii == 13) {
            ui::runHandler([this] { EditPreferenceCell(); });
        }
    });
    QObject::connect(setPrefTable, &QPushButton::clicked, handler([this] { cmdSetPrefTableClick(); }));
    QObject::connect(compute, &QPushButton::clicked, handler([this] { cmdCalcAhpWeightsClick(); }));
    QObject::connect(details, &QPushButton::clicked, handler([this] { cmdShowAhpResultsFormClick(); }));
    QObject::connect(m_consistencyButton, &QPushButton::clicked, handler([this] { cmdShowConsistencyFormClick(); }));
    QObject::connect(m_sensitivityButton, &QPushButton::clicked, handler([this] { cmdShowSensitivityFormClick(); }));
    QObject::connect(saveAnalysis, &QPushButton::clicked, handler([this] { cmdSaveAnalysisClick(); }));
    QObject::connect(about, &QPushButton::clicked, handler([this] { cmdAboutClick(); }));
    QObject::connect(previous, &QPushButton::clicked, handler([this] { cmdPreviousFormClick(); }));
    QObject::connect(cancel, &QPushButton::clicked, handler([this] { cmdCancelClick(); }));
    QObject::connect(ok, &QPushButton::clicked, handler([this] { cmdCalcResultMapClick(); }));
    QObject::connect(help, &QPushButton::clicked, [] { resources::openUserGuide(QStringLiteral("step2")); });
}

// Clears the pointers without deleting, since the controls belong to the window. No method that
// touches a control may run after this until createControls has built new ones.
void frm_ahpCritWeights::releaseControls()
{
    preferenceMatrixGrid = nullptr;
    MemoTextBox = nullptr;
    LabelCRatio = nullptr;
    m_consistencyHint = nullptr;
    m_consistencyButton = nullptr;
    m_sensitivityButton = nullptr;
    checkReportFile = nullptr;
    m_labelNotice = nullptr;
}

// An empty text hides the line as well, so passing one is the way to take a notice back.
void frm_ahpCritWeights::showNotice(const QString& text)
{
    m_labelNotice->setText(text);
    m_labelNotice->setVisible(!text.isEmpty());
}

// Prepares the step each time it is opened from outside. The order matters: load needs m_pApp,
// because onLoad fetches the map through it, and what follows needs the controls. Judgements
// already entered survive through InitPrefMatrixGrid, while the computed state is reset, so the
// weights must be computed again before Ok works.
void frm_ahpCritWeights::init(std::shared_ptr<host::IApplication> pApp)
{
    m_pApp = std::move(pApp);
    load();
    InitPrefMatrixGrid(state::session().criteriaCount);
    m_weightsCalculated = false;
    MemoTextBox->setText(QString());
    m_guidance = {};
    // Runs after InitPrefMatrixGrid, which has given the grid its size and headers. Row 0 and
    // column 0 are those headers, so copying starts at 1, and the bounds checks leave cells alone
    // that the preset texts do not cover.
    if (m_presetTexts) {
        for (int r = 1; r < m_preferences.rows(); ++r) {
            for (int c = 1; c < m_preferences.cols(); ++c) {
                if (r < static_cast<int>(m_presetTexts->size()) && c < static_cast<int>((*m_presetTexts)[r].size())) {
                    m_preferences.setText(r, c, (*m_presetTexts)[r][c]);
                }
            }
        }
        // A preset is used once; a later init keeps what the user has made of it.
        m_presetTexts.reset();
        m_group = std::move(m_presetPeople);
        m_presetPeople.clear();
        // The texts as the grid holds them after the copy, not the preset itself, are the
        // reference that groupInForce compares with.
        m_groupTexts = m_preferences.texts();
        showNotice(QString()); // every judgement is the opened file's
        showPreferenceGrid();
        fitColumnsToTexts();
    }
    // Advice belongs to a computed matrix, so it is hidden until the next "Compute".
    m_consistencyHint->setVisible(false);
    m_consistencyButton->setVisible(false);
    m_sensitivityButton->setEnabled(false);
    m_addUncertaintyMap = false;
    // One line per weight, up to eight; the grid gets the room the screen has left.
    const int lines = std::clamp<int>(state::session().criteriaCount, 5, 8);
    // At least five lines are kept: 3 criteria give 5 lines, 6 give 6 and 20 give 8. The frame
    // counts twice, for the upper and the lower edge.
    MemoTextBox->setFixedHeight(lines * MemoTextBox->fontMetrics().lineSpacing() + 2 * MemoTextBox->frameWidth() + 12);
    preferenceMatrixGrid->setFocus();
    fitToContents();
}

// Only parks the texts and the people; nothing is shown until the next init takes them over. Texts
// are indexed like the grid, with headers in row 0 and column 0.
void frm_ahpCritWeights::presetJudgements(analysis::GridTexts texts, std::vector<analysis::PersonGrid> people)
{
    m_presetTexts = std::move(texts);
    m_presetPeople = std::move(people);
}

// The people count only while the grid still reads exactly as it did when their analysis was
// applied. One changed cell puts them out of force, and typing the old text back brings them in
// again, because texts are compared and no change is recorded.
const std::vector<analysis::PersonGrid>& frm_ahpCritWeights::groupInForce() const
{
    // The function returns a reference, so the empty case needs an object that outlives the call.
    static const std::vector<analysis::PersonGrid> kNobody;
    return !m_group.empty() && m_preferences.texts() == m_groupTexts ? m_group : kNobody;
}

void frm_ahpCritWeights::onLoad()
{
    // focusMapOf throws without an application, a map document or a focus map, so loading fails
    // then. The map is held until unloading, so later layer lookups of this step go to the same
    // map even if another becomes active.
    m_pFocusMap = focusMapOf(m_pApp);
    m_weightsCalculated = false;
}

// Asks only when there is something to lose. The flag is set by an accepted answer or an applied
// consistency change, and cleared by saving the analysis, by a report put in place and by
// unloading.
bool frm_ahpCritWeights::mayDiscardJudgements() const
{
    return !m_judgedSinceSave ||
           ui::askYesNo(QCoreApplication::translate("frm_ahpCritWeights", "Discard the preference values?"));
}

// Closing by the frame unloads this step alone; cmdCancelClick goes through CloseAhpWizard, which
// unloads step 1 too.
void frm_ahpCritWeights::onFrameClose()
{
    if (mayDiscardJudgements()) {
        unload();
    }
}

void frm_ahpCritWeights::cmdCancelClick()
{
    if (mayDiscardJudgements()) {
        CloseAhpWizard();
    }
}

void frm_ahpCritWeights::onUnload()
{
    m_judgedSinceSave = false;
    // The flag is left as it is: the next load and init clear it.
    m_pApp.reset();
    // Lets go of the host objects, so that a closed dialog does not keep the map alive.
    m_pFocusMap.reset();
}

// Fits the judgements to the first n criteria of the session. A criterion is identified by layer
// name and descriptor together, and their order counts in the comparison. When nothing differs,
// m_preferences stays untouched, so going back to step 1 and returning unchanged loses nothing.
void frm_ahpCritWeights::InitPrefMatrixGrid(int n)
{
    std::vector<analysis::CriterionIdentity> criteria;
    for (int i = 0; i < n; ++i) {
        // at() throws when the session lists fewer than n criteria.
        const state::CriterionRecord& criterion = state::session().criteriaList.at(static_cast<std::size_t>(i));
        criteria.push_back({criterion.layerName, criterion.descriptor});
    }
    QString notice;
    if (criteria != m_gridCriteria) {
        // Needs the old list and the new one at once, so m_gridCriteria is replaced only
        // afterwards.
        const analysis::CarriedJudgements carried = m_preferences.carryJudgements(m_gridCriteria, criteria);
        // With no earlier judgements, as at the first opening, there is nothing to report and the
        // notice stays empty.
        if (carried.kept + carried.dropped > 0) {
            notice = QCoreApplication::translate("frm_ahpCritWeights",
                                                 "The criteria changed: %1 judgements kept with their criteria, %2 "
                                                 "dropped with removed or renamed criteria, %3 to be entered in the "
                                                 "empty cells.")
                         .arg(carried.kept)
                         .arg(carried.dropped)
                         .arg(carried.toEnter);
        }
        m_gridCriteria = std::move(criteria);
    }
    showNotice(notice);
    showPreferenceGrid();
    fitColumnsToTexts();
}

// All columns keep one width, measured as three spaces before the text, but the widest of
// the headers and of the values decides it, so that short criterion names never clip a
// reciprocal such as 0.3333 (a typed value of seven digits counts too).
void frm_ahpCritWeights::fitColumnsToTexts()
{
    ui::FlexGrid& grid = *preferenceMatrixGrid;
    const QLocale locale = analysis::regionalLocale();
    int width = ui::textWidth(QStringLiteral("   ") + analysis::numberText(0.3333, locale), grid.font());
    // Row 0 and column 0 are included, so the criterion names count as well as the values.
    for (int r = 0; r < grid.rows(); ++r) {
        for (int c = 0; c < grid.cols(); ++c) {
            width = std::max(width, ui::textWidth(QStringLiteral("   ") + grid.textMatrix(r, c), grid.font()));
        }
    }
    for (int col = 0; col < grid.cols(); ++col) {
        grid.setColWidth(col, width);
    }
}

// Redraws every cell from m_preferences, headers included. Call it after each change to the
// judgements, since the grid does not follow by itself.
void frm_ahpCritWeights::showPreferenceGrid()
{
    ui::FlexGrid& grid = *preferenceMatrixGrid;
    // Filling cells raises cellChanged. Without the flag, takeGridText would write each text
    // straight back into m_preferences while it is being shown.
    m_showingGrid = true;
    grid.setRows(m_preferences.rows());
    grid.setCols(m_preferences.cols());
    for (int r = 0; r < m_preferences.rows(); ++r) {
        for (int c = 0; c < m_preferences.cols(); ++c) {
            grid.setTextMatrix(r, c, text(m_preferences.text(r, c)));
        }
    }
    m_showingGrid = false;
}

// Takes over a text changed in the visible grid as it stands, through setText. Answers from the
// prompt go through enterAnswer instead, which can refuse them. The bounds check covers a grid
// that is larger than m_preferences.
void frm_ahpCritWeights::takeGridText(int row, int col)
{
    if (!m_showingGrid && row < m_preferences.rows() && col < m_preferences.cols()) {
        m_preferences.setText(row, col, preferenceMatrixGrid->textMatrix(row, col).toStdString());
    }
}

// Prompts for the current cell's value. The cell is marked while the box is open, so the user sees
// which pair the question is about; cells that hold no judgement are passed over without a prompt.
void frm_ahpCritWeights::EditPreferenceCell()
{
    ui::FlexGrid& grid = *preferenceMatrixGrid;
    grid.setFocusRect(0);
    const int r = grid.row();
    const int c = grid.col();
    if (m_preferences.holdsJudgement(r, c)) {
        grid.setBackColorSel(kMarkingColour);
        const QString answer = ui::inputBox(
            analysis::preferencePromptText(text(m_preferences.text(r, 0)), r, text(m_preferences.text(0, c)), c),
            QCoreApplication::translate("frm_ahpCritWeights", "set preference value"), QString());
        grid.setBackColorSel(kUnmarkedColour);
        const QLocale locale = analysis::regionalLocale();
        const auto taken = m_preferences.enterAnswer(r, c, answer, locale);
        // The whole grid is redrawn, not just this cell, because a judgement also shows as its
        // reciprocal in the mirror cell.
        if (taken) {
            m_judgedSinceSave = true;
            showPreferenceGrid();
            fitColumnsToTexts();
        }
        // A blank answer, which is also what a cancelled box leaves, keeps the earlier notice.
        // Anything else is answered, whether it was taken or not.
        if (!answer.trimmed().isEmpty()) {
            showNotice(analysis::answerNotice(r, c, answer, taken, text(m_preferences.text(r, c)), locale));
        }
    }
    grid.setFocusRect(1);
}

// Turns the grid into weights. readMatrix comes first and throws EmptyCellError on an incomplete
// grid, which leaves the earlier weights and m_weightsCalculated in force. The flag is set only
// after computing and showing have both succeeded.
void frm_ahpCritWeights::cmdCalcAhpWeightsClick()
{
    try {
        m_preferences.readMatrix(state::session().prefMatrix, analysis::regionalCellReader(analysis::regionalLocale()));
        core::Matrix judged; // CalcAhpWeights uses prefMatrix as its work space
        core::CopyMatrix(state::session().prefMatrix, judged);
        core::CalcAhpWeights(state::session().prefMatrix, state::session().ahpResult);
        ShowAhpWeights();
        showNotice(QString()); // what it said was about the grid before these weights
        m_weightsCalculated = true;
        // The later sampling starts from these judgements, and prefMatrix no longer holds them.
        core::CopyMatrix(judged, m_judged);
        m_sensitivityButton->setEnabled(true);
        showConsistencyHint(judged);
    } catch (const analysis::EmptyCellError& empty) {
        // An incomplete grid is no failure of the computation: what was shown stays.
        ui::msgBox(text(empty.what()), QCoreApplication::translate("frm_ahpCritWeights", "Error"),
                   ui::MessageIcon::Critical);
    } catch (const std::exception& failure) {
        // Any other failure withdraws the weights, so Ok and the sensitivity window ask for a new
        // computation.
        ui::msgBox(text(failure.what()));
        m_weightsCalculated = false;
    }
}

// Works out advice for the judgements just computed and keeps it in m_guidance for the consistency
// window. Must be given the copy made before CalcAhpWeights, not prefMatrix. Its own failure is
// caught here, so it cannot undo a successful computation.
void frm_ahpCritWeights::showConsistencyHint(const core::Matrix& judged)
{
    try {
        m_guidance = analysis::findConsistencyGuidance(judged);
    } catch (const std::exception&) {
        m_guidance = {}; // the weights stand; there is only no advice
    }
    // Suggestions decide what is shown; the CR is not compared here again. The hint and the button
    // always appear and vanish together.
    const bool advised = !m_guidance.suggestions.empty();
    m_consistencyHint->setVisible(advised);
    m_consistencyButton->setVisible(advised);
}

// Writes the changes chosen in the consistency window into the judgements, in the order given, and
// then computes once for all of them.
void frm_ahpCritWeights::applyJudgementChanges(const std::vector<analysis::JudgementChange>& changes)
{
    bool entered = false;
    for (const analysis::JudgementChange& change : changes) {
        // Typed as a whole number of the scale into the cell where the judgement is at least 1;
        // the grid's own rule writes the reciprocal into the mirror cell.
        const bool rowPreferred = change.to >= 1;
        // For row 0, column 2 and a target of 1/3, the row is not preferred: 1 / (1/3) rounds to
        // 3, which goes into grid cell (3, 1). A target of 5 puts 5 into cell (1, 3). Rounding
        // removes the small error of the division.
        const long value = std::lround(rowPreferred ? change.to : 1 / change.to);
        // The added 1 steps over the header row; changes count criteria from 0.
        const int row = (rowPreferred ? change.row : change.col) + 1;
        const int col = (rowPreferred ? change.col : change.row) + 1;
        // enter stands before the "||" on purpose: the other way round, the first success would
        // skip all later changes.
        entered = m_preferences.enter(row, col, QString::number(value), analysis::regionalLocale()) || entered;
    }
    if (entered) {
        m_judgedSinceSave = true;
        showPreferenceGrid();
        // Computing again refreshes the weights and the CR, and the advice with them, so the user
        // can go on from the new state.
        cmdCalcAhpWeightsClick();
    }
}

// Shows what is in the session's ahpResult, so CalcAhpWeights must have run before it. The numbers
// follow the regional format.
void frm_ahpCritWeights::ShowAhpWeights()
{
    const QLocale locale = analysis::regionalLocale();
    MemoTextBox->setText(QString());
    MemoTextBox->setText(analysis::weightsText(state::session().criteriaList, state::session().ahpResult, locale));
    LabelCRatio->setText(analysis::consistencyRatioCaption(state::session().ahpResult, locale));
}

// The folder of the last report written, else the host's result folder: never the
// folder the host happened to be started from.
QString frm_ahpCritWeights::reportFolder() const
{
    // The folder may have been removed since the last report, so it is checked again on each use.
    if (!m_lastReportFolder.isEmpty() && QFileInfo(m_lastReportFolder).isDir()) {
        return m_lastReportFolder;
    }
    try {
        // The path comes from the workspace the host opens, not straight from the setting, so it
        // is the folder the host really uses.
        const auto workspace = m_pApp->factory()->newRasterWorkspaceFactory()->openFromFile(
            state::session().outputWorkspacePath, 0);
        return QString::fromStdString(workspace->path());
    } catch (const std::exception&) {
        return {}; // the toolkit's choice, rather than no report at all
    }
}

// Sets every field the report needs, because CommonDialog1 also serves "Save analysis..." and
// keeps its values between uses. CancelIsError makes a cancel arrive as an exception, which
// SaveDialogExecute turns into false.
void frm_ahpCritWeights::SetDialogTxt(ui::CommonDialog& aDialog)
{
    try {
        aDialog.FileName = QStringLiteral("*.txt");
        aDialog.DefaultExt = QStringLiteral(".txt");
        aDialog.DialogTitle = QCoreApplication::translate("frm_ahpCritWeights", "Save file as");
        aDialog.Filter = QCoreApplication::translate("frm_ahpCritWeights", "Text-file (*.txt)|*.txt");
        aDialog.CancelIsError = true;
        aDialog.Flags = ui::kFileDialogOverwritePrompt | ui::kFileDialogPathMustExist;
    } catch (...) {
    }
}

// Returns true when a file was chosen. A cancel and any failure of the dialog both give false, and
// callers then stop without a message.
bool frm_ahpCritWeights::SaveDialogExecute(ui::CommonDialog& aDialog)
{
    try {
        aDialog.showSave();
        return true;
    } catch (...) {
        return false;
    }
}

// Carries out Ok in this order: ask for the report file, stage the report, check the layers,
// sample the uncertainty if wanted, add the map, put the report in place, close the wizard. Each
// early return leaves the dialog open with its judgements.
void frm_ahpCritWeights::cmdCalcResultMapClick()
{
    try {
        if (!m_weightsCalculated) {
            ui::msgBox(
                QCoreApplication::translate("frm_ahpCritWeights", "Please calculate the criteria weights first!"),
                QCoreApplication::translate("frm_ahpCritWeights", "Error"));
            return;
        }
        const std::vector<state::CriterionRecord>& criteria = state::session().criteriaList;
        // The report describes the result map: it is written aside and put in place only
        // once the map is there, so that a cancelled or failed map leaves no report of it
        // (and an older file of that name as it was).
        std::unique_ptr<files::StagedFile> report;
        if (checkReportFile->checkState() == Qt::Checked) {
            SetDialogTxt(CommonDialog1);
            // The folder must be known before a name is proposed, since the name depends on the
            // files already there.
            CommonDialog1.InitDir = reportFolder();
            if (const QString proposed = proposedReportName(CommonDialog1.InitDir); !proposed.isEmpty()) {
                CommonDialog1.FileName = proposed;
            }
            // Cancelling the file dialog cancels Ok altogether; no map is made without the report
            // that was asked for.
            if (!SaveDialogExecute(CommonDialog1)) {
                return;
            }
            // Built while the session still holds the weights the map will use. The sections of
            // the people are empty unless a group is in force, so they add nothing to the report
            // of a single analyst.
            report = analysis::stageReportFile(
                CommonDialog1.FileName.toStdString(),
                analysis::formatReport(criteria, analysis::reportGridTexts(m_preferences, analysis::regionalLocale()),
                                       state::session().ahpResult, analysis::reportNumberText) +
                    peopleReportSections());
        }
        if (!CheckReclassLayerList(criteria)) {
            return;
        }
        std::optional<analysis::WeightUncertainty> uncertainty;
        // Sampling happens only when the sensitivity window asked for the extra map; otherwise a
        // null pointer is passed on. The optional lives outside this block because the map call
        // takes its address.
        if (m_addUncertaintyMap) {
            uncertainty = frm_ahpSensitivity::sampleWeights(m_judged, state::session().ahpResult,
                                                            state::session().criteriaCount);
        }
        // A failure or a cancel leaves the wizard where the user was, every judgement kept.
        switch (AddRastersMapAlgb(criteria, state::session().ahpResult, m_pFocusMap, m_pApp,
                                  uncertainty ? &*uncertainty : nullptr)) {
        case ResultMapOutcome::Added:
            // No report was staged when the box is unticked.
            if (report) {
                commitReport(*report);
            }
            // Runs even if the report could not be put in place, since commitReport handles its
            // own failure and the map has been added.
            CloseAhpWizard();
            break;
        case ResultMapOutcome::Cancelled:
            showNotice(QCoreApplication::translate("frm_ahpCritWeights",
                                                   "The result map was cancelled: nothing was added to the map."));
            break;
        case ResultMapOutcome::Failed:
            break;
        }
    } catch (const std::exception& failure) {
        ui::msgBox(QCoreApplication::translate("frm_ahpCritWeights", "Calculate result map: ") + text(failure.what()),
                   QCoreApplication::translate("frm_ahpCritWeights", "Error"), ui::MessageIcon::Critical);
    }
}

// Named as the result layer will most likely be ("ahpResult3.txt" beside "ahpResult3"),
// taking the next number where the folder has a report of that name already. Empty when the
// map cannot be read: the dialog then offers "*.txt".
QString frm_ahpCritWeights::proposedReportName(const QString& folder) const
{
    try {
        std::vector<std::string> names;
        const std::int32_t count = m_pFocusMap ? m_pFocusMap->layerCount() : 0;
        for (std::int32_t i = 0; i < count; ++i) {
            names.push_back(m_pFocusMap->layer(i)->name());
        }
        const std::string base = analysis::kResultBaseName;
        const std::string layer = analysis::uniqueLayerName(base, names, analysis::regionalLocale());
        // What follows the base name is the number: "ahpResult3" gives 3. If the folder has
        // ahpResult3.txt but no ahpResult4.txt, the loop stops at 4. stol throws on a name without
        // a number, which ends in the empty result below.
        long number = std::stol(layer.substr(base.size()));
        const QDir dir(folder);
        while (dir.exists(QString::fromStdString(base + std::to_string(number) + ".txt"))) {
            ++number;
        }
        return QString::fromStdString(base + std::to_string(number) + ".txt");
    } catch (const std::exception&) {
        return {};
    }
}

// Gives the part of the report about the single people of a group, each evaluated against the
// group's weights, or an empty string when no group is in force. Needs an ahpResult computed for
// the current number of criteria.
std::string frm_ahpCritWeights::peopleReportSections() const
{
    const std::vector<analysis::PersonGrid>& people = groupInForce();
    if (people.empty()) {
        return {};
    }
    const int n = state::session().criteriaCount;
    std::vector<double> groupWeights;
    std::vector<std::string> descriptors;
    for (int k = 0; k < n; ++k) {
        // ahpResult holds more than weights; weightIndex gives the place of criterion k among n.
        // Weights and descriptors are collected in one loop, so entry k of both means the same
        // criterion.
        groupWeights.push_back(state::session().ahpResult(core::weightIndex(n, k)));
        descriptors.push_back(state::session().criteriaList.at(static_cast<std::size_t>(k)).descriptor);
    }
    std::vector<analysis::PersonResult> results;
    for (const auto& person : people) {
        results.push_back(analysis::evaluatePerson(person.name, person.weight, person.preferences.texts(),
                                                   analysis::preferenceMatrix(person.preferences), groupWeights));
    }
    return analysis::formatPersonSections(results, descriptors, analysis::reportNumberText);
}

// Puts the staged report under the name chosen in CommonDialog1, which therefore must not be used
// for another file between staging and this call.
void frm_ahpCritWeights::commitReport(files::StagedFile& report)
{
    try {
        analysis::commitReportFile(report, CommonDialog1.FileName.toStdString());
        // The report holds the preference grid, so from here on the judgements count as kept. The
        // flag and the folder change only after the file is in place.
        m_judgedSinceSave = false;
        m_lastReportFolder = QFileInfo(CommonDialog1.FileName).absolutePath();
    } catch (const std::exception& failure) {
        // The map is in the map already: only the report is missing, and the user is told.
        ui::msgBox(QCoreApplication::translate("frm_ahpCritWeights", "Calculate result map: ") + text(failure.what()),
                   QCoreApplication::translate("frm_ahpCritWeights", "Error"), ui::MessageIcon::Critical);
    }
}

void frm_ahpCritWeights::cmdShowAhpResultsFormClick()
{
    // Before any "Compute", or after going back and changing the number of criteria, the
    // result is not one for these criteria: there is nothing to detail yet.
    if (!analysis::AhpResultView(state::session().ahpResult).holdsCriteria(state::session().criteriaCount)) {
        ui::msgBox(QCoreApplication::translate("frm_ahpCritWeights", "Please calculate the criteria weights first!"),
                   QCoreApplication::translate("frm_ahpCritWeights", "Error"));
        return;
    }
    // The instance is kept in the session and reused. init has to come before each showing to give
    // it the application.
    auto& details = ui::formInstance<frm_ahpResults>(state::session().dialogInstances.frm_ahpResults);
    details.init(m_pApp);
    details.showModal(window());
}

// Hands the current advice to the consistency window and applies what comes back. showModal
// returns when that window has closed, so its choice is final by the time it is read.
void frm_ahpCritWeights::cmdShowConsistencyFormClick()
{
    std::vector<std::string> descriptors;
    for (const auto& criterion : state::session().criteriaList) {
        descriptors.push_back(criterion.descriptor);
    }
    auto& consistency = ui::formInstance<frm_ahpConsistency>(state::session().dialogInstances.frm_ahpConsistency);
    consistency.init(m_pApp);
    // The window gets its own copy of the guidance, so the computation that follows an applied
    // change can replace m_guidance freely.
    consistency.setGuidance(m_guidance, descriptors);
    consistency.showModal(window());
    // Only the analyst's choice changes the matrix.
    if (!consistency.chosenChanges().empty()) {
        applyJudgementChanges(consistency.chosenChanges());
    }
}

void frm_ahpCritWeights::cmdShowSensitivityFormClick()
{
    // The button stays enabled when a later computation fails, so the flag has to be checked here
    // as well.
    if (!m_weightsCalculated) {
        ui::msgBox(QCoreApplication::translate("frm_ahpCritWeights", "Please calculate the criteria weights first!"),
                   QCoreApplication::translate("frm_ahpCritWeights", "Error"));
        return;
    }
    auto& sensitivity = ui::formInstance<frm_ahpSensitivity>(state::session().dialogInstances.frm_ahpSensitivity);
    sensitivity.init(m_pApp);
    sensitivity.setJudgements(m_judged);
    // The setting is passed in and read back after the showing, because this form owns it and
    // cmdCalcResultMapClick and the saved analysis use it.
    sensitivity.setAddUncertaintyMap(m_addUncertaintyMap);
    try {
        sensitivity.showModal(window());
    } catch (const std::exception& failure) {
        // A showing that ended in an exception may leave the window loaded. The return keeps
        // m_addUncertaintyMap as it was.
        sensitivity.unload();
        ui::msgBox(QCoreApplication::translate("frm_ahpCritWeights", "Sensitivity: ") + text(failure.what()),
                   QCoreApplication::translate("frm_ahpCritWeights", "Error"), ui::MessageIcon::Critical);
        return;
    }
    m_addUncertaintyMap = sensitivity.addUncertaintyMap();
}

// Writes criteria, judgements and planned outputs into an analysis file. All criteria are resolved
// and the grid is checked before the user is asked for a name; the file is written last, so a
// failure before that leaves an existing file as it was.
void frm_ahpCritWeights::cmdSaveAnalysisClick()
{
    try {
        std::vector<analysis::SavedCriterion> criteria;
        for (const auto& criterion : state::session().criteriaList) {
            // Criteria remember only a layer name, so the layer is looked up again in the map; it
            // may have been removed or renamed since step 1.
            const auto layer = m_pFocusMap ? lastRasterLayerNamed(*m_pFocusMap, criterion.layerName) : nullptr;
            if (!layer) {
                throw std::runtime_error("The layer \"" + criterion.layerName + "\" of criterion \"" +
                                         criterion.descriptor +
                                         "\" is no longer a raster layer of the map. Please go back to step 1 "
                                         "and choose the criteria again.");
            }
            analysis::SavedCriterion saved{criterion.descriptor, layer->raster()->dataSource()};
            // A layer the host made from raw sources goes in as those sources and their scoring.
            if (const auto prepared = std::dynamic_pointer_cast<host::IPreparedLayer>(layer)) {
                const host::CriterionPreparation preparation = prepared->preparation();
                saved.preparedFields = preparation.fields;
                saved.gridRaster = preparation.gridRaster;
            }
            criteria.push_back(saved);
        }
        // Checked before the file dialog, so that an incomplete grid costs no typing.
        const QLocale locale = analysis::regionalLocale();
        // The text is thrown away: this call is made for the exception it raises on judgements
        // that cannot be saved.
        analysis::analysisFileText(criteria, m_preferences, locale, {}, {});

        // The dialog object is shared with the report, so each of these fields is set again here.
        CommonDialog1.FileName = QStringLiteral("analysis.json");
        CommonDialog1.DefaultExt = QStringLiteral(".json");
        CommonDialog1.DialogTitle = QCoreApplication::translate("frm_ahpCritWeights", "Save analysis as");
        CommonDialog1.Filter = QCoreApplication::translate("frm_ahpCritWeights", "Analysis file (*.json)|*.json");
        CommonDialog1.CancelIsError = true;
        CommonDialog1.Flags = ui::kFileDialogOverwritePrompt | ui::kFileDialogPathMustExist;
        if (!SaveDialogExecute(CommonDialog1)) {
            return;
        }
        const std::filesystem::path file = CommonDialog1.FileName.toStdString();
        // The results `tavimo run` writes for it lie beside the file, named after it.
        analysis::SavedOutputs outputs;
        // For /work/site.json the stem is /work/site, which gives site.tif, site.txt and
        // site_sd.tif in the same folder.
        const std::string stem = (file.parent_path() / file.stem()).string();
        outputs.raster = stem + ".tif";
        if (checkReportFile->checkState() == Qt::Checked) {
            outputs.report = stem + ".txt";
        }
        // The sampling options are stored with the path, taken from the same class that samples
        // for Ok.
        if (m_addUncertaintyMap) {
            outputs.uncertainty = analysis::SavedUncertaintyMap{frm_ahpSensitivity::samplingOptions(),
                                                                stem + "_sd.tif"};
        }
        // Built a second time, now with the outputs, the file's folder and the people in force.
        // This local hides the text() helper up to the end of the try block; the handlers below
        // use the helper again.
        std::string text = analysis::analysisFileText(criteria, m_preferences, locale, outputs,
                                                      file.parent_path().string(), groupInForce());
        // What tavimo-map's Decision window saved into the file (exclusions, method, classes,
        // sites) is not the wizard's to drop: it stays when the wizard writes the file again.
        try {
            if (std::filesystem::is_regular_file(file)) {
                // Must happen before writing, while the old file can still be read.
                text = analysis::keepingDecisions(text, input::readTextFile(file.string()));
            }
        } catch (const std::exception&) {
            // A file that cannot be read has nothing to keep: it is replaced as chosen.
        }
        analysis::writeAnalysisFile(file.string(), text);
        // A group was opened, but the grid no longer matches it, so the file was written without
        // the people.
        if (!m_group.empty() && groupInForce().empty()) {
            showNotice(QCoreApplication::translate("frm_ahpCritWeights",
                                                   "The judgements changed since the group's analysis was opened: the "
                                                   "file holds them as one set of judgements, without the people."));
        }
        m_judgedSinceSave = false; // they are in the file
    } catch (const analysis::SaveAnalysisError& incomplete) {
        // These messages tell the user what to complete and are shown as they are; other failures
        // get a prefix that names the action.
        ui::msgBox(text(incomplete.what()), QCoreApplication::translate("frm_ahpCritWeights", "Error"),
                   ui::MessageIcon::Critical);
    } catch (const std::exception& failure) {
        ui::msgBox(QCoreApplication::translate("frm_ahpCritWeights", "Save analysis: ") + text(failure.what()),
                   QCoreApplication::translate("frm_ahpCritWeights", "Error"), ui::MessageIcon::Critical);
    }
}

void frm_ahpCritWeights::cmdSetPrefTableClick()
{
    auto& scale = ui::formInstance<dialogs::frm_prefDescriptors>(state::session().dialogInstances.frm_prefDescriptors);
    scale.init(m_pApp);
    scale.showModal(window());
}

void frm_ahpCritWeights::cmdAboutClick()
{
    auto& about = ui::formInstance<dialogs::frm_aboutExt>(state::session().dialogInstances.frm_aboutExt);
    about.init(m_pApp);
    about.showModal(window());
}

// Goes back to step 1. This form is hidden, not unloaded, so m_preferences and m_gridCriteria
// survive and init can carry the judgements over to changed criteria.
void frm_ahpCritWeights::cmdPreviousFormClick()
{
    QDialog* self = window();
    hide();
    // Step 1 is hidden behind this dialog; it is shown again as it was, without init.
    if (ui::Form* step1 = ui::existingForm(state::session().dialogInstances.frm_ahpCritDef)) {
        step1->showModal(self);
    }
}

// Ends both steps without asking; cmdCancelClick asks before it calls this.
void frm_ahpCritWeights::CloseAhpWizard()
{
    unload();
    // existingForm looks the form up instead of creating it, so a step 1 that is not there is
    // passed over.
    if (ui::Form* step1 = ui::existingForm(state::session().dialogInstances.frm_ahpCritDef)) {
        step1->unload();
    }
}

} // namespace tavimo::wizard
