/*
 * Lays out a page preview with two scroll bars and two rulers, and keeps them in step as size,
 * zoom, font or page change. Arrange fixes the geometry, the preview then works out its page, the
 * scroll bars take their ranges from that page, and their positions return to the preview as
 * offsets. Mouse input runs the other way: preview coordinates move the ruler markers first and
 * are then shifted by the origin before the owner's handlers see them. Ticks, markers and step
 * widths share PxX and PxY, so they agree with the preview's scale, zoom and offset.
 */
#include "LayoutWindow.h"

#include <QPainter>
#include <QWheelEvent>

#include <algorithm>

namespace {

// Built from width and height because QRect::right() is the last pixel inside, while TRect's Right
// lies one past it: Left 10 and Right 30 cover pixels 10 to 29.
QRect ToQRect(const TRect &R)
{
    return QRect(R.Left, R.Top, R.Width(), R.Height());
}

// Values of the ruler that are multiples of Step, also below zero.
bool MultipleOf(int32_t Value, int32_t Step)
{
    // The test for a positive step also keeps the remainder from dividing by zero. A negative
    // value works because -50 % 10 is 0 in C++.
    return Step > 0 && Value % Step == 0;
}

// The thumb shows the whole page; a click into the trough moves half of it.
void HalfPageStep(const TScrollBar95 &Bar, TScrollCode Code, int32_t &Pos)
{
    // Pos comes in as the proposed target and is cut back where it goes too far: from position 100
    // with a large change of 150, a proposed 400 becomes 250.
    if (Code == scPageDown)
        Pos = std::min(Pos, Bar.Position() + Bar.LargeChange());
    else if (Code == scPageUp)
        Pos = std::max(Pos, Bar.Position() - Bar.LargeChange());
}

} // namespace

TLayoutWindow::TLayoutWindow(QWidget *Parent) : QWidget(Parent)
{
    // PaintFrame fills the whole widget itself, so Qt need not clear the background first.
    setAutoFillBackground(false);
    FHorzScrollBar = new TScrollBar95(Qt::Horizontal, this);
    FVertScrollBar = new TScrollBar95(Qt::Vertical, this);
    FPreview = new TPreview(this);
    FPreview->setObjectName(objectName());
    FPreview->SetOffsetH(0);
    FPreview->SetOffsetV(0);
    for (TScrollBar95 *bar : {FHorzScrollBar, FVertScrollBar}) {
        const Qt::Orientation o = bar->orientation();
        // A change during a drag is reported as not final; wheel, arrow and trough changes, with
        // no slider held, count as final at once.
        bar->OnChange = [this, bar, o](QObject *) { Scrolled(o, bar->Position(), !bar->isSliderDown()); };
        // Letting go of the slider need not change its value, so the release has its own hook;
        // without it a preview that waits for the end of the drag would keep its old offset.
        connect(bar, &QScrollBar::sliderReleased, this, [this, bar, o] { Scrolled(o, bar->Position(), true); });
        bar->OnScroll = [bar](QObject *, TScrollCode Code, int32_t &Pos) { HalfPageStep(*bar, Code, Pos); };
    }
    RouteEvents();
    resize(100, 100);
    // Resizing a widget that is not yet shown delivers no resize event at this point, so the first
    // layout is made explicitly.
    Arrange();
}

TLayoutWindow::~TLayoutWindow() = default;

