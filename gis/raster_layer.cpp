/*
 * Implements a raster layer that opens its data only when needed. describe() fills the cached
 * extent, reference and colour table flag without keeping the file open, while open() keeps the
 * raster for drawing and reading cells. Both record a failure in m_problem and try again on the
 * next use. These are const methods that change shared state, with no locking here. Drawing goes
 * through activeRenderer(), which picks the renderer set by the caller or a default one suited to
 * the data.
 */
#include "gis/raster_layer.h"

#include "input/spoken_text.h"

#include "gdal/gdal_support.h"
#include "raster/quoted_text.h"
#include "raster/class_color_renderer.h"
#include "raster/greyscale_renderer.h"
#include "raster/layer_name.h"

#include <cpl_vsi.h>

#include <algorithm>
#include <cmath>

namespace tavimo::gis {

namespace {

// Whether path names a file (not a connection string), for sourceGone.
bool namesAFile(const std::string& path)
{
    VSIStatBufL status;
    return VSIStatL(path.c_str(), &status) == 0;
}

} // namespace

// The base class is initialised first, so the name is taken from path before path is moved from.
// m_sourceIsFile reads the members m_path and m_raster and therefore relies on being declared
// after them.
RasterLayer::RasterLayer(std::string path, std::shared_ptr<raster::Raster> raster, std::string problem)
    : Layer(raster::layerNameFromPath(path)),
      m_path(std::move(path)),
      m_raster(std::move(raster)),
      m_problem(std::move(problem)),
      m_sourceIsFile(m_raster && namesAFile(m_path))
{
}

// Looks at the file system at each call, so a file deleted after opening is noticed and one put
// back counts again. Sources that were not found as files when opened, such as connection strings,
// are never reported gone.
bool RasterLayer::sourceGone() const
{
    VSIStatBufL status;
    return m_sourceIsFile && VSIStatL(m_path.c_str(), &status) != 0;
}

std::shared_ptr<RasterLayer> RasterLayer::fromFile(const std::string& path)
{
    // Opens nothing: the problem starts empty and the first describe() or open() finds out whether
    // the path can be read.
    return std::shared_ptr<RasterLayer>(new RasterLayer(path, nullptr, {}));
}

void RasterLayer::open() const
{
    // A layer made without a file has nothing to open. A failure is tried again on the
    // next use: the file may be back, and a missing file costs only a look.
    if (m_raster || m_path.empty()) {
        return;
    }
    try {
        m_raster = raster::Raster::open(m_path);
        m_problem.clear();
        m_sourceIsFile = namesAFile(m_path);
    } catch (const std::exception& failure) {
        m_problem = failure.what();
        m_sourceIsFile = false;
    }
    // Makes the next describe() read the extent, reference and colour table again, which matters
    // when reconnect() has opened a changed file.
    m_described = false;
}

void RasterLayer::describe() const
{
    // A failure is looked at again each time: the file may be back (and a missing file
    // costs only a look).
    if (m_described && m_problem.empty()) {
        return;
    }
    std::shared_ptr<raster::Raster> raster = m_raster;
    if (!raster && !m_path.empty()) {
        // Opened for the description only: a map of thousands of layers would otherwise
        // hold thousands of open files and their caches.
        try {
            raster = raster::Raster::open(m_path);
            m_problem.clear();
            m_sourceIsFile = namesAFile(m_path);
        } catch (const std::exception& failure) {
            m_problem = failure.what();
            m_sourceIsFile = false;
        }
    }
    // Without a raster these are reset, so a layer that failed does not keep values from an
    // earlier success.
    m_extent = raster ? std::optional(raster->properties().extent) : std::nullopt;
    m_reference = raster ? raster->properties().spatialReference : nullptr;
    m_classified = raster && raster::hasColourTable(*raster);
    m_described = true;
}

bool RasterLayer::valid() const
{
    // describe() must run first, since it may set or clear m_problem.
    describe();
    return m_problem.empty() && !sourceGone();
}

std::string RasterLayer::dataProblem() const
{
    describe();
    if (m_problem.empty() && sourceGone()) {
        return input::spokenText("tavimo::gis",
                                 QT_TRANSLATE_NOOP("tavimo::gis", "The file %1 is missing: it was moved or deleted "
                                                                  "after the layer was opened."),
                                 {m_path});
    }
    return m_problem;
}

std::shared_ptr<raster::Raster> RasterLayer::openRaster() const
{
    open();
    return m_raster;
}

std::shared_ptr<RasterLayer> RasterLayer::fromRaster(std::shared_ptr<host::IRaster> raster)
{
    if (auto ours = std::dynamic_pointer_cast<raster::Raster>(raster)) {
        // The path is read before ours is moved into the constructor; afterwards the pointer would
        // be empty.
        const std::string path = ours->dataSource();
        return std::shared_ptr<RasterLayer>(new RasterLayer(path, std::move(ours), {}));
    }
    if (!raster) {
        return std::shared_ptr<RasterLayer>(new RasterLayer(
            {}, nullptr,
            input::spokenText("tavimo::gis", QT_TRANSLATE_NOOP("tavimo::gis", "The layer was made without a raster"))));
    }
    // A raster of another host is used only for its path; the layer opens that source itself when
    // needed.
    return fromFile(raster->dataSource());
}

bool RasterLayer::reconnect()
{
    // open() returns at once while a raster is held, so the old one has to go first. Others who
    // share it keep it. A renderer set on the layer stays.
    m_raster.reset();
    open();
    return valid();
}

std::shared_ptr<host::IRaster> RasterLayer::raster() const
{
    // valid() alone may describe the data without keeping it open, so open() comes first to fill
    // m_raster for the return.
    open();
    if (!valid()) {
        throw host::HostError("The data of layer " + raster::quoted(name()) + " cannot be reached: " + dataProblem());
    }
    return m_raster;
}

const raster::RasterRenderer& RasterLayer::activeRenderer() const
{
    if (m_renderer) {
        return *m_renderer;
    }
    // A raster with a colour table is drawn in its colours, as its maker meant it.
    describe();
    // The default is kept as long as it fits the data, so settings made on it through renderer()
    // last. It is replaced when the data gains or loses a colour table, for example after
    // reconnect().
    const bool classes = m_fallback && m_fallback->kind() == raster::RendererKind::ClassColors;
    if (!m_fallback || classes != m_classified) {
        m_fallback = m_classified
                         ? std::shared_ptr<raster::RasterRenderer>(std::make_shared<raster::ClassColorRenderer>())
                         : std::make_shared<raster::GreyscaleRenderer>();
    }
    return *m_fallback;
}

std::shared_ptr<host::IRasterRenderer> RasterLayer::renderer() const
{
    // Called for its side effect: it makes m_fallback when no renderer was set, so the object
    // returned is the one that draws.
    activeRenderer();
    return m_renderer ? m_renderer : m_fallback;
}

void RasterLayer::setRenderer(std::shared_ptr<host::IRasterRenderer> renderer)
{
    // Null means going back to the default renderer.
    if (!renderer) {
        m_renderer.reset();
        return;
    }
    auto ours = std::dynamic_pointer_cast<raster::RasterRenderer>(renderer);
    if (!ours) {
        throw host::HostError("The renderer for layer " + raster::quoted(name()) +
                              " was not made by this GIS; make it with the host's factory");
    }
    m_renderer = std::move(ours);
}

raster::RendererKind RasterLayer::rendererKind() const
{
    return activeRenderer().kind();
}

std::optional<host::Envelope> RasterLayer::extent() const
{
    describe();
    return m_extent;
}

std::shared_ptr<host::ISpatialReference> RasterLayer::spatialReference() const
{
    describe();
    return m_reference;
}

void RasterLayer::draw(raster::RgbaImage& image, const host::Envelope& view) const
{
    // Opened here and then kept, so repeated draws do not reopen the file. If opening fails, the
    // image is left untouched.
    open();
    if (m_raster) {
        activeRenderer().draw(m_raster, image, view);
    }
}

raster::RgbaImage RasterLayer::render(int width, int height) const
{
    raster::RgbaImage image(width, height);
    open();
    if (m_raster) {
        draw(image, m_raster->properties().extent);
    }
    return image;
}

raster::RgbaImage RasterLayer::renderWindow(const PixelWindow& cells, int width, int height) const
{
    raster::RgbaImage image(width, height);
    open();
    if (!m_raster) {
        return image;
    }
    // The map extent of the window's cells; exact for north-up rasters, and the box
    // around them for rotated ones.
    const auto gt = m_raster->geoTransform();
    // Widened to double before adding, so offset plus size cannot overflow an integer.
    const double columns[] = {static_cast<double>(cells.xOffset), static_cast<double>(cells.xOffset) + cells.width};
    const double rows[] = {static_cast<double>(cells.yOffset), static_cast<double>(cells.yOffset) + cells.height};
    // Starts inside out, so that the first corner replaces all four bounds.
    host::Envelope view{HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
    for (double column : columns) {
        for (double row : rows) {
            // The geotransform takes a column and row to map coordinates. With {100, 10, 0, 500,
            // 0, -10}, a window at column 2, row 3 of 4 × 5 cells has columns 2 to 6 and rows 3 to
            // 8, giving x from 120 to 160 and y from 420 to 470. All four corners are needed
            // because rotation can put an extreme at any of them.
            const double x = gt[0] + column * gt[1] + row * gt[2];
            const double y = gt[3] + column * gt[4] + row * gt[5];
            view = {std::min(view.xMin, x), std::min(view.yMin, y), std::max(view.xMax, x), std::max(view.yMax, y)};
        }
    }
    draw(image, view);
    return image;
}

std::optional<raster::CellReading> RasterLayer::readCell(double x, double y) const
{
    open();
    // Empty when the raster cannot be opened; otherwise the raster itself decides what it returns
    // for x and y.
    return m_raster ? m_raster->readCell(x, y) : std::nullopt;
}

} // namespace tavimo::gis
