#pragma once

// Candidate sites: the connected regions of suitable cells (those of one class of the class
// raster, or those whose result is above a score) of at least a minimum area, as polygons
// that GDAL's polygoniser draws along the cells' edges (cells joined across their sides, not
// their corners), each with its area, mean and best result and, with an uncertainty map, the
// mean standard deviation of its cells; ranked by their mean result, best first, in a
// GeoPackage layer "sites".

#include "algebra/engine.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tavimo::algebra {

struct SiteSearch {
    BoundRaster result;                   // the suitability map
    std::optional<BoundRaster> classes;   // with suitableClass: the class raster
    std::uint8_t suitableClass = 0;       //   the class whose cells are suitable
    std::optional<double> aboveScore;     // or: the results strictly above this are suitable
    std::optional<BoundRaster> deviation; // the uncertainty map, for each site's mean deviation
    double minimumArea = 0;               // in the grid's units squared (m²)
    std::string target;                   // the GeoPackage to write; refused if it exists
};

struct CandidateSite {
    int rank = 0;    // 1: the best
    double area = 0; // the grid's units squared
    std::uint64_t cells = 0;
    double meanScore = 0;
    double bestScore = 0;
    std::optional<double> meanDeviation;
};

// Throws EngineError naming what to change; nothing is left at target then.
std::vector<CandidateSite> findCandidateSites(const SiteSearch& search);

} // namespace tavimo::algebra
