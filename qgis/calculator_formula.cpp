/*
 * Rewrites bracketed raster names into references for QGIS's raster calculator, scanning the
 * expression from left to right. Text outside brackets is copied, and each name must be among the
 * bound ones. The helper that spells a reference is public, so whoever labels the calculator's
 * inputs can use the same spelling.
 */
#include "qgis/calculator_formula.h"

#include "host/api/host_error.h"

#include <algorithm>
#include <cctype>

namespace tavimo::qgis {

std::string calculatorReference(const std::string& name)
{
    return name + "@1";
}

bool isBindableName(const std::string& name)
{
    // The unsigned char matters: isalnum is undefined for the negative values a plain char may
    // hold.
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

std::string toCalculatorFormula(const std::string& expression, const std::set<std::string>& boundNames)
{
    std::string formula;
    // Only a first guess at the size: "[R0]" grows from 4 characters to the 6 of " R0@1 ", and a
    // name may be used many times.
    formula.reserve(expression.size() + 4 * boundNames.size());
    std::size_t position = 0;
    while (position < expression.size()) {
        const std::size_t open = expression.find('[', position);
        if (open == std::string::npos) {
            formula.append(expression, position, std::string::npos);
            break;
        }
        formula.append(expression, position, open - position);
        const std::size_t close = expression.find(']', open + 1);
        if (close == std::string::npos) {
            // Reported positions count from 1, so a bracket at index 0 is at position 1.
            throw host::HostError("Syntax error in the map algebra expression at position " + std::to_string(open + 1) +
                                  ": the raster name is not closed by \"]\"");
        }
        // In "2*[R0]" open is 2 and close is 5, so substr(3, 2) gives "R0".
        const std::string name = expression.substr(open + 1, close - open - 1);
        if (name.empty()) {
            throw host::HostError("Syntax error in the map algebra expression at position " + std::to_string(open + 1) +
                                  ": \"[]\" names no raster");
        }
        if (boundNames.count(name) == 0) {
            throw host::HostError("The map algebra expression uses [" + name +
                                  "], but no raster is bound under that name");
        }
        // Blanks around the reference keep it one token whatever touches the brackets:
        // "2[R0]" must stay two tokens, as it is in the command's syntax.
        formula += ' ' + calculatorReference(name) + ' ';
        position = close + 1;
    }
    return formula;
}

} // namespace tavimo::qgis
