// The uncertainty maps against brute force: the standard deviation of explicitly recomputed
// weighted sums, a one-at-a-time recomputation per criterion, and the exceedance counted
// sample by sample; no-data, the attribute table, threads, and what is left on failure.

#include "algebra/uncertainty_maps.h"

#include "algebra/exclusion_mask.h"

#include "core/ahp.h"
#include "analysis/weight_sampling.h"
#include "test_rasters.h"

#include <gdal_priv.h>
#include <gdal_rat.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavimo::algebra {
namespace {

using testing::failureOf;
using testing::RasterContents;
using testing::RasterSpec;
using testing::readRaster;
using testing::ScratchFolder;
using testing::writeRaster;

// The Float32 maps store the no-data value rounded to float, and readRaster widens it back to
// double. The same round trip here makes an exact comparison possible.
const double kNoDataCell = static_cast<double>(static_cast<float>(kOutputNoData));

// Three criteria of 6 x 4 cells; slope has a no-data cell, and at cell 23 every criterion
// holds 4, so no weight moves the result there.
struct Study {
    ScratchFolder folder;
    // criteria, cells, model.weights and each weight sample share one order: index k means the
    // same criterion in all of them.
    std::vector<BoundRaster> criteria;
    std::vector<std::vector<double>> cells; // by criterion, NaN for no-data
    WeightUncertaintyModel model;
    // The same vectors as model.samples, kept so that the tests can recompute results by
    // themselves.
    std::vector<std::vector<double>> samples;

    Study()
    {
        const std::vector<std::vector<double>> values = {
            {1, 5, 9, 2, 7, 3, 8, 4, 6, 1, 9, 2, 5, 3, 7, 0, 2, 8, 6, 4, 1, 9, 3, 4},
            {7, 2, 4, 9, 1, 6, 3, 8, 5, 2, 4, 7, 1, 9, 6, 3, 8, 2, 4, 5, 9, 1, 7, 4},
            {3, 8, 1, 5, 9, 2, 6, 1, 7, 8, 3, 5, 9, 2, 4, 7, 1, 6, 3, 9, 5, 2, 8, 4},
        };
        // One type each, so a single run has to combine byte, 16-bit integer and float bands.
        const std::vector<GDALDataType> types = {GDT_Byte, GDT_Int16, GDT_Float32};
        const std::vector<std::string> names = {"slope", "landuse", "soil"};
        for (std::size_t k = 0; k < 3; ++k) {
            RasterSpec fixture;
            fixture.width = 6;
            fixture.height = 4;
            fixture.cells = values[k];
            fixture.type = types[k];
            if (k == 0) {
                // Cell 15 (row 2, column 3) is the only 0 among the slope values, so declaring 0
                // as no-data removes exactly one cell.
                fixture.noData = 0; // cell 15
            }
            writeRaster(folder.file(names[k] + ".tif"), fixture);
            criteria.push_back({"R" + std::to_string(k), folder.file(names[k] + ".tif")});
            std::vector<double> criterion = values[k];
            if (k == 0) {
                // NaN carries through the weighted sum in resultOf whatever the weights are, so
                // std::isnan on a result is how the tests recognise a no-data cell.
                criterion[15] = NAN;
            }
            cells.push_back(criterion);
        }
        core::Matrix matrix(3, 3);
        // A reciprocal matrix: entry (j, i) is 1 over entry (i, j). It is slightly inconsistent,
        // since 3 times 2 is 6 while the direct judgement is 5.
        const double judgements[3][3] = {{1, 3, 5}, {1.0 / 3, 1, 2}, {1.0 / 5, 1.0 / 2, 1}};
        for (int i = 0; i < 3; ++i) {
            for (int j = 0; j < 3; ++j) {
                matrix(i, j) = judgements[i][j];
            }
        }
        // CalcAhpWeights gets a copy, so drawWeightSamples below receives the matrix exactly as
        // filled in above, whatever the call does to its argument.
        core::Matrix work = matrix;
        core::Vector result;
        core::CalcAhpWeights(work, result);
        for (int k = 0; k < 3; ++k) {
            model.weights.push_back(result(core::weightIndex(3, k)));
        }
        analysis::WeightSamplingOptions options;
        // The draw is pinned down by fixed options because later checks, such as a deviation above
        // 0.1 or a share strictly between 0 and 1, depend on how far the samples spread.
        options.samples = 400;
        options.spread = 2;
        options.seed = 17;
        const analysis::WeightSamples drawn = analysis::drawWeightSamples(matrix, options);
        // The weights must be filled in before this call. The covariance comes from the same draw
        // that the tests recompute from, which is why a deviation map derived from it can be held
        // against the samples' own deviation.
        const analysis::WeightUncertainty summary = analysis::summariseWeightSamples(drawn, model.weights);
        model.covariance = summary.covariance;
        model.samples = drawn.weights;
        samples = drawn.weights;
    }

