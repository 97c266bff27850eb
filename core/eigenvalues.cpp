#include "core/eigenvalues.h"

#include "core/fault_check.h"

#include <cmath>

namespace tavimo::core {

namespace {

// Balancing radix: scaling by powers of 2 is exact, so balancing adds no rounding.
constexpr double kRadix = 2.0;
constexpr double kSquaredRadix = kRadix * kRadix;
// A row is rescaled only when that shrinks its row plus column norm below 95% of before.
constexpr double kBalanceGain = 0.95;

// The shifted double-step QR iteration on an upper Hessenberg matrix (HQR). The active block
// is rows and columns l..nn; eigenvalues below nn have been isolated and stored. The scalars
// are members because the iteration deliberately carries p, q and r from one sweep to the
// next (a zero subdiagonal leaves p as the previous sweep set it), and the steps hand x, y,
// w, s and z on to each other.
class QrIteration {
public:
    QrIteration(Matrix& a, Vector& wr, Vector& wi)
        : m_a(a),
          m_wr(wr),
          m_wi(wi),
          m_n(toInt16(wr.upperBound() + 1, kRoutine))
    {
    }

    Int16 run()
    {
        const double anorm = hessenbergNorm();
        m_nn = static_cast<Int16>(m_n - 1);
        while (m_nn >= 0) {
            Int16 its = 0; // double-steps spent on the current eigenvalue
            for (;;) {
                const Int16 l = findNegligibleSubdiagonal(anorm);
                m_x = m_a(m_nn, m_nn);
                if (l == m_nn) {
                    storeOneRoot();
                    break;
                }
                m_y = m_a(m_nn - 1, m_nn - 1);
                m_w = m_checked(m_a(m_nn, m_nn - 1) * m_a(m_nn - 1, m_nn));
                if (l == m_nn - 1) {
                    storeTwoRoots();
                    break;
                }
                if (its == kMaxDoubleSteps)
                    return STATUS_NO_CONVERGENCE;
                // Deliberately after the 10th and the 20th unsuccessful double-step.
                if (its == 10 || its == 20)
                    exceptionalShift();
                ++its;
                const Int16 m = findSweepStart(l);
                clearBelowSubdiagonal(m);
                doubleStepSweep(l, m);
            }
        }
        return STATUS_OK;
    }

private:
    static constexpr const char* kRoutine = "HessenbergEigenvalues";

    // |a(0,0)| plus the row sums of the Hessenberg part of rows 1..n-1.
    double hessenbergNorm() const
    {
        double anorm = std::fabs(m_a(0, 0));
        for (Int16 i = 1; i < m_n; ++i)
            for (Int16 j = static_cast<Int16>(i - 1); j < m_n; ++j)
                anorm = m_checked(anorm + std::fabs(m_a(i, j)));
        return anorm;
    }

    // The lowest l (walking up from nn) whose subdiagonal element a(l, l-1) is negligible,
    // or 0. The element keeps its value; it is not set to zero.
    Int16 findNegligibleSubdiagonal(double anorm)
    {
        Int16 l = m_nn;
        for (; l >= 1; --l) {
            m_s = m_checked(std::fabs(m_a(l - 1, l - 1)) + std::fabs(m_a(l, l)));
            if (m_s == 0)
                m_s = anorm;
            if (std::fabs(m_a(l, l - 1)) < m_checked(kEigenvalueTolerance * m_s))
                break;
        }
        return l;
    }

    void storeOneRoot()
    {
        m_wr(m_nn) = m_checked(m_x + m_t);
        m_wi(m_nn) = 0;
        m_nn = static_cast<Int16>(m_nn - 1);
    }

    // The eigenvalues of the trailing 2 x 2 block: a real pair or a complex conjugate pair.
    void storeTwoRoots()
    {
        const Int16 lower = static_cast<Int16>(m_nn - 1);
        m_p = m_checked(0.5 * (m_y - m_x));
        m_q = m_checked(m_p * m_p + m_w);
        m_z = m_checked.sqrt(std::fabs(m_q));
        m_x = m_checked(m_x + m_t);
        if (m_q >= 0) {
            m_z = m_checked(m_p + TransferSign(m_z, m_p));
            m_wr(lower) = m_wr(m_nn) = m_checked(m_x + m_z);
            if (m_z != 0)
                m_wr(m_nn) = m_checked(m_x - m_checked.divide(m_w, m_z));
            m_wi(lower) = m_wi(m_nn) = 0;
        } else {
            m_wr(lower) = m_wr(m_nn) = m_checked(m_x + m_p);
            m_wi(lower) = -m_z;
            m_wi(m_nn) = m_z;
        }
        m_nn = static_cast<Int16>(m_nn - 2);
    }

