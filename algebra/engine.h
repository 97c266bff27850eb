#pragma once

// The map-algebra engine: evaluates an expression over rasters bound under names, cell by
// cell in double precision, into a new Float32 GeoTIFF. It streams band by band, in
// parallel, so memory stays bounded whatever the raster size; it writes to a temporary file
// in the output folder and renames it into place only when complete.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavimo::algebra {

// The output's no-data value: the lowest finite Float32.
inline constexpr double kOutputNoData = -3.4028234663852886e+38;

// What kind of failure an EngineError is, so that every front end can answer it alike
// (the command line's exit status, a host's choice of words) without reading its text.
enum class ErrorCategory {
    Usage,            // the call itself is wrong: a name bound twice, no output named
    Syntax,           // the expression cannot be read
    UnboundName,      // the expression uses a name no raster is bound to
    MisalignedGrid,   // the inputs do not lie on one grid
    InputUnreadable,  // an input cannot be opened, or holds cells the engine cannot read
    OutputRefused,    // the output may not be written there: it exists, is no regular file, is an input
    ReadFailed,       // reading an input failed part-way
    OutputUnwritable, // creating, writing or publishing the output failed
    Cancelled,        // the caller asked to stop
};

// True for the categories that say the request or its input is wrong (fix it and try
// again), false for failures of the work itself.
bool isInputError(ErrorCategory category);

// A failure of the engine; what() is the description a user reads (GDAL's own message,
// prefixed with what the engine was doing, where GDAL reported one).
class EngineError : public std::runtime_error {
public:
    EngineError(const std::string& description, ErrorCategory category)
        : std::runtime_error(description),
          m_category(category)
    {
    }
    ErrorCategory category() const { return m_category; }

private:
    ErrorCategory m_category;
};

// Thrown when the progress callback asked to stop. Nothing is left behind.
class EngineCancelled : public EngineError {
public:
    explicit EngineCancelled(const std::string& description) : EngineError(description, ErrorCategory::Cancelled) {}
};

struct BoundRaster {
    std::string name; // as written between brackets in the expression: "R0"
    std::string path; // any raster GDAL opens; band 1 is read
};

// Called on the calling thread with the fraction done (0..1), at least once per ~1% of
// the blocks. Returning false cancels the execution.
using ProgressCallback = std::function<bool(double fractionDone)>;

// How the result is stored. By default: a tiled GeoTIFF, DEFLATE-compressed at the fastest
// level, with internal overviews averaged down until one tile holds the whole raster:
// measured, that costs no more than the uncompressed file without overviews, since far fewer
// bytes reach the disk and the compression runs on every core.
struct OutputFormat {
    // GDAL creation options as its tools spell them ("COMPRESS=ZSTD", "PREDICTOR=3",
    // "BLOCKXSIZE=512"), over the defaults; for a cloud-optimised GeoTIFF, the COG driver's.
    std::vector<std::string> creationOptions;
    bool overviews = true;
    // A cloud-optimised GeoTIFF, written by GDAL's COG driver from the finished result.
    bool cloudOptimised = false;
};

struct OutputTarget {
    // Exactly one of the two is set.
    std::string folder; // a fresh name ("<stem>1.tif", ...) that never overwrites a file
    std::string path;   // this file; refused if it exists unless overwrite
    std::string stem = "result";
    std::int64_t firstNumber = 1; // with folder: the first number tried after stem
    bool overwrite = false;       // with path: replace an existing file atomically
    // With path: a name inside the caller's own staging (files::StagedFile::path()), that
    // nobody sees before the caller commits it: written there directly, without a staging of
    // the engine's own, so that the result is not moved into place twice.
    bool staged = false;
    OutputFormat format;
};

// Throws EngineError, saying what to change, when the format cannot be written: an option
// not in KEY=VALUE form or unknown to GDAL's driver, one GDAL knows but that does not suit a
// georeferenced Float32 result with no-data (suitable_creation_options.h), tiles that are not
// square powers of two from 64 to 1024 cells a side, untiled output.
void checkOutputFormat(const OutputFormat& format);

struct ExecuteOptions {
    unsigned threads = 0; // 0: std::thread::hardware_concurrency()
    ProgressCallback progress;
};

// Counts of cells in equal buckets from `low` to `high` (the last bucket holds `high`),
// as GDAL's histograms have them.
struct ValueHistogram {
    double low = 0;
    double high = 0;
    std::vector<std::uint64_t> counts; // empty: no cell counted
};

struct ResultStatistics {
    double minimum = 0;
    double maximum = 0;
    double mean = 0;
    double standardDeviation = 0;
    std::uint64_t validCells = 0; // cells that are not no-data
    ValueHistogram histogram;     // of the finite cells
};

class ExcludedTiles;

struct ExecuteResult {
    std::string path; // the finished GeoTIFF
    ResultStatistics statistics;
    // With exclusion rules: where they left cells out, for the classes of the result
    // (excluded_tiles.h); none without rules, or past the record's bound on memory.
    std::shared_ptr<const ExcludedTiles> excludedTiles;
    // Staged files that interrupted runs left for this output, removed on the way.
    std::vector<std::string> leftoversRemoved;
};

// Parses the expression (bracketed names, numbers with "." and an optional exponent,
// + - * /, unary minus, parentheses, any whitespace), checks that every name is bound
// and that all inputs lie on one grid, then evaluates it. Throws EngineError.
ExecuteResult execute(const std::string& expression, const std::vector<BoundRaster>& inputs, const OutputTarget& output,
                      const ExecuteOptions& options = {});

// Checks only that the rasters lie on one grid (size, geotransform, spatial reference),
// throwing EngineError with the message execute() would give. Other hosts reuse it.
void checkAlignment(const std::vector<BoundRaster>& inputs);

} // namespace tavimo::algebra
