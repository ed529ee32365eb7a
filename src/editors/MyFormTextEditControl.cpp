/*
 * Edits a form text in a scrolling view: the text is laid out in tenths of a millimetre, drawn
 * into the picture FBmpBuffer, and the visible part of that is copied to the viewport. FFormText
 * holds text and selection, FCaretPos moves, types and undoes, and the control passes them keys,
 * mouse positions and scroll offsets. FInvalide asks for a new layout and FRepaint for a new
 * drawing; PrepareView settles both at the next paint, so several changes cost one pass. Typed
 * text reaches the field at once, while the host hears of it through the delayed FChangeReport.
 */
#include "MyFormTextEditControl.h"

#include "DelayedReport.h"
#include "ExtClipbrd.h"
#include "GdiPStuff.h"
#include "MyFormTextRange.h"
#include "ZentralImages.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

namespace {

const QColor EditBackground(240, 240, 240);
// One text unit (0.1 mm) is drawn as 0.15 mm.
constexpr float EditPageScale = 0.15f;
// Pixels left free on each side between viewport and picture. Painting, mouse positions and caret
// offset all count from the ClientRect that this inset makes.
constexpr int ClientInset = 2;

// A size that is not finite or not above 0 is unset.
float ValidEditSize(float Value)
{
    // The 0 is what RecalcSizes looks for: it then takes the size from the client area.
    return std::isfinite(Value) && Value > 0 ? Value : 0.0f;
}

// Tenths of a millimetre to picture pixels at 1.5 times the true size, capped.
int32_t EditPixels(float Value, int32_t Extra)
{
    // At 96 pixels per inch a value of 254, one inch, gives 144 pixels, and 164 with an extra of
    // 20. Rounding up keeps the last partial pixel, and the clamp bounds the memory the picture
    // can take.
    const double pixels = std::ceil(static_cast<double>(Value) / 254.0 * ScreenPixelsPerInch() * 1.5) + Extra;
    return static_cast<int32_t>(std::clamp(pixels, 0.0, static_cast<double>(TMyFormTextEdit::MaxBmpSide)));
}

} // namespace

// ---- TMFTEScrollBar ----

TMFTEScrollBar::TMFTEScrollBar(TMyFormTextEdit *Control, Qt::Orientation Kind) : FControl(Control), FKind(Kind) {}

QScrollBar *TMFTEScrollBar::Bar() const
{
    return FKind == Qt::Horizontal ? FControl->horizontalScrollBar() : FControl->verticalScrollBar();
}

void TMFTEScrollBar::SetRange(int32_t Value)
{
    FControl->SetAutoScroll(false);
    DoSetRange(Value);
    FControl->UpdateScrollBars();
}

// Only stores the value. The limit and the real scroll bar follow when Update runs.
void TMFTEScrollBar::DoSetRange(int32_t Value)
{
    FRange = std::max(0, Value);
}

// Clamps to FCalcRange, which Update works out, so after a new range UpdateScrollBars has to run
// first or the old limit applies. FPosition is set before the bar, so the scroll event that
// setValue sets off finds the new position in place.
void TMFTEScrollBar::SetPosition(int32_t Value)
{
    FPosition = std::clamp(Value, 0, FCalcRange);
    if (QScrollBar *bar = Bar(); bar && bar->value() != FPosition)
        bar->setValue(FPosition);
}

// Page is the visible length in pixels. A range of 1000 with a page of 300 allows positions 0 to
// 700 and pages by 270; a picture shorter than the page leaves only position 0.
void TMFTEScrollBar::Update(int32_t Page)
{
    Page = std::max(0, Page);
    FCalcRange = std::max(0, FRange - Page);
    FPageIncrement = std::max(1, Page * 9 / 10);
    QScrollBar *bar = Bar();
    if (!bar)
        return;
    // Without the block, changing range and value would run scrollContentsBy while the two don't
    // fit together yet.
    const QSignalBlocker block(bar);
    bar->setRange(0, FCalcRange);
    bar->setPageStep(FPageIncrement);
    bar->setSingleStep(FIncrement);
    FPosition = std::clamp(FPosition, 0, FCalcRange);
    bar->setValue(FPosition);
}

// ---- TMyFormTextEdit ----

