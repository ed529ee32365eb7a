/*
 * Checks the fill kinds (none, blend, texture, hatch, picture, and the line fill that holds
 * several of them) in two ways. Their streamed form is compared byte by byte with hex constants,
 * and their painting by sampling pixels of a small white bitmap. Written and TReadStream carry
 * bytes between fills and constants; Painted, PixelAt and SameColor do the same for pixels. The
 * tests share process-wide state, namely the GDI+ session, the texture library and the single
 * empty fill, so FillEnvironment has to set these up before a test body runs.
 */
#include "FillTypes.h"

#include "BilderBasis.h"
#include "BilderPool.h"
#include "Exceptions.h"
#include "Filer.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "LoadVersions.h"

#include <QByteArray>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

namespace {

// googletest runs SetUp and TearDown around the whole run, not around each test. The tests use
// EmptyFill, NoTexture and TextureLibrary without preparing them, so they depend on this class
// being registered.
class FillEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // GDI+ has to be running before its objects can be created, so it starts first and the
        // fill types, which build on the rest, come last.
        StartGdiplus();
        InitGdiPStuff();
        InitGPTextureStuff();
        InitBilderPool();
        InitFillTypes();
    }
    void TearDown() override
    {
        // The fill types go first and GDI+ last, because GDI+ objects have to be released before
        // the library is shut down.
        DoneFillTypes();
        DoneBilderBasis();
        DoneBilderPool();
        DoneGPTextureStuff();
        DoneGdiPStuff();
        StopGdiplus();
    }
};

// Registered during static initialisation, so it is in place before the tests are started.
// googletest takes ownership of the object, so nothing here may delete it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FillEnvironment);

// Alpha is in the top byte, then red, green and blue. The platform colours in the tests of older
// forms run the other way: there 0x0000FF is red.
constexpr ARGB White = 0xFFFFFFFF;
constexpr ARGB Red = 0xFFFF0000;
constexpr ARGB Blue = 0xFF0000FF;
constexpr ARGB Grey = 0xFF808080;

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// Works for a concrete fill and equally through a TFillBasic reference. Tests use the resulting
// bytes as a fill's full state, to show that two fills are equal or that one did not change.
template <class T> QByteArray Written(const T &object)
{
    TMemoryStream stream;
    TWriter writer(stream);
    object.Write(writer);
    return stream.Bytes();
}

// The member order matters: stream is declared before reader, so it already exists when reader is
// bound to it. Both are initialised before the constructor body puts the bytes in.
struct TReadStream
{
    explicit TReadStream(const QByteArray &bytes)
    {
        stream.WriteBuffer(bytes);
        // Writing leaves the position at the end, so without this step the reader would find
        // nothing to read.
        stream.Seek(0, soBeginning);
    }
    TMemoryStream stream;
    TReader reader{stream};
};

// Compares all four channels, alpha included, and the tolerance is inclusive: with 10, a channel
// of 0x80 matches 0x8A but not 0x8B.
bool SameColor(ARGB a, ARGB b, int tolerance = 10)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

ARGB PixelAt(TGPBitmap &bitmap, INT x, INT y)
{
    // If GetPixel leaves the value untouched, the result is transparent black, whose alpha alone
    // makes it fail against an opaque colour.
    ARGB color = 0;
    bitmap.GetPixel(x, y, color);
    return color;
}

// The graphics object is local and is destroyed on return, so callers sample the bitmap when
// drawing has ended. The white ground lets unpainted pixels be told from painted ones.
std::unique_ptr<TGPBitmap> Painted(const std::function<void(TMyGraphics &)> &paint, INT size = 48)
{
    auto bitmap = std::make_unique<TGPBitmap>(size, size, PixelFormat32bppARGB);
    TMyGraphics graphics(bitmap.get());
    graphics.Clear(White);
    paint(graphics);
    return bitmap;
}

// Covers pixels 8 to 39 both ways, leaving a white margin of 8 pixels in the default 48 pixel
// bitmap. Samples at 4 or 44 therefore test that nothing is painted outside.
constexpr TGPRectF Area{8, 8, 32, 32};

// Written by hand from the fill record: the type, then the kind's values.
constexpr const char *EmptyHex = "02 00";
constexpr const char *BlendDefaultHex =
    "02 02  13 FF 00 00 FF 00 00 00 00  13 FF FF 00 FF 00 00 00 00  02 02";
