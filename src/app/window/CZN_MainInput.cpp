/*
 * Turns mouse, key, drop and paste input on the layout preview into selections and changes of
 * fields. A press works out what lies under the pointer and keeps it in FHitArea and FHitFeld, the
 * moves drag, size or turn the current field through EditHelper(), and the release closes the
 * change and settles the selection or places a new field. AktFeld, the selection buffer and the
 * flags FPosOrSizeChanged and FRotateChanged are shared by these steps, so a gesture whose release
 * went elsewhere has to be closed by GestureLost. Group, drop and paste commands work on the same
 * selection and refresh the view themselves.
 */
#include "CZN_Main.h"

#include "CZN_EditStuff.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "DMZentral.h"
#include "EditServices.h"
#include "EditState.h"
#include "ExtClipbrd.h"
#include "ExtDlg.h"
#include "ExtDlgButtonKinds.h"
#include "EigenschaftenFra.h"
#include "FeldBild.h"
#include "FeldGrafik.h"
#include "FeldGruppe.h"
#include "Felder.h"
#include "FelderBasis.h"
#include "Hilfslinien.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LayoutWindow.h"
#include "MainDialogs.h"
#include "MyTabCtrls.h"
#include "NumberFormat.h"
#include "PaintingStuff.h"
#include "ProgressLine.h"
#include "ScreenCursors.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include <cmath>
#include <numbers>

namespace {

// Lets one integer hold two kinds of cursor: from this value on it is a Qt::CursorShape plus the
// offset, so Qt::SizeAllCursor (9) is kept as 1009, and smaller values other than 0 are numbers
// for ScreenCursor.
constexpr int32_t ShapeCursor = 1000;

// The field a click picks on the active layer; a hidden layer's fields are not on the card.
TFeldBasis *VisibleHit(TLayer &Layer, int32_t X, int32_t Y)
{
    return Layer.Sichtbar() ? Layer.IsHit(X, Y, AktFeld, AktEditBereich) : nullptr;
}

// One step of the progress line per file placed; the line goes when the files are placed, also
// when one of them fails.
class TFileSteps
{
public:
    explicit TFileSteps(int32_t Count) { ProgressLine().InitLine(Count); }
    ~TFileSteps() { ProgressLine().RemoveLine(); }
    // Copying is ruled out because the destructor of a second object would remove the progress
    // line once more.
    TFileSteps(const TFileSteps &) = delete;
    TFileSteps &operator=(const TFileSteps &) = delete;
    void Step() { ProgressLine().OneStep(); }
};

// Several new fields stand in a row, 10 units apart, that wraps at the card area's right margin
// and starts again at its top margin when it reaches the bottom one.
void NextPlace(float &X, float &Y, const TFeldBasis &Feld, const TGPRectF &Inner)
{
    const auto width = static_cast<float>(std::lround(Feld.Width()));
    // The width of the field just placed stands in for that of the next one. With X 100, width 500
    // and a right margin at 1000, X becomes 610, and 610 + 500 passes the margin, so the next
    // field starts at the left margin, 30 lower.
    X += width + 10;
    if (X + width > Inner.X + Inner.Width) {
        X = static_cast<float>(std::lround(Inner.X));
        Y += 30;
        // The bottom margin is tested only after a wrap, because Y does not change within a row.
        if (Y + Feld.Height() > Inner.Y + Inner.Height)
            Y = static_cast<float>(std::lround(Inner.Y));
    }
}

int32_t SeitenID()
{
    // Without a current page the answer is 0.
    return AktEditSeite ? AktEditSeite->SeitenID() : 0;
}

TFuehrungslinien *Linien()
{
    return AktEditSeite ? AktEditSeite->FLinien() : nullptr;
}

// The angle of the pointer seen from the field's centre, in radians.
double PointerAngle(const TFeldBasis &Feld, int32_t X, int32_t Y)
{
    const double dx = X - Feld.Center().X;
    const double dy = Y - Feld.Center().Y;
    // A pointer exactly on the centre, where atan2 would give 0, is treated like one at a greater
    // Y and gets pi/2.
    if (dx == 0)
        return dy < 0 ? -std::numbers::pi / 2 : std::numbers::pi / 2;
    return std::atan2(dy, dx);
}

bool TextInputHasFocus()
{
    // Without a focus widget the pointer is null, the casts give null too, and the answer is
    // false.
    const QWidget *focus = QApplication::focusWidget();
    return qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QAbstractSpinBox *>(focus) ||
           qobject_cast<const QTextEdit *>(focus) || qobject_cast<const QPlainTextEdit *>(focus);
}

// Guide-line editing with mouse and keys; each answers whether the guide lines took the event.
bool LinieHit(int32_t X, int32_t Y)
{
    // Without a page or guide lines the answer is false, and the caller goes on to treat the event
    // as one for the fields. The other helpers with an answer follow the same rule.
    TFuehrungslinien *linien = Linien();
    return linien && linien->IsHitLinie(static_cast<float>(X), static_cast<float>(Y));
}

bool LinieTouched(int32_t X, int32_t Y, Qt::KeyboardModifiers Shift)
{
    TFuehrungslinien *linien = Linien();
    // The mouse buttons are read at the moment of the call, not taken from the event being
    // handled.
    return linien && linien->Touched(SeitenID(), static_cast<float>(X), static_cast<float>(Y), Shift,
                                     QApplication::mouseButtons());
}

void LinieClear()
{
    if (TFuehrungslinien *linien = Linien())
        linien->ClearAktLinie();
}

bool LinieEndMoving()
{
    TFuehrungslinien *linien = Linien();
    return linien && linien->EndMoving();
}

bool LinieShiftKeyDown()
{
    TFuehrungslinien *linien = Linien();
    return linien && linien->ShiftKeyDown();
}

bool LinieShiftKeyUp()
{
    TFuehrungslinien *linien = Linien();
    return linien && linien->ShiftKeyUp();
}

// A drag, a size change or a held-key run is one undo step: a press or a release of the left
// button ends the run, so the next change records a step of its own whatever path the release
// took and whichever key is still held.
void EndUndoRun()
{
    MoveUndoDone = false;
    SizeUndoDone = false;
}

bool LinieDelete()
{
    TFuehrungslinien *linien = Linien();
    return linien && linien->DeleteAktLinie(SeitenID());
}

} // namespace