// Each hook looks up the owner's handler when the event arrives, not now, so handlers may be set,
// replaced or cleared after construction.
void TLayoutWindow::RouteEvents()
{
    FPreview->OnClick = [this] {
        if (OnClick)
            OnClick();
    };
    FPreview->OnDblClick = [this] {
        if (OnLayoutDblClick)
            OnLayoutDblClick();
    };
    FPreview->OnPaint = [this](QPainter &Canvas) {
        if (OnPaint)
            OnPaint(Canvas);
    };
    FPreview->OnAcceptFiles = [this](QWidget *Sender, const QStringList &Files, bool &Accept) {
        if (OnAcceptFiles)
            OnAcceptFiles(Sender, Files, Accept);
    };
    FPreview->OnDropFiles = [this](QWidget *Sender, const QStringList &Files, TPoint Pos) {
        if (OnDropFiles)
            OnDropFiles(Sender, Files, Pos);
    };
    // The origin shift counts tenths of a page unit whatever the preview's PrintScale.
    FPreview->OnMouseDown = [this](Qt::MouseButton B, Qt::KeyboardModifiers S, int32_t X, int32_t Y) {
        if (OnLayoutMouseDown)
            OnLayoutMouseDown(B, S, X - FOriginX * 10, Y - FOriginY * 10);
    };
    FPreview->OnMouseUp = [this](Qt::MouseButton B, Qt::KeyboardModifiers S, int32_t X, int32_t Y) {
        if (OnLayoutMouseUp)
            OnLayoutMouseUp(B, S, X - FOriginX * 10, Y - FOriginY * 10);
    };
    FPreview->OnMouseMove = [this](Qt::MouseButton B, Qt::KeyboardModifiers S, int32_t X, int32_t Y) {
        // The markers need the unshifted page position; the origin is taken off just for the
        // owner's handler. With an origin of 50, X = 700 is passed on as 200.
        MouseMarkers(X, Y);
        if (OnLayoutMouseMove)
            OnLayoutMouseMove(B, S, X - FOriginX * 10, Y - FOriginY * 10);
    };
    FPreview->OnMouseLeaving = [this] {
        ForgetMarkers();
        if (OnLayoutMouseLeaving)
            OnLayoutMouseLeaving();
    };
}

// Works from the outside in, and the order matters: FClientRect starts as the area inside the
// border and is narrowed step by step, while rulers and scroll bars are placed from its earlier,
// wider state. Without border, bevels or rulers, a 400 x 300 widget puts the vertical bar at x =
// 385, FClientRect ends at 383 x 283 and the preview becomes 381 x 281.
void TLayoutWindow::Arrange()
{
    // A bevel takes up room just when it is drawn; the inner one is handled the same way below.
    const int32_t border = FBorderWidth + (FBevelOuter != bvNone ? FBevelWidth : 0);
    FClientRect = {border, border, width() - border, height() - border};
    FHRulerRect.Top = FClientRect.Top + 1;
    const int32_t rulerHeight = ShownRulerHeight(), rulerWidth = ShownRulerWidth();
    FHRulerRect.Bottom = FClientRect.Top + rulerHeight - 2;
    FVRulerRect.Left = FClientRect.Left + 1;
    FVRulerRect.Right = FClientRect.Left + rulerWidth - 2;
    const int32_t inner = FBevelInner != bvNone ? FBevelWidth : 0;
    const int32_t top = FClientRect.Top + (FShowRuler ? rulerHeight : 0) + inner;
    const int32_t left = FClientRect.Left + (FShowRuler ? rulerWidth : 0) + inner;
    FHorzScrollBar->setGeometry(left, FClientRect.Bottom - 15, std::max(0, FClientRect.Right - left - 2), 13);
    FVertScrollBar->setGeometry(FClientRect.Right - 15, top, 13, std::max(0, FClientRect.Bottom - top - 15));
    if (FShowRuler) {
        FClientRect.Left += rulerWidth;
        FClientRect.Top += rulerHeight;
    }
    // Reserves the strip for the 13-pixel bars and the gaps beside them, whether or not the bars
    // are visible.
    FClientRect.Right -= 17;
    FClientRect.Bottom -= 17;
    FClientRect = {FClientRect.Left + inner, FClientRect.Top + inner, FClientRect.Right - inner,
                   FClientRect.Bottom - inner};
    FPreview->setGeometry(FClientRect.Left + 1, FClientRect.Top + 1, std::max(0, FClientRect.Width() - 2),
                          std::max(0, FClientRect.Height() - 2));
    // A hidden preview hears of its new size only when shown; the scroll bars need it now.
    FPreview->Recalculate();
    // The rulers take their long side from the preview's real position, so this has to follow its
    // setGeometry.
    FHRulerRect.Left = FPreview->x();
    FHRulerRect.Right = FPreview->x() + FPreview->width();
    FVRulerRect.Top = FPreview->y();
    FVRulerRect.Bottom = FPreview->y() + FPreview->height();
    UpdateScrollBars();
    // Read back after the new ranges are set, since a smaller range can move a bar's position.
    FPreview->SetOffsetH(FHorzScrollBar->Position());
    FPreview->SetOffsetV(FVertScrollBar->Position());
    update();
}

