/*
 * Runs the two modes in which the text path or the text rectangle of the current field is edited
 * with the mouse in the preview. EditTextPath and EditTextRect refuse to start while the other
 * mode is on; otherwise they set their flag, open their window and lock the main window. From then
 * on the mouse handlers hand positions to AktFeld and report the event as used. The way out leads
 * through the window's OnHidden callback, which unlocks the main window and lets TextEditModeEnded
 * clear both flags.
 */
#include "CZN_Main.h"

#include "EditServices.h"
#include "EditState.h"
#include "EditTextPathFrm.h"
#include "EditTextRectFrm.h"
#include "FeldGrafikText.h"
#include "FeldShape.h"
#include "FeldTextBasis.h"
#include "FelderBasis.h"
#include "LayoutWindow.h"
#include "PaintingStuff.h"
#include "Preview.h"
#include "ScreenCursors.h"
#include "ZentralStartup.h"

#include <QAction>
#include <QApplication>
#include <QDockWidget>
#include <QGroupBox>
#include <QMenuBar>

#include <algorithm>
#include <utility>

namespace {

// The cursors the field answers while its text is edited: its own numbers, or the platform's
// two split cursors.
constexpr int32_t TextEditHSplit = -14;
constexpr int32_t TextEditVSplit = -15;
// Added to a Qt cursor shape, this keeps the platform's shapes apart from the field's own cursor
// numbers: Qt::SplitHCursor is 12 and is passed on as 1012.
constexpr int32_t TextEditShapeCursor = 1000;

TTextInfo *TextPathInfoOf(TFeldBasis *Feld)
{
    if (auto *grafikText = dynamic_cast<TFeldGrafikText *>(Feld))
        return grafikText->TextInfo();
    if (auto *text = dynamic_cast<TFeldTextBasis *>(Feld))
        return text->TextInfo();
    return nullptr;
}

} // namespace

void TFrmMain::CreateTextEditWindows()
{
    FFrmEditTextPath = new TFrmEditTextPath(this);
    FFrmEditTextPath->OnHidden = [this] { Guarded([this] { TextPathWindowHidden(); }); };
    FFrmEditTextPath->OnUebernommen = [this] { Guarded([this] { ShowEditedField(); }); };
    // Replays the last mouse position with no button down, so the cursor can follow a change made
    // in the window without the mouse having to move.
    FFrmEditTextPath->OnUpdateCursor = [this] {
        Guarded([this] {
            if (TextPathEditing)
                TextEditMouseMove(FLastMouseX, FLastMouseY, false);
        });
    };
    FFrmEditTextRect = new TFrmEditTextRect(this);
    FFrmEditTextRect->OnHidden = [this] { Guarded([this] { TextRectWindowHidden(); }); };
    FFrmEditTextRect->OnUebernommen = [this] { Guarded([this] { ShowEditedField(); }); };
    connect(Action(QStringLiteral("AcEditTextPath")), &QAction::triggered, this,
            [this](bool Checked) { Guarded([this, Checked] { EditTextPath(Checked); }); });
    connect(Action(QStringLiteral("AcEditTextRect")), &QAction::triggered, this,
            [this](bool Checked) { Guarded([this, Checked] { EditTextRect(Checked); }); });
}

void TFrmMain::ShowEditedField()
{
    // The panel's saved copy takes the confirmed path or rectangle, and every frame shows it:
    // undoing the next panel change must not take the edit back.
    if (FFieldPropsPanel && AktFeld)
        FFieldPropsPanel->ShowProps(AktFeld);
}

