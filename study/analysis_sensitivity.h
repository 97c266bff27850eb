#pragma once

// The sensitivity block of an analysis run: the weights' samples, the uncertainty maps
// written under staged names beside the other outputs, and the report's section on them.

#include "study/analysis_run.h"
#include "algebra/exclusion_mask.h"
#include "algebra/engine.h"
#include "analysis/weight_sensitivity.h"
#include "files/staged_file.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavimo::study {

// The samples the analysis's "sensitivity" asks for: perturbed judgements, or a group's
// people. `cancelled` is asked between samples on the calling thread. Throws
// std::invalid_argument, and algebra::EngineCancelled when cancelled() asked to stop.
analysis::WeightSensitivity sampleAnalysisWeights(const CheckedAnalysis& checked, const core::Vector& result,
                                                  unsigned threads, const std::function<bool()>& cancelled = {});

// The report's last section: the sampling, the intervals and the maps' file names.
std::string sensitivityReportSection(const analysis::Analysis& analysis,
                                     const analysis::WeightSensitivity& sensitivity);

// The uncertainty maps the analysis asks for, each under a staged name until committed.
class StagedUncertaintyMaps {
public:
    StagedUncertaintyMaps(const analysis::Analysis& analysis, files::Existing existing);

    bool any() const { return m_deviation || m_sensitivity || m_exceedance; }
    std::vector<files::StagedFile*> staged();
    std::optional<std::filesystem::path> deviationPath() const;

    // One pass over the criteria, and the study's exclusion rules when it has any, into the
    // staged files. Throws EngineError.
    void write(const std::vector<double>& weights, const analysis::WeightSensitivity& sensitivity,
               const OutputSettings& settings, const std::vector<algebra::ExclusionRule>& exclusions);

    // Once committed: the sensitivity map's attribute table, which its staging folder kept.
    void nameClasses() const;

private:
    const analysis::Analysis& m_analysis;
    std::optional<files::StagedFile> m_deviation;
    std::optional<files::StagedFile> m_sensitivity;
    std::optional<files::StagedFile> m_exceedance;
};

} // namespace tavimo::study
