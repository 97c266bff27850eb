#include "gis/cumulative_cut.h"

#include "gdal/gdal_support.h"
#include "gis/quoted_text.h"

#include <gdal_priv.h>

#include <cmath>
#include <string>
#include <vector>

namespace tavimo::gis {

namespace {

// Up to this many cells a band is read whole, which takes a few tens of milliseconds;
// beyond it GDAL's approximate path reads an overview or a sample of the blocks.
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

[[noreturn]] void failReading(const Raster& raster)
{
    throw host::HostError("Cannot read the cells of " + quoted(raster.dataSource()) + ": " +
                          gdal::gdalFailureText(raster.dataSource()));
}

// Stored statistics when the file has them, else the minimum and maximum GDAL finds.
std::optional<ValueRange> extremesOf(const Raster& raster, int bandNumber, GDALRasterBand& band)
{
    if (const auto stored = raster.storedRange(bandNumber)) {
        return stored;
    }
    double minMax[2] = {0, 0};
    gdal::resetGdalError();
    if (band.ComputeRasterMinMax(approximateOk(band), minMax) == CE_None) {
        return ValueRange{minMax[0], minMax[1]};
    }
    // "no valid pixels found": every cell read is no-data, which is no read failure.
    if (std::string(CPLGetLastErrorMsg()).find("no valid pixels") == std::string::npos) {
        failReading(raster);
    }
    return std::nullopt;
}

} // namespace

std::optional<ValueRange> cumulativeCutRange(const Raster& raster, int bandNumber)
{
    GDALRasterBand& band = raster.band(bandNumber);
    gdal::QuietGdalErrors quiet;
    const auto extremes = extremesOf(raster, bandNumber, band);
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
    if (band.GetHistogram(low, high, buckets, counts.data(), TRUE, approximateOk(band), GDALDummyProgress, nullptr) !=
        CE_None) {
        failReading(raster);
    }
    GUIntBig total = 0;
    for (const GUIntBig count : counts) {
        total += count;
    }
    if (total == 0) {
        return extremes;
    }

    const double lowCount = kCutLowFraction * static_cast<double>(total);
    const double highCount = kCutHighFraction * static_cast<double>(total);
    int lowBucket = -1;
    int highBucket = buckets - 1;
    GUIntBig cumulative = 0;
    for (int i = 0; i < buckets; ++i) {
        cumulative += counts[static_cast<std::size_t>(i)];
        if (lowBucket < 0 && static_cast<double>(cumulative) > lowCount) {
            lowBucket = i;
        }
        if (static_cast<double>(cumulative) >= highCount) {
            highBucket = i;
            break;
        }
    }
    if (perValue) {
        return ValueRange{extremes->minimum + lowBucket, extremes->minimum + highBucket};
    }
    const double width = (high - low) / buckets;
    return ValueRange{low + lowBucket * width, highBucket + 1 == buckets ? high : low + (highBucket + 1) * width};
}

} // namespace tavimo::gis
