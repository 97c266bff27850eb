/*
 * Runs map algebra over bound rasters, either in tavimo's engine or in QGIS's raster calculator.
 * An execution turns the bindings into a list of files and a list of calculator entries; the
 * alignment check on the files then refuses unfit inputs and helps decide which of the two runs.
 * Both routes use the same folder, result name and first number, and both show progress through
 * the same window class, whose feedback object carries a press on Cancel back to the calculation.
 * Rasters must be bound before executing. The deviation pass has no calculator route.
 */
#include "qgis/calculator_operation.h"

#include "files/staged_file.h"
#include "algebra/engine.h"
#include "algebra/uncertainty_maps.h"
#include "hosting/map_algebra_operation.h"
#include "hosting/raster_workspace.h"
#include "qgis/calculator_formula.h"
#include "qgis/provider_raster.h"
#include "qgis/result_folder.h"

#include <qgsfeedback.h>
#include <qgsproject.h>
#include <qgsrasterdataprovider.h>
#include <qgsrastercalculator.h>
#include <qgsrasterlayer.h>

#include <QApplication>
#include <QProgressDialog>

#include <memory>
#include <set>

namespace tavimo::qgis {
namespace {

// Words a calculator result for people, followed by the calculator's own detail when it gave one.
// A cancel returns at once, so no detail is added to it. The default also covers result values the
// switch does not list.
std::string describeFailure(QgsRasterCalculator::Result result, const QString& detail, const std::string& folder)
{
    std::string text;
    switch (result) {
    case QgsRasterCalculator::CreateOutputError:
        text = "QGIS cannot create the result raster in " + folder;
        break;
    case QgsRasterCalculator::InputLayerError:
        text = "QGIS cannot read an input raster of the map algebra";
        break;
    case QgsRasterCalculator::Canceled:
        return "The map algebra was cancelled; no result was written";
    case QgsRasterCalculator::ParserError:
        text = "QGIS's raster calculator cannot read the expression";
        break;
    case QgsRasterCalculator::MemoryError:
        text = "There is not enough memory for the map algebra";
        break;
    case QgsRasterCalculator::BandError:
        text = "An input raster of the map algebra has no band 1";
        break;
    case QgsRasterCalculator::CalculationError:
    default:
        text = "The map algebra failed";
        break;
    }
    if (!detail.isEmpty()) {
        text += ": " + detail.toStdString();
    }
    return text;
}

// Shows progress of one calculation and turns its Cancel button into a cancel of the
// feedback. Only where widgets exist: a headless QGIS gets no dialog.
class ProgressWindow {
public:
    ProgressWindow(QgsFeedback& feedback, QWidget* parent, int delayMs)
    {
        // The cast tells a widget application from a plain QCoreApplication and also gives null
        // when there is no application. No connection is made then, and the feedback works on
        // without a window.
        if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
            return;
        }
        m_dialog = std::make_unique<QProgressDialog>(QString::fromUtf8(hosting::kMapAlgebraProgressTitle),
                                                     QStringLiteral("Cancel"), 0, 100, parent);
        m_dialog->setWindowTitle(QStringLiteral("tavimo"));
        // With a parent only the windows above it are blocked; without one there is no window to
        // tie the dialog to, so it blocks the whole application.
        m_dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
        m_dialog->setMinimumDuration(delayMs);
        // Otherwise the dialog would reset and hide itself on reaching 100, its maximum, while the
        // calculation may still have work to finish.
        m_dialog->setAutoClose(false);
        m_dialog->setAutoReset(false);
        // The dialog is the sender here and the context object of the connection below, so both
        // end with it and the captured raw pointer is not used after its life. The feedback is
        // held by reference and must outlive this window.
        QObject::connect(m_dialog.get(), &QProgressDialog::canceled, &feedback, &QgsFeedback::cancel);
        // A modal QProgressDialog runs the event loop in setValue(): that is where a
        // press on Cancel reaches the feedback while the calculator works on this thread.
        QObject::connect(&feedback, &QgsFeedback::progressChanged, m_dialog.get(),
                         [dialog = m_dialog.get(), &feedback](double percent) {
                             // The fraction is cut off: 42.9 shows as 42.
                             dialog->setValue(static_cast<int>(percent));
                             if (dialog->wasCanceled()) {
                                 feedback.cancel();
                             }
                         });
        // Qt expects the minimum to be set first, as the dialog's estimate of when to appear
        // starts from there.
        m_dialog->setValue(0);
    }

private:
    std::unique_ptr<QProgressDialog> m_dialog;
};

// The progress window as the monitor of a pass of tavimo's engine: shown while it lives.
class ProgressWindowMonitor final : public hosting::ProgressMonitor {
public:
    ProgressWindowMonitor(QWidget* parent, int delayMs) : m_window(m_feedback, parent, delayMs) {}

