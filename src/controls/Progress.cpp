/*
 * Shows the progress of long work in a registered bar or, without one, as a 2-pixel line in an
 * overlay on a widget. An InitLine overload sets the mode and counters, StartLine picks the
 * output, PaintLine or OneStep advances it and RemoveLine resets it. Pending events are processed
 * between steps, because work that occupies the GUI thread would otherwise keep the display from
 * being repainted.
 */
#include "Progress.h"

#include "Basics.h"
#include "MyExtCtrls.h"

#include <QApplication>
#include <QPainter>
#include <QThread>

namespace {

// A QPointer turns null by itself when the bar is destroyed, and the code then falls back to the
// overlay line.
QPointer<TExtProgressBar> GlobalBar;
std::unique_ptr<TProgressLine> MainLine;

// The 2-pixel line lies over the control's top edge in a child of its own, so removing it
// leaves the control as it was.
class TLineOverlay : public QWidget
{
public:
    explicit TLineOverlay(QWidget *Parent) : QWidget(Parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without a background of its own, the overlay leaves the control visible wherever no
        // piece is painted.
        setAttribute(Qt::WA_NoSystemBackground);
        setGeometry(0, 0, Parent->width(), 2);
        raise();
        // A child created after its parent became visible stays hidden until it is shown
        // explicitly.
        show();
    }
    // Pixel ranges in the line colour.
    void SetPieces(QColor Color, std::vector<std::pair<int, int>> Pieces)
    {
        FColor = Color;
        FPieces = std::move(Pieces);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // A piece covers from up to but not including to; empty or reversed ranges are skipped.
        for (const auto &[from, to] : FPieces)
            if (to > from)
                p.fillRect(QRect(from, 0, to - from, 2), FColor);
    }

private:
    QColor FColor;
    std::vector<std::pair<int, int>> FPieces;
};

bool OnGuiThread()
{
    return QThread::currentThread() == qApp->thread();
}

// Work asked for from another thread runs later on the GUI thread.
template <class F> bool Requeued(F &&Work)
{
    // False means the caller must do the work itself, either on the GUI thread or without an
    // application. True means it is queued and the caller must return at once.
    if (!qApp || OnGuiThread())
        return false;
    QMetaObject::invokeMethod(qApp, std::forward<F>(Work), Qt::QueuedConnection);
    return true;
}

} // namespace

TProgressLine::TProgressLine() = default;

TProgressLine::~TProgressLine()
{
    // If the control was destroyed first, it took its child overlay along; the QPointer is then
    // null and the delete does nothing.
    delete FOverlay.data();
}

