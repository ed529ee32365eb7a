/*
 * Tests the fill object that joins a background, an element fill, a pattern and a structure: how
 * it is written and read, copied, changed and painted. Written and ReadAll turn a fill into bytes
 * and back, and expected records are spelled out in hex, so a changed format shows at once.
 * Painting is checked on single pixels of a small white bitmap. Fills share the empty objects and
 * the library's structures; their other parts belong to one fill alone. The last tests ask a fake
 * texture server for new files through a global pointer.
 */
#include "Fuellungen.h"

#include "../graphics/MyGDIPOBJTestSupport.h"
#include "Exceptions.h"
#include "Filer.h"
#include "FillTypes.h"
#include "GdiPStuff.h"
#include "LineStuff.h"
#include "LoadVersions.h"
#include "PatternTestKinds.h"
#include "StrukturMuster.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>

namespace {

// Sets up what the tests share, once for the whole run. GDI+ is started before the four Init
// calls, and TearDown undoes the steps in reverse, with the application last because it was
// created first.
class FillEnvironment : public GdiplusEnvironment
{
public:
    // The preview draws text, which needs a GUI application (offscreen in tests).
    void SetUp() override
    {
        // QGuiApplication keeps a reference to argc and uses argv as long as it lives, so both are
        // static rather than plain locals of SetUp.
        static int argc = 1;
        static char name[] = "fills-test";
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QGuiApplication>(argc, argv);
        GdiplusEnvironment::SetUp();
        InitGdiPStuff();
        InitFillTypes();
        InitStrukturMuster();
        InitFuellungen();
        RegisterTestPatternKinds();
    }
    void TearDown() override
    {
        DoneFuellungen();
        DoneStrukturMuster();
        DoneFillTypes();
        DoneGdiPStuff();
        GdiplusEnvironment::TearDown();
        FApp.reset();
    }

private:
    std::unique_ptr<QGuiApplication> FApp;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FillEnvironment);

constexpr ARGB White = 0xFFFFFFFF;
constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Blue = 0xFF0000FF;
constexpr ARGB Green = 0xFF00FF00;

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray Written(const TFillInfo &fill)
{
    TMemoryStream stream;
    TWriter writer(stream);
    fill.Write(writer);
    return stream.Bytes();
}

// Runs read over the bytes; answers whether the whole record was taken.
bool ReadAll(const QByteArray &bytes, const std::function<void(TReader &)> &read)
{
    // The stream is set back to the start, since writing leaves it at the end. An exception from
    // read passes through to the caller, which the tests for broken records rely on.
    TMemoryStream stream;
    stream.WriteBuffer(bytes);
    stream.Seek(0, soBeginning);
    TReader reader(stream);
    read(reader);
    return reader.BytesLeft() == 0;
}

// Null when the fill is no blend. Otherwise the pointer leads into the fill itself and is good
// only as long as that object lives.
const TBlendInfo *BlendOf(const TFillBasic *fill)
{
    const auto *blend = dynamic_cast<const TFillBlending *>(fill);
    return blend ? &blend->BlendInfo() : nullptr;
}

// Runs paint on a white bitmap, so a pixel nobody touched reads as White. The graphics object is
// gone when the caller looks at the pixels; the bitmap lives on.
std::unique_ptr<TGPBitmap> Painted(INT width, INT height, const std::function<void(TMyGraphics &)> &paint)
{
    auto bitmap = std::make_unique<TGPBitmap>(width, height, PixelFormat32bppARGB);
    TMyGraphics graphics(bitmap.get());
    graphics.Clear(White);
    paint(graphics);
    return bitmap;
}

// Red blend, no element fill, no pattern, no structure.
constexpr const char *RedBlend = "02 02  13 00 00 FF FF 00 00 00 00  13 00 00 FF FF 00 00 00 00  02 00";
// Element fill, pattern and structure reference, all empty.
constexpr const char *EmptyRest = "02 00  02 00  02 00 02 00";

// A picture record of sub-versions 8 to 12 without a picture, as a fill's picture is stored.
constexpr const char *EmptyPictureV9 = "08  06 00  06 00  02 00  08  02 00  08  02 00  02 00  08  02 00"
                                       "09  02 00 02 00 02 00 02 00  08  08  02 00  02 00  02 32";

// Stands in for the server: it can throw, return false or return true. Throws is looked at first,
// and with Ok false the file list is filled all the same, so callers must go by the result.
class TFakeServer : public ITextureServer
{
public:
    QStringList Files;
    bool Ok = true;
    bool Throws = false;
    QString AskedFor;
    bool GetTextFiles(const QString &DirName, QStringList &Filenames) override
    {
        AskedFor = DirName;
        if (Throws)
            throw std::runtime_error("offline");
        Filenames = Files;
        return Ok;
    }
};

// A structure from a tile of one colour, owned by the library.
TStruktur *AddStructure(const QTemporaryDir &dir, ARGB color)
{
    QImage tile(4, 4, QImage::Format_ARGB32);
    tile.fill(QColor::fromRgba(color));
    // The colour as eight hex digits keeps the files apart: 0x40000000 gives tile40000000.png.
    const QString name = dir.filePath(QStringLiteral("tile%1.png").arg(color, 8, 16, QChar('0')));
    EXPECT_TRUE(tile.save(name));
    return StructureLibrary()->AddItem(name);
}

} // namespace

