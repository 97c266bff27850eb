/*
 * Decomposes square matrices with SvdDecompose and checks the factors by multiplying them back
 * together and testing their columns for orthonormality. decompose wraps the call and
 * expectValidDecomposition does the checking, for literal and random matrices alike. Singular
 * values are expected in the position where they converged, so nothing here may assume that they
 * are sorted. The scalar helpers are tested last, at the edges of the range and around signed
 * zero.
 */
#include "core/svd.h"
#include "saaty_matrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace tavimo::core {
namespace {

using testing::matrixOf;

// The factors of one call, kept together with its status; check the status before relying on them.
struct Decomposition {
    Matrix u;
    Vector w;
    Matrix v;
    Int16 status;
};

Decomposition decompose(const Matrix& a)
{
    const int n = a.rows();
    // u starts as a copy of A because the routine takes its input there and replaces it with the
    // factor U; the caller's matrix stays intact for the comparison.
    Decomposition d{a, Vector(n), Matrix(n, n), STATUS_OK};
    // The index bounds are inclusive, so order n passes 0 and n - 1.
    d.status = SvdDecompose(d.u, 0, static_cast<Int16>(n - 1), static_cast<Int16>(n), d.w, d.v);
    return d;
}

// U diag(w) V^T reproduces A; U and V have orthonormal columns; w is never negative.
void expectValidDecomposition(const Matrix& a, const Decomposition& d, double tolerance)
{
    const int n = a.rows();
    // Starting at 1 keeps the allowed error from shrinking to nothing for a zero or very small
    // matrix. Only the product is scaled by it, as the columns of U and V have unit length
    // whatever the size of A.
    double scale = 1;
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            scale = std::max(scale, std::fabs(a(i, j)));
    for (int i = 0; i < n; ++i) {
        EXPECT_GE(d.w(i), 0.0) << "w(" << i << ")";
        for (int j = 0; j < n; ++j) {
            double product = 0;
            double uu = 0;
            double vv = 0;
            for (int k = 0; k < n; ++k) {
                // Column k of U, w(k) and column k of V belong together, so the product holds for
                // any order of the singular values, but reordering w alone would break it.
                product += d.u(i, k) * d.w(k) * d.v(j, k);
                uu += d.u(k, i) * d.u(k, j);
                vv += d.v(k, i) * d.v(k, j);
            }
            const double identity = i == j ? 1 : 0;
            EXPECT_NEAR(product, a(i, j), tolerance * scale) << "A(" << i << ", " << j << ")";
            EXPECT_NEAR(uu, identity, tolerance) << "U^T U (" << i << ", " << j << ")";
            EXPECT_NEAR(vv, identity, tolerance) << "V^T V (" << i << ", " << j << ")";
        }
    }
}

struct SvdCase {
    std::string name;
    Matrix a;
    std::vector<double> w; // in the position each value converged
    double tolerance;      // 0: exact
};

// Shows the case name in failure output instead of the bytes of the struct.
void PrintTo(const SvdCase& c, std::ostream* os)
{
    *os << c.name;
}

class SvdCaseTest : public ::testing::TestWithParam<SvdCase> {};

TEST_P(SvdCaseTest, SingularValuesStayWhereTheyConverged)
{
    const SvdCase& c = GetParam();
    const Decomposition d = decompose(c.a);
    ASSERT_EQ(d.status, STATUS_OK);
    for (int i = 0; i < c.a.rows(); ++i) {
        if (c.tolerance == 0)
            EXPECT_EQ(d.w(i), c.w[static_cast<std::size_t>(i)]) << i;
        else
            EXPECT_NEAR(d.w(i), c.w[static_cast<std::size_t>(i)], c.tolerance) << i;
    }
    expectValidDecomposition(c.a, d, 1e-14);
}

// The expected roots come from the eigenvalues of A^T A. For Unsorted that is ((25, 20), (20, 25))
// with eigenvalues 5 and 45. For ZeroFirstColumn the nonzero block is ((54, 15), (15, 5)), with
// trace 59 and determinant 45, hence 29.5 plus or minus sqrt(825.25).
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, SvdCaseTest,
    ::testing::Values(SvdCase{"Negative1x1", matrixOf({{-3}}), {3}, 0}, SvdCase{"Zero1x1", matrixOf({{0}}), {0}, 0},
                      // The larger value is not moved to the front.
                      SvdCase{"Unsorted", matrixOf({{3, 0}, {4, 5}}), {std::sqrt(5.0), std::sqrt(45.0)}, 1e-14},
                      SvdCase{"Zero2x2", matrixOf({{0, 0}, {0, 0}}), {0, 0}, 0},
                      // The sign of the negative entry goes to the singular vectors.
                      SvdCase{"Diagonal", matrixOf({{2, 0, 0}, {0, -3, 0}, {0, 0, 1}}), {2, 3, 1}, 0},
                      // A zero first column takes the cancellation step.
                      SvdCase{"ZeroFirstColumn",
                              matrixOf({{0, 3, 1}, {0, 6, 2}, {0, 3, 0}}),
                              {0, std::sqrt(29.5 + std::sqrt(825.25)), std::sqrt(29.5 - std::sqrt(825.25))},
                              1e-13}),
    [](const ::testing::TestParamInfo<SvdCase>& info) { return info.param.name; });

