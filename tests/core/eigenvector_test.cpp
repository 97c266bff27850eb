#include "core/eigenvector.h"
#include "saaty_matrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace tavimo::core {
namespace {

using testing::matrixOf;
using testing::vectorOf;

const Matrix kConsistent3 = matrixOf({{1, 2, 4}, {0.5, 1, 2}, {0.25, 0.5, 1}});

struct EigenvectorCase {
    std::string name;
    Matrix a;
    double lambda;
    Int16 status;
    std::vector<double> x;
    double tolerance; // 0: exact
};

void PrintTo(const EigenvectorCase& c, std::ostream* os)
{
    *os << c.name;
}

class PrincipalEigenvectorCaseTest : public ::testing::TestWithParam<EigenvectorCase> {};

TEST_P(PrincipalEigenvectorCaseTest, SolvesOrReportsNoConvergence)
{
    const EigenvectorCase& c = GetParam();
    const int n = c.a.rows();
    Vector x(n);
    EXPECT_EQ(PrincipalEigenvector(c.a, c.lambda, x), c.status);
    for (int i = 0; i < n; ++i) {
        const double expected = c.x[static_cast<std::size_t>(i)];
        if (c.tolerance == 0)
            EXPECT_EQ(x(i), expected) << i;
        else
            EXPECT_NEAR(x(i), expected, c.tolerance) << i;
    }
}

const double kSixDecimals = 5e-7;

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, PrincipalEigenvectorCaseTest,
    ::testing::Values(
        EigenvectorCase{"Consistent3", kConsistent3, 3, STATUS_OK, {0.872872, 0.436436, 0.218218}, kSixDecimals},
        EigenvectorCase{"Order2", matrixOf({{1, 2}, {0.5, 1}}), 2, STATUS_OK, {0.894427, 0.447214}, kSixDecimals},
        EigenvectorCase{"AllOnes2", matrixOf({{1, 1}, {1, 1}}), 2, STATUS_OK, {0.707107, 0.707107}, kSixDecimals},
        // The first attempt yields (1, 0), whose residual in row 0 is -1; the second passes.
        EigenvectorCase{"SecondAttemptPasses", matrixOf({{1, 0}, {0, 2}}), 2, STATUS_OK, {0, 1}, 0},
        // Not an eigenvalue: every attempt fails; x is the last attempt's raw candidate.
        EigenvectorCase{
            "NotAnEigenvalue", kConsistent3, 3.001, STATUS_NO_CONVERGENCE, {3.996004, 1.998002, 1.0}, kSixDecimals},
        // The residual of the equation set aside is about -9e-07 ...
        EigenvectorCase{"JustInsideTheResidualBound",
                        kConsistent3,
                        3 + 3e-07,
                        STATUS_OK,
                        {0.872872, 0.436436, 0.218218},
                        kSixDecimals},
        // ... and here about -1.2e-06.
        EigenvectorCase{"JustOutsideTheResidualBound",
                        kConsistent3,
                        3 + 4e-07,
                        STATUS_NO_CONVERGENCE,
                        {3.999998, 1.999999, 1.0},
                        kSixDecimals}),
    [](const ::testing::TestParamInfo<EigenvectorCase>& info) { return info.param.name; });

TEST(PrincipalEigenvectorTest, SuccessHasUnitLengthAndLeavesTheMatrixAlone)
{
    const Matrix a = matrixOf({{1, 3, 5}, {1.0 / 3, 1, 2}, {1.0 / 5, 1.0 / 2, 1}});
    const Matrix before = a;
    Vector x(3);
    ASSERT_EQ(PrincipalEigenvector(a, 3.0036945947962952, x), STATUS_OK);
    EXPECT_NEAR(x(0) * x(0) + x(1) * x(1) + x(2) * x(2), 1.0, 1e-15);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            EXPECT_EQ(a(i, j), before(i, j));
}

