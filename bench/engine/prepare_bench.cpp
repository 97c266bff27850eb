// The preparation of a study's criteria alone (slopes, distances, resampled rasters), as
// `tavimo run` makes them before its pass, for run_peers_bench.py to set beside gdaldem slope
// and gdal_rasterize with gdal_proximity.py.
//
//   tavimo-prepare-bench ANALYSIS_FILE [COPY_FOLDER]
//
// Reads the analysis file, finds its study grid and prepares its criteria; prints the seconds
// of the preparation alone. With COPY_FOLDER, each prepared criterion's file is copied there as
// criterion<k>.<extension> before the run's hidden folder is removed, so that the benchmark
// can compare it with the tools' output.

#include "study/analysis_file.h"
#include "study/criterion_preparation.h"
#include "study/study_grid.h"

#include <chrono>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s ANALYSIS_FILE [COPY_FOLDER]\n", argv[0]);
        return 2;
    }
    try {
        auto analysis = tavimo::study::readAnalysisFile(argv[1]);
        const auto started = std::chrono::steady_clock::now();
        const tavimo::study::StudyGrid grid = tavimo::study::studyGridOf(analysis);
        const auto prepared = tavimo::study::prepareCriteria(analysis, grid);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("%.4f s preparing\n", seconds);
        if (argc == 3) {
            for (std::size_t k = 0; k < analysis.criteria.size(); ++k) {
                const auto& criterion = analysis.criteria[k];
                if (criterion.source == tavimo::analysis::CriterionSource::Raster && !criterion.resample) {
                    continue;
                }
                const std::filesystem::path from = criterion.raster.path;
                std::filesystem::copy_file(from,
                                           std::filesystem::path(argv[2]) /
                                               ("criterion" + std::to_string(k) + from.extension().string()),
                                           std::filesystem::copy_options::overwrite_existing);
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
