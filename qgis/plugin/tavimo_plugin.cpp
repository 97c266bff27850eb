/*
 * Connects the command library to the QGIS window and takes it out again. initGui loads the
 * library, creates the command, gives it a QgisApplication and only then adds the menu and toolbar
 * entries, so a failure on the way is shown and leaves no entry. unload removes what the pointers
 * and the flag say is there, which lets it run after a failed initGui or a second time from the
 * destructor.
 */
#include "qgis/plugin/tavimo_plugin.h"

#include "host/api/plugin_loader.h"
#include "qgis/command_action.h"
#include "qgis/message_bar_sink.h"
#include "qgis/plugin/command_library.h"
#include "qgis/plugin/plugin_identity.h"
#include "qgis/processing/provider_registration.h"
#include "qgis/qgis_application.h"
#include "qgis/settings_dialog.h"
#include "qgis/qgis_language.h"
#include "resources/translations.h"

#include <qgsapplication.h>
#include <qgisinterface.h>
#include <qgsmessagebar.h>
#include <qgsproject.h>

#include <QAction>
#include <QCoreApplication>
#include <QIcon>

namespace tavimo::qgis {
namespace {

constexpr const char* kCommandClass = "tavimo.clsTavimoRcCmd";
// The AHP command's category: its menu's title, translated; the category stays as it is.
constexpr const char* kDeveloperSamples = QT_TRANSLATE_NOOP("tavimo::qgis", "Developer Samples");

// The title of the command's menu under Plugins, in QGIS's language.
QString menuTitle(const std::string& category)
{
    return category == kDeveloperSamples ? QCoreApplication::translate("tavimo::qgis", kDeveloperSamples)
                                         : QString::fromStdString(category);
}

} // namespace

TavimoPlugin::TavimoPlugin(QgisInterface* iface)
    : QgisPlugin(pluginName(), pluginDescription(), pluginCategory(), pluginVersion(), QgisPlugin::UI),
      m_iface(iface)
{
}

TavimoPlugin::~TavimoPlugin()
{
    // A virtual call in a destructor runs this class's own unload. After an earlier unload the
    // pointers are null and the flag is false, so it removes nothing twice.
    unload();
}

void TavimoPlugin::initGui()
{
    // QGIS's own language setting, not the system's.
    resources::installTranslation(qgisLanguage());
    try {
        auto library = host::PluginLibrary::load(findCommandLibrary());
        auto command = host::PluginLibrary::create(library, kCommandClass);
        m_messages = std::make_shared<MessageBarSink>(m_iface->messageBar());
        auto application = std::make_shared<QgisApplication>(QgsProject::instance(), m_iface->mainWindow(), m_messages);
        // CommandAction copies the caption and the enabled state once, in its constructor, so the
        // command has to receive its application before that.
        command->OnCreate(application);
        // Kept as a member because unload must name the same menu title the entries were added
        // under.
        m_menu = menuTitle(command->Category());
        m_commandAction = new CommandAction(
            command, [this](const QString& title, const QString& description) { showFailure(title, description); },
            this);
        // Kept only when the steps that can throw are over; until then the local pointers release
        // both objects if one fails.
        m_command = std::move(command);
        m_application = std::move(application);
    } catch (const std::exception& failure) {
        showFailure(
            pluginName(),
            QCoreApplication::translate("tavimo::qgis", "The AHP command cannot be loaded: %1").arg(failure.what()));
        return;
    }
    m_commandAction->action()->setIcon(QIcon(pluginIcon()));
    m_iface->addPluginToMenu(m_menu, m_commandAction->action());
    m_settingsAction = new QAction(QCoreApplication::translate("tavimo::qgis", "tavimo settings..."), this);
    m_settingsAction->setObjectName(QStringLiteral("tavimoSettings"));
    connect(m_settingsAction, &QAction::triggered, this, [this] {
        SettingsDialog dialog(m_iface->mainWindow());
        dialog.exec();
    });
    m_iface->addPluginToMenu(m_menu, m_settingsAction);
    m_iface->addToolBarIcon(m_commandAction->action());
    // Remembered so that unload withdraws the provider only when this call reported success.
    m_providerRegistered = processing::registerProvider();
}

void TavimoPlugin::unload()
{
    if (m_providerRegistered) {
        processing::unregisterProvider();
        m_providerRegistered = false;
    }
    if (m_settingsAction) {
        m_iface->removePluginMenu(m_menu, m_settingsAction);
        delete m_settingsAction;
        m_settingsAction = nullptr;
    }
    // The entries leave the menu and the toolbar while their QAction still exists, since removing
    // them needs its pointer.
    if (m_commandAction) {
        m_iface->removePluginMenu(m_menu, m_commandAction->action());
        m_iface->removeToolBarIcon(m_commandAction->action());
        // Deletes the QAction with it, as its child, and gives up the action's share of the
        // command before the reset below.
        delete m_commandAction;
        m_commandAction = nullptr;
    }
    // Releasing the command lets it drop its hold on QGIS; libtavimo.so stays loaded
    // for as long as the command lives.
    m_command.reset();
    m_application.reset();
}

void TavimoPlugin::showFailure(const QString& title, const QString& description)
{
    // Makes its own sink because initGui can fail before m_messages is set, for instance when the
    // library is not found.
    MessageBarSink(m_iface->messageBar()).failure(title, description);
}

} // namespace tavimo::qgis
