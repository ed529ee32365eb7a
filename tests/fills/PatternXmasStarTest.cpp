#include "PatternXmasStar.h"

#include "GdiPStuffGeometry.h"
#include "PatternTileTestSupport.h"

#include <algorithm>
#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PatternKindEnvironment);

constexpr const char *Ext75 = "05 00 00 00 00 00 00 00 96 05 40";
constexpr const char *Ext90 = "05 00 00 00 00 00 00 00 B4 05 40";
constexpr const char *Ext120 = "05 00 00 00 00 00 00 00 F0 05 40";
constexpr const char *Ext150 = "05 00 00 00 00 00 00 00 96 06 40";
constexpr const char *Ext15 = "05 00 00 00 00 00 00 00 F0 02 40";
constexpr const char *Ext30 = "05 00 00 00 00 00 00 00 F0 03 40";
constexpr const char *Ext70 = "05 00 00 00 00 00 00 00 8C 05 40";
// 0.2 as a Single, widened.
constexpr const char *Ext02 = "05 00 00 00 00 00 CD CC CC FC 3F";

// A new element fill with a blend towards the outside from C1 to C2.
QByteArray OuterBlendFillBytes(ARGB C1, ARGB C2)
{
    const QString hex =
        QStringLiteral("02 01 %1 %2 02 %3 02 00 02 00"
                       " 02 03 13 00 BF BF FF 00 00 00 00 13 8C E6 F0 FF 00 00 00 00"
                       " 02 02 13 D3 55 BA FF 00 00 00 00 13 E1 E4 FF FF 00 00 00 00 08 08 08 02 00 08")
            .arg(ColorHex(C1), ColorHex(C2))
            .arg(static_cast<int>(bfToOuter), 2, 16, QLatin1Char('0'));
    return Hex(hex.toLatin1().constData());
}

QByteArray KindBytes(ARGB C1, ARGB C2, const char *Points, const char *S0, const char *S1, const char *Angle,
                     const char *Sharp, const char *Abrundung)
{
    return OuterBlendFillBytes(C1, C2) + Hex(("08 " + ColorHex(C1)).toLatin1().constData()) +
           Bytes({"05 00 00 00 00 00 00 00 80 00 40 02 00", Points, Points, S0, S1, Angle, Angle, Sharp,
                  Sharp, Abrundung, "08 08"});
}

QByteArray DefaultRecord(const char *Tail = "09 02 00 02 14 02 03 02 00 02 01 02 02 02 00 08 09")
{
    return Bytes({"02 0E 09", Ext0, Ext0, Ext0, Ext0, "09"}) +
           KindBytes(0xFFC0C0C0, 0xFFF5F5F5, "02 04", Ext100, Ext150, Ext0, Ext90, Ext0) +
           KindBytes(0xFFFFD700, 0xFFFFFF00, "02 05", Ext75, Ext120, Ext15, Ext30, Ext02) +
           KindBytes(0xFF1E90FF, 0xFFB0E0E6, "02 04", Ext75, Ext120, Ext0, Ext70, Ext0) + Hex(Tail);
}

std::unique_ptr<TPatternXmasStar> Scattered()
{
    auto stars = std::make_unique<TPatternXmasStar>();
    stars->SetDoRepeat(false);
    return stars;
}

std::vector<TGPPointF> Centres(const TPatternXmasStar &Stars)
{
    std::vector<TGPPointF> centres;
    for (const auto &star : Stars.RandomStars())
        centres.push_back(star->Center);
    return centres;
}

bool Same(const std::vector<TGPPointF> &A, const std::vector<TGPPointF> &B)
{
    return A.size() == B.size() && std::equal(A.begin(), A.end(), B.begin(),
                                              [](auto &p, auto &q) { return p.X == q.X && p.Y == q.Y; });
}

