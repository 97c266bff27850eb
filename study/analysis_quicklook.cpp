#include "study/analysis_quicklook.h"

#include "algebra/suitability_classes.h"
#include "analysis/number_text.h"
#include "gdal/gdal_support.h"
#include "hosting/color_ramp.h"
#include "raster/class_color_renderer.h"
#include "raster/raster.h"
#include "raster/rgba_image.h"
#include "raster/stretch_color_ramp_renderer.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>

#include <gdal.h>
#include <gdal_priv.h>
#include <ogr_api.h>
#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>

namespace tavimo::study {
namespace {

constexpr int kLongestSide = 1024;     // pixels: larger rasters are drawn reduced
constexpr int kShortestLongSide = 256; // pixels: smaller rasters are enlarged
constexpr int kMinimumWidth = 240;     // pixels: room for the legend's two labels
constexpr int kLegendHeight = 44;
constexpr int kMargin = 8;
constexpr int kRampSize = 255; // the result map's ramp
// Drawing a reduced picture reads every block of the result once; GDAL's block cache would
// keep them all up to its limit (a share of the machine's memory), so the quicklook caps it.
constexpr GIntBig kDrawingCacheBytes = 64 * 1024 * 1024;

struct MapSize {
    int width = 0;
    int height = 0;
};

MapSize fittedSize(int columns, int rows)
{
    const int longSide = std::max(columns, rows);
    double scale = 1.0;
    if (longSide > kLongestSide) {
        scale = static_cast<double>(kLongestSide) / longSide;
    } else if (longSide < kShortestLongSide) {
        // Whole multiples only, so that every cell stays a square of equal pixels.
        scale = std::ceil(static_cast<double>(kShortestLongSide) / longSide);
    }
    return {std::max(1, static_cast<int>(std::lround(columns * scale))),
            std::max(1, static_cast<int>(std::lround(rows * scale)))};
}

struct RampEnds {
    host::RgbColor from;
    host::RgbColor to;
};

// The result map's ramp, as the wizard gives its result layer.
constexpr RampEnds kResultRamp{{255, 0, 0}, {0, 255, 0}};
// The uncertainty map's: from pale yellow where the result is sure to dark blue where it is
// least sure, apart from the result's red and green and from the white of no-data.
constexpr RampEnds kUncertaintyRamp{{255, 255, 178}, {37, 52, 148}};

// Band 0 stretched from its minimum to its maximum over a 255-colour ramp.
std::shared_ptr<raster::StretchColorRampRenderer> stretchRenderer(const std::shared_ptr<raster::Raster>& raster,
                                                                  const RampEnds& ends)
{
    auto ramp = std::make_shared<hosting::AlgorithmicColorRamp>();
    ramp->setSize(kRampSize);
    ramp->setFromColor(ends.from);
    ramp->setToColor(ends.to);
    ramp->createRamp();
    auto renderer = std::make_shared<raster::StretchColorRampRenderer>();
    renderer->setRaster(raster);
    renderer->update();
    renderer->setBandIndex(0);
    renderer->setColorRamp(ramp);
    renderer->update();
    return renderer;
}

// Text needs a QGuiApplication (fonts come with the platform); a batch run has none, so
// one lives for the drawing, on the platform that needs no display.
class GuiForDrawing {
public:
    GuiForDrawing()
    {
        if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) == nullptr) {
            if (QCoreApplication::instance() != nullptr) {
                throw std::runtime_error("Cannot draw the quicklook's legend without a GUI application");
            }
            // Starting a platform talks about the desktop session a batch run does not have
            // ("XDG_RUNTIME_DIR not set"); none of it concerns the picture.
            const QtMessageHandler previous = qInstallMessageHandler(
                [](QtMsgType, const QMessageLogContext&, const QString&) {});
            m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
            qInstallMessageHandler(previous);
        }
    }

private:
    int m_argc = 3;
    char m_name[7] = "tavimo";
    char m_option[10] = "-platform";
    char m_platform[10] = "offscreen";
    char* m_argv[4] = {m_name, m_option, m_platform, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
};

void drawLegend(QPainter& painter, int left, int top, int width, const std::vector<host::RgbColor>& colors,
                const raster::ValueRange& range, const QString& caption)
{
    const int barLeft = left + kMargin;
    const int barWidth = width - 2 * kMargin;
    const int barTop = top + 6;
    const int barHeight = 12;
    for (int x = 0; x < barWidth; ++x) {
        const auto index = static_cast<std::size_t>(
            std::lround(static_cast<double>(x) / std::max(1, barWidth - 1) * (colors.size() - 1)));
        const auto& colour = colors[index];
        painter.fillRect(barLeft + x, barTop, 1, barHeight, QColor(colour.red, colour.green, colour.blue));
    }
    // The frame lies just outside the bar, so that its ends show the ramp's end colours.
    painter.setPen(Qt::black);
    painter.drawRect(barLeft - 1, barTop - 1, barWidth + 1, barHeight + 1);

    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    const QRect labels(barLeft, barTop + barHeight + 2, barWidth, kLegendHeight - barHeight - 8);
    const QLocale batch = QLocale::c();
    painter.drawText(labels, Qt::AlignLeft | Qt::AlignVCenter, "min " + analysis::numberText(range.minimum, batch));
    painter.drawText(labels, Qt::AlignRight | Qt::AlignVCenter, "max " + analysis::numberText(range.maximum, batch));
    painter.drawText(labels, Qt::AlignHCenter | Qt::AlignVCenter, caption);
}

// One swatch of a legend of classes: filled, or only outlined (the candidate sites).
struct LegendEntry {
    QColor colour;
    QString text;
    bool outlineOnly = false;
};

// A candidate site's outline in the panel's pixels, and where its rank is written.
struct SiteOutline {
    QPainterPath path;
    QPointF rankAt;
    int rank = 0;
};

// One raster drawn over its ramp (or in its own classes' colours), with what its legend needs.
struct Panel {
    raster::RgbaImage map;
    std::vector<host::RgbColor> colors;
    std::optional<raster::ValueRange> range;
    std::vector<LegendEntry> entries; // a legend of classes instead of the ramp's bar
    std::vector<SiteOutline> sites;   // drawn over the map
    host::Envelope extent;            // of the map, for drawing the sites
    int width = 0;                    // of the panel, legend included
    QString caption;                  // under the legend bar, between its labels
};

// Drawn as the embedded GIS draws a layer of the file over the renderer: the whole extent at
// the panel's size.
Panel drawPanel(const std::filesystem::path& file, const RampEnds& ramp)
{
    std::shared_ptr<raster::Raster> raster;
    try {
        raster = raster::Raster::open(file.string());
    } catch (const std::exception& failure) {
        throw std::runtime_error(std::string("Cannot draw the quicklook: ") + failure.what());
    }
    const auto renderer = stretchRenderer(raster, ramp);
    const auto properties = raster->properties();
    const auto size = fittedSize(properties.width, properties.height);
    Panel panel;
    panel.map = raster::RgbaImage(size.width, size.height);
    renderer->draw(raster, panel.map, properties.extent);
    panel.colors = renderer->colorRamp()->colors();
    panel.extent = properties.extent;
    const auto range = raster->valueRange();
    if (range) {
        panel.range = *range;
    }
    panel.width = std::max(size.width, kMinimumWidth);
    return panel;
}

// The class raster in the colours of its own colour table, as the embedded GIS draws it; a
// swatch and a label a class, then the excluded cells' swatch when the study leaves cells out.
Panel drawClassPanel(const QuicklookDecisions& decisions)
{
    std::shared_ptr<raster::Raster> raster;
    try {
        raster = raster::Raster::open(decisions.classRaster->string());
    } catch (const std::exception& failure) {
        throw std::runtime_error(std::string("Cannot draw the quicklook: ") + failure.what());
    }
    const auto properties = raster->properties();
    const auto size = fittedSize(properties.width, properties.height);
    Panel panel;
    panel.map = raster::RgbaImage(size.width, size.height);
    raster::ClassColorRenderer renderer;
    renderer.draw(raster, panel.map, properties.extent);
    panel.extent = properties.extent;
    panel.width = std::max(size.width, kMinimumWidth);
    const std::vector<raster::RasterClass> classes = raster::rasterClasses(*raster);
    const auto colourOf = [&classes](int value) {
        for (const raster::RasterClass& rasterClass : classes) {
            if (rasterClass.value == value) {
                return QColor(rasterClass.colour.red, rasterClass.colour.green, rasterClass.colour.blue);
            }
        }
        return QColor(Qt::white);
    };
    for (std::size_t k = 0; k < decisions.labels.size(); ++k) {
        panel.entries.push_back({colourOf(static_cast<int>(k + 1)), QString::fromStdString(decisions.labels[k])});
    }
    if (decisions.excluded) {
        panel.entries.push_back({colourOf(algebra::kClassExcluded), QStringLiteral("excluded")});
    }
    return panel;
}

// The outlines of the candidate sites of the GeoPackage at `sites`, in the pixels of panel.
std::vector<SiteOutline> readSiteOutlines(const std::filesystem::path& sites, const Panel& panel)
{
    const std::unique_ptr<GDALDataset> dataset(
        GDALDataset::Open(sites.c_str(), GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr));
    OGRLayer* layer = dataset ? dataset->GetLayerByName("sites") : nullptr;
    if (!layer) {
        throw std::runtime_error("Cannot draw the candidate sites of " + sites.string() + " in the quicklook");
    }
    const host::Envelope& extent = panel.extent;
    const double across = static_cast<double>(panel.map.width) / (extent.xMax - extent.xMin);
    const double down = static_cast<double>(panel.map.height) / (extent.yMax - extent.yMin);
    const auto pixel = [&](double x, double y) {
        return QPointF((x - extent.xMin) * across, (extent.yMax - y) * down);
    };
    std::vector<SiteOutline> outlines;
    for (const auto& feature : *layer) {
        const OGRGeometry* geometry = feature->GetGeometryRef();
        if (!geometry) {
            continue;
        }
        SiteOutline outline;
        outline.rank = feature->GetFieldAsInteger("rank");
        std::vector<const OGRPolygon*> polygons;
        if (wkbFlatten(geometry->getGeometryType()) == wkbPolygon) {
            polygons.push_back(geometry->toPolygon());
        } else if (wkbFlatten(geometry->getGeometryType()) == wkbMultiPolygon) {
            for (const OGRPolygon* part : *geometry->toMultiPolygon()) {
                polygons.push_back(part);
            }
        }
        for (const OGRPolygon* polygon : polygons) {
            for (const OGRLinearRing* ring : *polygon) {
                QPolygonF points;
                for (const OGRPoint& point : *ring) {
                    points << pixel(point.getX(), point.getY());
                }
                outline.path.addPolygon(points);
                outline.path.closeSubpath();
            }
        }
        // Inside the site even where it bends round: a point on its surface, not its centroid.
        OGRGeometryH inside = OGR_G_PointOnSurface(OGRGeometry::ToHandle(const_cast<OGRGeometry*>(geometry)));
        if (inside != nullptr && !OGR_G_IsEmpty(inside)) {
            outline.rankAt = pixel(OGR_G_GetX(inside, 0), OGR_G_GetY(inside, 0));
        } else {
            outline.rankAt = outline.path.boundingRect().center();
        }
        if (inside != nullptr) {
            OGR_G_DestroyGeometry(inside);
        }
        outlines.push_back(std::move(outline));
    }
    return outlines;
}

// The painter's pen, brush and font as they were, once a drawing that changes them is done.
class SavedPainterState {
public:
    explicit SavedPainterState(QPainter& painter) : m_painter(painter) { m_painter.save(); }
    ~SavedPainterState() { m_painter.restore(); }
    SavedPainterState(const SavedPainterState&) = delete;
    SavedPainterState& operator=(const SavedPainterState&) = delete;

private:
    QPainter& m_painter;
};

// Swatches with their labels in rows as wide as the panel; the height they take.
int paintEntries(QPainter* painter, const Panel& panel, int left, int top)
{
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);
    const QFontMetrics metrics(font);
    const int swatch = 12;
    const int rowHeight = 16;
    const int right = left + panel.width - kMargin;
    int x = left + kMargin;
    int y = top + 6;
    if (painter) {
        painter->setFont(font);
    }
    for (const LegendEntry& entry : panel.entries) {
        const int width = swatch + 4 + metrics.horizontalAdvance(entry.text);
        if (x > left + kMargin && x + width > right) {
            x = left + kMargin;
            y += rowHeight;
        }
        if (painter) {
            painter->setPen(QPen(Qt::black, entry.outlineOnly ? 2 : 1));
            painter->setBrush(entry.outlineOnly ? QBrush(Qt::NoBrush) : QBrush(entry.colour));
            painter->drawRect(x, y + 1, swatch - 1, swatch - 1);
            painter->setPen(Qt::black);
            painter->drawText(QRect(x + swatch + 4, y, width - swatch - 4, rowHeight - 2),
                              Qt::AlignLeft | Qt::AlignVCenter, entry.text);
        }
        x += width + 10;
    }
    return y + rowHeight + 6 - top;
}