void TFrmMain::EditTextPath(bool Checked)
{
    QAction *action = Action(QStringLiteral("AcEditTextPath"));
    ClearEditBGBitmap(Painter.get());
    // Unchecking only discards an edit that is still open; unlocking and clearing the flag are
    // left to TextPathWindowHidden.
    if (!Checked) {
        if (FFrmEditTextPath->Editing())
            FFrmEditTextPath->Verwerfen();
        return;
    }
    // The result stays null without a current field, when the field denies path editing, or when
    // it is neither of the two kinds TextPathInfoOf knows. The command is then unchecked again, as
    // no mode begins.
    TTextInfo *info = AktFeld && AktFeld->CanEditTextPath() ? TextPathInfoOf(AktFeld) : nullptr;
    if (!info || TextRectEditing) {
        action->setChecked(false);
        return;
    }
    TextPathEditing = true;
    FFrmEditTextPath->ShowForm(info, AktFeld->Preview());
    LockMainWindow(true);
    FLWPreview->Preview()->setContextMenuPolicy(Qt::NoContextMenu);
    RepaintLayout();
}

void TFrmMain::EditTextRect(bool Checked)
{
    QAction *action = Action(QStringLiteral("AcEditTextRect"));
    ClearEditBGBitmap(Painter.get());
    if (!Checked) {
        if (FFrmEditTextRect->Editing())
            FFrmEditTextRect->Verwerfen();
        return;
    }
    auto *shape = AktFeld && AktFeld->CanEditTextRect() ? dynamic_cast<TFeldShape *>(AktFeld) : nullptr;
    if (!shape || TextPathEditing) {
        action->setChecked(false);
        return;
    }
    TextRectEditing = true;
    FFrmEditTextRect->SetDesignMode(FDesignMode);
    FFrmEditTextRect->ShowForm(shape->OFPolygons(), shape->Preview());
    LockMainWindow(true);
    FLWPreview->Preview()->setContextMenuPolicy(Qt::NoContextMenu);
    RepaintLayout();
}

void TFrmMain::LockMainWindow(bool Lock)
{
    if (Lock == FMainLocked)
        return;
    FMainLocked = Lock;
    // Their shortcuts too: no command may change the document under the edit.
    if (Lock) {
        // Only actions enabled at this moment are remembered, so unlocking cannot turn on one that
        // was off before. The two edit commands are left out so that the edit can still be ended
        // through them.
        for (const auto &[name, action] : FActions)
            if (action->isEnabled() && name != QStringLiteral("AcEditTextPath") &&
                name != QStringLiteral("AcEditTextRect")) {
                action->setEnabled(false);
                FLockedActions.push_back(action);
            }
    } else {
        for (QAction *action : std::exchange(FLockedActions, {}))
            action->setEnabled(true);
    }
    for (QAction *menu : menuBar()->actions())
        menu->setEnabled(!Lock);
    if (FToolBarHost)
        FToolBarHost->setEnabled(!Lock);
    // The boxes are found by their title, compared exactly and with the trailing blank; a title
    // changed where the box is made but not here leaves that box usable during the edit.
    const QStringList groups{QStringLiteral("Objekte: "), QStringLiteral("Position: "),
                             QStringLiteral("Ausrichten / Größe: ")};
    for (QGroupBox *box : findChildren<QGroupBox *>())
        if (groups.contains(box->title()))
            box->setEnabled(!Lock);
    if (FPropertyPanel)
        FPropertyPanel->setEnabled(!Lock);
    if (FDockInspektor)
        FDockInspektor->setEnabled(!Lock);
}

void TFrmMain::TextPathWindowHidden()
{
    // Unlocking comes first because it turns the remembered actions back on as they were;
    // CheckItems, called from TextEditModeEnded, then decides for the present selection. In Qt
    // setChecked emits no triggered signal, so EditTextPath is not entered again.
    LockMainWindow(false);
    Action(QStringLiteral("AcEditTextPath"))->setChecked(false);
    TextEditModeEnded();
}

void TFrmMain::TextRectWindowHidden()
{
    LockMainWindow(false);
    Action(QStringLiteral("AcEditTextRect"))->setChecked(false);
    TextEditModeEnded();
}

void TFrmMain::TextEditModeEnded()
{
    TextPathEditing = false;
    TextRectEditing = false;
    FLWPreview->Preview()->setContextMenuPolicy(Qt::CustomContextMenu);
    ClearEditBGBitmap(Painter.get());
    if (AktFeld)
        AktFeld->ResetTextChars();
    SetHitCursor(0);
    CheckItems();
    RepaintLayout();
}

