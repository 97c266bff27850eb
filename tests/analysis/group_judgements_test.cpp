/*
 * Checks how several people's pairwise comparison matrices become one group matrix, and how well a
 * matrix agrees with a set of weights. aggregateJudgements raises each person's entry to that
 * person's share of the total weight and multiplies the results; weightShares gives such shares on
 * their own. The compatibility measure and the row geometric means are tested against consistent
 * matrices, whose entries are exact ratios of known weights. Expected values are small enough to
 * work out by hand, and most comparisons allow for rounding.
 */
#include "analysis/group_judgements.h"

#include "core/saaty_matrices.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavimo::analysis {
namespace {

using core::testing::matrixOf;

// The reciprocal of a weighted geometric mean is the mean of the reciprocals, so the entries
// mirrored across the diagonal still multiply to 1. An arithmetic mean wouldn't keep this.
TEST(GroupJudgements, WeightedGeometricMeanOfEachJudgementKeepsReciprocity)
{
    // Weights 1 and 3 become the exponents 1/4 and 3/4.
    const std::vector<PersonJudgements> people{
        {"Ann", 1, matrixOf({{1, 9, 2}, {1.0 / 9, 1, 1.0 / 4}, {0.5, 4, 1}})},
        {"Bo", 3, matrixOf({{1, 1, 1.0 / 2}, {1, 1, 4}, {2, 1.0 / 4, 1}})},
    };
    const core::Matrix group = aggregateJudgements(people);
    // 9^(1/4) · 1^(3/4), 2^(1/4) · (1/2)^(3/4), (1/4)^(1/4) · 4^(3/4)
    EXPECT_NEAR(group(0, 1), std::pow(9, 0.25), 1e-12);
    EXPECT_NEAR(group(0, 2), std::pow(2, 0.25) * std::pow(0.5, 0.75), 1e-12);
    EXPECT_NEAR(group(1, 2), std::pow(0.25, 0.25) * std::pow(4, 0.75), 1e-12);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(group(i, i), 1);
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(group(i, j) * group(j, i), 1, 1e-15);
    }
}

// Weights count by their ratio only: a sum past the largest double, or weights whose
// products fall below the smallest, give the same group as 3 : 1.
TEST(GroupJudgements, WeightsAtTheEdgesOfTheDoublesGiveTheSameGroup)
{
    const core::Matrix ann = matrixOf({{1, 8}, {1.0 / 8, 1}});
    const core::Matrix bo = matrixOf({{1, 0.5}, {2, 1}});
    // The shares are 3/4 and 1/4, so the entry is 8^(3/4) · 0.5^(1/4) = 2^(9/4) · 2^(-1/4) = 4.
    const core::Matrix reference = aggregateJudgements({{"Ann", 3, ann}, {"Bo", 1, bo}});
    EXPECT_NEAR(reference(0, 1), 4, 1e-14);
    // 1.5e308 + 5e307 is past the largest double. 1.5e-323 and 5e-324 are three times and once the
    // smallest positive one. The sum of 1.2e308 and 4e307 still fits, but 1.2e308 times ln 8,
    // about 2.08, doesn't.
    for (const auto& [annWeight, boWeight] : {std::pair{1.5e308, 5e307}, std::pair{1.5e-323, 5e-324},
                                              std::pair{1.2e308, 4e307}, std::pair{3e-310, 1e-310}}) {
        SCOPED_TRACE(std::to_string(annWeight) + " : " + std::to_string(boWeight));
        const core::Matrix group = aggregateJudgements({{"Ann", annWeight, ann}, {"Bo", boWeight, bo}});
        EXPECT_NEAR(group(0, 1), reference(0, 1), 1e-14);
        EXPECT_NEAR(group(1, 0), reference(1, 0), 1e-14);
        const std::vector<double> shares = weightShares({annWeight, boWeight});
        EXPECT_NEAR(shares[0], 0.75, 1e-15);
        EXPECT_NEAR(shares[1], 0.25, 1e-15);
    }
    // Two people of the largest weight each: equal shares, not a sum of infinity.
    EXPECT_EQ(weightShares({1.7976931348623157e308, 1.7976931348623157e308}), (std::vector<double>{0.5, 0.5}));
    // This is the smallest positive double: dividing it by 4 before summing would round to zero
    // and lose every share.
    EXPECT_EQ(weightShares({5e-324, 5e-324, 5e-324, 5e-324}), (std::vector<double>{0.25, 0.25, 0.25, 0.25}));
}

