/*
 * Checks the sampling of AHP weights from the random generator up to the summary. perturbedMatrix
 * moves the judgements of a base matrix along the Saaty scale, drawWeightSamples turns such
 * matrices into weight vectors, and summariseWeightSamples reduces the vectors to means,
 * percentiles, covariance and rank changes. A sample depends only on the base matrix, the options
 * and its own number, so a test can redraw sample s alone and compare it exactly with the drawn
 * set. The statistical checks use fixed seeds, so their outcome repeats from run to run.
 */
#include "core/ahp.h"
#include "core/portable_random.h"
#include "core/saaty_scale.h"
#include "analysis/weight_sampling.h"
#include "tests/core/saaty_matrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tavimo::analysis {
namespace {

using namespace core;

using core::testing::matrixOf;
using core::testing::randomSaatyMatrix;

// A reciprocal matrix, 3 against 1/3 and so on, in which the first criterion leads clearly and the
// third comes last.
Matrix threeCriteria()
{
    return matrixOf({{1, 3, 5}, {1.0 / 3, 1, 2}, {1.0 / 5, 1.0 / 2, 1}});
}

// The matrix comes by value, so CalcAhpWeights works on a copy and the caller can use its own
// matrix again. The result vector holds more than the weights, so weightIndex finds each one, and
// they are returned in the order of the criteria.
std::vector<double> weightsOf(Matrix matrix)
{
    Vector result;
    CalcAhpWeights(matrix, result);
    std::vector<double> weights;
    for (int i = 0; i < matrix.rows(); ++i) {
        weights.push_back(result(weightIndex(matrix.rows(), i)));
    }
    return weights;
}

TEST(Pcg32Test, GivesTheReferenceGeneratorsNumbers)
{
    // The first outputs of PCG's reference demo, seeded with 42 on stream 54.
    Pcg32 random(42, 54);
    const std::vector<std::uint32_t> expected = {0xa15c02b7, 0x7b47f409, 0xba1d3330,
                                                 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (const std::uint32_t value : expected) {
        EXPECT_EQ(random.next(), value);
    }
}

TEST(Pcg32Test, DrawsBelowABoundWithEveryValueEquallyOften)
{
    Pcg32 random(7, 0);
    std::map<std::uint32_t, int> seen;
    for (int i = 0; i < 30000; ++i) {
        ++seen[random.below(3)];
    }
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [value, count] : seen) {
        SCOPED_TRACE(value);
        // Each value is expected 30000 / 3 = 10000 times with a standard deviation of about 82, so
        // 400 allows nearly five of them.
        EXPECT_NEAR(count, 10000, 400);
    }
}

TEST(SaatyScaleTest, MapsJudgementsToStepsAndBack)
{
    struct Row {
        double judgement;
        int step;
    };
    // Step 8 is the judgement 1, with 2 to 9 on steps 9 to 16 and 1/2 to 1/9 on steps 7 down to 0.
    // Judgements between two steps go to the nearer one, 2.4 to 2 and 2.6 to 3, and those beyond 9
    // or 1/9 go to the end of the scale.
    const std::vector<Row> rows = {
        {1.0 / 9, 0}, {1.0 / 2, 7}, {1, 8}, {2, 9}, {9, 16}, {2.4, 9}, {2.6, 10}, {12, 16}, {1.0 / 20, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.judgement);
        EXPECT_EQ(saatyStep(row.judgement), row.step);
    }
    for (int step = 0; step < kSaatyScaleSteps; ++step) {
        EXPECT_EQ(saatyStep(saatyJudgement(step)), step);
    }
    // Steps outside 0 to 16 are clamped in this direction too.
    EXPECT_EQ(saatyJudgement(-3), 1.0 / 9);
    EXPECT_EQ(saatyJudgement(20), 9.0);
}

TEST(PerturbedMatrixTest, MovesEveryJudgementAtMostSpreadStepsAndKeepsItReciprocal)
{
    std::mt19937 random(11);
    const Matrix base = randomSaatyMatrix(6, random);
    const WeightSamplingOptions options{.samples = 200, .spread = 2, .seed = 5};
    for (std::uint64_t s = 0; s < 200; ++s) {
        const Matrix sample = perturbedMatrix(base, options, s);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(sample(i, i), 1.0);
            for (int j = i + 1; j < 6; ++j) {
                // The move is counted in steps because the judgements are unevenly spaced: 1/2 to
                // 1 and 1 to 2 are one step each. Clamping at an end of the scale can only make a
                // move shorter.
                const int moved = saatyStep(sample(i, j)) - saatyStep(base(i, j));
                EXPECT_LE(std::abs(moved), 2);
                // Exact equality holds only when the lower cell is computed from the upper one;
                // moving both cells independently would break the reciprocity.
                EXPECT_EQ(sample(j, i), 1 / sample(i, j));
            }
        }
    }
}

