/*
 * Gathers named raster files and output settings, has the engine compute one result from them, and
 * opens the file it wrote. An expression and a deviation map take the same path: the bindings
 * become engine inputs, an output target is filled in, runWithProgress runs the pass and
 * translates its failures, and the statistics are kept before the result is opened. Bindings and
 * settings stay after a run, so the next run uses them again unless they are changed.
 */
#include "hosting/map_algebra_operation.h"

#include "algebra/engine.h"
#include "algebra/grid_alignment.h"
#include "algebra/uncertainty_maps.h"

#include <algorithm>

namespace tavimo::hosting {

// Step 1 refuses criteria by the host API's tolerance; the engine must accept the same.
static_assert(algebra::kGridTolerance == host::kGridTolerance);

MapAlgebraOperation::MapAlgebraOperation(ResultOpener openResult, std::shared_ptr<const HostSettings> settings)
    : m_openResult(std::move(openResult)),
      m_settings(std::move(settings))
{
}

void MapAlgebraOperation::setOutputWorkspace(std::shared_ptr<host::IRasterWorkspace> workspace)
{
    m_workspace = std::move(workspace);
}

void MapAlgebraOperation::bindRaster(std::shared_ptr<host::IRaster> raster, const std::string& name)
{
    if (!raster) {
        throw host::HostError("No raster was given to bind under the name \"" + name + "\"");
    }
    bindFile(raster->dataSource(), name);
}

void MapAlgebraOperation::bindFile(const std::string& path, const std::string& name)
{
    // The bindings are a list rather than a map because their order counts: executeDeviation's
    // weights are matched to rasters by position. Binding A, B and then A again changes A's path
    // but leaves it first.
    auto bound = std::find_if(m_bindings.begin(), m_bindings.end(),
                              [&name](const auto& binding) { return binding.first == name; });
    if (bound != m_bindings.end()) {
        bound->second = path;
    } else {
        m_bindings.emplace_back(name, path);
    }
}

std::vector<algebra::BoundRaster> MapAlgebraOperation::boundInputs() const
{
    std::vector<algebra::BoundRaster> inputs;
    inputs.reserve(m_bindings.size());
    for (const auto& [name, path] : m_bindings) {
        inputs.push_back({name, path});
    }
    return inputs;
}

algebra::OutputFormat MapAlgebraOperation::resultFormat() const
{
    // Settings are read at each run, not copied in the constructor, so a format changed there
    // reaches the next result.
    if (m_format) {
        return *m_format;
    }
    return m_settings ? m_settings->resultFormat : algebra::OutputFormat{};
}

template <typename Pass>
void MapAlgebraOperation::runWithProgress(const char* cancelledText, Pass&& pass)
{
    std::unique_ptr<ProgressMonitor> monitor;
    if (m_settings && m_settings->progressMonitors) {
        monitor = m_settings->progressMonitors(kMapAlgebraProgressTitle);
    }
    algebra::ExecuteOptions options;
    options.threads = m_threads;
    if (monitor) {
        // The callback refers to the local monitor, so a pass must not keep options beyond its own
        // return. A false from report travels back through it as the request to stop; without a
        // monitor the callback is left unset.
        options.progress = [&monitor](double fractionDone) { return monitor->report(fractionDone); };
    }
    try {
        pass(options);
    } catch (const algebra::EngineCancelled&) {
        // Caught ahead of the general engine failure so that the error carries the caller's text
        // and cancelled() answers true. Exceptions of other types pass through unchanged.
        throw MapAlgebraError(cancelledText, algebra::ErrorCategory::Cancelled);
    } catch (const algebra::EngineError& failure) {
        throw MapAlgebraError(failure.what(), failure.category());
    }
    // The progress shown ends (monitor goes) before the caller opens the result.
}

std::shared_ptr<host::IRaster> MapAlgebraOperation::execute(const std::string& expression)
{
    // A staged output file needs no workspace, so no folder is opened or created for it. Otherwise
    // the default workspace is opened at the first run and kept, so a resultFolder changed
    // afterwards no longer affects this operation.
    if (!m_workspace && m_outputFile.empty()) {
        m_workspace = RasterWorkspaceFactory(m_settings).openFromFile({}, 0);
    }
    const std::vector<algebra::BoundRaster> inputs = boundInputs();
    algebra::OutputTarget output;
    if (m_outputFile.empty()) {
        output.folder = m_workspace->path();
        output.stem = m_outputName;
        output.firstNumber = m_firstOutputNumber;
    } else {
        output.path = m_outputFile;
        output.staged = true;
    }
    output.format = resultFormat();

    algebra::ExecuteResult result;
    runWithProgress("The map algebra was cancelled; no result was written",
                    [&](const algebra::ExecuteOptions& options) {
                        result = algebra::execute(expression, inputs, output, options);
                    });
    // Reached only when the pass succeeded: after a failure, statistics() still describes the
    // previous result.
    m_statistics = result.statistics;
    return m_openResult(result.path);
}

std::shared_ptr<host::IRaster> MapAlgebraOperation::executeDeviation(const std::vector<double>& weights,
                                                                     const std::vector<double>& covariance)
{
    // The deviation map goes to the workspace even when a staged output file is set, so
    // m_outputFile plays no part here.
    if (!m_workspace) {
        m_workspace = RasterWorkspaceFactory(m_settings).openFromFile({}, 0);
    }
    algebra::WeightUncertaintyModel model;
    model.weights = weights;
    model.covariance = covariance;
    algebra::UncertaintyMapTargets targets;
    targets.deviationFolder = m_workspace->path();
    targets.deviationStem = m_outputName;
    targets.deviationFirstNumber = m_firstOutputNumber;
    targets.format = resultFormat(); // stored as the result is
    algebra::UncertaintyMapResult result;
    const std::vector<algebra::BoundRaster> inputs = boundInputs();
    runWithProgress("The uncertainty map was cancelled; no result was written",
                    [&](const algebra::ExecuteOptions& options) {
                        result = algebra::computeUncertaintyMaps(inputs, model, targets, options);
                    });
    m_statistics = result.deviation;
    return m_openResult(result.deviationPath);
}

} // namespace tavimo::hosting