void TLayoutWindow::resizeEvent(QResizeEvent *)
{
    Arrange();
    if (OnResize)
        OnResize();
}

// Reads the page size in pixels from the preview, so it must run after whatever changes the page,
// zoom or viewport. A page 2000 pixels wide in a 600-pixel preview gives a maximum of 1999, small
// and large changes of 60 and 300, and a last position of 1400. A page that fits disables its bar.
void TLayoutWindow::UpdateScrollBars()
{
    const auto setup = [](TScrollBar95 *Bar, int32_t Maximum, int32_t Page) {
        // Positions run to the last full page: Max - PageSize + 1 = Maximum - Page.
        Bar->SetMin(0);
        Bar->SetPageSize(std::max(1, Page));
        Bar->SetMax(std::max(0, Maximum - 1));
        Bar->SetSmallChange(std::max(1, Page / 10));
        Bar->SetLargeChange(std::max(1, Page / 2));
        Bar->setEnabled(Page < Maximum);
    };
    setup(FHorzScrollBar, FPreview->PrintRect().Width(), FPreview->width());
    setup(FVertScrollBar, FPreview->PrintRect().Height(), FPreview->height());
}

// With FUpdateRuler set the preview and its ruler follow the drag; otherwise they wait for the
// final position. The owner's handler is told of the position in both cases.
void TLayoutWindow::Scrolled(Qt::Orientation Orientation, int32_t Position, bool Ends)
{
    const bool horizontal = Orientation == Qt::Horizontal;
    if (FUpdateRuler || Ends) {
        if (horizontal)
            FPreview->SetOffsetH(Position);
        else
            FPreview->SetOffsetV(Position);
        // Five pixels more on the left, as PaintHRuler also draws there for labels centred near
        // the page's start.
        if (FShowRuler)
            update(ToQRect(horizontal ? FHRulerRect : FVRulerRect).adjusted(-5, 0, 0, 0));
    }
    const auto &handler = horizontal ? OnHorzScroll : OnVertScroll;
    if (handler)
        handler(Position);
}

void TLayoutWindow::MouseWheelDown(Qt::KeyboardModifiers Shift)
{
    TScrollBar95 *bar = Shift & Qt::ShiftModifier ? FHorzScrollBar : FVertScrollBar;
    bar->SetPosition(bar->Position() + bar->SmallChange());
}

void TLayoutWindow::MouseWheelUp(Qt::KeyboardModifiers Shift)
{
    TScrollBar95 *bar = Shift & Qt::ShiftModifier ? FHorzScrollBar : FVertScrollBar;
    bar->SetPosition(bar->Position() - bar->SmallChange());
}

void TLayoutWindow::wheelEvent(QWheelEvent *Event)
{
    // Just the sign of the movement counts, so one event moves one small change however large its
    // delta is. The sideways delta is used when the vertical one is zero.
    const int32_t delta = Event->angleDelta().y() != 0 ? Event->angleDelta().y() : Event->angleDelta().x();
    if (delta < 0)
        MouseWheelDown(Event->modifiers());
    else if (delta > 0)
        MouseWheelUp(Event->modifiers());
    Event->accept();
}

