#pragma once

// tavimo-map from its command line to the end of its event loop, so that main() is one call
// and tests can drive each step.

#include <QStringList>

#include <string>
#include <vector>

namespace tavimo::app {

class MainWindow;

// The whole program: argc and argv as main() has them; returns the exit status.
int runDesktopHost(int argc, char** argv);

// Loads the plug-in libraries of the folders into the window. When none offers a command,
// the status bar says so and names the folders searched: the window opens all the same,
// as a map viewer without the plug-in's toolbar. Returns every line for standard error.
QStringList loadPluginsOrSaySo(MainWindow& window, const std::vector<std::string>& folders);

} // namespace tavimo::app
