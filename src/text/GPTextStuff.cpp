#include "GPTextStuff.h"

#include "GPBmpStuff.h"
#include "GdiPStuffGeometry.h"
#include "GraphicsStateGuard.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Scans step one unit; a character beyond any card counts at most this many steps.
constexpr int32_t MaxScanSteps = 4000;
// The glow bitmap stays within these, drawn scaled up when the rectangle is larger.
constexpr double MaxGlowSide = 8192;
constexpr double MaxGlowPixels = 4.0 * 1024 * 1024;
constexpr int32_t MaxGlowBlur = 32;

TGPPointF BoxCenter(const TGPRectF &R)
{
    return {R.X + R.Width / 2, R.Y + R.Height / 2};
}

void SetWinding(TGPGraphicsPath &Path)
{
    Path.SetFillMode(FillModeWinding);
}

// A rectangle given by its corners; the hull's rectangles are gathered in one winding path
// and united with the region at once, which is far cheaper than one union each.
void UniteRect(TGPGraphicsPath &Hull, float X1, float Y1, float X2, float Y2, float Grow)
{
    Hull.AddRectangle(TGPRectF{X1 - Grow, Y1 - Grow, X2 - X1 + 2 * Grow, Y2 - Y1 + 2 * Grow});
}

template <typename Cross> bool ScanPath(const TPathData &Data, float &Min, float &Max, Cross cross)
{
    Min = 100000;
    Max = -100000;
    TGPPointF first{};
    TGPPointF prev{};
    auto test = [&](const TGPPointF &a, const TGPPointF &b) {
        float v = 0;
        if (cross(a, b, v)) {
            Min = std::min(Min, v);
            Max = std::max(Max, v);
        }
    };
    for (int32_t i = 0; i < Data.Count; ++i) {
        const TGPPointF pt = Data.Points[i];
        const uint8_t type = Data.Types[i];
        if ((type & PathPointTypePathTypeMask) == PathPointTypeStart) {
            first = pt;
        } else {
            test(prev, pt);
            if (type & PathPointTypeCloseSubpath)
                test(pt, first);
        }
        prev = pt;
    }
    return Min < 100000 && Max > -100000;
}

} // namespace

// ---- Scan lines ----

bool CrossHorzLine(const TGPPointF &P1, const TGPPointF &P2, float &X, float Y)
{
    if ((P1.Y <= Y && Y < P2.Y) || (P2.Y <= Y && Y < P1.Y)) {
        X = P1.X + (Y - P1.Y) * (P2.X - P1.X) / (P2.Y - P1.Y);
        return true;
    }
    return false;
}

bool CrossVertLine(const TGPPointF &P1, const TGPPointF &P2, float X, float &Y)
{
    if ((P1.X <= X && X < P2.X) || (P2.X <= X && X < P1.X)) {
        Y = P1.Y + (X - P1.X) * (P2.Y - P1.Y) / (P2.X - P1.X);
        return true;
    }
    return false;
}

bool ScanPathHorz(const TPathData &Data, float &MinX, float &MaxX, float Y)
{
    return ScanPath(Data, MinX, MaxX, [Y](const TGPPointF &a, const TGPPointF &b, float &x) {
        return CrossHorzLine(a, b, x, Y);
    });
}

bool ScanPathVert(const TPathData &Data, float &MinY, float &MaxY, float X)
{
    return ScanPath(Data, MinY, MaxY, [X](const TGPPointF &a, const TGPPointF &b, float &y) {
        return CrossVertLine(a, b, X, y);
    });
}

size_t ColorIndex(size_t N, size_t Count, bool Oscillating)
{
    if (Count == 0)
        return 0;
    if (!Oscillating || Count < 2)
        return N % Count;
    const size_t period = 2 * Count - 2;
    const size_t k = N % period;
    return k < Count ? k : period - k;
}

QString MakeVerticalText(const QString &Text)
{
    // Every character on a line of its own, breaks included; a surrogate pair is one character.
    QString result;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        if (i > 0 && !Text.at(i).isLowSurrogate())
            result += QStringLiteral("\r\n");
        result += Text.at(i);
    }
    return result;
}