void TFrmMain::InstallEditHelper()
{
    // A helper installed before the window (a test's) stays in charge.
    if (EditHelperInstalled())
        return;
    // The helper gets its view and its callback before it is registered, so nothing can reach it
    // through EditHelper() half set up.
    FEditHelper = std::make_unique<TCZNEditHelper>();
    FEditHelper->SetView(FLWPreview);
    FEditHelper->OnChangeFeld = [this](TFeldBasis *Feld, bool Clear, bool Mark, bool Edit) {
        ChangeFeld(Feld, Clear, Mark, Edit);
    };
    SetEditHelper(FEditHelper.get());
}

void TFrmMain::RemoveEditHelper()
{
    // Only a registration that is still this window's own is withdrawn; another helper stays in
    // charge. The selection is emptied while the helper still exists, and the registration goes
    // before the object does, so EditHelper() is not left pointing at a destroyed one.
    if (FEditHelper && &EditHelper() == FEditHelper.get()) {
        FEditHelper->ClearSelBuffer();
        SetEditHelper(nullptr);
    }
    FEditHelper.reset();
}

void TFrmMain::SetHitCursor(int32_t Cursor)
{
    // The value is kept because the handlers read it back to tell which state is showing, such as
    // the closed hand or the pointing hand for Ctrl.
    FHitCursor = Cursor;
    QWidget *preview = FLWPreview->Preview();
    if (Cursor == 0)
        preview->unsetCursor();
    else if (Cursor >= ShapeCursor)
        preview->setCursor(static_cast<Qt::CursorShape>(Cursor - ShapeCursor));
    else
        preview->setCursor(ScreenCursor(Cursor));
}

void TFrmMain::UpdateHitCursor(bool LeftDown)
{
    // The closed hand stays when the pointer is over nothing, so it does not flicker away during a
    // drag; only another hit area or a direct SetHitCursor replaces it.
    const bool dragCursor = FHitCursor == crHandZu;
    // The arrow cursors point in fixed screen directions, which the handles of a rotated field no
    // longer match, so its size handles show a hand, closed while the left button is down.
    if (AktFeld && AktFeld->Rotated()) {
        switch (FHitArea) {
        case haNoHit:
            if (!dragCursor)
                SetHitCursor(0);
            break;
        case haCenter:
            SetHitCursor(ShapeCursor + Qt::SizeAllCursor);
            break;
        case haRotate:
            SetHitCursor(crRotate);
            break;
        default:
            SetHitCursor(LeftDown ? crHandZu : crHand);
            break;
        }
        return;
    }
    switch (FHitArea) {
    case haNoHit:
        if (!dragCursor)
            SetHitCursor(0);
        break;
    case haTLeft:
    case haBRight:
        SetHitCursor(ShapeCursor + Qt::SizeFDiagCursor);
        break;
    case haTop:
    case haBottom:
        SetHitCursor(ShapeCursor + Qt::SizeVerCursor);
        break;
    case haTRight:
    case haBLeft:
        SetHitCursor(ShapeCursor + Qt::SizeBDiagCursor);
        break;
    case haLeft:
    case haRight:
        SetHitCursor(ShapeCursor + Qt::SizeHorCursor);
        break;
    case haCenter:
        SetHitCursor(ShapeCursor + Qt::SizeAllCursor);
        break;
    case haRotate:
        SetHitCursor(crRotate);
        break;
    // Here the cursor stays as it is, whereas a rotated field shows the hand for this area too.
    case haFixed:
        break;
    }
}

void TFrmMain::SelectHitFeld(TFeldBasis *Feld, int32_t X, int32_t Y)
{
    // A field that may not be selected leaves the current field and the selection as they were.
    if (!TEditHelper::Selectable(Feld))
        return;
    if (AktFeld) {
        AktFeld->SetSelected(false);
        AktFeld->Deselect();
    }
    EditHelper().AddSelBuffer(Feld, true);
    AktFeld = Feld;
    Feld->SetSelected(true);
    Feld->Select(true);
    // The hit area so far belonged to the former field or to none. It is taken anew from this one,
    // since a drag that follows acts on it.
    FHitArea = Feld->HitArea(X, Y);
    if (FHitArea != haRotate && FHitArea != haFixed)
        UpdateHitCursor(false);
    RepaintLayout();
}

void TFrmMain::DrawSelectFrame(int32_t X, int32_t Y)
{
    // The corners are put in order, so a band pulled up and to the left works too: from 200,150 to
    // 80,90 gives 80,90 to 200,150. Callers take a frame away by drawing the same one a second
    // time.
    FLWPreview->DrawSelectRect(std::min(FSelStartX, X), std::min(FSelStartY, Y), std::max(FSelStartX, X),
                               std::max(FSelStartY, Y));
}

void TFrmMain::EndSelectFrame()
{
    // The flag is read and cleared in one step, so the method may be called at any time. Without a
    // band on screen the extra drawing would put a frame there instead of removing one.
    if (!std::exchange(FGroupSelect, false))
        return;
    DrawSelectFrame(FLastMouseX, FLastMouseY);
}

void TFrmMain::CreateNewFeld(int32_t X, int32_t Y)
{
    TCZNFelder *felder = GetFelder();
    const TFeldKind *kind = RegisteredFeldKind(FNeuesFeld);
    if (!felder || !kind || !kind->Create || !AktEditBereich)
        return;
    std::unique_ptr<TFeldBasis> made = kind->Create(FLWPreview);
    if (!made)
        return;
    // A new graphic takes the metafile the clipboard holds.
    if (auto *grafik = dynamic_cast<TFeldGrafik *>(made.get()))
        grafik->LoadFromClipboard();
    // Placed as a field made on this card area at the pointer, caught by the grid.
    float posX = static_cast<float>(X) - AktEditBereich->PaintRect().X;
    // Positions count from the corner of the card area: a pointer at 350 on an area that begins at
    // 100 gives 250. The subtraction comes before the grid correction, so the grid works from that
    // corner as well.
    float posY = static_cast<float>(Y) - AktEditBereich->PaintRect().Y;
    if (AktGitter)
        AktGitter->KorrigierePos(posX, posY);
    made->SetBereich(AktEditBereich);
    // This mark lets GestureMove skip its start calls, and lets GestureLost delete the field when
    // the release never comes.
    made->SetIstNeu(true);
    // The qualified calls run the base class's own setters, even where the field's class overrides
    // them.
    made->TFeldBasis::SetPosX(posX);
    made->TFeldBasis::SetPosY(posY);
    made->StartMoving();
    // The page's field list takes over ownership here, and the plain pointer is used from now on.
    // The field joins its layer only when the button is released.
    TFeldBasis *feld = felder->Add(std::move(made));
    AktFeld = feld;
    EditHelper().AddSelBuffer(feld, true);
    // The drag that follows acts on the bottom right corner, so the user draws the field up to
    // size from the point of the press.
    FHitArea = haBRight;
    FPreviewUpdate = true;
    ShowFeldInfos();
}

