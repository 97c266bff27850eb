/*
 * Turns the map's layers into candidates for criteria and checks whether two of them share a grid.
 * ListRasterLayers() filters the layers into a list; GetRasterInfo() copies one raster's
 * properties into a plain record; rasterInfoDifference() compares two such records, and
 * CompareRasterInfo() puts its sentence into a message box. Nothing is kept between calls, so a
 * name is looked up in the map as it is at that moment. Failures end in different places: the
 * listing catches and shows them, the lookups let them pass to the caller.
 */
#include "wizard/criteria/extRasterUtils.h"

#include "host/api/map_algebra.h"
#include "ui/message_box.h"
#include "analysis/number_text.h"

#include <QCoreApplication>
#include <QListWidget>

#include <algorithm>
#include <cmath>
#include <exception>

namespace tavimo::wizard {

namespace {

QString number(double value)
{
    return analysis::numberText(value, analysis::regionalLocale());
}

// A raster may have no reference, or one without a name; both get words of their own, so that the
// sentence for the user has no gap.
QString referenceName(const std::shared_ptr<host::ISpatialReference>& reference)
{
    if (!reference) {
        return QCoreApplication::translate("frm_ahpCritDef", "no spatial reference");
    }
    const std::string name = reference->name();
    return name.empty() ? QCoreApplication::translate("frm_ahpCritDef", "an unnamed spatial reference")
                        : QString::fromStdString(name);
}

QString cellsText(const state::RasterInfo& info)
{
    return number(info.cellSizeX) + QStringLiteral(" × ") + number(info.cellSizeY);
}

} // namespace

void ListRasterLayers(QListWidget& list, const host::IMap& map)
{
    try {
        list.clear();
        const std::int32_t count = map.layerCount();
        // A map without layers leaves the list empty and its enabled state as it was.
        if (count == 0) {
            return;
        }
        list.setEnabled(true);
        for (std::int32_t i = 0; i < count; ++i) {
            const auto layer = map.layer(i);
            const auto rasterLayer = std::dynamic_pointer_cast<host::IRasterLayer>(layer);
            // The cast gives null for other kinds of layer, and valid() is asked before the
            // raster's properties are read, so that an invalid layer is passed over here.
            if (!rasterLayer || !layer->valid()) {
                continue;
            }
            const host::RasterProperties properties = rasterLayer->raster()->properties();
            if (!host::isNonIntegerPixelType(properties.pixelType)) {
                list.addItem(QString::fromStdString(layer->name()));
                QStringList tip;
                if (const auto location = std::dynamic_pointer_cast<host::ILayerLocation>(layer);
                    location && !location->groupPath().empty()) {
                    tip << QCoreApplication::translate("frm_ahpCritDef", "Group: %1")
                               .arg(QString::fromStdString(location->groupPath()));
                }
                // Only band 1 takes part: say so where the raster has more.
                if (properties.bandCount > 1) {
                    tip << QCoreApplication::translate("frm_ahpCritDef", "band 1 of %1").arg(properties.bandCount);
                }
                if (!tip.isEmpty()) {
                    list.item(list.count() - 1)->setToolTip(tip.join(QLatin1Char('\n')));
                }
            }
        }
        if (list.count() > 0) {
            list.setCurrentRow(0);
        }
    } catch (const std::exception& failure) {
        ui::msgBox(QCoreApplication::translate("frm_ahpCritDef", "Add RasterTypeLayer to ListBox:") +
                   QString::fromStdString(failure.what()));
    }
}

state::RasterInfo GetRasterInfo(const QString& layerName, const host::IMap& map)
{
    const std::string name = layerName.toStdString();
    std::shared_ptr<host::ILayer> layer;
    const std::int32_t count = map.layerCount();
    // The loop ends at the first match of any kind: a layer of that name that is no raster hides a
    // raster further on, and the cast below then refuses it.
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
    info.rows = properties.height;
    info.columns = properties.width;
    info.cellSizeX = properties.meanCellSize.x;
    info.cellSizeY = properties.meanCellSize.y;
    info.noDataValue = properties.noData;
    info.spatialReference = properties.spatialReference;
    info.pixelType = properties.pixelType;
    return info;
}

QString rasterInfoDifference(const state::RasterInfo& candidate, const state::RasterInfo& reference)
{
    const auto& a = candidate.spatialReference;
    const auto& b = reference.spatialReference;
    // Two missing references count as equal, one missing as a difference; isSame() is asked just
    // when both exist.
    if ((a && b && !a->isSame(*b)) || (!a) != (!b)) {
        return QCoreApplication::translate("frm_ahpCritDef", "It is in %1, the first raster in %2.")
            .arg(referenceName(a), referenceName(b));
    }
    if (candidate.columns != reference.columns || candidate.rows != reference.rows) {
        return QCoreApplication::translate("frm_ahpCritDef", "It is %1 × %2 cells, the first raster %3 × %4 cells.")
            .arg(candidate.columns)
            .arg(candidate.rows)
            .arg(reference.columns)
            .arg(reference.rows);
    }
    // The engine's rule: origins within the tolerance of a cell, cell sizes so close that
    // the difference stays within it across the whole raster.
    const double cell = std::max(std::fabs(reference.cellSizeX), std::fabs(reference.cellSizeY));
    // The larger count says how often an error in the cell size can add up; the 1 keeps the
    // divisor above zero. With cells of 10 and 1000 columns as the larger count, the tolerance for
    // one cell is kGridTolerance * 0.01, which over 1000 cells adds up to kGridTolerance * 10, the
    // same fraction of a cell.
    const double farEdge = std::max({reference.columns, reference.rows, 1});
    const double cellTolerance = host::kGridTolerance * cell / farEdge;
    // Written as "not within" rather than "beyond", so that a NaN, for which the comparison is
    // false, counts as a difference.
    if (!(std::fabs(candidate.cellSizeX - reference.cellSizeX) <= cellTolerance) ||
        !(std::fabs(candidate.cellSizeY - reference.cellSizeY) <= cellTolerance)) {
        return QCoreApplication::translate("frm_ahpCritDef", "Its cells are %1, the first raster's %2.")
            .arg(cellsText(candidate), cellsText(reference));
    }
    const double originTolerance = host::kGridTolerance * cell;
    const double shiftX = candidate.xMin - reference.xMin;
    const double shiftY = candidate.yMin - reference.yMin;
    // The opposite corner is held to the same tolerance, so that small shifts and cell size errors
    // that pass alone cannot add up beyond it.
    const bool edgesMatch = std::fabs(candidate.xMax - reference.xMax) <= originTolerance &&
                            std::fabs(candidate.yMax - reference.yMax) <= originTolerance;
    if (!(std::fabs(shiftX) <= originTolerance) || !(std::fabs(shiftY) <= originTolerance) || !edgesMatch) {
        // The distance between the lower left corners in cells: shifts of 30 and 40 with cells of
        // 10 give 50 / 10 = 5. A cell size of zero gives 0 instead of a division by zero.
        const double apart = cell > 0 ? std::hypot(shiftX, shiftY) / cell : 0;
        return QCoreApplication::translate(
                   "frm_ahpCritDef",
                   "Its lower left corner is at (%1, %2), the first raster's at (%3, %4): %5 cells apart.")
            .arg(number(candidate.xMin), number(candidate.yMin), number(reference.xMin), number(reference.yMin),
                 analysis::numberText(std::round(apart * 1000) / 1000, analysis::regionalLocale()));
    }
    return {};
}

bool CompareRasterInfo(const state::RasterInfo& candidate, const state::RasterInfo& reference, bool showMessage)
{
    const QString difference = rasterInfoDifference(candidate, reference);
    if (difference.isEmpty()) {
        return false;
    }
    if (showMessage) {
        ui::msgBox(
            QCoreApplication::translate("frm_ahpCritDef", "The rasterinformation of the chosen raster is different") +
                QChar(13) +
                QCoreApplication::translate("frm_ahpCritDef",
                                            "from the first raster and cannot be added to the list!") +
                QChar(13) + difference,
            QCoreApplication::translate("frm_ahpCritDef", "Error"));
    }
    return true;
}

int rasterLayersNamed(const QString& layerName, const host::IMap& map)
{
    const std::string name = layerName.toStdString();
    int count = 0;
    const std::int32_t layers = map.layerCount();
    for (std::int32_t i = 0; i < layers; ++i) {
        const auto layer = map.layer(i);
        // The condition adds 1 or 0. Validity and pixel type are not asked, so a raster that
        // ListRasterLayers() leaves out still counts as sharing the name.
        count += layer->name() == name && std::dynamic_pointer_cast<host::IRasterLayer>(layer) != nullptr;
    }
    return count;
}

} // namespace tavimo::wizard
