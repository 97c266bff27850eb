/*
 * Draws a layer's row in two parts: the base class draws the entry in the upper part, and the
 * legend fills the height left below it. sizeHint() adds legendHeight() to the row and
 * entryOption() takes the same amount off again, so painting, clicks and the name's editor agree
 * on where the entry ends. A renderer with classes leads to paintClasses(), any other raster
 * renderer to the colour ramp. Rows without a raster renderer go through the base class unchanged.
 */
#include "app/layer_legend_delegate.h"

#include "app/layer_list_model.h"
#include "algebra/suitability_classes.h"
#include "gis/raster_layer.h"
#include "raster/class_color_renderer.h"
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

// Null means "no legend" to the callers. It covers a row outside the list, a vector layer, a
// raster that is not valid and a renderer of another kind, since a pointer cast of null stays
// null.
std::shared_ptr<raster::RasterRenderer> legendRenderer(const std::shared_ptr<gis::Layer>& layer)
{
    const auto raster = std::dynamic_pointer_cast<gis::RasterLayer>(layer);
    if (!raster || !raster->valid()) {
        return nullptr;
    }
    return std::dynamic_pointer_cast<raster::RasterRenderer>(raster->renderer());
}

// A classified raster's legend: one line a class, once the map has drawn it.
const raster::ClassColorRenderer* classRenderer(const std::shared_ptr<raster::RasterRenderer>& renderer)
{
    // An empty pointer passes through as null, so callers need not test for a missing renderer
    // first.
    return dynamic_cast<const raster::ClassColorRenderer*>(renderer.get());
}

// The classes as the map drew them, else from the file's tables (no cell is read), so that
// the entry has its height before the map first draws it.
std::vector<raster::RasterClass> shownClasses(const std::shared_ptr<gis::Layer>& layer,
                                              const raster::ClassColorRenderer& renderer)
{
    if (!renderer.classesReadLast().empty()) {
        return renderer.classesReadLast();
    }
    const auto raster = std::dynamic_pointer_cast<gis::RasterLayer>(layer);
    try {
        // A layer that is no raster and a raster that does not open both give null here and end in
        // the empty list below.
        if (const auto opened = raster ? raster->openRaster() : nullptr) {
            return raster::rasterClasses(*opened);
        }
    } catch (const std::exception&) {
        // Unreadable now: the entry says "…" until the map has drawn it.
    }
    return {};
}

// A line a class, its name or else its value; "…" for none yet. The excluded cells of a class
// raster or a most-sensitive-criterion map are named in the file's table in English, as its
// reports are: shown in the user's language. A name the user gave stays as it is.
QStringList classNames(const std::vector<raster::RasterClass>& classes)
{
    QStringList names;
    for (const raster::RasterClass& cls : classes) {
        // The value is tested as well as the name, so a class with another value that happens to
        // be called "excluded" keeps its name untranslated.
        if (cls.value == algebra::kClassExcluded && cls.name == "excluded") {
            names << QCoreApplication::translate("tavimo::app::LayerLegendDelegate", "excluded");
        } else {
            names << (cls.name.empty() ? QString::number(cls.value) : QString::fromStdString(cls.name));
        }
    }
    // The result has at least one line, so it can be longer than the list of classes;
    // paintClasses() has to allow for that.
    return names.isEmpty() ? QStringList{QStringLiteral("…")} : names;
}

// Six significant digits in the user's number format: 0.123456789 is shown as 0.123457 where the
// decimal sign is a point.
QString valueText(double value)
{
    return QLocale().toString(value, 'g', 6);
}

// Shared by paint() and legendWidth(), so that the width is measured on the very words that are
// drawn.
QString noDataText()
{
    return QCoreApplication::translate("tavimo::app::LayerLegendDelegate", "no data");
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
    // A classified raster has no two ends; its texts come from legendClasses().
    if (!renderer || classRenderer(renderer)) {
        return {};
    }
    const auto range = renderer->rangeReadLast();
    if (!range) {
        return {QStringLiteral("…"), QStringLiteral("…")};
    }
    return {valueText(range->minimum), valueText(range->maximum)};
}

QStringList LayerLegendDelegate::legendClasses(int row) const
{
    const auto* classes = classRenderer(legendRenderer(m_model->layerAt(row)));
    if (!classes) {
        return {};
    }
    return classNames(shownClasses(m_model->layerAt(row), *classes));
}

// With a font 16 pixels high, three classes take 4 + 3 * 16 + 4 = 56 pixels and a ramp takes 4 +
// 10 + 16 + 4 = 34. Call it only for a row that has a legend: for others it would still answer
// with the ramp's height.
int LayerLegendDelegate::legendHeight(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    if (const auto classes = legendClasses(index.row()); !classes.isEmpty()) {
        return kGap + static_cast<int>(classes.size()) * option.fontMetrics.height() + kGap;
    }
    return kGap + kRampHeight + option.fontMetrics.height() + kGap;
}

int LayerLegendDelegate::legendWidth(const QFontMetrics& metrics)
{
    // The ramp, the no-data swatch after a gap of two and its words after one.
    return kIndent + kRampWidth + 2 * kGap + kRampHeight + kGap + metrics.horizontalAdvance(noDataText()) + kGap;
}