TMyFormTextEdit::TMyFormTextEdit(QWidget *Parent)
    : QAbstractScrollArea(Parent), FHorzScrollBar(this, Qt::Horizontal), FVertScrollBar(this, Qt::Vertical)
{
    setFocusPolicy(Qt::StrongFocus);
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    viewport()->setAutoFillBackground(false);
    viewport()->setCursor(Qt::IBeamCursor);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    FFormText = std::make_unique<TMyFormText>();
    // The handler looks up OnFuncTextOK at the time of the call, so a host may set or change it
    // long after construction.
    FFormText->OnFuncTextOK = [this](TMyFormText *, const QString &FuncText, bool &IsFuncText) {
        if (OnFuncTextOK)
            OnFuncTextOK(this, FuncText, IsFuncText);
    };
    // The caret needs FFormText, and the report below needs the caret's interval, so the three are
    // made in this order. That is also why the caret's OnChange tests FChangeReport before using
    // it.
    CreateCaret();
    FChangeReport = new TDelayedReport(this, [this] {
        if (FCaretPos)
            FCaretPos->DoChange();
    }, FCaretPos->ChangeInterval());
    connect(&FBlinkTimer, &QTimer::timeout, this, [this] {
        // Only the caret's own rectangle, widened by a pixel, is painted again at each blink.
        FCaretBlinkOn = !FCaretBlinkOn;
        viewport()->update(FCaretRect.adjusted(-1, -1, 1, 1));
    });
    BuildMenu();
    resize(200, 300);
}

// The flush runs in the destructor body, while the caret and the text it reports on still exist as
// members.
TMyFormTextEdit::~TMyFormTextEdit()
{
    // What was typed last still reaches the field and the host.
    if (FChangeReport)
        FChangeReport->Flush();
}

// Makes a fresh caret on FFormText and ties it to the control; the constructor uses it, and so
// does SetFormText for each new text. Assigning to FCaretPos at the end destroys the old caret, so
// pointers to it must not be kept.
void TMyFormTextEdit::CreateCaret()
{
    auto caret = std::make_unique<TMyFormCaretPos>(FFormText.get());
    caret->SetInsertMode(true);
    // A report still waiting is cancelled before the host is told, otherwise the same change would
    // be reported a second time after the pause.
    caret->OnChange = [this](TMyFormCaretPos *) {
        if (FChangeReport)
            FChangeReport->Cancel();
        if (OnChange)
            OnChange(this);
    };
    // A redraw asks for a new layout, while the repaint handler below keeps the layout and only
    // has the picture drawn again.
    caret->OnRedraw = [this](TMyFormCaretPos *) { MarkLayout(); };
    caret->OnRepaint = [this](TMyFormCaretPos *) {
        FRepaint = true;
        Invalidate();
    };
    caret->OnSelChange = [this](TMyFormCaretPos *) {
        if (OnSelChange)
            OnSelChange(this);
    };
    caret->OnVarSelected = [this](TMyFormCaretPos *, TMyFormTextVariable *VarPart) {
        if (OnVarSelected)
            OnVarSelected(this, VarPart);
    };
    caret->OnFuncSelected = [this](TMyFormCaretPos *, TMyFormTextFunction *FuncPart) {
        if (OnFuncSelected)
            OnFuncSelected(this, FuncPart);
    };
    FCaretPos = std::move(caret);
}

// ---- Sizes and picture ----

void TMyFormTextEdit::SetEditWidth(float Value)
{
    // Cleaned before the comparison, because a NaN equals nothing and would force a new layout on
    // each call. A value of 0 makes RecalcSizes take the width of the client area.
    Value = ValidEditSize(Value);
    if (Value == FEditWidth)
        return;
    FEditWidth = Value;
    RecalcSizes();
    DropPicture();
    MarkLayout();
}

void TMyFormTextEdit::SetEditHeight(float Value)
{
    Value = ValidEditSize(Value);
    if (Value == FEditHeight)
        return;
    FEditHeight = Value;
    RecalcSizes();
    // The picture has the pixel size it was made with. Dropping it makes DrawPicture build one in
    // the new size.
    DropPicture();
    MarkLayout();
}

// Sets both sizes with a single recalculation. Unlike the two single setters it doesn't compare
// with the old values, so it always brings a new layout.
void TMyFormTextEdit::SetEditSize(float Width, float Height)
{
    FEditWidth = ValidEditSize(Width);
    FEditHeight = ValidEditSize(Height);
    RecalcSizes();
    DropPicture();
    MarkLayout();
}

