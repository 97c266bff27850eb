/*
 * Loads the test plug-ins into a main window and checks where their commands are placed and what
 * triggering them does. The fixture shows the window and loads the plug-ins before each of its
 * tests, which then find a command's action by its caption. A triggered command runs before
 * trigger() returns, so one that opens a message box needs a script started beforehand to answer
 * it. The last test makes its own window, because it loads from a folder spoiled on purpose.
 */
#include "app/main_window.h"
#include "app/plugin_commands.h"
#include "gis/raster_layer.h"
#include "modal_script.h"
#include "qt_printing.h"
#include "sample_study.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

#include <fstream>

namespace tavimo::app {
namespace {

namespace fs = std::filesystem;

QAction* actionCaptioned(const PluginCommands& plugins, const QString& caption)
{
    for (const auto& entry : plugins.commands()) {
        if (entry.action->text() == caption) {
            return entry.action;
        }
    }
    return nullptr;
}

// Lists the actions in the order they were added, so comparing the list checks the order too.
QStringList captions(const QWidget* holder)
{
    QStringList texts;
    for (const QAction* action : holder->actions()) {
        texts << action->text();
    }
    return texts;
}

// GoogleTest builds a new fixture for each test, so each gets a new window with the plug-ins
// loaded into it. In this namespace a plain testing:: means the app's own helpers; GoogleTest
// needs the leading ::.
class PluginCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_window.show();
        m_failures = m_window.loadPlugins({TAVIMO_TEST_PLUGIN_DIR});
    }

    MainWindow m_window;
    QStringList m_failures;
};

TEST_F(PluginCommandsTest, EveryClassIsPlacedInAToolbarAndAMenuOfItsCategory)
{
    EXPECT_TRUE(m_failures.isEmpty()) << m_failures.join('\n').toStdString();
    const PluginCommands& plugins = *m_window.pluginCommands();
    ASSERT_EQ(plugins.commands().size(), 3u);

    ASSERT_TRUE(plugins.toolBar(QStringLiteral("Test Tools")));
    ASSERT_TRUE(plugins.toolBar(QStringLiteral("Other Tools")));
    EXPECT_EQ(plugins.toolBar(QStringLiteral("Test Tools"))->windowTitle(), "Test Tools");
    EXPECT_EQ(captions(plugins.toolBar(QStringLiteral("Test Tools"))), (QStringList{"Fail", "Disabled"}));
    EXPECT_EQ(captions(plugins.toolBar(QStringLiteral("Other Tools"))), (QStringList{"Count layers"}));
    EXPECT_EQ(captions(plugins.menu(QStringLiteral("Test Tools"))), (QStringList{"Fail", "Disabled"}));

    // Category menus sit between the host's own menus and Help.
    QStringList menus;
    for (const QAction* action : m_window.menuBar()->actions()) {
        menus << action->text();
    }
    EXPECT_EQ(menus, (QStringList{"&File", "&View", "&Analysis", "Test Tools", "Other Tools", "&Help"}));

    struct Row {
        QString caption;
        QString toolTip;
        QString statusTip;
        bool enabled;
        bool checked;
    };
    // Disabled is the one row both switched off and checked: a host that ignored either flag and
    // kept QAction's defaults (enabled, unchecked) would fail there.
    const std::vector<Row> rows = {
        {"Fail", "Fails on purpose", "Shows how the host reports a failed command", true, false},
        {"Disabled", "Never runs", "A command that is switched off", false, true},
        {"Count layers", "Counts the layers", "Renames the top layer after the layer count", true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.caption.toStdString());
        QAction* action = actionCaptioned(plugins, row.caption);
        ASSERT_TRUE(action);
        EXPECT_EQ(action->toolTip(), row.toolTip);
        EXPECT_EQ(action->statusTip(), row.statusTip);
        EXPECT_EQ(action->isEnabled(), row.enabled);
        EXPECT_EQ(action->isChecked(), row.checked);
    }
}