QSize LayerLegendDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    if (legendRenderer(m_model->layerAt(index.row()))) {
        size.setHeight(size.height() + legendHeight(option, index));
        // The row is at least wide enough for the ramp and some text beside it: 44 + 120 + 2 * 16
        // + 80 = 276 pixels with a font 16 pixels high.
        size.setWidth(std::max(size.width(), kIndent + kRampWidth + 2 * option.fontMetrics.height() + 80));
    }
    return size;
}

// The reverse of sizeHint(): a row of 54 pixels with a legend of 34 leaves an entry of 20.
// setHeight() keeps the top edge, so the entry stays at the top of the row.
QStyleOptionViewItem LayerLegendDelegate::entryOption(const QStyleOptionViewItem& option,
                                                      const QModelIndex& index) const
{
    QStyleOptionViewItem entry(option);
    if (legendRenderer(m_model->layerAt(index.row()))) {
        entry.rect.setHeight(option.rect.height() - legendHeight(option, index));
    }
    return entry;
}

bool LayerLegendDelegate::editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                                      const QModelIndex& index)
{
    // The base class works out the check box's place from the rectangle it is given. It must be
    // the one paint() used, or clicks would miss the box as drawn.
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

    if (const auto* classes = classRenderer(renderer)) {
        // QRect::bottom() is the last row of pixels inside the rectangle, so one more is the first
        // row below the entry.
        paintClasses(painter, option, entry.rect.bottom() + 1 + kGap, *classes, index.row());
        return;
    }
    const std::vector<host::RgbColor> colors = renderer->legendColors();
    if (colors.empty()) {
        return;
    }
    painter->save();
    const QRect ramp(option.rect.left() + kIndent, entry.rect.bottom() + 1 + kGap, kRampWidth, kRampHeight);
    QLinearGradient gradient(ramp.topLeft(), ramp.topRight());
    for (std::size_t i = 0; i < colors.size(); ++i) {
        // The colours are spread evenly over the ramp: three of them sit at 0, 0.5 and 1. A single
        // colour goes to 0, which avoids dividing by zero and fills the whole ramp with it.
        const double at = colors.size() == 1 ? 0.0 : static_cast<double>(i) / static_cast<double>(colors.size() - 1);
        gradient.setColorAt(at, QColor(colors[i].red, colors[i].green, colors[i].blue));
    }
    painter->fillRect(ramp, gradient);
    painter->setPen(option.palette.color(QPalette::Text));
    // A pen one pixel wide draws the right and bottom lines just outside the rectangle, so the
    // frame is made one pixel smaller to lie on the filled area.
    painter->drawRect(ramp.adjusted(0, 0, -1, -1));

    // No-data cells are left out of the drawing: the swatch shows the map's background.
    const QRect noData(ramp.right() + 2 * kGap, ramp.top(), kRampHeight, kRampHeight);
    painter->fillRect(noData, Qt::white);
    painter->drawRect(noData.adjusted(0, 0, -1, -1));
    painter->drawText(noData.right() + kGap, ramp.top(), option.rect.right() - noData.right(), kRampHeight + 4,
                      Qt::AlignLeft | Qt::AlignVCenter, noDataText());

    const QStringList ends = legendEnds(index.row());
    const QRect values(ramp.left(), ramp.bottom() + 1, ramp.width(), option.fontMetrics.height());
    // value() gives an empty string for a missing entry, where indexing would be out of range.
    painter->drawText(values, Qt::AlignLeft | Qt::AlignTop, ends.value(0));
    painter->drawText(values, Qt::AlignRight | Qt::AlignTop, ends.value(1));
    painter->restore();
}

void LayerLegendDelegate::paintClasses(QPainter* painter, const QStyleOptionViewItem& option, int top,
                                       const raster::ClassColorRenderer& renderer, int row) const
{
    // Names and colours come from the same list, so that name k belongs to class k.
    const std::vector<raster::RasterClass> classes = shownClasses(m_model->layerAt(row), renderer);
    const QStringList names = classNames(classes);
    const int line = option.fontMetrics.height();
    painter->save();
    painter->setPen(option.palette.color(QPalette::Text));
    for (int k = 0; k < names.size(); ++k) {
        // The swatch is centred in its line: with lines of 16 pixels it starts 3 below the line's
        // top, so the third one (k = 2) is at top + 35.
        const QRect swatch(option.rect.left() + kIndent, top + k * line + (line - kRampHeight) / 2, kRampHeight,
                           kRampHeight);
        // The "…" line has no class behind it and therefore gets no swatch.
        if (k < static_cast<int>(classes.size())) {
            const auto& colour = classes[static_cast<std::size_t>(k)].colour;
            painter->fillRect(swatch, QColor(colour.red, colour.green, colour.blue));
            painter->drawRect(swatch.adjusted(0, 0, -1, -1));
        }
        painter->drawText(swatch.right() + kGap, top + k * line, option.rect.right() - swatch.right(), line,
                          Qt::AlignLeft | Qt::AlignVCenter, names[k]);
    }
    painter->restore();
}

} // namespace tavimo::app
