// `tavimo calc`, run in process: what it prints, what it refuses, and that a failure writes
// nothing.

#include "cli/calc_command.h"

#include "algebra/engine.h"
#include "tests/algebra/test_rasters.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tavimo::cli {
namespace {

using algebra::testing::RasterSpec;
using algebra::testing::readRaster;
using algebra::testing::ScratchFolder;
using algebra::testing::writeRaster;

// Both streams are kept apart, so a test can demand that a refused run leaves standard output
// empty.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Fresh streams for each call keep the text of one run out of the next, which matters in the tests
// that run the command twice.
Outcome runCalc(const std::vector<std::string>& args)
{
    std::ostringstream out;
    std::ostringstream err;
    const int status = runCalcCommand(args, out, err);
    return {status, out.str(), err.str()};
}

// Every test gets its own fixture object and so writes its own two input rasters. Tests that
// compare the folder's entries count on these two files being there from the start.
class CalcCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        RasterSpec slope;
        slope.width = 3;
        slope.height = 2;
        slope.type = GDT_Byte;
        // Zero marks no-data, so slope's sixth cell is empty while the sixth cell of land use
        // holds a valid 1. That one cell shows how an expression treats a gap in just one of its
        // inputs.
        slope.noData = 0;
        slope.cells = {1, 2, 3, 4, 5, 0};
        writeRaster(m_folder.file("slope.tif"), slope);
        // Copying slope keeps size, type and no-data value the same, so only the cells differ and
        // the two rasters can be combined cell by cell.
        RasterSpec landuse = slope;
        landuse.cells = {5, 4, 3, 2, 1, 1};
        writeRaster(m_folder.file("landuse.tif"), landuse);
    }

    // Gives the rasters as the NAME=RASTER arguments the command takes, R0 for slope and R1 for
    // land use. The tests append them after the expression.
    std::vector<std::string> bindings() const
    {
        return {"R0=" + m_folder.file("slope.tif"), "R1=" + m_folder.file("landuse.tif")};
    }

    ScratchFolder m_folder;
};

TEST_F(CalcCommand, WritesTheResultAndPrintsItsPathMinimumAndMaximum)
{
    const std::string output = m_folder.file("suit.tif");
    std::vector<std::string> args = {"--output", output, "--threads", "2", " [R0] * 0.6 + [R1] * 0.4 "};
    for (const std::string& binding : bindings()) {
        args.push_back(binding);
    }
    const Outcome outcome = runCalc(args);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    // The first cell gives 1 * 0.6 + 5 * 0.4 = 2.6 and the fifth 5 * 0.6 + 1 * 0.4 = 3.4. Had the
    // no-data cell been counted as 0, it would give 0.4 and become the minimum.
    EXPECT_EQ(outcome.out, output + "\nminimum 2.6\nmaximum 3.4\n");
    EXPECT_EQ(outcome.err, "");
    const auto cells = readRaster(output).cells;
    // 2.6 has no exact binary form, so the cell is compared as a float within a few units in the
    // last place.
    EXPECT_FLOAT_EQ(static_cast<float>(cells[0]), 2.6f);
    // No-data in slope alone is enough to make the result no-data, though land use has a value
    // here.
    EXPECT_EQ(cells[5], algebra::kOutputNoData);

    // An expression may start with a minus sign, and options may follow it.
    const Outcome negated = runCalc(
        {"-[R0] / 2", "R0=" + m_folder.file("slope.tif"), "--output=" + output, "--overwrite"});
    // This run writes to the path the first run has already filled, hence --overwrite. It also
    // covers the --output=FILE spelling. Slope 5 gives -2.5 and slope 1 gives -0.5, so the largest
    // input yields the minimum.
    EXPECT_EQ(negated.status, 0) << negated.err;
    EXPECT_EQ(negated.out, output + "\nminimum -2.5\nmaximum -0.5\n");
}

