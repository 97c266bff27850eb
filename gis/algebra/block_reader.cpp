/*
 * Brings one window of a raster band at a time into a buffer owned by the reader. The constructor
 * opens the dataset, compares it with the description it was given and decides once how windows
 * will be read; read() then follows that choice and returns the same buffer each time. Both routes
 * lay rows out at the stride layout.windowWidth(), so callers need not know which one ran.
 */
#include "gis/algebra/block_reader.h"

#include <gdal_priv.h>

#include <algorithm>
#include <cstring>

namespace tavimo::gis::algebra {

namespace {

// SignedByte and Byte both map to GDT_Byte, so the constructor's type comparison cannot tell them
// apart. Float64 leaves the switch by break so that the function returns on every path.
GDALDataType gdalTypeOf(CellType type)
{
    switch (type) {
    case CellType::SignedByte:
    case CellType::Byte: return GDT_Byte;
    case CellType::UInt16: return GDT_UInt16;
    case CellType::Int16: return GDT_Int16;
    case CellType::UInt32: return GDT_UInt32;
    case CellType::Int32: return GDT_Int32;
    case CellType::UInt64: return GDT_UInt64;
    case CellType::Int64: return GDT_Int64;
    case CellType::Float32: return GDT_Float32;
    case CellType::Float64: break;
    }
    return GDT_Float64;
}

} // namespace

// The input and the layout are kept by reference and must outlive the reader.
BlockReader::BlockReader(const InputRaster& input, const BlockLayout& layout)
    : m_input(input),
      m_layout(layout),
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
    // The null test comes first because the data type is asked of m_band.
    if (m_band == nullptr || m_dataset->GetRasterXSize() != input.grid.width ||
        m_dataset->GetRasterYSize() != input.grid.height || gdalTypeOf(input.cellType) != m_band->GetRasterDataType() ||
        blockWidth != input.blockWidth || blockHeight != input.blockHeight) {
        throw EngineError(input.label() + " changed while the map algebra was running; run it again.");
    }
    // The tests for zero guard the remainders that follow. A 512-cell window over 256-cell blocks
    // leaves 0 and is read by blocks; over 300-cell blocks it leaves 212 and goes through
    // RasterIO.
    m_byBlocks = input.blockWidth > 0 && input.blockHeight > 0 && layout.windowWidth() % input.blockWidth == 0 &&
                 layout.windowHeight() % input.blockHeight == 0;
    m_windowIsOneBlock =
        m_byBlocks && input.blockWidth == layout.windowWidth() && input.blockHeight == layout.windowHeight();
    // Sized for a full window even where the raster's edge cuts a window short, because ReadBlock
    // fills a whole block whatever part of it lies in the raster.
    m_cells.resize(layout.windowCells() * m_cellBytes);
    if (m_byBlocks && !m_windowIsOneBlock) {
        m_blockCells.resize(static_cast<std::size_t>(input.blockWidth) * input.blockHeight * m_cellBytes);
    }
}

const void* BlockReader::read(const BlockWindow& window)
{
    if (m_byBlocks) {
        readByBlocks(window);
    } else {
        readThroughRasterIo(window);
    }
    return m_cells.data();
}

void BlockReader::readByBlocks(const BlockWindow& window)
{
    const int blockWidth = m_input.blockWidth;
    const int blockHeight = m_input.blockHeight;
    const auto fail = [&](int column, int row) {
        throwGdalFailure("Reading block " + std::to_string(column) + ", " + std::to_string(row) + " of " +
                         m_input.label());
    };
    resetGdalError();
    if (m_windowIsOneBlock) {
        const int column = window.x / blockWidth;
        const int row = window.y / blockHeight;
        if (m_band->ReadBlock(column, row, m_cells.data()) != CE_None) {
            fail(column, row);
        }
        return;
    }
    const std::size_t stride = static_cast<std::size_t>(m_layout.windowWidth()) * m_cellBytes;
    // Window origins must fall on block boundaries, or row * blockHeight - window.y would be
    // negative before its cast to size_t. With window.y 512, height 300 and 256-line blocks, block
    // rows 2 and 3 are read.
    for (int row = window.y / blockHeight; row * blockHeight < window.y + window.height; ++row) {
        for (int column = window.x / blockWidth; column * blockWidth < window.x + window.width; ++column) {
            if (m_band->ReadBlock(column, row, m_blockCells.data()) != CE_None) {
                fail(column, row);
            }
            // The block may stick out of the raster at its right and bottom edges.
            const int cellsAcross = std::min(blockWidth, m_input.grid.width - column * blockWidth);
            // With 1000 raster rows and blocks of 256, block row 3 starts at 768 and has 232 lines
            // to copy.
            const int cellsDown = std::min(blockHeight, m_input.grid.height - row * blockHeight);
            std::byte* target = m_cells.data() + static_cast<std::size_t>(row * blockHeight - window.y) * stride +
                                static_cast<std::size_t>(column * blockWidth - window.x) * m_cellBytes;
            const std::byte* source = m_blockCells.data();
            for (int line = 0; line < cellsDown; ++line) {
                std::memcpy(target, source, static_cast<std::size_t>(cellsAcross) * m_cellBytes);
                // The two buffers have different row lengths, so each pointer advances by its own
                // and not by the bytes copied.
                target += stride;
                source += static_cast<std::size_t>(blockWidth) * m_cellBytes;
            }
        }
    }
}

void BlockReader::readThroughRasterIo(const BlockWindow& window)
{
    resetGdalError();
    const auto pixelSpace = static_cast<GSpacing>(m_cellBytes);
    // The spacing follows the full window width, not window.width: an edge window 100 cells wide
    // in a 512-cell Float32 layout still starts its rows 2048 bytes apart.
    const auto lineSpace = static_cast<GSpacing>(m_layout.windowWidth()) * pixelSpace;
    if (m_band->RasterIO(GF_Read, window.x, window.y, window.width, window.height, m_cells.data(), window.width,
                         window.height, gdalTypeOf(m_input.cellType), pixelSpace, lineSpace, nullptr) != CE_None) {
        throwGdalFailure("Reading columns " + std::to_string(window.x) + ".." +
                         std::to_string(window.x + window.width - 1) + ", rows " + std::to_string(window.y) + ".." +
                         std::to_string(window.y + window.height - 1) + " of " + m_input.label());
    }
    m_band->FlushCache(false);
}

} // namespace tavimo::gis::algebra
