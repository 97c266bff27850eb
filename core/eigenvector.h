#pragma once

// The eigenvector of a known real eigenvalue, by a direct solve rather than an iteration:
// in (A - lambda*I)x = 0 one component is fixed to 1, its equation set aside, and the other
// n-1 equations solved in the least-squares sense through the singular value decomposition.
// A candidate counts only if all n equations hold to an absolute residual below 1e-06; the
// components 0, 1, ..., n-1 are tried in turn as the fixed one.

#include "core/numeric.h"

namespace tavimo::core {

// Used twice: as the relative cut-off for singular values, and as the absolute bound on every
// residual of the unnormalised candidate.
inline constexpr double kEigenvectorTolerance = 1e-06;

// a: n x n, n >= 2, not changed. x: sized 0..n-1 by the caller.
// STATUS_OK: x is the eigenvector of lambda with Euclidean length 1 and x(0) >= 0.
// STATUS_NO_CONVERGENCE: no attempt passed; x is not normalised and holds the raw candidate
// of the last attempt whose decomposition converged (its fixed component 1.0), or the
// caller's values if none did.
Int16 PrincipalEigenvector(const Matrix& a, double lambda, Vector& x);

// b becomes a copy of a with lambda subtracted from the diagonal.
void ShiftDiagonal(const Matrix& a, Matrix& b, double lambda);

// Fixes x(k) = 1 and solves the other hi equations of b*x = 0 (b is lo..hi square) for the
// other components. Returns the decomposition's status; on failure x is not touched.
Int16 SolveWithFixedComponent(const Matrix& b, Int16 lo, Int16 hi, Int16 k, double tol, Vector& x);

// Every w(lo..hi) strictly below tol times the largest of them becomes exactly 0.
void ZeroSmallSingularValues(Vector& w, Int16 lo, Int16 hi, double tol);

// y = V * diag(1/w) * U^T * b, leaving out zero singular values: the least-squares solution
// of smallest length. m is the last row index, n the last column index (not one past it).
void SvdBackSubstitute(const Matrix& u, const Vector& w, const Matrix& v, const Vector& b, Vector& y, Int16 lo, Int16 m,
                       Int16 n);

// True when every equation lo..hi of b*x holds to an absolute residual below tol.
bool ResidualIsSmall(const Matrix& b, const Vector& x, Int16 lo, Int16 hi, double tol);

// True exactly when |r(i)| < tol for every element (a residual equal to tol fails).
bool AllBelowTolerance(const Vector& r, double tol);

// Scales x to Euclidean length 1 with x(0) >= 0; zero components stay zero, an all-zero
// vector stays as it is.
void NormalizeEigenvector(Vector& x);

} // namespace tavimo::core
