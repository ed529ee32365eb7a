/*
 * A track bar with text labels at its ticks, made of a panel and a child slider that can also mark
 * a selected range. User input moves the slider, comes back as slider actions and goes out through
 * OnScroll as scroll codes, closed by scEndScroll; FScrolling remembers that such an end is still
 * owed. Changes of range, labels, font or size run LayoutTrackBar, which places the slider first
 * and then measures the labels against it. TickPos, LabelBox and PaintContent therefore depend on
 * the slider's current geometry.
 */
#include "ZoomTrackBar.h"

#include "ControlColors.h"
#include "PanelWheel.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

#include <algorithm>

TSelRangeSlider::TSelRangeSlider(Qt::Orientation Orientation, QWidget *Parent) : QSlider(Orientation, Parent) {}

void TSelRangeSlider::SetSelStart(int32_t V)
{
    if (V == FSelStart)
        return;
    // Stored as given; SelectionRect cuts it to the slider's range at drawing time, so it survives
    // later changes of the limits.
    FSelStart = V;
    update();
}

void TSelRangeSlider::SetSelEnd(int32_t V)
{
    if (V == FSelEnd)
        return;
    FSelEnd = V;
    update();
}

// The strip of the channel between the selection's ends, in slider coordinates; empty when the
// ends, cut to the range, leave nothing between them. The thumb's centre travels the groove less
// one thumb length, so positions start half a thumb in. With range 0 to 100, a 210-pixel groove at
// 0 and a 10-pixel thumb, a selection of 25 to 75 runs from 5 + 50 = 55 to 5 + 150 = 155, thus 101
// pixels.
QRect TSelRangeSlider::SelectionRect() const
{
    const int32_t from = std::max(FSelStart, minimum());
    const int32_t to = std::min(FSelEnd, maximum());
    if (from >= to)
        return {};
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    if (orientation() == Qt::Horizontal) {
        const int span = groove.width() - handle.width();
        const int a = groove.x() + handle.width() / 2 +
                      QStyle::sliderPositionFromValue(minimum(), maximum(), from, span, opt.upsideDown);
        const int b = groove.x() + handle.width() / 2 +
                      QStyle::sliderPositionFromValue(minimum(), maximum(), to, span, opt.upsideDown);
        // At least 3 pixels, so that the range still shows on a thin groove.
        const int h = std::max(3, groove.height() / 2);
        // On an upside-down slider a lies beyond b, hence the minimum and the absolute distance.
        return QRect(std::min(a, b), groove.center().y() - h / 2, std::abs(b - a) + 1, h);
    }
    const int span = groove.height() - handle.height();
    const int a = groove.y() + handle.height() / 2 +
                  QStyle::sliderPositionFromValue(minimum(), maximum(), from, span, opt.upsideDown);
    const int b = groove.y() + handle.height() / 2 +
                  QStyle::sliderPositionFromValue(minimum(), maximum(), to, span, opt.upsideDown);
    const int w = std::max(3, groove.width() / 2);
    return QRect(groove.center().x() - w / 2, std::min(a, b), w, std::abs(b - a) + 1);
}

// Triangles at both ends of the selection, one for each side that has ticks; none without a
// selection or without ticks.
std::vector<QPolygon> TSelRangeSlider::RangeTickMarks() const
{
    const QRect band = SelectionRect();
    if (band.isEmpty() || tickPosition() == NoTicks)
        return {};
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    // Each mark stands in the strip between the thumb and the edge, its point towards the channel.
    constexpr int size = 4;
    const int extent = horizontal ? height() : width();
    const int nearEdge = horizontal ? handle.top() : handle.left();
    const int farEdge = horizontal ? handle.bottom() : handle.right();
    std::vector<QPolygon> marks;
    // The value at runs along the slider, Point and Base run across it.
    for (const int at : {horizontal ? band.left() : band.top(), horizontal ? band.right() : band.bottom()}) {
        auto mark = [&](int Point, int Base) {
            // Laid out as for a horizontal slider; a vertical one swaps x and y below.
            const QPoint p[3] = {{at, Point}, {at - size, Base}, {at + size, Base}};
            QPolygon triangle;
            for (const QPoint &q : p)
                triangle << (horizontal ? q : QPoint(q.y(), q.x()));
            marks.push_back(triangle);
        };
        // The tick sides are bit flags, so TicksBothSides passes both tests. On a vertical slider
        // below means right and above means left.
        if (tickPosition() & TicksBelow) {
            // Two pixels clear of the thumb, but moved in where the base would leave the widget:
            // thumb bottom 25 and height 30 give min(27, 25) = 25, with the base at 29, the last
            // row.
            const int point = std::min(farEdge + 2, extent - 1 - size);
            mark(point, point + size);
        }
        if (tickPosition() & TicksAbove) {
            // The mirror case: a point at 4 or more keeps the base at 0 or more.
            const int point = std::max(nearEdge - 2, size);
            mark(point, point - size);
        }
    }
    return marks;
}

