/*
 * Checks the user's creation options against one of two tables, one for plain GeoTIFF output and
 * one for the cloud-optimised driver, and throws at the first option that fails. A key found in
 * the table has its value tested in the way its entry prescribes; a key not found is refused with
 * a reason looked up separately. Options are judged one by one, except the cloud-optimised
 * compression level, whose range depends on the compression chosen elsewhere in the same list. The
 * tables are constant and built on first use, and the check changes nothing in the options it is
 * given.
 */
#include "algebra/suitable_creation_options.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavimo::algebra {

namespace {

// Selects the branch of valueProblem that tests an option's value, so a new kind needs a case
// there as well.
enum class Takes {
    Choice,        // one of `choices`
    WholeNumber,   // from `lowest` to `highest`
    Threads,       // ALL_CPUS or a whole number from `lowest` to `highest`
    NoNegative,    // a number of 0 or more (LERC's largest error, in the cells' unit)
    CompressLevel, // the COG driver's LEVEL: its range is the compression's
    TileLayout,    // TILED and the tile sizes, checked where the tiles are laid out
};

// Which fields count depends on `takes`: `choices` is read for Choice alone, the two bounds for
// WholeNumber and Threads alone. The keys and choices are views, so they must point to text that
// outlives the table, as the string literals here do.
struct Allowed {
    std::string_view key;
    Takes takes;
    std::vector<std::string_view> choices;
    long lowest = 0;
    long highest = 0;
};

// Lossless codecs only: JPEG, WEBP and the CCITT codecs are for 8-bit and 1-bit images and
// lose the cells (GDAL writes a Float32 JPEG with no cells at all). LERC is lossless unless
// MAX_Z_ERROR says how far a cell may move.
const std::vector<std::string_view> kLosslessCodecs = {"NONE", "DEFLATE",      "LZW",       "ZSTD",    "LZMA",
                                                       "LERC", "LERC_DEFLATE", "LERC_ZSTD", "PACKBITS"};
// Unlike the GeoTIFF list, this one has no PACKBITS, so that codec is refused for a
// cloud-optimised result.
const std::vector<std::string_view> kCogCodecs = {"NONE", "DEFLATE", "LZW",          "ZSTD",
                                                  "LZMA", "LERC",    "LERC_DEFLATE", "LERC_ZSTD"};
// The same key is a word here but a number from 1 to 3 in the GeoTIFF table, so PREDICTOR=2 passes
// there and is refused here.
const std::vector<std::string_view> kCogPredictors = {"YES", "NO", "STANDARD", "FLOATING_POINT"};
// GDAL's averaging methods for overviews of continuous values.
const std::vector<std::string_view> kResampling = {"NEAREST", "AVERAGE", "BILINEAR", "CUBIC", "CUBICSPLINE",
                                                   "LANCZOS", "MODE",    "RMS",      "GAUSS"};
const std::vector<std::string_view> kBigTiff = {"YES", "NO", "IF_NEEDED", "IF_SAFER"};
const std::vector<std::string_view> kGeoTiffVersions = {"AUTO", "1.0", "1.1"};
constexpr long kMostThreads = 1024;

// The ranges are GDAL 3.6's: DEFLATE 1-12 (libdeflate), ZSTD 1-22, LZMA 0-9.
const std::vector<Allowed>& geoTiffOptions()
{
    // Built on the first call, which copies the choice lists above, so they must be initialised by
    // then. The order of the entries is the order in which an error message lists the keys.
    // ZLEVEL, ZSTD_LEVEL and LZMA_PRESET each have their own fixed range, tested whatever COMPRESS
    // says.
    static const std::vector<Allowed> options = {
        {"COMPRESS", Takes::Choice, kLosslessCodecs},
        {"PREDICTOR", Takes::WholeNumber, {}, 1, 3},
        {"ZLEVEL", Takes::WholeNumber, {}, 1, 12},
        {"ZSTD_LEVEL", Takes::WholeNumber, {}, 1, 22},
        {"LZMA_PRESET", Takes::WholeNumber, {}, 0, 9},
        {"MAX_Z_ERROR", Takes::NoNegative, {}},
        {"NUM_THREADS", Takes::Threads, {}, 1, kMostThreads},
        {"BIGTIFF", Takes::Choice, kBigTiff},
        {"GEOTIFF_VERSION", Takes::Choice, kGeoTiffVersions},
        {"TILED", Takes::TileLayout, {}},
        {"BLOCKXSIZE", Takes::TileLayout, {}},
        {"BLOCKYSIZE", Takes::TileLayout, {}},
    };
    return options;
}

const std::vector<Allowed>& cloudOptimisedOptions()
{
    // LEVEL carries no bounds of its own, because levelRange finds them from COMPRESS at the time
    // of the check.
    static const std::vector<Allowed> options = {
        {"COMPRESS", Takes::Choice, kCogCodecs},
        {"OVERVIEW_COMPRESS", Takes::Choice, kCogCodecs},
        {"LEVEL", Takes::CompressLevel, {}},
        {"PREDICTOR", Takes::Choice, kCogPredictors},
        {"OVERVIEW_PREDICTOR", Takes::Choice, kCogPredictors},
        {"MAX_Z_ERROR", Takes::NoNegative, {}},
        {"NUM_THREADS", Takes::Threads, {}, 1, kMostThreads},
        {"BIGTIFF", Takes::Choice, kBigTiff},
        {"RESAMPLING", Takes::Choice, kResampling},
        {"OVERVIEW_RESAMPLING", Takes::Choice, kResampling},
        {"GEOTIFF_VERSION", Takes::Choice, kGeoTiffVersions},
        {"BLOCKSIZE", Takes::TileLayout, {}},
    };
    return options;
}

// One reason shared by several keys, worded to follow a colon in the middle of the error message:
// hence no capital and no full stop.
struct Refusal {
    std::vector<std::string_view> keys;
    std::string_view reason;
};

// Why the options GDAL knows, but the result does not take, are refused.
const std::vector<Refusal>& refusals()
{
    // Consulted only once a key is missing from the table in use, so an entry here does not by
    // itself forbid a key that the table allows.
    static const std::vector<Refusal> known = {
        {{"PROFILE"},
         "it moves the georeferencing and the no-data value out of the file into a side file, which is not kept"},
        {{"TFW", "WORLDFILE", "RPB", "RPCTXT"},
         "it writes a side file beside the result, which is not kept; the georeferencing is inside the result"},
        {{"NBITS", "PIXELTYPE", "DISCARD_LSB"},
         "it stores the cells with fewer bits than Float32 holds, losing values and the no-data cells"},
        {{"PHOTOMETRIC", "ALPHA", "INTERLEAVE", "ADD_ALPHA"},
         "it is for colour images; the result is one band of values"},
        {{"STREAMABLE_OUTPUT"},
         "the result is written tile by tile with its overviews, which a streamed file cannot be"},
        {{"SPARSE_OK"}, "the result writes every tile, no-data ones included"},
        {{"JPEG_QUALITY", "JPEGTABLESMODE", "WEBP_LEVEL", "WEBP_LOSSLESS", "QUALITY", "OVERVIEW_QUALITY",
          "JXL_LOSSLESS", "JXL_EFFORT", "JXL_DISTANCE"},
         "it is for lossy image compression, which the result's values do not take"},
        {{"TILING_SCHEME", "TARGET_SRS", "RES", "EXTENT", "ZOOM_LEVEL", "ZOOM_LEVEL_STRATEGY", "ALIGNED_LEVELS",
          "WARP_RESAMPLING"},
         "it reprojects the result off the criteria's grid"},
        {{"OVERVIEWS", "OVERVIEW_COUNT", "COPY_SRC_OVERVIEWS"},
         "the result's overviews follow the output's overviews setting; leave the option out and use that"},
    };
    return known;
}

std::string upper(std::string_view text)
{
    std::string result(text);
    // The character goes in as unsigned char because std::toupper is undefined for negative values
    // other than EOF, which a plain char above 127 may become.
    std::transform(result.begin(), result.end(), result.begin(), [](unsigned char c) { return std::toupper(c); });
    return result;
}

// Joins words for a sentence: YES, NO and IF_NEEDED with "or" give "YES, NO or IF_NEEDED". A
// single word stands without a separator, and no words give an empty text.
std::string listed(const std::vector<std::string_view>& words, const char* last)
{
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        text += i == 0 ? "" : (i + 1 == words.size() ? std::string(" ") + last + " " : ", ");
        text += words[i];
    }
    return text;
}

