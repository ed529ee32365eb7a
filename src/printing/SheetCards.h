#pragma once

// The cards of one sheet on the printer's current page. Cards that are all alike (no field takes a
// text from the data source) are drawn once per job and face and shown at every card place, where
// the job keeps drawings as forms; otherwise each card is drawn in full. Main thread only.

#include "CZN_PaintingStuff.h"

#include <cstdint>
#include <functional>

class TLayers;
class TLayoutBereich;
class TMyGraphics;
class TPrinter;

// No field of Layers takes a text from the data source, so every card shows the same.
bool CardsAlike(const TLayers *Layers);

// Count cards of Bereich and Layers, row by row from the sheet's first place, on Surface (the
// printer's surface of its current page); Mirror places them as on the back of the sheet. Rects
// gets their rectangles, and the clip stays on the last card as PaintCardOnSheet leaves it. Step
// runs before each card. EachInFull draws every card in full: what alike cards must look like.
void PaintCardsOfSheet(TPrinter &Printer, TMyGraphics &Surface, TLayoutBereich *Bereich, TLayers *Layers,
                       int32_t Count, bool Mirror, TVisiRects &Rects, bool EachInFull = false,
                       const std::function<void()> &Step = {});
