// What tavimo-map pays for large data, measured once each (not a test: run by hand with
// QT_QPA_PLATFORM=offscreen;
// build/bin/tavimo_bench_map [folder [layers [count]|adding [count]|stretch|paint|result]]):
//   - the first draw of a 20000 × 20000 raster without stored statistics: the stretch
//     range from approximate statistics against the exact minimum and maximum of every
//     cell, which the paint event once computed;
//   - opening a map document of 16000 raster layers (or as many as given), and drawing it once;
//   - Add Data of 4000 files at once (or as many as given), half of them of one name, onto a
//     map of as many layers;
//   - the first paint of a 20000 × 20000 raster without overviews, and its peak memory;
//   - the legend's stretch of a 20000 × 20000 result of random criteria (written with
//     overviews by the engine) against the 2 % and 98 % points of its cells.
// The rasters are written to the folder given (default: the system's temporary folder)
// and removed afterwards.

#include "algebra/engine.h"
#include "app/gdal_block_cache.h"
#include "app/main_window.h"
#include "app/map_document_file.h"
#include "app/map_view.h"
#include "raster/cumulative_cut.h"
#include "raster/raster.h"

#include <gdal_priv.h>

#include <QApplication>

#include <sys/wait.h>
#include <unistd.h>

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
        const auto raster = tavimo::raster::Raster::open(path);
        std::optional<tavimo::raster::ValueRange> cut;
        const double approximate = secondsOf([&] { cut = tavimo::raster::cumulativeCutRange(*raster, 1); });
        std::printf("stretch from approximate statistics (2-98 %% cut): %.3f s, range %g .. %g\n", approximate,
                    cut ? cut->minimum : 0, cut ? cut->maximum : 0);
    }
    {
        const auto raster = tavimo::raster::Raster::open(path);
        std::optional<tavimo::raster::ValueRange> exact;
        const double full = secondsOf([&] { exact = raster->valueRange(1); });
        std::printf("exact minimum and maximum of every cell (the former paint-event scan): %.3f s, range %g .. %g\n",
                    full, exact ? exact->minimum : 0, exact ? exact->maximum : 0);
    }
    fs::remove(path);
}

// The first paint of a 20000 x 20000 raster without overviews, in tavimo-map's window, with
// its cap on GDAL's block cache; then its peak memory.
void benchPaint(const fs::path& folder)
{
    const std::string path = (folder / "tavimo-bench-paint.tif").string();
    constexpr int kSize = 20000;
    std::printf("writing a %d x %d raster without overviews...\n", kSize, kSize);
    // Written by a child process, so that the writing's memory is none of the paint's.
    const pid_t writer = fork();
    if (writer == 0) {
        writeLargeRaster(path, kSize);
        _exit(0);
    }
    int status = 0;
    waitpid(writer, &status, 0);
    const double before = peakMegabytes();
    tavimo::app::limitGdalBlockCache();
    tavimo::app::MainWindow window;
    window.resize(1200, 900);
    window.show();
    QApplication::processEvents();
    QStringList problems;
    const double adding = secondsOf([&] { problems = window.addDataFiles({QString::fromStdString(path)}); });
    for (const QString& problem : problems) {
        std::printf("problem: %s\n", problem.toStdString().c_str());
    }
    window.zoomToSelectedLayer();
    const double drawing = secondsOf([&] { window.mapView()->repaint(); });
    std::printf("adding it: %.3f s, the first paint: %.3f s; peak memory %.0f MB (%.0f MB before; block cache %lld "
                "MB)\n",
                adding, drawing, peakMegabytes(), before, static_cast<long long>(GDALGetCacheMax64() >> 20));
    fs::remove(path);
}

void benchManyLayers(const fs::path& folder, int layers)
{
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
    for (int k = 0; k < layers; ++k) {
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
                layers, opening, drawing, peakMegabytes(), before);
    fs::remove_all(study);
}

// Add Data of many files at once onto a map already holding as many layers: half the files
// share one name, so that each needs a number, as tiles of one name in many folders would.
void benchAddingFiles(const fs::path& folder, int files)
{
    const fs::path study = folder / "tavimo-bench-adding";
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    QStringList paths;
    for (int i = 0; i < files; ++i) {
        const fs::path tile = i % 2 == 0 ? study / std::to_string(i) / "tile.tif"
                                         : study / ("tile" + std::to_string(i) + ".tif");
        fs::create_directories(tile.parent_path());
        std::unique_ptr<GDALDataset> dataset(driver->Create(tile.c_str(), 16, 16, 1, GDT_Byte, nullptr));
        double geoTransform[6] = {i * 160.0, 10, 0, 0, 0, -10};
        dataset->SetGeoTransform(geoTransform);
        paths << QString::fromStdString(tile.string());
    }
    tavimo::app::MainWindow window;
    window.resize(800, 600);
    window.show();
    QApplication::processEvents();
    // The map view draws what was added afterwards, once, whatever the way the layers came.
    const double first = secondsOf([&] { window.addDataFiles(paths); });
    const double drawing = secondsOf([&] { window.mapView()->repaint(); });
    const double second = secondsOf([&] { window.addDataFiles(paths); });
    std::printf("Add Data of %d files at once: %.3f s onto an empty map (then drawn in %.3f s), %.3f s onto a map of "
                "%d layers\n",
                files, first, drawing, second, files);
    fs::remove_all(study);
}