TEST(Fuellungen, RecordIsByteExactForEachReadType)
{
    struct Case
    {
        TFillReadType readType;
        QByteArray hex;
    };
    // The body starts with DrawStructure (08 is false, 09 true). DoFill stands before the body,
    // after it or nowhere, as the read type says, so the same fill gives three records.
    const QByteArray body = Hex("08") + Hex(RedBlend) + Hex(EmptyRest);
    const Case cases[] = {
        {frtReadFirst, Hex("09") + body},
        {frtReadLast, body + Hex("09")},
        {frtNone, body},
    };
    for (const Case &c : cases) {
        TFillInfo fill(Red, true, c.readType);
        EXPECT_EQ(Written(fill).toHex(' '), c.hex.toHex(' ')) << int(c.readType);

        TFillInfo read(false, c.readType);
        // Set to the opposite of what the record holds, so the check below proves that it was
        // read.
        read.SetDrawStructure(true);
        EXPECT_TRUE(ReadAll(c.hex, [&](TReader &r) { read.Read(r); }));
        // With frtNone the record has no DoFill, and the false from the constructor stays.
        EXPECT_EQ(read.DoFill(), c.readType != frtNone);
        EXPECT_FALSE(read.DrawStructure());
        ASSERT_NE(BlendOf(read.FillBG()), nullptr);
        EXPECT_EQ(*BlendOf(read.FillBG()), TBlendInfo(bfColor1, Red, Red));
        EXPECT_EQ(read.FillPF(), EmptyFill());
        EXPECT_EQ(read.Pattern(), PatternNone());
        EXPECT_EQ(read.Structure(), StrukturNone());
    }
}

TEST(Fuellungen, WrittenAndReadBackGivesAnEqualFill)
{
    QTemporaryDir dir;
    // Values unlike those of a plain fill, a half-transparent colour among them, so that a field
    // lost on the way would change the bytes.
    TFillInfo fill(bfHorz, 0x80112233, Blue, true, frtReadLast);
    fill.SetFillPF(TFillPtr(new TFillHatch(5, Green, 0x00FFFFFF)));
    TTestSquares squares;
    squares.SetSize(3.0f);
    squares.SetStagger(true);
    fill.SetPattern(&squares);
    fill.SetDrawStructure(true);
    fill.SetStructure(AddStructure(dir, 0x40000000));

    const QByteArray bytes = Written(fill);
    TFillInfo read(false, frtReadLast);
    EXPECT_TRUE(ReadAll(bytes, [&](TReader &r) { read.Read(r); }));
    EXPECT_EQ(Written(read), bytes);
    // The record holds only a reference to the structure; reading finds the same library object,
    // not a copy.
    EXPECT_EQ(read.Structure(), fill.Structure());
    EXPECT_TRUE(read.DoFill());
}

