#include "analysis/result_naming.h"

#include "analysis/number_text.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tavimo::analysis {

namespace {
// Numbers at or beyond this are not counted on: one more must still be a whole number.
constexpr double kLargestLayerNumber = 9007199254740992.0; // 2^53
} // namespace

std::string uniqueLayerName(const std::string& base, const std::vector<std::string>& layerNames, const QLocale& locale)
{
    // Lengths count characters, not bytes of the UTF-8 text.
    const QString baseText = QString::fromStdString(base);
    std::int64_t largest = 0;
    for (const std::string& layerName : layerNames) {
        const QString name = QString::fromStdString(layerName);
        if (!name.contains(baseText) || name.size() == baseText.size()) {
            continue;
        }
        const auto number = readRegionalNumber(name.mid(baseText.size()), locale);
        if (!number) {
            continue;
        }
        const double rounded = std::nearbyint(*number); // halves to even
        if (std::fabs(rounded) >= kLargestLayerNumber) {
            continue;
        }
        largest = std::max(largest, static_cast<std::int64_t>(rounded));
    }
    return base + std::to_string(largest + 1);
}

} // namespace tavimo::analysis