void TSelRangeSlider::paintEvent(QPaintEvent *Event)
{
    const QRect band = SelectionRect();
    if (band.isEmpty()) {
        QSlider::paintEvent(Event);
        return;
    }
    // Channel and ticks, the range on the channel, the thumb on top.
    QPainter p(this);
    QStyleOptionSlider opt;
    initStyleOption(&opt);
    // The thumb is left out of this pass; drawn together with the channel it would end up under
    // the range.
    opt.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderTickmarks;
    opt.activeSubControls = QStyle::SC_None;
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &p, this);
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    p.fillRect(band, palette().color(group, QPalette::Highlight));
    p.setPen(Qt::NoPen);
    p.setBrush(palette().color(group, QPalette::WindowText));
    for (const QPolygon &mark : RangeTickMarks())
        p.drawPolygon(mark);
    initStyleOption(&opt);
    opt.subControls = QStyle::SC_SliderHandle;
    style()->drawComplexControl(QStyle::CC_Slider, &opt, &p, this);
}

TZoomTrackBar::TZoomTrackBar(QWidget *Parent)
    : TCustomZovPanel(Parent), FTrackBar(new TSelRangeSlider(Qt::Horizontal, this))
{
    SetParentBackground(true);
    FTrackBar->setRange(0, 100);
    FTrackBar->setTickInterval(20);
    FTrackBar->setSingleStep(10);
    FTrackBar->setPageStep(20);
    FTrackBar->installEventFilter(this);
    // Its wheel steps the view's zoom, also where the bar stands in a scrolled panel.
    KeepWheelInPanel(this);
    connect(FTrackBar, &QAbstractSlider::actionTriggered, this, &TZoomTrackBar::ActionTriggered);
    // A drag ends here with two codes for the same position. The flag is cleared so that a later
    // key or mouse release does not report the end again.
    connect(FTrackBar, &QAbstractSlider::sliderReleased, this, [this] {
        Report(scPosition);
        Report(scEndScroll);
        FScrolling = false;
    });
    UpdateTickPosition();
    LayoutTrackBar();
}

// Sends sliderPosition and not value, because Qt emits actionTriggered after moving the position
// but before the value follows. With value 40 and a page step of 20, a page down reports 60 while
// value() is still 40.
void TZoomTrackBar::Report(TScrollCode Code)
{
    int32_t p = FTrackBar->sliderPosition();
    if (OnScroll)
        OnScroll(this, Code, p);
}

// Translates Qt's slider actions into scroll codes; the Sub actions lead towards the minimum and
// become the Up codes.
void TZoomTrackBar::ActionTriggered(int Action)
{
    switch (Action) {
    case QAbstractSlider::SliderSingleStepSub:
        Report(scLineUp);
        break;
    case QAbstractSlider::SliderSingleStepAdd:
        Report(scLineDown);
        break;
    case QAbstractSlider::SliderPageStepSub:
        Report(scPageUp);
        break;
    case QAbstractSlider::SliderPageStepAdd:
        Report(scPageDown);
        break;
    case QAbstractSlider::SliderToMinimum:
        Report(scTop);
        break;
    case QAbstractSlider::SliderToMaximum:
        Report(scBottom);
        break;
    case QAbstractSlider::SliderMove:
        Report(scTrack);
        break;
    default:
        // Nothing moved, so no end of scrolling is owed.
        return;
    }
    // The end is owed from here on; the wheel branch, the end of a drag or a key or mouse release
    // settles it.
    FScrolling = true;
}

