#pragma once

// Small helpers the pattern kinds share: reading their values and the guards that keep a
// damaged setting from dividing by zero or drawing for minutes.

#include "Exceptions.h"
#include "Filer.h"
#include "LineStyle.h"
#include "MyGDIPOBJ.h"
#include "PatternTypes.h"

#include <cmath>
#include <initializer_list>
#include <memory>

// More elements than this around one motif or in one burst are taken as a damaged setting.
constexpr int32_t MaxPatternElements = 10000;

inline bool ValidElementCount(int32_t Count)
{
    return Count > 0 && Count <= MaxPatternElements;
}

inline bool AllFinite(std::initializer_list<float> Values)
{
    for (float v : Values)
        if (!std::isfinite(v))
            return false;
    return true;
}

inline float ReadFiniteFloat(TReader &Reader)
{
    const auto v = static_cast<float>(Reader.ReadFloat());
    if (!std::isfinite(v))
        throw EReadError(SInvalidPropertyValue());
    return v;
}

// A colour of a record: the ARGB value taken as an unsigned number, in the 64-bit integer
// write (the short integer forms while the alpha byte is below 0x80).
inline ARGB ReadColor(TReader &Reader)
{
    return static_cast<ARGB>(Reader.ReadInt64());
}

inline void WriteColor(TWriter &Writer, ARGB Color)
{
    Writer.WriteInteger(static_cast<int64_t>(Color));
}

// Tiles and caches of more pixels than this are taken as a damaged setting and draw nothing.
constexpr int64_t MaxTilePixels = 64LL * 1024 * 1024;

// Registers the kind's three constructors: the default one, the reading one and the copying one.
template <typename T> void RegisterPatternKindOf(TPatternType Kind)
{
    RegisterPatternKind(Kind, {[] { return std::make_unique<T>(); },
                               [](TReader &Reader) { return std::make_unique<T>(Reader); },
                               [](const TPatternBasic &Source) { return std::make_unique<T>(Source); }});
}

// A pen for one drawing, only for a used line.
inline std::unique_ptr<TGPExtPen> PenOf(const TLineStyle &Line)
{
    return Line.Used() ? Line.CreatePen() : nullptr;
}

// Holds a pen made from a line style for the length of one drawing and frees it afterwards,
// also when drawing raises.
class TDrawingPen
{
public:
    TDrawingPen(std::unique_ptr<TGPExtPen> &Slot, const TLineStyle &Line) : FSlot(Slot)
    {
        FSlot = PenOf(Line);
    }
    ~TDrawingPen() { FSlot.reset(); }
    TDrawingPen(const TDrawingPen &) = delete;
    TDrawingPen &operator=(const TDrawingPen &) = delete;

private:
    std::unique_ptr<TGPExtPen> &FSlot;
};

// Grown by Dx on the left and right and by Dy at the top and bottom.
inline TGPRectF GrownRect(const TGPRectF &Rect, float Dx, float Dy)
{
    return TGPRectF{Rect.X - Dx, Rect.Y - Dy, Rect.Width + 2 * Dx, Rect.Height + 2 * Dy};
}
