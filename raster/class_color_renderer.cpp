#include "raster/class_color_renderer.h"

#include "gdal/gdal_support.h"
#include "raster/raster_drawing.h"

#include <gdal_priv.h>
#include <gdal_rat.h>

#include <array>
#include <map>

namespace tavimo::raster {

namespace {

// The value column and the first text column of an attribute table: by their usage where
// the table says it, else the first integer and the first text column.
std::map<int, std::string> classNames(GDALRasterBand& band)
{
    std::map<int, std::string> names;
    const GDALRasterAttributeTable* table = band.GetDefaultRAT();
    if (!table) {
        return names;
    }
    int valueColumn = table->GetColOfUsage(GFU_MinMax);
    int nameColumn = table->GetColOfUsage(GFU_Name);
    for (int column = 0; column < table->GetColumnCount(); ++column) {
        if (valueColumn < 0 && table->GetTypeOfCol(column) == GFT_Integer) {
            valueColumn = column;
        }
        if (nameColumn < 0 && table->GetTypeOfCol(column) == GFT_String) {
            nameColumn = column;
        }
    }
    if (valueColumn < 0 || nameColumn < 0) {
        return names;
    }
    for (int row = 0; row < table->GetRowCount(); ++row) {
        names[table->GetValueAsInt(row, valueColumn)] = table->GetValueAsString(row, nameColumn);
    }
    return names;
}

} // namespace

std::vector<RasterClass> rasterClasses(const Raster& raster, int bandNumber)
{
    gdal::QuietGdalErrors quiet;
    GDALRasterBand& band = raster.band(bandNumber);
    const GDALColorTable* colours = band.GetColorTable();
    if (!colours) {
        return {};
    }
    const std::map<int, std::string> names = classNames(band);
    std::vector<RasterClass> classes;
    for (int value = 0; value < colours->GetColorEntryCount(); ++value) {
        const GDALColorEntry* entry = colours->GetColorEntry(value);
        if (!entry || entry->c4 == 0) {
            continue;
        }
        const auto named = names.find(value);
        // A GeoTIFF keeps no alpha in its colour table: where the file names its classes,
        // those are the classes, and the other entries only fill the table.
        if (!names.empty() && named == names.end()) {
            continue;
        }
        classes.push_back({value,
                           {static_cast<std::uint8_t>(entry->c1), static_cast<std::uint8_t>(entry->c2),
                            static_cast<std::uint8_t>(entry->c3), static_cast<std::uint8_t>(entry->c4)},
                           named == names.end() ? std::string() : named->second});
    }
    return classes;
}

bool hasColourTable(const Raster& raster)
{
    return raster.band(1).GetColorTable() != nullptr;
}

void ClassColorRenderer::draw(const std::shared_ptr<Raster>& raster, RgbaImage& image, const host::Envelope& view) const
{
    if (m_classesRaster != raster) {
        m_classes = rasterClasses(*raster, bandNumber());
        m_classesRaster = raster;
    }
    std::array<Rgba, 256> colours{};
    for (const RasterClass& cls : m_classes) {
        if (cls.value >= 0 && cls.value < 256) {
            colours[static_cast<std::size_t>(cls.value)] = cls.colour;
        }
    }
    drawBand(*raster, bandNumber(), image, view, [&colours](double value) {
        // Values outside the table's 256 entries have no colour: left transparent.
        return value >= 0 && value < 256 ? colours[static_cast<std::size_t>(value)] : kTransparent;
    });
}

std::vector<host::RgbColor> ClassColorRenderer::stretchColors() const
{
    std::vector<host::RgbColor> colours;
    for (const RasterClass& cls : m_classes) {
        colours.push_back({cls.colour.red, cls.colour.green, cls.colour.blue});
    }
    return colours;
}

} // namespace tavimo::raster
