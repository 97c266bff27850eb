#pragma once

// One analysis as an analysis file states it: the criteria with their rasters, the
// pairwise judgements, and where the results go. Every field remembers its name in the
// file, so that a message can point at it ("criteria[1].raster"). One reader for every
// front end: `tavimo run`, the QGIS Processing algorithms and the wizard's "Open analysis...",
// so that none of them opens a file another refuses.

#include "analysis/criterion_scoring.h"

#include "analysis/combination_method.h"
#include "analysis/decision_model.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace tavimo::analysis {

// A fault of the analysis file or of what it names. what() is the message a user reads:
// it names the file and the field or the pair, and says what to do. fault() is the same
// without the file's name, for a message that names the file in its own words.
class AnalysisError : public std::runtime_error {
public:
    explicit AnalysisError(const std::string& message) : std::runtime_error(message), m_fault(message) {}
    AnalysisError(const std::string& message, std::string fault)
        : std::runtime_error(message),
          m_fault(std::move(fault))
    {
    }
    const std::string& fault() const { return m_fault; }

private:
    std::string m_fault;
};

// What a criterion is made from: a raster as it is, the slope of a terrain model, or the
// distance to features.
enum class CriterionSource { Raster, Slope, Distance };

struct AnalysisCriterion {
    std::string descriptor;
    CriterionSource source = CriterionSource::Raster;
    // The raster ("raster"), the terrain model ("slope.dem") or the features
    // ("distance.features"): the file the criterion is made from.
    AnalysisPath raster;
    std::optional<std::string> resample;     // "nearest", "bilinear", "cubic", "average", "mode"
    bool slopeInPercent = false;             // "slope.units": "percent" instead of "degrees"
    std::optional<std::string> layer;        // "distance.layer"; the first layer when left out
    std::optional<std::string> where;        // "distance.where": OGR's attribute filter
    std::optional<CriterionScoring> scoring; // "standardise": the raster holds raw values
};

// "row is value times as important as col", as entered for one pair in step 2.
struct PairJudgement {
    std::string field;   // "judgements.pairs[2]"
    std::size_t row = 0; // criterion index
    std::size_t col = 0;
    double value = 0; // positive and finite; clamping to the scale happens in the grid
};

// One cell of a full matrix: absent (null, "" or beyond a short row) or a positive value
// together with the text the preference grid holds for it.
struct MatrixJudgement {
    bool present = false;
    double value = 0;
    std::string text;
};

using JudgementPairs = std::vector<PairJudgement>;
using JudgementMatrix = std::vector<std::vector<MatrixJudgement>>; // n rows of n cells

// One person's judgements in a group analysis, with the weight of their voice.
struct PersonJudgement {
    std::string field; // "judgements.group[1]"
    std::string name;
    double weight = 1; // positive and finite
    std::variant<JudgementPairs, JudgementMatrix> judgements;
};

// Several people's judgements, combined by the weighted geometric mean of each judgement.
using JudgementGroup = std::vector<PersonJudgement>;

// The version of the analysis file this program writes; files without "version" are
// read as version 1.
inline constexpr int kAnalysisFileVersion = 1;

// Where the package installs the JSON Schema of the analysis file, as "$schema" names it in
// the files tavimo writes, so that an editor completes and checks them.
extern const char* const kAnalysisSchemaLocation;

// "options" (GDAL creation options, "KEY=VALUE"), "cog", "overviews", as written: whether
// GDAL's driver knows the options is for the GIS side to check once the file is read.
struct OutputFileOptions {
    std::vector<std::string> creationOptions;
    bool overviews = true;
    bool cloudOptimised = false;
};

struct AnalysisOutputs {
    AnalysisPath raster;
    OutputFileOptions format;
    std::optional<AnalysisPath> report;
    std::optional<AnalysisPath> quicklook;
};

// How far the weights and the result could move if each judgement were a few steps
// different on Saaty's scale (or, for a group, as far as its people's own judgements lie
// apart), and which maps of it to write.
struct AnalysisSensitivity {
    int samples = 1000;
    int spread = 1; // steps each way
    std::uint64_t seed = 1;
    bool fromGroup = false;          // the people's own weights are the samples
    std::optional<double> threshold; // for the exceedance map
    std::optional<AnalysisPath> deviation;
    std::optional<AnalysisPath> sensitivity;
    std::optional<AnalysisPath> exceedance;
};

