/*
 * Checks that the analysis state starts empty and that threads do not share it. The main thread
 * fills some of the variables, then a second thread runs the same check for emptiness on its own
 * copies.
 */
#include "state/analysis_state.h"
#include "state/dialog_slots.h"

#include <gtest/gtest.h>

#include <thread>

namespace tavimo::state {
namespace {

void ExpectEmpty()
{
    EXPECT_EQ(criteriaCount, 0);
    EXPECT_TRUE(criteriaList.empty());
    EXPECT_FALSE(prefMatrix.isAllocated());
    EXPECT_FALSE(ahpResult.isAllocated());
    EXPECT_EQ(firstRasterInfo.xMin, 0);
    EXPECT_EQ(firstRasterInfo.rows, 0);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(firstRasterInfo.noDataValue));
    EXPECT_EQ(firstRasterInfo.spatialReference, nullptr);
    EXPECT_EQ(outputWorkspacePath, "");
    EXPECT_EQ(dialogInstances.frm_ahpCritDef, nullptr);
    EXPECT_EQ(dialogInstances.frm_aboutExt, nullptr);
}

TEST(AnalysisState, StartsEmptyAndEveryThreadHasItsOwn)
{
    ExpectEmpty();
    criteriaCount = 2;
    criteriaList = {{0, "slope", "slope_r"}, {1, "landuse", "land_r"}};
    ahpResult.allocate(7);
    firstRasterInfo.xMin = 5;

    // Joined at once, so its checks are finished before the main thread looks at its own values
    // again.
    std::thread other([] { ExpectEmpty(); });
    other.join();

    EXPECT_EQ(criteriaList.at(1).descriptor, "landuse");
    // Put back by hand: the state lasts as long as the thread, and a later test on it would find
    // these values.
    criteriaCount = 0;
    criteriaList.clear();
    ahpResult = {};
    firstRasterInfo = {};
}

} // namespace
} // namespace tavimo::state
