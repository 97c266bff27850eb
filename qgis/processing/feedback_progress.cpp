/*
 * Passes the engine's progress to a Processing feedback as a percentage, 0.25 as 25, and its
 * cancel state back as the callback's result.
 */
#include "qgis/processing/feedback_progress.h"

#include <qgsexception.h>
#include <qgsprocessingfeedback.h>

#include <QCoreApplication>

namespace tavimo::qgis::processing {

algebra::ProgressCallback feedbackProgress(QgsProcessingFeedback* feedback)
{
    // Captures the bare pointer, so the feedback must outlive the callback.
    return [feedback](double fraction) {
        feedback->setProgress(100.0 * fraction);
        return !feedback->isCanceled();
    };
}

QgsProcessingException cancelledRun()
{
    return QgsProcessingException(QCoreApplication::translate("tavimo::processing", "Cancelled. Nothing was written."));
}

} // namespace tavimo::qgis::processing
