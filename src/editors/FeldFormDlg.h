#pragma once

// The property dialog of form fields: the text inside the form and the form's kind, the text's
// direction, effects and font, border and fill, shadow, position and size, snap point.

#include "FieldDialogUnit.h"
#include "TextFieldDialog.h"

#include <QString>

#include <cstdint>

class ILayoutView;
class QMenu;
class TFeldForm;
class TFraEinrastpunkt;
class TFraLageGroesse;
class TFraObjForm;
class TFraRahmenFuellung;
class TFraSchatten;
class TFraSchrift;
class TFraSchriftEffekte;
class TFraText;
class TFraTextInfos;

class TDlgFeldForm : public TTextFieldDialog, public TFieldDialogUnit<TDlgFeldForm>
{
    Q_OBJECT

public:
    // Edits Feld live; true when confirmed with "Übernehmen" (one undo step "neu" or
    // "geändert"). Any other ending puts the field back as it was at opening or at the last
    // "Zuweisen". PageIndex below 0 shows the page active at the last close.
    static bool Execute(TFeldForm *Feld, ILayoutView *Preview, int32_t PageIndex);
    // The pages of the dialog after the first item of M.
    static void FillPageMenu(QMenu *M);

    explicit TDlgFeldForm(QWidget *Parent = nullptr);

    // The hint over a disabled direction option: a diagonal stripe names itself, other forms
    // keep the frame's hint.
    void GetDisabledText(QString &HintText) const;
    // On "Schrifteffekte" the topic of the effects' inner page, else the dialog's own.
    int32_t ButtonHelpContext() const override;

    TFraText *FraText;
    TFraObjForm *FraObjForm;
    TFraTextInfos *FraTextInfos;
    TFraSchriftEffekte *FraSchriftEffekte;
    TFraSchrift *FraSchrift;
    TFraRahmenFuellung *FraRahmenFuellung;
    TFraSchatten *FraSchatten;
    TFraLageGroesse *FraLageGroesse;
    TFraEinrastpunkt *FraEinrastpunkt;

protected:
    void FillFrames() override;
    void PageControl1Change() override;

private:
    QWidget *FEffektePage = nullptr;
};
