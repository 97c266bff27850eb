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

// what() names the file and, where it applies, the line and column ("m.txt:3:5: ...").
class MatrixFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A square matrix of kMinCriteria to kMaxCriteria rows of positive, finite numbers.
core::Matrix ReadPreferenceMatrixFile(const std::string& path);

// The same from a stream; fileName is only used in messages.
core::Matrix ReadPreferenceMatrix(std::istream& in, const std::string& fileName);

enum class CellReading { Number, NotANumber, DivisionByZero };

// The value of one cell's text: a number strtod reads in the C locale, or a/b of two such.
// value is set only when the result is CellReading::Number; it may still be infinite, NaN,
// zero or negative.
CellReading ParseCellValue(const std::string& text, double& value);

} // namespace tavimo::cli
