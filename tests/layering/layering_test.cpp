// The layers of the source tree, checked on every folder's include lines: the model and
// the host boundary stay free of widgets, GDAL and QGIS; the study runner knows no front
// end; no front end (tavimo-map, the command line, QGIS) includes another, nor the
// plug-in's widget layer, and QGIS and the command line never the embedded GIS.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace tavimo::layering {
namespace {

namespace fs = std::filesystem;

// What an include line names, as far as the layers care.
enum class Kind { QtWidgets, Gdal, Qgis, Project, Other };

struct Include {
    Kind kind = Kind::Other;
    std::string folder; // for Kind::Project: "core", "host/api", "wizard", ...
    std::string text;   // as written, with its brackets or quotes
};

// The folders of the tree that may appear at the start of a quoted include.
const std::vector<std::string> kProjectFolders = {
    "analysis",       "app",     "cli",   "core", "dialogs", "files",     "gdal",  "algebra", "gis", "host/api",
    "host",           "hosting", "input", "qgis", "raster",  "resources", "state", "study",   "ui",  "wizard/criteria",
    "wizard/weights", "wizard"};

// A null or empty folder finds nothing, and an error of the file system counts as "not there"
// instead of throwing.
bool hasHeader(const char* folder, const std::string& name)
{
    std::error_code ignored;
    return folder && *folder && fs::is_regular_file(fs::path(folder) / name, ignored);
}

// Sorts an include by the first test that fits: project folder (for quoted names only), Qt
// Widgets, GDAL, QGIS. What fits none is Other, which no rule forbids; a new source folder
// therefore has to be added to kProjectFolders before the rules can see it.
Include classify(const std::string& delimiter, const std::string& name)
{
    Include include;
    include.text = delimiter == "<" ? "<" + name + ">" : "\"" + name + "\"";
    if (delimiter == "\"") {
        for (const auto& folder : kProjectFolders) {
            // The first folder that fits wins, so the list must name a subfolder before its
            // parent: with "wizard" ahead of "wizard/weights", "wizard/weights/result_map.h" would
            // count as "wizard". The added slash keeps a folder from matching a longer name that
            // merely starts like it.
            if (name.rfind(folder + "/", 0) == 0) {
                include.kind = Kind::Project;
                include.folder = folder;
                return include;
            }
        }
    }
    const std::string base = name.rfind("QtWidgets/", 0) == 0 ? name.substr(10) : name;
    // The QtWidgets/ prefix decides by itself; a bare name such as QDialog is recognised by
    // finding the header in the Qt Widgets folder.
    if (name.rfind("QtWidgets/", 0) == 0 || hasHeader(TAVIMO_QT_WIDGETS_INCLUDE_DIR, base)) {
        include.kind = Kind::QtWidgets;
    } else if (hasHeader(TAVIMO_GDAL_INCLUDE_DIR, name)) {
        include.kind = Kind::Gdal;
    } else if (hasHeader(TAVIMO_QGIS_INCLUDE_DIR, name) || std::regex_match(name, std::regex("qgs.*\\.h|qgis.*\\.h"))) {
        // The name patterns also catch QGIS headers when the QGIS header folder is not configured.
        include.kind = Kind::Qgis;
    }
    return include;
}

// What one folder may include. The lists are compared with the exact folder that classify returns:
// forbidding "wizard" does not cover "wizard/weights", so the subfolders are listed one by one.
struct Rule {
    const char* folder; // scanned with its subfolders
    std::vector<Kind> forbiddenKinds;
    std::vector<std::string> allowedProject; // empty: every project folder but the forbidden ones
    std::vector<std::string> forbiddenProject;
    const char* reason;
};

const Kind kWidgets = Kind::QtWidgets;
const Kind kGdal = Kind::Gdal;
const Kind kQgis = Kind::Qgis;

// A rule with an allowed list has to name its own folder in it, or its files could not include
// each other by project path. Such a rule also refuses folders added later, while one with a
// forbidden list admits them until they are named there.
const std::vector<Rule> kRules = {
    {"core", {kWidgets, kGdal, kQgis}, {"core"}, {}, "the numerical core depends on nothing"},
    {"host/api", {kWidgets, kGdal, kQgis}, {"host/api"}, {}, "the host boundary is interfaces only"},
    {"state", {kWidgets, kGdal, kQgis}, {"core", "host/api", "state"}, {}, "the state stands on core and host/api"},
    {"files", {kWidgets, kGdal, kQgis}, {"files"}, {}, "the staged-file helper is plain C++ and POSIX"},
    {"gdal", {kWidgets, kQgis}, {"gdal"}, {}, "the GDAL support unit stands on GDAL alone"},
    {"algebra",
     {kWidgets, kQgis},
     {"algebra", "gdal", "files", "input"},
     {},
     "the map-algebra engine serves every host and stands on the support folders alone"},
    {"analysis",
     {kWidgets, kGdal, kQgis},
     {"core", "host/api", "state", "analysis", "files", "input"},
     {},
     "the analysis model is QtCore at most, for every front end"},
    {"hosting",
     {kWidgets, kQgis},
     {"hosting", "host/api", "algebra", "gdal", "files", "input"},
     {},
     "what every host shares knows none of them, nor the plug-in"},
    {"raster",
     {kWidgets, kQgis},
     {"raster", "hosting", "host/api", "algebra", "gdal", "files", "input"},
     {},
     "rasters and their drawing serve the embedded GIS and the study runner alike"},
    {"resources", {kWidgets, kGdal, kQgis}, {"resources"}, {}, "translations and the guide are found by anyone"},
    {"study",
     {kWidgets, kQgis},
     {"study", "analysis", "algebra", "hosting", "raster", "core", "state", "host/api", "files", "gdal", "input"},
     {},
     "the study runner stands on the analysis model, the engine and the support folders, and knows no front end"},
    {"gis",
     {},
     {},
     {"wizard", "wizard/criteria", "wizard/weights", "ui", "dialogs", "cli", "qgis", "app"},
     "the embedded GIS is a host: it never reaches into the wizard, the widget layer or another front end"},
    {"app",
     {},
     {},
     {"wizard", "wizard/criteria", "wizard/weights", "ui", "dialogs", "cli", "qgis"},
     "the desktop host loads the plug-in, never includes it, nor another front end"},
    {"qgis",
     {},
     {},
     {"wizard", "wizard/criteria", "wizard/weights", "ui", "dialogs", "cli", "gis", "app"},
     "the QGIS adapter stands on the study runner and what the hosts share, never on another front end or the "
     "embedded GIS"},
    {"cli",
     {kWidgets},
     {},
     {"wizard", "wizard/criteria", "wizard/weights", "dialogs", "ui", "qgis", "app", "gis"},
     "the command line is a front end over the study runner, without widgets or another front end"},
    {"wizard",
     {kGdal, kQgis},
     {},
     {"cli", "qgis", "app", "gis", "study", "algebra", "hosting", "raster"},
     "the wizard reaches the study runner through the host API only"},
    {"dialogs", {kGdal, kQgis}, {}, {"cli", "qgis", "app", "gis", "study"}, "the dialogs know no host"},
};

bool contains(const std::vector<std::string>& list, const std::string& value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

std::string kindName(Kind kind)
{
    switch (kind) {
    case Kind::QtWidgets:
        return "Qt Widgets";
    case Kind::Gdal:
        return "GDAL";
    case Kind::Qgis:
        return "QGIS";
    default:
        return "a project folder";
    }
}

// Every include of the rule's folder it forbids, as "file:line: <include> (what it is)".
std::vector<std::string> violations(const fs::path& root, const Rule& rule)
{
    // Captures the opening delimiter and the name. Only blanks may stand before the #, so a line
    // commented out with // is passed over, but an include on a line of its own within a block
    // comment is counted. Static, so the expression is built once for all the rules.
    static const std::regex includeLine(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> found;
    const fs::path folder = root / rule.folder;
    // Throws if the folder does not exist; the test checks that before it calls.
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const auto extension = entry.path().extension();
        if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) {
            continue;
        }
        std::ifstream file(entry.path());
        std::string line;
        for (int number = 1; std::getline(file, line); ++number) {
            std::smatch match;
            if (!std::regex_search(line, match, includeLine)) {
                continue;
            }
            const Include include = classify(match[1], match[2]);
            std::string what;
            // The kind is tested first, then the folder, and that for project includes alone. In
            // core, "state/analysis_state.h" is refused because the allowed list lacks "state"; in
            // gis, "ui/text_box.h" is refused because the forbidden list has "ui".
            if (std::find(rule.forbiddenKinds.begin(), rule.forbiddenKinds.end(), include.kind) !=
                rule.forbiddenKinds.end()) {
                what = kindName(include.kind);
            } else if (include.kind == Kind::Project &&
                       ((!rule.allowedProject.empty() && !contains(rule.allowedProject, include.folder)) ||
                        contains(rule.forbiddenProject, include.folder))) {
                what = include.folder + "/";
            }
            if (!what.empty()) {
                found.push_back(fs::relative(entry.path(), root).string() + ":" + std::to_string(number) + ": " +
                                include.text + " (" + what + ")");
            }
        }
    }
    return found;
}

// Gives an empty path if the variable is not set, which the test turns into a clear message.
fs::path sourceRoot()
{
    const char* root = std::getenv("TAVIMO_SOURCE_DIR");
    return root ? fs::path(root) : fs::path();
}

TEST(Layering, TheHeaderFoldersOfTheThirdPartiesAreKnown)
{
    // Without them every include of a widget or of GDAL would pass unnoticed.
    EXPECT_EQ(classify("<", "QDialog").kind, Kind::QtWidgets);
    EXPECT_EQ(classify("<", "QtWidgets/QWidget").kind, Kind::QtWidgets);
    // QString belongs to QtCore, which the rules do not restrict, so it must not be taken for a
    // widget.
    EXPECT_EQ(classify("<", "QString").kind, Kind::Other);
    EXPECT_EQ(classify("<", "gdal_priv.h").kind, Kind::Gdal);
    EXPECT_EQ(classify("<", "qgsproject.h").kind, Kind::Qgis);
    // Also guards the order of the folder list: the longer "host/api" must win over "host".
    EXPECT_EQ(classify("\"", "host/api/map.h").folder, "host/api");
    EXPECT_EQ(classify("\"", "wizard/weights/result_map.h").folder, "wizard/weights");
}

TEST(Layering, NoFolderIncludesWhatItsLayerMustNot)
{
    const fs::path root = sourceRoot();
    ASSERT_FALSE(root.empty()) << "TAVIMO_SOURCE_DIR is not set: run the test through ctest";
    for (const Rule& rule : kRules) {
        SCOPED_TRACE(rule.folder);
        // A folder that was renamed or removed fails here, so its rule cannot drop out unnoticed.
        ASSERT_TRUE(fs::is_directory(root / rule.folder));
        // Gathers a folder's violations into one message. The check at the end does not stop the
        // loop, so one run reports the later folders as well.
        std::string list;
        for (const auto& violation : violations(root, rule)) {
            list += "\n  " + violation;
        }
        EXPECT_TRUE(list.empty()) << rule.folder << "/ includes what it must not (" << rule.reason << "):" << list;
    }
}

} // namespace
} // namespace tavimo::layering
