/*
 * Lays out text whose characters are pictures, on straight lines or along a path, and draws it.
 * LayoutLine has PrepareChar scale the pictures of a line and returns their left edges; DrawText
 * paints from these at once, while AddLine turns them into placed characters with a centre and a
 * rectangle of their own. The path layout starts from such a straight line, takes sizes and centre
 * distances from it, and lets TPathPlacer move the characters along the flattened path until
 * neighbours no longer overlap. PrepareChar writes into the font and its characters, which threads
 * share, so layout and the use of its metrics stay under one hold of GraphicFontsLock().
 */
#include "GraphicFonts.h"

#include "GdiPStuffGeometry.h"
#include "GraphicsStateGuard.h"
#include "MyGDIPOBJ.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

QStringList SplitLines(const QString &Text)
{
    // The pair comes first in the pattern so that "\r\n" counts as one break and not as two. Empty
    // parts are kept: "A\n\nB" gives three lines, and an empty text gives one empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return Text.split(breaks);
}

// Serves both directions, with widths or with heights. Text larger than its room starts at a
// negative offset: room 100 and used 120 give -10 centred and -20 for the far alignment.
float LineStart(StringAlignment Alignment, float Room, float Used)
{
    switch (Alignment) {
    case StringAlignmentCenter:
        return (Room - Used) / 2.0f;
    case StringAlignmentFar:
        return Room - Used;
    default:
        return 0.0f;
    }
}

// The picture rectangle around the origin, turned as the character is drawn and moved to Pos.
std::array<TGPPointF, 4> TurnedBox(const TGPRectF &R, const TGPPointF &Pos, float Rotate)
{
    // Rotate counts counter-clockwise but y grows downwards, hence the minus. With Rotate 90 the
    // corner (10, 0) goes to (0, -10), which is up on the page.
    const double a = -double(Rotate) * std::numbers::pi / 180.0;
    const double c = std::cos(a);
    const double s = std::sin(a);
    // The corners go round the rectangle in order, because TBox takes neighbouring points as
    // edges.
    const std::array<TGPPointF, 4> corners{TGPPointF{R.X, R.Y}, TGPPointF{R.X + R.Width, R.Y},
                                           TGPPointF{R.X + R.Width, R.Y + R.Height},
                                           TGPPointF{R.X, R.Y + R.Height}};
    std::array<TGPPointF, 4> out{};
    for (size_t i = 0; i < 4; ++i)
        out[i] = TGPPointF{float(Pos.X + corners[i].X * c - corners[i].Y * s),
                           float(Pos.Y + corners[i].X * s + corners[i].Y * c)};
    return out;
}

// A box for the collision rule: a turned rectangle. Two boxes overlap when they share some
// area; edges that touch do not count. The test is exact, as the boxes are convex: they are
// apart when one of their edges' directions separates their projections.
struct TBox
{
    std::array<TGPPointF, 4> Points{};

    explicit TBox(const std::array<TGPPointF, 4> &P) : Points(P) {}
    // Both calls are needed, as Separated tries the edge directions of its first box alone, and a
    // turned box may be separated by just the other one's edges.
    bool Overlaps(const TBox &Other) const { return !Separated(*this, Other) && !Separated(Other, *this); }

private:
    static bool Separated(const TBox &A, const TBox &B)
    {
        // An overlap up to this depth still counts as touching, so rounding does not push apart
        // boxes that merely share an edge.
        constexpr double Touch = 1e-4;
        for (size_t i = 0; i < 4; ++i) {
            const TGPPointF &p = A.Points[i];
            const TGPPointF &q = A.Points[(i + 1) % 4];
            const double nx = double(q.Y) - p.Y;
            const double ny = double(p.X) - q.X;
            const double len = std::hypot(nx, ny);
            // An edge without length has no direction to test, and dividing by it would spoil the
            // projections.
            if (!(len > 0.0))
                continue;
            double amin = 1e300, amax = -1e300, bmin = 1e300, bmax = -1e300;
            for (const TGPPointF &a : A.Points) {
                // Dividing by the edge length makes d a distance in page units, so Touch means the
                // same for short and long edges.
                const double d = (a.X * nx + a.Y * ny) / len;
                amin = std::min(amin, d);
                amax = std::max(amax, d);
            }
            for (const TGPPointF &b : B.Points) {
                const double d = (b.X * nx + b.Y * ny) / len;
                bmin = std::min(bmin, d);
                bmax = std::max(bmax, d);
            }
            if (amax <= bmin + Touch || bmax <= amin + Touch)
                return true;
        }
        return false;
    }
};

