/*
 * Paints the outlines of OGR geometries into an image. Geometries are taken apart recursively
 * until points and simple curves remain, whose coordinates are converted from map to image pixels.
 * Curve segments are then clipped to the image before being stepped through, so the work per
 * segment is bounded by the image size and not by the segment's length.
 */
#include "gis/outline_drawing.h"

#include "raster/view_transform.h"

#include <ogr_geometry.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace tavimo::gis {

namespace {

// Clips the segment a–b to the box [0, width] × [0, height] (Liang–Barsky); false when
// nothing of it is inside.
bool clipToImage(raster::MapPoint& a, raster::MapPoint& b, double width, double height)
{
    // The part of the segment inside the box runs from parameter enter to leave, where 0 is a and
    // 1 is b. For a = (-10, 5), b = (10, 5) and a 100 × 50 box, the left edge gives t = -10 / -20
    // = 0.5, so a becomes (0, 5) and b stays.
    double enter = 0;
    double leave = 1;
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const std::pair<double, double> edges[] = {{-dx, a.x}, {dx, width - a.x}, {-dy, a.y}, {dy, height - a.y}};
    for (const auto& [direction, distance] : edges) {
        // The segment is parallel to this edge: it lies wholly outside it or is not cut by it, and
        // dividing by zero is avoided.
        if (direction == 0) {
            if (distance < 0) {
                return false;
            }
            continue;
        }
        const double t = distance / direction;
        if (direction < 0) {
            enter = std::max(enter, t);
        } else {
            leave = std::min(leave, t);
        }
        if (enter > leave) {
            return false;
        }
    }
    // b is set first, because both new ends are computed from the old a.
    b = {a.x + leave * dx, a.y + leave * dy};
    a = {a.x + enter * dx, a.y + enter * dy};
    return true;
}

// Carries the colour, image and view through the recursion. It refers to the image without owning
// it, so it must not outlive it.
class OutlinePainter {
public:
    OutlinePainter(raster::Rgba color, raster::RgbaImage& image, const host::Envelope& view)
        : m_color(color),
          m_image(image),
          m_transform{view, image.width, image.height}
    {
    }

    void draw(const OGRGeometry& geometry)
    {
        if (geometry.IsEmpty()) {
            return;
        }
        if (geometry.hasCurveGeometry()) {
            // getLinearGeometry() returns a new geometry that the caller owns. The recursion goes
            // on only if no curves are left in it, which keeps it from running without end.
            std::unique_ptr<OGRGeometry> linear(geometry.getLinearGeometry());
            if (linear && !linear->hasCurveGeometry()) {
                draw(*linear);
            }
            return;
        }
        if (const auto* point = dynamic_cast<const OGRPoint*>(&geometry)) {
            drawPoint(*point);
        } else if (const auto* curve = dynamic_cast<const OGRSimpleCurve*>(&geometry)) {
            // Line strings and linear rings both arrive here; ordinary polygons match the next
            // case, since OGRPolygon derives from OGRCurvePolygon.
            drawCurve(*curve);
        } else if (const auto* polygon = dynamic_cast<const OGRCurvePolygon*>(&geometry)) {
            if (const OGRCurve* exterior = polygon->getExteriorRingCurve()) {
                draw(*exterior);
            }
            for (int i = 0; i < polygon->getNumInteriorRings(); ++i) {
                draw(*polygon->getInteriorRingCurve(i));
            }
        } else if (const auto* collection = dynamic_cast<const OGRGeometryCollection*>(&geometry)) {
            for (int i = 0; i < collection->getNumGeometries(); ++i) {
                draw(*collection->getGeometryRef(i));
            }
        } else if (const auto* surface = dynamic_cast<const OGRPolyhedralSurface*>(&geometry)) {
            for (int i = 0; i < surface->getNumGeometries(); ++i) {
                draw(*surface->getGeometryRef(i));
            }
        }
    }

private:
    void drawPoint(const OGRPoint& point)
    {
        const raster::MapPoint at = m_transform.toImage({point.getX(), point.getY()});
        // The limit keeps the conversion to int below, and the ±1 around it, within range;
        // converting a larger or non-finite value would be undefined.
        if (!std::isfinite(at.x) || !std::isfinite(at.y) || std::abs(at.x) > 1e9 || std::abs(at.y) > 1e9) {
            return;
        }
        const int x = static_cast<int>(std::floor(at.x));
        const int y = static_cast<int>(std::floor(at.y));
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                m_image.blendPixel(x + dx, y + dy, m_color);
            }
        }
    }

    void drawCurve(const OGRSimpleCurve& curve)
    {
        for (int i = 1; i < curve.getNumPoints(); ++i) {
            drawSegment(m_transform.toImage({curve.getX(i - 1), curve.getY(i - 1)}),
                        m_transform.toImage({curve.getX(i), curve.getY(i)}));
        }
        // A curve of one point has no segment, so it is drawn as one of zero length, which lights
        // a single pixel.
        if (curve.getNumPoints() == 1) {
            const raster::MapPoint at = m_transform.toImage({curve.getX(0), curve.getY(0)});
            drawSegment(at, at);
        }
    }

    // Steps along the longer axis, one pixel per step, lighting the pixel under each step.
    void drawSegment(raster::MapPoint a, raster::MapPoint b)
    {
        if (!std::isfinite(a.x) || !std::isfinite(a.y) || !std::isfinite(b.x) || !std::isfinite(b.y) ||
            !clipToImage(a, b, m_image.width, m_image.height)) {
            return;
        }
        // Computed after clipping, so the count is at most the larger image side. From (0.5, 0.5)
        // to (3.5, 1.5) there are 3 steps and 4 pixels: (0, 0), (1, 0), (2, 1) and (3, 1).
        const double steps = std::ceil(std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)));
        const int count = static_cast<int>(steps);
        for (int step = 0; step <= count; ++step) {
            const double t = count == 0 ? 0 : step / steps;
            // Clipping lets a point lie exactly on the right or bottom edge, where floor gives
            // width or height; min() brings it back to the last pixel. With no steps, t is 0
            // instead of 0 / 0.
            const int x = std::min(static_cast<int>(std::floor(a.x + t * (b.x - a.x))), m_image.width - 1);
            const int y = std::min(static_cast<int>(std::floor(a.y + t * (b.y - a.y))), m_image.height - 1);
            m_image.blendPixel(x, y, m_color);
        }
    }

    raster::Rgba m_color;
    raster::RgbaImage& m_image;
    raster::ViewTransform m_transform;
};

} // namespace

void drawOutline(const OGRGeometry& geometry, raster::Rgba color, raster::RgbaImage& image, const host::Envelope& view)
{
    // Written as negated comparisons so that a view with NaN bounds is refused too, along with
    // empty and reversed ones.
    if (image.width <= 0 || image.height <= 0 || !(view.xMax > view.xMin) || !(view.yMax > view.yMin)) {
        return;
    }
    OutlinePainter(color, image, view).draw(geometry);
}

} // namespace tavimo::gis
