#include "algebra/class_raster_file.h"

#include "algebra/output_dataset.h"
#include "algebra/result_file.h"

#include <gdal_priv.h>
#include <gdal_rat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <set>
#include <string>

namespace tavimo::algebra {

namespace {

// Twenty colours that stay apart from each other (Kelly's colours of maximum contrast,
// white and black left out), one per criterion; more criteria reuse them in turn.
constexpr std::array<std::array<short, 3>, 20> kClassColours = {{
    {243, 195, 0},   {135, 86, 146}, {243, 132, 0},   {161, 202, 241}, {190, 0, 50},  {194, 178, 128}, {0, 136, 86},
    {230, 143, 172}, {0, 103, 165},  {249, 147, 121}, {96, 78, 151},   {246, 166, 0}, {179, 68, 108},  {220, 211, 0},
    {136, 45, 23},   {141, 182, 0},  {101, 69, 34},   {226, 88, 34},   {43, 61, 38},  {132, 132, 130},
}};

// Cells no weight moves: a neutral grey.
constexpr std::array<short, 3> kNoneColour = {200, 200, 200};

// The result's compression where it keeps every class; a lossy codec (JPEG, WEBP, ...) would
// change them, and DEFLATE takes its place.
CreationOptions classOptions(const CreationOptions& result)
{
    static const std::set<std::string> kLossless = {"NONE", "DEFLATE", "LZW", "ZSTD", "LZMA", "PACKBITS"};
    static const std::set<std::string> kKept = {"ZLEVEL", "ZSTD_LEVEL", "LZMA_PRESET", "NUM_THREADS", "BIGTIFF"};
    CreationOptions options;
    std::string compress = "DEFLATE";
    for (const auto& [key, value] : result) {
        if (key == "COMPRESS") {
            std::string upper = value;
            std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
            if (kLossless.count(upper) != 0) {
                compress = upper;
            }
        } else if (kKept.count(key) != 0) {
            options.emplace_back(key, value);
        }
    }
    options.emplace_back("COMPRESS", compress);
    return options;
}

} // namespace

ClassRasterFile::ClassRasterFile(const OutputTarget& target, const RasterGrid& grid, std::uint8_t noData,
                                 std::vector<ClassRasterClass> classes, const StoredFormat& format)
    : m_classes(std::move(classes)),
      m_format(format),
      m_staged(stagedOutputFile(target)),
      m_path(m_staged ? m_staged->path() : target.path),
      m_shown(files::shownPath(m_path))
{
    m_dataset = createTiledGeoTiff(m_path, m_shown, grid, GDT_Byte, noData, classOptions(format.geotiff),
                                   format.tileSize);
    m_band = m_dataset->GetRasterBand(1);
    GDALColorTable colours;
    const GDALColorEntry transparent{0, 0, 0, 0};
    for (int value = 0; value < 256; ++value) {
        colours.SetColorEntry(value, &transparent);
    }
    for (const ClassRasterClass& cls : m_classes) {
        const auto& rgb = cls.colour       ? *cls.colour
                          : cls.value == 0 ? kNoneColour
                                           : kClassColours[(cls.value - 1U) % kClassColours.size()];
        const GDALColorEntry entry{rgb[0], rgb[1], rgb[2], 255};
        colours.SetColorEntry(cls.value, &entry);
    }
    resetGdalError();
    if (m_band->SetColorTable(&colours) != CE_None) {
        throwGdalFailure("Creating the output file " + m_shown, ErrorCategory::OutputUnwritable);
    }
}

void ClassRasterFile::writeTile(int column, int row, const std::uint8_t* cells)
{
    resetGdalError();
    if (m_band->WriteBlock(column, row, const_cast<std::uint8_t*>(cells)) != CE_None) {
        throwGdalFailure("Writing tile " + std::to_string(column) + ", " + std::to_string(row) +
                             " of the output file " + m_shown,
                         ErrorCategory::OutputUnwritable);
    }
}

std::string ClassRasterFile::finish()
{
    const int levels = m_format.overviews
                           ? overviewLevels(m_dataset->GetRasterXSize(), m_dataset->GetRasterYSize(), m_format.tileSize)
                           : 0;
    if (levels > 0) {
        // Read back from the file: a class is never averaged, each overview cell takes the
        // class of the cell nearest its centre.
        const CPLErr built = buildOverviewLevels(*m_dataset, "NEAREST", levels, m_format.tileSize);
        if (built != CE_None) {
            throwGdalFailure("Writing the overviews of the output file " + m_shown, ErrorCategory::OutputUnwritable);
        }
    }
    resetGdalError();
    m_dataset.reset();
    if (CPLGetLastErrorType() == CE_Failure || CPLGetLastErrorType() == CE_Fatal) {
        throwGdalFailure("Finishing the output file " + m_shown, ErrorCategory::OutputUnwritable);
    }
    std::string path = m_path; // staged by the caller, who moves it into place
    if (m_staged) {
        try {
            path = m_staged->commit();
        } catch (const files::FileError& failure) {
            throw EngineError(failure.what(), ErrorCategory::OutputUnwritable);
        }
    }
    // Staged sidecars are never published, so the table is written once the raster is in
    // place. Should that fail, the raster stays: its classes and colours are all there.
    writeClassNames(path, m_classes);
    return path;
}

void writeClassNames(const std::string& path, const std::vector<ClassRasterClass>& classes)
{
    GDALDefaultRasterAttributeTable table;
    table.CreateColumn("Value", GFT_Integer, GFU_MinMax);
    table.CreateColumn("Criterion", GFT_String, GFU_Name);
    table.SetRowCount(static_cast<int>(classes.size()));
    for (std::size_t row = 0; row < classes.size(); ++row) {
        table.SetValue(static_cast<int>(row), 0, static_cast<int>(classes[row].value));
        table.SetValue(static_cast<int>(row), 1, classes[row].name.c_str());
    }
    resetGdalError();
    DatasetHandle placed(GDALDataset::Open(path.c_str(), GDAL_OF_RASTER | GDAL_OF_UPDATE));
    if (!placed || placed->GetRasterBand(1)->SetDefaultRAT(&table) != CE_None) {
        throwGdalFailure("Naming the classes of " + path + " (the raster itself was written)",
                         ErrorCategory::OutputUnwritable);
    }
    placed.reset();
}

} // namespace tavimo::algebra
