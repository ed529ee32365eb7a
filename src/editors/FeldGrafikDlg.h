#pragma once

// The property dialog of graphic fields: the metafile and its fit, border and fill, object
// shadow, position and size, snap point. A field without a graphic starts with the file
// chooser, unless the clipboard holds a metafile to take.

#include "FieldDialog.h"

#include <cstdint>

class ILayoutView;
class QMenu;
class TFeldGrafik;
class TFraEinrastpunkt;
class TFraLageGroesse;
class TFraObjGrafik;
class TFraRahmenFuellung;
class TFraSchatten;

class TDlgFeldGrafik : public TFieldDialog
{
    Q_OBJECT

public:
    // Edits Feld live; true when confirmed with "Übernehmen" (one undo step "neu" or
    // "geändert"). Any other ending puts the field back as it was at opening or at the last
    // "Zuweisen". PageIndex below 0 shows the page active at the last close.
    static bool Execute(TFeldGrafik *Feld, ILayoutView *Preview, int32_t PageIndex);
    // The pages of the dialog after the first item of M.
    static void FillPageMenu(QMenu *M);
    // The one instance, made on first use and kept hidden between openings.
    static TDlgFeldGrafik *Instance();
    // Program end: the instance and the remembered page list go.
    static void Done();

    explicit TDlgFeldGrafik(QWidget *Parent = nullptr);

    TFraObjGrafik *FraObjGrafik;
    TFraRahmenFuellung *FraRahmenFuellung;
    TFraSchatten *FraSchatten;
    TFraLageGroesse *FraLageGroesse;
    TFraEinrastpunkt *FraEinrastpunkt;

protected:
    void FillFrames() override;

private:
    // Set by Execute: the filling of an opening, not of "Zurücksetzen", may start the chooser.
    bool FOpening = false;
};
