#include "algebra/class_raster_file.h"

#include "algebra/output_dataset.h"
#include "algebra/result_file.h"

#include <gdal_priv.h>
#include <gdal_rat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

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
    m_noData = noData;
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
    const int levels = format.overviews ? overviewLevels(grid.width, grid.height, format.tileSize) : 0;
    if (levels > 0) {
        // Empty levels, filled as the tiles come: no cell is read back from the file.
        createEmptyOverviews(*m_dataset, levels, format.tileSize, "Creating the output file " + m_shown);
        // Each level's cells take the class of one cell of the level below, the one GDAL's
        // nearest resampling picks (cell floor(0.5 + i * size below / size)), level after
        // level as GDAL built them when it read them back from the file: so each overview
        // cell's source cell on the grid, along each side.
        std::vector<int> sourceColumns(static_cast<std::size_t>(grid.width));
        std::vector<int> sourceRows(static_cast<std::size_t>(grid.height));
        std::iota(sourceColumns.begin(), sourceColumns.end(), 0);
        std::iota(sourceRows.begin(), sourceRows.end(), 0);
        const auto picked = [](const std::vector<int>& below, int size) {
            const double ratio = static_cast<double>(below.size()) / size;
            std::vector<int> sources(static_cast<std::size_t>(size));
            for (int i = 0; i < size; ++i) {
                const auto cell = std::min(static_cast<std::size_t>(0.5 + i * ratio), below.size() - 1);
                sources[static_cast<std::size_t>(i)] = below[cell];
            }
            return sources;
        };
        const int tile = format.tileSize;
        for (int level = 0; level < levels; ++level) {
            GDALRasterBand* band = m_band->GetOverview(level);
            OverviewLevel overview;
            overview.band = band;
            overview.sourceColumns = sourceColumns = picked(sourceColumns, band->GetXSize());
            overview.sourceRows = sourceRows = picked(sourceRows, band->GetYSize());
            // The grid's rows of tiles each row of the level's tiles takes cells from, all
            // columns of them: what it waits for.
            const int tileRows = (band->GetYSize() + tile - 1) / tile;
            const int gridColumns = (grid.width + tile - 1) / tile;
            for (int row = 0; row < tileRows; ++row) {
                std::set<int> gridRows;
                for (int y = row * tile; y < std::min((row + 1) * tile, band->GetYSize()); ++y) {
                    gridRows.insert(overview.sourceRows[static_cast<std::size_t>(y)] / tile);
                }
                overview.tilesAwaited.push_back(static_cast<int>(gridRows.size()) * gridColumns);
            }
            m_overviews.push_back(std::move(overview));
        }
        // Room for the largest piece of each level any tile gives.
        const int gridRows = (grid.height + tile - 1) / tile;
        const int gridColumns = (grid.width + tile - 1) / tile;
        for (const OverviewLevel& level : m_overviews) {
            int across = 0;
            int down = 0;
            for (int c = 0; c < gridColumns; ++c) {
                const Piece piece = pieceOf(level, c, 0);
                across = std::max(across, piece.endColumn - piece.firstColumn);
            }
            for (int r = 0; r < gridRows; ++r) {
                const Piece piece = pieceOf(level, 0, r);
                down = std::max(down, piece.endRow - piece.firstRow);
            }
            m_pieceOffsets.push_back(m_pieceCells);
            m_pieceCells += static_cast<std::size_t>(across) * static_cast<std::size_t>(down);
        }
    }
}

ClassRasterFile::Piece ClassRasterFile::pieceOf(const OverviewLevel& level, int column, int row) const
{
    const int tile = m_format.tileSize;
    const auto within = [tile](const std::vector<int>& sources, int from) {
        const auto first = std::lower_bound(sources.begin(), sources.end(), from);
        const auto last = std::lower_bound(first, sources.end(), from + tile);
        return std::pair{static_cast<int>(first - sources.begin()), static_cast<int>(last - sources.begin())};
    };
    const auto [firstColumn, endColumn] = within(level.sourceColumns, column * tile);
    const auto [firstRow, endRow] = within(level.sourceRows, row * tile);
    return {firstColumn, endColumn, firstRow, endRow};
}

