// The weighted sum of the criteria rasters as the map algebra reads it.

#include "analysis/weighted_sum_expression.h"

#include "tests/ui/locale_scope.h"

#include <gtest/gtest.h>

namespace tavimo::analysis {
namespace {

TEST(WeightedSumExpression, WritesEveryWeightWithADecimalPoint)
{
    EXPECT_EQ(weightedSumExpression({0.5, 0.3, 0.2}), " [R0] * 0.5 +  [R1] * 0.3 +  [R2] * 0.2 ");
    test::LocaleScope comma(test::commaLocale());
    EXPECT_EQ(weightedSumExpression({0.25, 0.75}), " [R0] * 0.25 +  [R1] * 0.75 ");
    EXPECT_EQ(weightedSumExpression({1.0 / 3, 2.0 / 3}), " [R0] * 0.333333333333333 +  [R1] * 0.666666666666667 ");
}

} // namespace
} // namespace tavimo::analysis
