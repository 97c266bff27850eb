/*
 * Summarises output cells in two steps: addCells reduces one window to a temporary CellStatistics,
 * and merge folds that into the running totals. Each window is walked twice through forEachCell,
 * with partial results kept per lane and joined afterwards. An object with a count of zero holds
 * meaningless extremes, so merge and result both test the count before using them.
 */
#include "gis/algebra/cell_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavimo::gis::algebra {

namespace {

// Lanes of the interleaved sums: one vector register of doubles on AVX-512, two on AVX2.
constexpr int kLanes = 8;

// Calls visit(lane, cell) for every cell, the cells of a row dealt to the lanes in turn.
template <typename Visit>
void forEachCell(const float* cells, std::size_t stride, int width, int height, Visit&& visit)
{
    // With a width of 19, wholeLanes is 16: columns 0 to 15 fill the lanes twice, and columns 16
    // to 18 go to lanes 0 to 2 in the loop after.
    const int wholeLanes = width / kLanes * kLanes;
    for (int row = 0; row < height; ++row) {
        const float* line = cells + static_cast<std::size_t>(row) * stride;
        for (int column = 0; column < wholeLanes; column += kLanes) {
            for (int lane = 0; lane < kLanes; ++lane) {
                visit(lane, line[column + lane]);
            }
        }
        for (int column = wholeLanes; column < width; ++column) {
            visit(column - wholeLanes, line[column]);
        }
    }
}

} // namespace

void CellStatistics::addCells(const float* cells, std::size_t stride, int width, int height, float noData)
{
    double count[kLanes] = {};
    double sum[kLanes] = {};
    double minimum[kLanes];
    double maximum[kLanes];
    // Starting from the infinities lets the first valid cell replace both extremes, whatever its
    // sign.
    std::fill(minimum, minimum + kLanes, std::numeric_limits<double>::infinity());
    std::fill(maximum, maximum + kLanes, -std::numeric_limits<double>::infinity());
    forEachCell(cells, stride, width, height, [&](int lane, float cell) {
        const bool valid = cell != noData;
        const double value = cell;
        count[lane] += valid ? 1.0 : 0.0;
        sum[lane] += valid ? value : 0.0;
        minimum[lane] = valid && value < minimum[lane] ? value : minimum[lane];
        maximum[lane] = valid && value > maximum[lane] ? value : maximum[lane];
    });
    double cellCount = 0;
    double total = 0;
    CellStatistics tile;
    tile.m_minimum = std::numeric_limits<double>::infinity();
    tile.m_maximum = -std::numeric_limits<double>::infinity();
    for (int lane = 0; lane < kLanes; ++lane) {
        cellCount += count[lane];
        total += sum[lane];
        tile.m_minimum = std::min(tile.m_minimum, minimum[lane]);
        tile.m_maximum = std::max(tile.m_maximum, maximum[lane]);
    }
    // A window without valid cells stops here, before the division by zero and before its infinite
    // extremes could reach the totals.
    if (cellCount == 0) {
        return;
    }
    tile.m_count = static_cast<std::uint64_t>(cellCount);
    tile.m_mean = total / cellCount;
    const double mean = tile.m_mean;
    double squares[kLanes] = {};
    forEachCell(cells, stride, width, height, [&](int lane, float cell) {
        const double deviation = static_cast<double>(cell) - mean;
        squares[lane] += cell != noData ? deviation * deviation : 0.0;
    });
    for (int lane = 0; lane < kLanes; ++lane) {
        tile.m_squaredDeviations += squares[lane];
    }
    merge(tile);
}

void CellStatistics::merge(const CellStatistics& other)
{
    if (other.m_count == 0) {
        return;
    }
    // An empty object is overwritten, not combined: its initial minimum of 0 would otherwise win
    // over a real minimum of 5.
    if (m_count == 0) {
        *this = other;
        return;
    }
    // Merging {0, 2} (mean 1, squares 2) with {4, 6} (mean 5, squares 2) gives delta 4, mean 1 + 4
    // * 0.5 = 3 and squares 2 + 2 + 16 * 1 = 20.
    const double countA = static_cast<double>(m_count);
    const double countB = static_cast<double>(other.m_count);
    const double total = countA + countB;
    const double delta = other.m_mean - m_mean;
    m_mean += delta * (countB / total);
    m_squaredDeviations += other.m_squaredDeviations + delta * delta * (countA * countB / total);
    m_minimum = std::min(m_minimum, other.m_minimum);
    m_maximum = std::max(m_maximum, other.m_maximum);
    m_count += other.m_count;
}

ResultStatistics CellStatistics::result() const
{
    ResultStatistics statistics;
    statistics.validCells = m_count;
    if (m_count > 0) {
        statistics.minimum = m_minimum;
        statistics.maximum = m_maximum;
        statistics.mean = m_mean;
        statistics.standardDeviation = std::sqrt(m_squaredDeviations / static_cast<double>(m_count));
    }
    return statistics;
}

} // namespace tavimo::gis::algebra
