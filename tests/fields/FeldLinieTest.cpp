#include "FeldLinie.h"

#include "Exceptions.h"
#include "Felder.h"
#include "FieldsTestSupport.h"

#include <QElapsedTimer>

#include <cmath>
#include <limits>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FieldsEnvironment);

// 0xFF06 as an Integer.
#define LINE_ID "04 06 FF 00 00 "
// Red to yellow and yellow to red, opaque, horizontal blend, as five Integers each.
#define RED_YELLOW "03 FF 00 04 FF FF 00 00 03 FF 00 03 FF 00 02 04 "
#define YELLOW_RED "04 FF FF 00 00 03 FF 00 03 FF 00 03 FF 00 02 04 "
// A frame, 5 mm, background on; rectangle motif on, 100/200/200 percent.
#define LINE_TAIL(THICKNESS, HCOLORS, MCOLORS)                                                               \
    "02 00 " THICKNESS "09 " HCOLORS "09 02 01 " MCOLORS "02 64 03 C8 00 03 C8 00"

TColorInfo Colors(TColor c1, uint8_t a1, TColor c2, uint8_t a2, TBlendFillType fill)
{
    return TColorInfo{c1, a1, c2, a2, fill, true};
}

class FeldLinieRecord : public ::testing::Test
{
protected:
    void SetUp() override { ResetEditState(); }
};

TEST_F(FeldLinieRecord, CurrentRecordIsByteExactAndReadsBackEqual)
{
    TFeldLinie f(nullptr, nullptr, 0, 0);
    ASSERT_EQ(ReadRecord(f, Hex(BASE_32 LINE_TAIL(F50, RED_YELLOW, YELLOW_RED)), 32), 0);
    EXPECT_EQ(f.LinienType(), ltRahmen);
    EXPECT_FLOAT_EQ(f.Dicke(), 50.0f);
    EXPECT_TRUE(f.Muster());
    EXPECT_EQ(f.MusterType(), mtRechteck);
    EXPECT_EQ(f.HFuellung(), Colors(0x0000FF, 255, 0x00FFFF, 255, bfHorz));
    EXPECT_EQ(f.MFuellung(), Colors(0x00FFFF, 255, 0x0000FF, 255, bfHorz));
    EXPECT_EQ(f.MDicke(), 100);
    EXPECT_EQ(f.MLaenge(), 200);
    EXPECT_EQ(f.MAbstand(), 200);
    const QByteArray written = Written(f);
    EXPECT_EQ(written.toHex(' '), Hex(LINE_ID BASE_32 LINE_TAIL(F50, RED_YELLOW, YELLOW_RED)).toHex(' '));

    TFeldLinie back(nullptr, nullptr, 0, 0);
    ASSERT_EQ(ReadRecord(back, written.mid(5), 32), 0);
    EXPECT_EQ(Written(back), written);
}

TEST_F(FeldLinieRecord, OlderGenerationsStopAtTheirEnd)
{
    struct Case
    {
        int32_t SubVersion;
        QByteArray Bytes;
        float Dicke;
        TColorInfo HFuellung;
    };
    const Case cases[] = {
        {30, Hex(BASE_30 LINE_TAIL(F50, RED_YELLOW, YELLOW_RED)), 50,
         Colors(0x0000FF, 255, 0x00FFFF, 255, bfHorz)},
        // The thickness as an Integer.
        {29, Hex(BASE_30 LINE_TAIL("02 28 ", RED_YELLOW, YELLOW_RED)), 40,
         Colors(0x0000FF, 255, 0x00FFFF, 255, bfHorz)},
        {10, Hex(BASE_12 LINE_TAIL("02 32 ", RED_YELLOW, YELLOW_RED)), 50,
         Colors(0x0000FF, 255, 0x00FFFF, 255, bfHorz)},
        // Colours without alpha: the no-colour value is white that lets everything through.
        {9,
         Hex(BASE_12 LINE_TAIL("02 32 ", "03 FF 00 04 FF FF FF 10 02 04 ", "04 FF FF 00 00 03 FF 00 02 04 ")),
         50, Colors(0x0000FF, 255, 0xFFFFFF, 0, bfHorz)},
        {3,
         Hex(BASE_2 LINE_TAIL("02 32 ", "03 FF 00 04 FF FF 00 00 02 04 ", "04 FF FF 00 00 03 FF 00 02 04 ")),
         50, Colors(0x0000FF, 255, 0x00FFFF, 255, bfHorz)},
        // An old fill number: 3 is the horizontal blend.
        {2,
         Hex(BASE_2 LINE_TAIL("02 32 ", "03 FF 00 04 FF FF 00 00 02 03 ", "04 FF FF 00 00 03 FF 00 02 03 ")),
         50, Colors(0x0000FF, 255, 0x00FFFF, 255, bfHorz)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.SubVersion);
        TFeldLinie f(nullptr, nullptr, 0, 0);
        f.SetHFuellung(TColorInfo{});
        EXPECT_EQ(ReadRecord(f, c.Bytes, c.SubVersion), 0);
        EXPECT_EQ(f.LinienType(), ltRahmen);
        EXPECT_FLOAT_EQ(f.Dicke(), c.Dicke);
        EXPECT_EQ(f.HFuellung(), c.HFuellung);
        EXPECT_TRUE(f.MFuellung().ciUsed);
        EXPECT_EQ(f.MusterType(), mtRechteck);
        EXPECT_EQ(f.MAbstand(), 200);
        EXPECT_FLOAT_EQ(f.Width(), 200.0f);
        EXPECT_FALSE(f.IstNeu());
    }
}

