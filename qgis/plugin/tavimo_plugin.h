#pragma once

#include <qgisplugin.h>

#include <QAction>
#include <QObject>

#include <memory>

class QgisInterface;

namespace tavimo::host {
class ICommand;
} // namespace tavimo::host

namespace tavimo::qgis {

class CommandAction;
class MessageSink;
class QgisApplication;

// The QGIS plug-in: a thin shell that loads libtavimo.so through its plug-in entry,
// creates the AHP command, hands it QGIS as its application and puts it in the Plugins
// menu (under the command's category) and on the plug-in toolbar.
class TavimoPlugin : public QObject, public QgisPlugin {
    Q_OBJECT

public:
    explicit TavimoPlugin(QgisInterface* iface);
    ~TavimoPlugin() override;

    void initGui() override;
    void unload() override;

private:
    void showFailure(const QString& title, const QString& description);

    QgisInterface* m_iface;
    std::shared_ptr<MessageSink> m_messages;
    std::shared_ptr<QgisApplication> m_application;
    std::shared_ptr<host::ICommand> m_command;
    CommandAction* m_commandAction = nullptr;
    QAction* m_settingsAction = nullptr;
    QString m_menu;
    bool m_providerRegistered = false;
};

} // namespace tavimo::qgis
