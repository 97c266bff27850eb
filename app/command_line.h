#pragma once

#include <string>
#include <vector>

namespace tavimo::app {

// What tavimo-map was asked to do:
//   tavimo-map [--help] [--version] [--workspace DIR] [--plugins DIR]...
//              [MAP_DOCUMENT | RASTER_OR_VECTOR_FILE ...]
struct CommandLine {
    bool help = false;
    bool version = false;
    std::string workspace;                  // empty: the host's default result folder
    std::vector<std::string> pluginFolders; // empty: the folders the build and install use
    std::string mapDocument;                // a .tmap file to open, or empty
    std::vector<std::string> dataFiles;     // rasters and vectors for a new map, top first
    std::string error;                      // set when the arguments cannot be used
};

// Parses the arguments after the program name. Options may be written "--name value" or
// "--name=value"; "--" ends the options. Nothing is checked on disk here.
CommandLine parseCommandLine(const std::vector<std::string>& arguments);

// True when a file name is a map document rather than data (by its ".tmap" extension).
bool isMapDocumentPath(const std::string& path);

// The synopsis, in the style of GDAL's tools ("Usage: tavimo-map [--help] ...").
std::string usageText();

// The synopsis followed by what each option means, with the defaults filled in.
std::string helpText(const std::string& defaultWorkspace, const std::vector<std::string>& defaultPluginFolders);

} // namespace tavimo::app
