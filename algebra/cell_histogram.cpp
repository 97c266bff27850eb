#include "algebra/cell_histogram.h"

#include "algebra/cell_lanes.h"
#include "algebra/vector_loop.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace tavimo::algebra {

namespace {

// log2 of CellHistogram's bucket count, and the digits of a float's significand.
constexpr int kBucketBits = 11;
constexpr int kFloatDigits = 24;
constexpr std::int32_t kBucketCount = 1 << kBucketBits;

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

struct CellRange {
    double least = 0;
    double greatest = 0;
    std::uint64_t count = 0;
};

// Both tests always made (& rather than &&), so that no branch keeps the loops below from
// being vectorised.
bool counted(float cell, float noData)
{
    return static_cast<int>(cell != noData) & static_cast<int>(std::fabs(cell) <= std::numeric_limits<float>::max());
}

// Eight cells of a row in one vector register (two on the baseline processor), and their
// comparisons' masks (all bits set where true). A select is written in bits, (mask & yes) |
// (~mask & no): in a function of its own, vectors would be passed differently by each clone.
using FloatLanes = float __attribute__((vector_size(32)));
using MaskLanes = std::int32_t __attribute__((vector_size(32)));
static_assert(sizeof(FloatLanes) == kCellLanes * sizeof(float));

// The least and greatest cell counted and their number. Without branches (a cell not counted
// is neither least nor greatest and adds 0), in lanes as forEachCell deals them
// (cell_lanes.h), written in vectors of the lanes: the compiler kept the lanes of the same
// loop over arrays in scalar registers, with a branch a cell.
TAVIMO_VECTOR_LOOP void rangeOfCells(const float* cells, std::size_t stride, int width, int height, float noData,
                                     CellRange& range)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    constexpr float kLargest = std::numeric_limits<float>::max();
    const FloatLanes infinity = FloatLanes{} + kInfinity;
    const FloatLanes largest = FloatLanes{} + kLargest;
    const FloatLanes empty = FloatLanes{} + noData;
    const MaskLanes magnitudeBits = MaskLanes{} + std::numeric_limits<std::int32_t>::max();
    FloatLanes least = infinity;
    FloatLanes greatest = -infinity;
    std::uint64_t total = 0;
    const int wholeLanes = width / kCellLanes * kCellLanes;
    for (int row = 0; row < height; ++row) {
        const float* line = cells + static_cast<std::size_t>(row) * stride;
        MaskLanes count{}; // less one for each cell counted in the row
        for (int column = 0; column < wholeLanes; column += kCellLanes) {
            FloatLanes cell;
            std::memcpy(&cell, line + column, sizeof cell);
            const FloatLanes magnitude = reinterpret_cast<FloatLanes>(reinterpret_cast<MaskLanes>(cell) &
                                                                      magnitudeBits);
            // counted(): not no-data, and finite.
            const MaskLanes valid = (cell != empty) & (magnitude <= largest);
            const MaskLanes bits = reinterpret_cast<MaskLanes>(cell);
            const FloatLanes low = reinterpret_cast<FloatLanes>((valid & bits) |
                                                                (~valid & reinterpret_cast<MaskLanes>(infinity)));
            const FloatLanes high = reinterpret_cast<FloatLanes>((valid & bits) |
                                                                 (~valid & reinterpret_cast<MaskLanes>(-infinity)));
            const MaskLanes lower = low < least;
            const MaskLanes higher = high > greatest;
            least = reinterpret_cast<FloatLanes>((lower & reinterpret_cast<MaskLanes>(low)) |
                                                 (~lower & reinterpret_cast<MaskLanes>(least)));
            greatest = reinterpret_cast<FloatLanes>((higher & reinterpret_cast<MaskLanes>(high)) |
                                                    (~higher & reinterpret_cast<MaskLanes>(greatest)));
            count += valid;
        }
        for (int lane = 0; lane < kCellLanes; ++lane) {
            total += static_cast<std::uint64_t>(-static_cast<std::int64_t>(count[lane]));
        }
        for (int column = wholeLanes; column < width; ++column) {
            const int lane = column - wholeLanes;
            const float cell = line[column];
            const bool valid = counted(cell, noData);
            const float low = valid ? cell : kInfinity;
            const float high = valid ? cell : -kInfinity;
            least[lane] = low < least[lane] ? low : least[lane];
            greatest[lane] = high > greatest[lane] ? high : greatest[lane];
            total += valid ? 1 : 0;
        }
    }
    float low = kInfinity;
    float high = -kInfinity;
    for (int lane = 0; lane < kCellLanes; ++lane) {
        low = std::min(low, least[lane]);
        high = std::max(high, greatest[lane]);
    }
    // Exact: the least of the floats is the least of them as doubles.
    range.least = low;
    range.greatest = high;
    range.count = total;
}