// Colours are stored low byte first: 0x7F102030 becomes 30 20 10 7F. With an alpha below 0x80 the
// value fits a signed 32-bit integer and takes four bytes; the opaque colours above need the
// eight-byte form.
constexpr const char *BlendDiagHex = "02 02  04 FF FF FF 00  04 30 20 10 7F  02 1E";
constexpr const char *NoTextureHex = "02 03  02 00  02 00";
constexpr const char *HatchDefaultHex =
    "02 04  02 03  13 00 BF BF FF 00 00 00 00  13 8C E6 F0 FF 00 00 00 00";
// A hatch stores its style before the two colours, whereas a blend stores its style after them.
constexpr const char *HatchSolidHex = "02 04  02 35  13 00 FF 00 FF 00 00 00 00  04 FF FF FF 00";

} // namespace

TEST(FillTypes, FillRecordsAreByteExactBothWays)
{
    struct Case
    {
        std::function<TFillPtr()> make;
        const char *hex;
        TFillType type;
    };
    // The fills are made by functions so that each is built inside the loop, and those on the
    // stack pass through Clone to become a TFillPtr.
    const Case cases[] = {
        {[] { return TFillPtr(EmptyFill()); }, EmptyHex, ftNone},
        {[] { return TFillBlending().Clone(); }, BlendDefaultHex, ftBlending},
        {[] { return TFillBlending(bfDiagBackw, 0x00FFFFFF, 0x7F102030).Clone(); }, BlendDiagHex, ftBlending},
        {[] { return TFillTexture().Clone(); }, NoTextureHex, ftTexture},
        {[] { return TFillHatch().Clone(); }, HatchDefaultHex, ftHatched},
        {[] { return TFillHatch(HatchStyleSolidFill, 0xFF00FF00, 0x00FFFFFF).Clone(); }, HatchSolidHex,
         ftHatched},
    };
    for (const Case &c : cases) {
        TFillPtr fill = c.make();
        EXPECT_EQ(Written(*fill), Hex(c.hex)) << c.hex;
        TReadStream in(Hex(c.hex));
        TFillPtr read = TFillBasic::Load(in.reader);
        // Nothing may be left over, otherwise whatever follows a fill in a larger stream would be
        // read from the wrong place.
        EXPECT_EQ(in.reader.BytesLeft(), 0) << c.hex;
        ASSERT_EQ(read->FillType(), c.type) << c.hex;
        EXPECT_EQ(Written(*read), Hex(c.hex)) << c.hex;
    }
}

TEST(FillTypes, UnknownTypeIsTheEmptyFillAndTheStreamGoesOn)
{
    // The low byte names the kind: 0x105 is 5, unknown; 0x102 is a blend.
    for (const char *type : {"02 05", "02 FF", "02 80", "03 05 01", "04 00 00 00 80"}) {
        // The extra value 42 stands for the data after the fill. It is read correctly only if Load
        // took the type value, whatever its width, and nothing more.
        TReadStream in(Hex(type) + Hex("02 2A"));
        TFillPtr fill = TFillBasic::Load(in.reader);
        EXPECT_EQ(fill.get(), EmptyFill()) << type;
        EXPECT_EQ(in.reader.ReadInteger(), 42) << type;
    }
    // The type is 0x102 here, stored as 02 01. Its low byte 2 selects the blend, and the usual
    // blend values follow.
    TReadStream in(Hex("03 02 01  13 FF 00 00 FF 00 00 00 00  13 FF FF 00 FF 00 00 00 00  02 02"));
    EXPECT_EQ(TFillBasic::Load(in.reader)->FillType(), ftBlending);
}

TEST(FillTypes, EmptyFillIsSharedAndNeverFreedByItsHolders)
{
    TFillBasic *empty = EmptyFill();
    ASSERT_NE(empty, nullptr);
    {
        // Three holders refer to the same object and let go of it at the end of the block. The
        // checks below use it again, so it has to outlive them.
        TFillPtr a = empty->Clone();
        TFillPtr b(empty);
        TFillBasic other(ftNone);
        // Cloning another fill of kind ftNone gives the shared object, not a copy of that fill.
        TFillPtr c = other.Clone();
        EXPECT_EQ(a.get(), empty);
        EXPECT_EQ(c.get(), empty);
    }
    InitFillTypes();
    EXPECT_EQ(EmptyFill(), empty) << "a second start-up keeps the existing one";
    EXPECT_EQ(empty->FillType(), ftNone);
    EXPECT_EQ(Written(*empty), Hex(EmptyHex));
    // A line fill is copied by its copy constructor; its Clone is the base's.
    TFillLine line;
    EXPECT_EQ(line.Clone().get(), empty);
}

