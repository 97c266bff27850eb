#pragma once

#include <gdal.h>

#include <cstdint>

class GDALRasterBand;

namespace tavimo::hosting {

// The pixel-type code (host/api/raster.h, PixelType) of a band with GDAL data type
// `type`. `bitsPerCell` is the band's NBITS (0 when it has none) and `signedByte` whether
// a Byte band carries PIXELTYPE=SIGNEDBYTE, both from the IMAGE_STRUCTURE metadata.
//
//   GDAL data type                            code
//   Byte with NBITS=1                          0  kPixel1Bit
//   Byte with NBITS=2                          1  kPixel2Bit
//   Byte with NBITS=3 or 4                     2  kPixel4Bit
//   Byte (any other NBITS)                     3  kPixelUnsigned8
//   Byte with PIXELTYPE=SIGNEDBYTE, Int8       4  kPixelSigned8
//   UInt16                                     5  kPixelUnsigned16
//   Int16                                      6  kPixelSigned16
//   UInt32, UInt64                             7  kPixelUnsigned32
//   Int32, Int64                               8  kPixelSigned32
//   Float32                                    9  kPixelFloat32
//   Float64                                   10  kPixelFloat64
//   CInt16, CFloat32                          11  kPixelComplex64
//   CInt32, CFloat64                          12  kPixelComplex128
//
// 64-bit integers have no code of their own; they are integer rasters, so they report
// the 32-bit code of their signedness. Complex integers are complex rasters (never
// usable as criteria); CInt32 takes the 128-bit code because its 32-bit parts need
// double precision to be held exactly. Throws HostError for GDT_Unknown and for any type
// a later GDAL adds.
std::int32_t pixelTypeCode(GDALDataType type, int bitsPerCell = 0, bool signedByte = false);

// The code of a band, reading its NBITS and PIXELTYPE metadata.
std::int32_t pixelTypeCode(GDALRasterBand& band);

} // namespace tavimo::hosting