// ---- One character ----

TGPTextCharInfo::TGPTextCharInfo(const TGPGraphicsPath *Path, const TGPRectF &Bounds)
    : FCharPath(std::make_unique<TGPGraphicsPath>(Path)), FCharRect(Bounds), FCenter(BoxCenter(Bounds))
{
}

TGPTextCharInfo::TGPTextCharInfo(const TGPGraphicsPath *Path, const TGPPointF &Center, float Rotate,
                                 const TGPRectF &LineRect)
    : FCharPath(std::make_unique<TGPGraphicsPath>(Path))
{
    TGPRectF b;
    FCharPath->GetBounds(b);
    FCharRect = {b.X, LineRect.Y, b.Width, LineRect.Height};
    FCenter = BoxCenter(FCharRect);
    MoveAndRotate(Center, Rotate);
}

TGPTextCharInfo::TGPTextCharInfo(TGPGraphicsPath *Path, float Rotate, const TGPPointF &Offset)
{
    Path->GetBounds(FCharRect);
    if (Rotate != 0)
        Path->RotateAt(-Rotate, BoxCenter(FCharRect));
    Path->Translate(Offset.X, Offset.Y);
    FCharRect.X += Offset.X;
    FCharRect.Y += Offset.Y;
    FCenter = BoxCenter(FCharRect);
    FRotate = Rotate;
    FCharPath = std::make_unique<TGPGraphicsPath>(Path);
    SetWinding(*FCharPath);
}

TGPTextCharInfo::TGPTextCharInfo(const TGPGraphicsPath *Path)
    : FCharPath(std::make_unique<TGPGraphicsPath>(Path))
{
    SetWinding(*FCharPath);
}

TGPTextCharInfo::TGPTextCharInfo(const TGPTextCharInfo &Source)
    : FCharPath(std::make_unique<TGPGraphicsPath>(Source.FCharPath.get())), FRotate(Source.FRotate),
      FCharRect(Source.FCharRect), FCenter(Source.FCenter), FNewLine(Source.FNewLine)
{
}

void TGPTextCharInfo::MoveAndRotate(const TGPPointF &CharPos, float Angle)
{
    FCharPath->Translate(CharPos.X - FCenter.X, CharPos.Y - FCenter.Y);
    if (Angle != 0)
        FCharPath->RotateAt(-Angle, CharPos);
    FCharRect.X = CharPos.X - FCharRect.Width / 2;
    FCharRect.Y = CharPos.Y - FCharRect.Height / 2;
    FRotate = Angle;
}

void TGPTextCharInfo::MoveBy(const TGPPointF &Offset)
{
    FCharPath->Translate(Offset.X, Offset.Y);
    FCharRect.X += Offset.X;
    FCharRect.Y += Offset.Y;
}

void TGPTextCharInfo::AddOversized(TGPRegion &Region, TGPPointF &Ptl, TGPPointF &Pbr, TGPPointF &Ptr,
                                   TGPPointF &Pbl, float Thickness) const
{
    TGPGraphicsPath hull(FillModeWinding);
    AddOversized(hull, Ptl, Pbr, Ptr, Pbl, Thickness);
    if (hull.GetPointCount() > 0)
        Region.Union(&hull);
}

