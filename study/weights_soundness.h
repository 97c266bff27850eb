#pragma once

// Whether computed weights can be given to a user, and the words when they cannot.

#include "core/numeric.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace tavimo::study {

// A failure of the computation in the user's words: the core's own message when it is
// written for a user (eigenvalues that do not converge, a broken expectation below), else a
// sentence that does not name the numerical routine that gave up.
std::string computationFailureText(const std::exception& failure);

// Weights that are not all positive: a fault of the program, never of the judgements.
class WeightsFault : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// An assertion, kept in every build, not a refusal a user can meet. result: the 3n + 1
// elements of CalcAhpWeights for n criteria. Every reader keeps the judgements on Saaty's
// scale (the analysis file's grid clamps them to 1/9 and 9, the matrix file refuses what lies
// beyond), so the preference matrix is positive, and by Perron and Frobenius its principal
// eigenvector is positive: its weights are. The eigenvector step's raw candidate when it fails
// its accuracy test is an inverse iteration of that positive matrix and positive too
// (tests/core/ahp_test.cpp checks the weights of both paths over random matrices). So a zero,
// negative or non-finite weight means the computation is broken: throws WeightsFault
// saying so, instead of blaming the judgements.
void expectPositiveWeights(const core::Vector& result, int criteria);

} // namespace tavimo::study
