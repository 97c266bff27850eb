/*
 * Feeds EigenValues literal matrices with known results and seeded random ones, and checks the
 * returned status, the delivered values and their positions. A successful call leaves real parts
 * in wr and imaginary parts in wi, index by index, so the expectations depend on order as well as
 * size. Two of its steps, ReduceToHessenberg and BalanceMatrix, are also run alone on random
 * reciprocal matrices. Failures come in two forms: a status when the iteration does not converge,
 * and exceptions for arithmetic faults or shapes that do not fit.
 */
#include "core/eigenvalues.h"
#include "saaty_matrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace tavimo::core {
namespace {

using testing::matrixOf;
using testing::randomSaatyMatrix;

// wr and wi list the expected parts in the order the routine delivers them, not sorted, and each
// needs one entry per matrix row because the test indexes them without a bounds check.
struct EigenvalueCase {
    std::string name;
    Matrix matrix;
    std::vector<double> wr;
    std::vector<double> wi;
    double tolerance; // 0: exact
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EigenvalueCase; without it a failing case would be printed as raw bytes.
void PrintTo(const EigenvalueCase& c, std::ostream* os)
{
    *os << c.name;
}

class EigenValuesCaseTest : public ::testing::TestWithParam<EigenvalueCase> {};

TEST_P(EigenValuesCaseTest, DeliversTheEigenvaluesWhereTheyAreIsolated)
{
    const EigenvalueCase& c = GetParam();
    // The parameter is const and outlives this test, so the routine gets a copy to work on.
    Matrix a = c.matrix;
    const int n = a.rows();
    Vector wr(n);
    Vector wi(n);
    // An assertion rather than an expectation: after a failed status the values below would mean
    // nothing.
    ASSERT_EQ(EigenValues(a, wr, wi), STATUS_OK);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        if (c.tolerance == 0) {
            EXPECT_EQ(wr(i), c.wr[static_cast<std::size_t>(i)]);
            EXPECT_EQ(wi(i), c.wi[static_cast<std::size_t>(i)]);
        } else {
            EXPECT_NEAR(wr(i), c.wr[static_cast<std::size_t>(i)], c.tolerance);
            EXPECT_NEAR(wi(i), c.wi[static_cast<std::size_t>(i)], c.tolerance);
        }
    }
}

// Half a unit in the fourth decimal, the most that rounding a literal can add: 3.0037 stands for
// 3.0036946, which is off by about 5.4e-6.
const double kFourDecimals = 5e-5;

// Expected values can be cross-checked by hand. For SaatyExample the real parts sum to 3.0037 - 2
// * 0.0018 = 3.0001, the trace 3 within rounding. Case names become part of the test names, so
// they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, EigenValuesCaseTest,
    ::testing::Values(
        EigenvalueCase{"Order1", matrixOf({{7.5}}), {7.5}, {0}, 0},
        // Balancing turns it into the all-ones matrix.
        EigenvalueCase{"Order2Reciprocal", matrixOf({{1, 4}, {0.25, 1}}), {2, 0}, {0, 0}, 0},
        EigenvalueCase{"Rotation", matrixOf({{0, -1}, {1, 0}}), {0, 0}, {-1, 1}, 0},
        EigenvalueCase{"ZeroOrder2", matrixOf({{0, 0}, {0, 0}}), {0, 0}, {0, 0}, 0},
        EigenvalueCase{
            "UpperTriangularInDiagonalOrder", matrixOf({{1, 2, 3}, {0, 4, 5}, {0, 0, 6}}), {1, 4, 6}, {0, 0, 0}, 0},
        EigenvalueCase{"DiagonalUnsorted", matrixOf({{3, 0, 0}, {0, 1, 0}, {0, 0, 2}}), {3, 1, 2}, {0, 0, 0}, 0},
        EigenvalueCase{"SaatyExample",
                       matrixOf({{1, 3, 5}, {1.0 / 3, 1, 2}, {1.0 / 5, 1.0 / 2, 1}}),
                       {3.0037, -0.0018, -0.0018},
                       {0, -0.1053, 0.1053},
                       kFourDecimals},
        // Needs an exceptional shift.
        EigenvalueCase{"CyclicPermutation",
                       matrixOf({{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}),
                       {-0.5, -0.5, 1},
                       {-0.8660, 0.8660, 0},
                       kFourDecimals},
        // A consistent matrix does not deliver its eigenvalue n first.
        EigenvalueCase{"Consistent3", matrixOf({{1, 2, 4}, {0.5, 1, 2}, {0.25, 0.5, 1}}), {0, 3, 0}, {0, 0, 0}, 1e-12},
        EigenvalueCase{"AllOnes4",
                       matrixOf({{1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}, {1, 1, 1, 1}}),
                       {0, 4, 0, 0},
                       {0, 0, 0, 0},
                       1e-12}),
    [](const ::testing::TestParamInfo<EigenvalueCase>& info) { return info.param.name; });

// With y = x^2 the product expands to y^4 - 1.75 y^3 + 0.9375 y^2 - 0.203125 y + 0.015625. The
// first row holds these coefficients negated, with zeros for the odd powers. The eigenvalues are 1
// and -1 once, 0.5 and -0.5 three times each.
Matrix companionOrder8()
{
    // Characteristic polynomial (x^2 - 1)(x^2 - 0.25)^3.
    const double firstRow[] = {0, 1.75, 0, -0.9375, 0, 0.203125, 0, -0.015625};
    Matrix a(8, 8);
    for (int j = 0; j < 8; ++j)
        a(0, j) = firstRow[j];
    // Ones on the subdiagonal complete the companion form; the rest relies on a new Matrix being
    // zero-filled.
    for (int i = 1; i < 8; ++i)
        a(i, i - 1) = 1;
    return a;
}

TEST(EigenValuesTest, CompanionMatrixDoesNotConvergeAndLeavesTheArraysAsTheyWere)
{
    Matrix a = companionOrder8();
    Vector wr(8);
    Vector wi(8);
    // Both vectors start zero-filled, so a nonzero element after this call would be a partial
    // result that leaked out.
    ASSERT_EQ(EigenValues(a, wr, wi), STATUS_NO_CONVERGENCE);
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(wr(i), 0.0) << i;
        EXPECT_EQ(wi(i), 0.0) << i;
    }
}

