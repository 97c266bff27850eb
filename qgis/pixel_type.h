#pragma once

#include <qgis.h>

#include <cstdint>
#include <string>

class QgsRasterLayer;

namespace tavimo::qgis {

// The command's pixel-type code of band 1 of a raster layer, the same as the embedded
// GIS gives for the same data. A raster file is asked through GDAL with the embedded
// GIS's own mapping, which also sees what QGIS hides: NBITS and signed bytes (QGIS
// reports Byte) and 64-bit integers (QGIS 3.22 reports an unknown type). Other
// providers' data types are mapped by dataTypeCode().
std::int32_t pixelTypeCode(const QgsRasterLayer& layer);

// The code of a QGIS data type, as the embedded GIS codes the GDAL type of that name.
// Rendered colour images (ARGB32) count as 32-bit unsigned cells. Throws HostError for
// an unknown type.
std::int32_t dataTypeCode(Qgis::DataType dataType);

} // namespace tavimo::qgis
