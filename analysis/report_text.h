#pragma once

// The plain-text report of an analysis: the criteria with their layers, the preference grid
// as shown, and the AHP results. Plain functions over data, usable without a QApplication.

#include "analysis/preference_grid.h"
#include "core/numeric.h"
#include "state/criterion_record.h"

#include <functional>
#include <string>
#include <vector>

namespace tavimo::analysis {

// How a number is written in the report (number text in the user's locale).
using NumberFormatter = std::function<std::string(double)>;

// The report's text, UTF-8, every line ended by CR LF:
//
//   [Criteria & LayerSource (clsfd.)]
//   <descriptor> TAB <layerName>                  one line per criterion
//
//   [Preference Matrix]
//   <cell> TAB <cell> ... (no TAB at the end)     one line per grid row, header row first
//
//   [*****AHP results*****]
//   [Eigenvalues]                                 n lines
//
//   [Eigenvector of largest Eigenvalue]           n lines
//
//   [criteria weights]
//   <weight> TAB (<descriptor>)                   n lines
//
//   [consistency ratio CR]
//   <CR>
//   (Revision of preference values is recommended if CR > 0.1)
std::string formatReport(const std::vector<state::CriterionRecord>& criteria, const GridTexts& grid,
                         const core::Vector& ahpResult, const NumberFormatter& numberText);

} // namespace tavimo::analysis
