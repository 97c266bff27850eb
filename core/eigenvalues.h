#pragma once

// All eigenvalues, real and complex, of a general real square matrix: balancing by powers
// of 2, reduction to upper Hessenberg form, and the shifted double-step QR iteration, in the
// classic dense forms known as BALANC, ELMHES and HQR, with this system's own details (no
// permutation phase, a fixed convergence tolerance, results unsorted).

#include "core/numeric.h"

namespace tavimo::core {

// The tolerance of both convergence tests of the QR iteration: a fixed value close to, but
// not equal to, 2^-23. Relative to the size of the neighbouring diagonal elements.
inline constexpr double kEigenvalueTolerance = 1.192093e-07;

// The double-steps allowed per eigenvalue (or pair) before giving up.
inline constexpr Int16 kMaxDoubleSteps = 30;

// a: on entry the square matrix (0..n-1 in both dimensions); on exit the final state of the
// iteration, of no further use. wr, wi: allocated by the caller with n elements; on exit
// eigenvalue k is wr(k) + i*wi(k), stored where it was isolated (from the bottom of the
// matrix upwards), unsorted; a complex pair holds -|im| at its lower index.
// Returns STATUS_NO_CONVERGENCE when 30 double-steps did not isolate the next eigenvalue;
// then the slots not reached keep what they held on entry.
Int16 EigenValues(Matrix& a, Vector& wr, Vector& wi);

// Balances rows 0..n-1 against columns in place by powers of 2 (exact scalings), repeating
// passes until one scales nothing. Eigenvalues are unchanged.
void BalanceMatrix(Matrix& a, Int16 n);

// Reduces a to upper Hessenberg form by elimination with row and column interchanges; on
// exit everything below the subdiagonal is exactly 0.
void ReduceToHessenberg(Matrix& a, Int16 n);

// Shifted double-step QR on the upper Hessenberg matrix a, whose order is wr's size.
Int16 HessenbergEigenvalues(Matrix& a, Vector& wr, Vector& wi);

} // namespace tavimo::core
