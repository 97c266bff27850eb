/*
 * Turns the program's arguments into a CommandLine and supplies the usage and help texts.
 * parseCommandLine walks the arguments once, handling options as they come and collecting the rest
 * as files; whether these are a map document or data files is decided after the walk, when their
 * number is known. A mistake is not thrown but stored in error and ends the parsing at once, so a
 * caller must look at error before relying on the other fields.
 */
#include "app/command_line.h"

#include "app/translated_text.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

namespace tavimo::app {

namespace {

// A message in the user's language, its words filled in.
std::string said(const char* text, std::initializer_list<std::string> words = {})
{
    // QT_TRANSLATE_NOOP at the callers only marks a text for translation; the lookup happens here,
    // so the context must be the same string in both places.
    return translatedText("tavimo::app::CommandLine", text, words);
}

// Splits "--name=value" into name and value; leaves other arguments whole.
std::pair<std::string, std::optional<std::string>> splitOption(const std::string& argument)
{
    // The first equals sign splits: --workspace=a=b gives the value a=b, and --workspace= gives an
    // empty value, which differs from none. A single-dash argument such as -h=x stays whole and
    // ends up as an unknown option.
    const auto equals = argument.find('=');
    if (argument.rfind("--", 0) == 0 && equals != std::string::npos) {
        return {argument.substr(0, equals), argument.substr(equals + 1)};
    }
    return {argument, std::nullopt};
}

} // namespace

bool isMapDocumentPath(const std::string& path)
{
    // Lower-casing makes Map.TMAP count too; tolower needs the unsigned char because negative
    // values are undefined for it. A file called just .tmap has no extension in this sense and
    // does not count.
    std::string extension = std::filesystem::path(path).extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".tmap";
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments)
{
    CommandLine line;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // The test for an empty argument must come before argument[0]. An empty argument and a
        // lone dash count as files, and after -- so does everything else, which lets file names
        // begin with a dash.
        if (optionsEnded || argument.empty() || argument[0] != '-' || argument == "-") {
            files.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        auto [name, inlineValue] = splitOption(argument);
        if (name == "--help" || name == "-h" || name == "--version") {
            if (inlineValue) {
                line.error = said(QT_TRANSLATE_NOOP("tavimo::app::CommandLine", "Option %1 takes no value."), {name});
                return line;
            }
            (name == "--version" ? line.version : line.help) = true;
            // Parsing goes on, so a wrong option after --help still sets error beside help.
            continue;
        }
        if (name == "--workspace" || name == "--plugins") {
            std::string value;
            if (inlineValue) {
                value = *inlineValue;
            } else if (i + 1 < arguments.size()) {
                // Takes the next argument as the folder whatever it looks like, even with a
                // leading dash, and moves i past it so that the loop does not read it again.
                value = arguments[++i];
            } else {
                line.error = said(QT_TRANSLATE_NOOP("tavimo::app::CommandLine", "Option %1 needs a folder."), {name});
                return line;
            }
            // Catches both --workspace= and a separate empty argument. The test for a repeated
            // --workspace below relies on it: an empty line.workspace can then only mean that none
            // was given.
            if (value.empty()) {
                line.error = said(
                    QT_TRANSLATE_NOOP("tavimo::app::CommandLine", "Option %1 needs a folder, not an empty text."),
                    {name});
                return line;
            }
            if (name == "--workspace") {
                if (!line.workspace.empty()) {
                    line.error = said(
                        QT_TRANSLATE_NOOP("tavimo::app::CommandLine", "Option --workspace may be given only once."));
                    return line;
                }
                line.workspace = value;
            } else {
                // Repeated folders are kept in the order given.
                line.pluginFolders.push_back(value);
            }
            continue;
        }
        line.error = said(QT_TRANSLATE_NOOP("tavimo::app::CommandLine", "Unknown option name '%1'."), {name});
        return line;
    }

    // Counted after the loop because a document may stand anywhere among the files. Two documents
    // are refused as well, since the list then holds more than one file.
    const auto documents = std::count_if(files.begin(), files.end(), isMapDocumentPath);
    if (documents > 0 && files.size() > 1) {
        line.error = said(QT_TRANSLATE_NOOP(
            "tavimo::app::CommandLine",
            "A map document opens on its own: give either one map document (.tmap) or raster and vector files."));
        return line;
    }
    // One document here means that it is the whole list. With no files at all, the other branch
    // leaves dataFiles empty.
    if (documents == 1) {
        line.mapDocument = files.front();
    } else {
        line.dataFiles = std::move(files);
    }
    return line;
}

std::string usageText()
{
    return "Usage: tavimo-map [--help] [--version] [--workspace <dir>] [--plugins <dir>]*\n"
           "                  [<map_document.tmap> | <raster_or_vector_file>...]\n";
}

std::string helpText(const std::string& defaultWorkspace, const std::vector<std::string>& defaultPluginFolders)
{
    std::string folders;
    // Each folder brings its own line break and the indent of the description column. That is why
    // the help text has no space between "Default:" and %2, though it has one before %1.
    for (const auto& folder : defaultPluginFolders) {
        folders += "\n                         " + folder;
    }
    if (folders.empty()) {
        folders = "\n                         " + said(QT_TRANSLATE_NOOP("tavimo::app::CommandLine", "(none found)"));
    }
    // The adjacent literals join into one string and so form a single message to translate. %1
    // takes the workspace and %2 the folder list, in the order of the words passed at the end; the
    // usage lines in front stay untranslated.
    return usageText() +
           said(QT_TRANSLATE_NOOP("tavimo::app::CommandLine",
                                  "\n"
                                  "Opens a map in a small desktop GIS and offers the commands of its plug-ins, among "
                                  "them\n"
                                  "the AHP command (Analytic Hierarchy Process) on the toolbar \"Developer Samples\".\n"
                                  "\n"
                                  "Options:\n"
                                  "  --help                 Show this help and exit.\n"
                                  "  --version              Show the version and exit.\n"
                                  "  --workspace <dir>      Folder in which new result rasters are written; created "
                                  "when\n"
                                  "                         missing. Default: %1\n"
                                  "  --plugins <dir>        Folder of plug-in libraries (*.so) to load; may be "
                                  "repeated.\n"
                                  "                         Default:%2\n"
                                  "  <map_document.tmap>    A map document to open (JSON: the layers in map order).\n"
                                  "  <raster_or_vector_file>\n"
                                  "                         Files to add to a new map, the first on top: any raster "
                                  "GDAL\n"
                                  "                         reads (GeoTIFF, Erdas Imagine, ASCII grid, ...) or any "
                                  "vector\n"
                                  "                         source OGR reads (GeoPackage, shapefile, GeoJSON, ...).\n"
                                  "\n"
                                  "Example:\n"
                                  "  tavimo-map samples/suitability.tmap\n"
                                  "  xvfb-run -a tavimo-map samples/suitability.tmap   (on a machine without a "
                                  "display)\n"),
                {defaultWorkspace, folders});
}

} // namespace tavimo::app