TEST(Fuellungen, OldRecordsGiveTheBackgroundOnly)
{
    struct Case
    {
        int32_t subVersion;
        TFillReadType readType;
        QByteArray hex;
        std::function<void(const TFillInfo &)> check;
    };
    const Case cases[] = {
        // Sub-version 9: 0x10FFFFFF is transparent white; colour 2 is the platform red.
        {9, frtReadFirst, Hex("09  02 01  04 FF FF FF 10  03 FF 00  02 02  06 00") + Hex(EmptyPictureV9),
         [](const TFillInfo &f) {
             ASSERT_NE(BlendOf(f.FillBG()), nullptr);
             EXPECT_EQ(*BlendOf(f.FillBG()), TBlendInfo(bfVert, 0x00FFFFFF, Red));
             EXPECT_TRUE(f.DoFill());
         }},
        // Sub-version 10 adds alphas and the hatch, which kind 4 takes.
        {10, frtReadLast,
         Hex("02 04  02 00 02 00 02 00 02 00 02 00  06 00  02 05  03 FF 00  03 FF 00  04 00 00 FF 00  03 80 "
             "00") +
             Hex(EmptyPictureV9) + Hex("09"),
         [](const TFillInfo &f) {
             const auto *hatch = dynamic_cast<const TFillHatch *>(f.FillBG());
             ASSERT_NE(hatch, nullptr);
             EXPECT_EQ(hatch->HatchInfo(), TGPHatchInfo(5, Red, 0x800000FF));
             EXPECT_TRUE(f.DoFill());
         }},
        // Kind 0: no background, whatever values the record holds.
        {12, frtNone,
         Hex("02 00  02 00 02 00 02 00 02 00 02 00  06 00  02 05  02 00  02 00  02 00  02 00") +
             Hex(EmptyPictureV9),
         [](const TFillInfo &f) { EXPECT_EQ(f.FillBG(), EmptyFill()); }},
        // Kind 3: a picture fill of the record's picture, here none.
        {12, frtNone,
         Hex("02 03  02 00 02 00 02 00 02 00 02 00  06 00  02 05  02 00  02 00  02 00  02 00") +
             Hex(EmptyPictureV9),
         [](const TFillInfo &f) { EXPECT_NE(dynamic_cast<const TFillImage *>(f.FillBG()), nullptr); }},
    };
    for (const Case &c : cases) {
        // Sets the versions being loaded until the end of this round. The first number stops at
        // 11: sub-version 9 gives 9 and 9, sub-version 12 gives 11 and 12.
        TLoadVersionScope scope(c.subVersion > 10 ? 11 : c.subVersion, c.subVersion);
        TFillInfo fill(Green, false, c.readType);
        // The fill starts with a pattern of its own, so that the check for ptFlower below shows
        // the old record left it alone.
        TTestSquares squares;
        fill.SetPattern(&squares);
        EXPECT_TRUE(ReadAll(c.hex, [&](TReader &r) { fill.ReadV12(r); })) << c.subVersion;
        c.check(fill);
        // The rest is left as it was.
        EXPECT_EQ(fill.Pattern()->PatternType(), ptFlower);
        EXPECT_EQ(fill.FillPF(), EmptyFill());
    }
}

TEST(Fuellungen, OldestRecordIsABlendWithoutDoFill)
{
    TFillInfo fill(true, frtReadFirst);
    // Platform blue, black, old style 3.
    EXPECT_TRUE(ReadAll(Hex("04 00 00 FF 00  02 00  02 03"), [&](TReader &r) { fill.ReadV2(r); }));
    // The colour's bytes 00 00 FF 00, low byte first, are 0x00FF0000. A platform colour has blue
    // in the third byte, hence 0xFF0000FF here, with full alpha added.
    ASSERT_NE(BlendOf(fill.FillBG()), nullptr);
    EXPECT_EQ(*BlendOf(fill.FillBG()), TBlendInfo(bfHorz, Blue, 0xFF000000));
    // This record has no DoFill, so the true from the constructor stands.
    EXPECT_TRUE(fill.DoFill());
}

