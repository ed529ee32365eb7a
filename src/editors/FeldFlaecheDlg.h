#pragma once

// The property dialog of area fields: outline and fill, object shadow, position and size, snap
// point.

#include "FieldDialog.h"

#include <cstdint>

class ILayoutView;
class QMenu;
class TFeldFlaeche;
class TFraEinrastpunkt;
class TFraLageGroesse;
class TFraRahmenFuellung;
class TFraSchatten;

class TDlgFeldFlaeche : public TFieldDialog
{
    Q_OBJECT

public:
    // Edits Feld live; true when confirmed with "Übernehmen" (one undo step "neu" or
    // "geändert"). Any other ending puts the field back as it was at opening or at the last
    // "Zuweisen". PageIndex below 0 shows the page active at the last close.
    static bool Execute(TFeldFlaeche *Feld, ILayoutView *Preview, int32_t PageIndex);
    // The pages of the dialog after the first item of M.
    static void FillPageMenu(QMenu *M);
    // The one instance, made on first use and kept hidden between openings.
    static TDlgFeldFlaeche *Instance();
    // Program end: the instance and the remembered page list go.
    static void Done();

    explicit TDlgFeldFlaeche(QWidget *Parent = nullptr);

    TFraRahmenFuellung *FraRahmenFuellung;
    TFraSchatten *FraSchatten;
    TFraLageGroesse *FraLageGroesse;
    TFraEinrastpunkt *FraEinrastpunkt;

protected:
    void FillFrames() override;
};
