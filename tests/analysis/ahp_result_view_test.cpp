// The parts of the AHP result vector, named.

#include "analysis/ahp_result_view.h"

#include <gtest/gtest.h>

namespace tavimo::analysis {
namespace {

TEST(AhpResultView, NamesEveryPartOfTheResultOfNCriteria)
{
    // Ten entries are 3n + 1 for n = 3: eigenvalues at 0 to 2, eigenvector at 3 to 5, weights at 6
    // to 8, ratio at 9.
    core::Vector result(10); // three criteria
    // Each entry equals its own index, so a value read back shows which position the accessor
    // used.
    for (int i = 0; i < result.size(); ++i) {
        result(i) = i;
    }
    const AhpResultView view(result);
    EXPECT_EQ(view.criteriaCount(), 3);
    EXPECT_TRUE(view.holdsCriteria(3));
    EXPECT_FALSE(view.holdsCriteria(2));
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(view.eigenvalue(i), i);
        EXPECT_EQ(view.eigenvectorComponent(i), 3 + i);
        EXPECT_EQ(view.weight(i), 6 + i);
    }
    EXPECT_EQ(view.weights(), (std::vector<double>{6, 7, 8}));
    EXPECT_EQ(view.consistencyRatio(), 9);
}

TEST(AhpResultView, AResultNotComputedHoldsNoCriteriaAndHasNoParts)
{
    const core::Vector none;
    const AhpResultView view(none);
    EXPECT_EQ(view.criteriaCount(), 0);
    EXPECT_FALSE(view.holdsCriteria(2));
    EXPECT_TRUE(view.weights().empty());
    // A missing ratio throws, while missing weights come back as an empty vector.
    EXPECT_THROW(view.consistencyRatio(), core::IndexError);
}

} // namespace
} // namespace tavimo::analysis
