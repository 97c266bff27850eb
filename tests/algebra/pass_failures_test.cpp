// Every pass over the criteria runs on the one window scheduler: whatever its progress
// callback throws, at the start or while the workers are busy, reaches the pass's caller
// unchanged once every worker has stopped, and no output file is left behind.

#include "algebra/engine.h"
#include "algebra/uncertainty_maps.h"
#include "test_rasters.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavimo::algebra {
namespace {

using testing::RasterSpec;
using testing::ScratchFolder;
using testing::writeRaster;

// Three criteria of 9 tiles, in tiles and in strips, so that a pass has bands in flight when
// its callback throws.
struct Criteria {
    ScratchFolder folder;
    std::vector<BoundRaster> rasters;
    WeightUncertaintyModel model;

    Criteria()
    {
        for (int k = 0; k < 3; ++k) {
            RasterSpec fixture;
            fixture.width = 700;
            fixture.height = 530;
            // At 256 cells a side, 700 by 530 needs 3 by 3 tiles, the last column and row being
            // partial.
            fixture.tileSize = k == 0 ? 256 : 0;
            for (int c = 0; c < fixture.width * fixture.height; ++c) {
                fixture.cells.push_back((c * (7 + 3 * k) + k) % 10);
            }
            const std::string path = folder.file("c" + std::to_string(k) + ".tif");
            writeRaster(path, fixture);
            rasters.push_back({"R" + std::to_string(k), path});
        }
        model.weights = {0.5, 0.3, 0.2};
        // Row by row, a symmetric 3 by 3 matrix. Each row sums to 0, for example 0.004 - 0.003 -
        // 0.001, as it must for weights that always add up to 1; the samples below each add up to
        // 1 too.
        model.covariance = {0.004, -0.003, -0.001, -0.003, 0.005, -0.002, -0.001, -0.002, 0.003};
        model.samples = {{0.45, 0.35, 0.2}, {0.55, 0.25, 0.2}, {0.5, 0.32, 0.18}};
        model.threshold = 4.0;
    }
};

// A type of its own, so that the handler in the test catches this exception and no other. A pass
// that wrapped or replaced it would not reach that handler.
class ProgressFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

TEST(PassFailures, AProgressCallbacksExceptionReachesTheCallerOfEveryPass)
{
    Criteria criteria;
    // Taken after the criteria are written, so the three input files belong to the expected
    // listing and any other file counts as left behind.
    const std::vector<std::string> before = criteria.folder.entries();
    const std::string output = criteria.folder.file("map.tif");
    struct Pass {
        std::string name;
        std::function<void(const ExecuteOptions&)> run;
    };
    // Builds a pass for one map from a pointer to the member that holds its path. The inner lambda
    // copies map, because that parameter is gone once the outer lambda returns; the criteria and
    // the output path live in the test body and can be held by reference.
    const auto uncertainty = [&](std::string UncertaintyMapTargets::*map) {
        return [&, map](const ExecuteOptions& options) {
            UncertaintyMapTargets targets;
            // One path is set per run, so each map's pass is exercised separately.
            targets.*map = output;
            computeUncertaintyMaps(criteria.rasters, criteria.model, targets, options);
        };
    };
    const std::vector<Pass> passes = {
        {"weighted sum",
         [&](const ExecuteOptions& options) {
             OutputTarget target;
             target.path = output;
             execute("[R0] * 0.5 + [R1] * 0.3 + [R2] * 0.2", criteria.rasters, target, options);
         }},
        {"deviation", uncertainty(&UncertaintyMapTargets::deviation)},
        {"sensitivity", uncertainty(&UncertaintyMapTargets::sensitivity)},
        {"exceedance", uncertainty(&UncertaintyMapTargets::exceedance)},
    };
    for (const Pass& pass : passes) {
        // 0.0 throws at the first report, before much work is under way; 0.1 lets the pass get
        // going and throws at the first report of a tenth or more.
        for (const double throwFrom : {0.0, 0.1}) {
            for (const unsigned threads : {1U, 4U}) {
                SCOPED_TRACE(pass.name + " from " + std::to_string(throwFrom) + " on " + std::to_string(threads) +
                             " threads");
                ExecuteOptions options;
                options.threads = threads;
                options.progress = [throwFrom](double done) {
                    if (done >= throwFrom) {
                        throw ProgressFailure("the host went away at " + std::to_string(done));
                    }
                    return true;
                };
                // Stays empty if the pass returns normally, which the prefix check below then
                // reports as a failure.
                std::string caught;
                try {
                    pass.run(options);
                } catch (const ProgressFailure& failure) {
                    caught = failure.what();
                }
                EXPECT_EQ(caught.rfind("the host went away at ", 0), 0U) << caught;
                // The folder serves every combination in turn, so a file left by one run, finished
                // or partial, shows here at once.
                EXPECT_EQ(criteria.folder.entries(), before);
            }
        }
    }
}

} // namespace
} // namespace tavimo::algebra
