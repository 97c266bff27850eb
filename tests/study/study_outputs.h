#pragma once

// Reading back what a study run wrote, for the study runner's tests.

#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace tavimo::study::testing {

// Band 1's cells, row by row (Float32 and Byte cells are exact as doubles).
inline std::vector<double> rasterCells(const std::string& path)
{
    GDALAllRegister();
    GDALDataset* dataset = GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY);
    EXPECT_NE(dataset, nullptr) << path;
    if (dataset == nullptr) {
        return {};
    }
    const int width = dataset->GetRasterXSize();
    const int height = dataset->GetRasterYSize();
    std::vector<double> cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    EXPECT_EQ(dataset->GetRasterBand(1)->RasterIO(GF_Read, 0, 0, width, height, cells.data(), width, height,
                                                  GDT_Float64, 0, 0),
              CE_None);
    GDALClose(dataset);
    return cells;
}

inline std::string fileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

} // namespace tavimo::study::testing
