#pragma once

// The decision parameters of the Processing algorithms (the cells left out, the combination
// method, the classes and the sites) as the analysis file writes them: turned into its
// "constraints", "combine", "classes" and "sites" and read by its own reader, so that every
// check is the one `tavimo run` makes. A refusal names the parameter its field came from.
// Plain values here, no QGIS: the JSON library and QGIS's copy of its declarations do not mix.

#include "analysis/analysis_file.h"
#include "study/map_classification.h"

#include <QString>

#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace tavimo::qgis::processing {

// The reader's fault, and the name of the parameter whose field it is about (empty when it is
// about none of them).
class ParameterRefusal : public std::runtime_error {
public:
    ParameterRefusal(const analysis::AnalysisError& error, QString parameter)
        : std::runtime_error(error.what()),
          m_fault(error.fault()),
          m_parameter(std::move(parameter))
    {
    }
    const std::string& fault() const { return m_fault; }
    const QString& parameter() const { return m_parameter; }

private:
    std::string m_fault;
    QString m_parameter;
};

// Text typed into a parameter as is; a list "1, 4, 7" is split at its commas.
struct ExclusionValues {
    std::optional<std::string> raster;          // EXCLUDE_RASTER's file
    std::optional<QString> values;              // EXCLUDE_VALUES
    std::optional<double> from, to;             // EXCLUDE_FROM, EXCLUDE_TO
    std::optional<std::string> features, layer; // EXCLUDE_FEATURES: the file and its layer
    std::optional<QString> where;               // EXCLUDE_WHERE
    std::optional<double> buffer;               // EXCLUDE_BUFFER
    std::optional<QString> criterion;           // EXCLUDE_CRITERION
    std::optional<double> above, below;         // EXCLUDE_ABOVE, EXCLUDE_BELOW
};

struct CombinationValues {
    int choice = 0; // COMBINE: weighted sum, weighted product, OWA, TOPSIS
    std::optional<double> alpha, orness;
};

struct ClassValues {
    int method = 0;                // CLASS_METHOD: given breaks, equal intervals, quantiles, natural breaks
    std::optional<QString> breaks; // BREAKS
    std::int64_t count = 0;        // CLASS_COUNT
    std::optional<QString> labels; // LABELS
    std::string raster;            // OUTPUT
};

struct SiteValues {
    int of = 0;                                // SITES_OF: the best class, one class, above a score
    std::optional<std::int64_t> suitableClass; // SITES_CLASS
    std::optional<double> above;               // SITES_ABOVE
    std::optional<double> minimumHectares;     // MINIMUM_HECTARES
    std::string file;                          // the GeoPackage to write
};

// The analysis's constraints and combination from the values, over its own criteria; an
// analysis without exclusions and with the weighted sum is left as it is. Throws
// ParameterRefusal.
void readOverlayDecisions(analysis::Analysis& analysis, const ExclusionValues& exclusions,
                          const CombinationValues& combination, const std::string& label);

// The decisions on the map at mapFile (band 1). Throws ParameterRefusal.
study::MapDecisions readMapDecisions(const std::string& mapFile, const ExclusionValues& exclusions,
                                     const ClassValues& classes, const std::optional<SiteValues>& sites,
                                     const std::string& label);

} // namespace tavimo::qgis::processing
