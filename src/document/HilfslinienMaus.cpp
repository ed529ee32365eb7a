/*
 * Keeps one guide line active under the mouse and turns pointer positions into changes of it.
 * IsHitLinie has to run first: it picks the active line and notes where it was grabbed, and
 * Touched then works on that line. The first Touched with the left button down settles the kind of
 * drag and records the undo step; later calls carry the drag on until EndMoving clears the flags.
 * The cursor is part of the shared state, because the code reads it back to tell turning from
 * moving.
 */
#include "Basics.h"
#include "EditServices.h"
#include "EditState.h"
#include "Hilfslinien.h"
#include "LayoutBasis.h"

#include <cmath>
#include <numbers>

// Guide lines under the mouse and the keys: hit tests, the cursors, dragging a line (move,
// turn, slide its rotation point), new and deleted lines, each change one undo step.

namespace {

// Cursor numbers of the program's pointers.
constexpr int32_t CR_Default = 0;
constexpr int32_t CR_MOVE = 100;
constexpr int32_t CR_LineRotate = 206;
constexpr int32_t CR_LineMove = 207;
constexpr int32_t CR_LineHMove = 208;
constexpr int32_t CR_LineVMove = 209;

const QString KeineObjekte =
    QStringLiteral("Keine Objekte ausgewählt. Klicken oder Ziehen um Objekte auszuwählen.");

// The pointer that moves a line of this orientation.
int32_t MoveCursor(const TFuehrungslinie &Linie)
{
    if (Linie.IstHorizontal())
        return CR_LineVMove;
    if (Linie.IstVertikal())
        return CR_LineHMove;
    return CR_LineMove;
}

// Window points become points of the card area shown.
void ToBereich(float &X, float &Y)
{
    // With no area open for editing, the coordinates pass through unchanged.
    if (AktEditBereich)
        AktEditBereich->UpdateMousePos(X, Y);
}

// The rotation point slides along the line to the mouse.
void SlideRotationPoint(TFuehrungslinie &Linie, float X, float Y)
{
    if (Linie.IstHorizontal()) {
        Linie.SetDrehPosX(X);
    } else if (Linie.IstVertikal()) {
        Linie.SetDrehPosY(Y);
    } else if (Linie.Drehung() >= -45 && Linie.Drehung() <= 45) {
        // Y has to be worked out first, because the formula needs the old X. With the rotation
        // point at (10, 20), a Tangenz of 0.5 and the mouse at X 30, Y becomes 20 + 20 * 0.5 = 30.
        Linie.SetDrehPosY(static_cast<float>(Linie.DrehPosY() + (X - Linie.DrehPosX()) * Linie.Tangenz()));
        Linie.SetDrehPosX(X);
    } else {
        // On a steep line Y leads and X follows, so the slope divides. From (10, 20) with a
        // Tangenz of 2 and the mouse at Y 30, X becomes 10 + 10 / 2 = 15.
        Linie.SetDrehPosX(static_cast<float>(Linie.DrehPosX() + (Y - Linie.DrehPosY()) / Linie.Tangenz()));
        Linie.SetDrehPosY(Y);
    }
}

} // namespace

void TGitter::ZeigeStatus(const QString &Text) const
{
    SetStatusText(StatusText(Text));
}

void TFuehrungslinie::ShowHint() const
{
    SetStatusText(HintText());
}

// The rotation point is tested before the line, so on that point the general move pointer wins,
// even with Shift held. Callers read the cursor set here to choose the kind of drag.
bool TFuehrungslinie::Touched(float X, float Y, bool Shift)
{
    if (IsHitPunkt(X, Y)) {
        SetScreenCursor(CR_LineMove);
        return true;
    }
    if (IsHitLinie(X, Y)) {
        SetScreenCursor(Shift ? CR_LineRotate : MoveCursor(*this));
        return true;
    }
    SetScreenCursor(CR_Default);
    return false;
}

void TFuehrungslinien::SetSichtbar(bool v)
{
    // The pointer is reset only when visible lines with an active one get hidden. FAktLinie is
    // kept; the other methods test FSichtbar along with it.
    if (!v && FSichtbar && FAktLinie)
        SetScreenCursor(CR_Default);
    FSichtbar = v;
}

