#pragma once

// The steps of one analysis run, for every front end (`tavimo run`, the QGIS Processing
// algorithms): every check made before a cell is read, the weights, and the outputs written
// under staged names and moved into place together. What the run has to say reaches the
// caller through callbacks (CheckMessages, OutputSettings).

#include "analysis/consistency_guidance.h"
#include "analysis/group_report.h"
#include "analysis/analysis_file.h"
#include "analysis/analysis_grid.h"
#include "analysis/weight_sensitivity.h"
#include "core/numeric.h"
#include "algebra/candidate_sites.h"
#include "files/staged_file.h"
#include "algebra/engine.h"
#include "study/analysis_outputs.h"
#include "study/criterion_preparation.h"
#include "study/decision_step.h"

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavimo::study {

// Everything the run needs once the analysis has passed its checks.
struct CheckedAnalysis {
    analysis::Analysis analysis;
    analysis::JudgementGrid grid; // its warnings: one per judgement clamped to the scale
    std::vector<std::string> layerNames;
    // The files of the criteria made from raw sources, which analysis.criteria[k].raster.path
    // then names; kept until the outputs are written.
    std::shared_ptr<PreparedCriteria> prepared;
};

// What the checks have to say short of a refusal, as soon as they find it.
struct CheckMessages {
    std::function<void(const std::string&)> warning; // a judgement clamped to the scale
    std::function<void(const std::string&)> note;    // band 1 of a multi-band criterion is used
};

// The grid, the criteria rasters and the outputs, in that order; rasters read over the
// network are refused unless allowed; outputs that exist already unless replacing is. Criteria from raw sources (a slope, a distance, a
// raster to resample) are prepared on the study grid once the outputs have passed their
// checks, and then checked like the rest. Throws AnalysisError.
CheckedAnalysis checkAnalysis(analysis::Analysis analysis, const OutputReplacement& replacement, bool allowNetwork,
                              const CheckMessages& messages);

struct ComputedWeights {
    core::Vector result; // the 3n + 1 numbers of CalcAhpWeights
    bool eigenvectorConverged = true;
    bool weightsInDoubt = false; // a printed weight may be wrong (weights_accuracy.h)
    analysis::ConsistencyGuidance guidance;
    std::vector<analysis::PersonResult> people; // a group analysis: each person's own result
};

// As "Compute" does: the matrix read back from the grid's texts. Throws what CalcAhpWeights
// throws, and WeightsFault (weights_soundness.h) should the weights not all be positive.
ComputedWeights computeWeights(const analysis::JudgementGrid& grid);

// Each criterion's weight, then λmax and CR, to 4 decimals, one per line, the advice to
// revise the judgements when CR > 0.1 and the guidance: what `tavimo run` prints.
std::string runSummaryText(const analysis::Analysis& analysis, const ComputedWeights& computed);

// The wizard's report for the checked analysis, its numbers written with ".".
std::string analysisReportText(const CheckedAnalysis& checked, const ComputedWeights& computed);

struct OutputSettings {
    bool overwrite = false;
    unsigned threads = 0; // 0: one per core
    // Fraction done; returning false cancels (EngineCancelled, nothing left behind).
    algebra::ProgressCallback progress;
    // Asked once more after the last block: a cancel that came late still leaves nothing.
    std::function<bool()> cancelled;
    // A staged file of an earlier, interrupted run that was found and removed.
    std::function<void(const std::string&)> leftoverRemoved;
    // With the analysis's "sensitivity": its samples, for the maps and the report's last
    // section (the maps' pass reports its progress from 0 again).
    const analysis::WeightSensitivity* sensitivity = nullptr;
};

// A failure while the outputs move into place, after some of them did; what() says
// which files were already replaced.
class CommitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the written outputs hold, for a front end's summary of the run.
struct WrittenStudy {
    algebra::ResultStatistics statistics; // of the result raster
    // With "classes": the breaks between them, and the area table's rows as its CSV has them
    // (each class, then the excluded and the no-data cells); both empty without classes.
    std::vector<double> breaks;
    std::vector<AreaRow> areas;
    std::vector<algebra::CandidateSite> sites; // with "sites", best first
};

// Writes the result raster, the report, the quicklook, the uncertainty maps, the class
// raster, the area table and the candidate sites the analysis asks for, each under a staged
// name, and moves them into place only when all are complete. Throws EngineCancelled,
// CommitError or another std::exception; nothing is left behind.
WrittenStudy writeAnalysisOutputs(const CheckedAnalysis& checked, const ComputedWeights& computed,
                                  const OutputSettings& settings);

// Moves every staged output into place. When one cannot be, the new files already moved are
// removed again, so that the run still leaves nothing; a file replaced with overwrite cannot
// come back, and the message says which; the files are removed from the folders they were
// placed in, wherever those went, and only while their names still hold them. Throws
// CommitError.
void commitAll(const std::vector<files::StagedFile*>& outputs, bool overwrite);

// A number as the batch outputs write it: shortest text, "." whatever the locale.
std::string batchNumberText(double value);

// A failure's description followed by a sentence on what became of the outputs.
std::string followedBy(const std::string& description, const std::string& sentence);

} // namespace tavimo::study
