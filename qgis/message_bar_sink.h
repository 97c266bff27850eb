#pragma once

#include "qgis/message_sink.h"

#include <QPointer>

class QgsMessageBar;

namespace tavimo::qgis {

// The message bar of the QGIS window, and the log beside it. A result's message names the
// file as a link to its folder and has a button that opens the folder.
class MessageBarSink : public MessageSink {
public:
    explicit MessageBarSink(QgsMessageBar* bar);

    void resultAdded(const QString& layerName, const QString& filePath) override;
    void failure(const QString& title, const QString& description) override;

    // Seconds an outcome stays on the bar; failures stay until dismissed.
    static constexpr int kOutcomeSeconds = 15;

private:
    QPointer<QgsMessageBar> m_bar;
};

} // namespace tavimo::qgis