void TFrmMain::LWPreviewLayoutMouseDown(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X,
                                        int32_t Y)
{
    if (FLoading)
        return;
    if (Button == Qt::LeftButton) {
        // The button is noted before text editing may take the press, so the moves and the release
        // find the right state in either case.
        FMouseDown = true;
        EndUndoRun();
    }
    if (TextEditMouseDown(Button, X, Y))
        return;
    const bool ctrl = Shift.testFlag(Qt::ControlModifier);
    // A rubber band whose release never came goes before anything else is drawn.
    EndSelectFrame();
    FLastMouseX = X;
    FLastMouseY = Y;
    FHitFeld = nullptr;
    if (FKomplett)
        return;
    // The double click's own release clears the flag; a press finds it set only when a dialog
    // opened by the double click took that release, and is then the last of that double click.
    const bool dbl = std::exchange(FDoubleClick, false);
    if (FNeuesFeld == ftKeins || dbl) {
        // While a field is current, a guide line under the pointer wins over it and ends the
        // selection. Without a current field the fields are tried first, and the line counts only
        // where none is hit.
        if (AktFeld && LinieHit(X, Y)) {
            AktFeld = nullptr;
            EditHelper().ClearSelBuffer();
            if (ctrl)
                LinieTouched(X, Y, Shift);
        } else {
            if (TFuehrungslinien *linien = Linien();
                linien && linien->Sichtbar() && linien->AktLinie() && !LinieHit(X, Y))
                LinieClear();
            if (FHitCursor == crHand)
                SetHitCursor(crHandZu);
            FPosOrSizeChanged = false;
            FRotateChanged = false;
            // What lies under the pointer now, not what the last move saw.
            FHitArea = AktFeld ? EditHelper().HitArea(X, Y) : haNoHit;
            // Only the size and rotation handles keep the press for the current field. Everywhere
            // else it has to be found out which field the click is meant for.
            const bool noHandle = FHitArea == haNoHit || FHitArea == haCenter || FHitArea == haFixed;
            if (noHandle) {
                TFeldBasis *hit = nullptr;
                const bool onArea = AktFeld && AktFeld->Bereich() == AktEditBereich;
                // A press inside the current field stays with it, so it can be dragged without
                // another field being picked. The middle button without Ctrl skips this and asks
                // the active layer.
                if (AktFeld && (Button != Qt::MiddleButton && (!ctrl || dbl || Button == Qt::RightButton)) &&
                    onArea && AktFeld->IsHit(X, Y)) {
                    hit = AktFeld;
                    FIsOldHit = true;
                } else if (AktFeld && ctrl && AktFeld->IsHit(X, Y, AktEditBereich)) {
                    hit = AktFeld;
                    FIsOldHit = true;
                } else if (TLayer *layer = GetAktLayer()) {
                    hit = VisibleHit(*layer, X, Y);
                    FIsOldHit = hit && hit->Selected();
                }
                FHitFeld = hit;
                if (hit) {
                    FOnlyHMove = false;
                    FOnlyVMove = false;
                    // The right button selects at the press because its release returns early. A
                    // field that is already selected is left alone, so a selection of several
                    // survives the click.
                    if (Button == Qt::RightButton) {
                        if (hit != AktFeld && !hit->Selected())
                            SelectHitFeld(hit, X, Y);
                        UpdateHitCursor(false);
                    }
                } else if (Button == Qt::LeftButton) {
                    EditHelper().ClearSelBuffer();
                    AktFeld = nullptr;
                    CheckItems();
                    FHitArea = haNoHit;
                    UpdateHitCursor(false);
                    // The band starts with no size, at the point FLastMouseX and FLastMouseY
                    // already hold, so the first move can take away a frame there before it draws
                    // the new one.
                    if (!LinieHit(X, Y)) {
                        FGroupSelect = true;
                        FSelStartX = X;
                        FSelStartY = Y;
                    } else if (ctrl) {
                        LinieTouched(X, Y, Shift);
                    }
                }
            } else if (FHitArea == haRotate && !dbl && AktFeld) {
                AktFeld->SetOldAngle(AktFeld->FldAngle());
                // Keeps the difference between the pointer's angle and the field's, so the field
                // does not jump at the first move. With the pointer at 0.9 and the field at 0.5
                // this is 0.4, and a pointer moved on to 1.0 turns the field to 0.6.
                FKorrWinkel = PointerAngle(*AktFeld, X, Y) - AktFeld->Rotate();
                // The undo step is recorded at the press, while the field still has its old angle.
                UndoRedo().AddUndoChanged(QStringLiteral("Drehung verändert"), AktFeld, true);
            }
        }
    } else if (Button == Qt::LeftButton) {
        LinieClear();
        if (AktFeld)
            AktFeld->SetSelected(false);
        CreateNewFeld(X, Y);
    }
    CheckItems();
}

