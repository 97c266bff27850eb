#include "qgis/crs_reference.h"

#include <qgscoordinatereferencesystem.h>

#include <ogr_spatialref.h>

namespace tavimo::qgis {

std::shared_ptr<CrsReference> CrsReference::of(const QgsCoordinateReferenceSystem& crs)
{
    if (!crs.isValid()) {
        return nullptr;
    }
    const QString name = crs.authid().isEmpty() ? crs.description() : crs.authid() + " - " + crs.description();
    return std::make_shared<CrsReference>(name.toStdString(),
                                          crs.toWkt(QgsCoordinateReferenceSystem::WKT_PREFERRED).toStdString());
}

CrsReference::CrsReference(std::string name, std::string wkt) : m_name(std::move(name)), m_wkt(std::move(wkt)) {}

bool CrsReference::isSame(const host::ISpatialReference& other) const
{
    // By meaning, as GDAL judges it (the embedded GIS does the same), so that two
    // spellings of one CRS compare equal.
    OGRSpatialReference mine;
    OGRSpatialReference theirs;
    if (mine.importFromWkt(m_wkt.c_str()) != OGRERR_NONE || theirs.importFromWkt(other.wkt().c_str()) != OGRERR_NONE) {
        return m_wkt == other.wkt();
    }
    return mine.IsSame(&theirs);
}

} // namespace tavimo::qgis