void TGPTextCharInfo::AddOversized(TGPGraphicsPath &Hull, TGPPointF &Ptl, TGPPointF &Pbr, TGPPointF &Ptr,
                                   TGPPointF &Pbl, float Thickness) const
{
    TGPGraphicsPath flat(FCharPath.get());
    flat.Flatten(nullptr, 0.25f);
    TPathData data;
    flat.GetPathData(data);
    TGPRectF b;
    flat.GetBounds(b);
    Ptr.Y = 100000;
    Pbr.Y = -100000;
    if (data.Count == 0 || !std::isfinite(b.Width) || !std::isfinite(b.Height))
        return;

    TGPGraphicsPath &hull = Hull;
    // Vertical scan: runs of equal extent become one grown rectangle each.
    const int32_t stepsX = std::min<int32_t>(MaxScanSteps, static_cast<int32_t>(std::floor(b.Width)));
    bool first = true;
    bool inRun = false;
    float runX = 0, runMin = 0, runMax = 0, lastX = b.X;
    auto noteRunStart = [&](float x, float mn, float mx) {
        if (first) {
            Ptl = Ptr = {x, mn};
            Pbl = Pbr = {x, mx};
            first = false;
            return;
        }
        if (mn < Ptl.Y)
            Ptl = {x, mn};
        if (mx > Pbl.Y)
            Pbl = {x, mx};
        if (mn <= Ptr.Y)
            Ptr = {x, mn};
        if (mx >= Pbr.Y)
            Pbr = {x, mx};
    };
    for (int32_t i = 0; i <= stepsX; ++i) {
        const float x = b.X + float(i);
        lastX = x;
        float mn = 0, mx = 0;
        if (!ScanPathVert(data, mn, mx, x))
            continue;
        if (!inRun) {
            inRun = true;
            runX = x;
            runMin = mn;
            runMax = mx;
            noteRunStart(x, mn, mx);
        } else if (mn != runMin || mx != runMax) {
            UniteRect(hull, runX, runMin, x, runMax, Thickness);
            runX = x;
            runMin = mn;
            runMax = mx;
            noteRunStart(x, mn, mx);
        }
    }
    if (inRun) {
        UniteRect(hull, runX, runMin, lastX, runMax, Thickness);
        if (runMin <= Ptr.Y)
            Ptr = {lastX, runMin};
        if (runMax >= Pbr.Y)
            Pbr = {lastX, runMax};
    }

    // Horizontal scan inside, not grown: fills the gaps that the vertical runs leave.
    const float span = b.Height - 2 * Thickness;
    const int32_t stepsY =
        span >= 0 ? std::min<int32_t>(MaxScanSteps, static_cast<int32_t>(std::floor(span))) : -1;
    inRun = false;
    float runY = 0, lastY = 0;
    for (int32_t i = 0; i <= stepsY; ++i) {
        const float y = b.Y + Thickness + float(i);
        lastY = y;
        float mn = 0, mx = 0;
        if (!ScanPathHorz(data, mn, mx, y))
            continue;
        if (!inRun) {
            inRun = true;
            runY = y;
            runMin = mn;
            runMax = mx;
        } else if (mn != runMin || mx != runMax) {
            UniteRect(hull, runMin, runY, runMax, y, 0);
            runY = y;
            runMin = mn;
            runMax = mx;
        }
    }
    if (inRun)
        UniteRect(hull, runMin, runY, runMax, lastY, 0);
}

// ---- The list ----

TGPTextCharPaths::TGPTextCharPaths() = default;
TGPTextCharPaths::~TGPTextCharPaths() = default;

std::unique_ptr<TGPTextCharPaths> TGPTextCharPaths::Clone() const
{
    auto copy = std::make_unique<TGPTextCharPaths>();
    copy->FChars.reserve(FChars.size());
    for (const std::unique_ptr<TGPTextCharInfo> &c : FChars)
        copy->FChars.push_back(std::make_unique<TGPTextCharInfo>(*c));
    if (FRegion)
        copy->FRegion = FRegion->Clone();
    return copy;
}

