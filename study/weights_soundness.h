#pragma once

// Whether computed weights can be given to a user, and the words when they cannot.

#include "core/numeric.h"

#include <exception>
#include <string>

namespace tavimo::study {

// A failure of the computation in the user's words: the core's own message when it is
// written for a user (eigenvalues that do not converge), else a sentence that does not
// name the numerical routine that gave up.
std::string computationFailureText(const std::exception& failure);

// result: the 3n + 1 elements of CalcAhpWeights for n criteria. Weights of Saaty's method
// are positive; a zero, negative or non-finite one comes from judgements off its scale.
bool weightsArePositive(const core::Vector& result, int criteria);

// Said when WeightsArePositive fails.
std::string notPositiveWeightsText();

} // namespace tavimo::study