TEST(Fuellungen, ReadTypeIsPartOfTheOwnersFormat)
{
    TFillInfo fill(Red, false, frtReadLast);
    const QByteArray bytes = Written(fill);
    TFillInfo read(true, frtReadFirst);
    // The leading DrawStructure is taken as DoFill, and everything after it is out of step.
    bool whole = false;
    // A read out of step may throw or may run through with wrong values. Both are accepted; only a
    // full read that gives the same fill would be a failure.
    try {
        whole = ReadAll(bytes, [&](TReader &r) { read.Read(r); });
    } catch (const EReadError &) {
    }
    EXPECT_FALSE(whole && Written(read) == Written(fill));
}

TEST(Fuellungen, UnknownPatternKindIsAReadErrorAndLeavesAValidFill)
{
    TFillInfo fill(Red, true, frtReadFirst);
    // Kind 16 lies beyond the kinds; then a pattern-kind value no program writes.
    for (const char *kind : {"02 10 09", "02 33"}) {
        // The record is sound up to the pattern: DoFill, DrawStructure, background and an empty
        // element fill, then the bad kind. The same fill is used for both rounds, so the second
        // starts from what the first failure left behind.
        const QByteArray bytes = Hex("09 08") + Hex(RedBlend) + Hex("02 00") + Hex(kind) + Hex("02 00 02 00");
        EXPECT_THROW(ReadAll(bytes, [&](TReader &r) { fill.Read(r); }), EReadError) << kind;
        // Every field still holds an owned or a shared object.
        EXPECT_EQ(fill.Pattern(), PatternNone());
        EXPECT_NE(fill.FillBG(), nullptr);
        EXPECT_FALSE(Written(fill).isEmpty());
    }
}

TEST(Fuellungen, CloneAndCopyAreDeep)
{
    QTemporaryDir dir;
    TFillInfo source(Red, true, frtReadLast);
    source.SetFillPF(TFillPtr(new TFillBlending(Green)));
    TTestSquares squares;
    source.SetPattern(&squares);
    source.SetDrawStructure(true);
    source.SetStructure(AddStructure(dir, 0x80000000));

    std::unique_ptr<TFillInfo> clone = source.Clone();
    TFillInfo copied(false, frtNone);
    copied.Copy(&source);
    // Equal bytes with unequal pointers mean a deep copy. The structure alone is the same object,
    // since it belongs to the library.
    for (const TFillInfo *fill : {clone.get(), &copied}) {
        EXPECT_EQ(Written(*fill), Written(source));
        EXPECT_NE(fill->FillBG(), source.FillBG());
        EXPECT_NE(fill->FillPF(), source.FillPF());
        EXPECT_NE(fill->Pattern(), source.Pattern());
        EXPECT_EQ(fill->Structure(), source.Structure());
        EXPECT_EQ(fill->DoFillRead(), frtReadLast);
    }
    // A change to the copy does not reach the source.
    copied.SetBGColor(Blue);
    EXPECT_EQ(*BlendOf(source.FillBG()), TBlendInfo(bfColor1, Red, Red));

    // Copying from null resets the fill, the read type included: frtReadLast becomes frtReadFirst.
    copied.Copy(nullptr);
    EXPECT_EQ(copied.FillBG(), EmptyFill());
    EXPECT_EQ(copied.FillPF(), EmptyFill());
    EXPECT_EQ(copied.Pattern(), PatternNone());
    EXPECT_EQ(copied.Structure(), StrukturNone());
    EXPECT_FALSE(copied.DrawStructure());
    EXPECT_FALSE(copied.DoFill());
    EXPECT_EQ(copied.DoFillRead(), frtReadFirst);
}