bool TZoomTrackBar::eventFilter(QObject *Watched, QEvent *Event)
{
    if (Watched == FTrackBar) {
        switch (Event->type()) {
        case QEvent::Wheel: {
            // One notch is one page, as the platform's own track bar moves.
            const auto *w = static_cast<QWheelEvent *>(Event);
            // Sideways movement counts when there is no vertical one.
            const int delta = w->angleDelta().y() != 0 ? w->angleDelta().y() : w->angleDelta().x();
            if (delta != 0 && FTrackBar->isEnabled()) {
                // A positive delta leads towards the minimum. ActionTriggered runs inside this
                // call, so the page code goes out before scEndScroll; no release follows a wheel
                // step, which is why the end is reported and the flag cleared right here.
                FTrackBar->triggerAction(delta > 0 ? QAbstractSlider::SliderPageStepSub
                                                   : QAbstractSlider::SliderPageStepAdd);
                Report(scEndScroll);
                FScrolling = false;
            }
            // Consumed even when the bar is disabled, so that the slider's own wheel steps do not
            // come on top.
            return true;
        }
        case QEvent::KeyRelease:
        case QEvent::MouseButtonRelease:
            // A drag ends through sliderReleased; clicks on the groove and keys end here.
            if (FScrolling && !FTrackBar->isSliderDown()) {
                // Cleared at once, so that the next release does not report again. The report is
                // queued to run after the slider has handled this release, which the filter sees
                // first.
                FScrolling = false;
                QMetaObject::invokeMethod(
                    this, [this] { Report(scEndScroll); }, Qt::QueuedConnection);
            }
            break;
        default:
            break;
        }
    }
    return TCustomZovPanel::eventFilter(Watched, Event);
}

// Sets the position from code and reports it as scEndScroll. The early return for an unchanged
// value also stops the recursion when a handler sets the same position again.
void TZoomTrackBar::SetPosition(int32_t V)
{
    if (FTrackBar->value() == V)
        return;
    FTrackBar->setValue(V);
    // Read back because the slider cuts V to its range: 150 on a bar from 0 to 100 becomes 100,
    // and that is what is reported.
    int32_t p = FTrackBar->value();
    if (OnScroll)
        OnScroll(this, scEndScroll, p);
    // The bar ends at whatever p holds after the handler has run.
    FTrackBar->setValue(p);
}

void TZoomTrackBar::SetLabels(const QStringList &V)
{
    FLabels = V;
    LayoutTrackBar();
}

void TZoomTrackBar::SetLabelsVisible(bool V)
{
    if (V == FLabelsVisible)
        return;
    // Hidden labels have no box, so the layout gives the slider the full width again.
    FLabelsVisible = V;
    LayoutTrackBar();
}

// Tick positions and numeric labels change with the limit, so the layout is redone. A value that
// the new limit cuts off is not reported through OnScroll.
void TZoomTrackBar::SetMax(int32_t V)
{
    FTrackBar->setMaximum(V);
    LayoutTrackBar();
}

void TZoomTrackBar::SetMin(int32_t V)
{
    FTrackBar->setMinimum(V);
    LayoutTrackBar();
}

void TZoomTrackBar::SetFrequency(int32_t V)
{
    FTrackBar->setTickInterval(V);
    LayoutTrackBar();
}

void TZoomTrackBar::SetTickStyle(TTickStyle V)
{
    // No new layout is needed: the room for the ticks follows FTickMarks, so the bar keeps its
    // thickness even with tsNone.
    FTickStyle = V;
    UpdateTickPosition();
    update();
}

void TZoomTrackBar::SetOrientation(Qt::Orientation V)
{
    // Has to come before LayoutTrackBar, which reads the orientation from the slider.
    FTrackBar->setOrientation(V);
    // The minimum sits at the top of a vertical bar, as on the platform's own control.
    FTrackBar->setInvertedAppearance(V == Qt::Vertical);
    UpdateTickPosition();
    LayoutTrackBar();
}

void TZoomTrackBar::SetTickMarks(TTickMark V)
{
    FTickMarks = V;
    UpdateTickPosition();
    LayoutTrackBar();
}

void TZoomTrackBar::SetThumbLength(int32_t V)
{
    FThumbLength = V;
    LayoutTrackBar();
}

void TZoomTrackBar::SetSliderVisible(bool V)
{
    FSliderVisible = V;
    // Hides the thumb alone; the empty sheet brings back the style's own.
    FTrackBar->setStyleSheet(
        V ? QString() : QStringLiteral("QSlider::handle { background: transparent; border: none; }"));
}

void TZoomTrackBar::SetEnabled(bool Value)
{
    TCustomZovPanel::SetEnabled(Value);
    // PaintContent takes the look of the labels from the slider's state, so the panel is repainted
    // as well.
    FTrackBar->setEnabled(Value);
    update();
}