TEST(PatternXmasStar, RecordOfTheDefaultsIsByteExact)
{
    EXPECT_EQ(Written(TPatternXmasStar()).toHex(' ').toStdString(), DefaultRecord().toHex(' ').toStdString());
    const auto stars = ExpectRoundTrip<TPatternXmasStar>(DefaultRecord());
    ASSERT_TRUE(stars);
    EXPECT_EQ(stars->Abgr()->Abrundung, 0.2f);
    const QByteArray varied = DefaultRecord("08 02 02 03 E8 03 02 02 02 02 02 00 02 02 09 08");
    const auto read = ExpectRoundTrip<TPatternXmasStar>(varied);
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->DoRepeat());
    EXPECT_EQ(read->SternTyp(), pwtKonkav);
    EXPECT_EQ(read->AnzahlSterne(), 1000);
    EXPECT_EQ(read->SternArten(), (TPatternWeihSternTypen{pwtKonkav, pwtWeihnachts}));
    EXPECT_EQ(read->VerteilMuster(), bfVert);
}

TEST(PatternXmasStar, DamagedKindsAndCountsAreReadErrors)
{
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    const char *tails[] = {
        "09 02 03 02 14 02 03 02 00 02 01 02 02 02 00 08 09", // SternTyp 3
        "09 02 00 02 14 02 03 02 00 02 FF 02 02 02 00 08 09", // an entry of -1
        "09 02 00 02 14 04 FF FF FF 7F 02 00 02 00 08 09",    // more entries than bytes
        "09 02 00 02 14 02 01 02 00 02 1F 08 09",             // VerteilMuster 31
    };
    for (const char *tail : tails)
        EXPECT_THROW(LoadedPattern(DefaultRecord(tail)), EReadError) << tail;
}

TEST(PatternXmasStar, NewPatternRepeatsSilverStarsOnAStaggeredGrid)
{
    TPatternXmasStar stars;
    TProbeCanvas canvas(400, 300);
    stars.Draw(canvas.Graphics.get(), canvas.Rect());
    std::vector<TGPPointF> centres;
    stars.ForEachMotifCenter(canvas.Rect(), [&](const TGPPointF &p) { centres.push_back(p); });
    ASSERT_GE(centres.size(), 3u);
    EXPECT_FLOAT_EQ(centres[0].X, 75);
    EXPECT_FLOAT_EQ(centres[0].Y, 75);
    EXPECT_FLOAT_EQ(centres[1].X, 375);
    const auto below = std::find_if(centres.begin(), centres.end(), [](auto &p) { return p.Y > 75; });
    ASSERT_NE(below, centres.end());
    EXPECT_FLOAT_EQ(below->X, -75);
    EXPECT_FLOAT_EQ(below->Y, 225);
    // Silver at the centre and along the four points, white between them.
    for (const auto &[x, y] : {std::pair{75, 75}, {75, 10}, {140, 75}, {75, 140}, {10, 75}}) {
        const ARGB c = canvas.At(x, y);
        EXPECT_TRUE(Near(c, 0xFFC0C0C0, 60) && c != 0xFFFFFFFFu) << x << "," << y << std::hex << " " << c;
    }
    EXPECT_EQ(canvas.At(75 + 45, 75 - 45), 0xFFFFFFFFu);
}

TEST(PatternXmasStar, ScatteredStarsStayUntilTheAreaChanges)
{
    SeedPatternChoices(5);
    auto stars = Scattered();
    TProbeCanvas canvas(400, 300);
    stars->Draw(canvas.Graphics.get(), canvas.Rect());
    const auto first = Centres(*stars);
    ASSERT_FALSE(first.empty());
    stars->Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_TRUE(Same(Centres(*stars), first));

    const TPatternPtr copy = stars->Clone();
    auto &copied = dynamic_cast<TPatternXmasStar &>(*copy);
    EXPECT_TRUE(Same(Centres(copied), first));
    copied.Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_TRUE(Same(Centres(copied), first));
    copied.Draw(canvas.Graphics.get(), TGPRectF{0, 0, 390, 300});
    EXPECT_FALSE(Same(Centres(copied), first));

    stars->Verteilen();
    EXPECT_TRUE(stars->RandomStars().empty());
    stars->Draw(canvas.Graphics.get(), canvas.Rect());
    EXPECT_FALSE(Same(Centres(*stars), first));
}

