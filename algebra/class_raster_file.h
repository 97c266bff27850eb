#pragma once

// A Byte raster of classes while it is written: a tiled GeoTIFF with a categorical colour
// table, staged beside its target and moved into place only once complete, then given a
// raster attribute table naming the classes. Used by one thread, the writer.

#include "files/staged_file.h"
#include "algebra/engine.h"
#include "algebra/gdal_support.h"
#include "algebra/input_raster.h"
#include "algebra/output_format.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

class GDALRasterBand;

namespace tavimo::algebra {

struct ClassRasterClass {
    std::uint8_t value = 0;
    std::string name;
    // Red, green, blue; none: the class's colour from a set of colours that stay apart.
    std::optional<std::array<short, 3>> colour = std::nullopt;
};

// Stores the raster attribute table of the classes with the raster at path. Throws EngineError.
void writeClassNames(const std::string& path, const std::vector<ClassRasterClass>& classes);

class ClassRasterFile {
public:
    // target names a file (not a folder). Stored in the format's tiles, with its compression
    // when that is lossless (otherwise DEFLATE) and, when it has overviews, overviews of the
    // nearest class. Throws EngineError.
    ClassRasterFile(const OutputTarget& target, const RasterGrid& grid, std::uint8_t noData,
                    std::vector<ClassRasterClass> classes, const StoredFormat& format);

    ClassRasterFile(const ClassRasterFile&) = delete;
    ClassRasterFile& operator=(const ClassRasterFile&) = delete;

    // A square tile of classes of the format's tile size, straight to the file, and the
    // cells its overviews take from it into them.
    void writeTile(int column, int row, const std::uint8_t* cells);

    // The same, with the overviews' cells already taken from the tile by sampleOverviews()
    // (on any thread): the writer only places them.
    std::size_t overviewPieceCells() const { return m_pieceCells; }
    void sampleOverviews(int column, int row, const std::uint8_t* cells, std::uint8_t* pieces) const;
    void writeTile(int column, int row, const std::uint8_t* cells, const std::uint8_t* pieces);

    // Closes the file, moves it into place and stores the attribute table beside it (GeoTIFF
    // keeps one only in GDAL's .aux.xml). Returns the path. Throws EngineError.
    std::string finish();

private:
    struct OverviewLevel {
        GDALRasterBand* band = nullptr;
        std::vector<int> sourceColumns;                // by column of the level: the grid's column it takes
        std::vector<int> sourceRows;                   // by row of the level: the grid's row it takes
        std::vector<int> tilesAwaited;                 // by row of its tiles: the grid's tiles still to come
        std::map<int, std::vector<std::uint8_t>> rows; // rows of its tiles being gathered
    };

    // The level's cells whose source cells lie in the tile at (column, row): from first to
    // end column and row.
    struct Piece {
        int firstColumn = 0;
        int endColumn = 0;
        int firstRow = 0;
        int endRow = 0;
        bool empty() const { return firstColumn == endColumn || firstRow == endRow; }
    };
    Piece pieceOf(const OverviewLevel& level, int column, int row) const;
    void placeOverviewCells(int column, int row, const std::uint8_t* pieces);
    void writeOverviewRow(OverviewLevel& level, int tileRow);

    std::vector<ClassRasterClass> m_classes;
    StoredFormat m_format;
    // Declared before the dataset: removed after it is closed. None when the caller stages.
    std::optional<files::StagedFile> m_staged;
    std::string m_path;  // the finished file's name until it is moved into place
    std::string m_shown; // the name the user knows it by, for messages
    DatasetHandle m_dataset;
    GDALRasterBand* m_band = nullptr;
    std::uint8_t m_noData = 0;
    std::vector<OverviewLevel> m_overviews;  // level 1 (a half) first
    std::vector<std::size_t> m_pieceOffsets; // by level: where its piece starts in a tile's pieces
    std::size_t m_pieceCells = 0;            // of a tile's pieces, every level
    std::vector<std::uint8_t> m_pieces;      // a tile's, for writeTile() without them
};

} // namespace tavimo::algebra
