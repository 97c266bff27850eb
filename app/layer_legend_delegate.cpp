#include "app/layer_legend_delegate.h"

#include "app/layer_list_model.h"
#include "gis/raster_layer.h"
#include "raster/raster_renderer.h"

#include <QCoreApplication>
#include <QLinearGradient>
#include <QLocale>
#include <QPainter>

namespace tavimo::app {

namespace {

constexpr int kIndent = 44; // under the layer's name, past its check box and icon
constexpr int kRampWidth = 120;
constexpr int kRampHeight = 10;
constexpr int kGap = 4;

std::shared_ptr<raster::RasterRenderer> legendRenderer(const std::shared_ptr<gis::Layer>& layer)
{
    const auto raster = std::dynamic_pointer_cast<gis::RasterLayer>(layer);
    if (!raster || !raster->valid()) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<raster::RasterRenderer>(raster->renderer());
}

QString valueText(double value)
{
    return QLocale().toString(value, 'g', 6);
}

} // namespace

LayerLegendDelegate::LayerLegendDelegate(const LayerListModel* model, QObject* parent)
    : QStyledItemDelegate(parent),
      m_model(model)
{
}

QStringList LayerLegendDelegate::legendEnds(int row) const
{
    const auto renderer = legendRenderer(m_model->layerAt(row));
    if (!renderer) {
        return {};
    }
    const auto range = renderer->rangeReadLast();
    if (!range) {
        return {QStringLiteral("…"), QStringLiteral("…")};
    }
    return {valueText(range->minimum), valueText(range->maximum)};
}

int LayerLegendDelegate::legendHeight(const QStyleOptionViewItem& option) const
{
    return kGap + kRampHeight + option.fontMetrics.height() + kGap;
}

QSize LayerLegendDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (legendRenderer(m_model->layerAt(index.row()))) {
        size.setHeight(size.height() + legendHeight(option));
        size.setWidth(std::max(size.width(), kIndent + kRampWidth + 2 * option.fontMetrics.height() + 80));
    }
    return size;
}

QStyleOptionViewItem LayerLegendDelegate::entryOption(const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const
{
    QStyleOptionViewItem entry(option);
    if (legendRenderer(m_model->layerAt(index.row()))) {
        entry.rect.setHeight(option.rect.height() - legendHeight(option));
    }
    return entry;
}

bool LayerLegendDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    return QStyledItemDelegate::editorEvent(event, model, entryOption(option, index), index);
}

void LayerLegendDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex& index) const
{
    QStyledItemDelegate::updateEditorGeometry(editor, entryOption(option, index), index);
}

void LayerLegendDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const auto renderer = legendRenderer(m_model->layerAt(index.row()));
    if (!renderer) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    const QStyleOptionViewItem entry = entryOption(option, index);
    QStyledItemDelegate::paint(painter, entry, index);

    const std::vector<host::RgbColor> colors = renderer->legendColors();
    if (colors.empty()) {
        return;
    }
    painter->save();
    const QRect ramp(option.rect.left() + kIndent, entry.rect.bottom() + 1 + kGap, kRampWidth, kRampHeight);
    QLinearGradient gradient(ramp.topLeft(), ramp.topRight());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        const double at = colors.size() == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(colors.size() - 1);
        gradient.setColorAt(at, QColor(colors[i].red, colors[i].green, colors[i].blue));
    }
    painter->fillRect(ramp, gradient);
    painter->setPen(option.palette.color(QPalette::Text));
    painter->drawRect(ramp.adjusted(0, 0, -1, -1));

    // No-data cells are left out of the drawing: the swatch shows the map's background.
    const QRect noData(ramp.right() + 2 * kGap, ramp.top(), kRampHeight, kRampHeight);
    painter->fillRect(noData, Qt::white);
    painter->drawRect(noData.adjusted(0, 0, -1, -1));
    painter->drawText(noData.right() + kGap, ramp.top(), option.rect.right() - noData.right(), kRampHeight + 4,
                      Qt::AlignLeft | Qt::AlignVCenter,
                      QCoreApplication::translate("tavimo::app::LayerLegendDelegate", "no data"));

    const QStringList ends = legendEnds(index.row());
    const QRect values(ramp.left(), ramp.bottom() + 1, ramp.width(), option.fontMetrics.height());
    painter->drawText(values, Qt::AlignLeft | Qt::AlignTop, ends.value(0));
    painter->drawText(values, Qt::AlignRight | Qt::AlignTop, ends.value(1));
    painter->restore();
}

} // namespace tavimo::app
