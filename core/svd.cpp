#include "core/svd.h"

#include "core/fault_check.h"

#include <cmath>

namespace tavimo::core {

namespace {

constexpr const char* kRoutine = "SvdDecompose";

// The decomposition's working state, shared by its four phases. g and l leave phase 1 with
// the values phase 2 starts from; anorm, the largest |w(i)| + |e(i)| of the bidiagonal form,
// is what phase 4 judges negligible elements against.
class GolubReinsch {
public:
    GolubReinsch(Matrix& a, Int16 lo, Int16 m, Int16 n, Vector& w, Matrix& v)
        : m_a(a),
          m_w(w),
          m_v(v),
          m_e(n),
          m_lo(lo),
          m_m(m),
          m_n(n)
    {
    }

    Int16 run()
    {
        reduceToBidiagonal();
        accumulateRightTransformations();
        accumulateLeftTransformations();
        return diagonalise();
    }

private:
    // Phase 1: Householder reflections from the left (columns) and the right (rows) leave the
    // diagonal in w and the superdiagonal in e; e(lo) is 0 and stays 0.
    void reduceToBidiagonal()
    {
        for (Int16 i = m_lo; i <= m_n - 1; ++i) {
            m_l = static_cast<Int16>(i + 1);
            m_e(i) = m_checked(m_scale * m_g);
            m_g = m_s = m_scale = 0;
            if (i <= m_m)
                reflectColumn(i);
            m_w(i) = m_checked(m_scale * m_g);
            m_g = m_s = m_scale = 0;
            if (i <= m_m && i != m_n - 1)
                reflectRow(i);
            m_anorm = MaxOf(m_anorm, m_checked(std::fabs(m_w(i)) + std::fabs(m_e(i))));
        }
    }

    void reflectColumn(Int16 i)
    {
        for (Int16 k = i; k <= m_m; ++k)
            m_scale = m_checked(m_scale + std::fabs(m_a(k, i)));
        if (m_scale == 0)
            return;
        for (Int16 k = i; k <= m_m; ++k) {
            m_a(k, i) = m_checked.divide(m_a(k, i), m_scale);
            m_s = m_checked(m_s + m_a(k, i) * m_a(k, i));
        }
        double f = m_a(i, i);
        m_g = m_checked(-UnitSign(f) * m_checked.sqrt(m_s));
        const double h = m_checked(f * m_g - m_s);
        m_a(i, i) = m_checked(f - m_g);
        for (Int16 j = m_l; j <= m_n - 1; ++j) {
            m_s = 0;
            for (Int16 k = i; k <= m_m; ++k)
                m_s = m_checked(m_s + m_a(k, i) * m_a(k, j));
            f = m_checked.divide(m_s, h);
            for (Int16 k = i; k <= m_m; ++k)
                m_a(k, j) = m_checked(m_a(k, j) + f * m_a(k, i));
        }
        for (Int16 k = i; k <= m_m; ++k)
            m_a(k, i) = m_checked(m_a(k, i) * m_scale);
    }

    void reflectRow(Int16 i)
    {
        for (Int16 k = m_l; k <= m_n - 1; ++k)
            m_scale = m_checked(m_scale + std::fabs(m_a(i, k)));
        if (m_scale == 0)
            return;
        for (Int16 k = m_l; k <= m_n - 1; ++k) {
            m_a(i, k) = m_checked.divide(m_a(i, k), m_scale);
            m_s = m_checked(m_s + m_a(i, k) * m_a(i, k));
        }
        const double f = m_a(i, m_l);
        m_g = m_checked(-UnitSign(f) * m_checked.sqrt(m_s));
        const double h = m_checked(f * m_g - m_s);
        m_a(i, m_l) = m_checked(f - m_g);
        for (Int16 k = m_l; k <= m_n - 1; ++k)
            m_e(k) = m_checked.divide(m_a(i, k), h);
        for (Int16 j = m_l; j <= m_m; ++j) {
            m_s = 0;
            for (Int16 k = m_l; k <= m_n - 1; ++k)
                m_s = m_checked(m_s + m_a(j, k) * m_a(i, k));
            for (Int16 k = m_l; k <= m_n - 1; ++k)
                m_a(j, k) = m_checked(m_a(j, k) + m_s * m_e(k));
        }
        for (Int16 k = m_l; k <= m_n - 1; ++k)
            m_a(i, k) = m_checked(m_a(i, k) * m_scale);
    }