void TFrmMain::LWPreviewLayoutMouseMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)
{
    if (FLoading)
        return;
    // Text editing is asked first, with the left button counted as down only if both the noted
    // state and the real one say so.
    if (TextEditMouseMove(X, Y, FMouseDown && (QApplication::mouseButtons() & Qt::LeftButton)))
        return;
    if (FMouseDown && !(QApplication::mouseButtons() & Qt::LeftButton) && QApplication::mouseButtons() != 0) {
        // Another button alone is held: the left release went elsewhere.
        GestureLost();
        return;
    }
    if (FGroupSelect) {
        // The old frame is drawn again to remove it, then the new one. The last pointer position
        // must therefore always be the one last drawn.
        DrawSelectFrame(FLastMouseX, FLastMouseY);
        DrawSelectFrame(X, Y);
        FLastMouseX = X;
        FLastMouseY = Y;
        return;
    }
    // Positions are held in tenths of the unit shown, so 1234 is displayed as 123.4 with one
    // decimal.
    FTxtPosX->setText(GermanFixed(X / 10.0, 1));
    FTxtPosY->setText(GermanFixed(Y / 10.0, 1));
    const bool inside = AktEditBereich && AktEditBereich->PtIsInBereichRect(
                                              TGPPointF{static_cast<float>(X), static_cast<float>(Y)});
    const QColor colour = inside ? palette().color(QPalette::WindowText) : QColor(Qt::gray);
    for (QLabel *label : {FTxtPosX, FTxtPosY}) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
    }
    if (FKomplett)
        return;
    // A drag of the current field comes before the guide lines, so a line that the pointer crosses
    // on the way does not take hold of it.
    if (FMouseDown && AktFeld && AktFeld->Bereich() == AktEditBereich) {
        GestureMove(Shift, X, Y);
        return;
    }
    if (LinieTouched(X, Y, Shift) || !AktFeld || AktFeld->Bereich() != AktEditBereich)
        return;
    if (FNeuesFeld != ftKeins) {
        if (FHitCursor == ShapeCursor + Qt::PointingHandCursor)
            SetHitCursor(crHandZu);
        return;
    }
    FHitArea = EditHelper().HitArea(X, Y);
    AktFeld->MouseOverHitArea(FHitArea);
    // The pointing hand, shown at the centre while Ctrl is held, stays until the pointer leaves
    // the field or FormKeyUp sees Ctrl released.
    if (FHitCursor != ShapeCursor + Qt::PointingHandCursor) {
        if (FHitArea == haCenter && Shift.testFlag(Qt::ControlModifier))
            SetHitCursor(ShapeCursor + Qt::PointingHandCursor);
        else
            UpdateHitCursor(FMouseDown);
    } else if (FHitArea == haNoHit) {
        UpdateHitCursor(false);
    }
}

// Applies the distance since the last pointer position to the current field. That position moves
// on only when a step is taken, so small moves at the start add up until they pass the threshold
// instead of being lost. A Ctrl drag at the centre is held to one axis and has a path of its own.
void TFrmMain::GestureMove(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)
{
    const bool shiftKey = Shift.testFlag(Qt::ShiftModifier);
    if (FHitArea == haCenter && Shift.testFlag(Qt::ControlModifier)) {
        const int32_t adx = std::abs(X - FLastMouseX);
        const int32_t ady = std::abs(Y - FLastMouseY);
        if (!FOnlyHMove && !FOnlyVMove) {
            // The axis is chosen once 11 units are reached, and the horizontal one is tested
            // first: 12 across and 15 down still locks to horizontal. The choice holds until a
            // later press hits a field.
            if (adx < 11 && ady < 11)
                return;
            if (adx >= 11)
                FOnlyHMove = true;
            else
                FOnlyVMove = true;
        }
        // The start calls have to come before the first ChangePos; once the flag is set, later
        // steps leave them out.
        if (!FPosOrSizeChanged) {
            if (TFuehrungslinien *linien = Linien())
                linien->StartObjMoving();
            if (Painter)
                Painter->StartMoving(true);
            AktFeld->StartMoving();
        }
        FHitFeld = AktFeld;
        if (FOnlyHMove) {
            EditHelper().ChangePos(static_cast<float>(X - FLastMouseX), 0.0f, shiftKey, true, false);
            FPosOrSizeChanged = FPosOrSizeChanged || X != FLastMouseX;
        } else {
            EditHelper().ChangePos(0.0f, static_cast<float>(Y - FLastMouseY), shiftKey, true, false);
            FPosOrSizeChanged = FPosOrSizeChanged || Y != FLastMouseY;
        }
        FLastMouseX = X;
        FLastMouseY = Y;
        FPreviewUpdate = true;
        return;
    }
    float dx = static_cast<float>(X - FLastMouseX);
    float dy = static_cast<float>(Y - FLastMouseY);
    // Up to 5 units on both axes count as an unsteady click. From a press at 100, a move to 104
    // does nothing, and one to 107 applies all 7. Once the change has begun, every step counts.
    if (!FPosOrSizeChanged && !FRotateChanged && std::abs(dx) <= 5 && std::abs(dy) <= 5)
        return;
    FLastMouseX = X;
    FLastMouseY = Y;
    if (FHitArea == haRotate) {
        FRotateChanged = true;
        // The offset taken at the press is subtracted, so the field follows the pointer's turn and
        // not its absolute angle.
        EditHelper().ChangeAngle(PointerAngle(*AktFeld, X, Y) - FKorrWinkel);
        FPreviewUpdate = true;
        return;
    }
    if (FHitArea == haNoHit || FHitArea == haFixed)
        return;
    AktFeld->MouseOverHitArea(haNoHit);
    if (!FPosOrSizeChanged) {
        // StartMoving was already called when a new field was created. Marking the size step as
        // recorded keeps drawing it up from counting as a change of its own; the release resets
        // the mark.
        if (AktFeld->IstNeu()) {
            SizeUndoDone = true;
        } else if (FHitArea == haCenter) {
            if (TFuehrungslinien *linien = Linien())
                linien->StartObjMoving();
            if (Painter)
                Painter->StartMoving(true);
            AktFeld->StartMoving();
        } else {
            if (Painter)
                Painter->StartSizing(true);
            AktFeld->StartSizing(FHitArea);
        }
    }
    FPosOrSizeChanged = true;
    // Such a field follows one axis only, the one with the larger distance in the first step;
    // equal distances choose the vertical one. The choice then stays for the rest of the drag, and
    // the corner cases below copy that distance to the other axis.
    if (AktFeld->Gleichseitig() && !FOnlyHMove && !FOnlyVMove) {
        if (std::abs(dy) < std::abs(dx))
            FOnlyHMove = true;
        else
            FOnlyVMove = true;
    }
    FHitFeld = AktFeld;
    // The distances are captured by reference, so the corrections made in the cases below reach
    // ChangeSize.
    const auto size = [&](TSizeTypeSet Set) { EditHelper().ChangeSize(dx, dy, Set, shiftKey, true, false); };
    switch (FHitArea) {
    case haTLeft:
    case haBRight:
        // At these two corners both sides grow with the same sign, so a step of 8 across and 3
        // down becomes 8 and 8.
        if (FOnlyHMove)
            dy = dx;
        else if (FOnlyVMove)
            dx = dy;
        size(FHitArea == haTLeft ? TSizeTypeSet{stLeft, stTop} : TSizeTypeSet{stRight, stBottom});
        break;
    case haTRight:
    case haBLeft:
        // At these two corners the signs are opposite: a step of 8 to the right becomes 8 and -8,
        // so width and height still change alike.
        if (FOnlyHMove)
            dy = -dx;
        else if (FOnlyVMove)
            dx = -dy;
        size(FHitArea == haTRight ? TSizeTypeSet{stTop, stRight} : TSizeTypeSet{stLeft, stBottom});
        break;
    case haTop:
        size({stTop});
        break;
    case haLeft:
        size({stLeft});
        break;
    case haRight:
        size({stRight});
        break;
    case haBottom:
        size({stBottom});
        break;
    case haCenter:
        EditHelper().ChangePos(dx, dy, shiftKey, true, false);
        break;
    default:
        break;
    }
    FPreviewUpdate = true;
    ShowFeldInfos();
}

