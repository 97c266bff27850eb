#pragma once

// Parses a map algebra expression into a tree:
//
//   expression := term (("+" | "-") term)*
//   term       := factor (("*" | "/") factor)*
//   factor     := ("-" | "+") factor | number | "[" name "]" | "(" expression ")"
//
// Operators of one level group from the left, so " [R0] * 0.5 +  [R1] * 0.3 +  [R2] * 0.2 "
// adds in the order written. Numbers use "." whatever the locale, with an optional exponent.

#include "algebra/expression_tree.h"

#include <memory>
#include <string_view>

namespace tavimo::algebra {

// Deeper trees are refused rather than risking the stack, with their own messages for
// nesting (parentheses and signs) and for long chains of operators; a weighted sum of
// twenty criteria is about twenty levels deep.
inline constexpr int kMaximumExpressionDepth = 1000;

// Throws EngineError with the position and what was expected on a syntax error.
std::unique_ptr<ExpressionNode> parseExpression(std::string_view expression);

} // namespace tavimo::algebra
