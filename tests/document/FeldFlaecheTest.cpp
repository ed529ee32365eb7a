#include "FeldFlaeche.h"

#include "Felder.h"
#include "FelderBasisTestSupport.h"
#include "Fuellungen.h"
#include "LineStuff.h"
#include "LoadVersions.h"
#include "ProgressLine.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FelderBasisEnvironment);

constexpr ARGB Blau = 0xFF0000FF;
constexpr ARGB Rot = 0xFFFF0000;

#define F5 "05 00 00 00 00 00 00 00 A0 01 40 "
#define F200 "05 00 00 00 00 00 00 00 C8 06 40 "
// A new field's shadow: none, bottom right, 20 wide, three 64-bit colours, soft.
#define SHADOW                                                                                               \
    "02 00 02 00 " F20 "13 80 80 80 CC 00 00 00 00 13 C0 C0 C0 CC 00 00 00 00 13 FF 00 00 FF 00 00 00 00 "   \
    "08 "
// ID 7, no area, at 100/50, 200 by 20, nothing automatic, absolute, unturned, default shadow,
// not locked, snapping top left while moving.
#define BASE_32 "02 07 02 FF " F100 F50 F200 F20 "08 08 02 00 02 00 " F0 "09 " SHADOW "08 02 00 02 00 09 "
#define TEXTURE_NONE "02 03 02 00 02 00 "
#define HATCH_DEFAULT "02 04 02 03 13 00 BF BF FF 00 00 00 00 13 8C E6 F0 FF 00 00 00 00 "
// The outline of a new field: 5 wide, solid, a vertical cyan-to-blue line fill, the gaps red to
// yellow and off, the default stripe.
#define LINE_NEW                                                                                             \
    F5 "02 00 02 00 02 00 08 "                                                                               \
       "02 02 09 02 02 13 FF FF 00 FF 00 00 00 00 13 FF 00 00 FF 00 00 00 00 02 02 " TEXTURE_NONE            \
           HATCH_DEFAULT                                                                                     \
       "02 02 08 02 02 13 00 00 FF FF 00 00 00 00 13 00 FF FF FF 00 00 00 00 02 02 " TEXTURE_NONE            \
           HATCH_DEFAULT "02 01 13 FF 00 00 FF 00 00 00 00 "                                                 \
       "05 00 00 00 00 00 CD CC CC FD 3F 05 00 00 00 00 00 CD CC CC FC 3F "
// The fill of a new field without its switch: no structure, a vertical blue-to-cyan blend,
// no element fill, no pattern, no structure reference.
#define FILL_NEW                                                                                             \
    "08 02 02 13 FF 00 00 FF 00 00 00 00 13 FF FF 00 FF 00 00 00 00 02 02 02 00 02 00 02 00 02 00"

// Outline on, fill on.
const char *const Record32 = "04 04 FF 00 00 " BASE_32 "09 09 " LINE_NEW FILL_NEW;

// First generation: no area (old number -1 in a version 12 file), 100/50, 200 by 20, unturned.
#define BASE_12 "02 FF 02 64 02 32 03 C8 00 02 14 08 08 02 00 02 00 " F0 "09 "
// Old line: hatch kind, width 5, a blend with alphas, a texture name, the old hatch.
#define LINE_12                                                                                              \
    "02 04 02 05 03 FF 00 04 00 00 FF 00 03 C8 00 03 FF 00 02 04 06 04 48 6F 6C 7A 02 05 02 00 03 FF 00 "    \
    "04 FF FF FF 00 02 00 "
#define PICTURE_V9                                                                                           \
    "08 06 00 06 00 02 00 08 02 00 08 02 00 02 00 08 02 00 09 02 00 02 00 02 00 02 00 08 08 02 00 02 00 02 " \
    "32"
// Old fill of kind 0: no background.
#define FILL_12_EMPTY "02 00 02 00 02 00 02 00 02 00 02 00 06 00 02 05 02 00 02 00 02 00 02 00 " PICTURE_V9
const char *const Record12 = BASE_12 LINE_12 FILL_12_EMPTY;