void TFrmMain::LWPreviewLayoutMouseUp(Qt::MouseButton Button, Qt::KeyboardModifiers Shift, int32_t X,
                                      int32_t Y)
{
    if (FLoading)
        return;
    const bool wasDown = FMouseDown;
    if (Button == Qt::LeftButton) {
        // The state is reset before any of the early returns below, so none of them leaves the
        // button noted as held.
        FMouseDown = false;
        EndUndoRun();
    }
    if (TextEditMouseUp())
        return;
    const bool dbl = std::exchange(FDoubleClick, false);
    // LinieEndMoving is more than a test, since it ends the drag of a guide line, and it runs only
    // when the conditions before it are false. The last condition drops a left release whose press
    // is no longer noted, for instance after GestureLost.
    if (FKomplett || Button == Qt::RightButton || dbl || LinieEndMoving() ||
        (Button == Qt::LeftButton && !wasDown)) {
        // The rubber band ends with the left button even where the release selects nothing.
        if (Button == Qt::LeftButton)
            EndSelectFrame();
        return;
    }
    if (FNeuesFeld == ftKeins) {
        if (TFuehrungslinien *linien = Linien())
            linien->EndObjMoving();
        EditHelper().EndSizing();
        if (Painter) {
            Painter->EndMoving();
            Painter->EndSizing();
        }
        EditHelper().UpdateStatus();
        // The changed fields end their change before a Shift release takes the dragged one out
        // of the selection.
        if (FPosOrSizeChanged || FRotateChanged)
            EditHelper().ChangeEnd();
        // A Shift click has then finished its own update of the selection and the view, so only
        // the change flags are left to reset.
        if (SelectionRelease(Shift, X, Y)) {
            FPosOrSizeChanged = false;
            FRotateChanged = false;
            return;
        }
    } else if (Button == Qt::LeftButton) {
        // A press taken as the last of a double click (its dialog had the release) may have begun
        // a rubber band in new-object mode: its frame goes with the release here too.
        EndSelectFrame();
    }
    if (AktFeld) {
        EditHelper().ChangeEnd();
        ShowFeldInfos();
        if (FNeuesFeld != ftKeins) {
            if (TFraEigenschaften *panel = FraEigenschaften())
                panel->Collapse();
            TFeldBasis *neu = AktFeld;
            // Only now does the new field join the active layer; up to here it was just in the
            // page's list, where GestureLost could still delete it.
            if (TLayer *layer = GetAktLayer())
                layer->AddFeld(neu, nullptr);
            RepaintLayout();
            SetStatusText(QStringLiteral("Neues Objekt ~") + FeldTypName(FNeuesFeld) +
                          QStringLiteral("~: Eigenschaften festlegen."));
            SizeUndoDone = false;
            LayoutModified = true;
            DoEigenschaften(-1);
            // Drawn onto a hidden layer, the field is placed there but not held selected unseen.
            EditHelper().DropOffLayerFields();
            // The current field is tested again, because a field placed on a hidden layer has just
            // been dropped from the selection.
            if (AktFeld)
                SetStatusText(AktFeld->StatusText());
            FelderPfeil();
        } else if (FPosOrSizeChanged) {
            FieldProps().UpdateLageGroesse();
            LayoutModified = true;
        } else if (FRotateChanged) {
            FieldProps().UpdateLageGroesse();
            FRotateChanged = false;
            LayoutModified = true;
            // The angle reached becomes the starting point for the next turn.
            AktFeld->SetOldAngle(AktFeld->FldAngle());
        }
        CheckItems();
        FPosOrSizeChanged = false;
    }
    if (FPreviewUpdate)
        RepaintLayout();
    UpdateSeitenActions();
}

// Settles what a release selects and answers true only for a Shift click on a field, after which
// the caller has nothing more to do. A finished band and a plain click answer false, and the
// caller goes on with its closing steps.
bool TFrmMain::SelectionRelease(Qt::KeyboardModifiers Shift, int32_t X, int32_t Y)
{
    // After a drag the field found at the press still counts, since the pointer may by now be over
    // a different one. Without a drag the hit is looked up again at the point of release.
    const bool moved = FPosOrSizeChanged || FRotateChanged;
    if (!moved) {
        if (Shift.testFlag(Qt::ControlModifier) && AktFeld) {
            FHitFeld = AktFeld->IsHit(X, Y, AktEditBereich) ? AktFeld : nullptr;
            FIsOldHit = true;
        } else if (TLayer *layer = GetAktLayer()) {
            FHitFeld = VisibleHit(*layer, X, Y);
            FIsOldHit = FHitFeld && FHitFeld->Selected();
        } else {
            FHitFeld = nullptr;
        }
    }
    if (FGroupSelect) {
        DrawSelectFrame(FLastMouseX, FLastMouseY);
        // The rectangle comes from the frame last drawn, not from the release point, so what the
        // user saw is what gets selected. From 200,150 to 80,90 it starts at 80,90 and is 120 wide
        // and 60 high.
        const TGPRectF rect{static_cast<float>(std::min(FSelStartX, FLastMouseX)),
                            static_cast<float>(std::min(FSelStartY, FLastMouseY)),
                            static_cast<float>(std::abs(FLastMouseX - FSelStartX)),
                            static_cast<float>(std::abs(FLastMouseY - FSelStartY))};
        const TLayer *layer = GetAktLayer();
        // The layer panel shows the band's fields once, not once per field taken in.
        const TLayerFrameBatch batch;
        // The loop runs over a copy of the list, so it stays valid even if selecting a field
        // changes the list itself.
        if (TCZNFelder *felder = GetFelder())
            for (TFeldBasis *feld : std::vector<TFeldBasis *>(felder->List()))
                // Members go with their group, never on their own; fields of other layers are
                // not shown selected, nor those of a hidden layer, so the band leaves them.
                if (!feld->Gruppe() && feld->Bereich() == AktEditBereich && layer && layer->Sichtbar() &&
                    layer->IndexOf(feld) >= 0 && feld->IsInRect(rect))
                    EditHelper().AddSelBuffer(feld, false);
        // The first field taken in becomes the current one. A band around nothing leaves none, as
        // the press had already cleared it.
        if (EditHelper().SelCount() > 0)
            AktFeld = EditHelper().GetSelItem(0);
        EditHelper().ShowMarks();
        FGroupSelect = false;
        CheckItems();
        return false;
    }
    TFeldBasis *hit = FHitFeld;
    if (!hit)
        return false;
    // Shift adds a field to the selection or takes it out again, and the first one added becomes
    // the current field when there was none.
    if (Shift.testFlag(Qt::ShiftModifier)) {
        if (hit->Selected()) {
            DeselectFeld(hit);
        } else {
            EditHelper().AddSelBuffer(hit, AktFeld == nullptr);
            if (!AktFeld)
                AktFeld = hit;
        }
        ShowFeldInfos();
        CheckItems();
        if (hit->Bereich() == AktEditBereich)
            RepaintLayout();
        return true;
    }
    if (!FIsOldHit && hit->Bereich() == AktEditBereich) {
        hit->SetShowRotMarks(false);
        RepaintLayout();
    } else if (FIsOldHit && !moved && hit->Selected() && EditHelper().SelCount() == 1 && hit->CanRotate() &&
               !hit->Fixiert()) {
        // Size marks and rotation marks take turns.
        hit->SetShowRotMarks(!hit->ShowRotMarks());
        RepaintLayout();
    }
    // Clicking a member of a larger selection does not make it the only one selected; just an
    // unselected field replaces the selection.
    if (hit != AktFeld && !hit->Selected())
        SelectHitFeld(hit, X, Y);
    UpdateHitCursor(false);
    return false;
}

