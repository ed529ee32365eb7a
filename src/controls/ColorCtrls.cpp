/*
 * Two colour pickers: a hue ring around a saturation/value triangle, and a one-channel slider. The
 * shared base keeps one colour in three forms, packed ARGB, HSV fields and RGB bytes, and its
 * setters change one form, derive the others and call UpdateView. That drops cached bitmaps and
 * asks for a repaint, and the paint handler rebuilds what is missing, background first, then the
 * buffer with the markers. Mouse events go from the inner paint box to its owner, which turns the
 * position into a setter call or new HSV fields and then reports the change.
 */
#include "ColorCtrls.h"

#include "BlendFill.h"
#include "ControlColors.h"
#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "MyGDIPOBJ.h"
#include "ScreenCursors.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double DegToRad = std::numbers::pi / 180.0;

// With y pointing down, positive degrees turn clockwise on screen: (1, 0) turned by 90 about (0,
// 0) becomes (0, 1), which lies below the centre.
TGPPointF RotatePoint(TGPPointF P, TGPPointF Center, double Degrees)
{
    const double a = Degrees * DegToRad;
    const double dx = P.X - Center.X;
    const double dy = P.Y - Center.Y;
    return {static_cast<float>(Center.X + dx * std::cos(a) - dy * std::sin(a)),
            static_cast<float>(Center.Y + dx * std::sin(a) + dy * std::cos(a))};
}

// Angle of P seen from Center in degrees, y downwards.
double AngleOf(TGPPointF P, TGPPointF Center)
{
    const double dx = P.X - Center.X;
    const double dy = P.Y - Center.Y;
    // The centre itself counts as straight up, -90, where atan2 would give 0.
    if (dx == 0)
        return dy <= 0 ? -90.0 : 90.0;
    return std::atan2(dy, dx) / DegToRad;
}

// Where the lines through A1-A2 and B1-B2 cross; with OnSegments both segments must hold it.
bool Intersect(TGPPointF A1, TGPPointF A2, TGPPointF B1, TGPPointF B2, bool OnSegments, TGPPointF &Result)
{
    // Solves A1 + t * r = B1 + u * s with cross products. For A (0,0)-(2,0) and B (1,-1)-(1,1), d
    // is 4 and both t and u are 0.5, so the lines cross at (1, 0).
    const double rx = A2.X - A1.X, ry = A2.Y - A1.Y;
    const double sx = B2.X - B1.X, sy = B2.Y - B1.Y;
    const double d = rx * sy - ry * sx;
    // Parallel lines, or a line whose two points coincide, have no single crossing; Result is then
    // left untouched.
    if (std::abs(d) < 1e-9)
        return false;
    const double t = ((B1.X - A1.X) * sy - (B1.Y - A1.Y) * sx) / d;
    const double u = ((B1.X - A1.X) * ry - (B1.Y - A1.Y) * rx) / d;
    // Lets a crossing at the very end of a segment count even when rounding puts it a hair
    // outside.
    constexpr double eps = 1e-6;
    if (OnSegments && (t < -eps || t > 1 + eps || u < -eps || u > 1 + eps))
        return false;
    Result = {static_cast<float>(A1.X + t * rx), static_cast<float>(A1.Y + t * ry)};
    return true;
}

// The inner clamp runs before the rounding so that a huge quotient cannot overflow the integer;
// 130 becomes 100, -5 becomes 0, and a NaN or infinite quotient gives 0.
uint8_t ClampPercent(double V)
{
    if (!std::isfinite(V))
        return 0;
    return static_cast<uint8_t>(std::clamp(RoundHalfEven(std::clamp(V, -1000.0, 1000.0)), 0, 100));
}

ARGB OpaqueRGB(uint8_t R, uint8_t G, uint8_t B)
{
    return 0xFF000000u | (uint32_t(R) << 16) | (uint32_t(G) << 8) | B;
}

} // namespace

