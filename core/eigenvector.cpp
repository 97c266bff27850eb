/*
 * Finds the eigenvector of a given eigenvalue by solving the shifted system with one component
 * held at 1. The matrix is shifted once, then each attempt builds a smaller system, decomposes it,
 * drops negligible singular values and back-substitutes. The candidate is tested against the full
 * shifted matrix, and only an accepted one is normalised.
 */
#include "core/eigenvector.h"

#include "core/fault_check.h"
#include "core/svd.h"

#include <cmath>

namespace tavimo::core {

Int16 PrincipalEigenvector(const Matrix& a, double lambda, Vector& x)
{
    const Int16 n = toInt16(a.rowUpperBound() + 1, "PrincipalEigenvector");
    const Int16 hi = static_cast<Int16>(n - 1);
    Matrix b;
    ShiftDiagonal(a, b, lambda);
    // A component that is 0 in the true eigenvector cannot be fixed to 1, hence the retries. For
    // diag(1, 2) and lambda 2, k = 0 gives (1, 0) with residual -1 and fails; k = 1 gives (0, 1)
    // and passes.
    for (Int16 k = 0; k < n; ++k) {
        const Int16 status = SolveWithFixedComponent(b, 0, hi, k, kEigenvectorTolerance, x);
        // The whole system, the equation set aside included: that one is the real test that
        // lambda is an eigenvalue and that fixing component k was a good choice.
        const bool residualIsSmall = ResidualIsSmall(b, x, 0, hi, kEigenvectorTolerance);
        // The status counts too: a failed decomposition leaves x as it was, and an all-zero x
        // would satisfy every equation.
        if (status == STATUS_OK && residualIsSmall) {
            NormalizeEigenvector(x);
            return STATUS_OK;
        }
    }
    return STATUS_NO_CONVERGENCE;
}

void ShiftDiagonal(const Matrix& a, Matrix& b, double lambda)
{
    const FaultCheck checked("ShiftDiagonal");
    CopyMatrix(a, b);
    const int upper = a.rowUpperBound();
    for (int i = 0; i <= upper; ++i)
        b(i, i) = checked(a(i, i) - lambda);
}

Int16 SolveWithFixedComponent(const Matrix& b, Int16 lo, Int16 hi, Int16 k, double tol, Vector& x)
{
    const Int16 unknowns = hi; // n - 1: every component but k
    Matrix u(unknowns, unknowns);
    Matrix v(unknowns, unknowns);
    Vector rhs(unknowns);
    Vector w(unknowns);
    Vector y(unknowns);

    // u is b without row k and column k; rhs is minus column k without its element k.
    Int16 row = 0;
    for (Int16 i = 0; i <= hi; ++i) {
        if (i == k)
            continue;
        Int16 col = 0;
        // With n = 4 and k = 1, u takes rows and columns 0, 2 and 3. Since x(k) is 1, column k is
        // a known term and moves to the right-hand side with its sign changed.
        for (Int16 e = 0; e <= hi; ++e) {
            if (e == k)
                rhs(row) = -b(i, k);
            else
                u(row, col++) = b(i, e);
        }
        ++row;
    }

    const Int16 status = SvdDecompose(u, lo, static_cast<Int16>(unknowns - 1), unknowns, w, v);
    if (status != STATUS_OK)
        return status;
    ZeroSmallSingularValues(w, 0, static_cast<Int16>(unknowns - 1), tol);
    SvdBackSubstitute(u, w, v, rhs, y, 0, static_cast<Int16>(unknowns - 1), static_cast<Int16>(unknowns - 1));

    // Written only after a successful decomposition. The solved components return in the order
    // their columns were packed, skipping k.
    x(k) = 1.0;
    Int16 next = 0;
    for (Int16 i = 0; i <= hi; ++i)
        if (i != k)
            x(i) = y(next++);
    return STATUS_OK;
}

void ZeroSmallSingularValues(Vector& w, Int16 lo, Int16 hi, double tol)
{
    const FaultCheck checked("ZeroSmallSingularValues");
    double wmax = 0;
    for (Int16 i = lo; i <= hi; ++i)
        if (w(i) > wmax)
            wmax = w(i);
    // With a largest value of 4 and tol 1e-06, anything below 4e-06 is dropped.
    const double threshold = checked(wmax * tol);
    for (Int16 i = lo; i <= hi; ++i)
        if (w(i) < threshold)
            w(i) = 0;
}

void SvdBackSubstitute(const Matrix& u, const Vector& w, const Matrix& v, const Vector& b, Vector& y, Int16 lo, Int16 m,
                       Int16 n)
{
    const FaultCheck checked("SvdBackSubstitute");
    Vector t(n + 1);
    for (Int16 j = lo; j <= n; ++j) {
        double s = 0;
        // A zeroed singular value contributes nothing to the solution and is never divided by.
        if (w(j) > 0) {
            for (Int16 i = lo; i <= m; ++i)
                s = checked(s + b(i) * u(i, j));
            s = checked.divide(s, w(j));
        }
        t(j) = s;
    }
    // Needs all of t, so it cannot be merged into the loop above.
    for (Int16 j = lo; j <= n; ++j) {
        double s = 0;
        for (Int16 jj = lo; jj <= n; ++jj)
            s = checked(s + t(jj) * v(j, jj));
        y(j) = s;
    }
}

bool ResidualIsSmall(const Matrix& b, const Vector& x, Int16 lo, Int16 hi, double tol)
{
    const FaultCheck checked("ResidualIsSmall");
    Vector r(x.upperBound() + 1);
    // Sums onto r's initial elements, so it relies on a new Vector holding zeros.
    for (Int16 i = lo; i <= hi; ++i)
        for (Int16 j = lo; j <= hi; ++j)
            r(i) = checked(b(i, j) * x(j) + r(i));
    return AllBelowTolerance(r, tol);
}

bool AllBelowTolerance(const Vector& r, double tol)
{
    const int upper = r.upperBound();
    // Written as a negated comparison so that a NaN residual fails as well.
    for (int i = 0; i <= upper; ++i)
        if (!(std::fabs(r(i)) < tol))
            return false;
    return true;
}

void NormalizeEigenvector(Vector& x)
{
    const FaultCheck checked("NormalizeEigenvector");
    const int upper = x.upperBound();
    double s = 0;
    for (int i = 0; i <= upper; ++i)
        s = checked(s + x(i) * x(i));
    const double norm = checked.sqrt(s);
    // Skipping zeros keeps an all-zero vector from being divided by its norm of 0.
    for (int j = 0; j <= upper; ++j)
        if (x(j) != 0)
            x(j) = checked.divide(x(j), norm);
    // An eigenvector's sign is arbitrary, so x(0) settles it: (-3, 4) ends as (0.6, -0.8). Zeros
    // are skipped so that none becomes -0.
    if (x(0) < 0)
        for (int j = 0; j <= upper; ++j)
            if (x(j) != 0)
                x(j) = -x(j);
}

} // namespace tavimo::core
