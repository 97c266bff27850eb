/*
 * Finds how far the weights may vary and turns that into up to three maps beside the result.
 * sampleAnalysisWeights yields a WeightSensitivity, either from the people of a group or by
 * sampling around the judgement matrix; its covariance and samples feed the maps, and the whole of
 * it the report section. StagedUncertaintyMaps is used in a fixed order: construction stages the
 * files asked for, write fills them, and nameClasses follows once they stand under their final
 * names.
 */
#include "study/analysis_sensitivity.h"

#include "files/stage_hook.h"

#include "core/ahp.h"
#include "study/analysis_file.h"
#include "algebra/uncertainty_maps.h"
#include "study/combination_step.h"

namespace tavimo::study {

namespace {

std::vector<double> weightsOf(const core::Vector& result, int n)
{
    // Picks the n weights out of the 3n + 1 numbers, in the order of the criteria.
    std::vector<double> weights;
    for (int k = 0; k < n; ++k) {
        weights.push_back(result(core::weightIndex(n, k)));
    }
    return weights;
}

// The report's lines on the maps: what each is and its file name.
std::vector<std::pair<std::string, std::string>> mapFileNames(const analysis::Analysis& analysis)
{
    std::vector<std::pair<std::string, std::string>> names;
    // Read without a test, so the analysis must have its "sensitivity" section; a caller without
    // one may not ask for this text.
    const analysis::AnalysisSensitivity& asked = *analysis.sensitivity;
    if (asked.deviation) {
        names.emplace_back("standard deviation", asked.deviation->path.filename().string());
    }
    if (asked.sensitivity) {
        names.emplace_back("most sensitive criterion", asked.sensitivity->path.filename().string());
    }
    if (asked.exceedance) {
        // The threshold is read only when an exceedance map is asked for, and must be set then.
        // With 3.5 the entry is "share above 3.5".
        names.emplace_back("share above " + batchNumberText(*asked.threshold),
                           asked.exceedance->path.filename().string());
    }
    return names;
}

} // namespace

analysis::WeightSensitivity sampleAnalysisWeights(const CheckedAnalysis& checked, const core::Vector& result,
                                                  unsigned threads, const std::function<bool()>& cancelled)
{
    const analysis::AnalysisSensitivity& asked = *checked.analysis.sensitivity;
    const std::vector<double> weights = weightsOf(result, static_cast<int>(checked.analysis.criteria.size()));
    // For a group the variation comes from the people's own matrices, one for each person. The
    // sample count, spread, seed, threads and cancel callback play no part on this route.
    if (asked.fromGroup) {
        std::vector<core::Matrix> matrices;
        for (const auto& person : checked.grid.people) {
            matrices.push_back(analysis::preferenceMatrix(person.preferences));
        }
        return analysis::peopleWeightSensitivity(matrices, weights);
    }
    analysis::WeightSamplingOptions sampling;
    sampling.samples = asked.samples;
    sampling.spread = asked.spread;
    sampling.seed = asked.seed;
    sampling.threads = threads;
    sampling.cancelled = cancelled;
    files::stageReached("weights being sampled");
    try {
        // The matrix is built afresh from the grid, as computeWeights does, and goes in with the
        // weights already found from it.
        return analysis::sampleWeights(analysis::preferenceMatrix(checked.grid.preferences), weights, sampling);
    } catch (const analysis::SamplingCancelled&) {
        // One way of saying "cancelled" for every front end, as the engine's passes say it.
        throw algebra::EngineCancelled("The weight sampling was cancelled; nothing was written.");
    }
}

std::string sensitivityReportSection(const analysis::Analysis& analysis, const analysis::WeightSensitivity& sensitivity)
{
    return analysis::weightSensitivityReportSection(analysis::descriptorsOf(analysis), sensitivity,
                                                    mapFileNames(analysis), batchNumberText);
}

StagedUncertaintyMaps::StagedUncertaintyMaps(const analysis::Analysis& analysis, files::Existing existing)
    : m_analysis(analysis)
{
    // All three files then stay unset, so staged() returns an empty list and nothing is added to
    // the commit.
    if (!analysis.sensitivity) {
        return;
    }
    const analysis::AnalysisSensitivity& asked = *analysis.sensitivity;
    if (asked.deviation) {
        m_deviation.emplace(asked.deviation->path.string(), existing);
    }
    if (asked.sensitivity) {
        m_sensitivity.emplace(asked.sensitivity->path.string(), existing);
    }
    if (asked.exceedance) {
        m_exceedance.emplace(asked.exceedance->path.string(), existing);
    }
}

std::vector<files::StagedFile*> StagedUncertaintyMaps::staged()
{
    std::vector<files::StagedFile*> files;
    // The pointers lead into this object's own members, so it must stay in place for as long as
    // the caller uses them.
    for (auto* map : {&m_deviation, &m_sensitivity, &m_exceedance}) {
        if (*map) {
            files.push_back(&**map);
        }
    }
    return files;
}

std::optional<std::filesystem::path> StagedUncertaintyMaps::deviationPath() const
{
    if (!m_deviation) {
        return std::nullopt;
    }
    // This is the staged name, known from construction on; the file has its content only after
    // write.
    return m_deviation->path();
}

void StagedUncertaintyMaps::write(const std::vector<double>& weights, const analysis::WeightSensitivity& sensitivity,
                                  const OutputSettings& settings, const std::vector<algebra::ExclusionRule>& exclusions)
{
    std::vector<algebra::BoundRaster> rasters;
    for (std::size_t k = 0; k < m_analysis.criteria.size(); ++k) {
        // Named by position, R0, R1 and so on. The order has to match the weights and the
        // covariance, which are numbered by criterion too.
        rasters.push_back({"R" + std::to_string(k), m_analysis.criteria[k].raster.path.string()});
    }
    algebra::WeightUncertaintyModel model;
    model.weights = weights;
    model.covariance = sensitivity.summary.covariance;
    model.threshold = m_analysis.sensitivity->threshold;
    // The samples are handed over only for the exceedance map. The other two maps are computed
    // from the weights and their covariance alone.
    if (m_exceedance) {
        model.samples = sensitivity.samples.weights;
    }
    algebra::UncertaintyMapTargets targets;
    targets.staged = true; // the names are in our own staging, moved into place with the others
    targets.descriptors = analysis::descriptorsOf(m_analysis);
    targets.format = outputFormatOf(m_analysis.outputs.format); // stored as the result is
    // A target left unset stands for a map that was not asked for, so one pass can write one, two
    // or all three.
    if (m_deviation) {
        targets.deviation = m_deviation->path();
    }
    if (m_sensitivity) {
        targets.sensitivity = m_sensitivity->path();
    }
    if (m_exceedance) {
        targets.exceedance = m_exceedance->path();
    }
    algebra::ExecuteOptions execution;
    execution.threads = settings.threads;
    execution.progress = settings.progress;
    // Of the scores, as the weighted sum is.
    algebra::computeUncertaintyMaps(rasters, model, targets, execution, scoredOperands(m_analysis), exclusions);
}

void StagedUncertaintyMaps::nameClasses() const
{
    // Only this map has classes to name, one for each criterion. It is opened by its final path,
    // so the call must wait for the commit; the last argument says whether the analysis has
    // constraints.
    if (m_sensitivity) {
        algebra::nameSensitivityClasses(m_analysis.sensitivity->sensitivity->path.string(),
                                        analysis::descriptorsOf(m_analysis), !m_analysis.constraints.empty());
    }
}

} // namespace tavimo::study
