#include "analysis/consistency_guidance.h"

#include "core/saaty_matrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace tavimo::analysis {
namespace {

using core::testing::matrixOf;

std::string fixedText(double value, int decimals)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// Saaty's house-buying example: size, bus, neighbourhood, age, yard, modern facilities,
// general condition, financing; λmax 9.669, CR 0.169.
core::Matrix houseBuying()
{
    const double t = 1.0 / 3, q = 1.0 / 4, f = 1.0 / 5, s = 1.0 / 6, v = 1.0 / 7, e = 1.0 / 8;
    return matrixOf({{1, 5, 3, 7, 6, 6, t, q},
                     {f, 1, t, 5, 3, 3, f, v},
                     {t, 3, 1, 6, 3, 4, 6, f},
                     {v, f, s, 1, t, q, v, e},
                     {s, t, t, 3, 1, 0.5, f, s},
                     {s, t, q, 4, 2, 1, f, s},
                     {3, 5, s, 7, 5, 5, 1, 0.5},
                     {4, 7, 5, 8, 6, 6, 2, 1}});
}

core::Matrix applied(core::Matrix matrix, const std::vector<JudgementChange>& changes)
{
    for (const auto& change : changes)
        matrix = withJudgement(matrix, change.row, change.col, change.to);
    return matrix;
}

// An inconsistent matrix of order 3: 2 over 3 and 3 over 1, but 1 over 2 by 5.
core::Matrix cycle3()
{
    return matrixOf({{1, 1.0 / 5, 3}, {5, 1, 1.0 / 3}, {1.0 / 3, 3, 1}});
}

// Mildly inconsistent: one judgement off the consistent weights 4 : 2 : 1 : 1.
core::Matrix oneOff4()
{
    return matrixOf({{1, 2, 4, 1.0 / 2}, {1.0 / 2, 1, 2, 2}, {1.0 / 4, 1.0 / 2, 1, 1}, {2, 1.0 / 2, 1, 1}});
}

struct GuidanceCase {
    const char* name;
    core::Matrix matrix;
};

std::vector<GuidanceCase> guidanceCases()
{
    return {{"house buying", houseBuying()}, {"cycle of three", cycle3()}, {"one judgement off", oneOff4()}};
}

// Every suggestion lowers CR, best first; the first reaches the limit or the sequence does;
// every CR reported is the one CalcAhpWeights gives after the change.
TEST(ConsistencyGuidance, SuggestionsLowerTheRatioAndTheSequenceReachesTheLimit)
{
    for (const auto& row : guidanceCases()) {
        SCOPED_TRACE(row.name);
        const auto guidance = findConsistencyGuidance(row.matrix);
        ASSERT_GT(guidance.cr, kConsistencyRatioLimit);
        ASSERT_FALSE(guidance.suggestions.empty());
        EXPECT_LE(guidance.suggestions.size(), 3u);
        for (std::size_t k = 0; k < guidance.suggestions.size(); ++k) {
            const auto& change = guidance.suggestions[k];
            EXPECT_LT(change.row, change.col);
            EXPECT_DOUBLE_EQ(change.from, row.matrix(change.row, change.col));
            EXPECT_LT(change.cr, guidance.cr);
            EXPECT_DOUBLE_EQ(change.cr, exactConsistencyRatio(applied(row.matrix, {change})));
            // Three judgements to look at, not three values for one of them.
            for (std::size_t earlier = 0; earlier < k; ++earlier) {
                const auto& other = guidance.suggestions[earlier];
                EXPECT_LE(other.cr, change.cr);
                EXPECT_FALSE(other.row == change.row && other.col == change.col);
            }
        }
        if (guidance.suggestions.front().cr > kConsistencyRatioLimit) {
            ASSERT_FALSE(guidance.sequence.empty());
            EXPECT_LE(guidance.sequence.size(), 5u);
            EXPECT_LE(guidance.sequence.back().cr, kConsistencyRatioLimit);
            EXPECT_DOUBLE_EQ(guidance.sequence.back().cr,
                             exactConsistencyRatio(applied(row.matrix, guidance.sequence)));
        } else {
            EXPECT_TRUE(guidance.sequence.empty());
        }
    }
}

TEST(ConsistencyGuidance, HouseBuyingMatrixComesBelowTheLimit)
{
    const auto guidance = findConsistencyGuidance(houseBuying());
    EXPECT_NEAR(guidance.cr, 0.169, 0.0005);
    const auto& best = guidance.suggestions.front();
    const double after = best.cr <= kConsistencyRatioLimit ? best.cr : guidance.sequence.back().cr;
    EXPECT_LT(after, kConsistencyRatioLimit);
    // Neighbourhood over general condition by 6 contradicts general condition's lead over
    // size, which leads neighbourhood: the judgement every reading of the example points at.
    EXPECT_EQ(best.row, 2);
    EXPECT_EQ(best.col, 6);
}

TEST(ConsistencyGuidance, ConsistentOrSmallMatricesGetNoAdvice)
{
    const core::Matrix consistent = core::testing::consistentMatrix(core::testing::vectorOf({4, 2, 1}));
    const core::Matrix two = matrixOf({{1, 9}, {1.0 / 9, 1}});
    for (const core::Matrix* matrix : {&consistent, &two}) {
        const auto guidance = findConsistencyGuidance(*matrix);
        EXPECT_TRUE(guidance.suggestions.empty());
        EXPECT_TRUE(guidance.sequence.empty());
    }
}

// The scale value nearest to a ratio, on the log scale, within 1/9 .. 9.
double nearestScaleValue(double ratio)
{
    double best = 1;
    for (const double value : saatyScaleValues())
        if (std::abs(std::log(value / ratio)) < std::abs(std::log(best / ratio)))
            best = value;
    return best;
}

// A matrix an analyst could have given: judgements rounded from hidden weights (CR <= 0.1),
// then `spoiled` of them replaced by random scale values, CR between 0.1 and 0.5. Changing
// those back reaches the limit, so a sequence of at most `spoiled` changes exists.
core::Matrix spoiledMatrix(int n, int spoiled, std::mt19937& random)
{
    std::uniform_real_distribution<double> weight(1, 9);
    std::uniform_int_distribution<int> index(0, n - 1);
    for (;;) {
        std::vector<double> w(static_cast<std::size_t>(n));
        for (double& x : w)
            x = weight(random);
        core::Matrix matrix(n, n);
        for (int i = 0; i < n; ++i) {
            matrix(i, i) = 1;
            for (int j = i + 1; j < n; ++j) {
                matrix(i, j) = nearestScaleValue(w[static_cast<std::size_t>(i)] / w[static_cast<std::size_t>(j)]);
                matrix(j, i) = 1 / matrix(i, j);
            }
        }
        if (exactConsistencyRatio(matrix) > kConsistencyRatioLimit)
            continue;
        for (int k = 0; k < spoiled; ++k) {
            int i = index(random), j = index(random);
            while (j == i)
                j = index(random);
            matrix = withJudgement(matrix, i, j, core::testing::randomJudgement(random));
        }
        const double cr = exactConsistencyRatio(matrix);
        if (cr > kConsistencyRatioLimit && cr <= 0.5)
            return matrix;
    }
}

// Orders 3 to 12 with one to five judgements spoiled: the first suggestion always lowers CR,
// and the suggestions reach the limit, by one change or by the sequence.
TEST(ConsistencyGuidance, SpoiledMatricesOfOrdersThreeToTwelveComeBackBelowTheLimit)
{
    std::mt19937 random(14);
    int missed = 0;
    int tried = 0;
    for (int n = 3; n <= 12; ++n) {
        for (int spoiled = 1; spoiled <= 5; ++spoiled) {
            const core::Matrix matrix = spoiledMatrix(n, spoiled, random);
            const double cr = exactConsistencyRatio(matrix);
            SCOPED_TRACE("order " + std::to_string(n) + ", " + std::to_string(spoiled) + " spoiled, CR " +
                         std::to_string(cr));
            const auto guidance = findConsistencyGuidance(matrix);
            ASSERT_FALSE(guidance.suggestions.empty());
            EXPECT_LT(exactConsistencyRatio(applied(matrix, {guidance.suggestions.front()})), cr);
            ++tried;
            if (guidance.suggestions.front().cr > kConsistencyRatioLimit && guidance.sequence.empty())
                ++missed;
        }
    }
    EXPECT_EQ(missed, 0) << "of " << tried;
}

TEST(ConsistencyGuidance, PowerIterationAgreesWithTheEigenvalueRoutine)
{
    const core::Matrix matrix = houseBuying();
    const double lambda = powerIterationLambdaMax(matrix);
    const double cr = (lambda - 8) / 7 / 1.41;
    EXPECT_NEAR(cr, exactConsistencyRatio(matrix), 1e-9);
}

TEST(ConsistencyGuidance, JudgementTextsAsTheAnalystWritesThem)
{
    const struct {
        double value;
        const char* text;
    } rows[] = {{5, "5"},        {1, "1"},     {1.0 / 3, "1/3"}, {0.3333, "1/3"}, {0.1429, "1/7"},
                {0.1111, "1/9"}, {2.5, "2.5"}, {0.4, "0.4"},     {0.35, "0.35"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(judgementText(row.value, fixedText), row.text);
    }
    const auto comma = [](double value, int decimals) {
        std::string text = fixedText(value, decimals);
        for (char& c : text)
            if (c == '.')
                c = ',';
        return text;
    };
    EXPECT_EQ(judgementText(2.5, comma), "2,5");
    EXPECT_EQ(judgementText(2, comma), "2");
}

TEST(ConsistencyGuidance, ChangeTextNamesThePairTheValuesAndBothRatios)
{
    const JudgementChange change{0, 1, 5, 3, 0.06};
    EXPECT_EQ(changeText(change, 0.14, "slope", "land use", fixedText),
              "slope vs land use: 5 \u2192 3 (CR 0.140 \u2192 0.060)");
    const JudgementChange reciprocal{0, 2, 1.0 / 5, 1.0 / 2, 0.09};
    EXPECT_EQ(changeText(reciprocal, 0.2, "A", "B", fixedText), "A vs B: 1/5 \u2192 1/2 (CR 0.200 \u2192 0.090)");
}

TEST(ConsistencyGuidance, DeviationIsOneWhereTheJudgementAgreesWithTheWeights)
{
    const core::Matrix matrix = oneOff4();
    const std::vector<double> weights{0.4, 0.2, 0.1, 0.1};
    EXPECT_DOUBLE_EQ(judgementDeviation(matrix, weights, 0, 1), 1);
    EXPECT_DOUBLE_EQ(judgementDeviation(matrix, weights, 0, 3), 0.125);
    EXPECT_DOUBLE_EQ(judgementDeviation(matrix, weights, 1, 3), 1);
}

} // namespace
} // namespace tavimo::analysis
