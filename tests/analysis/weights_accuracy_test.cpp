// When a missed accuracy test of the eigenvector is worth a notice: only when a printed weight
// may be wrong. The reference weights come from a power iteration in long double, independent
// of both the core's direct solve and the check's own iteration in double.

#include "analysis/weights_accuracy.h"

#include "analysis/guidance_output.h"
#include "analysis/number_format.h"
#include "core/ahp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace tavimo::analysis {
namespace {

// Twenty criteria, each judged extremely more important (9) than every later one: the
// candidate's residual misses the absolute bound by rounding alone.
core::Matrix extremeOrder(int n)
{
    core::Matrix matrix(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            matrix(i, j) = i == j ? 1.0 : (i < j ? 9.0 : 1.0 / 9.0);
    return matrix;
}

// Five criteria judged in a cycle, CR above 1.
core::Matrix cyclicFive()
{
    const double rows[5][5] = {{1, 1.0 / 2, 8, 1.0 / 3, 1.0 / 5},
                               {2, 1, 1.0 / 4, 7, 8},
                               {1.0 / 8, 4, 1, 6, 2},
                               {3, 1.0 / 7, 1.0 / 6, 1, 1.0 / 5},
                               {5, 1.0 / 8, 1.0 / 2, 5, 1}};
    core::Matrix matrix(5, 5);
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j)
            matrix(i, j) = rows[i][j];
    return matrix;
}

std::vector<long double> longDoubleWeights(const core::Matrix& matrix)
{
    const int n = matrix.rows();
    std::vector<long double> x(static_cast<std::size_t>(n), 1.0L / n);
    std::vector<long double> y(x.size());
    for (int sweep = 0; sweep < 10000; ++sweep) {
        long double sum = 0;
        for (int i = 0; i < n; ++i) {
            long double value = 0;
            for (int j = 0; j < n; ++j)
                value += static_cast<long double>(matrix(i, j)) * x[static_cast<std::size_t>(j)];
            y[static_cast<std::size_t>(i)] = value;
            sum += value;
        }
        long double change = 0;
        for (std::size_t i = 0; i < y.size(); ++i) {
            y[i] /= sum;
            change = std::max(change, std::fabs(y[i] - x[i]));
        }
        x.swap(y);
        if (change < 1e-17L)
            break;
    }
    return x;
}

struct Case {
    const char* name;
    core::Matrix matrix;
    // Added to the first weight and taken from the second: a candidate off in a printed decimal.
    double shift;
    bool inDoubt;
};

TEST(WeightsAccuracy, ANoticeOnlyWhenAPrintedWeightMayBeWrong)
{
    const std::vector<Case> cases = {
        {"20 x 20, weights right to every printed decimal", extremeOrder(20), 0, false},
        {"5 x 5 cycle, weights right to every printed decimal", cyclicFive(), 0, false},
        {"20 x 20, a candidate off in the fourth decimal", extremeOrder(20), 3e-4, true},
        {"5 x 5 cycle, a candidate off in the third decimal", cyclicFive(), 2e-3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int n = c.matrix.rows();
        core::Matrix work = c.matrix;
        core::Vector result;
        core::Int16 status = core::STATUS_OK;
        core::CalcAhpWeights(work, result, status);
        ASSERT_EQ(status, core::STATUS_NO_CONVERGENCE) << "the case must miss the accuracy test";
        const std::vector<long double> reference = longDoubleWeights(c.matrix);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(fixedText(result(core::weightIndex(n, i)), kPrintedWeightDecimals),
                      fixedText(static_cast<double>(reference[static_cast<std::size_t>(i)]), kPrintedWeightDecimals))
                << "weight " << i + 1 << ": the core's weights are right, independently of the check";
        }
        result(core::weightIndex(n, 0)) += c.shift;
        result(core::weightIndex(n, 1)) -= c.shift;
        EXPECT_EQ(weightsInDoubt(c.matrix, result, false), c.inDoubt);
        EXPECT_FALSE(weightsInDoubt(c.matrix, result, true)) << "a passed test is never questioned";
    }
}

TEST(WeightsAccuracy, TheNoticeSaysWhatItMeansAndWhatToDo)
{
    std::ostringstream quiet;
    writeEigenvectorNotice(false, quiet);
    EXPECT_EQ(quiet.str(), "");
    std::ostringstream notice;
    writeEigenvectorNotice(true, notice);
    EXPECT_EQ(notice.str(), "The weights may be wrong in their printed decimals: the eigenvector of these judgements "
                            "could not be computed accurately. Check the judgements for mistyped or extreme values "
                            "before relying on these weights.\n");
}

} // namespace
} // namespace tavimo::analysis
