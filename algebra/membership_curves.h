#pragma once

// The arithmetic of the fuzzy membership curves, one cell at a time, written without calls
// and branches (selects only) so that the same code serves a single cell and a loop the
// compiler vectorises: both give the same bits.

#include <cmath>

namespace tavimo::algebra::membership {

// t clipped to 0..1 as std::clamp does it (NaN stays NaN, -0 stays -0).
inline double clipped(double t)
{
    return t < 0 ? 0.0 : (1 < t ? 1.0 : t);
}

// The smaller of two memberships as std::min(a, b) chooses.
inline double smaller(double a, double b)
{
    return b < a ? b : a;
}

// sin(theta) for 0 <= theta <= pi/4, by its Taylor series up to theta^15. The first term
// left out, theta^17/17!, is below 5e-17 there; with the rounding of the operations the
// result is within 3e-16 of the sine. The polynomial in theta^2 is evaluated in Estrin's
// form (pairs of terms side by side) rather than Horner's: a chain of half the length, so
// that a loop over cells is not held up by the latency of one long chain.
inline double quarterSine(double theta)
{
    const double s = theta * theta;
    const double s2 = s * s;
    const double s4 = s2 * s2;
    const double low = -1.0 / 6.0 + s * (1.0 / 120.0);                // -1/3!, 1/5!
    const double middle = -1.0 / 5040.0 + s * (1.0 / 362880.0);       // -1/7!, 1/9!
    const double high = -1.0 / 39916800.0 + s * (1.0 / 6227020800.0); // -1/11!, 1/13!
    const double top = high + s2 * (-1.0 / 1307674368000.0);          // -1/15!
    const double p = (low + s2 * middle) + s4 * top;
    return theta + theta * (s * p);
}

// The sigmoidal curve at t in 0..1 (NaN for NaN): sin^2(pi t / 2) rising, cos^2(pi t / 2)
// falling, without a call to the library's sine, which cost more than all the other
// arithmetic of a weighted sum together. Both come from the series' sine of pi u / 2 with u
// the distance to the nearer end, 1/2 - |t - 1/2| (exact from t = 1/4 on; below, off by at
// most 6e-17 where the curve is flat), so the series runs only up to pi/4 and keeps its
// accuracy near both ends: the curve is exactly 0 and 1 at the control points, and within
// 1e-15 of the sine's square everywhere (a test checks it against the library's sine), far
// below the resolution of a Float32 result. One series a cell, without a select before it,
// so that a loop over cells vectorises into one series, not two.
inline double sigmoidal(double t, bool rising)
{
    constexpr double kHalfPi = 1.5707963267948966;
    const double u = 0.5 - std::fabs(t - 0.5);
    const double s = quarterSine(kHalfPi * u);
    const double square = s * s;
    const double complement = 1 - square;
    const double nearStart = rising ? square : complement;
    const double nearEnd = rising ? complement : square;
    return t <= 0.5 ? nearStart : nearEnd;
}

// 1 / (1 + u^2): the j-shaped curve at u widths beyond its plateau.
inline double jShaped(double u)
{
    return 1 / (1 + u * u);
}

} // namespace tavimo::algebra::membership