TGPTextCharPaths::TGPTextCharPaths(TGPGraphicsPath &TextPath, bool Rotate, bool Offset,
                                   const TSingleDynArray &Rotates, const TPointFDynArray &Offsets,
                                   TGPGraphicsPath &RotPath)
{
    RotPath.Reset();
    TGPRectF all;
    TextPath.GetBounds(all);
    float prevCenter = all.X;
    float prevBottom = all.Y;
    size_t r = 0;
    size_t o = 0;
    TGPGraphicsPathIterator sections(&TextPath);
    TGPGraphicsPath section(FillModeWinding);
    while (sections.NextMarker(&section) > 0) {
        float rotate = 0;
        TGPPointF offset{0, 0};
        if (Rotate && !Rotates.empty())
            rotate = Rotates[r++ % Rotates.size()];
        if (Offset && !Offsets.empty())
            offset = Offsets[o++ % Offsets.size()];
        auto info = std::make_unique<TGPTextCharInfo>(&section, rotate, offset);
        const TGPRectF &box = info->CharRect();
        const float center = box.X + box.Width / 2;
        info->SetNewLine(!(center > prevCenter) || box.Y > prevBottom);
        prevCenter = center;
        prevBottom = box.Y + box.Height;
        RotPath.AddPath(info->CharPath(), false);
        FChars.push_back(std::move(info));
        section.Reset();
    }
}

TGPTextCharPaths::TGPTextCharPaths(TMyGraphics *Graphics, const TGPGraphicsPath *Path, const QString &Text,
                                   const TGPFontFamily *Family, float Size, int32_t Style, bool RotateChars,
                                   int32_t Alignment)
{
    LayoutOnPath(Graphics, Path, Text, Family, Size, Style, RotateChars, Alignment);
}

void TGPTextCharPaths::SetCount(int32_t Value)
{
    Value = std::max(Value, 0);
    if (Value >= Count())
        return;
    FChars.resize(static_cast<size_t>(Value));
}

void TGPTextCharPaths::AddCharPath(const TGPGraphicsPath *CharPath, const TGPPointF &CharPos, float Angle,
                                   const TGPRectF &LineRect)
{
    FChars.push_back(std::make_unique<TGPTextCharInfo>(CharPath, CharPos, Angle, LineRect));
}

void TGPTextCharPaths::GetTextPath(TGPGraphicsPath &TextPath) const
{
    TextPath.Reset();
    for (const auto &ch : FChars) {
        TextPath.AddPath(ch->CharPath(), false);
        TextPath.SetMarker();
    }
}

void TGPTextCharPaths::TwistChars(bool DoRotate, bool DoOffset, const TSingleDynArray &Rotates,
                                  const TPointFDynArray &Offsets)
{
    size_t r = 0;
    size_t o = 0;
    for (const auto &ch : FChars) {
        if (DoRotate && !Rotates.empty()) {
            const float rotate = Rotates[r++ % Rotates.size()];
            ch->CharPath()->RotateAt(-rotate, BoxCenter(ch->CharRect()));
            ch->AddRotate(rotate);
        }
        if (DoOffset && !Offsets.empty())
            ch->MoveBy(Offsets[o++ % Offsets.size()]);
    }
}

void TGPTextCharPaths::FillMultiColors(TMyGraphics *Graphics, const TGPGraphicsPath &TextPath,
                                       const TGPColors &Colors, bool Oszilierend)
{
    if (!Graphics || Colors.empty())
        return;
    TGPGraphicsPathIterator sections(&TextPath);
    TGPGraphicsPath section(FillModeWinding);
    for (size_t i = 0; sections.NextMarker(&section) > 0; ++i) {
        GPBrush()->SetColor(Colors[ColorIndex(i, Colors.size(), Oszilierend)]);
        Graphics->FillPath(GPBrush(), &section);
        section.Reset();
    }
}

bool TGPTextCharPaths::GetLineRects(std::vector<TGPRectF> &LineRects, bool TextBounds) const
{
    LineRects.clear();
    TGPGraphicsPath group(FillModeWinding);
    auto flush = [&] {
        if (group.GetPointCount() == 0)
            return;
        TGPRectF b;
        group.GetBounds(b);
        LineRects.push_back(b);
        group.Reset();
    };
    for (size_t i = 0; i < FChars.size(); ++i) {
        if (i > 0 && FChars[i]->NewLine())
            flush();
        group.AddPath(FChars[i]->CharPath(), false);
    }
    flush();
    if (TextBounds && !LineRects.empty()) {
        float l = 1000000, t = 1000000, r = -1000000, b = -1000000;
        for (const TGPRectF &rect : LineRects) {
            l = std::min(l, rect.X);
            t = std::min(t, rect.Y);
            r = std::max(r, rect.X + rect.Width);
            b = std::max(b, rect.Y + rect.Height);
        }
        LineRects.assign(1, TGPRectF{l, t, r - l, b - t});
    }
    return !LineRects.empty();
}

