#pragma once

// Test fixtures: literal matrices and random positive reciprocal matrices on Saaty's scale.

#include "core/numeric.h"

#include <cstddef>
#include <initializer_list>
#include <random>

namespace tavimo::core::testing {

inline Matrix matrixOf(std::initializer_list<std::initializer_list<double>> rows)
{
    const int n = static_cast<int>(rows.size());
    const int m = static_cast<int>(rows.begin()->size());
    Matrix matrix(n, m);
    int i = 0;
    for (const auto& row : rows) {
        int j = 0;
        for (double value : row)
            matrix(i, j++) = value;
        ++i;
    }
    return matrix;
}

inline Vector vectorOf(std::initializer_list<double> values)
{
    Vector vector(static_cast<int>(values.size()));
    int i = 0;
    for (double value : values)
        vector(i++) = value;
    return vector;
}

// A judgement of Saaty's scale: 1/9 .. 1/2, 1, 2 .. 9, each equally likely. Draws straight
// from mt19937, whose output the standard fixes, so the matrices are the same everywhere.
inline double randomJudgement(std::mt19937& random)
{
    const int step = static_cast<int>(random() % 17) - 8; // -8 .. 8
    return step >= 0 ? step + 1.0 : 1.0 / (1 - step);
}

// Positive and reciprocal: 1 on the diagonal, a(j, i) = 1 / a(i, j).
inline Matrix randomSaatyMatrix(int n, std::mt19937& random)
{
    Matrix matrix(n, n);
    for (int i = 0; i < n; ++i) {
        matrix(i, i) = 1;
        for (int j = i + 1; j < n; ++j) {
            matrix(i, j) = randomJudgement(random);
            matrix(j, i) = 1 / matrix(i, j);
        }
    }
    return matrix;
}

// element (i, j) = v(i) / v(j): perfectly consistent, principal eigenvalue n.
inline Matrix consistentMatrix(const Vector& v)
{
    const int n = v.size();
    Matrix matrix(n, n);
    for (int i = 0; i < n; ++i)
        for (int j = 0; j < n; ++j)
            matrix(i, j) = v(i) / v(j);
    return matrix;
}

} // namespace tavimo::core::testing