// The first line hit in list order becomes the active one, and the preview is redrawn only when
// that changes. A miss drops the active line, but hidden lines leave it as it was.
bool TFuehrungslinien::IsHitLinie(float X, float Y)
{
    if (!FSichtbar)
        return false;
    ToBereich(X, Y);
    for (TFuehrungslinie *l : FLinien.List()) {
        if (!l->IsHitLinie(X, Y))
            continue;
        l->ShowHint();
        if (FAktLinie != l) {
            FAktLinie = l;
            if (FPreview)
                FPreview->Invalidate();
        }
        FLastPosX = X;
        FLastPosY = Y;
        // Kept as the way from the mouse to the rotation point, so that a dragged line stays
        // where it was grabbed.
        FDeltaX = l->DrehPosX() - X;
        FDeltaY = l->DrehPosY() - Y;
        return true;
    }
    if (FAktLinie)
        ClearAktLinie();
    return false;
}

// Coordinates come in as window points and are converted here, so callers must not convert them
// beforehand. The result tells whether the pointer is on the line or dragging it, and FIsTouched
// keeps the same answer for the Shift key handlers.
bool TFuehrungslinien::Touched(int32_t SeitenID, float X, float Y, Qt::KeyboardModifiers Shift,
                               Qt::MouseButtons Buttons)
{
    if (!FSichtbar || !FAktLinie) {
        SetScreenCursor(CR_Default);
        FIsTouched = false;
        return false;
    }
    ToBereich(X, Y);
    TFuehrungslinie &linie = *FAktLinie;
    if (FRotating) {
        // The direction from the rotation point to the mouse comes in radians, while the line
        // keeps its turn in degrees.
        const double angle = DirectionAngle(linie.DrehPos(), TGPPointF{X, Y});
        linie.SetDrehung(static_cast<float>(angle * 180.0 / std::numbers::pi));
    } else if (FPointMoving) {
        SlideRotationPoint(linie, X, Y);
    } else if (FLineMoving) {
        if (GetScreenCursor() == CR_MOVE) {
            // FDeltaX and FDeltaY come from IsHitLinie. A line at X 50 grabbed at 47 has a delta
            // of 3, so with the mouse at 60 it goes to 63 instead of jumping to the pointer.
            linie.SetDrehPos(TGPPointF{X + FDeltaX, Y + FDeltaY});
        } else if (linie.IstHorizontal()) {
            linie.SetDrehPosY(Y + FDeltaY);
        } else if (linie.IstVertikal()) {
            linie.SetDrehPosX(X + FDeltaX);
        } else {
            // A slanted line moves by the step since the last call, so the last position must be
            // carried along; otherwise earlier steps would be added again.
            linie.MoveLine(X - FLastPosX, Y - FLastPosY);
            FLastPosX = X;
            FLastPosY = Y;
        }
    } else {
        const bool hit = linie.Touched(X, Y, Shift.testFlag(Qt::ShiftModifier));
        // Without the left button this is mere hovering: the cursor has been set, and nothing else
        // changes.
        if (!hit || !Buttons.testFlag(Qt::LeftButton)) {
            FIsTouched = hit;
            return hit;
        }
        // linie.Touched has just set this cursor, so it stands for Shift held over the line away
        // from its rotation point. Turning therefore wins over Ctrl when both keys are down.
        if (GetScreenCursor() == CR_LineRotate) {
            FRotating = true;
            FAktion = QStringLiteral("Rotieren");
        } else if (Shift.testFlag(Qt::ControlModifier)) {
            FPointMoving = true;
            FAktion = QStringLiteral("Drehpunkt verschieben");
        } else {
            FLineMoving = true;
            FAktion = linie.IstHorizontal() ? QStringLiteral("Vertikal verschieben")
                      : linie.IstVertikal() ? QStringLiteral("Horizontal verschieben")
                                            : QStringLiteral("Linie verschieben");
        }
        // The step holds the line as it was before the drag changes it.
        UndoRedo().AddUndoGuidelineChanged(FAktion, SeitenID, &linie, true);
        LayoutModified = true;
        if (FPointMoving)
            SlideRotationPoint(linie, X, Y);
        MainWindowHooks().StartLineMoving(true);
    }
    linie.UpdatePosition(FOutRect);
    linie.CreateRgnCatch(FOutRect, FFangDelta);
    SetStatusText(QStringLiteral("~") + FAktion + QStringLiteral("~: ") + linie.GetBezeichnung());
    if (FPreview)
        FPreview->Invalidate();
    FIsTouched = true;
    return true;
}