TEST(FillTypes, CloneIsANewEqualFill)
{
    const TFillBlending blend(bfHorzM, 0x80112233, 0xFF445566);
    const TFillHatch hatch(7, 0xFF010203, 0x40506070);
    for (const TFillBasic *fill :
         {static_cast<const TFillBasic *>(&blend), static_cast<const TFillBasic *>(&hatch)}) {
        TFillPtr clone = fill->Clone();
        EXPECT_NE(clone.get(), fill);
        // The base Clone answers with the shared empty fill, so this shows that each kind supplies
        // its own.
        EXPECT_NE(clone.get(), EmptyFill());
        EXPECT_EQ(Written(*clone), Written(*fill));
    }
}

TEST(FillTypes, CopyTakesOnlyTheSameKind)
{
    TFillBlending blend(bfHorz, Red, Blue);
    TFillHatch hatch(5, Red, Blue);
    TFillTexture texture;
    const QByteArray blendBefore = Written(blend);
    const QByteArray hatchBefore = Written(hatch);
    const QByteArray textureBefore = Written(texture);

    // The empty fill as source comes first, then each kind receives a different one. Either way
    // the bytes have to stay as they were.
    for (TFillBasic *target : {static_cast<TFillBasic *>(&blend), static_cast<TFillBasic *>(&hatch),
                               static_cast<TFillBasic *>(&texture)})
        target->Copy(*EmptyFill());
    blend.Copy(hatch);
    hatch.Copy(texture);
    texture.Copy(blend);
    EXPECT_EQ(Written(blend), blendBefore);
    EXPECT_EQ(Written(hatch), hatchBefore);
    EXPECT_EQ(Written(texture), textureBefore);

    // A source of the same kind replaces style and both colours at once.
    blend.Copy(TFillBlending(bfConic, 1, 2));
    EXPECT_EQ(blend.BlendInfo(), TBlendInfo(bfConic, 1, 2));
    hatch.Copy(TFillHatch(9, 3, 4));
    EXPECT_EQ(hatch.HatchInfo(), TGPHatchInfo(9, 3, 4));
    // The source-kind constructors copy only their own kind.
    EXPECT_EQ(TFillBlending(static_cast<const TFillBasic &>(hatch)).BlendInfo(), TBlendInfo());
    // Both sources hold non-default values by now, so a default result proves that nothing was
    // carried across. The cast selects the constructor that takes any fill.
    EXPECT_EQ(TFillHatch(static_cast<const TFillBasic &>(blend)).HatchInfo(), TGPHatchInfo());
}

TEST(FillTypes, ConstructorsFromOlderForms)
{
    TColorInfo colors;
    colors.ciColor1 = 0x0000FF; // red as a platform colour
    colors.ciAlpha1 = 0x80;
    // The top byte of the old colour is dropped and the separate alpha takes its place: 0x10FFFFFF
    // with alpha 0xFF gives 0xFFFFFFFF.
    colors.ciColor2 = 0x10FFFFFF; // no colour
    colors.ciAlpha2 = 0xFF;
    colors.ciFill = bfRectM;
    EXPECT_EQ(TFillBlending(colors).BlendInfo(), TBlendInfo(bfRectM, 0x80FF0000, 0xFFFFFFFF));

    THatchInfo hatch;
    hatch.hiHatchStyle = 12;
    hatch.hiForeColor = 0xFF0000; // blue
    hatch.hiForeAlpha = 0xFF;
    hatch.hiBackColor = 0x00FF00;
    // An alpha of 0 does not wipe the colour: the green stays in 0x0000FF00 though it is fully
    // transparent.
    hatch.hiBackAlpha = 0;
    EXPECT_EQ(TFillHatch(hatch).HatchInfo(), TGPHatchInfo(12, 0xFF0000FF, 0x0000FF00));

    TFillBlending solid(0x12345678);
    EXPECT_EQ(solid.BlendInfo(), TBlendInfo(bfColor1, 0x12345678, 0x12345678));
    EXPECT_TRUE(solid.SolidFill());
    solid.BlendInfo().SetFill(bfColor2);
    EXPECT_TRUE(solid.SolidFill());
    // Both colours are still 0x12345678 here, yet the fill no longer counts as solid. SolidFill
    // goes by the style, not by equal colours.
    solid.BlendInfo().SetFill(bfVert);
    EXPECT_FALSE(solid.SolidFill());
    solid.SetSolidColor(Red);
    EXPECT_EQ(solid.BlendInfo(), TBlendInfo(bfColor1, Red, Red));
}

