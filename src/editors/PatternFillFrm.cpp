/*
 * Shows one shared tool window with the pattern fill frame below the expand box that asked for it.
 * ShowAt binds the frame to a pattern and a change handler, sizes the window for the wanted
 * options, places it and activates it. It closes on Escape, when another window of the application
 * takes the focus, or through Unbind, which also drops the binding. The instance is created on
 * first use and deleted when the application ends.
 */
#include "PatternFillFrm.h"

#include "ColorDlg.h"
#include "ExpandBox.h"
#include "Frame_PatternFill.h"
#include "MyButtonControls.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

constexpr int FrameMargin = 4;

// Set on the main thread only.
QPointer<TFrmPatternFill> &Instance()
{
    static QPointer<TFrmPatternFill> instance;
    return instance;
}

} // namespace

TFrmPatternFill::TFrmPatternFill(QWidget *Parent)
    : QWidget(Parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmPatternFill"));
    setFont(QFont(QStringLiteral("Arial"), font().pointSize()));
    resize(449, 324);
    FraPatternFill1 = new TFraPatternFill(this);
    FraPatternFill1->setGeometry(FrameMargin, FrameMargin, width() - 2 * FrameMargin,
                                 height() - 2 * FrameMargin);
    // The focus is followed application-wide, because the window has to notice when one of the
    // others gets it.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this] { FocusWindowChanged(); });
}

TFrmPatternFill::~TFrmPatternFill() = default;

bool TFrmPatternFill::Changing() const
{
    return FraPatternFill1->Changing();
}

void TFrmPatternFill::SetChanging(bool Value)
{
    FraPatternFill1->SetChanging(Value);
}

QCheckBox *TFrmPatternFill::CheckBox1() const
{
    return FraPatternFill1->CBExtInfo1;
}

QCheckBox *TFrmPatternFill::CheckBox2() const
{
    return FraPatternFill1->CBExtInfo2;
}

TZovColorBox *TFrmPatternFill::ExtColor() const
{
    return FraPatternFill1->CBExtColor;
}

// Each call replaces the previous binding, since all callers share the window. ExtColorText and
// RandomColors matter only with MultiColor; without it the height stays 148.
void TFrmPatternFill::ShowAt(TExpandBox *Control, TPatternFill *PatternFill,
                             std::function<void(QObject *)> OnChangeProc, bool MultiColor, bool RandomColors,
                             const QString &ExtColorText)
{
    FControl = Control;
    TFraPatternFill *frame = FraPatternFill1;
    frame->OnChange = std::move(OnChangeProc);
    frame->SetInfos(PatternFill);

    int clientHeight = 148;
    frame->PnMehrfarbig->setVisible(MultiColor);
    frame->RBMehrfarbig->setVisible(MultiColor);
    if (MultiColor) {
        const bool ext = !ExtColorText.isEmpty();
        frame->LbExtColor->setText(ExtColorText);
        frame->PnExtColor->setVisible(ext);
        // The extra colour row takes 36 pixels (160 against 124), so everything below moves by the
        // same amount: the random part starts at 314 instead of 278. Showing the random part adds
        // 56 more, giving 324 or 380 with the row and 288 or 344 without it. These numbers have to
        // change together.
        frame->PnMehrfarbig->resize(frame->PnMehrfarbig->width(), ext ? 160 : 124);
        const int randomTop = ext ? 314 : 278;
        clientHeight = ext ? (RandomColors ? 380 : 324) : (RandomColors ? 344 : 288);
        frame->RBZufaellig->move(frame->RBZufaellig->x(), randomTop);
        frame->PnZufaellig->move(frame->PnZufaellig->x(), randomTop + 20);
    }
    frame->RBZufaellig->setVisible(MultiColor && RandomColors);
    frame->PnZufaellig->setVisible(MultiColor && RandomColors);
    resize(width(), clientHeight);
    frame->setGeometry(FrameMargin, 0, width() - 2 * FrameMargin, clientHeight);
    frame->GBFuellung->resize(frame->width(), clientHeight);

    if (Control) {
        QScreen *screen = Control->screen();
        QPoint at = Control->mapToGlobal(QPoint(0, Control->height()));
        const QRect area = screen ? screen->geometry() : QRect();
        // When the window would pass the screen's right edge, its right edge is aligned with the
        // control's instead. On a screen ending at 1920, a control at 1700 that is 100 wide would
        // put a 449 wide window's end at 2149, so it moves to 1700 + 100 - 449 = 1351.
        if (screen && at.x() + width() > area.x() + area.width())
            at = Control->mapToGlobal(QPoint(Control->width() - width(), Control->height()));
        // The native window exists only once it has been created; until then the screen is set on
        // the widget.
        if (screen && windowHandle())
            windowHandle()->setScreen(screen);
        else if (screen)
            setScreen(screen);
        move(at);
        BelongTo(Control->window());
    }
    show();
    raise();
    activateWindow();
}