    std::size_t cellCount() const { return cells.front().size(); }

    // The brute-force weighted sum that the maps are checked against. At cell 23 it is 4 times the
    // sum of the weights, so 4 up to rounding; at cell 15 it is NaN.
    double resultOf(const std::vector<double>& weights, std::size_t cell) const
    {
        double result = 0;
        for (std::size_t k = 0; k < weights.size(); ++k) {
            result += cells[k][cell] * weights[k];
        }
        return result;
    }
};

TEST(UncertaintyMaps, DeviationIsTheSampleDeviationOfTheRecomputedWeightedSums)
{
    Study study;
    UncertaintyMapTargets targets;
    targets.deviation = study.folder.file("deviation.tif");
    const UncertaintyMapResult result = computeUncertaintyMaps(study.criteria, study.model, targets);

    const RasterContents map = readRaster(targets.deviation);
    ASSERT_EQ(map.type, GDT_Float32);
    ASSERT_EQ(map.cells.size(), study.cellCount());
    double largest = 0;
    for (std::size_t c = 0; c < study.cellCount(); ++c) {
        SCOPED_TRACE(c);
        std::vector<double> results;
        for (const auto& sample : study.samples) {
            results.push_back(study.resultOf(sample, c));
        }
        // A no-data cell gives NaN for every sample, so looking at the first result is enough.
        if (std::isnan(results.front())) {
            EXPECT_EQ(map.cells[c], kNoDataCell);
            continue;
        }
        double mean = 0;
        for (const double r : results) {
            mean += r;
        }
        mean /= static_cast<double>(results.size());
        double squares = 0;
        for (const double r : results) {
            squares += (r - mean) * (r - mean);
        }
        // The divisor is one less than the number of samples, 399 for 400 samples. Dividing by 400
        // would shrink the deviation by about 0.13 percent, far outside the relative tolerance of
        // 1e-6 used below.
        const double deviation = std::sqrt(squares / static_cast<double>(results.size() - 1));
        largest = std::max(largest, deviation);
        // Where every criterion holds the same value the deviation is rounding only.
        EXPECT_NEAR(map.cells[c], deviation, 1e-6 * std::max(deviation, 1e-9 * mean));
    }
    EXPECT_GT(largest, 0.1); // the fixture's judgements do move the result
    // 24 cells less the no-data cell 15 leaves 23.
    EXPECT_EQ(result.deviation.validCells, study.cellCount() - 1);
    EXPECT_NEAR(result.deviation.maximum, largest, 1e-6 * largest);
}

TEST(UncertaintyMaps, SensitivityClassesMatchAOneAtATimeRecomputation)
{
    Study study;
    UncertaintyMapTargets targets;
    targets.sensitivity = study.folder.file("sensitivity.tif");
    targets.descriptors = {"slope", "landuse", "soil"};
    computeUncertaintyMaps(study.criteria, study.model, targets);

    const RasterContents map = readRaster(targets.sensitivity);
    ASSERT_EQ(map.type, GDT_Byte);
    ASSERT_EQ(map.noData, 255.0);
    const std::vector<double>& w = study.model.weights;
    // The result is linear in the step: the change per unit step is (value - result) / (1 -
    // weight). A finite difference therefore has no truncation error, only rounding, and the
    // step's size is not critical.
    constexpr double kStep = 1e-6;
    for (std::size_t c = 0; c < study.cellCount(); ++c) {
        SCOPED_TRACE(c);
        const double base = study.resultOf(w, c);
        if (std::isnan(base)) {
            EXPECT_EQ(map.cells[c], 255.0);
            continue;
        }
        // Raise one weight by a small step and scale the others down so they sum to 1 again.
        std::vector<double> slopes;
        for (std::size_t k = 0; k < w.size(); ++k) {
            std::vector<double> moved = w;
            for (std::size_t j = 0; j < w.size(); ++j) {
                // The other weights share what is left in their old proportions. With weights 0.6,
                // 0.3, 0.1 and a step of 0.1 on the first, they become 0.7, 0.225 and 0.075. This
                // needs a weight below 1, or the division has a zero denominator.
                moved[j] = j == k ? w[k] + kStep : w[j] * (1 - w[k] - kStep) / (1 - w[k]);
            }
            slopes.push_back(std::fabs(study.resultOf(moved, c) - base) / kStep);
        }
        const auto most = std::max_element(slopes.begin(), slopes.end());
        // Dividing by the tiny step magnifies rounding: an error near 1e-15 in the result becomes
        // a slope near 1e-9. The limit lies above that, so cell 23 counts as not moved at all.
        if (*most < 1e-6) {
            EXPECT_EQ(map.cells[c], 0.0) << "no weight moves this cell";
            continue;
        }
        std::vector<double> others = slopes;
        others.erase(others.begin() + (most - slopes.begin()));
        // If the two largest slopes were almost equal, rounding would decide the class and the
        // comparison below would mean little. This stops the test when a change to the fixture
        // brings that about.
        ASSERT_GT(*most - *std::max_element(others.begin(), others.end()), 1e-3) << "a near tie in the fixture";
        // Classes count from 1 because 0 means that no weight matters: a largest slope at index 2
        // is class 3.
        EXPECT_EQ(map.cells[c], static_cast<double>(most - slopes.begin() + 1));
    }
    // Checked by itself so that the special class is tested even if the loop's own recomputation
    // were to change.
    EXPECT_EQ(map.cells[23], 0.0);

    // The classes are named in the attribute table and coloured apart.
    GDALDatasetUniquePtr dataset(GDALDataset::Open(targets.sensitivity.c_str(), GDAL_OF_RASTER));
    ASSERT_TRUE(dataset);
    GDALRasterBand* band = dataset->GetRasterBand(1);
    const GDALRasterAttributeTable* table = band->GetDefaultRAT();
    ASSERT_NE(table, nullptr);
    // One row for class 0 and one for each of the three criteria. No exclusion rules were passed,
    // so there is no row for excluded cells. The row number is also the class value, as row 3
    // shows below.
    ASSERT_EQ(table->GetRowCount(), 4);
    // Columns are looked up by their usage, so the test does not depend on their position in the
    // table.
    const int names = table->GetColOfUsage(GFU_Name);
    EXPECT_STREQ(table->GetValueAsString(0, names), "none (every criterion equals the result)");
    EXPECT_STREQ(table->GetValueAsString(1, names), "slope");
    EXPECT_STREQ(table->GetValueAsString(3, names), "soil");
    EXPECT_EQ(table->GetValueAsInt(3, table->GetColOfUsage(GFU_MinMax)), 3);
    const GDALColorTable* colours = band->GetColorTable();
    ASSERT_NE(colours, nullptr);
    const GDALColorEntry* first = colours->GetColorEntry(1);
    const GDALColorEntry* second = colours->GetColorEntry(2);
    EXPECT_TRUE(first->c1 != second->c1 || first->c2 != second->c2 || first->c3 != second->c3);
    // The fourth component is opacity; 0 makes no-data cells transparent.
    EXPECT_EQ(colours->GetColorEntry(255)->c4, 0);
}

TEST(UncertaintyMaps, ExceedanceIsTheFractionOfSamplesAboveTheThreshold)
{
    // Cell values run from 0 to 9 and a weighted mean cannot leave their range. 20 therefore must
    // give a share of 0 and -1 a share of 1, while the other three thresholds fall among the
    // results.
    for (const double threshold : {3.0, 4.5, 6.0, 20.0, -1.0}) {
        SCOPED_TRACE(threshold);
        // A new study for each threshold brings a new folder; writing exceedance.tif a second time
        // in the same one would be refused as an existing file.
        Study study;
        study.model.threshold = threshold;
        UncertaintyMapTargets targets;
        targets.exceedance = study.folder.file("exceedance.tif");
        computeUncertaintyMaps(study.criteria, study.model, targets);
        const RasterContents map = readRaster(targets.exceedance);
        bool sawBetween = false;
        for (std::size_t c = 0; c < study.cellCount(); ++c) {
            SCOPED_TRACE(c);
            if (std::isnan(study.resultOf(study.model.weights, c))) {
                EXPECT_EQ(map.cells[c], kNoDataCell);
                continue;
            }
            // Consistent samples give weights in whole ratios, and with them results that
            // are the threshold itself: those are not above it, whichever way the
            // eigenvector's rounding leans.
            std::size_t above = 0;
            for (const auto& sample : study.samples) {
                above += study.resultOf(sample, c) - threshold > 1e-6 ? 1 : 0;
            }
            const double expected = static_cast<double>(above) / static_cast<double>(study.samples.size());
            // The map holds Float32, so the expected share takes the same rounding before the
            // exact comparison: 133 of 400 is 0.3325, which a float cannot hold exactly.
            EXPECT_EQ(map.cells[c], static_cast<double>(static_cast<float>(expected)));
            sawBetween = sawBetween || (expected > 0 && expected < 1);
        }
        // Only this threshold is required to split the samples at some cell. For 20 and -1 a cell
        // with a share between 0 and 1 would itself be wrong.
        if (threshold == 4.5) {
            EXPECT_TRUE(sawBetween) << "the fixture has cells the samples put on both sides";
        }
    }
}

// Classified criteria repeat value combinations along a row, down the rows and far apart;
// more combinations than are remembered at once, so remembered shares are replaced too. Each
// cell's share must be what counting its own samples gives.
TEST(UncertaintyMaps, ExceedanceOfRepeatedCombinationsIsCountedAsForEachCellAlone)
{
    // Only the study's weights, covariance, samples and folder are used here; its small criteria
    // are replaced by larger ones.
    Study study;
    // 300 is not a multiple of the 256-cell tile, so the last tile of each row and column is only
    // partly filled, with 44 cells across or down.
    constexpr int kSide = 300;
    std::vector<std::vector<double>> cells(3);
    std::vector<BoundRaster> criteria;
    for (int k = 0; k < 3; ++k) {
        RasterSpec fixture;
        fixture.width = kSide;
        fixture.height = kSide;
        fixture.tileSize = 256;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                // The first value holds for runs of 7 columns, the second mostly follows the row,
                // and the third mixes both; there can be up to 9 * 41 * 13 = 4797 combinations. At
                // x = 100, y = 10 they are 14 % 9 + 1 = 6, 132 % 41 + 1 = 10 and 1000 % 13 = 12.
                const int values[] = {x / 7 % 9 + 1, (y * 13 + x / 50) % 41 + 1, x * y % 13};
                fixture.cells.push_back(values[k]);
            }
        }
        cells[k] = fixture.cells;
        const std::string path = study.folder.file("classes" + std::to_string(k) + ".tif");
        writeRaster(path, fixture);
        criteria.push_back({"R" + std::to_string(k), path});
    }
    study.model.threshold = 8.0;
    UncertaintyMapTargets targets;
    targets.exceedance = study.folder.file("exceedance.tif");
    computeUncertaintyMaps(criteria, study.model, targets);
    const RasterContents map = readRaster(targets.exceedance);
    std::size_t between = 0;
    std::size_t wrong = 0;
    for (std::size_t c = 0; c < cells[0].size(); ++c) {
        // As a cell alone is counted: the sign of sum w_k (x_k - t), ties to rounding at t.
        std::size_t above = 0;
        for (const auto& sample : study.samples) {
            double offset = 0;
            double terms = 0;
            for (std::size_t k = 0; k < 3; ++k) {
                // With weights that sum to 1, the terms add up to the result minus the threshold.
                // A criterion that holds the threshold contributes exactly 0, however its weight
                // is rounded. Values 6, 10 and 12 against 8 give -2, 2 and 4 times their weights.
                const double term = (cells[k][c] - *study.model.threshold) * sample[k];
                offset += term;
                terms += std::fabs(term);
            }
            // The tolerance grows with the terms, so it works for small and large values alike.
            // When all terms are 0 the comparison is 0 > 0, which is false: a result equal to the
            // threshold is not above it.
            above += offset > 1e-9 * terms ? 1 : 0;
        }
        const double expected = static_cast<double>(above) / static_cast<double>(study.samples.size());
        between += expected > 0 && expected < 1 ? 1 : 0;
        if (map.cells[c] != static_cast<double>(static_cast<float>(expected))) {
            ADD_FAILURE() << "cell " << c << ": " << map.cells[c] << " instead of " << expected;
            // Stops after ten differing cells; a systematic error could otherwise report up to
            // 90,000 failures.
            if (++wrong == 10) {
                break;
            }
        }
    }
    // More than 9,000 of the 90,000 cells must have a share strictly between 0 and 1. A map of
    // plain zeros and ones would hardly show a remembered share applied to the wrong combination.
    EXPECT_GT(between, cells[0].size() / 10) << "the fixture has many cells the samples put on both sides";
}

