#pragma once

// An optional outline of a pattern element: whether it is drawn, its colour, width and dash
// style. The patterns keep it in their records and make pens of it while they draw.

#include "GPExtPen.h"

#include <cstdint>
#include <memory>

class TReader;
class TWriter;

class TLineStyle
{
public:
    TLineStyle() = default;
    TLineStyle(ARGB Color, float Width, TExtDashStyle Style, bool Used);
    // A style outside the seventeen, or a width that is no number, raises EReadError.
    explicit TLineStyle(TReader &Reader);
    TLineStyle(const TLineStyle &Source) = default;
    TLineStyle &operator=(const TLineStyle &Source) = default;

    void Assign(const TLineStyle &Source) { *this = Source; }

    bool Used() const { return FUsed; }
    void SetUsed(bool Value) { FUsed = Value; }
    ARGB Color() const { return FColor; }
    void SetColor(ARGB Value) { FColor = Value; }
    // Layout units (tenths of a millimetre).
    float Width() const { return FWidth; }
    void SetWidth(float Value) { FWidth = Value; }
    TExtDashStyle Style() const { return FStyle; }
    void SetStyle(TExtDashStyle Value) { FStyle = Value; }

    // A new pen of this line; callers make one only for a used line.
    std::unique_ptr<TGPExtPen> CreatePen() const;
    void SetPen(TGPExtPen *Pen) const;

    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    bool operator==(const TLineStyle &) const = default;

private:
    bool FUsed = false;
    ARGB FColor = 0xFF000000;
    float FWidth = 1.0f;
    TExtDashStyle FStyle = edsSolid;
};
