#pragma once

// The property dialog of variable-text fields: the formatted text with its data placeholders in
// the editor, which has the focus when the dialog opens, the font, border and fill, shadow,
// position and size, snap point.

#include "FieldDialogUnit.h"
#include "TextFieldDialog.h"

#include <cstdint>

class ILayoutView;
class QMenu;
class TFeldVarText;
class TFraEinrastpunkt;
class TFraLageGroesse;
class TFraObjVarText;
class TFraRahmenFuellung;
class TFraSchatten;
class TFraSchrift;

class TDlgFeldVarText : public TTextFieldDialog, public TFieldDialogUnit<TDlgFeldVarText>
{
    Q_OBJECT

public:
    // Edits Feld live; true when confirmed with "Übernehmen" (one undo step "neu" or
    // "geändert"). Any other ending puts the field back as it was at opening or at the last
    // "Zuweisen" and lays its text out anew. PageIndex below 0 shows the page active at the last
    // close.
    static bool Execute(TFeldVarText *Feld, ILayoutView *Preview, int32_t PageIndex);
    // The pages of the dialog after the first item of M.
    static void FillPageMenu(QMenu *M);

    explicit TDlgFeldVarText(QWidget *Parent = nullptr);

    TFraObjVarText *FraObjVarText;
    TFraSchrift *FraSchrift;
    TFraRahmenFuellung *FraRahmenFuellung;
    TFraSchatten *FraSchatten;
    TFraLageGroesse *FraLageGroesse;
    TFraEinrastpunkt *FraEinrastpunkt;

protected:
    void FillFrames() override;
    void BeforeShow() override;
};