TEST(Fuellungen, SettersKeepOwnershipStraight)
{
    TFillInfo fill(Red, true, frtReadFirst);
    // A bare pointer to an object the fill owns. Wrapping it again gives it two owners for a
    // moment, so the setter has to notice that it is the same object and not free it.
    TFillBasic *held = fill.FillBG();
    // Handing over the fill already held changes nothing and frees nothing.
    fill.SetFillBG(TFillPtr(held));
    EXPECT_EQ(fill.FillBG(), held);
    EXPECT_EQ(*BlendOf(fill.FillBG()), TBlendInfo(bfColor1, Red, Red));

    fill.SetFillBG(nullptr);
    EXPECT_EQ(fill.FillBG(), EmptyFill());
    // EmptyFill is one object shared by many fills, so passing it in an owning pointer must not
    // delete it. Null above means the same empty fill.
    fill.SetFillBG(TFillPtr(EmptyFill()));
    EXPECT_EQ(fill.FillBG(), EmptyFill());

    // The caller keeps its pattern; the fill holds a copy.
    TTestSquares squares;
    fill.SetPattern(&squares);
    EXPECT_NE(fill.Pattern(), &squares);
    EXPECT_EQ(fill.Pattern()->PatternType(), ptFlower);
    // The copy keeps the size 10 that squares had when it was handed over.
    squares.SetSize(99.0f);
    EXPECT_EQ(dynamic_cast<const TTestSquares *>(fill.Pattern())->Size(), 10.0f);
    // The source is the pattern that is about to be replaced, so it must not be freed before it
    // has been copied.
    fill.SetPattern(fill.Pattern());
    EXPECT_EQ(fill.Pattern()->PatternType(), ptFlower);
    fill.SetPattern(PatternNone());
    EXPECT_EQ(fill.Pattern(), PatternNone());
    fill.SetPattern(&squares);
    fill.SetPattern(nullptr);
    EXPECT_EQ(fill.Pattern(), PatternNone());

    fill.SetStructure(nullptr);
    EXPECT_EQ(fill.Structure(), StrukturNone());
}

TEST(Fuellungen, ChangeBackgroundKeepsOrReplacesByKind)
{
    TFillInfo fill(Red, true, frtReadFirst);
    TFillBasic *held = fill.FillBG();
    const TFillBlending blue(bfVert, Blue, Green);
    // Same kind: the values are written into the object already there, so its address stays.
    fill.ChangeBGTo(blue);
    EXPECT_EQ(fill.FillBG(), held);
    EXPECT_EQ(*BlendOf(fill.FillBG()), TBlendInfo(bfVert, Blue, Green));

    const TFillHatch hatch(7, Red, Blue);
    // Another kind needs a new object. It is a copy, as the argument is a const local of the
    // caller.
    fill.ChangeBGTo(hatch);
    ASSERT_NE(dynamic_cast<TFillHatch *>(fill.FillBG()), nullptr);
    EXPECT_NE(fill.FillBG(), &hatch);
    EXPECT_EQ(dynamic_cast<TFillHatch *>(fill.FillBG())->HatchInfo(), hatch.HatchInfo());

    // The element fill is still the shared EmptyFill here, so it has to be replaced and must not
    // be written into.
    fill.ChangePFTo(blue);
    EXPECT_EQ(*BlendOf(fill.FillPF()), TBlendInfo(bfVert, Blue, Green));
    fill.SetPFColor(Red);
    EXPECT_EQ(*BlendOf(fill.FillPF()), TBlendInfo(bfColor1, Red, Red));
    fill.SetBGColor(Green);
    EXPECT_EQ(*BlendOf(fill.FillBG()), TBlendInfo(bfColor1, Green, Green));
}

TEST(Fuellungen, UsedStructureIsMarkedOnlyWhenDrawn)
{
    QTemporaryDir dir;
    TStruktur *structure = AddStructure(dir, 0x20000000);
    struct Case
    {
        bool doFill, draw, used;
    };
    for (const Case &c : {Case{true, true, true}, Case{false, true, false}, Case{true, false, false}}) {
        // The structure outlives the round and would carry its mark from one case into the next.
        structure->SetUsed(false);
        TFillInfo fill(c.doFill, frtReadFirst);
        fill.SetStructure(structure);
        fill.SetDrawStructure(c.draw);
        fill.UpdateUsedStruktur();
        EXPECT_EQ(structure->Used(), c.used);
    }
}

