#pragma once

// An attribute condition that comes from outside the program (an analysis file's "where"),
// parsed by OGR's own expression grammar and evaluated here, feature by feature. A driver's
// attribute filter (OGRLayer::SetAttributeFilter) may hand the text to its database as SQL
// (GeoPackage and SpatiaLite do), where text from a file has no place: this never does.

#include <memory>
#include <string>

class OGRFeature;
class OGRFeatureQuery;
class OGRLayer;

namespace tavimo::gdal {

class FeatureCondition {
public:
    // Compiles where against the layer's fields; an empty where matches every feature.
    // Check compiled() before use: GDAL's reason for a refusal is its last error.
    FeatureCondition(OGRLayer& layer, const std::string& where);
    ~FeatureCondition();
    FeatureCondition(const FeatureCondition&) = delete;
    FeatureCondition& operator=(const FeatureCondition&) = delete;

    bool compiled() const { return m_compiled; }
    bool matches(OGRFeature& feature) const;

private:
    std::unique_ptr<OGRFeatureQuery> m_query; // empty: every feature matches
    bool m_compiled = true;
};

} // namespace tavimo::gdal