// A pressed button keeps the mouse with the box until release (Qt's implicit grab), which is all
// the capture the drags need.
TColorPaintBox::TColorPaintBox(TColorControl *Owner) : QWidget(Owner), FOwner(Owner)
{
    // The paint handlers draw a bitmap of the box's full size, so Qt need not clear the background
    // first. A handler that left pixels undrawn would break this promise.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TColorPaintBox::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    FOwner->PaintBoxPaint(p);
}

void TColorPaintBox::mousePressEvent(QMouseEvent *Event)
{
    FOwner->PaintBoxMouseDown(Event);
}

void TColorPaintBox::mouseMoveEvent(QMouseEvent *Event)
{
    FOwner->PaintBoxMouseMove(Event);
}

void TColorPaintBox::mouseReleaseEvent(QMouseEvent *Event)
{
    FOwner->PaintBoxMouseUp(Event);
}

TColorControl::TColorControl(QWidget *Parent) : TZovPanel(Parent), FPaintBox(new TColorPaintBox(this))
{
    resize(200, 200);
    // A hidden widget gets its resize event only when it is shown, so the box is placed here by
    // hand.
    PlacePaintBox();
}

TColorControl::~TColorControl() = default;

void TColorControl::PlacePaintBox()
{
    FPaintBox->setGeometry(AdjustedClientRect());
}

void TColorControl::resizeEvent(QResizeEvent *Event)
{
    TZovPanel::resizeEvent(Event);
    // The box must have its new size before the bitmaps go, because the circle's FreeBitmaps
    // derives its geometry from that size.
    PlacePaintBox();
    FreeBitmaps();
}

void TColorControl::FreeBitmaps()
{
    FBmpBuffer.reset();
}

// Each cast keeps the low 8 bits, so 0xFF336699 splits into 0x33, 0x66 and 0x99; the alpha byte is
// dropped.
void TColorControl::ChannelsFromColor()
{
    FRed = static_cast<uint8_t>(FGPColor >> 16);
    FGreen = static_cast<uint8_t>(FGPColor >> 8);
    FBlue = static_cast<uint8_t>(FGPColor);
}

void TColorControl::ColorFromHSV()
{
    // FValue may exceed 100, as the brightness scale runs to 200, but the conversion gets at most
    // 100. The HSV fields stay as set and are not read back from the colour, since a grey or black
    // holds no hue to recover.
    FGPColor = HSVToGpColor(FHue, FSaturation, std::min<uint8_t>(FValue, 100));
    ChannelsFromColor();
    UpdateView();
}

// Takes V with its alpha as given, unlike the single-channel setters, which force the colour
// opaque. OnColorChanged is not called.
void TColorControl::SetGPColor(ARGB V)
{
    if (V == FGPColor)
        return;
    FGPColor = V;
    GpColorToHSV(V, FHue, FSaturation, FValue);
    ChannelsFromColor();
    UpdateView();
}

// In C++ the remainder of a negative number is negative: -750 % 360 is -30, and adding 360 makes
// it 330. A full turn of 360 becomes 0.
void TColorControl::SetHue(int32_t V)
{
    // Any whole number lands in 0..359, also below -360.
    const int32_t h = ((V % 360) + 360) % 360;
    if (h == FHue)
        return;
    FHue = h;
    ColorFromHSV();
}

void TColorControl::SetSaturation(int32_t V)
{
    // Clamping comes before the cast, because a byte would wrap: 300 would turn into 44 instead of
    // 100.
    const auto s = static_cast<uint8_t>(std::clamp(V, 0, 100));
    if (s == FSaturation)
        return;
    FSaturation = s;
    ColorFromHSV();
}

void TColorControl::SetValue(int32_t V)
{
    const auto v = static_cast<uint8_t>(std::clamp(V, 0, GetMaxValue()));
    if (v == FValue)
        return;
    FValue = v;
    ColorFromHSV();
}

// The new colour is put together from all three channel bytes, so the other two must already match
// FGPColor; that is why the other setters run ChannelsFromColor. HSV is then derived afresh from
// the result. Green and blue work the same way.
void TColorControl::SetRed(uint8_t V)
{
    if (V == FRed)
        return;
    FRed = V;
    FGPColor = OpaqueRGB(FRed, FGreen, FBlue);
    GpColorToHSV(FGPColor, FHue, FSaturation, FValue);
    UpdateView();
}

