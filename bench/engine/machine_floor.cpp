// The machine's floors for run_engine_bench.py, below which no raster calculator can go:
//
//   raw:  every input read whole with pread() by N threads, while the calling thread writes
//         the output's bytes (width x height Float32 cells) to a new file in one write()
//         stream; no GDAL, no arithmetic;
//   gdal: the same reads, while the calling thread writes a tiled Float32 GeoTIFF of that
//         size through GDAL's fastest setting that still compresses (ZSTD level 1 on every
//         core), tile by tile with WriteBlock.
//
// Usage: tavimo-machine-floor raw|gdal --output OUT --size WIDTH HEIGHT [--threads N] INPUT...

#include <cpl_string.h>
#include <gdal_priv.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr std::size_t kPiece = std::size_t{4} << 20;

// Every input read whole, in pieces that the threads take in turn.
void readAll(const std::vector<std::string>& inputs, unsigned threads)
{
    struct Piece {
        int file;
        off_t offset;
    };
    std::vector<int> files;
    std::vector<Piece> pieces;
    for (const std::string& input : inputs) {
        const int file = open(input.c_str(), O_RDONLY);
        if (file < 0) {
            std::perror(input.c_str());
            std::exit(1);
        }
        files.push_back(file);
        const off_t size = lseek(file, 0, SEEK_END);
        for (off_t offset = 0; offset < size; offset += static_cast<off_t>(kPiece)) {
            pieces.push_back({file, offset});
        }
    }
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> readers;
    for (unsigned t = 0; t < threads; ++t) {
        readers.emplace_back([&] {
            std::vector<char> buffer(kPiece);
            for (std::size_t p = next++; p < pieces.size(); p = next++) {
                if (pread(pieces[p].file, buffer.data(), kPiece, pieces[p].offset) < 0) {
                    std::perror("pread");
                    std::exit(1);
                }
            }
        });
    }
    for (std::thread& reader : readers) {
        reader.join();
    }
    for (const int file : files) {
        close(file);
    }
}

void writeRaw(const std::string& path, long width, long height)
{
    const int file = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (file < 0) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::vector<float> cells(kPiece / sizeof(float), 4.25F);
    std::size_t left = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * sizeof(float);
    while (left > 0) {
        const std::size_t bytes = std::min(left, kPiece);
        if (write(file, cells.data(), bytes) != static_cast<ssize_t>(bytes)) {
            std::perror("write");
            std::exit(1);
        }
        left -= bytes;
    }
    close(file);
}

void writeGdal(const std::string& path, int width, int height)
{
    GDALAllRegister();
    CPLStringList options;
    options.SetNameValue("TILED", "YES");
    options.SetNameValue("BLOCKXSIZE", "256");
    options.SetNameValue("BLOCKYSIZE", "256");
    options.SetNameValue("COMPRESS", "ZSTD");
    options.SetNameValue("ZSTD_LEVEL", "1");
    options.SetNameValue("NUM_THREADS", "ALL_CPUS");
    options.SetNameValue("BIGTIFF", "IF_SAFER");
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    GDALDataset* dataset = driver->Create(path.c_str(), width, height, 1, GDT_Float32, options.List());
    if (dataset == nullptr) {
        std::fprintf(stderr, "cannot create %s\n", path.c_str());
        std::exit(1);
    }
    GDALRasterBand* band = dataset->GetRasterBand(1);
    // Values of a weighted sum of classes, so that the codec has as much to do as with a
    // result: a few tiles of random classes, 0.5 x + 0.3 y + 0.2 z, taken in turn (each tile
    // is compressed alone, so the turns give the codec nothing to reuse).
    constexpr int kDistinctTiles = 16;
    std::vector<std::vector<float>> tiles(kDistinctTiles, std::vector<float>(256 * 256));
    std::uint32_t state = 2027;
    const auto nextClass = [&state] {
        state = state * 1664525U + 1013904223U;
        return static_cast<float>(1 + (state >> 16) % 9);
    };
    for (auto& tile : tiles) {
        for (float& cell : tile) {
            cell = 0.5F * nextClass() + 0.3F * nextClass() + 0.2F * nextClass();
        }
    }
    int written = 0;
    for (int row = 0; row < (height + 255) / 256; ++row) {
        for (int column = 0; column < (width + 255) / 256; ++column) {
            if (band->WriteBlock(column, row, tiles[static_cast<std::size_t>(written++ % kDistinctTiles)].data()) !=
                CE_None) {
                std::fprintf(stderr, "cannot write %s\n", path.c_str());
                std::exit(1);
            }
        }
    }
    GDALClose(dataset);
}

} // namespace

int main(int argc, char** argv)
{
    const char* usage = "usage: tavimo-machine-floor raw|gdal --output OUT --size WIDTH HEIGHT [--threads N] INPUT...\n";
    if (argc < 2) {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::string mode = argv[1];
    std::string output;
    long width = 0;
    long height = 0;
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::string> inputs;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--output" && i + 1 < argc) {
            output = argv[++i];
        } else if (arg == "--size" && i + 2 < argc) {
            width = std::atol(argv[++i]);
            height = std::atol(argv[++i]);
        } else if (arg == "--threads" && i + 1 < argc) {
            threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else {
            inputs.push_back(arg);
        }
    }
    if ((mode != "raw" && mode != "gdal") || output.empty() || width <= 0 || height <= 0) {
        std::fputs(usage, stderr);
        return 2;
    }
    // The reads overlap the write, as the engine's do.
    std::thread reading([&] { readAll(inputs, threads); });
    if (mode == "raw") {
        writeRaw(output, width, height);
    } else {
        writeGdal(output, static_cast<int>(width), static_cast<int>(height));
    }
    reading.join();
    return 0;
}
