// Laid-out text as a list of characters: cutting, offsets and rotations, line rectangles,
// text along a path with its collision rule, and the glow behind the characters.

#include "GPTextStuff.h"

#include "GdiPStuffGeometry.h"

#include "../graphics/GdiPStuffTestSupport.h"
#include "TextTestFonts.h"

#include <cmath>

namespace {

class TextStuffEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Qt.SetUp();
        Gdi.SetUp();
    }
    void TearDown() override
    {
        Gdi.TearDown();
        Qt.TearDown();
    }

private:
    texttest::QtEnvironment Qt;
    GdiPStuffEnvironment Gdi;
};
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new TextStuffEnvironment);

// Squares of 10 in a row, each ending with a marker, as a string path has them.
void Squares(TGPGraphicsPath &Path, int Count, float Y = 0)
{
    for (int i = 0; i < Count; ++i) {
        Path.AddRectangle(TGPRectF{float(i) * 20, Y, 10, 10});
        Path.SetMarker();
    }
}

TEST(GPTextCharPaths, PathWithoutMarkersIsOneCharacter)
{
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF{0, 0, 10, 10});
    path.AddRectangle(TGPRectF{20, 0, 10, 10});
    TGPGraphicsPath rot;
    TGPTextCharPaths chars(path, false, false, {}, {}, rot);
    EXPECT_EQ(chars.Count(), 1);
}

TEST(GPTextCharPaths, SetCountOnlyShortens)
{
    TGPGraphicsPath path;
    Squares(path, 4);
    TGPGraphicsPath rot;
    TGPTextCharPaths chars(path, false, false, {}, {}, rot);
    ASSERT_EQ(chars.Count(), 4);
    chars.SetCount(chars.Count() + 1);
    EXPECT_EQ(chars.Count(), 4);
    chars.SetCount(2);
    EXPECT_EQ(chars.Count(), 2);
    chars.SetCount(-5);
    EXPECT_EQ(chars.Count(), 0);
    std::vector<TGPRectF> rects;
    EXPECT_FALSE(chars.GetLineRects(rects, false));
    EXPECT_TRUE(rects.empty());
}

TEST(GPTextCharPaths, OffsetsAndRotationsRunCyclically)
{
    TGPGraphicsPath path;
    Squares(path, 3);
    TGPGraphicsPath rot;
    TGPTextCharPaths chars(path, true, true, {0, 45}, {{0, 2}, {0, -2}}, rot);
    ASSERT_EQ(chars.Count(), 3);
    EXPECT_FLOAT_EQ(chars.Items(0)->CharRect().Y, 2);
    EXPECT_FLOAT_EQ(chars.Items(1)->CharRect().Y, -2);
    EXPECT_FLOAT_EQ(chars.Items(2)->CharRect().Y, 2);
    EXPECT_FLOAT_EQ(chars.Items(0)->CharRect().Y - chars.Items(1)->CharRect().Y, 4);
    EXPECT_FLOAT_EQ(chars.Items(1)->Rotate(), 45);
    EXPECT_FLOAT_EQ(chars.Items(2)->Rotate(), 0);
    // The turned square is wider than it was; the result is in RotPath too.
    TGPRectF turned;
    chars.Items(1)->CharPath()->GetBounds(turned);
    EXPECT_NEAR(turned.Width, 10 * std::sqrt(2.0f), 0.05);
    EXPECT_EQ(rot.GetPointCount(), 3 * 4 + 0 * 1);

    // Lists switched on but empty leave the characters where they are.
    TGPGraphicsPath again;
    Squares(again, 2);
    TGPTextCharPaths plain(again, true, true, {}, {}, rot);
    EXPECT_FLOAT_EQ(plain.Items(1)->CharRect().Y, 0);
    EXPECT_FLOAT_EQ(plain.Items(1)->Rotate(), 0);
    plain.TwistChars(true, true, {}, {});
    EXPECT_FLOAT_EQ(plain.Items(1)->CharRect().Y, 0);
    plain.TwistChars(false, true, {}, {{0, 3}});
    EXPECT_FLOAT_EQ(plain.Items(0)->CharRect().Y, 3);
    EXPECT_FLOAT_EQ(plain.Items(1)->CharRect().Y, 3);
}

TEST(GPTextCharPaths, LineRectanglesPerLineOrAroundAll)
{
    TGPGraphicsPath path;
    Squares(path, 3, 0);
    Squares(path, 2, 30);
    TGPGraphicsPath rot;
    TGPTextCharPaths chars(path, false, false, {}, {}, rot);
    std::vector<TGPRectF> rects;
    ASSERT_TRUE(chars.GetLineRects(rects, false));
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_FLOAT_EQ(rects[0].Width, 50);
    EXPECT_FLOAT_EQ(rects[1].Y, 30);
    EXPECT_FLOAT_EQ(rects[1].Width, 30);
    ASSERT_TRUE(chars.GetLineRects(rects, true));
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_FLOAT_EQ(rects[0].Height, 40);
    EXPECT_FLOAT_EQ(rects[0].Width, 50);
}

