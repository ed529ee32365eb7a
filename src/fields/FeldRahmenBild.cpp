/*
 * Paints a frame as four mitred strips around a rectangle. FInnerRect is set before any drawing,
 * then the strips get one solid colour or a tiled picture, then translucent light and dark layers
 * for a raised or sunken look. The inner rectangle goes to PaintInnen last.
 */
#include "FeldRahmen.h"

#include "GdiPStuff.h"

#include <array>

namespace {

using TStrip = std::array<TGPPointF, 4>;

} // namespace

void TFeldRahmen::PaintBilderRahmen(TMyGraphics &Graphics, const TGPRectF &R)
{
    const float b = static_cast<float>(FRahmenBreite);
    const float L = R.X, T = R.Y, Rt = R.X + R.Width, Bt = R.Y + R.Height;
    FInnerRect = TGPRectF{L + b, T + b, R.Width - 2 * b, R.Height - 2 * b};
    // Neighbouring strips share the diagonal from outer to inner corner, so they meet without
    // overlap. For a 100 by 50 frame at the origin with b = 10, Left is (0,0), (10,10), (10,40),
    // (0,50).
    const TStrip Left{TGPPointF{L, T}, {L + b, T + b}, {L + b, Bt - b}, {L, Bt}};
    const TStrip Top{TGPPointF{L, T}, {Rt, T}, {Rt - b, T + b}, {L + b, T + b}};
    const TStrip Right{TGPPointF{Rt - b, T + b}, {Rt, T}, {Rt, Bt}, {Rt - b, Bt - b}};
    const TStrip Bottom{TGPPointF{L + b, Bt - b}, {Rt - b, Bt - b}, {Rt, Bt}, {L, Bt}};
    const auto Fill = [&](const TGPBrush &Brush, const TStrip &Strip) {
        Graphics.FillPolygon(&Brush, Strip.data(), 4, FillModeAlternate);
    };

    if (FRFuellung == fueVerlauf) {
        TGPSolidBrush Brush(GpColorFromAlphaTColor(255, FRFarbe));
        for (const TStrip *Strip : {&Left, &Top, &Right, &Bottom})
            Fill(Brush, *Strip);
    } else if (FRFuellung == fueMuster && FRMusterImage) {
        TGPTextureBrush Brush(FRMusterImage.get(), WrapModeTile);
        Fill(Brush, Top);
        Fill(Brush, Bottom);
        // The turn must come after Top and Bottom are filled, because the same brush then serves
        // the two sides.
        Brush.RotateTransform(90.0f, MatrixOrderPrepend);
        Fill(Brush, Left);
        Fill(Brush, Right);
    }

    // Light from the top left: a raised moulding is lighter there, a sunken one darker.
    const ARGB White48 = 0x30FFFFFF, White64 = 0x40FFFFFF, Black48 = 0x30000000, Black64 = 0x40000000;
    std::array<ARGB, 4> Shades{};
    if (FRBRahmenType == brtErhoben)
        Shades = {White48, White64, Black48, Black64};
    else if (FRBRahmenType == brtVertieft)
        Shades = {Black48, Black64, White48, White64};
    else
        Shades = {};
    // Zero here means neither raised nor sunken. Shades and Strips must keep the same order.
    if (Shades[0] != 0) {
        const std::array<const TStrip *, 4> Strips{&Left, &Top, &Right, &Bottom};
        for (size_t i = 0; i < Strips.size(); ++i) {
            TGPSolidBrush Brush(Shades[i]);
            Fill(Brush, *Strips[i]);
        }
    }
    PaintInnen(Graphics, FInnerRect);
}
