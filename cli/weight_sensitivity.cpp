/*
 * Puts the uncertainty of criteria weights into a WeightSensitivity and words it for people and
 * for the report. The samples come either from randomly moved judgements or from the matrices of
 * several people; both ways summarise them against the same reference weights, and fromPeople
 * records which it was. The two text functions then share the wording of the sampling and of the
 * samples left out, and differ in layout and line ends.
 */
#include "cli/weight_sensitivity.h"

#include "cli/number_format.h"

namespace tavimo::cli {

namespace {

constexpr int kDecimals = 4;
const std::string kReportLineEnd = "\r\n"; // as the rest of the report

// Takes a share, not a percentage: 0.125 becomes 12.5 before it is formatted with one decimal.
std::string percentText(double fraction)
{
    return fixedText(100 * fraction, 1) + " %";
}

std::string samplingText(const WeightSensitivity& sensitivity)
{
    if (sensitivity.fromPeople) {
        // People whose weights failed are added back, so the number is that of the people asked: 4
        // sets of weights and 1 failure read as 5. leftOutText reports the failure separately.
        return std::to_string(sensitivity.samples.weights.size() +
                              static_cast<std::size_t>(sensitivity.samples.failed)) +
               " people's own judgements as the samples, each person counted once";
    }
    const auto& options = sensitivity.options;
    return std::to_string(options.samples) + " samples, judgements moved up to " + std::to_string(options.spread) +
           (options.spread == 1 ? " step" : " steps") + " along Saaty's scale, seed " + std::to_string(options.seed);
}

// Lines on the samples left out or computed from an eigenvector candidate; empty when none.
std::string leftOutText(const analysis::WeightUncertainty& summary, const std::string& lineEnd)
{
    std::string text;
    if (summary.failed > 0) {
        text += std::to_string(summary.failed) + " samples whose weights could not be computed were left out." +
                lineEnd;
    }
    if (summary.eigenvectorUnconverged > 0) {
        text += std::to_string(summary.eigenvectorUnconverged) +
                " samples have an eigenvector that missed its accuracy test; their weights come from the closest "
                "candidate, as \"Compute\" shows them." +
                lineEnd;
    }
    return text;
}

} // namespace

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
    // Makes samplingText speak of people; options keeps its defaults here and must not be printed
    // as if it had steered a draw.
    sensitivity.fromPeople = true;
    sensitivity.samples = analysis::peopleWeightSamples(matrices);
    sensitivity.summary = analysis::summariseWeightSamples(sensitivity.samples, weights);
    return sensitivity;
}

std::string weightIntervalLines(const std::vector<std::string>& names, const WeightSensitivity& sensitivity)
{
    std::string text = "Weight uncertainty (" + samplingText(sensitivity) + "):\n";
    // names and summary.criteria are matched by position: criteria needs at least as many entries
    // as names, in the same order.
    for (std::size_t k = 0; k < names.size(); ++k) {
        const analysis::CriterionUncertainty& criterion = sensitivity.summary.criteria[k];
        text += names[k] + ": mean " + fixedText(criterion.mean, kDecimals) +
                ", 5-95 %: " + fixedText(criterion.low, kDecimals) + " to " + fixedText(criterion.high, kDecimals) +
                ", rank changed in " + percentText(criterion.rankChanges) + " of the samples\n";
    }
    text += leftOutText(sensitivity.summary, "\n");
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
    line(samplingText(sensitivity));
    // The notes already carry their line ends, so they are appended directly; through line() they
    // would gain an extra one, and a blank line would appear when there are none.
    const std::string notes = leftOutText(sensitivity.summary, kReportLineEnd);
    report += notes;
    line("");
    line("[weight intervals: mean, 5 %, 95 %, share of samples with another rank]");
    for (std::size_t k = 0; k < names.size(); ++k) {
        const analysis::CriterionUncertainty& criterion = sensitivity.summary.criteria[k];
        // The share of changed ranks stays a fraction here, unlike the percentage in
        // weightIntervalLines, and numberText, given by the caller, decides how the numbers are
        // written.
        line(numberText(criterion.mean) + "\t" + numberText(criterion.low) + "\t" + numberText(criterion.high) + "\t" +
             numberText(criterion.rankChanges) + "\t(" + names[k] + ")");
    }
    if (!maps.empty()) {
        line("");
        line("[uncertainty maps]");
        for (const auto& [what, file] : maps) {
            line(what + "\t" + file);
        }
    }
    return report;
}

} // namespace tavimo::cli
