#include "cli/analysis_quicklook.h"

#include "analysis/number_text.h"
#include "gis/color_ramp.h"
#include "gis/raster_layer.h"
#include "gis/stretch_color_ramp_renderer.h"

#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gdal.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

namespace tavimo::cli {
namespace {

constexpr int kLongestSide = 1024; // pixels: larger rasters are drawn reduced
constexpr int kShortestLongSide = 256; // pixels: smaller rasters are enlarged
constexpr int kMinimumWidth = 240; // pixels: room for the legend's two labels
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

// The result map's renderer: band 0 stretched over a 255-colour ramp from pure red to pure
// green, as the wizard gives its result layer.
std::shared_ptr<gis::StretchColorRampRenderer> resultRenderer(const gis::RasterLayer& layer)
{
    auto ramp = std::make_shared<gis::AlgorithmicColorRamp>();
    ramp->setSize(kRampSize);
    ramp->setFromColor({255, 0, 0});
    ramp->setToColor({0, 255, 0});
    ramp->createRamp();
    auto renderer = std::make_shared<gis::StretchColorRampRenderer>();
    renderer->setRaster(layer.raster());
    renderer->update();
    renderer->setBandIndex(0);
    renderer->setColorRamp(ramp);
    renderer->update();
    return renderer;
}

class BlockCacheLimit {
public:
    explicit BlockCacheLimit(GIntBig bytes) : m_previous(GDALGetCacheMax64())
    {
        GDALSetCacheMax64(std::min(bytes, m_previous));
    }
    ~BlockCacheLimit() { GDALSetCacheMax64(m_previous); }
    BlockCacheLimit(const BlockCacheLimit&) = delete;
    BlockCacheLimit& operator=(const BlockCacheLimit&) = delete;

private:
    GIntBig m_previous;
};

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

void drawLegend(QPainter& painter, int top, int width, const std::vector<host::RgbColor>& colors,
                const gis::ValueRange& range)
{
    const int barLeft = kMargin;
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
    painter.drawText(labels, Qt::AlignLeft | Qt::AlignVCenter, "min " + analysis::NumberText(range.minimum, batch));
    painter.drawText(labels, Qt::AlignRight | Qt::AlignVCenter, "max " + analysis::NumberText(range.maximum, batch));
}

} // namespace

void writeQuicklook(const std::filesystem::path& resultRaster, const std::filesystem::path& png)
{
    const BlockCacheLimit cacheLimit(kDrawingCacheBytes);
    const auto layer = gis::RasterLayer::fromFile(resultRaster.string());
    if (!layer->valid()) {
        throw std::runtime_error("Cannot draw the quicklook: " + layer->dataProblem());
    }
    const auto renderer = resultRenderer(*layer);
    layer->setRenderer(renderer);
    const auto properties = layer->raster()->properties();
    const auto size = fittedSize(properties.width, properties.height);
    const gis::RgbaImage map = layer->render(size.width, size.height);
    const auto range = layer->openRaster()->valueRange();

    GuiForDrawing gui;
    const int width = std::max(size.width, kMinimumWidth);
    QImage canvas(width, size.height + kLegendHeight, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    {
        QPainter painter(&canvas);
        const QImage drawn(map.bytes.data(), map.width, map.height, 4 * map.width, QImage::Format_RGBA8888);
        painter.drawImage((width - size.width) / 2, 0, drawn);
        if (range) {
            drawLegend(painter, size.height, width, renderer->colorRamp()->colors(), *range);
        }
    }
    if (!canvas.save(QString::fromStdString(png.string()), "PNG")) {
        throw std::runtime_error("Cannot write the quicklook \"" + png.string() + "\"");
    }
}

} // namespace tavimo::cli