void TZoomTrackBar::UpdateTickPosition()
{
    // The style tsNone wins over the chosen side, which stays stored for later.
    if (FTickStyle == tsNone) {
        FTrackBar->setTickPosition(QSlider::NoTicks);
        return;
    }
    switch (FTickMarks) {
    case tmBottomRight:
        FTrackBar->setTickPosition(QSlider::TicksBelow);
        break;
    case tmTopLeft:
        FTrackBar->setTickPosition(QSlider::TicksAbove);
        break;
    case tmBoth:
        FTrackBar->setTickPosition(QSlider::TicksBothSides);
        break;
    }
}

// The slider takes the panel edge away from its labels: the bottom or right edge for tmTopLeft,
// else the top or left one. Its thickness is the thumb length plus room for the ticks; in a
// horizontal bar a thumb of 20 gives 27 for tmBottomRight, 30 for tmTopLeft and 35 for tmBoth.
void TZoomTrackBar::LayoutTrackBar()
{
    const QRect c = InnerRect();
    if (FTrackBar->orientation() == Qt::Horizontal) {
        const int h = FThumbLength + (FTickMarks == tmBottomRight ? 7 : FTickMarks == tmTopLeft ? 10 : 15);
        // QRect::bottom() is the last row inside the rectangle, hence the + 1.
        const int top = FTickMarks == tmTopLeft ? c.bottom() + 1 - h : c.top();
        // The full width has to be set first, as LabelBox measures from the slider's current
        // geometry.
        FTrackBar->setGeometry(c.left(), top, c.width(), h);
        // A label at an end is centred under its tick: the bar moves in from the panel's edges
        // by what such a label would stand out, so that it shows whole.
        int left = 0, right = 0;
        const int count = int(LabelTexts().size());
        for (int i = 0; i < count; ++i) {
            // LabelRect would not do here: it has already pushed the label into the panel and so
            // shows no overhang.
            const QRect r = LabelBox(i);
            // A pixel between the text and the edge.
            if (r.isValid()) {
                // In a panel from 0 to 199, a label 20 wide centred at 5 starts at -5 and asks for
                // 6 pixels on the left; one that ends at 203 asks for 5 on the right.
                left = std::max(left, c.left() + 1 - r.left());
                right = std::max(right, r.right() + 1 - c.right());
            }
        }
        if (left > 0 || right > 0)
            FTrackBar->setGeometry(c.left() + left, top, std::max(0, c.width() - left - right), h);
    } else {
        const int w = FThumbLength + (FTickMarks == tmBottomRight ? 9 : FTickMarks == tmTopLeft ? 12 : 15);
        const int left = FTickMarks == tmTopLeft ? c.right() + 1 - w : c.left();
        // A vertical bar keeps the full height; labels that stand out at its ends are pushed in by
        // LabelRect.
        FTrackBar->setGeometry(left, c.top(), w, c.height());
    }
    update();
}

void TZoomTrackBar::resizeEvent(QResizeEvent *Event)
{
    TCustomZovPanel::resizeEvent(Event);
    LayoutTrackBar();
}

void TZoomTrackBar::changeEvent(QEvent *Event)
{
    TCustomZovPanel::changeEvent(Event);
    // Label widths, and with them the margins at the ends, depend on the font.
    if (Event->type() == QEvent::FontChange)
        LayoutTrackBar();
}

// The centre of the thumb for the value V, in panel coordinates: x on a horizontal bar, y on a
// vertical one, and -1 for a value outside the range. A slider at x 6 with a 210-pixel groove at
// 0, a 10-pixel thumb and range 0 to 100 gives 6 + 0 + 5 + 40 = 51 for V = 20.
int TZoomTrackBar::TickPos(int32_t V) const
{
    if (V < Min() || V > Max())
        return -1;
    QStyleOptionSlider opt;
    opt.initFrom(FTrackBar);
    opt.orientation = FTrackBar->orientation();
    opt.minimum = Min();
    opt.maximum = Max();
    opt.sliderPosition = FTrackBar->sliderPosition();
    opt.sliderValue = FTrackBar->value();
    opt.tickPosition = FTrackBar->tickPosition();
    opt.tickInterval = FTrackBar->tickInterval();
    // A vertical QSlider has its minimum at the bottom unless inverted, so the inverted one is not
    // upside down and its minimum gets the smallest y.
    opt.upsideDown = FTrackBar->orientation() == Qt::Vertical ? !FTrackBar->invertedAppearance()
                                                              : FTrackBar->invertedAppearance();
    const QStyle *style = FTrackBar->style();
    const QRect groove = style->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderGroove, FTrackBar);
    const QRect handle = style->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, FTrackBar);
    if (opt.orientation == Qt::Horizontal) {
        const int span = groove.width() - handle.width();
        return FTrackBar->x() + groove.x() + handle.width() / 2 +
               QStyle::sliderPositionFromValue(Min(), Max(), V, span, false);
    }
    const int span = groove.height() - handle.height();
    return FTrackBar->y() + groove.y() + handle.height() / 2 +
           QStyle::sliderPositionFromValue(Min(), Max(), V, span, opt.upsideDown);
}

