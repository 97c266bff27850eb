#include "raster/no_data.h"

#include <gdal_priv.h>

namespace tavimo::raster {

NoDataTest::NoDataTest(GDALRasterBand& band)
{
    int has = FALSE;
    switch (band.GetRasterDataType()) {
    case GDT_Int64:
        m_noData = static_cast<double>(band.GetNoDataValueAsInt64(&has));
        break;
    case GDT_UInt64:
        m_noData = static_cast<double>(band.GetNoDataValueAsUInt64(&has));
        break;
    case GDT_Float32:
        // Float32 cells hold the no-data value rounded to float: compare with that.
        m_noData = static_cast<double>(static_cast<float>(band.GetNoDataValue(&has)));
        break;
    default:
        m_noData = band.GetNoDataValue(&has);
        break;
    }
    m_hasNoData = has != FALSE;
}

} // namespace tavimo::raster