TEST_F(CalcCommand, ScoresRawValuesWithTheLanguagesFunctions)
{
    // slope 1 2 3 4 5 (no-data), land use 5 4 3 2 1 1: a slope rising 1..5 to 0..1, land use
    // 1 and 2 kept, the rest scored 0.5; the smaller of the two where the slope is below 5.
    const std::string output = m_folder.file("scored.tif");
    std::vector<std::string> args = {
        "--output", output,
        "if([R0] < 5, min(fuzzy_linear_rising([R0], 1, 5), reclass([R1], range(1, 3, 1), other(0.5))), nodata)"};
    for (const std::string& binding : bindings()) {
        args.push_back(binding);
    }
    const Outcome outcome = runCalc(args);
    EXPECT_EQ(outcome.status, 0) << outcome.err;
    EXPECT_EQ(outcome.out, output + "\nminimum 0\nmaximum 0.75\n");
    const auto cells = readRaster(output).cells;
    // Slope 1, 2, 3, 4 rises to 0, 0.25, 0.5, 0.75. Land use scores 0.5 in the first three cells
    // and 1 in the fourth, so the smaller value is the slope's each time, or equal to it. The
    // fifth cell fails [R0] < 5 and takes the nodata branch; the sixth is no-data already in
    // slope.
    const std::vector<double> expected = {0, 0.25, 0.5, 0.75, algebra::kOutputNoData, algebra::kOutputNoData};
    // Exact comparison works because quarters are held without rounding in Float32.
    EXPECT_EQ(cells, expected);
}

TEST_F(CalcCommand, AnExistingOutputIsRefusedUnlessOverwriteIsGiven)
{
    const std::string output = m_folder.file("suit.tif");
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the command looks at it. It holds plain text: an existing file blocks the run whether
    // or not it is a raster.
    std::ofstream(output) << "an earlier result";
    const std::string slope = "R0=" + m_folder.file("slope.tif");
    const Outcome refused = runCalc({"--output", output, "[R0]", slope});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err, "tavimo calc: " + output + " already exists; add --overwrite to replace it\n");
    EXPECT_EQ(refused.out, "");

    // --overwrite stands first here and last in the test of the negated expression, so its place
    // among the arguments does not matter.
    const Outcome replaced = runCalc({"--overwrite", "--output", output, "[R0] * 10", slope});
    EXPECT_EQ(replaced.status, 0) << replaced.err;
    // Slope's second cell is 2, times 10 makes 20. That the file can be read as a raster at all
    // shows the earlier text is gone.
    EXPECT_EQ(readRaster(output).cells[1], 20.0);
}

TEST_F(CalcCommand, AFolderAsOutputIsRefusedBeforeACellIsRead)
{
    // The folder's name ends in .tif, so the check of the file ending lets it pass and the check
    // for a folder has to answer. --overwrite is given to show that it does not help.
    const std::string folder = m_folder.file("result.tif");
    std::filesystem::create_directory(folder);
    const Outcome refused = runCalc({"--overwrite", "--output", folder, "[R0]", "R0=" + m_folder.file("slope.tif")});
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.err,
              "tavimo calc: The output file " + folder +
                  " is a folder, not a regular file, and is never replaced; choose another output file.\n");
    EXPECT_EQ(refused.out, "");
}