QStringList TZoomTrackBar::LabelTexts() const
{
    if (!FLabels.isEmpty())
        return FLabels;
    QStringList texts;
    const int f = Frequency() > 0 ? Frequency() : Max() - Min();
    // Range 0 to 100 with frequency 20 gives six texts, 0 to 100; with frequency 30 the last is
    // 90. The 64-bit counter can pass the largest int32 without wrapping, and the step of at least
    // 1 ends the loop when Min equals Max.
    for (int64_t v = Min(); v <= Max(); v += std::max(f, 1))
        texts << QString::number(v);
    return texts;
}

// The label's box where its tick puts it, which may stand out of the panel; invalid for hidden
// labels, an empty text or a tick outside the range.
QRect TZoomTrackBar::LabelBox(int Index) const
{
    const QStringList texts = LabelTexts();
    if (!FLabelsVisible || Index < 0 || Index >= texts.size() || texts[Index].isEmpty())
        return {};
    const int f = std::max(Frequency(), 1);
    // Label number Index belongs to Min + Index * f: index 3 at frequency 20 from 0 is 60. The sum
    // is taken in 64 bits and capped before the cast. Set labels beyond Max get -1 from TickPos
    // and are not shown.
    const int pos =
        TickPos(static_cast<int32_t>(std::min<int64_t>(int64_t(Min()) + int64_t(Index) * f, INT32_MAX)));
    if (pos < 0)
        return {};
    const QFontMetrics fm(font());
    const int tw = fm.horizontalAdvance(texts[Index]);
    const QRect bar = FTrackBar->geometry();
    if (Orientation() == Qt::Horizontal) {
        const int top = FTickMarks == tmTopLeft ? bar.top() - fm.height() : bar.bottom() + 1;
        return {pos - tw / 2, top, tw, fm.height()};
    }
    const int y = pos - fm.height() / 2;
    return FTickMarks == tmTopLeft ? QRect(bar.left() - tw, y, tw, fm.height())
                                   : QRect(bar.right() + 1, y, tw, fm.height());
}

QRect TZoomTrackBar::LabelRect(int Index) const
{
    QRect r = LabelBox(Index);
    if (!r.isValid())
        return r;
    // Where the panel is too small to move the bar in far enough, the label stays inside it.
    const QRect c = InnerRect();
    // In a panel from 0 to 199, a label 30 wide at 180 moves to 170. The outer maximum wins for
    // one wider than the panel, which then starts at the left edge and keeps its beginning
    // readable.
    r.moveLeft(std::max(c.left(), std::min(r.left(), c.right() + 1 - r.width())));
    r.moveTop(std::max(c.top(), std::min(r.top(), c.bottom() + 1 - r.height())));
    return r;
}

void TZoomTrackBar::PaintContent(QPainter &Canvas)
{
    if (!FLabelsVisible)
        return;
    Canvas.setFont(font());
    const QStringList texts = LabelTexts();
    for (int i = 0; i < texts.size(); ++i) {
        const QRect r = LabelRect(i);
        if (!r.isValid())
            continue;
        if (FTrackBar->isEnabled()) {
            Canvas.setPen(palette().color(QPalette::WindowText));
            Canvas.drawText(r, Qt::AlignCenter, texts[i]);
        } else {
            // Disabled text is drawn twice for an engraved look: the highlight one pixel right and
            // down, then the shadow colour over it, so the order matters.
            Canvas.setPen(QtColor(clBtnHighlight));
            Canvas.drawText(r.translated(1, 1), Qt::AlignCenter, texts[i]);
            Canvas.setPen(QtColor(clBtnShadow));
            Canvas.drawText(r, Qt::AlignCenter, texts[i]);
        }
    }
}
