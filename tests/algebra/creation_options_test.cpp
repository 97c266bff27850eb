// Which creation options a result takes: those that keep its Float32 cells, its no-data
// cells and its georeferencing are written, and keep them; the rest are refused before a
// cell is read, the option named, rather than failing after the work or losing the cells.

#include "algebra/engine.h"

#include "test_rasters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace tavimo::algebra {
namespace {

using testing::RasterContents;
using testing::RasterSpec;
using testing::readRaster;
using testing::ScratchFolder;
using testing::writeRaster;

// Runs lists of creation options through the output check and the engine. Each refused list goes
// first to checkOutputFormat() and then to execute(), and both must give the same message, with no
// file left at the output path. Each accepted list goes through a whole execute() on a small
// raster, and the result is read back for its cells, no-data value and georeferencing. The plain
// GeoTIFF and the cloud-optimised result take different options, so each case says which of them
// it is for.
struct Refused {
    std::vector<std::string> options;
    bool cloudOptimised;
    std::string message;
};

// The messages are compared in full, so this list must match the engine's in both content and
// order; an option added there has to be added here.
const std::string kGeoTiffTakes =
    "Leave it out; the result takes COMPRESS, PREDICTOR, ZLEVEL, ZSTD_LEVEL, LZMA_PRESET, "
    "MAX_Z_ERROR, NUM_THREADS, BIGTIFF, GEOTIFF_VERSION, TILED, BLOCKXSIZE and BLOCKYSIZE.";
// Differs from the plain GeoTIFF's list in more than length: one LEVEL serves the codecs instead
// of a level option for each, and BLOCKSIZE replaces the separate tile width and height.
const std::string kCogTakes =
    "Leave it out; the cloud-optimised result takes COMPRESS, OVERVIEW_COMPRESS, LEVEL, PREDICTOR, OVERVIEW_PREDICTOR, "
    "MAX_Z_ERROR, NUM_THREADS, BIGTIFF, RESAMPLING, OVERVIEW_RESAMPLING, GEOTIFF_VERSION and BLOCKSIZE.";
// Begins with a space and ends with a colon and a space, because rows put the option before it and
// the reason after it. It is for options refused outright; a bad value of an accepted option gets
// a shorter sentence without the list.
const std::string kSuits = " does not suit the result, one band of Float32 values with no-data and a georeferencing: ";
const std::string kCogSuits =
    " does not suit the cloud-optimised result, one band of Float32 values with no-data and a georeferencing: ";

TEST(CreationOptions, WhatLosesCellsNoDataOrGeoreferencingIsRefusedBeforeTheWork)
{
    // The message gives the option's name in capitals but the value as it was typed, as
    // compress=webp shows. The range of LEVEL follows the codec: 1 to 12 when no COMPRESS is
    // given, 1 to 22 with ZSTD, and no level at all with LZW.
    const std::vector<Refused> cases = {
        // A Float32 JPEG or WEBP has no cells at all, and a printed success.
        {{"COMPRESS=JPEG"},
         false,
         "The creation option COMPRESS=JPEG does not suit the result: COMPRESS takes NONE, DEFLATE, LZW, ZSTD, LZMA, "
         "LERC, LERC_DEFLATE, LERC_ZSTD or PACKBITS: the result's values are kept whole, and JPEG, WEBP and the fax "
         "codecs are for 8-bit and 1-bit images."},
        {{"compress=webp"},
         true,
         "The creation option COMPRESS=webp does not suit the cloud-optimised result: COMPRESS takes NONE, DEFLATE, "
         "LZW, ZSTD, LZMA, LERC, LERC_DEFLATE or LERC_ZSTD: the result's values are kept whole, and JPEG, WEBP and the "
         "fax codecs are for 8-bit and 1-bit images."},
        // The georeferencing went into a side file in the staging folder, and with it.
        {{"PROFILE=BASELINE"},
         false,
         "The creation option PROFILE=BASELINE" + kSuits +
             "it moves the georeferencing and the no-data value out of the file into a side file, which is not kept. " +
             kGeoTiffTakes},
        {{"TFW=YES"},
         false,
         "The creation option TFW=YES" + kSuits +
             "it writes a side file beside the result, which is not kept; the georeferencing is inside the result. " +
             kGeoTiffTakes},
        // No-data stored as an unmasked -inf.
        {{"NBITS=16"},
         false,
         "The creation option NBITS=16" + kSuits +
             "it stores the cells with fewer bits than Float32 holds, losing values and the no-data cells. " +
             kGeoTiffTakes},
        // These failed after the work, in GDAL's words about the staged file.
        {{"PHOTOMETRIC=YCBCR"},
         false,
         "The creation option PHOTOMETRIC=YCBCR" + kSuits +
             "it is for colour images; the result is one band of values. " + kGeoTiffTakes},
        {{"PREDICTOR=9"},
         false,
         "The creation option PREDICTOR=9 does not suit the result: PREDICTOR takes a whole "
         "number from 1 to 3."},
        {{"STREAMABLE_OUTPUT=YES"},
         false,
         "The creation option STREAMABLE_OUTPUT=YES" + kSuits +
             "the result is written tile by tile with its overviews, which a streamed file cannot be. " +
             kGeoTiffTakes},
        {{"TILING_SCHEME=NOPE"},
         true,
         "The creation option TILING_SCHEME=NOPE" + kCogSuits + "it reprojects the result off the criteria's grid. " +
             kCogTakes},
        // A reprojection that would fetch its definition from a server.
        {{"TARGET_SRS=http://127.0.0.1:9/srs"},
         true,
         "The creation option TARGET_SRS=http://127.0.0.1:9/srs" + kCogSuits +
             "it reprojects the result off the criteria's grid. " + kCogTakes},
        // These once passed without a word.
        {{"ZLEVEL=99"},
         false,
         "The creation option ZLEVEL=99 does not suit the result: ZLEVEL takes a whole number "
         "from 1 to 12."},
        {{"ZSTD_LEVEL=0"},
         false,
         "The creation option ZSTD_LEVEL=0 does not suit the result: ZSTD_LEVEL takes a whole "
         "number from 1 to 22."},
        {{"LEVEL=99"},
         true,
         "The creation option LEVEL=99 does not suit the cloud-optimised result: LEVEL takes a "
         "whole number from 1 to 12 with this compression."},
        {{"COMPRESS=ZSTD", "LEVEL=23"},
         true,
         "The creation option LEVEL=23 does not suit the cloud-optimised result: "
         "LEVEL takes a whole number from 1 to 22 with this compression."},
        {{"COMPRESS=LZW", "LEVEL=3"},
         true,
         "The creation option LEVEL=3 does not suit the cloud-optimised result: "
         "LEVEL is for DEFLATE, ZSTD and LZMA compression; leave it out with "
         "another COMPRESS."},
        {{"RESAMPLING=FOO"},
         true,
         "The creation option RESAMPLING=FOO does not suit the cloud-optimised result: "
         "RESAMPLING takes NEAREST, AVERAGE, BILINEAR, CUBIC, CUBICSPLINE, LANCZOS, MODE, "
         "RMS or GAUSS."},
        {{"NUM_THREADS=0"},
         false,
         "The creation option NUM_THREADS=0 does not suit the result: NUM_THREADS takes "
         "ALL_CPUS or a whole number from 1 to 1024."},
        {{"MAX_Z_ERROR=-1"},
         false,
         "The creation option MAX_Z_ERROR=-1 does not suit the result: MAX_Z_ERROR takes "
         "a number of 0 or more, the largest error a cell may get."},
        {{"OVERVIEWS=NONE"},
         true,
         "The creation option OVERVIEWS=NONE" + kCogSuits +
             "the result's overviews follow the output's overviews setting; leave the option out and use that. " +
             kCogTakes},
    };
    ScratchFolder folder;
    RasterSpec fixture;
    // A plain raster of ones, so that nothing but the options gives the engine a reason to fail.
    fixture.cells.assign(9, 1);
    writeRaster(folder.file("c.tif"), fixture);
    for (const Refused& row : cases) {
        SCOPED_TRACE(row.message);
        OutputFormat format;
        format.creationOptions = row.options;
        format.cloudOptimised = row.cloudOptimised;
        try {
            // Takes the format alone, without raster or path, so the refusal cannot depend on
            // either.
            checkOutputFormat(format);
            // Goes on after a missing refusal, so the engine's own answer to the same row is still
            // tested below.
            ADD_FAILURE() << "accepted";
        } catch (const EngineError& error) {
            EXPECT_EQ(std::string(error.what()), row.message);
            EXPECT_EQ(error.category(), ErrorCategory::Usage);
        }
        // The engine refuses them as well, before its output exists.
        OutputTarget target;
        // The same path serves every row. That works only while refused runs leave no file; one
        // left behind would also fail the existence check of the rows after it.
        target.path = folder.file("out.tif");
        target.format = format;
        // Expects the very text of the direct check, so a user reads the same words whichever of
        // the two refuses.
        EXPECT_EQ(testing::failureOf([&] { execute("[R0]", {{"R0", folder.file("c.tif")}}, target); }), row.message);
        EXPECT_FALSE(std::filesystem::exists(target.path));
    }
}

// Every codec and level the result takes writes its cells whole, with no-data and the
// georeferencing inside the file.
TEST(CreationOptions, WhatTheResultTakesKeepsItsCellsNoDataAndGeoreferencing)
{
    struct Taken {
        std::vector<std::string> options;
        bool cloudOptimised;
    };
    // Several rows sit on the edge of a range: ZLEVEL 12 and ZSTD level 22 at the top, LZMA's 0 at
    // the bottom, a level that DEFLATE and ZSTD refuse. Others give a tile width without a height,
    // a value in lower case, or PREDICTOR as a number for the GeoTIFF and as a word for the
    // cloud-optimised file. MAX_Z_ERROR=0 keeps LERC lossless, which the exact comparison below
    // needs.
    const std::vector<Taken> cases = {
        {{"COMPRESS=NONE"}, false},
        {{"COMPRESS=LZW", "PREDICTOR=3"}, false},
        {{"COMPRESS=DEFLATE", "ZLEVEL=12", "PREDICTOR=2"}, false},
        {{"COMPRESS=ZSTD", "ZSTD_LEVEL=22", "NUM_THREADS=ALL_CPUS"}, false},
        {{"COMPRESS=LZMA", "LZMA_PRESET=0"}, false},
        {{"COMPRESS=PACKBITS", "BIGTIFF=YES", "GEOTIFF_VERSION=1.1"}, false},
        {{"COMPRESS=LERC_ZSTD", "MAX_Z_ERROR=0"}, false},
        {{"TILED=YES", "BLOCKXSIZE=128"}, false},
        {{}, true},
        {{"COMPRESS=ZSTD", "LEVEL=22", "PREDICTOR=FLOATING_POINT", "RESAMPLING=NEAREST"}, true},
        {{"COMPRESS=LZMA", "LEVEL=0", "OVERVIEW_RESAMPLING=average", "BLOCKSIZE=128"}, true},
    };
    ScratchFolder folder;
    RasterSpec fixture;
    fixture.width = 5;
    fixture.height = 4;
    fixture.type = GDT_Float32;
    // Marks cells 1 and 7 as no-data; no other cell holds -1.
    fixture.noData = -1;
    // Each value and its double are exact in Float32, down to 0.125 giving 0.25, so the results
    // can be compared without a tolerance.
    fixture.cells = {1.5, -1, 3.25, 4, 5, 6, 7, -1, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 0.125};
    writeRaster(folder.file("c.tif"), fixture);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Taken& row = cases[i];
        std::string name;
        for (const std::string& option : row.options) {
            name += option + " ";
        }
        SCOPED_TRACE(name + (row.cloudOptimised ? "(COG)" : ""));
        OutputTarget target;
        // Numbered by case, since the target does not ask to overwrite.
        target.path = folder.file("out" + std::to_string(i) + ".tif");
        target.format.creationOptions = row.options;
        target.format.cloudOptimised = row.cloudOptimised;
        const ExecuteResult result = execute("[R0] * 2", {{"R0", folder.file("c.tif")}}, target);
        // GDAL puts what a format cannot hold into a side file of this name, so finding one would
        // mean that part of the result is outside the file.
        EXPECT_FALSE(std::filesystem::exists(result.path + ".aux.xml")) << "nothing of the result lies beside it";
        const RasterContents out = readRaster(result.path);
        // Stops here on a wrong size, because the loop indexes both lists by the input's length.
        ASSERT_EQ(out.cells.size(), fixture.cells.size());
        for (std::size_t c = 0; c < fixture.cells.size(); ++c) {
            // A no-data input must come out as the engine's own no-data value and not as 2 * -1 =
            // -2. That value is rounded to Float32 and widened again, as a cell read from the file
            // is.
            EXPECT_EQ(out.cells[c], fixture.cells[c] == -1 ? static_cast<double>(static_cast<float>(kOutputNoData))
                                                           : 2 * fixture.cells[c])
                << c;
        }
        // Must end the test when the value is absent, because the next line dereferences it.
        ASSERT_TRUE(out.noData.has_value());
        EXPECT_EQ(*out.noData, static_cast<double>(static_cast<float>(kOutputNoData)));
        EXPECT_EQ(out.geoTransform, fixture.geoTransform);
        // Looks for the code alone, since the wording of the WKT around it may change when it is
        // written and read back.
        EXPECT_NE(out.spatialReferenceWkt.find("25832"), std::string::npos);
    }
}

} // namespace
} // namespace tavimo::algebra