// A strip 5 units wide and as tall as the text rectangle, from X to the right. It stands in for a
// neighbour at the side where placing begins, so the first character placed is also kept inside
// that side.
TBox StripBox(float X, const TGPRectF &TextRect)
{
    return TBox({TGPPointF{X, TextRect.Y}, TGPPointF{X + 5.0f, TextRect.Y},
                 TGPPointF{X + 5.0f, TextRect.Y + TextRect.Height},
                 TGPPointF{X, TextRect.Y + TextRect.Height}});
}

// The flattened path walked by arc length.
class TPolyWalk
{
public:
    explicit TPolyWalk(const TGPGraphicsPath *Path)
    {
        TGPGraphicsPath flat(Path);
        // Curves become line segments that stray at most about 0.1 from them, so arc length and
        // direction can be taken segment by segment.
        flat.Flatten(nullptr, 0.1f);
        const INT n = flat.GetPointCount();
        // Both lists stay empty here, Length() is then 0 and the path layout stops before At,
        // which needs at least two points.
        if (n < 2)
            return;
        FPoints.resize(size_t(n));
        flat.GetPathPoints(FPoints.data(), n);
        FLengths.push_back(0.0);
        for (size_t i = 1; i < FPoints.size(); ++i) {
            // One point that is no finite number discards the whole path. Point 0 is tested along
            // with the others because the loop starts at 1.
            if (!std::isfinite(FPoints[i].X) || !std::isfinite(FPoints[i].Y) ||
                !std::isfinite(FPoints[0].X) || !std::isfinite(FPoints[0].Y)) {
                FPoints.clear();
                FLengths.clear();
                return;
            }
            FLengths.push_back(FLengths.back() + PointDistance(FPoints[i - 1], FPoints[i]));
        }
    }
    double Length() const { return FLengths.empty() ? 0.0 : FLengths.back(); }
    // The point at arc length T (0 .. Length) and the direction of its segment in degrees.
    void At(double T, TGPPointF &Pos, double &Direction) const
    {
        // The first segment that reaches T.
        const auto it = std::lower_bound(FLengths.begin() + 1, FLengths.end() - 1, T);
        // The search leaves out the first and the last entry, so i is at least 1 and at most the
        // last index. With the lengths 0, 5, 11, T = 7 gives i = 2 and a third of the way along
        // that segment; T = 5 gives i = 1, the end of the earlier segment.
        const size_t i = size_t(it - FLengths.begin());
        const TGPPointF &a = FPoints[i - 1];
        const TGPPointF &b = FPoints[i];
        const double seg = FLengths[i] - FLengths[i - 1];
        // Repeated points make a segment of length 0, by which the fraction below could not be
        // divided.
        if (seg <= 0.0) {
            Pos = b;
        } else {
            const double f = std::clamp((T - FLengths[i - 1]) / seg, 0.0, 1.0);
            Pos = TGPPointF{float(a.X + (b.X - a.X) * f), float(a.Y + (b.Y - a.Y) * f)};
        }
        Direction = PointAngle(a, b) * 180.0 / std::numbers::pi;
    }

private:
    std::vector<TGPPointF> FPoints;
    // Arc length from the start to the point of the same index: the points (0,0), (3,4), (3,10)
    // give 0, 5, 11.
    std::vector<double> FLengths;
};

struct TPlaced
{
    // Stays false for a character that found no place on the path; the layout then leaves it out
    // of its result.
    bool Done = false;
    // The character's centre, in the path's coordinates.
    TGPPointF Pos{};
    float Angle = 0.0f;
};