// Classified criteria and a whole-number threshold: where every criterion holds the same
// value the result is that value for every sample's weights, which sum to 1 only to
// rounding, so the share above is exactly 0 or 1 and never a share of rounding errors.
TEST(UncertaintyMaps, ExceedanceOfCriteriaThatAllHoldOneValueIsExact)
{
    struct Case {
        double value;
        double threshold;
        double expected;
    };
    // The cases next to 5 differ from it by only 1e-6, so a tolerance wide enough to swallow
    // rounding must still tell them apart. 0.1 has no exact binary form, and at 1e6 rounding
    // errors are larger in absolute terms; both must still count as equal to their threshold.
    for (const Case& row : {Case{5, 5, 0}, Case{5, 4.999999, 1}, Case{5, 5.000001, 0}, Case{0.1, 0.1, 0},
                            Case{-3, -3, 0}, Case{1e6, 1e6, 0}, Case{7, 5, 1}}) {
        SCOPED_TRACE(std::to_string(row.value) + " against " + std::to_string(row.threshold));
        Study study; // its weight samples
        std::vector<BoundRaster> constant;
        for (std::size_t k = 0; k < 3; ++k) {
            RasterSpec fixture;
            fixture.width = 4;
            fixture.height = 3;
            // Float64 keeps the value identical to the threshold. As Float32, 0.1 would become
            // about 0.1000000015, which really is above 0.1, and the expected share would no
            // longer be 0.
            fixture.type = GDT_Float64;
            fixture.cells.assign(12, row.value);
            const std::string path = study.folder.file("constant" + std::to_string(k) + ".tif");
            writeRaster(path, fixture);
            constant.push_back({"R" + std::to_string(k), path});
        }
        study.model.threshold = row.threshold;
        UncertaintyMapTargets targets;
        targets.deviation = study.folder.file("deviation.tif");
        targets.exceedance = study.folder.file("exceedance.tif");
        computeUncertaintyMaps(constant, study.model, targets);
        EXPECT_EQ(readRaster(targets.exceedance).cells, std::vector<double>(12, row.expected));
        // Compared exactly: a deviation of mere rounding size, which the first test tolerates,
        // fails here.
        EXPECT_EQ(readRaster(targets.deviation).cells, std::vector<double>(12, 0.0));
    }
}