// Values below 50 percent are raised to 50. The preview must know the new zoom before the ranges
// are computed, and the offsets are taken from the bars after that, so preview, bars and rulers
// end on the same position.
void TLayoutWindow::SetZoom(int32_t Value)
{
    Value = std::max(50, Value);
    if (Value == FZoom)
        return;
    FZoom = Value;
    update();
    FPreview->SetZoom(Value);
    UpdateScrollBars();
    FPreview->SetOffsetH(FHorzScrollBar->Position());
    FPreview->SetOffsetV(FVertScrollBar->Position());
    UpdateRulers();
}

void TLayoutWindow::SetUserSize(int32_t Height, int32_t Width, int32_t BorderX, int32_t BorderY)
{
    FPreview->SetUserSize(Height, Width, BorderX, BorderY);
    UpdateScrollBars();
    update();
}

// Finds the percentage at which an area of Breite by Hoehe, in page units, fills the space of the
// page at 100 percent; the tighter direction wins. On a 210 x 297 page, an area of 105 x 99 allows
// 200 and 300, so the result is 200.
int32_t TLayoutWindow::OptimalZoom(double Breite, double Hoehe) const
{
    // Nothing to fit: the zoom stays.
    if (!(Breite > 0) || !(Hoehe > 0))
        return FZoom;
    return std::min(RoundHalfEven(FPreview->PrintWidth() / Breite * 100),
                    RoundHalfEven(FPreview->PrintHeight() / Hoehe * 100));
}

// Gives the visible part relative to the origin, in the coordinates the mouse handlers receive.
// DrawSelectRect applies the opposite shift, so a rectangle in these coordinates can be passed to
// it directly.
TGPRectF TLayoutWindow::VisibleRect() const
{
    const TRect r = FPreview->VisibleRect();
    return {static_cast<float>(r.Left - FOriginX * 10), static_cast<float>(r.Top - FOriginY * 10),
            static_cast<float>(r.Width()), static_cast<float>(r.Height())};
}

bool TLayoutWindow::PtInLayoutRect(int32_t X, int32_t Y) const
{
    return X >= 0 && X <= 100 * FPreview->PrintWidth() && Y >= 0 && Y <= 100 * FPreview->PrintHeight();
}

void TLayoutWindow::SetViewport(double Width, double Height, double OffsetX, double OffsetY)
{
    FPreview->SetViewport(Width, Height, OffsetX, OffsetY);
    UpdateScrollBars();
    update();
}

// Sizes the page after the space left by the last Arrange, one page unit for ten pixels: an area
// 800 pixels wide gives 80 units. The division drops the remainder.
void TLayoutWindow::UpdateUserSize()
{
    FPreview->SetUserSize(FClientRect.Height() / 10, FClientRect.Width() / 10);
    UpdateScrollBars();
    update();
}

void TLayoutWindow::DrawSelectRect(const TRect &SelectRect)
{
    const int32_t dx = FOriginX * 10, dy = FOriginY * 10;
    FPreview->DrawSelectRect(
        TRect{SelectRect.Left + dx, SelectRect.Top + dy, SelectRect.Right + dx, SelectRect.Bottom + dy});
}

// Moves the zero point of ruler and mouse coordinates, not the page. The origin is held in whole
// page units, and the overlay gets it in tenths.
void TLayoutWindow::SetOriginX(int32_t Value)
{
    FOriginX = Value;
    FPreview->SetOverlayOrigin({FOriginX * 10, FOriginY * 10});
    UpdateRulers();
}

void TLayoutWindow::SetOriginY(int32_t Value)
{
    FOriginY = Value;
    FPreview->SetOverlayOrigin({FOriginX * 10, FOriginY * 10});
    UpdateRulers();
}

// A label takes the label box's width plus 13 pixels of the vertical ruler (its edges and the
// long ticks) and its height plus 12 of the horizontal one: rulers grow where the font needs it.
// Labels are centimetres, two digits on every sheet.
int32_t TLayoutWindow::ShownRulerWidth() const
{
    return std::max(FRulerWidth, QFontMetrics(font()).horizontalAdvance(QStringLiteral("00")) + 13);
}

