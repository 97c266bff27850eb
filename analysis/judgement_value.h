#pragma once

// A judgement as the files of the analyst hold it (the analysis file, a matrix file): its
// text read in the C locale's notation, Saaty's scale it must lie on, and how many criteria
// one analysis compares.

#include <string>

namespace tavimo::analysis {

inline constexpr int kMinCriteria = 2;
inline constexpr int kMaxCriteria = 20;

// Saaty's scale runs from 1/9 to 9. A reciprocal written with two decimals (0.11 for 1/9)
// still counts as on the scale; anything further out is not a judgement of this method and
// drives the eigenvector to negative weights.
inline constexpr double kScaleHighest = 9;
inline constexpr double kScaleLowest = 0.11;
inline bool isOnSaatyScale(double value)
{
    return value >= kScaleLowest && value <= kScaleHighest;
}

enum class CellReading { Number, NotANumber, DivisionByZero };

// The value of one cell's text: a decimal number strtod reads in the C locale (not the
// hexadecimal ones it also takes), or a/b of two such.
// value is set only when the result is CellReading::Number; it may still be infinite, NaN,
// zero or negative.
CellReading parseCellValue(const std::string& text, double& value);

// The shortest text that reads back to the same double ("0.1", "3.0000000000000004", "1e-16").
std::string shortestText(double value);

} // namespace tavimo::analysis
