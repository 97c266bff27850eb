/*
 * Builds the report lines that tell how criterion scores came about. A first pass over the
 * criteria decides whether there is a section at all; a second writes a tab-separated line for
 * each, joining the description of its source with that of its scoring. It only reads the Analysis
 * and returns text, which the caller adds to the report.
 */
#include "analysis/preparation_report.h"

#include "analysis/criterion_fields.h"
#include "analysis/criterion_scoring.h"

namespace tavimo::analysis {

namespace {

const char* const kLineEnd = "\r\n"; // as the rest of the report

// A path may hold what would split the report's columns or lines.
std::string inOneColumn(std::string text)
{
    // Each character is replaced singly, so a CR LF pair becomes two spaces and the length stays
    // the same.
    for (char& c : text) {
        if (c == '\t' || c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return text;
}

// What the criterion's cells are before they are scored.
std::string sourceDescription(const AnalysisCriterion& criterion)
{
    std::string text;
    switch (criterion.source) {
    case CriterionSource::Slope:
        text = std::string("slope in ") + (criterion.slopeInPercent ? "percent" : "degrees") +
               " (GDAL DEM processing, Horn, edges computed), " + criterion.resample.value_or("bilinear") +
               " onto the study grid";
        break;
    case CriterionSource::Distance:
        text = "distance in georeferenced units (GDAL rasterising all touched cells, GDAL proximity)";
        if (criterion.layer) {
            text += ", layer " + inOneColumn(*criterion.layer);
        }
        if (criterion.where) {
            text += ", where " + inOneColumn(*criterion.where);
        }
        break;
    case CriterionSource::Raster:
        // Without resampling the text stays empty, which the caller takes as having nothing to say
        // about the source.
        if (criterion.resample) {
            text = *criterion.resample + " onto the study grid (GDAL warp)";
        }
        break;
    }
    return text;
}

} // namespace

std::string preparationReportSection(const Analysis& analysis)
{
    bool anyPrepared = false;
    for (const auto& criterion : analysis.criteria) {
        anyPrepared = anyPrepared || isPrepared(criterion);
    }
    if (!anyPrepared) {
        return {};
    }
    // The leading line end makes the blank line that separates this section from the one before.
    std::string section = std::string(kLineEnd) + "[criteria preparation]" + kLineEnd;
    // Once one criterion is prepared, the others are listed as well, with "as read" if neither
    // source nor scoring has a description.
    for (const auto& criterion : analysis.criteria) {
        std::string how = sourceDescription(criterion);
        if (criterion.scoring) {
            how += (how.empty() ? "" : "; ") + scoringDescription(*criterion.scoring);
        }
        section += criterion.descriptor + "\t" + inOneColumn(criterion.raster.text) + "\t" +
                   (how.empty() ? std::string("as read") : how) + kLineEnd;
    }
    return section;
}

} // namespace tavimo::analysis