TEST_F(FeldLinieRecord, OutOfRangeKindsAndNonFiniteThicknessAreReadErrors)
{
    const QByteArray nan = Hex("05 00 00 00 00 00 00 00 C0 FF 7F ");
    const QByteArray records[] = {
        Hex(BASE_32 "02 03 " F50 "09 " RED_YELLOW "09 02 01 " YELLOW_RED "02 64 03 C8 00 03 C8 00"),
        Hex(BASE_32 "02 00 " F50 "09 " RED_YELLOW "09 02 07 " YELLOW_RED "02 64 03 C8 00 03 C8 00"),
        Hex(BASE_32 "02 00 ") + nan + Hex("09 " RED_YELLOW "09 02 01 " YELLOW_RED "02 64 03 C8 00 03 C8 00"),
    };
    for (const QByteArray &bytes : records) {
        TFeldLinie f(nullptr, nullptr, 0, 0);
        EXPECT_THROW(ReadRecord(f, bytes, 32), EReadError);
    }
}

TEST_F(FeldLinieRecord, CloneAndCopyCarryEveryValue)
{
    TNumberingHost host;
    HostScope scope(&host);
    TFeldLinie f(nullptr, nullptr, 0, 0);
    ASSERT_EQ(ReadRecord(f, Hex(BASE_32 LINE_TAIL(F50, RED_YELLOW, YELLOW_RED)), 32), 0);
    f.SetMDicke(60);
    f.SetMusterType(mtSchraeg2);
    auto clone = TFeldLinie::CreateClone(&f);
    EXPECT_EQ(Written(*clone), Written(f));
    auto copy = TFeldLinie::CreateCopy(&f, 10, 20);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_FLOAT_EQ(copy->PosX(), f.PosX() + 10);
    EXPECT_EQ(copy->MDicke(), 60);
    EXPECT_EQ(copy->MusterType(), mtSchraeg2);
    EXPECT_EQ(f.GetTypName(), QStringLiteral("Linie: Rahmen"));
    f.SetLinienType(ltVLinie);
    EXPECT_EQ(f.GetTypName(), QStringLiteral("vert. Linie"));
}

// ---- Painting, one pixel per layout unit ----

class FeldLiniePaint : public FieldPaintTest
{
protected:
    std::unique_ptr<TFeldLinie> Line(float X, float Y, float W, float H, TLinienType Type)
    {
        auto f = std::make_unique<TFeldLinie>(Bereich.get(), nullptr, X, Y);
        Place(*f, W, H);
        f->SetLinienType(Type);
        return f;
    }
    // Motif cells in green on a white background band.
    static void Motif(TFeldLinie &f, TMusterType Type)
    {
        f.SetMuster(true);
        f.SetMusterType(Type);
        f.SetHintergrund(false);
        f.SetMFuellung(Colors(0x00FF00, 255, 0x00FF00, 255, bfColor1));
    }
    bool Green(int x, int y) const { return Near(At(x, y), 0, 255, 0); }
};

