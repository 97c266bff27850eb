#pragma once

// How the batch outputs (`tavimo weights`, `tavimo run`, the Processing algorithms) show
// consistency guidance and the eigenvector's accuracy.

#include "analysis/consistency_guidance.h"
#include "analysis/group_report.h"

#include <iosfwd>
#include <string>
#include <vector>

namespace tavimo::analysis {

// The lines a summary adds when CR is above the limit: the suggested single changes, then the
// sequence of changes when no single one reaches the limit. names: one per criterion.
void writeGuidanceSummary(const analysis::ConsistencyGuidance& guidance, const std::vector<std::string>& names,
                          std::ostream& out);

// The one line a summary adds when a printed weight may be wrong (weights_accuracy.h): nothing
// when the eigenvector missed its accuracy test by rounding alone.
void writeEigenvectorNotice(bool weightsInDoubt, std::ostream& out);

// "\"suggestions\": [...],\n  \"sequence\": [...]": objects with "row" and "col" (criterion
// numbers from 1), "from", "to" and "cr", in full precision; indent before each list.
void writeGuidanceJson(const analysis::ConsistencyGuidance& guidance, const std::string& indent, std::ostream& out);

// A group's lines: each person's CR and compatibility with the group, then the group's
// consensus figure; nothing for one person's judgements.
void writePeopleSummary(const std::vector<analysis::PersonResult>& people, std::ostream& out);

// The criteria of a matrix file: "Criterion 1", "Criterion 2", ...
std::vector<std::string> numberedCriteria(int count);

} // namespace tavimo::analysis