// Places the characters along the walk, one direction at a time, by the collision rule.
class TPathPlacer
{
public:
    TPathPlacer(const TPolyWalk &Walk, const TGraphicTextChars &Straight, bool RotateChars)
        : FWalk(Walk), FStraight(Straight), FRotateChars(RotateChars), FPlaced(size_t(Straight.Count()))
    {
    }

    // Centres the character's rectangle from the straight layout on the path point at T. Place
    // gets position and angle but not Done, which the caller sets once the place is final.
    TBox BoxAt(int32_t I, double T, TPlaced &Place) const
    {
        double dir = 0.0;
        FWalk.At(T, Place.Pos, dir);
        // The path's direction grows clockwise on the page and the character's angle
        // counter-clockwise, so the sign changes.
        Place.Angle = FRotateChars ? float(-dir) : 0.0f;
        return TBox(TurnedBox(FStraight.Items(I)->OutRect(), Place.Pos, Place.Angle));
    }

    // Characters From, From + 1, ... from arc length T on; Before is the box before the first.
    void Forward(int32_t From, double T, std::optional<TBox> Before, std::optional<TBox> *FirstBox = nullptr)
    {
        const double p = FWalk.Length();
        for (int32_t i = From; i < FStraight.Count(); ++i) {
            // Past the end of the path this character and those after it stay unplaced.
            if (!std::isfinite(T) || T > p)
                return;
            TPlaced place;
            // A negative T is tried at the start of the path, as At has no point before it.
            TBox box = BoxAt(i, std::max(T, 0.0), place);
            while (Before && box.Overlaps(*Before)) {
                // Before the start every place looks alike: step on from the start, or a far
                // start (a huge character width) would take forever.
                T = std::max(T, 0.0) + 0.1;
                if (T > p)
                    return;
                box = BoxAt(i, T, place);
            }
            // If T is still negative the character is left out, but its box at the start still
            // holds back the next one.
            if (T >= 0.0) {
                place.Done = true;
                FPlaced[size_t(i)] = place;
            }
            // Hands out the first character's final box, so that a later Backward can keep clear
            // of it.
            if (i == From && FirstBox)
                *FirstBox = TBox(box.Points);
            Before.emplace(box.Points);
            // Steps by the centre distance of the straight layout, which carries blanks and gaps
            // over. A push stays in T: with centres 20 and 50, a first character moved from 20 to
            // 20.3 makes the next one start at 50.3.
            if (i + 1 < FStraight.Count())
                T += FStraight.Items(i + 1)->CenterX() - FStraight.Items(i)->CenterX();
        }
    }

    // Characters From, From - 1, ... from arc length T back; Before is the box after the first.
    void Backward(int32_t From, double T, std::optional<TBox> Before)
    {
        const double p = FWalk.Length();
        for (int32_t i = From; i >= 0; --i) {
            // Apart from the first, a character whose half width would reach before the path's
            // start ends the placing: T = 6 with half width 8 stops here.
            if (!std::isfinite(T) || T <= 0.0 || (i != From && T - FStraight.Items(i)->HalfWidth() < 0.0))
                return;
            TPlaced place;
            TBox box = BoxAt(i, std::min(T, p), place);
            while (Before && box.Overlaps(*Before)) {
                // Steps back from the path's end at the latest, since places beyond it all give
                // the same box and the loop would gain nothing there.
                T = std::min(T, p) - 0.1;
                if (T <= 0.0)
                    return;
                box = BoxAt(i, T, place);
            }
            if (T <= p) {
                place.Done = true;
                FPlaced[size_t(i)] = place;
            }
            Before.emplace(box.Points);
            if (i > 0)
                T -= FStraight.Items(i)->CenterX() - FStraight.Items(i - 1)->CenterX();
        }
    }

    const std::vector<TPlaced> &Placed() const { return FPlaced; }

private:
    // References, so the walk and the straight layout must outlive the placer.
    const TPolyWalk &FWalk;
    const TGraphicTextChars &FStraight;
    bool FRotateChars;
    std::vector<TPlaced> FPlaced;
};

} // namespace

// ---- Placed characters ----

