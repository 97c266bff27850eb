/*
 * Converts judgement values between text and double without regard to the locale.
 * readJudgementText splits at a slash and has readDecimal read each side; shortestText goes the
 * other way.
 */
#include "cli/analysis_judgement_text.h"

#include <charconv>
#include <system_error>

namespace tavimo::cli {
namespace {

std::string_view trimmed(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<double> readDecimal(std::string_view text)
{
    text = trimmed(text);
    // from_chars refuses a leading "+", which people write; strip one, never two.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return std::nullopt;
    }
    double value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // The number must reach the end of the text: "3x" stops at the x and is refused, as is a value
    // out of a double's range.
    if (error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::optional<double> readJudgementText(std::string_view text)
{
    // Only the first slash divides. In "1/2/3" the denominator is "2/3", which readDecimal
    // refuses.
    const auto slash = text.find('/');
    if (slash == std::string_view::npos) {
        return readDecimal(text);
    }
    const auto numerator = readDecimal(text.substr(0, slash));
    const auto denominator = readDecimal(text.substr(slash + 1));
    if (!numerator || !denominator) {
        return std::nullopt;
    }
    // A denominator of 0 is not caught here; the division then gives infinity or NaN.
    return *numerator / *denominator;
}

std::string shortestText(double value)
{
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    (void)error; // 32 characters hold every double's shortest form
    return std::string(buffer, end);
}

} // namespace tavimo::cli
