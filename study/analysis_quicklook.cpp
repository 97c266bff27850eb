#include "study/analysis_quicklook.h"

#include "analysis/number_text.h"
#include "hosting/color_ramp.h"
#include "raster/raster.h"
#include "raster/rgba_image.h"
#include "raster/stretch_color_ramp_renderer.h"

#include <QBuffer>
#include <QByteArray>
#include <QCoreApplication>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <gdal.h>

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

// One raster drawn over its ramp, with what its legend needs.
struct Panel {
    raster::RgbaImage map;
    std::vector<host::RgbColor> colors;
    std::optional<raster::ValueRange> range;
    int width = 0;   // of the panel, legend included
    QString caption; // under the legend bar, between its labels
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
    const auto range = raster->valueRange();
    if (range) {
        panel.range = *range;
    }
    panel.width = std::max(size.width, kMinimumWidth);
    return panel;
}

void paintPanel(QPainter& painter, const Panel& panel, int left)
{
    const raster::RgbaImage& map = panel.map;
    const QImage drawn(map.bytes.data(), map.width, map.height, 4 * map.width, QImage::Format_RGBA8888);
    painter.drawImage(left + (panel.width - map.width) / 2, 0, drawn);
    if (panel.range) {
        drawLegend(painter, left, map.height, panel.width, panel.colors, *panel.range, panel.caption);
    }
}

} // namespace

void writeQuicklook(const std::filesystem::path& resultRaster, const std::filesystem::path& png,
                    const std::optional<std::filesystem::path>& uncertaintyRaster)
{
    const BlockCacheLimit cacheLimit(kDrawingCacheBytes);
    std::vector<Panel> panels{drawPanel(resultRaster, kResultRamp)};
    if (uncertaintyRaster) {
        panels.push_back(drawPanel(*uncertaintyRaster, kUncertaintyRamp));
        // Two maps side by side need saying which is which.
        panels.front().caption = "result";
        panels.back().caption = "standard deviation";
    }

    GuiForDrawing gui;
    int width = 0;
    for (const Panel& panel : panels) {
        width += panel.width + (width > 0 ? kMargin : 0);
    }
    const int height = panels.front().map.height;
    QImage canvas(width, height + kLegendHeight, QImage::Format_RGB32);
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