std::string keysOf(const std::vector<Allowed>& allowed)
{
    std::vector<std::string_view> keys;
    for (const Allowed& option : allowed) {
        keys.push_back(option.key);
    }
    return listed(keys, "and");
}

// Ignores the case of the value but not of the choices, which must therefore be upper case:
// "deflate" matches DEFLATE.
bool isOneOf(const std::string& value, const std::vector<std::string_view>& choices)
{
    const std::string asked = upper(value);
    return std::find(choices.begin(), choices.end(), asked) != choices.end();
}

bool isWholeNumberIn(const std::string& value, long lowest, long highest)
{
    long number = 0;
    const auto [end, failure] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The whole text must be consumed, so "6.0" and "6 " fail though they begin with a number.
    // Empty text and numbers too large for a long come back as a failure from from_chars.
    return failure == std::errc() && end == value.data() + value.size() && number >= lowest && number <= highest;
}

bool isNumberFromZero(const std::string& value)
{
    char* end = nullptr;
    const double number = std::strtod(value.c_str(), &end);
    // On empty text strtod stops at the start, which is also the end, so emptiness needs its own
    // test. The finite test turns away "inf", "nan" and overflowing numbers such as 1e400.
    return !value.empty() && end == value.c_str() + value.size() && std::isfinite(number) && number >= 0;
}

