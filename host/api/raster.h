#pragma once

#include "host/api/host_error.h"

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace tavimo::host {

// Pixel-type codes, as the command reads them. 9, 10, 11 and 12 are the non-integer
// types; step 1 lists only rasters of the other codes.
enum PixelType : std::int32_t {
    kPixel1Bit = 0,
    kPixel2Bit = 1,
    kPixel4Bit = 2,
    kPixelUnsigned8 = 3,
    kPixelSigned8 = 4,
    kPixelUnsigned16 = 5,
    kPixelSigned16 = 6,
    kPixelUnsigned32 = 7,
    kPixelSigned32 = 8,
    kPixelFloat32 = 9,
    kPixelFloat64 = 10,
    kPixelComplex64 = 11,
    kPixelComplex128 = 12,
    // 64-bit integers have no code of their own in the command's world; they count as
    // integer rasters and report the 32-bit code of their signedness.
};

inline bool isNonIntegerPixelType(std::int32_t code)
{
    return code == kPixelFloat32 || code == kPixelFloat64 || code == kPixelComplex64 || code == kPixelComplex128;
}

// A raster's no-data value as the host returns it: empty when the band has none.
using NoDataValue = std::variant<std::monostate, std::int64_t, double>;

struct Envelope {
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
};

struct CellSize {
    double x = 0;
    double y = 0;
};

class ISpatialReference : public virtual IHostObject {
public:
    // Same coordinate system by meaning (datum, projection, units), not by text.
    virtual bool isSame(const ISpatialReference& other) const = 0;
    virtual std::string name() const = 0;
    virtual std::string wkt() const = 0;
};

struct RasterProperties {
    std::int32_t pixelType = 0;
    Envelope extent;
    std::int32_t height = 0;    // cells
    std::int32_t width = 0;     // cells
    std::int32_t bandCount = 1; // the analysis reads band 1 of them
    CellSize meanCellSize;
    NoDataValue noData;
    std::shared_ptr<ISpatialReference> spatialReference; // may be empty: no georeference
};

class IRaster : public virtual IHostObject {
public:
    virtual RasterProperties properties() const = 0;
    // Where the cells live (a file path, or a host-specific URI); for messages.
    virtual std::string dataSource() const = 0;
};

} // namespace tavimo::host
