#include "analysis/number_format.h"

#include <charconv>
#include <system_error>

namespace tavimo::analysis {

std::string fixedText(double value, int decimals)
{
    // Room for the 309 integer digits of the largest double and the decimals.
    char buffer[400];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                                                       decimals);
    if (written.ec != std::errc())
        return shortestText(value);
    std::string text(buffer, written.ptr);
    if (text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos)
        text.erase(0, 1);
    return text;
}

} // namespace tavimo::analysis