// Fills in sizes that are unset and derives the pixel size and scroll ranges. A client width of
// 300 at 96 pixels per inch gives 793 tenths and a picture 470 pixels wide. Once filled in, a size
// is no longer 0 and stays when the window changes; if the client area is still empty, it remains
// 0 and the next call tries again.
void TMyFormTextEdit::RecalcSizes()
{
    const QRect client = ClientRect();
    const double ppi = ScreenPixelsPerInch();
    if (FEditWidth == 0)
        FEditWidth = static_cast<float>(std::trunc(std::max(0, client.width()) * 254.0 / ppi));
    if (FEditHeight == 0)
        FEditHeight = static_cast<float>(std::trunc(std::max(0, client.height()) * 254.0 / ppi));
    FBmpWidth = EditPixels(FEditWidth, 20);
    FBmpHeight = EditPixels(FEditHeight, 0);
    // resizeEvent raises the counter because it sets the ranges and updates the bars itself
    // afterwards.
    if (FAutoRangeCount > 0)
        return;
    FHorzScrollBar.DoSetRange(FBmpWidth);
    FVertScrollBar.DoSetRange(FBmpHeight);
    UpdateScrollBars();
}

void TMyFormTextEdit::DropPicture()
{
    FBmpBuffer = QImage();
}

void TMyFormTextEdit::Invalidate()
{
    viewport()->update();
}

// Only sets the flag and asks for a paint; the layout itself waits for PrepareView. FRepaint
// needn't be set here, since LayoutText does that.
void TMyFormTextEdit::MarkLayout()
{
    FInvalide = true;
    Invalidate();
}

QRect TMyFormTextEdit::ClientRect() const
{
    return viewport()->rect().adjusted(ClientInset, ClientInset, -ClientInset, -ClientInset);
}

void TMyFormTextEdit::UpdateScrollBars()
{
    // A change of the bars can alter the viewport and lead back here through resizeEvent; the flag
    // ends that circle.
    if (FUpdatingScrollBars)
        return;
    FUpdatingScrollBars = true;
    const QRect client = ClientRect();
    FHorzScrollBar.Update(client.width());
    FVertScrollBar.Update(client.height());
    FUpdatingScrollBars = false;
}

void TMyFormTextEdit::ScrollTo(int32_t X, int32_t Y)
{
    FHorzScrollBar.SetPosition(X);
    FVertScrollBar.SetPosition(Y);
    Invalidate();
}

// Returns true when the text fits the edit area. With a height of 500 and a text that needs 620,
// FormatText leaves 620 in rect, SetEditHeight takes it over and marks the layout again, and the
// result is false; the next round then fits and clears FInvalide.
bool TMyFormTextEdit::LayoutText()
{
    FRepaint = true;
    TGPRectF rect{0, 0, FEditWidth, FEditHeight};
    FFormText->FormatText(rect, true, false);
    if (rect.Height > FEditHeight) {
        // The edit area grows with the text and never shrinks by itself.
        SetEditHeight(rect.Height);
        return false;
    }
    FInvalide = false;
    return true;
}

// Makes the picture if there is none and draws the text into it only when FRepaint is set. A paint
// that merely scrolls or blinks therefore reuses the finished picture.
void TMyFormTextEdit::DrawPicture()
{
    if (FBmpWidth <= 0 || FBmpHeight <= 0)
        return;
    if (FBmpBuffer.isNull()) {
        FBmpBuffer = QImage(FBmpWidth, FBmpHeight, QImage::Format_ARGB32_Premultiplied);
        // Gives the picture the resolution of the screen, so that drawing in millimetres comes out
        // in the expected size: 96 pixels per inch become 3780 dots per metre.
        const int dpm = static_cast<int>(std::lround(ScreenPixelsPerInch() / 0.0254));
        FBmpBuffer.setDotsPerMeterX(dpm);
        FBmpBuffer.setDotsPerMeterY(dpm);
        FRepaint = true;
    }
    if (!FRepaint)
        return;
    {
        // The block ends the drawing on the buffer before the buffer is used for anything else.
        TMyGraphics graphics(&FBmpBuffer, false, false);
        graphics.SetFaktor(EditPageScale);
        graphics.SetPageUnit(UnitMillimeter);
        graphics.SetPageScale(EditPageScale);
        graphics.Clear(0xFFFFFFFF);
        FFormText->DrawEditText(graphics);
    }
    FRepaint = false;
    // The text may have moved under the caret, so its place is worked out again after drawing, and
    // the view follows it if needed.
    UpdateCaret(false, false, false);
}

// Brings layout and picture up to date before painting. The loop ends as soon as LayoutText clears
// FInvalide; the limit of three keeps a text whose height grows with each pass from holding up the
// paint forever.
void TMyFormTextEdit::PrepareView()
{
    if (FNoSource)
        return;
    // A grown edit height lays the text out once more; two rounds settle it.
    for (int round = 0; FInvalide && round < 3; ++round)
        LayoutText();
    DrawPicture();
}

// ---- Painting ----

QString TMyFormTextEdit::ShownNoSourceText() const
{
    if (!FNoSourceText.isEmpty())
        return FNoSourceText;
    return QStringLiteral("Es muss zunächst eine\rSeriendruck-Datenquelle ausgewählt\rund mind. 1 Datensatz "
                          "vorhanden sein!");
}