// Drawing a new line: the drag's start and end are the line's ends, also when the drag runs
// exactly along an axis; a click without dragging still makes the default field.
TEST_F(FeldLiniePaint, ANewLineRunsFromTheDragStartToItsEnd)
{
    Surface(800, 600);
    struct Case
    {
        const char *name;
        float dx, dy;
        TLinienType type;
        TGPRectF rect;
    };
    const Case cases[] = {
        {"horizontal", 300, 0, ltHLinie, {100, 175, 300, 50}},
        {"leftwards", -80, 0, ltHLinie, {20, 175, 80, 50}},
        {"nearly horizontal", 300, 15, ltHLinie, {100, 182.5f, 300, 50}},
        {"vertical", 0, 250, ltVLinie, {75, 200, 50, 250}},
        {"upwards", 0, -150, ltVLinie, {75, 50, 50, 150}},
        {"diagonal", 300, 100, ltHLinie, {100, 200, 300, 100}},
        {"click", 0, 0, ltHLinie, {100, 200, 500, 500}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TFeldLinie f(Bereich.get(), nullptr, 100, 200);
        ASSERT_TRUE(f.IstNeu());
        if (c.dx != 0 || c.dy != 0)
            f.ChangeSize(c.dx, c.dy, TSizeTypeSet{stRight, stBottom}, false);
        f.EndChanging();
        EXPECT_EQ(f.LinienType(), c.type);
        const TGPRectF r = f.WinRect();
        EXPECT_NEAR(r.X, c.rect.X, 0.51);
        EXPECT_NEAR(r.Y, c.rect.Y, 0.51);
        EXPECT_NEAR(r.Width, c.rect.Width, 0.51);
        EXPECT_NEAR(r.Height, c.rect.Height, 0.51);
    }
}

TEST_F(FeldLiniePaint, ANewLineIsAFiveMillimetreBandWithTheBlendOverTheWholeField)
{
    Surface(400, 200);
    auto f = Line(50, 50, 300, 100, ltHLinie);
    EXPECT_EQ(f->LinienType(), ltHLinie);
    EXPECT_FLOAT_EQ(f->Dicke(), 50.0f);
    EXPECT_EQ(f->GetTypName(), QStringLiteral("horiz. Linie"));
    PaintOnce(*f);
    // The band from y 75 to 125; red at the field's left edge, yellow at its right edge.
    EXPECT_TRUE(Near(At(52, 100), 255, 0, 0, 30));
    EXPECT_TRUE(Near(At(347, 100), 255, 255, 0, 30));
    EXPECT_TRUE(Near(At(200, 100), 255, 128, 0, 30));
    EXPECT_TRUE(White(At(200, 70)));
    EXPECT_TRUE(White(At(200, 130)));
    EXPECT_FALSE(White(At(200, 78)));
    EXPECT_FALSE(White(At(200, 122)));
}

TEST_F(FeldLiniePaint, AHorizontalMotifEndsWithACellCutAtTheFieldEdge)
{
    // 105 mm long, 5 mm thick: cells 10 mm long every 20 mm, the last from 100 mm cut at 105 mm.
    Surface(1200, 100);
    auto f = Line(50, 25, 1050, 50, ltHLinie);
    Motif(*f, mtRechteck);
    PaintOnce(*f);
    for (int cell = 0; cell < 6; ++cell) {
        SCOPED_TRACE(cell);
        EXPECT_TRUE(Green(50 + cell * 200 + 5, 50));
        EXPECT_TRUE(Green(50 + cell * 200 + 45, 50));
        if (cell < 5) {
            EXPECT_TRUE(Green(50 + cell * 200 + 95, 50));
            EXPECT_TRUE(White(At(50 + cell * 200 + 105, 50)));
            EXPECT_TRUE(White(At(50 + cell * 200 + 195, 50)));
        }
    }
    EXPECT_TRUE(Green(1097, 50));
    EXPECT_TRUE(White(At(1103, 50)));
}

TEST_F(FeldLiniePaint, AVerticalMotifHoldsWholeCellsCentredInItsHeight)
{
    // 105 mm high: 5 whole cells, 7.5 mm above the first and below the last.
    Surface(100, 1150);
    auto f = Line(25, 50, 50, 1050, ltVLinie);
    Motif(*f, mtRechteck);
    PaintOnce(*f);
    EXPECT_TRUE(White(At(50, 50 + 70)));
    for (int cell = 0; cell < 5; ++cell) {
        SCOPED_TRACE(cell);
        const int top = 50 + 75 + cell * 200;
        EXPECT_TRUE(Green(50, top + 3));
        EXPECT_TRUE(Green(50, top + 97));
        EXPECT_TRUE(White(At(50, top + 103)));
    }
    EXPECT_TRUE(White(At(50, 50 + 980)));
    EXPECT_TRUE(White(At(50, 50 + 1045)));
}

TEST_F(FeldLiniePaint, AFrameRunsItsMotifClockwise)
{
    // A frame 18 mm wide, 10.5 mm high, 2 mm thick; cells 4 mm long every 8 mm.
    Surface(300, 160);
    auto f = Line(50, 25, 180, 105, ltRahmen);
    f->SetDicke(20);
    Motif(*f, mtRechteck);
    PaintOnce(*f);
    // Top, from the top-left corner: 0..40, 80..120, and 160..200 cut at 180.
    for (int x : {2, 100, 175})
        EXPECT_TRUE(Green(50 + x, 35)) << x;
    for (int x : {60, 140})
        EXPECT_TRUE(White(At(50 + x, 35))) << x;
    // Bottom, from the bottom-right corner leftwards: 140..180 and 60..100, nothing cut.
    for (int x : {175, 80})
        EXPECT_TRUE(Green(50 + x, 120)) << x;
    for (int x : {120, 30, 3})
        EXPECT_TRUE(White(At(50 + x, 120))) << x;
}

TEST_F(FeldLiniePaint, SlantedCellsLeanOppositeWaysOnTopAndBottomAndAlikeOnTheSides)
{
    Surface(400, 400);
    auto f = Line(50, 50, 300, 300, ltRahmen);
    f->SetDicke(40);
    Motif(*f, mtSchraeg1);
    PaintOnce(*f);
    // The first top cell (x 50 to 130 at its foot) is shifted right at its top edge; the first
    // bottom cell (x 270 to 350 at its top) runs from the right and is shifted right at its foot.
    EXPECT_TRUE(White(At(55, 52)));
    EXPECT_TRUE(Green(55, 87));
    EXPECT_TRUE(Green(125, 52));
    EXPECT_TRUE(Green(285, 313));
    EXPECT_TRUE(White(At(285, 347)));
    // Both side parts: each cell's left edge lies higher than its right edge.
    for (int x : {52, 312}) {
        SCOPED_TRACE(x);
        // The first cell of the right part starts at y 90 + gap / 2; the left part from the bottom.
        int leftTop = -1, rightTop = -1;
        for (int y = 90; y < 310; ++y) {
            if (leftTop < 0 && Green(x, y))
                leftTop = y;
            if (rightTop < 0 && Green(x + 36, y))
                rightTop = y;
        }
        ASSERT_GE(leftTop, 0);
        ASSERT_GE(rightTop, 0);
        EXPECT_LT(leftTop, rightTop);
    }
}

TEST_F(FeldLiniePaint, AFrameWithASolidBackgroundIsFilledAllRound)
{
    Surface(300, 200);
    auto f = Line(50, 50, 200, 100, ltRahmen);
    f->SetDicke(20);
    f->SetHFuellung(Colors(0xFF0000, 255, 0xFF0000, 255, bfColor1));
    PaintOnce(*f);
    for (auto [x, y] : {std::pair{55, 55}, {150, 60}, {245, 145}, {55, 100}, {245, 100}, {150, 145}})
        EXPECT_TRUE(Near(At(x, y), 0, 0, 255)) << x << "," << y;
    EXPECT_TRUE(White(At(150, 100)));
    EXPECT_TRUE(White(At(45, 100)));
}

// A blend frame's parts meet inside pixels here: no pixel where a side meets the top or the
// bottom shows lighter than the blend (red to yellow, so any white mixed in shows as blue).
TEST_F(FeldLiniePaint, ABlendFrameShowsNoSeamWhereItsPartsMeet)
{
    Surface(300, 200);
    for (TBlendFillType fill : {bfHorz, bfVert}) {
        auto f = Line(50, 50, 200, 100, ltRahmen);
        f->SetDicke(15.25f);
        f->SetHFuellung(Colors(0x0000FF, 255, 0x00FFFF, 255, fill));
        Image.fill(Qt::white);
        PaintOnce(*f);
        for (int x : {53, 58, 242, 247}) {
            for (int y = 52; y < 148; ++y)
                EXPECT_LT(qBlue(At(x, y)), 24) << "blend " << fill << " at " << x << "," << y;
        }
        for (int y : {53, 58, 142, 147}) {
            for (int x = 52; x < 248; ++x)
                EXPECT_LT(qBlue(At(x, y)), 24) << "blend " << fill << " at " << x << "," << y;
        }
    }
}

// A frame's plain motif is one band round the field: where a side part meets the top or the
// bottom part no pixel of it is lighter, at any scale an output device paints at, over the
// background band or without one.
TEST_F(FeldLiniePaint, APlainMotifFrameIsOneColourAcrossEveryJoint)
{
    constexpr float X = 40, Y = 30, W = 200, H = 120, D = 15.25f;
    for (double scale : {0.5, 1.18, 2.36}) {
        for (bool background : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "scale " << scale << (background ? ", background" : ""));
            Surface(620, 400);
            auto f = Line(X, Y, W, H, ltRahmen);
            f->SetDicke(D);
            f->SetMuster(true);
            f->SetMusterType(mtKeins);
            f->SetHintergrund(background);
            f->SetMFuellung(Colors(0x00A000, 255, 0x00A000, 255, bfColor1));
            OutputMode = true;
            {
                TMyGraphics g(&Image, false, true);
                g.ScaleTransform(REAL(scale), REAL(scale));
                f->Paint(g);
            }
            OutputMode = false;
            const auto px = [scale](float v) { return static_cast<int>(std::lround(v * scale)); };
            const int left = px(X) + 1, right = px(X + W) - 2, top = px(Y) + 1, bottom = px(Y + H) - 2;
            int lighter = 0;
            const auto check = [&](int x, int y) {
                if (!Near(At(x, y), 0, 160, 0, 2) && ++lighter <= 8)
                    ADD_FAILURE() << "at " << x << "," << y << ": " << qRed(At(x, y)) << ","
                                  << qGreen(At(x, y)) << "," << qBlue(At(x, y));
            };
            for (int x = left; x <= right; ++x) {
                check(x, px(Y + D / 2));
                check(x, px(Y + H - D / 2));
            }
            for (int y = top; y <= bottom; ++y) {
                check(px(X + D / 2), y);
                check(px(X + W - D / 2), y);
            }
            EXPECT_EQ(lighter, 0);
        }
    }
}