// Order 2 is different: ZeroOrder2 above succeeds with zero eigenvalues. From order 3 on the fault
// is raised in the inner routine, and the message carries that routine's name, not EigenValues.
TEST(EigenValuesTest, ZeroMatrixOfOrderThreeOrMoreIsAnInvalidOperation)
{
    for (int n : {3, 4, 7}) {
        SCOPED_TRACE(n);
        Matrix a(n, n);
        Vector wr(n);
        Vector wi(n);
        try {
            EigenValues(a, wr, wi);
            // Records the failure without leaving the test, so the remaining orders still run;
            // FAIL would return at once.
            ADD_FAILURE() << "no ArithmeticError";
        } catch (const ArithmeticError& error) {
            EXPECT_STREQ(error.what(), "Invalid operation in HessenbergEigenvalues");
        }
    }
}

TEST(EigenValuesTest, HugeEntriesAreAnOverflow)
{
    // Row 0 and column 2 each hold two entries of 1e308 off the diagonal. Their sum, 2e308,
    // exceeds the largest double of about 1.8e308, although every single entry is finite.
    Matrix a = matrixOf({{1, 1e308, 1e308}, {1e308, 1, 1e308}, {1, 1, 1}});
    Vector wr(3);
    Vector wi(3);
    try {
        EigenValues(a, wr, wi);
        FAIL() << "no ArithmeticError";
    } catch (const ArithmeticError& error) {
        EXPECT_STREQ(error.what(), "Overflow in BalanceMatrix");
    }
}

TEST(EigenValuesTest, ShapesThatDoNotFitAreIndexErrors)
{
    // Both vectors match the three rows, so only the missing squareness can cause the error.
    Matrix notSquare(3, 2);
    Vector three(3);
    Vector threeToo(3);
    EXPECT_THROW(EigenValues(notSquare, three, threeToo), IndexError);

    Matrix square(3, 3);
    Vector two(2);
    // One vector is wrong at a time, which shows that wr and wi are checked separately.
    EXPECT_THROW(EigenValues(square, two, three), IndexError);
    EXPECT_THROW(EigenValues(square, three, two), IndexError);

    Vector unallocated;
    EXPECT_THROW(EigenValues(square, unallocated, three), IndexError);
    Matrix unallocatedMatrix;
    EXPECT_THROW(EigenValues(unallocatedMatrix, three, threeToo), IndexError);
}