// Each row holds the arguments and the bare message; the loop adds the parts that are the same for
// all. A new refusal of this kind needs only a new row.
TEST_F(CalcCommand, UsageErrorsSayWhatIsWrong)
{
    // Several messages end in this list of accepted options, as others do in the list for --cog. A
    // change in the accepted options is then made once here and not in every row.
    const std::string geoTiffTakes =
        "Leave it out; the result takes COMPRESS, PREDICTOR, ZLEVEL, ZSTD_LEVEL, LZMA_PRESET, MAX_Z_ERROR, "
        "NUM_THREADS, BIGTIFF, GEOTIFF_VERSION, TILED, BLOCKXSIZE and BLOCKYSIZE.";
    const std::string cogTakes =
        "Leave it out; the cloud-optimised result takes COMPRESS, OVERVIEW_COMPRESS, LEVEL, PREDICTOR, "
        "OVERVIEW_PREDICTOR, MAX_Z_ERROR, NUM_THREADS, BIGTIFF, RESAMPLING, OVERVIEW_RESAMPLING, GEOTIFF_VERSION and "
        "BLOCKSIZE.";
    const std::string slope = "R0=" + m_folder.file("slope.tif");
    const std::string out = m_folder.file("out.tif");
    // The row with --output alone lacks both an expression and a raster, and so fixes which is
    // reported first. zlevel and ZLEVEL count as one option given twice, so keys are compared
    // without regard to case. ZLEVEL=1 is refused with --cog, whose driver has its own options.
    // Control characters in an argument come back as visible escapes, \x1b and \r, in the message.
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"[R0]", slope}, "--output is required"},
        {{"--output", out}, "no expression given"},
        {{"--output", out, "[R0]"}, "no raster given: bind at least one as NAME=RASTER"},
        {{"--output", out, "[R0]", "slope.tif"}, "'slope.tif' is not NAME=RASTER (for example R0=slope.tif)"},
        {{"--output", out, "[R0]", "=slope.tif"}, "'=slope.tif' is not NAME=RASTER (for example R0=slope.tif)"},
        {{"--output", out, "--threads", "0", "[R0]", slope}, "--threads takes a whole number from 1 to 1024, not '0'"},
        {{"--output", out, "--threads=many", "[R0]", slope},
         "--threads takes a whole number from 1 to 1024, not 'many'"},
        {{"[R0]", slope, "--output"}, "--output needs a value"},
        {{"--output", out, "--fast", "[R0]", slope}, "unknown option '--fast'"},
        // The last one once won without a word.
        {{"--output", out, "--output=" + m_folder.file("other.tif"), "[R0]", slope},
         "--output given twice ('" + out + "' and '" + m_folder.file("other.tif") + "'); give one output file"},
        {{"--output", m_folder.file("out.png"), "[R0]", slope},
         "--output '" + m_folder.file("out.png") +
             "' does not end in .tif or .tiff; the result is a GeoTIFF, name it so"},
        {{"--output", out, "[R0]", "x\x1b[2J\r.tif"},
         "'x\\x1b[2J\\r.tif' is not NAME=RASTER (for example R0=slope.tif)"},
        // The output format is checked before a cell is read, in GDAL's words where they are GDAL's.
        {{"--output", out, "--co", "COMPRESS", "[R0]", slope},
         "The creation option 'COMPRESS' is not of the form KEY=VALUE, as in COMPRESS=DEFLATE."},
        {{"--output", out, "--co", "COMPRESS=RAR", "[R0]", slope},
         "The creation options do not suit GDAL's GeoTIFF driver: 'RAR' is an unexpected value for COMPRESS creation "
         "option of type string-select. Check the option's name and value."},
        {{"--output", out, "--co", "SPEED=11", "[R0]", slope},
         "The creation options do not suit GDAL's GeoTIFF driver: driver GTiff does not support creation option SPEED. "
         "Check the option's name and value."},
        {{"--output", out, "--co=zlevel=1", "--co", "ZLEVEL=9", "[R0]", slope},
         "The creation option ZLEVEL is given twice; give it once."},
        {{"--output", out, "--co", "BLOCKXSIZE=300", "[R0]", slope},
         "BLOCKXSIZE=300 cannot be written: the result's tiles are square, a power of two from 64 to 1024 cells a side; "
         "choose for example 256 or 512."},
        {{"--output", out, "--co", "BLOCKXSIZE=512", "--co", "BLOCKYSIZE=256", "[R0]", slope},
         "BLOCKXSIZE=512 and BLOCKYSIZE=256 cannot be written: the result's tiles are square; give one size, or both the "
         "same."},
        {{"--output", out, "--co", "TILED=NO", "[R0]", slope},
         "TILED=NO cannot be written: the result is always tiled; leave TILED out."},
        {{"--output", out, "--cog", "--co", "ZLEVEL=1", "[R0]", slope},
         "The creation options do not suit GDAL's cloud-optimised GeoTIFF driver: driver COG does not support creation "
         "option ZLEVEL. Check the option's name and value."},
        // Known to GDAL, but the result's georeferencing went into a side file that was not kept.
        {{"--output", out, "--co", "PROFILE=BASELINE", "[R0]", slope},
         "The creation option PROFILE=BASELINE does not suit the result, one band of Float32 values with no-data and a "
         "georeferencing: it moves the georeferencing and the no-data value out of the file into a side file, which "
         "is not kept. Leave it out; the result takes COMPRESS, PREDICTOR, ZLEVEL, ZSTD_LEVEL, LZMA_PRESET, "
         "MAX_Z_ERROR, NUM_THREADS, BIGTIFF, GEOTIFF_VERSION, TILED, BLOCKXSIZE and BLOCKYSIZE."},
        {{"--output", out, "--co", "ZLEVEL=99", "[R0]", slope},
         "The creation option ZLEVEL=99 does not suit the result: ZLEVEL takes a whole number from 1 to 12."},
        {{"--output", out, "--cog", "--co", "RESAMPLING=FOO", "[R0]", slope},
         "The creation option RESAMPLING=FOO does not suit the cloud-optimised result: RESAMPLING takes NEAREST, "
         "AVERAGE, BILINEAR, CUBIC, CUBICSPLINE, LANCZOS, MODE, RMS or GAUSS."},
        // A Float32 JPEG or WEBP once had no cells and a printed success.
        {{"--output", out, "--co", "COMPRESS=WEBP", "[R0]", slope},
         "The creation option COMPRESS=WEBP does not suit the result: COMPRESS takes NONE, DEFLATE, LZW, ZSTD, LZMA, "
         "LERC, LERC_DEFLATE, LERC_ZSTD or PACKBITS: the result's values are kept whole, and JPEG, WEBP and the fax "
         "codecs are for 8-bit and 1-bit images."},
        // The world file stayed in the staging folder.
        {{"--output", out, "--co", "TFW=YES", "[R0]", slope},
         "The creation option TFW=YES does not suit the result, one band of Float32 values with no-data and a "
         "georeferencing: it writes a side file beside the result, which is not kept; the georeferencing is inside "
         "the result. " +
             geoTiffTakes},
        // No-data once stored as an unmasked -inf.
        {{"--output", out, "--co", "NBITS=16", "[R0]", slope},
         "The creation option NBITS=16 does not suit the result, one band of Float32 values with no-data and a "
         "georeferencing: it stores the cells with fewer bits than Float32 holds, losing values and the no-data "
         "cells. " +
             geoTiffTakes},
        // These once failed after the work, naming the staged file.
        {{"--output", out, "--co", "PHOTOMETRIC=YCBCR", "[R0]", slope},
         "The creation option PHOTOMETRIC=YCBCR does not suit the result, one band of Float32 values with no-data and "
         "a georeferencing: it is for colour images; the result is one band of values. " +
             geoTiffTakes},
        {{"--output", out, "--co", "PREDICTOR=9", "[R0]", slope},
         "The creation option PREDICTOR=9 does not suit the result: PREDICTOR takes a whole number from 1 to 3."},
        {{"--output", out, "--co", "STREAMABLE_OUTPUT=YES", "[R0]", slope},
         "The creation option STREAMABLE_OUTPUT=YES does not suit the result, one band of Float32 values with no-data "
         "and a georeferencing: the result is written tile by tile with its overviews, which a streamed file cannot "
         "be. " +
             geoTiffTakes},
        // A reprojection whose definition would be fetched from a server.
        {{"--output", out, "--cog", "--co", "TARGET_SRS=http://127.0.0.1:9/srs", "[R0]", slope},
         "The creation option TARGET_SRS=http://127.0.0.1:9/srs does not suit the cloud-optimised result, one band of "
         "Float32 values with no-data and a georeferencing: it reprojects the result off the criteria's grid. " +
             cogTakes},
    };
    for (const auto& [args, message] : cases) {
        // Names the row in the failure output; otherwise a failure would point only at the shared
        // lines below.
        SCOPED_TRACE(message);
        const Outcome outcome = runCalc(args);
        EXPECT_EQ(outcome.status, 2);
        // The whole text is compared, so an extra line on standard error fails too. These errors
        // are followed by the usage line, unlike the failures in the next test.
        EXPECT_EQ(outcome.err,
                  "tavimo calc: " + message +
                      "\nUsage: tavimo calc --output OUT.tif [--threads N] [--overwrite] [--co KEY=VALUE]... "
                      "[--cog] [--no-overviews] EXPRESSION NAME=RASTER... (see 'tavimo calc --help')\n");
        EXPECT_EQ(outcome.out, "");
    }
    // Checked once after all rows: only the two inputs are left, so no refused run created an
    // output or left a temporary file in this folder.
    EXPECT_EQ(m_folder.entries(), (std::vector<std::string>{"landuse.tif", "slope.tif"}));
}