void TGPTextCharPaths::DrawGlowChars(TMyGraphics *Graphics, const TGPRectF &TxtRect, ARGB Color,
                                     float Thickness, float Offset)
{
    if (!Graphics || FChars.empty() || !std::isfinite(Thickness))
        return;
    if (!FRegion) {
        // The hulls gathered in one winding path make the region in one step. The bridges run
        // against the hulls' direction, so each is united on its own: in the same winding path
        // they would cancel the hulls where they overlap them.
        TGPGraphicsPath all(FillModeWinding);
        std::vector<std::array<TGPPointF, 4>> bridges;
        TGPPointF ptl, pbr, ptr, pbl, prevTr, prevBr;
        for (size_t i = 0; i < FChars.size(); ++i) {
            FChars[i]->AddOversized(all, ptl, pbr, ptr, pbl, Thickness);
            if (i > 0 && !FChars[i]->NewLine())
                bridges.push_back({ptl, prevTr, prevBr, pbl});
            prevTr = ptr;
            prevBr = pbr;
        }
        FRegion = std::make_unique<TGPRegion>(&all);
        for (const auto &bridge : bridges) {
            TGPGraphicsPath quad;
            quad.AddPolygon(bridge.data(), 4);
            FRegion->Union(&quad);
        }
    }
    TGPRectF rect = TxtRect;
    rect.X -= 5 * Thickness;
    rect.Y -= 5 * Thickness;
    rect.Width += 10 * Thickness;
    rect.Height += 10 * Thickness;
    const double w = std::ceil(rect.Width);
    const double h = std::ceil(rect.Height);
    if (!(w >= 1 && h >= 1) || !std::isfinite(w * h))
        return;
    // One pixel per unit unless the caps ask for fewer.
    // A thick glow is soft anyway: a coarser bitmap keeps its blur within a few passes.
    double s = std::min(
        {1.0, MaxGlowSide / w, MaxGlowSide / h, double(MaxGlowBlur - 2) / std::max(1.0f, Thickness)});
    if (w * s * h * s > MaxGlowPixels)
        s = std::min(s, std::sqrt(MaxGlowPixels / (w * h)));
    const INT bw = std::max<INT>(1, static_cast<INT>(w * s));
    const INT bh = std::max<INT>(1, static_cast<INT>(h * s));
    TGPBitmap bitmap(bw, bh, PixelFormat32bppARGB);
    ClearBitmapToColor(bitmap, Color & 0x00FFFFFF);
    {
        TGPGraphics g(&bitmap);
        g.SetSmoothingMode(SmoothingModeHighQuality);
        g.ScaleTransform(static_cast<REAL>(s), static_cast<REAL>(s));
        g.TranslateTransform(-rect.X, -rect.Y);
        GPBrush()->SetColor(Color);
        g.FillRegion(GPBrush(), FRegion.get());
    }
    const double blur = std::round(Thickness * s) + 2;
    BlurBitmap(bitmap, static_cast<int32_t>(std::clamp(blur, 0.0, double(MaxGlowBlur))));

    TGraphicsStateGuard guard(Graphics);
    Graphics->SetSmoothingMode(SmoothingModeHighQuality);
    Graphics->SetCompositingQuality(CompositingQualityGammaCorrected);
    rect.X += Offset;
    Graphics->DrawImage(&bitmap, rect);
}

// ---- Text along a path ----

namespace {

struct PathWalk
{
    std::vector<TGPPointF> pts;
    std::vector<float> at; // distance from the start to each point
    float length = 0;

