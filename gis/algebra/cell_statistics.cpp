/*
 * Gathers count, extremes, mean and squared deviations, one window at a time. addCells makes two
 * passes over a window to build its figures and hands them to merge, which also combines the
 * totals of separate windows; result derives the standard deviation at the end.
 */
#include "gis/algebra/cell_statistics.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavimo::gis::algebra {

void CellStatistics::addCells(const float* cells, std::size_t stride, int width, int height, float noData)
{
    std::uint64_t count = 0;
    double sum = 0;
    double minimum = std::numeric_limits<double>::infinity();
    double maximum = -std::numeric_limits<double>::infinity();
    for (int row = 0; row < height; ++row) {
        const float* line = cells + row * stride;
        for (int column = 0; column < width; ++column) {
            if (line[column] != noData) {
                const double value = line[column];
                ++count;
                sum += value;
                minimum = std::min(minimum, value);
                maximum = std::max(maximum, value);
            }
        }
    }
    // A window of no-data alone leaves the totals untouched, so the infinite starting extremes
    // stay out of them.
    if (count == 0) {
        return;
    }
    CellStatistics window;
    window.m_count = count;
    window.m_minimum = minimum;
    window.m_maximum = maximum;
    window.m_mean = sum / static_cast<double>(count);
    for (int row = 0; row < height; ++row) {
        const float* line = cells + row * stride;
        for (int column = 0; column < width; ++column) {
            if (line[column] != noData) {
                const double deviation = line[column] - window.m_mean;
                window.m_squaredDeviations += deviation * deviation;
            }
        }
    }
    merge(window);
}

void CellStatistics::merge(const CellStatistics& other)
{
    if (other.m_count == 0) {
        return;
    }
    // Copying keeps the initial 0 extremes of an empty object out of the minimum and maximum.
    if (m_count == 0) {
        *this = other;
        return;
    }
    const double countA = static_cast<double>(m_count);
    const double countB = static_cast<double>(other.m_count);
    const double total = countA + countB;
    // Taken before m_mean changes, as both updates need the old difference. Two cells of 1 merged
    // with two cells of 3 give delta 2, mean 2 and squared deviations 4.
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
    // Without valid cells the other fields keep their defaults and no division by zero takes
    // place.
    if (m_count > 0) {
        statistics.minimum = m_minimum;
        statistics.maximum = m_maximum;
        statistics.mean = m_mean;
        statistics.standardDeviation = std::sqrt(m_squaredDeviations / static_cast<double>(m_count));
    }
    return statistics;
}

} // namespace tavimo::gis::algebra