TEST(FillTypes, OldKindNumbers)
{
    // The old numbers differ from those in today's records: old 1, 2 and 3 (blend, texture,
    // picture) are stored as 2, 3 and 1 now, while 0 and 4 kept their meaning. Numbers outside the
    // range give ftNone.
    const std::pair<int32_t, TFillType> cases[] = {{0, ftNone},  {1, ftBlending}, {2, ftTexture},
                                                   {3, ftImage}, {4, ftHatched},  {5, ftNone},
                                                   {-1, ftNone}};
    for (auto [old, type] : cases)
        EXPECT_EQ(ConvertOldFillType(old), type) << old;
}

TEST(FillTypes, OldBlendFormsFollowTheSubVersion)
{
    struct Case
    {
        int32_t subVersion;
        const char *hex;
        TBlendInfo expected;
    };
    const Case cases[] = {
        // Colours, then the style; no colour becomes transparent white.
        {9, "03 FF 00  04 FF FF FF 10  02 04", TBlendInfo(bfHorz, Red, 0x00FFFFFF)},
        // Colours, their alphas, then the style.
        {10, "03 FF 00  04 00 00 FF 00  03 C8 00  03 FF 00  02 04", TBlendInfo(bfHorz, 0xC8FF0000, Blue)},
    };
    for (const Case &c : cases) {
        // ReadV12 takes no version argument, so the sub-version that decides whether alphas follow
        // the colours has to be set before reading.
        TLoadVersionScope scope(c.subVersion, c.subVersion);
        TReadStream in(Hex(c.hex));
        TFillBlending fill;
        fill.ReadV12(in.reader);
        EXPECT_EQ(fill.BlendInfo(), c.expected) << c.subVersion;
        EXPECT_EQ(in.reader.BytesLeft(), 0);
    }
    // The oldest form numbers only eight styles: 3 was horizontal.
    TReadStream in(Hex("03 FF 00  02 00  02 03"));
    // This form has no alphas, so both colours come out opaque: a stored 0 becomes 0xFF000000.
    TFillBlending fill;
    fill.ReadV2(in.reader);
    EXPECT_EQ(fill.BlendInfo(), TBlendInfo(bfHorz, Red, 0xFF000000));
}

namespace {

// Active kind, DoFill, then the blend, texture and hatch records.
constexpr const char *LineDefaultHex =
    "02 02  09"
    "  02 02  13 FF FF 00 FF 00 00 00 00  13 FF 00 00 FF 00 00 00 00  02 02"
    "  02 03  02 00  02 00"
    "  02 04  02 03  13 00 BF BF FF 00 00 00 00  13 8C E6 F0 FF 00 00 00 00";

} // namespace

TEST(FillTypes, LineFillRecordIsByteExactBothWays)
{
    // The blend inside a default line fill has the two colours of a default TFillBlending in
    // reverse order, so the two defaults are not interchangeable. Its texture and hatch match the
    // standalone defaults.
    TFillLine line;
    EXPECT_EQ(line.FillType(), ftBlending);
    EXPECT_TRUE(line.DoFill());
    EXPECT_EQ(Written(line), Hex(LineDefaultHex));

    TReadStream in(Hex(LineDefaultHex));
    TFillLine read(in.reader);
    EXPECT_EQ(in.reader.BytesLeft(), 0);
    EXPECT_EQ(Written(read), Hex(LineDefaultHex));
}