// Sub-version 2 (version 2: the old area number counts from -1): outline on, width 3, platform
// red style 7; fill on, platform blue to black, style 3.
const char *const Record2 = "02 FE 02 64 02 32 03 C8 00 02 14 08 08 02 00 02 00 "
                            "09 02 03 03 FF 00 02 00 02 07 09 04 00 00 FF 00 02 00 02 03";

bool Near(QRgb c, int r, int g, int b, int tol = 40)
{
    return std::abs(qRed(c) - r) <= tol && std::abs(qGreen(c) - g) <= tol && std::abs(qBlue(c) - b) <= tol;
}

class CountingLine : public IProgressLine
{
public:
    void OneStep() override {}
    void PaintLine(int32_t) override {}
};

class FeldFlaecheTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        OutlineView = false;
    }
    void TearDown() override { OutlineView = false; }

    static QByteArray Written(const TFeldBasis &f)
    {
        return WrittenBy([&](TWriter &w) { f._Write(w); });
    }
    // Reads the record without the kind ID, as the field list hands it over.
    static void Read(TFeldBasis &f, const QByteArray &bytes, int32_t version, int32_t subVersion)
    {
        TLoadVersionScope scope(version, subVersion);
        EXPECT_EQ(ReadFrom(bytes, [&](TReader &r) { f._Read(r); }), 0);
    }
};

// A derived kind: writes no area kind ID of its own and starts unfilled.
class TDerivedFlaeche : public TFeldFlaeche
{
public:
    TDerivedFlaeche() : TFeldFlaeche(nullptr, nullptr, 0, 0, false) { SetFeldType(ftGrafik); }
    bool Draws = true;
    bool DrawsFlaeche() const override { return Draws; }
};

} // namespace

TEST_F(FeldFlaecheTest, NewAreaFieldIsFilledWithTheBlendAndHasNoOutline)
{
    TFeldFlaeche f(nullptr, nullptr, 0, 0);
    EXPECT_EQ(f.FeldType(), ftFlaeche);
    EXPECT_EQ(f.GetTypName(), QStringLiteral("Fläche"));
    EXPECT_FALSE(f.DoOuterFill());
    EXPECT_TRUE(f.InnerFill()->DoFill());
    EXPECT_TRUE(f.HasFilling());
    EXPECT_EQ(f.OuterFill()->LineWidth(), 5.0f);
    TSelCountHelper one;
    SetEditHelper(&one);
    EXPECT_TRUE(f.CanRotate());
    SetEditHelper(nullptr);

    TDerivedFlaeche d;
    EXPECT_FALSE(d.InnerFill()->DoFill());
    EXPECT_EQ(Written(d).left(2), Hex("02 00"));
}

TEST_F(FeldFlaecheTest, CurrentRecordIsByteExactBothWays)
{
    const QByteArray bytes = Hex(Record32);
    TFeldFlaeche f(nullptr, nullptr, 0, 0);
    f.SetDoOuterFill(true);
    f.SetID(7);
    Read(f, bytes.mid(5), 12, 32);
    EXPECT_EQ(f.ID(), 7);
    EXPECT_FLOAT_EQ(f.Width(), 200.0f);
    EXPECT_TRUE(f.DoOuterFill());
    EXPECT_TRUE(f.InnerFill()->DoFill());
    EXPECT_EQ(Written(f).toHex(' '), bytes.toHex(' '));

    // A new field writes the same area part.
    TFeldFlaeche g(nullptr, nullptr, 0, 0);
    g.SetDoOuterFill(true);
    const QByteArray area = Hex("09 09 " LINE_NEW FILL_NEW);
    EXPECT_EQ(Written(g).right(area.size()).toHex(' '), area.toHex(' '));
    EXPECT_EQ(Written(g).left(5), Hex("04 04 FF 00 00"));

    // Outline and fill switches are their own values.
    TFeldFlaeche h(nullptr, nullptr, 0, 0);
    QByteArray off = bytes.mid(5);
    const int at = Hex(BASE_32).size();
    off[at] = 0x08;
    off[at + 1] = 0x08;
    Read(h, off, 12, 32);
    EXPECT_FALSE(h.DoOuterFill());
    EXPECT_FALSE(h.InnerFill()->DoFill());
}

