/*
 * Checks the computation of AHP weights from a preference matrix. The result is one vector of 3n +
 * 1 numbers: n eigenvalues, n eigenvector components, n weights and the consistency ratio, read
 * here through index helpers. Known cases are compared to four decimals, and random matrices are
 * held to the identities that tie these parts together. Two kinds of failure are kept apart: an
 * eigenvector that misses its residual test gives a status and a filled result, while a matrix
 * that cannot be computed throws and leaves the caller's result alone. A copy is passed wherever
 * the original is needed after the call.
 */
#include "core/ahp.h"
#include "core/eigenvalues.h"
#include "saaty_matrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace tavimo::core {
namespace {

using testing::consistentMatrix;
using testing::matrixOf;
using testing::randomSaatyMatrix;
using testing::vectorOf;

// Input and expected figures of one case. The eigenvalues stand in the order in which the
// computation returns them, which is not sorted, and they are real parts: the two -0.0018 of the
// Saaty example belong to a complex pair.
struct AhpCase {
    std::string name;
    Matrix preferences;
    std::vector<double> eigenvalues;
    std::vector<double> eigenvector;
    std::vector<double> weights;
    double cr;
};

// GoogleTest finds this by the type of its argument and prints the name in place of the raw bytes
// of the struct. It has to stay in the namespace of AhpCase for that.
void PrintTo(const AhpCase& c, std::ostream* os)
{
    *os << c.name;
}

class CalcAhpWeightsCaseTest : public ::testing::TestWithParam<AhpCase> {};

// Figures to four decimals, as the analyst sees them.
TEST_P(CalcAhpWeightsCaseTest, FillsTheResultLayout)
{
    const AhpCase& c = GetParam();
    Matrix matrix = c.preferences;
    const int n = matrix.rows();
    Vector result;
    // Starts with the failure value, so the check below passes only if the call itself sets the
    // status.
    Int16 status = STATUS_NO_CONVERGENCE;
    CalcAhpWeights(matrix, result, status);
    EXPECT_EQ(status, STATUS_OK);
    // Must stop the test on a mismatch, because the reads below go up to index 3n.
    ASSERT_EQ(result.size(), 3 * n + 1);
    const double fourDecimals = 5e-5;
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        const std::size_t k = static_cast<std::size_t>(i);
        EXPECT_NEAR(result(i), c.eigenvalues[k], fourDecimals);
        EXPECT_NEAR(result(eigenvectorIndex(n, i)), c.eigenvector[k], fourDecimals);
        EXPECT_NEAR(result(weightIndex(n, i)), c.weights[k], fourDecimals);
    }
    EXPECT_NEAR(result(consistencyRatioIndex(n)), c.cr, fourDecimals);
}

// The eigenvectors have length 1 and the weights have sum 1. For Order2 the vector (4, 1) gives 4
// / √17 = 0.9701 in the first form and 4 / 5 = 0.8 in the second. The names become parts of the
// test names, so they have to be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, CalcAhpWeightsCaseTest,
    ::testing::Values(AhpCase{"SaatyExample",
                              matrixOf({{1, 3, 5}, {1.0 / 3, 1, 2}, {1.0 / 5, 1.0 / 2, 1}}),
                              {3.0037, -0.0018, -0.0018},
                              {0.9281, 0.3288, 0.1747},
                              {0.6483, 0.2297, 0.1220},
                              0.0036},
                      AhpCase{"Order2", matrixOf({{1, 4}, {0.25, 1}}), {2, 0}, {0.9701, 0.2425}, {0.8, 0.2}, 0},
                      // The principal eigenvalue is found at index 1, not 0.
                      AhpCase{"Consistent3",
                              matrixOf({{1, 2, 4}, {0.5, 1, 2}, {0.25, 0.5, 1}}),
                              {0, 3, 0},
                              {0.8729, 0.4364, 0.2182},
                              {4.0 / 7, 2.0 / 7, 1.0 / 7},
                              0},
                      AhpCase{"AllOnes4",
                              matrixOf({{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}),
                              {0, 4, 0, 0},
                              {0.5, 0.5, 0.5, 0.5},
                              {0.25, 0.25, 0.25, 0.25},
                              0}),
    [](const ::testing::TestParamInfo<AhpCase>& info) { return info.param.name; });

TEST(CalcAhpWeightsTest, ResultIsReallocatedWithNoTraceOfOldContents)
{
    Matrix matrix = matrixOf({{1, 4}, {0.25, 1}});
    Vector result(50);
    for (int i = 0; i < 50; ++i)
        result(i) = 99;
    CalcAhpWeights(matrix, result);
    // 3 · 2 + 1 = 7: the vector has to shrink from 50 to the size the matrix asks for.
    EXPECT_EQ(result.size(), 7);
    EXPECT_EQ(result(consistencyRatioIndex(2)), 0.0);
}