    // Breaks a cycle the ordinary shifts can fall into (the cyclic permutation matrix needs it).
    void exceptionalShift()
    {
        m_t = m_checked(m_t + m_x);
        for (Int16 i = 0; i <= m_nn; ++i)
            m_a(i, i) = m_checked(m_a(i, i) - m_x);
        m_s = m_checked(std::fabs(m_a(m_nn, m_nn - 1)) + std::fabs(m_a(m_nn - 1, m_nn - 2)));
        m_x = m_y = m_checked(0.75 * m_s);
        m_w = m_checked(-0.4375 * m_s * m_s);
    }

    // Walks m from nn-2 down to l looking for two consecutive small subdiagonal elements;
    // leaves p, q, r as the first column of the double-shifted matrix at row m.
    Int16 findSweepStart(Int16 l)
    {
        Int16 m = static_cast<Int16>(m_nn - 2);
        for (; m >= l; --m) {
            m_z = m_a(m, m);
            m_r = m_checked(m_x - m_z);
            m_s = m_checked(m_y - m_z);
            if (m_a(m + 1, m) != 0)
                m_p = m_checked(m_checked.divide(m_checked(m_r * m_s - m_w), m_a(m + 1, m)) + m_a(m, m + 1));
            m_q = m_checked(m_a(m + 1, m + 1) - m_z - m_r - m_s);
            m_r = m_a(m + 2, m + 1);
            m_s = m_checked(std::fabs(m_p) + std::fabs(m_q) + std::fabs(m_r));
            m_p = m_checked.divide(m_p, m_s);
            m_q = m_checked.divide(m_q, m_s);
            m_r = m_checked.divide(m_r, m_s);
            if (m == l)
                break;
            const double u = m_checked(std::fabs(m_a(m, m - 1)) * (std::fabs(m_q) + std::fabs(m_r)));
            const double v = m_checked(std::fabs(m_p) *
                                       (std::fabs(m_a(m - 1, m - 1)) + std::fabs(m_z) + std::fabs(m_a(m + 1, m + 1))));
            if (u <= m_checked(kEigenvalueTolerance * v))
                break;
        }
        return m;
    }

    void clearBelowSubdiagonal(Int16 m)
    {
        for (Int16 i = static_cast<Int16>(m + 2); i <= m_nn; ++i) {
            m_a(i, i - 2) = 0;
            if (i != m + 2)
                m_a(i, i - 3) = 0;
        }
    }

    // One implicit double-shift QR step on rows and columns m..nn, chasing the bulge down
    // with 3 x 3 Householder reflections (2 x 2 in the last row).
    void doubleStepSweep(Int16 l, Int16 m)
    {
        for (Int16 k = m; k <= m_nn - 1; ++k) {
            const bool lastRow = k == m_nn - 1;
            if (k != m) {
                m_p = m_a(k, k - 1);
                m_q = m_a(k + 1, k - 1);
                m_r = 0;
                if (!lastRow)
                    m_r = m_a(k + 2, k - 1);
                m_x = m_checked(std::fabs(m_p) + std::fabs(m_q) + std::fabs(m_r));
                if (m_x != 0) {
                    m_p = m_checked.divide(m_p, m_x);
                    m_q = m_checked.divide(m_q, m_x);
                    m_r = m_checked.divide(m_r, m_x);
                }
            }
            m_s = TransferSign(m_checked.sqrt(m_checked(m_p * m_p + m_q * m_q + m_r * m_r)), m_p);
            if (m_s == 0)
                continue;
            if (k == m) {
                if (l != m)
                    m_a(k, k - 1) = -m_a(k, k - 1);
            } else {
                m_a(k, k - 1) = m_checked(-m_s * m_x);
            }
            m_p = m_checked(m_p + m_s);
            m_x = m_checked.divide(m_p, m_s);
            m_y = m_checked.divide(m_q, m_s);
            m_z = m_checked.divide(m_r, m_s);
            m_q = m_checked.divide(m_q, m_p);
            m_r = m_checked.divide(m_r, m_p);
            for (Int16 j = k; j <= m_nn; ++j) {
                m_p = m_checked(m_a(k, j) + m_q * m_a(k + 1, j));
                if (!lastRow) {
                    m_p = m_checked(m_p + m_r * m_a(k + 2, j));
                    m_a(k + 2, j) = m_checked(m_a(k + 2, j) - m_p * m_z);
                }
                m_a(k + 1, j) = m_checked(m_a(k + 1, j) - m_p * m_y);
                m_a(k, j) = m_checked(m_a(k, j) - m_p * m_x);
            }
            const Int16 mmin = MinOf(m_nn, static_cast<Int16>(k + 3));
            for (Int16 i = l; i <= mmin; ++i) {
                m_p = m_checked(m_x * m_a(i, k) + m_y * m_a(i, k + 1));
                if (!lastRow) {
                    m_p = m_checked(m_p + m_z * m_a(i, k + 2));
                    m_a(i, k + 2) = m_checked(m_a(i, k + 2) - m_p * m_r);
                }
                m_a(i, k + 1) = m_checked(m_a(i, k + 1) - m_p * m_q);
                m_a(i, k) = m_checked(m_a(i, k) - m_p);
            }
        }
    }

