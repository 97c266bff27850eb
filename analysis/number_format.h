#pragma once

// Number texts of the batch outputs, always with "." whatever the locale (shortestText,
// the shortest text that reads back to the same double, is in judgement_value.h).

#include "analysis/judgement_value.h"

#include <string>

namespace tavimo::analysis {

// Fixed-point with the given number of decimals, correctly rounded ("0.1220"). A value that
// rounds to zero is written without a minus sign.
std::string fixedText(double value, int decimals);

} // namespace tavimo::analysis
