/*
 * Checks tavimo-map's command-line parser and its help text. Tables pair an argument list with
 * either the fields it should fill or the error message it should give. The parser reports trouble
 * through the error field of its result, so an empty error is what marks success.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

namespace tavimo::app {
namespace {

// Labels a table row in failure output, since the loops run many cases in one test.
std::string joined(const std::vector<std::string>& arguments)
{
    std::string text;
    for (const auto& argument : arguments) {
        text += argument + " ";
    }
    return text;
}

struct Row {
    std::vector<std::string> arguments;
    bool help;
    std::string workspace;
    std::vector<std::string> pluginFolders;
    std::string mapDocument;
    std::vector<std::string> dataFiles;
};

TEST(CommandLine, ReadsOptionsDocumentsAndFiles)
{
    // The rows cover both ways to give a value ("--workspace /w" and "--workspace=/w"), repeated
    // --plugins adding up in order, and .tmap recognised in either case. After "--" nothing is an
    // option, so "--odd.tif" is a data file.
    const std::vector<Row> rows = {
        {{}, false, "", {}, "", {}},
        {{"--help"}, true, "", {}, "", {}},
        {{"-h", "x.tif"}, true, "", {}, "", {"x.tif"}},
        {{"--workspace", "/w", "a.tif", "b.shp"}, false, "/w", {}, "", {"a.tif", "b.shp"}},
        {{"--workspace=/w"}, false, "/w", {}, "", {}},
        {{"--plugins", "p1", "--plugins=p2"}, false, "", {"p1", "p2"}, "", {}},
        {{"study.tmap"}, false, "", {}, "study.tmap", {}},
        {{"STUDY.TMAP", "--workspace", "out"}, false, "out", {}, "STUDY.TMAP", {}},
        {{"--", "--odd.tif", "-"}, false, "", {}, "", {"--odd.tif", "-"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(joined(row.arguments));
        const CommandLine line = parseCommandLine(row.arguments);
        EXPECT_EQ(line.error, "");
        EXPECT_EQ(line.help, row.help);
        EXPECT_EQ(line.workspace, row.workspace);
        EXPECT_EQ(line.pluginFolders, row.pluginFolders);
        EXPECT_EQ(line.mapDocument, row.mapDocument);
        EXPECT_EQ(line.dataFiles, row.dataFiles);
    }
}

TEST(CommandLine, RefusesUnusableArgumentsWithAMessage)
{
    const std::vector<std::pair<std::vector<std::string>, std::string>> rows = {
        {{"--workspace"}, "Option --workspace needs a folder."},
        {{"--plugins="}, "Option --plugins needs a folder, not an empty text."},
        {{"--workspace", "a", "--workspace", "b"}, "Option --workspace may be given only once."},
        {{"--help=yes"}, "Option --help takes no value."},
        {{"-of", "GTiff"}, "Unknown option name '-of'."},
        {{"a.tmap", "b.tif"},
         "A map document opens on its own: give either one map document (.tmap) or raster and "
         "vector files."},
    };
    for (const auto& [arguments, message] : rows) {
        SCOPED_TRACE(joined(arguments));
        // The whole text is compared, so rewording a message means changing its row here.
        EXPECT_EQ(parseCommandLine(arguments).error, message);
    }
}

TEST(CommandLine, HelpStartsWithTheSynopsisAndNamesTheDefaults)
{
    const std::string help = helpText("/home/me/.local/share/tavimo/results", {"/opt/tavimo/lib/tavimo/plugins"});
    // A match at position 0 is the only one rfind() can find here, so the synopsis must come
    // first.
    EXPECT_EQ(help.rfind("Usage: tavimo-map [--help] [--version] [--workspace <dir>] [--plugins <dir>]*\n", 0), 0u);
    EXPECT_NE(help.find("Default: /home/me/.local/share/tavimo/results\n"), std::string::npos);
    EXPECT_NE(help.find("/opt/tavimo/lib/tavimo/plugins\n"), std::string::npos);
}

} // namespace
} // namespace tavimo::app
