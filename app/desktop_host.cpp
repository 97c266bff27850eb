#include "app/desktop_host.h"

#include "app/command_line.h"
#include "app/gdal_block_cache.h"
#include "app/main_window.h"
#include "app/plugin_commands.h"
#include "app/plugin_folders.h"
#include "hosting/raster_workspace.h"
#include "input/printable_text.h"
#include "resources/translations.h"

#include <gdal.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>

#ifndef TAVIMO_VERSION
#define TAVIMO_VERSION "unknown"
#endif

namespace tavimo::app {

namespace {

bool hasDisplay(const std::vector<std::string>& arguments)
{
    for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char* value = std::getenv(variable);
        if (value && *value) {
            return true;
        }
    }
    // Qt's own option, for example "-platform offscreen".
    for (const auto& argument : arguments) {
        if (argument == "-platform") {
            return true;
        }
    }
    return false;
}

std::string programFolder(const char* argv0)
{
    std::error_code error;
    auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        self = std::filesystem::absolute(argv0);
    }
    return self.parent_path().string();
}

std::string defaultWorkspaceText()
{
    try {
        return hosting::defaultResultFolder();
    } catch (const std::exception& failure) {
        return std::string("(none: ") + failure.what() + ")";
    }
}

std::string environmentText(const char* variable)
{
    const char* value = std::getenv(variable);
    return value && *value ? input::echoed(value) : std::string("-");
}

// A sentence of tavimo-map's own on standard error.
void say(const QString& text)
{
    std::cerr << "tavimo-map: " << text.toStdString() << std::flush;
}

QtMessageHandler g_qtHandler = nullptr;

// Qt ends the program with abort() when no platform plug-in can start: DISPLAY names a
// server that is not running or refuses us, QT_QPA_PLATFORM a plug-in that is not
// installed. To the user that is a crash with advice to reinstall; while the application
// is being made, that one fatal message becomes a sentence and exit status 1 instead.
// Qt's warnings before it (which display it tried) are printed as usual.
void platformStartHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type != QtFatalMsg) {
        g_qtHandler(type, context, message);
        return;
    }
    // The application object exists by now, so its translation can be loaded.
    resources::installTranslation(QLocale::system());
    say(QCoreApplication::translate("tavimo::app::CommandLine",
                                    "could not open a window: no display could be reached (DISPLAY=%1, "
                                    "WAYLAND_DISPLAY=%2, QT_QPA_PLATFORM=%3).\n"
                                    "Check that this display is running and lets you in, or run it under "
                                    "a virtual X server:\n"
                                    "  xvfb-run -a tavimo-map ...\n")
            .arg(QString::fromStdString(environmentText("DISPLAY")),
                 QString::fromStdString(environmentText("WAYLAND_DISPLAY")),
                 QString::fromStdString(environmentText("QT_QPA_PLATFORM"))));
    std::_Exit(1);
}

// The application, with a failure to reach the display reported as above.
std::unique_ptr<QApplication> startApplication(int& argc, char** argv)
{
    g_qtHandler = qInstallMessageHandler(platformStartHandler);
    auto application = std::make_unique<QApplication>(argc, argv);
    qInstallMessageHandler(g_qtHandler);
    return application;
}

int noDisplay(int& argc, char** argv)
{
    // An application without windows, for the translation alone.
    QCoreApplication words(argc, argv);
    resources::installTranslation(QLocale::system());
    say(QCoreApplication::translate("tavimo::app::CommandLine",
                                    "there is no display to open a window on (neither DISPLAY nor "
                                    "WAYLAND_DISPLAY is set).\n"
                                    "Run it on a desktop, or under a virtual X server:\n"
                                    "  xvfb-run -a tavimo-map ...\n"));
    return 1;
}

void printProblems(const QStringList& problems)
{
    for (const auto& problem : problems) {
        std::cerr << "tavimo-map: " << input::printableMessage(problem.toStdString()) << "\n";
    }
}