TEST(FillTypes, LineFillKeepsItsInactiveKinds)
{
    TFillLine line(bfDiagTL, Red, Blue, false);
    // The hatch is changed while the blend is still active. All three fills exist at any time, and
    // the active kind only selects one of them.
    line.FillHatch()->HatchInfo() = TGPHatchInfo(HatchStyleSolidFill, 0xFF00FF00, 0x00FFFFFF);
    line.SetFillType(ftHatched);
    EXPECT_EQ(Written(line), Hex("02 04  08"
                                 "  02 02  13 00 00 FF FF 00 00 00 00  13 FF 00 00 FF 00 00 00 00  02 15"
                                 "  02 03  02 00  02 00") +
                                 Hex(HatchSolidHex));

    TReadStream in(Written(line));
    TFillLine read(in.reader);
    EXPECT_EQ(read.FillType(), ftHatched);
    EXPECT_FALSE(read.DoFill());
    EXPECT_EQ(read.FillBlending()->BlendInfo(), TBlendInfo(bfDiagTL, Red, Blue));
    EXPECT_EQ(read.FillHatch()->HatchInfo(), line.FillHatch()->HatchInfo());

    TFillLine copy(read);
    // The copy constructor makes new inner fills, so later changes to the copy do not reach the
    // source.
    EXPECT_NE(copy.FillBlending(), read.FillBlending());
    EXPECT_EQ(Written(copy), Written(line));

    TFillLine target;
    // Remembered to show that Copy, unlike the copy constructor, writes into fills that already
    // exist, so pointers obtained earlier stay valid.
    TFillBlending *own = target.FillBlending();
    target.Copy(read);
    EXPECT_EQ(target.FillBlending(), own) << "Copy keeps the target's own fills";
    EXPECT_EQ(Written(target), Written(line));
    target.Copy(TFillBlending());
    EXPECT_EQ(Written(target), Written(line)) << "only a line fill is taken over";
}

TEST(FillTypes, LineFillWithFillsOutOfOrderIsRefused)
{
    const QByteArray blend = Hex(BlendDefaultHex);
    const QByteArray texture = Hex(NoTextureHex);
    const QByteArray hatch = Hex(HatchDefaultHex);
    // Names texture as active with DoFill off, while the line below starts as a blend with DoFill
    // on. Taking over the head before the body is checked would therefore show in the comparison.
    const QByteArray head = Hex("02 03  08");
    // In the last body the blend and texture are in order and just the third record is wrong.
    // ReadFill thus has to hold back fills it has already read until the whole record is accepted.
    for (const QByteArray &body : {hatch + texture + blend, blend + hatch + texture,
                                   Hex(EmptyHex) + texture + hatch, blend + texture + Hex(EmptyHex)}) {
        TFillLine line(bfRectM, Red, Blue, true);
        const QByteArray before = Written(line);
        TReadStream in(head + body);
        EXPECT_THROW(line.ReadFill(in.reader), EReadError);
        EXPECT_EQ(Written(line), before) << "a refused record changes nothing";
    }
}

TEST(FillTypes, TextureMissingFromTheLibraryIsTheGreyNoTexture)
{
    TFillTexture byName(QStringLiteral("Gibt es nicht"));
    EXPECT_EQ(byName.Texture(), NoTexture());
    EXPECT_EQ(byName.MusterName(), QStringLiteral("(Keine Textur)"));

    // A reference with non-zero values that match no tile in the library. Loading does not fail
    // but falls back to NoTexture, so the original reference is lost on saving.
    TReadStream in(Hex("02 03  13 01 00 00 80 00 00 00 00  03 00 01"));
    TFillPtr read = TFillBasic::Load(in.reader);
    ASSERT_EQ(read->FillType(), ftTexture);
    EXPECT_EQ(static_cast<TFillTexture &>(*read).Texture(), NoTexture());
    EXPECT_EQ(Written(*read), Hex(NoTextureHex)) << "an unknown tile is saved as the missing one";

    auto bitmap = Painted([&](TMyGraphics &g) { read->Fill(&g, Area, false); });
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 20, 20), Grey));
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 4, 4), White));
}

