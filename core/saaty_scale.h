#pragma once

// Saaty's judgement scale as 17 steps: 1/9, 1/8, ..., 1/2, 1, 2, ..., 9.

namespace tavimo::core {

inline constexpr int kSaatyScaleSteps = 17;
inline constexpr int kSaatyEqualStep = 8; // the step of 1

// The judgement at a step, 0 (1/9) to 16 (9); steps beyond are clamped to the ends.
double saatyJudgement(int step);

// The step nearest to a positive judgement on a logarithmic axis (where the scale's
// reciprocals mirror each other), clamped to the ends; a judgement such as 2.5 between
// two steps goes to the nearer one.
int saatyStep(double judgement);

} // namespace tavimo::core