TEST(SvdDecomposeTest, SmallestFactorsOfOrderOneAreExact)
{
    // Since w is never negative, U takes the sign: -3 = -1 * 3 * 1.
    const Decomposition negative = decompose(matrixOf({{-3}}));
    EXPECT_EQ(negative.u(0, 0), -1.0);
    EXPECT_EQ(negative.v(0, 0), 1.0);
    const Decomposition zero = decompose(matrixOf({{0}}));
    EXPECT_EQ(zero.u(0, 0), 1.0);
    EXPECT_EQ(zero.v(0, 0), 1.0);

    // With no direction to prefer, both factors must come out as exact identity matrices, which
    // are still orthonormal.
    const Decomposition zero2 = decompose(matrixOf({{0, 0}, {0, 0}}));
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(zero2.u(i, j), i == j ? 1.0 : 0.0);
            EXPECT_EQ(zero2.v(i, j), i == j ? 1.0 : 0.0);
        }
}

TEST(SvdDecomposeTest, SingularMatrixKeepsATinyRatherThanZeroValue)
{
    const Matrix a = matrixOf({{1, 2}, {2, 4}});
    const Decomposition d = decompose(a);
    ASSERT_EQ(d.status, STATUS_OK);
    // The second row is twice the first, so the exact values are 0 and 5, but rounding leaves a
    // tiny positive one. Code that looks for singular directions therefore needs a relative
    // cutoff, as in ZeroSmallSingularValues, and not a comparison with 0.
    EXPECT_GT(d.w(0), 0.0);
    EXPECT_LT(d.w(0), 1e-14);
    EXPECT_NEAR(d.w(1), 5.0, 1e-14);
    expectValidDecomposition(a, d, 1e-14);
}

TEST(SvdDecomposeTest, RandomMatricesOfEveryOrderUsed)
{
    std::mt19937 random(7);
    // Order 19 is what remains of a matrix of order 20 after one row and column are left out.
    for (int n = 1; n <= 19; ++n) {
        SCOPED_TRACE(::testing::Message() << "n = " << n);
        // The eigenvector step decomposes A - lambda*I without a row and column: entries of
        // both signs. Every eighth entry is zero to reach the cancellation step.
        Matrix a(n, n);
        // Subtracting 2 moves the judgements to between about -1.89 and 7. The generator is drawn
        // once for a forced zero and twice otherwise, so changing this expression changes every
        // later matrix.
        for (int i = 0; i < n; ++i)
            for (int j = 0; j < n; ++j)
                a(i, j) = random() % 8 == 0 ? 0.0 : testing::randomJudgement(random) - 2.0;
        const Decomposition d = decompose(a);
        ASSERT_EQ(d.status, STATUS_OK);
        expectValidDecomposition(a, d, 1e-12);
    }
}

TEST(HypotenuseTest, NeitherOverflowsNorUnderflows)
{
    EXPECT_EQ(Hypotenuse(3, 4), 5.0);
    EXPECT_EQ(Hypotenuse(-4, 3), 5.0);
    EXPECT_EQ(Hypotenuse(0, 0), 0.0);
    EXPECT_EQ(Hypotenuse(0, -2), 2.0);
    // Squaring 1e300 directly would overflow, and squaring 3e-300 would underflow to 0. The
    // tolerances are tiny relative to the results, about 7e-15 and 2e-15.
    EXPECT_NEAR(Hypotenuse(1e300, 1e300), std::sqrt(2.0) * 1e300, 1e286);
    EXPECT_NEAR(Hypotenuse(3e-300, 4e-300), 5e-300, 1e-314);
}

TEST(ScalarHelpersTest, UnitSignAndMaxOf)
{
    EXPECT_EQ(UnitSign(0.0), 1);
    // Negative zero counts as non-negative, so the sign comes from a comparison with 0 and not
    // from the sign bit.
    EXPECT_EQ(UnitSign(-0.0), 1);
    EXPECT_EQ(UnitSign(2.5), 1);
    EXPECT_EQ(UnitSign(-1e-300), -1);
    EXPECT_EQ(MaxOf(1, 2), 2.0);
    EXPECT_EQ(MaxOf(2, 1), 2.0);
    EXPECT_TRUE(std::signbit(MaxOf(-0.0, 0.0))); // equal: the first wins
}

} // namespace
} // namespace tavimo::core
