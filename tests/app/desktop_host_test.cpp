// tavimo-map where it starts badly: without a display, and without its plug-in.

#include "app/desktop_host.h"
#include "app/main_window.h"
#include "qt_printing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QProcess>
#include <QStatusBar>
#include <QToolBar>

namespace tavimo::app {
namespace {

// Checks what the user is told when the plug-ins or the display are missing. One test calls
// loadPluginsOrSaySo on a MainWindow in this process; the others start the tavimo-map program as a
// child, in an environment built by environmentWith, and judge it by its standard error and how it
// ends. This sentence is expected on both paths: among the returned problems, and after the
// program's name on standard error.
const QString kNoPluginMessage = QStringLiteral(
    "No plug-in commands found (looked in: /nonexistent). Give the folder of libtavimo.so with --plugins.");

// Gives each toolbar as "objectName/windowTitle". The caller compares the whole list, so an extra
// toolbar fails as surely as a missing one.
QStringList toolBarNames(const MainWindow& window)
{
    QStringList names;
    for (const QToolBar* toolBar : window.findChildren<QToolBar*>()) {
        names << toolBar->objectName() + QLatin1Char('/') + toolBar->windowTitle();
    }
    return names;
}

TEST(DesktopHost, WithoutAPluginTheWindowOpensAsAMapViewerAndSaysSo)
{
    MainWindow window;
    const QStringList problems = loadPluginsOrSaySo(window, {"/nonexistent"});
    window.show();
    // Handles the events queued by show() before the window and its status bar are looked at.
    QApplication::processEvents();

    EXPECT_TRUE(window.isVisible());
    // The status bar's sentence leaves out the folders searched; the returned problems name them.
    EXPECT_EQ(window.statusBar()->currentMessage(),
              "No plug-in commands found. Give the folder of libtavimo.so with --plugins.");
    EXPECT_EQ(problems,
              QStringList({kNoPluginMessage, QStringLiteral("The plug-in folder /nonexistent does not exist.")}));
    // The map's own tools only: no toolbar of a plug-in's category.
    EXPECT_EQ(toolBarNames(window), QStringList({QStringLiteral("mapToolBar/Map")}));
}

// The program itself, started with the environment of a case, English whatever the machine's.
QProcessEnvironment environmentWith(const std::vector<std::pair<QString, QString>>& settings)
{
    // Starts from the machine's own environment, so that the program still finds what it needs to
    // load.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // An inherited display would decide the case by itself. The language variables go too, because
    // they take precedence over the LANG set below.
    for (const char* variable :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        environment.remove(QString::fromLatin1(variable));
    }
    environment.insert(QStringLiteral("LANG"), QStringLiteral("C"));
    // Applied last, so a case can put back a variable removed above or replace LANG.
    for (const auto& [name, value] : settings) {
        environment.insert(name, value);
    }
    return environment;
}

struct StartCase {
    const char* what;
    std::vector<std::pair<QString, QString>> environment;
    const char* message; // the start of standard error's sentence from tavimo-map
};

TEST(DesktopHost, WithoutADisplayItSaysSoAndExitsWithStatusOne)
{
    // In the expected sentences "-" stands for a variable that is not set; the second case sets
    // DISPLAY alone, so the other two show it.
    const std::vector<StartCase> cases = {
        {"no display at all",
         {},
         "tavimo-map: there is no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set).\n"
         "Run it on a desktop, or under a virtual X server:\n"
         "  xvfb-run -a tavimo-map ...\n"},
        {"a display that is not running",
         {{QStringLiteral("DISPLAY"), QStringLiteral(":9731")}},
         "tavimo-map: could not open a window: no display could be reached (DISPLAY=:9731, WAYLAND_DISPLAY=-, "
         "QT_QPA_PLATFORM=-).\n"
         "Check that this display is running and lets you in, or run it under a virtual X server:\n"
         "  xvfb-run -a tavimo-map ...\n"},
        {"a platform plug-in that is not installed",
         {{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("nosuchplatform")}},
         "tavimo-map: could not open a window: no display could be reached (DISPLAY=-, WAYLAND_DISPLAY=-, "
         "QT_QPA_PLATFORM=nosuchplatform).\n"},
    };
    for (const auto& start : cases) {
        SCOPED_TRACE(start.what);
        QProcess program;
        program.setProcessEnvironment(environmentWith(start.environment));
        program.start(QStringLiteral(TAVIMO_MAP_PROGRAM), QStringList());
        // False if the program never started or still runs after 60 seconds; the exit checks would
        // mean nothing then.
        ASSERT_TRUE(program.waitForFinished(60000));
        // Not a crash (abort() is a CrashExit): a sentence and status 1.
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 1);
        const std::string err = program.readAllStandardError().toStdString();
        // Searched for anywhere in the output, since other lines may stand before it.
        EXPECT_NE(err.find(start.message), std::string::npos) << err;
        // Qt's own message about a platform plug-in that fails to load suggests reinstalling; it
        // must not appear beside the program's sentence.
        EXPECT_EQ(err.find("Reinstalling"), std::string::npos) << err;
    }
}

TEST(DesktopHost, WithAnEmptyPluginFolderTheProgramKeepsRunningAndSaysWhy)
{
    QProcess program;
    // Qt's offscreen platform needs no display, so only the plug-ins are missing here.
    program.setProcessEnvironment(environmentWith({{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen")}}));
    // waitForReadyRead watches the current read channel, which is standard output unless changed.
    program.setReadChannel(QProcess::StandardError);
    program.start(QStringLiteral(TAVIMO_MAP_PROGRAM), {QStringLiteral("--plugins"), QStringLiteral("/nonexistent")});
    QByteArray err;
    // Collects pieces until the last expected sentence is there. It also stops when the program
    // ends or stays silent for 30 seconds, and the check below then shows what did arrive.
    while (!err.contains("does not exist.\n") && program.waitForReadyRead(30000)) {
        err += program.readAllStandardError();
    }
    err += program.readAllStandardError();
    EXPECT_TRUE(err.contains("tavimo-map: " + kNoPluginMessage.toUtf8() + "\n")) << err.toStdString();
    // Its window stays open, waiting for the user.
    EXPECT_FALSE(program.waitForFinished(1000));
    EXPECT_EQ(program.state(), QProcess::Running);
    // Nobody closes the window, so the program is killed, then waited for so that it has ended
    // before the QProcess is destroyed.
    program.kill();
    program.waitForFinished(10000);
}

} // namespace
} // namespace tavimo::app
