#pragma once

// The engine's one no-data test. Every input cell passes through it exactly once, when the
// evaluator converts it to double; from there on no-data travels as NaN, which every
// arithmetic operation propagates.

#include "algebra/cell_type.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace tavimo::algebra {

// A band's no-data value as GDAL reports it: a double for most bands, an exact 64-bit
// integer for the 64-bit integer bands.
struct BandNoData {
    enum class Kind { None, Real, Signed, Unsigned };
    Kind kind = Kind::None;
    double real = 0;
    std::int64_t signedValue = 0;
    std::uint64_t unsignedValue = 0;

    static BandNoData none() { return {}; }
    static BandNoData ofReal(double v) { return {Kind::Real, v, 0, 0}; }
    static BandNoData ofSigned(std::int64_t v) { return {Kind::Signed, 0, v, 0}; }
    static BandNoData ofUnsigned(std::uint64_t v) { return {Kind::Unsigned, 0, 0, v}; }
};

// The no-data value in the band's own cell type. `defined` is false when the band has none
// or when its value cannot occur in that type (-9999 on a Byte band, 0.5 on an Int16 band):
// then no cell matches it.
template <typename T>
struct CellNoData {
    bool defined = false;
    T value{};

    // Compared in the cell type itself, so a Float32 band whose no-data was written with
    // more digits than a float holds still matches its cells. NaN is no-data in any float
    // band, declared or not. Written without short-circuits (& and | on bools) so that a
    // loop over cells has no branches and the compiler can vectorise it.
    bool matches(T cell) const
    {
        if constexpr (std::is_floating_point_v<T>) {
            return (cell != cell) | (defined & (cell == value));
        } else {
            return defined & (cell == value);
        }
    }
};

namespace detail {

template <typename T>
CellNoData<T> integerNoData(const BandNoData& noData)
{
    using Limits = std::numeric_limits<T>;
    switch (noData.kind) {
    case BandNoData::Kind::None:
        return {};
    case BandNoData::Kind::Signed:
        if constexpr (std::is_signed_v<T>) {
            if (noData.signedValue >= Limits::min() && noData.signedValue <= Limits::max()) {
                return {true, static_cast<T>(noData.signedValue)};
            }
        } else if (noData.signedValue >= 0 && static_cast<std::uint64_t>(noData.signedValue) <= Limits::max()) {
            return {true, static_cast<T>(noData.signedValue)};
        }
        return {};
    case BandNoData::Kind::Unsigned:
        if (noData.unsignedValue <= static_cast<std::uint64_t>(Limits::max())) {
            return {true, static_cast<T>(noData.unsignedValue)};
        }
        return {};
    case BandNoData::Kind::Real:
        break;
    }
    const double v = noData.real;
    // The bounds are powers of two (or zero), exact in double; the upper one is exclusive
    // because Limits::max() itself may round up when converted.
    const double lowest = static_cast<double>(Limits::min());
    const double aboveHighest = 2.0 * static_cast<double>(Limits::max() / 2 + 1);
    if (!(v >= lowest && v < aboveHighest) || std::trunc(v) != v) {
        return {};
    }
    return {true, static_cast<T>(v)};
}

} // namespace detail

template <typename T>
CellNoData<T> cellNoData(const BandNoData& noData)
{
    if constexpr (std::is_floating_point_v<T>) {
        double v = 0;
        switch (noData.kind) {
        case BandNoData::Kind::None:
            return {};
        case BandNoData::Kind::Real:
            v = noData.real;
            break;
        case BandNoData::Kind::Signed:
            v = static_cast<double>(noData.signedValue);
            break;
        case BandNoData::Kind::Unsigned:
            v = static_cast<double>(noData.unsignedValue);
            break;
        }
        if (std::isnan(v)) {
            return {true, std::numeric_limits<T>::quiet_NaN()};
        }
        if (std::isinf(v) || std::fabs(v) <= static_cast<double>(std::numeric_limits<T>::max())) {
            return {true, static_cast<T>(v)};
        }
        // Finite but beyond the type's range: no cell of this band can hold it.
        return {};
    } else {
        return detail::integerNoData<T>(noData);
    }
}

} // namespace tavimo::algebra
