#pragma once

// How tavimo's engine reports to a Processing algorithm's feedback: its progress on the
// algorithm's progress bar, the user's Cancel as the end of the run.

#include "algebra/engine.h"

class QgsProcessingException;
class QgsProcessingFeedback;

namespace tavimo::qgis::processing {

// The fraction done as the feedback's percentage; false once the user has cancelled.
algebra::ProgressCallback feedbackProgress(QgsProcessingFeedback* feedback);

// What a run the user cancelled throws: nothing of it was written.
QgsProcessingException cancelledRun();

} // namespace tavimo::qgis::processing
