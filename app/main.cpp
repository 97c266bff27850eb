// tavimo-map: the desktop host. Everything it does lives in the tavimo_app library; this
// only reads the command line and opens the window.

#include "app/command_line.h"
#include "app/main_window.h"
#include "app/plugin_commands.h"
#include "app/plugin_folders.h"
#include "hosting/raster_workspace.h"
#include "input/printable_text.h"
#include "ui/translations.h"

#include <gdal.h>

#include <QCoreApplication>
#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QStatusBar>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>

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
        return tavimo::hosting::defaultResultFolder();
    } catch (const std::exception& failure) {
        return std::string("(none: ") + failure.what() + ")";
    }
}

int fail(const std::string& message)
{
    std::cerr << "FAILURE: " << tavimo::input::printableMessage(message) << "\n" << tavimo::app::usageText();
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    using namespace tavimo;
    const std::vector<std::string> rawArguments(argv + 1, argv + argc);
    const app::CommandLine preview = app::parseCommandLine(rawArguments);
    const std::string folder = programFolder(argv[0]);
    if (preview.help) {
        // An application without windows, for the translation alone: the help needs no display.
        QCoreApplication words(argc, argv);
        tavimo::ui::installTranslation(QLocale::system());
        std::cout << app::helpText(defaultWorkspaceText(), app::defaultPluginFolders(folder));
        return 0;
    }
    if (preview.version) {
        std::cout << "tavimo-map " TAVIMO_VERSION ", GDAL " << GDALVersionInfo("RELEASE_NAME") << ", Qt " << qVersion()
                  << "\n";
        return 0;
    }
    if (!hasDisplay(rawArguments)) {
        QCoreApplication words(argc, argv);
        tavimo::ui::installTranslation(QLocale::system());
        std::cerr << "tavimo-map: "
                  << QCoreApplication::translate("tavimo::app::CommandLine",
                                                 "there is no display to open a window on (neither DISPLAY nor "
                                                 "WAYLAND_DISPLAY is set).\n"
                                                 "Run it on a desktop, or under a virtual X server:\n"
                                                 "  xvfb-run -a tavimo-map ...\n")
                         .toStdString();
        return 1;
    }

    QApplication qt(argc, argv);
    QApplication::setApplicationName(QStringLiteral("tavimo-map"));
    QApplication::setApplicationVersion(QStringLiteral(TAVIMO_VERSION));
    // The AHP wizard's texts in the system's language, where tavimo has a translation.
    tavimo::ui::installTranslation(QLocale::system());
    // Qt has taken its own options (-platform, -style, ...) out of the arguments.
    QStringList qtArguments = QApplication::arguments();
    qtArguments.removeFirst();
    std::vector<std::string> arguments;
    for (const auto& argument : qtArguments) {
        arguments.push_back(argument.toStdString());
    }
    const app::CommandLine line = app::parseCommandLine(arguments);
    if (!line.error.empty()) {
        return fail(line.error);
    }

    GDALAllRegister();
    auto application = std::make_shared<gis::Application>();
    if (!line.workspace.empty()) {
        application->setResultFolder(std::filesystem::absolute(line.workspace).lexically_normal().string());
    }
    app::MainWindow window(application);

    const auto pluginFolders = line.pluginFolders.empty() ? app::defaultPluginFolders(folder) : line.pluginFolders;
    QStringList problems = window.loadPlugins(pluginFolders);
    if (window.pluginCommands()->commands().empty()) {
        std::string searched;
        for (const auto& pluginFolder : pluginFolders) {
            searched += (searched.empty() ? "" : ", ") + pluginFolder;
        }
        const QString message =
            QCoreApplication::translate(
                "tavimo::app::MainWindow",
                "No plug-in commands found (looked in: %1). Give the folder of libtavimo.so with --plugins.")
                .arg(searched.empty() ? QCoreApplication::translate("tavimo::app::MainWindow", "no folder")
                                      : QString::fromStdString(searched));
        std::cerr << "tavimo-map: " << tavimo::input::printableMessage(message.toStdString()) << "\n";
        window.statusBar()->showMessage(message);
    }
    for (const auto& problem : problems) {
        std::cerr << "tavimo-map: " << tavimo::input::printableMessage(problem.toStdString()) << "\n";
    }

    QStringList openProblems;
    if (!line.mapDocument.empty()) {
        try {
            window.openMapDocument(QString::fromStdString(line.mapDocument));
        } catch (const std::exception& failure) {
            openProblems << QString::fromStdString(failure.what());
        }
    } else if (!line.dataFiles.empty()) {
        QStringList files;
        for (const auto& file : line.dataFiles) {
            files << QString::fromStdString(file);
        }
        openProblems << window.addDataFiles(files);
    }
    for (const auto& problem : openProblems) {
        std::cerr << "tavimo-map: " << tavimo::input::printableMessage(problem.toStdString()) << "\n";
    }

    window.show();
    if (!openProblems.isEmpty()) {
        QTimer::singleShot(0, &window, [&window, openProblems] {
            QMessageBox::warning(&window, QStringLiteral("tavimo-map"), openProblems.join(QStringLiteral("\n\n")));
        });
    }
    return QApplication::exec();
}
