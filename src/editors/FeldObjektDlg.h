#pragma once

// The property dialog of OLE object fields: the object, border and fill, object shadow, position
// and size, snap point. Every opening works on a new instance, titled by the object frame.

#include "FieldDialog.h"

#include <cstdint>

class ILayoutView;
class QMenu;
class TFeldObjekt;
class TFraEinrastpunkt;
class TFraLageGroesse;
class TFraObjObjekt;
class TFraRahmenFuellung;
class TFraSchatten;

class TDlgFeldObjekt : public TFieldDialog
{
    Q_OBJECT

public:
    // Edits Feld live on a new dialog; true when confirmed with "Übernehmen" (one undo step
    // "neu" or "geändert"). Any other ending puts the field back as it was at opening or at the
    // last "Zuweisen". PageIndex below 0 shows the page active at the last close.
    static bool Execute(TFeldObjekt *Feld, ILayoutView *Preview, int32_t PageIndex);
    // The pages of the dialog after the first item of M.
    static void FillPageMenu(QMenu *M);
    // The dialog of the opening in progress; nullptr between openings.
    static TDlgFeldObjekt *Current();
    // Program end: the remembered page list goes.
    static void Done();

    explicit TDlgFeldObjekt(QWidget *Parent = nullptr);

    TFraObjObjekt *FraObjObjekt;
    TFraRahmenFuellung *FraRahmenFuellung;
    TFraSchatten *FraSchatten;
    TFraLageGroesse *FraLageGroesse;
    TFraEinrastpunkt *FraEinrastpunkt;

protected:
    void FillFrames() override;
};