void TColorControl::SetGreen(uint8_t V)
{
    if (V == FGreen)
        return;
    FGreen = V;
    FGPColor = OpaqueRGB(FRed, FGreen, FBlue);
    GpColorToHSV(FGPColor, FHue, FSaturation, FValue);
    UpdateView();
}

void TColorControl::SetBlue(uint8_t V)
{
    if (V == FBlue)
        return;
    FBlue = V;
    FGPColor = OpaqueRGB(FRed, FGreen, FBlue);
    GpColorToHSV(FGPColor, FHue, FSaturation, FValue);
    UpdateView();
}

// The setters do not call this; the mouse picks do, after the new colour is in place. A handler
// can therefore set another control's colour without starting a chain of notifications.
void TColorControl::DoColorChanged()
{
    if (OnColorChanged)
        OnColorChanged(this);
}

// --- circle -------------------------------------------------------------------------------------

TColorCircle::TColorCircle(QWidget *Parent)
    : TColorControl(Parent), FCirclePath(std::make_unique<TGPGraphicsPath>(FillModeAlternate)),
      FTrianglePath(std::make_unique<TGPGraphicsPath>(FillModeAlternate))
{
    SetClientIndent(4);
    // The base constructor placed the box before this indent was set, so it is placed again, and
    // the geometry is then taken from its final size.
    PlacePaintBox();
    UpdateGeometry();
}

TColorCircle::~TColorCircle() = default;

void TColorCircle::FreeBitmaps()
{
    TColorControl::FreeBitmaps();
    FBmpCircle.reset();
    // Recomputed at once rather than at the next paint, so that mouse hits on the ring are tested
    // against the new size.
    UpdateGeometry();
}

bool TColorCircle::HasTriangle() const
{
    // Below about 51 pixels the ring eats the whole circle: there is nothing to pick from.
    return FInnenRadius >= 0.5f;
}

void TColorCircle::UpdateGeometry()
{
    const float w = static_cast<float>(FPaintBox->width());
    const float h = static_cast<float>(FPaintBox->height());
    const TGPRectF e{10, 10, w - 20, h - 20};
    FCirclePath->Reset();
    // The ring is 15 pixels wide and sits 10 pixels inside the box. A box 200 wide gives an
    // ellipse of 180 and an inner radius of 75. The path uses alternate fill, so the second, inner
    // ellipse cuts a hole, and IsVisible is false inside it.
    FInnenRadius = (e.Width - 30) / 2;
    FCenter = {e.X + e.Width / 2, e.Y + e.Height / 2};
    if (e.Width > 0 && e.Height > 0) {
        FCirclePath->AddEllipse(e);
        if (e.Width > 30 && e.Height > 30)
            FCirclePath->AddEllipse(TGPRectF{e.X + 15, e.Y + 15, e.Width - 30, e.Height - 30});
    }
    UpdateTrianglePos();
}

// Corners of the triangle as it stands at hue 0: H the pure colour on the right, W white at the
// lower left, K black at the upper left. Positions are worked out in this unturned frame, and the
// hue's rotation is applied only when drawing or undone when picking.
void TColorCircle::Vertices(TGPPointF &H, TGPPointF &W, TGPPointF &K) const
{
    H = {FCenter.X + FInnenRadius, FCenter.Y};
    W = RotatePoint(H, FCenter, 120);
    K = RotatePoint(H, FCenter, -120);
}

