#pragma once

// The study's decision steps around the result map: the cells its constraints leave out (rules
// the result's pass applies as it reads the criteria), and its suitability classes
// with their areas (a Byte class raster, a section of the report, a CSV table), each staged
// and moved into place with the other outputs.

#include "analysis/analysis_file.h"
#include "algebra/engine.h"
#include "algebra/exclusion_mask.h"
#include "algebra/candidate_sites.h"
#include "algebra/suitability_classes.h"
#include "files/staged_file.h"

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <vector>

namespace tavimo::study {

// One row of the area table: a class from the least suitable, then the excluded cells and the
// cells without a result (value kClassExcluded, kClassNoData; no bounds, no share of the
// studied area).
struct AreaRow {
    int value = 0;
    std::string label;
    std::optional<double> lower; // the class's lowest result; none for the first class
    std::optional<double> upper; // the class's results lie below it; none for the last
    std::uint64_t cells = 0;
    double hectares = 0;                        // of a grid in metres
    std::optional<double> percentOfStudiedArea; // none: excluded, no data, or nothing studied
    std::optional<double> percentOfGrid;        // none: an empty grid
};

// Before a cell is read: every constraint's raster lies on the criteria's grid. Throws
// AnalysisError naming the field.
void checkDecisions(const analysis::Analysis& analysis);

class StudyDecisions {
public:
    StudyDecisions(const analysis::Analysis& analysis, files::Existing existing);

    // The outputs to move into place with the others (the class raster, the area table).
    std::vector<files::StagedFile*> staged();

    // The constraints as exclusion rules, the features burnt onto the grid first. Throws
    // EngineError.
    void prepareExclusions();
    // The rules for the passes; none without constraints.
    const std::vector<algebra::ExclusionRule>& exclusions() const { return m_rules; }

    // The classes of the result at resultPath, whose statistics the pass gave, into the staged
    // class raster and table. Throws EngineError.
    void classify(const std::string& resultPath, const algebra::ResultStatistics& statistics, unsigned threads,
                  const algebra::ProgressCallback& progress);

    // The candidate sites of the result at resultPath (and its uncertainty map, when made)
    // into the staged GeoPackage. Throws EngineError.
    void findSites(const std::string& resultPath, const std::optional<std::string>& deviationPath);

    // The report's sections on the classes and their areas and on the candidate sites; empty without classes, so a study
    // without them keeps its report as it was.
    std::string reportSection() const;

    // Once committed: the class raster's attribute table, which its staging folder kept.
    void nameClasses() const;

    // Once classified: the cells of each class, the excluded ones and those without a result.
    const std::optional<algebra::ClassCounts>& areas() const { return m_counts; }
    // Once classified: the breaks between the classes.
    const std::vector<double>& breaks() const { return m_breaks; }
    // Once classified: the area table's rows, as its CSV file and the report have them; none
    // without classes.
    std::vector<AreaRow> areaRows() const;
    // The staged class raster and candidate sites, for the quicklook; none unless asked for.
    std::optional<std::string> classRasterPath() const
    {
        return m_classRaster ? std::optional<std::string>(m_classRaster->path()) : std::nullopt;
    }
    std::optional<std::string> sitesPath() const
    {
        return m_sitesFile ? std::optional<std::string>(m_sitesFile->path()) : std::nullopt;
    }
    // Once the sites are found: best first.
    const std::vector<algebra::CandidateSite>& sites() const { return m_sites; }

private:
    std::string areaTable() const;
    std::string classesSection() const;
    std::string sitesSection() const;

    const analysis::Analysis& m_analysis;
    std::list<files::StagedFile> m_scratch; // the features' rasters, never committed
    std::vector<algebra::ExclusionRule> m_rules;
    std::optional<files::StagedFile> m_classRaster;
    std::optional<files::StagedFile> m_table;
    std::vector<double> m_breaks;
    std::optional<algebra::ClassCounts> m_counts;
    std::optional<files::StagedFile> m_sitesFile;
    std::vector<algebra::CandidateSite> m_sites;
};

} // namespace tavimo::study
