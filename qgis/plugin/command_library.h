#pragma once

#include <string>
#include <vector>

namespace tavimo::qgis {

// Where the QGIS plug-in looks for libtavimo.so, in order: beside an installed plug-in
// (the install's own layout), beside a plug-in in the build tree, and the install folder
// the build was configured for. Paths relative to the folder of the plug-in module.
std::vector<std::string> commandLibraryCandidates();

// The first candidate that exists; throws HostError naming every place looked at.
std::string findCommandLibrary();

} // namespace tavimo::qgis
