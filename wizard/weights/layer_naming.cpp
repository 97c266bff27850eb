/*
 * Finds a layer name not yet used in the focus map by collecting the names of its layers and
 * passing them to the naming rule in analysis.
 */
#include "wizard/weights/layer_naming.h"

#include "analysis/number_text.h"
#include "analysis/result_naming.h"
#include "ui/message_box.h"
#include "wizard/weights/focus_map.h"

#include <QCoreApplication>

#include <cstdint>
#include <exception>
#include <vector>

namespace tavimo::wizard {

std::string GetUniqueLayerName(const std::string& base, const std::shared_ptr<host::IApplication>& pApp)
{
    try {
        const auto map = focusMapOf(pApp);
        // Layers of every kind are collected, not just rasters, since any of them can occupy a
        // name.
        std::vector<std::string> names;
        const std::int32_t count = map->layerCount();
        for (std::int32_t i = 0; i < count; ++i) {
            names.push_back(map->layer(i)->name());
        }
        return analysis::uniqueLayerName(base, names, analysis::regionalLocale());
    } catch (const std::exception& failure) {
        ui::msgBox(QCoreApplication::translate("frm_ahpCritWeights", "Failed in Creating duplicated layer name:") +
                   QString::fromStdString(failure.what()));
        // This name may already be taken. The result map code copes, because a base without digits
        // makes it start numbering at 1.
        return base;
    }
}

} // namespace tavimo::wizard