// Three criteria of random classes 1 .. 9, weighted 0.5, 0.3 and 0.2, through the engine.
void benchResultStretch(const fs::path& folder)
{
    constexpr int kSize = 20000;
    std::printf("writing three %d x %d criteria of random classes...\n", kSize, kSize);
    std::vector<tavimo::algebra::BoundRaster> criteria;
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    std::uint32_t state = 2027;
    for (int k = 0; k < 3; ++k) {
        const std::string path = (folder / ("tavimo-bench-criterion" + std::to_string(k) + ".tif")).string();
        const char* options[] = {"TILED=YES", "BIGTIFF=YES", nullptr};
        std::unique_ptr<GDALDataset> dataset(
            driver->Create(path.c_str(), kSize, kSize, 1, GDT_Byte, const_cast<char**>(options)));
        double geoTransform[6] = {0, 10, 0, 0, 0, -10};
        dataset->SetGeoTransform(geoTransform);
        std::vector<GByte> rows(static_cast<std::size_t>(kSize) * 256);
        for (int y = 0; y < kSize; y += 256) {
            const int down = std::min(256, kSize - y);
            for (GByte& cell : rows) {
                state = state * 1664525u + 1013904223u;
                cell = static_cast<GByte>(1 + (state >> 16) % 9);
            }
            if (dataset->GetRasterBand(1)->RasterIO(GF_Write, 0, y, kSize, down, rows.data(), kSize, down, GDT_Byte, 0,
                                                    0, nullptr) != CE_None) {
                throw std::runtime_error("cannot write " + path);
            }
        }
        criteria.push_back({"C" + std::to_string(k), path});
    }
    tavimo::algebra::OutputTarget target;
    target.path = (folder / "tavimo-bench-result.tif").string();
    target.overwrite = true;
    target.format.overviews = true;
    tavimo::algebra::ExecuteResult result;
    tavimo::algebra::ExecuteOptions options;
    options.threads = 8;
    const double computing = secondsOf(
        [&] { result = tavimo::algebra::execute("[C0] * 0.5 + [C1] * 0.3 + [C2] * 0.2", criteria, target, options); });
    std::optional<tavimo::raster::ValueRange> cut;
    const double legend = secondsOf(
        [&] { cut = tavimo::raster::cumulativeCutRange(*tavimo::raster::Raster::open(result.path), 1); });
    // The cells' own 2 % and 98 % points, from an exact histogram of every cell in buckets
    // of 0.0001 over the result's range 1 .. 9.
    std::unique_ptr<GDALDataset> dataset(GDALDataset::Open(result.path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
    constexpr int kBuckets = 80000;
    std::vector<GUIntBig> counts(kBuckets);
    dataset->GetRasterBand(1)->GetHistogram(1, 9, kBuckets, counts.data(), TRUE, FALSE, GDALDummyProgress, nullptr);
    GUIntBig total = 0;
    for (const GUIntBig count : counts) {
        total += count;
    }
    double low = 0;
    double high = 0;
    GUIntBig cumulative = 0;
    for (int i = 0; i < kBuckets; ++i) {
        cumulative += counts[static_cast<std::size_t>(i)];
        if (low == 0 && static_cast<double>(cumulative) > 0.02 * static_cast<double>(total)) {
            low = 1 + 8.0 * i / kBuckets;
        }
        if (static_cast<double>(cumulative) >= 0.98 * static_cast<double>(total)) {
            high = 1 + 8.0 * (i + 1) / kBuckets;
            break;
        }
    }
    std::printf("computing the %d x %d result with overviews: %.1f s; its legend's stretch %.4f .. %.4f in %.3f s; "
                "its cells' 2 %% and 98 %% points %.4f .. %.4f (off by %.2f %% and %.2f %%)\n",
                kSize, kSize, computing, cut ? cut->minimum : 0, cut ? cut->maximum : 0, legend, low, high,
                cut ? 100 * (cut->minimum - low) / low : 0, cut ? 100 * (cut->maximum - high) / high : 0);
    dataset.reset();
    for (const auto& criterion : criteria) {
        fs::remove(criterion.path);
    }
    fs::remove(result.path);
}

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    GDALAllRegister();
    const fs::path folder = argc > 1 ? fs::path(argv[1]) : fs::temp_directory_path();
    // A second argument runs one of them: "layers", "adding", "stretch" or "result"; after
    // "layers", a third gives the document's layers (default 16000); after "adding", the
    // files added at once (default 4000).
    const std::string only = argc > 2 ? argv[2] : "";
    if (only.empty() || only == "layers") {
        benchManyLayers(folder, only == "layers" && argc > 3 ? std::stoi(argv[3]) : 16000);
    }
    if (only.empty() || only == "adding") {
        benchAddingFiles(folder, only == "adding" && argc > 3 ? std::stoi(argv[3]) : 4000);
    }
    if (only.empty() || only == "stretch") {
        benchStretch(folder);
    }
    if (only.empty() || only == "paint") {
        benchPaint(folder);
    }
    if (only.empty() || only == "result") {
        benchResultStretch(folder);
    }
    return 0;
}