    const FaultCheck m_checked{kRoutine};
    Matrix& m_a;
    Vector& m_wr;
    Vector& m_wi;
    const Int16 m_n;
    Int16 m_nn = 0; // last row of the active block
    double m_t = 0; // accumulated exceptional shift
    double m_p = 0, m_q = 0, m_r = 0;
    double m_s = 0, m_w = 0, m_x = 0, m_y = 0, m_z = 0;
};

} // namespace

Int16 EigenValues(Matrix& a, Vector& wr, Vector& wi)
{
    const Int16 n = toInt16(a.rowUpperBound() + 1, "EigenValues");
    if (a.cols() != n || wr.upperBound() != n - 1 || wi.upperBound() != n - 1)
        throw IndexError("Index error in EigenValues: the matrix is " + std::to_string(a.rows()) + " x " +
                         std::to_string(a.cols()) + " and the eigenvalue arrays have " + std::to_string(wr.size()) +
                         " and " + std::to_string(wi.size()) +
                         " elements; the matrix must be square and both arrays as long as it");
    BalanceMatrix(a, n);
    ReduceToHessenberg(a, n);
    return HessenbergEigenvalues(a, wr, wi);
}

void BalanceMatrix(Matrix& a, Int16 n)
{
    const FaultCheck checked("BalanceMatrix");
    bool done = false;
    while (!done) {
        done = true;
        for (Int16 i = 0; i < n; ++i) {
            double c = 0; // column i without the diagonal
            double r = 0; // row i without the diagonal
            for (Int16 j = 0; j < n; ++j) {
                if (j == i)
                    continue;
                c = checked(c + std::fabs(a(j, i)));
                r = checked(r + std::fabs(a(i, j)));
            }
            if (c == 0 || r == 0)
                continue;
            double g = checked.divide(r, kRadix);
            double f = 1;
            const double s = checked(c + r);
            while (c < g) {
                f = checked(f * kRadix);
                c = checked(c * kSquaredRadix);
            }
            g = checked(r * kRadix);
            while (c > g) {
                f = checked.divide(f, kRadix);
                c = checked.divide(c, kSquaredRadix);
            }
            if (checked.divide(checked(c + r), f) < checked(kBalanceGain * s)) {
                done = false;
                g = checked.divide(1, f);
                // Takes effect at once: later rows of the same pass see the scaled values.
                for (Int16 j = 0; j < n; ++j)
                    a(i, j) = checked(a(i, j) * g);
                for (Int16 j = 0; j < n; ++j)
                    a(j, i) = checked(a(j, i) * f);
            }
        }
    }
}

void ReduceToHessenberg(Matrix& a, Int16 n)
{
    const FaultCheck checked("ReduceToHessenberg");
    for (Int16 m = 1; m <= n - 2; ++m) {
        // Pivot: the largest element of column m-1 at or below row m; strictly greater, so
        // the first of equal candidates wins.
        double x = 0;
        Int16 i = m;
        for (Int16 j = m; j < n; ++j) {
            if (std::fabs(a(j, m - 1)) > std::fabs(x)) {
                x = a(j, m - 1);
                i = j;
            }
        }
        if (i != m) {
            for (Int16 j = static_cast<Int16>(m - 1); j < n; ++j)
                SwapValues(a(i, j), a(m, j));
            for (Int16 j = 0; j < n; ++j)
                SwapValues(a(j, i), a(j, m));
        }
        if (x != 0) {
            for (i = static_cast<Int16>(m + 1); i < n; ++i) {
                double y = a(i, m - 1);
                if (y == 0)
                    continue;
                y = checked.divide(y, x);
                a(i, m - 1) = y;
                for (Int16 j = m; j < n; ++j)
                    a(i, j) = checked(a(i, j) - y * a(m, j));
                for (Int16 j = 0; j < n; ++j)
                    a(j, m) = checked(a(j, m) + y * a(j, i));
            }
        }
    }
    // The multipliers stored above go too: the QR iteration relies on exact zeros there.
    for (Int16 i = 2; i < n; ++i)
        for (Int16 j = 0; j <= i - 2; ++j)
            a(i, j) = 0;
}

Int16 HessenbergEigenvalues(Matrix& a, Vector& wr, Vector& wi)
{
    return QrIteration(a, wr, wi).run();
}

} // namespace tavimo::core