    // Phase 2: V from the row reflections, last column first.
    void accumulateRightTransformations()
    {
        for (Int16 i = static_cast<Int16>(m_n - 1); i >= m_lo; --i) {
            if (i < m_n - 1) {
                if (m_g != 0) {
                    // Two divisions in this order, deliberately: it avoids a possible underflow.
                    for (Int16 j = m_l; j <= m_n - 1; ++j)
                        m_v(j, i) = m_checked.divide(m_checked.divide(m_a(i, j), m_a(i, m_l)), m_g);
                    for (Int16 j = m_l; j <= m_n - 1; ++j) {
                        m_s = 0;
                        for (Int16 k = m_l; k <= m_n - 1; ++k)
                            m_s = m_checked(m_s + m_a(i, k) * m_v(k, j));
                        for (Int16 k = m_l; k <= m_n - 1; ++k)
                            m_v(k, j) = m_checked(m_v(k, j) + m_s * m_v(k, i));
                    }
                }
                for (Int16 j = m_l; j <= m_n - 1; ++j) {
                    m_v(i, j) = 0;
                    m_v(j, i) = 0;
                }
            }
            m_v(i, i) = 1;
            m_g = m_e(i);
            m_l = i;
        }
    }

    // Phase 3: U from the column reflections, in place of A. With at least as many rows as
    // columns, n-1 is the smaller of m and n-1.
    void accumulateLeftTransformations()
    {
        for (Int16 i = static_cast<Int16>(m_n - 1); i >= m_lo; --i) {
            m_l = static_cast<Int16>(i + 1);
            m_g = m_w(i);
            for (Int16 j = m_l; j <= m_n - 1; ++j)
                m_a(i, j) = 0;
            if (m_g != 0) {
                m_g = m_checked.divide(1, m_g);
                for (Int16 j = m_l; j <= m_n - 1; ++j) {
                    m_s = 0;
                    for (Int16 k = m_l; k <= m_m; ++k)
                        m_s = m_checked(m_s + m_a(k, i) * m_a(k, j));
                    const double f = m_checked(m_checked.divide(m_s, m_a(i, i)) * m_g);
                    for (Int16 k = i; k <= m_m; ++k)
                        m_a(k, j) = m_checked(m_a(k, j) + f * m_a(k, i));
                }
                for (Int16 j = i; j <= m_m; ++j)
                    m_a(j, i) = m_checked(m_a(j, i) * m_g);
            } else {
                for (Int16 j = i; j <= m_m; ++j)
                    m_a(j, i) = 0;
            }
            m_a(i, i) = m_checked(m_a(i, i) + 1);
        }
    }

    // Negligible against anorm: |anorm + value| rounds to anorm. Deliberately the sum taken
    // with its sign, not |value| + anorm.
    bool negligible(double value) const { return std::fabs(m_checked(m_anorm + value)) == m_anorm; }

    // Phase 4: QR sweeps on the bidiagonal form, bottom singular value first.
    Int16 diagonalise()
    {
        for (Int16 k = static_cast<Int16>(m_n - 1); k >= m_lo; --k) {
            for (Int16 its = 1; its <= kMaxSvdSweeps; ++its) {
                Int16 nm = 0;
                Int16 l = k;
                bool cancel = true;
                // e(lo) is always 0, so the walk stops at l = lo at the latest and never
                // looks at w(lo - 1).
                for (; l >= m_lo; --l) {
                    nm = static_cast<Int16>(l - 1);
                    if (negligible(m_e(l))) {
                        cancel = false;
                        break;
                    }
                    if (negligible(m_w(nm)))
                        break;
                }
                if (cancel)
                    cancelSuperdiagonal(l, k, nm);
                const double z = m_w(k);
                if (l == k) {
                    // Converged; a negative singular value gives its sign to its column of V.
                    if (z < 0) {
                        m_w(k) = -z;
                        for (Int16 j = m_lo; j <= m_n - 1; ++j)
                            m_v(j, k) = -m_v(j, k);
                    }
                    break;
                }
                if (its == kMaxSvdSweeps)
                    return STATUS_NO_CONVERGENCE;
                sweep(l, k, z);
            }
        }
        return STATUS_OK;
    }

