#pragma once

#include <gdal.h>

#include <optional>
#include <string>
#include <vector>

namespace tavimo::qgis::test {

// A tiny north-up GeoTIFF written as a literal: cells row by row from the top.
struct Grid {
    int width = 3;
    int height = 3;
    double left = 500000;
    double top = 4600000;
    double cellSize = 25;
    int epsg = 32633; // 0: no spatial reference
    GDALDataType type = GDT_Int16;
    std::optional<double> noData;
    std::vector<double> cells; // empty: 1, 2, 3, ...

    Grid& sized(int columns, int rows)
    {
        width = columns;
        height = rows;
        return *this;
    }
    Grid& at(double x, double y)
    {
        left = x;
        top = y;
        return *this;
    }
    Grid& cellsOf(double size)
    {
        cellSize = size;
        return *this;
    }
    Grid& inCrs(int code)
    {
        epsg = code;
        return *this;
    }
    Grid& typed(GDALDataType cellType)
    {
        type = cellType;
        return *this;
    }
    Grid& withNoData(double value)
    {
        noData = value;
        return *this;
    }
    Grid& holding(std::vector<double> values)
    {
        cells = std::move(values);
        return *this;
    }
};

void writeGeoTiff(const std::string& path, const Grid& grid);

// Band 1 of a raster as float cells, and its no-data value if it has one.
struct Cells {
    int width = 0;
    int height = 0;
    std::vector<float> values;
    std::optional<double> noData;
};

Cells readCells(const std::string& path);

} // namespace tavimo::qgis::test