// Values a file may hold that no editor allows: painting ends promptly, the band still paints,
// and the stored values stay as they were.
TEST_F(FeldLiniePaint, UnusableMotifSizesPaintNoCellsInBoundedTime)
{
    struct Case
    {
        const char *Name;
        float Dicke;
        int32_t MDicke, MLaenge, MAbstand;
        TLinienType Type;
    };
    const Case cases[] = {
        {"thickness 0", 0, 100, 200, 200, ltHLinie},
        {"negative thickness", -50, 100, 200, 200, ltVLinie},
        {"motif thickness 0", 50, 0, 200, 200, ltRahmen},
        {"negative motif thickness", 50, -100, 200, 200, ltHLinie},
        {"cell length 0", 50, 100, 0, 0, ltVLinie},
        {"negative gap cancelling the length", 50, 100, 200, -200, ltHLinie},
        {"tiny pitch", 50, 1, 1, 0, ltRahmen},
        {"tiny vertical pitch", 50, 1, 1, 0, ltVLinie},
        {"huge values", 50, std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max(),
         std::numeric_limits<int32_t>::max(), ltVLinie},
        {"lowest values", 50, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::min(),
         std::numeric_limits<int32_t>::min(), ltHLinie},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        Surface(300, 300);
        auto f = Line(50, 50, 200, 200, c.Type);
        f->SetMuster(true);
        f->SetMusterType(mtOval);
        f->SetHintergrund(true);
        f->SetDicke(c.Dicke);
        f->SetMDicke(c.MDicke);
        f->SetMLaenge(c.MLaenge);
        f->SetMAbstand(c.MAbstand);
        QElapsedTimer t;
        t.start();
        PaintOnce(*f);
        EXPECT_LT(t.elapsed(), 5000);
        // The background band still paints: across the middle of a line, along a frame's top.
        if (c.Dicke > 0) {
            EXPECT_FALSE(White(At(150, c.Type == ltRahmen ? 55 : 150)));
        }
        EXPECT_FLOAT_EQ(f->Dicke(), c.Dicke);
        EXPECT_EQ(f->MDicke(), c.MDicke);
        EXPECT_EQ(f->MLaenge(), c.MLaenge);
        EXPECT_EQ(f->MAbstand(), c.MAbstand);
        const QByteArray written = Written(*f);
        TFeldLinie back(nullptr, nullptr, 0, 0);
        EXPECT_EQ(ReadRecord(back, written.mid(5), 32), 0);
        EXPECT_EQ(Written(back), written);
        EXPECT_TRUE(std::isfinite(f->Width()) && std::isfinite(f->Height()));
    }
}

} // namespace
