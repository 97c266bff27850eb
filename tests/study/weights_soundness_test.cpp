#include "study/weights_soundness.h"

#include "core/ahp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace tavimo::study {
namespace {

// The 3n + 1 elements of CalcAhpWeights with these weights (the rest left at zero).
core::Vector resultWith(const std::vector<double>& weights)
{
    const int n = static_cast<int>(weights.size());
    core::Vector result(3 * n + 1);
    for (int i = 0; i < n; ++i) {
        result(core::weightIndex(n, i)) = weights[static_cast<std::size_t>(i)];
    }
    return result;
}

// Weights a positive matrix cannot have: the assertion says it is the program's fault, and
// the words a user is given are that, not a sentence blaming the judgements.
TEST(WeightsSoundness, OnlyPositiveFiniteWeightsPassTheAssertion)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    const struct {
        std::vector<double> weights;
        bool sound;
    } cases[] = {
        {{0.75, 0.25}, true}, {{0.5, 0.3, 0.2}, true},  {{1.0, 0.0}, false},   {{1.25, -0.25}, false},
        {{nan, 0.5}, false},  {{0.5, infinity}, false}, {{1e-300, 1.0}, true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(::testing::PrintToString(row.weights));
        const core::Vector result = resultWith(row.weights);
        const int n = static_cast<int>(row.weights.size());
        if (row.sound) {
            EXPECT_NO_THROW(expectPositiveWeights(result, n));
            continue;
        }
        try {
            expectPositiveWeights(result, n);
            ADD_FAILURE() << "passed";
        } catch (const WeightsFault& fault) {
            EXPECT_EQ(computationFailureText(fault), fault.what());
            EXPECT_EQ(std::string(fault.what()),
                      "the computed weights are not all positive although every judgement lies on Saaty's scale: "
                      "this is a fault of tavimo's computation, not of the judgements; please report it with the "
                      "judgements");
        }
    }
}

} // namespace
} // namespace tavimo::study
