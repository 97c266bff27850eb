/*
 * Turns a finished suitability result into decisions: which cells are excluded, which class each
 * cell gets, how much area each class covers and which sites qualify as candidates. The run goes
 * from the exclusion rules to the classes and then to the sites, and each step reads what the one
 * before left in the object. Rules feed the classing, the classing yields breaks and cell counts,
 * and the counts feed both the CSV table and the report. Outputs are written to staged paths that
 * the caller gets through staged(); class names are added last, at the final path.
 */
#include "study/decision_step.h"

#include "analysis/number_format.h"
#include "algebra/class_raster_file.h"
#include "algebra/exclusion_mask.h"
#include "input/printable_text.h"
#include "study/analysis_file.h"
#include "study/analysis_run.h"
#include "analysis/analysis_file.h"

#include <fstream>
#include <numeric>
#include <sstream>
#include <utility>

namespace tavimo::study {

namespace {

// Four decimals of a hectare resolve one square metre. The report's site scores and deviations are
// printed with the same number of decimals.
constexpr int kAreaDecimals = 4;

// Puts the scratch file in the result's own folder, under the result's stem: a result
// out/score.tif and "features2" give out/score.features2.tif.
std::string scratchName(const analysis::Analysis& analysis, const std::string& what)
{
    const auto& result = analysis.outputs.raster.path;
    return (result.parent_path() / (result.stem().string() + "." + what + ".tif")).string();
}

// Cell values are the label's index plus one, so the first label belongs to value 1. The excluded
// cells have a code of their own, appended after the classes. This numbering must stay the same as
// in areaRows().
std::vector<algebra::ClassRasterClass> classNames(const analysis::AnalysisClasses& classes)
{
    std::vector<algebra::ClassRasterClass> names;
    for (std::size_t k = 0; k < classes.labels.size(); ++k) {
        names.push_back({static_cast<std::uint8_t>(k + 1), classes.labels[k]});
    }
    names.push_back({algebra::kClassExcluded, "excluded"});
    return names;
}

} // namespace

// Compares each constraint raster with the first criterion's raster, which stands for the study
// grid, so there must be at least one criterion. The other two sources need no check here: a
// criterion constraint reuses a criterion's raster, and features are burnt onto that same grid
// later.
void checkDecisions(const analysis::Analysis& analysis)
{
    for (const analysis::AnalysisConstraint& constraint : analysis.constraints) {
        if (constraint.source != analysis::AnalysisConstraint::Source::Raster) {
            continue;
        }
        try {
            algebra::checkAlignment({{"criteria[0].raster", analysis.criteria.front().raster.path.string()},
                                     {constraint.raster->field, constraint.raster->path.string()}});
        } catch (const algebra::EngineError& error) {
            // The error carries two texts: the full one with the analysis file and the field, and
            // the bare reason alone.
            throw analysis::AnalysisError(analysis.fileName + ": " + constraint.raster->field + ": " + error.what(),
                                          error.what());
        }
    }
}

// A staged file exists exactly when its output was asked for, and the later steps dereference
// these optionals on that basis. The table hangs on the classes: without classes there is no table
// either.
StudyDecisions::StudyDecisions(const analysis::Analysis& analysis, files::Existing existing) : m_analysis(analysis)
{
    if (analysis.classes) {
        m_classRaster.emplace(analysis.classes->raster.path.string(), existing);
        if (analysis.classes->table) {
            m_table.emplace(analysis.classes->table->path.string(), existing);
        }
    }
    if (analysis.sites) {
        m_sitesFile.emplace(analysis.sites->file.path.string(), existing);
    }
}

// The pointers refer to members of this object, so they must not outlive it. Outputs that were not
// asked for are left out, so no pointer is null.
std::vector<files::StagedFile*> StudyDecisions::staged()
{
    std::vector<files::StagedFile*> files;
    for (auto* file : {&m_classRaster, &m_table, &m_sitesFile}) {
        if (*file) {
            files.push_back(&**file);
        }
    }
    return files;
}

// Builds one rule per constraint, in the order of the analysis. It has to run before classify(),
// which copies the rules into the classing.
void StudyDecisions::prepareExclusions()
{
    // The scratch files are staged beside the result and never committed: removed with the run.
    std::vector<algebra::ExclusionRule> rules;
    const std::string grid = m_analysis.criteria.front().raster.path.string();
    for (std::size_t i = 0; i < m_analysis.constraints.size(); ++i) {
        const analysis::AnalysisConstraint& constraint = m_analysis.constraints[i];
        algebra::ExclusionRule rule;
        switch (constraint.source) {
        case analysis::AnalysisConstraint::Source::Raster:
            rule.raster = {"", constraint.raster->path.string()};
            rule.values = constraint.values;
            rule.from = constraint.from;
            rule.to = constraint.to;
            break;
        case analysis::AnalysisConstraint::Source::Criterion:
            // The bounds are applied to the values in the criterion's raster file, not to its
            // scores.
            rule.raster = {"", m_analysis.criteria[constraint.criterion].raster.path.string()};
            rule.above = constraint.above;
            rule.below = constraint.below;
            break;
        case analysis::AnalysisConstraint::Source::Features: {
            // The constraint's index keeps the names apart: features as constraints 0 and 2 go to
            // "features0" and "features2". The staged file is held in m_scratch because the rule
            // keeps only its path, and the file is read later, during the classing.
            const files::StagedFile& burnt = m_scratch.emplace_back(
                scratchName(m_analysis, "features" + std::to_string(i)), files::Existing::Replace);
            algebra::rasteriseFeatures(
                {constraint.raster->path.string(), constraint.layer, constraint.where, constraint.buffer}, grid,
                burnt.path());
            rule.raster = {"", burnt.path()};
            // The range ends at the same buffer the features were burnt with: a buffer of 250
            // gives the range 0 to 250, a buffer of 0 gives 0 to 0.
            rule.from = 0;
            rule.to = constraint.buffer;
            break;
        }
        }
        rules.push_back(rule);
    }
    // Stored only once every rule is built, so an exception while burning features leaves m_rules
    // as it was.
    m_rules = std::move(rules);
}

// Fixes the breaks, writes the class raster to its staged path and keeps the cell counts; without
// classes it does nothing. Only the method with given breaks does without the statistics of the
// result.
void StudyDecisions::classify(const std::string& resultPath, const algebra::ResultStatistics& statistics,
                              unsigned threads, const algebra::ProgressCallback& progress,
                              std::shared_ptr<const algebra::ExcludedTiles> excludedTiles)
{
    if (!m_analysis.classes) {
        return;
    }
    const analysis::AnalysisClasses& classes = *m_analysis.classes;
    switch (classes.method) {
    case analysis::AnalysisClasses::Method::Breaks:
        // The breaks are kept in the object because the table and the report print them too. They
        // are the inner limits only, so there is one fewer than there are classes.
        m_breaks = classes.breaks;
        break;
    case analysis::AnalysisClasses::Method::EqualInterval:
        m_breaks = algebra::equalIntervalBreaks(statistics, classes.count);
        break;
    case analysis::AnalysisClasses::Method::Quantile:
        m_breaks = algebra::quantileBreaks(statistics, classes.count);
        break;
    case analysis::AnalysisClasses::Method::NaturalBreaks:
        m_breaks = algebra::naturalBreaks(statistics, classes.count);
        break;
    }
    algebra::SuitabilityClassing classing;
    classing.result = {"result", resultPath};
    classing.exclusions = m_rules;
    classing.excludedTiles = std::move(excludedTiles);
    classing.breaks = m_breaks;
    classing.labels = classes.labels;
    classing.target.path = m_classRaster->path();
    classing.target.staged = true;
    // Stored as the result is: its creation options, tiles and overviews (a lossy codec becomes
    // DEFLATE, which keeps the classes whole).
    classing.target.format = outputFormatOf(m_analysis.outputs.format);
    algebra::ExecuteOptions options;
    options.threads = threads;
    options.progress = progress;
    // The counts must be set before the table is written, since areaTable() takes its rows from
    // them. Their presence also tells the other methods that the classing took place.
    m_counts = algebra::classifySuitability(classing, options);
    if (m_table) {
        // Binary mode keeps the line ends as a single newline on every platform.
        std::ofstream table(m_table->path(), std::ios::binary);
        table << areaTable();
        // Flushing here brings out a full disk while it can still be reported; the destructor
        // would swallow it. A file that could not be opened ends here as well, since the stream
        // stays failed.
        if (!table.flush()) {
            throw algebra::EngineError("Cannot write the area table " + m_table->path() + ".",
                                       algebra::ErrorCategory::OutputUnwritable);
        }
    }
}

// The studied area is the classed cells alone; the grid adds the excluded cells and those without
// data. With classes of 600, 300 and 100 cells, 500 excluded and 500 without data, studied is 1000
// and the grid 2000, so the first class has 60 % of the studied area and 30 % of the grid.
std::vector<AreaRow> StudyDecisions::areaRows() const
{
    if (!m_counts) {
        return {}; // not classified: a study without classes
    }
    const algebra::ClassCounts& counts = *m_counts;
    const std::uint64_t studied = std::accumulate(counts.classes.begin(), counts.classes.end(), std::uint64_t{0});
    const std::uint64_t grid = studied + counts.excluded + counts.noData;
    // The cell area is taken as square metres: 400 cells of 25 are 1 hectare.
    const auto hectares = [&](std::uint64_t cells) { return static_cast<double>(cells) * counts.cellArea / 10000; };
    const auto percent = [](std::uint64_t cells, std::uint64_t of) -> std::optional<double> {
        // With every cell excluded or empty there is no studied area; the share is then left blank
        // instead of becoming 0/0.
        if (of == 0) {
            return std::nullopt;
        }
        return 100.0 * static_cast<double>(cells) / static_cast<double>(of);
    };
    std::vector<AreaRow> rows;
    for (std::size_t k = 0; k < counts.classes.size(); ++k) {
        AreaRow row;
        row.value = static_cast<int>(k + 1);
        row.label = m_analysis.classes->labels[k];
        // The outer classes are open-ended. Breaks 0.4 and 0.7 make three classes: below 0.4, from
        // 0.4 to 0.7, and from 0.7 up.
        if (k > 0) {
            row.lower = m_breaks[k - 1];
        }
        if (k + 1 < counts.classes.size()) {
            row.upper = m_breaks[k];
        }
        row.cells = counts.classes[k];
        row.hectares = hectares(row.cells);
        row.percentOfStudiedArea = percent(row.cells, studied);
        row.percentOfGrid = percent(row.cells, grid);
        rows.push_back(row);
    }
    // Excluded cells are not part of the studied area, so they have no share of it, only one of
    // the grid.
    rows.push_back({algebra::kClassExcluded, "excluded", std::nullopt, std::nullopt, counts.excluded,
                    hectares(counts.excluded), std::nullopt, percent(counts.excluded, grid)});
    rows.push_back({algebra::kClassNoData, "no data", std::nullopt, std::nullopt, counts.noData,
                    hectares(counts.noData), std::nullopt, percent(counts.noData, grid)});
    return rows;
}

// class,label,lower,upper,cells,hectares,percent_of_studied_area,percent_of_grid: one row a
// class from the least suitable (lower inclusive, upper exclusive), then the excluded cells and
// the cells without a result.
std::string StudyDecisions::areaTable() const
{
    // The breaks in full, not to the report's four decimals: a program that classes the result
    // by the table must put every cell where the class raster has it.
    const auto number = [](const std::optional<double>& value) {
        return value ? analysis::shortestText(*value) : std::string();
    };
    const auto percent = [](const std::optional<double>& value) {
        return value ? analysis::fixedText(*value, 2) : std::string();
    };
    // Quotes inside a label are doubled, so dry "A" becomes "dry ""A""", and a comma in a label
    // stays within its field.
    const auto csvText = [](const std::string& text) {
        std::string quoted = "\"";
        for (const char c : text) {
            quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
        }
        return quoted + "\"";
    };
    std::ostringstream text;
    text << "class,label,lower,upper,cells,hectares,percent_of_studied_area,percent_of_grid\n";
    for (const AreaRow& row : areaRows()) {
        // The rows of the excluded cells and the cells without a result keep their labels unquoted.
        const bool isClass = row.value != algebra::kClassExcluded && row.value != algebra::kClassNoData;
        text << row.value << ',' << (isClass ? csvText(row.label) : row.label) << ',' << number(row.lower) << ','
             << number(row.upper) << ',' << row.cells << ',' << analysis::fixedText(row.hectares, kAreaDecimals) << ','
             << percent(row.percentOfStudiedArea) << ',' << percent(row.percentOfGrid) << '\n';
    }
    return text.str();
}

// When the sites are asked for by class, classify() must have run first, because the search reads
// the class raster it wrote.
void StudyDecisions::findSites(const std::string& resultPath, const std::optional<std::string>& deviationPath)
{
    if (!m_analysis.sites) {
        return;
    }
    const analysis::AnalysisSites& asked = *m_analysis.sites;
    algebra::SiteSearch search;
    search.result = {"result", resultPath};
    if (asked.suitableClass) {
        // The staged path is used, as the class raster may not have reached its final place yet.
        search.classes = algebra::BoundRaster{"classes", m_classRaster->path()};
        search.suitableClass = static_cast<std::uint8_t>(*asked.suitableClass);
    } else {
        search.aboveScore = asked.aboveScore;
    }
    if (deviationPath) {
        search.deviation = algebra::BoundRaster{"deviation", *deviationPath};
    }
    // Hectares become square metres for the search, 2.5 giving 25000; sitesSection() divides the
    // areas it prints by the same factor.
    search.minimumArea = asked.minimumHectares * 10000;
    search.target = m_sitesFile->path();
    m_sites = algebra::findCandidateSites(search);
}

// Either part is empty when it does not apply, so the report simply gets shorter.
std::string StudyDecisions::reportSection() const
{
    return classesSection() + sitesSection();
}

std::string StudyDecisions::sitesSection() const
{
    if (!m_analysis.sites) {
        return {};
    }
    const analysis::AnalysisSites& asked = *m_analysis.sites;
    std::ostringstream text;
    text << "\nCandidate sites (" << m_sites.size() << ", "
         << (asked.suitableClass ? "class " + std::to_string(*asked.suitableClass)
                                 : "results above " + batchNumberText(*asked.aboveScore))
         << ", at least " << batchNumberText(asked.minimumHectares) << " ha)\n";
    // The first site decides whether the deviation column has a heading, while each row below
    // decides for itself. The columns line up as long as the sites all have a deviation or all
    // lack one.
    text << "Rank\tHectares\tCells\tMean\tBest"
         << (m_sites.empty() || !m_sites.front().meanDeviation ? "" : "\tMean SD") << '\n';
    for (const algebra::CandidateSite& site : m_sites) {
        text << site.rank << '\t' << analysis::fixedText(site.area / 10000, kAreaDecimals) << '\t' << site.cells << '\t'
             << analysis::fixedText(site.meanScore, kAreaDecimals) << '\t'
             << analysis::fixedText(site.bestScore, kAreaDecimals);
        if (site.meanDeviation) {
            text << '\t' << analysis::fixedText(*site.meanDeviation, kAreaDecimals);
        }
        text << '\n';
    }
    return text.str();
}

// Works from the same counts as areaRows() and must keep the same totals, or the report and the
// CSV table would disagree.
std::string StudyDecisions::classesSection() const
{
    if (!m_counts) {
        return {};
    }
    const algebra::ClassCounts& counts = *m_counts;
    const std::uint64_t studied = std::accumulate(counts.classes.begin(), counts.classes.end(), std::uint64_t{0});
    const std::uint64_t grid = studied + counts.excluded + counts.noData;
    const auto hectares = [&](std::uint64_t cells) {
        return analysis::fixedText(static_cast<double>(cells) * counts.cellArea / 10000, kAreaDecimals);
    };
    std::ostringstream text;
    text << "\nSuitability classes (" << analysis::classMethodName(m_analysis.classes->method) << ", "
         << counts.classes.size() << " classes; hectares of a grid in metres)\n";
    text << "Class\tLabel\tFrom\tBelow\tCells\tHectares\t% of studied area\n";
    for (std::size_t k = 0; k < counts.classes.size(); ++k) {
        text << k + 1 << '\t' << input::echoed(m_analysis.classes->labels[k]) << '\t'
             << (k == 0 ? std::string() : batchNumberText(m_breaks[k - 1])) << '\t'
             << (k + 1 == counts.classes.size() ? std::string() : batchNumberText(m_breaks[k])) << '\t'
             << counts.classes[k] << '\t' << hectares(counts.classes[k]) << '\t'
             << (studied == 0 ? std::string()
                              : analysis::fixedText(
                                    100.0 * static_cast<double>(counts.classes[k]) / static_cast<double>(studied), 2))
             << '\n';
    }
    // The four tabs skip Label, From and Below, so the totals stand under Cells and Hectares.
    text << "Studied\t\t\t\t" << studied << '\t' << hectares(studied) << '\n';
    text << "Excluded\t\t\t\t" << counts.excluded << '\t' << hectares(counts.excluded) << '\n';
    text << "No data\t\t\t\t" << counts.noData << '\t' << hectares(counts.noData) << '\n';
    text << "Grid\t\t\t\t" << grid << '\t' << hectares(grid) << '\n';
    return text.str();
}

// Writes to the final path, not the staged one, so it must be called after the class raster has
// been put in place. Without a completed classing there is nothing to name.
void StudyDecisions::nameClasses() const
{
    if (m_analysis.classes && m_counts) {
        algebra::writeClassNames(m_analysis.classes->raster.path.string(), classNames(*m_analysis.classes));
    }
}

} // namespace tavimo::study
