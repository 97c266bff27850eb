/*
 * Runs the weight sampling, keeps the samples together with their summary, and words the outcome
 * for two readers. sampleWeights and peopleWeightSensitivity build the WeightSensitivity, from
 * perturbed judgements or from a group's own matrices. weightIntervalLines and
 * weightSensitivityReportSection then print it, sharing samplingText and leftOutText. These take
 * the function that fills in a sentence as an argument, so screen and report differ in language
 * but not in content.
 */
#include "analysis/weight_sensitivity.h"

#include "analysis/message_language.h"
#include "analysis/number_format.h"

namespace tavimo::analysis {

namespace {

constexpr int kDecimals = 4;
const std::string kReportLineEnd = "\r\n"; // as the rest of the report

// Takes a fraction, not a percentage: 0.25 becomes 25.0 with one decimal and the sign.
std::string percentText(double fraction)
{
    return fixedText(100 * fraction, 1) + " %";
}

// The same sentences go to a person (in their language) and into the report (in English).
using Words = std::function<std::string(const char*, std::initializer_list<std::string>)>;

// Describes where the samples came from. A group's options are left at their defaults and describe
// nothing that was done, so that case is handled first.
std::string samplingText(const WeightSensitivity& sensitivity, const Words& words)
{
    if (sensitivity.fromPeople) {
        return words(QT_TRANSLATE_NOOP("tavimo::analysis",
                                       "%1 people's own judgements as the samples, each person counted once"),
                     {std::to_string(sensitivity.samples.weights.size() +
                                     static_cast<std::size_t>(sensitivity.samples.failed))});
    }
    const auto& options = sensitivity.options;
    // Singular and plural are two complete literals, so each can be translated as a whole; a
    // spread of 0 takes the plural.
    return words(options.spread == 1
                     ? QT_TRANSLATE_NOOP("tavimo::analysis",
                                         "%1 samples, judgements moved up to %2 step along Saaty's scale, seed %3")
                     : QT_TRANSLATE_NOOP("tavimo::analysis",
                                         "%1 samples, judgements moved up to %2 steps along Saaty's scale, seed %3"),
                 {std::to_string(options.samples), std::to_string(options.spread), std::to_string(options.seed)});
}

// Lines on the samples left out or computed from an eigenvector candidate; empty when none.
std::string leftOutText(const analysis::WeightUncertainty& summary, const std::string& lineEnd, const Words& words)
{
    // Each note carries its own line end, so callers append the result directly and an empty one
    // leaves no blank line.
    std::string text;
    if (summary.failed > 0) {
        text += words(QT_TRANSLATE_NOOP("tavimo::analysis",
                                        "%1 samples whose weights could not be computed were left out."),
                      {std::to_string(summary.failed)}) +
                lineEnd;
    }
    if (summary.eigenvectorUnconverged > 0) {
        text += words(QT_TRANSLATE_NOOP("tavimo::analysis",
                                        "%1 samples have an eigenvector that missed its accuracy test; their "
                                        "weights come from the closest candidate, as \"Compute\" shows them."),
                      {std::to_string(summary.eigenvectorUnconverged)}) +
                lineEnd;
    }
    return text;
}

} // namespace

// The given weights do not affect the drawing; they are the base whose ranks the samples are
// compared with. Exceptions from the drawing or the summary, a cancellation included, pass through
// to the caller.
WeightSensitivity sampleWeights(const core::Matrix& matrix, const std::vector<double>& weights,
                                const analysis::WeightSamplingOptions& options)
{
    WeightSensitivity sensitivity;
    sensitivity.options = options;
    sensitivity.samples = analysis::drawWeightSamples(matrix, options);
    sensitivity.summary = analysis::summariseWeightSamples(sensitivity.samples, weights);
    return sensitivity;
}

WeightSensitivity peopleWeightSensitivity(const std::vector<core::Matrix>& matrices, const std::vector<double>& weights)
{
    WeightSensitivity sensitivity;
    // Makes samplingText count people instead of quoting the options.
    sensitivity.fromPeople = true;
    sensitivity.samples = analysis::peopleWeightSamples(matrices);
    sensitivity.summary = analysis::summariseWeightSamples(sensitivity.samples, weights);
    return sensitivity;
}

// The names must be in the order of the matrix's criteria and no more than the summary holds,
// since they index it without a check.
std::string weightIntervalLines(const std::vector<std::string>& names, const WeightSensitivity& sensitivity)
{
    // The description of the samples is translated first and then put into the translated heading.
    std::string text = translated(QT_TRANSLATE_NOOP("tavimo::analysis", "Weight uncertainty (%1):"),
                                  {samplingText(sensitivity, translated)}) +
                       '\n';
    for (std::size_t k = 0; k < names.size(); ++k) {
        const analysis::CriterionUncertainty& criterion = sensitivity.summary.criteria[k];
        text += translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                             "%1: mean %2, 5-95 %: %3 to %4, rank changed in %5 of the samples"),
                           {names[k], fixedText(criterion.mean, kDecimals), fixedText(criterion.low, kDecimals),
                            fixedText(criterion.high, kDecimals), percentText(criterion.rankChanges)}) +
                '\n';
    }
    text += leftOutText(sensitivity.summary, "\n", translated);
    return text;
}

std::string weightSensitivityReportSection(const std::vector<std::string>& names, const WeightSensitivity& sensitivity,
                                           const std::vector<std::pair<std::string, std::string>>& maps,
                                           const std::function<std::string(double)>& numberText)
{
    std::string report;
    auto line = [&report](const std::string& text) { report += text + kReportLineEnd; };
    line("");
    line("[weight uncertainty]");
    line(samplingText(sensitivity, filled));
    const std::string notes = leftOutText(sensitivity.summary, kReportLineEnd, filled);
    // Added without line(), which would put a second line end after the notes.
    report += notes;
    line("");
    line("[weight intervals: mean, 5 %, 95 %, share of samples with another rank]");
    for (std::size_t k = 0; k < names.size(); ++k) {
        const analysis::CriterionUncertainty& criterion = sensitivity.summary.criteria[k];
        // The share is written as a fraction through numberText, so 0.25 here is what
        // weightIntervalLines shows as 25.0 %. The name comes last, in brackets after the
        // tab-separated numbers.
        line(numberText(criterion.mean) + "\t" + numberText(criterion.low) + "\t" + numberText(criterion.high) + "\t" +
             numberText(criterion.rankChanges) + "\t(" + names[k] + ")");
    }
    // Without maps the heading is left out as well, so the report has no empty section.
    if (!maps.empty()) {
        line("");
        line("[uncertainty maps]");
        for (const auto& [what, file] : maps) {
            line(what + "\t" + file);
        }
    }
    return report;
}

} // namespace tavimo::analysis
