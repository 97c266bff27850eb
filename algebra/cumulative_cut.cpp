#include "algebra/cumulative_cut.h"

#include "algebra/gdal_support.h"
#include "algebra/stored_histogram.h"

#include <cpl_conv.h>
#include <gdal_priv.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace tavimo::algebra {

namespace {

// Up to this many cells a band is read whole, which takes a few tens of milliseconds;
// beyond it GDAL's approximate path samples its blocks.
constexpr double kExactCells = 2048.0 * 2048.0;

int approximateOk(GDALRasterBand& band)
{
    return static_cast<double>(band.GetXSize()) * band.GetYSize() > kExactCells ? TRUE : FALSE;
}

bool isIntegerBand(GDALRasterBand& band)
{
    const GDALDataType type = band.GetRasterDataType();
    return GDALDataTypeIsInteger(type) != 0 && GDALDataTypeIsComplex(type) == 0;
}

[[noreturn]] void failReading(GDALRasterBand& band)
{
    const char* source = band.GetDataset() ? band.GetDataset()->GetDescription() : "";
    throwGdalFailure(std::string("Cannot read the cells of ") + source, ErrorCategory::ReadFailed, source);
}

// The positions of the 2 % and 98 % points among the buckets.
std::pair<std::size_t, std::size_t> cutBuckets(const std::vector<GUIntBig>& counts, GUIntBig total)
{
    const double lowCount = kCutLowFraction * static_cast<double>(total);
    const double highCount = kCutHighFraction * static_cast<double>(total);
    std::size_t lowBucket = counts.size();
    std::size_t highBucket = counts.size() - 1;
    GUIntBig cumulative = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        cumulative += counts[i];
        if (lowBucket == counts.size() && static_cast<double>(cumulative) > lowCount) {
            lowBucket = i;
        }
        if (static_cast<double>(cumulative) >= highCount) {
            highBucket = i;
            break;
        }
    }
    return {std::min(lowBucket, highBucket), highBucket};
}

std::optional<CellRange> realCut(double low, double high, const std::vector<GUIntBig>& counts)
{
    GUIntBig total = 0;
    for (const GUIntBig count : counts) {
        total += count;
    }
    if (total == 0) {
        return std::nullopt;
    }
    const auto [lowBucket, highBucket] = cutBuckets(counts, total);
    const double width = (high - low) / static_cast<double>(counts.size());
    return CellRange{low + static_cast<double>(lowBucket) * width,
                     highBucket + 1 == counts.size() ? high : low + static_cast<double>(highBucket + 1) * width};
}

// The minimum and maximum GDAL finds (from a sample when approximate).
std::optional<CellRange> extremesOf(GDALRasterBand& band, int approximate)
{
    double minMax[2] = {0, 0};
    resetGdalError();
    if (band.ComputeRasterMinMax(approximate, minMax) == CE_None) {
        return CellRange{minMax[0], minMax[1]};
    }
    // "no valid pixels found": every cell read is no-data, which is no read failure.
    if (std::string(CPLGetLastErrorMsg()).find("no valid pixels") == std::string::npos) {
        failReading(band);
    }
    return std::nullopt;
}

