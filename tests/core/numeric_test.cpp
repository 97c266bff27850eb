/*
 * Pins down the basic layer the numerical routines build on: bounds-checked, zero-filled Vector
 * and Matrix, small helpers for signs, copies and sums, and the detection of arithmetic faults.
 * Misuse of an array surfaces as IndexError and a faulty result as ArithmeticError. Message texts
 * are compared literally, so rewording one breaks these tests. Unallocated and empty are separate
 * states: an empty vector sums to 0, an unallocated one throws.
 */
#include "core/ahp.h"
#include "core/fault_check.h"
#include "core/numeric.h"
#include "saaty_matrices.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace tavimo::core {
namespace {

using testing::matrixOf;
using testing::vectorOf;

// size() answers 0 without an allocation, while upperBound() and element access throw.
TEST(VectorTest, UnallocatedVectorRefusesEveryAccess)
{
    Vector v;
    EXPECT_FALSE(v.isAllocated());
    EXPECT_EQ(v.size(), 0);
    EXPECT_THROW(v.upperBound(), IndexError);
    try {
        v(0) = 1;
        // Reached only if the access did not throw. The try block is needed because EXPECT_THROW
        // checks the type but not the text.
        FAIL() << "no IndexError";
    } catch (const IndexError& error) {
        EXPECT_STREQ(error.what(), "Index error: the array has not been allocated");
    }
}

TEST(VectorTest, AllocationZeroFillsAndDropsOldContents)
{
    Vector v(3);
    EXPECT_TRUE(v.isAllocated());
    EXPECT_EQ(v.upperBound(), 2);
    v(0) = 5;
    v(2) = 7;
    // The old values at 0 and 2 lie inside the new size too, so a resize that kept contents would
    // be caught.
    v.allocate(4);
    ASSERT_EQ(v.size(), 4);
    for (int i = 0; i <= v.upperBound(); ++i)
        EXPECT_EQ(v(i), 0.0) << i;
}

TEST(VectorTest, IndexOutsideBoundsIsAnIndexError)
{
    Vector v(3);
    // Selects the const overload of the call operator, which needs its own bounds check.
    const Vector& constant = v;
    for (int index : {-1, 3, 1000}) {
        SCOPED_TRACE(index);
        EXPECT_THROW(v(index), IndexError);
        EXPECT_THROW(constant(index), IndexError);
    }
    try {
        v(3);
        FAIL() << "no IndexError";
    } catch (const IndexError& error) {
        EXPECT_STREQ(error.what(), "Index error: index 3 is outside the bounds 0..2");
    }
    // A negative size is reported as an index error too, not as a failed memory allocation.
    EXPECT_THROW(v.allocate(-1), IndexError);
}

TEST(MatrixTest, FirstIndexIsTheRowAndBothAreChecked)
{
    Matrix m(2, 3);
    EXPECT_EQ(m.rowUpperBound(), 1);
    EXPECT_EQ(m.colUpperBound(), 2);
    // In a 2 x 3 matrix (1, 2) is valid only with the row first, and (2, 1) below only with the
    // column first, so swapped indices fail both ways.
    m(1, 2) = 4;
    EXPECT_EQ(m(1, 2), 4.0);
    EXPECT_THROW(m(2, 1), IndexError);
    EXPECT_THROW(m(0, 3), IndexError);
    EXPECT_THROW(m(-1, 0), IndexError);
    try {
        m(2, 1);
        FAIL() << "no IndexError";
    } catch (const IndexError& error) {
        EXPECT_STREQ(error.what(), "Index error: index (2, 1) is outside the bounds 0..1, 0..2");
    }
    Matrix unallocated;
    EXPECT_FALSE(unallocated.isAllocated());
    EXPECT_THROW(unallocated(0, 0), IndexError);
    EXPECT_THROW(unallocated.rowUpperBound(), IndexError);
}

TEST(MatrixTest, ReallocationZeroFills)
{
    Matrix m(2, 2);
    m(0, 0) = 3;
    // Going from four elements to three lets old storage be reused, so the 3 at (0, 0) would
    // survive if the zero fill were skipped.
    m.allocate(3, 1);
    EXPECT_EQ(m.rows(), 3);
    EXPECT_EQ(m.cols(), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(m(i, 0), 0.0);
}

// The sign is decided by comparing the second argument with zero, so -0.0 counts as non-negative:
// (-3, -0.0) gives 3, where std::copysign would give -3.
TEST(TransferSignTest, MagnitudeOfFirstWithSignOfSecond)
{
    struct Row {
        double a, b, expected;
        bool negativeZero;
    };
    const Row rows[] = {
        {-3, 0, 3, false},    {3, -0.5, -3, false}, {0, -1, 0, true},
        {-3, -0.0, 3, false}, {2.5, 7, 2.5, false}, {-2.5, -7, -2.5, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "TransferSign(" << row.a << ", " << row.b << ")");
        const double result = TransferSign(row.a, row.b);
        EXPECT_EQ(result, row.expected);
        // EXPECT_EQ treats 0.0 and -0.0 as equal, so the sign bit is checked separately; the row
        // (0, -1) must give -0.0.
        EXPECT_EQ(std::signbit(result), row.negativeZero || row.expected < 0);
    }
}

TEST(MinOfTest, SmallerOfTwo)
{
    EXPECT_EQ(MinOf(4, 4), 4);
    EXPECT_EQ(MinOf(-2, 5), -2);
    EXPECT_EQ(MinOf(5, -2), -2);
}

TEST(CopyMatrixTest, DestinationTakesTheSourceSizeWithNoTraceOfOldContents)
{
    const Matrix source = matrixOf({{1, 2, 3}, {4, 5, 6}});
    // Destinations larger than, smaller than and without elements; the -1 filled in below does not
    // occur in the source, so a leftover would show.
    for (const auto& [rows, cols] : {std::pair{5, 5}, std::pair{1, 1}, std::pair{0, 0}}) {
        SCOPED_TRACE(::testing::Message() << "destination " << rows << " x " << cols);
        Matrix destination(rows, cols);
        for (int i = 0; i < rows; ++i)
            for (int j = 0; j < cols; ++j)
                destination(i, j) = -1;
        CopyMatrix(source, destination);
        ASSERT_EQ(destination.rows(), 2);
        ASSERT_EQ(destination.cols(), 3);
        for (int i = 0; i < 2; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(destination(i, j), source(i, j));
    }
    Matrix unallocatedDestination;
    CopyMatrix(source, unallocatedDestination);
    EXPECT_EQ(unallocatedDestination(1, 2), 6.0);
}

TEST(CopyMatrixTest, UnallocatedSourceIsAnIndexErrorAndSelfCopyKeepsTheValues)
{
    Matrix unallocated;
    Matrix destination(2, 2);
    EXPECT_THROW(CopyMatrix(unallocated, destination), IndexError);

    Matrix m = matrixOf({{1, 2}, {3, 4}});
    // Source and destination are the same object here, so resizing the destination before reading
    // the source would wipe the values with zeros.
    CopyMatrix(m, m);
    EXPECT_EQ(m(1, 0), 3.0);
}

TEST(SumVectorTest, AddsInIndexOrder)
{
    // Rounding makes the order visible: 0.1 + 0.2 is 0.30000000000000004 and adding 0.3 ends in
    // the extra digit, while 0.3 + 0.2 is 0.5 and gives 0.6. Reordered or compensated summation
    // would break these exact results.
    EXPECT_EQ(SumVector(vectorOf({0.1, 0.2, 0.3})), 0.6000000000000001);
    EXPECT_EQ(SumVector(vectorOf({0.3, 0.2, 0.1})), 0.6);
    EXPECT_EQ(SumVector(Vector(0)), 0.0);
    EXPECT_THROW(SumVector(Vector()), IndexError);
}

TEST(SumVectorTest, OverflowIsAnArithmeticError)
{
    try {
        // Both inputs are finite; only their sum of 2e308 leaves the range of double.
        SumVector(vectorOf({1e308, 1e308}));
        FAIL() << "no ArithmeticError";
    } catch (const ArithmeticError& error) {
        EXPECT_EQ(error.fault(), ArithmeticFault::Overflow);
        EXPECT_EQ(error.routine(), "SumVector");
        EXPECT_STREQ(error.what(), "Overflow in SumVector");
    }
}

TEST(FaultCheckTest, EachFaultIsNamedWithItsRoutine)
{
    const FaultCheck checked("Demo");
    const double huge = std::numeric_limits<double>::max();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* what;
        // The lambdas capture nothing so that they convert to this plain function pointer, which
        // is why the huge and NaN values come in as arguments.
        double (*compute)(const FaultCheck&, double huge, double nan);
        const char* message;
    };
    // A zero divisor is a division by zero unless the dividend is zero too, which is invalid. A
    // tiny nonzero divisor such as 1e-310 counts as overflow, because the quotient 1e310 is too
    // large.
    const Row rows[] = {
        {"1/0", [](const FaultCheck& c, double, double) { return c.divide(1, 0); }, "Division by zero in Demo"},
        {"-1/-0", [](const FaultCheck& c, double, double) { return c.divide(-1, -0.0); }, "Division by zero in Demo"},
        {"0/0", [](const FaultCheck& c, double, double) { return c.divide(0, 0); }, "Invalid operation in Demo"},
        {"sqrt(-1)", [](const FaultCheck& c, double, double) { return c.sqrt(-1); }, "Invalid operation in Demo"},
        {"max * 2", [](const FaultCheck& c, double h, double) { return c(h * 2); }, "Overflow in Demo"},
        {"1 / 1e-310", [](const FaultCheck& c, double, double) { return c.divide(1, 1e-310); }, "Overflow in Demo"},
        {"NaN input", [](const FaultCheck& c, double, double n) { return c(n + 1); }, "Invalid operation in Demo"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        try {
            row.compute(checked, huge, nan);
            ADD_FAILURE() << "no ArithmeticError";
        } catch (const ArithmeticError& error) {
            EXPECT_STREQ(error.what(), row.message);
        }
    }
    // Underflow and rounding are not faults.
    EXPECT_EQ(checked(1e-300 * 1e-300), 0.0);
    // The true quotient, 1e-600, is below the smallest subnormal double and becomes 0 without a
    // fault.
    EXPECT_EQ(checked.divide(1e-300, 1e300), 0.0);
}

TEST(ToInt16Test, CountsBeyondSixteenBitsOverflow)
{
    // The largest 16-bit value passes unchanged; one more must throw, not wrap round to -32768.
    EXPECT_EQ(toInt16(32767, "Demo"), 32767);
    EXPECT_THROW(toInt16(32768, "Demo"), ArithmeticError);
}

} // namespace
} // namespace tavimo::core