TEST_F(FeldFlaecheTest, OlderRecordsTakeTheirSwitchesFromTheOldObjects)
{
    {
        TFeldFlaeche f(nullptr, nullptr, 0, 0);
        Read(f, Hex(Record12), 11, 12);
        EXPECT_FLOAT_EQ(f.PosX(), 100.0f);
        EXPECT_FLOAT_EQ(f.Width(), 200.0f);
        EXPECT_EQ(f.OuterFill()->LineWidth(), 5.0f);
        EXPECT_TRUE(f.DoOuterFill());
        EXPECT_FALSE(f.InnerFill()->DoFill());
    }
    {
        TFeldFlaeche f(nullptr, nullptr, 0, 0);
        f.InnerFill()->SetDoFill(false);
        Read(f, Hex(Record2), 2, 2);
        EXPECT_TRUE(f.DoOuterFill());
        EXPECT_EQ(f.OuterFill()->LineWidth(), 3.0f);
        EXPECT_TRUE(f.InnerFill()->DoFill());
        EXPECT_FLOAT_EQ(f.Height(), 20.0f);
    }
}

TEST_F(FeldFlaecheTest, CloneCopyAndCopyValuesTakeOutlineAndFill)
{
    TFeldFlaeche f(nullptr, nullptr, 0, 0);
    f.SetID(9);
    f.SetPosX(100);
    f.SetDoOuterFill(true);
    f.OuterFill()->SetLineWidth(12);
    f.InnerFill()->Reset(Rot, true);
    f.SetFldAngle(30);

    auto c = TFeldFlaeche::CreateClone(&f);
    EXPECT_EQ(c->ID(), 9);
    EXPECT_EQ(c->FeldType(), ftFlaeche);
    EXPECT_EQ(Written(*c), Written(f));
    EXPECT_NE(c->OuterFill(), f.OuterFill());
    EXPECT_NE(c->InnerFill(), f.InnerFill());

    auto k = TFeldFlaeche::CreateCopy(&f, 50, 0);
    EXPECT_EQ(k->ID(), 0);
    EXPECT_FLOAT_EQ(k->PosX(), 150.0f);
    EXPECT_EQ(k->OuterFill()->LineWidth(), 12.0f);

    TFeldFlaeche t(nullptr, nullptr, 0, 0);
    t.CopyValues(&f);
    EXPECT_NEAR(t.FldAngle(), 30.0f, 1e-3);
    EXPECT_TRUE(t.DoOuterFill());
    EXPECT_EQ(t.ShowBitmap(), nullptr);
    f.OuterFill()->SetLineWidth(1);
    EXPECT_EQ(t.OuterFill()->LineWidth(), 12.0f);
}

TEST_F(FeldFlaecheTest, InnerRectLeavesOutTheOutlineOnlyWhenItIsDrawn)
{
    auto Bereich = MakeBereich(0, 0, 400, 300, 0, 0, 0, 0);
    TFeldFlaeche f(Bereich.get(), nullptr, 50, 50);
    f.SetWidth(200);
    f.SetHeight(100);
    f.SetAbstand(30);
    f.UpdateWinRect();
    f.OuterFill()->SetLineWidth(10);
    EXPECT_FLOAT_EQ(f.InnerWidth(), 200.0f);
    f.SetDoOuterFill(true);
    EXPECT_FLOAT_EQ(f.InnerWidth(), 180.0f);
    EXPECT_FLOAT_EQ(f.InnerHeight(), 80.0f);
}

TEST_F(FeldFlaecheTest, NewFillingSwitchesTheFillOn)
{
    TFeldFlaeche f(nullptr, nullptr, 0, 0);
    f.InnerFill()->SetDoFill(false);
    f.NewFilling(QStringLiteral("/nicht/da.png"));
    EXPECT_TRUE(f.HasFilling());
}

