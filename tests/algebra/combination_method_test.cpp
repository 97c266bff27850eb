// The combination methods beside the weighted sum: each against a table of cells worked out
// by hand, against an independent formula on many cells, and through the engine's pass; the
// ordered weighted average at alpha = 1 against the weighted sum's own pass, bit for bit.

#include "algebra/combination_method.h"

#include "analysis/weighted_sum_expression.h"
#include "test_rasters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace tavimo::algebra {
namespace {

using testing::RasterSpec;
using testing::readRaster;
using testing::ScratchFolder;
using testing::writeRaster;

// Checks one-cell arithmetic first and whole raster passes after it. Hand-written and seeded
// random cells go straight to combineCell(), whose results are held against tables and formulas
// written out in the tests. The pass tests then write small rasters, run combineCriteria(),
// execute() or executeExcluding() on them and read the output back. There combineCell(), or a
// second pass that must agree, supplies the expected cells, so the pass tests lean on the
// arithmetic tests above them. Wherever combineCell() is called, the caller also supplies an index
// buffer with one entry per criterion.
struct HandCell {
    const char* what;
    CombinationRule rule;
    // Varies only in the ordered weighted average's rows; the product and TOPSIS rows carry 1.
    double alpha;
    // Has to be as long as scores: combineCell() gets the scores as a bare pointer and cannot
    // notice a shorter list.
    std::vector<double> weights;
    std::vector<double> scores;
    double expected; // NaN: no result
};

// Turns a table row into a method. Each criterion gets the same ends whatever the rule, so that
// only the TOPSIS rows' expected values have to reckon with them.
CombinationMethod methodOf(const HandCell& cell)
{
    CombinationMethod method;
    method.rule = cell.rule;
    method.alpha = cell.alpha;
    method.weights = cell.weights;
    // The worst score comes first and the best second.
    method.ends = std::vector<CriterionEnds>(cell.weights.size(), CriterionEnds{0, 10});
    return method;
}

TEST(CombinationMethod, GivesTheHandComputedCells)
{
    constexpr auto product = CombinationRule::WeightedProduct;
    constexpr auto owa = CombinationRule::OrderedWeightedAverage;
    constexpr auto topsis = CombinationRule::Topsis;
    // The closeness row is sqrt(20) / (sqrt(10) + sqrt(20)); dividing through by sqrt(10) leaves
    // root2 / (1 + root2), about 0.586.
    const double root2 = std::sqrt(2.0);
    const std::vector<HandCell> cells = {
        // 4^0.5 * 16^0.25 * 1^0.25 = 2 * 2 * 1
        {"product", product, 1, {0.5, 0.25, 0.25}, {4, 16, 1}, 4},
        {"a 0 vetoes the product", product, 1, {0.5, 0.25, 0.25}, {0, 9, 9}, 0},
        {"a criterion of weight 0 takes no part", product, 1, {0.5, 0.5, 0}, {4, 9, 0}, 6},
        {"a negative score has no product", product, 1, {0.5, 0.25, 0.25}, {-1, 9, 9}, NAN},
        // Sorted 3 (w 0.25), 2 (w 0.25), 1 (w 0.5): Q = 0.0625, 0.25, 1, order weights 0.0625,
        // 0.1875, 0.75: 3 * 0.0625 + 2 * 0.1875 + 1 * 0.75.
        {"alpha 2 leans to the worst score", owa, 2, {0.5, 0.25, 0.25}, {1, 3, 2}, 1.3125},
        // Q = sqrt(0.25), sqrt(0.5), 1: 3 * 0.5 + 2 * (sqrt(0.5) - 0.5) + (1 - sqrt(0.5)) = 1.5 + sqrt(0.5).
        {"alpha 0.5 leans to the best score", owa, 0.5, {0.5, 0.25, 0.25}, {1, 3, 2}, 1.5 + std::sqrt(0.5)},
        {"alpha 1 is the weighted sum", owa, 1, {0.5, 0.25, 0.25}, {1, 3, 2}, 1.75},
        // Equal scores: the order among them changes no sum.
        {"equal scores", owa, 3, {0.2, 0.3, 0.5}, {5, 5, 5}, 5},
        // d+ = 0.5 * 10 = 5 and d- = 5 from the ends 0 and 10.
        {"halfway between the ideal and the anti-ideal", topsis, 1, {0.5, 0.5}, {10, 0}, 0.5},
        {"the ideal cell", topsis, 1, {0.5, 0.5}, {10, 10}, 1},
        {"the anti-ideal cell", topsis, 1, {0.5, 0.5}, {0, 0}, 0},
        // d+ = 0.5 * sqrt(6^2 + 2^2) = sqrt(10), d- = 0.5 * sqrt(4^2 + 8^2) = sqrt(20).
        {"closeness", topsis, 1, {0.5, 0.5}, {4, 8}, root2 / (1 + root2)},
    };
    for (const HandCell& cell : cells) {
        SCOPED_TRACE(cell.what);
        const CombinationMethod method = methodOf(cell);
        // Passed as a bare pointer as well, so its size must match the row's number of scores,
        // which is two or three here.
        std::vector<std::size_t> order(cell.scores.size());
        const double value = combineCell(method, cell.scores.data(), order.data());
        // NaN differs from every number, itself included, so a cell without a result needs its own
        // check; EXPECT_NEAR would fail on it even when the value is right.
        if (std::isnan(cell.expected)) {
            EXPECT_TRUE(std::isnan(value)) << value;
        } else {
            // The bound is absolute and tight: doubles between 4 and 8 lie about 8.9e-16 apart, so
            // a result of 5 or 6 may be off by one step, and 1.3125 by four.
            EXPECT_NEAR(value, cell.expected, 1e-15);
        }
    }
}

// Random cells of five criteria on the scale 0..10 and weights summing to 1.
struct RandomCells {
    std::vector<double> weights;
    std::vector<std::vector<double>> cells;

