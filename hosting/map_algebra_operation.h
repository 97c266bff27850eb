#pragma once

#include "algebra/engine.h"
#include "hosting/host_settings.h"
#include "hosting/raster_workspace.h"
#include "host/api/map_algebra.h"
#include "host/api/uncertainty_map.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tavimo::hosting {

// Map algebra over the rasters bound to it, evaluated by the streaming engine
// (algebra/engine.h) into a new Float32 GeoTIFF "<output name><n>.tif" in the output
// workspace, with a number that never overwrites a file (or into one file the caller
// names, see setStagedOutputFile). While it runs, the host's
// progress monitor (HostSettings::progressMonitors) is shown; a cancel is a HostError
// like any other failure, and leaves no file behind.
// A failure of the map algebra, with the engine's category kept for callers that answer
// kinds of failure differently (the command line's exit status).
class MapAlgebraError : public host::HostError {
public:
    MapAlgebraError(const std::string& description, algebra::ErrorCategory category)
        : host::HostError(description),
          m_category(category)
    {
    }
    algebra::ErrorCategory category() const { return m_category; }
    bool cancelled() const override { return m_category == algebra::ErrorCategory::Cancelled; }

private:
    algebra::ErrorCategory m_category;
};

// How a host opens a finished result as a raster of its own, for the caller of execute.
using ResultOpener = std::function<std::shared_ptr<host::IRaster>(const std::string& path)>;

class MapAlgebraOperation final : public host::IMapAlgebraOperation, public host::IWeightUncertaintyMap {
public:
    explicit MapAlgebraOperation(ResultOpener openResult, std::shared_ptr<const HostSettings> settings = {});

    // Without one, results go to the host's result folder.
    void setOutputWorkspace(std::shared_ptr<host::IRasterWorkspace> workspace) override;
    // "result" unless set.
    void setOutputName(const std::string& name) override { m_outputName = name; }
    void setFirstOutputNumber(std::int64_t number) override { m_firstOutputNumber = number; }
    // Binding a name again replaces its raster. Throws HostError for a null raster.
    void bindRaster(std::shared_ptr<host::IRaster> raster, const std::string& name) override;
    // Beyond the host API, for a host that knows its rasters' files itself: binds the file
    // at path, as bindRaster binds a raster's data source.
    void bindFile(const std::string& path, const std::string& name);
    // The engine's failures come back as HostError with the engine's description.
    std::shared_ptr<host::IRaster> execute(const std::string& expression) override;
    // The engine's standard deviation map (algebra/uncertainty_maps.h), in the workspace
    // as "<output name><n>.tif"; failures as execute's.
    std::shared_ptr<host::IRaster> executeDeviation(const std::vector<double>& weights,
                                                    const std::vector<double>& covariance) override;

    // Beyond the host API, for a program that stages its outputs itself: the result is
    // written to exactly this name inside the caller's staging (files::StagedFile::path()),
    // instead of a fresh name in the workspace, and the caller moves it into place.
    void setStagedOutputFile(const std::string& path) { m_outputFile = path; }
    // How the result is stored; without it, the host settings' resultFormat.
    void setOutputFormat(const algebra::OutputFormat& format) { m_format = format; }
    // The engine's threads; 0 (the default): one per processor core.
    void setThreads(unsigned threads) { m_threads = threads; }
    // The statistics of the last result executed.
    const algebra::ResultStatistics& statistics() const { return m_statistics; }

private:
    std::vector<algebra::BoundRaster> boundInputs() const;
    // The operation's format, else the host settings' resultFormat: the result's and the
    // deviation map's alike.
    algebra::OutputFormat resultFormat() const;
    // Runs one engine pass with the host's progress monitor shown; the engine's failures
    // become MapAlgebraError.
    template <typename Pass>
    void runWithProgress(const char* cancelledText, Pass&& pass);

    ResultOpener m_openResult;
    std::shared_ptr<const HostSettings> m_settings;
    std::shared_ptr<host::IRasterWorkspace> m_workspace;
    std::vector<std::pair<std::string, std::string>> m_bindings; // name, data source
    std::string m_outputName = "result";
    std::int64_t m_firstOutputNumber = 1;
    std::string m_outputFile;
    unsigned m_threads = 0;
    std::optional<algebra::OutputFormat> m_format;
    algebra::ResultStatistics m_statistics;
};

// The title of the progress monitor shown while an expression is evaluated.
inline constexpr const char* kMapAlgebraProgressTitle = "Computing the map algebra result";

} // namespace tavimo::hosting
