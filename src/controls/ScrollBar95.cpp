#include "ScrollBar95.h"

#include <algorithm>

TScrollBar95::TScrollBar95(Qt::Orientation Orientation, QWidget *Parent) : QScrollBar(Orientation, Parent)
{
    setFocusPolicy(Qt::NoFocus);
    Apply(0);
    connect(this, &QAbstractSlider::actionTriggered, this, &TScrollBar95::UserAction);
}

int32_t TScrollBar95::LastPosition() const
{
    return std::max(FMin, FMax - std::max(FPageSize, 1) + 1);
}

void TScrollBar95::Apply(int32_t Pos)
{
    const bool changed = Pos != FPosition;
    FPosition = Pos;
    FApplying = true;
    setPageStep(std::max(FPageSize, 1));
    setRange(FMin, std::max(LastPosition(), Pos));
    setValue(Pos);
    FApplying = false;
    if (changed && OnChange)
        OnChange(this);
}

void TScrollBar95::Scroll(TScrollCode Code, int32_t &Pos)
{
    if (FMax < FPageSize)
        Pos = 0;
    else
        Pos = std::min(Pos, FMax - FPageSize + 1);
    if (OnScroll)
        OnScroll(this, Code, Pos);
}

void TScrollBar95::SetMin(int32_t V)
{
    if (V == FMin)
        return;
    FMin = V;
    Apply(std::max(FPosition, FMin));
}

void TScrollBar95::SetMax(int32_t V)
{
    if (V == FMax)
        return;
    if (V - FPageSize + 1 < FPosition)
        FPosition = std::max(FMin, V - FPageSize + 1);
    FMax = V;
    Apply(FPosition);
}

void TScrollBar95::SetPageSize(int32_t V)
{
    if (V == FPageSize)
        return;
    FPageSize = std::max(V, 0);
    // The thumb never stands past the last full page once the page grows.
    int32_t pos = FPosition;
    if (FMax < FPageSize)
        pos = FMin;
    else
        pos = std::min(pos, FMax - FPageSize + 1);
    Apply(std::max(pos, FMin));
}

void TScrollBar95::SetPosition(int32_t V)
{
    V = std::max(V, FMin);
    Scroll(scPosition, V);
    Apply(V);
}

void TScrollBar95::SetLargeChange(int32_t V)
{
    // Kept for the owners; the platform bar pages by the page size, which is also its thumb.
    FLargeChange = std::max(V, 1);
}

void TScrollBar95::SetFocus(bool V)
{
    FFocus = V;
    setFocusPolicy(V ? Qt::StrongFocus : Qt::NoFocus);
}

void TScrollBar95::UserAction(int Action)
{
    if (FApplying)
        return;
    TScrollCode code = scPosition;
    switch (Action) {
    case SliderSingleStepAdd:
        code = scLineDown;
        break;
    case SliderSingleStepSub:
        code = scLineUp;
        break;
    case SliderPageStepAdd:
        code = scPageDown;
        break;
    case SliderPageStepSub:
        code = scPageUp;
        break;
    case SliderToMinimum:
        code = scTop;
        break;
    case SliderToMaximum:
        code = scBottom;
        break;
    case SliderMove:
        code = scTrack;
        break;
    default:
        break;
    }
    // sliderPosition already holds where the action would go; the limit and the owner decide.
    int32_t pos = std::max<int32_t>(sliderPosition(), FMin);
    Scroll(code, pos);
    setSliderPosition(pos);
    Apply(pos);
}
