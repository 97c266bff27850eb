/*
 * Compares each input's grid with that of the first input and throws a MisalignedGrid error at the
 * first difference found. The checks run from spatial reference through georeferencing, cell size,
 * rotation and dimensions to the origin, so the coordinates are compared only once both grids use
 * the same reference. Tolerances are fractions of a cell of the first raster. The other helpers
 * word the messages, which is why they round numbers and drop signs where the checks themselves do
 * not.
 */
#include "algebra/grid_alignment.h"

#include <ogr_spatialref.h>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tavimo::algebra {

namespace {

// Locale-independent, up to ten significant digits by default: "25", "0.0008333333333".
std::string formatNumber(double value, int significantDigits = 10)
{
    char text[64];
    // std::to_chars writes no terminating zero, so the string ends at result.ptr. At ten digits or
    // fewer the general format stays well within 64 characters.
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::general, significantDigits);
    return std::string(text, result.ptr);
}

std::string referenceName(const OGRSpatialReference& srs)
{
    const char* name = srs.GetName();
    return name != nullptr && *name != '\0' ? name : "an unnamed spatial reference";
}

// The short name of the unit of the grid's coordinates: "m" for metres.
std::string unitName(const RasterGrid& grid)
{
    if (!grid.spatialReference) {
        return "map-unit";
    }
    const OGRSpatialReference& srs = *grid.spatialReference;
    // Stays null if GDAL supplies no name; the text then falls back to "map-unit".
    const char* name = nullptr;
    if (srs.IsGeographic()) {
        srs.GetAngularUnits(&name);
    } else {
        srs.GetLinearUnits(&name);
    }
    const std::string unit = name != nullptr ? name : "";
    if (unit == "metre" || unit == "meter" || unit == "Meter" || unit == "m") {
        return "m";
    }
    if (unit == "foot" || unit == "ft") {
        return "ft";
    }
    if (unit == "US survey foot") {
        return "US ft";
    }
    return unit.empty() ? "map-unit" : unit;
}

std::string describeCellSize(const RasterGrid& grid)
{
    // The lengths of the steps along a row and down a column, whatever the rotation or sign: terms
    // 1 and 4 of 3 and 4 give 5, and a term 5 of -25 gives 25.
    const double width = std::hypot(grid.geoTransform[1], grid.geoTransform[4]);
    const double height = std::hypot(grid.geoTransform[2], grid.geoTransform[5]);
    // Compared as printed text, so that two sizes differing only past the tenth digit do not
    // appear as "25 x 25".
    const std::string size = formatNumber(width) == formatNumber(height)
                                 ? formatNumber(width)
                                 : formatNumber(width) + " x " + formatNumber(height);
    return size + " " + unitName(grid);
}

// The side of a square cell of the same area: the scale of the tolerances.
double cellScale(const RasterGrid& grid)
{
    const auto& gt = grid.geoTransform;
    // The determinant is the signed area of a cell, negative for the usual north-up raster: 25 by
    // -25 gives -625, hence a scale of 25. Cells of 10 by 40 give 20.
    return std::sqrt(std::fabs(gt[1] * gt[5] - gt[2] * gt[4]));
}

std::string describeOrigin(const RasterGrid& grid)
{
    return "(" + formatNumber(grid.geoTransform[0]) + ", " + formatNumber(grid.geoTransform[3]) + ")";
}

// Distance between the two origins in cells of `reference`.
double originOffsetInCells(const RasterGrid& grid, const RasterGrid& reference)
{
    const auto& gt = reference.geoTransform;
    const double dx = grid.geoTransform[0] - gt[0];
    const double dy = grid.geoTransform[3] - gt[3];
    const double determinant = gt[1] * gt[5] - gt[2] * gt[4];
    if (determinant == 0) {
        return std::hypot(dx, dy);
    }
    // Inverts the affine step, solving dx = column * gt[1] + row * gt[2] and dy = column * gt[4] +
    // row * gt[5]. With cells of 25 by -25, dx = 75 and dy = -100 the determinant is -625, column
    // is 3, row is 4 and the distance is 5 cells.
    const double column = (gt[5] * dx - gt[2] * dy) / determinant;
    const double row = (-gt[4] * dx + gt[1] * dy) / determinant;
    return std::hypot(column, row);
}

