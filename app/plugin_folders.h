#pragma once

#include <string>
#include <vector>

namespace tavimo::app {

// Where tavimo-map looks for plug-ins when --plugins is not given, for a program in
// programFolder: the installed plug-in folder (<prefix>/<libdir>/tavimo/plugins beside
// <prefix>/bin) when it exists, else, for a program in a build tree (<build>/bin beside
// <build>/CMakeCache.txt), the build's library folder where libtavimo.so is made.
std::vector<std::string> defaultPluginFolders(const std::string& programFolder);

} // namespace tavimo::app
