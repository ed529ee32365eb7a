/*
 * Provides the button strip of the field dialogs. The corner buttons move the surrounding window
 * themselves; the others send their kind through OnBtnClick to the dialog that holds the strip.
 * The two closing buttons also set the dialog's result before the report and end the dialog after
 * it, so the handler runs while the dialog is still open. Accepting first makes the focused input
 * take over its typed text and stops if that fails.
 */
#include "Frame_DlgButtons.h"

#include "EditorGuards.h"
#include "ExtDlgButtonKinds.h"
#include "NumInput.h"
#include "Optionen.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QDialog>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

QPoint CornerPosition(const QRect &Work, const QSize &Outer, TDlgCorner Corner)
{
    // Each side is decided on its own, so the four corners need no separate cases. For a work area
    // at 0, 40 of 1920 x 1040 and a window of 400 x 300, the bottom right corner gives 1520, 780.
    // The sums use width and height because QRect::right() and bottom() lie one pixel short of the
    // edge.
    const bool right = Corner == dcTopRight || Corner == dcBottomRight;
    const bool bottom = Corner == dcBottomLeft || Corner == dcBottomRight;
    // Counted from the work area's own origin, so a work area that does not start at 0, 0 (a
    // panel on the left or top, a second screen) is reached too.
    return {right ? Work.left() + Work.width() - Outer.width() : Work.left(),
            bottom ? Work.top() + Work.height() - Outer.height() : Work.top()};
}

TCornerArrowBtn::TCornerArrowBtn(TDlgCorner Corner, QWidget *Parent)
    : TCustomSpeedBtn(Parent), FCorner(Corner)
{
    // One click makes one move; holding the button down does not repeat it.
    SetAutoRepeat(false);
    setToolTip(QStringLiteral("Verschiebt das Fenster\nin die entsprechende Ecke"));
}

void TCornerArrowBtn::DrawImage(QPainter &Canvas, QPoint At) const
{
    // A diagonal arrow with its head in the corner it moves the window to.
    const bool right = FCorner == dcTopRight || FCorner == dcBottomRight;
    const bool bottom = FCorner == dcBottomLeft || FCorner == dcBottomRight;
    // The half pixels put the ends on pixel centres of the 8 x 8 image. For the bottom right
    // corner with At = 2, 2 the head is at 9.5, 9.5 and the tail at 2.5, 2.5.
    const QPointF head(At.x() + (right ? 7.5 : 0.5), At.y() + (bottom ? 7.5 : 0.5));
    const QPointF tail(At.x() + (right ? 0.5 : 7.5), At.y() + (bottom ? 0.5 : 7.5));
    // Steps from the head back into the image, so the two 5 pixel edges of the arrowhead run along
    // the sides of its corner.
    const double dx = right ? -1 : 1;
    const double dy = bottom ? -1 : 1;
    Canvas.save();
    Canvas.setRenderHint(QPainter::Antialiasing);
    const QColor color = isEnabled() ? palette().color(QPalette::ButtonText)
                                     : palette().color(QPalette::Disabled, QPalette::ButtonText);
    Canvas.setPen(QPen(color, 1.5));
    Canvas.drawLine(head, tail);
    QPainterPath arrow;
    arrow.moveTo(head);
    arrow.lineTo(head.x() + 5 * dx, head.y());
    arrow.lineTo(head.x(), head.y() + 5 * dy);
    arrow.closeSubpath();
    Canvas.fillPath(arrow, color);
    Canvas.restore();
}