TEST(GroupJudgements, OnePersonIsTheGroup)
{
    // The single weight of 2 becomes a share of 1, so its size has no effect.
    const core::Matrix matrix = matrixOf({{1, 3, 5}, {1.0 / 3, 1, 2}, {0.2, 0.5, 1}});
    const core::Matrix group = aggregateJudgements({{"Ann", 2, matrix}});
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(group(i, j), matrix(i, j), 1e-15);
}

TEST(GroupJudgements, RefusesWhatCannotBeCombined)
{
    const core::Matrix three = matrixOf({{1, 3, 5}, {1.0 / 3, 1, 2}, {0.2, 0.5, 1}});
    const core::Matrix two = matrixOf({{1, 3}, {1.0 / 3, 1}});
    // The first person sets the group's order, so in "orders" it is Bo who is named. NaN has a row
    // of its own because it compares false with everything, and a test for "zero or less" would
    // let it pass.
    const struct {
        const char* name;
        std::vector<PersonJudgements> people;
        const char* message;
    } rows[] = {
        {"nobody", {}, "A group needs at least one person's judgements."},
        {"orders",
         {{"Ann", 1, three}, {"Bo", 1, two}},
         "The judgements of Bo are of order 2, the group's of order 3; every person judges the same criteria."},
        {"weight", {{"Ann", 1, three}, {"Bo", 0, three}}, "The weight of Bo must be a positive number."},
        {"not a number", {{"Ann", NAN, three}}, "The weight of Ann must be a positive number."},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            aggregateJudgements(row.people);
            // ADD_FAILURE doesn't leave the test, so the remaining rows still run.
            ADD_FAILURE() << "no refusal";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
}

TEST(GroupJudgements, CompatibilityIsZeroForAgreementAndGrowsWithDisagreement)
{
    // These are 4, 2 and 1 divided by their sum of 7, the same ratios the matrix below is built
    // from, so each entry agrees with its weights and has a logarithmic error of 0.
    const std::vector<double> weights{4.0 / 7, 2.0 / 7, 1.0 / 7};
    const core::Matrix agreeing = core::testing::consistentMatrix(core::testing::vectorOf({4, 2, 1}));
    EXPECT_NEAR(geometricCompatibility(agreeing, weights), 0, 1e-15);
    // One pair off by a factor e: ln² = 1 over one pair of (n-1)(n-2)/2 = 1.
    core::Matrix oneOff = agreeing;
    oneOff(0, 1) *= std::exp(1.0);
    // The mirrored entry has to follow, or the matrix would no longer be reciprocal.
    oneOff(1, 0) = 1 / oneOff(0, 1);
    EXPECT_NEAR(geometricCompatibility(oneOff, weights), 1, 1e-12);
    EXPECT_DOUBLE_EQ(compatibilityThreshold(3), 0.31);
    EXPECT_DOUBLE_EQ(compatibilityThreshold(4), 0.35);
    EXPECT_DOUBLE_EQ(compatibilityThreshold(12), 0.37);
}

TEST(GroupJudgements, RowGeometricMeansOfAConsistentMatrixAreItsWeights)
{
    // Row i of a consistent matrix holds w_i / w_j, so its geometric mean is w_i over a constant
    // common to all rows. Normalising removes that constant: 4, 2, 1, 1 over 8.
    const auto weights = rowGeometricMeanWeights(
        core::testing::consistentMatrix(core::testing::vectorOf({4, 2, 1, 1})));
    const double expected[] = {0.5, 0.25, 0.125, 0.125};
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(weights[static_cast<std::size_t>(i)], expected[i], 1e-15);
}

} // namespace
} // namespace tavimo::analysis