void TFrmMain::LWPreviewLayoutDblClick()
{
    if (TextPathEditing || TextRectEditing)
        return;
    // The flag is set before the tests below, because the release that follows has to be
    // recognised as part of the double click even if no dialog opens.
    FDoubleClick = true;
    if (FLoading || FHitArea == haNoHit)
        return;
    // The field hit takes over from the current one only when it lies on the active layer and may
    // be selected. Otherwise the properties open for the selection as it stands.
    if (HitAktFeld && HitAktFeld != AktFeld && HitAktFeld->Layer() == GetAktLayer() &&
        TEditHelper::Selectable(HitAktFeld)) {
        if (AktFeld)
            AktFeld->Deselect();
        EditHelper().AddSelBuffer(HitAktFeld, true);
        AktFeld = HitAktFeld;
        AktFeld->SetSelected(true);
        AktFeld->Select(true);
    }
    DoEigenschaften(-1);
}

void TFrmMain::LWPreviewLayoutMouseLeaving()
{
    if (FLoading)
        return;
    // The closed hand is left alone, since a drag may go on outside the preview.
    if (FHitCursor != crHandZu)
        SetHitCursor(0);
    FTxtPosX->clear();
    FTxtPosY->clear();
}

// Closes a gesture whose release did not arrive, so that the next press starts from a clean state.
// With no press noted, the field and the guide lines are left alone, and only the flags, the key
// run and the painter are reset.
void TFrmMain::GestureLost()
{
    const bool wasDown = std::exchange(FMouseDown, false);
    if (wasDown) {
        EndSelectFrame();
        if (AktFeld && AktFeld->IstNeu() && FNeuesFeld != ftKeins) {
            // Never released: neither placed on its layer nor recorded.
            EditHelper().DeleteNewField();
            FelderPfeil();
        } else if (FPosOrSizeChanged || FRotateChanged) {
            // A change already under way is kept, not taken back, and counts as a modification of
            // the layout.
            EditHelper().ChangeEnd();
            LayoutModified = true;
        }
        if (TFuehrungslinien *linien = Linien())
            linien->EndObjMoving();
        EditHelper().EndSizing();
    }
    FPosOrSizeChanged = false;
    FRotateChanged = false;
    EndUndoRun();
    FCtrlDown = false;
    FShiftDown = false;
    if (FDMZentral)
        FDMZentral->EndKeyRun();
    if (Painter) {
        Painter->EndMoving();
        Painter->EndSizing();
    }
    CheckItems();
    RepaintLayout();
}

bool TFrmMain::FormKeyDown(int Key, Qt::KeyboardModifiers Shift)
{
    (void)Shift;
    // The noted state makes this run once per press, as a held key sends repeated events. The
    // method answers false in every case, so the key is not reported as used up.
    if (Key == Qt::Key_Control && !FCtrlDown) {
        if (FHitCursor == ShapeCursor + Qt::SizeAllCursor)
            SetHitCursor(ShapeCursor + Qt::PointingHandCursor);
        const TFuehrungslinien *linien = Linien();
        if (!SizeUndoDone && linien && linien->AktLinie() && EditHelper().SelCount() > 0)
            SetStatusText(QStringLiteral("~Strg~: ") + EditHelper().SelectedObjekte() +
                          QStringLiteral(" mit Pfeiltasten verschieben."));
        FCtrlDown = true;
    } else if (Key == Qt::Key_Shift && !FShiftDown) {
        // The guide lines are offered the Shift key only when no move or size run is under way,
        // and the hint appears only when they do not take it.
        if (!MoveUndoDone && !SizeUndoDone && !LinieShiftKeyDown() && EditHelper().SelCount() > 0)
            SetStatusText(QStringLiteral("~Umschalt~: ") + EditHelper().SelectedObjekte() +
                          QStringLiteral(" mit Pfeiltasten Größe verändern. ~Klick~ auf Objekt erweitert "
                                         "Auwahl bzw. entfernt Objekt daraus."));
        FShiftDown = true;
    }
    return false;
}

