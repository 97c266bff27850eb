/*
 * Reads one band of the grid from an input raster, in pieces that workers can share.
 * BandStorage::choose decides whether the buffer holds the input's own blocks or plain rows,
 * readPieces cuts the band to suit, and BlockReader::read fills a piece through ReadBlock or
 * RasterIO. All of them must be given the same BandStorage, because it fixes where a cell lies in
 * the buffer.
 */
#include "gis/algebra/block_reader.h"

#include <gdal_priv.h>

#include <algorithm>

namespace tavimo::gis::algebra {

namespace {

// Strips are read in pieces of about this many bytes, so that a band of strips is shared
// among several workers.
constexpr std::size_t kStripPieceBytes = std::size_t{512} << 10;

GDALDataType gdalTypeOf(CellType type)
{
    // Both byte types share GDT_Byte, so bytes arrive as stored and no sign is applied here.
    switch (type) {
    case CellType::SignedByte:
    case CellType::Byte:
        return GDT_Byte;
    case CellType::UInt16:
        return GDT_UInt16;
    case CellType::Int16:
        return GDT_Int16;
    case CellType::UInt32:
        return GDT_UInt32;
    case CellType::Int32:
        return GDT_Int32;
    case CellType::UInt64:
        return GDT_UInt64;
    case CellType::Int64:
        return GDT_Int64;
    case CellType::Float32:
        return GDT_Float32;
    case CellType::Float64:
        break;
    }
    return GDT_Float64;
}

// Pieces of `rows` rows of the band's whole width.
std::vector<BlockWindow> rowPieces(const BlockWindow& band, int rows)
{
    std::vector<BlockWindow> pieces;
    // Needs rows above zero, or the loop would not end. A band of 256 rows at y = 512 cut by 100
    // gives pieces at 512, 612 and 712, the last 56 rows high.
    for (int top = 0; top < band.height; top += rows) {
        pieces.push_back({pieces.size(), band.x, band.y + top, band.width, std::min(rows, band.height - top)});
    }
    return pieces;
}

// Pieces of `columns` columns of the band's whole height.
std::vector<BlockWindow> columnPieces(const BlockWindow& band, int columns)
{
    std::vector<BlockWindow> pieces;
    for (int left = 0; left < band.width; left += columns) {
        pieces.push_back({pieces.size(), band.x + left, band.y, std::min(columns, band.width - left), band.height});
    }
    return pieces;
}

} // namespace

BandStorage BandStorage::choose(const InputRaster& input, const BlockLayout& layout)
{
    BandStorage storage;
    storage.cellBytes = algebra::cellBytes(input.cellType);
    const int width = input.blockWidth;
    const int height = input.blockHeight;
    const bool strips = width >= input.grid.width;
    const bool wholeBandWidth = layout.windowWidth() >= layout.rasterWidth();
    // Band edges must fall on block edges, or a block would belong to two bands. A window across
    // the whole raster has no inner edge to cut a block, so its width need not divide. The zero
    // tests come first to keep the remainders defined.
    const bool linesUp = width > 0 && height > 0 && layout.windowHeight() % height == 0 &&
                         (strips ? wholeBandWidth : layout.windowWidth() % width == 0 || wholeBandWidth);
    if (linesUp && (strips || width % layout.tileSize() == 0)) {
        storage.inputBlocks = true;
        storage.blockWidth = width;
        storage.blockHeight = height;
        // Rounded up, because the last block may hang over the raster's edge: a window 1000 wide
        // with blocks of 256 needs 4 across, room for 1024 columns.
        storage.blocksAcross = (layout.windowWidth() + width - 1) / width;
        storage.blocksDown = layout.windowHeight() / height;
        return storage;
    }
    // One block the size of the window: plain rows, a window's width apart.
    storage.blockWidth = layout.windowWidth();
    storage.blockHeight = layout.windowHeight();
    return storage;
}

std::vector<BlockWindow> readPieces(const InputRaster& input, const BandStorage& storage, const BlockWindow& band,
                                    int tileSize)
{
    if (input.blockWidth >= input.grid.width) {
        // Strips: pieces of whole strips where they are kept as read.
        const std::size_t rowBytes = static_cast<std::size_t>(band.width) * storage.cellBytes;
        // At 10000 columns of 4 bytes a row takes 40000 bytes, so a piece gets 13 rows; with
        // strips of 8 rows kept as read, that is rounded down to 8. At least one row, or one whole
        // strip, is taken however wide the raster is.
        int rows = static_cast<int>(std::max<std::size_t>(1, kStripPieceBytes / std::max<std::size_t>(rowBytes, 1)));
        if (storage.inputBlocks) {
            rows = std::max(1, rows / input.blockHeight) * input.blockHeight;
        }
        return rowPieces(band, rows);
    }
    return columnPieces(band, storage.inputBlocks ? input.blockWidth : tileSize);
}

BlockReader::BlockReader(const InputRaster& input)
    : m_input(input),
      m_cellBytes(cellBytes(input.cellType)),
      m_dataset(openRaster(input.path, "Opening " + input.label() + " for reading"))
{
    // Only what the reads rely on is checked again; the spatial reference is left alone,
    // as building it costs each worker a trip through the projection database.
    m_band = m_dataset->GetRasterCount() >= 1 ? m_dataset->GetRasterBand(1) : nullptr;
    int blockWidth = 0;
    int blockHeight = 0;
    if (m_band != nullptr) {
        m_band->GetBlockSize(&blockWidth, &blockHeight);
    }
    // The buffers are laid out from the sizes in input, and ReadBlock writes a block of the file's
    // real size, so a file with other blocks or cells would write outside its place.
    if (m_band == nullptr || m_dataset->GetRasterXSize() != input.grid.width ||
        m_dataset->GetRasterYSize() != input.grid.height || gdalTypeOf(input.cellType) != m_band->GetRasterDataType() ||
        blockWidth != input.blockWidth || blockHeight != input.blockHeight) {
        throw EngineError(input.label() + " changed while the map algebra was running; run it again.",
                          ErrorCategory::ReadFailed);
    }
}

// cells is the start of the whole band's buffer, not of the piece; the piece's place in it is
// worked out from the grid coordinates.
void BlockReader::read(const BlockWindow& band, const BlockWindow& piece, const BandStorage& storage, std::byte* cells)
{
    if (storage.inputBlocks) {
        readBlocks(band, piece, storage, cells);
    } else {
        readThroughRasterIo(band, piece, storage, cells);
    }
}

void BlockReader::readBlocks(const BlockWindow& band, const BlockWindow& piece, const BandStorage& storage,
                             std::byte* cells)
{
    const int blockWidth = m_input.blockWidth;
    const int blockHeight = m_input.blockHeight;
    resetGdalError();
    // Block numbers count from the raster's corner: with blocks 128 high, a piece at y = 256 of
    // 256 rows covers block rows 2 and 3. The piece must start on a block edge, as those of
    // readPieces do for such storage.
    for (int row = piece.y / blockHeight; row * blockHeight < piece.y + piece.height; ++row) {
        for (int column = piece.x / blockWidth; column * blockWidth < piece.x + piece.width; ++column) {
            std::byte* block = cells + storage.offset(column * blockWidth - band.x, row * blockHeight - band.y);
            // ReadBlock goes past GDAL's block cache and fills a full block, also at the raster's
            // edge, so the buffer needs room for whole blocks.
            if (m_band->ReadBlock(column, row, block) != CE_None) {
                throwGdalFailure("Reading block " + std::to_string(column) + ", " + std::to_string(row) + " of " +
                                     m_input.label(),
                                 ErrorCategory::ReadFailed, m_input.path);
            }
        }
    }
}

void BlockReader::readThroughRasterIo(const BlockWindow& band, const BlockWindow& piece, const BandStorage& storage,
                                      std::byte* cells)
{
    resetGdalError();
    const auto pixelSpace = static_cast<GSpacing>(m_cellBytes);
    // The stride is the buffer's, not the piece's: a piece 256 wide in a window of 1024 cells of 4
    // bytes steps 4096 bytes a row.
    const auto lineSpace = static_cast<GSpacing>(storage.blockWidth) * pixelSpace;
    std::byte* corner = cells + storage.offset(piece.x - band.x, piece.y - band.y);
    if (m_band->RasterIO(GF_Read, piece.x, piece.y, piece.width, piece.height, corner, piece.width, piece.height,
                         gdalTypeOf(m_input.cellType), pixelSpace, lineSpace, nullptr) != CE_None) {
        throwGdalFailure("Reading columns " + std::to_string(piece.x) + ".." +
                             std::to_string(piece.x + piece.width - 1) + ", rows " + std::to_string(piece.y) + ".." +
                             std::to_string(piece.y + piece.height - 1) + " of " + m_input.label(),
                         ErrorCategory::ReadFailed, m_input.path);
    }
    // Drops the blocks RasterIO left in GDAL's cache, as their cells are now in the buffer.
    m_band->FlushCache(false);
}

} // namespace tavimo::gis::algebra
