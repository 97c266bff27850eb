#include "algebra/cell_statistics.h"

#include "algebra/cell_lanes.h"
#include "algebra/vector_loop.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavimo::algebra {

namespace {

constexpr int kLanes = kCellLanes;
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct TileSums {
    double count[kLanes] = {};
    double sum[kLanes] = {};
    double minimum[kLanes];
    double maximum[kLanes];
};

// The loops below have no branches (a no-data cell adds zero and cannot be the least or
// the greatest), so the compiler turns the lanes into vector registers; they are compiled
// once for the baseline processor and once for AVX2. Both give the same bits: the same
// IEEE operations on the same lanes, in the same order. Adding +0.0 for a no-data cell
// changes nothing, as a sum that starts at +0.0 is never -0.0.

TAVIMO_VECTOR_LOOP void sumCells(const float* cells, std::size_t stride, int width, int height, float noData,
                                 TileSums& sums)
{
    std::fill(sums.minimum, sums.minimum + kLanes, kInfinity);
    std::fill(sums.maximum, sums.maximum + kLanes, -kInfinity);
    forEachCell(cells, stride, width, height, [&](int lane, float cell) {
        const bool valid = cell != noData;
        const double value = cell;
        const double least = valid ? value : kInfinity;
        const double greatest = valid ? value : -kInfinity;
        sums.count[lane] += valid ? 1.0 : 0.0;
        sums.sum[lane] += valid ? value : 0.0;
        sums.minimum[lane] = least < sums.minimum[lane] ? least : sums.minimum[lane];
        sums.maximum[lane] = greatest > sums.maximum[lane] ? greatest : sums.maximum[lane];
    });
}

TAVIMO_VECTOR_LOOP void sumSquares(const float* cells, std::size_t stride, int width, int height, float noData,
                                   double mean, double (&squares)[kLanes])
{
    forEachCell(cells, stride, width, height, [&](int lane, float cell) {
        const double deviation = static_cast<double>(cell) - mean;
        squares[lane] += cell != noData ? deviation * deviation : 0.0;
    });
}

} // namespace

void CellStatistics::addCells(const float* cells, std::size_t stride, int width, int height, float noData)
{
    TileSums sums;
    sumCells(cells, stride, width, height, noData, sums);
    double cellCount = 0;
    double total = 0;
    CellStatistics tile;
    tile.m_minimum = kInfinity;
    tile.m_maximum = -kInfinity;
    for (int lane = 0; lane < kLanes; ++lane) {
        cellCount += sums.count[lane];
        total += sums.sum[lane];
        tile.m_minimum = std::min(tile.m_minimum, sums.minimum[lane]);
        tile.m_maximum = std::max(tile.m_maximum, sums.maximum[lane]);
    }
    if (cellCount == 0) {
        return;
    }
    tile.m_count = static_cast<std::uint64_t>(cellCount);
    tile.m_mean = total / cellCount;
    double squares[kLanes] = {};
    sumSquares(cells, stride, width, height, noData, tile.m_mean, squares);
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
    if (m_count == 0) {
        *this = other;
        return;
    }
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

} // namespace tavimo::algebra