// A 300 by 200 surface, one pixel per layout unit; a red field with a blue outline 10 wide at
// (50, 50), 200 by 100.
class FeldFlaechePaint : public FeldFlaecheTest
{
protected:
    void SetUp() override
    {
        FeldFlaecheTest::SetUp();
        SetProgressLine(&Line);
        Bereich = MakeBereich(0, 0, 300, 200, 0, 0, 0, 0);
        Feld = std::make_unique<TFeldFlaeche>(Bereich.get(), nullptr, 50, 50);
        Feld->SetWidth(200);
        Feld->SetHeight(100);
        Feld->SetIstNeu(false);
        Feld->EndChanging();
        Feld->InnerFill()->Reset(Rot, true);
        Feld->SetDoOuterFill(true);
        Feld->OuterFill()->Copy(TLineInfo(bfColor1, Blau, Blau, 10));
        Image.fill(Qt::white);
    }
    void TearDown() override
    {
        SetProgressLine(nullptr);
        FeldFlaecheTest::TearDown();
    }
    void PaintOnce(TFeldBasis &f)
    {
        TMyGraphics g(&Image, false, true);
        f.Paint(g);
    }
    QRgb At(int x, int y) const { return Image.pixel(x, y); }

    CountingLine Line;
    std::unique_ptr<TLayoutBereich> Bereich;
    std::unique_ptr<TFeldFlaeche> Feld;
    QImage Image{300, 200, QImage::Format_ARGB32_Premultiplied};
};

TEST_F(FeldFlaechePaint, FillInsideAndOutlineOnTheEdgeDirectAndCached)
{
    for (bool output : {false, true}) {
        SCOPED_TRACE(output);
        Image.fill(Qt::white);
        Feld->SetShowBitmap(nullptr);
        OutputMode = output;
        PaintOnce(*Feld);
        OutputMode = false;
        EXPECT_EQ(Feld->ShowBitmap() != nullptr, !output);
        EXPECT_TRUE(Near(At(150, 100), 255, 0, 0));
        EXPECT_TRUE(Near(At(54, 100), 0, 0, 255));
        EXPECT_TRUE(Near(At(150, 146), 0, 0, 255));
        EXPECT_TRUE(Near(At(66, 100), 255, 0, 0));
        EXPECT_TRUE(Near(At(45, 100), 255, 255, 255));
        EXPECT_TRUE(Near(At(150, 155), 255, 255, 255));
    }
}

TEST_F(FeldFlaechePaint, TurnedFieldTurnsFillAndOutline)
{
    // Turned by 90 degrees about its centre (150, 100): 100 wide and 200 high on the page.
    Feld->SetFldAngle(90);
    OutputMode = true;
    PaintOnce(*Feld);
    OutputMode = false;
    EXPECT_TRUE(Near(At(150, 20), 255, 0, 0));
    EXPECT_TRUE(Near(At(150, 4), 0, 0, 255));
    EXPECT_TRUE(Near(At(104, 100), 0, 0, 255));
    EXPECT_TRUE(Near(At(60, 100), 255, 255, 255));
}

TEST_F(FeldFlaechePaint, KindWithoutRectangleLeavesItOut)
{
    auto d = std::make_unique<TDerivedFlaeche>();
    d->InnerFill()->Reset(Rot, true);
    d->Draws = false;
    d->SetWidth(100);
    d->SetHeight(100);
    OutputMode = true;
    PaintOnce(*d);
    OutputMode = false;
    EXPECT_TRUE(Near(At(50, 50), 255, 255, 255));
}

TEST_F(FeldFlaechePaint, OutlineViewShowsGreyWithTheKindName)
{
    OutlineView = true;
    PaintOnce(*Feld);
    EXPECT_TRUE(Near(At(55, 55), 192, 192, 192, 8));
    int blue = 0;
    for (int y = 60; y < 140; ++y)
        for (int x = 60; x < 240; ++x)
            if (qBlue(At(x, y)) > 200 && qRed(At(x, y)) < 100)
                ++blue;
    EXPECT_GT(blue, 20);
    EXPECT_EQ(Feld->ShowBitmap(), nullptr);
}

