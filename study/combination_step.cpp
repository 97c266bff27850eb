#include "study/combination_step.h"

#include "analysis/ahp_result_view.h"
#include "analysis/number_text.h"
#include "analysis/weighted_sum_expression.h"
#include "algebra/combination_method.h"
#include "study/analysis_file.h"
#include "study/study_language.h"

#include <QLocale>

namespace tavimo::study {

namespace {

algebra::CombinationRule ruleOf(analysis::CombinationChoice method)
{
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
    return analysis::generalNumberText(value, QLocale::c()).toStdString();
}

} // namespace

bool combinesByWeightedSum(const analysis::Analysis& analysis)
{
    return analysis.combination.method == analysis::CombinationChoice::WeightedSum;
}

void checkCombination(const analysis::Analysis& analysis)
{
    if (combinesByWeightedSum(analysis)) {
        return;
    }
    const std::string method = "\"" + analysis::combinationName(analysis.combination.method) + "\"";
    for (const auto& criterion : analysis.criteria) {
        if (criterion.scoring) {
            throw analysis::AnalysisError(
                translated(QT_TRANSLATE_NOOP("tavimo::study",
                                             "%1: %2 standardises its raster, and \"combine\" %3 is not made from "
                                             "standardised criteria yet; write the scores to a raster first or "
                                             "combine by \"weighted-sum\""),
                           {analysis.fileName, criterion.scoring->field, method}));
        }
    }
    const auto& sensitivity = analysis.sensitivity;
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
        criteria.push_back({"R" + std::to_string(k), analysis.criteria[k].raster.path.string()});
    }
    return criteria;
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
                                                    const algebra::BoundRaster& exclusions)
{
    std::vector<algebra::BoundRaster> rasters = criteriaRasters(analysis);
    rasters.push_back({"X", exclusions.path});
    const std::string expression = analysis::weightedSumExpression(analysis::AhpResultView(ahpResult).weights(),
                                                                   operands) +
                                   "+ [X]";
    algebra::ExecuteOptions options;
    options.threads = threads;
    options.progress = progress;
    return algebra::execute(expression, rasters, stagedTarget(analysis, path), options).statistics;
}

algebra::ResultStatistics writeCombinedResult(const analysis::Analysis& analysis, const core::Vector& ahpResult,
                                              const std::string& path, unsigned threads,
                                              const algebra::ProgressCallback& progress,
                                              const std::optional<algebra::BoundRaster>& exclusions)
{
    algebra::CombinationMethod method;
    method.rule = ruleOf(analysis.combination.method);
    method.alpha = analysis.combination.quantifierExponent();
    method.weights = analysis::weightsAsWritten(analysis::AhpResultView(ahpResult).weights());
    const std::vector<algebra::BoundRaster> criteria = criteriaRasters(analysis);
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
        text += " (quantifier Q(r) = r^alpha, alpha " + numberText(alpha) + ", orness " + numberText(1 / (1 + alpha)) +
                ")";
        break;
    }
    case analysis::CombinationChoice::Topsis:
        text += " (ideal and anti-ideal: each criterion's highest and lowest cell)";
        break;
    case analysis::CombinationChoice::WeightedProduct:
        text += " (a score of 0 on a weighted criterion makes the result 0)";
        break;
    case analysis::CombinationChoice::WeightedSum:
        break;
    }
    return text + "\n";
}

} // namespace tavimo::study