void ClassRasterFile::sampleOverviews(int column, int row, const std::uint8_t* cells, std::uint8_t* pieces) const
{
    // Each overview cell whose source cell lies in this tile takes its class, row by row of
    // the piece.
    const int tile = m_format.tileSize;
    const int left = column * tile;
    const int top = row * tile;
    for (std::size_t k = 0; k < m_overviews.size(); ++k) {
        const OverviewLevel& level = m_overviews[k];
        const Piece piece = pieceOf(level, column, row);
        std::uint8_t* target = pieces + m_pieceOffsets[k];
        for (int y = piece.firstRow; y < piece.endRow; ++y) {
            const std::uint8_t* line = cells +
                                       static_cast<std::size_t>(level.sourceRows[static_cast<std::size_t>(y)] - top) *
                                           tile;
            for (int x = piece.firstColumn; x < piece.endColumn; ++x) {
                *target++ = line[level.sourceColumns[static_cast<std::size_t>(x)] - left];
            }
        }
    }
}

void ClassRasterFile::placeOverviewCells(int column, int row, const std::uint8_t* pieces)
{
    // A row of the level's tiles is written whole once every tile it takes cells from has
    // come, whatever order the tiles come in.
    const int tile = m_format.tileSize;
    const auto tileCells = static_cast<std::size_t>(tile) * tile;
    for (std::size_t k = 0; k < m_overviews.size(); ++k) {
        OverviewLevel& level = m_overviews[k];
        const Piece piece = pieceOf(level, column, row);
        if (piece.empty()) {
            continue;
        }
        const std::uint8_t* source = pieces + m_pieceOffsets[k];
        const std::size_t rowBytes = static_cast<std::size_t>((level.band->GetXSize() + tile - 1) / tile) * tileCells;
        for (int y = piece.firstRow; y < piece.endRow; ++y) {
            auto& tiles = level.rows[y / tile];
            if (tiles.empty()) {
                tiles.assign(rowBytes, m_noData);
            }
            std::uint8_t* target = tiles.data() + static_cast<std::size_t>(y % tile) * tile;
            // A run for each of the level's tiles the piece's row crosses.
            for (int x = piece.firstColumn; x < piece.endColumn;) {
                const int end = std::min(piece.endColumn, (x / tile + 1) * tile);
                std::copy(source, source + (end - x),
                          target + static_cast<std::size_t>(x / tile) * tileCells + static_cast<std::size_t>(x % tile));
                source += end - x;
                x = end;
            }
        }
        for (int tileRow = piece.firstRow / tile; tileRow <= (piece.endRow - 1) / tile; ++tileRow) {
            if (--level.tilesAwaited[static_cast<std::size_t>(tileRow)] == 0) {
                writeOverviewRow(level, tileRow);
            }
        }
    }
}

void ClassRasterFile::writeOverviewRow(OverviewLevel& level, int tileRow)
{
    const int tile = m_format.tileSize;
    const auto tileCells = static_cast<std::size_t>(tile) * tile;
    const int columns = (level.band->GetXSize() + tile - 1) / tile; // in tiles of the format's size, as checked
    const auto found = level.rows.find(tileRow);
    for (int c = 0; c < columns; ++c) {
        resetGdalError();
        if (level.band->WriteBlock(c, tileRow, found->second.data() + static_cast<std::size_t>(c) * tileCells) !=
            CE_None) {
            throwGdalFailure("Writing the overviews of the output file " + m_shown, ErrorCategory::OutputUnwritable);
        }
    }
    level.rows.erase(found);
}

void ClassRasterFile::writeTile(int column, int row, const std::uint8_t* cells)
{
    m_pieces.resize(m_pieceCells);
    sampleOverviews(column, row, cells, m_pieces.data());
    writeTile(column, row, cells, m_pieces.data());
}

void ClassRasterFile::writeTile(int column, int row, const std::uint8_t* cells, const std::uint8_t* pieces)
{
    resetGdalError();
    if (m_band->WriteBlock(column, row, const_cast<std::uint8_t*>(cells)) != CE_None) {
        throwGdalFailure("Writing tile " + std::to_string(column) + ", " + std::to_string(row) +
                             " of the output file " + m_shown,
                         ErrorCategory::OutputUnwritable);
    }
    if (!m_overviews.empty()) {
        placeOverviewCells(column, row, pieces);
    }
}

std::string ClassRasterFile::finish()
{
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