TEST(FillTypes, TextureOfTheLibraryByNameAndByReference)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage tile(4, 4, QImage::Format_ARGB32);
    tile.fill(QColor(0, 0, 255));
    const QString file = dir.filePath(QStringLiteral("Blau.png"));
    ASSERT_TRUE(tile.save(file));
    // The tile is entered under its file name without the extension: Blau.png becomes Blau.
    TGPTexture *texture = TextureLibrary()->AddItem(file);

    // The lookup ignores case, and MusterName then returns the library's spelling, not the one
    // asked for.
    TFillTexture fill(QStringLiteral("blau"));
    EXPECT_EQ(fill.Texture(), texture);
    EXPECT_EQ(fill.MusterName(), QStringLiteral("Blau"));

    TReadStream in(Written(fill));
    TFillPtr read = TFillBasic::Load(in.reader);
    EXPECT_EQ(static_cast<TFillTexture &>(*read).Texture(), texture);

    auto bitmap = Painted([&](TMyGraphics &g) { read->Fill(&g, Area, false); });
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 20, 20), Blue));
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 44, 44), White));

    fill.SetMusterName(QStringLiteral("Gibt es nicht"));
    EXPECT_EQ(fill.Texture(), NoTexture());
    // The library is shared by all tests, so the tile must not stay behind in it.
    TextureLibrary()->Delete(texture);
}

TEST(FillTypes, HatchPaintsItsPatternInsideTheRectangleOnly)
{
    TFillHatch hatch(HatchStyleHorizontal, 0xFF000000, 0xFFFFFF00);
    auto bitmap = Painted([&](TMyGraphics &g) { hatch.Fill(&g, Area, false); });
    int lines = 0;
    // GDI+ hatch patterns repeat every eight pixels, so any eight successive rows hold exactly one
    // line, wherever the pattern starts.
    for (INT y = 16; y < 24; ++y) {
        const ARGB c = PixelAt(*bitmap, 20, y);
        EXPECT_TRUE(SameColor(c, 0xFF000000) || SameColor(c, 0xFFFFFF00)) << y;
        lines += SameColor(c, 0xFF000000) ? 1 : 0;
    }
    EXPECT_EQ(lines, 1) << "one line in eight rows";
    for (auto [x, y] : {std::pair{4, 4}, {44, 20}, {20, 44}})
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, x, y), White)) << x << ',' << y;
}

TEST(FillTypes, BlendPaintsFromFirstToSecondColour)
{
    TFillBlending blend(bfHorz, Red, Blue);
    auto bitmap = Painted([&](TMyGraphics &g) { blend.Fill(&g, Area, false); });
    // Columns 8 and 39 are the first and last of the area. They already contain a little of the
    // other colour, hence the wider tolerance.
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 8, 20), Red, 24));
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 39, 20), Blue, 24));
    // Column 24 is 16 pixels into a width of 32, so red and blue each stand at about half, 0x80.
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 24, 20), 0xFF800080, 24));
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 4, 20), White));
}

TEST(FillTypes, FillThroughAPathIsClippedAndLeavesTheClip)
{
    TFillBlending blend(Red);
    TGPGraphicsPath ellipse;
    ellipse.AddEllipse(Area);
    auto bitmap = Painted([&](TMyGraphics &g) {
        // The qualified name picks the overload that takes a path. A Fill declared in
        // TFillBlending would hide it, and the pointer would then convert silently to the bool of
        // the other overload.
        blend.TFillBasic::Fill(&g, Area, &ellipse);
        // Painting goes on unclipped afterwards.
        TFillBlending(Blue).Fill(&g, TGPRectF{0, 0, 4, 4}, false);
    });
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 24, 24), Red));
    // This pixel is inside the rectangle but outside the ellipse: it lies about 20 pixels from the
    // centre at (24, 24), and the radius is 16.
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 9, 9), White));
    // Lies outside the ellipse, so it turns blue only if the clip has been taken back.
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 1, 1), Blue));
}

TEST(FillTypes, LineFillPaintsOnlyWithDoFillAndAPaintingKind)
{
    struct Case
    {
        TFillType type;
        bool doFill;
        ARGB expected;
    };
    // A line fill has no picture of its own to paint, so ftImage leaves the ground white even with
    // DoFill on. ftTexture gives grey because the default texture is NoTexture.
    const Case cases[] = {
        {ftBlending, true, Red},   {ftHatched, true, Blue}, {ftTexture, true, Grey},
        {ftImage, true, White},    {ftNone, true, White},   {ftBlending, false, White},
        {ftHatched, false, White},
    };
    for (const Case &c : cases) {
        TFillLine line(bfColor1, Red, Red, c.doFill);
        line.FillHatch()->HatchInfo() = TGPHatchInfo(HatchStyleSolidFill, Blue, Blue);
        line.SetFillType(c.type);
        auto bitmap = Painted([&](TMyGraphics &g) { line.Fill(&g, Area, false); });
        EXPECT_TRUE(SameColor(PixelAt(*bitmap, 20, 20), c.expected)) << int(c.type) << ' ' << c.doFill;
        // Independent of DoFill: the blend that is switched off still counts as solid. A hatch
        // does not, even with the solid style and two equal colours.
        EXPECT_EQ(line.SolidFill(), c.type == ftBlending) << int(c.type);
    }
}

