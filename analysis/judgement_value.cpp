#include "analysis/judgement_value.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <locale.h>

namespace tavimo::analysis {
namespace {

// strtod of the C locale, whatever locale the process runs in.
bool readWholeNumber(const std::string& text, double& value)
{
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t{});
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())))
        return false;
    // strtod also reads hexadecimal ("0x10" is 16): not a notation a judgement is written in.
    if (text.find_first_of("xX") != std::string::npos)
        return false;
    char* end = nullptr;
    errno = 0;
    const double read = strtod_l(text.c_str(), &end, cLocale);
    if (end != text.c_str() + text.size())
        return false;
    // Out of range is not a reading failure: a huge value reads as infinity and is refused
    // as not finite by the caller, a tiny one as (nearly) zero.
    value = read;
    return true;
}

} // namespace

CellReading parseCellValue(const std::string& text, double& value)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos)
        return readWholeNumber(text, value) ? CellReading::Number : CellReading::NotANumber;
    double numerator = 0;
    double denominator = 0;
    if (!readWholeNumber(text.substr(0, slash), numerator) || !readWholeNumber(text.substr(slash + 1), denominator))
        return CellReading::NotANumber;
    if (denominator == 0)
        return CellReading::DivisionByZero;
    value = numerator / denominator;
    return CellReading::Number;
}

std::string shortestText(double value)
{
    char buffer[64];
    const std::to_chars_result written = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, written.ptr);
}

} // namespace tavimo::analysis
