/*
 * Shows the map's layers to Qt's views without keeping a copy: a row number is an index into the
 * map's list, looked up afresh through layerAt() at each request. Changes to the list go to the
 * map and come back through its observer as a model reset. Edits of one layer, its name or
 * visibility, are made on the layer in setData(), which sends the notices itself. A drag carries
 * just the row number from mimeData() to dropMimeData().
 */
#include "app/layer_list_model.h"

#include "app/layer_names.h"
#include "app/map_crs.h"
#include "gis/raster_layer.h"

#include <QApplication>
#include <QIcon>
#include <QMimeData>
#include <QStyle>

#include <algorithm>

namespace tavimo::app {

namespace {

// Drags stay inside one list, so the row is all the payload needs.
const QString kLayerRowMimeType = QStringLiteral("application/x-tavimo-layer-row");

// Starts with the data source; each remark that applies adds a line, so a broken layer can show
// both its problem and a coordinate system warning.
QString toolTipOf(const gis::Map& map, const gis::Layer& layer)
{
    QString tip = QString::fromStdString(layer.dataSource());
    if (const auto* raster = dynamic_cast<const gis::RasterLayer*>(&layer);
        raster && layer.valid() && raster->openRaster()) {
        const int bands = raster->openRaster()->properties().bandCount;
        if (bands > 1) {
            tip += QCoreApplication::translate("tavimo::app::LayerListModel",
                                               "\nband 1 of %1: the map shows and the analysis reads band 1")
                       .arg(bands);
        }
    }
    if (!layer.valid()) {
        tip += QCoreApplication::translate("tavimo::app::LayerListModel", "\nThe data cannot be reached: ") +
               QString::fromStdString(layer.dataProblem());
    }
    if (const QString warning = coordinateSystemWarning(map, layer); !warning.isEmpty()) {
        tip += QStringLiteral("\n") + warning;
    }
    return tip;
}

// The warning sign comes before the sign for the kind of layer. It is shown in the cases where
// toolTipOf() adds the problem or the coordinate system warning.
QIcon iconOf(const gis::Map& map, const gis::Layer& layer)
{
    QStyle* style = QApplication::style();
    if (!layer.valid() || !coordinateSystemWarning(map, layer).isEmpty()) {
        return style->standardIcon(QStyle::SP_MessageBoxWarning);
    }
    return style->standardIcon(layer.kind() == gis::LayerKind::Raster ? QStyle::SP_FileIcon : QStyle::SP_FileLinkIcon);
}

} // namespace

LayerListModel::LayerListModel(std::shared_ptr<gis::Map> map, QObject* parent)
    : QAbstractListModel(parent),
      m_map(std::move(map))
{
    // Any change of the list is shown by rebuilding: maps hold a handful of layers.
    m_observer = m_map->addObserver([this] {
        // The observer is not told what changed, and a reset needs no row numbers.
        beginResetModel();
        endResetModel();
    });
}

LayerListModel::~LayerListModel()
{
    // The observer holds a bare pointer to this model, and the shared map may live on after it.
    m_map->removeObserver(m_observer);
}

std::shared_ptr<gis::Layer> LayerListModel::layerAt(int row) const
{
    // An invalid index has row −1, so data() and setData() are covered by this test too.
    if (row < 0 || row >= rowCount()) {
        return nullptr;
    }
    return m_map->layers()[static_cast<std::size_t>(row)];
}

int LayerListModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a layer, and layers have no children.
    return parent.isValid() ? 0 : static_cast<int>(m_map->layers().size());
}

QVariant LayerListModel::data(const QModelIndex& index, int role) const
{
    const auto layer = layerAt(index.row());
    if (!layer) {
        return {};
    }
    switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
        return QString::fromStdString(layer->name());
    case Qt::CheckStateRole:
        return layer->visible() ? Qt::Checked : Qt::Unchecked;
    case Qt::ToolTipRole:
        return toolTipOf(*m_map, *layer);
    case Qt::DecorationRole:
        return iconOf(*m_map, *layer);
    default:
        return {};
    }
}

bool LayerListModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    const auto layer = layerAt(index.row());
    if (!layer) {
        return false;
    }
    if (role == Qt::CheckStateRole) {
        layer->setVisible(value.toInt() == Qt::Checked);
    } else if (role == Qt::EditRole) {
        const std::string name = value.toString().toStdString();
        // The layer itself is left out of the comparison, so confirming an unchanged name is no
        // clash. Upper and lower case count as different: "Slope" is free beside "slope".
        if (layerNameTaken(*m_map, name, layer.get())) {
            emit renameRefused(
                QCoreApplication::translate("tavimo::app::LayerListModel",
                                            "Another layer of the map is already named \"%1\". Layers need "
                                            "names of their own: the AHP command finds each criterion's "
                                            "layer by its name. Choose another name.")
                    .arg(value.toString()));
            return false;
        }
        layer->setName(name);
    } else {
        return false;
    }
    emit dataChanged(index, index, {role});
    emit layerAppearanceChanged();
    return true;
}

Qt::ItemFlags LayerListModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) {
        // The empty area must accept drops, so that a layer can be dragged below the last one.
        // Layers themselves do not, which leaves the places between them as targets.
        return Qt::ItemIsDropEnabled;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEditable |
           Qt::ItemIsDragEnabled;
}

QStringList LayerListModel::mimeTypes() const
{
    return {kLayerRowMimeType};
}

// The caller owns the returned object.
QMimeData* LayerListModel::mimeData(const QModelIndexList& indexes) const
{
    if (indexes.isEmpty()) {
        return nullptr;
    }
    auto* data = new QMimeData;
    data->setData(kLayerRowMimeType, QByteArray::number(indexes.first().row()));
    return data;
}

bool LayerListModel::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int, const QModelIndex& parent)
{
    if (action != Qt::MoveAction || !data || !data->hasFormat(kLayerRowMimeType)) {
        return false;
    }
    bool ok = false;
    const int from = data->data(kLayerRowMimeType).toInt(&ok);
    const int count = rowCount();
    // The list may have become shorter since the drag began, so the row is checked against its
    // present length.
    if (!ok || from < 0 || from >= count) {
        return false;
    }
    // A drop onto an item lands before it; a drop below the last item, at the bottom.
    int before = row >= 0 ? row : parent.isValid() ? parent.row() : count;
    before = std::clamp(before, 0, count);
    // Removing the layer first shifts the rows under it up by one.
    const int to = before > from ? before - 1 : before;
    // With A, B, C, D, dragging A before D gives from 0, before 3, to 2, hence B, C, A, D.
    // Dropping a layer just above or just below itself gives to equal to from, and nothing is
    // changed.
    if (to != from) {
        m_map->moveLayer(from, to);
        emit layerAppearanceChanged();
    }
    // The view then asks to remove the dragged row; removeRows() is not offered, so the
    // move stays the only change.
    return true;
}

} // namespace tavimo::app
