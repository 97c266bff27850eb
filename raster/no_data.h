#pragma once

#include <cmath>

class GDALRasterBand;

namespace tavimo::raster {

// The one test of this GIS for cells that hold no data: the band's no-data value, or
// NaN (which no float raster can mean as a value), compared on cells read as doubles.
class NoDataTest {
public:
    explicit NoDataTest(GDALRasterBand& band);

    bool operator()(double value) const { return std::isnan(value) || (m_hasNoData && value == m_noData); }

private:
    bool m_hasNoData = false;
    double m_noData = 0;
};

} // namespace tavimo::raster
