#pragma once

// Singular value decomposition A = U * diag(w) * V^T of a real matrix with at least as many
// rows as columns, by the Golub-Reinsch method: Householder reduction to bidiagonal form,
// accumulation of the right- and then the left-hand transformations, and diagonalisation by
// implicitly shifted QR sweeps of plane rotations.

#include "core/numeric.h"

namespace tavimo::core {

// Sweeps allowed per singular value before giving up.
inline constexpr Int16 kMaxSvdSweeps = 30;

// a: on entry A, rows lo..m and columns lo..n-1 (note: m is the last row index, n is one
// past the last column index); on exit U, with orthonormal columns.
// w: sized by the caller to cover lo..n-1; on exit w(i) >= 0 is the singular value of
// column i of U and of V, where it converged: not sorted.
// v: sized by the caller to cover lo..n-1 in both indices; on exit V itself (not V^T).
// Returns STATUS_NO_CONVERGENCE when a singular value had not converged when its 30th sweep
// would start; a, w and v then hold partial results that must not be used.
Int16 SvdDecompose(Matrix& a, Int16 lo, Int16 m, Int16 n, Vector& w, Matrix& v);

// sqrt(a^2 + b^2) without destructive overflow or underflow.
double Hypotenuse(double a, double b);

// +1 when x >= 0 (zero included), -1 otherwise.
Int16 UnitSign(double x);

// a when a >= b, otherwise b.
double MaxOf(double a, double b);

} // namespace tavimo::core
