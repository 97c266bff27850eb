#include "study/weights_soundness.h"

#include "study/study_language.h"
#include "core/ahp.h"

#include <cmath>

namespace tavimo::study {

std::string computationFailureText(const std::exception& failure)
{
    if (dynamic_cast<const core::ConvergenceError*>(&failure) != nullptr) {
        return failure.what();
    }
    return translated(QT_TRANSLATE_NOOP("tavimo::study",
                                        "the weights cannot be computed from these judgements: the numbers "
                                        "overflow. The judgements are off Saaty's scale; keep every value from "
                                        "1/9 to 9"));
}

bool weightsArePositive(const core::Vector& result, int criteria)
{
    for (int i = 0; i < criteria; ++i) {
        const double weight = result(core::weightIndex(criteria, i));
        if (!std::isfinite(weight) || !(weight > 0)) {
            return false;
        }
    }
    return true;
}

std::string notPositiveWeightsText()
{
    return translated(QT_TRANSLATE_NOOP("tavimo::study",
                                        "the computed weights are not all positive, so the judgements are off "
                                        "Saaty's scale; keep every value from 1/9 to 9 and run again"));
}

} // namespace tavimo::study
