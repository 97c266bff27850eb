#pragma once

#include "host/api/raster.h"

#include <string>

class QgsCoordinateReferenceSystem;

namespace tavimo::qgis {

// A layer's coordinate reference system as the command sees it. It keeps the CRS as
// text, not as a QgsCoordinateReferenceSystem: the analysis state may hold it after the
// plug-in is unloaded and QGIS has torn down its PROJ context.
class CrsReference : public host::ISpatialReference {
public:
    // Null when crs is invalid: the raster has no georeference.
    static std::shared_ptr<CrsReference> of(const QgsCoordinateReferenceSystem& crs);

    CrsReference(std::string name, std::string wkt);

    bool isSame(const host::ISpatialReference& other) const override;
    std::string name() const override { return m_name; }
    std::string wkt() const override { return m_wkt; }

private:
    std::string m_name;
    std::string m_wkt;
};

} // namespace tavimo::qgis