void TColorCircle::BuildCircleBitmap()
{
    const int w = FPaintBox->width(), h = FPaintBox->height();
    FBmpCircle = std::make_unique<TGPBitmap>(w, h, PixelFormat32bppARGB);
    TGPGraphics g(FBmpCircle.get());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.Clear(0xFFFFFFFF);
    UpdateGeometry();
    if (FInnenRadius <= 0)
        return;
    TGPPointF points[12];
    ARGB colors[12];
    // The gradient's twelve-sided polygon must enclose the ring. Its edges come as close as
    // cos(15°), about 0.966 of the corner radius, and 1.05 * 0.966 is about 1.014, so they stay
    // just outside the ring's outer edge.
    const double r = 1.05 * (FInnenRadius + 15);
    for (int k = 0; k < 12; ++k) {
        // The minus makes hue grow anticlockwise on screen, with 90 at the top. The mouse handlers
        // negate AngleOf to match, so both signs must change together.
        const double a = -30.0 * k * DegToRad;
        points[k] = {static_cast<float>(FCenter.X + r * std::cos(a)),
                     static_cast<float>(FCenter.Y + r * std::sin(a))};
        colors[k] = HSVToGpColor(30 * k, 100, 100);
    }
    TGPPathGradientBrush brush(points, 12, WrapModeClamp);
    INT count = 12;
    brush.SetSurroundColors(colors, count);
    brush.SetCenterColor(ARGB(0xFFFFFFFF));
    g.FillPath(&brush, FCirclePath.get());
}

void TColorCircle::DrawTriangle(TGPGraphics &G)
{
    const TGPPointF p{FCenter.X + FInnenRadius, FCenter.Y};
    const TGPPointF pts[3] = {RotatePoint(p, FCenter, -FHue), RotatePoint(p, FCenter, 120 - FHue),
                              RotatePoint(p, FCenter, -FHue - 120)};
    // The mouse handlers test hits against this path, so the triangle takes clicks only once it
    // has been drawn, and at the hue it was last drawn with.
    FTrianglePath->Reset();
    FTrianglePath->AddPolygon(pts, 3);
    const ARGB pure = HSVToGpColor(FHue, 100, 100);
    TGPPathGradientBrush brush(pts, 3, WrapModeClamp);
    const ARGB colors[3] = {pure, 0xFFFFFFFF, 0xFF000000};
    INT count = 3;
    brush.SetSurroundColors(colors, count);
    // Moving the gradient's centre from the middle to the black corner makes the colours run from
    // black there to the edge between the pure colour and white.
    brush.SetCenterPoint(pts[2]);
    brush.SetCenterColor(ARGB(0xFF000000));
    G.FillPath(&brush, FTrianglePath.get());
    TGPPen *pen = GPPen();
    pen->SetWidth(3);
    pen->SetDashStyle(DashStyleSolid);
    pen->SetColor(ColorLuminance(pure) <= 128 ? 0xFFFFFFFF : 0xFF000000);
    // Together with the first corner this gives a line straight across the ring at the current
    // hue, in white or black, whichever stands out from the pure colour.
    const TGPPointF outer = RotatePoint({FCenter.X + FInnenRadius + 15, FCenter.Y}, FCenter, -FHue);
    G.DrawLine(pen, pts[0], outer);
}

void TColorCircle::DrawMarker(TGPGraphics &G)
{
    TGPSolidBrush brush(ColorLuminance(FGPColor) <= 128 ? 0xFFFFFFFF : 0xFF000000);
    // Two nested circles under alternate fill leave a ring 3 pixels thick, so the picked colour
    // stays visible in its middle.
    TGPGraphicsPath path(FillModeAlternate);
    path.AddEllipse(FTrianglePos.X - 6, FTrianglePos.Y - 6, 12.0f, 12.0f);
    path.AddEllipse(FTrianglePos.X - 3, FTrianglePos.Y - 3, 6.0f, 6.0f);
    TGraphicsStateGuard guard(G);
    // FTrianglePos is stored in the unturned frame. The transforms act on a point in reverse
    // order: the centre moves to the origin, the hue's turn is applied, and the centre moves back.
    G.TranslateTransform(FCenter.X, FCenter.Y);
    G.RotateTransform(static_cast<REAL>(-FHue));
    G.TranslateTransform(-FCenter.X, -FCenter.Y);
    G.FillPath(&brush, &path);
}