TEST(PrincipalEigenvectorTest, CandidateWithNegativeFirstComponentIsNegated)
{
    // The eigenvector is close to (-0.001, 1). With lambda 5e-7 off, the first attempt
    // (x(0) = 1, so x(1) is about -700) magnifies the error beyond the residual bound; the
    // second (x(1) = 1) passes with x(0) < 0 and is turned round.
    const Matrix a = matrixOf({{0, -0.001}, {-0.001, 1}});
    const double exact = (1 + std::sqrt(1 + 4e-6)) / 2;
    Vector x(2);
    ASSERT_EQ(PrincipalEigenvector(a, exact + 5e-7, x), STATUS_OK);
    EXPECT_GT(x(0), 0.0);
    EXPECT_NEAR(x(0), 0.001, 1e-6);
    EXPECT_NEAR(x(1), -1.0, 1e-6);
}

TEST(NormalizeEigenvectorTest, UnitLengthFirstComponentNonNegativeZerosUntouched)
{
    struct Row {
        std::vector<double> in;
        std::vector<double> out;
    };
    const Row rows[] = {
        {{3, 4}, {0.6, 0.8}},
        {{-3, 0, 4}, {0.6, 0, -0.8}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, -2}, {0, -1}}, // x(0) is 0, not negative: no negation
    };
    for (const Row& row : rows) {
        Vector x(static_cast<int>(row.in.size()));
        for (int i = 0; i < x.size(); ++i)
            x(i) = row.in[static_cast<std::size_t>(i)];
        NormalizeEigenvector(x);
        for (int i = 0; i < x.size(); ++i) {
            const double expected = row.out[static_cast<std::size_t>(i)];
            SCOPED_TRACE(::testing::Message() << "component " << i << " of (" << row.in[0] << ", ...)");
            EXPECT_DOUBLE_EQ(x(i), expected);
            if (expected == 0) {
                EXPECT_FALSE(std::signbit(x(i))) << "a zero component is left alone";
            }
        }
    }
}

TEST(SolverStepsTest, ZeroSmallSingularValuesCutsStrictlyBelowTheRelativeTolerance)
{
    Vector w = vectorOf({4, 4e-6, 3.9e-6, 0});
    ZeroSmallSingularValues(w, 0, 3, 1e-06);
    EXPECT_EQ(w(0), 4.0);
    EXPECT_EQ(w(1), 4e-6); // equal to wmax * tol: stays
    EXPECT_EQ(w(2), 0.0);
    EXPECT_EQ(w(3), 0.0);
}

TEST(SolverStepsTest, AllBelowToleranceIsStrict)
{
    EXPECT_TRUE(AllBelowTolerance(vectorOf({0, -9.9e-7, 5e-7}), 1e-06));
    EXPECT_FALSE(AllBelowTolerance(vectorOf({0, 1e-06}), 1e-06));
    EXPECT_FALSE(AllBelowTolerance(vectorOf({-1e-06, 0}), 1e-06));
}

TEST(SolverStepsTest, BackSubstitutionLeavesOutDroppedValues)
{
    // U = V = I, w = (2, 0): y = (b0 / 2, 0), the dropped direction contributes nothing.
    const Matrix identity = matrixOf({{1, 0}, {0, 1}});
    Vector y(2);
    SvdBackSubstitute(identity, vectorOf({2, 0}), identity, vectorOf({3, 5}), y, 0, 1, 1);
    EXPECT_EQ(y(0), 1.5);
    EXPECT_EQ(y(1), 0.0);
}

TEST(SolverStepsTest, FixedComponentSystemLeavesOutRowAndColumnK)
{
    // B x = 0 for x = (2, 1, 3) fixed at component 1: the solve returns x itself.
    const Matrix b = matrixOf({{1, -2, 0}, {0, 3, -1}, {-3, 0, 2}});
    Vector x(3);
    ASSERT_EQ(SolveWithFixedComponent(b, 0, 2, 1, 1e-06, x), STATUS_OK);
    EXPECT_EQ(x(1), 1.0);
    EXPECT_NEAR(x(0), 2.0, 1e-14);
    EXPECT_NEAR(x(2), 3.0, 1e-14);
    EXPECT_TRUE(ResidualIsSmall(b, x, 0, 2, 1e-06));
}

} // namespace
} // namespace tavimo::core
