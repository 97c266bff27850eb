// The decision fields a front end sets in its own controls, written into an analysis file
// and read back by the file's one reader: what was set is what `tavimo run` will do.

#include "analysis/decision_text.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

namespace tavimo::analysis {
namespace {

// The text already holds a "combine" and a "sites", so a test can tell whether old decisions are
// replaced or removed. The descriptors are the names by which a constraint refers to a criterion.
const std::string kStudy = R"({
  "version": 1,
  "criteria": [{"descriptor": "slope", "raster": "slope.tif"},
               {"descriptor": "landuse", "raster": "/elsewhere/landuse.tif"}],
  "judgements": {"pairs": [{"row": "slope", "col": "landuse", "value": 3}]},
  "output": {"raster": "result.tif", "report": "result.txt"},
  "combine": "topsis",
  "sites": {"above": 0.5, "file": "old.gpkg"}
})";

// The first member stays empty and the other two get the same path, so the rows can give absolute
// paths and leave it to the writer to shorten them.
AnalysisPath at(const std::string& path)
{
    return {"", path, path};
}

// Starts from the parsed study, so the criteria are there for a constraint to refer to, then
// clears its topsis and sites before the row's setting runs. Otherwise a row that sets nothing
// would carry the study's own decisions. Constraints and classes need no clearing, as the study
// has none.
Analysis decided(const std::function<void(Analysis&)>& setting)
{
    Analysis decisions = parseAnalysis(kStudy, "/study/a.json", "/study");
    decisions.combination = {};
    decisions.sites.reset();
    setting(decisions);
    return decisions;
}

// Writing and parsing use the same folder, so a path made relative on the way out, such as
// water.tif, becomes /study/water.tif again on the way in.
Analysis readBack(const Analysis& decisions)
{
    return parseAnalysis(withDecisions(kStudy, decisions, "/study"), "/study/a.json", "/study");
}