TEST(CalcConsistencyRatioTest, RandomIndexByOrder)
{
    const std::vector<std::pair<int, double>> table = {
        {3, 0.52}, {4, 0.90}, {5, 1.12}, {6, 1.24}, {7, 1.32}, {8, 1.41}, {9, 1.45}, {10, 1.50}, {15, 1.50}, {20, 1.50},
    };
    for (const auto& [n, ri] : table) {
        SCOPED_TRACE(::testing::Message() << "n = " << n);
        EXPECT_EQ(randomIndex(n), ri);
        // CI = (lambda - n) / (n - 1); CR = CI / RI.
        const double lambda = n + 0.25 * (n - 1);
        // Compared exactly, so the expected value repeats the order of the divisions; another
        // order could differ in the last bit. The chosen lambda makes CI 0.25: for n = 3 it is
        // 3.5, and CR is 0.25 / 0.52 = 0.4808.
        EXPECT_EQ(CalcConsistencyRatio(Vector(n), lambda), ((lambda - n) / (n - 1)) / ri);
    }
}

TEST(CalcConsistencyRatioTest, OrdersOneAndTwoAreAlwaysConsistent)
{
    // The eigenvalue 7 is far from the order, and the answer is still 0. The general formula would
    // divide by n - 1 = 0 for order 1.
    EXPECT_EQ(CalcConsistencyRatio(Vector(1), 7), 0.0);
    EXPECT_EQ(CalcConsistencyRatio(Vector(2), 7), 0.0);
    EXPECT_THROW(CalcConsistencyRatio(Vector(), 3), IndexError);
}

TEST(CalcAhpWeightsTest, ConsistentMatricesGiveWeightsProportionalToTheirVector)
{
    for (const Vector& v : {vectorOf({5, 1, 2, 7, 3}), vectorOf({1, 9, 4, 2, 8, 3, 6, 5, 7, 2})}) {
        const int n = v.size();
        SCOPED_TRACE(::testing::Message() << "n = " << n);
        Matrix matrix = consistentMatrix(v);
        Vector result;
        Int16 status = STATUS_NO_CONVERGENCE;
        CalcAhpWeights(matrix, result, status);
        EXPECT_EQ(status, STATUS_OK);
        // The largest eigenvalue can stand at any index, so it has to be searched for.
        double lambdaMax = result(0);
        for (int i = 1; i < n; ++i)
            lambdaMax = std::max(lambdaMax, result(i));
        EXPECT_NEAR(lambdaMax, n, 1e-12);
        const double sum = SumVector(v);
        // In a consistent matrix the weights are the generating vector over its sum: the first of
        // 5, 1, 2, 7, 3 gets 5 / 18 = 0.2778.
        for (int i = 0; i < n; ++i)
            EXPECT_NEAR(result(weightIndex(n, i)), v(i) / sum, 1e-12) << i;
        EXPECT_NEAR(result(consistencyRatioIndex(n)), 0.0, 1e-12);
    }
}

// Looks at the first n entries only, as the eigenvector starts right behind them. The order must
// be at least 1.
double lambdaMaxOf(const Vector& result, int n)
{
    double lambdaMax = result(0);
    for (int i = 1; i < n; ++i)
        if (result(i) > lambdaMax)
            lambdaMax = result(i);
    return lambdaMax;
}

// On random positive reciprocal matrices: A x = lambda x when the eigenvector passed; weights
// positive and summing to 1 either way; CR = (lambda - n) / (n - 1) / RI, 0 for n = 2.
TEST(CalcAhpWeightsTest, RandomReciprocalMatricesKeepTheIdentities)
{
    // One generator runs through all 190 matrices, so changing the number of samples or orders
    // changes every matrix that comes after.
    std::mt19937 random(1);
    int failures = 0;
    for (int n = 2; n <= 20; ++n) {
        for (int sample = 0; sample < 10; ++sample) {
            SCOPED_TRACE(::testing::Message() << "n = " << n << ", sample " << sample);
            const Matrix a = randomSaatyMatrix(n, random);
            Matrix matrix = a;
            Vector result;
            Int16 status = STATUS_OK;
            CalcAhpWeights(matrix, result, status);
            ASSERT_EQ(result.size(), 3 * n + 1);

            const double lambda = lambdaMaxOf(result, n);
            // The identity is demanded only of a vector that passed. The checks on weights and CR
            // below apply to both outcomes.
            if (status == STATUS_OK) {
                for (int i = 0; i < n; ++i) {
                    double ax = 0;
                    for (int j = 0; j < n; ++j)
                        ax += a(i, j) * result(eigenvectorIndex(n, j));
                    EXPECT_NEAR(ax, lambda * result(eigenvectorIndex(n, i)), 1e-6) << "row " << i;
                }
            } else {
                ++failures;
            }
            double weightSum = 0;
            for (int i = 0; i < n; ++i) {
                EXPECT_GT(result(weightIndex(n, i)), 0.0) << i;
                weightSum += result(weightIndex(n, i));
            }
            EXPECT_NEAR(weightSum, 1.0, 1e-14);
            const double expectedCr = n == 2 ? 0.0 : (lambda - n) / (n - 1) / randomIndex(n);
            // Exact equality is possible because lambda is read from the same result and the
            // divisions are done in the same order.
            EXPECT_EQ(result(consistencyRatioIndex(n)), expectedCr);
        }
    }
    // The eigenvector step fails for many of the larger random matrices, so both paths ran.
    EXPECT_GT(failures, 0);
}