TEST_F(FeldFlaecheTest, RegisteredKindMakesReadsAndClonesAreaFields)
{
    RegisterFeldFlaeche();
    const TFeldKind *Kind = RegisteredFeldKind(ftFlaeche);
    ASSERT_NE(Kind, nullptr);
    auto Made = Kind->Create(nullptr);
    ASSERT_NE(dynamic_cast<TFeldFlaeche *>(Made.get()), nullptr);
    Read(*Made, Hex(Record32).mid(5), 12, 32);
    EXPECT_EQ(Written(*Made), Hex(Record32));
    EXPECT_EQ(Written(*Kind->Clone(Made.get())), Hex(Record32));
    EXPECT_EQ(Kind->Copy(Made.get(), 0, 0)->ID(), 0);
    RegisterFeldKind(ftFlaeche, {});
}

TEST_F(FeldFlaechePaint, FillStaysUprightInATurnedFieldWhenItDoesNotTurn)
{
    // A vertical blend: its colour changes from top to bottom. Turned by 90 degrees, the field
    // covers x 100..200 and y 0..200 on the page.
    Feld->SetDoOuterFill(false);
    Feld->InnerFill()->Reset(bfVert, Rot, Blau, true);
    Feld->SetFldAngle(90);
    auto differs = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) + std::abs(qBlue(a) - qBlue(b)) > 100;
    };
    for (bool turns : {true, false}) {
        SCOPED_TRACE(turns);
        Image.fill(Qt::white);
        Feld->SetRotateFilling(turns);
        OutputMode = true;
        PaintOnce(*Feld);
        OutputMode = false;
        const bool alongY = differs(At(150, 15), At(150, 185));
        const bool alongX = differs(At(105, 100), At(195, 100));
        EXPECT_EQ(alongY, !turns);
        EXPECT_EQ(alongX, turns);
    }
}

namespace {

// The share of blue in a pixel of a red-to-blue blend once the white below is taken out (the
// green a pixel shows is white its edge lets through); none for a pixel too faint to tell.
double BlueShare(QRgb c)
{
    const int red = std::max(0, qRed(c) - qGreen(c)), blue = std::max(0, qBlue(c) - qGreen(c));
    return red + blue > 40 ? double(blue) / (red + blue) : -1.0;
}

} // namespace

// An area filled with a corner blend shows the gradient up to the two field edges that meet at
// the gradient's corner: the edge pixels have the hue of the pixels beside them, no line of
// colour 1 runs along the edge.
TEST_F(FeldFlaechePaint, CornerBlendsReachTheEdgesWithoutAColourOneLine)
{
    Feld->SetDoOuterFill(false);
    struct Corner
    {
        TBlendFillType fill;
        int cx, cy, sx, sy; // the corner on the surface and the directions into the field
    };
    const Corner corners[] = {{bfSquareTL, 50, 50, 1, 1},    {bfSquareTR, 250, 50, -1, 1},
                              {bfSquareBL, 50, 150, 1, -1},  {bfSquareBR, 250, 150, -1, -1},
                              {bfRectTL, 50, 50, 1, 1},      {bfRectTR, 250, 50, -1, 1},
                              {bfRectBL, 50, 150, 1, -1},    {bfRectBR, 250, 150, -1, -1}};
    for (const Corner &c : corners) {
        TFillInfo blend(c.fill, Rot, Blau, true, frtNone);
        Feld->InnerFill()->Copy(&blend);
        Image.fill(Qt::white);
        OutputMode = true;
        PaintOnce(*Feld);
        OutputMode = false;
        int bad = 0;
        for (int along = 3; along < 80; along += 2)
            for (const bool vertical : {true, false}) {
                const int refX = vertical ? c.cx + 5 * c.sx : c.cx + along * c.sx;
                const int refY = vertical ? c.cy + along * c.sy : c.cy + 5 * c.sy;
                const double ref = BlueShare(At(refX, refY));
                for (int across = -2; across <= 2; ++across) {
                    const int x = vertical ? c.cx + across : refX;
                    const int y = vertical ? refY : c.cy + across;
                    const double share = BlueShare(At(x, y));
                    if (share >= 0 && std::abs(share - ref) > 0.15 && ++bad <= 3)
                        ADD_FAILURE() << "style " << int(c.fill) << ": " << std::hex << At(x, y) << " at " << std::dec
                                      << x << ',' << y << " beside " << std::hex << At(refX, refY);
                }
            }
        EXPECT_EQ(bad, 0) << "style " << int(c.fill);
    }
}
