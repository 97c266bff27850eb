#pragma once

// How the core finds arithmetic faults: every statement's floating-point result goes through
// a FaultCheck of the running routine, which throws ArithmeticError at the first fault.
//
// Infinities and NaNs propagate through +, -, * and fabs, so a fault anywhere inside such an
// expression shows in its result: an infinite result is an overflow, a NaN an invalid
// operation (inf - inf after an overflow, or a NaN that came in with the input). Division
// and square root are the operations that can hide or create a fault on their own, so they
// go through divide() and sqrt(), which look at their operands first. This is explicit and
// deterministic: it does not rely on the floating-point environment's sticky flags, which
// the compiler is free to reorder operations around, and it stops before a non-finite value
// can keep a loop such as the balancing's "while c > g" running for ever.

#include "core/numeric.h"

#include <cmath>

namespace tavimo::core {

namespace detail {
[[noreturn]] void throwFault(ArithmeticFault fault, const char* routine);
} // namespace detail

class FaultCheck {
public:
    explicit constexpr FaultCheck(const char* routine) : m_routine(routine) {}

    // The result of an addition, subtraction or multiplication (or a chain of them).
    double operator()(double value) const
    {
        if (!std::isfinite(value)) [[unlikely]]
            detail::throwFault(std::isnan(value) ? ArithmeticFault::InvalidOperation : ArithmeticFault::Overflow,
                               m_routine);
        return value;
    }

    double divide(double dividend, double divisor) const
    {
        if (divisor == 0) [[unlikely]]
            detail::throwFault(dividend == 0 || std::isnan(dividend) ? ArithmeticFault::InvalidOperation
                                                                     : ArithmeticFault::DivisionByZero,
                               m_routine);
        return (*this)(dividend / divisor);
    }

    double sqrt(double value) const
    {
        if (!(value >= 0)) [[unlikely]]
            detail::throwFault(ArithmeticFault::InvalidOperation, m_routine);
        return (*this)(std::sqrt(value));
    }

private:
    const char* m_routine;
};

} // namespace tavimo::core
