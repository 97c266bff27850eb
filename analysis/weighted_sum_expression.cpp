#include "analysis/weighted_sum_expression.h"

#include "analysis/number_text.h"

namespace tavimo::analysis {

std::string weightedSumExpression(const std::vector<double>& weights)
{
    return weightedSumExpression(weights, {});
}

std::string weightedSumExpression(const std::vector<double>& weights, const std::vector<std::string>& operands)
{
    // The C locale writes the general format with "." and plain ASCII digits, which is the
    // user's format with every decimal comma turned into a point.
    const QLocale point = QLocale::c();
    std::string expression;
    for (std::size_t k = 0; k < weights.size(); ++k) {
        const bool scored = k < operands.size() && !operands[k].empty();
        const std::string operand = scored ? operands[k] : "[R" + std::to_string(k) + "]";
        expression += " " + operand + " * " + generalNumberText(weights[k], point).toStdString() + " + ";
    }
    if (expression.size() >= 2) {
        expression.resize(expression.size() - 2);
    }
    return expression;
}

std::vector<double> weightsAsWritten(const std::vector<double>& weights)
{
    const QLocale point = QLocale::c();
    std::vector<double> written;
    for (const double weight : weights) {
        written.push_back(point.toDouble(generalNumberText(weight, point)));
    }
    return written;
}

} // namespace tavimo::analysis
