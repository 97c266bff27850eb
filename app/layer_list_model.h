#pragma once

#include "gis/map.h"

#include <QAbstractListModel>

#include <memory>

namespace tavimo::app {

// The map's layers as a Qt list, in map order (row 0 = index 0 = top, drawn last): name
// (editable), visibility check box, an icon for raster, vector or broken layers, and
// dragging to reorder. It follows changes of the map's layer list made by anyone, the
// AHP command included, through the map's observer.
class LayerListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    explicit LayerListModel(std::shared_ptr<gis::Map> map, QObject* parent = nullptr);
    ~LayerListModel() override;

    std::shared_ptr<gis::Map> map() const { return m_map; }
    // The layer at row, or null outside the list.
    std::shared_ptr<gis::Layer> layerAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData* mimeData(const QModelIndexList& indexes) const override;
    // Moves the dragged layer so that it sits before the layer at row (at the bottom for
    // row −1 or rowCount()).
    bool dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                      const QModelIndex& parent) override;

signals:
    // A layer was shown, hidden or renamed: the map must be drawn again.
    void layerAppearanceChanged();
    // A rename was refused; message says why and what to do.
    void renameRefused(const QString& message);

private:
    std::shared_ptr<gis::Map> m_map;
    int m_observer = 0;
};

} // namespace tavimo::app
