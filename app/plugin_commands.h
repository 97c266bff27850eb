#pragma once

#include "host/api/application.h"
#include "host/api/command.h"
#include "host/api/plugin_loader.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QToolBar;

namespace tavimo::app {

// The commands of the plug-in libraries, as the desktop host offers them: every class a
// library lists is created, given the application through OnCreate, and placed in a
// toolbar and a menu named by its category. A click calls OnClick; a failure it returns
// is shown in a message box with its description. Enabled and Checked are asked again
// after every click.
class PluginCommands final : public QObject {
    Q_OBJECT

public:
    struct Command {
        std::string libraryPath;
        std::string progId;
        std::string category;
        std::string name;
        std::string caption;
        std::string tooltip;
        std::string message;
        bool enabled = true;
        bool checked = false;
        std::shared_ptr<host::ICommand> command;
        QAction* action = nullptr;
    };

    PluginCommands(QMainWindow* window, QMenu* menusBefore, std::shared_ptr<host::IApplication> application);
    ~PluginCommands() override;

    // Loads every plug-in library directly inside the folders, in name order per folder,
    // and adds its commands. Returns one description per library or class that failed;
    // the others are added all the same.
    QStringList load(const std::vector<std::string>& folders);
    // Adds the commands of one library that is already loaded.
    QStringList add(const std::shared_ptr<host::PluginLibrary>& library);

    const std::vector<Command>& commands() const { return m_commands; }
    QToolBar* toolBar(const QString& category) const;
    QMenu* menu(const QString& category) const;

public slots:
    // Reads Enabled and Checked of every command again.
    void refreshStates();

private:
    void placeCommand(Command& entry);
    void click(std::size_t index);

    QMainWindow* m_window;
    QMenu* m_menusBefore; // category menus go before this one (Help)
    std::shared_ptr<host::IApplication> m_application;
    std::vector<std::shared_ptr<host::PluginLibrary>> m_libraries;
    std::vector<Command> m_commands;
    std::map<QString, QToolBar*> m_toolBars;
    std::map<QString, QMenu*> m_menus;
};

} // namespace tavimo::app