// Each cell's bucket less `origin`, as bucketOf gives it; kBucketCount for a cell not counted.
// Without branches, so that the compiler vectorises it.
TAVIMO_VECTOR_LOOP void bucketsOfRow(const float* line, int width, float noData, double scale, std::int32_t origin,
                                     std::int32_t* buckets)
{
    // Beyond what a cell counted can reach (2^26), within what 32 bits hold; NaN comes out
    // as the lower bound.
    constexpr double kBound = 1 << 30;
    for (int column = 0; column < width; ++column) {
        const double scaled = static_cast<double>(line[column]) * scale; // exact
        const double held = std::min(kBound, std::max(-kBound, scaled));
        auto bucket = static_cast<std::int32_t>(held);        // towards zero,
        bucket -= static_cast<double>(bucket) > held ? 1 : 0; // then down: floor
        buckets[column] = bucket - origin;
    }
    for (int column = 0; column < width; ++column) {
        buckets[column] = counted(line[column], noData) ? buckets[column] : kBucketCount;
    }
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
    CellRange range;
    rangeOfCells(cells, stride, width, height, noData, range);
    if (range.count == 0) {
        return;
    }
    cover(range.least, range.greatest);
    const double scale = scaleOf(m_exponent);
    // The tile's buckets are within these; |bucket| < 2^26 (see bucketOf), so they fit in 32 bits.
    const auto first = static_cast<std::int32_t>(bucketOf(range.least, scale) - m_origin);
    const auto last = static_cast<std::int32_t>(bucketOf(range.greatest, scale) - m_origin);
    m_laneCounts.resize(kCountLanes * kLaneBuckets);
    m_rowBuckets.resize(static_cast<std::size_t>(width));
    std::uint64_t inLanes = 0;
    const auto foldLanes = [&] {
        for (std::int32_t bucket = first; bucket <= last; ++bucket) {
            for (int lane = 0; lane < kCountLanes; ++lane) {
                std::uint32_t& count = m_laneCounts[static_cast<std::size_t>(lane * kLaneBuckets + bucket)];
                m_counts[static_cast<std::size_t>(bucket)] += count;
                count = 0;
            }
        }
        for (int lane = 0; lane < kCountLanes; ++lane) {
            m_laneCounts[static_cast<std::size_t>(lane * kLaneBuckets + kBuckets)] = 0; // the cells not counted
        }
        inLanes = 0;
    };
    for (int row = 0; row < height; ++row) {
        const float* line = cells + static_cast<std::size_t>(row) * stride;
        bucketsOfRow(line, width, noData, scale, static_cast<std::int32_t>(m_origin), m_rowBuckets.data());
        // Neighbouring cells mostly fall into one bucket: counting them in turns into four
        // sets of counts keeps one increment from waiting for the last.
        for (int column = 0; column < width; ++column) {
            ++m_laneCounts[static_cast<std::size_t>((column % kCountLanes) * kLaneBuckets +
                                                    m_rowBuckets[static_cast<std::size_t>(column)])];
        }
        inLanes += static_cast<std::uint64_t>(width);
        if (inLanes > kLaneCountLimit) {
            foldLanes();
        }
    }
    foldLanes();
    m_count += range.count;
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
