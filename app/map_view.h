#pragma once

#include "gis/map.h"
#include "raster/view_transform.h"

#include <QImage>
#include <QPoint>
#include <QWidget>

#include <memory>
#include <optional>

namespace tavimo::app {

// Draws the visible layers of a map, bottom first, with their renderers. Dragging with
// the left button pans, the wheel zooms around the cursor, and the view fits the map's
// full extent when it first gets one.
class MapView final : public QWidget {
    Q_OBJECT

public:
    explicit MapView(std::shared_ptr<gis::Map> map, QWidget* parent = nullptr);
    ~MapView() override;

    // The map extent shown, with square pixels; empty while the map has no extent.
    std::optional<host::Envelope> viewExtent() const { return m_view; }
    void setViewExtent(const host::Envelope& extent);
    // Map coordinates of a point of the widget; empty while nothing is shown.
    std::optional<raster::MapPoint> toMap(QPointF widgetPoint) const;
    // The image drawn last (the widget's size), for tests and screenshots.
    const QImage& mapImage() const { return m_image; }

    QSize sizeHint() const override { return {800, 600}; }

public slots:
    void zoomToFullExtent();
    // Zooms by factor (> 1: closer) keeping the map point under widgetPoint in place.
    void zoom(double factor, QPointF widgetPoint);
    // The map or a layer's appearance changed: draw again.
    void refresh();

signals:
    // The cursor is over map coordinate (x, y).
    void mapCoordinateHovered(double x, double y);
    void cursorLeftMap();
    // Layers that could not be drawn, one "<layer>: <reason>" each (empty: all drawn).
    void drawProblems(const QStringList& problems);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    raster::ViewTransform transform() const;
    void render();

    std::shared_ptr<gis::Map> m_map;
    std::optional<host::Envelope> m_view;
    QImage m_image;
    bool m_imageCurrent = false;
    std::optional<QPoint> m_dragStart;
    QPoint m_dragOffset;
    int m_observer = 0;
};

} // namespace tavimo::app
