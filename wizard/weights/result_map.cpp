#include "wizard/weights/result_map.h"

#include "analysis/result_naming.h"
#include "analysis/weighted_sum.h"
#include "state/analysis_state.h"
#include "ui/message_box.h"
#include "wizard/weights/layer_naming.h"

#include <QString>

#include <exception>

namespace tavimo::wizard {

namespace {

constexpr int kRampSize = 255;

void BuildResultMap(const std::vector<state::CriterionRecord>& criteria,
                    const core::Vector& ahpResult, const std::shared_ptr<host::IMap>& focusMap,
                    const std::shared_ptr<host::IApplication>& pApp)
{
    if (!focusMap || !pApp) {
        throw host::HostError("There is no map to add the result to.");
    }
    std::vector<std::shared_ptr<host::IRaster>> rasters;
    for (const auto& criterion : criteria) {
        const auto layer = LastRasterLayerNamed(*focusMap, criterion.layerName);
        if (!layer) {
            throw host::HostError("The layer \"" + criterion.layerName + "\" of criterion \"" +
                                  criterion.descriptor +
                                  "\" is no longer a raster layer of the map. Please go back "
                                  "to step 1 and choose the criteria again.");
        }
        rasters.push_back(layer->raster());
    }

    const auto factory = pApp->factory();
    const auto operation = factory->newMapAlgebraOperation();
    const auto workspace =
        factory->newRasterWorkspaceFactory()->openFromFile(state::session().outputWorkspacePath, 0);
    operation->setOutputWorkspace(workspace);
    const auto result = analysis::runWeightedSum(*operation, rasters, ahpResult, analysis::kResultBaseName);

    const auto resultLayer = factory->newRasterLayer(result);
    resultLayer->setName(GetUniqueLayerName(analysis::kResultBaseName, pApp));
    resultLayer->setRenderer(CreateStretchRenderer(*resultLayer, *factory));
    focusMap->addLayer(resultLayer);
}

} // namespace

// The layer's index is an ordinary 32-bit index, so maps of any size work.
std::shared_ptr<host::IRasterLayer> LastRasterLayerNamed(const host::IMap& map,
                                                         const std::string& layerName)
{
    std::shared_ptr<host::IRasterLayer> match;
    const std::int32_t count = map.layerCount();
    for (std::int32_t i = 0; i < count; ++i) {
        auto layer = map.layer(i);
        if (layer->name() == layerName) {
            if (auto rasterLayer = std::dynamic_pointer_cast<host::IRasterLayer>(layer)) {
                match = std::move(rasterLayer);
            }
        }
    }
    return match;
}


bool CheckReclassLayerList(const std::vector<state::CriterionRecord>& criteria)
{
    for (const auto& criterion : criteria) {
        if (criterion.layerName.empty()) {
            ui::MsgBox(QStringLiteral("Reclassified layer list is not complete!"),
                       QStringLiteral("Error"), ui::MessageIcon::Critical);
            return false;
        }
    }
    return true;
}

void AddRastersMapAlgb(const std::vector<state::CriterionRecord>& criteria,
                       const core::Vector& ahpResult, const std::shared_ptr<host::IMap>& focusMap,
                       const std::shared_ptr<host::IApplication>& pApp)
{
    try {
        BuildResultMap(criteria, ahpResult, focusMap, pApp);
    } catch (const std::exception& failure) {
        ui::MsgBox(QStringLiteral("AddRastersMapAlgb: ") + QString::fromStdString(failure.what()));
    }
}

std::shared_ptr<host::IRasterStretchColorRampRenderer>
CreateStretchRenderer(const host::IRasterLayer& layer, host::IHostFactory& factory)
{
    const auto renderer = factory.newStretchColorRampRenderer();
    renderer->setRaster(layer.raster());
    renderer->update();
    const host::RgbColor red{255, 0, 0};
    const host::RgbColor green{0, 255, 0};
    const auto ramp = factory.newAlgorithmicColorRamp();
    ramp->setSize(kRampSize);
    ramp->setFromColor(red);
    ramp->setToColor(green);
    ramp->createRamp();
    renderer->setBandIndex(0);
    renderer->setColorRamp(ramp);
    renderer->update();
    return renderer;
}

} // namespace tavimo::wizard
