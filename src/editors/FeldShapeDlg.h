#pragma once

// The property dialog of shape fields: the outer outline, the text inside with its font,
// direction and effects, border and fill, shadow, position and size, snap point.

#include "FieldDialogUnit.h"
#include "TextFieldDialog.h"

#include <cstdint>

class ILayoutView;
class QMenu;
class TFeldShape;
class TFraEinrastpunkt;
class TFraLageGroesse;
class TFraObjShape;
class TFraRahmenFuellung;
class TFraSchatten;
class TFraSchrift;
class TFraSchriftEffekte;
class TFraText;
class TFraTextInfos;

class TDlgFeldShape : public TTextFieldDialog, public TFieldDialogUnit<TDlgFeldShape>
{
    Q_OBJECT

public:
    // Edits Feld live; true when confirmed with "Übernehmen" (one undo step "neu" or
    // "geändert"). Any other ending puts the field back as it was at opening or at the last
    // "Zuweisen". PageIndex below 0 shows the page active at the last close.
    static bool Execute(TFeldShape *Feld, ILayoutView *Preview, int32_t PageIndex);
    // The pages of the dialog after the first item of M.
    static void FillPageMenu(QMenu *M);

    explicit TDlgFeldShape(QWidget *Parent = nullptr);

    TFraObjShape *FraObjShape;
    TFraText *FraText;
    TFraSchrift *FraSchrift;
    TFraTextInfos *FraTextInfos;
    TFraSchriftEffekte *FraSchriftEffekte;
    TFraRahmenFuellung *FraRahmenFuellung;
    TFraSchatten *FraSchatten;
    TFraLageGroesse *FraLageGroesse;
    TFraEinrastpunkt *FraEinrastpunkt;

protected:
    void FillFrames() override;
};
