#pragma once

#include "algebra/engine.h"
#include "hosting/map_algebra_operation.h"
#include "host/api/map_algebra.h"
#include "host/api/uncertainty_map.h"

#include <qgsrastercalculator.h>

#include <QPointer>
#include <QVector>

#include <memory>
#include <string>
#include <utility>
#include <vector>

class QgsProject;
class QWidget;

namespace tavimo::qgis {

class ProviderRaster;

// Map algebra over QGIS layers. When every bound layer is a raster file that GDAL reads (the
// common case), tavimo's own engine computes the result, many times faster and in bounded
// memory, stored as the engine's format says (compressed, with overviews); otherwise QGIS's
// raster calculator does. The cells are the same either way. The inputs must lie on one grid,
// checked as the embedded engine checks them and refused with its messages, so that the
// calculator never resamples one input onto another. The result is a Float32 GeoTIFF in
// the output workspace (the default result folder when none is set) under a fresh name,
// <output name>1.tif, <output name>2.tif, ...: it is written under a temporary name and renamed into
// place only when complete, and never replaces an existing file.
//
// While it runs, a modal progress dialog with Cancel is shown over progressParent once
// the work takes longer than progressDelayMs; a cancel is a failure of execute().
class CalculatorOperation : public host::IMapAlgebraOperation, public host::IWeightUncertaintyMap {
public:
    static constexpr int kDefaultProgressDelayMs = 500;

    CalculatorOperation(QgsProject* project, QWidget* progressParent, int progressDelayMs = kDefaultProgressDelayMs);
    ~CalculatorOperation() override;

    void setOutputWorkspace(std::shared_ptr<host::IRasterWorkspace> workspace) override;
    // "result" unless set.
    void setOutputName(const std::string& name) override { m_outputName = name; }
    void setFirstOutputNumber(std::int64_t number) override { m_firstOutputNumber = number; }
    void bindRaster(std::shared_ptr<host::IRaster> raster, const std::string& name) override;
    std::shared_ptr<host::IRaster> execute(const std::string& expression) override;
    // tavimo's engine computes it when every bound layer is a raster file GDAL reads; for
    // other layers it is not available (a HostError that says so).
    std::shared_ptr<host::IRaster> executeDeviation(const std::vector<double>& weights,
                                                    const std::vector<double>& covariance) override;

    enum class Engine {
        Automatic,      // tavimo's engine when it reads every input, else QGIS's calculator
        QgisCalculator, // always QGIS's raster calculator (to compare the two)
    };
    void setEngine(Engine engine) { m_engine = engine; }
    // Which one computed the last result.
    bool lastRunOnTavimoEngine() const { return m_lastOnTavimoEngine; }

private:
    struct Inputs {
        std::vector<algebra::BoundRaster> files; // for the alignment check
        QVector<QgsRasterCalculatorEntry> entries;
    };

    std::string outputFolder() const;
    Inputs inputs() const;
    void runCalculator(const std::string& formula, const QVector<QgsRasterCalculatorEntry>& entries,
                       const std::string& outputPath, const std::string& folder) const;
    // tavimo's engine as every host runs it, over files into folder, under the progress window;
    // its failures come as hosting::MapAlgebraError.
    hosting::MapAlgebraOperation engineOperation(const std::vector<algebra::BoundRaster>& files,
                                                 const std::string& folder) const;

    QPointer<QgsProject> m_project;
    QPointer<QWidget> m_progressParent;
    int m_progressDelayMs;
    std::shared_ptr<host::IRasterWorkspace> m_workspace;
    std::string m_outputName = "result";
    std::int64_t m_firstOutputNumber = 1;
    std::vector<std::pair<std::string, std::shared_ptr<ProviderRaster>>> m_bound;
    Engine m_engine = Engine::Automatic;
    bool m_lastOnTavimoEngine = false;
};

} // namespace tavimo::qgis