    // Draws five shares first, scales them to weights, then draws 500 cells from the same
    // generator. Changing the order or number of draws changes the data of each test that builds
    // one of these.
    RandomCells()
    {
        // The fixed seed repeats the same cells from run to run. The standard fixes the
        // generator's sequence but not how the distributions map it, so another standard library
        // may give other cells; the tolerances below must not be tuned to one draw.
        std::mt19937_64 random(23);
        std::uniform_real_distribution<double> score(0, 10);
        // Starting at 0.05 keeps each criterion in play: the smallest weight possible is about
        // 0.05 / (0.05 + 4 * 1) = 0.012.
        std::uniform_real_distribution<double> share(0.05, 1);
        double total = 0;
        for (int k = 0; k < 5; ++k) {
            weights.push_back(share(random));
            total += weights.back();
        }
        // Needs the finished total, hence a second loop. The weights then sum to 1 only up to
        // rounding.
        for (double& weight : weights) {
            weight /= total;
        }
        for (int c = 0; c < 500; ++c) {
            std::vector<double> cell;
            for (int k = 0; k < 5; ++k) {
                cell.push_back(score(random));
            }
            cells.push_back(cell);
        }
    }
};

// Uses the identity that a product of powers s^w equals exp of the sum of w * ln(s), so the
// expected value shares no power or multiplication chain with a direct product.
TEST(CombinationMethod, WeightedProductIsTheExponentialOfTheWeightedLogarithms)
{
    const RandomCells random;
    CombinationMethod method;
    method.rule = CombinationRule::WeightedProduct;
    method.weights = random.weights;
    std::vector<std::size_t> order(5);
    for (const auto& cell : random.cells) {
        double logarithms = 0;
        for (std::size_t k = 0; k < 5; ++k) {
            logarithms += random.weights[k] * std::log(cell[k]);
        }
        const double expected = std::exp(logarithms);
        // The tolerance scales with the result, because a product may land anywhere from near 0 to
        // near 10 and a fixed bound would be too loose for the small ones.
        EXPECT_NEAR(combineCell(method, cell.data(), order.data()), expected, 1e-12 * expected);
    }
}

TEST(CombinationMethod, TopsisIsTheTextbookClosenessOfTheWeightedMatrix)
{
    // The textbook steps on the cells as a decision matrix: weigh each column, take its
    // highest and lowest weighted value as the ideal and the anti-ideal, measure with hypot.
    const RandomCells random;
    // Starts inside out, worst at the top of the scale and best at the bottom, so the first cell
    // replaces both: a first score of 4 gives worst 4 and best 4.
    std::vector<CriterionEnds> ends(5, CriterionEnds{10, 0});
    // The ends belong to the whole matrix, so this pass must finish before any distance is
    // measured in the loop further down.
    for (const auto& cell : random.cells) {
        for (std::size_t k = 0; k < 5; ++k) {
            ends[k].worst = std::min(ends[k].worst, cell[k]);
            ends[k].best = std::max(ends[k].best, cell[k]);
        }
    }
    CombinationMethod method;
    method.rule = CombinationRule::Topsis;
    method.weights = random.weights;
    method.ends = ends;
    std::vector<std::size_t> order(5);
    for (const auto& cell : random.cells) {
        double toIdeal = 0;
        double toAntiIdeal = 0;
        for (std::size_t k = 0; k < 5; ++k) {
            const double weighted = random.weights[k] * cell[k];
            // Folding hypot over the criteria gives the Euclidean distance: hypot(hypot(a, b), c)
            // is sqrt(a^2 + b^2 + c^2), and the starting 0 adds nothing.
            toIdeal = std::hypot(toIdeal, random.weights[k] * ends[k].best - weighted);
            toAntiIdeal = std::hypot(toAntiIdeal, weighted - random.weights[k] * ends[k].worst);
        }
        EXPECT_NEAR(combineCell(method, cell.data(), order.data()), toAntiIdeal / (toIdeal + toAntiIdeal), 1e-13);
    }
}

TEST(CombinationMethod, OrderedWeightedAverageSpansTheLowestToTheHighestScore)
{
    // Equal weights: the order weights are Yager's (j/n)^alpha - ((j-1)/n)^alpha; a large alpha
    // comes near the lowest score, a small one near the highest, and orness 0.5 is alpha 1.
    EXPECT_EQ(alphaOfOrness(0.5), 1.0);
    // For the quantifier r^alpha the orness is 1 / (1 + alpha), so alpha is (1 - orness) / orness:
    // 0.8 / 0.2 = 4, and 0.5 / 0.5 = 1.
    EXPECT_DOUBLE_EQ(alphaOfOrness(0.2), 4.0);
    const RandomCells random;
    CombinationMethod method;
    method.rule = CombinationRule::OrderedWeightedAverage;
    // With equal weights the running sum after j scores is j / 5 whichever criterion comes at that
    // rank, so the expected value can be built from the sorted scores alone.
    method.weights = std::vector<double>(5, 0.2);
    std::vector<std::size_t> order(5);
    for (const auto& cell : random.cells) {
        std::vector<double> sorted = cell;
        // Highest first, because the j-th order weight belongs to the j-th highest score.
        // Ascending order would turn the leaning towards the worst score into one towards the
        // best.
        std::sort(sorted.begin(), sorted.end(), std::greater<>());
        // The order weights for alpha 3 are 0.008, 0.056, 0.152, 0.296 and 0.488, which sum to 1
        // and put nearly half on the lowest score.
        method.alpha = 3;
        double expected = 0;
        for (int j = 1; j <= 5; ++j) {
            expected += (std::pow(j / 5.0, 3) - std::pow((j - 1) / 5.0, 3)) * sorted[static_cast<std::size_t>(j - 1)];
        }
        EXPECT_NEAR(combineCell(method, cell.data(), order.data()), expected, 1e-12);
        // 0.8^1000 is about 1e-97, so practically the whole weight falls on the lowest score.
        method.alpha = 1000;
        EXPECT_NEAR(combineCell(method, cell.data(), order.data()), sorted.back(), 1e-3);
        // 0.2^0.00001 is about 0.999984, leaving 0.000016 for the four lower scores; on a scale of
        // 10 that shifts the result by at most 0.00016, inside the tolerance.
        method.alpha = 1e-5;
        EXPECT_NEAR(combineCell(method, cell.data(), order.data()), sorted.front(), 1e-3);
    }
}

TEST(CombinationMethod, OrderedWeightedAverageAtAlphaOneKeepsTheWeightedSumsDoubles)
{
    // In double, before the Float32 result hides the last bits: the weighted sum's expression
    // " [R0] * w0 +  [R1] * w1 + ..." adds the products from the first criterion on. Order
    // weights made as Q(S_j) - Q(S_j-1) would give the weights back only up to rounding.
    const RandomCells random;
    CombinationMethod method;
    method.rule = CombinationRule::OrderedWeightedAverage;
    method.alpha = 1;
    method.weights = random.weights;
    std::vector<std::size_t> order(5);
    for (const auto& cell : random.cells) {
        // The order of the additions matters: floating-point addition is not associative, and
        // summing by rank instead of by criterion could change the last bit.
        double sum = cell[0] * random.weights[0];
        for (std::size_t k = 1; k < 5; ++k) {
            sum = sum + cell[k] * random.weights[k];
        }
        const double owa = combineCell(method, cell.data(), order.data());
        // Compares the bytes, which is stricter than ==, since that takes 0.0 and -0.0 for equal.
        EXPECT_EQ(std::memcmp(&owa, &sum, sizeof(double)), 0) << owa << " " << sum;
    }
}

TEST(CombinationMethod, RefusesWhatItCannotCombine)
{
    // The criteria count is kept apart from the method so that a row can make the two disagree.
    struct Case {
        const char* what;
        CombinationMethod method;
        std::size_t criteria;
        const char* message;
    };
    // Defaults to alpha 1 and no ends, so a row spells out just what its refusal needs. The
    // scoring expressions have no parameter here; rows that need them set them afterwards in a
    // lambda called on the spot.
    const auto with = [](CombinationRule rule, std::vector<double> weights, double alpha = 1,
                         std::vector<CriterionEnds> ends = {}) {
        CombinationMethod method;
        method.rule = rule;
        method.weights = std::move(weights);
        method.alpha = alpha;
        method.ends = std::move(ends);
        return method;
    };
    const std::vector<Case> cases = {
        {"weights for other criteria", with(CombinationRule::WeightedProduct, {0.5, 0.5}), 3,
         "There are 3 criteria rasters but 2 weights."},
        {"a negative weight", with(CombinationRule::WeightedProduct, {1.5, -0.5}), 2,
         "A criterion's weight is -0.5; the combination needs weights that are finite and not negative."},
        {"no weight", with(CombinationRule::WeightedProduct, {0, 0}), 2,
         "Every criterion's weight is 0; compute the weights again."},
        {"alpha 0", with(CombinationRule::OrderedWeightedAverage, {0.5, 0.5}, 0), 2,
         "The ordered weighted average's alpha is 0; give a finite number above 0 (1 is the weighted sum)."},
        {"one score everywhere",
         with(CombinationRule::Topsis, {0.5, 0.5}, 1, {CriterionEnds{3, 3}, CriterionEnds{2, 2}}), 2,
         "Every weighted criterion holds one score over the whole grid: the ideal and the anti-ideal cell are the "
         "same, and TOPSIS cannot tell the cells apart."},
        {"scores for other criteria",
         [&] {
             CombinationMethod method = with(CombinationRule::WeightedProduct, {0.5, 0.5});
             method.scores = {"", "[R1] * 2", "[R2]"};
             return method;
         }(),
         2, "There are 2 criteria rasters but 3 scoring expressions."},
        {"a standardised criterion's ends from its raw values",
         [&] {
             // The ends stay empty, which would have the pass read them from the rasters. That
             // works for raw criteria, but a scoring expression moves the scores to another scale
             // than the raster's cells.
             CombinationMethod method = with(CombinationRule::Topsis, {0.5, 0.5});
             method.scores = {"", "fuzzy_linear_rising([R1], 0, 10)"};
             return method;
         }(),
         2,
         "TOPSIS cannot take a standardised criterion's best and worst score from its raster, which holds raw "
         "values; give every criterion's ends (a standardised criterion's are the ends of its scale)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            checkCombinationMethod(c.method, c.criteria);
            // ADD_FAILURE lets the remaining rows run, where FAIL would leave the test at the
            // first one.
            ADD_FAILURE() << "no refusal";
        } catch (const EngineError& error) {
            EXPECT_EQ(std::string(error.what()), c.message);
            EXPECT_EQ(error.category(), ErrorCategory::Usage);
        }
    }
    // The orness must lie strictly between 0 and 1: 0 would divide by zero, and 1 would give alpha
    // 0, which the check above refuses too. NaN is listed because it slips through range tests
    // written as "below 0 or above 1".
    for (const double orness : {0.0, 1.0, -0.5, static_cast<double>(NAN)}) {
        EXPECT_THROW(alphaOfOrness(orness), EngineError) << orness;
    }
}

// Three criteria of 5 x 4 cells of different types; the second has a no-data cell.
struct StudyRasters {
    // The paths in criteria lead into this folder, so the fixture has to live as long as its
    // rasters are in use.
    ScratchFolder folder;
    std::vector<BoundRaster> criteria;
    // The raw values as written, by criterion and then by cell, row after row; the tests compute
    // expected results from these without reading the inputs back.
    std::vector<std::vector<double>> cells;

