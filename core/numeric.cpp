/*
 * Implements the numerical core's error reporting, array allocation and small helpers. The throw
 * functions build their messages in one place and serve the inline index checks, the allocation
 * and bound queries, and the arithmetic checks. An array becomes usable through allocate, and
 * callers then loop from 0 to its upper bound, which is -1 for an array of size 0, so that such a
 * loop does nothing.
 */
#include "core/numeric.h"

#include "core/fault_check.h"

#include <cmath>
#include <limits>
#include <utility>

namespace tavimo::core {

const char* faultName(ArithmeticFault fault)
{
    switch (fault) {
    case ArithmeticFault::InvalidOperation:
        return "Invalid operation";
    case ArithmeticFault::DivisionByZero:
        return "Division by zero";
    case ArithmeticFault::Overflow:
        return "Overflow";
    }
    // Reached only by a value outside the three enumerators; it keeps the returned pointer valid.
    return "Arithmetic fault";
}

ArithmeticError::ArithmeticError(ArithmeticFault fault, const std::string& routine)
    : std::runtime_error(std::string(faultName(fault)) + " in " + routine),
      m_fault(fault),
      m_routine(routine)
{
}

namespace detail {

void throwFault(ArithmeticFault fault, const char* routine)
{
    throw ArithmeticError(fault, routine);
}

void throwUnallocated()
{
    throw IndexError("Index error: the array has not been allocated");
}

void throwVectorIndex(int i, int size)
{
    throw IndexError("Index error: index " + std::to_string(i) + " is outside the bounds 0.." +
                     std::to_string(size - 1));
}

void throwMatrixIndex(int i, int j, int rows, int cols)
{
    throw IndexError("Index error: index (" + std::to_string(i) + ", " + std::to_string(j) +
                     ") is outside the bounds 0.." + std::to_string(rows - 1) + ", 0.." + std::to_string(cols - 1));
}

void throwBadSize(int size)
{
    throw IndexError("Index error: an array cannot have " + std::to_string(size) + " elements");
}

} // namespace detail

void Vector::allocate(int size)
{
    // Tested before the cast, since -1 as std::size_t would become a huge element count.
    if (size < 0)
        detail::throwBadSize(size);
    m_values.assign(static_cast<std::size_t>(size), 0.0);
    m_allocated = true;
}

int Vector::upperBound() const
{
    if (!m_allocated)
        detail::throwUnallocated();
    return size() - 1;
}

void Matrix::allocate(int rows, int cols)
{
    if (rows < 0)
        detail::throwBadSize(rows);
    if (cols < 0)
        detail::throwBadSize(cols);
    // Both factors are widened first: 50000 x 50000 is 2500000000, beyond a 32-bit int.
    m_values.assign(static_cast<std::size_t>(rows) * static_cast<std::size_t>(cols), 0.0);
    m_rows = rows;
    m_cols = cols;
    m_allocated = true;
}

int Matrix::rowUpperBound() const
{
    if (!m_allocated)
        detail::throwUnallocated();
    return m_rows - 1;
}

int Matrix::colUpperBound() const
{
    if (!m_allocated)
        detail::throwUnallocated();
    return m_cols - 1;
}

void SwapValues(double& a, double& b)
{
    std::swap(a, b);
}

double TransferSign(double a, double b)
{
    // -0.0 >= 0 holds, so TransferSign(-3, -0.0) is 3, while a NaN b takes the negative branch.
    return b >= 0 ? std::fabs(a) : -std::fabs(a);
}

Int16 MinOf(Int16 a, Int16 b)
{
    return a <= b ? a : b;
}

void CopyMatrix(const Matrix& source, Matrix& destination)
{
    // An unallocated source throws here, before destination is touched.
    const int rowUpper = source.rowUpperBound();
    const int colUpper = source.colUpperBound();
    // Built aside and moved in, so that a copy onto itself does not wipe its own source.
    Matrix copy(rowUpper + 1, colUpper + 1);
    for (int i = 0; i <= rowUpper; ++i)
        for (int j = 0; j <= colUpper; ++j)
            copy(i, j) = source(i, j);
    destination = std::move(copy);
}

Int16 toInt16(int count, const char* routine)
{
    // Checked before narrowing: 32767 passes, 32768 no longer fits and throws.
    if (count > std::numeric_limits<Int16>::max() || count < std::numeric_limits<Int16>::min())
        detail::throwFault(ArithmeticFault::Overflow, routine);
    return static_cast<Int16>(count);
}

} // namespace tavimo::core
