/*
 * Computes the weighted sum of the criteria rasters through the host's map algebra and adds it to
 * the map as a coloured layer, with an uncertainty layer on request. AddRastersMapAlgb is the
 * outer shell: it calls buildResultMap and turns its exceptions into an outcome and a message.
 * buildResultMap resolves layers to rasters, prepares the operation, runs it, and touches the map
 * only after every computation has succeeded. Criteria, rasters and the bindings R0, R1, ... share
 * one order throughout, and both the weights and the error texts rely on it.
 */
#include "wizard/weights/result_map.h"

#include "analysis/ahp_result_view.h"
#include "analysis/result_naming.h"
#include "analysis/weighted_sum.h"
#include "host/api/uncertainty_map.h"
#include "state/analysis_state.h"
#include "ui/message_box.h"
#include "wizard/weights/layer_naming.h"

#include <QCoreApplication>
#include <QString>

#include <cstdint>
#include <exception>
#include <optional>

namespace tavimo::wizard {

namespace {

constexpr int kRampSize = 255;

// The engine names the criteria rasters by their bindings and files ("R1 (landuse.tif)"),
// and GDAL repeats the path after that: say instead which criterion of the analysis and
// which layer of the map it is.
std::string inCriteriaWords(std::string text, const std::vector<state::CriterionRecord>& criteria,
                            const std::vector<std::shared_ptr<host::IRaster>>& rasters, bool& named)
{
    // Replaces every occurrence and continues behind the inserted text, so a replacement that
    // contains the search text cannot loop for ever. An empty search text would match everywhere
    // and is skipped.
    const auto replaceAll = [&text](const std::string& from, const std::string& to) {
        bool found = false;
        for (std::size_t at = text.find(from); !from.empty() && at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
            found = true;
        }
        return found;
    };
    // Entry k of rasters must belong to entry k of criteria. The test k-- > 0 lets the unsigned
    // index run down to 0 and stop without wrapping.
    for (std::size_t k = rasters.size(); k-- > 0;) {
        const std::string binding = "R" + std::to_string(k);
        const std::string source = rasters[k]->dataSource();
        // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, so the whole source
        // counts as the file name.
        const std::string fileName = source.substr(source.find_last_of('/') + 1);
        const std::string who = "criterion \"" + criteria[k].descriptor + "\" (layer \"" + criteria[k].layerName +
                                "\")";
        // The label in brackets may be the full path, the file name or the layer name, so each is
        // tried. With k = 1, "R1 (landuse.tif)" becomes: criterion "Land use" (layer "landuse").
        for (const std::string& label : {source, fileName, criteria[k].layerName}) {
            // The call stands before || so that it still runs once named is true; the other way
            // round, later replacements would be skipped.
            named = replaceAll(binding + " (" + label + ")", who) || named;
        }
        // Drops the repeated path. This leaves named alone, because removing a path does not tell
        // the reader which criterion is meant.
        replaceAll(source + ": ", "");
    }
    return text;
}

// The n of "ahpResult<n>", when name is one.
std::optional<std::int64_t> resultNumber(const std::string& name)
{
    const std::string base = analysis::kResultBaseName;
    // Accepts the base name followed by 1 to 15 digits and nothing else; the limit keeps
    // std::stoll within 64 bits. "ahpResult12" gives 12, while "ahpResult" and "ahpResult1b" give
    // nothing.
    if (name.size() <= base.size() || name.size() > base.size() + 15 || name.compare(0, base.size(), base) != 0 ||
        name.find_first_not_of("0123456789", base.size()) != std::string::npos) {
        return std::nullopt;
    }
    return std::stoll(name.substr(base.size()));
}

// "ahpResult<n>" of the result's file "ahpResult<n>.tif", or ruleName when the host keeps
// its result under another name (or in memory).
std::string resultLayerName(const host::IRaster& result, const std::string& ruleName)
{
    const std::string source = result.dataSource();
    const std::string fileName = source.substr(source.find_last_of('/') + 1);
    const std::string extension = ".tif";
    // The file name must be longer than the extension, which keeps the subtraction from wrapping
    // and the stem from being empty. "/out/ahpResult4.tif" gives "ahpResult4"; the comparison is
    // case-sensitive, so ".TIF" falls back to ruleName.
    if (fileName.size() > extension.size() &&
        fileName.compare(fileName.size() - extension.size(), extension.size(), extension) == 0) {
        const std::string stem = fileName.substr(0, fileName.size() - extension.size());
        if (resultNumber(stem)) {
            return stem;
        }
    }
    return ruleName;
}

// Deviations are drawn from white (certain) to dark blue (least certain).
const host::RgbColor kCertainColour{255, 255, 255};
const host::RgbColor kUncertainColour{8, 48, 107};

// Reports every failure by throwing and leaves the messages to AddRastersMapAlgb. A null
// uncertainty means that only the result layer is wanted.
void buildResultMap(const std::vector<state::CriterionRecord>& criteria, const core::Vector& ahpResult,
                    const std::shared_ptr<host::IMap>& focusMap, const std::shared_ptr<host::IApplication>& pApp,
                    const analysis::WeightUncertainty* uncertainty)
{
    if (!focusMap || !pApp) {
        throw host::HostError("There is no map to add the result to.");
    }
    std::vector<std::shared_ptr<host::IRaster>> rasters;
    for (const auto& criterion : criteria) {
        // Layers are looked up by name at this moment, since the map may have changed after the
        // criteria were chosen.
        const auto layer = lastRasterLayerNamed(*focusMap, criterion.layerName);
        if (!layer) {
            throw host::HostError("The layer \"" + criterion.layerName + "\" of criterion \"" + criterion.descriptor +
                                  "\" is no longer a raster layer of the map. Please go back "
                                  "to step 1 and choose the criteria again.");
        }
        // A layer can still be in the map while its file is gone. Testing this before raster()
        // gives the user advice that fits the case.
        if (!layer->valid()) {
            throw host::HostError("The layer \"" + criterion.layerName + "\" of criterion \"" + criterion.descriptor +
                                  "\" cannot be read any more: its file was moved or deleted. Put the file "
                                  "back, or go back to step 1 and choose another layer; then press Ok again.");
        }
        rasters.push_back(layer->raster());
    }

    const auto factory = pApp->factory();
    const auto operation = factory->newMapAlgebraOperation();
    const auto workspace = factory->newRasterWorkspaceFactory()->openFromFile(state::session().outputWorkspacePath, 0);
    operation->setOutputWorkspace(workspace);
    // The layer's rule gives a number whose name is free among the layers, and so is every
    // number above it; the host writes the first of those whose file is free too, and the
    // layer takes the file's name, so that an earlier session's file or a layer without a
    // file never makes the two disagree.
    const std::string layerName = GetUniqueLayerName(analysis::kResultBaseName, pApp);
    // When the name carries no number, as when GetUniqueLayerName fell back to the bare base,
    // numbering starts at 1.
    operation->setFirstOutputNumber(resultNumber(layerName).value_or(1));

    // The uncertainty map is an optional interface of the same operation object. Its absence is
    // reported before the weighted sum runs, so the user does not wait for a result that would
    // then be thrown away.
    const auto deviationMap = std::dynamic_pointer_cast<host::IWeightUncertaintyMap>(operation);
    if (uncertainty && !deviationMap) {
        throw host::HostError("This GIS cannot compute the uncertainty map. Uncheck \"Add the uncertainty map "
                              "beside the result at Ok\" in Sensitivity... and press Ok again.");
    }
    std::shared_ptr<host::IRaster> result;
    std::shared_ptr<host::IRaster> deviation;
    try {
        // Must run before executeDeviation, which uses the rasters this call has bound to the
        // operation.
        result = analysis::runWeightedSum(*operation, rasters, ahpResult, analysis::kResultBaseName);
        if (uncertainty) {
            // The operation holds the criteria bound in order, as the weighted sum bound them.
            operation->setOutputName(std::string(analysis::kResultBaseName) + "Uncertainty");
            deviation = deviationMap->executeDeviation(analysis::AhpResultView(ahpResult).weights(),
                                                       uncertainty->covariance);
        }
    } catch (const std::exception& failure) {
        // A cancel passes on as the original exception, because AddRastersMapAlgb recognises it by
        // cancelled(). Wrapping it in a new HostError, as done below for other failures, would
        // lose that state.
        if (const auto* hostFailure = dynamic_cast<const host::HostError*>(&failure);
            hostFailure && hostFailure->cancelled()) {
            throw;
        }
        bool named = false;
        std::string text = inCriteriaWords(failure.what(), criteria, rasters, named);
        // The advice about a layer's file is added only when the text could be tied to a
        // criterion; for other failures it would mislead.
        if (named) {
            text += " Check that layer's file, or go back to step 1 and choose another layer; then press Ok again.";
        }
        throw host::HostError(text);
    }

    const auto resultLayer = factory->newRasterLayer(result);
    // The name comes from the file really written. If ahpResult3 was free among the layers but its
    // file existed and the host wrote ahpResult4.tif, the layer is called ahpResult4.
    resultLayer->setName(resultLayerName(*result, layerName));
    resultLayer->setRenderer(CreateStretchRenderer(*resultLayer, *factory));
    focusMap->addLayer(resultLayer);
    if (deviation) {
        const auto deviationLayer = factory->newRasterLayer(deviation);
        // Built from the final name of the result layer, not from layerName, so that the pair
        // matches: "ahpResult4" and "ahpResult4 uncertainty".
        deviationLayer->setName(uncertaintyLayerName(resultLayer->name()));
        deviationLayer->setRenderer(CreateStretchRenderer(*deviationLayer, *factory, kCertainColour, kUncertainColour));
        focusMap->addLayer(deviationLayer);
    }
}

} // namespace

// The layer's index is an ordinary 32-bit index, so maps of any size work.
std::shared_ptr<host::IRasterLayer> lastRasterLayerNamed(const host::IMap& map, const std::string& layerName)
{
    std::shared_ptr<host::IRasterLayer> match;
    const std::int32_t count = map.layerCount();
    for (std::int32_t i = 0; i < count; ++i) {
        auto layer = map.layer(i);
        if (layer->name() == layerName) {
            // Only a raster layer replaces the match, so a later layer of another kind with the
            // same name does not hide an earlier raster.
            if (auto rasterLayer = std::dynamic_pointer_cast<host::IRasterLayer>(layer)) {
                match = std::move(rasterLayer);
            }
        }
    }
    return match;
}

// Checks only that a name is present, not that the map has such a layer; buildResultMap does that
// later. An empty list passes.
bool CheckReclassLayerList(const std::vector<state::CriterionRecord>& criteria)
{
    for (const auto& criterion : criteria) {
        if (criterion.layerName.empty()) {
            ui::msgBox(QCoreApplication::translate("frm_ahpCritWeights", "Reclassified layer list is not complete!"),
                       QCoreApplication::translate("frm_ahpCritWeights", "Error"), ui::MessageIcon::Critical);
            return false;
        }
    }
    return true;
}

std::string uncertaintyLayerName(const std::string& resultLayerName)
{
    return resultLayerName + " uncertainty";
}

// Exceptions derived from std::exception end here as an outcome. The HostError handler has to
// stand first, since the general handler would also catch it and show a cancel as a failure.
ResultMapOutcome AddRastersMapAlgb(const std::vector<state::CriterionRecord>& criteria, const core::Vector& ahpResult,
                                   const std::shared_ptr<host::IMap>& focusMap,
                                   const std::shared_ptr<host::IApplication>& pApp,
                                   const analysis::WeightUncertainty* uncertainty)
{
    try {
        buildResultMap(criteria, ahpResult, focusMap, pApp, uncertainty);
        return ResultMapOutcome::Added;
    } catch (const host::HostError& failure) {
        if (failure.cancelled()) {
            return ResultMapOutcome::Cancelled;
        }
        ui::msgBox(QCoreApplication::translate("frm_ahpCritWeights", "AddRastersMapAlgb: ") +
                   QString::fromStdString(failure.what()));
        return ResultMapOutcome::Failed;
    } catch (const std::exception& failure) {
        ui::msgBox(QCoreApplication::translate("frm_ahpCritWeights", "AddRastersMapAlgb: ") +
                   QString::fromStdString(failure.what()));
        return ResultMapOutcome::Failed;
    }
}

// The order matters: the raster is set before the first update, the ramp gets its size and end
// colours before createRamp, and the last update follows the choice of band and ramp so that the
// renderer takes them up.
std::shared_ptr<host::IRasterStretchColorRampRenderer> CreateStretchRenderer(const host::IRasterLayer& layer,
                                                                             host::IHostFactory& factory,
                                                                             host::RgbColor lowest,
                                                                             host::RgbColor highest)
{
    const auto renderer = factory.newStretchColorRampRenderer();
    renderer->setRaster(layer.raster());
    renderer->update();
    const auto ramp = factory.newAlgorithmicColorRamp();
    ramp->setSize(kRampSize);
    ramp->setFromColor(lowest);
    ramp->setToColor(highest);
    ramp->createRamp();
    renderer->setBandIndex(0);
    renderer->setColorRamp(ramp);
    renderer->update();
    return renderer;
}

} // namespace tavimo::wizard