TEST(Fuellungen, PaintsBackgroundPatternAndStructureInOrder)
{
    QTemporaryDir dir;
    TFillInfo fill(Red, true, frtReadFirst);
    TTestSquares squares;
    squares.SetSize(4.0f);
    squares.SetDeltaX(4.0f);
    squares.SetDeltaY(4.0f);
    squares.SetColor(Blue);
    fill.SetPattern(&squares);

    // Element fill none: the squares keep their own colour; the rectangle clips everything.
    auto bitmap = Painted(20, 20, [&](TMyGraphics &g) { fill.Fill(&g, TGPRectF{2, 2, 16, 16}, false); });
    // The rectangle runs from 2 to 18. Point (4, 4) lies in the first square and (8, 8) in the gap
    // after it; (1, 1) and (18, 18) are just outside.
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 4, 4), Blue, 40));
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 8, 8), Red, 40));
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 1, 1), White, 8));
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 18, 18), White, 8));

    // With an element fill the squares take it; the half-black structure darkens every layer.
    fill.SetFillPF(TFillPtr(new TFillBlending(Green)));
    fill.SetStructure(AddStructure(dir, 0x80000000));
    fill.SetDrawStructure(true);
    bitmap = Painted(20, 20, [&](TMyGraphics &g) { fill.Fill(&g, TGPRectF{2, 2, 16, 16}, false); });
    // Black with alpha 0x80 leaves about half of each channel: 255 becomes 127, close to 0x80.
    // Both pixels are darker, so the structure lies on top of pattern and background.
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 4, 4), 0xFF008000, 40));
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 8, 8), 0xFF800000, 40));
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 1, 1), White, 8));

    // DoFill off: not even the background.
    fill.SetDoFill(false);
    bitmap = Painted(20, 20, [&](TMyGraphics &g) { fill.Fill(&g, TGPRectF{2, 2, 16, 16}, false); });
    for (INT p : {1, 4, 8, 12})
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, p, p), White, 8)) << p;
}

TEST(Fuellungen, FillPathFollowsTheLineAlignment)
{
    TFillInfo fill(Red, true, frtReadFirst);
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF{6, 6, 8, 8});
    const TGPRectF rect{6, 6, 8, 8};
    struct Case
    {
        TLineAlignment alignment;
        INT firstRed;
    };
    // A line 4 wide: inner reaches its outer edge (4), outer stops at its inner edge (8).
    for (const Case &c : {Case{laCenter, 6}, Case{laInner, 4}, Case{laOuter, 8}}) {
        auto bitmap =
            Painted(20, 20, [&](TMyGraphics &g) { fill.FillPath(&g, rect, &path, 4.0f, c.alignment); });
        // For laCenter the fill spans 6 to 14: pixel 5 is white, 6 and 13 are red, 14 is white.
        // For laInner it grows to 4 to 16, for laOuter it shrinks to 8 to 12.
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, c.firstRed - 1, 10), White, 40)) << int(c.alignment);
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, c.firstRed, 10), Red, 40)) << int(c.alignment);
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, 19 - c.firstRed, 10), Red, 40)) << int(c.alignment);
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, 20 - c.firstRed, 10), White, 40)) << int(c.alignment);
    }
    // The plain form clips to the path alone.
    auto bitmap = Painted(20, 20, [&](TMyGraphics &g) { fill.FillPath(&g, TGPRectF{0, 0, 20, 20}, &path); });
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 5, 10), White, 40));
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 7, 10), Red, 40));
}

