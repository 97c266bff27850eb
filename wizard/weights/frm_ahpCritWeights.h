#pragma once

// Wizard step 2, "AHP - calculate weights - step 2 of 2": the pairwise preference grid,
// "Compute" (weights and consistency ratio), "Ok" (report and result map), and the buttons
// to the side windows. Step 1 opens it after committing the criteria; "< Previous" hides
// it and shows step 1 again; "Cancel" and a finished "Ok" unload both wizard dialogs;
// closing its window unloads this dialog only and leaves step 1 hidden.
//
// The grid control shows the analysis's PreferenceGrid: the dialog writes the model and shows
// it, and a text written into the control by other code is taken into the model as well.

#include "analysis/analysis_grid.h"
#include "analysis/consistency_guidance.h"
#include "analysis/preference_grid.h"
#include "host/api/application.h"
#include "ui/common_dialog.h"
#include "ui/form.h"

#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;

namespace tavimo::files {
class StagedFile;
} // namespace tavimo::files

namespace tavimo::ui {
class FlexGrid;
class TextBox;
} // namespace tavimo::ui

namespace tavimo::wizard {

class frm_ahpCritWeights : public ui::Form {
public:
    frm_ahpCritWeights();

    // Stores pApp, loads the dialog if needed, lays the grid out for criteriaCount criteria
    // and forgets any weights computed before. Called before every showing by step 1.
    void init(std::shared_ptr<host::IApplication> pApp) override;

    // The report file dialog's settings: "*.txt", ".txt", "Save file as", the text-file
    // filter, cancel as an error, and the overwrite prompt with an existing folder. A
    // failure while applying them ends it silently.
    static void SetDialogTxt(ui::CommonDialog& aDialog);
    // Shows aDialog in Save mode; true when the user confirmed a name, false on cancel or
    // any other failure.
    static bool SaveDialogExecute(ui::CommonDialog& aDialog);

    // Unloads this dialog and then step 1 (if it exists).
    void CloseAhpWizard();

    bool weightsCalculated() const { return m_weightsCalculated; }

    // Judgements for the next init, as an opened analysis holds them: the grid's texts for
    // the criteria step 1 is about to commit, and for a group its people's grids, which the
    // report and Save analysis keep while the grid stays as it was opened.
    void presetJudgements(analysis::GridTexts texts, std::vector<analysis::PersonGrid> people = {});

protected:
    void createControls(QDialog& window) override;
    void releaseControls() override;
    void onLoad() override;
    void onUnload() override;
    // Closing by the frame or Escape asks first when judgements were typed since the last
    // save, so that a slip of the hand does not throw them away.
    void onFrameClose() override;
    // Cancel asks the same question, and closes both steps.
    void cmdCancelClick();
    // True when nothing typed would be lost, or the analyst said to discard it.
    bool mayDiscardJudgements() const;

private:
    // Lays the grid out for the first n criteria of criteriaList. When they are not the
    // criteria of the last layout, the judgements go with their criteria and the notice line
    // says what was kept and what is to be entered.
    void InitPrefMatrixGrid(int n);
    // Writes every text of m_preferences into the grid control.
    void showPreferenceGrid();
    void takeGridText(int row, int col);
    void fitColumnsToTexts();
    // Says text in the notice line under the results, or hides the line for the empty text.
    void showNotice(const QString& text);
    void EditPreferenceCell();
    // The weights of ahpResult in MemoTextBox, one line per criterion, and CR in LabelCRatio.
    void ShowAhpWeights();

    void cmdCalcAhpWeightsClick();
    void cmdCalcResultMapClick();
    // Puts the report of a result map that was added in place; a failure is said, and the
    // map stays.
    void commitReport(files::StagedFile& report);
    // The report's sections of an opened group's people, while the grid is as they gave it.
    std::string peopleReportSections() const;
    // The report's name the save dialog proposes in folder.
    QString proposedReportName(const QString& folder) const;
    void cmdShowAhpResultsFormClick();
    void cmdShowConsistencyFormClick();
    void cmdShowSensitivityFormClick();
    // Writes the analysis file `tavimo run` reads, named in a save-file dialog.
    void cmdSaveAnalysisClick();
    // After a "Compute": the hint and the Consistency... button when CR is above 0.1.
    void showConsistencyHint(const core::Matrix& judged);
    // Writes the changes into the grid in order, as the analyst would type them, then computes
    // again.
    void applyJudgementChanges(const std::vector<analysis::JudgementChange>& changes);
    void cmdSetPrefTableClick();
    void cmdAboutClick();
    void cmdPreviousFormClick();

    std::shared_ptr<host::IApplication> m_pApp;
    std::shared_ptr<host::IMap> m_pFocusMap;
    bool m_weightsCalculated = false;
    // The report's save dialog opens here.
    QString reportFolder() const;
    QString m_lastReportFolder;     // kept across runs: the instance outlives its window
    bool m_judgedSinceSave = false; // a judgement was typed since the report or the analysis was last written
    analysis::PreferenceGrid m_preferences;
    std::vector<analysis::CriterionIdentity> m_gridCriteria; // the criteria m_preferences is laid out for
    analysis::ConsistencyGuidance m_guidance; // of the last "Compute"
    std::optional<analysis::GridTexts> m_presetTexts;
    std::vector<analysis::PersonGrid> m_presetPeople;
    // An opened group's people and the grid they gave; theirs while the grid is unchanged.
    std::vector<analysis::PersonGrid> m_group;
    analysis::GridTexts m_groupTexts;
    const std::vector<analysis::PersonGrid>& groupInForce() const;
    bool m_showingGrid = false; // while the dialog itself writes the grid control
    ui::CommonDialog CommonDialog1;

    ui::FlexGrid* preferenceMatrixGrid = nullptr;
    ui::TextBox* MemoTextBox = nullptr;
    QLabel* LabelCRatio = nullptr;
    QLabel* m_consistencyHint = nullptr;
    QPushButton* m_consistencyButton = nullptr;
    QPushButton* m_sensitivityButton = nullptr; // enabled by a "Compute"
    // The analyst's choice in the sensitivity window: the uncertainty map beside the result.
    bool m_addUncertaintyMap = false;
    core::Matrix m_judged; // the judgements of the last "Compute", before it used them as work space
    QCheckBox* checkReportFile = nullptr;
    QLabel* m_labelNotice = nullptr;
};

} // namespace tavimo::wizard