bool TFuehrungslinien::EndMoving()
{
    // False tells the caller that no drag was running, in which case neither the main window nor
    // the status text is touched.
    if (!FAktLinie || !Dragging())
        return false;
    FLineMoving = false;
    FPointMoving = false;
    FRotating = false;
    MainWindowHooks().EndLineMoving();
    FAktLinie->ShowHint();
    return true;
}

void TFuehrungslinien::EndLineMoving() {}

bool TFuehrungslinien::ShiftKeyDown()
{
    const bool active = FSichtbar && FAktLinie;
    // Pressing Shift changes the pointer without a mouse move, but only if the last Touched found
    // the line. The result depends on an active visible line, not on whether the pointer changed.
    if (active && FIsTouched && GetScreenCursor() != CR_MOVE)
        SetScreenCursor(CR_LineRotate);
    return active;
}

bool TFuehrungslinien::ShiftKeyUp()
{
    const bool active = FSichtbar && FAktLinie;
    if (active && FIsTouched && GetScreenCursor() != CR_MOVE)
        SetScreenCursor(MoveCursor(*FAktLinie));
    return active;
}

TFuehrungslinie *TFuehrungslinien::CreateNewLine(int32_t SeitenID, float X, float Y, float Drehung)
{
    ToBereich(X, Y);
    // The set takes over the line; the pointer kept here does not own it. The undo step comes
    // after this because it needs the ID the line has once it is in the set.
    TFuehrungslinie *linie = AddActiveLine(std::make_unique<TFuehrungslinie>(this, X, Y, Drehung), true);
    linie->UpdatePosition(FOutRect);
    linie->CreateRgnCatch(FOutRect, FFangDelta);
    linie->ShowHint();
    UndoRedo().AddUndoGuidelineNew(SeitenID, linie->ID(), linie, true);
    if (FPreview)
        FPreview->Invalidate();
    LayoutModified = true;
    return linie;
}

bool TFuehrungslinien::DeleteAktLinie(int32_t SeitenID)
{
    if (!FAktLinie)
        return false;
    // The undo step reads the line and its ID, so it must be recorded before DelLinie. After that,
    // FAktLinie is not read again until ClearAktLinie resets it.
    UndoRedo().AddUndoGuidelineDeleted(SeitenID, FAktLinie->ID(), FAktLinie, true);
    DelLinie(FAktLinie);
    FIsTouched = false;
    ClearAktLinie();
    SetStatusText(KeineObjekte);
    LayoutModified = true;
    return true;
}

TFuehrungslinie *TFuehrungslinien::AddActiveLine(std::unique_ptr<TFuehrungslinie> Linie, bool NewID)
{
    // An empty pointer leaves the current active line untouched.
    if (!Linie)
        return nullptr;
    TFuehrungslinie *linie = AddLinie(std::move(Linie), NewID);
    FAktLinie = linie;
    linie->ShowHint();
    return linie;
}

TFuehrungslinie *TFuehrungslinien::ActivateLine(int32_t ID)
{
    // An ID that is not found leaves no line active, and the status text then says that nothing is
    // selected.
    FAktLinie = FindLine(ID);
    if (FAktLinie)
        FAktLinie->ShowHint();
    else
        SetStatusText(KeineObjekte);
    return FAktLinie;
}

void TFuehrungslinien::ClearAktLinie()
{
    FAktLinie = nullptr;
    if (FPreview)
        FPreview->Invalidate();
}