void TProgressLine::ProcessMessages()
{
    // User input waits: a click must not close or replace a document that is being read.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TProgressLine::InitLine(bool ActiveScreen, bool ProcessMessages)
{
    FInfinite = true;
    FPosS = FPosE = 0;
    StartLine(nullptr, true, ActiveScreen, true, ProcessMessages);
}

void TProgressLine::InitLine(QWidget *Control, bool ProcessMessages)
{
    FInfinite = true;
    FPosS = FPosE = 0;
    StartLine(Control, false, false, false, ProcessMessages);
}

void TProgressLine::InitLine(int32_t MaxValue, bool ActiveScreen, bool ProcessMessages)
{
    if (Requeued([this, MaxValue, ActiveScreen, ProcessMessages] {
            InitLine(MaxValue, ActiveScreen, ProcessMessages);
        }))
        return;
    FInfinite = false;
    // At least 1, so RelPos has a positive divisor.
    FMaxValue = std::max(MaxValue, 1);
    FAbsPos = 0;
    StartLine(nullptr, true, ActiveScreen, true, ProcessMessages);
}

void TProgressLine::InitLine(int32_t MaxValue, QWidget *Control, bool ProcessMessages)
{
    FInfinite = false;
    FMaxValue = std::max(MaxValue, 1);
    FAbsPos = 0;
    StartLine(Control, false, false, false, ProcessMessages);
}

void TProgressLine::ShowLine(int32_t MaxValue, int32_t AktValue, bool ActiveScreen, bool ProcessMessages)
{
    InitLine(MaxValue, ActiveScreen, ProcessMessages);
    if (GlobalBar || FControl)
        PaintLine(AktValue);
}

void TProgressLine::ShowLine(int32_t MaxValue, int32_t AktValue, QWidget *Control, bool ProcessMessages)
{
    InitLine(MaxValue, Control, ProcessMessages);
    if (GlobalBar || FControl)
        PaintLine(AktValue);
}

void TProgressLine::StartLine(QWidget *Control, bool UseActive, bool ActiveScreen, bool ResetBar,
                              bool ProcessMsgs)
{
    if (GlobalBar) {
        if (ResetBar)
            GlobalBar->SetPosition(0);
        // The bar runs from 0 to 100 because PaintLine hands it percentages, not raw positions.
        GlobalBar->SetMax(100);
        GlobalBar->SetMarquee(FInfinite);
        GlobalBar->SetAnimateMarquee(FInfinite);
        GlobalBar->setVisible(true);
        ProcessMessages();
        return;
    }
    if (UseActive) {
        QWidget *form = QApplication::activeWindow();
        // ActiveScreen picks the whole active window; otherwise its focused widget is used if it
        // has one. Without an active window Control is null and no line is drawn.
        Control = form && !ActiveScreen && form->focusWidget() ? form->focusWidget() : form;
    }
    // Must come before the new control is drawn on: DrawLine reuses an existing overlay, which
    // would still sit on the old control.
    EraseLine();
    FControl = Control;
    FMaxLen = Control ? Control->width() : 0;
    if (Control)
        Control->update();
    if (ProcessMsgs)
        ProcessMessages();
}

int32_t TProgressLine::RelPos() const
{
    if (FAbsPos >= FMaxValue && FMaxValue > 0)
        return 100;
    if (FAbsPos <= 0 || FMaxValue <= 0)
        return 0;
    // The cases above have handled zero and full, so this is a true fraction: 1 of 3 gives 33.
    return RoundHalfEven(double(FAbsPos) / FMaxValue * 100.0);
}

void TProgressLine::EraseLine()
{
    delete FOverlay.data();
}

void TProgressLine::DrawLine()
{
    if (!FControl)
        return;
    if (!FOverlay)
        FOverlay = new TLineOverlay(FControl);
    std::vector<std::pair<int, int>> pieces;
    if (FInfinite) {
        if (FPosS == FPosE)
            return;
        // The moving piece has wrapped round the right edge, so it is drawn as a tail at the left
        // and a head at the right.
        if (FPosE < FPosS)
            pieces = {{0, FPosE}, {FPosS, FMaxLen}};
        else
            pieces = {{FPosS, std::min(FPosE, FMaxLen)}};
    } else {
        // At 45 percent of 300 pixels this gives 135. The current width caps it in case the
        // control has shrunk since StartLine measured it.
        const int len = std::min(RelPos() * FMaxLen / 100, FControl->width());
        if (len < 1)
            return;
        pieces = {{0, len}};
    }
    // The cast holds because DrawLine is the only place that fills FOverlay. The colour keeps red
    // in its lowest byte.
    static_cast<TLineOverlay *>(FOverlay.data())
        ->SetPieces(QColor(int(FColor & 0xFF), int((FColor >> 8) & 0xFF), int((FColor >> 16) & 0xFF)),
                    pieces);
}

void TProgressLine::PaintLine(int32_t Pos)
{
    if (Requeued([this, Pos] { PaintLine(Pos); }))
        return;
    const int32_t before = RelPos();
    FAbsPos = Pos;
    const int32_t after = RelPos();
    // Only a change of the whole percentage is shown: with a maximum of 1000, going from 100 to
    // 101 stays at 10 and costs no repaint.
    if (before == after)
        return;
    if (GlobalBar) {
        GlobalBar->SetPosition(after);
    } else {
        // DrawLine returns early for a length below one pixel, so going back to 0 would otherwise
        // leave the old line standing.
        if (after < before)
            EraseLine();
        DrawLine();
    }
    ProcessMessages();
}

void TProgressLine::OneStep()
{
    if (Requeued([this] { OneStep(); }))
        return;
    if (FInfinite) {
        if (GlobalBar || !FControl) {
            ProcessMessages();
            return;
        }
        const int32_t step = FMaxLen * 2 / 100;
        FPosE += step;
        // At 400 pixels the step is 8 and the full piece 80. After 320 to 400 the end wraps to 8
        // and the start moves to 328; once the start passes 400, it becomes c, which is 88 - 80 =
        // 8.
        if (FPosE > FMaxLen) {
            FPosE = step;
            FPosS += step;
        } else {
            const int32_t c = FPosE - FMaxLen * 20 / 100;
            if (FPosE < FPosS) {
                FPosS += step;
                if (FPosS > FMaxLen)
                    FPosS = c;
            } else {
                FPosS = std::max(c, 0);
            }
        }
        DrawLine();
        return;
    }
    if ((GlobalBar || FControl) && FAbsPos < FMaxValue)
        PaintLine(FAbsPos + 1);
}

void TProgressLine::MoveLineBy(int32_t Delta)
{
    // The sum is not clamped here; RelPos limits what is shown to 0 through 100.
    if (!FInfinite && FControl && FAbsPos < FMaxValue)
        PaintLine(FAbsPos + Delta);
}

void TProgressLine::RemoveLine()
{
    if (Requeued([this] { RemoveLine(); }))
        return;
    if (GlobalBar) {
        GlobalBar->SetPosition(0);
        GlobalBar->SetMarquee(false);
        GlobalBar->SetAnimateMarquee(false);
    } else {
        EraseLine();
        FControl = nullptr;
        FMaxValue = 0;
    }
    FAbsPos = 0;
    ProcessMessages();
}

void TProgressLine::SetMax(int32_t V)
{
    V = std::max(V, 1);
    // The drawn length belongs to the old maximum: 50 of 100 is half the width, but only a quarter
    // once the maximum is 200.
    if (V != FMaxValue && !GlobalBar && FMaxValue > 0)
        EraseLine();
    FMaxValue = V;
    if (FControl && FAbsPos > 0)
        DrawLine();
}

void TProgressLine::SetColor(TColor V)
{
    if (V == FColor)
        return;
    FColor = V;
    // At zero or at the maximum nothing is redrawn; the new colour then shows with the next
    // DrawLine.
    if (!GlobalBar && FAbsPos > 0 && FAbsPos < FMaxValue)
        DrawLine();
}

QString TProgressLine::Text() const
{
    return GlobalBar ? GlobalBar->Text() : QString();
}

void TProgressLine::SetText(const QString &V)
{
    if (GlobalBar)
        GlobalBar->SetText(V);
}

void SetGlobalProgressBar(TExtProgressBar *Bar)
{
    GlobalBar = Bar;
}

TExtProgressBar *GlobalProgressBar()
{
    return GlobalBar;
}

TProgressLine &MainProgressLine()
{
    if (!MainLine)
        MainLine = std::make_unique<TProgressLine>();
    return *MainLine;
}

void InitProgressLine()
{
    SetProgressLine(&MainProgressLine());
}

void DoneProgressLine()
{
    // The installed pointer is cleared before the object dies, so it never refers to a destroyed
    // line.
    SetProgressLine(nullptr);
    MainLine.reset();
}
