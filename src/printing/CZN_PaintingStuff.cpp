/*
 * Lays numbered cards out on a sheet, paints each one inside its frame and draws cut guides over
 * the placed rectangles. PlaceCardOnSheet turns an index into column and row and writes the
 * rectangle into the caller's Rects; PaintCardContent then paints at that place. The guide
 * functions read the same Rects afterwards, so cells not placed by then still hold the empty
 * rectangles of MakeVisiRects. Sheet measures are fetched from GetLayout() on each call, so cards
 * and guides belong together only while the layout stays the same.
 */
#include "CZN_PaintingStuff.h"

#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "GdiPStuff.h"
#include "Layers.h"
#include "LayoutBasis.h"

#include <algorithm>
#include <optional>

namespace {

// Restores the graphics state also when painting raises.
class TStateGuard
{
public:
    explicit TStateGuard(TGPGraphics &Graphics) : FGraphics(Graphics), FState(Graphics.Save()) {}
    ~TStateGuard() { FGraphics.Restore(FState); }
    // A copy would restore the same saved state a second time.
    TStateGuard(const TStateGuard &) = delete;
    TStateGuard &operator=(const TStateGuard &) = delete;

private:
    TGPGraphics &FGraphics;
    GraphicsState FState;
};

// Visits column by column and does nothing without a layout or sheet. Counts are cut to what Rects
// holds: Spalten 5 with 3 stored columns visits 3.
template <class PaintOne>
void ForAllRects(const TVisiRects &Rects, int32_t Spalten, int32_t Reihen, PaintOne Paint)
{
    const TCZNLayout *layout = GetLayout();
    if (!layout || !layout->VisiBlatt())
        return;
    const int32_t columns = std::min<int64_t>(std::max(Spalten, 0), static_cast<int64_t>(Rects.size()));
    for (int32_t col = 0; col < columns; ++col) {
        // Bounded per column, since the inner vectors need not be equally long.
        const int32_t rows = std::min<int64_t>(std::max(Reihen, 0), static_cast<int64_t>(Rects[col].size()));
        for (int32_t row = 0; row < rows; ++row)
            Paint(*layout->VisiBlatt(), Rects[col][row], col, row, layout->BlattKippen());
    }
}

} // namespace

TDruckOptionen &DruckOptionen()
{
    // Built on the first call and shared by all callers, so a change through the reference shows
    // in the next guides painted.
    static TDruckOptionen options;
    return options;
}

int32_t UsedRows(const TCZNLayout &Layout)
{
    if (!Layout.VisiBlatt())
        return 0;
    // 5 rows with an unused last one give 4; 0 rows would give -1, which the next line lifts to 0.
    const int32_t rows = Layout.VisiBlatt()->Reihen() - (Layout.UseLastRow() ? 0 : 1);
    return std::max(rows, 0);
}

TVisiRects MakeVisiRects(int32_t Spalten, int32_t Reihen)
{
    // Clamped before the cast, because a negative count would turn into a huge size_t.
    return TVisiRects(static_cast<size_t>(std::max(Spalten, 0)),
                      std::vector<TGPRectF>(static_cast<size_t>(std::max(Reihen, 0)), TGPRectF{}));
}

