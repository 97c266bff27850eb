#pragma once

// The entry point of the numerical core: AHP weights and the consistency ratio of a pairwise
// preference matrix (Saaty's Analytic Hierarchy Process).

#include "core/numeric.h"

#include <stdexcept>

namespace tavimo::core {

// The eigenvalues of the preference matrix could not be computed, so there are no weights.
class ConvergenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Where the AHP result vector for n criteria (3n + 1 elements) keeps criterion i's values;
// eigenvalue i is at index i.
inline constexpr int eigenvectorIndex(int n, int i)
{
    return n + i;
}
inline constexpr int weightIndex(int n, int i)
{
    return 2 * n + i;
}
inline constexpr int consistencyRatioIndex(int n)
{
    return 3 * n;
}

// prefMatrix: n x n, element (i, j) how strongly criterion i is preferred to criterion j;
// consumed as work space (undefined afterwards).
// result: re-allocated to 3n + 1 elements: the real parts of the eigenvalues at 0..n-1 (in the
// order they were isolated, unsorted), the principal eigenvector at n..2n-1, the weights (the
// eigenvector over its sum, all 0 when that sum is 0) at 2n..3n-1, and CR at 3n.
// eigenvectorStatus: STATUS_OK when the eigenvector passed its residual test; otherwise the
// eigenvector slots hold the routine's unnormalised candidate and the weights come from it.
// Throws std::invalid_argument for an order below 2, ConvergenceError when the eigenvalues do
// not converge, ArithmeticError and IndexError for faults; result is then left untouched.
void CalcAhpWeights(Matrix& prefMatrix, Vector& result, Int16& eigenvectorStatus);
void CalcAhpWeights(Matrix& prefMatrix, Vector& result);

// CR = ((principalEigenvalue - n) / (n - 1)) / RI(n), n the number of eigenvalues; 0 for n <= 2.
double CalcConsistencyRatio(const Vector& eigenvalues, double principalEigenvalue);

// Saaty's random consistency index for a matrix of order n >= 3 (1.50 from 10 on).
double randomIndex(int n);

// v(0) + v(1) + ... in increasing index order, from 0. An unallocated v is an IndexError.
double SumVector(const Vector& v);

} // namespace tavimo::core
