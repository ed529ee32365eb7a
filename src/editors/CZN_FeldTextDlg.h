#pragma once

// The property dialog of text fields: the fixed text or the text with data placeholders, its
// direction, effects and font, border and fill, shadow, position and size, snap point.

#include "FieldDialogUnit.h"
#include "TextFieldDialog.h"

#include <cstdint>

class ILayoutView;
class QMenu;
class TFeldText;
class TFraEinrastpunkt;
class TFraLageGroesse;
class TFraObjText;
class TFraRahmenFuellung;
class TFraSchatten;
class TFraSchrift;
class TFraSchriftEffekte;
class TFraTextInfos;

class TDlgFeldText : public TTextFieldDialog, public TFieldDialogUnit<TDlgFeldText>
{
    Q_OBJECT

public:
    // Edits Feld live; true when confirmed with "Übernehmen" (one undo step "neu" or
    // "geändert"). Any other ending puts the field back as it was at opening or at the last
    // "Zuweisen" and lays its text out anew. PageIndex below 0 shows the page active at the last
    // close.
    static bool Execute(TFeldText *Feld, ILayoutView *Preview, int32_t PageIndex);
    // The pages of the dialog after the first item of M.
    static void FillPageMenu(QMenu *M);

    explicit TDlgFeldText(QWidget *Parent = nullptr);

    TFraObjText *FraObjText;
    TFraTextInfos *FraTextInfos;
    TFraSchriftEffekte *FraSchriftEffekte;
    TFraSchrift *FraSchrift;
    TFraRahmenFuellung *FraRahmenFuellung;
    TFraSchatten *FraSchatten;
    TFraLageGroesse *FraLageGroesse;
    TFraEinrastpunkt *FraEinrastpunkt;

protected:
    void FillFrames() override;
};