TGPPointF TFrmMain::ClampToPage(int32_t X, int32_t Y) const
{
    const TRect page = FLWPreview->Preview()->PageRect();
    // Before the page has its size there is nothing to clamp to.
    if (page.Right == page.Left || page.Bottom == page.Top)
        return {static_cast<float>(X), static_cast<float>(Y)};
    const int32_t dx = FLWPreview->OriginX() * 10;
    const int32_t dy = FLWPreview->OriginY() * 10;
    // The borders are put in order even if the page runs backwards, because std::clamp needs the
    // lower bound first. With a page from 0 to 900 and OriginX 5, dx is 50 and the range becomes
    // -50 to 850, so an X of 1000 ends at 850.
    const int32_t left = std::min(page.Left, page.Right) - dx;
    const int32_t right = std::max(page.Left, page.Right) - dx;
    const int32_t top = std::min(page.Top, page.Bottom) - dy;
    const int32_t bottom = std::max(page.Top, page.Bottom) - dy;
    return {static_cast<float>(std::clamp(X, left, right)), static_cast<float>(std::clamp(Y, top, bottom))};
}

bool TFrmMain::TextEditMouseDown(Qt::MouseButton Button, int32_t X, int32_t Y)
{
    if (!TextPathEditing && !TextRectEditing)
        return false;
    if (Button != Qt::LeftButton || !AktFeld)
        return true;
    const TGPPointF pos = ClampToPage(X, Y);
    if (TextRectEditing) {
        AktFeld->EditTextRectMouseDown(pos);
        return true;
    }
    const bool add = FFrmEditTextPath->AddPointDown();
    if (AktFeld->EditTextPathMouseDown(pos, add, FFrmEditTextPath->DelPointDown())) {
        if (add)
            SetHitCursor(crMoveCtrlPtr);
        FFrmEditTextPath->PointDone(add);
    }
    return true;
}

bool TFrmMain::TextEditMouseMove(int32_t X, int32_t Y, bool LeftDown)
{
    if (!TextPathEditing && !TextRectEditing)
        return false;
    // A negative X keeps the stored position, for calls that have none to give; Y is not tested.
    if (X >= 0) {
        FLastMouseX = X;
        FLastMouseY = Y;
    }
    if (!AktFeld)
        return true;
    if (LeftDown) {
        // A drag is held to the page, while the hover test below uses the unclamped position.
        const TGPPointF pos = ClampToPage(FLastMouseX, FLastMouseY);
        if (TextPathEditing)
            AktFeld->EditTextPathPointMove(pos);
        else
            AktFeld->EditTextRectLineMove(pos);
        return true;
    }
    const TGPPointF pos{static_cast<float>(FLastMouseX), static_cast<float>(FLastMouseY)};
    const TCursor cursor = TextPathEditing ? AktFeld->EditTextPathMouseMove(pos, FFrmEditTextPath->AddPointDown(),
                                                                            FFrmEditTextPath->DelPointDown())
                                           : AktFeld->EditTextRectMouseMove(pos);
    // An answer of -15 becomes 1011, a positive number goes through unchanged, and any other value
    // below 1 becomes 0.
    if (cursor == TextEditHSplit)
        SetHitCursor(TextEditShapeCursor + Qt::SplitHCursor);
    else if (cursor == TextEditVSplit)
        SetHitCursor(TextEditShapeCursor + Qt::SplitVCursor);
    else
        SetHitCursor(cursor > 0 ? cursor : 0);
    return true;
}

bool TFrmMain::TextEditMouseUp()
{
    if (!TextPathEditing && !TextRectEditing)
        return false;
    // The move handler asks for no layout update itself; the release of the button does.
    FLWPreview->LayoutUpdate();
    return true;
}

TFrmEditTextPath *TFrmMain::TextPathWindow() const
{
    return FFrmEditTextPath;
}

TFrmEditTextRect *TFrmMain::TextRectWindow() const
{
    return FFrmEditTextRect;
}
