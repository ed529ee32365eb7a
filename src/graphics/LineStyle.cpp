#include "LineStyle.h"

#include "Exceptions.h"
#include "Filer.h"

#include <cmath>

TLineStyle::TLineStyle(ARGB Color, float Width, TExtDashStyle Style, bool Used)
    : FUsed(Used), FColor(Color), FWidth(Width), FStyle(Style)
{
}

TLineStyle::TLineStyle(TReader &Reader)
{
    Read(Reader);
}

std::unique_ptr<TGPExtPen> TLineStyle::CreatePen() const
{
    auto pen = std::make_unique<TGPExtPen>(FColor, FWidth);
    pen->SetExtDashStyle(FStyle);
    return pen;
}

void TLineStyle::SetPen(TGPExtPen *Pen) const
{
    if (!Pen)
        return;
    Pen->SetColor(FColor);
    Pen->SetWidth(FWidth);
    Pen->SetExtDashStyle(FStyle);
}

void TLineStyle::Read(TReader &Reader)
{
    const bool used = Reader.ReadBoolean();
    const auto color = static_cast<ARGB>(Reader.ReadInt64());
    const auto width = static_cast<float>(Reader.ReadFloat());
    const int32_t style = Reader.ReadInteger();
    if (!std::isfinite(width) || style < 0 || style >= ExtDashStyleCount)
        throw EReadError(SInvalidPropertyValue());
    *this = TLineStyle(color, width, static_cast<TExtDashStyle>(style), used);
}

void TLineStyle::Write(TWriter &Writer) const
{
    Writer.WriteBoolean(FUsed);
    // Colours are stored as unsigned numbers: opaque ones need the 64-bit form.
    Writer.WriteInteger(static_cast<int64_t>(FColor));
    Writer.WriteFloat(FWidth);
    Writer.WriteInteger(static_cast<int32_t>(FStyle));
}
