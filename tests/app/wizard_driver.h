#pragma once

// Runs the AHP wizard of the real plug-in as a user would, through its widgets: picks the
// criteria in step 1, answers the value prompt for each judgement in step 2, presses
// "Compute", then "Ok" with or without a report. It only schedules the steps; the test
// then triggers the command, and the steps run inside the wizard's modal loops.

#include "modal_script.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace tavimo::app::testing {

struct Judgement {
    int row;    // grid row of the criterion that is judged, 1-based
    int column; // grid column of the criterion it is compared with
    QString value;
};

struct WizardRun {
    // Set before the run.
    QStringList criteria; // layer names, in the order they are moved across
    std::vector<Judgement> judgements;
    QString reportPath;          // empty: "Create report file" is unticked
    QString analysisPath;        // not empty: "Save analysis..." to this file after "Compute"
    bool uncertaintyMap = false; // through "Sensitivity...", ticks the uncertainty map's box
    QString openedAnalysis;      // not empty: step 1's "Open analysis..." of this file, not criteria
    bool openedGroup = false;    // the opened analysis is a group's: its notice is clicked away

    // Seen during the run.
    QStringList step1Layers;     // what step 1 listed before anything was moved
    QString weightsText;         // MemoTextBox after "Compute"
    QString consistencyText;     // LabelCRatio after "Compute"
    QStringList gridTexts;       // the grid's cells row by row after the judgements
    QStringList sensitivityRows; // the sensitivity window's table, a line per row, cells tab-separated
};

void scriptWizard(ModalScript& script, WizardRun& run);

} // namespace tavimo::app::testing