void TColorCircle::BuildBuffer()
{
    const int w = FPaintBox->width(), h = FPaintBox->height();
    FBmpBuffer = std::make_unique<TGPBitmap>(w, h, PixelFormat32bppARGB);
    TGPGraphics g(FBmpBuffer.get());
    g.SetSmoothingMode(SmoothingModeHighQuality);
    g.SetTextRenderingHint(TextRenderingHintAntiAlias);
    g.DrawImage(FBmpCircle.get(), 0.0f, 0.0f);
    if (!HasTriangle())
        return;
    DrawTriangle(g);
    DrawMarker(g);
}

// The inverse of PickFromTriangle. Value is the distance from the black corner towards the
// white-pure edge, saturation the angle at the black corner, 0 along the white side and 60 degrees
// along the pure side. Saturation 50 with value 50 lies halfway from the black corner to the
// middle of the opposite edge.
void TColorCircle::UpdateTrianglePos()
{
    TGPPointF h, w, k;
    Vertices(h, w, k);
    if (FSaturation == 100 && FValue >= 100) {
        FTrianglePos = h;
        return;
    }
    // At value 0 the points b and c below both fall on the black corner and leave no line to
    // intersect.
    if (FValue == 0) {
        FTrianglePos = k;
        return;
    }
    const float v = std::min<uint8_t>(FValue, 100) / 100.0f;
    const TGPPointF b{k.X + v * (w.X - k.X), k.Y + v * (w.Y - k.Y)};
    // Turning b by -60 about k carries it from the white side to the pure side, so b-c is the line
    // of equal value, parallel to the white-pure edge.
    const TGPPointF c = RotatePoint(b, k, -60);
    if (FSaturation == 100) {
        FTrianglePos = c;
        return;
    }
    // The ray from k through a holds the points of equal saturation; where it meets b-c is the
    // marker. Without a crossing the old position stays.
    const TGPPointF a = RotatePoint(w, k, -(FSaturation / 100.0 * 60));
    TGPPointF x;
    if (Intersect(k, a, b, c, true, x))
        FTrianglePos = x;
}

void TColorCircle::PickFromTriangle(float X, float Y)
{
    if (!HasTriangle())
        return;
    // Undoes the triangle's rotation, so that the click can be measured against the unturned
    // corners.
    const TGPPointF q = RotatePoint({X, Y}, FCenter, FHue);
    TGPPointF h, w, k;
    Vertices(h, w, k);
    uint8_t s = 0, v = 0;
    // A click on the vertical black-white side has saturation 0 and is handled apart, as is the
    // black corner itself, which has no angle to measure.
    if (q.X != k.X) {
        // A second point on the line through q parallel to the white-pure edge. Where that line
        // meets the black-white side, f, its share of the side's height is the value.
        const TGPPointF r0 = RotatePoint({q.X - 2 * FInnenRadius, q.Y}, q, -30);
        TGPPointF f;
        // The lines always cross (the second runs at 60 degrees to the first); outside the
        // triangle the values are clamped instead of wrapping round in a byte.
        if (!Intersect(k, w, r0, q, false, f))
            return;
        v = ClampPercent((f.Y - k.Y) / (w.Y - k.Y) * 100);
        // Seen from k, white lies at 90 degrees and the pure colour at 30, so a click at 60
        // degrees gives (90 - 60) / 60, a saturation of 50.
        s = ClampPercent((90 - AngleOf(q, k)) / 60 * 100);
    } else if (q.Y != k.Y) {
        s = 0;
        v = ClampPercent((q.Y - k.Y) / (w.Y - k.Y) * 100);
    } else {
        v = 0;
        s = 100;
    }
    // Both fields are written directly so that the colour is computed once from the new pair, not
    // from one new and one old value.
    FSaturation = s;
    FValue = v;
    ColorFromHSV();
    DoColorChanged();
}

void TColorCircle::UpdateView()
{
    // The ring does not depend on the chosen colour, so FBmpCircle is kept and only the buffer
    // with triangle and marker is rebuilt.
    FBmpBuffer.reset();
    UpdateTrianglePos();
    FPaintBox->update();
}

