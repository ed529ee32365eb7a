#include "CZN_EditStuff.h"

#include "EditState.h"
#include "FelderBasis.h"
#include "Hilfslinien.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LayoutView.h"
#include "PaintingStuff.h"

namespace {

TFuehrungslinien *AktFLinien()
{
    return AktEditSeite ? AktEditSeite->FLinien() : nullptr;
}

// While fields are sized or turned they show their focus outlines where they are now; those of
// the step before go. The end of the change takes them away (TEditHelper::EndSizing, ChangeEnd).
void ShowFocusOutlines(const std::vector<TFeldBasis *> &Felder, bool Scaling)
{
    EditOverlay().Clear();
    for (TFeldBasis *feld : Felder)
        feld->DrawFocusRect(Scaling);
}

} // namespace

void TCZNEditHelper::Repaint()
{
    if (FView)
        FView->Invalidate();
}

void TCZNEditHelper::ChangeAngle(double NewRotate)
{
    if (!AktFeld)
        return;
    AktFeld->SetRotate(NewRotate);
    ShowFocusOutlines({AktFeld}, false);
    LayoutModified = true;
    Repaint();
}

void TCZNEditHelper::ChangeField(TFeldBasis *Feld)
{
    if (OnChangeFeld)
        OnChangeFeld(Feld, false, true, false);
}

void TCZNEditHelper::EditFeld(TFeldBasis *Feld)
{
    if (OnChangeFeld)
        OnChangeFeld(Feld, true, true, true);
}

void TCZNEditHelper::ChangePos(float dx, float dy, bool ShiftKey, bool Undo, bool CanFlip)
{
    const TLayerFrameBatch batch;
    if (Undo && !MoveUndoDone && !FSelBuffer.empty()) {
        UndoRedo().AddUndoChanged(QStringLiteral("verschoben"), FSelBuffer, true);
        MoveUndoDone = true;
    }
    TFeldBasis *akt = AktFeld ? AktFeld : GetAktFeld();
    bool move = true;
    // Where the pointer has taken the field, also when snapping keeps the field elsewhere.
    float pointerX = 0, pointerY = 0;
    if (akt) {
        TSnapFeld snap = MakeSnapFeld(*akt);
        pointerX = snap.MovePosX + dx;
        pointerY = snap.MovePosY + dy;
        TFuehrungslinien *linien = AktFLinien();
        const bool caught = linien && linien->FeldEinfangen(snap, dx, dy, ShiftKey);
        if (!caught && !ShiftKey && AktGitter)
            move = AktGitter->FeldEinfangen(snap, dx, dy);
        TakeSnapFeld(*akt, snap);
    }
    if (move)
        for (TFeldBasis *feld : std::vector<TFeldBasis *>(FSelBuffer))
            feld->ChangePos(dx, dy, CanFlip);
    // A moved field remembers its snapped place; the next step must go on from the pointer's,
    // or a field that jumped to a line stays that jump ahead of the pointer.
    if (akt) {
        akt->SetMovePosX(pointerX);
        akt->SetMovePosY(pointerY);
    }
    Repaint();
    LayoutModified = true;
}

void TCZNEditHelper::ChangeSize(float dx, float dy, bool Undo)
{
    const TLayerFrameBatch batch;
    StopSizingTimer();
    if (Undo && !SizeUndoDone && !FSelBuffer.empty()) {
        UndoRedo().AddUndoChanged(QStringLiteral("Größe verändert"), FSelBuffer, true);
        SizeUndoDone = true;
    }
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FSelBuffer)) {
        feld->SetWidth(feld->Width() + dx);
        feld->SetHeight(feld->Height() + dy);
        feld->ResetTextChars();
    }
    ShowFocusOutlines(FSelBuffer, true);
    LayoutModified = true;
    Repaint();
    StartSizingTimer();
}

void TCZNEditHelper::ChangeSize(float dx, float dy, TSizeTypeSet SizeTypeSet, bool ShiftKey, bool AllowRotate,
                                bool CanFlip)
{
    (void)AllowRotate;
    const TLayerFrameBatch batch;
    StopSizingTimer();
    if (!SizeUndoDone && !FSelBuffer.empty()) {
        UndoRedo().AddUndoChanged(QStringLiteral("Größe verändert"), FSelBuffer, true);
        SizeUndoDone = true;
    }
    TFeldBasis *akt = AktFeld ? AktFeld : GetAktFeld();
    if (!ShiftKey && akt && AktGitter) {
        TSnapFeld snap = MakeSnapFeld(*akt);
        const bool size = AktGitter->FeldEinfangen(snap, SizeTypeSet, dx, dy);
        TakeSnapFeld(*akt, snap);
        if (!size) {
            LayoutModified = true;
            StartSizingTimer();
            return;
        }
    }
    for (TFeldBasis *feld : std::vector<TFeldBasis *>(FSelBuffer))
        feld->ChangeSize(dx, dy, SizeTypeSet, CanFlip);
    ShowFocusOutlines(FSelBuffer, true);
    LayoutModified = true;
    Repaint();
    StartSizingTimer();
}

void TCZNEditHelper::ClearSelBuffer()
{
    TEditHelper::ClearSelBuffer();
    Repaint();
}

void TCZNEditHelper::ShowMarks()
{
    // The marks are painted with the page; in the whole-sheet view there are none.
    if (AktEditBereich)
        Repaint();
}

void TCZNEditHelper::SizingTimerElapsed()
{
    if (Painter)
        Painter->UpdateSizing();
}

void TCZNEditHelper::BeginKeyStep(bool Sizing)
{
    if (!Painter)
        return;
    if (Sizing)
        Painter->StartSizing(false);
    else
        Painter->StartMoving(false);
}
