#pragma once

// Reads a pairwise preference matrix from a text file: one row per line, cells separated by
// commas, semicolons, tabs or spaces, each a number in the C locale's notation or a fraction
// a/b; blank lines and lines starting with # are ignored.

#include "analysis/judgement_value.h"
#include "core/numeric.h"

#include <iosfwd>
#include <stdexcept>
#include <string>

namespace tavimo::analysis {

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

} // namespace tavimo::analysis