    // w(nm) is negligible: rotate e(l..k) away into the columns nm and l..k of U.
    void cancelSuperdiagonal(Int16 l, Int16 k, Int16 nm)
    {
        double c = 0;
        double s = 1;
        for (Int16 i = l; i <= k; ++i) {
            const double f = m_checked(s * m_e(i));
            m_e(i) = m_checked(c * m_e(i));
            if (m_checked(std::fabs(f) + m_anorm) == m_anorm)
                break;
            const double g = m_w(i);
            double h = Hypotenuse(f, g);
            m_w(i) = h;
            h = m_checked.divide(1, h);
            c = m_checked(g * h);
            s = m_checked(-f * h);
            rotateColumns(m_a, m_m, nm, i, c, s);
        }
    }

    // One implicitly shifted QR sweep over l..k, the shift from the bottom 2 x 2 minor.
    void sweep(Int16 l, Int16 k, double z)
    {
        double x = m_w(l);
        const Int16 nm = static_cast<Int16>(k - 1);
        double y = m_w(nm);
        double g = m_e(nm);
        double h = m_e(k);
        double f = m_checked.divide(m_checked((g - h) * (g + h) + (y - z) * (y + z)), m_checked(2.0 * h * y));
        g = Hypotenuse(f, 1.0);
        f = m_checked.divide(
            m_checked((x - z) * (x + z) + h * (m_checked.divide(y, m_checked(f + UnitSign(f) * std::fabs(g))) - h)), x);
        double c = 1;
        double s = 1;
        for (Int16 j = l; j <= nm; ++j) {
            const Int16 i = static_cast<Int16>(j + 1);
            g = m_e(i);
            y = m_w(i);
            h = m_checked(s * g);
            g = m_checked(c * g);
            z = Hypotenuse(f, h);
            m_e(j) = z;
            c = m_checked.divide(f, z);
            s = m_checked.divide(h, z);
            f = m_checked(x * c + g * s);
            g = m_checked(g * c - x * s);
            h = m_checked(y * s);
            y = m_checked(y * c);
            rotateColumns(m_v, static_cast<Int16>(m_n - 1), j, i, c, s);
            z = Hypotenuse(f, h);
            m_w(j) = z;
            if (z != 0) {
                z = m_checked.divide(1, z);
                c = m_checked(f * z);
                s = m_checked(h * z);
            }
            f = m_checked(c * g + s * y);
            x = m_checked(c * y - s * g);
            rotateColumns(m_a, m_m, j, i, c, s);
        }
        m_e(l) = 0;
        m_e(k) = f;
        m_w(k) = x;
    }

    // Plane rotation of columns first and second, rows lo..lastRow.
    void rotateColumns(Matrix& target, Int16 lastRow, Int16 first, Int16 second, double c, double s) const
    {
        for (Int16 jj = m_lo; jj <= lastRow; ++jj) {
            const double p = target(jj, first);
            const double q = target(jj, second);
            target(jj, first) = m_checked(p * c + q * s);
            target(jj, second) = m_checked(q * c - p * s);
        }
    }

    const FaultCheck m_checked{kRoutine};
    Matrix& m_a;
    Vector& m_w;
    Matrix& m_v;
    Vector m_e; // superdiagonal; e(i) couples columns i-1 and i
    const Int16 m_lo;
    const Int16 m_m;
    const Int16 m_n;
    Int16 m_l = 0;
    double m_g = 0;
    double m_s = 0; // a running sum in phases 1 to 3
    double m_scale = 0;
    double m_anorm = 0;
};

} // namespace

Int16 SvdDecompose(Matrix& a, Int16 lo, Int16 m, Int16 n, Vector& w, Matrix& v)
{
    return GolubReinsch(a, lo, m, n, w, v).run();
}

double Hypotenuse(double a, double b)
{
    const FaultCheck checked("Hypotenuse");
    const double p = std::fabs(a);
    const double q = std::fabs(b);
    if (p > q) {
        const double ratio = checked.divide(q, p);
        return checked(p * checked.sqrt(checked(1.0 + ratio * ratio)));
    }
    if (q == 0)
        return 0;
    const double ratio = checked.divide(p, q);
    return checked(q * checked.sqrt(checked(1.0 + ratio * ratio)));
}

Int16 UnitSign(double x)
{
    return x >= 0 ? 1 : -1;
}

double MaxOf(double a, double b)
{
    return a >= b ? a : b;
}

} // namespace tavimo::core
