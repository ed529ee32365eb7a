#pragma once

// The property dialog of graphic-text fields: text, picture font and sizes, direction and
// alignment, dancing characters, border and fill, shadow, position and size, snap point.

#include "FieldDialogUnit.h"
#include "TextFieldDialog.h"

#include <cstdint>

class ILayoutView;
class QMenu;
class TFeldGrafikText;
class TFraEinrastpunkt;
class TFraLageGroesse;
class TFraObjGrafikText;
class TFraRahmenFuellung;
class TFraSchatten;
class TFraTanzendeZeichen;
class TFraTextFormatierung;

class TDlgFeldGrafikText : public TTextFieldDialog, public TFieldDialogUnit<TDlgFeldGrafikText>
{
    Q_OBJECT

public:
    // Edits Feld live; true when confirmed with "Übernehmen" (one undo step "neu" or
    // "geändert"). Any other ending puts the field back as it was at opening or at the last
    // "Zuweisen". PageIndex below 0 shows the page active at the last close.
    static bool Execute(TFeldGrafikText *Feld, ILayoutView *Preview, int32_t PageIndex);
    // The pages of the dialog after the first item of M.
    static void FillPageMenu(QMenu *M);

    explicit TDlgFeldGrafikText(QWidget *Parent = nullptr);

    TFraObjGrafikText *FraObjGrafikText;
    TFraTextFormatierung *FraTextFormatierung;
    TFraTanzendeZeichen *FraTanzendeZeichen;
    TFraRahmenFuellung *FraRahmenFuellung;
    TFraSchatten *FraSchatten;
    TFraLageGroesse *FraLageGroesse;
    TFraEinrastpunkt *FraEinrastpunkt;

protected:
    void FillFrames() override;
};
