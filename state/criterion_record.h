#pragma once

#include <cstdint>
#include <string>

namespace tavimo::state {

// One criterion of the analysis, as step 1 commits it. The spare fields of the original
// record were never read or written by anything and are left out.
struct CriterionRecord {
    std::int16_t index = 0; // the record's own position in criteriaList
    std::string descriptor; // display name: labels the criterion's row, column and weight
    std::string layerName;  // the map layer that supplies the criterion's raster
};

} // namespace tavimo::state