TEST(DecisionText, WhatIsSetIsReadBackAndTheRestOfTheFileStays)
{
    // Each row is checked twice: json against the text written, and check against what the parser
    // makes of that text.
    struct Row {
        const char* name;
        std::function<void(Analysis&)> setting;
        const char* json; // the fields written, beside the file's own
        std::function<void(const Analysis&)> check;
    };
    const std::vector<Row> rows = {
        {"the weighted sum is the default and takes no field", [](Analysis&) {}, R"({})",
         [](const Analysis& back) { EXPECT_EQ(back.combination.method, CombinationChoice::WeightedSum); }},
        {"a method by its name", [](Analysis& a) { a.combination.method = CombinationChoice::WeightedProduct; },
         R"({"combine": "weighted-product"})",
         [](const Analysis& back) { EXPECT_EQ(back.combination.method, CombinationChoice::WeightedProduct); }},
        {"the ordered weighted average with its exponent",
         [](Analysis& a) {
             // The second member is the exponent and the third the orness. The one that is set
             // decides whether "alpha" or "orness" is written.
             a.combination = {CombinationChoice::OrderedWeightedAverage, 2.5, std::nullopt};
         },
         R"({"combine": {"method": "owa", "alpha": 2.5}})",
         [](const Analysis& back) { EXPECT_EQ(back.combination.quantifierExponent(), 2.5); }},
        {"the ordered weighted average with its orness",
         [](Analysis& a) {
             a.combination = {CombinationChoice::OrderedWeightedAverage, std::nullopt, 0.25};
         },
         R"({"combine": {"method": "owa", "orness": 0.25}})",
         [](const Analysis& back) { EXPECT_EQ(back.combination.orness, 0.25); }},
        {"exclusions of each kind, paths inside the folder relative to it",
         [](Analysis& a) {
             AnalysisConstraint values;
             values.raster = at("/study/water.tif");
             values.values = {1, 4};
             AnalysisConstraint range;
             // This raster lies outside /study, so its path is written in full, while water.tif
             // and rivers.gpkg are shortened.
             range.raster = at("/data/slope.tif");
             range.from = 30;
             range.to = 90;
             AnalysisConstraint criterion;
             criterion.source = AnalysisConstraint::Source::Criterion;
             // The index counts from 0, so 1 is the study's second criterion. It is written as the
             // descriptor "landuse" and resolved to the index 1 again on reading.
             criterion.criterion = 1;
             criterion.above = 6;
             AnalysisConstraint features;
             features.source = AnalysisConstraint::Source::Features;
             features.raster = at("/study/rivers.gpkg");
             features.layer = "rivers";
             features.where = "kind = 'river'";
             features.buffer = 150;
             a.constraints = {values, range, criterion, features};
         },
         R"({"constraints": [{"raster": "water.tif", "values": [1.0, 4.0]},
                             {"raster": "/data/slope.tif", "range": [30.0, 90.0]},
                             {"criterion": "landuse", "above": 6.0},
                             {"features": "rivers.gpkg", "layer": "rivers", "where": "kind = 'river'",
                              "buffer": 150.0}]})",
         [](const Analysis& back) {
             // An assertion, because the lines below index the vector and must not run if it is
             // too short.
             ASSERT_EQ(back.constraints.size(), 4U);
             EXPECT_EQ(back.constraints[0].values, (std::vector<double>{1, 4}));
             EXPECT_EQ(back.constraints[1].raster->path, "/data/slope.tif");
             EXPECT_EQ(back.constraints[1].to, 90);
             EXPECT_EQ(back.constraints[2].criterion, 1U);
             EXPECT_EQ(back.constraints[3].raster->path, "/study/rivers.gpkg");
             EXPECT_EQ(back.constraints[3].where, "kind = 'river'");
             EXPECT_EQ(back.constraints[3].buffer, 150);
         }},
        {"classes by a method, sites of the best class",
         [](Analysis& a) {
             // A method that finds its own breaks leaves the list of breaks empty and has its
             // class count written.
             a.classes = AnalysisClasses{AnalysisClasses::Method::NaturalBreaks,
                                         {},
                                         3,
                                         {"low", "mid", "high"},
                                         at("/study/classes.tif"),
                                         at("/study/areas.csv")};
             // Neither a class nor a score is set, so "sites" is written without "class" or
             // "above".
             a.sites = AnalysisSites{std::nullopt, std::nullopt, 2.5, at("/study/sites.gpkg")};
         },
         R"({"classes": {"method": "natural-breaks", "count": 3, "labels": ["low", "mid", "high"],
                         "raster": "classes.tif", "table": "areas.csv"},
             "sites": {"minimum_hectares": 2.5, "file": "sites.gpkg"}})",
         [](const Analysis& back) {
             EXPECT_EQ(back.classes->labels, (std::vector<std::string>{"low", "mid", "high"}));
             // The text names no class, so this 3 comes from the reader, which takes the last of
             // the three classes.
             EXPECT_EQ(back.sites->suitableClass, 3U);
             EXPECT_EQ(back.sites->minimumHectares, 2.5);
         }},
        {"classes by breaks, sites of a class and above a score",
         [](Analysis& a) {
             // With explicit breaks the count isn't written, because it follows from them: two
             // breaks, 0.25 and 0.5, separate three classes. The missing table likewise leaves out
             // its field.
             a.classes = AnalysisClasses{
                 AnalysisClasses::Method::Breaks, {0.25, 0.5}, 3, {"a", "b", "c"}, at("/study/c.tif"), std::nullopt};
             // A minimum area of 0 is still written, as 0.0, whereas an unset optional member has
             // no field at all.
             a.sites = AnalysisSites{2, std::nullopt, 0, at("/study/s.gpkg")};
         },
         R"({"classes": {"breaks": [0.25, 0.5], "labels": ["a", "b", "c"], "raster": "c.tif"},
             "sites": {"class": 2, "minimum_hectares": 0.0, "file": "s.gpkg"}})",
         [](const Analysis& back) {
             EXPECT_EQ(back.classes->breaks, (std::vector<double>{0.25, 0.5}));
             EXPECT_EQ(back.sites->suitableClass, 2U);
         }},
        {"sites above a score without classes",
         [](Analysis& a) {
             a.sites = AnalysisSites{std::nullopt, 0.7, 1, at("/study/s.gpkg")};
         },
         R"({"sites": {"above": 0.7, "minimum_hectares": 1.0, "file": "s.gpkg"}})",
         [](const Analysis& back) { EXPECT_EQ(back.sites->aboveScore, 0.7); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const Analysis decisions = decided(row.setting);
        // Comparing parsed JSON ignores white space and the order of fields, and a number written
        // as 1 equals 1.0. The order is checked on the raw text in a test of its own.
        nlohmann::json written = nlohmann::json::parse(withDecisions(kStudy, decisions, "/study"));
        nlohmann::json expected = nlohmann::json::parse(kStudy);
        // The expected result is the study without its four decision fields, plus the row's. For
        // the first row, whose json is {}, neither the old topsis nor the old sites may survive.
        for (const char* field : {"combine", "constraints", "classes", "sites"}) {
            expected.erase(field);
        }
        // update() sets whole top-level fields, so a row's "sites" stands alone and isn't merged
        // with the members of an earlier one.
        expected.update(nlohmann::json::parse(row.json));
        EXPECT_EQ(written, expected);
        row.check(readBack(decisions));
    }
}