TEST(PatternXmasStar, PlacedStarsKeepTheirDistance)
{
    for (uint32_t seed : {1u, 2u, 3u}) {
        SeedPatternChoices(seed);
        auto stars = Scattered();
        stars->SetAnzahlSterne(60);
        stars->Distribute(TGPRectF{0, 0, 600, 500});
        const auto &placed = stars->RandomStars();
        ASSERT_FALSE(placed.empty());
        for (size_t i = 0; i < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j)
                EXPECT_GE(PointDistance(placed[i]->Center, placed[j]->Center),
                          1.2f * (placed[i]->Radius() + placed[j]->Radius()) - 0.01f)
                    << seed << ": " << i << "," << j;
    }
}

TEST(PatternXmasStar, FixedSizesNeverShrinkAndMayLeaveStarsOut)
{
    SeedPatternChoices(7);
    auto stars = Scattered();
    for (auto *info : {stars->Weih(), stars->Abgr(), stars->Konk()})
        info->SizeMin = info->SizeMax = 80;
    stars->SetAnzahlSterne(40);
    stars->Distribute(TGPRectF{0, 0, 300, 300});
    EXPECT_LT(stars->RandomStars().size(), 40u);
    for (const auto &star : stars->RandomStars())
        EXPECT_EQ(star->Groesse, 80);
}

TEST(PatternXmasStar, WholeStarsMoveOrShrinkAtTheEdge)
{
    const TGPRectF rect{0, 0, 500, 500};
    for (bool sizeRandom : {false, true}) {
        auto stars = Scattered();
        stars->Weih()->SizeMin = sizeRandom ? 50 : 100;
        stars->Weih()->SizeMax = 100;
        stars->SetSternArten(false, false, true);
        stars->SetAnzahlSterne(0);
        stars->Distribute(rect);
        EXPECT_EQ(stars->Weih()->SizeRandom(), sizeRandom);
        TPatternXmasStarInfo star(pwtWeihnachts);
        star.Groesse = 100;
        // 1.1 times the radius reaches 10 over the right edge.
        star.Center = TGPPointF{500 + 10 - 55, 250};
        stars->KeepInside(star, rect, *stars->Weih());
        if (sizeRandom) {
            EXPECT_FLOAT_EQ(star.Radius(), 40);
            EXPECT_FLOAT_EQ(star.Center.X, 455);
        } else {
            EXPECT_FLOAT_EQ(star.Radius(), 50);
            EXPECT_FLOAT_EQ(star.Center.X, 445);
        }
        EXPECT_FLOAT_EQ(star.Center.Y, 250);
    }
}

TEST(PatternXmasStar, StarWiderThanTheAreaTakesTheFarEdgesOverlap)
{
    // 1.1 times the radius of a star of 100 reaches 5 over both edges of an area 100 across;
    // the overlap at the far edge is the one that counts, so a fixed-size star moves back by it.
    struct TCase
    {
        TGPRectF Rect;
        TGPPointF Center, Expected;
    };
    for (const TCase &c :
         {TCase{{0, 0, 100, 500}, {50, 250}, {45, 250}}, TCase{{0, 0, 500, 100}, {250, 50}, {250, 45}},
          TCase{{0, 0, 100, 100}, {50, 50}, {45, 45}}}) {
        auto stars = Scattered();
        stars->Weih()->SizeMin = 100;
        stars->Weih()->SizeMax = 100;
        stars->SetAnzahlSterne(0);
        stars->Distribute(c.Rect);
        TPatternXmasStarInfo star(pwtWeihnachts);
        star.Groesse = 100;
        star.Center = c.Center;
        stars->KeepInside(star, c.Rect, *stars->Weih());
        EXPECT_FLOAT_EQ(star.Radius(), 50);
        EXPECT_FLOAT_EQ(star.Center.X, c.Expected.X);
        EXPECT_FLOAT_EQ(star.Center.Y, c.Expected.Y);
    }
}

