/*
 * Turns an analysis's choice of combination into a pass of the map algebra and a paragraph of the
 * report. Criteria are tied together by their index: criterion k is bound as Rk, its scored
 * operand stands at place k, and the weights come from the AHP result for the same list. The
 * weighted sum goes to the engine as one expression, through writeExcludingWeightedSum; the other
 * methods go as a CombinationMethod, through writeCombinedResult. Both write to a staged target
 * and hand back only the statistics. checkCombination reads nothing but the analysis, so it can
 * refuse before a raster is opened.
 */
#include "study/combination_step.h"

#include "analysis/ahp_result_view.h"
#include "analysis/criterion_scoring.h"
#include "analysis/number_text.h"
#include "analysis/weighted_sum_expression.h"
#include "algebra/combination_method.h"
#include "study/analysis_file.h"
#include "study/study_language.h"

#include <QLocale>

#include <algorithm>

namespace tavimo::study {

namespace {

algebra::CombinationRule ruleOf(analysis::CombinationChoice method)
{
    // WeightedSum has no rule of its own and would come out as Topsis, so an analysis combined by
    // weighted sum must not be given to writeCombinedResult; combinesByWeightedSum tells the two
    // apart.
    switch (method) {
    case analysis::CombinationChoice::WeightedProduct:
        return algebra::CombinationRule::WeightedProduct;
    case analysis::CombinationChoice::OrderedWeightedAverage:
        return algebra::CombinationRule::OrderedWeightedAverage;
    case analysis::CombinationChoice::Topsis:
    case analysis::CombinationChoice::WeightedSum:
        break;
    }
    return algebra::CombinationRule::Topsis;
}

std::string numberText(double value)
{
    // The C locale keeps the decimal point a point in the report, whatever the user's language.
    return analysis::generalNumberText(value, QLocale::c()).toStdString();
}

} // namespace

bool combinesByWeightedSum(const analysis::Analysis& analysis)
{
    return analysis.combination.method == analysis::CombinationChoice::WeightedSum;
}

std::vector<std::string> scoredOperands(const analysis::Analysis& analysis)
{
    std::vector<std::string> operands;
    for (std::size_t k = 0; k < analysis.criteria.size(); ++k) {
        const auto& scoring = analysis.criteria[k].scoring;
        // A plain criterion still gets an entry, so that operands[k] stays in step with criterion
        // k: of three criteria with only the second standardised, the list is empty, an expression
        // of [R1], empty.
        operands.push_back(scoring ? analysis::scoringExpression(*scoring, "[R" + std::to_string(k) + "]")
                                   : std::string());
    }
    return operands;
}

void checkCombination(const analysis::Analysis& analysis)
{
    if (combinesByWeightedSum(analysis)) {
        return;
    }
    const std::string method = "\"" + analysis::combinationName(analysis.combination.method) + "\"";
    const auto& sensitivity = analysis.sensitivity;
    // Only a request for one of the three maps is refused; a sensitivity block that asks for none
    // of them passes with any method.
    if (sensitivity && (sensitivity->deviation || sensitivity->sensitivity || sensitivity->exceedance)) {
        throw analysis::AnalysisError(translated(
            QT_TRANSLATE_NOOP("tavimo::study",
                              "%1: the uncertainty maps of \"sensitivity.outputs\" are exact for the weighted sum "
                              "only, and \"combine\" is %2; leave \"outputs\" out (the weights' uncertainty is "
                              "still reported) or combine by \"weighted-sum\""),
            {analysis.fileName, method}));
    }
}

namespace {

std::vector<algebra::BoundRaster> criteriaRasters(const analysis::Analysis& analysis)
{
    std::vector<algebra::BoundRaster> criteria;
    for (std::size_t k = 0; k < analysis.criteria.size(); ++k) {
        // The names must match the [Rk] that scoredOperands writes into its expressions, or the
        // operands would refer to rasters that are not bound.
        criteria.push_back({"R" + std::to_string(k), analysis.criteria[k].raster.path.string()});
    }
    return criteria;
}

bool isStandardised(const analysis::Analysis& analysis)
{
    // One standardised criterion among plain ones is enough.
    return std::any_of(analysis.criteria.begin(), analysis.criteria.end(),
                       [](const auto& criterion) { return criterion.scoring.has_value(); });
}

// A plain criterion's worst and best score are its lowest and highest cell; a standardised
// criterion's raster holds raw values, and its ends are those of the scale it is scored on.
std::vector<algebra::CriterionEnds> topsisEnds(const analysis::Analysis& analysis,
                                               const std::vector<algebra::BoundRaster>& criteria)
{
    std::vector<algebra::CriterionEnds> ends;
    for (std::size_t k = 0; k < criteria.size(); ++k) {
        const auto& scoring = analysis.criteria[k].scoring;
        if (!scoring) {
            // criterionEnds is asked about this raster alone, so its list holds one entry and
            // front() is that entry.
            ends.push_back(algebra::criterionEnds({criteria[k]}).front());
            continue;
        }
        const auto [low, high] = analysis::scoringScale(*scoring);
        // A scoring may run downwards, so its two scale ends are sorted first: a scale from 10 to
        // 0 gives the ends 0 and 10.
        ends.push_back({std::min(low, high), std::max(low, high)});
    }
    return ends;
}

algebra::OutputTarget stagedTarget(const analysis::Analysis& analysis, const std::string& path)
{
    algebra::OutputTarget target;
    target.path = path;
    target.staged = true; // the run's own staged name, moved into place with the other outputs
    target.format = outputFormatOf(analysis.outputs.format);
    return target;
}

} // namespace

algebra::ResultStatistics writeExcludingWeightedSum(const analysis::Analysis& analysis, const core::Vector& ahpResult,
                                                    const std::vector<std::string>& operands, const std::string& path,
                                                    unsigned threads, const algebra::ProgressCallback& progress,
                                                    const std::vector<algebra::ExclusionRule>& exclusions)
{
    const std::string expression = analysis::weightedSumExpression(analysis::AhpResultView(ahpResult).weights(),
                                                                   operands);
    algebra::ExecuteOptions options;
    options.threads = threads;
    options.progress = progress;
    return algebra::executeExcluding(expression, criteriaRasters(analysis), exclusions, stagedTarget(analysis, path),
                                     options)
        .statistics;
}

algebra::ResultStatistics writeCombinedResult(const analysis::Analysis& analysis, const core::Vector& ahpResult,
                                              const std::string& path, unsigned threads,
                                              const algebra::ProgressCallback& progress,
                                              const std::vector<algebra::ExclusionRule>& exclusions)
{
    algebra::CombinationMethod method;
    method.rule = ruleOf(analysis.combination.method);
    method.alpha = analysis.combination.quantifierExponent();
    method.weights = analysis::weightsAsWritten(analysis::AhpResultView(ahpResult).weights());
    method.scores = scoredOperands(analysis);
    const std::vector<algebra::BoundRaster> criteria = criteriaRasters(analysis);
    // The ends are set only when a standardised criterion makes the cells' own extremes the wrong
    // measure. Once set, they cover the plain criteria too, one entry per criterion in order;
    // otherwise the list stays empty.
    if (method.rule == algebra::CombinationRule::Topsis && isStandardised(analysis)) {
        method.ends = topsisEnds(analysis, criteria);
    }
    const algebra::OutputTarget target = stagedTarget(analysis, path);
    algebra::ExecuteOptions options;
    options.threads = threads;
    options.progress = progress;
    return algebra::combineCriteria(method, criteria, target, options, exclusions).statistics;
}

std::string combinationReportSection(const analysis::Analysis& analysis)
{
    if (combinesByWeightedSum(analysis)) {
        return {};
    }
    const auto& combination = analysis.combination;
    std::string text = "\nCombination: " + analysis::combinationName(combination.method);
    switch (combination.method) {
    case analysis::CombinationChoice::OrderedWeightedAverage: {
        const double alpha = combination.quantifierExponent();
        // The orness is the area under r^alpha between 0 and 1, which is 1 / (1 + alpha). Alpha 1
        // gives 0.5, the plain weighted average; alpha 3 gives 0.25, which leans towards the
        // lowest scores; alpha near 0 comes close to 1, the highest score.
        text += " (quantifier Q(r) = r^alpha, alpha " + numberText(alpha) + ", orness " + numberText(1 / (1 + alpha)) +
                ")";
        break;
    }
    case analysis::CombinationChoice::Topsis:
        // The wording follows the same test that decides in writeCombinedResult whether topsisEnds
        // is used, so the two have to change together.
        text += isStandardised(analysis) ? " (ideal and anti-ideal: each plain criterion's highest and lowest cell, "
                                           "each standardised criterion's scale ends)"
                                         : " (ideal and anti-ideal: each criterion's highest and lowest cell)";
        break;
    case analysis::CombinationChoice::WeightedProduct:
        // Zero raised to a positive weight is zero, and no other score can lift a product from
        // there.
        text += " (a score of 0 on a weighted criterion makes the result 0)";
        break;
    // Already answered by the early return; the case keeps the switch complete over the choices.
    case analysis::CombinationChoice::WeightedSum:
        break;
    }
    return text + "\n";
}

} // namespace tavimo::study
