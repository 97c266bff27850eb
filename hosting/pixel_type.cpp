/*
 * Turns a band's GDAL data type, with the two metadata items that refine Byte, into the pixel-type
 * code the command reads. The band overload only collects these three values; the other one makes
 * the choice, so it can be used without an open band.
 */
#include "hosting/pixel_type.h"

#include "host/api/host_error.h"
#include "host/api/raster.h"

#include <gdal_priv.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace tavimo::hosting {

std::int32_t pixelTypeCode(GDALDataType type, int bitsPerCell, bool signedByte)
{
    switch (type) {
    case GDT_Byte:
        // Signedness is tested before the bit count and wins over it: a signed byte band with
        // NBITS=4 gives code 4, not 2.
        if (signedByte) {
            return host::kPixelSigned8;
        }
        if (bitsPerCell == 1) {
            return host::kPixel1Bit;
        }
        if (bitsPerCell == 2) {
            return host::kPixel2Bit;
        }
        if (bitsPerCell == 3 || bitsPerCell == 4) {
            return host::kPixel4Bit;
        }
        return host::kPixelUnsigned8;
#if GDAL_VERSION_NUM >= GDAL_COMPUTE_VERSION(3, 7, 0)
    // GDAL has this enumerator only from 3.7 on; older headers would not compile the case.
    case GDT_Int8:
        return host::kPixelSigned8;
#endif
    case GDT_UInt16:
        return host::kPixelUnsigned16;
    case GDT_Int16:
        return host::kPixelSigned16;
    case GDT_UInt32:
    case GDT_UInt64:
        return host::kPixelUnsigned32;
    case GDT_Int32:
    case GDT_Int64:
        return host::kPixelSigned32;
    case GDT_Float32:
        return host::kPixelFloat32;
    case GDT_Float64:
        return host::kPixelFloat64;
    case GDT_CInt16:
    case GDT_CFloat32:
        return host::kPixelComplex64;
    case GDT_CInt32:
    case GDT_CFloat64:
        return host::kPixelComplex128;
    default:
        break;
    }
    // GDAL can return null for a value it has no name for, and a std::string must not be built
    // from null.
    const char* name = GDALGetDataTypeName(type);
    throw host::HostError(std::string("The raster's cells are of a type this GIS does not know (") +
                          (name ? name : "unknown") + ")");
}

std::int32_t pixelTypeCode(GDALRasterBand& band)
{
    const char* nbits = band.GetMetadataItem("NBITS", "IMAGE_STRUCTURE");
    const char* pixelType = band.GetMetadataItem("PIXELTYPE", "IMAGE_STRUCTURE");
    const bool signedByte = pixelType && std::strcmp(pixelType, "SIGNEDBYTE") == 0;
    // A missing NBITS and one that is not a number both become 0, which leaves an unsigned Byte
    // band at kPixelUnsigned8.
    return pixelTypeCode(band.GetRasterDataType(), nbits ? std::atoi(nbits) : 0, signedByte);
}

} // namespace tavimo::hosting