TEST_F(CalcCommand, EngineFailuresExitWithTheEnginesMessageAndWriteNothing)
{
    const std::string out = m_folder.file("out.tif");
    const std::string slope = "R0=" + m_folder.file("slope.tif");
    const std::string landuse = m_folder.file("landuse.tif");
    // The same file spelt through "..".
    const std::filesystem::path folder = std::filesystem::path(landuse).parent_path();
    // For a scratch folder /tmp/x this gives /tmp/x/../x/landuse.tif: another text for the same
    // file. Comparing paths as strings would miss that the output is also an input.
    const std::string landuseAgain = (folder / ".." / folder.filename() / "landuse.tif").string();
    // Neither is ever replaced, whatever the options.
    const std::string device = m_folder.file("device.tif");
    // The output is a symbolic link, yet the message expected below calls it a device, so the
    // check follows the link to its target.
    std::filesystem::create_symlink("/dev/null", device);
    const std::string fifo = m_folder.file("pipe.tif");
    // ASSERT stops the test here if the pipe cannot be made, since its row would then meet a
    // missing file. Opening a FIFO for writing normally waits for a reader, so a run that got that
    // far could hang instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // A stale sidecar whose georeferencing GDAL would read as the new result's.
    const std::string stale = m_folder.file("stale.tif");
    // Only the sidecar is created; stale.tif itself does not exist. The row without --overwrite
    // must therefore be refused because of the sidecar alone.
    std::ofstream(stale + ".aux.xml") << "<PAMDataset><SRS>EPSG:4326</SRS></PAMDataset>\n";
    // 2: the request or an input is wrong; 1: the work failed.
    const struct {
        std::vector<std::string> args;
        // Positions count from 1. "[R0] *" has six characters, so its missing operand is reported
        // at 7, just past the end; in "[R0] + [R1]" the second bracket opens at 8; the escape
        // character after "[R0]" is at 5.
        std::string message;
        // Kept per row because the expected status goes with the kind of failure; the rows here
        // are all refused requests or inputs and expect 2.
        int status;
    } cases[] = {
        {{"--output", out, "[R0] *", slope},
         "Syntax error in the map algebra expression at position 7: expected a number, a raster name in brackets "
         "such as [R0], \"(\" or \"-\", found the end of the expression.",
         2},
        {{"--output", out, "[R0] + [R1]", slope},
         "The map algebra expression uses [R1] at position 8, but no raster is bound under that name (bound: R0).",
         2},
        {{"--output", m_folder.file("no/out.tif"), "[R0]", slope},
         "Cannot open the folder " + m_folder.file("no") +
             " for the output file: No such file or directory; choose an existing folder you may write in.",
         2},
        {{"--output", out, "[R0]", "R0=" + m_folder.file("missing.tif")},
         "Opening R0 (" + m_folder.file("missing.tif") + "): No such file or directory",
         2},
        {{"--output", device, "--overwrite", "[R0]", slope},
         "The output file " + device +
             " is a device, not a regular file, and is never replaced; choose another output file.",
         2},
        {{"--output", fifo, "[R0]", slope},
         "The output file " + fifo +
             " is a FIFO (named pipe), not a regular file, and is never replaced; choose another output file.",
         2},
        {{"--output", landuse, "--overwrite", "[R0]", slope, "R1=" + landuseAgain},
         "The output file " + landuse + " is the input raster R1 (" + landuseAgain +
             "); a result never replaces one of its inputs: choose another output file.",
         2},
        {{"--output", stale, "[R0]", slope},
         "The output file " + stale + " does not exist, but " + stale +
             ".aux.xml lies beside it, which GDAL would read as part of the new file; remove it, choose another name "
             "or allow it to be replaced.",
         2},
        {{"--output", out, "[R0]\x1b[2J", slope},
         "Syntax error in the map algebra expression at position 5: expected an operator (+, -, * or /) "
         "or the end of the expression, found \"\\x1b\".",
         2},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.message);
        const Outcome outcome = runCalc(row.args);
        EXPECT_EQ(outcome.status, row.status);
        // No usage line follows here: the arguments were well formed and the engine's own message
        // says what to change.
        EXPECT_EQ(outcome.err, "tavimo calc: " + row.message + "\n");
        EXPECT_EQ(outcome.out, "");
    }
    // out.tif is absent, and the link, the pipe and the sidecar are still in place. This has to
    // come before the next run, which creates stale.tif and removes the sidecar.
    EXPECT_EQ(m_folder.entries(),
              (std::vector<std::string>{"device.tif", "landuse.tif", "pipe.tif", "slope.tif", "stale.tif.aux.xml"}));

    // Replacing counts the sidecar as part of the old output: it goes, and the result keeps
    // its criteria's reference system.
    const Outcome replaced = runCalc({"--output", stale, "--overwrite", "[R0]", slope});
    // ASSERT, because the lines below read the file this run should have written.
    ASSERT_EQ(replaced.status, 0) << replaced.err;
    EXPECT_FALSE(std::filesystem::exists(stale + ".aux.xml"));
    const std::string wkt = algebra::testing::readRaster(stale).spatialReferenceWkt;
    // The sidecar named EPSG:4326, so finding 25832 in the result's reference system shows that it
    // was not taken from there.
    EXPECT_NE(wkt.find("25832"), std::string::npos) << wkt;
}

} // namespace
} // namespace tavimo::cli
