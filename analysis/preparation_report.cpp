#include "analysis/preparation_report.h"

#include "analysis/criterion_scoring.h"

namespace tavimo::analysis {

namespace {

const char* const kLineEnd = "\r\n"; // as the rest of the report

// A path may hold what would split the report's columns or lines.
std::string inOneColumn(std::string text)
{
    for (char& c : text) {
        if (c == '\t' || c == '\r' || c == '\n') {
            c = ' ';
        }
    }
    return text;
}

} // namespace

std::string preparationReportSection(const Analysis& analysis)
{
    bool anyPrepared = false;
    for (const auto& criterion : analysis.criteria) {
        anyPrepared = anyPrepared || criterion.scoring.has_value();
    }
    if (!anyPrepared) {
        return {};
    }
    std::string section = std::string(kLineEnd) + "[criteria preparation]" + kLineEnd;
    for (const auto& criterion : analysis.criteria) {
        section += criterion.descriptor + "\t" + inOneColumn(criterion.raster.text) + "\t" +
                   (criterion.scoring ? scoringDescription(*criterion.scoring) : std::string("as read")) + kLineEnd;
    }
    return section;
}

} // namespace tavimo::analysis
