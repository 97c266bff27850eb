/*
 * Turns the "combine" value into an AnalysisCombination, from a bare method name or from an
 * object. An object's keys are checked first, then its method, then whether a risk attitude fits
 * that method, and last the attitude's number; the first fault in that order is the one reported.
 * Faults leave through the caller's fail, so no partly filled result is returned. Names are
 * matched against combinationName, which gives reading and writing one spelling.
 */
#include "analysis/combination_field.h"

#include "analysis/message_language.h"

#include <cmath>
#include <stdexcept>

namespace tavimo::analysis {

namespace {

// methodNamed tries only these, so a new method needs an entry here, a case in combinationName and
// its name in kNames.
constexpr CombinationChoice kChoices[] = {CombinationChoice::WeightedSum, CombinationChoice::WeightedProduct,
                                          CombinationChoice::OrderedWeightedAverage, CombinationChoice::Topsis};

const char* const kNames = "\"weighted-sum\", \"weighted-product\", \"owa\" or \"topsis\"";

[[noreturn]] void refuse(const std::function<void(const std::string&)>& fail, const std::string& fault)
{
    fail(fault);
    throw std::logic_error(fault); // fail does not return
}

// The match is exact, case included: "OWA" is refused. A value that is not a string gets the same
// message as an unknown name.
CombinationChoice methodNamed(const nlohmann::json& value, const std::string& field,
                              const std::function<void(const std::string&)>& fail)
{
    if (value.is_string()) {
        for (const CombinationChoice choice : kChoices) {
            if (value.get_ref<const std::string&>() == combinationName(choice)) {
                return choice;
            }
        }
    }
    refuse(fail, translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field \"%1\" names no combination; write %2"),
                            {field, kNames}));
}

// upper is exclusive, and 0 means no upper limit. The message for a limited number spells out 0
// and 1, so it fits an upper of 1 only.
double positiveNumber(const nlohmann::json& value, const std::string& field, double upper,
                      const std::function<void(const std::string&)>& fail)
{
    const bool number = value.is_number() && std::isfinite(value.get<double>());
    // The type test comes first because get<double>() throws nlohmann's own exception on a string
    // or null, which would bypass fail and its field name.
    if (!number || !(value.get<double>() > 0) || (upper > 0 && !(value.get<double>() < upper))) {
        refuse(fail,
               upper > 0
                   ? translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field \"%1\" must be a number between 0 and 1, "
                                                                      "both left out (0.5 is the weighted sum)"),
                                {field})
                   : translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field \"%1\" must be a number above 0 (1 is the "
                                                                      "weighted sum)"),
                                {field}));
    }
    return value.get<double>();
}

} // namespace

std::string combinationName(CombinationChoice method)
{
    switch (method) {
    case CombinationChoice::WeightedSum:
        return "weighted-sum";
    case CombinationChoice::WeightedProduct:
        return "weighted-product";
    case CombinationChoice::OrderedWeightedAverage:
        return "owa";
    case CombinationChoice::Topsis:
        return "topsis";
    }
    // Reached only by a value outside the enumerators.
    return "weighted-sum";
}

AnalysisCombination readCombination(const nlohmann::json& value, const std::function<void(const std::string&)>& fail)
{
    AnalysisCombination combination;
    if (!value.is_object()) {
        combination.method = methodNamed(value, "combine", fail);
        return combination;
    }
    // Runs before the check for "method", so a misspelt "metod" is reported as unknown rather than
    // as a missing method.
    for (const auto& [key, item] : value.items()) {
        if (key != "method" && key != "alpha" && key != "orness") {
            refuse(fail,
                   translated(QT_TRANSLATE_NOOP("tavimo::analysis", "unknown field \"combine.%1\"; the fields here are "
                                                                    "\"method\", \"alpha\" and \"orness\""),
                              {key}));
        }
    }
    if (!value.contains("method")) {
        refuse(fail, translated(QT_TRANSLATE_NOOP("tavimo::analysis", "missing field \"combine.method\"")));
    }
    combination.method = methodNamed(value.at("method"), "combine.method", fail);
    const bool attitude = value.contains("alpha") || value.contains("orness");
    if (attitude && combination.method != CombinationChoice::OrderedWeightedAverage) {
        refuse(fail,
               translated(QT_TRANSLATE_NOOP("tavimo::analysis", "field \"combine\" gives a risk attitude (\"alpha\" or "
                                                                "\"orness\") to %1; only \"owa\" takes one"),
                          {"\"" + combinationName(combination.method) + "\""}));
    }
    if (value.contains("alpha") && value.contains("orness")) {
        refuse(fail, translated(QT_TRANSLATE_NOOP("tavimo::analysis",
                                                  "field \"combine\" gives both \"alpha\" and \"orness\"; give "
                                                  "one of them (orness = 1 / (1 + alpha))")));
    }
    if (value.contains("alpha")) {
        combination.alpha = positiveNumber(value.at("alpha"), "combine.alpha", 0, fail);
    }
    if (value.contains("orness")) {
        // Both ends are excluded because quantifierExponent() computes 1 / orness - 1: 0 would
        // divide by zero and 1 would give exponent 0. An orness of 0.25 gives 3.
        combination.orness = positiveNumber(value.at("orness"), "combine.orness", 1, fail);
    }
    return combination;
}

} // namespace tavimo::analysis
