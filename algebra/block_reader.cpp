#include "algebra/block_reader.h"

#include <gdal_priv.h>

#include <algorithm>

namespace tavimo::algebra {

namespace {

// Strips are read in pieces of about this many bytes, so that a band of strips is shared
// among several workers.
constexpr std::size_t kStripPieceBytes = std::size_t{512} << 10;

// A block read for pieces that cut it is kept for the next piece up to this size.
constexpr std::size_t kLargestKeptBlock = std::size_t{4} << 20;

GDALDataType gdalTypeOf(CellType type)
{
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
    const bool linesUp = width > 0 && height > 0 && layout.windowHeight() % height == 0 &&
                         (strips ? wholeBandWidth : layout.windowWidth() % width == 0 || wholeBandWidth);
    if (linesUp && (strips || width % layout.tileSize() == 0)) {
        storage.inputBlocks = true;
        storage.blockWidth = width;
        storage.blockHeight = height;
        storage.blocksAcross = (layout.windowWidth() + width - 1) / width;
        storage.blocksDown = layout.windowHeight() / height;
        return storage;
    }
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
        int rows = static_cast<int>(std::max<std::size_t>(1, kStripPieceBytes / std::max<std::size_t>(rowBytes, 1)));
        if (storage.inputBlocks) {
            rows = std::max(1, rows / input.blockHeight) * input.blockHeight;
        }
        return rowPieces(band, rows);
    }
    // Tiles that do not line up with the band are read in pieces of whole tiles, so that no
    // tile is decoded once for each piece it would cross.
    const int blockWidth = std::max(1, input.blockWidth);
    return columnPieces(band, storage.inputBlocks ? blockWidth : std::max(1, tileSize / blockWidth) * blockWidth);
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
    if (m_band == nullptr || m_dataset->GetRasterXSize() != input.grid.width ||
        m_dataset->GetRasterYSize() != input.grid.height || gdalTypeOf(input.cellType) != m_band->GetRasterDataType() ||
        blockWidth != input.blockWidth || blockHeight != input.blockHeight) {
        throw EngineError(input.label() + " changed while the map algebra was running; run it again.",
                          ErrorCategory::ReadFailed);
    }
}

void BlockReader::read(const BlockWindow& band, const BlockWindow& piece, const BandStorage& storage, std::byte* cells)
{
    if (storage.inputBlocks) {
        readBlocks(band, piece, storage, cells);
    } else {
        readCutBlocks(band, piece, storage, cells);
    }
}

void BlockReader::readBlocks(const BlockWindow& band, const BlockWindow& piece, const BandStorage& storage,
                             std::byte* cells)
{
    const int blockWidth = m_input.blockWidth;
    const int blockHeight = m_input.blockHeight;
    resetGdalError();
    for (int row = piece.y / blockHeight; row * blockHeight < piece.y + piece.height; ++row) {
        for (int column = piece.x / blockWidth; column * blockWidth < piece.x + piece.width; ++column) {
            std::byte* block = cells + storage.offset(column * blockWidth - band.x, row * blockHeight - band.y);
            if (m_band->ReadBlock(column, row, block) != CE_None) {
                throwGdalFailure("Reading block " + std::to_string(column) + ", " + std::to_string(row) + " of " +
                                     m_input.label(),
                                 ErrorCategory::ReadFailed, m_input.path);
            }
        }
    }
}

void BlockReader::readCutBlocks(const BlockWindow& band, const BlockWindow& piece, const BandStorage& storage,
                                std::byte* cells)
{
    // Block by block into a buffer of this reader's own, and from there the part the piece
    // covers: the same decoding RasterIO does, without GDAL's block cache, whose blocks, freed
    // and allocated again for every piece by every worker, piled up in each thread's heap.
    const int blockWidth = m_input.blockWidth;
    const int blockHeight = m_input.blockHeight;
    const std::size_t blockRowBytes = static_cast<std::size_t>(blockWidth) * m_cellBytes;
    m_block.resize(blockRowBytes * static_cast<std::size_t>(blockHeight));
    resetGdalError();
    for (int row = piece.y / blockHeight; row * blockHeight < piece.y + piece.height; ++row) {
        for (int column = piece.x / blockWidth; column * blockWidth < piece.x + piece.width; ++column) {
            if (m_band->ReadBlock(column, row, m_block.data()) != CE_None) {
                throwGdalFailure("Reading columns " + std::to_string(piece.x) + ".." +
                                     std::to_string(piece.x + piece.width - 1) + ", rows " + std::to_string(piece.y) +
                                     ".." + std::to_string(piece.y + piece.height - 1) + " of " + m_input.label(),
                                 ErrorCategory::ReadFailed, m_input.path);
            }
            const int left = std::max(piece.x, column * blockWidth);
            const int right = std::min(piece.x + piece.width, (column + 1) * blockWidth);
            const int top = std::max(piece.y, row * blockHeight);
            const int bottom = std::min(piece.y + piece.height, (row + 1) * blockHeight);
            const std::size_t bytes = static_cast<std::size_t>(right - left) * m_cellBytes;
            for (int y = top; y < bottom; ++y) {
                const std::byte* from = m_block.data() +
                                        static_cast<std::size_t>(y - row * blockHeight) * blockRowBytes +
                                        static_cast<std::size_t>(left - column * blockWidth) * m_cellBytes;
                std::copy(from, from + bytes, cells + storage.offset(left - band.x, y - band.y));
            }
        }
    }
    if (m_block.size() > kLargestKeptBlock) {
        m_block = {}; // a strip of a whole compressed raster, say: not kept for every worker
    }
}

} // namespace tavimo::algebra
