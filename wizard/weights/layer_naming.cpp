/*
 * Picks a layer name that continues the numbering already found in a map. GetUniqueLayerName
 * collects the layer names and hands them to UniqueLayerName, which works on plain strings and
 * needs no host. Gaps are not filled: "ahpResult1" and "ahpResult4" lead to "ahpResult5".
 */
#include "wizard/weights/layer_naming.h"

#include "ui/message_box.h"
#include "ui/number_text.h"
#include "wizard/weights/focus_map.h"

#include <cmath>
#include <cstdint>
#include <exception>

namespace tavimo::wizard {

namespace {
// Numbers at or beyond this are not counted on: one more must still be a whole number.
constexpr double kLargestLayerNumber = 9007199254740992.0; // 2^53
} // namespace

std::string UniqueLayerName(const std::string& base, const std::vector<std::string>& layerNames,
                            const QLocale& locale)
{
    // Lengths count characters, not bytes of the UTF-8 text.
    const QString baseText = QString::fromStdString(base);
    // Starting at 0 keeps negative numbers from counting: a remainder read as -3 still leads to
    // base followed by "1".
    std::int64_t largest = 0;
    for (const std::string& layerName : layerNames) {
        const QString name = QString::fromStdString(layerName);
        // A name equal to base carries no number, so it does not raise the count.
        if (!name.contains(baseText) || name.size() == baseText.size()) {
            continue;
        }
        const auto number = ui::ReadRegionalNumber(name.mid(baseText.size()), locale);
        if (!number) {
            continue;
        }
        const double rounded = std::nearbyint(*number); // halves to even
        // The bound also keeps the cast to int64_t and the + 1 below from overflowing.
        if (std::fabs(rounded) >= kLargestLayerNumber) {
            continue;
        }
        largest = std::max(largest, static_cast<std::int64_t>(rounded));
    }
    return base + std::to_string(largest + 1);
}

std::string GetUniqueLayerName(const std::string& base,
                               const std::shared_ptr<host::IApplication>& pApp)
{
    try {
        const auto map = FocusMapOf(pApp);
        std::vector<std::string> names;
        const std::int32_t count = map->layerCount();
        for (std::int32_t i = 0; i < count; ++i) {
            names.push_back(map->layer(i)->name());
        }
        return UniqueLayerName(base, names, ui::RegionalLocale());
    } catch (const std::exception& failure) {
        ui::MsgBox(QStringLiteral("Failed in Creating duplicated layer name:") +
                   QString::fromStdString(failure.what()));
        // The caller still gets a usable name, though it may repeat one already in the map.
        return base;
    }
}

} // namespace tavimo::wizard
