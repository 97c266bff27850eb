#pragma once

// The parsed form of a map algebra expression.

#include "algebra/scoring_function.h"

#include <cstddef>
#include <memory>
#include <string>

namespace tavimo::algebra {

struct ExpressionNode {
    enum class Kind {
        Number, // also `nodata`, as NaN
        Raster,
        Negate,
        Add,
        Subtract,
        Multiply,
        Divide,
        Less, // the comparisons give 1 or 0
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        Equal,
        NotEqual,
        Minimum,   // min(a, b, ...) as a chain of two-operand minima
        Maximum,   // max(a, b, ...) likewise
        Condition, // if(condition, then, else)
        Score,     // a scoring function of one operand
    };

    Kind kind = Kind::Number;
    double number = 0;                              // Number
    std::string rasterName;                         // Raster: the name written between the brackets
    std::size_t position = 1;                       // 1-based character position in the expression, for messages
    std::unique_ptr<ExpressionNode> left;           // the operand of Negate and Score, the condition of Condition,
                                                    // the left operand otherwise
    std::unique_ptr<ExpressionNode> right;          // binary operators; Condition's value where true
    std::unique_ptr<ExpressionNode> third;          // Condition's value where false
    std::shared_ptr<const ScoringFunction> scoring; // Score
    int height = 1;                                 // levels of the subtree below and including this node
};

} // namespace tavimo::algebra
