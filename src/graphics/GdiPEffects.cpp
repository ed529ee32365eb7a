/*
 * Draws outlines, glows, extrusions, shadows and text plates for a path on a GDI+ style graphics
 * object. Soft edges mostly come from painting the same path many times in a weak alpha, so that
 * overlapping passes add up; the soft rotated shadow and the text plate are built in a bitmap and
 * then drawn. The small helpers in front turn float sizes into bounded counts and bitmap sides.
 * GPBrush hands out a brush that several functions recolour, so its colour is set again before it
 * is used.
 */
#include "GdiPEffects.h"
#include "GraphicsStateGuard.h"

#include "Basics.h"
#include "GPBmpStuff.h"
#include "GdiPStuff.h"
#include "GdiPStuffGeometry.h"

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Bitmaps sized from geometry stay below these, so a wild size cannot exhaust memory.
constexpr double MaxEffectBitmapSide = 8192;
// Needed besides the side limit: 8192 x 8192 would be four times this, while 8192 x 2048 just
// meets it.
constexpr double MaxEffectBitmapPixels = 16.0 * 1024 * 1024;
// An extrusion deeper than this would only repaint the same pixels.
constexpr int32_t MaxExtrusionCopies = 10000;

void SetAntiAliased(TGPGraphics *Graphics)
{
    Graphics->SetSmoothingMode(SmoothingModeAntiAlias);
    Graphics->SetInterpolationMode(InterpolationModeHighQualityBicubic);
}

void SetJoins(TGPPen &Pen, bool RoundJoins)
{
    if (RoundJoins) {
        Pen.SetLineJoin(LineJoinRound);
    } else {
        // The limit keeps sharp corners from growing into long spikes.
        Pen.SetMiterLimit(2);
        Pen.SetLineJoin(LineJoinMiterClipped);
    }
}

// Replaces the colour's own alpha and does not scale it; values above 255 are held at 255 so that
// they cannot spill out of the top byte.
ARGB WithAlpha(ARGB Color, uint32_t Alpha)
{
    return (Color & 0x00FFFFFFu) | (std::min<uint32_t>(Alpha, 255) << 24);
}

uint32_t AlphaOf(ARGB Color)
{
    return Color >> 24;
}

// Integer count of a float that may be huge or not a number; 0 for anything not positive.
int32_t SafeCount(double v, int32_t Limit)
{
    // Written as a negation so that a value that is not a number is caught too, as comparisons
    // with it are false.
    if (!(v > 0))
        return 0;
    // The limit is tested before the cast, because converting a double beyond the integer range is
    // undefined.
    return v >= Limit ? Limit : static_cast<int32_t>(v);
}

// Rounded count within -1 .. Limit; a value that is not a number counts as 0.
int32_t RoundedCount(double v, int32_t Limit)
{
    if (std::isnan(v))
        return 0;
    // Clamping comes before the rounding to an integer. Negative input ends as -1 or 0, and the
    // users of the count treat both as nothing to draw.
    return RoundHalfEven(std::clamp(v, -1.0, double(Limit)));
}

// Scale that keeps a bitmap of W x H pixels within the caps.
double CapScale(double W, double H)
{
    // Keeps infinite sizes finite, so the products below cannot become infinity times zero.
    W = std::min(W, 1e12);
    H = std::min(H, 1e12);
    double s = 1;
    if (W > MaxEffectBitmapSide)
        s = std::min(s, MaxEffectBitmapSide / W);
    if (H > MaxEffectBitmapSide)
        s = std::min(s, MaxEffectBitmapSide / H);
    // 10000 x 5000 is first scaled by 0.8192 for the side, which still has too many pixels; the
    // root then gives about 0.579, for a bitmap of 5792 x 2896.
    if (W * s * H * s > MaxEffectBitmapPixels)
        s = std::min(s, std::sqrt(MaxEffectBitmapPixels / (W * H)));
    return s;
}

// A capped side rounds down so that the product stays within the caps.
int32_t ScaledSide(double v, double Scale)
{
    v = std::min(v, 1e12);
    // The lower bound of 1 in the next line keeps a very thin shape from getting a bitmap without
    // pixels.
    const double side = Scale < 1 ? std::floor(v * Scale) : std::ceil(v);
    return static_cast<int32_t>(std::clamp(side, 1.0, MaxEffectBitmapSide));
}

