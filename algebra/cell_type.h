#pragma once

// The cell types the engine reads, each kept in its native representation until the
// evaluator converts it to double, so an Int16 criterion costs two bytes a cell in memory.

#include <cstddef>
#include <cstdint>
#include <string>

namespace tavimo::algebra {

// SignedByte is a Byte band marked as signed (GDAL's PIXELTYPE=SIGNEDBYTE): the same bytes,
// read as int8.
enum class CellType { SignedByte, Byte, UInt16, Int16, UInt32, Int32, UInt64, Int64, Float32, Float64 };

template <typename T>
struct CellTag {
    using Type = T;
};

// Calls f with a CellTag of the C++ type that holds one cell of `type`.
template <typename F>
decltype(auto) withCellType(CellType type, F&& f)
{
    switch (type) {
    case CellType::SignedByte:
        return f(CellTag<std::int8_t>{});
    case CellType::Byte:
        return f(CellTag<std::uint8_t>{});
    case CellType::UInt16:
        return f(CellTag<std::uint16_t>{});
    case CellType::Int16:
        return f(CellTag<std::int16_t>{});
    case CellType::UInt32:
        return f(CellTag<std::uint32_t>{});
    case CellType::Int32:
        return f(CellTag<std::int32_t>{});
    case CellType::UInt64:
        return f(CellTag<std::uint64_t>{});
    case CellType::Int64:
        return f(CellTag<std::int64_t>{});
    case CellType::Float32:
        return f(CellTag<float>{});
    case CellType::Float64:
        break;
    }
    return f(CellTag<double>{});
}

inline std::size_t cellBytes(CellType type)
{
    return withCellType(type, []<typename T>(CellTag<T>) { return sizeof(T); });
}

} // namespace tavimo::algebra