    StudyRasters()
    {
        // The fractions stay in the Float32 criterion, and 3.25, 8.5 and 9.75 are exact in binary,
        // so the doubles here equal what the file holds.
        const std::vector<std::vector<double>> values = {
            {1, 5, 9, 2, 7, 3, 8, 4, 6, 1, 9, 2, 5, 3, 7, 0, 2, 8, 6, 4},
            {7, 2, 4, 9, 1, 6, 3, 8, 5, 2, 4, 7, 1, 9, 6, 3, 8, 2, 4, 5},
            {3.25, 8.5, 1, 5, 9, 2, 6, 1, 7, 8, 3, 5, 9, 2, 4, 7, 1, 6, 3, 9.75},
        };
        const std::vector<GDALDataType> types = {GDT_Byte, GDT_Int16, GDT_Float32};
        for (std::size_t k = 0; k < values.size(); ++k) {
            RasterSpec fixture;
            fixture.width = 5;
            fixture.height = 4;
            fixture.cells = values[k];
            fixture.type = types[k];
            if (k == 1) {
                // The other two criteria hold 9s as well, but declare no no-data value, so theirs
                // are ordinary scores.
                fixture.noData = 9; // cell 3 and cell 13
            }
            const std::string path = folder.file("criterion" + std::to_string(k) + ".tif");
            writeRaster(path, fixture);
            criteria.push_back({"R" + std::to_string(k), path});
            cells.push_back(values[k]);
        }
    }

