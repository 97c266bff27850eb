#include "algebra/compression_threads.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>

namespace tavimo::algebra {

namespace {

constexpr std::size_t kMiB = std::size_t{1} << 20;

// An LZW or PACKBITS state, and DEFLATE's up to level 6 (measured at most 0.5 MiB a thread);
// DEFLATE from level 7 on searches its matches in larger tables (5 MiB at 9, 7 MiB at 12).
constexpr std::size_t kSmallCodecBytes = kMiB / 2;
constexpr int kDeflateLargeFrom = 7;
constexpr std::size_t kDeflateLargeBytes = 8 * kMiB;
constexpr int kDefaultDeflateLevel = 6;

// GDAL's level when the options give none.
constexpr int kDefaultZstdLevel = 9;

struct ZstdTables {
    int chainLog;
    int hashLog;
};

// ZSTD's match tables by level (1 to 22) for an input of unknown size, which is how libtiff
// hands each tile to it: 4 bytes an entry of each.
constexpr std::array<ZstdTables, 22> kZstdTables = {{
    {13, 14}, {15, 16}, {16, 17}, {18, 18}, {18, 19}, {18, 19}, {19, 20}, {19, 20}, {20, 21}, {21, 22}, {21, 22},
    {22, 23}, {22, 22}, {22, 23}, {23, 23}, {22, 22}, {23, 22}, {23, 22}, {24, 22}, {25, 23}, {26, 24}, {27, 25},
}};

// From the level on which ZSTD parses optimally, it keeps a third table and the parser's state.
constexpr int kZstdOptimalFrom = 16;
constexpr std::size_t kZstdOptimalBytes = 2 * kMiB;

// What an LZMA state keeps resident, whatever the preset: measured at most 18 MiB a thread
// on tiles of 256 (its larger presets allocate more, but zeroed pages it never touches).
constexpr std::size_t kLzmaBytes = 20 * kMiB;

std::string upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

int levelOr(const std::string& level, int fallback, int lowest, int highest)
{
    int value = 0;
    const auto [end, failure] = std::from_chars(level.data(), level.data() + level.size(), value);
    if (level.empty() || failure != std::errc() || end != level.data() + level.size()) {
        return fallback; // refused later, where the options are checked
    }
    return std::clamp(value, lowest, highest);
}

std::size_t zstdStateBytes(const std::string& level)
{
    const int chosen = levelOr(level, kDefaultZstdLevel, 1, static_cast<int>(kZstdTables.size()));
    const ZstdTables& tables = kZstdTables[static_cast<std::size_t>(chosen - 1)];
    std::size_t bytes = 4 * ((std::size_t{1} << tables.chainLog) + (std::size_t{1} << tables.hashLog));
    if (chosen >= kZstdOptimalFrom) {
        bytes += kZstdOptimalBytes;
    }
    return bytes;
}

} // namespace

std::size_t compressingThreadBytes(const std::string& codec, const std::string& level, int tileSize)
{
    const std::size_t tileBytes = static_cast<std::size_t>(tileSize) * tileSize * sizeof(float);
    // The tile as GDAL hands it over and its compressed copy.
    std::size_t bytes = 2 * tileBytes;
    const std::string name = upper(codec);
    if (name == "ZSTD" || name == "LERC_ZSTD") {
        bytes += zstdStateBytes(level);
    } else if (name == "LZMA") {
        bytes += kLzmaBytes;
    } else if (name == "DEFLATE" || name == "LERC_DEFLATE") {
        const int chosen = levelOr(level, kDefaultDeflateLevel, 1, 12);
        bytes += chosen >= kDeflateLargeFrom ? kDeflateLargeBytes : kSmallCodecBytes;
    } else {
        bytes += kSmallCodecBytes;
    }
    if (name.rfind("LERC", 0) == 0) {
        bytes += 2 * tileBytes; // LERC's own encoding of the tile, before its second codec
    }
    return bytes;
}

unsigned compressionThreads(const std::string& codec, const std::string& level, int tileSize, unsigned threads,
                            bool overviews)
{
    const std::size_t fit = kCompressionBytes / compressingThreadBytes(codec, level, tileSize);
    if (fit < 2 && overviews) {
        return 2;
    }
    return static_cast<unsigned>(std::clamp<std::size_t>(fit, 1, std::max(1u, threads)));
}

} // namespace tavimo::algebra