// Signs of the offset with Y growing downwards, so a bottom direction has a positive Y. Unknown
// values count as bottom right.
TGPPointF DirectionSign(TGPShadowDirection Direction)
{
    switch (Direction) {
    case sdBottomLeft:
        return {-1, 1};
    case sdTopLeft:
        return {-1, -1};
    case sdTopRight:
        return {1, -1};
    case sdBottomRight:
    default:
        return {1, 1};
    }
}

// Strokes the path HaloCount times, two units wider at each pass, so the halo grows by one unit
// per side. All passes overlap at the path and just the last reaches the rim, which makes the
// colour fade outwards. The core goes on top at the end.
void StrokeHaloAndCore(TGPGraphics *Graphics, const TGPGraphicsPath *Path, ARGB CoreColor, ARGB HaloColor,
                       float CoreWidth, int32_t HaloCount, float HaloStart, bool RoundJoins)
{
    TGPPen pen(0xFF000000, 1);
    TGraphicsStateGuard guard(Graphics);
    SetAntiAliased(Graphics);
    pen.SetLineJoin(LineJoinRound);
    if (HaloCount > 0) {
        // Shares the alpha among the passes: 255 over 5 passes gives 51 for each. The test above
        // keeps zero and negative counts away from the division and the unsigned cast.
        pen.SetColor(WithAlpha(HaloColor, AlphaOf(HaloColor) / uint32_t(HaloCount)));
        for (int32_t k = 0; k < HaloCount; ++k) {
            pen.SetWidth(HaloStart + 2.0f * float(k));
            Graphics->DrawPath(&pen, Path);
        }
    }
    if (CoreWidth > 0) {
        if (!RoundJoins)
            pen.SetLineJoin(LineJoinBevel);
        pen.SetColor(CoreColor);
        pen.SetWidth(CoreWidth);
        Graphics->DrawPath(&pen, Path);
    }
}

} // namespace

void AddLeafPath(const TGPRectF &Rect, const TGPPointF &Center, TGPGraphicsPath *Path, float Angle)
{
    const float X = Rect.X, Y = Rect.Y, W = Rect.Width, H = Rect.Height;
    const float midY = Y + H / 2;
    const float right = X + W;
    // Control points of two curves, the left side downwards and the right side back up. The sixth
    // of the width by which they stick out makes the curves just touch the rectangle: for a width
    // of 60 from 0, the left curve has (30 - 30 - 30 + 30) / 8 = 0 at its middle and the right one
    // 60.
    TGPPointF pts[8] = {
        {X + W / 2, Y},        {X - W / 6, midY},         {X - W / 6, midY},         {X + W / 2, Y + H},
        {X + W / 2, Y + H}, {right + W / 6, Y + H + H / 4}, {right + W / 6, Y - H / 4}, {X + W / 2, Y},
    };
    if (Angle != 0)
        for (TGPPointF &p : pts)
            RotateGpPointF(Center, p, p, Angle);
    // Keeps the leaf apart from a figure that may still be open in Path.
    Path->StartFigure();
    Path->AddBezier(pts[0], pts[1], pts[2], pts[3]);
    Path->AddBezier(pts[4], pts[5], pts[6], pts[7]);
    Path->CloseFigure();
}

void DrawDoubleOutline(TGPGraphics *Graphics, const TGPGraphicsPath *Path, ARGB InnerColor, ARGB OuterColor,
                       float InnerWidth, float OuterWidth, bool RoundJoins)
{
    // A stroke lies half on either side of the path, hence the doubled widths. Inner 2 and outer 3
    // are stroked 10 wide, then 4 wide on top, which leaves 2 units of inner and 3 of outer colour
    // outside the path.
    TGPPen pen(OuterColor, 2 * (InnerWidth + OuterWidth));
    TGraphicsStateGuard guard(Graphics);
    SetAntiAliased(Graphics);
    SetJoins(pen, RoundJoins);
    Graphics->DrawPath(&pen, Path);
    pen.SetColor(InnerColor);
    pen.SetWidth(2 * InnerWidth);
    Graphics->DrawPath(&pen, Path);
}

