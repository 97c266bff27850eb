/*
 * Checks that map documents written with writeMapDocumentFile come back unchanged through
 * readMapDocumentFile, and that unusable files are refused with an exact message. The round-trip
 * tests look at a document from two sides: the stored JSON is parsed directly, then the same file
 * goes through the reader, so a mistake shared by writer and reader still shows. The refusal tests
 * run tables of inputs and compare the whole text of the MapDocumentError. The tests work in a
 * scratch folder that the fixture makes before each test and removes after it.
 */
#include "app/map_document_file.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <sys/stat.h>

namespace tavimo::app {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder on disk with an empty "study" folder inside, where most documents
// are saved. The layer files the tests name are never created, as these tests are about the paths
// in the document and not about the data behind them.
class MapDocumentFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test runs going on at the same time apart, and the test's name
        // keeps the tests of one process apart.
        m_folder = fs::temp_directory_path() / ("tavimo-map-document-" + std::to_string(::getpid()) + "-" +
                                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was killed never reached TearDown, and its process id can come round again; a
        // missing folder is no error here.
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "study");
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // The stream is a temporary, so the text is flushed and the file closed by the end of the
    // statement, before a test reads it. Binary mode keeps the bytes as given.
    void writeText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }
    // A file that cannot be opened gives an empty string, which the JSON parser then refuses, so
    // the test using it fails.
    std::string readText(const fs::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path m_folder;
};

