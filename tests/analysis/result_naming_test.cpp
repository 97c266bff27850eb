// The name of a new result layer among the layers a map holds.

#include "analysis/result_naming.h"

#include "tests/ui/locale_scope.h"

#include <gtest/gtest.h>

namespace tavimo::analysis {
namespace {

TEST(UniqueLayerName, CountsOnFromTheLargestNumberInUse)
{
    struct Row {
        std::vector<std::string> names;
        const char* expected;
    };
    const Row rows[] = {
        {{}, "ahpResult1"},
        {{"slope", "landuse"}, "ahpResult1"},
        {{"ahpResult1", "ahpResult2"}, "ahpResult3"},
        {{"ahpResult"}, "ahpResult1"},
        {{"ahpResult7", "ahpResult"}, "ahpResult8"},
        {{"xahpResult5"}, "ahpResult1"}, // the remainder after nine characters is "t5"
        {{"ahpResult_old"}, "ahpResult1"},
        {{"ahpResult 4"}, "ahpResult5"},
        {{"ahpResult2.5"}, "ahpResult3"}, // 2.5 rounds to the even 2
        {{"ahpResult-3"}, "ahpResult1"},
        {{"ahpResult32767"}, "ahpResult32768"}, // beyond a 16-bit counter
        {{"ahpResult40000", "ahpResult12"}, "ahpResult40001"},
        {{"ahpResult1e300", "ahpResult2"}, "ahpResult3"}, // too large to count on: ignored
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(uniqueLayerName("ahpResult", row.names, QLocale::c()), row.expected);
    }
    EXPECT_EQ(uniqueLayerName("ahpResult", {"ahpResult2,5"}, test::commaLocale()), "ahpResult3");
}

} // namespace
} // namespace tavimo::analysis
