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

// How a number is written in the report.
using NumberFormatter = std::function<std::string(double)>;

// Reports are files that scripts read: every path (the wizard, `tavimo run`, Processing)
// writes their numbers with "." whatever the user's locale, rounded to four decimals as the
// dialogs show them (analysis/number_text.h); only the dialogs speak the regional format.
std::string reportNumberText(double value);

// The grid's texts as the report writes them: each judgement cell that reads as a number or
// a fraction in locale (the format the analyst typed it in) with "." for its decimal
// separator; the headers as they stand. In a locale that writes "." nothing changes.
GridTexts reportGridTexts(const PreferenceGrid& grid, const QLocale& locale);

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