TEST_F(PluginCommandsTest, HoveringACommandShowsItsMessageInTheStatusBar)
{
    QAction* action = actionCaptioned(*m_window.pluginCommands(), QStringLiteral("Count layers"));
    ASSERT_TRUE(action);
    // What a toolbar button does when the pointer enters it.
    action->showStatusText(m_window.pluginCommands()->toolBar(QStringLiteral("Other Tools"))->widgetForAction(action));
    // The status tip travels as an event from the button up through its parents to the main
    // window. It is sent at once, not queued, so no event loop has to run first.
    EXPECT_EQ(m_window.statusBar()->currentMessage(), "Renames the top layer after the layer count");
}

TEST_F(PluginCommandsTest, AClickRunsTheCommandWithTheHostsApplication)
{
    testing::SampleStudy study;
    m_window.openMapDocument(QString::fromStdString(study.document().string()));
    actionCaptioned(*m_window.pluginCommands(), QStringLiteral("Count layers"))->trigger();
    // The command renames the top layer, here layer 0, after the layer count. Finding the new name
    // through this window's application shows that the command worked on the host's own map.
    EXPECT_EQ(m_window.application()->focusMap()->layerAt(0)->name(), "layers: 8");
}

TEST_F(PluginCommandsTest, AFailedCommandIsReportedInAMessageBoxWithItsDescription)
{
    QString title;
    QString text;
    testing::ModalScript script;
    script.then(
        "the failure's message box", [] { return testing::visibleWindow<QMessageBox>(); },
        [&](QWidget* window) {
            auto* box = qobject_cast<QMessageBox*>(window);
            title = box->windowTitle();
            text = box->text();
            box->accept();
        });
    // Must start before the trigger: trigger() returns only once the message box is closed, and
    // the script closes it from a timer inside the box's own loop.
    script.start();
    actionCaptioned(*m_window.pluginCommands(), QStringLiteral("Fail"))->trigger();
    EXPECT_TRUE(script.done()) << script.failure();
    EXPECT_EQ(title, "Fail");
    EXPECT_EQ(text, "The test command failed on purpose.");
}

TEST_F(PluginCommandsTest, ADisabledCommandIsNotCalled)
{
    // The command throws when called; a message box would block this test.
    QAction* action = actionCaptioned(*m_window.pluginCommands(), QStringLiteral("Disabled"));
    // QAction ignores a trigger while it is disabled, so getting past this line is itself part of
    // the check.
    action->trigger();
    auto* button = qobject_cast<QToolButton*>(
        m_window.pluginCommands()->toolBar(QStringLiteral("Test Tools"))->widgetForAction(action));
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isEnabled());
}

TEST(PluginFolders, LibrariesThatAreNoPluginsAreReportedAndTheOthersStillLoad)
{
    testing::SampleStudy scratch;
    const fs::path folder = scratch.root() / "plugins";
    fs::create_directories(folder);
    // Copied, so that the broken file stays out of the folder the other tests load from.
    for (const auto& item : fs::directory_iterator(TAVIMO_TEST_PLUGIN_DIR)) {
        fs::copy_file(item.path(), folder / item.path().filename());
    }
    // The temporary stream closes at the end of the statement, so the text is written before the
    // folder is loaded.
    std::ofstream(folder / "broken.so") << "not a library";
    const fs::path missing = scratch.root() / "nowhere";

    MainWindow window;
    const QStringList failures = window.loadPlugins({folder.string(), missing.string()});
    EXPECT_EQ(window.pluginCommands()->commands().size(), 3u);
    // One failure for the broken file and one for the missing folder, in the order the folders
    // were passed.
    ASSERT_EQ(failures.size(), 2) << failures.join('\n').toStdString();
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("Cannot load plug-in ") +
                                       QString::fromStdString((folder / "broken.so").string())))
        << failures[0].toStdString();
    EXPECT_EQ(failures[1],
              QStringLiteral("The plug-in folder %1 does not exist.").arg(QString::fromStdString(missing.string())));
}

} // namespace
} // namespace tavimo::app
