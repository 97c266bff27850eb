#pragma once

// How many threads GDAL compresses the result's tiles on (its NUM_THREADS), so that the
// codec's own memory stays bounded however many cores the machine has.
//
// Each of GDAL's compressing threads opens a codec of its own for every tile. For LZW,
// PACKBITS or DEFLATE at its faster levels that state is small, so every thread of the run compresses; ZSTD's state
// grows with the level (its match tables are sized for an input of unknown length, as
// libtiff streams each tile: about 12 MB at GDAL's default level 9, 80 MB at 19, 640 MB at
// 22), DEFLATE's is 5-7 MB from level 7 on, LZMA's about 20 MB, and tiles of 1024 cells give each thread 4 MB tiles to hold.
// Fewer threads then keep the states within a budget. The file's bytes do not depend on the
// number of compressing threads.

#include "algebra/output_format.h"

#include <cstddef>
#include <string>

namespace tavimo::algebra {

// What GDAL's compressing threads may hold together, codec states and tiles.
inline constexpr std::size_t kCompressionBytes = std::size_t{64} << 20;

// The bytes one compressing thread holds while it compresses one tile of `tileSize` cells a
// side (Float32) with `codec` (COMPRESS's value) at `level` (the ZSTD or DEFLATE level as
// given; empty for GDAL's default).
std::size_t compressingThreadBytes(const std::string& codec, const std::string& level, int tileSize);

// The NUM_THREADS for a run on `threads` threads: as many as fit kCompressionBytes, at most
// `threads`, at least one. With overviews the fewest is two where even one state does not fit:
// on one thread GDAL keeps a codec state open for the result and for each overview level,
// while its compressing threads open one a tile and close it after.
unsigned compressionThreads(const std::string& codec, const std::string& level, int tileSize, unsigned threads,
                            bool overviews);

} // namespace tavimo::algebra