void TGraphicTextChar::AddChar(TGPGraphicsPath *Path, const TGPRectF &OutRect) const
{
    // Uses the same turning as the collision test, so the outline matches the box the character
    // was placed with.
    const auto box = TurnedBox(FOutRect, TGPPointF{OutRect.X + FCenterX, OutRect.Y + FCenterY}, FRotate);
    Path->StartFigure();
    Path->AddPolygon(box.data(), 4);
    Path->CloseFigure();
}

void TGraphicTextChar::DrawChar(TMyGraphics *Graphics, const TGPRectF &OutRect) const
{
    if (!Graphics || !FCharInfo)
        return;
    // The picture stays alive for this drawing even when the cache drops it meanwhile.
    std::lock_guard lock(GraphicFontsLock());
    const std::shared_ptr<TGPImage> image = FCharInfo->CharImage();
    if (!image)
        return;
    TGraphicsStateGuard state(Graphics);
    // Moving first and turning second turns the picture about its own centre, because FOutRect
    // lies around the origin. RotateTransform turns clockwise for positive angles, hence the
    // minus.
    Graphics->TranslateTransform(OutRect.X + FCenterX, OutRect.Y + FCenterY);
    if (FRotate != 0.0f)
        Graphics->RotateTransform(-FRotate);
    Graphics->DrawImage(image.get(), FOutRect);
}

void TGraphicTextChar::MoveAndRotate(const TGPRectF &OutRect, const TGPPointF &CharPos, float Angle)
{
    // Centres are kept relative to OutRect's corner, which drawing adds again: position (130, 40)
    // with the corner (100, 20) is stored as (30, 20).
    FCenterX = CharPos.X - OutRect.X;
    FCenterY = CharPos.Y - OutRect.Y;
    FRotate = Angle;
}

// ---- Layout ----

void TGraphicFont::PrepareChar(TGFCharInfo *Info, float Size)
{
    const float w = Info->GetImgWidth();
    const float h = Info->GetImgHeight();
    Info->FCharHeight = Size;
    // Size is the height above the baseline and FBaseLine the percentage of the picture below it.
    // Size 60 with baseline 25 gives a picture 80 high, 20 of it below. The baseline must be below
    // 100 and h above 0.
    Info->FOutHeight = Size / (100.0f - Info->FBaseLine) * 100.0f;
    Info->FOutWidth = Info->FOutHeight * (w / h);
    // The overlaps are percentages of the drawn width: width 50 with overlaps 10 and 20 gives left
    // 5, right 40 and character width 35.
    Info->FCharLeft = Info->FOutWidth * Info->FLOffset / 100.0f;
    Info->FCharRight = Info->FOutWidth - Info->FOutWidth * Info->FROffset / 100.0f;
    Info->FCharWidth = Info->FCharRight - Info->FCharLeft;
    // Zero means not yet set, so the line's first picture decides for all of it. k scales picture
    // pixels to drawn size: drawn height 80 from 160 pixels gives 0.5, and an average width of 100
    // with SpaceSize 100 and CharSpace 10 gives blank 50 and gap 5.
    if (FSpaceWidth == 0.0f) {
        const float k = Info->FOutHeight / h;
        FSpaceWidth = FAvgWidth * FSpaceSize / 100.0f * k;
        FSpacing = k * (FAvgWidth * FCharSpace / 100.0f);
    }
}