std::optional<TCardPlace> PlaceCardOnSheet(TMyGraphics &Graphics, int32_t Index, bool Mirror, bool Background,
                                           TVisiRects &Rects)
{
    const TCZNLayout *layout = GetLayout();
    // A negative index must stop here: with 3 columns, -1 would give column -1.
    if (!layout || !layout->VisiBlatt() || Index < 0)
        return std::nullopt;
    const TVisiBlatt &blatt = *layout->VisiBlatt();
    const int32_t spalten = blatt.Spalten();
    if (spalten <= 0)
        return std::nullopt;
    // With 3 columns, index 7 lands in column 1, row 2.
    const int32_t col = Index % spalten;
    const int32_t row = Index / spalten;
    if (col >= static_cast<int32_t>(Rects.size()) || row >= static_cast<int32_t>(Rects[col].size()))
        return std::nullopt;

    const bool gekippt = layout->BlattKippen();
    const float b = static_cast<float>(blatt.AktBlattBreite());
    const float h = static_cast<float>(blatt.AktBlattHoehe());
    const float pitchX = blatt.VKBreite() + blatt.HorzAbst();
    const float pitchY = blatt.VKHoehe() + blatt.VertAbst();
    const TGPRectF page = gekippt ? TGPRectF{0, 0, h, b} : TGPRectF{0, 0, b, h};
    TCardPlace place{};
    TGPRectF &card = place.Card;
    if (!gekippt) {
        // Mirroring measures from the right edge: width 2100, margin 150, card 850 put column 0 at
        // 1100 instead of 150.
        card.X = Mirror ? b - blatt.RandLinks() - blatt.VKBreite() - col * pitchX
                        : blatt.RandLinks() + col * pitchX;
        card.Y = blatt.RandOben() + row * pitchY;
        card.Width = blatt.VKBreite();
        card.Height = blatt.VKHoehe();
    } else {
        // A tipped sheet is turned clockwise: rows run from right to left and columns downwards.
        // Mirroring again flips only X, so row 0 moves to the left.
        card.X =
            Mirror ? blatt.RandOben() + row * pitchY : h - blatt.RandOben() - blatt.VKHoehe() - row * pitchY;
        card.Y = blatt.RandLinks() + col * pitchX;
        card.Width = blatt.VKHoehe();
        card.Height = blatt.VKBreite();
    }
    Rects[col][row] = card;

    // A back card lies where the mirrored column (on a tipped sheet the mirrored row) lies on the
    // front, so its bleed grows towards the sheet edge there and not into its neighbour.
    const int32_t frameCol = Mirror && !gekippt ? spalten - 1 - col : col;
    // On a tipped back with 4 rows, row 0 takes the frame of row 3.
    const int32_t frameRow = Mirror && gekippt ? blatt.Reihen() - 1 - row : row;
    // place.Fill is set nowhere else here, so this call has to come before PaintCardContent.
    blatt.PaintFrame(Graphics, frameCol, frameRow, place.Fill, card, page, Background, gekippt, Zugabe);
    return place;
}

void PaintCardContent(TMyGraphics &Graphics, TLayoutBereich *Bereich, TLayers *Layers, const TCardPlace &Place)
{
    const TStateGuard guard(Graphics);
    // Fill is in sheet coordinates, so the background comes before the origin moves to the card's
    // corner, from which the layers paint.
    if (Bereich)
        Bereich->PaintHintergrund(Graphics, Place.Fill);
    Graphics.TranslateTransform(Place.Card.X, Place.Card.Y, MatrixOrderPrepend);
    if (Layers)
        Layers->Paint(Graphics);
}

void PaintCardOnSheet(TMyGraphics &Graphics, TLayoutBereich *Bereich, TLayers *Layers, int32_t Index,
                      bool Mirror, bool /*Kippen*/, bool Background, TVisiRects &Rects)
{
    if (const std::optional<TCardPlace> place = PlaceCardOnSheet(Graphics, Index, Mirror, Background, Rects))
        PaintCardContent(Graphics, Bereich, Layers, *place);
}

void PaintAllSMarkenInnen(TMyGraphics &Graphics, const TVisiRects &Rects, int32_t Spalten, int32_t Reihen)
{
    const TDruckOptionen &o = DruckOptionen();
    ForAllRects(Rects, Spalten, Reihen,
                [&](const TVisiBlatt &blatt, const TGPRectF &r, int32_t, int32_t, bool) {
                    blatt.PaintSMarkenInnen(Graphics, r, o.DruLinienF, static_cast<float>(o.DruLinienD));
                });
}

void PaintAllSMarkenAussen(TMyGraphics &Graphics, const TVisiRects &Rects, int32_t Spalten, int32_t Reihen)
{
    const TDruckOptionen &o = DruckOptionen();
    ForAllRects(Rects, Spalten, Reihen,
                [&](const TVisiBlatt &blatt, const TGPRectF &r, int32_t col, int32_t row, bool gekippt) {
                    blatt.PaintSMarkenAussen(Graphics, r, gekippt, col, row, Fuellung,
                                             static_cast<float>(o.DruLinienD), o.DruLinienF);
                });
}

void PaintAllSchnittLinien(TMyGraphics &Graphics, const TVisiRects &Rects, int32_t Spalten, int32_t Reihen)
{
    const TDruckOptionen &o = DruckOptionen();
    ForAllRects(Rects, Spalten, Reihen,
                [&](const TVisiBlatt &blatt, const TGPRectF &r, int32_t, int32_t, bool) {
                    blatt.PaintSchnittLinien(Graphics, r, o.DruLinienF, static_cast<float>(o.DruLinienD));
                });
}
