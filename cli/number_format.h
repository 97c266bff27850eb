#pragma once

// Number texts of the command line, always with "." whatever the locale.

#include "analysis/judgement_value.h"

#include <string>

namespace tavimo::cli {

// The shortest text that reads back to the same double ("0.1", "3.0000000000000004", "1e-16").
using analysis::shortestText;

// Fixed-point with the given number of decimals, correctly rounded ("0.1220"). A value that
// rounds to zero is written without a minus sign.
std::string fixedText(double value, int decimals);

} // namespace tavimo::cli
