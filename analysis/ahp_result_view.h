#pragma once

// The AHP result of n criteria as its parts. The result itself stays the plain vector of
// 3n + 1 values the core computes (eigenvalues, principal eigenvector, weights, consistency
// ratio, in that order); this view names the parts so that no caller counts offsets.

#include "core/numeric.h"

#include <vector>

namespace tavimo::analysis {

class AhpResultView {
public:
    // The view reads result as it is at every call; it must outlive the view.
    explicit AhpResultView(const core::Vector& result) : m_result(result) {}

    // n, as the vector's size tells it; 0 for an empty or unallocated result.
    int criteriaCount() const;
    // True when the vector is a result for exactly n criteria.
    bool holdsCriteria(int n) const { return m_result.size() == 3 * n + 1; }

    double eigenvalue(int i) const;           // real part, in the order they were isolated
    double eigenvectorComponent(int i) const; // of the principal eigenvector, unnormalised
    double weight(int i) const;               // criterion i's weight; the weights sum to 1
    double consistencyRatio() const;
    // The n weights in criteria order.
    std::vector<double> weights() const;

private:
    const core::Vector& m_result;
};

} // namespace tavimo::analysis
