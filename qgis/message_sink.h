#pragma once

#include <QString>

namespace tavimo::qgis {

// Where the plug-in tells the user how things went: QGIS's message bar and the "tavimo"
// tab of the Log Messages panel. Hosts without a QGIS window (tests, qgis_process) pass
// none and only log.
class MessageSink {
public:
    virtual ~MessageSink() = default;

    // A result map was added to the project; filePath is where its raster went.
    virtual void resultAdded(const QString& layerName, const QString& filePath) = 0;
    // A command failed; the description says what to do.
    virtual void failure(const QString& title, const QString& description) = 0;
};

// The "tavimo" tab of the Log Messages panel.
inline const QString kLogTag = QStringLiteral("tavimo");

// Writes to the Log Messages panel only.
void logMessage(const QString& text, bool failure);

} // namespace tavimo::qgis