TFraDlgButtons::TFraDlgButtons(QWidget *Parent) : QWidget(Parent)
{
    setObjectName(QStringLiteral("FraDlgButtons"));
    setFixedWidth(33);
    PnButtons = new TZovPanel(this);
    PnButtons->SetBevelOuter(bvNone);
    PnButtons->setGeometry(0, 0, 33, 280);

    // Corner is captured by value, since the callback runs long after this helper has returned.
    // Buttons 12 pixels wide at 4 and 17 leave a gap of one pixel.
    const auto corner = [this](TDlgCorner Corner, int Left, int Top) {
        auto *button = new TCornerArrowBtn(Corner, PnButtons);
        button->setGeometry(Left, Top, 12, 12);
        button->OnClick = [this, Corner] { MoveToCorner(Corner); };
        return button;
    };
    BtnTopLeft = corner(dcTopLeft, 4, 0);
    BtnTopRight = corner(dcTopRight, 17, 0);
    BtnButtomLeft = corner(dcBottomLeft, 4, 13);
    BtnButtonRight = corner(dcBottomRight, 17, 13);

    BtnVorschau = MakeButton(48, 8, QStringLiteral("Vorschau"));
    BtnVorschau->OnClick = [this] { DoBtnClick(fdbPreview); };
    BtnZuweisen = MakeButton(80, 3, QStringLiteral("Zuweisen"));
    BtnZuweisen->OnClick = [this] {
        // Comes before the report, so that the dialog works with what was just typed.
        CommitFocused();
        DoBtnClick(fdbOpenChange);
    };
    BtnReset = MakeButton(112, 38, QStringLiteral("Zurücksetzen"));
    BtnReset->OnClick = [this] { DoBtnClick(fdbReset); };
    BtnUebernehmen = MakeButton(168, 9, QStringLiteral("Übernehmen und\nFenster schließen"));
    BtnUebernehmen->OnClick = [this] {
        // A value the focused input refuses keeps the dialog open; the input reports it.
        if (!CommitFocused())
            return;
        // Set before the report, so the handler can already read from the dialog how it is about
        // to close.
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->setResult(mrYes);
        DoBtnClick(fdbCloseChange);
        // The window is looked up again after the handler has run, instead of keeping a pointer
        // across the call. In a window that is not a QDialog only the report happens.
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->done(mrYes);
    };
    BtnVerwerfen = MakeButton(200, 4, QStringLiteral("Verwerfen und\nFenster schließen"));
    // Nothing is committed here, so a value that the input would refuse cannot keep the window
    // from closing.
    BtnVerwerfen->OnClick = [this] {
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->setResult(mrNo);
        DoBtnClick(fdbCancel);
        if (auto *dialog = qobject_cast<QDialog *>(window()))
            dialog->done(mrNo);
    };
    BtnHilfe = MakeButton(244, 2, QStringLiteral("Hilfe"));
    BtnHilfe->OnClick = [this] { DoBtnClick(fdbHelp); };
}

TFraDlgButtons::~TFraDlgButtons()
{
    // The buttons are destroyed after this body, so their callbacks into the strip are detached
    // first.
    DetachChildEvents(this);
}

TImgSpeedBtn *TFraDlgButtons::MakeButton(int Top, int ImageIndex, const QString &Hint)
{
    auto *button = new TImgSpeedBtn(PnButtons);
    button->SetKind(bkCustom);
    button->SetAutoRepeat(false);
    button->SetDefaultSize(dsImages22);
    button->SetDefaultImages(true);
    // The same image serves both states; a disabled button does not switch to another index.
    button->SetEnabledIndex(ImageIndex);
    button->SetDisabledIndex(ImageIndex);
    button->setGeometry(2, Top, 30, 30);
    button->setToolTip(Hint);
    return button;
}

void TFraDlgButtons::SetEnabled(bool Enabled)
{
    // The option is read only in this call, so a change to it shows after the next SetEnabled.
    // Discard, help and the corner buttons are left alone and stay usable when there is nothing to
    // assign.
    BtnVorschau->setEnabled(Enabled && !Optionen().DlgAutoUpdate);
    BtnZuweisen->setEnabled(Enabled);
    BtnReset->setEnabled(Enabled);
    BtnUebernehmen->setEnabled(Enabled);
}

void TFraDlgButtons::MoveToCorner(TDlgCorner Corner)
{
    QWidget *form = window();
    // Prefers the screen the window is on, so it stays on its monitor; the primary screen is the
    // fallback.
    QScreen *screen = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // The size includes the window frame, which keeps the title bar and borders inside the work
    // area as well.
    form->move(CornerPosition(screen->availableGeometry(), form->frameGeometry().size(), Corner));
}

void TFraDlgButtons::DoBtnClick(TFraDlgBtnType BtnType)
{
    if (OnBtnClick)
        OnBtnClick(this, BtnType);
}

bool TFraDlgButtons::CommitFocused()
{
    // Goes by the application's focus widget, which need not belong to this strip; the inputs sit
    // elsewhere in the dialog.
    return CommitActiveInput(QApplication::focusWidget());
}