// Opens what the command line names; returns what could not be opened.
QStringList openGivenFiles(MainWindow& window, const CommandLine& line)
{
    QStringList problems;
    if (!line.mapDocument.empty()) {
        try {
            window.openMapDocument(QString::fromStdString(line.mapDocument));
        } catch (const std::exception& failure) {
            problems << QString::fromStdString(failure.what());
        }
    } else if (!line.dataFiles.empty()) {
        QStringList files;
        for (const auto& file : line.dataFiles) {
            files << QString::fromStdString(file);
        }
        problems << window.addDataFiles(files);
    }
    return problems;
}

} // namespace

QStringList loadPluginsOrSaySo(MainWindow& window, const std::vector<std::string>& folders)
{
    QStringList problems = window.loadPlugins(folders);
    if (window.pluginCommands()->commands().empty()) {
        std::string searched;
        for (const auto& folder : folders) {
            searched += (searched.empty() ? "" : ", ") + folder;
        }
        const QString message =
            QCoreApplication::translate(
                "tavimo::app::MainWindow",
                "No plug-in commands found (looked in: %1). Give the folder of libtavimo.so with --plugins.")
                .arg(searched.empty() ? QCoreApplication::translate("tavimo::app::MainWindow", "no folder")
                                      : QString::fromStdString(searched));
        // The folders searched are long paths that the status bar would cut off, and what
        // to do with them: the bar keeps what to do, the terminal gets the whole message.
        window.statusBar()->showMessage(QCoreApplication::translate(
            "tavimo::app::MainWindow", "No plug-in commands found. Give the folder of libtavimo.so with --plugins."));
        problems.prepend(message);
    }
    return problems;
}

int runDesktopHost(int argc, char** argv)
{
    const std::vector<std::string> rawArguments(argv + std::min(argc, 1), argv + argc);
    const CommandLine preview = parseCommandLine(rawArguments);
    const std::string folder = programFolder(argv[0]);
    if (preview.help) {
        // An application without windows, for the translation alone: the help needs no display.
        QCoreApplication words(argc, argv);
        resources::installTranslation(QLocale::system());
        std::cout << helpText(defaultWorkspaceText(), defaultPluginFolders(folder));
        return 0;
    }
    if (preview.version) {
        std::cout << "tavimo-map " TAVIMO_VERSION ", GDAL " << GDALVersionInfo("RELEASE_NAME") << ", Qt " << qVersion()
                  << "\n";
        return 0;
    }
    if (!hasDisplay(rawArguments)) {
        return noDisplay(argc, argv);
    }

    const std::unique_ptr<QApplication> qt = startApplication(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavimo-map"));
    QApplication::setApplicationVersion(QStringLiteral(TAVIMO_VERSION));
    // The AHP wizard's texts in the system's language, where tavimo has a translation.
    resources::installTranslation(QLocale::system());
    // Qt has taken its own options (-platform, -style, ...) out of the arguments.
    QStringList qtArguments = QApplication::arguments();
    qtArguments.removeFirst();
    std::vector<std::string> arguments;
    for (const auto& argument : qtArguments) {
        arguments.push_back(argument.toStdString());
    }
    const CommandLine line = parseCommandLine(arguments);
    if (!line.error.empty()) {
        std::cerr << "FAILURE: " << input::printableMessage(line.error) << "\n" << usageText();
        return 1;
    }

    GDALAllRegister();
    limitGdalBlockCache();
    auto application = std::make_shared<gis::Application>();
    if (!line.workspace.empty()) {
        application->setResultFolder(std::filesystem::absolute(line.workspace).lexically_normal().string());
    }
    MainWindow window(application);
    printProblems(
        loadPluginsOrSaySo(window, line.pluginFolders.empty() ? defaultPluginFolders(folder) : line.pluginFolders));
    const QStringList openProblems = openGivenFiles(window, line);
    printProblems(openProblems);

    window.show();
    if (!openProblems.isEmpty()) {
        QTimer::singleShot(0, &window, [&window, openProblems] {
            QMessageBox::warning(&window, QStringLiteral("tavimo-map"), openProblems.join(QStringLiteral("\n\n")));
        });
    }
    return QApplication::exec();
}

} // namespace tavimo::app