void TColorCircle::PaintBoxMouseDown(QMouseEvent *Event)
{
    const QPointF p = Event->position();
    if (Event->button() == Qt::LeftButton && HasTriangle()) {
        if (FCirclePath->IsVisible(static_cast<REAL>(p.x()), static_cast<REAL>(p.y()))) {
            FMouseInCircle = true;
            FPaintBox->setCursor(ScreenCursor(crEditCross));
            // A click straight below the centre has angle 90 and asks for hue -90, which SetHue
            // folds to 270.
            SetHue(RoundHalfEven(-AngleOf({float(p.x()), float(p.y())}, FCenter)));
            DoColorChanged();
        } else if (FTrianglePath->IsVisible(static_cast<REAL>(p.x()), static_cast<REAL>(p.y()))) {
            FMouseInTriangle = true;
            FPaintBox->setCursor(ScreenCursor(crEditCross));
            PickFromTriangle(float(p.x()), float(p.y()));
        }
    }
    if (OnMouseDown)
        OnMouseDown(Event);
}

void TColorCircle::PaintBoxMouseMove(QMouseEvent *Event)
{
    const QPointF p = Event->position();
    // A ring drag goes on wherever the mouse moves, since only the angle counts. A triangle drag
    // ignores positions outside the triangle and resumes when the mouse comes back in.
    if (FMouseInCircle) {
        SetHue(RoundHalfEven(-AngleOf({float(p.x()), float(p.y())}, FCenter)));
        DoColorChanged();
    } else if (FMouseInTriangle &&
               FTrianglePath->IsVisible(static_cast<REAL>(p.x()), static_cast<REAL>(p.y()))) {
        PickFromTriangle(float(p.x()), float(p.y()));
    }
    if (OnMouseMove)
        OnMouseMove(Event);
}

void TColorCircle::PaintBoxMouseUp(QMouseEvent *Event)
{
    FMouseInCircle = false;
    FMouseInTriangle = false;
    FPaintBox->unsetCursor();
    if (OnMouseUp)
        OnMouseUp(Event);
}

void TColorCircle::PaintBoxPaint(QPainter &Canvas)
{
    if (FPaintBox->width() <= 0 || FPaintBox->height() <= 0)
        return;
    // The ring comes first because BuildBuffer copies it into the buffer.
    if (!FBmpCircle)
        BuildCircleBitmap();
    if (!FBmpBuffer)
        BuildBuffer();
    TGPGraphics g(Canvas.device(), &Canvas);
    g.DrawImage(FBmpBuffer.get(), 0.0f, 0.0f);
}

// --- slider -------------------------------------------------------------------------------------

TColorSlider::TColorSlider(QWidget *Parent) : TColorControl(Parent)
{
    SetBevelOuter(bvNone);
    SetClientIndent(2);
    resize(200, 24);
    PlacePaintBox();
}

TColorSlider::~TColorSlider() = default;

void TColorSlider::SetSliderType(TColorSliderType V)
{
    if (V == FSliderType)
        return;
    FSliderType = V;
    // Leaving the brightness scale can leave a value above the new limit. Cutting 200 to 100 does
    // not alter the colour, because ColorFromHSV uses no more than 100 anyway.
    if (FValue > GetMaxValue())
        FValue = static_cast<uint8_t>(GetMaxValue());
    UpdateView();
}

void TColorSlider::FreeBitmaps()
{
    TColorControl::FreeBitmaps();
    FBmpColors.reset();
}