void DrawExtrusion(TGPGraphics *Graphics, const TGPGraphicsPath *Path, ARGB Color, float Depth, bool Fade,
                   TGPShadowDirection Direction)
{
    // A depth of 0, below 0 or not a number leaves nothing to extrude; one that float steps
    // of 1 cannot count down is bounded.
    const int32_t copies = SafeCount(std::ceil(double(Depth)), MaxExtrusionCopies);
    if (copies <= 0)
        return;
    TGraphicsStateGuard guard(Graphics);
    SetAntiAliased(Graphics);
    const TGPPointF sign = DirectionSign(Direction);
    // Starts at the far end and steps back towards the object, so nearer copies cover farther
    // ones. A depth of 3.5 gives four copies at 3.5, 2.5, 1.5 and 0.5.
    Graphics->TranslateTransform(sign.X * Depth, sign.Y * Depth);
    // Depths below 1 would ask for a step above 255, which no byte holds.
    const uint32_t step = uint32_t(std::clamp(RoundHalfEven(std::min(255.0 / Depth, 255.0)), 0, 255));
    uint32_t alpha = step;
    TGPSolidBrush *brush = GPBrush();
    if (!Fade)
        brush->SetColor(Color);
    for (int32_t k = 0; k < copies; ++k) {
        if (Fade) {
            brush->SetColor(WithAlpha(Color, alpha));
            // The copies get denser towards the object: depth 3.5 has a step of 73 and alphas of
            // 73, 146, 219 and 255. The alpha of Color itself is used just without Fade.
            alpha = std::min<uint32_t>(alpha + step, 255);
        }
        Graphics->FillPath(brush, Path);
        Graphics->TranslateTransform(-sign.X, -sign.Y);
    }
}

void DrawGlow(TGPGraphics *Graphics, const TGPGraphicsPath *Path, ARGB Color, float Width)
{
    const int32_t n = SafeCount(std::ceil(double(Width)), 1 << 16);
    if (n <= 0)
        return;
    // Pens of width 1 to n all cover the path itself, and the rim is reached by the widest alone.
    // With n = 5 and alpha 51, five layers lie at the path and one at the edge. The alpha of Color
    // is not used.
    TGPPen pen(WithAlpha(Color, 255 / uint32_t(n)), 1);
    TGraphicsStateGuard guard(Graphics);
    SetAntiAliased(Graphics);
    pen.SetLineJoin(LineJoinRound);
    for (int32_t k = 1; k <= n; ++k) {
        pen.SetWidth(float(k));
        Graphics->DrawPath(&pen, Path);
    }
}

void FillTextPath(TGPGraphics *Graphics, const QString &Text, const TGPFontFamily *Family, int32_t Style,
                  float EmSize, const TGPRectF &LayoutRect, const TGPStringFormat *Format, ARGB FillColor,
                  ARGB GlowColor, float GlowWidth)
{
    TGPGraphicsPath path;
    path.AddString(Text, Family, Style, EmSize, LayoutRect, Format);
    // The glow lies on both sides of the outline, so the text is filled afterwards to cover the
    // inner half. A glow width of 0 or less leaves plain text.
    DrawGlow(Graphics, &path, GlowColor, GlowWidth);
    GPBrush()->SetColor(FillColor);
    Graphics->FillPath(GPBrush(), &path);
}

void DrawMultiOutline(TGPGraphics *Graphics, const TGPGraphicsPath *Path, ARGB Color, float Width, float Share,
                      bool RoundJoins)
{
    const float w = Width * Share;
    // Share splits Width into a solid core and a fading rest. Width 10 and Share 0.4 give a core 8
    // wide and 6 halo strokes, 8 to 18 wide.
    const int32_t n = RoundedCount(double(Width) - w, 1 << 16);
    StrokeHaloAndCore(Graphics, Path, Color, Color, 2 * w, n, 2 * w, RoundJoins);
}

void DrawMultiOutline(TGPGraphics *Graphics, const TGPGraphicsPath *Path, ARGB Color, ARGB HaloColor,
                      float PenWidth, float HaloCount, bool RoundJoins)
{
    const int32_t n = RoundedCount(HaloCount, 1 << 16);
    // The halo starts at the width of the core, so its first stroke disappears under it: a pen of
    // 4 with a count of 3 strokes 4, 6 and 8 wide, then the core at 4.
    StrokeHaloAndCore(Graphics, Path, Color, HaloColor, PenWidth, n, PenWidth, RoundJoins);
}