TEST(GPTextCharPaths, ScanLinesMeasureAFlattenedOutline)
{
    TGPGraphicsPath path;
    path.AddPolygon(std::vector<TGPPointF>{{0, 0}, {10, 10}, {0, 20}});
    TPathData data;
    path.GetPathData(data);
    float mn = 0, mx = 0;
    ASSERT_TRUE(ScanPathHorz(data, mn, mx, 5));
    EXPECT_FLOAT_EQ(mn, 0);
    EXPECT_FLOAT_EQ(mx, 5);
    ASSERT_TRUE(ScanPathVert(data, mn, mx, 5));
    EXPECT_FLOAT_EQ(mn, 5);
    EXPECT_FLOAT_EQ(mx, 15);
    EXPECT_FALSE(ScanPathHorz(data, mn, mx, 25));
}

TEST(GPTextCharPaths, VerticalTextPutsEveryCharacterOnALineOfItsOwn)
{
    EXPECT_EQ(MakeVerticalText(QString()), QString());
    EXPECT_EQ(MakeVerticalText(QStringLiteral("abc")), QStringLiteral("a\r\nb\r\nc"));
    EXPECT_EQ(MakeVerticalText(QStringLiteral("a\r\nb")), QStringLiteral("a\r\n\r\r\n\n\r\nb"));
    EXPECT_EQ(MakeVerticalText(QStringLiteral("a\nb")), QStringLiteral("a\r\n\n\r\nb"));
    EXPECT_EQ(MakeVerticalText(QString::fromUtf16(u"x\U0001F600")), QString::fromUtf16(u"x\r\n\U0001F600"));
}

// ---- Along a path ----

struct OnPath
{
    std::unique_ptr<TGPBitmap> bitmap = std::make_unique<TGPBitmap>(10, 10, PixelFormat32bppARGB);
    std::unique_ptr<TMyGraphics> graphics = std::make_unique<TMyGraphics>(bitmap.get());
    TGPFontFamily family{QStringLiteral("DejaVu Sans")};

    std::unique_ptr<TGPTextCharPaths> Lay(const QString &Text, float Length, int Alignment)
    {
        TGPGraphicsPath line;
        line.AddLine(TGPPointF{0, 100}, TGPPointF{Length, 100});
        return std::make_unique<TGPTextCharPaths>(graphics.get(), &line, Text, &family, 50.0f,
                                                  FontStyleRegular, true, Alignment);
    }
};

TEST(GPTextCharPaths, ShortPathKeepsTheFirstOrTheLastCharacters)
{
    OnPath p;
    const QString text = QStringLiteral("iiiiiiWWWWWW");
    const auto whole = p.Lay(text, 5000, 0);
    EXPECT_EQ(whole->Count(), 12);
    const auto left = p.Lay(text, 120, 0);
    ASSERT_GT(left->Count(), 0);
    ASSERT_LT(left->Count(), 12);
    EXPECT_LT(left->Items(0)->CharRect().Width, 15);
    const auto right = p.Lay(text, 120, 1);
    ASSERT_GT(right->Count(), 0);
    ASSERT_LT(right->Count(), 12);
    EXPECT_GT(right->Items(right->Count() - 1)->CharRect().Width, 30);
    // Everything kept lies on the path.
    for (const auto *chars : {left.get(), right.get()})
        for (int i = 0; i < chars->Count(); ++i) {
            const TGPRectF &b = chars->Items(i)->CharRect();
            EXPECT_GE(b.X + b.Width / 2, -0.5f);
            EXPECT_LE(b.X + b.Width / 2, 120.5f);
        }
    const auto centred = p.Lay(QStringLiteral("iii"), 1000, 2);
    ASSERT_EQ(centred->Count(), 3);
    const TGPRectF &mid = centred->Items(1)->CharRect();
    EXPECT_NEAR(mid.X + mid.Width / 2, 500, 6);
}