// The four layers cover the kinds of source: a file outside the document's folder (stays
// absolute), one beside the document, one in a subfolder (both become relative), and a connection
// string that is no path and must pass through untouched.
TEST_F(MapDocumentFileTest, SavedDocumentReadsBackWithSourcesRelativeWherePossible)
{
    const fs::path study = m_folder / "study";
    MapDocumentContents contents;
    contents.title = "Housing study";
    RendererSettings ramp;
    ramp.kind = RendererSettings::Kind::StretchedColorRamp;
    ramp.band = 0;
    ramp.fromColor = {255, 0, 0};
    ramp.toColor = {0, 255, 0};
    RendererSettings blue;
    // Written as two hex digits per channel: 31 is 1f, 95 is 5f and 191 is bf, so the document
    // holds "#1f5fbf", which is checked further down.
    blue.outlineColor = host::RgbColor{31, 95, 191};
    contents.layers = {
        {"ahpResult1", LayerType::Raster, (m_folder / "results" / "ahpResult1.tif").string(), true, ramp},
        {"roads", LayerType::Vector, (study / "roads.geojson").string(), true, blue},
        {"slope", LayerType::Raster, (study / "criteria" / "slope.tif").string(), false, {}},
        {"wells", LayerType::Vector, "PG:dbname=survey tables=wells", true, {}},
    };
    const fs::path file = study / "housing.tmap";
    writeMapDocumentFile(file, contents);

    const auto stored = nlohmann::json::parse(readText(file));
    EXPECT_EQ(stored["tavimoMapDocument"], 1);
    EXPECT_EQ(stored["layers"][0]["source"], (m_folder / "results" / "ahpResult1.tif").string());
    EXPECT_EQ(stored["layers"][1]["source"], "roads.geojson");
    EXPECT_EQ(stored["layers"][2]["source"], "criteria/slope.tif");
    EXPECT_EQ(stored["layers"][3]["source"], "PG:dbname=survey tables=wells");
    // The whole renderer object is compared, so a key too many fails as well as one missing; the
    // order of the keys does not matter to this comparison.
    EXPECT_EQ(
        stored["layers"][0]["renderer"],
        nlohmann::json::parse(R"({"kind":"stretchedColorRamp","band":0,"fromColor":"#ff0000","toColor":"#00ff00"})"));
    // The folder started empty and no layer file was made in it, so the one entry must be the
    // document itself.
    EXPECT_EQ(std::distance(fs::directory_iterator(study), fs::directory_iterator()), 1) << "no temporary file left";

    // Moving the study folder keeps its own layers and the absolute one.
    const fs::path moved = m_folder / "moved";
    // The old folder is gone after this. Relative sources can come out right only if the reader
    // joins them to the folder the document is in now.
    fs::rename(study, moved);
    const MapDocumentContents read = readMapDocumentFile(moved / "housing.tmap");
    EXPECT_EQ(read.title, "Housing study");
    ASSERT_EQ(read.layers.size(), 4u);
    const std::vector<std::string> sources = {
        (m_folder / "results" / "ahpResult1.tif").string(), (moved / "roads.geojson").string(),
        (moved / "criteria" / "slope.tif").string(), "PG:dbname=survey tables=wells"};
    for (std::size_t i = 0; i < read.layers.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(read.layers[i].name, contents.layers[i].name);
        EXPECT_EQ(read.layers[i].type, contents.layers[i].type);
        EXPECT_EQ(read.layers[i].visible, contents.layers[i].visible);
        EXPECT_EQ(read.layers[i].source, sources[i]);
        EXPECT_EQ(read.layers[i].renderer.kind, contents.layers[i].renderer.kind);
    }
    EXPECT_EQ(read.layers[0].renderer.fromColor, (host::RgbColor{255, 0, 0}));
    EXPECT_EQ(read.layers[0].renderer.toColor, (host::RgbColor{0, 255, 0}));
    // "stored" is still the JSON of the first save. A default renderer writes its kind and colour
    // but none of the ramp's fields.
    EXPECT_EQ(stored["layers"][1]["renderer"], nlohmann::json::parse(R"({"kind":"default","color":"#1f5fbf"})"));
    EXPECT_EQ(read.layers[1].renderer.outlineColor, (host::RgbColor{31, 95, 191}));
    // A layer saved without an outline colour must come back without one, not with some default
    // colour filled in.
    EXPECT_EQ(read.layers[2].renderer.outlineColor, std::nullopt);
    // Saved without a view: no extent, and the document opens at its layers' full extent.
    EXPECT_FALSE(stored.contains("extent"));
    EXPECT_FALSE(read.extent.has_value());

    // With the view's extent, which comes back as it was.
    contents.extent = host::Envelope{480012.5, 5569000.25, 481500, 5571234.75};
    // The layers in "contents" still name the old study folder, so from here on just the extent is
    // checked.
    writeMapDocumentFile(moved / "housing.tmap", contents);
    // JSON numbers compare by value, so 481500 equals 481500.0 whichever way the writer puts it.
    EXPECT_EQ(nlohmann::json::parse(readText(moved / "housing.tmap"))["extent"],
              nlohmann::json::parse("[480012.5, 5569000.25, 481500, 5571234.75]"));
    const auto extent = readMapDocumentFile(moved / "housing.tmap").extent;
    ASSERT_TRUE(extent.has_value());
    // Exact comparison is meant: halves and quarters have exact doubles, so any rounding on the
    // way through the text would show.
    EXPECT_EQ(extent->xMin, 480012.5);
    EXPECT_EQ(extent->yMin, 5569000.25);
    EXPECT_EQ(extent->xMax, 481500);
    EXPECT_EQ(extent->yMax, 5571234.75);
}

// A criterion layer made from raw sources keeps how it was made, its paths relative to the
// document as the sources are; a document without it (as every older one) reads as before.
TEST_F(MapDocumentFileTest, ACriterionLayerKeepsHowItWasMadeWithPathsRelativeToTheDocument)
{
    const fs::path study = m_folder / "study";
    // The criterion as JSON text with an absolute path in "features". It is compared character by
    // character after reading, so spacing, number form and key order count: "shape" stands before
    // "falling", which a reader that sorts keys would swap.
    const std::string fields = R"({"distance":{"features":")" + (study / "roads.geojson").string() +
                               R"(","where":"kind = 'track'"},"standardise":{"fuzzy":{"shape":"linear",)"
                               R"("falling":[0.0,600.0]},"range":[1.0,5.0],"round":true}})";
    MapDocumentContents contents;
    contents.layers = {
        {"roads score",
         LayerType::Raster,
         (study / "roads_score.tif").string(),
         true,
         {},
         {fields, (study / "dem.tif").string()}},
        {"dem", LayerType::Raster, (study / "dem.tif").string(), true, {}},
    };
    const fs::path file = study / "prepared.tmap";
    writeMapDocumentFile(file, contents);

    const auto stored = nlohmann::json::parse(readText(file));
    EXPECT_EQ(stored["layers"][0]["prepared"]["criterion"]["distance"]["features"], "roads.geojson");
    EXPECT_EQ(stored["layers"][0]["prepared"]["grid"], "dem.tif");
    // A layer without a preparation gets no key at all, rather than an empty object.
    EXPECT_FALSE(stored["layers"][1].contains("prepared"));

    const auto read = readMapDocumentFile(file);
    ASSERT_EQ(read.layers.size(), 2u);
    // The path stored as "roads.geojson" is made absolute again inside the criterion, while the
    // "where" text beside it comes back as it was.
    EXPECT_EQ(read.layers[0].preparation.fields, fields);
    EXPECT_EQ(read.layers[0].preparation.gridRaster, (study / "dem.tif").string());
    EXPECT_TRUE(read.layers[1].preparation.fields.empty());
    EXPECT_TRUE(read.layers[1].preparation.gridRaster.empty());
}

// The old content is no map document, so saving must neither need to read it nor leave any of it
// behind: a leftover "old" would make the result invalid JSON.
TEST_F(MapDocumentFileTest, SavingOverAnExistingDocumentReplacesIt)
{
    const fs::path file = m_folder / "study" / "map.tmap";
    writeText(file, "old");
    writeMapDocumentFile(file, {"new", {}});
    EXPECT_EQ(readMapDocumentFile(file).title, "new");
}

// The writer does not create the folder. It reports the system's reason together with the full
// path of the document.
TEST_F(MapDocumentFileTest, SavingIntoAMissingFolderFailsWithItsName)
{
    const fs::path file = m_folder / "nowhere" / "map.tmap";
    try {
        writeMapDocumentFile(file, {});
        // Reached when nothing was thrown. An exception of another type is not caught below, and
        // the test framework reports it as a failure.
        FAIL() << "saved into a missing folder";
    } catch (const MapDocumentError& failure) {
        EXPECT_EQ(std::string(failure.what()),
                  "Cannot save the map document " + file.string() +
                      ": No such file or directory. Choose a folder you can write to; the previous file is unchanged.");
    }
}

TEST_F(MapDocumentFileTest, UnusableDocumentsAreRefusedWithWhatIsWrong)
{
    const fs::path file = m_folder / "bad.tmap";
    const std::string name = file.string();
    // Each row pairs a document with its full message; layers are counted from 1. Some numbers are
    // picked for narrowing: 4294967297 is 2^32 + 1, which cut to 32 bits would pass as version 1,
    // and 18446744073709551615 is 2^64 - 1, which would turn into -1 as a signed 64-bit number.
    // The three extents fail for different reasons: too few values, xMin 10 above xMax 0, and a
    // string among the numbers. An escape character in a value must be shown as \x1b, not sent raw
    // to a terminal.
    const std::vector<std::pair<std::string, std::string>> rows = {
        {R"({"layers": []})", name + " is not a tavimo map document: it has no \"tavimoMapDocument\" version."},
        {R"({"tavimoMapDocument": 2, "layers": []})",
         name + " has map document version 2; this program reads version 1. Open it with a newer tavimo-map."},
        {R"({"tavimoMapDocument": 1})", name + " has no \"layers\"."},
        {R"({"tavimoMapDocument": 1, "layers": [{"name": "a", "type": "raster"}]})",
         name + ", layer 1 has no \"source\"."},
        {R"({"tavimoMapDocument": 1, "layers": [{"name": "a", "type": "grid", "source": "a.tif"}]})",
         name + ", layer 1: \"type\" is \"raster\" or \"vector\", not \"grid\"."},
        {R"({"tavimoMapDocument": 1, "layers": [{"name": "a", "type": "raster", "source": "a.tif", "visible": 1}]})",
         name + ", layer 1: \"visible\" must be true or false."},
        {R"({"tavimoMapDocument": 1, "layers": [{"name": "a", "type": "raster", "source": "a.tif",
             "renderer": {"kind": "hillshade"}}]})",
         name + ", layer 1: unknown renderer kind \"hillshade\" (known: \"default\", \"stretchedColorRamp\")."},
        {R"({"tavimoMapDocument": 1, "layers": [{"name": "a", "type": "raster", "source": "a.tif",
             "renderer": {"kind": "stretchedColorRamp", "fromColor": "red"}}]})",
         name + ", layer 1: a colour is written \"#rrggbb\", not \"red\"."},
        {R"({"tavimoMapDocument": 4294967297, "layers": []})",
         name + ": \"tavimoMapDocument\" must be the format version, 1."},
        {R"({"tavimoMapDocument": 1, "layers": [{"name": "a", "type": "raster", "source": "a.tif",
             "renderer": {"kind": "stretchedColorRamp", "band": 18446744073709551615}}]})",
         name + ", layer 1: \"band\" must be a whole number from 0 up."},
        {R"({"tavimoMapDocument": 1, "extent": [0, 0, 10], "layers": []})",
         name + ": \"extent\" must be four numbers [xMin, yMin, xMax, yMax] with xMin below xMax and yMin below "
                "yMax."},
        {R"({"tavimoMapDocument": 1, "extent": [10, 0, 0, 10], "layers": []})",
         name + ": \"extent\" must be four numbers [xMin, yMin, xMax, yMax] with xMin below xMax and yMin below "
                "yMax."},
        {R"({"tavimoMapDocument": 1, "extent": [0, "0", 10, 10], "layers": []})",
         name + ": \"extent\" must be four numbers [xMin, yMin, xMax, yMax] with xMin below xMax and yMin below "
                "yMax."},
        // The last "layers" once won without a word.
        {R"({"tavimoMapDocument": 1, "layers": [], "layers": []})",
         name + ": the key \"layers\" is given twice; keep one of them."},
        {"{\"tavimoMapDocument\": 1, \"layers\": [{\"name\": \"a\", \"type\": \"grid\\u001b[2J\", \"source\": \"a\"}]}",
         name + ", layer 1: \"type\" is \"raster\" or \"vector\", not \"grid\\x1b[2J\"."},
        {R"({"tavimoMapDocument": 1, "layers": [{"name": "a", "type": "raster", "source": "a.tif",
             "prepared": "slope"}]})",
         name + ", layer 1, \"prepared\" must be an object with \"criterion\" and \"grid\"."},
        {R"({"tavimoMapDocument": 1, "layers": [{"name": "a", "type": "raster", "source": "a.tif",
             "prepared": {"criterion": {"slope": {"dem": "d.tif", "units": "grad"}, "standardise": {}},
                          "grid": "d.tif"}}]})",
         name + ", layer 1, \"prepared\": field \"slope.units\" is \"grad\"; write one of \"degrees\" and "
                "\"percent\"."},
        {R"({"tavimoMapDocument": 1, "layers": [{"name": "a", "type": "raster", "source": "a.tif",
             "prepared": {"criterion": {"raster": "r.tif"}}}]})",
         name + ", layer 1, \"prepared\" has no \"grid\"."},
        // Without the reader's identifier for programmers.
        {"{ not json", "The map document " + name +
                           " is not valid JSON (parse error at line 1, column 4: syntax error "
                           "while parsing object key - invalid literal; last read: '{ no'; expected string literal)."},
    };
    // All rows use the same path, each overwriting the last, which is why the messages can be
    // built from one name beforehand.
    for (const auto& [text, message] : rows) {
        SCOPED_TRACE(text);
        writeText(file, text);
        try {
            readMapDocumentFile(file);
            // Records the failure and goes on, so one accepted document does not hide the results
            // of the rows after it.
            ADD_FAILURE() << "accepted";
        } catch (const MapDocumentError& failure) {
            EXPECT_EQ(std::string(failure.what()), message);
        }
    }

    // A number beyond a double is refused by the JSON reader as out of range, not as a
    // syntax error: it must still be the document's own message.
    for (const std::string text : {"{ not json", R"({"tavimoMapDocument": 1, "title": 1e999, "layers": []})"}) {
        SCOPED_TRACE(text);
        writeText(file, text);
        try {
            readMapDocumentFile(file);
            ADD_FAILURE() << "accepted broken JSON";
        } catch (const MapDocumentError& failure) {
            // Searching backwards from position 0 can match only at the start, so this tests the
            // prefix and leaves the JSON library's own wording open.
            EXPECT_EQ(std::string(failure.what()).rfind("The map document " + name + " is not valid JSON (", 0), 0u);
        }
    }
}