std::string range(long lowest, long highest)
{
    return "a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest);
}

struct LevelRange {
    long lowest;
    long highest;
};

// The COG driver's LEVEL, for the compression the options end up with (DEFLATE by default).
std::optional<LevelRange> levelRange(const CreationOptions& options)
{
    // Searches the whole list, so LEVEL may stand before or after COMPRESS.
    const auto compress = std::find_if(options.begin(), options.end(),
                                       [](const auto& kv) { return kv.first == "COMPRESS"; });
    const std::string codec = compress == options.end() ? "DEFLATE" : upper(compress->second);
    if (codec == "DEFLATE" || codec == "LERC_DEFLATE") {
        return LevelRange{1, 12};
    }
    if (codec == "ZSTD" || codec == "LERC_ZSTD") {
        return LevelRange{1, 22};
    }
    if (codec == "LZMA") {
        return LevelRange{0, 9};
    }
    // The other codecs, such as LZW, NONE and plain LERC, have no level; the caller turns this
    // into a refusal of LEVEL.
    return std::nullopt;
}

// What the value should have been, or nothing when it suits.
std::optional<std::string> valueProblem(const Allowed& option, const std::string& value, const CreationOptions& all)
{
    const std::string key(option.key);
    switch (option.takes) {
    case Takes::Choice:
        if (isOneOf(value, option.choices)) {
            return std::nullopt;
        }
        // Matches both COMPRESS and OVERVIEW_COMPRESS, whose refusal also explains why image
        // codecs are left out.
        if (key.find("COMPRESS") != std::string::npos) {
            return key + " takes " + listed(option.choices, "or") +
                   ": the result's values are kept whole, and JPEG, WEBP and the fax codecs are for 8-bit and "
                   "1-bit images";
        }
        return key + " takes " + listed(option.choices, "or");
    case Takes::WholeNumber:
        if (isWholeNumberIn(value, option.lowest, option.highest)) {
            return std::nullopt;
        }
        return key + " takes " + range(option.lowest, option.highest);
    case Takes::Threads:
        if (upper(value) == "ALL_CPUS" || isWholeNumberIn(value, option.lowest, option.highest)) {
            return std::nullopt;
        }
        return key + " takes ALL_CPUS or " + range(option.lowest, option.highest);
    case Takes::NoNegative:
        if (isNumberFromZero(value)) {
            return std::nullopt;
        }
        return key + " takes a number of 0 or more, the largest error a cell may get";
    case Takes::CompressLevel: {
        // With COMPRESS=ZSTD a LEVEL of 15 passes, being within 1 to 22; with no COMPRESS the
        // range is DEFLATE's 1 to 12 and the same 15 is refused.
        const auto levels = levelRange(all);
        if (!levels) {
            return key + " is for DEFLATE, ZSTD and LZMA compression; leave it out with another COMPRESS";
        }
        if (isWholeNumberIn(value, levels->lowest, levels->highest)) {
            return std::nullopt;
        }
        return key + " takes " + range(levels->lowest, levels->highest) + " with this compression";
    }
    case Takes::TileLayout:
        // Passing here means only that the key is known; its value has not been looked at.
        return std::nullopt;
    }
    return std::nullopt;
}

