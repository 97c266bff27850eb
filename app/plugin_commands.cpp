/*
 * Creates the commands of plug-in libraries and shows them as actions in toolbars and menus of the
 * main window. load() walks the folders and hands each library to add(), which creates the listed
 * classes, reads their texts and state, stores them in m_commands and calls placeCommand(). A
 * triggered action reaches click() through the command's index, and click() ends in
 * refreshStates(), so the other actions also follow what one command changed. A class that fails
 * with a std::exception is reported as text and skipped.
 */
#include "app/plugin_commands.h"

#include <QCoreApplication>
#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QToolBar>

#include <filesystem>

namespace tavimo::app {

namespace {

QString text(const std::string& value)
{
    return QString::fromStdString(value);
}

} // namespace

PluginCommands::PluginCommands(QMainWindow* window, QMenu* menusBefore, std::shared_ptr<host::IApplication> application)
    : QObject(window),
      m_window(window),
      m_menusBefore(menusBefore),
      m_application(std::move(application))
{
}

PluginCommands::~PluginCommands()
{
    // Commands go before their libraries: each instance's deleter lives in its library.
    m_commands.clear();
    m_libraries.clear();
}

// Failures keep the order of the folders; within one folder those of single classes come before
// those of whole libraries.
QStringList PluginCommands::load(const std::vector<std::string>& folders)
{
    QStringList failures;
    for (const auto& folder : folders) {
        // With an error code is_directory doesn't throw, so a folder that can't be examined is
        // reported like one that doesn't exist.
        std::error_code error;
        if (!std::filesystem::is_directory(folder, error)) {
            failures << QCoreApplication::translate("tavimo::app::PluginCommands",
                                                    "The plug-in folder %1 does not exist.")
                            .arg(text(folder));
            continue;
        }
        std::vector<std::string> loadFailures;
        for (const auto& library : host::loadPluginFolder(folder, &loadFailures)) {
            failures << add(library);
        }
        for (const auto& failure : loadFailures) {
            failures << text(failure);
        }
    }
    return failures;
}

QStringList PluginCommands::add(const std::shared_ptr<host::PluginLibrary>& library)
{
    QStringList failures;
    // Kept before any class is created and even if all of them fail, because code and deleters of
    // the instances lie in the library.
    m_libraries.push_back(library);
    for (const auto& info : library->classes()) {
        Command entry;
        entry.libraryPath = library->path();
        // A std::string must not be assigned a null pointer, so a class without a ProgID gets an
        // empty one.
        entry.progId = info.progId ? info.progId : "";
        try {
            entry.command = host::PluginLibrary::create(library, entry.progId);
            entry.command->OnCreate(m_application);
            // The command's own Category is what the host files it under; the library's
            // table says the same for hosts that list classes without creating them.
            entry.category = entry.command->Category();
            entry.name = entry.command->Name();
            entry.caption = entry.command->Caption();
            entry.tooltip = entry.command->Tooltip();
            entry.message = entry.command->Message();
            entry.enabled = entry.command->Enabled();
            entry.checked = entry.command->Checked();
        } catch (const std::exception& failure) {
            failures
                << QStringLiteral("%1 (%2): %3").arg(text(entry.progId), text(library->path()), text(failure.what()));
            continue;
        }
        // Stored before it is placed, since placeCommand() takes the last index of m_commands as
        // the command's own.
        m_commands.push_back(std::move(entry));
        placeCommand(m_commands.back());
    }
    return failures;
}

void PluginCommands::placeCommand(Command& entry)
{
    const QString category = text(entry.category.empty() ? std::string("Commands") : entry.category);

    auto* action = new QAction(text(entry.caption), this);
    action->setObjectName(text(entry.name));
    action->setToolTip(text(entry.tooltip));
    action->setStatusTip(text(entry.message));
    // An action becomes checkable only once its command reports checked, here or later in
    // refreshStates(); before that it looks like a plain button.
    action->setCheckable(entry.checked);
    action->setChecked(entry.checked);
    action->setEnabled(entry.enabled);
    entry.action = action;
    const std::size_t index = m_commands.size() - 1;
    // The index is captured, not a reference, because m_commands moves its entries when it grows.
    // Entries are only appended until the destructor, so an index keeps its meaning.
    connect(action, &QAction::triggered, this, [this, index] { click(index); });

    // A reference to the map's slot: the first command of a category finds null there and creates
    // the toolbar, later ones reuse it. The menus below work the same way.
    QToolBar*& toolBar = m_toolBars[category];
    if (!toolBar) {
        toolBar = new QToolBar(category, m_window);
        toolBar->setObjectName(category);
        toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        m_window->addToolBar(toolBar);
    }
    toolBar->addAction(action);

    QMenu*& menu = m_menus[category];
    if (!menu) {
        menu = new QMenu(category, m_window);
        menu->setObjectName(category);
        // Menus show the status tip of the hovered action in the window's status bar.
        menu->setToolTipsVisible(true);
        // With no menu to go before, insertMenu gets null and appends at the end of the menu bar.
        m_window->menuBar()->insertMenu(m_menusBefore ? m_menusBefore->menuAction() : nullptr, menu);
    }
    menu->addAction(action);
}

void PluginCommands::click(std::size_t index)
{
    Command& entry = m_commands.at(index);
    // The command was asked Enabled already; a host still never calls a disabled one.
    if (!entry.action->isEnabled()) {
        return;
    }
    try {
        entry.command->OnClick();
    } catch (const std::exception& failure) {
        QMessageBox::critical(m_window, entry.action->text(), text(failure.what()));
    } catch (...) {
        QMessageBox::critical(
            m_window, entry.action->text(),
            QCoreApplication::translate("tavimo::app::PluginCommands", "The command failed without saying why."));
    }
    // Runs after a failed click too, as the command may have changed something before it failed.
    refreshStates();
}

void PluginCommands::refreshStates()
{
    for (auto& entry : m_commands) {
        try {
            const bool checked = entry.command->Checked();
            // Once checkable, an action stays so when its command reports unchecked. Qt toggles a
            // checkable action on the click itself; setChecked then puts back what the command
            // says.
            entry.action->setCheckable(checked || entry.action->isCheckable());
            entry.action->setChecked(checked);
            entry.action->setEnabled(entry.command->Enabled());
        } catch (const std::exception&) {
            // A command whose state cannot be read cannot be offered.
            entry.action->setEnabled(false);
        }
    }
}

// Null if no command was placed under the category. Commands that gave an empty category are found
// under "Commands".
QToolBar* PluginCommands::toolBar(const QString& category) const
{
    const auto found = m_toolBars.find(category);
    return found == m_toolBars.end() ? nullptr : found->second;
}

QMenu* PluginCommands::menu(const QString& category) const
{
    const auto found = m_menus.find(category);
    return found == m_menus.end() ? nullptr : found->second;
}

} // namespace tavimo::app
