/*
 * Reads the map's layers for the criteria dialog: it lists the usable ones, looks up one raster's
 * properties by layer name and compares two such sets of properties. Just the names pass through
 * the dialog's lists, so each lookup searches the map again. The lookup reports failure by
 * throwing, the listing by a message box.
 */
#include "wizard/criteria/extRasterUtils.h"

#include "ui/message_box.h"

#include <QListWidget>

#include <exception>

namespace tavimo::wizard {

void ListRasterLayers(QListWidget& list, const host::IMap& map)
{
    try {
        list.clear();
        const std::int32_t count = map.layerCount();
        // An empty map leaves the list cleared, with its enabled state unchanged.
        if (count == 0) {
            return;
        }
        list.setEnabled(true);
        for (std::int32_t i = 0; i < count; ++i) {
            const auto layer = map.layer(i);
            const auto rasterLayer = std::dynamic_pointer_cast<host::IRasterLayer>(layer);
            // The tests run in this order so that a layer that is not a raster, or reports itself
            // invalid, is not asked for its raster.
            if (rasterLayer && layer->valid() &&
                !host::isNonIntegerPixelType(rasterLayer->raster()->properties().pixelType)) {
                list.addItem(QString::fromStdString(layer->name()));
            }
        }
        if (list.count() > 0) {
            list.setCurrentRow(0);
        }
    } catch (const std::exception& failure) {
        ui::MsgBox(QStringLiteral("Add RasterTypeLayer to ListBox:") +
                   QString::fromStdString(failure.what()));
    }
}

state::RasterInfo GetRasterInfo(const QString& layerName, const host::IMap& map)
{
    const std::string name = layerName.toStdString();
    std::shared_ptr<host::ILayer> layer;
    const std::int32_t count = map.layerCount();
    // The search ends at the first equal name and the type is tested afterwards, so a non-raster
    // layer of that name raises the error below even if a raster of the same name follows.
    for (std::int32_t i = 0; i < count && !layer; ++i) {
        auto candidate = map.layer(i);
        if (candidate->name() == name) {
            layer = std::move(candidate);
        }
    }
    if (!layer) {
        throw host::HostError("The map has no layer named \"" + name + "\".");
    }
    const auto rasterLayer = std::dynamic_pointer_cast<host::IRasterLayer>(layer);
    if (!rasterLayer) {
        throw host::HostError("The layer \"" + name + "\" is not a raster layer.");
    }
    const host::RasterProperties properties = rasterLayer->raster()->properties();

    state::RasterInfo info;
    info.xMin = properties.extent.xMin;
    info.yMin = properties.extent.yMin;
    info.xMax = properties.extent.xMax;
    info.yMax = properties.extent.yMax;
    // Rows are the raster's height and columns its width.
    info.rows = properties.height;
    info.columns = properties.width;
    info.cellSizeX = properties.meanCellSize.x;
    info.cellSizeY = properties.meanCellSize.y;
    info.noDataValue = properties.noData;
    info.spatialReference = properties.spatialReference;
    info.pixelType = properties.pixelType;
    return info;
}

bool CompareRasterInfo(const state::RasterInfo& candidate, const state::RasterInfo& reference,
                       bool showMessage)
{
    // There is no tolerance: an xMin of 1000.0 and one of 1000.001 count as different rasters.
    const bool match = candidate.xMin == reference.xMin && candidate.yMin == reference.yMin &&
                       candidate.xMax == reference.xMax && candidate.rows == reference.rows &&
                       candidate.columns == reference.columns;
    if (match) {
        return false;
    }
    if (showMessage) {
        ui::MsgBox(QStringLiteral("The rasterinformation of the chosen raster is different") +
                       QChar(13) +
                       QStringLiteral("from the first raster and cannot be added to the list!"),
                   QStringLiteral("Error"));
    }
    // True stands for a difference, so a caller asking whether the raster is acceptable has to
    // negate the result.
    return true;
}

} // namespace tavimo::wizard