// The first random matrix of order 10 whose eigenvector step fails its residual test.
Matrix failingEigenvectorMatrix()
{
    std::mt19937 random(3);
    for (;;) {
        Matrix a = randomSaatyMatrix(10, random);
        // The computation gets a copy, so the matrix returned is the one that was drawn. The loop
        // ends only at a matrix that fails.
        Matrix work = a;
        Vector result;
        Int16 status = STATUS_OK;
        CalcAhpWeights(work, result, status);
        if (status != STATUS_OK)
            return a;
    }
}

TEST(CalcAhpWeightsTest, ConsistencyRatioIsReportedWhenTheEigenvectorStepFails)
{
    const int n = 10;
    Matrix matrix = failingEigenvectorMatrix();
    Matrix copy = matrix;
    Vector wr(n);
    Vector wi(n);
    // Supplies eigenvalues computed apart from the call under test, from a second copy of the same
    // matrix.
    ASSERT_EQ(EigenValues(copy, wr, wi), STATUS_OK);

    Vector result;
    Int16 status = STATUS_OK;
    CalcAhpWeights(matrix, result, status);
    ASSERT_EQ(status, STATUS_NO_CONVERGENCE);

    const double lambdaMax = lambdaMaxOf(result, n);
    const double cr = result(consistencyRatioIndex(n));
    EXPECT_EQ(cr, CalcConsistencyRatio(wr, lambdaMax));
    EXPECT_GT(cr, 0.1) << "a random matrix of order 10 is far from consistent";

    // The rest of the failure path: the raw candidate (one component exactly 1) and weights
    // that are that candidate over its sum.
    int fixedComponents = 0;
    double sum = 0;
    for (int i = 0; i < n; ++i) {
        fixedComponents += result(eigenvectorIndex(n, i)) == 1.0 ? 1 : 0;
        // Adds in index order. The weights below are compared exactly, and another order of
        // summing could change the last bit.
        sum += result(eigenvectorIndex(n, i));
    }
    EXPECT_GE(fixedComponents, 1);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(result(weightIndex(n, i)), result(eigenvectorIndex(n, i)) / sum) << i;
}

// Two entries are a size no valid result can have, since the smallest is 7. A mere reallocation
// would therefore be noticed as well.
Vector sentinel()
{
    return vectorOf({42, 43});
}

void expectSentinel(const Vector& result)
{
    ASSERT_EQ(result.size(), 2);
    EXPECT_EQ(result(0), 42.0);
    EXPECT_EQ(result(1), 43.0);
}

TEST(CalcAhpWeightsTest, EigenvaluesThatDoNotConvergeAreAnErrorAndLeaveTheResult)
{
    const double firstRow[] = {0, 1.75, 0, -0.9375, 0, 0.203125, 0, -0.015625};
    // Companion matrix: the first row holds the coefficients, and ones stand below the diagonal.
    // Its eigenvalues are 1, -1, 0.5 and -0.5, the last two three times each. The cells not set
    // here count on a new matrix being zero.
    Matrix companion(8, 8);
    for (int j = 0; j < 8; ++j)
        companion(0, j) = firstRow[j];
    for (int i = 1; i < 8; ++i)
        companion(i, i - 1) = 1;
    Vector result = sentinel();
    try {
        CalcAhpWeights(companion, result);
        FAIL() << "no ConvergenceError";
    } catch (const ConvergenceError& error) {
        EXPECT_STREQ(error.what(), "The eigenvalues of the preference matrix could not be "
                                   "computed (no convergence after 30 iterations).");
    }
    expectSentinel(result);
}

TEST(CalcAhpWeightsTest, FaultsLeaveTheResultAsItWas)
{
    struct Row {
        std::string name;
        Matrix matrix;
        std::string message;
    };
    const std::vector<Row> rows = {
        {"order 1", matrixOf({{1}}), "The preference matrix has order 1; AHP weights need at least 2 criteria."},
        {"zero matrix", Matrix(3, 3), "Invalid operation in HessenbergEigenvalues"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Matrix matrix = row.matrix;
        Vector result = sentinel();
        try {
            CalcAhpWeights(matrix, result);
            // Records the failure without leaving the test, so the result is still checked and the
            // remaining rows still run.
            ADD_FAILURE() << "no error";
        } catch (const std::exception& error) {
            EXPECT_EQ(error.what(), row.message);
        }
        expectSentinel(result);
    }

    Matrix notSquare(3, 4);
    Vector result = sentinel();
    EXPECT_THROW(CalcAhpWeights(notSquare, result), IndexError);
    Matrix unallocated;
    // A matrix that was never given a size is refused with the same type of error as one that is
    // not square. The check after it covers both calls.
    EXPECT_THROW(CalcAhpWeights(unallocated, result), IndexError);
    expectSentinel(result);
}

} // namespace
} // namespace tavimo::core