struct Analysis {
    std::string fileName; // the analysis file as the user named it, for messages
    std::vector<AnalysisCriterion> criteria;
    std::optional<AnalysisPath> gridLike; // "grid": {"like": FILE}; else the first plain raster's
    int version = kAnalysisFileVersion;
    std::variant<JudgementPairs, JudgementMatrix, JudgementGroup> judgements;
    AnalysisOutputs outputs;
    std::optional<AnalysisSensitivity> sensitivity;
    AnalysisCombination combination; // "combine"
    std::vector<AnalysisConstraint> constraints;
    std::optional<AnalysisClasses> classes;
    std::optional<AnalysisSites> sites;
};

// The criteria's descriptors, in the analysis's order.
std::vector<std::string> descriptorsOf(const Analysis& analysis);

// Two descriptors name one criterion when their keys are equal: they differ only by
// surrounding blanks or by the Unicode form of their letters ("café" typed with a combining
// accent); case counts. The reader refuses a file whose criteria share a key, and step 1
// refuses such a name where it is typed.
std::string descriptorKey(const std::string& descriptor);

// Reads an analysis file and checks everything that can be checked without GDAL: the JSON
// itself, every field's presence and type, the number of criteria, unique descriptors (alike
// when they differ only by surrounding blanks or Unicode form), judgements that name two
// different criteria and hold a positive number, a matrix on Saaty's scale, outputs in a
// folder with a GeoTIFF's name. Throws AnalysisError naming the file and the field.
//
//   {
//     "version": 1,
//     "criteria": [{"descriptor": "slope", "raster": "slope_r.tif"}, ...],
//                 a criterion may say how its raster's raw values become scores:
//                 "standardise": {"fuzzy": {"shape": "linear" | "sigmoidal" | "j-shaped",
//                                           "rising": [a, b], "falling": [c, d]},
//                                 "range": [1, 5], "round": true}  (round: whole scores)
//                             or {"reclass": {"table": [{"value": 1, "score": 5},
//                                                       {"from": 2, "to": 4, "score": 3}, ...],
//                                             "other": "nodata" | a score}}
//                             or {"piecewise": [[0, 1], [10, 5], ...]}
//                 and be made from raw sources instead of "raster" (GDAL does the geometry):
//                 "raster": FILE, "resample": "bilinear"  (a raster on another grid),
//                 "slope": {"dem": FILE, "units": "degrees" | "percent"},
//                 "distance": {"features": FILE, "layer": NAME, "where": "TYPE = 'river'"},
//     "grid": {"like": FILE},  (optional: the study grid; else the first plain raster's)
//     "judgements": {"pairs": [{"row": "slope", "col": "landuse", "value": 3}, ...]},
//                   or {"matrix": [[1, 3], ["1/3", 1]]},
//                   or {"group": [{"name": "Anna", "weight": 2, "pairs": [...]}, ...]},
//     "output": {"raster": "result.tif", "report": "result.txt", "quicklook": "result.png",
//                "options": ["COMPRESS=ZSTD"], "cog": false, "overviews": true},
//     "combine": "weighted-sum" or "weighted-product" or "topsis" or {"method": "owa", "alpha": 2}
//   }
Analysis readAnalysisFile(const std::string& fileName);

// The same from the file's text; relative paths are resolved against baseFolder.
Analysis parseAnalysis(const std::string& text, const std::string& fileName, const std::filesystem::path& baseFolder);

// One criterion's "standardise" object on its own (the text of {"fuzzy": ...}), read and checked
// as the file's criteria are, its fields named from `field` ("standardise.fuzzy.rising"): for
// a front end that asks for one standardisation in its own controls. label stands where the
// file's name would. Throws AnalysisError.
CriterionScoring parseStandardise(const std::string& text, const std::string& field, const std::string& label);

} // namespace tavimo::analysis