int32_t TLayoutWindow::ShownRulerHeight() const
{
    return std::max(FRulerHeight, QFontMetrics(font()).height() + 12);
}

// The rulers' thickness depends on the label font, so a new font needs a full layout and not just
// a repaint.
void TLayoutWindow::changeEvent(QEvent *Event)
{
    QWidget::changeEvent(Event);
    if (Event->type() == QEvent::FontChange)
        Arrange();
}

void TLayoutWindow::SetShowRuler(bool Value)
{
    if (Value == FShowRuler)
        return;
    FShowRuler = Value;
    Arrange();
}

// The limits hold for the requested width; ShownRulerWidth may still widen the ruler for a large
// font.
void TLayoutWindow::SetRulerWidth(int32_t Value)
{
    Value = std::clamp(Value, 12, 64);
    if (Value == FRulerWidth)
        return;
    FRulerWidth = Value;
    Arrange();
}

void TLayoutWindow::SetRulerHeight(int32_t Value)
{
    Value = std::clamp(Value, 12, 64);
    if (Value == FRulerHeight)
        return;
    FRulerHeight = Value;
    Arrange();
}

// Arrange keeps the strip of the bars in either state, so no new layout is needed and the page
// stays in place.
void TLayoutWindow::SetShowScrollBars(bool Value)
{
    FShowScrollBars = Value;
    FHorzScrollBar->setVisible(Value);
    FVertScrollBar->setVisible(Value);
}

void TLayoutWindow::SetBevelInner(TBevelCut Value)
{
    if (Value == FBevelInner)
        return;
    FBevelInner = Value;
    Arrange();
}

void TLayoutWindow::SetBevelOuter(TBevelCut Value)
{
    if (Value == FBevelOuter)
        return;
    FBevelOuter = Value;
    Arrange();
}

void TLayoutWindow::SetBevelWidth(int32_t Value)
{
    Value = std::max(1, Value);
    if (Value == FBevelWidth)
        return;
    FBevelWidth = Value;
    Arrange();
}

void TLayoutWindow::SetBorderWidth(int32_t Value)
{
    Value = std::max(0, Value);
    if (Value == FBorderWidth)
        return;
    FBorderWidth = Value;
    Arrange();
}

// The text is drawn in the corner and does not affect any size, so a repaint is enough.
void TLayoutWindow::SetUnitText(const QString &Value)
{
    if (Value == FUnitText)
        return;
    FUnitText = Value;
    update();
}

void TLayoutWindow::SetCentered(bool Value)
{
    FPreview->SetCentered(Value);
    update();
}

void TLayoutWindow::SetPrinterPage(bool Value)
{
    FPreview->SetPrinterPage(Value);
    UpdateScrollBars();
    update();
}

// Turns page units into preview pixels. With a scale of 4, a zoom of 150 and an offset of 20, X =
// 10 gives 60 - 20 = 40. Rounding comes before the offset is taken off, so the distance between
// two results does not change with scrolling.
int32_t TLayoutWindow::PxX(double X) const
{
    return RoundHalfEven(X * FPreview->ScaleX() * FZoom / 100.0) - FPreview->OffsetH();
}

int32_t TLayoutWindow::PxY(double Y) const
{
    return RoundHalfEven(Y * FPreview->ScaleY() * FZoom / 100.0) - FPreview->OffsetV();
}

