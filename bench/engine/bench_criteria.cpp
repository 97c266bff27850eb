/*
 * Generates the benchmarks' input rasters and reduces their timings to single figures.
 * writeCriteria walks the criterion numbers, asks rowsOf for a fresh row generator where the file
 * does not exist yet, and passes it to writeCriterion, which streams the raster to disk one row at
 * a time.
 */
#include "bench_criteria.h"

#include <gdal_priv.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>

namespace tavimo::bench {

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double median(std::vector<double> values)
{
    // The vector is taken by value, so sorting leaves the caller's order alone. It must hold at
    // least one value; an even count gives the upper middle one, so 1, 2, 3, 4 yields 3.
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

namespace {

void writeCriterion(const std::string& path, int size, GDALDataType type, std::optional<double> noData,
                    const CriterionRows& rows)
{
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    const char* options[] = {"TILED=YES", "BLOCKXSIZE=256", "BLOCKYSIZE=256", nullptr};
    GDALDataset* dataset = driver->Create(path.c_str(), size, size, 1, type, const_cast<char**>(options));
    if (noData) {
        dataset->GetRasterBand(1)->SetNoDataValue(*noData);
    }
    std::vector<double> row(static_cast<std::size_t>(size));
    for (int y = 0; y < size; ++y) {
        // The buffer is reused, so the generator has to set every cell or the previous row's
        // values remain.
        rows(y, row);
        if (dataset->GetRasterBand(1)->RasterIO(GF_Write, 0, y, size, 1, row.data(), size, 1, GDT_Float64, 0, 0,
                                                nullptr) != CE_None) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
        }
    }
    // Closing flushes the blocks GDAL still holds in its cache.
    GDALClose(dataset);
}

} // namespace

std::vector<algebra::BoundRaster> writeCriteria(const std::string& folder, int count, int size, GDALDataType type,
                                                std::optional<double> noData,
                                                const std::function<CriterionRows(unsigned seed)>& rowsOf)
{
    GDALAllRegister();
    std::filesystem::create_directories(folder);
    std::vector<algebra::BoundRaster> criteria;
    for (int k = 0; k < count; ++k) {
        const std::string path = folder + "/criterion" + std::to_string(k) + ".tif";
        // Existence alone decides, so another size, type or pattern needs another folder.
        if (!std::filesystem::exists(path)) {
            writeCriterion(path, size, type, noData, rowsOf(static_cast<unsigned>(k + 1)));
        }
        criteria.push_back({"R" + std::to_string(k), path});
    }
    return criteria;
}

} // namespace tavimo::bench
