#pragma once

// The two dialogs the fill editors ask: the picture dialog and the colour dialog with opacity.
// Each is one replaceable function. The picture dialog belongs to the exchange library above
// this one, which installs it at start-up; until then the call answers false. The colour
// question runs TDlgColors unless a replacement is installed.

#include "MyGDIPAPI.h"

#include <cstdint>
#include <functional>

class QObject;
class TBildBasis;

// Edits Bild in place; true on "Übernehmen". Feld: the picture of a picture field; Ruecken: the
// back of a card.
using TPictureDialogFunc = std::function<bool(TBildBasis &Bild, bool Feld, bool Ruecken)>;

// An empty function restores the default that answers false.
void SetPictureDialog(TPictureDialogFunc Func);
bool ExecutePictureDialog(TBildBasis &Bild, bool Feld, bool Ruecken);

// Edits Color and Alpha in place; true on OK, and only then are they changed.
using TColorAlphaDialogFunc = std::function<bool(TColor &Color, uint8_t &Alpha)>;

// An empty function restores the colour dialog.
void SetColorAlphaDialog(TColorAlphaDialogFunc Func);
bool ExecuteColorAlphaDialog(TColor &Color, uint8_t &Alpha);

// The handler of every colour button of the editors (TZovColorBox, TColorBlend, TLineStyleBox):
// the colour dialog with opacity; Changed only on OK.
void ColorButtonClick(QObject *Sender, TColor &Color, uint8_t &Alpha, bool &Changed);
