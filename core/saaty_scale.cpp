/*
 * Maps steps to judgements and, by searching every step, judgements back to steps.
 */
#include "core/saaty_scale.h"

#include <algorithm>
#include <cmath>

namespace tavimo::core {

double saatyJudgement(int step)
{
    // Distance from the equal step: step 3 gives -5, hence 1/6; step 16 gives 8, hence 9.
    const int clamped = std::clamp(step, 0, kSaatyScaleSteps - 1) - kSaatyEqualStep;
    return clamped >= 0 ? 1.0 + clamped : 1.0 / (1 - clamped);
}

int saatyStep(double judgement)
{
    int nearest = 0;
    double nearestDistance = INFINITY;
    const double position = std::log(judgement);
    for (int step = 0; step < kSaatyScaleSteps; ++step) {
        const double distance = std::fabs(std::log(saatyJudgement(step)) - position);
        // Strict, so equal distances keep the lower step.
        if (distance < nearestDistance) {
            nearest = step;
            nearestDistance = distance;
        }
    }
    return nearest;
}

} // namespace tavimo::core
