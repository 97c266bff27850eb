#pragma once

// The cells of a tile dealt to lanes in turn, so that a loop over them without branches keeps
// one sum (or least, or greatest) a lane and the compiler turns the lanes into vector registers.

#include <cstddef>

namespace tavimo::algebra {

// Lanes of the interleaved sums: one vector register of doubles on AVX-512, two on AVX2.
constexpr int kCellLanes = 8;

// Calls visit(lane, cell) for every cell of a tile (row-major, row stride `stride`), the cells
// of a row dealt to the lanes in turn.
template <typename Visit>
void forEachCell(const float* cells, std::size_t stride, int width, int height, Visit&& visit)
{
    const int wholeLanes = width / kCellLanes * kCellLanes;
    for (int row = 0; row < height; ++row) {
        const float* line = cells + static_cast<std::size_t>(row) * stride;
        for (int column = 0; column < wholeLanes; column += kCellLanes) {
            for (int lane = 0; lane < kCellLanes; ++lane) {
                visit(lane, line[column + lane]);
            }
        }
        for (int column = wholeLanes; column < width; ++column) {
            visit(column - wholeLanes, line[column]);
        }
    }
}

} // namespace tavimo::algebra