    // readRaster() hands out doubles. A Float32 cell survives the trip to double and back
    // unchanged, so the floats returned here can be compared bit by bit.
    std::vector<float> resultCells(const std::string& path) const
    {
        std::vector<float> result;
        for (const double cell : readRaster(path).cells) {
            result.push_back(static_cast<float>(cell));
        }
        return result;
    }
};

// Sets the path alone and does not ask to overwrite, so callers give each result its own name.
OutputTarget fileOf(const std::string& path)
{
    OutputTarget target;
    target.path = path;
    return target;
}

TEST(CombinationPass, OrderedWeightedAverageAtAlphaOneIsTheWeightedSumBitForBit)
{
    const StudyRasters study;
    // AHP-like weights, as the weighted sum's expression writes them.
    const std::vector<double> weights = analysis::weightsAsWritten({0.6369688, 0.2582850, 0.1047462});
    const ExecuteResult sum = execute(analysis::weightedSumExpression(weights), study.criteria,
                                      fileOf(study.folder.file("sum.tif")));
    CombinationMethod method;
    method.rule = CombinationRule::OrderedWeightedAverage;
    method.alpha = alphaOfOrness(0.5);
    // Both passes must start from the same doubles. Weights that skipped the rounding of their
    // written form could differ from the expression's in the last digits and break the bitwise
    // comparison.
    method.weights = weights;
    const ExecuteResult owa = combineCriteria(method, study.criteria, fileOf(study.folder.file("owa.tif")));
    const std::vector<float> sumCells = study.resultCells(sum.path);
    const std::vector<float> owaCells = study.resultCells(owa.path);
    // Stops the test on a mismatch, since memcmp below reads as many floats from both buffers.
    ASSERT_EQ(sumCells.size(), owaCells.size());
    EXPECT_EQ(std::memcmp(sumCells.data(), owaCells.data(), sumCells.size() * sizeof(float)), 0);
    // 20 cells less the two where the second criterion is no-data.
    EXPECT_EQ(owa.statistics.validCells, 18u);
    EXPECT_EQ(owa.statistics.mean, sum.statistics.mean);
}

TEST(CombinationPass, WritesEachMethodsCellsWithNoDataWhereACriterionHasNone)
{
    const StudyRasters study;
    const std::vector<double> weights = {0.5, 0.3, 0.2};
    // TOPSIS's ends from the grid: each criterion's lowest and highest cell with a value.
    const std::vector<CriterionEnds> ends = {{0, 9}, {1, 8}, {1, 9.75}};
    // The highest raw number in this criterion is 9, but that is its no-data value, so the ends
    // must pass over it and stop at 8.
    EXPECT_EQ(criterionEnds(study.criteria)[1].best, 8);
    for (const CombinationRule rule :
         {CombinationRule::WeightedProduct, CombinationRule::OrderedWeightedAverage, CombinationRule::Topsis}) {
        SCOPED_TRACE(static_cast<int>(rule));
        CombinationMethod method;
        method.rule = rule;
        method.alpha = 2;
        method.weights = weights;
        const std::string path = study.folder.file("combined" + std::to_string(static_cast<int>(rule)) + ".tif");
        // The method still has no ends here, so under TOPSIS the pass has to find them in the
        // rasters. They are filled in only afterwards, for combineCell(), which sees one cell and
        // cannot find them itself.
        combineCriteria(method, study.criteria, fileOf(path), ExecuteOptions{2, {}});
        const std::vector<float> written = study.resultCells(path);
        method.ends = ends;
        std::vector<std::size_t> order(3);
        for (std::size_t c = 0; c < written.size(); ++c) {
            if (c == 3 || c == 13) {
                EXPECT_EQ(written[c], static_cast<float>(kOutputNoData)) << c;
                continue;
            }
            const double scores[3] = {study.cells[0][c], study.cells[1][c], study.cells[2][c]};
            // Both sides round the double result to Float32 once, so exact equality is fair. Cell
            // 15 also takes a score of 0 through each rule.
            EXPECT_EQ(written[c], static_cast<float>(combineCell(method, scores, order.data()))) << c;
        }
    }
}

TEST(CombinationPass, OrderedWeightedAverageRanksTiedScoresAsEachCellAlone)
{
    // Cells where two, three or all four criteria share a score, beside cells without ties,
    // under unequal weights: the pass ranks them as combineCell() does, to the bit.
    const std::vector<std::vector<double>> values = {
        {0.5, 0.5, 0.25, 1, 0.75, 0, 0.5, 0.125},
        {0.5, 0.25, 0.25, 1, 0.5, 0, 0.5, 0.375},
        {0.25, 0.5, 0.25, 1, 0.25, 1, 0.75, 0.625},
        {0.75, 0.125, 0.5, 1, 0.5, 0, 0.5, 0.875},
    };
    const ScratchFolder folder;
    std::vector<BoundRaster> criteria;
    for (std::size_t k = 0; k < values.size(); ++k) {
        RasterSpec fixture;
        fixture.width = 4;
        fixture.height = 2;
        fixture.type = GDT_Float32;
        fixture.cells = values[k];
        criteria.push_back({"R" + std::to_string(k), folder.file("criterion" + std::to_string(k) + ".tif")});
        writeRaster(criteria.back().path, fixture);
    }
    // One alpha on each side of 1, where a criterion's share of the result depends on its rank.
    for (const double alpha : {0.5, 2.0}) {
        SCOPED_TRACE(alpha);
        CombinationMethod method;
        method.rule = CombinationRule::OrderedWeightedAverage;
        method.alpha = alpha;
        // Unequal weights make the order among ties visible in the rounding. In cell 0 at alpha 2,
        // the two scores of 0.5 weigh 0.4 and 0.1: ranked one way they get 0.32 and 0.13, the
        // other way 0.05 and 0.40. Both add up to 0.45 on paper, but the doubles may differ in the
        // last bit.
        method.weights = {0.4, 0.1, 0.3, 0.2};
        const std::string path = folder.file("owa.tif");
        OutputTarget target = fileOf(path);
        // Both alphas write to the same path, so the second run has to replace the first one's
        // file.
        target.overwrite = true;
        combineCriteria(method, criteria, target, ExecuteOptions{1, {}});
        const std::vector<double> written = readRaster(path).cells;
        std::vector<std::size_t> order(values.size());
        for (std::size_t c = 0; c < written.size(); ++c) {
            const double scores[4] = {values[0][c], values[1][c], values[2][c], values[3][c]};
            // The inner cast rounds as the file does; without it an unrounded double would be
            // compared with a Float32 cell.
            EXPECT_EQ(written[c], static_cast<double>(static_cast<float>(combineCell(method, scores, order.data()))))
                << c;
        }
    }
}

// The study's exclusion rules inside the pass: a rule on a criterion tests its raw cells (a
// standardised criterion's raster holds raw values), a rule on another raster reads it beside
// the criteria; excluded cells are no-data, and every other cell keeps the bits of the pass
// without exclusions, under every method and the weighted sum's expression.
TEST(CombinationPass, ExclusionsLeaveOutCellsByTheirRawValuesAndKeepTheOthersBits)
{
    const StudyRasters study;
    RasterSpec water;
    water.width = 5;
    water.height = 4;
    water.type = GDT_Byte;
    water.cells = std::vector<double>(20, 0);
    water.cells[0] = water.cells[19] = 1;
    writeRaster(study.folder.file("water.tif"), water);
    std::vector<ExclusionRule> rules(3);
    rules[0].raster = study.criteria[0];
    // The bound itself stays in: cell 14 holds exactly 7 and is not among the excluded cells.
    // Tested against the standardised scores, which reach 0.9 at most, this rule would exclude
    // nothing.
    rules[0].above = 7; // cells 2, 6, 10, 17: a score of 0.8 and above once standardised
    rules[1].raster = study.criteria[1];
    rules[1].values = {1, 9}; // cells 4 and 12; 9 is criterion 1's no-data and excludes nothing
    rules[2].raster = {"", study.folder.file("water.tif")};
    rules[2].values = {1}; // cells 0 and 19
    // The union of the three rules. Cells 3 and 13 are absent because they are no-data even
    // without exclusions.
    const std::vector<std::size_t> excluded = {0, 2, 4, 6, 10, 12, 17, 19};
    const std::vector<double> weights = {0.5, 0.3, 0.2};
    // Shorter than the list of criteria, which the pass accepts; only a list longer than that is
    // among the refusals tested above.
    const std::vector<std::string> scores = {"[R0] * 0.1"};

    // Runs the same write twice, without and with the rules, and takes the plain result as the
    // expected value of each cell kept. The label goes into the file names, so it has to differ
    // from call to call.
    const auto compare = [&](const std::string& what, const std::function<void(const std::string&, bool)>& write) {
        SCOPED_TRACE(what);
        write(study.folder.file(what + "_plain.tif"), false);
        write(study.folder.file(what + "_excluded.tif"), true);
        const std::vector<float> plain = study.resultCells(study.folder.file(what + "_plain.tif"));
        const std::vector<float> left = study.resultCells(study.folder.file(what + "_excluded.tif"));
        for (std::size_t c = 0; c < plain.size(); ++c) {
            const bool out = std::find(excluded.begin(), excluded.end(), c) != excluded.end();
            const float expected = out ? static_cast<float>(kOutputNoData) : plain[c];
            // Compares bits, so even a last-digit change in a cell that was kept shows up.
            EXPECT_EQ(std::memcmp(&left[c], &expected, sizeof(float)), 0) << "cell " << c;
        }
        EXPECT_EQ(plain[3], static_cast<float>(kOutputNoData));
    };
    for (const CombinationRule rule :
         {CombinationRule::WeightedProduct, CombinationRule::OrderedWeightedAverage, CombinationRule::Topsis}) {
        CombinationMethod method;
        method.rule = rule;
        method.alpha = 2;
        method.weights = weights;
        method.scores = scores;
        // TOPSIS needs explicit ends here because the first criterion is standardised. Its pair is
        // on the scale of the scores, 0 to 1, while the other two are in raw units.
        method.ends = {{0, 1}, {1, 8}, {1, 9.75}};
        compare("method" + std::to_string(static_cast<int>(rule)), [&](const std::string& path, bool excluding) {
            combineCriteria(method, study.criteria, fileOf(path), ExecuteOptions{2, {}},
                            excluding ? rules : std::vector<ExclusionRule>{});
        });
    }
    // The scaling is part of the expression's text here, while the rules are handed over
    // separately and must still see the raw cells.
    const std::string sum = analysis::weightedSumExpression(weights, {"[R0] * 0.1", "", ""});
    compare("weighted sum", [&](const std::string& path, bool excluding) {
        executeExcluding(sum, study.criteria, excluding ? rules : std::vector<ExclusionRule>{}, fileOf(path));
    });
}

} // namespace
} // namespace tavimo::algebra
