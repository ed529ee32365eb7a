/*
 * Steps a whole number up and down from button presses or from arrow keys in a buddy edit. Button
 * clicks pass through HeldClick, which picks the increment by holding time; arrow keys pass
 * through ClickUp and ClickDown; both ways end in Step. Step starts from Position, so a number
 * typed into the buddy counts, then asks ChangingCheck, applies the bounds, stores FPosition and
 * writes the buddy.
 */
#include "MyUpDown.h"

#include "Basics.h"

#include <QKeyEvent>
#include <QStyle>

TMyUpDown::TMyUpDown(QWidget *Parent)
    : QWidget(Parent), FBtnUp(new TSpinBtn(this, sbkVertUp)), FBtnDown(new TSpinBtn(this, sbkVertDown))
{
    const int w = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    resize(w, w + w / 2);
    setFocusPolicy(Qt::NoFocus);
    FBtnUp->OnClick = [this] { HeldClick(1); };
    FBtnDown->OnClick = [this] { HeldClick(-1); };
    FBtnUp->OnBtnUp = FBtnDown->OnBtnUp = [this](TSpinBtn *, bool) { FHeld.invalidate(); };
}

void TMyUpDown::SetOrientation(TUDOrientation V)
{
    if (V == FOrientation)
        return;
    FOrientation = V;
    const bool horizontal = V == udHorizontal;
    FBtnUp->SetBtnKind(horizontal ? sbkHorzUp : sbkVertUp);
    FBtnDown->SetBtnKind(horizontal ? sbkHorzDown : sbkVertDown);
    // Swapping the sides of a square widget causes no resize event, so PlaceButtons is also called
    // directly.
    resize(height(), width());
    PlaceButtons();
}

int32_t TMyUpDown::HeldIncrement(int64_t HeldMs) const
{
    // Entry 0 of FAccel is passed over, FIncrement taking its place. The last entry that matches
    // wins, so the table must ascend by Sec. With the default table and FIncrement 1, 2500 ms
    // reaches the 2 s entry but not the 5 s one and gives 5; with FIncrement 10 it stays 10.
    int32_t inc = FIncrement;
    for (size_t i = 1; i < FAccel.size(); ++i)
        if (HeldMs >= int64_t(FAccel[i].Sec) * 1000)
            inc = std::max(FAccel[i].Inc, FIncrement);
    return inc;
}

void TMyUpDown::HeldClick(int32_t Sign)
{
    // The first click of a press starts the clock that the later clicks accelerate by.
    if (!FHeld.isValid())
        FHeld.start();
    Step(Sign * HeldIncrement(FHeld.elapsed()));
}

TMyUpDown::~TMyUpDown()
{
    if (FAssociate)
        FAssociate->removeEventFilter(this);
}

int32_t TMyUpDown::Position() const
{
    QLineEdit *buddy = Associate();
    if (!buddy)
        return FPosition;
    if (FThousands)
        return TextToIntDef(buddy->text(), FPosition);
    bool ok = false;
    const int32_t v = buddy->text().trimmed().toInt(&ok);
    return ok ? v : FPosition;
}

void TMyUpDown::WriteBuddy()
{
    if (QLineEdit *buddy = Associate())
        buddy->setText(FThousands ? IntToThousandsStr(FPosition) : QString::number(FPosition));
}

void TMyUpDown::SetPosition(int32_t V)
{
    if (V != FPosition && ChangingCheck(V, V - FPosition)) {
        FPosition = V;
        WriteBuddy();
    }
}

void TMyUpDown::SetAssociate(QLineEdit *V)
{
    if (FAssociate)
        FAssociate->removeEventFilter(this);
    FAssociate = nullptr;
    if (!V || V->parentWidget() != parentWidget())
        return;
    FAssociate = V;
    V->installEventFilter(this);
    V->setText(QString::number(FPosition));
}

bool TMyUpDown::ChangingCheck(int32_t Value, int32_t Delta)
{
    bool allow = true;
    TUpDownDirection direction = Delta < 0 ? updDown : Delta > 0 ? updUp : updNone;
    // A step past a bound reports updNone but is not refused for that: at FMax 100 a step of 1
    // asks about 101, and Step then clamps or wraps it.
    if ((Value < FMin && Delta < 0) || (Value > FMax && Delta > 0))
        direction = updNone;
    if (OnChanging)
        OnChanging(this, allow);
    if (OnChangingEx)
        OnChangingEx(this, allow, Value, direction);
    return allow;
}

void TMyUpDown::Step(int32_t Delta)
{
    // Added in 64 bits, since a position near INT32_MAX plus an increment would overflow 32.
    int32_t v = int32_t(std::clamp<int64_t>(int64_t(Position()) + Delta, INT32_MIN, INT32_MAX));
    if (!ChangingCheck(v, Delta))
        return;
    // Wrapping lands on the opposite bound and carries nothing over: 98 + 5 in 0 .. 100 gives 0,
    // or 100 without FWrap.
    if (v < FMin)
        v = FWrap ? FMax : FMin;
    else if (v > FMax)
        v = FWrap ? FMin : FMax;
    const int32_t before = FPosition;
    FPosition = v;
    WriteBuddy();
    if (FPosition != before && OnClick)
        OnClick(this, FPosition > before ? btNext : btPrev);
    if (OnChange)
        OnChange();
}

void TMyUpDown::ClickDown()
{
    Step(-FIncrement);
}

void TMyUpDown::ClickUp()
{
    Step(FIncrement);
}

bool TMyUpDown::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FAssociate.data() && FArrowKeys && Event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(Event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            key == Qt::Key_Up ? ClickUp() : ClickDown();
            return true;
        }
    }
    return false;
}

void TMyUpDown::resizeEvent(QResizeEvent *Event)
{
    QWidget::resizeEvent(Event);
    PlaceButtons();
}

void TMyUpDown::PlaceButtons()
{
    if (FOrientation == udHorizontal) {
        const int w = width() / 2;
        FBtnDown->setGeometry(0, 0, w, height());
        FBtnUp->setGeometry(width() - w, 0, w, height());
        return;
    }
    const int h = height() / 2;
    FBtnUp->setGeometry(0, 0, width(), h);
    FBtnDown->setGeometry(0, height() - h, width(), h);
}

void TMyUpDown::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::EnabledChange) {
        // Drops a press in progress, so the next click starts a new clock and moves by FIncrement
        // again.
        FHeld.invalidate();
        FBtnUp->setEnabled(isEnabled());
        FBtnDown->setEnabled(isEnabled());
    }
}