// Apart from hue and brightness, a scale runs from its own channel's lowest to its highest setting
// with the other channels held at their current values, so it previews what a pick would give.
void TColorSlider::DrawScale(TGPGraphics &G, const TGPRectF &S)
{
    const uint8_t v100 = std::min<uint8_t>(FValue, 100);
    switch (FSliderType) {
    case cstHue:
        DrawHueGradient(&G, S);
        break;
    case cstSaturation:
        GpBlendFillRect(&G, S, HSVToGpColor(FHue, 0, v100), HSVToGpColor(FHue, 100, v100), bfHorz, false,
                        0.75f, 0.75f);
        break;
    case cstValue:
        GpBlendFillRect(&G, S, HSVToGpColor(FHue, FSaturation, 0), HSVToGpColor(FHue, FSaturation, 100),
                        bfHorz, false, 0.75f, 0.75f);
        break;
    case cstRed:
        GpBlendFillRect(&G, S, OpaqueRGB(0, FGreen, FBlue), OpaqueRGB(255, FGreen, FBlue), bfHorz, false,
                        0.75f, 0.75f);
        break;
    case cstGreen:
        GpBlendFillRect(&G, S, OpaqueRGB(FRed, 0, FBlue), OpaqueRGB(FRed, 255, FBlue), bfHorz, false, 0.75f,
                        0.75f);
        break;
    case cstBlue:
        GpBlendFillRect(&G, S, OpaqueRGB(FRed, FGreen, 0), OpaqueRGB(FRed, FGreen, 255), bfHorz, false, 0.75f,
                        0.75f);
        break;
    case cstBrightness: {
        const TGPRectF wide{S.X, S.Y, S.Width + 1, S.Height};
        TGPLinearGradientBrush brush(wide, 0xFF000000, 0xFFFFFFFF, LinearGradientModeHorizontal);
        // Black, the full colour and white at 0, 0.5 and 1 match values 0, 100 and 200 as PointerX
        // places them. These stops replace the two colours given to the brush's constructor.
        const ARGB colors[3] = {0xFF000000, HSVToGpColor(FHue, FSaturation, 100), 0xFFFFFFFF};
        const REAL positions[3] = {0, 0.5f, 1};
        brush.SetInterpolationColors(colors, positions, 3);
        G.FillRectangle(&brush, wide);
        break;
    }
    }
}

void TColorSlider::BuildColorsBitmap()
{
    FColorsRect = FPaintBox->rect();
    FBmpColors = std::make_unique<TGPBitmap>(FColorsRect.width(), FColorsRect.height(), PixelFormat32bppARGB);
    TGPGraphics g(FBmpColors.get());
    g.SetSmoothingMode(SmoothingModeAntiAlias);
    g.Clear(GpColorFromTColor(Color()));
    // The 4-pixel margin is half the pointer's width, so the pointer is not cut off at either end.
    // PointerX and PickFromX rely on the same margin.
    const TGPRectF s{FColorsRect.left() + 4.0f, FColorsRect.top() + 4.0f, FColorsRect.width() - 8.0f,
                     FColorsRect.height() - 8.0f};
    if (s.Width > 0 && s.Height > 0)
        DrawScale(g, s);
}

float TColorSlider::PointerX() const
{
    double f = 0;
    switch (FSliderType) {
    case cstHue:
        f = FHue / 360.0;
        break;
    case cstSaturation:
        f = FSaturation / 100.0;
        break;
    case cstValue:
        f = FValue / 100.0;
        break;
    case cstRed:
        f = FRed / 255.0;
        break;
    case cstGreen:
        f = FGreen / 255.0;
        break;
    case cstBlue:
        f = FBlue / 255.0;
        break;
    case cstBrightness:
        f = FValue / 200.0;
        break;
    }
    // Until the colours bitmap has been built there is no stored rectangle, and the box's own
    // stands in. In a rectangle 200 wide starting at 0, hue 180 gives 4 + 192 * 0.5 = 100.
    const QRect r = FColorsRect.isNull() ? FPaintBox->rect() : FColorsRect;
    return static_cast<float>(r.left() + 4 + (r.width() - 8) * f);
}

void TColorSlider::BuildBuffer()
{
    FBmpBuffer = std::make_unique<TGPBitmap>(FPaintBox->width(), FPaintBox->height(), PixelFormat32bppARGB);
    TGPGraphics g(FBmpBuffer.get());
    g.SetSmoothingMode(SmoothingModeHighQuality);
    g.DrawImage(FBmpColors.get(), 0.0f, 0.0f);
    const float x = PointerX();
    const float top = static_cast<float>(FColorsRect.top());
    // A triangle hanging from the top edge with its tip at the current position; the tip reaches 2
    // pixels into the scale, which starts 4 pixels down.
    const TGPPointF pts[3] = {{x, top + 6}, {x - 4, top}, {x + 4, top}};
    g.FillPolygon(GPBlackBrush(), pts, 3);
}