    // Called on this thread: the modal dialog's event loop runs in setProgress, where a
    // press on Cancel reaches the feedback.
    bool report(double fractionDone) override
    {
        // setProgress emits progressChanged, whose handler runs before the call returns, so a
        // cancel pressed meanwhile already shows in the value returned. A fraction of 0.25 is
        // passed on as 25 percent.
        m_feedback.setProgress(100.0 * fractionDone);
        return !m_feedback.isCanceled();
    }

private:
    QgsFeedback m_feedback; // before the window, which holds on to it
    ProgressWindow m_window;
};

} // namespace

CalculatorOperation::CalculatorOperation(QgsProject* project, QWidget* progressParent, int progressDelayMs)
    : m_project(project),
      m_progressParent(progressParent),
      m_progressDelayMs(progressDelayMs)
{
}

CalculatorOperation::~CalculatorOperation() = default;

void CalculatorOperation::setOutputWorkspace(std::shared_ptr<host::IRasterWorkspace> workspace)
{
    m_workspace = std::move(workspace);
}

void CalculatorOperation::bindRaster(std::shared_ptr<host::IRaster> raster, const std::string& name)
{
    if (!isBindableName(name)) {
        throw host::HostError("\"" + name + "\" cannot name a raster in map algebra: use letters, digits and _");
    }
    auto providerRaster = host::queryInterface<ProviderRaster>(raster, "a QGIS raster");
    // Binding a name again replaces its raster in place. Binding order is kept because the first
    // entry gives the calculator its output grid; a sorted map would lose that order.
    for (auto& [boundName, boundRaster] : m_bound) {
        if (boundName == name) {
            boundRaster = std::move(providerRaster);
            return;
        }
    }
    m_bound.emplace_back(name, std::move(providerRaster));
}

std::string CalculatorOperation::outputFolder() const
{
    // Opened again even when set: the folder may have gone since.
    const std::string folder = m_workspace ? m_workspace->path() : resultFolderFor(m_project.data()).toStdString();
    // The factory creates a missing folder and tries out a new file in it, so an unusable folder
    // fails before a calculation starts.
    return hosting::RasterWorkspaceFactory().openFromFile(folder, 0)->path();
}

// Describes each bound raster twice, in binding order: as a name and path for the alignment check
// and the engine, and as an entry for the calculator. The entries hold raw layer pointers, so the
// layers must outlive the calculation.
CalculatorOperation::Inputs CalculatorOperation::inputs() const
{
    Inputs inputs;
    for (const auto& [name, raster] : m_bound) {
        QgsRasterLayer* layer = raster->readableLayer();
        // The layer's source is handed on as a file path below, which would make no sense for the
        // source of a web map service, for example.
        if (layer->providerType() != QLatin1String("gdal")) {
            throw host::HostError(name + " (" + layer->name().toStdString() +
                                  ") is not a raster file: map algebra reads rasters stored in files");
        }
        if (layer->dataProvider()->dataType(1) == Qgis::DataType::UnknownDataType) {
            throw host::HostError(name + " (" + layer->name().toStdString() +
                                  ") has cells of a type QGIS cannot read, such as 64-bit integers: "
                                  "convert it to 32-bit integers (gdal_translate -ot Int32) and try again");
        }
        inputs.files.push_back({name, layer->source().toStdString()});
        QgsRasterCalculatorEntry entry;
        // Must be spelled as toCalculatorFormula spells it, or the calculator could not match the
        // formula to its inputs: R0 is R0@1 in both. The "@1" also agrees with the band number set
        // here.
        entry.ref = QString::fromStdString(calculatorReference(name));
        entry.raster = layer;
        entry.bandNumber = 1;
        inputs.entries.push_back(entry);
    }
    return inputs;
}

std::shared_ptr<host::IRaster> CalculatorOperation::execute(const std::string& expression)
{
    if (!m_project) {
        throw host::HostError("QGIS has no project open");
    }
    if (m_bound.empty()) {
        throw host::HostError("No raster is bound to the map algebra operation");
    }
    std::set<std::string> names;
    for (const auto& bound : m_bound) {
        names.insert(bound.first);
    }
    // Translated even when the engine will run the original expression, so that an unclosed
    // bracket, an empty name or an unbound name is refused before the layers are looked at or a
    // folder is created.
    const std::string formula = toCalculatorFormula(expression, names);
    const Inputs bound = inputs();
    // QGIS's calculator would resample misaligned inputs onto the first one's grid without
    // a word: refuse them first, with the embedded engine's messages. A layer the engine
    // cannot open (a source only QGIS's provider understands) goes to the calculator.
    bool engineReadsAll = m_engine == Engine::Automatic;
    try {
        algebra::checkAlignment(bound.files);
    } catch (const algebra::EngineError& misaligned) {
        // An unreadable input only rules out the engine; each other category ends the execution
        // with the engine's own text. The check also runs when m_engine has already ruled the
        // engine out, because the calculator needs aligned inputs just as much.
        if (misaligned.category() != algebra::ErrorCategory::InputUnreadable) {
            throw host::HostError(misaligned.what());
        }
        engineReadsAll = false;
    }

    const std::string folder = outputFolder();
    // Set before the run, so after a failure it still tells which route was tried.
    m_lastOnTavimoEngine = engineReadsAll;
    if (engineReadsAll) {
        // The engine receives the expression with its brackets; the translated formula is for the
        // calculator alone.
        return engineOperation(bound.files, folder).execute(expression);
    }
    try {
        // Published as the embedded GIS names its results, to the first free <name>N.tif,
        // never over a file that appeared meanwhile.
        files::StagedFile partial(files::FreshName{folder, m_outputName, ".tif", m_firstOutputNumber});
        // Writes to the staged path. A failure or a cancel throws out of this call, so commit is
        // not reached and no result is published under its final name.
        runCalculator(formula, bound.entries, partial.path(), folder);
        return ProviderRaster::openFile(partial.commit());
    } catch (const files::FileError& failure) {
        // Trouble with staging or publishing the file reaches the caller as a HostError, like the
        // other failures here.
        throw host::HostError(failure.what());
    }
}