void TFrmPatternFill::BelongTo(QWidget *Owner)
{
    // Forces the native window into being, as windowHandle is null before that and the transient
    // parent could not be set ahead of the first show. That parent ties the window to its owner
    // for the window manager.
    create();
    QWindow *own = windowHandle();
    if (own && Owner->windowHandle() && own->transientParent() != Owner->windowHandle())
        own->setTransientParent(Owner->windowHandle());
}

void TFrmPatternFill::keyPressEvent(QKeyEvent *Event)
{
    if (Event->key() != Qt::Key_Escape || Event->modifiers() != Qt::NoModifier) {
        QWidget::keyPressEvent(Event);
        return;
    }
    // Hidden first, so that the focus change caused by activating the control's window finds it
    // invisible and does not close the control a second time.
    hide();
    if (FControl) {
        FControl->Close(true);
        FControl->window()->activateWindow();
    }
}

void TFrmPatternFill::FormDeactivate()
{
    hide();
    if (FControl)
        FControl->Close();
}

// Ends the binding from outside: after this the window holds neither the control nor the caller's
// handler, and the frame is given a null pattern.
void TFrmPatternFill::Unbind()
{
    hide();
    if (FControl)
        FControl->Close();
    FControl = nullptr;
    FraPatternFill1->OnChange = nullptr;
    FraPatternFill1->SetInfos(nullptr);
}

void TFrmPatternFill::FocusWindowChanged()
{
    if (!isVisible())
        return;
    QWindow *focus = QGuiApplication::focusWindow();
    // A null focus window means that no window of this application has the focus, so switching to
    // another program leaves this one open.
    if (!focus || focus == windowHandle())
        return;
    // The colour dialog opened from this window leaves it open.
    if (TDlgColors *colors = DlgColors(); colors && colors->windowHandle() == focus)
        return;
    FormDeactivate();
}

void TFrmPatternFill::paintEvent(QPaintEvent *)
{
    // The thin border of a window without a caption bar.
    QPainter canvas(this);
    canvas.setPen(palette().dark().color());
    // A one pixel pen draws the right and bottom lines one pixel beyond the rectangle's size, so
    // without the reduction they would fall outside the widget.
    canvas.drawRect(rect().adjusted(0, 0, -1, -1));
}

TFrmPatternFill *FrmPatternFill()
{
    QPointer<TFrmPatternFill> &instance = Instance();
    if (!instance) {
        instance = new TFrmPatternFill;
        // The window has no parent to delete it, so this routine does it while the application
        // object is shutting down.
        qAddPostRoutine([] { DonePatternFillFrm(); });
    }
    return instance;
}

TFrmPatternFill *FrmPatternFillIfAny()
{
    return Instance();
}

void DonePatternFillFrm()
{
    // Deleting null is harmless, so this may run without a window or more than once; a later
    // FrmPatternFill call would create a new one.
    delete Instance().data();
    Instance() = nullptr;
}
