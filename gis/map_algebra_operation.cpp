/*
 * Runs a map algebra expression through the engine and opens the file it wrote as a raster.
 * bindRaster() collects names with data source paths; execute() combines them with the output
 * place, format, thread count and progress reporting, then translates engine errors into the
 * host's error type. Bindings and the workspace stay in place between runs.
 */
#include "gis/map_algebra_operation.h"

#include "gis/algebra/engine.h"
#include "gis/algebra/grid_alignment.h"
#include "gis/raster.h"

#include <algorithm>

namespace tavimo::gis {

// Step 1 refuses criteria by the host API's tolerance; the engine must accept the same.
static_assert(algebra::kGridTolerance == host::kGridTolerance);

MapAlgebraOperation::MapAlgebraOperation(std::shared_ptr<const HostSettings> settings)
    : m_settings(std::move(settings))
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
    auto bound = std::find_if(m_bindings.begin(), m_bindings.end(),
                              [&name](const auto& binding) { return binding.first == name; });
    if (bound != m_bindings.end()) {
        // Binding a name again replaces its path and keeps its place in the list. Only the path is
        // stored, so the raster object need not outlive this call.
        bound->second = raster->dataSource();
    } else {
        m_bindings.emplace_back(name, raster->dataSource());
    }
}

std::shared_ptr<host::IRaster> MapAlgebraOperation::execute(const std::string& expression)
{
    // The default workspace is opened only when neither a workspace nor an output file was set,
    // and is then kept for later runs.
    if (!m_workspace && m_outputFile.empty()) {
        m_workspace = RasterWorkspaceFactory(m_settings).openFromFile({}, 0);
    }
    std::vector<algebra::BoundRaster> inputs;
    inputs.reserve(m_bindings.size());
    for (const auto& [name, path] : m_bindings) {
        inputs.push_back({name, path});
    }
    algebra::OutputTarget output;
    if (m_outputFile.empty()) {
        output.folder = m_workspace->path();
        output.stem = m_outputName;
        output.firstNumber = m_firstOutputNumber;
    } else {
        output.path = m_outputFile;
        output.overwrite = true;
    }
    // A format set on the operation goes before the one in the settings; with neither, the
    // target's own default stays.
    if (m_format) {
        output.format = *m_format;
    } else if (m_settings) {
        output.format = m_settings->resultFormat;
    }

    std::unique_ptr<ProgressMonitor> monitor;
    if (m_settings && m_settings->progressMonitors) {
        monitor = m_settings->progressMonitors(kMapAlgebraProgressTitle);
    }
    algebra::ExecuteOptions options;
    options.threads = m_threads;
    if (monitor) {
        // Holds the monitor by reference, so the monitor must live until the engine returns. What
        // report() returns is passed back to the engine.
        options.progress = [&monitor](double fractionDone) { return monitor->report(fractionDone); };
    }

    algebra::ExecuteResult result;
    try {
        result = algebra::execute(expression, inputs, output, options);
    } catch (const algebra::EngineCancelled&) {
        throw MapAlgebraError("The map algebra was cancelled; no result was written", algebra::ErrorCategory::Cancelled);
    } catch (const algebra::EngineError& failure) {
        throw MapAlgebraError(failure.what(), failure.category());
    }
    monitor.reset(); // the progress shown ends before the result is opened
    // Reached only after success: a failed or cancelled run leaves the statistics of the previous
    // one.
    m_statistics = result.statistics;
    return Raster::open(result.path);
}

} // namespace tavimo::gis