TEST(GPTextCharPaths, TouchingNeighboursMoveApartAlongThePath)
{
    // Under a tight arc the letters' tops point to the centre and would run into each other.
    OnPath p;
    TGPGraphicsPath bar;
    bar.AddString(QStringLiteral("|"), &p.family, FontStyleRegular, 50.0f, TGPPointF{0, 0}, nullptr);
    TGPRectF barBox;
    bar.GetBounds(barBox);
    TGPGraphicsPath arc;
    const TGPPointF c{200, 100};
    const float radius = 60;
    arc.AddArc(c.X - radius, c.Y - radius, 2 * radius, 2 * radius, 180, -180);
    TGPGraphicsPath flat;
    flat.AddString(QStringLiteral("HHH"), &p.family, FontStyleRegular, 50.0f, TGPPointF{0, 0}, nullptr);
    TGPGraphicsPath rot;
    TGPTextCharPaths built(flat, false, false, {}, {}, rot);
    ASSERT_EQ(built.Count(), 3);
    const float builtGap = built.Items(1)->Center().X - built.Items(0)->Center().X;
    const TGPTextCharPaths chars(p.graphics.get(), &arc, QStringLiteral("HHH"), &p.family, 50.0f,
                                 FontStyleRegular, true, 0);
    ASSERT_EQ(chars.Count(), 3);
    TGPPen pen(0xFF000000, barBox.Width);
    pen.SetLineJoin(LineJoinRound);
    for (int i = 0; i + 1 < 3; ++i) {
        SCOPED_TRACE(i);
        const TGPRectF &a = chars.Items(i)->CharRect();
        const TGPRectF &b = chars.Items(i + 1)->CharRect();
        const double angleA = std::atan2(a.Y + a.Height / 2 - c.Y, a.X + a.Width / 2 - c.X);
        const double angleB = std::atan2(b.Y + b.Height / 2 - c.Y, b.X + b.Width / 2 - c.X);
        EXPECT_GT(std::abs(angleA - angleB) * radius, builtGap + 0.5);
        TGPGraphicsPath wa(chars.Items(i)->CharPath()), wb(chars.Items(i + 1)->CharPath());
        wa.Widen(&pen, nullptr, 0.25f);
        wb.Widen(&pen, nullptr, 0.25f);
        TGPRegion ra(&wa), rb(&wb);
        EXPECT_FALSE(RegionsOverlap(p.graphics.get(), &ra, &rb));
    }
}

// ---- Glow ----

TEST(GPTextCharPaths, GlowLiesNearTheCharactersOnly)
{
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF{40, 40, 20, 20});
    path.SetMarker();
    TGPGraphicsPath rot;
    TGPTextCharPaths chars(path, false, false, {}, {}, rot);
    TGPBitmap bitmap(200, 100, PixelFormat32bppARGB);
    TMyGraphics g(&bitmap);
    g.Clear(0);
    chars.DrawGlowChars(&g, TGPRectF{20, 20, 60, 60}, 0xFFFF0000, 4, 0);
    EXPECT_GT(PixelAt(bitmap, 50, 50) >> 24, 100u);
    EXPECT_GT(PixelAt(bitmap, 62, 50) >> 24, 10u);
    EXPECT_EQ(PixelAt(bitmap, 150, 50) >> 24, 0u);
    EXPECT_EQ(PixelAt(bitmap, 50, 95) >> 24, 0u);
    // A huge thickness stays within the bitmap caps and finishes.
    TGPTextCharPaths again(path, false, false, {}, {}, rot);
    again.DrawGlowChars(&g, TGPRectF{20, 20, 60, 60}, 0xFFFF0000, 2000, 0);
}

// The bridge between neighbours on a line fills the gap as a closed span would: the glow of
// two characters with a gap matches the glow of one character over the whole span.
TEST(GPTextCharPaths, GlowBridgesTheGapBetweenNeighbours)
{
    for (const float thickness : {2.0f, 4.0f}) {
        TGPBitmap bitmap(120, 200, PixelFormat32bppARGB);
        TMyGraphics g(&bitmap);
        g.Clear(0);
        TGPGraphicsPath pair;
        pair.AddRectangle(TGPRectF{40, 40, 10, 30});
        pair.SetMarker();
        pair.AddRectangle(TGPRectF{60, 40, 10, 30});
        pair.SetMarker();
        TGPGraphicsPath span;
        span.AddRectangle(TGPRectF{40, 140, 30, 30});
        span.SetMarker();
        TGPGraphicsPath rot;
        TGPTextCharPaths pairChars(pair, false, false, {}, {}, rot);
        pairChars.DrawGlowChars(&g, TGPRectF{40, 40, 30, 30}, 0xFFFF0000, thickness, 0);
        TGPTextCharPaths spanChars(span, false, false, {}, {}, rot);
        spanChars.DrawGlowChars(&g, TGPRectF{40, 140, 30, 30}, 0xFFFF0000, thickness, 0);
        for (int x = 40; x <= 70; ++x) {
            const int bridged = int(PixelAt(bitmap, x, 55) >> 24);
            const int closed = int(PixelAt(bitmap, x, 155) >> 24);
            EXPECT_NEAR(bridged, closed, 8) << "thickness " << thickness << " x " << x;
        }
    }
}

} // namespace