// Builds a new operation for each run from the folder, naming and bindings held here, so nothing
// is carried over from an earlier run.
hosting::MapAlgebraOperation CalculatorOperation::engineOperation(const std::vector<algebra::BoundRaster>& files,
                                                                  const std::string& folder) const
{
    auto settings = std::make_shared<hosting::HostSettings>();
    // Captures the parent and the delay instead of this, so the monitors do not depend on the life
    // of this object. Each call makes a monitor with its own feedback, so a cancel of one pass
    // does not mark the next as cancelled.
    settings->progressMonitors = [parent = m_progressParent, delayMs = m_progressDelayMs](const std::string&) {
        return std::make_unique<ProgressWindowMonitor>(parent.data(), delayMs);
    };
    hosting::MapAlgebraOperation operation(
        [](const std::string& path) -> std::shared_ptr<host::IRaster> { return ProviderRaster::openFile(path); },
        settings);
    // Named as the embedded GIS names its results: the first free <name>N.tif.
    operation.setOutputWorkspace(std::make_shared<hosting::RasterWorkspace>(folder));
    operation.setOutputName(m_outputName);
    operation.setFirstOutputNumber(m_firstOutputNumber);
    for (const auto& file : files) {
        operation.bindFile(file.path, file.name);
    }
    return operation;
}

// Without a calculator to fall back on, an input the engine cannot read ends this pass, with a
// message that tells the user what to change. For the same reason m_engine is not consulted.
std::shared_ptr<host::IRaster> CalculatorOperation::executeDeviation(const std::vector<double>& weights,
                                                                     const std::vector<double>& covariance)
{
    if (m_bound.empty()) {
        throw host::HostError("No raster is bound to the map algebra operation");
    }
    const Inputs bound = inputs();
    try {
        algebra::checkAlignment(bound.files);
    } catch (const algebra::EngineError& misaligned) {
        if (misaligned.category() == algebra::ErrorCategory::InputUnreadable) {
            throw host::HostError("The uncertainty map is not available for these layers: it needs every criterion "
                                  "to be a raster file that GDAL reads. Uncheck \"add the uncertainty map beside the "
                                  "result at Ok\", or choose such layers in step 1.");
        }
        throw host::HostError(misaligned.what());
    }
    auto result = engineOperation(bound.files, outputFolder()).executeDeviation(weights, covariance);
    // Reached only after success, so a failed deviation pass leaves the earlier value in place.
    m_lastOnTavimoEngine = true;
    return result;
}

// The entries must not be empty, since the first one gives the output its extent, size and
// reference system; execute refuses an operation without rasters before it gets here. The output
// path is a staged one, so messages name the folder instead.
void CalculatorOperation::runCalculator(const std::string& formula, const QVector<QgsRasterCalculatorEntry>& entries,
                                        const std::string& outputPath, const std::string& folder) const
{
    // The inputs lie on one grid: the first one's.
    const QgsRasterLayer* grid = entries.front().raster;
    QgsFeedback feedback;
    QgsRasterCalculator::Result result;
    QString detail;
    {
        // The inner block closes the window before the result is judged. The feedback is declared
        // outside it, both to outlive the window that refers to it and to be asked about a cancel
        // afterwards.
        ProgressWindow progress(feedback, m_progressParent.data(), m_progressDelayMs);
        QgsRasterCalculator calculator(QString::fromStdString(formula), QString::fromStdString(outputPath),
                                       QStringLiteral("GTiff"), grid->extent(), grid->crs(), grid->width(),
                                       grid->height(), entries, m_project->transformContext());
        result = calculator.processCalculation(&feedback);
        // Copied out here because the calculator ends with the block.
        detail = calculator.lastError();
    }
    // A cancel that came after the last row still ends the execution as a cancel.
    if (feedback.isCanceled()) {
        // This also replaces an error reported after a cancel, so someone who pressed Cancel is
        // not shown a failure.
        result = QgsRasterCalculator::Canceled;
    }
    if (result == QgsRasterCalculator::Canceled) {
        // A type of its own lets callers tell a cancel from a failure without reading the text.
        throw host::HostCancelled(describeFailure(result, detail, folder));
    }
    if (result != QgsRasterCalculator::Success) {
        throw host::HostError(describeFailure(result, detail, folder));
    }
}

} // namespace tavimo::qgis
