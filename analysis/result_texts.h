#pragma once

// The AHP result as the dialogs show it, every number as number text (analysis/number_text.h).
// result holds 3n + 1 values: eigenvalues, principal eigenvector, weights, CR.

#include "core/numeric.h"
#include "state/criterion_record.h"

#include <QLocale>
#include <QString>

#include <vector>

namespace tavimo::analysis {

// One line per criterion, "<descriptor>: <weight>", each ended by CR LF (the last too).
QString weightsText(const std::vector<state::CriterionRecord>& criteria, const core::Vector& result,
                    const QLocale& locale);

// "CR: " and the consistency ratio (the last element).
QString consistencyRatioCaption(const core::Vector& result, const QLocale& locale);

// The details window's text: the four sections, no blank lines, CR LF line breaks and none
// after the final CR value.
QString resultsDetailsText(int n, const core::Vector& result, const QLocale& locale);

} // namespace tavimo::analysis
