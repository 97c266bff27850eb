#pragma once

#include "host/api/raster.h"

#include <memory>
#include <string>

class OGRSpatialReference;

namespace tavimo::raster {

// A coordinate system, held as an OSR object in the traditional GIS axis order
// (easting/longitude first), whatever the order of its authority.
class SpatialReference final : public host::ISpatialReference {
public:
    // Any definition GDAL reads: "EPSG:32633", WKT 1 or 2, a PROJ string, ... (never a
    // file name or URL: nothing is read or fetched). Throws HostError quoting the
    // definition when GDAL cannot read it.
    static std::shared_ptr<SpatialReference> fromUserInput(const std::string& definition);

    // Copies srs.
    explicit SpatialReference(const OGRSpatialReference& srs);

    // By meaning (OSR IsSame): the same datum, projection and units compare equal
    // however they are written. A reference of another host is compared through its WKT.
    bool isSame(const host::ISpatialReference& other) const override;
    std::string name() const override; // "WGS 84 / UTM zone 33N"
    std::string wkt() const override;  // WKT 2

    const OGRSpatialReference& osr() const { return *m_srs; }

private:
    std::shared_ptr<OGRSpatialReference> m_srs;
};

} // namespace tavimo::raster