// Stroke and fill share one colour, so the shape grows by half of Width on its outside. Smoothing
// is left as the caller set it, unlike in the outline functions above.
void FillWidenedPath(TGPGraphics *Graphics, const TGPGraphicsPath *Path, ARGB Color, float Width, bool RoundJoins,
                     bool OuterOnly)
{
    // Owns the reduced path and has to live until the drawing at the end, as work merely points to
    // it.
    std::unique_ptr<TGPGraphicsPath> outer;
    const TGPGraphicsPath *work = Path;
    if (OuterOnly) {
        outer = std::make_unique<TGPGraphicsPath>();
        OuterSubpaths(Graphics, Path, outer.get());
        work = outer.get();
    }
    GPBrush()->SetColor(Color);
    TGPPen pen(Color, Width);
    SetJoins(pen, RoundJoins);
    Graphics->DrawPath(&pen, work);
    Graphics->FillPath(GPBrush(), work);
}

// Copies the sub-paths of Source except those lying wholly inside the sub-path just before them,
// such as the hole of an O. The comparison starts afresh at every marker section. Target is
// emptied first, so it must not be the same path as Source.
void OuterSubpaths(TGPGraphics *Graphics, const TGPGraphicsPath *Source, TGPGraphicsPath *Target)
{
    Target->Reset();
    TGPGraphicsPathIterator sections(Source);
    TGPGraphicsPath section;
    while (sections.NextMarker(&section) > 0) {
        TGPGraphicsPathIterator subs(&section);
        TGPGraphicsPath sub;
        std::unique_ptr<TGPGraphicsPath> previous;
        bool closed = false;
        while (subs.NextSubpath(&sub, closed) > 0) {
            bool keep = true;
            if (previous) {
                // Inside the previous sub-path: nothing of it lies outside that one.
                TGPRegion rest(&sub);
                TGPRegion prev(previous.get());
                rest.Exclude(&prev);
                // What is left after cutting out the previous area decides: an empty rest means
                // the sub-path was covered by it.
                keep = !rest.IsEmpty(Graphics);
            }
            if (keep)
                Target->AddPath(&sub, false);
            // A copy is needed because the next NextSubpath call overwrites sub. It is taken of
            // dropped sub-paths as well, so the comparison is with the direct predecessor.
            previous = std::make_unique<TGPGraphicsPath>(&sub);
        }
    }
}

void DrawRotatedShadow(TGPGraphics *Graphics, const TGPGraphicsPath *Path, ARGB Color, float Angle,
                       float Distance, TGPShadowDirection Direction, bool Soft)
{
    TGraphicsStateGuard guard(Graphics);
    const TGPPointF sign = DirectionSign(Direction);
    const float d = Distance;
    TGPGraphicsPath copy(Path);
    TGPMatrix matrix;
    if (Angle != 0)
        matrix.Rotate(-Angle, MatrixOrderPrepend);

    // The cut-out is pulled in by one unit, so the shadow reaches slightly under the object's edge
    // and no gap shows between them.
    InflatePath(&copy, -1);
    copy.Transform(&matrix);
    // The object's area is cut from the shadow itself rather than from the clip: a clip with
    // a hole inside it is not kept reliably by the surface.
    TGPRegion object(&copy);

    TGPGraphicsPath shadow;
    shadow.AddPath(Path, false);
    shadow.Transform(&matrix);
    // Moved after the rotation, so the offset keeps its direction whatever the angle.
    shadow.Translate(sign.X * d, sign.Y * d);

    TGPSolidBrush *brush = GPBrush();
    brush->SetColor(Color);
    if (!Soft) {
        TGPRegion area(&shadow);
        area.Exclude(&object);
        Graphics->FillRegion(brush, &area);
        return;
    }

    TGPRectF bounds;
    shadow.GetBounds(bounds);
    // Leaves room around the shadow for the blur to run out.
    InflateGpRectF(bounds, d, d);
    // Also stops sizes that are not numbers before they reach the bitmap.
    if (!(bounds.Width > 0) || !(bounds.Height > 0))
        return;
    const double scale = CapScale(std::ceil(bounds.Width), std::ceil(bounds.Height));
    const int32_t W = ScaledSide(std::ceil(bounds.Width), scale);
    const int32_t H = ScaledSide(std::ceil(bounds.Height), scale);
    TGPBitmap bitmap(W, H, PixelFormat32bppARGB);
    // The blur fades into the shadow's own colour rather than into black.
    ClearBitmapToColor(bitmap, Color);
    // Puts the corner of bounds on pixel 0 and applies the cap scale. Shadow and cut-out are drawn
    // through the same mapping, otherwise the hole would not line up with the shadow.
    const auto onBitmap = [&](TGPGraphics &surface) {
        surface.SetPageUnit(UnitPixel);
        surface.ScaleTransform(float(scale), float(scale));
        surface.TranslateTransform(-bounds.X, -bounds.Y);
    };
    {
        TGPGraphics surface(&bitmap);
        onBitmap(surface);
        SetAntiAliased(&surface);
        surface.FillPath(brush, &shadow);
    }
    BlurBitmap(bitmap, 3);
    {
        TGPGraphics surface(&bitmap);
        onBitmap(surface);
        // Writes the transparent colour into the pixels as it is. With normal blending an alpha of
        // 0 would leave the blurred shadow under the object.
        surface.SetCompositingMode(CompositingModeSourceCopy);
        TGPSolidBrush none(Color & 0x00FFFFFFu);
        surface.FillPath(&none, &copy);
    }
    // Stretching to bounds undoes the cap scale, so a capped bitmap costs sharpness but not size.
    Graphics->DrawImage(&bitmap, bounds, 0, 0, float(W), float(H), UnitPixel);
}

