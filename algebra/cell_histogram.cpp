#include "algebra/cell_histogram.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavimo::algebra {

namespace {

// log2 of CellHistogram's bucket count, and the digits of a float's significand.
constexpr int kBucketBits = 11;
constexpr int kFloatDigits = 24;

std::int64_t bucketOf(double value, double scale)
{
    // Exact: scale is a power of two, and the exponent keeps value * scale below 2^26. The
    // floor without std::floor, which the baseline processor has no instruction for and calls
    // the library for every cell: truncated towards zero, one less below zero where that moved
    // the value up. The same integer as std::floor for every value in that range.
    const double scaled = value * scale;
    const auto truncated = static_cast<std::int64_t>(scaled);
    return truncated - static_cast<std::int64_t>(scaled < static_cast<double>(truncated));
}

double scaleOf(int exponent)
{
    return std::ldexp(1.0, -exponent);
}

bool fits(int exponent, double least, double greatest, int buckets)
{
    const double scale = scaleOf(exponent);
    return bucketOf(greatest, scale) - bucketOf(least, scale) < buckets;
}

// The least exponent whose buckets hold least .. greatest in `buckets` of them.
int exponentFor(double least, double greatest, int buckets)
{
    const double largest = std::max(std::fabs(least), std::fabs(greatest));
    const int finest = (largest > 0 ? std::max(std::ilogb(largest), -126) : -126) - kFloatDigits;
    int exponent = finest;
    if (greatest > least) {
        // Below this, the span alone covers more than 2^(kBucketBits + 1) buckets.
        exponent = std::max(finest, std::ilogb(greatest - least) - kBucketBits);
    }
    while (!fits(exponent, least, greatest, buckets)) {
        ++exponent;
    }
    return exponent;
}

// The bucket that `bucket` falls into with buckets 2^shift times as wide.
std::int64_t coarser(std::int64_t bucket, int shift)
{
    if (shift >= 63) {
        return bucket < 0 ? -1 : 0;
    }
    return bucket >> shift; // arithmetic: rounds towards minus infinity
}

} // namespace

void CellHistogram::cover(double least, double greatest)
{
    static_assert(kBuckets == 1 << kBucketBits);
    if (m_count > 0) {
        least = std::min(least, m_minimum);
        greatest = std::max(greatest, m_maximum);
    }
    const int exponent = exponentFor(least, greatest, kBuckets);
    const std::int64_t origin = bucketOf(least, scaleOf(exponent));
    if (m_count == 0 || exponent != m_exponent || origin != m_origin) {
        std::vector<std::uint64_t> counts(kBuckets);
        for (std::size_t i = 0; i < m_counts.size(); ++i) {
            if (m_counts[i] != 0) {
                const std::int64_t bucket = coarser(m_origin + static_cast<std::int64_t>(i), exponent - m_exponent);
                counts[static_cast<std::size_t>(bucket - origin)] += m_counts[i];
            }
        }
        m_counts.swap(counts);
        m_exponent = exponent;
        m_origin = origin;
    }
    m_minimum = least;
    m_maximum = greatest;
}

void CellHistogram::addCells(const float* cells, std::size_t stride, int width, int height, float noData)
{
    const auto counted = [noData](float cell) { return cell != noData && std::isfinite(cell); };
    double least = std::numeric_limits<double>::infinity();
    double greatest = -least;
    std::uint64_t count = 0;
    for (int row = 0; row < height; ++row) {
        const float* line = cells + static_cast<std::size_t>(row) * stride;
        for (int column = 0; column < width; ++column) {
            if (counted(line[column])) {
                least = std::min(least, static_cast<double>(line[column]));
                greatest = std::max(greatest, static_cast<double>(line[column]));
                ++count;
            }
        }
    }
    if (count == 0) {
        return;
    }
    cover(least, greatest);
    const double scale = scaleOf(m_exponent);
    for (int row = 0; row < height; ++row) {
        const float* line = cells + static_cast<std::size_t>(row) * stride;
        for (int column = 0; column < width; ++column) {
            if (counted(line[column])) {
                ++m_counts[static_cast<std::size_t>(bucketOf(line[column], scale) - m_origin)];
            }
        }
    }
    m_count += count;
}

void CellHistogram::merge(const CellHistogram& other)
{
    if (other.m_count == 0) {
        return;
    }
    // Never finer than either: the exponent grows with the span and the magnitude.
    cover(other.m_minimum, other.m_maximum);
    for (std::size_t i = 0; i < other.m_counts.size(); ++i) {
        if (other.m_counts[i] != 0) {
            const std::int64_t bucket = coarser(other.m_origin + static_cast<std::int64_t>(i),
                                                m_exponent - other.m_exponent);
            m_counts[static_cast<std::size_t>(bucket - m_origin)] += other.m_counts[i];
        }
    }
    m_count += other.m_count;
}

ValueHistogram CellHistogram::result() const
{
    ValueHistogram histogram;
    if (m_count == 0) {
        return histogram;
    }
    const auto last = static_cast<std::size_t>(bucketOf(m_maximum, scaleOf(m_exponent)) - m_origin);
    histogram.low = std::ldexp(static_cast<double>(m_origin), m_exponent);
    histogram.high = std::ldexp(static_cast<double>(m_origin + static_cast<std::int64_t>(last) + 1), m_exponent);
    histogram.counts.assign(m_counts.begin(), m_counts.begin() + static_cast<std::ptrdiff_t>(last) + 1);
    return histogram;
}

} // namespace tavimo::algebra
