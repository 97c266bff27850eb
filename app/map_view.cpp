/*
 * Shows a gis::Map in a widget and lets the user pan and zoom it with the mouse. m_view is the
 * shown extent in map coordinates, empty as long as the map has none to show; m_image caches the
 * last drawing, and m_imageCurrent tells whether it still holds. A change of map, extent or size
 * clears that flag, and the next paint draws the map once, however many changes came before it.
 * While dragging, only the cached image is shifted; the extent moves on release.
 */
#include "app/map_view.h"

#include "raster/rgba_image.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cmath>

namespace tavimo::app {

namespace {

constexpr raster::Rgba kBackground{255, 255, 255, 255};

// One notch of a mouse wheel (120 eighths of a degree) zooms by this factor.
constexpr double kZoomPerNotch = 1.25;

} // namespace

MapView::MapView(std::shared_ptr<gis::Map> map, QWidget* parent) : QWidget(parent), m_map(std::move(map))
{
    // Without tracking, move events come only while a button is held, and the coordinates under
    // the cursor could not be followed.
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    // Qt no longer clears the background, so paintEvent must cover the whole widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 150);
    m_observer = m_map->addObserver([this] {
        // The first layers of an empty map (or of a new document) decide what is shown.
        if (!m_view) {
            zoomToFullExtent();
        } else {
            refresh();
        }
    });
}

MapView::~MapView()
{
    // The map is shared and may outlive this widget, while the observer holds a bare pointer to
    // it.
    m_map->removeObserver(m_observer);
}

raster::ViewTransform MapView::transform() const
{
    // At least one pixel each way keeps the pixel size finite for a collapsed widget. Without a
    // view the envelope is only a placeholder, so callers test m_view first.
    return {m_view.value_or(host::Envelope{}), std::max(width(), 1), std::max(height(), 1)};
}

void MapView::setViewExtent(const host::Envelope& extent)
{
    m_view = raster::fitToImage(extent, std::max(width(), 1), std::max(height(), 1));
    refresh();
}

std::optional<raster::MapPoint> MapView::toMap(QPointF widgetPoint) const
{
    if (!m_view) {
        return std::nullopt;
    }
    return transform().toMap({widgetPoint.x(), widgetPoint.y()});
}

void MapView::zoomToFullExtent()
{
    const auto extent = m_map->fullExtent();
    if (!extent) {
        // With the view cleared, the observer frames the map anew at its next change.
        m_view.reset();
        refresh();
        return;
    }
    setViewExtent(*extent);
}

void MapView::zoom(double factor, QPointF widgetPoint)
{
    if (!m_view || factor <= 0) {
        return;
    }
    // The map point under the cursor stays where it is. With the anchor at 40 in a view from 0 to
    // 100, factor 2 gives 20 to 70, and 40 is still two fifths of the way across. A factor below 1
    // zooms out.
    const auto anchor = transform().toMap({widgetPoint.x(), widgetPoint.y()});
    const host::Envelope& view = *m_view;
    m_view = host::Envelope{anchor.x - (anchor.x - view.xMin) / factor, anchor.y - (anchor.y - view.yMin) / factor,
                            anchor.x + (view.xMax - anchor.x) / factor, anchor.y + (view.yMax - anchor.y) / factor};
    refresh();
}

void MapView::refresh()
{
    // Only marks the image as outdated and asks for a paint; the drawing itself waits for
    // paintEvent.
    m_imageCurrent = false;
    update();
}

void MapView::render()
{
    const QSize size = this->size();
    raster::RgbaImage image(size.width(), size.height(), kBackground);
    QStringList problems;
    if (m_view) {
        for (const auto& problem : m_map->draw(image, *m_view)) {
            problems << QString::fromStdString(problem);
        }
    }
    // The GIS draws RGBA bytes in the layout of Format_RGBA8888; copy() detaches the
    // image from the buffer that goes away here.
    m_image = QImage(image.bytes.data(), image.width, image.height, 4 * image.width, QImage::Format_RGBA8888)
                  .convertToFormat(QImage::Format_RGB32);
    m_imageCurrent = true;
    // Sent after each drawing, also with an empty list, so that a listener can take down earlier
    // problems.
    emit drawProblems(problems);
}

void MapView::paintEvent(QPaintEvent*)
{
    if (!m_imageCurrent || m_image.size() != size()) {
        render();
    }
    QPainter painter(this);
    // Fills the strip that a dragged image leaves bare.
    painter.fillRect(rect(), QColor(kBackground.red, kBackground.green, kBackground.blue));
    painter.drawImage(m_dragOffset, m_image);
}

void MapView::resizeEvent(QResizeEvent* event)
{
    const QSize old = event->oldSize();
    // The first resize event has no valid old size; the full extent is then fitted below instead.
    if (m_view && old.width() > 0 && old.height() > 0) {
        // Keep the centre and the scale; the window shows more or less of the map.
        const double unitsPerPixel = (m_view->xMax - m_view->xMin) / old.width();
        const double centreX = (m_view->xMin + m_view->xMax) / 2;
        const double centreY = (m_view->yMin + m_view->yMax) / 2;
        // One scale serves both directions: 400 map units over 800 pixels are 0.5 per pixel, so a
        // widget 1000 pixels wide shows 500 units.
        const double halfWidth = unitsPerPixel * width() / 2;
        const double halfHeight = unitsPerPixel * height() / 2;
        m_view = host::Envelope{centreX - halfWidth, centreY - halfHeight, centreX + halfWidth, centreY + halfHeight};
    } else if (m_map->fullExtent()) {
        m_view = raster::fitToImage(*m_map->fullExtent(), std::max(width(), 1), std::max(height(), 1));
    }
    // No update() is needed, as Qt sends a paint event after a resize.
    m_imageCurrent = false;
}

void MapView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && m_view) {
        m_dragStart = event->pos();
        setCursor(Qt::ClosedHandCursor);
    }
}

void MapView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_dragStart) {
        m_dragOffset = event->pos() - *m_dragStart;
        update();
    }
    if (const auto point = toMap(event->pos())) {
        emit mapCoordinateHovered(point->x, point->y);
    }
}

void MapView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_dragStart) {
        return;
    }
    const QPoint moved = event->pos() - *m_dragStart;
    m_dragStart.reset();
    m_dragOffset = {};
    unsetCursor();
    if (!moved.isNull() && m_view) {
        const auto t = transform();
        const double dx = moved.x() * t.pixelWidth();
        // Widget y grows downwards and map y upwards, hence the opposite signs below. Dragging 10
        // pixels right at 0.5 units per pixel moves the view 5 units west, so the map follows the
        // hand.
        const double dy = moved.y() * t.pixelHeight();
        m_view = host::Envelope{m_view->xMin - dx, m_view->yMin + dy, m_view->xMax - dx, m_view->yMax + dy};
    }
    refresh();
}

void MapView::wheelEvent(QWheelEvent* event)
{
    // A full notch is 120, so 240 zooms by 1.25 squared, 1.5625, and -120 by 0.8. Finer devices
    // send fractions of a notch, and a purely sideways turn gives 0 and is ignored.
    const double notches = event->angleDelta().y() / 120.0;
    if (notches != 0) {
        zoom(std::pow(kZoomPerNotch, notches), event->position());
    }
    event->accept();
}

void MapView::leaveEvent(QEvent*)
{
    emit cursorLeftMap();
}

} // namespace tavimo::app