    explicit PathWalk(const TGPGraphicsPath *Path)
    {
        TGPGraphicsPath flat(Path);
        flat.Flatten(nullptr, 0.01f);
        TPathData data;
        flat.GetPathData(data);
        for (int32_t i = 0; i < data.Count; ++i) {
            if (!pts.empty())
                length += std::hypot(data.Points[i].X - pts.back().X, data.Points[i].Y - pts.back().Y);
            pts.push_back(data.Points[i]);
            at.push_back(length);
        }
    }

    // Position and direction (degrees, counter-clockwise on the card) at distance d.
    bool Locate(float d, TGPPointF &pos, float &angle) const
    {
        if (pts.size() < 2 || d < 0 || d > length)
            return false;
        size_t k = static_cast<size_t>(std::upper_bound(at.begin(), at.end(), d) - at.begin());
        k = std::clamp<size_t>(k, 1, pts.size() - 1);
        const TGPPointF &a = pts[k - 1];
        const TGPPointF &b = pts[k];
        const float seg = at[k] - at[k - 1];
        if (seg <= 0) {
            pos = b;
        } else {
            const float t = (d - at[k - 1]) / seg;
            pos = {a.X + t * (b.X - a.X), a.Y + t * (b.Y - a.Y)};
        }
        angle = -static_cast<float>(std::atan2(b.Y - a.Y, b.X - a.X) * 180.0 / 3.14159265358979323846);
        return true;
    }
};

} // namespace