// The fill under an inner line reaches the line's outer edge but never past the clip it was
// given (a card's edge on a sheet), however the path lies.
TEST(Fuellungen, FillUnderAnInnerLineStaysInsideTheClipItWasGiven)
{
    TFillInfo fill(Red, true, frtReadFirst);
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF{6, 6, 8, 8});
    for (int round = 0; round < 2; ++round) {
        auto bitmap = Painted(20, 20, [&](TMyGraphics &g) {
            // The fill alone would reach from 4 to 16; this clip cuts it at 10.
            g.SetClip(TGPRectF{0, 0, 10, 20});
            fill.FillPath(&g, TGPRectF{6, 6, 8, 8}, &path, 4.0f, laInner);
            // The clip in force before is in force after.
            const TGPSolidBrush blue(0xFF0000FF);
            // Both squares are painted under the clip left by FillPath. The one at 18 lies outside
            // it and must not appear, which the loop over x from 10 on checks.
            g.FillRectangle(&blue, TGPRectF{0, 0, 2, 2});
            g.FillRectangle(&blue, TGPRectF{18, 0, 2, 2});
        });
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, 4, 10), Red, 40)) << round;
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, 9, 10), Red, 40)) << round;
        for (INT y = 0; y < 20; ++y)
            for (INT x = 10; x < 20; ++x)
                ASSERT_TRUE(SameColor(PixelAt(*bitmap, x, y), White, 40)) << x << ", " << y << " round " << round;
    }
}

TEST(Fuellungen, PreviewShowsFillOverCheckerBoardOrNoFill)
{
    const auto isChecker = [](QRgb p) { return SameColor(p, 0xFFC0C0C0, 6) || SameColor(p, 0xFFA9A9A9, 6); };

    // Anti-aliased edges at pixel centres leave the outermost pixels half covered.
    QImage image(120, 60, QImage::Format_ARGB32);
    TFillInfo fill(Red, true, frtReadFirst);
    // Black is not among the expected colours, so a pixel the preview left out fails.
    image.fill(Qt::black);
    FillPaintBox(&fill, &image);
    for (QPoint p : {QPoint(1, 1), QPoint(60, 30), QPoint(118, 58)})
        EXPECT_TRUE(SameColor(image.pixel(p), Red, 40)) << p.x() << "," << p.y();

    fill.SetDoFill(false);
    image.fill(Qt::black);
    FillPaintBox(&fill, &image);
    for (QPoint p : {QPoint(1, 1), QPoint(60, 30), QPoint(118, 58)})
        EXPECT_TRUE(isChecker(image.pixel(p))) << p.x() << "," << p.y();
}

TEST(Fuellungen, PreviewOfNoFillCrossesOnlyBoxesWiderThan250)
{
    struct Case
    {
        int width;
        bool cross;
    };
    for (const Case &c : {Case{300, true}, Case{250, false}}) {
        QImage image(c.width, 100, QImage::Format_ARGB32);
        image.fill(Qt::black);
        // No fill object at all gives a white box, unlike a fill with DoFill off, which shows the
        // board in the test before.
        FillPaintBox(nullptr, &image);
        // On the diagonal from the top left, near its start, and a corner far from it.
        const QRgb onDiagonal = image.pixel(12, 12 * 100 / c.width);
        EXPECT_EQ(SameColor(onDiagonal, 0xFFC0C0C0, 16), c.cross) << c.width;
        EXPECT_EQ(SameColor(onDiagonal, White, 0), !c.cross) << c.width;
        EXPECT_TRUE(SameColor(image.pixel(c.width / 2, 2), White, 0)) << c.width;
    }
}

