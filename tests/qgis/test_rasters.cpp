/*
 * Writes a Grid to disk as a one-band GeoTIFF and reads band 1 of a raster back as floats, both
 * through GDAL. Each function registers the GDAL drivers itself, so either may be called first,
 * and each reports failure by throwing std::runtime_error.
 */
#include "tests/qgis/test_rasters.h"

#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <stdexcept>

namespace tavimo::qgis::test {

// A non-empty grid.cells must hold width * height values, since RasterIO takes that many from the
// buffer whatever its length.
void writeGeoTiff(const std::string& path, const Grid& grid)
{
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    GDALDataset* dataset = driver->Create(path.c_str(), grid.width, grid.height, 1, grid.type, nullptr);
    if (!dataset) {
        throw std::runtime_error("cannot create " + path);
    }
    // The negative row step makes the raster north-up: with the defaults, the second row starts at
    // y = 4600000 - 25 = 4599975.
    double transform[6] = {grid.left, grid.cellSize, 0, grid.top, 0, -grid.cellSize};
    dataset->SetGeoTransform(transform);
    if (grid.epsg != 0) {
        OGRSpatialReference reference;
        reference.importFromEPSG(grid.epsg);
        dataset->SetSpatialRef(&reference);
    }
    GDALRasterBand* band = dataset->GetRasterBand(1);
    if (grid.noData) {
        band->SetNoDataValue(*grid.noData);
    }
    std::vector<double> cells = grid.cells;
    if (cells.empty()) {
        for (int i = 0; i < grid.width * grid.height; ++i) {
            cells.push_back(i + 1);
        }
    }
    // Complex bands take pairs (real, imaginary): write the real part only.
    const bool complex = GDALDataTypeIsComplex(grid.type);
    // GDAL converts from double to the band's type on writing. A 3 x 3 complex grid needs 18
    // doubles here, a real one 9.
    std::vector<double> buffer;
    for (double value : cells) {
        buffer.push_back(value);
        if (complex) {
            buffer.push_back(0);
        }
    }
    if (band->RasterIO(GF_Write, 0, 0, grid.width, grid.height, buffer.data(), grid.width, grid.height,
                       complex ? GDT_CFloat64 : GDT_Float64, 0, 0) != CE_None) {
        GDALClose(dataset);
        throw std::runtime_error("cannot write " + path);
    }
    // Closing flushes the cells to disk; before that, another reader could find the file
    // incomplete.
    GDALClose(dataset);
}

Cells readCells(const std::string& path)
{
    GDALAllRegister();
    GDALDataset* dataset = static_cast<GDALDataset*>(GDALOpen(path.c_str(), GA_ReadOnly));
    if (!dataset) {
        throw std::runtime_error("cannot open " + path);
    }
    Cells cells;
    cells.width = dataset->GetRasterXSize();
    cells.height = dataset->GetRasterYSize();
    cells.values.resize(static_cast<std::size_t>(cells.width) * cells.height);
    GDALRasterBand* band = dataset->GetRasterBand(1);
    int hasNoData = 0;
    const double noData = band->GetNoDataValue(&hasNoData);
    if (hasNoData) {
        cells.noData = noData;
    }
    // The error is kept until the dataset is closed, so that a failed read does not leak it.
    const CPLErr error = band->RasterIO(GF_Read, 0, 0, cells.width, cells.height, cells.values.data(), cells.width,
                                        cells.height, GDT_Float32, 0, 0);
    GDALClose(dataset);
    if (error != CE_None) {
        throw std::runtime_error("cannot read " + path);
    }
    return cells;
}

} // namespace tavimo::qgis::test
