// Save analysis for criteria of both kinds: a layer's raster as it is, and a layer made from
// raw sources, written as those sources and their scoring with the study's grid, relative to
// the file's folder, and read back by tavimo run's reader as the same criterion.

#include "analysis/analysis_file.h"
#include "analysis/criterion_fields.h"
#include "analysis/saved_analysis.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace tavimo::analysis {
namespace {

TEST(SavedAnalysis, ACriterionMadeFromRawSourcesIsWrittenAsThemWithTheStudysGrid)
{
    const std::string folder = "/data/study";
    const std::string slope = R"({"slope":{"dem":"/data/study/dem.tif","units":"degrees"},"standardise":)"
                              R"({"fuzzy":{"shape":"sigmoidal","falling":[0.0,10.0]},"range":[1.0,5.0],"round":true}})";
    const std::string roads = R"({"distance":{"features":"/data/roads.gpkg","layer":"lines","where":"kind = 'a'"},)"
                              R"("standardise":{"piecewise":[[0.0,5.0],[600.0,1.0]],"round":true}})";
    const std::vector<SavedCriterion> criteria = {
        {"slope", "/data/study/dem_score.tif", slope, "/data/study/dem.tif"},
        {"soil", "/data/study/soil.tif"},
        {"roads", "/data/study/roads_score.tif", roads, "/data/study/other_grid.tif"},
    };
    PreferenceGrid grid({"slope", "soil", "roads"});
    const QLocale locale = QLocale::c();
    ASSERT_TRUE(grid.enter(1, 2, "3", locale));
    ASSERT_TRUE(grid.enter(1, 3, "5", locale));
    ASSERT_TRUE(grid.enter(2, 3, "2", locale));
    SavedOutputs outputs;
    outputs.raster = "/data/study/result.tif";
    const std::string text = analysisFileText(criteria, grid, locale, outputs, folder);

    const auto document = nlohmann::json::parse(text);
    EXPECT_EQ(document["criteria"][0].dump(),
              R"({"descriptor":"slope","slope":{"dem":"dem.tif","units":"degrees"},"standardise":{"fuzzy":)"
              R"({"falling":[0.0,10.0],"shape":"sigmoidal"},"range":[1.0,5.0],"round":true}})");
    EXPECT_EQ(document["criteria"][1].dump(), R"({"descriptor":"soil","raster":"soil.tif"})");
    EXPECT_EQ(document["criteria"][2]["distance"]["features"], "/data/roads.gpkg") << "outside the folder: as it is";
    EXPECT_EQ(document["grid"].dump(), R"({"like":"dem.tif"})") << "the first prepared criterion's grid";

    const Analysis read = parseAnalysis(text, "saved.json", folder);
    ASSERT_EQ(read.criteria.size(), 3u);
    for (const std::size_t k : {0u, 2u}) {
        SCOPED_TRACE(k);
        EXPECT_EQ(criterionFieldsText(read.criteria[k]), criteria[k].preparedFields);
    }
    EXPECT_EQ(read.criteria[1].source, CriterionSource::Raster);
    EXPECT_EQ(read.criteria[1].raster.path, "/data/study/soil.tif");
    ASSERT_TRUE(read.gridLike);
    EXPECT_EQ(read.gridLike->path, "/data/study/dem.tif");

    // Without a prepared criterion, no "grid": the file of a plain study stays as it was.
    PreferenceGrid two({"soil", "other"});
    ASSERT_TRUE(two.enter(1, 2, "2", locale));
    const std::string plain = analysisFileText({criteria[1], {"other", "/data/study/other.tif"}}, two, locale, outputs,
                                               folder);
    EXPECT_FALSE(nlohmann::json::parse(plain).contains("grid")) << plain;
}

} // namespace
} // namespace tavimo::analysis
