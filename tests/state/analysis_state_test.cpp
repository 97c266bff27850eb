/*
 * Checks that session() hands out one AnalysisSession per thread, that it starts empty and that
 * reset() empties it again. A session outlives the test that filled it, so a test that changes it
 * has to reset it before it ends; the first test relies on finding it empty.
 */
#include "state/analysis_state.h"

#include <gtest/gtest.h>

#include <thread>

namespace tavimo::state {
namespace {

class Marker : public DialogInstance {
public:
    // Keeps a reference, so the flag has to outlive the marker.
    explicit Marker(bool& destroyed) : m_destroyed(destroyed) {}
    ~Marker() override { m_destroyed = true; }

private:
    bool& m_destroyed;
};

void expectEmpty(const AnalysisSession& analysis)
{
    EXPECT_EQ(analysis.criteriaCount, 0);
    EXPECT_TRUE(analysis.criteriaList.empty());
    EXPECT_FALSE(analysis.prefMatrix.isAllocated());
    EXPECT_FALSE(analysis.ahpResult.isAllocated());
    EXPECT_EQ(analysis.firstRasterInfo.xMin, 0);
    EXPECT_EQ(analysis.firstRasterInfo.rows, 0);
    EXPECT_TRUE(std::holds_alternative<std::monostate>(analysis.firstRasterInfo.noDataValue));
    EXPECT_EQ(analysis.firstRasterInfo.spatialReference, nullptr);
    EXPECT_EQ(analysis.outputWorkspacePath, "");
    EXPECT_EQ(analysis.dialogInstances.frm_ahpCritDef, nullptr);
    EXPECT_EQ(analysis.dialogInstances.frm_aboutExt, nullptr);
}

TEST(AnalysisState, StartsEmptyAndEveryThreadHasItsOwn)
{
    AnalysisSession& analysis = session();
    expectEmpty(analysis);
    analysis.criteriaCount = 2;
    analysis.criteriaList = {{0, "slope", "slope_r"}, {1, "landuse", "land_r"}};
    analysis.ahpResult.allocate(7);
    analysis.firstRasterInfo.xMin = 5;

    // Runs while this thread's session is filled, so shared state would show up as a failure in
    // the other thread. Joining comes before the checks below, which also show that the other
    // thread left this session alone.
    std::thread other([] { expectEmpty(session()); });
    other.join();

    EXPECT_EQ(&session(), &analysis);
    EXPECT_EQ(session().criteriaList.at(1).descriptor, "landuse");
    analysis.reset();
}

TEST(AnalysisState, ResetForgetsEverythingAndDestroysTheDialogInstances)
{
    bool destroyed = false;
    AnalysisSession& analysis = session();
    analysis.dialogInstances.frm_ahpResults = std::make_unique<Marker>(destroyed);
    analysis.criteriaCount = 3;
    analysis.criteriaList = {{0, "a", "a"}, {1, "b", "b"}, {2, "c", "c"}};
    analysis.prefMatrix.allocate(3, 3);
    analysis.ahpResult.allocate(10);
    analysis.firstRasterInfo.rows = 4;
    analysis.outputWorkspacePath = "/tmp/results";

    analysis.reset();
    // Clearing the pointer is not enough; the dialog object itself must have been destroyed.
    EXPECT_TRUE(destroyed);
    expectEmpty(analysis);
    EXPECT_EQ(analysis.dialogInstances.frm_ahpResults, nullptr);
}

} // namespace
} // namespace tavimo::state