bool TFrmMain::FormKeyUp(int Key, Qt::KeyboardModifiers Shift)
{
    if (Key == Qt::Key_Control)
        FCtrlDown = false;
    if (Key == Qt::Key_Shift) {
        FShiftDown = false;
        if (!LinieShiftKeyUp())
            EditHelper().UpdateStatus();
    }
    if (Painter)
        Painter->KeyUp(Key, Shift, QApplication::mouseButtons());
    // Letting go of Ctrl ends the pointing hand; in new-object mode the cursor is reset without
    // asking what lies under the pointer.
    if (FHitCursor == ShapeCursor + Qt::PointingHandCursor && !Shift.testFlag(Qt::ControlModifier)) {
        if (FNeuesFeld != ftKeins)
            SetHitCursor(0);
        else
            UpdateHitCursor(false);
        return false;
    }
    if (Key == Qt::Key_Delete) {
        // In a text input the key belongs to the text. Otherwise a current guide line is deleted
        // first, and the selected fields only when no line was.
        if (TextInputHasFocus())
            return false;
        if (!LinieDelete())
            RunAction(QStringLiteral("AcEditDelete"));
        return true;
    }
    if (Key == Qt::Key_Tab || Key == Qt::Key_Backtab) {
        // On a page control of the property panel the keys switch its pages.
        if (!Shift.testFlag(Qt::ControlModifier) || PageControlAround(QApplication::focusWidget()))
            return false;
        if (Key == Qt::Key_Backtab || Shift.testFlag(Qt::ShiftModifier))
            SelectPrevFeld();
        else
            SelectNextFeld();
        return true;
    }
    // The end of a key run ends the change of the fields it moved or sized, also when the
    // window has been repainted in between.
    if (FPreviewUpdate || Key == Qt::Key_Control || Key == Qt::Key_Shift) {
        EditHelper().ChangeEnd();
        RepaintLayout();
    }
    return false;
}

void TFrmMain::SelectNextFeld()
{
    TLayer *layer = GetAktLayer();
    if (!layer || layer->Count() == 0)
        return;
    // When there is no next field, or no current one to start from, the selection wraps to the
    // first field of the layer. SelectPrevFeld does the same in the other direction and ends at
    // the last.
    TFeldBasis *next = AktFeld ? layer->Next(AktFeld) : nullptr;
    ChangeFeld(next ? next : layer->First(), true, true, false);
}

void TFrmMain::SelectPrevFeld()
{
    TLayer *layer = GetAktLayer();
    if (!layer || layer->Count() == 0)
        return;
    TFeldBasis *prev = AktFeld ? layer->Prev(AktFeld) : nullptr;
    ChangeFeld(prev ? prev : layer->Last(), true, true, false);
}

// Runs a command on the selection and then brings everything that depends on it up to date.
// Commands that change fields should go through here, or the panels and the view may keep showing
// the state before them.
void TFrmMain::EditCommand(const std::function<void()> &Command)
{
    if (FKomplett)
        return;
    // A command on many fields refreshes each layer panel once, not once per field.
    const TLayerFrameBatch batch;
    Command();
    EditHelper().ChangeEnd();
    // The current field is read back from the helper, because the command may have removed or
    // replaced the one held before.
    AktFeld = EditHelper().GetAktFeld();
    SetHitCursor(0);
    ShowFeldInfos();
    CheckItems();
    RepaintLayout();
}

// Works both ways: a single selected group is dissolved, and two or more selected objects are
// joined into one.
void TFrmMain::GruppeGruppiert()
{
    if (FKomplett)
        return;
    TCZNFelder *felder = GetFelder();
    auto *group = dynamic_cast<TFeldGruppe *>(AktFeld);
    if (group && EditHelper().SelCount() == 1) {
        // The order matters: the undo step is recorded while the group still has its members, the
        // selection lets go of it, and the members move out. Only then do the layer and the page's
        // list give it up, so no list is left holding the deleted group.
        UndoRedo().AddUndoRemoved(group, true);
        EditHelper().ClearSelBuffer();
        TFeldBasis *first = group->MoveObjects();
        if (TLayer *layer = GetAktLayer())
            layer->DelFeld(group);
        if (felder)
            felder->Delete(group);
        // The current field still pointed at the group just deleted, so it must be replaced before
        // anything below uses it.
        AktFeld = first ? first : EditHelper().GetAktFeld();
    } else if (EditHelper().SelCount() >= 2) {
        if (TFeldGruppe *made = EditHelper().CreateGruppe()) {
            EditHelper().AddSelBuffer(made, true);
            AktFeld = made;
        }
    }
    CheckItems();
    UpdateSeitenActions();
    RepaintLayout();
    LayoutModified = true;
}