TEST(UncertaintyMaps, EveryMapIsTheSameOnOneOrManyThreadsAndOverManyWindows)
{
    ScratchFolder folder;
    std::vector<BoundRaster> criteria;
    for (int k = 0; k < 3; ++k) {
        RasterSpec fixture;
        fixture.width = 700;
        fixture.height = 530;
        fixture.type = GDT_Int16;
        fixture.tileSize = k == 0 ? 256 : 0; // one tiled, the others in strips: windows of rows
        // The factors are 7, 10 and 13, taken modulo 10. The first and third criteria therefore
        // run through all ten digits, while the second is 1 in every cell.
        for (int c = 0; c < fixture.width * fixture.height; ++c) {
            fixture.cells.push_back((c * (7 + 3 * k) + k) % 10);
        }
        writeRaster(folder.file("c" + std::to_string(k) + ".tif"), fixture);
        criteria.push_back({"R" + std::to_string(k), folder.file("c" + std::to_string(k) + ".tif")});
    }
    WeightUncertaintyModel model;
    model.weights = {0.5, 0.3, 0.2};
    // Three by three, row by row. Each row sums to 0, as it must when the weights always sum to 1:
    // 0.004 - 0.003 - 0.001 = 0. It is not the covariance of the three samples below, which does
    // no harm because the maps are only compared between thread counts.
    model.covariance = {0.004, -0.003, -0.001, -0.003, 0.005, -0.002, -0.001, -0.002, 0.003};
    model.samples = {{0.45, 0.35, 0.2}, {0.55, 0.25, 0.2}, {0.5, 0.32, 0.18}};
    model.threshold = 4.0;
    std::vector<RasterContents> maps;
    // Each pass appends its deviation, sensitivity and exceedance maps in that order, so the map
    // at index m of the first pass has its counterpart at m + 3.
    for (const unsigned threads : {1U, 6U}) {
        UncertaintyMapTargets targets;
        const std::string suffix = std::to_string(threads) + ".tif";
        targets.deviation = folder.file("deviation" + suffix);
        targets.sensitivity = folder.file("sensitivity" + suffix);
        targets.exceedance = folder.file("exceedance" + suffix);
        ExecuteOptions options;
        options.threads = threads;
        computeUncertaintyMaps(criteria, model, targets, options);
        maps.push_back(readRaster(targets.deviation));
        maps.push_back(readRaster(targets.sensitivity));
        maps.push_back(readRaster(targets.exceedance));
    }
    for (std::size_t m = 0; m < 3; ++m) {
        SCOPED_TRACE(m);
        // Exact equality, with no tolerance: neither the number of threads nor the order in which
        // windows finish may change a cell.
        EXPECT_EQ(maps[m].cells, maps[m + 3].cells);
    }
    // A cell far from the first window: criteria 3, 1, 9, result 3.6, slopes -1.2, -3.71, 6.75.
    const std::size_t last = maps[0].cells.size() - 1;
    // Each slope is (value - result) / (1 - weight), so the third is (9 - 3.6) / 0.8 = 6.75. It is
    // the largest in size, hence class 3.
    EXPECT_EQ(maps[1].cells[last], 3.0);
}

