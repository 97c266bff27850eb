/*
 * Asks the algebra engine for the band's cut, hands it on as a ValueRange and turns the engine's
 * error into the HostError that callers catch.
 */
#include "raster/cumulative_cut.h"

namespace tavimo::raster {

std::optional<ValueRange> cumulativeCutRange(const Raster& raster, int bandNumber)
{
    GDALRasterBand& band = raster.band(bandNumber);
    try {
        const auto cut = algebra::cumulativeCut(band);
        return cut ? std::optional(ValueRange{cut->minimum, cut->maximum}) : std::nullopt;
    } catch (const algebra::EngineError& failure) {
        throw host::HostError(failure.what()); // names the file and GDAL's reason
    }
}

} // namespace tavimo::raster