TEST(Fuellungen, NewTextureFilesAreThoseTheFolderLacks)
{
    QTemporaryDir dir;
    QFile present(dir.filePath(QStringLiteral("a.png")));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    present.close();

    TFakeServer server;
    QStringList list{QStringLiteral("stale")};
    SetTextureServer(nullptr);
    EXPECT_FALSE(GetNewTextureFiles(list, dir.path()));
    EXPECT_TRUE(list.isEmpty());

    SetTextureServer(&server);
    // The folder part is cut off, so muster/a.png counts as present. Of the rest only the last
    // extension goes: c.tar.gz becomes c.tar.
    server.Files = {QStringLiteral("muster/a.png"), QStringLiteral("b.jpg"), QStringLiteral("c.tar.gz")};
    EXPECT_TRUE(GetNewTextureFiles(list, dir.path()));
    EXPECT_EQ(list, (QStringList{QStringLiteral("b"), QStringLiteral("c.tar")}));
    EXPECT_EQ(server.AskedFor.size(), 7);

    server.Files = {QStringLiteral("a.png")};
    EXPECT_FALSE(GetNewTextureFiles(list, dir.path()));
    EXPECT_TRUE(list.isEmpty());

    server.Files = {QStringLiteral("b.jpg")};
    // b.jpg would be new, but a failed answer gives false, just as nothing new does. The next test
    // has the call that tells them apart.
    server.Ok = false;
    EXPECT_FALSE(GetNewTextureFiles(list, dir.path()));
    server.Ok = true;
    server.Throws = true;
    EXPECT_FALSE(GetNewTextureFiles(list, dir.path()));
    // The server is a local variable, so the global pointer to it is cleared before it goes out of
    // scope.
    SetTextureServer(nullptr);
}

// Whether the server answered is told apart from whether it had anything new.
TEST(Fuellungen, NoAnswerIsNotNothingNew)
{
    QTemporaryDir dir;
    QFile present(dir.filePath(QStringLiteral("a.png")));
    ASSERT_TRUE(present.open(QIODevice::WriteOnly));
    present.close();
    TFakeServer server;
    struct Case
    {
        TFakeServer *Server;
        QStringList Files;
        bool Ok;
        bool Throws;
        TNewTextureAnswer Answer;
    };
    // The two failing cases offer b.png, which would be new, so they show that failure wins over
    // the list. One new file beside a known one is enough for ntNeuePakete.
    const Case cases[] = {
        {nullptr, {}, true, false, ntKeineAntwort},
        {&server, {QStringLiteral("b.png")}, false, false, ntKeineAntwort},
        {&server, {QStringLiteral("b.png")}, true, true, ntKeineAntwort},
        {&server, {}, true, false, ntNichtsNeues},
        {&server, {QStringLiteral("a.png")}, true, false, ntNichtsNeues},
        {&server, {QStringLiteral("a.png"), QStringLiteral("b.png")}, true, false, ntNeuePakete},
    };
    for (const Case &c : cases) {
        server.Files = c.Files;
        server.Ok = c.Ok;
        server.Throws = c.Throws;
        SetTextureServer(c.Server);
        QStringList list{QStringLiteral("stale")};
        EXPECT_EQ(AskNewTextureFiles(list, QStringList{dir.path()}), c.Answer) << c.Files.join(u',').toStdString();
        EXPECT_EQ(list.isEmpty(), c.Answer != ntNeuePakete);
    }
    SetTextureServer(nullptr);
}

TEST(Fuellungen, PackageWithDescriptionInEitherFolderIsInstalled)
{
    QTemporaryDir shared;
    QTemporaryDir own;
    const auto touch = [](const QTemporaryDir &Dir, const char *Name) {
        QFile f(Dir.filePath(QString::fromUtf8(Name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    touch(shared, "Blumen.txt");
    touch(own, "Holz.txt");
    // A picture of the package's name is no description.
    touch(own, "Stein.png");

    TFakeServer server;
    server.Files = {QStringLiteral("Blumen.zip"), QStringLiteral("Holz.zip"), QStringLiteral("Stein.zip"),
                    QStringLiteral("Wolken.zip")};
    SetTextureServer(&server);
    QStringList list;
    // Blumen is described in the shared folder and Holz in the user's own, and one description in
    // either is enough; Stein and Wolken have none.
    EXPECT_TRUE(GetNewTextureFiles(list, QStringList{shared.path(), own.path()}));
    EXPECT_EQ(list, (QStringList{QStringLiteral("Stein"), QStringLiteral("Wolken")}));
    // Against the shared folder alone the user's package counts as new.
    EXPECT_TRUE(GetNewTextureFiles(list, shared.path()));
    EXPECT_EQ(list, (QStringList{QStringLiteral("Holz"), QStringLiteral("Stein"), QStringLiteral("Wolken")}));
    SetTextureServer(nullptr);
}
