#pragma once

// Conventions every routine of the numerical core follows, and the small helpers they share.
//
// - Arrays are 0-based in every dimension; a routine walks an array from 0 to its upper bound.
// - Allocating (or re-allocating) an array sets every element to 0; old contents are dropped.
// - Every access is bounds-checked: an index outside the bounds, or an array that was never
//   allocated, throws IndexError.
// - Orders, indices and loop counters are 16-bit; a count that does not fit is an overflow.
// - Routines that can fail to converge return a status (STATUS_OK, STATUS_NO_CONVERGENCE);
//   an invalid operation, a division by zero or an overflow throws ArithmeticError naming the
//   fault and the routine. Underflow and rounding are not faults. A routine that returns
//   normally has therefore produced only finite values.
// - The core keeps no state between calls, catches nothing and shows nothing.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace tavimo::core {

using Int16 = std::int16_t;

inline constexpr Int16 STATUS_OK = 0;
// An iteration limit was reached, or no attempt gave an acceptable result; outputs are incomplete.
inline constexpr Int16 STATUS_NO_CONVERGENCE = -2;

// An index outside an array's bounds, or an access to an array that was never allocated.
class IndexError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

enum class ArithmeticFault { InvalidOperation, DivisionByZero, Overflow };

// A floating-point result that is not a finite number, or a 16-bit count that overflows.
// what() reads like "Division by zero in SvdDecompose".
class ArithmeticError : public std::runtime_error {
public:
    ArithmeticError(ArithmeticFault fault, const std::string& routine);

    ArithmeticFault fault() const noexcept { return m_fault; }
    const std::string& routine() const noexcept { return m_routine; }

private:
    ArithmeticFault m_fault;
    std::string m_routine;
};

// "Invalid operation", "Division by zero", "Overflow".
const char* faultName(ArithmeticFault fault);

namespace detail {
[[noreturn]] void throwUnallocated();
[[noreturn]] void throwVectorIndex(int i, int size);
[[noreturn]] void throwMatrixIndex(int i, int j, int rows, int cols);
[[noreturn]] void throwBadSize(int size);
} // namespace detail

// One-dimensional array of doubles with indices 0..size()-1.
class Vector {
public:
    Vector() = default; // not allocated: every access is an IndexError
    explicit Vector(int size) { allocate(size); }

    // Drops the old contents; every element becomes 0.
    void allocate(int size);

    bool isAllocated() const noexcept { return m_allocated; }
    int size() const noexcept { return static_cast<int>(m_values.size()); } // 0 when not allocated
    int upperBound() const;                                                 // size() - 1; IndexError when not allocated

    double& operator()(int i)
    {
        check(i);
        return m_values[static_cast<std::size_t>(i)];
    }
    const double& operator()(int i) const
    {
        check(i);
        return m_values[static_cast<std::size_t>(i)];
    }

private:
    void check(int i) const
    {
        if (static_cast<unsigned>(i) >= m_values.size()) [[unlikely]] {
            if (!m_allocated)
                detail::throwUnallocated();
            detail::throwVectorIndex(i, size());
        }
    }

    std::vector<double> m_values;
    bool m_allocated = false;
};

// Two-dimensional array of doubles; element (i, j) is row i, column j.
class Matrix {
public:
    Matrix() = default; // not allocated: every access is an IndexError
    Matrix(int rows, int cols) { allocate(rows, cols); }

    // Drops the old contents; every element becomes 0.
    void allocate(int rows, int cols);

    bool isAllocated() const noexcept { return m_allocated; }
    int rows() const noexcept { return m_rows; } // 0 when not allocated
    int cols() const noexcept { return m_cols; }
    int rowUpperBound() const; // rows() - 1; IndexError when not allocated
    int colUpperBound() const; // cols() - 1; IndexError when not allocated

    double& operator()(int i, int j)
    {
        check(i, j);
        return m_values[offset(i, j)];
    }
    const double& operator()(int i, int j) const
    {
        check(i, j);
        return m_values[offset(i, j)];
    }

private:
    std::size_t offset(int i, int j) const noexcept
    {
        return static_cast<std::size_t>(i) * static_cast<std::size_t>(m_cols) + static_cast<std::size_t>(j);
    }
    void check(int i, int j) const
    {
        if (static_cast<unsigned>(i) >= static_cast<unsigned>(m_rows) ||
            static_cast<unsigned>(j) >= static_cast<unsigned>(m_cols)) [[unlikely]] {
            if (!m_allocated)
                detail::throwUnallocated();
            detail::throwMatrixIndex(i, j, m_rows, m_cols);
        }
    }

    std::vector<double> m_values;
    int m_rows = 0;
    int m_cols = 0;
    bool m_allocated = false;
};

void SwapValues(double& a, double& b);

// |a| with the sign of b; a zero b of either sign counts as non-negative.
double TransferSign(double a, double b);

Int16 MinOf(Int16 a, Int16 b);

// Allocates destination with the bounds of source and copies it row by row. An unallocated
// source is an IndexError. Copying a matrix onto itself leaves it as it is.
void CopyMatrix(const Matrix& source, Matrix& destination);

// A count that must fit a 16-bit order or index; beyond that is an overflow in routine.
Int16 toInt16(int count, const char* routine);

} // namespace tavimo::core
