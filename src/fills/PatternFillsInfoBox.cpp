#include "PatternFills.h"

#include "Basics.h"
#include "GPTextureStuff.h"
#include "GdiPEffects.h"
#include "GdiPStuff.h"

#include <QPainter>

#include <algorithm>
#include <array>

namespace {

const QString LegendFont = QStringLiteral("Liberation Sans");
constexpr float NameEmSize = 16.0f; // 12 points on a 96 dpi canvas
constexpr float NameGlow = 6.0f;
// Strips of a colour list are never narrower than this many pixels.
constexpr float MinStripWidth = 10.0f;

QString RangeName(TRandomColorRange Range)
{
    static const std::array<const char16_t *, 6> Names{u"Alle Farben",   u"Sehr helle Farben",
                                                       u"Helle Farben",  u"Mitelhelle Farben",
                                                       u"Dunkle Farben", u"Sehr dunkle Farben"};
    return QString::fromUtf16(Names[std::min<size_t>(Range, Names.size() - 1)]);
}

void WhiteBoxWithText(TMyGraphics &Graphics, const TGPRectF &Box, const QString &Text, float SizeInPt)
{
    Graphics.FillRectangle(GPWhiteBrush(), Box);
    // The canvas counts in pixels of 96 dpi.
    const auto font = Graphics.CreateFontPx(LegendFont, SizeInPt * 96.0f / 72.0f, false, false);
    Graphics.DrawString(Text, font.get(), 0xFF000000, Box, StringAlignmentCenter, StringAlignmentCenter);
}

// Black with a white glow, so that it reads on any colours below.
void NameOverFill(TMyGraphics &Graphics, const TGPRectF &Box, const QString &Text)
{
    TGPFontFamily family(LegendFont);
    FillTextPath(&Graphics, Text, &family, FontStyleBold, NameEmSize, Box, GPCenterFormat(), 0xFF000000,
                 0xFFFFFFFF, NameGlow);
}

} // namespace

void TPatternFill::DrawInfoBox(QPainter &Canvas, const QRect &OutRect)
{
    if (!Canvas.device())
        return;
    TMyGraphics graphics(Canvas.device(), false, true, &Canvas);
    const TGPRectF box{static_cast<REAL>(OutRect.x()), static_cast<REAL>(OutRect.y()),
                       static_cast<REAL>(OutRect.width()), static_cast<REAL>(OutRect.height())};
    switch (FFillType) {
    case pftNone:
        WhiteBoxWithText(graphics, box, QStringLiteral("Keine Füllung"), 12);
        return;
    case pftBlending:
        GpBlendFillRect(&graphics, box, FBlendInfo);
        NameOverFill(graphics, box, BlendFillTypeText(FBlendInfo.Fill()));
        return;
    case pftTexture:
        if (TGPTexture *texture = FTexture ? FTexture : NoTexture())
            texture->Fill(&graphics, box, FTilt);
        return;
    case pftHatched:
        HatchFillRect(&graphics, box, FHatchInfo);
        return;
    case pftMultiColor: {
        const int32_t n = ColorCount();
        if (n == 0 || box.Width <= 0) {
            graphics.FillRectangle(GPWhiteBrush(), box);
            return;
        }
        const float strip = std::max(box.Width / n, MinStripWidth);
        const int32_t strips = std::min(RoundHalfEven(box.Width / strip), n);
        for (int32_t i = 0; i < strips; ++i)
            graphics.FillRectangle(FFillBrushes[static_cast<size_t>(i)].get(),
                                   TGPRectF{box.X + i * strip, box.Y, strip, box.Height});
        if (FRandomColors)
            NameOverFill(graphics, box, QStringLiteral("(zufällig)"));
        return;
    }
    case pftRandomColors:
        WhiteBoxWithText(graphics, box, QStringLiteral("Zufällig: ") + RangeName(FColorRange), 10);
        return;
    }
}