void FillOffsetCopies(TGPGraphics *Graphics, const TGPGraphicsPath *Path, bool Soft, float DX, float DY,
                      ARGB Color)
{
    TGPSolidBrush *brush = GPBrush();
    if (!Soft) {
        TGPGraphicsPath copy(Path);
        copy.Translate(DX, DY);
        brush->SetColor(WithAlpha(Color, 96));
        Graphics->FillPath(brush, &copy);
        return;
    }
    // The smaller offset sets the number of copies, and the limit of 96 keeps the alpha step below
    // at 1 or more.
    const int32_t n = RoundedCount(std::min(std::fabs(double(DX)), std::fabs(double(DY))), 96);
    // A count of 0 would divide by zero in the next step.
    if (n <= 0)
        return;
    // More copies than alpha steps would all be invisible.
    const uint32_t step = 96 / uint32_t(n);
    uint32_t alpha = step;
    auto towardObject = [](float v) { return v > 1 ? v - 1 : (v < 1 ? v + 1 : v); };
    // Goes from the farthest copy towards the object with rising alpha. Offsets of 4 and -3 give
    // three copies at (4, -3), (3, -2) and (2, -1) with alphas 32, 64 and 96.
    for (int32_t k = 0; k < n; ++k) {
        brush->SetColor(WithAlpha(Color, alpha));
        TGPGraphicsPath copy(Path);
        copy.Translate(DX, DY);
        Graphics->FillPath(brush, &copy);
        alpha += step;
        DX = towardObject(DX);
        DY = towardObject(DY);
    }
}

TGPSize TextPlateBitmapSize(float Width, float Height)
{
    // Sizes are in tenths of a millimetre, 254 to the inch, and become pixels at 300 per inch: 508
    // x 254 gives 600 x 300.
    const double w = std::ceil(double(Width) / 254 * 300);
    const double h = std::ceil(double(Height) / 254 * 300);
    if (!(w > 0) || !(h > 0))
        return {1, 1};
    const double s = CapScale(w, h);
    return {ScaledSide(w, s), ScaledSide(h, s)};
}