// The inverse of PointerX: with a rectangle 200 wide, X = 100 gives d = 96 of 192, half the scale.
// Positions in the margins or beyond are ignored, not pulled to the nearest end. A pick that
// rounds to the current setting returns early, so small moves do not repeat the notification.
void TColorSlider::PickFromX(int X)
{
    const int scale = FColorsRect.width() - 8;
    const int d = X - (FColorsRect.left() + 4);
    // A scale narrower than a pixel has nothing to pick.
    if (scale < 1 || d < 0 || d > scale)
        return;
    const double f = static_cast<double>(d) / scale;
    switch (FSliderType) {
    case cstHue: {
        const int v = RoundHalfEven(f * 360);
        if (v == FHue)
            return;
        SetHue(v);
        break;
    }
    case cstSaturation: {
        const int v = RoundHalfEven(f * 100);
        if (v == FSaturation)
            return;
        SetSaturation(v);
        break;
    }
    case cstValue:
    case cstBrightness: {
        const int v = RoundHalfEven(f * (FSliderType == cstBrightness ? 200 : 100));
        if (v == FValue)
            return;
        SetValue(v);
        break;
    }
    case cstRed:
    case cstGreen:
    case cstBlue: {
        const auto v = static_cast<uint8_t>(RoundHalfEven(f * 255));
        // The reference only picks the byte to compare with; the write goes through the setter so
        // that the packed colour and HSV follow.
        uint8_t &channel = FSliderType == cstRed ? FRed : FSliderType == cstGreen ? FGreen : FBlue;
        if (v == channel)
            return;
        if (FSliderType == cstRed)
            SetRed(v);
        else if (FSliderType == cstGreen)
            SetGreen(v);
        else
            SetBlue(v);
        break;
    }
    }
    DoColorChanged();
}

void TColorSlider::UpdateView()
{
    FBmpBuffer.reset();
    // Unlike the circle's ring, the scale's own colours usually depend on the other channels, so
    // it is dropped along with the buffer.
    FBmpColors.reset();
    FPaintBox->update();
}

void TColorSlider::PaintBoxMouseDown(QMouseEvent *Event)
{
    // Lets a press that arrives before the first paint be tested against a real rectangle.
    if (FColorsRect.isNull())
        FColorsRect = FPaintBox->rect();
    const QPoint p = Event->position().toPoint();
    if (Event->button() == Qt::LeftButton && FColorsRect.contains(p)) {
        FMouseInRect = true;
        PickFromX(p.x());
    }
    if (OnMouseDown)
        OnMouseDown(Event);
}

void TColorSlider::PaintBoxMouseMove(QMouseEvent *Event)
{
    // A drag must start inside the rectangle, but afterwards only x counts, so it goes on with the
    // mouse above or below the slider.
    if (FMouseInRect)
        PickFromX(Event->position().toPoint().x());
    if (OnMouseMove)
        OnMouseMove(Event);
}

void TColorSlider::PaintBoxMouseUp(QMouseEvent *Event)
{
    FMouseInRect = false;
    if (OnMouseUp)
        OnMouseUp(Event);
}

void TColorSlider::PaintBoxPaint(QPainter &Canvas)
{
    if (FPaintBox->width() <= 0 || FPaintBox->height() <= 0)
        return;
    // This step also sets FColorsRect, which BuildBuffer needs to place the pointer, so the order
    // matters.
    if (!FBmpColors)
        BuildColorsBitmap();
    if (!FBmpBuffer)
        BuildBuffer();
    TGPGraphics g(Canvas.device(), &Canvas);
    g.DrawImage(FBmpBuffer.get(), 0.0f, 0.0f);
}