// X and Y count PrintScale parts of a page unit: with a scale of 10, X = 1050 is unit 105. INT_MAX
// in both positions means that no marker is shown, which is also the result off the page or with a
// scale of zero.
void TLayoutWindow::MouseMarkers(int32_t X, int32_t Y)
{
    if (!FShowRuler)
        return;
    const int32_t scale = FPreview->PrintScale();
    const int32_t oldX = FOldMousePosX, oldY = FOldMousePosY;
    if (scale > 0 && X >= 0 && X <= FPreview->PrintWidth() * scale && Y >= 0 &&
        Y <= FPreview->PrintHeight() * scale) {
        const TRect &sheet = FPreview->SheetRect();
        // A positive sheet edge is the free space before a page smaller than the preview. A
        // negative one is raised to 0, because PxX already takes off the scroll offset.
        FOldMousePosX = PxX(double(X) / scale) + FClientRect.Left + std::max(0, sheet.Left);
        FOldMousePosY = PxY(double(Y) / scale) + FClientRect.Top + std::max(0, sheet.Top);
        // Held so that leaving the page is reported and the markers go.
        FPreview->SetMouseCapture(true);
    } else {
        FOldMousePosX = FOldMousePosY = INT_MAX;
    }
    // Repaints the rulers just when a marker has moved to another pixel, since mouse moves arrive
    // far more often than that.
    if (oldX != FOldMousePosX || oldY != FOldMousePosY)
        UpdateRulers();
}

void TLayoutWindow::ForgetMarkers()
{
    // Without a marker there is nothing to wipe out, so a repeated leave costs no repaint.
    if (FOldMousePosX == INT_MAX && FOldMousePosY == INT_MAX)
        return;
    FOldMousePosX = FOldMousePosY = INT_MAX;
    UpdateRulers();
}

void TLayoutWindow::UpdateRulers()
{
    if (!FShowRuler)
        return;
    update(ToQRect(FHRulerRect).adjusted(-5, 0, 0, 0));
    update(ToQRect(FVRulerRect));
}

// Picks tick and label distances in page units from the pixels they would take, so that labels do
// not run together. The distances use PxX and thus follow the zoom.
TLayoutWindow::TRulerSteps TLayoutWindow::HorzSteps() const
{
    const QFontMetrics metrics(font());
    const int32_t w5 = metrics.horizontalAdvance(QStringLiteral("00000"));
    const int32_t w3 = metrics.horizontalAdvance(QStringLiteral("000"));
    TRulerSteps s;
    // Fine steps serve small pages, or a zoom at which 20 units hold five digits. If three digits
    // need 21 pixels and 10 units take 15, labels stand every 20 units, which take 30.
    if (FPreview->PrintWidth() <= 500 || PxX(30) - PxX(10) >= w5) {
        s = {1, 5, 10, 10};
        if (PxX(20) - PxX(10) < w3)
            s.Label = PxX(30) - PxX(10) >= w3 ? 20 : 50;
    } else {
        s = {10, 50, 100, 200};
        if (PxX(200) - PxX(100) >= w5) {
            // Labels go every 50 units once five digits fit in that space. Major has to drop with
            // Label, because a label is drawn just where both steps match.
            if (PxX(100) - PxX(50) < w5)
                s.Label = 100;
            else
                s.Label = s.Major = 50;
        }
    }
    return s;
}

// Same choice as HorzSteps, but labels are stacked here, so the height of one line plus 4 pixels
// decides instead of the text width.
TLayoutWindow::TRulerSteps TLayoutWindow::VertSteps() const
{
    const QFontMetrics metrics(font());
    const int32_t t = metrics.boundingRect(QStringLiteral("X")).height() + 4;
    TRulerSteps s;
    if (FPreview->PrintHeight() <= 500 || PxY(30) - PxY(10) >= t) {
        s = {1, 5, 10, 10};
        if (PxY(20) - PxY(10) < t)
            s.Label = PxY(30) - PxY(10) >= t ? 20 : 50;
    } else {
        s = {10, 50, 100, PxY(200) - PxY(100) < t ? 200 : 100};
    }
    return s;
}