std::vector<TGraphicFont::TLinePlace> TGraphicFont::LayoutLine(const QString &Line, float Size,
                                                               StringAlignment HAlignment, float Width)
{
    std::vector<TLinePlace> out;
    if (Line.isEmpty())
        return out;
    std::vector<TGFCharInfo *> chars;
    chars.reserve(size_t(Line.size()));
    // Without this reset the line would keep the blank and gap of the line laid out before,
    // perhaps at another size.
    FSpaceWidth = 0.0f;
    FSpacing = 0.0f;
    for (QChar ch : Line) {
        const int32_t slot = GetIdxOfChar(ch);
        // Null marks a blank, both for a character without a slot and for an empty slot.
        TGFCharInfo *info = slot >= 0 ? CharInfos[size_t(slot)].get() : nullptr;
        if (info)
            PrepareChar(info, Size);
        chars.push_back(info);
    }
    const float blank = FSpaceWidth;
    const float gap = FSpacing;
    // The sum runs from the first picture's left edge to the last one's right edge. Two characters
    // with width 50, left 5, right 40 and gap 5 give 40 + 5 + 45 = 90.
    float w = chars.front() ? chars.front()->FCharRight : blank;
    if (chars.size() > 1) {
        w += gap;
        for (size_t i = 1; i + 1 < chars.size(); ++i)
            w += (chars[i] ? chars[i]->FCharWidth : blank) + gap;
        const TGFCharInfo *last = chars.back();
        w += last ? last->FOutWidth - last->FCharLeft : blank;
    }
    float x = LineStart(HAlignment, Width, w);
    x += chars.front() ? chars.front()->FCharLeft : 0.0f;
    for (TGFCharInfo *info : chars) {
        // Blanks take up room but give no entry, so the result can be shorter than the line.
        if (!info) {
            x += blank + gap;
            continue;
        }
        out.push_back({info, x});
        x += info->FCharWidth + gap;
    }
    return out;
}

void TGraphicFont::AddLine(TGraphicTextChars &Chars, const QString &Line, float Size,
                           StringAlignment HAlignment, float Width, float Y)
{
    for (const TLinePlace &place : LayoutLine(Line, Size, HAlignment, Width)) {
        const TGFCharInfo *info = place.Info;
        // The rectangle lies around the origin so that it can be turned about its centre. It holds
        // a copy of the size, so preparing the character for another size later does not change
        // characters already placed.
        const TGPRectF r{-info->FOutWidth / 2.0f, -info->FOutHeight / 2.0f, info->FOutWidth,
                         info->FOutHeight};
        Chars.Add(new TGraphicTextChar(place.Info, place.X + info->FOutWidth / 2.0f,
                                       Y + info->FOutHeight / 2.0f, 0.0f, r));
    }
}

std::unique_ptr<TGraphicTextChars> TGraphicFont::CreateTextChars(const TGPRectF &TextRect,
                                                                 const QString &Text, float Size,
                                                                 StringAlignment HAlignment,
                                                                 StringAlignment VAlignment, float LineSpace)
{
    auto chars = std::make_unique<TGraphicTextChars>(true);
    // An unusable size gives an empty list, not null.
    if (!std::isfinite(Size) || Size <= 0.0f)
        return chars;
    std::lock_guard lock(GraphicFontsLock());
    const QStringList lines = SplitLines(Text);
    // LineSpace is a percentage of Size, and the height has no gap after the last line: Size 20
    // with LineSpace 50 gives step 30, and three lines are 80 high.
    const float g = Size * LineSpace / 100.0f;
    const float step = Size + g;
    const float n = float(lines.size());
    const float h = Size * n + g * (n - 1.0f);
    float y = LineStart(VAlignment, TextRect.Height, h);
    for (const QString &line : lines) {
        AddLine(*chars, line, Size, HAlignment, TextRect.Width, y);
        y += step;
    }
    return chars;
}

void TGraphicFont::DrawText(TMyGraphics *Graphics, const TGPRectF &TextRect, const QString &Text, float Size,
                            StringAlignment HAlignment, StringAlignment VAlignment, float LineSpace)
{
    if (!Graphics || !std::isfinite(Size) || Size <= 0.0f)
        return;
    // Held until the last picture is drawn, because the sizes are read from the characters
    // themselves and another thread could prepare them for a different size in between.
    std::lock_guard lock(GraphicFontsLock());
    TGraphicsStateGuard state(Graphics);
    Graphics->IntersectClip(TextRect);
    const QStringList lines = SplitLines(Text);
    const float g = Size * LineSpace / 100.0f;
    const float step = Size + g;
    const float h = float(lines.size()) * step;
    float y = TextRect.Y + LineStart(VAlignment, TextRect.Height, h);
    for (const QString &line : lines) {
        for (const TLinePlace &place : LayoutLine(line, Size, HAlignment, TextRect.Width)) {
            const std::shared_ptr<TGPImage> image = place.Info->CharImage();
            if (image)
                Graphics->DrawImage(image.get(), TGPRectF{TextRect.X + place.X, y, place.Info->FOutWidth,
                                                          place.Info->FOutHeight});
        }
        y += step;
    }
}