TEST(PerturbedMatrixTest, ClampsAtTheEndsOfTheScale)
{
    // A judgement of 9 moved by -2..2 steps gives 7, 8 or 9, and 9 three times in five.
    const Matrix base = matrixOf({{1, 9}, {1.0 / 9, 1}});
    const WeightSamplingOptions options{.samples = 5000, .spread = 2, .seed = 3};
    std::map<double, int> seen;
    for (std::uint64_t s = 0; s < 5000; ++s) {
        ++seen[perturbedMatrix(base, options, s)(0, 1)];
    }
    // Doubles can serve as map keys because the sampled judgements are exact scale values, here 7,
    // 8 and 9.
    ASSERT_EQ(seen.size(), 3u);
    // Five equally likely moves over 5000 samples give 1000 each; the moves 0, +1 and +2 all end
    // at 9 and make the 3000.
    EXPECT_NEAR(seen[7.0], 1000, 150);
    EXPECT_NEAR(seen[8.0], 1000, 150);
    EXPECT_NEAR(seen[9.0], 3000, 150);
}

TEST(DrawWeightSamplesTest, GivesTheSameBitsOnOneOrSixteenThreads)
{
    std::mt19937 random(4);
    const Matrix base = randomSaatyMatrix(8, random);
    WeightSamplingOptions options{.samples = 300, .spread = 1, .seed = 2026};
    options.threads = 1;
    const WeightSamples one = drawWeightSamples(base, options);
    options.threads = 16;
    const WeightSamples sixteen = drawWeightSamples(base, options);
    ASSERT_EQ(one.weights.size(), sixteen.weights.size());
    EXPECT_EQ(one.failed, sixteen.failed);
    for (std::size_t s = 0; s < one.weights.size(); ++s) {
        // Comparing bytes is stricter than ==, which would accept 0.0 for -0.0. Each vector holds
        // 8 doubles, one per criterion.
        ASSERT_EQ(std::memcmp(one.weights[s].data(), sixteen.weights[s].data(), 8 * sizeof(double)), 0) << s;
    }
    options.seed = 2027;
    const WeightSamples other = drawWeightSamples(base, options);
    // Without this, a sampler that ignored its seed would pass the comparison above.
    EXPECT_NE(other.weights.front(), one.weights.front());
}

// A host's cancel flag is read on the calling thread only, and stops the drawing soon: on
// one thread or many, cancelled after a few questions, the sampling throws instead of
// drawing every sample.
TEST(DrawWeightSamplesTest, StopsWhenCancelledAskingOnTheCallingThreadOnly)
{
    std::mt19937 random(4);
    const Matrix base = randomSaatyMatrix(8, random);
    for (const unsigned threads : {1U, 8U}) {
        SCOPED_TRACE(threads);
        WeightSamplingOptions options{.samples = 100000, .spread = 1, .seed = 3};
        options.threads = threads;
        const std::thread::id caller = std::this_thread::get_id();
        int asked = 0;
        bool elsewhere = false;
        // The counter and the flag are plain variables without a lock, which is sound only while
        // the calling thread alone asks. The answer is true just once, at the fifth question, so
        // the sampling has to remember it and must not ask again.
        options.cancelled = [&] {
            elsewhere = elsewhere || std::this_thread::get_id() != caller;
            return ++asked == 5;
        };
        EXPECT_THROW(drawWeightSamples(base, options), SamplingCancelled);
        EXPECT_EQ(asked, 5);
        EXPECT_FALSE(elsewhere);
    }
}

TEST(DrawWeightSamplesTest, EverySampleHasTheWeightsOfItsMatrix)
{
    const Matrix base = threeCriteria();
    const WeightSamplingOptions options{.samples = 20, .spread = 1, .seed = 9};
    const WeightSamples samples = drawWeightSamples(base, options);
    // With no failed sample the 20 vectors line up with the sample numbers, which the loop below
    // relies on.
    ASSERT_EQ(samples.failed, 0);
    ASSERT_EQ(samples.weights.size(), 20u);
    for (std::uint64_t s = 0; s < 20; ++s) {
        EXPECT_EQ(samples.weights[s], weightsOf(perturbedMatrix(base, options, s)));
    }
}

