#pragma once

// The property dialog of QR-code fields: what the code encodes, the vCard's items (only for
// vCard content), the logo over the code, the text over it with its font and direction,
// position and size, snap point.

#include "FieldDialogUnit.h"
#include "TextFieldDialog.h"

#include <cstdint>

class ILayoutView;
class QMenu;
class TFeldQRCode;
class TFraEinrastpunkt;
class TFraLageGroesse;
class TFraObjQRCode;
class TFraQRLogo;
class TFraSchrift;
class TFraText;
class TFraTextInfos;
class TFraVCardInfos;

class TDlgFeldQRCode : public TTextFieldDialog, public TFieldDialogUnit<TDlgFeldQRCode>
{
    Q_OBJECT

public:
    // Edits Feld live; true when confirmed with "Übernehmen" (one undo step "neu" or
    // "geändert"). Any other ending puts the field back as it was at opening or at the last
    // "Zuweisen". PageIndex below 0 shows the page active at the last close.
    static bool Execute(TFeldQRCode *Feld, ILayoutView *Preview, int32_t PageIndex);
    // The pages of the dialog after the first item of M; "vCard-Daten" only when Feld encodes
    // a vCard. Each item's data is its page index.
    static void FillPageMenu(QMenu *M, const TFeldQRCode *Feld);

    explicit TDlgFeldQRCode(QWidget *Parent = nullptr);

    // The page "vCard-Daten" and its popup item are shown exactly for vCard content; leaving
    // it hidden while it was active moves to the first page.
    void UpdateVCardPage();

    TFraObjQRCode *FraObjQRCode;
    TFraVCardInfos *FraVCardInfos;
    TFraQRLogo *FraQRLogo;
    TFraText *FraText;
    TFraSchrift *FraSchrift;
    TFraTextInfos *FraTextInfos;
    TFraLageGroesse *FraLageGroesse;
    TFraEinrastpunkt *FraEinrastpunkt;

protected:
    void FillFrames() override;
};