int legendHeight(const Panel& panel)
{
    return panel.entries.empty() ? kLegendHeight : std::max(kLegendHeight, paintEntries(nullptr, panel, 0, 0));
}

void paintSites(QPainter& painter, const Panel& panel, int mapLeft)
{
    const SavedPainterState saved(painter);
    QFont font = QGuiApplication::font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.setBrush(Qt::NoBrush);
    for (const SiteOutline& site : panel.sites) {
        const QPainterPath path = site.path.translated(mapLeft, 0);
        // A white line under the black one keeps the outline visible on every class colour.
        painter.setPen(QPen(Qt::white, 3));
        painter.drawPath(path);
        painter.setPen(QPen(Qt::black, 1.5));
        painter.drawPath(path);
        const QString rank = QString::number(site.rank);
        // Kept inside the map: a site along its edge still shows its whole number.
        const double x = std::clamp(site.rankAt.x(), 12.0, std::max(12.0, panel.map.width - 12.0));
        const double y = std::clamp(site.rankAt.y(), 8.0, std::max(8.0, panel.map.height - 8.0));
        const QRectF box(x + mapLeft - 12, y - 8, 24, 16);
        painter.setPen(Qt::white);
        for (const QPointF& offset : {QPointF(-1, 0), QPointF(1, 0), QPointF(0, -1), QPointF(0, 1)}) {
            painter.drawText(box.translated(offset), Qt::AlignCenter, rank);
        }
        painter.setPen(Qt::black);
        painter.drawText(box, Qt::AlignCenter, rank);
    }
}