// The exclusion rules, their raster read in the same windows as the criteria (over many chunks and tiles,
// in strips where the criteria are tiled): excluded cells are no-data in the Float32 maps and
// kSensitivityExcluded in the sensitivity map, named "excluded" in its table, and every other
// cell holds the unmasked maps' value bit for bit.
TEST(UncertaintyMaps, ExcludedCellsAreLeftOutOfEveryMapAndTheRestKeepTheirBits)
{
    ScratchFolder folder;
    constexpr int kWidth = 700;
    constexpr int kHeight = 300;
    std::vector<BoundRaster> criteria;
    for (int k = 0; k < 2; ++k) {
        RasterSpec fixture;
        fixture.width = kWidth;
        fixture.height = kHeight;
        fixture.tileSize = 256;
        for (int c = 0; c < kWidth * kHeight; ++c) {
            fixture.cells.push_back((c * (7 + 3 * k) + k) % 10);
        }
        writeRaster(folder.file("c" + std::to_string(k) + ".tif"), fixture);
        criteria.push_back({"R" + std::to_string(k), folder.file("c" + std::to_string(k) + ".tif")});
    }
    RasterSpec water;
    water.width = kWidth;
    water.height = kHeight;
    water.type = GDT_Byte;
    water.rowsPerStrip = 3;
    for (int c = 0; c < kWidth * kHeight; ++c) {
        // Excludes every eleventh cell and the whole rows 5, 102, 199 and 296, so both scattered
        // cells and full rows are covered.
        water.cells.push_back(c % 11 == 0 || (c / kWidth) % 97 == 5 ? 1 : 0);
    }
    writeRaster(folder.file("water.tif"), water);
    ExclusionRule rule;
    rule.raster = {"W", folder.file("water.tif")};
    rule.values = {1};

    WeightUncertaintyModel model;
    model.weights = {0.6, 0.4};
    // When two weights sum to 1, one rises by what the other falls, so the matrix has the form v,
    // -v, -v, v. The deviation is then sqrt(v) times the difference of the two values: 7 and 1
    // give 0.0632 * 6, about 0.379.
    model.covariance = {0.004, -0.004, -0.004, 0.004};
    model.samples = {{0.55, 0.45}, {0.65, 0.35}, {0.6, 0.4}};
    model.threshold = 4.5;
    // Criteria, model and thread count stay the same between runs, so a difference can come only
    // from the exclusions. The name prefix keeps the second run from meeting the first run's
    // files.
    const auto mapsOf = [&](const std::string& name, const std::vector<ExclusionRule>& exclusions) {
        UncertaintyMapTargets targets;
        targets.deviation = folder.file(name + "_sd.tif");
        targets.sensitivity = folder.file(name + "_class.tif");
        targets.exceedance = folder.file(name + "_p.tif");
        targets.descriptors = {"slope", "landuse"};
        ExecuteOptions options;
        options.threads = 4;
        computeUncertaintyMaps(criteria, model, targets, options, {}, exclusions);
        return std::vector<RasterContents>{readRaster(targets.deviation), readRaster(targets.sensitivity),
                                           readRaster(targets.exceedance)};
    };
    // With two criteria both slopes have the same size, the difference of the two values, so the
    // choice between class 1 and 2 is a tie. That is why the masked run is compared with a plain
    // run and not with classes worked out by hand.
    const std::vector<RasterContents> plain = mapsOf("plain", {});
    const std::vector<RasterContents> masked = mapsOf("masked", {rule});
    // Guards the fixture: about 19,091 scattered cells plus 2,800 in full rows, less some 255
    // counted twice, gives roughly 21,600.
    EXPECT_GT(std::count(water.cells.begin(), water.cells.end(), 1.0), 20000);
    for (std::size_t c = 0; c < water.cells.size(); ++c) {
        const bool excluded = water.cells[c] == 1;
        // In the order mapsOf returns its maps: deviation, sensitivity, exceedance.
        const std::vector<double> expected = excluded
                                                 ? std::vector<double>{kNoDataCell, kSensitivityExcluded, kNoDataCell}
                                                 : std::vector<double>{plain[0].cells[c], plain[1].cells[c],
                                                                       plain[2].cells[c]};
        const std::vector<double> found = {masked[0].cells[c], masked[1].cells[c], masked[2].cells[c]};
        if (found != expected) {
            ADD_FAILURE() << "cell " << c << (excluded ? " (excluded)" : "");
            break;
        }
    }
    EXPECT_NE(plain[1].cells, masked[1].cells);

    // Lists the class names in row order. A band without a table gives an empty list, so the
    // comparison fails with a readable message instead of a null access.
    const auto classNames = [](const std::string& path) {
        GDALDatasetUniquePtr dataset(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
        const GDALRasterAttributeTable* table = dataset->GetRasterBand(1)->GetDefaultRAT();
        std::vector<std::string> names;
        for (int row = 0; table != nullptr && row < table->GetRowCount(); ++row) {
            names.push_back(table->GetValueAsString(row, table->GetColOfUsage(GFU_Name)));
        }
        return names;
    };
    EXPECT_EQ(classNames(folder.file("plain_class.tif")),
              (std::vector<std::string>{"none (every criterion equals the result)", "slope", "landuse"}));
    EXPECT_EQ(classNames(folder.file("masked_class.tif")),
              (std::vector<std::string>{"none (every criterion equals the result)", "slope", "landuse", "excluded"}));
}

// The maps are stored as the result is: the user's creation options and tiles, and
// overviews (averaged for the Float32 maps, the nearest class for the class map); a lossy
// codec never reaches the classes. The cells are those of the plain format.
TEST(UncertaintyMaps, MapsAreStoredAsTheResultIs)
{
    ScratchFolder folder;
    std::vector<BoundRaster> criteria;
    for (int k = 0; k < 2; ++k) {
        RasterSpec fixture;
        fixture.width = 1100;
        fixture.height = 700;
        fixture.tileSize = 256;
        for (int c = 0; c < fixture.width * fixture.height; ++c) {
            // Runs of 37 equal cells with values from 1 to 9. Cell 74 is in run 2 and gets 6 % 9 +
            // 1 = 7 from the first criterion and 9 % 9 + 1 = 1 from the second.
            fixture.cells.push_back((c / 37 * (3 + k) + k) % 9 + 1);
        }
        const std::string path = folder.file("c" + std::to_string(k) + ".tif");
        writeRaster(path, fixture);
        criteria.push_back({"R" + std::to_string(k), path});
    }
    WeightUncertaintyModel model;
    model.weights = {0.6, 0.4};
    model.covariance = {0.004, -0.004, -0.004, 0.004};
    model.samples = {{0.55, 0.45}, {0.65, 0.35}, {0.6, 0.4}};
    model.threshold = 5.0;
    // Returns the targets so that the caller can find the three files again; the name prefix keeps
    // the runs apart in one folder.
    const auto write = [&](const std::string& name, const std::vector<std::string>& options, bool overviews) {
        UncertaintyMapTargets targets;
        targets.deviation = folder.file(name + "_sd.tif");
        targets.sensitivity = folder.file(name + "_class.tif");
        targets.exceedance = folder.file(name + "_share.tif");
        targets.format.creationOptions = options;
        targets.format.overviews = overviews;
        computeUncertaintyMaps(criteria, model, targets);
        return targets;
    };
    const UncertaintyMapTargets plain = write("plain", {"COMPRESS=NONE"}, false);
    // ZSTD is optional in GDAL, so this test needs a build that includes it.
    const UncertaintyMapTargets stored = write(
        "stored", {"COMPRESS=ZSTD", "ZSTD_LEVEL=1", "BLOCKXSIZE=512", "BLOCKYSIZE=512"}, true);
    // Pointers to members let the same checks run over the matching paths of both runs.
    for (const auto map :
         {&UncertaintyMapTargets::deviation, &UncertaintyMapTargets::sensitivity, &UncertaintyMapTargets::exceedance}) {
        SCOPED_TRACE(stored.*map);
        const RasterContents expected = readRaster(plain.*map);
        const RasterContents got = readRaster(stored.*map);
        // ZSTD loses nothing, so even the Float32 maps must agree exactly with the uncompressed
        // ones.
        EXPECT_EQ(got.cells, expected.cells);
        EXPECT_EQ(got.blockWidth, 512);
        GDALDatasetUniquePtr dataset(GDALDataset::Open((stored.*map).c_str(), GDAL_OF_RASTER));
        ASSERT_TRUE(dataset);
        const char* compression = dataset->GetMetadataItem("COMPRESSION", "IMAGE_STRUCTURE");
        EXPECT_STREQ(compression, "ZSTD");
        GDALRasterBand* band = dataset->GetRasterBand(1);
        // Halving 1100 x 700 gives 550 x 350, still wider than a 512 tile; halving again gives 275
        // x 175, which fits.
        ASSERT_EQ(band->GetOverviewCount(), 2); // 1100 x 700 down to one tile of 512
        GDALDatasetUniquePtr plainSet(GDALDataset::Open((plain.*map).c_str(), GDAL_OF_RASTER));
        EXPECT_EQ(plainSet->GetRasterBand(1)->GetOverviewCount(), 0);
    }
    // The class map's overview holds classes, not their means.
    GDALDatasetUniquePtr classes(GDALDataset::Open(stored.sensitivity.c_str(), GDAL_OF_RASTER));
    GDALRasterBand* overview = classes->GetRasterBand(1)->GetOverview(0);
    std::vector<std::uint8_t> cells(static_cast<std::size_t>(overview->GetXSize()) * overview->GetYSize());
    ASSERT_EQ(overview->RasterIO(GF_Read, 0, 0, overview->GetXSize(), overview->GetYSize(), cells.data(),
                                 overview->GetXSize(), overview->GetYSize(), GDT_Byte, 0, 0, nullptr),
              CE_None);
    for (const std::uint8_t cell : cells) {
        ASSERT_TRUE(cell <= 2 || cell == kSensitivityNoData) << static_cast<int>(cell);
    }
    // A result stored with a loss within a bound (LERC) leaves the classes losslessly
    // compressed.
    const UncertaintyMapTargets lossy = write("lossy", {"COMPRESS=LERC", "MAX_Z_ERROR=0.9"}, false);
    // An exact match with the uncompressed run shows that the error bound allowed for the Float32
    // maps did not touch a class.
    EXPECT_EQ(readRaster(lossy.sensitivity).cells, readRaster(plain.sensitivity).cells);
}

TEST(UncertaintyMaps, RefusesWhatItCannotComputeAndLeavesNothing)
{
    Study study;
    // One refusal: change spoils a request that is otherwise valid, and message is the full text
    // expected from the engine.
    struct Row {
        std::string what;
        std::function<void(WeightUncertaintyModel&, UncertaintyMapTargets&)> change;
        std::string message;
    };
    const std::string deviationPath = study.folder.file("deviation.tif");
    const std::string existing = study.folder.file("earlier.tif");
    RasterSpec earlier;
    earlier.cells.assign(9, 1);
    // Written before the folder is listed below, so this file belongs to the expected contents.
    writeRaster(existing, earlier);
    const std::vector<Row> rows = {
        {"no output", [](WeightUncertaintyModel&, UncertaintyMapTargets& t) { t.deviation.clear(); },
         "No uncertainty map was asked for; name at least one output."},
        {"no threshold",
         [&](WeightUncertaintyModel& m, UncertaintyMapTargets& t) {
             // Both steps are needed: the loop sets a threshold and asks only for the deviation,
             // which would not bring up the missing threshold.
             m.threshold.reset();
             t.exceedance = study.folder.file("exceedance.tif");
         },
         "The exceedance map needs a threshold."},
        {"weights", [](WeightUncertaintyModel& m, UncertaintyMapTargets&) { m.weights.pop_back(); },
         "There are 3 criteria rasters but 2 weights."},
        {"covariance", [](WeightUncertaintyModel& m, UncertaintyMapTargets&) { m.covariance.pop_back(); },
         "The weights' covariance has 8 values; 3 criteria need 9."},
        {"existing", [&](WeightUncertaintyModel&, UncertaintyMapTargets& t) { t.sensitivity = existing; },
         "The output file " + existing + " already exists; choose another name or allow it to be replaced."},
        {"an input",
         [&](WeightUncertaintyModel&, UncertaintyMapTargets& t) {
             t.exceedance = study.criteria[1].path;
             // Replacing files is allowed here, so the refusal has to come from the path being an
             // input and not merely from the file existing.
             t.overwrite = true;
         },
         "The output file " + study.criteria[1].path + " is the input raster R1 (" + study.criteria[1].path +
             "); a result never replaces one of its inputs: choose another output file."},
    };
    // Listed once all input files are in place, so a later difference can only come from a refused
    // run.
    const std::vector<std::string> before = study.folder.entries();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        WeightUncertaintyModel model = study.model;
        // The study leaves the threshold unset; with one filled in, each row starts from a model
        // that lacks nothing but what change takes away.
        model.threshold = 3;
        UncertaintyMapTargets targets;
        targets.deviation = deviationPath;
        row.change(model, targets);
        // If nothing is thrown, failureOf returns "(no failure)", which matches none of the
        // messages, so a request that is wrongly accepted fails here too.
        EXPECT_EQ(failureOf([&] { computeUncertaintyMaps(study.criteria, model, targets); }), row.message);
        // The listing includes hidden names, so a leftover temporary file would show up as well as
        // a half-finished map.
        EXPECT_EQ(study.folder.entries(), before);
    }
}

TEST(UncertaintyMaps, CancelledLeavesNothing)
{
    Study study;
    const std::vector<std::string> before = study.folder.entries();
    UncertaintyMapTargets targets;
    targets.deviation = study.folder.file("deviation.tif");
    targets.sensitivity = study.folder.file("sensitivity.tif");
    ExecuteOptions options;
    // Returning false asks the engine to stop. Doing so from half way on lets the run get well
    // under way, so there may be partial output to clean up.
    options.progress = [](double done) { return done < 0.5; };
    EXPECT_THROW(computeUncertaintyMaps(study.criteria, study.model, targets, options), EngineCancelled);
    // Two maps were requested, so neither of them nor a temporary file may remain after the
    // cancellation.
    EXPECT_EQ(study.folder.entries(), before);
}

} // namespace
} // namespace tavimo::algebra
