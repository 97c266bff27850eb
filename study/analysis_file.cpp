/*
 * Adds the raster algebra's checks to the reading of analyses. The analysis namespace parses the
 * text; the scorings and output options it returns are converted to algebra types, which the
 * algebra then judges. What it rejects becomes an AnalysisError, so a caller gets either an
 * analysis that passed both stages or an exception. A scoring given as text on its own goes
 * through the same scoring check.
 */
#include "study/analysis_file.h"

#include "study/study_language.h"
#include "algebra/scoring_function.h"

#include <cmath>

namespace tavimo::study {
namespace {

// Copies values without judging them; checkScoring passes the result to the algebra for that.
algebra::ScoringFunction scoringFunctionOf(const analysis::CriterionScoring& scoring)
{
    using Method = analysis::CriterionScoring::Method;
    switch (scoring.method) {
    case Method::Fuzzy: {
        algebra::FuzzyMembership membership;
        using Shape = analysis::CriterionScoring::Shape;
        membership.shape = scoring.shape == Shape::Linear      ? algebra::FuzzyMembership::Shape::Linear
                           : scoring.shape == Shape::Sigmoidal ? algebra::FuzzyMembership::Shape::Sigmoidal
                                                               : algebra::FuzzyMembership::Shape::JShaped;
        if (scoring.rising) {
            membership.rising = algebra::FuzzyMembership::ControlPoints{scoring.rising->first, scoring.rising->second};
        }
        if (scoring.falling) {
            membership.falling = algebra::FuzzyMembership::ControlPoints{scoring.falling->first,
                                                                         scoring.falling->second};
        }
        return membership;
    }
    case Method::Piecewise: {
        algebra::PiecewiseLinear curve;
        for (const auto& [x, score] : scoring.points) {
            curve.points.push_back({x, score});
        }
        return curve;
    }
    // The table is built after the switch, so that every path through the function returns a
    // value.
    case Method::Reclass:
        break;
    }
    algebra::Reclassification table;
    for (const auto& row : scoring.table) {
        table.rows.push_back({row.value, row.from, row.to, row.score});
    }
    // NaN marks that no score was given for other values, which keeps this case distinct from a
    // given score of 0.
    table.other = scoring.other.value_or(std::nan(""));
    return table;
}

} // namespace

void checkScoring(const analysis::CriterionScoring& scoring, const std::string& fileName)
{
    // An empty text means that the algebra found nothing wrong.
    const std::string problem = algebra::scoringFunctionProblem(scoringFunctionOf(scoring));
    if (!problem.empty()) {
        const std::string fault = translated(QT_TRANSLATE_NOOP("tavimo::study", "field %1: %2"),
                                             {"\"" + scoring.field + "\"", problem});
        // The error carries the text twice, with and without the file name. For field slope in
        // a.json, untranslated, the first begins: a.json: field "slope":
        throw analysis::AnalysisError(fileName + ": " + fault, fault);
    }
}

namespace {

void checkScorings(const analysis::Analysis& analysis)
{
    for (const auto& criterion : analysis.criteria) {
        // A criterion without a scoring has nothing to check and is passed over.
        if (criterion.scoring) {
            checkScoring(*criterion.scoring, analysis.fileName);
        }
    }
}

// Checked as soon as the file is read, so that a misspelt option or a curve that cannot be
// computed is refused before any raster is opened.
analysis::Analysis withWritableFormat(analysis::Analysis analysis)
{
    // Scorings go first, so a file with faults in both a scoring and the output options reports
    // the scoring.
    checkScorings(analysis);
    try {
        algebra::checkOutputFormat(outputFormatOf(analysis.outputs.format));
    } catch (const algebra::EngineError& error) {
        // The algebra's error knows nothing of the file, so the field and file name are added
        // here.
        const std::string fault = translated(QT_TRANSLATE_NOOP("tavimo::study", "field %1: %2"),
                                             {"\"output\"", error.what()});
        throw analysis::AnalysisError(analysis.fileName + ": " + fault, fault);
    }
    return analysis;
}

} // namespace

analysis::Analysis readAnalysisFile(const std::string& fileName)
{
    // The namespace is needed: unqualified, the name would find this very function and recurse
    // without end.
    return withWritableFormat(analysis::readAnalysisFile(fileName));
}

analysis::Analysis parseAnalysis(const std::string& text, const std::string& fileName,
                                 const std::filesystem::path& baseFolder)
{
    return withWritableFormat(analysis::parseAnalysis(text, fileName, baseFolder));
}

algebra::OutputFormat outputFormatOf(const analysis::OutputFileOptions& options)
{
    // Carries the same settings as outputFileOptionsOf does in reverse; an option added to just
    // one of them is lost on the way there and back.
    algebra::OutputFormat format;
    format.creationOptions = options.creationOptions;
    format.overviews = options.overviews;
    format.cloudOptimised = options.cloudOptimised;
    return format;
}

analysis::OutputFileOptions outputFileOptionsOf(const algebra::OutputFormat& format)
{
    // Filled by position, so the order must follow the member order of OutputFileOptions.
    return {format.creationOptions, format.overviews, format.cloudOptimised};
}

analysis::CriterionScoring parseStandardise(const std::string& text, const std::string& field, const std::string& label)
{
    analysis::CriterionScoring scoring = analysis::parseStandardise(text, field, label);
    // The label takes the place of the file name at the front of the error text.
    checkScoring(scoring, label);
    return scoring;
}

} // namespace tavimo::study
