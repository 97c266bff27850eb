/*
 * Keeps a histogram as four text items in a band's metadata and reads it back. Writing and reading
 * share the item names and the "|" format of the counts, so a change to one side must be made to
 * the other. Reading trusts no item by itself: each must parse completely and the number of counts
 * must equal the stored bucket number, otherwise no histogram is returned.
 */
#include "algebra/stored_histogram.h"

#include "algebra/gdal_support.h"

#include <gdal_priv.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace tavimo::algebra {

namespace {

constexpr const char* kLow = "STATISTICS_HISTOMIN";
constexpr const char* kHigh = "STATISTICS_HISTOMAX";
constexpr const char* kBuckets = "STATISTICS_HISTONUMBINS";
constexpr const char* kCounts = "STATISTICS_HISTOBINVALUES";

// The shortest text that reads back as the same double, so the ends of the range survive storing
// unchanged.
std::string exactText(double value)
{
    char text[64];
    const auto written = std::to_chars(text, text + sizeof text, value);
    return std::string(text, written.ptr);
}

// The whole text has to be the number: "12x" and an empty text both give nothing.
template <typename Number>
std::optional<Number> numberOf(std::string_view text)
{
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

// A missing item becomes an empty view, which numberOf turns down. The view borrows the band's
// string, so use it before the metadata changes.
std::string_view itemOf(GDALRasterBand& band, const char* name)
{
    const char* value = band.GetMetadataItem(name);
    return value ? std::string_view(value) : std::string_view();
}

} // namespace

void storeHistogram(GDALRasterBand& band, const ValueHistogram& histogram)
{
    // The counts as these drivers write them: each followed by "|".
    std::string counts;
    for (const std::uint64_t count : histogram.counts) {
        counts += std::to_string(count);
        counts += '|';
    }
    resetGdalError();
    // The chain stops at the first item that cannot be set; those set before it stay on the band.
    if (band.SetMetadataItem(kLow, exactText(histogram.low).c_str()) != CE_None ||
        band.SetMetadataItem(kHigh, exactText(histogram.high).c_str()) != CE_None ||
        band.SetMetadataItem(kBuckets, std::to_string(histogram.counts.size()).c_str()) != CE_None ||
        band.SetMetadataItem(kCounts, counts.c_str()) != CE_None) {
        throwGdalFailure("Storing the histogram of the output file", ErrorCategory::OutputUnwritable);
    }
}

std::optional<ValueHistogram> storedHistogram(GDALRasterBand& band)
{
    const auto low = numberOf<double>(itemOf(band, kLow));
    const auto high = numberOf<double>(itemOf(band, kHigh));
    const auto buckets = numberOf<std::size_t>(itemOf(band, kBuckets));
    // from_chars also reads "inf" and "nan", hence the finite tests. Equal ends are accepted.
    if (!low || !high || !buckets || *buckets == 0 || !std::isfinite(*low) || !std::isfinite(*high) ||
        !(*high >= *low)) {
        return std::nullopt;
    }
    ValueHistogram histogram;
    histogram.low = *low;
    histogram.high = *high;
    std::string_view counts = itemOf(band, kCounts);
    while (!counts.empty()) {
        // The last "|" may be absent: "3|0|5|" and "3|0|5" both give 3, 0, 5, while the empty
        // field in "3||5" rejects the whole histogram.
        const std::size_t end = counts.find('|');
        const auto count = numberOf<std::uint64_t>(counts.substr(0, end));
        if (!count) {
            return std::nullopt;
        }
        histogram.counts.push_back(*count);
        counts.remove_prefix(end == std::string_view::npos ? counts.size() : end + 1);
    }
    // This also catches a missing counts item, which leaves no counts against a bucket number of
    // at least 1.
    if (histogram.counts.size() != *buckets) {
        return std::nullopt;
    }
    return histogram;
}

} // namespace tavimo::algebra