std::optional<CellRange> sampledCut(GDALRasterBand& band, const std::optional<CellRange>& stored)
{
    const int approximate = approximateOk(band);
    const auto extremes = stored ? stored : extremesOf(band, approximate);
    if (!extremes || !std::isfinite(extremes->minimum) || !std::isfinite(extremes->maximum) ||
        !(extremes->maximum > extremes->minimum)) {
        return extremes;
    }
    const double span = extremes->maximum - extremes->minimum;
    const bool perValue = isIntegerBand(band) && span < kIntegerBuckets;
    const int buckets = perValue ? static_cast<int>(span) + 1 : kRealBuckets;
    const double low = perValue ? extremes->minimum - 0.5 : extremes->minimum;
    const double high = perValue ? extremes->maximum + 0.5 : extremes->maximum;
    std::vector<GUIntBig> counts(static_cast<std::size_t>(buckets));
    // Out of range included: a sampled minimum or maximum may miss a cell beyond it,
    // which then counts in the end bucket instead of being lost.
    resetGdalError();
    if (band.GetHistogram(low, high, buckets, counts.data(), TRUE, approximate, GDALDummyProgress, nullptr) !=
        CE_None) {
        failReading(band);
    }
    if (!perValue) {
        const auto cut = realCut(low, high, counts);
        return cut ? cut : extremes;
    }
    GUIntBig total = 0;
    for (const GUIntBig count : counts) {
        total += count;
    }
    if (total == 0) {
        return extremes;
    }
    const auto [lowBucket, highBucket] = cutBuckets(counts, total);
    return CellRange{extremes->minimum + static_cast<double>(lowBucket),
                     extremes->minimum + static_cast<double>(highBucket)};
}

// The band again, of its file opened once more for counting its cells (with side files
// turned off by the caller: GDAL would otherwise keep the histogram it computed in a
// .aux.xml beside the user's raster), and, for the approximate path, without the overviews, so that GDAL
// samples full-resolution blocks. Null when the source cannot be opened again.
DatasetHandle countingCopy(GDALRasterBand& band)
{
    GDALDataset* dataset = band.GetDataset();
    if (dataset == nullptr || band.GetBand() < 1) {
        return {};
    }
    const bool sampled = approximateOk(band) && band.GetOverviewCount() > 0;
    const char* const options[] = {sampled ? "OVERVIEW_LEVEL=NONE" : nullptr, nullptr};
    return DatasetHandle(
        GDALDataset::Open(dataset->GetDescription(), GDAL_OF_RASTER | GDAL_OF_READONLY, nullptr, options, nullptr));
}

// The minimum and maximum stored with the file, when they are exact. Approximate ones
// (STATISTICS_APPROXIMATE) are left out deliberately: a sample's or an overview's extremes
// may lie inside the cells', and the cut would be clamped to them.
std::optional<CellRange> exactStoredRange(GDALRasterBand& band)
{
    double statistics[4] = {};
    if (band.GetStatistics(FALSE, FALSE, &statistics[0], &statistics[1], &statistics[2], &statistics[3]) != CE_None) {
        return std::nullopt;
    }
    return CellRange{statistics[0], statistics[1]};
}

} // namespace

std::optional<CellRange> cutOfHistogram(const ValueHistogram& histogram)
{
    std::vector<GUIntBig> counts(histogram.counts.begin(), histogram.counts.end());
    return counts.empty() ? std::nullopt : realCut(histogram.low, histogram.high, counts);
}

std::optional<CellRange> cumulativeCut(GDALRasterBand& band)
{
    const QuietGdalErrors quiet;
    const std::optional<CellRange> stored = exactStoredRange(band);
    if (const auto histogram = storedHistogram(band)) {
        if (auto cut = cutOfHistogram(*histogram)) {
            // The buckets reach a little beyond the cells.
            if (stored) {
                cut->minimum = std::clamp(cut->minimum, stored->minimum, stored->maximum);
                cut->maximum = std::clamp(cut->maximum, stored->minimum, stored->maximum);
            }
            return cut;
        }
    }
    // GDAL reads the setting when it first looks for side files, which a GeoTIFF does late:
    // it holds until the copy is closed.
    const CPLConfigOptionSetter noSideFiles("GDAL_PAM_ENABLED", "NO", false);
    if (const DatasetHandle copy = countingCopy(band)) {
        GDALRasterBand* counted = copy->GetRasterBand(band.GetBand());
        if (counted != nullptr && counted->GetXSize() == band.GetXSize() && counted->GetYSize() == band.GetYSize()) {
            return sampledCut(*counted, stored);
        }
    }
    return sampledCut(band, stored);
}

} // namespace tavimo::algebra