void paintPanel(QPainter& painter, const Panel& panel, int left)
{
    const raster::RgbaImage& map = panel.map;
    const QImage drawn(map.bytes.data(), map.width, map.height, 4 * map.width, QImage::Format_RGBA8888);
    const int mapLeft = left + (panel.width - map.width) / 2;
    painter.drawImage(mapLeft, 0, drawn);
    paintSites(painter, panel, mapLeft);
    if (!panel.entries.empty()) {
        const SavedPainterState saved(painter);
        paintEntries(&painter, panel, left, map.height);
    } else if (panel.range) {
        drawLegend(painter, left, map.height, panel.width, panel.colors, *panel.range, panel.caption);
    }
}

} // namespace

void writeQuicklook(const std::filesystem::path& resultRaster, const std::filesystem::path& png,
                    const std::optional<std::filesystem::path>& uncertaintyRaster, const QuicklookDecisions& decisions)
{
    const gdal::BlockCacheLimit cacheLimit(kDrawingCacheBytes);
    std::vector<Panel> panels{drawPanel(resultRaster, kResultRamp)};
    if (uncertaintyRaster) {
        panels.push_back(drawPanel(*uncertaintyRaster, kUncertaintyRamp));
        panels.back().caption = "standard deviation";
    }
    if (decisions.classRaster) {
        panels.push_back(drawClassPanel(decisions));
    }
    if (decisions.sites) {
        Panel& beneath = decisions.classRaster ? panels.back() : panels.front();
        beneath.sites = readSiteOutlines(*decisions.sites, beneath);
        if (decisions.classRaster) {
            beneath.entries.push_back({Qt::black, QStringLiteral("candidate site (rank)"), true});
        }
    }
    if (panels.size() > 1) {
        // Maps side by side need saying which is which.
        panels.front().caption = "result";
    }

    GuiForDrawing gui;
    int width = 0;
    int legend = 0;
    for (const Panel& panel : panels) {
        width += panel.width + (width > 0 ? kMargin : 0);
        legend = std::max(legend, legendHeight(panel));
    }
    const int height = panels.front().map.height;
    QImage canvas(width, height + legend, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        int left = 0;
        for (const Panel& panel : panels) {
            paintPanel(painter, panel, left);
            left += panel.width + kMargin;
        }
    }
    // Encoded in memory and written under the path's own bytes: a folder whose name is not
    // UTF-8 would not survive the way through a QString.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    std::ofstream file(png, std::ios::binary | std::ios::trunc);
    if (!canvas.save(&buffer, "PNG") || !file.write(encoded.constData(), encoded.size()) || !file.flush()) {
        throw std::runtime_error("Cannot write the quicklook \"" + png.string() + "\"");
    }
}

} // namespace tavimo::study
