/*
 * Compares the status bar's two text builders with literal strings. Coordinates are rounded to
 * suit the map units one pixel covers, and a cell reading becomes the layer's name with its value
 * or NoData.
 */
#include "app/status_text.h"
#include "qt_printing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tavimo::app {
namespace {

TEST(StatusText, CoordinatesCarryTheDecimalsOnePixelCanTellApart)
{
    // 2.5 units per pixel give one decimal, 0.3 two and 0.0001 five. Zero and NaN give none, and
    // 1e-12 stops at eight.
    const std::vector<std::tuple<double, double, double, QString>> rows = {
        {485012.6, 5566250.26, 25.0, "x 485013  y 5566250"},
        {485012.6, 5566250.26, 2.5, "x 485012.6  y 5566250.3"},
        {485012.6, 5566250.26, 0.3, "x 485012.60  y 5566250.26"},
        {8.7312345678, 50.2151, 0.0001, "x 8.73123  y 50.21510"},
        {-12.4, 3.0, 0.0, "x -12  y 3"},
        {1.0, 2.0, std::nan(""), "x 1  y 2"},
        {1.0, 2.0, 1e-12, "x 1.00000000  y 2.00000000"},
    };
    for (const auto& [x, y, unitsPerPixel, text] : rows) {
        SCOPED_TRACE(unitsPerPixel);
        EXPECT_EQ(coordinateText(x, y, unitsPerPixel), text);
    }
}

TEST(StatusText, CellsShowTheirValueOrNoData)
{
    EXPECT_EQ(cellText("slope", raster::CellReading{3, 4, 4.0}), "slope: 4");
    EXPECT_EQ(cellText("elevation", raster::CellReading{3, 4, 312.25f}), "elevation: 312.25");
    EXPECT_EQ(cellText("elevation", raster::CellReading{3, 4, 1.0 / 3.0}), "elevation: 0.3333333");
    // A reading without a value says NoData, while no reading at all leaves the text empty.
    EXPECT_EQ(cellText("soil", raster::CellReading{3, 4, std::nullopt}), "soil: NoData");
    EXPECT_EQ(cellText("soil", std::nullopt), "");
}

} // namespace
} // namespace tavimo::app
