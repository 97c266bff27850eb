#pragma once

// Parses a map algebra expression into a tree:
//
//   expression := sum (("<" | "<=" | ">" | ">=" | "==" | "!=") sum)?
//   sum        := term (("+" | "-") term)*
//   term       := factor (("*" | "/") factor)*
//   factor     := ("-" | "+") factor | number | "nodata" | "[" name "]" | "(" expression ")"
//                 | function "(" argument ("," argument)* ")"
//
// Operators of one level group from the left, so " [R0] * 0.5 +  [R1] * 0.3 +  [R2] * 0.2 "
// adds in the order written. Numbers use "." whatever the locale, with an optional exponent.
// A comparison gives 1 or 0 and does not chain. The functions:
//
//   min(a, b, ...), max(a, b, ...)    the smallest, the largest value
//   if(condition, then, else)         `then` where the condition is not 0, `else` where it is
//   fuzzy_linear(x, a, b, c, d)       fuzzy membership rising from a to b, falling from c to d;
//   fuzzy_linear_rising(x, a, b)      also _sigmoidal and _jshaped in place of _linear
//   fuzzy_linear_falling(x, c, d)
//   piecewise(x, x1, s1, x2, s2, ...) straight lines between the points, flat beyond the ends
//   reclass(x, row, ...)              the score of the first row that matches, where a row is
//                                     value(v, s), range(from, to, s) (from inclusive, to
//                                     exclusive), at_least(from, s), below(to, s), and a last
//                                     other(s) for values no row matches (default no-data)
//
// The control points, points and rows are numbers; a score may be `nodata`.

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