namespace {

// A picture fill without a picture in the layout: source, not in the layout, path "P/", file
// "a.png", full size, no stripes, a red frame 10.0 wide, no background fill (white), the whole
// picture with the crop (1, 2, 30, 40), automatic key white with tolerance 4, colour settings,
// opacity 255, no effect at strength 50. No vignette values follow.
const QByteArray ImageFillHex = Hex("02 01  02 00  08  06 02 50 2F  06 05 61 2E 70 6E 67  02 04  08  02 00"
                                    "  09  05 00 00 00 00 00 00 00 A0 02 40  03 FF 00  08  04 FF FF FF 00"
                                    "  09  02 01 02 02 02 1E 02 28  08  09  13 FF FF FF FF 00 00 00 00  02 04"
                                    "  08  02 00 02 00 02 00 02 00 02 00 03 00 01  03 FF 00  02 00  02 32");
// The same at sub-version 12: no source, frame width and colours as Integers, the key colour as
// a platform colour without tolerance, no colour settings and no opacity.
const QByteArray ImageFillV12Hex = Hex("02 01  08  06 02 50 2F  06 05 61 2E 70 6E 67  02 04  08  02 00"
                                       "  09  02 0A  03 FF 00  08  04 FF FF FF 00"
                                       "  09  02 01 02 02 02 1E 02 28  08  09  04 FF FF FF 00"
                                       "  02 00  02 32");

} // namespace

TEST(FillTypes, PictureFillRecordInItsGenerations)
{
    for (auto [subVersion, bytes] : {std::pair{32, ImageFillHex}, std::pair{12, ImageFillV12Hex}}) {
        TLoadVersionScope scope(12, subVersion);
        TReadStream in(bytes);
        TFillPtr fill = TFillBasic::Load(in.reader);
        EXPECT_EQ(in.reader.BytesLeft(), 0) << subVersion;
        ASSERT_EQ(fill->FillType(), ftImage);
        auto &image = static_cast<TFillImage &>(*fill);
        EXPECT_EQ(image.Bild()->Datei(), QStringLiteral("a.png"));
        EXPECT_FALSE(image.Bild()->Vignette());
        // Both generations are saved in the current form. Values absent from the older record
        // therefore have to be filled in as the newer one has them, such as tolerance 4 and
        // opacity 255, and the Integer width 10 becomes 10.0.
        EXPECT_EQ(Written(*fill), ImageFillHex) << subVersion;
    }
}

TEST(FillTypes, PictureFillCloneCopyAndPathInfos)
{
    TLoadVersionScope scope(12, 32);
    TReadStream in(ImageFillHex);
    TFillPtr read = TFillBasic::Load(in.reader);
    TFillPtr clone = read->Clone();
    ASSERT_NE(clone.get(), read.get());
    auto *image = static_cast<TFillImage *>(clone.get());
    // Each picture fill owns a separate Bild, so the clone can be changed without touching the
    // source.
    EXPECT_NE(image->Bild(), static_cast<TFillImage &>(*read).Bild());
    EXPECT_EQ(image->Bild()->Datei(), QStringLiteral("a.png"));

    TFillImage target;
    // A source of another kind is ignored, which leaves the file name empty until the real copy
    // below.
    target.Copy(TFillBlending(Red));
    EXPECT_TRUE(target.Bild()->Datei().isEmpty());
    target.Copy(*read);
    EXPECT_EQ(target.Bild()->Datei(), QStringLiteral("a.png"));
    EXPECT_FALSE(target.SolidFill());

    // Clears the path "P/" but keeps the file name, so the picture can still be identified.
    target.RemoveImagePathInfos();
    EXPECT_TRUE(target.Bild()->Pfad().isEmpty());
    EXPECT_EQ(target.Bild()->Datei(), QStringLiteral("a.png"));
}