// Opening a pipe for reading normally blocks until someone writes, and /dev/zero never ends, so a
// reader that simply opened and read these would hang the test instead of failing it. Both must be
// recognised by their file type.
TEST_F(MapDocumentFileTest, AFileThatIsNoTextDocumentIsRefusedWithoutWaitingOnIt)
{
    const fs::path fifo = m_folder / "pipe.tmap";
    // The pipe has no writer at any time. Without it the row below would get the message for a
    // missing file, so the test stops here if it cannot be made.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path large = m_folder / "large.tmap";
    // One byte over the limit: 4 * 1024 * 1024 + 1 = 4194305. Blanks alone are not valid JSON
    // either, so the message shows that the size is reported and not a syntax error.
    writeText(large, std::string(4u * 1024u * 1024u + 1u, ' '));
    const std::pair<fs::path, std::string> rows[] = {
        {m_folder / "study",
         "Cannot read the map document " + (m_folder / "study").string() + ": it is a folder, not a file."},
        {fifo, "Cannot read the map document " + fifo.string() + ": it is a named pipe (FIFO), not a file."},
        {"/dev/zero", "Cannot read the map document /dev/zero: it is a device, not a file."},
        {large, "Cannot read the map document " + large.string() +
                    ": it is larger than 4 MB, the most read from such a file; check that it is the right file."},
        {m_folder / "missing.tmap",
         "Cannot open the map document " + (m_folder / "missing.tmap").string() + ": No such file or directory."},
    };
    for (const auto& [file, message] : rows) {
        SCOPED_TRACE(file);
        try {
            readMapDocumentFile(file);
            ADD_FAILURE() << "accepted";
        } catch (const MapDocumentError& failure) {
            EXPECT_EQ(std::string(failure.what()), message);
        }
    }
}

} // namespace
} // namespace tavimo::app