void TMyFormTextEdit::PaintNoSource(QPainter &Painter)
{
    Painter.fillRect(viewport()->rect(), palette().color(QPalette::Window));
    QFont font = Painter.font();
    font.setPointSize(11);
    font.setBold(true);
    font.setItalic(true);
    Painter.setFont(font);
    Painter.setPen(Qt::red);
    QString text = QStringLiteral("\r\r") + ShownNoSourceText();
    // The messages separate their lines with carriage returns, while QPainter breaks lines at line
    // feeds.
    text.replace(u'\r', u'\n');
    Painter.drawText(ClientRect(), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

void TMyFormTextEdit::paintEvent(QPaintEvent *)
{
    QPainter painter(viewport());
    if (FNoSource) {
        PaintNoSource(painter);
        return;
    }
    // Qt doesn't support exceptions passing through its event handling, so they must end here.
    try {
        PrepareView();
    } catch (const std::exception &) {
        // A text that cannot be laid out leaves the last picture standing.
    }
    painter.fillRect(viewport()->rect(), EditBackground);
    const QRect client = ClientRect();
    if (!FBmpBuffer.isNull()) {
        // Cuts out the part of the picture at the scroll position. Where the picture is smaller
        // than the client area, the background filled in before stays visible.
        const QRect source(FHorzScrollBar.Position(), FVertScrollBar.Position(), client.width(), client.height());
        painter.drawImage(client.topLeft(), FBmpBuffer, source);
    }
    // The caret is painted over the copy and never into the buffer, so blinking needs no new
    // drawing of the text.
    if (FCaretShown && FCaretBlinkOn && hasFocus())
        painter.fillRect(FCaretRect, Qt::black);
}

void TMyFormTextEdit::resizeEvent(QResizeEvent *Event)
{
    QAbstractScrollArea::resizeEvent(Event);
    ++FAutoRangeCount;
    RecalcSizes();
    --FAutoRangeCount;
    FHorzScrollBar.DoSetRange(FBmpWidth);
    FVertScrollBar.DoSetRange(FBmpHeight);
    UpdateScrollBars();
}

// Replaces the base class's handling: the positions are read from the bars, not added up from the
// passed distances, and the whole viewport is painted anew.
void TMyFormTextEdit::scrollContentsBy(int, int)
{
    FHorzScrollBar.BarMoved(horizontalScrollBar()->value());
    FVertScrollBar.BarMoved(verticalScrollBar()->value());
    // The view stays where the user put it, even with the caret outside.
    UpdateCaret(false, false, true);
    Invalidate();
}

// ---- Caret ----

QPoint TMyFormTextEdit::CaretOffset() const
{
    // What has to be added to a picture position to get a viewport position: scrolled by 100 with
    // an inset of 2, that is -98.
    const QRect client = ClientRect();
    return {client.left() - FHorzScrollBar.Position(), client.top() - FVertScrollBar.Position()};
}

// Has the caret work out its place for the current scroll position. UpdatePos and Extend are
// passed on to it, Extend being the Shift state of the key moves; NoScroll keeps the view from
// following the caret.
void TMyFormTextEdit::UpdateCaret(bool UpdatePos, bool Extend, bool NoScroll)
{
    if (!FCaretPos)
        return;
    QPoint offset = CaretOffset();
    FCaretPos->UpdateCaret(this, offset.x(), offset.y(), UpdatePos, Extend);
    // Scrolling has changed the offset, so the caret is placed once more. UpdatePos and Extend are
    // false this time, because the move itself has already been dealt with.
    if (!NoScroll && ScrollInView()) {
        offset = CaretOffset();
        FCaretPos->UpdateCaret(this, offset.x(), offset.y(), false, false);
    }
}

// Scrolls when the caret comes within 20 pixels of a side or 40 of the top or bottom, and tells
// whether the view moved. In a view 300 wide at position 0, a caret at 290 in a picture 470 wide
// leads to 90: 100 pixels beyond the caret, less the view width. Vertically, half a view is aimed
// for, so typing at the edge doesn't scroll with each line.
bool TMyFormTextEdit::ScrollInView()
{
    const QPoint p = FCaretPos->CaretPos();
    const QRect client = ClientRect();
    const int32_t hpos = FHorzScrollBar.Position();
    const int32_t vpos = FVertScrollBar.Position();
    const QRect view(hpos, vpos, client.width(), client.height());
    int32_t x = hpos;
    int32_t y = vpos;
    if (p.x() < view.left() + 20)
        x = std::max(0, p.x() - 100);
    else if (p.x() > view.left() + view.width() - 20)
        x = std::min(FBmpWidth, p.x() + 100) - view.width();
    if (p.y() < view.top() + 40)
        y = std::max(0, p.y() - view.height() / 2);
    else if (p.y() > view.top() + view.height() - 40)
        y = std::min(FBmpHeight, p.y() + view.height() / 2) - view.height();
    if (x == hpos && y == vpos)
        return false;
    // Brings the limits up to date first, because SetPosition clamps to them.
    UpdateScrollBars();
    ScrollTo(x, y);
    // Clamping may have left the view where it was, so the real positions are compared, not the
    // wanted ones.
    return FHorzScrollBar.Position() != hpos || FVertScrollBar.Position() != vpos;
}

bool TMyFormTextEdit::Focused() const
{
    return hasFocus();
}

// Takes viewport coordinates. The old and the new rectangle are both repainted, or the caret would
// leave a trace at its former place. A width or height below 1 is raised to 1 so that something is
// visible.
void TMyFormTextEdit::ShowCaret(int32_t X, int32_t Y, int32_t Width, int32_t Height)
{
    viewport()->update(FCaretRect.adjusted(-1, -1, 1, 1));
    FCaretRect = QRect(X, Y, std::max(1, Width), std::max(1, Height));
    FCaretShown = true;
    FCaretBlinkOn = true;
    // The flash time covers one full cycle of on and off, so the timer runs at half of it: 1000 ms
    // give a change each 500 ms. At 0 or less the timer isn't started. Starting it anew keeps the
    // caret solid just after a move.
    const int flash = QApplication::cursorFlashTime();
    if (flash > 0)
        FBlinkTimer.start(flash / 2);
    viewport()->update(FCaretRect.adjusted(-1, -1, 1, 1));
}

void TMyFormTextEdit::HideCaret()
{
    FBlinkTimer.stop();
    if (FCaretShown)
        viewport()->update(FCaretRect.adjusted(-1, -1, 1, 1));
    FCaretShown = false;
}

void TMyFormTextEdit::focusInEvent(QFocusEvent *Event)
{
    QAbstractScrollArea::focusInEvent(Event);
    UpdateCaret(false, false, false);
}

void TMyFormTextEdit::focusOutEvent(QFocusEvent *Event)
{
    QAbstractScrollArea::focusOutEvent(Event);
    HideCaret();
}

void TMyFormTextEdit::changeEvent(QEvent *Event)
{
    QAbstractScrollArea::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange)
        Invalidate();
}

// ---- Text ----

void TMyFormTextEdit::SetFormText(TMyFormText *Text)
{
    // What was typed last is reported while the old text is still in place; later the report would
    // speak of the new one.
    FChangeReport->Flush();
    FFormText->SetOrgFormText(Text);
    // The undo history belongs to the text it was recorded on.
    CreateCaret();
    // Laid out at once and not at the next paint, because the caret is set to the start of the
    // text right after.
    FFormText->FormatText(FEditWidth, FEditHeight);
    FCaretPos->MoveTextStart();
    FFormText->SelRange()->SetStartPos(FCaretPos.get());
    FCaretPos->SetUpdateMode(true);
    if (OnSelChange)
        OnSelChange(this);
    HideCaret();
    FInvalide = true;
    FRepaint = true;
}

QString TMyFormTextEdit::SelText() const
{
    return FFormText->SelRange()->SelText();
}

void TMyFormTextEdit::SetSelText(const QString &Value)
{
    FFormText->SelRange()->SetSelText(Value);
    MarkLayout();
}

TMyFormTextAttributes *TMyFormTextEdit::RangeTextAttributes() const
{
    return FFormText->SelRange()->TextAttributes();
}

TMyFormParaAttributes *TMyFormTextEdit::RangeParaAttributes() const
{
    return FFormText->SelRange()->ParaAttributes();
}

// While set, the control shows its message and skips layout and picture. Disabling it also makes
// Qt withhold keys and mouse.
void TMyFormTextEdit::SetNoSource(bool Value)
{
    FNoSource = Value;
    setEnabled(!Value);
    Invalidate();
}

void TMyFormTextEdit::SetNoSourceText(const QString &Value)
{
    if (Value == FNoSourceText)
        return;
    FNoSourceText = Value;
    Invalidate();
}

QString TMyFormTextEdit::AktFontname() const
{
    return FCaretPos->AktFontname();
}

void TMyFormTextEdit::ChangeFunction(TMyFormTextFunction *FuncPart, const QString &FuncText)
{
    FCaretPos->ChangeFunction(FuncPart, FuncText);
    MarkLayout();
}

void TMyFormTextEdit::ChangeVarName(TMyFormTextVariable *VarPart, const QString &VarName)
{
    FCaretPos->ChangeVarName(VarPart, VarName);
    MarkLayout();
}

QString TMyFormTextEdit::FirstLineText() const
{
    return FFormText->FirstLineText();
}

void TMyFormTextEdit::InsertChar(QChar Ch, const QString &FontName)
{
    FCaretPos->InsertChar(Ch, FontName);
    MarkLayout();
    // The host is told directly here, without the pause that typed keys wait for.
    if (OnChange)
        OnChange(this);
}

void TMyFormTextEdit::InsertFunction(const QString &FuncText)
{
    FCaretPos->InsertFunction(FuncText);
    MarkLayout();
}

void TMyFormTextEdit::InsertText(const QString &Text)
{
    if (!Text.isEmpty())
        FCaretPos->InsertText(Text);
    MarkLayout();
}

void TMyFormTextEdit::InsertVariable(const QString &VarName)
{
    FCaretPos->InsertVariable(VarName);
    MarkLayout();
}

bool TMyFormTextEdit::IsEmpty() const
{
    return FFormText->IsEmpty();
}

void TMyFormTextEdit::Update()
{
    MarkLayout();
}

// ---- Keys ----

bool TMyFormTextEdit::event(QEvent *Event)
{
    // Tab stays in the editor and types nothing.
    if (Event->type() == QEvent::KeyPress) {
        // Must be caught here, because QWidget::event uses Tab to move the focus before
        // keyPressEvent would see it.
        const auto *key = static_cast<QKeyEvent *>(Event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            Event->accept();
            return true;
        }
    }
    // The editor's own keys win over the window's shortcuts while it has the focus.
    if (Event->type() == QEvent::ShortcutOverride) {
        // Starts as not accepted, so only the keys picked below are claimed; Qt then delivers
        // those as normal key presses. Ctrl+S, for example, falls to the default case, stays
        // ignored and can still trigger a shortcut of the window.
        Event->ignore();
        const auto *key = static_cast<QKeyEvent *>(Event);
        const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
        switch (key->key()) {
        case Qt::Key_A:
        case Qt::Key_C:
        case Qt::Key_V:
        case Qt::Key_X:
        case Qt::Key_Z:
        case Qt::Key_Minus:
            if (ctrl)
                Event->accept();
            break;
        case Qt::Key_Insert:
        case Qt::Key_Delete:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Event->accept();
            break;
        default:
            if (!ctrl && !key->text().isEmpty() && key->text().at(0).unicode() >= 32)
                Event->accept();
            break;
        }
        if (Event->isAccepted())
            return true;
    }
    return QAbstractScrollArea::event(Event);
}

// Each key struck within the pause starts the report over, so a quickly typed word reaches the
// host as one change. If the caret's timer isn't running, a report already waiting is left as it
// is.
void TMyFormTextEdit::TypedChange()
{
    // The field holds every key at once; the report waits for the pause. The caret's own timer
    // gives way to a report the host can flush or cancel.
    FFormText->UpdateOrgFormText();
    if (FCaretPos->TimerActive()) {
        FCaretPos->CancelChange();
        FChangeReport->Restart();
    }
    MarkLayout();
}

void TMyFormTextEdit::keyPressEvent(QKeyEvent *Event)
{
    if (!FCaretPos) {
        QAbstractScrollArea::keyPressEvent(Event);
        return;
    }
    try {
        if (HandleKey(Event)) {
            Event->accept();
            return;
        }
    } catch (const std::exception &) {
        Event->accept();
        return;
    }
    // The base class turns these keys into scrolling; the caret keeps its place in the text.
    if (Event->key() == Qt::Key_PageUp || Event->key() == Qt::Key_PageDown) {
        QAbstractScrollArea::keyPressEvent(Event);
        return;
    }
    // Every other key belongs to the editor, not to the dialog around it.
    Event->accept();
}

// Returns true when the key was used. Keys that move the caret change its position first and then
// call UpdateCaret, which extends the selection when Shift is held; keys that alter the text end
// in TypedChange or in a method that marks the layout.
bool TMyFormTextEdit::HandleKey(QKeyEvent *Event)
{
    const Qt::KeyboardModifiers mods = Event->modifiers();
    const bool shift = mods.testFlag(Qt::ShiftModifier);
    const bool ctrl = mods.testFlag(Qt::ControlModifier);
    switch (Event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Shift+Enter puts character 13 into the text, plain Enter starts a new paragraph.
        if (shift)
            FCaretPos->ProcessChar(QChar(13), true);
        else
            FCaretPos->InsertParagraph();
        TypedChange();
        return true;
    case Qt::Key_End:
        if (ctrl)
            FCaretPos->MoveTextEnd();
        else
            FCaretPos->MoveLineEnd();
        UpdateCaret(true, shift, false);
        return true;
    case Qt::Key_Home:
        if (ctrl)
            FCaretPos->MoveTextStart();
        else
            FCaretPos->MoveLineStart();
        UpdateCaret(true, shift, false);
        return true;
    case Qt::Key_Left:
        FCaretPos->MoveLeft();
        UpdateCaret(true, shift, false);
        return true;
    case Qt::Key_Right:
        FCaretPos->MoveRight();
        UpdateCaret(true, shift, false);
        return true;
    case Qt::Key_Up:
        // Up and down get the Shift state themselves, so the update after them is told neither to
        // take over the position nor to extend.
        FCaretPos->MoveUp(shift);
        UpdateCaret(false, false, false);
        return true;
    case Qt::Key_Down:
        FCaretPos->MoveDown(shift);
        UpdateCaret(false, false, false);
        return true;
    case Qt::Key_Insert:
        if (ctrl)
            CopySelection();
        else if (shift)
            PasteClipboard();
        else {
            FCaretPos->SetInsertMode(!FCaretPos->InsertMode());
            FCaretPos->SetCaretWidth(-1);
            UpdateCaret(true, false, false);
        }
        return true;
    case Qt::Key_Delete:
        if (shift)
            CutSelection();
        else
            DeleteAtCaret();
        return true;
    case Qt::Key_Backspace:
        FCaretPos->ProcessChar(QChar(8), true);
        TypedChange();
        return true;
    default:
        break;
    }
    // Ctrl combinations leave before the typing below, so they never put a character into the
    // text.
    if (ctrl)
        return HandleCtrlKey(Event);
    const QString text = Event->text();
    bool typed = false;
    // Control characters below 32 are dropped except backspace. An event may bring several
    // characters; each is typed singly, but the change is handled once after the loop.
    for (const QChar c : text)
        if (c.unicode() >= 32 || c.unicode() == 8) {
            FCaretPos->ProcessChar(c, true);
            typed = true;
        }
    if (typed)
        TypedChange();
    return typed;
}

bool TMyFormTextEdit::HandleCtrlKey(QKeyEvent *Event)
{
    switch (Event->key()) {
    case Qt::Key_A:
        SelectAll();
        return true;
    case Qt::Key_C:
        CopySelection();
        return true;
    case Qt::Key_V:
        PasteClipboard();
        return true;
    case Qt::Key_X:
        CutSelection();
        return true;
    case Qt::Key_Z:
        DoUndo();
        return true;
    case Qt::Key_Minus:
        // The minus of the number pad isn't taken; keyPressEvent then swallows the key and nothing
        // is typed.
        if (Event->modifiers().testFlag(Qt::KeypadModifier))
            return false;
        // The hyphenation point, which only the editor shows.
        FCaretPos->ProcessChar(QChar(MFTSoftHyphen), true);
        TypedChange();
        return true;
    default:
        return false;
    }
}

void TMyFormTextEdit::DoUndo()
{
    // An undo that did nothing costs no new layout.
    if (FCaretPos->CallUndo())
        MarkLayout();
}

void TMyFormTextEdit::DeleteAtCaret()
{
    FCaretPos->DeleteChar();
    TypedChange();
}

void TMyFormTextEdit::CutSelection()
{
    FFormText->SelRange()->CutToClipboard();
    MarkLayout();
}

void TMyFormTextEdit::CopySelection()
{
    FFormText->SelRange()->CopyToClipboard();
}

void TMyFormTextEdit::PasteClipboard()
{
    FFormText->SelRange()->PasteFromClipboard();
    MarkLayout();
}

void TMyFormTextEdit::SelectAll()
{
    FCaretPos->SeletcAll();
    UpdateCaret(true, true, false);
    // Only the marking changes, not the line breaks, so the picture is drawn again without a new
    // layout.
    FRepaint = true;
    Invalidate();
}

// ---- Mouse ----

void TMyFormTextEdit::mousePressEvent(QMouseEvent *Event)
{
    const QPoint pos = Event->position().toPoint();
    const QRect client = ClientRect();
    // From viewport to picture position: a click at 52 with an inset of 2 in a view scrolled by
    // 100 is 150.
    const int32_t x = pos.x() - client.left() + FHorzScrollBar.Position();
    const int32_t y = pos.y() - client.top() + FVertScrollBar.Position();
    const bool left = Event->button() == Qt::LeftButton;
    const bool right = Event->button() == Qt::RightButton;
    // A right click on the selection leaves it alone, so the menu can cut or copy it. Elsewhere it
    // moves the caret first, as a left click does.
    if (FCaretPos && (left || (right && !FFormText->SelRange()->IsClicked(x, y)))) {
        const QPoint offset = CaretOffset();
        try {
            FCaretPos->SetCurrentPos(this, x, y, offset.x(), offset.y(),
                                     Event->modifiers().testFlag(Qt::ShiftModifier));
        } catch (const std::exception &) {
        }
        FRepaint = true;
        Invalidate();
    }
    setFocus(Qt::MouseFocusReason);
    Event->accept();
}

void TMyFormTextEdit::mouseMoveEvent(QMouseEvent *Event)
{
    if (!FCaretPos || !(Event->buttons() & Qt::LeftButton))
        return;
    const QPoint pos = Event->position().toPoint();
    const QRect client = ClientRect();
    const QPoint offset = CaretOffset();
    try {
        // The last argument is the one that Shift sets on a click, so dragging extends the
        // selection from where the button went down.
        FCaretPos->SetCurrentPos(this, pos.x() - client.left() + FHorzScrollBar.Position(),
                                 pos.y() - client.top() + FVertScrollBar.Position(), offset.x(), offset.y(), true);
    } catch (const std::exception &) {
    }
    FRepaint = true;
    Invalidate();
}

// Qt sends this event in place of the second press, so without passing it on, every second quick
// click would be lost.
void TMyFormTextEdit::mouseDoubleClickEvent(QMouseEvent *Event)
{
    mousePressEvent(Event);
}

// ---- Menu ----

void TMyFormTextEdit::BuildMenu()
{
    FPopupMenu = new QMenu(this);
    auto entry = [this](const QString &Caption, const QString &Shortcut, int32_t Image, auto Action) {
        // The text after the tab is only shown as the shortcut. No QAction shortcut is registered,
        // since HandleKey deals with the keys; a change there must be repeated here by hand.
        QAction *action = FPopupMenu->addAction(Caption + u'\t' + Shortcut);
        action->setIcon(StockIcon(Image));
        // Action is captured by value because the connection outlives this call. Exceptions end
        // here for the same reason as in the event handlers.
        connect(action, &QAction::triggered, this, [this, Action] {
            try {
                (this->*Action)();
            } catch (const std::exception &) {
            }
        });
        return action;
    };
    FMIUndo = entry(QStringLiteral("Rückgängig"), QStringLiteral("Strg+Z"), 38, &TMyFormTextEdit::DoUndo);
    FPopupMenu->addSeparator();
    FMICut =
        entry(QStringLiteral("Ausschneiden"), QStringLiteral("Strg+X"), 39, &TMyFormTextEdit::CutSelection);
    FMICopy =
        entry(QStringLiteral("Kopieren"), QStringLiteral("Strg+C"), 40, &TMyFormTextEdit::CopySelection);
    FMIPaste =
        entry(QStringLiteral("Einfügen"), QStringLiteral("Strg+V"), 41, &TMyFormTextEdit::PasteClipboard);
    FMIDelete = entry(QStringLiteral("Löschen"), QStringLiteral("Entf"), 13, &TMyFormTextEdit::DeleteAtCaret);
    FPopupMenu->addSeparator();
    FMISelectAll =
        entry(QStringLiteral("Alles auswählen"), QStringLiteral("Strg+A"), 86, &TMyFormTextEdit::SelectAll);
}

// Works the states out anew for each opening, since the clipboard can change at any time through
// other programs. Delete stays enabled without a selection, as it acts at the caret.
void TMyFormTextEdit::UpdateMenu()
{
    const bool selected = !FFormText->SelRange()->IsEmpty();
    FMIUndo->setEnabled(FCaretPos && FCaretPos->CanUndo());
    FMICut->setEnabled(selected);
    FMICopy->setEnabled(selected);
    const TExtClipboard *clipboard = ExtClipboard();
    // A value of 0 stands for no own format, in which case only Unicode text enables pasting.
    const uint16_t own = FormTextClipboardFormat();
    FMIPaste->setEnabled(clipboard &&
                         (clipboard->HasFormat(CF_UNICODETEXT) || (own != 0 && clipboard->HasFormat(own))));
    FMIDelete->setEnabled(true);
    FMISelectAll->setEnabled(true);
}

void TMyFormTextEdit::contextMenuEvent(QContextMenuEvent *Event)
{
    setFocus(Qt::PopupFocusReason);
    // Has to come before the menu opens, or the entries would show the states of the last opening.
    UpdateMenu();
    FPopupMenu->popup(Event->globalPos());
    Event->accept();
}
