#pragma once

// Each card of the layout's sheet placed on the sheet, and the cut guides over all of them.
// Lengths in tenths of a millimetre from the sheet's top left corner as it lies on the printer.

#include "Basics.h"
#include "MyGDIPOBJ.h"

#include <cstdint>
#include <optional>
#include <vector>

class TMyGraphics;
class TLayoutBereich;
class TLayers;
class TCZNLayout;

// The card rectangles of one sheet, [column][row].
using TVisiRects = std::vector<std::vector<TGPRectF>>;

// Bleed of a card and the distance of outer cut marks from it.
constexpr float Zugabe = 30;
constexpr float Fuellung = 30;

// Thickness (tenths of a millimetre) and platform colour of the cut guides; the options file
// fills them at start-up.
struct TDruckOptionen
{
    int32_t DruLinienD = 2;
    TColor DruLinienF = 8421504;
};
TDruckOptionen &DruckOptionen();

// Rows of cards the layout's sheet uses: the last one only when it is printable. Never below 0.
int32_t UsedRows(const TCZNLayout &Layout);
// Spalten x Reihen empty rectangles; a negative count counts as 0.
TVisiRects MakeVisiRects(int32_t Spalten, int32_t Reihen);

// Paints card Index (row by row) of the layout's sheet: its background with bleed from Bereich,
// then Layers. Mirror places it as on the back of the sheet; Background paints the card white
// first. The card's rectangle goes into Rects; an index outside Rects paints nothing. The clip
// stays on the card with its bleed. Kippen is taken from the layout.
void PaintCardOnSheet(TMyGraphics &Graphics, TLayoutBereich *Bereich, TLayers *Layers, int32_t Index,
                      bool Mirror, bool Kippen, bool Background, TVisiRects &Rects);

// Card Index's place on the sheet: its rectangle, which goes into Rects, and the rectangle of its
// background with bleed. The frame is painted as PaintCardOnSheet paints it (the clip then lies on
// the card with its bleed); none for an index outside Rects.
struct TCardPlace
{
    TGPRectF Card;
    TGPRectF Fill;
};
std::optional<TCardPlace> PlaceCardOnSheet(TMyGraphics &Graphics, int32_t Index, bool Mirror, bool Background,
                                           TVisiRects &Rects);
// The card's background and fields at Place, the graphics state kept.
void PaintCardContent(TMyGraphics &Graphics, TLayoutBereich *Bereich, TLayers *Layers, const TCardPlace &Place);

void PaintAllSMarkenInnen(TMyGraphics &Graphics, const TVisiRects &Rects, int32_t Spalten, int32_t Reihen);
void PaintAllSMarkenAussen(TMyGraphics &Graphics, const TVisiRects &Rects, int32_t Spalten, int32_t Reihen);
void PaintAllSchnittLinien(TMyGraphics &Graphics, const TVisiRects &Rects, int32_t Spalten, int32_t Reihen);
