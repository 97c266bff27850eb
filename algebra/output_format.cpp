/*
 * Turns the user's KEY=VALUE creation options into the complete option sets the result is written
 * with. An ordinary GeoTIFF needs one set; a cloud-optimised result needs two, the user's options
 * going to the COG driver and a fixed fast compression to the GeoTIFF it copies from. Defaults
 * fill only missing keys, so the user's choices stand, apart from the tile options, which are
 * rewritten to one agreed size. GDAL validates each set before the engine checks the options as
 * given. checkOutputFormat takes the same path and drops the result.
 */
#include "algebra/output_format.h"

#include "algebra/compression_threads.h"
#include "algebra/gdal_support.h"
#include "algebra/suitable_creation_options.h"

#include "gdal/gdal_support.h"

#include <cpl_string.h>
#include <gdal_priv.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace tavimo::algebra {

namespace {

constexpr int kDefaultTileSize = 256;
constexpr int kSmallestTile = 64;
constexpr int kLargestTile = 1024;

std::string upper(std::string text)
{
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

CreationOptions parse(const std::vector<std::string>& options)
{
    CreationOptions parsed;
    for (const std::string& option : options) {
        // The first '=' splits, so "a=b=c" gives key A and value "b=c". Without one, the whole
        // text becomes the key and wellFormed is false. An empty value is accepted.
        const auto equals = option.find('=');
        const std::string key = upper(option.substr(0, equals));
        const bool wellFormed = equals != std::string::npos && !key.empty() &&
                                std::all_of(key.begin(), key.end(),
                                            [](unsigned char c) { return std::isalnum(c) != 0 || c == '_'; });
        if (!wellFormed) {
            throw EngineError("The creation option '" + option +
                                  "' is not of the form KEY=VALUE, as in COMPRESS=DEFLATE.",
                              ErrorCategory::Usage);
        }
        // Keys are already in upper case, so "compress=LZW" beside "COMPRESS=ZSTD" counts as given
        // twice.
        const auto same = std::find_if(parsed.begin(), parsed.end(), [&](const auto& kv) { return kv.first == key; });
        if (same != parsed.end()) {
            throw EngineError("The creation option " + key + " is given twice; give it once.", ErrorCategory::Usage);
        }
        parsed.emplace_back(key, option.substr(equals + 1));
    }
    return parsed;
}

const std::string* find(const CreationOptions& options, const std::string& key)
{
    // The match is exact, so key must be in upper case. The result points into options and must
    // not be used after an entry is added or the list is cleared.
    const auto found = std::find_if(options.begin(), options.end(), [&](const auto& kv) { return kv.first == key; });
    return found == options.end() ? nullptr : &found->second;
}

void setDefault(CreationOptions& options, const std::string& key, const std::string& value)
{
    if (find(options, key) == nullptr) {
        options.emplace_back(key, value);
    }
}

// The tile size one option asks for, or 0 when it is not given.
int tileSizeOf(const CreationOptions& options, const std::string& key)
{
    const std::string* value = find(options, key);
    if (value == nullptr) {
        return 0;
    }
    int size = 0;
    // Parsing stops at the first character that is not a digit: "256px" yields 256, but end falls
    // short of the text's end and the value is refused. A number too large for int is reported
    // through failure.
    const auto [end, failure] = std::from_chars(value->data(), value->data() + value->size(), size);
    // A power of two shares no bit with its predecessor: 256 & 255 is 0, while 384 & 383 is 256. A
    // given 0 fails here, so a returned 0 can only mean that the option is absent.
    const bool powerOfTwo = size > 0 && (size & (size - 1)) == 0;
    if (failure != std::errc() || end != value->data() + value->size() || !powerOfTwo || size < kSmallestTile ||
        size > kLargestTile) {
        throw EngineError(key + "=" + *value +
                              " cannot be written: the result's tiles are square, a power of two from " +
                              std::to_string(kSmallestTile) + " to " + std::to_string(kLargestTile) +
                              " cells a side; choose for example 256 or 512.",
                          ErrorCategory::Usage);
    }
    return size;
}

bool isNo(const std::string& value)
{
    const std::string text = upper(value);
    return text == "NO" || text == "FALSE" || text == "OFF" || text == "0";
}

// GDAL's NUM_THREADS for these options: as many as the codec's states fit (see
// compression_threads.h). `levelKey` names the option of the codec's level; empty: the
// GeoTIFF driver's own for the codec.
std::string compressionThreadCount(const CreationOptions& options, std::string levelKey, int tileSize, unsigned threads,
                                   bool overviews)
{
    const std::string* given = find(options, "COMPRESS");
    const std::string codec = given == nullptr ? "NONE" : upper(*given);
    if (levelKey.empty()) {
        // A search within the name, so that combined codecs such as LERC_ZSTD also use the ZSTD
        // level.
        levelKey = codec.find("ZSTD") != std::string::npos ? "ZSTD_LEVEL" : "ZLEVEL";
    }
    const std::string* level = find(options, levelKey);
    return std::to_string(
        compressionThreads(codec, level == nullptr ? std::string() : *level, tileSize, threads, overviews));
}

// Checks the options against the driver's list of creation options, in GDAL's words.
void validate(const char* driverName, const char* label, const CreationOptions& options)
{
    // Drivers can be looked up only after registration.
    gdal::ensureGdalRegistered();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName);
    if (driver == nullptr) {
        throw EngineError(std::string("GDAL has no ") + label + " driver here; the result cannot be written.",
                          ErrorCategory::Usage);
    }
    CPLStringList list;
    for (const auto& [key, value] : options) {
        list.SetNameValue(key.c_str(), value.c_str());
    }
    // Keeps GDAL's message from being printed while it can still be read back below.
    const QuietGdalErrors quiet;
    resetGdalError();
    if (GDALValidateCreationOptions(driver, list.List()) == FALSE) {
        std::string reason = CPLGetLastErrorMsg();
        // The sentence below adds its own full stop, so GDAL's is trimmed.
        while (!reason.empty() && (reason.back() == '.' || reason.back() == ' ')) {
            reason.pop_back();
        }
        throw EngineError(std::string("The creation options do not suit GDAL's ") + label + " driver: " + reason +
                              ". Check the option's name and value.",
                          ErrorCategory::Usage);
    }
}

} // namespace