TEST(PeopleWeightSamplesTest, EveryPersonsMatrixGivesOneSample)
{
    const Matrix first = threeCriteria();
    // This person holds the first two criteria equal and each three times as important as the
    // third, which gives 3/7, 3/7 and 1/7.
    const Matrix second = matrixOf({{1, 1, 3}, {1, 1, 3}, {1.0 / 3, 1.0 / 3, 1}});
    const WeightSamples samples = peopleWeightSamples({first, second});
    ASSERT_EQ(samples.weights.size(), 2u);
    EXPECT_EQ(samples.weights[0], weightsOf(first));
    EXPECT_EQ(samples.weights[1], weightsOf(second));
    try {
        // One person makes one sample, too few for a spread, so the call must throw; reaching the
        // next line is the failure.
        peopleWeightSamples({first});
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "The group's own judgements make 1 sample; at least 2 people are needed.");
    }
}

TEST(SummariseWeightSamplesTest, NoSpreadLeavesTheWeightsWhereTheyAre)
{
    const Matrix base = threeCriteria();
    const std::vector<double> weights = weightsOf(base);
    const WeightSamplingOptions options{.samples = 50, .spread = 0, .seed = 1};
    // With a spread of 0 all 50 matrices equal the base, so the percentiles fall on the weights
    // themselves and no rank can change.
    const WeightUncertainty summary = summariseWeightSamples(drawWeightSamples(base, options), weights);
    ASSERT_EQ(summary.criteria.size(), 3u);
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(summary.criteria[k].mean, weights[k], 1e-14); // a sum of 50 equal values, over 50
        EXPECT_DOUBLE_EQ(summary.criteria[k].low, weights[k]);
        EXPECT_DOUBLE_EQ(summary.criteria[k].high, weights[k]);
        EXPECT_EQ(summary.criteria[k].rankChanges, 0.0);
    }
    for (const double value : summary.covariance) {
        // The mean may differ from the weights by rounding, and that tiny difference enters the
        // covariance squared, hence the very small bound.
        EXPECT_NEAR(value, 0.0, 1e-30);
    }
}

TEST(SummariseWeightSamplesTest, HandCheckedPercentilesCovarianceAndRankChanges)
{
    WeightSamples samples;
    samples.criteria = 2;
    // Eleven samples: the first weight 0.40, 0.42, ..., 0.60; criterion 0 leads when above 0.5.
    for (int s = 0; s <= 10; ++s) {
        const double first = 0.40 + 0.02 * s;
        samples.weights.push_back({first, 1 - first});
    }
    const WeightUncertainty summary = summariseWeightSamples(samples, {0.55, 0.45});
    EXPECT_NEAR(summary.criteria[0].mean, 0.50, 1e-12);
    EXPECT_NEAR(summary.criteria[0].low, 0.41, 1e-12); // rank 0.5 between 0.40 and 0.42
    // Rank 9.5 of the ranks 0 to 10 lies halfway between 0.58 and 0.60.
    EXPECT_NEAR(summary.criteria[0].high, 0.59, 1e-12);
    EXPECT_NEAR(summary.criteria[1].low, 0.41, 1e-12);
    // 0.40 .. 0.50 put criterion 0 second (0.50 ties and goes by order: first): 5 of 11.
    EXPECT_NEAR(summary.criteria[0].rankChanges, 5.0 / 11, 1e-12);
    // With two criteria, one cannot change its rank without the other, so both shares are equal.
    EXPECT_NEAR(summary.criteria[1].rankChanges, 5.0 / 11, 1e-12);
    // Variance of 0.40..0.60 in steps of 0.02: 0.02^2 * 11 (11^2 - 1) / 12 / 10 = 0.0044.
    EXPECT_NEAR(summary.covariance[0], 0.0044, 1e-12);
    // The two weights add up to 1, so one falls by what the other gains and their covariance is
    // the variance with its sign turned.
    EXPECT_NEAR(summary.covariance[1], -0.0044, 1e-12);
}

TEST(WeightSamplingErrorsTest, SayWhatIsWrong)
{
    const Matrix base = threeCriteria();
    struct Row {
        WeightSamplingOptions options;
        std::string message;
    };
    const std::vector<Row> rows = {
        {{.samples = 1}, "Weight sampling needs at least 2 samples, not 1."},
        {{.samples = 10, .spread = -1}, "The spread of the judgements is a number of scale steps, 0 or more, not -1."},
    };
    for (const Row& row : rows) {
        try {
            drawWeightSamples(base, row.options);
            ADD_FAILURE() << row.message;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(error.what(), row.message);
        }
    }
    // No vectors and 4 failures must read as 0 of 4, so the failed samples count towards the total
    // in the message.
    WeightSamples none;
    none.criteria = 3;
    none.failed = 4;
    try {
        summariseWeightSamples(none, {0.3, 0.3, 0.4});
        ADD_FAILURE();
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(),
                     "Only 0 of the 4 weight samples could be computed; at least 2 are needed. Try a smaller spread.");
    }
}

} // namespace
} // namespace tavimo::analysis