// Places dropped files. On a field that can take them the first suitable file becomes its content,
// and on an empty spot each file makes a field of its own. Files with other endings are passed
// over without a message.
void TFrmMain::LWPreviewDropFiles(const QStringList &Files, int32_t X, int32_t Y)
{
    // Without a card face shown there is nowhere to place fields: the drop is ignored.
    TCZNFelder *felder = GetFelder();
    TLayer *layer = GetAktLayer();
    if (FLoading || FKomplett || !AktEditBereich || !felder || !layer)
        return;
    QStringList pictures;
    QStringList metafiles;
    for (const QString &file : Files) {
        const QString suffix = QFileInfo(file).suffix().toLower();
        if (QStringList{QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"),
                        QStringLiteral("tif"), QStringLiteral("tiff"), QStringLiteral("bmp")}
                .contains(suffix))
            pictures << file;
        else if (suffix == QStringLiteral("wmf") || suffix == QStringLiteral("emf"))
            metafiles << file;
    }
    if (pictures.isEmpty() && metafiles.isEmpty())
        return;
    // A hidden layer's fields are not on the card: a drop there makes new fields.
    TFeldBasis *target = nullptr;
    // The current field has the first claim to the drop; only then is the active layer searched
    // for one under the pointer.
    if (AktFeld && AktFeld->Bereich() == AktEditBereich && AktFeld->IsHit(X, Y))
        target = AktFeld;
    else if (layer->Sichtbar())
        target = layer->IsHit(X, Y, nullptr, AktEditBereich);
    if (!target) {
        // Pictures go before metafiles: in a mixed drop on an empty spot only the pictures make
        // fields. Several pictures need the user's consent first, metafiles do not.
        QStringList files = pictures;
        bool graphics = false;
        if (files.isEmpty()) {
            // Metafiles from the last to the first.
            for (auto it = metafiles.rbegin(); it != metafiles.rend(); ++it)
                files << *it;
            graphics = true;
        } else if (files.size() > 1 &&
                   MainDialog(mdBilderEinfuegen).ExecuteParams({static_cast<int32_t>(files.size())}) != 1) {
            return;
        }
        SetStatusText((graphics ? QStringLiteral("%1 Grafikfelder einfügen ...") : QStringLiteral("%1 Bildfelder erzeugen ..."))
                          .arg(files.size()));
        const TGPRectF inner = AktEditBereich->GetInnerRect();
        float x = static_cast<float>(X);
        float y = static_cast<float>(Y);
        TFeldBasis *last = nullptr;
        // The object lives until the return below, so the progress line is still there while the
        // last field is being selected.
        TFileSteps steps(static_cast<int32_t>(files.size()));
        for (const QString &file : files) {
            std::unique_ptr<TFeldBasis> made;
            if (graphics)
                made = std::make_unique<TFeldGrafik>(file, AktEditBereich, FLWPreview, x, y);
            else
                made = std::make_unique<TFeldBild>(file, AktEditBereich, FLWPreview, x, y);
            // The field is complete as it stands. Without the new mark a later drag is treated as
            // an ordinary move or size change.
            made->SetIstNeu(false);
            made->SetWidth(500);
            made->SetHeight(500);
            made->EndChanging();
            TFeldBasis *feld = felder->Add(std::move(made));
            AktFeld = feld;
            UndoRedo().AddUndoNew(QStringLiteral("hinzugefügt"), feld, true);
            layer->AddFeld(feld, nullptr);
            RepaintLayout();
            // Pending events run between the files, so the new fields and the progress line appear
            // during a long drop. User input is handled here as well, so code added to this loop
            // must not count on the selection staying the same.
            QCoreApplication::processEvents();
            NextPlace(x, y, *feld, inner);
            last = feld;
            steps.Step();
        }
        if (last) {
            // Only the field placed last ends up selected, however many files were dropped.
            EditHelper().AddSelBuffer(last, true);
            AktFeld = EditHelper().GetAktFeld();
            FHitArea = haBRight;
            ShowFeldInfos();
            LayoutModified = true;
            CheckItems();
        }
        return;
    }
    const auto confirm = [this](TMainDialog Which, const QString &Name) {
        return MainDialog(Which).ExecuteParams({Name}) == mrYes;
    };
    // Each branch needs the right kind of field and the right kind of file. A picture dropped on a
    // graphic field therefore falls through to the test for a filling, and if nothing matches the
    // drop changes nothing.
    if (auto *grafik = dynamic_cast<TFeldGrafik *>(target); grafik && !metafiles.isEmpty()) {
        EditHelper().AddSelBuffer(grafik, true);
        AktFeld = grafik;
        // An empty field takes the file without a question. If the user declines to replace
        // existing content, the field stays selected and keeps what it has.
        if (grafik->HasGraphic() && !confirm(mdGrafikErsetzen, QFileInfo(metafiles.front()).fileName()))
            return;
        // The undo step has to be recorded before the file is loaded, while the field still holds
        // its old graphic. The two branches below keep the same order.
        UndoRedo().AddUndoChanged(QStringLiteral("Grafik ersetzt"), grafik, true);
        grafik->LoadFromFile(metafiles.front());
    } else if (auto *bild = dynamic_cast<TFeldBild *>(target); bild && !pictures.isEmpty()) {
        EditHelper().AddSelBuffer(bild, true);
        AktFeld = bild;
        if (bild->HasImage() && !confirm(mdBildErsetzen, QFileInfo(pictures.front()).fileName()))
            return;
        UndoRedo().AddUndoChanged(QStringLiteral("Bild ersetzt"), bild, true);
        bild->LoadFromFile(pictures.front());
    } else if (CanBeFilled(target->FeldType()) && !pictures.isEmpty()) {
        EditHelper().AddSelBuffer(target, true);
        AktFeld = target;
        if (target->HasFilling() && MainDialog(mdFuellungErsetzen).Execute() != mrYes)
            return;
        UndoRedo().AddUndoChanged(QStringLiteral("Füllung duch Bild ersetzt"), target, true);
        target->NewFilling(pictures.front());
    } else {
        return;
    }
    RepaintLayout();
    LayoutModified = true;
    CheckItems();
}

void TFrmMain::EditPasteBild()
{
    TCZNFelder *felder = GetFelder();
    TLayer *layer = GetAktLayer();
    // The request to paste at the pointer counts once: it is cleared here even if the method then
    // returns without placing anything.
    const bool atMouse = std::exchange(FPasteAtMouse, false);
    TLayoutBereich *bereich = atMouse || !AktFeld ? AktEditBereich : AktFeld->Bereich();
    // Without a card face shown there is nowhere to place the picture.
    if (FKomplett || !bereich || !felder || !layer)
        return;
    const TGPRectF inner = bereich->GetInnerRect();
    // A paste not made at the pointer starts in the top left corner of the inner area, rounded to
    // whole units.
    float x = atMouse ? static_cast<float>(FLastMouseX) : static_cast<float>(std::lround(inner.X));
    float y = atMouse ? static_cast<float>(FLastMouseY) : static_cast<float>(std::lround(inner.Y));
    TExtClipboard *clipboard = ExtClipboard();
    TFeldBasis *last = nullptr;
    // Finishes one field: size, ownership by the page's list, undo step and layer, in that order.
    // It also leaves the field in last, which the loop needs to work out the next position.
    const auto place = [&](std::unique_ptr<TFeldBasis> Made) {
        Made->SetIstNeu(false);
        Made->SetWidth(500);
        Made->SetHeight(500);
        Made->EndChanging();
        TFeldBasis *feld = felder->Add(std::move(Made));
        UndoRedo().AddUndoNew(QStringLiteral("neu (aus Zwischenablage)"), feld, true);
        layer->AddFeld(feld, nullptr);
        last = feld;
    };
    const QImage image = clipboard->Image();
    // An image in the clipboard takes precedence over copied files; those are looked at only when
    // there is none.
    if (!image.isNull()) {
        place(std::make_unique<TFeldBild>(image, bereich, FLWPreview, x, y));
    } else {
        QStringList files;
        if (!clipboard->GetGraphicFiles(files) || files.isEmpty())
            return;
        const auto count = static_cast<int32_t>(files.size());
        // A single file is placed without a question; several need a Yes.
        if (count != 1 && MainDialog(mdMehrereBilder).ExecuteParams({count, count}) != mrYes)
            return;
        SetStatusText(QStringLiteral("%1 Bilder aus Zwischenablage einfügen ...").arg(count));
        TFileSteps steps(count);
        for (const QString &file : files) {
            place(std::make_unique<TFeldBild>(file, bereich, FLWPreview, x, y));
            // The position moves on only after a field is placed, so the first one stands exactly
            // at the starting point.
            NextPlace(x, y, *last, inner);
            RepaintLayout();
            steps.Step();
        }
    }
    if (!last)
        return;
    // As with a drop, just the last field is selected, and its bottom right corner is set as the
    // hit area.
    EditHelper().AddSelBuffer(last, true);
    AktFeld = EditHelper().GetAktFeld();
    FHitArea = haBRight;
    LayoutModified = true;
    ShowFeldInfos();
    CheckItems();
    RepaintLayout();
}
