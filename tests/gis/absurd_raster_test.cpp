#include "gis/layer_opening.h"
#include "gis/raster_layer.h"
#include "raster/rgba_image.h"
#include "test_data.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <new>
#include <string>
#include <vector>

namespace tavimo::gis {
namespace {

using testing::failureOf;
using testing::ScratchFolder;

// A classic TIFF of a few hundred bytes whose header claims width x height byte cells in
// strips of rowsPerStrip rows, with no cell stored: what a damaged or hostile file looks
// like to GDAL.
std::string writeClaimingTiff(const std::string& path, std::uint32_t width, std::uint32_t height,
                              std::uint32_t rowsPerStrip)
{
    struct Entry {
        std::uint16_t tag;
        std::uint16_t type; // 3 SHORT, 4 LONG
        std::uint32_t value;
    };
    const std::vector<Entry> entries = {
        {256, 4, width}, {257, 4, height},       {258, 3, 8}, {259, 3, 1}, {262, 3, 1}, {273, 4, 8},
        {277, 3, 1},     {278, 4, rowsPerStrip}, {279, 4, 0}, {339, 3, 1},
    };
    std::vector<unsigned char> bytes = {'I', 'I', 42, 0, 8, 0, 0, 0};
    const auto put = [&bytes](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes.push_back(static_cast<unsigned char>(value >> (8 * i)));
        }
    };
    put(static_cast<std::uint32_t>(entries.size()), 2);
    for (const Entry& entry : entries) {
        put(entry.tag, 2);
        put(entry.type, 2);
        put(1, 4);
        put(entry.value, 4); // a SHORT sits in the first two bytes, little-endian
    }
    put(0, 4); // no next directory
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

struct ClaimRow {
    const char* label;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t rowsPerStrip;
    const char* reason; // empty: the raster opens
};

// Refused as an invalid layer that says why, when added and when a saved map names it;
// and not a block of it is read on the way.
TEST(AbsurdRaster, SizesNoFileCanHoldAreRefusedWithTheReason)
{
    constexpr std::uint32_t kLargest = 2147483647; // 2^31 - 1
    const std::vector<ClaimRow> rows = {
        {"(2^31-1)^2 cells", kLargest, kLargest, kLargest,
         "claims 2147483647 x 2147483647 cells, more than the 2^40 this GIS opens"},
        {"one row of 2^31-1 cells", kLargest, 1, 1,
         "of 2147483647 x 1 cells is stored in blocks of 2147483647 x 1 cells, each more than the 1 GiB of memory "
         "this GIS reads at once"},
        {"large but within bounds", 100000, 100000, 100000, ""},
    };
    ScratchFolder scratch;
    for (const ClaimRow& row : rows) {
        SCOPED_TRACE(row.label);
        const std::string path = writeClaimingTiff(scratch.file("claim.tif"), row.width, row.height, row.rowsPerStrip);
        const auto layer = RasterLayer::fromFile(path);
        if (std::string(row.reason).empty()) {
            EXPECT_TRUE(layer->valid()) << layer->dataProblem();
            continue;
        }
        const std::string expected = "The raster \"" + path + "\" " + row.reason +
                                     "; the file is damaged or not meant to be shown whole: check it with gdalinfo, "
                                     "or show a smaller copy made with gdal_translate";
        EXPECT_FALSE(layer->valid());
        EXPECT_EQ(layer->dataProblem(), expected);
        EXPECT_FALSE(layer->extent());
        EXPECT_EQ(failureOf([&] { openLayer(path); }), expected);
        EXPECT_EQ(failureOf([&] { layer->raster(); }), "The data of layer \"claim\" cannot be reached: " + expected);
    }
}

// Opening, asking and drawing the (2^31-1)^2 raster once took 2.2 GB; a child process
// with its address space capped shows that it no longer takes anything like it.
TEST(AbsurdRaster, RefusedWithoutReservingItsClaimedCells)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer reserves more address space than the cap allows";
#else
    ScratchFolder scratch;
    const std::string path = writeClaimingTiff(scratch.file("huge.tif"), 2147483647, 2147483647, 2147483647);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The process's own mappings so far, and 512 MiB beyond them.
        std::ifstream status("/proc/self/status");
        std::string line;
        rlim_t used = 0;
        while (std::getline(status, line)) {
            if (line.rfind("VmSize:", 0) == 0) {
                used = static_cast<rlim_t>(std::stoull(line.substr(7))) * 1024;
            }
        }
        const rlimit cap{used + (rlim_t{512} << 20), used + (rlim_t{512} << 20)};
        if (used == 0 || setrlimit(RLIMIT_AS, &cap) != 0) {
            _exit(3);
        }
        try {
            const auto layer = RasterLayer::fromFile(path);
            raster::RgbaImage image(64, 64);
            layer->draw(image, {0, 0, 1000, 1000});
            layer->render(64, 64);
            _exit(layer->valid() ? 2 : 0);
        } catch (const std::bad_alloc&) {
            _exit(1);
        } catch (...) {
            _exit(4);
        }
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0)
        << "1: out of memory, 2: the raster opened, 3: no cap, 4: a read failed (GDAL could not allocate a block)";
#endif
}

} // namespace
} // namespace tavimo::gis
