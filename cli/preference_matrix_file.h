#pragma once

// Reads a pairwise preference matrix from a text file: one row per line, cells separated by
// commas, semicolons, tabs or spaces, each a number in the C locale's notation or a fraction
// a/b; blank lines and lines starting with # are ignored.

#include "core/numeric.h"

#include <iosfwd>
#include <stdexcept>
#include <string>

namespace tavimo::cli {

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

// what() names the file and, where it applies, the line and column ("m.txt:3:5: ...").
class MatrixFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A square matrix of kMinCriteria to kMaxCriteria rows of numbers on Saaty's scale. The
// file is read only when it is a regular UTF-8 text file of at most input::kTextFileLimit
// bytes.
core::Matrix readPreferenceMatrixFile(const std::string& path);

// The same from a stream; fileName is only used in messages.
core::Matrix ReadPreferenceMatrix(std::istream& in, const std::string& fileName);

enum class CellReading { Number, NotANumber, DivisionByZero };

// The value of one cell's text: a decimal number strtod reads in the C locale (not the
// hexadecimal ones it also takes), or a/b of two such.
// value is set only when the result is CellReading::Number; it may still be infinite, NaN,
// zero or negative.
CellReading parseCellValue(const std::string& text, double& value);

} // namespace tavimo::cli
