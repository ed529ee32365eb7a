#pragma once

// The print run: the layout's sheet in the layout's orientation, all full sheets as one job that
// the printer repeats by its copy count and the remaining cards as one more sheet, fronts and
// backs either as separate runs (turning the sheets between them) or alternately in one duplex
// job. Each card is placed by the sheet painter; the fronts get the chosen cut guides. The
// options are the print dialog's shared values. Main thread only.

#include "CZN_PaintingStuff.h"

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;
class TCZNLayout;
class TLayers;
class TLayoutBereich;
class TMyGraphics;

// Set while a print run draws: the layout window does not paint meanwhile.
extern bool Printing;

// What the run asks of the main window.
struct TPrintRunHooks
{
    // The question to turn the sheets before the backs; true prints them.
    std::function<bool()> TurnSheets;
    // The status window opens with a progress maximum, changes its text, hides.
    std::function<void(int32_t MaxValue)> ShowStatus;
    std::function<void(const QString &Text)> StatusText;
    std::function<void()> HideStatus;
};

// The printer takes the layout's orientation and paper, and the layout decides anew whether its
// last row is used: the state the run prints in, so the print dialog counts what it prints.
void PrepareLayoutPrinter(TCZNLayout &Layout);
// The print dialog, then on "Drucken" the run; true when it was printed.
bool ExecuteDrucken(QWidget *Parent, const TPrintRunHooks &Hooks);
// The whole run of the current options. Printer errors propagate after the job in progress was
// ended, the copy count reset and the run's flags, cursor and status window restored; so does
// EPrintCancelled when no file was chosen for a file printer. A printer that writes a file gets
// the whole run as one job, each sheet a page.
void PrintLayout(const TPrintRunHooks &Hooks);
// The jobs of one side (0 front, 1 back), or of both sides in one duplex job when called for the
// front with duplex chosen.
void PrintSheets(TLayoutBereich *Bereich, TLayers *Layers, int32_t Side, const TPrintRunHooks &Hooks);
// Count cards of Bereich from the sheet's first place on the current printer page, then the sheet
// end. Table gets the rectangles of exactly these cards.
void PaintSheetCards(TLayoutBereich *Bereich, TLayers *Layers, int32_t Side, int32_t Count,
                     TVisiRects &Table);
// The chosen cut guides over the cards of Table, on fronts only.
void PaintSheetEnd(TMyGraphics &Surface, const TVisiRects &Table, int32_t Side);