std::unique_ptr<TGraphicTextChars> TGraphicFont::CreateTextChars(TMyGraphics *, const TGPGraphicsPath *Path,
                                                                 const TGPRectF &TextRect,
                                                                 const QString &Text, float Size,
                                                                 bool RotateChars, StringAlignment AlignmentH)
{
    auto result = std::make_unique<TGraphicTextChars>(true);
    if (!Path || !std::isfinite(Size) || Size <= 0.0f)
        return result;
    std::lock_guard lock(GraphicFontsLock());
    TGraphicTextChars straight(true);
    // The whole text is one line here and line breaks are not split. Near alignment at y 0 will
    // do, as sizes and centre distances are what the path layout takes from it.
    AddLine(straight, Text, Size, StringAlignmentNear, TextRect.Width, 0.0f);
    const int32_t n = straight.Count();
    // An empty text, or one of blanks alone, has no pictures to place.
    if (n == 0)
        return result;
    const TPolyWalk walk(Path);
    const double p = walk.Length();
    // A path without a length of its own, or with points that are no numbers, places nothing.
    if (!(p > 0.0) || !std::isfinite(p))
        return result;
    const double l = straight.Items(n - 1)->RightSide() - straight.Items(0)->LeftSide();
    const auto cx = [&](int32_t i) { return double(straight.Items(i)->CenterX()); };
    const auto hw = [&](int32_t i) { return double(straight.Items(i)->HalfWidth()); };

    TPathPlacer placer(walk, straight, RotateChars);
    switch (AlignmentH) {
    case StringAlignmentFar:
        // Starts with the last character, its centre half its width before the path's end, and
        // works back to the front.
        placer.Backward(n - 1, p - hw(n - 1), StripBox(TextRect.X + TextRect.Width, TextRect));
        break;
    case StringAlignmentCenter: {
        // a is the distance from the text's left side to the centre of character i - 1. The search
        // stops at the first i whose centre lies past the middle, or whose predecessor's right
        // side reaches it. Three characters 20 wide with centres 10, 30, 50 give l = 60 and m = 2;
        // on a path of length 200, t is 100 - 30 + 50 = 120, and character 1 starts at 100.
        double a = hw(0);
        int32_t m = 0;
        for (int32_t i = 1; i < n; ++i) {
            const double d = cx(i) - cx(i - 1);
            if (a + d > l / 2.0 || hw(i - 1) + a >= l / 2.0) {
                m = i;
                break;
            }
            a += d;
        }
        // The middle character goes where the straight text centred on the path puts it.
        const double t = p / 2.0 - l / 2.0 + (cx(m) - double(straight.Items(0)->LeftSide()));
        // Stays empty when Forward finds no place for character m, and Backward then starts
        // without a neighbour.
        std::optional<TBox> middle;
        placer.Forward(m, t, std::nullopt, &middle);
        // With the first character in the middle there is nothing before it to place.
        if (m > 0)
            placer.Backward(m - 1, t - (cx(m) - cx(m - 1)), std::move(middle));
        break;
    }
    default:
        placer.Forward(0, cx(0), StripBox(TextRect.X - 5.0f, TextRect));
        break;
    }
    for (int32_t i = 0; i < n; ++i) {
        const TPlaced &place = placer.Placed()[size_t(i)];
        if (!place.Done)
            continue;
        const TGraphicTextChar *c = straight.Items(i);
        // The straight layout ends with this function, so the result gets objects of its own. They
        // still point to the font's characters and must not be used after those are freed.
        auto placed = std::make_unique<TGraphicTextChar>(c->CharInfo(), 0.0f, 0.0f, 0.0f, c->OutRect());
        placed->MoveAndRotate(TextRect, place.Pos, place.Angle);
        result->Add(placed.release());
    }
    return result;
}
