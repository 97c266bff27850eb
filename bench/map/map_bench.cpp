// What tavimo-map pays for large data, measured once each (not a test: run by hand with
// QT_QPA_PLATFORM=offscreen):
//   - the first draw of a 20000 × 20000 raster without stored statistics: the stretch
//     range from approximate statistics against the exact minimum and maximum of every
//     cell, which the paint event once computed;
//   - opening a map document of 16000 raster layers, and drawing it once.
// The rasters are written to the folder given (default: the system's temporary folder)
// and removed afterwards.

#include "app/main_window.h"
#include "app/map_document_file.h"
#include "app/map_view.h"
#include "gis/cumulative_cut.h"
#include "gis/raster.h"

#include <gdal_priv.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Peak resident memory of the process so far, in MB.
double peakMegabytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

// Tiled and compressed, without statistics or overviews: a gradient with a few outliers.
void writeLargeRaster(const std::string& path, int size)
{
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    const char* options[] = {"TILED=YES", "COMPRESS=DEFLATE", "BIGTIFF=YES", nullptr};
    std::unique_ptr<GDALDataset> dataset(
        driver->Create(path.c_str(), size, size, 1, GDT_Byte, const_cast<char**>(options)));
    double geoTransform[6] = {0, 10, 0, 0, 0, -10};
    dataset->SetGeoTransform(geoTransform);
    for (int y = 0; y < size; y += 256) {
        const int rows = std::min(256, size - y);
        std::vector<GByte> block(static_cast<std::size_t>(size) * rows);
        for (int r = 0; r < rows; ++r) {
            for (int x = 0; x < size; ++x) {
                block[static_cast<std::size_t>(r) * size + x] = static_cast<GByte>(20 + (x * 200L) / size);
            }
        }
        if (dataset->GetRasterBand(1)->RasterIO(GF_Write, 0, y, size, rows, block.data(), size, rows, GDT_Byte, 0, 0,
                                                nullptr) != CE_None) {
            throw std::runtime_error("cannot write " + path);
        }
    }
}

void benchStretch(const fs::path& folder)
{
    const std::string path = (folder / "tavimo-bench-large.tif").string();
    constexpr int kSize = 20000;
    std::printf("writing a %d x %d raster without statistics...\n", kSize, kSize);
    writeLargeRaster(path, kSize);
    {
        const auto raster = tavimo::gis::Raster::open(path);
        std::optional<tavimo::gis::ValueRange> cut;
        const double approximate = secondsOf([&] { cut = tavimo::gis::cumulativeCutRange(*raster, 1); });
        std::printf("stretch from approximate statistics (2-98 %% cut): %.3f s, range %g .. %g\n", approximate,
                    cut ? cut->minimum : 0, cut ? cut->maximum : 0);
    }
    {
        const auto raster = tavimo::gis::Raster::open(path);
        std::optional<tavimo::gis::ValueRange> exact;
        const double full = secondsOf([&] { exact = raster->valueRange(1); });
        std::printf("exact minimum and maximum of every cell (the former paint-event scan): %.3f s, range %g .. %g\n",
                    full, exact ? exact->minimum : 0, exact ? exact->maximum : 0);
    }
    fs::remove(path);
}

void benchManyLayers(const fs::path& folder)
{
    constexpr int kLayers = 16000;
    const fs::path study = folder / "tavimo-bench-layers";
    fs::create_directories(study);
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    tavimo::app::MapDocumentContents contents;
    contents.title = "many layers";
    // A few hundred distinct files, each named by many layers, as a document of many
    // classified tiles would.
    constexpr int kFiles = 400;
    for (int i = 0; i < kFiles; ++i) {
        const std::string path = (study / ("tile" + std::to_string(i) + ".tif")).string();
        std::unique_ptr<GDALDataset> dataset(driver->Create(path.c_str(), 16, 16, 1, GDT_Byte, nullptr));
        double geoTransform[6] = {i * 160.0, 10, 0, 0, 0, -10};
        dataset->SetGeoTransform(geoTransform);
    }
    for (int k = 0; k < kLayers; ++k) {
        contents.layers.push_back({"layer " + std::to_string(k),
                                   tavimo::app::LayerType::Raster,
                                   (study / ("tile" + std::to_string(k % kFiles) + ".tif")).string(),
                                   k < 20,
                                   {}});
    }
    const fs::path document = study / "many.tmap";
    tavimo::app::writeMapDocumentFile(document, contents);

    const double before = peakMegabytes();
    tavimo::app::MainWindow window;
    window.resize(800, 600);
    window.show();
    QApplication::processEvents();
    const double opening = secondsOf([&] { window.openMapDocument(QString::fromStdString(document.string())); });
    const double drawing = secondsOf([&] { window.mapView()->repaint(); });
    std::printf("opening a map document of %d raster layers: %.3f s, then the first draw: %.3f s; peak memory "
                "%.0f MB (%.0f MB before)\n",
                kLayers, opening, drawing, peakMegabytes(), before);
    fs::remove_all(study);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    GDALAllRegister();
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
    benchManyLayers(folder);
    benchStretch(folder);
    return 0;
}