void checkPair(const InputRaster& input, const InputRaster& reference)
{
    const RasterGrid& grid = input.grid;
    const RasterGrid& ref = reference.grid;
    const std::string a = input.label();
    const std::string b = reference.label();

    if (grid.spatialReference && ref.spatialReference) {
        if (!grid.spatialReference->IsSame(ref.spatialReference.get())) {
            const std::string nameA = referenceName(*grid.spatialReference);
            const std::string nameB = referenceName(*ref.spatialReference);
            // Two definitions can differ under one name; a message giving only the names would
            // then show no difference.
            if (nameA == nameB) {
                throw EngineError(a + " and " + b + " are in different spatial references, both named \"" + nameA +
                                      "\".",
                                  ErrorCategory::MisalignedGrid);
            }
            throw EngineError(a + " is in " + nameA + ", " + b + " is in " + nameB + ".",
                              ErrorCategory::MisalignedGrid);
        }
    } else if (grid.spatialReference) {
        throw EngineError(a + " is in " + referenceName(*grid.spatialReference) + ", " + b +
                              " has no spatial reference.",
                          ErrorCategory::MisalignedGrid);
    } else if (ref.spatialReference) {
        throw EngineError(a + " has no spatial reference, " + b + " is in " + referenceName(*ref.spatialReference) +
                              ".",
                          ErrorCategory::MisalignedGrid);
    }

    // If neither raster is georeferenced, both carry the default transform from describeDataset,
    // so the checks below can differ only in width and height.
    if (grid.hasGeoTransform != ref.hasGeoTransform) {
        throw EngineError(grid.hasGeoTransform ? a + " is georeferenced, " + b + " is not."
                                               : a + " is not georeferenced, " + b + " is.",
                          ErrorCategory::MisalignedGrid);
    }

    const double scale = cellScale(ref);
    // The 1 keeps the division below defined when all the dimensions are zero.
    const double farEdge = std::max({grid.width, grid.height, ref.width, ref.height, 1});
    const auto differs = [&](int term, double allowed) {
        // Written as a negated <= so that a NaN coefficient counts as a difference; a plain >
        // would let it pass.
        return !(std::fabs(grid.geoTransform[term] - ref.geoTransform[term]) <= allowed);
    };
    // An error in a slope term grows with every cell, so the allowance is divided by the longest
    // side. For 25 m cells and 5000 columns it is 0.001 * 25 / 5000 = 0.000005 m a cell, which
    // adds up to 0.025 m at the far edge, a thousandth of a cell.
    const double slopeTolerance = kGridTolerance * scale / farEdge;
    if (differs(1, slopeTolerance) || differs(5, slopeTolerance)) {
        if (describeCellSize(grid) == describeCellSize(ref)) {
            throw EngineError(a + " and " + b +
                                  " have the same cell size but run their columns or rows "
                                  "in opposite directions.",
                              ErrorCategory::MisalignedGrid);
        }
        throw EngineError(a + " has " + describeCellSize(grid) + " cells, " + b + " has " + describeCellSize(ref) +
                              " cells.",
                          ErrorCategory::MisalignedGrid);
    }
    if (differs(2, slopeTolerance) || differs(4, slopeTolerance)) {
        throw EngineError(a + " and " + b + " have grids rotated by different angles.", ErrorCategory::MisalignedGrid);
    }

    if (grid.width != ref.width || grid.height != ref.height) {
        throw EngineError(a + " is " + std::to_string(grid.width) + " cells wide and " + std::to_string(grid.height) +
                              " high, " + b + " is " + std::to_string(ref.width) + " wide and " +
                              std::to_string(ref.height) + " high.",
                          ErrorCategory::MisalignedGrid);
    }

    // An origin shift is the same at every cell, so it is not divided by the size: 0.025 m for 25
    // m cells.
    const double originTolerance = kGridTolerance * scale;
    if (differs(0, originTolerance) || differs(3, originTolerance)) {
        throw EngineError(a + " has its grid origin at " + describeOrigin(grid) + ", " + b + " at " +
                              describeOrigin(ref) + ": " + formatNumber(originOffsetInCells(grid, ref), 3) +
                              " cells apart.",
                          ErrorCategory::MisalignedGrid);
    }
}

} // namespace

void checkSameGrid(const std::vector<InputRaster>& inputs)
{
    // None or one input passes. Since each raster is measured against the first alone, two later
    // ones may lie up to twice the tolerance apart.
    for (std::size_t i = 1; i < inputs.size(); ++i) {
        checkPair(inputs[i], inputs[0]);
    }
}

} // namespace tavimo::algebra