TEST(DecisionText, KeepsTheOrderOfTheFilesOwnFields)
{
    // Positions in the raw text are compared here, since parsed objects would be equal in whatever
    // order their fields stood.
    const std::string text = withDecisions(kStudy, decided([](Analysis&) {}), "/study");
    EXPECT_LT(text.find("\"criteria\""), text.find("\"judgements\""));
    EXPECT_LT(text.find("\"judgements\""), text.find("\"output\""));
    // The study has "sites", but the decisions passed in have none, so the field must go rather
    // than stay as it was.
    EXPECT_EQ(text.find("\"sites\""), std::string::npos);
}

TEST(DecisionText, TheDecisionsOfTheReplacedFileStayWhereTheNewTextHasNone)
{
    // The two texts overlap in "combine" and "output" and differ in both, which shows which side
    // wins. "classes" and "sites" are in the replaced text only.
    const std::string replaced = R"({"criteria": [], "combine": "topsis", "sites": {"above": 1, "file": "s.gpkg"},
                                     "classes": {"breaks": [1], "raster": "c.tif"}, "output": {"raster": "a.tif"}})";
    const std::string fresh = R"({"criteria": [1], "combine": "weighted-product", "output": {"raster": "b.tif"}})";
    // The fresh text wins where it has a field, so weighted-product stays. Only decision fields
    // are carried over: "output" remains b.tif.
    const nlohmann::json kept = nlohmann::json::parse(keepingDecisions(fresh, replaced));
    EXPECT_EQ(kept, nlohmann::json::parse(R"({"criteria": [1], "combine": "weighted-product",
        "output": {"raster": "b.tif"}, "classes": {"breaks": [1], "raster": "c.tif"},
        "sites": {"above": 1, "file": "s.gpkg"}})"));
    // With nothing to carry over, whether the old text is empty, unreadable, an array or an object
    // without decisions, the fresh text comes back character for character and no error is raised.
    for (const std::string other : {"", "not JSON", "[1]", R"({"criteria": []})"}) {
        EXPECT_EQ(keepingDecisions(fresh, other), fresh) << other;
    }
}

TEST(DecisionText, RefusesATextThatIsNoAnalysisFile)
{
    Analysis decisions;
    // The refusal begins with this name, so it has to be set although nothing was parsed from a
    // file.
    decisions.fileName = "a.json";
    try {
        // An array is valid JSON, so this reaches the check for an object and not a syntax error.
        withDecisions("[1, 2]", decisions, "/study");
        FAIL() << "no refusal";
    } catch (const AnalysisError& refused) {
        EXPECT_STREQ(refused.what(), "a.json: the analysis file is no JSON object");
    }
}

} // namespace
} // namespace tavimo::analysis