TEST(PatternXmasStar, BrightHalfOfTheMapGathersTheStars)
{
    SeedPatternChoices(3);
    auto stars = Scattered();
    for (auto *info : {stars->Weih(), stars->Abgr(), stars->Konk()})
        info->SizeMin = info->SizeMax = 8;
    stars->SetVerteilMuster(bfVert);
    stars->SetVollstaendig(false);
    stars->SetAnzahlSterne(300);
    stars->Distribute(TGPRectF{0, 0, 400, 400});
    int top = 0, bottom = 0;
    for (const auto &star : stars->RandomStars())
        (star->Center.Y < 200 ? top : bottom)++;
    EXPECT_GT(bottom, 2 * top) << top << " " << bottom;
    stars->SetVerteilInverse(true);
    stars->Distribute(TGPRectF{0, 0, 400, 400});
    top = bottom = 0;
    for (const auto &star : stars->RandomStars())
        (star->Center.Y < 200 ? top : bottom)++;
    EXPECT_GT(top, 2 * bottom) << top << " " << bottom;
}

TEST(PatternXmasStar, KindsAndDamagedSettings)
{
    auto stars = Scattered();
    stars->SetSternArten(false, true, false);
    stars->Distribute(TGPRectF{0, 0, 500, 500});
    ASSERT_FALSE(stars->RandomStars().empty());
    for (const auto &star : stars->RandomStars())
        EXPECT_EQ(star->SternTyp(), pwtKonkav);

    stars->SetSternArten(false, false, false);
    stars->Distribute(TGPRectF{0, 0, 500, 500});
    EXPECT_TRUE(stars->RandomStars().empty());

    stars->SetSternArten(true, true, true);
    stars->Distribute(TGPRectF{0, 0, 0.5f, 500});
    EXPECT_TRUE(stars->RandomStars().empty());

    // Many stars and many points are capped, and a huge area gets a bounded map.
    for (auto *info : {stars->Weih(), stars->Abgr(), stars->Konk()})
        info->SizeMin = info->SizeMax = 1;
    stars->SetAnzahlSterne(1000000);
    stars->Distribute(TGPRectF{0, 0, 100000, 100000});
    EXPECT_EQ(stars->RandomStars().size(), static_cast<size_t>(MaxXmasStars));
    for (const auto &star : stars->RandomStars()) {
        EXPECT_GE(star->Center.X, 0);
        EXPECT_LE(star->Center.X, 100000);
    }
    for (auto *info : {stars->Weih(), stars->Abgr(), stars->Konk()})
        info->SpitzenMin = info->SpitzenMax = 1000000;
    stars->SetAnzahlSterne(3);
    stars->Distribute(TGPRectF{0, 0, 100, 100});
    ASSERT_FALSE(stars->RandomStars().empty());
    for (const auto &star : stars->RandomStars())
        EXPECT_EQ(star->Spitzen, MaxXmasStarPoints);

    // The path's getters are not const, as in GDI+.
    const auto PointCount = [](const TPatternXmasStarInfo &Star) {
        return const_cast<TGPGraphicsPath *>(Star.Path())->GetPointCount();
    };
    // A sharpness far outside 0 to 99 would put the inner points kilometres away: such a star
    // (and an oversized one) is left out rather than flattened into millions of points.
    for (auto *info : {stars->Weih(), stars->Abgr(), stars->Konk()}) {
        info->SpitzenMin = info->SpitzenMax = 36;
        info->SizeMin = info->SizeMax = 5;
        info->SharpMin = info->SharpMax = 1.1e9f;
    }
    stars->Distribute(TGPRectF{0, 0, 100, 100});
    ASSERT_FALSE(stars->RandomStars().empty());
    for (const auto &star : stars->RandomStars())
        EXPECT_EQ(PointCount(*star), 0);
    for (auto *info : {stars->Weih(), stars->Abgr(), stars->Konk()}) {
        info->SharpMin = info->SharpMax = 50;
        info->SizeMin = info->SizeMax = 2 * MaxXmasStarSize;
    }
    stars->Distribute(TGPRectF{0, 0, 100, 100});
    for (const auto &star : stars->RandomStars())
        EXPECT_EQ(PointCount(*star), 0);
    for (auto *info : {stars->Weih(), stars->Abgr(), stars->Konk()})
        info->SizeMin = info->SizeMax = 50;
    stars->Distribute(TGPRectF{0, 0, 100, 100});
    for (const auto &star : stars->RandomStars())
        EXPECT_GT(PointCount(*star), 0);
}

} // namespace
