#pragma once

// What every use of GDAL in tavimo shares: drivers registered once, datasets that close
// themselves, GDAL's messages kept off standard error and turned into the words of our own.

#include <memory>
#include <optional>
#include <string>

class GDALDataset;
typedef void* GDALDatasetH;

namespace tavimo::gdal {

struct DatasetCloser {
    void operator()(GDALDataset* dataset) const;
};
// The one owner of an open dataset; a std::shared_ptr made from it keeps the closer.
using DatasetHandle = std::unique_ptr<GDALDataset, DatasetCloser>;

// Registers GDAL's drivers once per process (a host may have done so already).
void ensureGdalRegistered();

// GDALOpenEx with the given GDAL_OF_* flags; empty when GDAL cannot open path.
DatasetHandle openDataset(const std::string& path, unsigned flags);

// While alive, GDAL's messages on this thread are recorded instead of printed, for
// gdalFailureText(). Starts with no error recorded.
class QuietGdalErrors {
public:
    QuietGdalErrors();
    ~QuietGdalErrors();
    QuietGdalErrors(const QuietGdalErrors&) = delete;
    QuietGdalErrors& operator=(const QuietGdalErrors&) = delete;
};

// While alive, GDAL's block cache (shared by the whole process) holds at most `bytes`, or
// less if it was set lower; the limit before is restored after.
class BlockCacheLimit {
public:
    explicit BlockCacheLimit(long long bytes);
    ~BlockCacheLimit();
    BlockCacheLimit(const BlockCacheLimit&) = delete;
    BlockCacheLimit& operator=(const BlockCacheLimit&) = delete;

private:
    long long m_previous;
};

// Clears GDAL's last error on this thread, so that a failure reported next is this one's.
void resetGdalError();

// GDAL's last message on this thread, without a leading "<path>: " that would repeat the
// file the caller names anyway; fallback when GDAL recorded none.
std::string gdalFailureText(const std::string& path, const std::string& fallback = "GDAL gave no reason");

// Closes the dataset (empties the handle), writing out what GDAL still holds of it: a full
// disk or a failing device often shows only here, for tiles GDAL kept in its cache. GDAL's
// words for the first failure while doing so, or nothing when it closed cleanly; nothing is
// printed either way.
std::optional<std::string> closeDataset(DatasetHandle& dataset);
std::optional<std::string> closeDataset(GDALDatasetH dataset);

} // namespace tavimo::gdal
