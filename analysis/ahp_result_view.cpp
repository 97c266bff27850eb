/*
 * Locates the parts of an AHP result by position: the criteria count follows from the vector's
 * length, and the core's index functions turn it into the offsets of the parts after the
 * eigenvalues.
 */
#include "analysis/ahp_result_view.h"

#include "core/ahp.h"

namespace tavimo::analysis {

int AhpResultView::criteriaCount() const
{
    // A length other than 3n + 1 rounds down: 10 values give 3 criteria, and so do 12.
    return m_result.size() < 1 ? 0 : (m_result.size() - 1) / 3;
}

double AhpResultView::eigenvalue(int i) const
{
    return m_result(i);
}

double AhpResultView::eigenvectorComponent(int i) const
{
    return m_result(core::eigenvectorIndex(criteriaCount(), i));
}

double AhpResultView::weight(int i) const
{
    return m_result(core::weightIndex(criteriaCount(), i));
}

double AhpResultView::consistencyRatio() const
{
    // An unallocated result is the core's IndexError here, as for every other part.
    return m_result(core::consistencyRatioIndex(criteriaCount()));
}

std::vector<double> AhpResultView::weights() const
{
    std::vector<double> weights;
    for (int i = 0; i < criteriaCount(); ++i) {
        weights.push_back(weight(i));
    }
    return weights;
}

} // namespace tavimo::analysis