// Expects a key that the table in use lacks, and always has an answer: the table of refusals
// first, then the families of keys known by their prefix, then a general reason. The view returned
// points to static text, so it stays valid after the call.
std::string_view refusalOf(const std::string& key)
{
    for (const Refusal& refusal : refusals()) {
        if (std::find(refusal.keys.begin(), refusal.keys.end(), key) != refusal.keys.end()) {
            return refusal.reason;
        }
    }
    // rfind with position 0 can match only at the start, which makes it a prefix test that does
    // not search the rest of the key.
    if (key.rfind("TIFFTAG_", 0) == 0 || key.rfind("SOURCE_", 0) == 0 || key == "ENDIANNESS" ||
        key.rfind("GEOTIFF_KEYS", 0) == 0) {
        return "it changes how the file is laid out or tagged, which the result keeps as tavimo writes it";
    }
    // Misspelt keys end here too, as do keys in lower case, since keys are compared exactly.
    return "it is not among the options that suit it";
}

} // namespace

// Returns silently when every option passes, an empty list included. Options are taken in the
// list's order, so with several unsuitable ones only the first is reported.
void checkSuitableCreationOptions(const CreationOptions& options, bool cloudOptimised)
{
    const std::vector<Allowed>& allowed = cloudOptimised ? cloudOptimisedOptions() : geoTiffOptions();
    const std::string what = cloudOptimised ? "the cloud-optimised result" : "the result";
    for (const auto& [key, value] : options) {
        const std::string given = key + "=" + value;
        // The capture makes a new reference named key, because a structured binding cannot be
        // captured directly by a lambda before C++20.
        const auto option = std::find_if(allowed.begin(), allowed.end(),
                                         [&key = key](const Allowed& a) { return a.key == key; });
        if (option == allowed.end()) {
            throw EngineError(
                "The creation option " + given + " does not suit " + what +
                    ", one band of Float32 values with no-data and a georeferencing: " + std::string(refusalOf(key)) +
                    ". Leave it out; " + what + " takes " + keysOf(allowed) + ".",
                ErrorCategory::Usage);
        }
        // The full list goes along with the single value because LEVEL can be judged only together
        // with COMPRESS.
        if (const auto problem = valueProblem(*option, value, options)) {
            throw EngineError("The creation option " + given + " does not suit " + what + ": " + *problem + ".",
                              ErrorCategory::Usage);
        }
    }
}

} // namespace tavimo::algebra
