/*
 * Finds the pixel-type code of a layer's band 1 in one of two ways. A layer of the gdal provider
 * is opened again through GDAL and its band goes through the hosting mapping. Other providers, and
 * files that GDAL does not open or that have no band, fall back to QGIS's data type and the table
 * here.
 */
#include "qgis/pixel_type.h"

#include "gdal/gdal_support.h"
#include "hosting/pixel_type.h"
#include "host/api/raster.h"

#include <qgsrasterdataprovider.h>
#include <qgsrasterlayer.h>

#include <gdal_priv.h>

#include <memory>

namespace tavimo::qgis {

std::int32_t dataTypeCode(Qgis::DataType dataType)
{
    // There is no default label, so a compiler can warn about a data type without a case; such a
    // value also reaches the throw below.
    switch (dataType) {
    case Qgis::DataType::Byte:
        return host::kPixelUnsigned8;
    case Qgis::DataType::UInt16:
        return host::kPixelUnsigned16;
    case Qgis::DataType::Int16:
        return host::kPixelSigned16;
    case Qgis::DataType::UInt32:
    case Qgis::DataType::ARGB32:
    case Qgis::DataType::ARGB32_Premultiplied:
        return host::kPixelUnsigned32;
    case Qgis::DataType::Int32:
        return host::kPixelSigned32;
    case Qgis::DataType::Float32:
        return host::kPixelFloat32;
    case Qgis::DataType::Float64:
        return host::kPixelFloat64;
    // The code counts both parts: CFloat32 is two 32-bit floats, hence 64. CInt16 shares it,
    // though its two parts take only 32 bits.
    case Qgis::DataType::CInt16:
    case Qgis::DataType::CFloat32:
        return host::kPixelComplex64;
    case Qgis::DataType::CInt32:
    case Qgis::DataType::CFloat64:
        return host::kPixelComplex128;
    case Qgis::DataType::UnknownDataType:
        break;
    }
    throw host::HostError("The raster's cell type is unknown to QGIS: its values cannot be read");
}

std::int32_t pixelTypeCode(const QgsRasterLayer& layer)
{
    if (layer.providerType() == QLatin1String("gdal")) {
        const gdal::DatasetHandle dataset = gdal::openDataset(layer.source().toUtf8().toStdString(),
                                                              GDAL_OF_RASTER | GDAL_OF_READONLY);
        if (dataset && dataset->GetRasterCount() >= 1) {
            return hosting::pixelTypeCode(*dataset->GetRasterBand(1));
        }
    }
    return dataTypeCode(layer.dataProvider()->dataType(1));
}

} // namespace tavimo::qgis
