// A class raster that cannot be written says so naming the user's file, never the staged
// name it is written under, and leaves nothing behind.

#include "algebra/class_raster_file.h"

#include "test_rasters.h"

#include <gdal.h>
#include <gtest/gtest.h>

#include <string>

namespace tavimo::algebra {
namespace {

using testing::ScratchFolder;

TEST(ClassRasterFile, AFileGdalCannotCreateIsNamedAsTheUserKnowsIt)
{
    GDALAllRegister();
    const ScratchFolder folder;
    OutputTarget target;
    target.path = folder.file("classes.tif");
    // Uncompressed and refused the 64-bit TIFF it would need: GDAL refuses it as it creates
    // it, before a cell is written.
    StoredFormat format;
    format.geotiff = {{"COMPRESS", "NONE"}, {"BIGTIFF", "NO"}};
    RasterGrid grid;
    grid.width = 70000;
    grid.height = 70000;
    try {
        ClassRasterFile file(target, grid, 255, {{1, "low"}, {2, "high"}}, format);
        FAIL() << "created";
    } catch (const EngineError& failure) {
        const std::string message = failure.what();
        EXPECT_EQ(message.rfind("Creating the output file " + target.path + ": ", 0), 0U) << message;
        EXPECT_EQ(message.find(".part"), std::string::npos) << message;
        EXPECT_EQ(failure.category(), ErrorCategory::OutputUnwritable);
    }
    EXPECT_TRUE(folder.entries().empty());
}

} // namespace
} // namespace tavimo::algebra
