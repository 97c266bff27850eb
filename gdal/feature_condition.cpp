/*
 * Compiles a condition once against a layer's fields, then evaluates it for single features.
 */
#include "gdal/feature_condition.h"

#include <ogr_feature.h>
#include <ogrsf_frmts.h>

namespace tavimo::gdal {

FeatureCondition::FeatureCondition(OGRLayer& layer, const std::string& where)
{
    if (where.empty()) {
        return;
    }
    m_query = std::make_unique<OGRFeatureQuery>();
    m_compiled = m_query->Compile(layer.GetLayerDefn(), where.c_str()) == OGRERR_NONE;
}

// Defined here because unique_ptr needs the complete OGRFeatureQuery, which the header only
// declares.
FeatureCondition::~FeatureCondition() = default;

bool FeatureCondition::matches(OGRFeature& feature) const
{
    return !m_query || m_query->Evaluate(&feature) != FALSE;
}

} // namespace tavimo::gdal
