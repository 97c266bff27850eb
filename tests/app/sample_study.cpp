/*
 * Gives each test its own disposable copy of the sample files and reads rasters back as plain
 * numbers for comparison. The constructor makes a unique root and fills its study folder; the
 * destructor removes the root with everything the test wrote there. Failures in setup or reading
 * are thrown as runtime_error.
 */
#include "sample_study.h"

#include <gdal_priv.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace tavimo::app::testing {

namespace fs = std::filesystem;

SampleStudy::SampleStudy()
{
    const char* source = std::getenv("TAVIMO_SOURCE_DIR");
    if (!source) {
        throw std::runtime_error("TAVIMO_SOURCE_DIR is not set: run the test through ctest");
    }
    // mkdtemp overwrites the six X characters in place, so the string must be writable and holds
    // the real folder name afterwards.
    std::string pattern = (fs::temp_directory_path() / "tavimo-app-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    m_root = pattern;
    m_folder = m_root / "study";
    fs::create_directories(m_folder);
    for (const auto& item : fs::directory_iterator(fs::path(source) / "samples")) {
        const auto extension = item.path().extension();
        if (extension == ".tif" || extension == ".geojson" || extension == ".tmap") {
            fs::copy_file(item.path(), m_folder / item.path().filename());
        }
    }
}

SampleStudy::~SampleStudy()
{
    // With an error code remove_all reports a failed removal instead of throwing, which would end
    // the program inside a destructor.
    std::error_code ignored;
    fs::remove_all(m_root, ignored);
}

std::vector<double> readCells(const fs::path& file, double* noData)
{
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(file.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    if (!dataset) {
        throw std::runtime_error("cannot open " + file.string());
    }
    GDALRasterBand* band = dataset->GetRasterBand(1);
    const int width = band->GetXSize();
    const int height = band->GetYSize();
    std::vector<double> cells(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // GDAL converts the cells to double whatever the band's type. The zero spacings mean tightly
    // packed, so cell (column, row) is at row * width + column.
    if (band->RasterIO(GF_Read, 0, 0, width, height, cells.data(), width, height, GDT_Float64, 0, 0) != CE_None) {
        throw std::runtime_error("cannot read " + file.string());
    }
    if (noData) {
        int has = 0;
        const double value = band->GetNoDataValue(&has);
        *noData = has ? value : std::nan("");
    }
    return cells;
}

} // namespace tavimo::app::testing
