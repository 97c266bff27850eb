/*
 * Paints a band by going through the image's pixels and looking up the cell under each centre, so
 * the work follows the image's size and not the raster's. drawBand inverts the geotransform, finds
 * the window of cells under the view, reads it into a buffer no larger than the image and asks a
 * callback for each colour. drawStretchedBand is drawBand with a callback that picks from a colour
 * list through stretchIndex.
 */
#include "raster/raster_drawing.h"

#include "gdal/gdal_support.h"
#include "raster/quoted_text.h"
#include "raster/no_data.h"
#include "raster/view_transform.h"

#include <gdal_priv.h>

#include <algorithm>
#include <cmath>

namespace tavimo::raster {

namespace {

// The block of cells a view can touch, in cells, as half-open ranges.
struct CellWindow {
    int columnBegin = 0;
    int columnEnd = 0;
    int rowBegin = 0;
    int rowEnd = 0;
    int columns() const { return columnEnd - columnBegin; }
    int rows() const { return rowEnd - rowBegin; }
};

// Applies an inverted geotransform. The result is fractional, column in x and row in y: 2.5 is the
// middle of the third column.
MapPoint cellOf(const double inverse[6], MapPoint map)
{
    return {inverse[0] + map.x * inverse[1] + map.y * inverse[2], inverse[3] + map.x * inverse[4] + map.y * inverse[5]};
}

// All four corners are mapped, because in a rotated grid any of them can lie furthest out.
// Rounding outwards keeps cells that are partly covered: columns 2.3 to 7.1 give 2 up to but not
// including 8. A view beside the raster ends up empty, as both ends clamp to the same limit:
// columns 12 to 15 of a raster 10 wide become 10 to 10.
CellWindow windowUnder(const double inverse[6], const host::Envelope& view, int rasterWidth, int rasterHeight)
{
    const MapPoint corners[] = {
        {view.xMin, view.yMin}, {view.xMin, view.yMax}, {view.xMax, view.yMin}, {view.xMax, view.yMax}};
    double columnLow = HUGE_VAL;
    double columnHigh = -HUGE_VAL;
    double rowLow = HUGE_VAL;
    double rowHigh = -HUGE_VAL;
    for (const MapPoint& corner : corners) {
        const MapPoint cell = cellOf(inverse, corner);
        columnLow = std::min(columnLow, cell.x);
        columnHigh = std::max(columnHigh, cell.x);
        rowLow = std::min(rowLow, cell.y);
        rowHigh = std::max(rowHigh, cell.y);
    }
    auto clampTo = [](double value, int limit) {
        // NaN (a geotransform of infinities) would make the conversion undefined.
        return std::isnan(value) ? 0 : static_cast<int>(std::clamp(value, 0.0, static_cast<double>(limit)));
    };
    return {clampTo(std::floor(columnLow), rasterWidth), clampTo(std::ceil(columnHigh), rasterWidth),
            clampTo(std::floor(rowLow), rasterHeight), clampTo(std::ceil(rowHigh), rasterHeight)};
}

} // namespace

int stretchIndex(double value, const ValueRange& range, int count)
{
    // The negated comparison also catches NaN ends, and an equal minimum and maximum never reach
    // the division.
    if (count <= 1 || !(range.maximum > range.minimum)) {
        return 0;
    }
    // With a range of 0 to 100 and 5 colours, 60 lies at 0.6 * 4 = 2.4 and takes index 2.
    const double position = (value - range.minimum) / (range.maximum - range.minimum) * static_cast<double>(count - 1);
    const double nearest = std::floor(position + 0.5);
    // A range with infinite ends gives NaN positions: the first colour, as for a constant
    // raster, rather than an index from an undefined conversion.
    if (std::isnan(nearest)) {
        return 0;
    }
    // Clamped before the cast, as a value far outside the range may not fit an int. With 256
    // colours over 0 to 100, 300 lies at 765 and takes the last index, 255.
    return static_cast<int>(std::clamp(nearest, 0.0, static_cast<double>(count - 1)));
}

void drawStretchedBand(const Raster& raster, int bandNumber, const std::optional<ValueRange>& range,
                       const std::vector<host::RgbColor>& colors, RgbaImage& image, const host::Envelope& view)
{
    if (!range || colors.empty()) {
        raster.band(bandNumber); // a missing band is still refused
        return;
    }
    const int colorCount = static_cast<int>(colors.size());
    drawBand(raster, bandNumber, image, view, [&](double value) {
        const host::RgbColor color = colors[stretchIndex(value, *range, colorCount)];
        return Rgba{color.red, color.green, color.blue, 255};
    });
}

void drawBand(const Raster& raster, int bandNumber, RgbaImage& image, const host::Envelope& view,
              const std::function<Rgba(double)>& colourOf)
{
    // Fetched before the early returns, so a missing band throws even when there is nothing to
    // draw.
    GDALRasterBand& band = raster.band(bandNumber);
    // Negated so that a view with NaN edges is turned away like an empty one.
    if (image.width <= 0 || image.height <= 0 || !(view.xMax > view.xMin) || !(view.yMax > view.yMin)) {
        return;
    }
    auto gt = raster.geoTransform();
    double inverse[6];
    if (!GDALInvGeoTransform(gt.data(), inverse)) {
        return;
    }
    const CellWindow window = windowUnder(inverse, view, band.GetXSize(), band.GetYSize());
    if (window.columns() <= 0 || window.rows() <= 0) {
        return;
    }

    // Never more cells than the image has pixels: GDAL picks the nearest cells (or an
    // overview) when the window is larger.
    const int bufferColumns = std::min(window.columns(), image.width);
    const int bufferRows = std::min(window.rows(), image.height);
    std::vector<double> cells(static_cast<std::size_t>(bufferColumns) * static_cast<std::size_t>(bufferRows));
    {
        gdal::QuietGdalErrors quiet;
        if (band.RasterIO(GF_Read, window.columnBegin, window.rowBegin, window.columns(), window.rows(), cells.data(),
                          bufferColumns, bufferRows, GDT_Float64, 0, 0, nullptr) != CE_None) {
            throw host::HostError("Cannot read the cells of " + quoted(raster.dataSource()) + ": " +
                                  gdal::gdalFailureText(raster.dataSource(), "GDAL gave no reason"));
        }
    }

    const NoDataTest isNoData(band);
    const ViewTransform transform{view, image.width, image.height};
    // Leads from window cells to buffer cells. A window of 4000 columns read into 1000 gives 0.25,
    // so a position 2001.7 columns into the window falls in buffer column 500; a window that fits
    // the image gives 1.
    const double columnScale = static_cast<double>(bufferColumns) / window.columns();
    const double rowScale = static_cast<double>(bufferRows) / window.rows();
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            const MapPoint cell = cellOf(inverse, transform.toMap({x + 0.5, y + 0.5}));
            // Pixels can miss the window where the view reaches past the raster or the grid is
            // rotated. The test also stops NaN and keeps the casts below in range.
            if (!(cell.x >= window.columnBegin && cell.x < window.columnEnd && cell.y >= window.rowBegin &&
                  cell.y < window.rowEnd)) {
                continue;
            }
            // Rounding in the product could reach bufferColumns itself, one past the last column;
            // the row has the same guard.
            const int column = std::min(static_cast<int>((cell.x - window.columnBegin) * columnScale),
                                        bufferColumns - 1);
            const int row = std::min(static_cast<int>((cell.y - window.rowBegin) * rowScale), bufferRows - 1);
            const double value = cells[static_cast<std::size_t>(row) * bufferColumns + column];
            if (isNoData(value)) {
                continue;
            }
            if (const Rgba colour = colourOf(value); colour.alpha > 0) {
                image.blendPixel(x, y, colour);
            }
        }
    }
}

} // namespace tavimo::raster