TEST(ReduceToHessenbergTest, LeavesExactZerosBelowTheSubdiagonal)
{
    std::mt19937 random(11);
    Matrix a = randomSaatyMatrix(6, random);
    ReduceToHessenberg(a, 6);
    // Covers the entries at least two places below the diagonal, ten of them for order 6. The
    // comparison is exact, so even a rounding-sized remainder of the elimination fails.
    for (int i = 2; i < 6; ++i)
        for (int j = 0; j <= i - 2; ++j)
            EXPECT_EQ(a(i, j), 0.0) << i << ", " << j;
}

TEST(BalanceMatrixTest, ScalesByPowersOfTwoOnly)
{
    std::mt19937 random(5);
    const Matrix original = randomSaatyMatrix(7, random);
    Matrix a = original;
    BalanceMatrix(a, 7);
    bool scaled = false;
    for (int i = 0; i < 7; ++i) {
        for (int j = 0; j < 7; ++j) {
            int exponent = 0;
            // frexp returns a fraction of magnitude 0.5 up to 1, and exactly 0.5 only for a
            // positive power of two: 4 is 0.5 * 2^3, but 3 is 0.75 * 2^2. The division is defined
            // because all entries of the original are positive.
            EXPECT_EQ(std::frexp(a(i, j) / original(i, j), &exponent), 0.5) << i << ", " << j;
            scaled = scaled || a(i, j) != original(i, j);
        }
    }
    // Without this a routine that changed nothing would pass, since each ratio would be 1.
    EXPECT_TRUE(scaled);
}

// Identities on random positive reciprocal matrices: the eigenvalues sum to the trace and
// their squares to the trace of A^2; complex pairs sit side by side, conjugate, the negative
// imaginary part first.
TEST(EigenValuesTest, RandomReciprocalMatricesKeepTraceIdentities)
{
    std::mt19937 random(2024);
    for (int n = 2; n <= 20; ++n) {
        for (int sample = 0; sample < 5; ++sample) {
            SCOPED_TRACE(::testing::Message() << "n = " << n << ", sample " << sample);
            const Matrix original = randomSaatyMatrix(n, random);
            Matrix a = original;
            Vector wr(n);
            Vector wi(n);
            ASSERT_EQ(EigenValues(a, wr, wi), STATUS_OK);

            // For a reciprocal matrix each product a(i, k) * a(k, i) is 1 up to rounding, so this
            // comes to about n^2, for example 400 for order 20.
            double traceOfSquare = 0;
            for (int i = 0; i < n; ++i)
                for (int k = 0; k < n; ++k)
                    traceOfSquare += original(i, k) * original(k, i);
            double sum = 0;
            double sumOfSquares = 0;
            for (int i = 0; i < n; ++i) {
                sum += wr(i);
                // The real part of the squared eigenvalue; the imaginary parts cancel within a
                // conjugate pair. For -0.5 + 0.866i it is 0.25 - 0.75 = -0.5.
                sumOfSquares += wr(i) * wr(i) - wi(i) * wi(i);
            }
            // The iteration accepts an eigenvalue once a subdiagonal element is below its
            // tolerance relative to the diagonal: lambda max of order 20 carries errors of a
            // few times 1e-7 relative, and the sum of squares twice that times lambda max.
            EXPECT_NEAR(sum, n, 10 * kEigenvalueTolerance * n);
            EXPECT_NEAR(sumOfSquares, traceOfSquare, 100 * kEigenvalueTolerance * traceOfSquare);

            for (int i = 0; i < n; ++i) {
                if (wi(i) < 0) {
                    // Stops before the partner is read past the end if a negative imaginary part
                    // comes last.
                    ASSERT_LT(i + 1, n);
                    EXPECT_EQ(wi(i + 1), -wi(i));
                    EXPECT_EQ(wr(i + 1), wr(i));
                    // Steps over the partner, whose positive imaginary part would otherwise fail
                    // the zero check in the else branch.
                    ++i;
                } else {
                    EXPECT_EQ(wi(i), 0.0) << "a positive imaginary part must follow its pair";
                }
            }
        }
    }
}

} // namespace
} // namespace tavimo::core
