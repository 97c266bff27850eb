#pragma once

#include <set>
#include <string>

namespace tavimo::qgis {

// The raster reference QGIS's raster calculator uses for band 1 of a raster bound under
// name: R0 -> R0@1.
std::string calculatorReference(const std::string& name);

// Whether name can be bound: QGIS's calculator reads references made of letters, digits
// and underscores only.
bool isBindableName(const std::string& name);

// Translates the command's map-algebra expression (" [R0] * 0.5 +  [R1] * 0.3 ") into
// the calculator's syntax ("  R0@1  * 0.5 +   R1@1  * 0.3 "). Everything outside brackets
// is left as it is: numbers, operators and parentheses are written alike in both.
// Throws HostError for an unclosed bracket, an empty name or a name not in boundNames.
std::string toCalculatorFormula(const std::string& expression, const std::set<std::string>& boundNames);

} // namespace tavimo::qgis
