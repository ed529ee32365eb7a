#pragma once

#include <cstdint>
#include <initializer_list>

// Kinds and points that fields, the grid and the guide lines share while a field is moved or sized.

// Direction of a guide line.
enum TLineType : uint8_t { ltHorizontal, ltVertikal, ltDiagonal };

// A point of a field's rotated bounds in reading order (1 + 3 × row + column); tpNone for none.
enum TTouchPos : uint8_t {
    tpNone,
    tpTopLeft,
    tpTopCenter,
    tpTopRight,
    tpMiddleLeft,
    tpMiddleCenter,
    tpMiddleRight,
    tpBottomLeft,
    tpBottomCenter,
    tpBottomRight,
};

// The edges of a field that a sizing drag moves.
enum TSizeType : uint8_t { stLeft, stTop, stRight, stBottom };

// Set of TSizeType; its mask is the stored form (bit 0 left, bit 1 top, bit 2 right, bit 3 bottom).
class TSizeTypeSet
{
public:
    constexpr TSizeTypeSet() = default;
    constexpr TSizeTypeSet(std::initializer_list<TSizeType> items)
    {
        for (TSizeType t : items)
            Include(t);
    }
    static constexpr TSizeTypeSet FromMask(uint8_t mask)
    {
        TSizeTypeSet s;
        s.FMask = mask & 0x0F;
        return s;
    }
    constexpr uint8_t Mask() const { return FMask; }
    constexpr bool Contains(TSizeType t) const { return (FMask & Bit(t)) != 0; }
    constexpr TSizeTypeSet &Include(TSizeType t)
    {
        FMask = static_cast<uint8_t>(FMask | Bit(t));
        return *this;
    }
    constexpr TSizeTypeSet &Exclude(TSizeType t)
    {
        FMask = static_cast<uint8_t>(FMask & ~Bit(t));
        return *this;
    }
    constexpr bool Empty() const { return FMask == 0; }
    friend constexpr bool operator==(TSizeTypeSet, TSizeTypeSet) = default;

private:
    static constexpr uint8_t Bit(TSizeType t) { return static_cast<uint8_t>(1u << t); }
    uint8_t FMask = 0;
};
