#pragma once

// Each person's part of a group analysis: their own matrix's weights and CR, and how well
// their judgements agree with the group's weights, for the report and the summaries.

#include "core/numeric.h"

#include <functional>
#include <string>
#include <vector>

namespace tavimo::analysis {

struct PersonResult {
    std::string name;
    double weight = 1;                          // as given, not normalised
    std::vector<std::vector<std::string>> grid; // the person's grid texts, headers included
    std::vector<double> weights;                // of the person's own matrix
    double cr = 0;
    bool eigenvectorConverged = true;
    double compatibility = 0; // GeometricCompatibility against the group's weights
};

// matrix: the person's judgements as read from grid (not changed); groupWeights: the weights
// of the group matrix. Throws what CalcAhpWeights throws.
PersonResult evaluatePerson(const std::string& name, double weight, const std::vector<std::vector<std::string>>& grid,
                            const core::Matrix& matrix, const std::vector<double>& groupWeights);

// Σ weight · compatibility / Σ weight: the group's consensus figure, 0 when all agree.
double groupCompatibility(const std::vector<PersonResult>& people);

// The report's sections after the wizard's own, one per person, every line ended by CR LF:
//
//   (empty line)
//   [Judgements of <name> (weight <weight>)]
//   <the person's preference grid, as the report's own>
//   [criteria weights]
//   <weight> TAB (<descriptor>)                   n lines
//   [consistency ratio CR]
//   <CR>
//   [geometric compatibility with the group]
//   <compatibility> TAB (advised at most <threshold>)
//
// and last the group's figure:
//
//   (empty line)
//   [group consensus: weighted mean geometric compatibility]
//   <figure>
//
// Nothing for an analysis of one person's judgements.
std::string formatPersonSections(const std::vector<PersonResult>& people, const std::vector<std::string>& descriptors,
                                 const std::function<std::string(double)>& numberText);

} // namespace tavimo::analysis
