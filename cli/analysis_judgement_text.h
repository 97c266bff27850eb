#pragma once

// Judgement values as an analysis file and the preference grid write them, in the batch
// number format: "." as decimal separator whatever the user's locale, so that an analysis
// file means the same on every machine.

#include <optional>
#include <string>
#include <string_view>

namespace tavimo::cli {

// A decimal number (with an optional exponent) or a fraction "a/b" of two such numbers;
// blanks around the text and around the slash are allowed. Empty when the text is not one.
// The value may be zero, negative or not finite: judging it is the caller's business.
std::optional<double> readJudgementText(std::string_view text);

// The shortest text that reads back to exactly this double ("3", "0.3333", "1e-05").
std::string shortestText(double value);

} // namespace tavimo::cli