void TLayoutWindow::paintEvent(QPaintEvent *)
{
    // Brings the ranges up to date with the preview's present page before the widget is drawn.
    UpdateScrollBars();
    QPainter painter(this);
    // Has to come first, as it fills the entire widget and would cover the rulers.
    PaintFrame(painter);
    if (!FShowRuler)
        return;
    painter.setFont(font());
    painter.setPen(QColor(0, 0, 0));
    painter.drawText(QRect(FVRulerRect.Left + 1, FHRulerRect.Top + 1, ShownRulerWidth(), ShownRulerHeight()),
                     Qt::AlignLeft | Qt::AlignTop, FUnitText);
    PaintHRuler(painter);
    PaintVRuler(painter);
    // Comes last because the markers invert what is already drawn beneath them.
    PaintMarkers(painter);
}

// Each bevel is a set of nested one-pixel frames, and the rectangle shrinks by one per round.
// Light above and dark below looks raised; the swap looks lowered.
void TLayoutWindow::PaintFrame(QPainter &Painter)
{
    Painter.fillRect(rect(), palette().color(QPalette::Button));
    const QColor light = palette().color(QPalette::Light), dark = palette().color(QPalette::Dark);
    const auto bevel = [&](QRect R, TBevelCut Cut) {
        if (Cut == bvNone)
            return;
        const QColor topLeft = Cut == bvRaised ? light : dark;
        const QColor bottomRight = Cut == bvRaised ? dark : light;
        for (int32_t i = 0; i < FBevelWidth; ++i) {
            Painter.setPen(topLeft);
            Painter.drawLine(R.left(), R.top(), R.right(), R.top());
            Painter.drawLine(R.left(), R.top(), R.left(), R.bottom());
            Painter.setPen(bottomRight);
            Painter.drawLine(R.left(), R.bottom(), R.right(), R.bottom());
            Painter.drawLine(R.right(), R.top(), R.right(), R.bottom());
            R.adjust(1, 1, -1, -1);
        }
    };
    bevel(rect().adjusted(FBorderWidth, FBorderWidth, -FBorderWidth, -FBorderWidth), FBevelOuter);
    // Starts one bevel width outside FClientRect, so the innermost line ends right at its edge, in
    // the room Arrange set aside.
    bevel(ToQRect(FClientRect).adjusted(-FBevelWidth, -FBevelWidth, FBevelWidth, FBevelWidth), FBevelInner);
}

// Walks the page in minor steps and draws ticks and centimetre labels, clipped to the ruler.
void TLayoutWindow::PaintHRuler(QPainter &Painter)
{
    Painter.save();
    const QRect ruler = ToQRect(FHRulerRect).adjusted(-5, 0, 0, 0);
    Painter.setClipRect(ruler);
    const TRulerSteps s = HorzSteps();
    // When minor ticks would stand less than 4 pixels apart they are left out, and the medium
    // ticks shrink to 3 pixels to take their place.
    const int32_t minorWidth = PxX(s.Minor) - PxX(0);
    // The extra pixel is the gap between FClientRect and the preview that Arrange leaves.
    const int32_t base = FClientRect.Left + 1 + std::max(0, FPreview->SheetRect().Left);
    const int32_t edge = FHRulerRect.Bottom - 2;
    // v is the value shown, v + FOriginX the place on the page. With an origin of 50 on a page 210
    // wide, v runs from -50 to 160 and zero stands 50 units in.
    for (int32_t v = -FOriginX; v <= FPreview->PrintWidth() - FOriginX; v += s.Minor) {
        const int32_t x = PxX(v + FOriginX) + base;
        // Pixel positions grow with v, so nothing further on can be visible. Ticks before the
        // ruler's start are left to the clipping.
        if (x > FHRulerRect.Right)
            break;
        int32_t length = 0;
        if (MultipleOf(v, s.Major))
            length = 6;
        else if (MultipleOf(v, s.Medium))
            length = minorWidth < 4 ? 3 : 6;
        else if (minorWidth > 3)
            length = 3;
        if (length > 0)
            Painter.drawLine(x, edge - length, x, edge - 1);
        if (MultipleOf(v, s.Major) && MultipleOf(v, s.Label)) {
            const QString text = QString::number(v / 10);
            const QRect box = HRulerLabelBox(x, text);
            // Tests the whole box and not just the tick, so a label whose tick has scrolled out
            // still shows its visible part.
            if (box.intersects(ruler))
                Painter.drawText(box, Qt::AlignCenter, text);
        }
    }
    Painter.restore();
}