TEST(FillTypes, PictureFillPaintsItsPicture)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QImage picture(8, 8, QImage::Format_ARGB32);
    // One plain colour keeps the sampled pixel independent of how the 8 by 8 picture is fitted
    // into the area.
    picture.fill(QColor(255, 0, 0));
    const QString file = dir.filePath(QStringLiteral("Rot.png"));
    ASSERT_TRUE(picture.save(file));

    TFillImage fill(file);
    EXPECT_EQ(fill.Bild()->Datei(), QStringLiteral("Rot.png"));
    auto bitmap = Painted([&](TMyGraphics &g) { fill.Fill(&g, Area, false); });
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 24, 24), Red));
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 4, 4), White));
}

// A blend fill object of a corner style paints its gradient up to the two edges that meet at
// the gradient's corner: no line of colour 1 along them.
TEST(FillTypes, CornerBlendsReachTheEdgesWithoutAColourOneLine)
{
    // The share of blue once the white below is taken out; none for a pixel too faint to tell.
    const auto blueShare = [](ARGB c) {
        const int r = int((c >> 16) & 0xFF), g = int((c >> 8) & 0xFF), b = int(c & 0xFF);
        // An edge pixel is the fill mixed with white, and neither blue nor red has any green, so
        // the green value is the white part. Taking it off leaves the ratio intact: half-covered
        // blue (127, 127, 255) gives red 0 and blue 128, a share of 1.0.
        const int red = std::max(0, r - g), blue = std::max(0, b - g);
        return red + blue > 40 ? double(blue) / (red + blue) : -1.0;
    };
    // The corner's position and the direction into the area from there, so one loop serves all
    // four corners. For the top right one, at (110, 20), sx is -1 and sy is 1.
    struct Corner
    {
        TBlendFillType fill;
        int cx, cy, sx, sy;
    };
    // A smoothed 100 by 60 area at (10, 20).
    const TGPRectF area{10, 20, 100, 60};
    const Corner corners[] = {{bfSquareTL, 10, 20, 1, 1},   {bfSquareTR, 110, 20, -1, 1}, {bfSquareBL, 10, 80, 1, -1},
                              {bfSquareBR, 110, 80, -1, -1}, {bfRectTL, 10, 20, 1, 1},    {bfRectTR, 110, 20, -1, 1},
                              {bfRectBL, 10, 80, 1, -1},    {bfRectBR, 110, 80, -1, -1}};
    for (const Corner &c : corners) {
        TFillBlending blend(c.fill, Blue, Red);
        auto bitmap = Painted(
            [&](TMyGraphics &g) {
                // Smoothing is what makes partly covered pixels along the edges, the ones
                // blueShare is built for.
                g.SetSmoothingMode(SmoothingModeAntiAlias);
                blend.Fill(&g, area, false);
            },
            120);
        int bad = 0;
        // Starts 3 pixels from the corner, where the two edges would affect each other, and stops
        // before 50 to stay inside the shorter side of 60.
        for (int along = 3; along < 50; ++along)
            for (const bool vertical : {true, false}) {
                // The reference lies 4 pixels inside the edge at the same place along it. For a
                // vertical edge at x = 110 that is x = 106.
                const int refX = vertical ? c.cx + 4 * c.sx : c.cx + along * c.sx;
                const int refY = vertical ? c.cy + along * c.sy : c.cy + 4 * c.sy;
                const double ref = blueShare(PixelAt(*bitmap, refX, refY));
                // Covers two pixels on either side of the edge. Those outside are white or faint,
                // get -1 and are skipped below.
                for (int across = -2; across <= 2; ++across) {
                    const int x = vertical ? c.cx + across : refX;
                    const int y = vertical ? refY : c.cy + across;
                    const double share = blueShare(PixelAt(*bitmap, x, y));
                    // Blue is colour 1, so a stray line has a share near 1.0 and stands out where
                    // the reference is redder. Every mismatch is counted, but just the first three
                    // per style are printed.
                    if (share >= 0 && std::abs(share - ref) > 0.15 && ++bad <= 3)
                        ADD_FAILURE() << "style " << int(c.fill) << ": " << std::hex << PixelAt(*bitmap, x, y)
                                      << " at " << std::dec << x << ',' << y;
                }
            }
        EXPECT_EQ(bad, 0) << "style " << int(c.fill);
    }
}