// Builds the plate's outline in world units, paints it into a bitmap of matching size and draws
// that into the destination. PlateRect is relative to the middle of DestRect, because the bitmap's
// origin is moved to its centre.
void DrawTextPlate(TGPGraphics *Graphics, const TGPRectF &DestRect, const TGPRectF &PlateRect, ARGB Color,
                   float MarginX, float MarginY, float GradientWidth, TGPBkgrShapeForm Form, float Factor)
{
    TGPRectF plate = PlateRect;
    InflateGpRectF(plate, MarginX, MarginY);
    TGPRectF dest = DestRect;
    InflateGpRectF(dest, MarginX, MarginY);

    TGPGraphicsPath path(FillModeAlternate);
    const float H = plate.Height;
    // Widens plate itself, so the forms below read X and the right edge after calling it. The
    // height stays as it was.
    auto growX = [&](float g) { InflateGpRectF(plate, g, 0.0f); };
    // How far the form sticks out sideways; the destination is widened by it later, so the bitmap
    // has room for the tips.
    float extra = 0;
    switch (Form) {
    case sfRoundRect: {
        // Half the shorter side times Factor: a plate of 200 x 80 with Factor 0.5 has r = 20 and
        // is widened by 5 on both sides.
        const float r = Factor * std::min(plate.Width, plate.Height) / 2;
        growX(r / 4);
        path.AddRoundRect(plate, r, r);
        break;
    }
    case sfLeveled: {
        const float r = Factor * std::min(plate.Width, plate.Height) / 2;
        growX(r / 4);
        extra = r / 4;
        const float X = plate.X, Y = plate.Y, right = X + plate.Width, bottom = Y + H;
        const TGPPointF pts[8] = {{X, Y + r},          {X + r, Y},          {right - r, Y}, {right, Y + r},
                                  {right, bottom - r}, {right - r, bottom}, {X + r, bottom}, {X, bottom - r}};
        path.AddPolygon(pts, 8);
        break;
    }
    case sfHexagon: {
        const float s = Factor * H / 2;
        // Widening by the depth of the tips keeps the flat top and bottom edges as long as the
        // plate was before.
        growX(s);
        extra = s;
        const float X = plate.X, Y = plate.Y, right = X + plate.Width, bottom = Y + H, midY = Y + H / 2;
        const TGPPointF pts[6] = {{X, midY},         {X + s, Y},      {right - s, Y},
                                  {right, midY}, {right - s, bottom}, {X + s, bottom}};
        path.AddPolygon(pts, 6);
        break;
    }
    case sfRoundLabel: {
        const float q = H / 2;
        growX(q / 2);
        extra = q;
        const float X = plate.X, Y = plate.Y, right = X + plate.Width, bottom = Y + H;
        path.AddLine(X + q, Y, right - q, Y);
        // The half circles have the full height as diameter. Angles run clockwise, so this one
        // goes from the top over the right to the bottom, and the second from the bottom over the
        // left to the top.
        path.AddArc(right - H, Y, H, H, 270, 180);
        path.AddLine(right - q, bottom, X + q, bottom);
        path.AddArc(X, Y, H, H, 90, 180);
        path.CloseFigure();
        break;
    }
    case sfRoundedSides: {
        // The plate is not widened here; the curves bulge out by exactly this much at half height.
        extra = Factor * H;
        const float X = plate.X, Y = plate.Y, right = X + plate.Width, bottom = Y + H, midY = Y + H / 2;
        path.AddLine(X, Y, right, Y);
        const TGPPointF rightSide[3] = {{right, Y}, {right + Factor * H, midY}, {right, bottom}};
        path.AddCurve(rightSide, 3);
        path.AddLine(right, bottom, X, bottom);
        const TGPPointF leftSide[3] = {{X, bottom}, {X - Factor * H, midY}, {X, Y}};
        path.AddCurve(leftSide, 3);
        path.CloseFigure();
        break;
    }
    case sfRectangle:
    default:
        path.AddRectangle(plate);
        break;
    }
    InflateGpRectF(dest, extra, 0.0f);

    const TGPSize size = TextPlateBitmapSize(dest.Width, dest.Height);
    TGPBitmap bitmap(size.Width, size.Height, PixelFormat32bppARGB);
    bitmap.SetResolution(300, 300);
    {
        TGPGraphics surface(&bitmap);
        // One world unit is a tenth of a millimetre at the bitmap's own resolution.
        surface.SetPageUnit(UnitPixel);
        surface.SetTextRenderingHint(TextRenderingHintAntiAlias);
        surface.SetSmoothingMode(SmoothingModeAntiAlias);
        surface.Clear(0x00FFFFFF);
        // Derived from the real bitmap size, so rounded or capped sides still show the whole
        // destination.
        surface.ScaleTransform(float(size.Width / double(dest.Width)), float(size.Height / double(dest.Height)));
        surface.TranslateTransform(dest.Width / 2, dest.Height / 2);
        if (GradientWidth <= 0) {
            GPBrush()->SetColor(Color);
            surface.FillPath(GPBrush(), &path);
        } else {
            TGPRectF pb;
            path.GetBounds(pb);
            TGPPathGradientBrush brush(&path);
            // The outline gets full transparency and the inside nine tenths of the colour's alpha,
            // so 200 becomes 180.
            const ARGB colors[2] = {0x00FFFFFF, WithAlpha(Color, uint32_t(RoundHalfEven(AlphaOf(Color) * 0.9)))};
            const REAL positions[2] = {0, 1};
            brush.SetInterpolationColors(colors, positions, 2);
            // A flat plate has no extent to fade over.
            const auto focus = [&](float extent) { return extent > 0 ? 1 - GradientWidth / extent : 0.0f; };
            brush.SetFocusScales(focus(pb.Width), focus(pb.Height));
            surface.FillPath(&brush, &path);
        }
    }
    Graphics->DrawImage(&bitmap, dest, 0, 0, float(size.Width), float(size.Height), UnitPixel);
}
