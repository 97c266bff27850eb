// How many threads GDAL compresses the result on: every thread of the run where the codec's
// state is small (the default output must not lose cores), fewer where the states would
// pass the budget together (ZSTD at its default and higher levels, DEFLATE's slow levels,
// large tiles), and never so few that GDAL falls back to its one-thread path, which keeps a
// state open for every overview level as well.

#include "algebra/compression_threads.h"
#include "algebra/output_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavimo::algebra {
namespace {

constexpr unsigned kAll = 0;            // expected: every thread of the run
constexpr unsigned kWithinBudget = ~0u; // expected: as many as fit the budget, fewer than the run's

struct Setting {
    std::string codec;
    std::string level;
    int tileSize;
    unsigned threads;
    bool overviews;
    unsigned expected; // kAll, kWithinBudget or the count itself
};

TEST(CompressionThreads, AsManyAsTheCodecsStatesFit)
{
    const std::vector<Setting> cases = {
        {"DEFLATE", "1", 256, 15, true, kAll}, // the default output
        {"DEFLATE", "", 256, 32, false, kAll},
        {"ZSTD", "1", 256, 15, true, kAll},
        {"LZW", "", 256, 15, true, kAll},
        {"PACKBITS", "", 256, 15, true, kAll},
        {"deflate", "1", 256, 1, false, 1},
        {"ZSTD", "", 256, 15, true, kWithinBudget}, // GDAL's level 9
        {"ZSTD", "9", 256, 15, false, kWithinBudget},
        {"LERC_ZSTD", "", 256, 15, true, kWithinBudget},
        {"DEFLATE", "12", 256, 15, true, kWithinBudget},
        {"DEFLATE", "1", 1024, 15, true, kWithinBudget},
        {"LZMA", "", 256, 15, true, kWithinBudget},
        {"ZSTD", "22", 256, 15, true, 2},
        {"ZSTD", "22", 256, 15, false, 1},
        {"ZSTD", "22", 256, 1, true, 2},
        {"ZSTD", "19", 512, 64, false, 1},
        {"ZSTD", "not a level", 256, 15, true, kWithinBudget}, // refused later; GDAL's level meanwhile
    };
    for (const Setting& row : cases) {
        SCOPED_TRACE(row.codec + " level '" + row.level + "', tiles of " + std::to_string(row.tileSize) + ", " +
                     std::to_string(row.threads) + " threads" + (row.overviews ? ", overviews" : ""));
        const unsigned threads = compressionThreads(row.codec, row.level, row.tileSize, row.threads, row.overviews);
        const std::size_t each = compressingThreadBytes(row.codec, row.level, row.tileSize);
        if (row.expected == kAll) {
            EXPECT_EQ(threads, row.threads);
        } else if (row.expected == kWithinBudget) {
            EXPECT_LT(threads, row.threads);
            EXPECT_GE(threads, 2u);
            EXPECT_LE(threads * each, kCompressionBytes);
            EXPECT_GT((threads + 1) * each, kCompressionBytes) << "no more threads than the budget needs";
        } else {
            EXPECT_EQ(threads, row.expected);
        }
    }
}

// ZSTD's state is what grows with its level: GDAL's default level holds about 12 MB a thread,
// level 22 more than half a gigabyte.
TEST(CompressionThreads, ZstdStateGrowsWithItsLevel)
{
    const std::size_t fastest = compressingThreadBytes("ZSTD", "1", 256);
    const std::size_t gdalDefault = compressingThreadBytes("ZSTD", "", 256);
    EXPECT_EQ(gdalDefault, compressingThreadBytes("ZSTD", "9", 256));
    EXPECT_LT(fastest, std::size_t{1} << 20);
    EXPECT_GT(gdalDefault, std::size_t{10} << 20);
    EXPECT_GT(compressingThreadBytes("ZSTD", "19", 256), std::size_t{64} << 20);
    EXPECT_GT(compressingThreadBytes("ZSTD", "22", 256), std::size_t{512} << 20);
}

std::string option(const CreationOptions& options, const std::string& key)
{
    for (const auto& [name, value] : options) {
        if (name == key) {
            return value;
        }
    }
    return "(none)";
}

// The output's options carry the bounded count to GDAL, for the GeoTIFF and the
// cloud-optimised copy alike; a NUM_THREADS the user gives is theirs.
TEST(CompressionThreads, TheOutputsOptionsCarryTheBoundedCount)
{
    struct Case {
        std::vector<std::string> options;
        bool cloudOptimised;
        std::string geotiffThreads;
        std::string cogThreads;
    };
    const std::string zstdDefault = std::to_string(compressionThreads("ZSTD", "", 256, 15, true));
    const std::vector<Case> cases = {
        {{}, false, "15", "(none)"},
        {{"COMPRESS=ZSTD"}, false, zstdDefault, "(none)"},
        {{"COMPRESS=ZSTD", "NUM_THREADS=12"}, false, "12", "(none)"},
        {{"COMPRESS=ZSTD", "ZSTD_LEVEL=22"}, false, "2", "(none)"},
        {{"COMPRESS=NONE"}, false, "(none)", "(none)"},
        // The engine's own file is ZSTD level 1 on every thread; the copy takes the bound.
        {{"COMPRESS=ZSTD"}, true, "15", zstdDefault},
        {{}, true, "15", "15"},
    };
    for (const Case& row : cases) {
        std::string name;
        for (const std::string& given : row.options) {
            name += given + " ";
        }
        SCOPED_TRACE(name + (row.cloudOptimised ? "(COG)" : ""));
        OutputFormat format;
        format.creationOptions = row.options;
        format.cloudOptimised = row.cloudOptimised;
        const StoredFormat stored = storedFormat(format, 15);
        EXPECT_EQ(option(stored.geotiff, "NUM_THREADS"), row.geotiffThreads);
        EXPECT_EQ(option(stored.cog, "NUM_THREADS"), row.cogThreads);
    }
}

} // namespace
} // namespace tavimo::algebra
