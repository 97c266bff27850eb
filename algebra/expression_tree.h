#pragma once

// The parsed form of a map algebra expression.

#include <cstddef>
#include <memory>
#include <string>

namespace tavimo::algebra {

struct ExpressionNode {
    enum class Kind { Number, Raster, Negate, Add, Subtract, Multiply, Divide };

    Kind kind = Kind::Number;
    double number = 0;                     // Number
    std::string rasterName;                // Raster: the name written between the brackets
    std::size_t position = 1;              // 1-based character position in the expression, for messages
    std::unique_ptr<ExpressionNode> left;  // the operand of Negate, the left operand otherwise
    std::unique_ptr<ExpressionNode> right; // binary operators only
    int height = 1;                        // levels of the subtree below and including this node
};

} // namespace tavimo::algebra
