/*
 * Works out each person's own weights, consistency ratio and distance from the group, and lays the
 * results out as report text. evaluatePerson needs the group's weights, so the group matrix has to
 * be solved before it is called. The list of its results then feeds groupCompatibility and
 * formatPersonSections, which calls the former for its closing figure.
 */
#include "analysis/group_report.h"

#include "analysis/group_judgements.h"
#include "core/ahp.h"

namespace tavimo::analysis {
namespace {
const std::string kLineEnd = "\r\n";
}

PersonResult evaluatePerson(const std::string& name, double weight, const std::vector<std::vector<std::string>>& grid,
                            const core::Matrix& matrix, const std::vector<double>& groupWeights)
{
    PersonResult person;
    person.name = name;
    person.weight = weight;
    person.grid = grid;
    core::Matrix work;
    // The calculation gets a copy, so matrix still holds the judgements as given when the
    // compatibility is taken from it below.
    core::CopyMatrix(matrix, work);
    core::Vector result;
    core::Int16 status = core::STATUS_OK;
    core::CalcAhpWeights(work, result, status);
    const int n = matrix.rows();
    // One result vector holds both the weights and CR; the index helpers find each from the order
    // n.
    for (int i = 0; i < n; ++i)
        person.weights.push_back(result(core::weightIndex(n, i)));
    person.cr = result(core::consistencyRatioIndex(n));
    // A status other than OK does not stop the evaluation: the weights and CR are kept as they
    // came, and this flag lets the caller warn about them.
    person.eigenvectorConverged = status == core::STATUS_OK;
    person.compatibility = geometricCompatibility(matrix, groupWeights);
    return person;
}

double groupCompatibility(const std::vector<PersonResult>& people)
{
    if (people.empty())
        return 0;
    std::vector<double> weights;
    for (const auto& person : people)
        weights.push_back(person.weight);
    // Weights 1 and 3 with compatibilities 0.4 and 0.2 give 0.25 · 0.4 + 0.75 · 0.2 = 0.25.
    const std::vector<double> shares = weightShares(weights);
    double consensus = 0;
    for (std::size_t k = 0; k < people.size(); ++k)
        consensus += shares[k] * people[k].compatibility;
    return consensus;
}

std::string formatPersonSections(const std::vector<PersonResult>& people, const std::vector<std::string>& descriptors,
                                 const std::function<std::string(double)>& numberText)
{
    if (people.empty())
        return {};
    std::string text;
    auto line = [&text](const std::string& content) { text += content + kLineEnd; };
    for (const auto& person : people) {
        line("");
        line("[Judgements of " + person.name + " (weight " + numberText(person.weight) + ")]");
        for (const auto& row : person.grid) {
            std::string cells;
            // Tabs go between cells only, so no row gains a trailing tab.
            for (std::size_t k = 0; k < row.size(); ++k)
                cells += (k == 0 ? "" : "\t") + row[k];
            line(cells);
        }
        line("[criteria weights]");
        // Descriptors must be in the order of the weights and at least as many, or at() throws
        // std::out_of_range.
        for (std::size_t i = 0; i < person.weights.size(); ++i)
            line(numberText(person.weights[i]) + "\t(" + descriptors.at(i) + ")");
        line("[consistency ratio CR]");
        line(numberText(person.cr));
        line("[geometric compatibility with the group]");
        // The number of weights equals the order of the person's matrix, which selects the advised
        // bound.
        line(numberText(person.compatibility) + "\t(advised at most " +
             numberText(compatibilityThreshold(static_cast<int>(person.weights.size()))) + ")");
    }
    line("");
    line("[group consensus: weighted mean geometric compatibility]");
    line(numberText(groupCompatibility(people)));
    return text;
}

} // namespace tavimo::analysis
