#pragma once

// The property dialog of frame fields: the frame itself, the inner fill, position and size with
// the distance to the edge, snap point.

#include "FieldDialog.h"

#include <cstdint>

class ILayoutView;
class QMenu;
class TFeldRahmen;
class TFraEinrastpunkt;
class TFraInnereFuellung;
class TFraLageGroesse;
class TFraObjRahmen;

class TDlgFeldRahmen : public TFieldDialog
{
    Q_OBJECT

public:
    // Edits Feld live; true when confirmed with "Übernehmen" (one undo step "neu" or
    // "geändert"). Any other ending puts the field back as it was at opening or at the last
    // "Zuweisen". PageIndex below 0 shows the page active at the last close.
    static bool Execute(TFeldRahmen *Feld, ILayoutView *Preview, int32_t PageIndex);
    static void FillPageMenu(QMenu *M);
    static TDlgFeldRahmen *Instance();
    static void Done();

    explicit TDlgFeldRahmen(QWidget *Parent = nullptr);

    TFraObjRahmen *FraObjRahmen;
    TFraInnereFuellung *FraInnereFuellung;
    TFraLageGroesse *FraLageGroesse;
    TFraEinrastpunkt *FraEinrastpunkt;
    TMyTabSheet *TSRahmen;

protected:
    void FillFrames() override;
};