void TGPTextCharPaths::LayoutOnPath(TMyGraphics *Graphics, const TGPGraphicsPath *Path, const QString &Text,
                                    const TGPFontFamily *Family, float Size, int32_t Style, bool RotateChars,
                                    int32_t Alignment)
{
    const QString text = Text.trimmed();
    if (text.isEmpty() || !Path || !Family)
        return;
    TGPStringFormat format(0, 0);
    format.SetAlignment(StringAlignmentNear);
    format.SetLineAlignment(StringAlignmentCenter);
    TGPGraphicsPath textPath(FillModeWinding);
    textPath.AddString(text, Family, Style, Size, TGPPointF{0, 0}, &format);
    TGPRectF textBox;
    textPath.GetBounds(textBox);
    TGPGraphicsPath bar(FillModeWinding);
    bar.AddString(QStringLiteral("|"), Family, Style, Size, TGPPointF{0, 0}, &format);
    TGPRectF barBox;
    bar.GetBounds(barBox);

    {
        TGPGraphicsPathIterator sections(&textPath);
        TGPGraphicsPath section(FillModeWinding);
        while (sections.NextMarker(&section) > 0) {
            TGPRectF b;
            section.GetBounds(b);
            FChars.push_back(
                std::make_unique<TGPTextCharInfo>(&section, TGPRectF{b.X, barBox.Y, b.Width, barBox.Height}));
            section.Reset();
        }
    }
    const int32_t n = Count();
    if (n == 0)
        return;

    TGPPen pen(0xFF000000, std::max(barBox.Width, 0.01f));
    pen.SetLineJoin(LineJoinRound);
    // Each character's collision outline, widened once at its built place.
    std::vector<std::unique_ptr<TGPGraphicsPath>> collision;
    for (const auto &ch : FChars) {
        auto widened = std::make_unique<TGPGraphicsPath>(ch->CharPath());
        widened->Widen(&pen, nullptr, 0.25f);
        collision.push_back(std::move(widened));
    }
    const PathWalk walk(Path);
    const float L = walk.length;

    // A placed character's collision outline; most neighbours are told apart by the bounds.
    struct Collision
    {
        std::unique_ptr<TGPRegion> region;
        TGPRectF bounds;
    };
    using CollisionPtr = std::shared_ptr<const Collision>;
    auto regionAt = [&](int32_t i, const TGPPointF &pos, float angle) {
        TGPGraphicsPath placed(collision[static_cast<size_t>(i)].get());
        const TGPPointF &c = FChars[static_cast<size_t>(i)]->Center();
        placed.Translate(pos.X - c.X, pos.Y - c.Y);
        if (angle != 0)
            placed.RotateAt(-angle, pos);
        auto result = std::make_shared<Collision>();
        placed.GetBounds(result->bounds);
        result->region = std::make_unique<TGPRegion>(&placed);
        return CollisionPtr(result);
    };
    auto overlap = [&](const CollisionPtr &a, const CollisionPtr &b) {
        const TGPRectF &p = a->bounds;
        const TGPRectF &q = b->bounds;
        if (p.X > q.X + q.Width || q.X > p.X + p.Width || p.Y > q.Y + q.Height || q.Y > p.Y + p.Height)
            return false;
        return RegionsOverlap(Graphics, a->region.get(), b->region.get());
    };
    auto centreGap = [&](int32_t a, int32_t b) {
        const TGPPointF &p = FChars[static_cast<size_t>(a)]->Center();
        const TGPPointF &q = FChars[static_cast<size_t>(b)]->Center();
        return std::hypot(q.X - p.X, q.Y - p.Y);
    };
    // Places character i at the target distance, moving it away from the region of the one
    // placed before by 0.1 steps in Direction; false when it runs off the path.
    auto place = [&](int32_t i, float &target, float direction, CollisionPtr &previous) {
        TGPPointF pos;
        float angle = 0;
        if (!walk.Locate(target, pos, angle))
            return false;
        if (!RotateChars)
            angle = 0;
        auto region = regionAt(i, pos, angle);
        while (previous && overlap(region, previous)) {
            target += 0.1f * direction;
            if (!walk.Locate(target, pos, angle))
                return false;
            if (!RotateChars)
                angle = 0;
            region = regionAt(i, pos, angle);
        }
        previous = std::move(region);
        FChars[static_cast<size_t>(i)]->MoveAndRotate(pos, angle);
        return true;
    };

    int32_t lo = 0;
    int32_t hi = -1;
    auto forwards = [&](int32_t from, float target, CollisionPtr previous) {
        for (int32_t i = from; i < n; ++i) {
            if (i > from)
                target += centreGap(i - 1, i);
            if (target > L || !place(i, target, 1, previous))
                break;
            hi = i;
        }
    };
    auto backwards = [&](int32_t from, float target, CollisionPtr previous) {
        for (int32_t i = from; i >= 0; --i) {
            if (i < from)
                target -= centreGap(i, i + 1);
            if (target - FChars[static_cast<size_t>(i)]->HalfWidth() < 0 || !place(i, target, -1, previous))
                break;
            lo = i;
        }
    };

    if (Alignment == 1) {
        const TGPTextCharInfo &last = *FChars.back();
        lo = n;
        hi = n - 1;
        backwards(n - 1, L - (last.CharRect().X + last.CharRect().Width - last.Center().X), nullptr);
    } else if (Alignment == 2) {
        // The character nearest the middle of the text goes to the middle of the path.
        const float left = FChars.front()->CharRect().X;
        const float right = FChars.back()->CharRect().X + FChars.back()->CharRect().Width;
        const float middle = (left + right) / 2;
        int32_t m = 0;
        for (int32_t i = 1; i < n; ++i)
            if (std::abs(FChars[static_cast<size_t>(i)]->Center().X - middle) <
                std::abs(FChars[static_cast<size_t>(m)]->Center().X - middle))
                m = i;
        float target = L / 2 + (FChars[static_cast<size_t>(m)]->Center().X - middle);
        CollisionPtr placed;
        lo = m + 1;
        hi = m;
        if (target >= 0 && target <= L && place(m, target, 1, placed)) {
            lo = m;
            hi = m;
            forwards(m + 1, target + centreGap(m, std::min(m + 1, n - 1)), placed);
            // forwards adds the gap itself for every character after its first one.
            backwards(m - 1, target - (m > 0 ? centreGap(m - 1, m) : 0), placed);
        }
    } else {
        forwards(0, FChars.front()->HalfWidth(), nullptr);
        lo = 0;
    }
    if (hi < lo) {
        FChars.clear();
        return;
    }
    FChars.erase(FChars.begin() + hi + 1, FChars.end());
    FChars.erase(FChars.begin(), FChars.begin() + lo);
}