StoredFormat storedFormat(const OutputFormat& format, unsigned threads)
{
    StoredFormat stored;
    stored.overviews = format.overviews;
    stored.cloudOptimised = format.cloudOptimised;
    const CreationOptions given = parse(format.creationOptions);
    // A working copy: it gains defaults or is replaced outright, while given stays as the user
    // wrote it for the last check.
    CreationOptions user = given;
    if (format.cloudOptimised) {
        const int size = tileSizeOf(user, "BLOCKSIZE");
        stored.tileSize = size > 0 ? size : kDefaultTileSize;
        stored.cog = user;
        setDefault(stored.cog, "BLOCKSIZE", std::to_string(stored.tileSize));
        setDefault(stored.cog, "COMPRESS", "DEFLATE");
        // Level 1 is a default for DEFLATE only, whether chosen by the user or by default; with
        // another codec the level is left to the driver.
        if (upper(*find(stored.cog, "COMPRESS")) == "DEFLATE") {
            setDefault(stored.cog, "LEVEL", "1");
        }
        // Must follow COMPRESS and LEVEL, from which the thread count is worked out.
        setDefault(stored.cog, "NUM_THREADS",
                   compressionThreadCount(stored.cog, "LEVEL", stored.tileSize, threads, format.overviews));
        setDefault(stored.cog, "BIGTIFF", "IF_SAFER");
        setDefault(stored.cog, "RESAMPLING", "AVERAGE");
        // The overviews come from the engine's own file, built in the same pass.
        setDefault(stored.cog, "OVERVIEWS", format.overviews ? "AUTO" : "NONE");
        validate("COG", "cloud-optimised GeoTIFF", stored.cog);
        // What the COG driver copies from: fast to write and to read back.
        user.clear();
        user.emplace_back("COMPRESS", "ZSTD");
        user.emplace_back("ZSTD_LEVEL", "1");
    } else {
        if (const std::string* tiled = find(user, "TILED"); tiled != nullptr && isNo(*tiled)) {
            throw EngineError("TILED=" + *tiled + " cannot be written: the result is always tiled; leave TILED out.",
                              ErrorCategory::Usage);
        }
        const int across = tileSizeOf(user, "BLOCKXSIZE");
        const int down = tileSizeOf(user, "BLOCKYSIZE");
        if (across > 0 && down > 0 && across != down) {
            throw EngineError("BLOCKXSIZE=" + std::to_string(across) + " and BLOCKYSIZE=" + std::to_string(down) +
                                  " cannot be written: the result's tiles are square; give one size, or both the same.",
                              ErrorCategory::Usage);
        }
        // Here the two sizes are equal or at least one is 0, so the larger is the one asked for: 0
        // and 512 give 512, and neither gives 256.
        const int asked = std::max(across, down);
        stored.tileSize = asked > 0 ? asked : kDefaultTileSize;
        // Noted before the next line adds COMPRESS. A user who names DEFLATE without a level
        // therefore gets no ZLEVEL from here.
        const bool defaultCompression = find(user, "COMPRESS") == nullptr;
        setDefault(user, "COMPRESS", "DEFLATE");
        if (defaultCompression) {
            setDefault(user, "ZLEVEL", "1");
        }
    }
    CreationOptions& geotiff = stored.geotiff;
    geotiff = user;
    const std::string tile = std::to_string(stored.tileSize);
    // setDefault leaves existing keys alone, so given tile options are normalised here: TILED=true
    // becomes YES and a size written as 0512 becomes 512.
    for (auto& [key, value] : geotiff) {
        if (key == "TILED" || key == "BLOCKXSIZE" || key == "BLOCKYSIZE") {
            value = key == "TILED" ? "YES" : tile;
        }
    }
    setDefault(geotiff, "TILED", "YES");
    setDefault(geotiff, "BLOCKXSIZE", tile);
    setDefault(geotiff, "BLOCKYSIZE", tile);
    setDefault(geotiff, "BIGTIFF", "IF_SAFER");
    // Both branches above have put COMPRESS in, so find cannot return null. Without compression
    // there is nothing to share among threads, and NUM_THREADS is not added.
    if (!isNo(*find(geotiff, "COMPRESS")) && upper(*find(geotiff, "COMPRESS")) != "NONE") {
        setDefault(geotiff, "NUM_THREADS",
                   compressionThreadCount(geotiff, {}, stored.tileSize, threads, stored.overviews));
    }
    validate("GTiff", "GeoTIFF", geotiff);
    // After GDAL's own check, so that a misspelt name or value is refused in GDAL's words.
    checkSuitableCreationOptions(given, format.cloudOptimised);
    return stored;
}

int overviewLevels(int width, int height, int tileSize)
{
    int levels = 0;
    long size = std::max(width, height);
    // Halves the longer side, rounding up, until it fits one tile: 10000 with tiles of 256 goes
    // 5000, 2500, 1250, 625, 313, 157, so 6 levels. The second condition stops where a tile would
    // shrink to less than one cell a side, which caps tiles of 256 at 8 levels.
    while (size > tileSize && (tileSize >> (levels + 1)) >= 1) {
        size = (size + 1) / 2;
        ++levels;
    }
    return levels;
}

void checkOutputFormat(const OutputFormat& format)
{
    // Called for its exceptions alone; the thread count of 1 affects only the NUM_THREADS default.
    storedFormat(format, 1);
}

} // namespace tavimo::algebra
