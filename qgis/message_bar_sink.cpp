/*
 * Reports each outcome twice: first in the log, then on the message bar if there still is one. The
 * bar is held through a QPointer, so once QGIS destroys it the calls only log. Layer name, path
 * and description are escaped for the bar, which shows HTML, while the log gets them plain.
 */
#include "qgis/message_bar_sink.h"

#include <qgsmessagebar.h>
#include <qgsmessagebaritem.h>
#include <qgsmessagelog.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QUrl>

namespace tavimo::qgis {
void logMessage(const QString& text, bool failure)
{
    QgsMessageLog::logMessage(text, kLogTag, failure ? Qgis::MessageLevel::Critical : Qgis::MessageLevel::Info);
}

MessageBarSink::MessageBarSink(QgsMessageBar* bar) : m_bar(bar) {}

void MessageBarSink::resultAdded(const QString& layerName, const QString& filePath)
{
    const QString folder = QFileInfo(filePath).absolutePath();
    const QUrl folderUrl = QUrl::fromLocalFile(folder);
    logMessage(QCoreApplication::translate("tavimo::qgis", "%1 was added to the map; its file is %2")
                   .arg(layerName, QDir::toNativeSeparators(filePath)),
               false);
    if (!m_bar) {
        return;
    }
    auto* open = new QPushButton(QCoreApplication::translate("tavimo::qgis", "Open folder"));
    open->setObjectName(QStringLiteral("tavimoOpenResultFolder"));
    // The button is the connection's context, so both end together; the URL is captured by value
    // because this method has returned long before a click.
    QObject::connect(open, &QPushButton::clicked, open, [folderUrl] { QDesktopServices::openUrl(folderUrl); });
    // One arg call with all three texts fills the markers in a single pass. With chained calls,
    // the %20 that a space in the folder becomes could be taken for a marker.
    const QString text = QCoreApplication::translate("tavimo::qgis",
                                                     "%1 was added to the map; its file is <a href=\"%2\">%3</a>")
                             .arg(layerName.toHtmlEscaped(), folderUrl.toString(QUrl::FullyEncoded),
                                  QDir::toNativeSeparators(filePath).toHtmlEscaped());
    auto* item = new QgsMessageBarItem(QCoreApplication::translate("tavimo::qgis", "AHP result"), text, open,
                                       Qgis::MessageLevel::Success, kOutcomeSeconds);
    item->setObjectName(QStringLiteral("tavimoResultMessage"));
    // The bar takes ownership of the item, so nothing is deleted here.
    m_bar->pushItem(item);
}

void MessageBarSink::failure(const QString& title, const QString& description)
{
    logMessage(title + QStringLiteral(": ") + description, true);
    if (m_bar) {
        m_bar->pushMessage(title, description.toHtmlEscaped(), Qgis::MessageLevel::Critical, 0);
    }
}

} // namespace tavimo::qgis
