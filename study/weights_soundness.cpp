/*
 * Checks computed weights and words the computation's failures for the user. The WeightsFault that
 * expectPositiveWeights throws is one of the two errors whose own message computationFailureText
 * passes on unchanged.
 */
#include "study/weights_soundness.h"

#include "study/study_language.h"
#include "core/ahp.h"

#include <cmath>

namespace tavimo::study {

std::string computationFailureText(const std::exception& failure)
{
    // A pointer cast gives null for another type instead of throwing, so any other exception falls
    // through to the general sentence.
    if (dynamic_cast<const core::ConvergenceError*>(&failure) != nullptr ||
        dynamic_cast<const WeightsFault*>(&failure) != nullptr) {
        return failure.what();
    }
    return translated(QT_TRANSLATE_NOOP("tavimo::study",
                                        "the weights cannot be computed from these judgements: the numbers "
                                        "overflow. The judgements are off Saaty's scale; keep every value from "
                                        "1/9 to 9"));
}

void expectPositiveWeights(const core::Vector& result, int criteria)
{
    for (int i = 0; i < criteria; ++i) {
        const double weight = result(core::weightIndex(criteria, i));
        // Infinity is greater than 0, so the sign test alone would let it pass; zero and negative
        // weights are finite and fail only the second test.
        if (!std::isfinite(weight) || !(weight > 0)) {
            throw WeightsFault(translated(QT_TRANSLATE_NOOP(
                "tavimo::study", "the computed weights are not all positive although every judgement lies on "
                                 "Saaty's scale: this is a fault of tavimo's computation, not of the judgements; "
                                 "please report it with the judgements")));
        }
    }
}

} // namespace tavimo::study
