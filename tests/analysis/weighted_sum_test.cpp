// The result map's computation as every front end asks the host for it.

#include "analysis/weighted_sum.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tavimo::analysis {
namespace {

// Stands in for a criterion's raster. Its properties stay empty; the source text is what lets the
// recorded calls tell one raster from another.
class NamedRaster : public host::IRaster {
public:
    explicit NamedRaster(std::string source) : m_source(std::move(source)) {}
    host::RasterProperties properties() const override { return {}; }
    std::string dataSource() const override { return m_source; }

private:
    std::string m_source;
};

// Notes every call in order, and gives back a raster named after the output.
class RecordingAlgebra : public host::IMapAlgebraOperation {
public:
    // The workspace and the first output number are noted as well, so a call to either would show
    // up in the exact comparison of the calls.
    void setOutputWorkspace(std::shared_ptr<host::IRasterWorkspace>) override { calls.push_back("workspace"); }
    void setOutputName(const std::string& name) override { calls.push_back("name " + name); }
    void setFirstOutputNumber(std::int64_t number) override { calls.push_back("first " + std::to_string(number)); }
    void bindRaster(std::shared_ptr<host::IRaster> raster, const std::string& name) override
    {
        calls.push_back("bind " + raster->dataSource() + " as " + name);
    }
    std::shared_ptr<host::IRaster> execute(const std::string& expression) override
    {
        // No blank is added here because the expression brings its own leading one, as in "execute
        // [R0] * 0.75".
        calls.push_back("execute" + expression);
        return std::make_shared<NamedRaster>("out");
    }

    std::vector<std::string> calls;
};

// For two criteria the result has 7 entries, and the weights stand at 4 and 5.
core::Vector resultOfTwo(double first, double second)
{
    core::Vector result(7);
    result(4) = first;
    result(5) = second;
    return result;
}

TEST(RunWeightedSum, NamesTheOutputBindsTheCriteriaInOrderAndExecutesTheirWeightedSum)
{
    RecordingAlgebra algebra;
    // The first raster must become R0 and take the first weight, 0.75; a swapped order would still
    // run but weight the wrong criterion.
    const auto output = runWeightedSum(
        algebra, {std::make_shared<NamedRaster>("slope.tif"), std::make_shared<NamedRaster>("landuse.tif")},
        resultOfTwo(0.75, 0.25), "ahpResult");
    EXPECT_EQ(output->dataSource(), "out");
    // Comparing the whole list checks the order too: the name first, then the bindings, and
    // execute last.
    EXPECT_EQ(algebra.calls,
              (std::vector<std::string>{"name ahpResult", "bind slope.tif as R0", "bind landuse.tif as R1",
                                        "execute [R0] * 0.75 +  [R1] * 0.25 "}));
}

TEST(RunWeightedSum, RefusesWeightsOfAnotherNumberOfCriteriaBeforeAskingTheHost)
{
    RecordingAlgebra algebra;
    try {
        // One raster meets a result of 7 entries, which belongs to two criteria.
        runWeightedSum(algebra, {std::make_shared<NamedRaster>("slope.tif")}, resultOfTwo(0.75, 0.25), "ahpResult");
        FAIL() << "ran";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "The weights were computed for 2 criteria, not for the 1 criteria rasters; "
                                   "compute the weights again.");
    }
    // The refusal comes before the first call, so the host is left without a name set or a raster
    // bound.
    EXPECT_TRUE(algebra.calls.empty());
}

} // namespace
} // namespace tavimo::analysis