// The counterpart of PaintHRuler down the page, with the same tick rules. Its labels are
// right-aligned beside the ticks, so their box needs no text width.
void TLayoutWindow::PaintVRuler(QPainter &Painter)
{
    Painter.save();
    const QRect ruler = ToQRect(FVRulerRect);
    Painter.setClipRect(ruler);
    const TRulerSteps s = VertSteps();
    const int32_t minorHeight = PxY(s.Minor) - PxY(0);
    const int32_t base = FClientRect.Top + 1 + std::max(0, FPreview->SheetRect().Top);
    const int32_t edge = FVRulerRect.Right - 2;
    for (int32_t v = -FOriginY; v <= FPreview->PrintHeight() - FOriginY; v += s.Minor) {
        const int32_t y = PxY(v + FOriginY) + base;
        if (y > FVRulerRect.Bottom)
            break;
        int32_t length = 0;
        if (MultipleOf(v, s.Major))
            length = 6;
        else if (MultipleOf(v, s.Medium))
            length = minorHeight < 4 ? 3 : 6;
        else if (minorHeight > 3)
            length = 3;
        if (length > 0)
            Painter.drawLine(edge - length, y, edge - 1, y);
        if (MultipleOf(v, s.Major) && MultipleOf(v, s.Label)) {
            Painter.drawText(VRulerLabelBox(y), Qt::AlignRight | Qt::AlignVCenter, QString::number(v / 10));
        }
    }
    Painter.restore();
}

// Centred on the tick, with one free pixel row above the long ticks. At the height
// ShownRulerHeight asks for at least, the box begins exactly at the ruler's top.
QRect TLayoutWindow::HRulerLabelBox(int32_t X, const QString &Text) const
{
    const QFontMetrics metrics(font());
    const int32_t w = metrics.horizontalAdvance(Text);
    return {X - w / 2, FHRulerRect.Bottom - 9 - metrics.height(), w, metrics.height()};
}

QRect TLayoutWindow::VRulerLabelBox(int32_t Y) const
{
    const QFontMetrics metrics(font());
    // Ends 2 pixels left of the long ticks, which end 2 pixels before the edge.
    const int32_t right = FVRulerRect.Right - 2 - 6 - 2;
    return {FVRulerRect.Left, Y - metrics.height() / 2, right - FVRulerRect.Left, metrics.height()};
}

// Draws one dotted line across each ruler at the last mouse position.
void TLayoutWindow::PaintMarkers(QPainter &Painter)
{
    if (FOldMousePosX == INT_MAX)
        return;
    Painter.save();
    // Inverting keeps the marker visible over ticks and labels alike.
    Painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    QPen pen(Qt::black);
    pen.setStyle(Qt::DotLine);
    Painter.setPen(pen);
    // The stored positions lack the one-pixel gap that the tick base includes; adding it here puts
    // the marker on the tick of the same page position.
    const int32_t x = FOldMousePosX + 1, y = FOldMousePosY + 1;
    // A marker outside the ruler's range is skipped. The line ends at Bottom - 1 because drawLine
    // includes its end point.
    if (x >= FHRulerRect.Left && x < FHRulerRect.Right)
        Painter.drawLine(x, FHRulerRect.Top, x, FHRulerRect.Bottom - 1);
    if (y >= FVRulerRect.Top && y < FVRulerRect.Bottom)
        Painter.drawLine(FVRulerRect.Left, y, FVRulerRect.Right - 1, y);
    Painter.restore();
}
