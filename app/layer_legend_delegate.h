#pragma once

#include <QFontMetrics>
#include <QStyledItemDelegate>

namespace tavimo::raster {
class ClassColorRenderer;
} // namespace tavimo::raster

namespace tavimo::app {

class LayerListModel;

// Draws each valid raster layer's legend under its entry in the layer list, as desktop
// GISs do: the ramp of its renderer from the low to the high end with the two values of
// the stretch below it (once the map has drawn the layer), and the no-data swatch; a
// classified raster's legend is a swatch and a name for each of its classes.
class LayerLegendDelegate final : public QStyledItemDelegate {
    Q_OBJECT

public:
    explicit LayerLegendDelegate(const LayerListModel* model, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The check box and the name's editor live in the entry's line, where they are drawn,
    // not in the middle of the row with its legend.
    bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                     const QModelIndex& index) override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The texts under the ramp of the layer at row: its low and high end ("…" until the
    // map has drawn it); empty when that row shows no legend.
    QStringList legendEnds(int row) const;
    // The width a ramp's legend takes, its no-data swatch and words included, in the user's
    // language: the layer list is never narrower, so that the words are not cut.
    static int legendWidth(const QFontMetrics& metrics);
    // The names under a classified raster's entry, one a class ("…" until the map has drawn
    // it); empty when that row shows no classes.
    QStringList legendClasses(int row) const;

private:
    int legendHeight(const QStyleOptionViewItem& option, const QModelIndex& index) const;
    void paintClasses(QPainter* painter, const QStyleOptionViewItem& option, int top,
                      const raster::ClassColorRenderer& renderer, int row) const;
    // The option of the entry's own line: the row without its legend.
    QStyleOptionViewItem entryOption(const QStyleOptionViewItem& option, const QModelIndex& index) const;

    const LayerListModel* m_model;
};

} // namespace tavimo::app
