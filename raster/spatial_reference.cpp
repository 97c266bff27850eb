#include "raster/spatial_reference.h"

#include "gdal/gdal_support.h"
#include "raster/quoted_text.h"

#include <cpl_conv.h>
#include <ogr_spatialref.h>

namespace tavimo::raster {

namespace {

std::shared_ptr<OGRSpatialReference> heldCopy(const OGRSpatialReference& srs)
{
    auto* copy = srs.Clone();
    copy->SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return {copy, [](OGRSpatialReference* held) { held->Release(); }};
}

// Every reference held here puts easting/longitude first in the data, so the order of
// the authority's axes says nothing about the cells: "EPSG:4326" (latitude first) and a
// WKT 1 GEOGCS without axes describe the same data.
bool sameMeaning(const OGRSpatialReference& a, const OGRSpatialReference& b)
{
    const char* const options[] = {"CRITERION=EQUIVALENT_EXCEPT_AXIS_ORDER_GEOGCRS",
                                   "IGNORE_DATA_AXIS_TO_SRS_AXIS_MAPPING=YES", nullptr};
    return a.IsSame(&b, options);
}

} // namespace

std::shared_ptr<SpatialReference> SpatialReference::fromUserInput(const std::string& definition)
{
    gdal::QuietGdalErrors quiet;
    OGRSpatialReference srs;
    // Definitions only: no file is read and no URL fetched because of the text.
    if (srs.SetFromUserInput(definition.c_str(), OGRSpatialReference::SET_FROM_USER_INPUT_LIMITATIONS_get()) !=
        OGRERR_NONE) {
        throw host::HostError("Cannot read the coordinate system " + quoted(definition) + ": " +
                              gdal::gdalFailureText({}, "GDAL does not recognise it"));
    }
    return std::make_shared<SpatialReference>(srs);
}

SpatialReference::SpatialReference(const OGRSpatialReference& srs) : m_srs(heldCopy(srs)) {}

bool SpatialReference::isSame(const host::ISpatialReference& other) const
{
    if (const auto* ours = dynamic_cast<const SpatialReference*>(&other)) {
        return sameMeaning(*m_srs, *ours->m_srs);
    }
    gdal::QuietGdalErrors quiet;
    OGRSpatialReference theirs;
    if (theirs.importFromWkt(other.wkt().c_str()) != OGRERR_NONE) {
        return false;
    }
    theirs.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
    return sameMeaning(*m_srs, theirs);
}

std::string SpatialReference::name() const
{
    const char* name = m_srs->GetName();
    return name ? name : "";
}

std::string SpatialReference::wkt() const
{
    const char* const options[] = {"FORMAT=WKT2_2018", nullptr};
    char* text = nullptr;
    gdal::QuietGdalErrors quiet;
    m_srs->exportToWkt(&text, options);
    std::string result = text ? text : "";
    CPLFree(text);
    return result;
}

} // namespace tavimo::raster
