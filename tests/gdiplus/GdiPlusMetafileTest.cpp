// Metafile images: headers and sizes as GDI+ reports them, the records played onto a
// graphics (checked by pixels), and damaged files that must draw without a fault.

#include "GdiPlusGraphicsTestSupport.h"
#include "GdiPlusStream.h"
#include "MetafileBytes.h"
#include "TextTestFonts.h"

#include <gtest/gtest.h>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QRect>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace mfbytes;

// Registered during static initialisation, before the tests run. googletest takes ownership of the
// environment, so nothing here deletes it; the variable exists to have an initialiser that makes
// the call.
const auto *const qtEnvironment = ::testing::AddGlobalTestEnvironment(new texttest::QtEnvironment);

// Opaque colours in 0xAARRGGBB order. Metafile records store colours in another layout, so these
// go through Ref before they are written into a record, and are used as they stand when pixels are
// compared.
constexpr ARGB Red = 0xFFFF0000, Green = 0xFF00FF00, Blue = 0xFF0000FF, White = 0xFFFFFFFF,
               Black = 0xFF000000;
constexpr ARGB Cyan = 0xFF00FFFF, Magenta = 0xFFFF00FF;

struct ImageDeleter
{
    void operator()(GpImage *i) const { GdipDisposeImage(i); }
};
using ImagePtr = std::unique_ptr<GpImage, ImageDeleter>;

// Gives back null when the bytes are refused, because image then keeps its initial value. The
// status is dropped, so callers test the pointer. The stream is a local and is gone on return,
// while the tests go on drawing the image.
ImagePtr Load(const QByteArray &bytes)
{
    ByteArrayStream stream(bytes);
    GpImage *image = nullptr;
    GdipLoadImageFromStream(&stream, &image);
    return ImagePtr(image);
}

// The picture drawn into the rectangle of a white canvas.
std::unique_ptr<Canvas> Play(const QByteArray &bytes, int width, int height, QRectF dest)
{
    auto canvas = std::make_unique<Canvas>(width, height);
    ImagePtr image = Load(bytes);
    // These checks don't end the test: the canvas comes back even if loading or drawing failed, so
    // callers can dereference the result, and a failure also shows as missing colour in their
    // pixel checks.
    EXPECT_NE(image, nullptr);
    if (image) {
        EXPECT_EQ(GdipDrawImageRect(canvas->g(), image.get(), REAL(dest.x()), REAL(dest.y()),
                                    REAL(dest.width()), REAL(dest.height())),
                  Ok);
    }
    return canvas;
}

// A placeable metafile of 100 × 100 units at 96 per inch, played 1:1 onto 100 × 100 pixels.
std::unique_ptr<Canvas> PlayWmf(const Wmf &w)
{
    return Play(w.Placeable(0, 0, 100, 100, 96), 100, 100, QRectF(0, 0, 100, 100));
}

// An enhanced metafile whose frame is 100 × 100 pixels of a 100-dpi device, played 1:1.
QByteArray Emf100(const Emf &e)
{
    // 2540 hundredths of a millimetre are one inch, thus 100 pixels at 100 dpi. The two-point
    // QRect constructor keeps 2540 as right() and bottom(), where the form with width and height
    // would give 2539.
    return e.Build(QRect(QPoint(0, 0), QPoint(2540, 2540)));
}

std::unique_ptr<Canvas> PlayEmf(const Emf &e)
{
    return Play(Emf100(e), 100, 100, QRectF(0, 0, 100, 100));
}

// Brush objects 0 (solid) and pen 1 (none) selected, as most pictures start.
Wmf &WmfSolidNoPen(Wmf &w, ARGB fill)
{
    // Windows metafile parameters are 16-bit words, so the colour is split into its low and high
    // half. The record carries no index: objects take the lowest free slot, so the brush becomes 0
    // and the pen 1. Call this before other objects are created, and count on 2 for the next one.
    w.Rec(wmf::CREATEBRUSHINDIRECT, {0, int32_t(Ref(fill) & 0xFFFF), int32_t(Ref(fill) >> 16), 0});
    w.Rec(wmf::SELECTOBJECT, {0});
    w.Rec(wmf::CREATEPENINDIRECT, {5, 0, 0, 0, 0});
    w.Rec(wmf::SELECTOBJECT, {1});
    return w;
}

Emf &EmfSolidNoPen(Emf &e, ARGB fill)
{
    // Enhanced records name the object's index themselves, here 1, and hold the colour in one
    // 32-bit value. The pen is a stock object and takes no index, so callers may create their next
    // object as 2.
    e.Rec(emf::CREATEBRUSHINDIRECT, {1, 0, Ref(fill), 0});
    e.Rec(emf::SELECTOBJECT, {1});
    e.Rec(emf::SELECTOBJECT, {emf::Stock | 8}); // NULL_PEN
    return e;
}

// Counts the pixels whose red and green are both below half. Blue is not looked at, so pure blue
// counts as dark, too. The loops include right() and bottom(), which in a QRect are the last
// column and row inside: QRect(50, 19, 1, 3) covers three pixels.
int DarkPixels(const Canvas &c, QRect area)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (Channel(c.At(x, y), 16) < 128 && Channel(c.At(x, y), 8) < 128)
                ++n;
    return n;
}

// A macro and not a function, so that a failure is reported at the test's own line. It allows a
// difference of 40 for smoothed edges and evaluates its arguments several times, so they must have
// no side effects.
#define EXPECT_COLOR(canvas, x, y, color)                                                                    \
    EXPECT_PRED3(Near, (canvas).At(x, y), color, 40)                                                         \
        << "at " << (x) << "," << (y) << ": " << Hex((canvas).At(x, y))

TEST(GdiPlusMetafileTest, PlaceableHeaderIsReadAsGdiPlusReportsIt)
{
    Wmf w;
    // Windows metafile records hold their parameters last to first: this is height 720, width
    // 1440. The same reversal applies to the origins, line ends and rectangles of the other
    // Windows metafiles here.
    w.Rec(wmf::SETWINDOWEXT, {720, 1440});
    const QByteArray bytes = w.Placeable(0, 0, 1440, 720, 1440);
    ByteArrayStream stream(bytes);
    MetafileHeader h{};
    ASSERT_EQ(GdipGetMetafileHeaderFromStream(&stream, &h), Ok);
    EXPECT_EQ(h.Type, MetafileTypeWmfPlaceable);
    EXPECT_EQ(h.Size, UINT(bytes.size()));
    EXPECT_EQ(h.Version, 0x0300u);
    EXPECT_EQ(h.X, 0);
    EXPECT_EQ(h.Y, 0);
    EXPECT_EQ(h.Width, 1440);
    EXPECT_EQ(h.Height, 720);
    EXPECT_FLOAT_EQ(h.DpiX, 1440.0f);
    // Nine words, the 18 bytes of the standard header.
    EXPECT_EQ(h.WmfHeader.mtHeaderSize, 9);
    // mtSize counts 16-bit words and leaves out the 22 bytes of the placeable header, which stand
    // in front of the metafile proper.
    EXPECT_EQ(h.WmfHeader.mtSize * 2u, UINT(bytes.size() - 22));

    ImagePtr image = Load(bytes);
    ASSERT_NE(image, nullptr);
    ImageType type{};
    GdipGetImageType(image.get(), &type);
    EXPECT_EQ(type, ImageTypeMetafile);
    GUID raw{};
    GdipGetImageRawFormat(image.get(), &raw);
    EXPECT_TRUE(IsEqualGUID(raw, ImageFormatWMF));
    UINT width = 0;
    GdipGetImageWidth(image.get(), &width);
    EXPECT_EQ(width, 1440u);
    // 1440 units at 1440 per inch: one inch, 2540 hundredths of a millimetre.
    REAL dw = 0, dh = 0;
    GdipGetImageDimension(image.get(), &dw, &dh);
    EXPECT_NEAR(dw, 2540.0f, 1.0f);
    EXPECT_NEAR(dh, 1270.0f, 1.0f);
}

TEST(GdiPlusMetafileTest, PlaceableMetafileOfOneInchDrawsOneInchWide)
{
    Wmf w;
    WmfSolidNoPen(w, Red);
    // Bottom, right, top, left: the rectangle fills the whole picture of 1440 × 720 units.
    w.Rec(wmf::RECTANGLE, {720, 1440, 0, 0});
    Canvas canvas(200, 100);
    ImagePtr image = Load(w.Placeable(0, 0, 1440, 720, 1440));
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(GdipDrawImage(canvas.g(), image.get(), 0, 0), Ok);
    // At 96 dpi one inch ends at x = 96, so 90 and 101 lie on either side of the edge. In the same
    // way y = 50 lies just under the lower edge at 48.
    EXPECT_COLOR(canvas, 90, 20, Red);
    EXPECT_COLOR(canvas, 101, 20, White);
    EXPECT_COLOR(canvas, 90, 50, White); // half an inch high
}

TEST(GdiPlusMetafileTest, EnhancedAndPlainHeaders)
{
    // Frame 50 × 25 mm on a device of 100 dpi.
    const QByteArray emf = Emf().Build(QRect(QPoint(0, 0), QPoint(5000, 2500)));
    ByteArrayStream stream(emf);
    MetafileHeader h{};
    ASSERT_EQ(GdipGetMetafileHeaderFromStream(&stream, &h), Ok);
    EXPECT_EQ(h.Type, MetafileTypeEmf);
    EXPECT_EQ(h.Size, UINT(emf.size()));
    EXPECT_EQ(h.EmfHeader.dSignature, EmfSignature);
    EXPECT_NEAR(h.DpiX, 100.0f, 0.01f);
    // 50 mm are 1.9685 inches or 196.85 pixels at 100 dpi, rounded to 197; 25 mm are 98.4, rounded
    // to 98.
    EXPECT_EQ(h.Width, 197);
    EXPECT_EQ(h.Height, 98);
    ImagePtr image = Load(emf);
    ASSERT_NE(image, nullptr);
    GUID raw{};
    GdipGetImageRawFormat(image.get(), &raw);
    EXPECT_TRUE(IsEqualGUID(raw, ImageFormatEMF));

    // A plain Windows metafile measures its window at 96 dpi.
    Wmf w;
    // With y before x, the origin is (10, 20) and the extent 200 wide and 100 high. The bounds
    // below must come from these two records, since a plain metafile has no placeable header with
    // a box.
    w.Rec(wmf::SETWINDOWORG, {20, 10}).Rec(wmf::SETWINDOWEXT, {100, 200});
    ImagePtr plain = Load(w.Plain());
    ASSERT_NE(plain, nullptr);
    GpRectF bounds{};
    GpUnit unit{};
    GdipGetImageBounds(plain.get(), &bounds, &unit);
    EXPECT_EQ(unit, UnitPixel);
    EXPECT_FLOAT_EQ(bounds.X, 10);
    EXPECT_FLOAT_EQ(bounds.Y, 20);
    EXPECT_FLOAT_EQ(bounds.Width, 200);
    EXPECT_FLOAT_EQ(bounds.Height, 100);
    REAL dpi = 0;
    GdipGetImageHorizontalResolution(plain.get(), &dpi);
    EXPECT_FLOAT_EQ(dpi, 96.0f);
}

TEST(GdiPlusMetafileTest, EmfPlusFilesDrawThroughTheirEnhancedRecords)
{
    // The EMF+ header record in the first comment: type, flags (bit 0: dual), size, data size,
    // version, EMF+ flags, logical resolutions.
    auto plusHeader = [](int flags) {
        QByteArray p;
        // The comment's data size: four bytes of signature and the 28-byte EMF+ record, which is
        // itself a 12-byte record header and 16 bytes of data.
        Put32(p, 28 + 4);
        Put32(p, 0x2B464D45);
        Put16(p, 0x4001);
        Put16(p, flags);
        Put32(p, 28);
        Put32(p, 16);
        Put32(p, 0xDBC01002);
        Put32(p, 1);
        Put32(p, 96);
        Put32(p, 96);
        return p;
    };
    for (int dual : {1, 0}) {
        Emf e;
        // The EMF+ comment goes in before the drawing records, so that the file is known as EMF+
        // before anything is played.
        e.Raw(emf::GDICOMMENT, plusHeader(dual));
        EmfSolidNoPen(e, Red);
        e.Rec(emf::RECTANGLE, {0, 0, 100, 100});
        const QByteArray bytes = Emf100(e);
        ByteArrayStream stream(bytes);
        MetafileHeader h{};
        ASSERT_EQ(GdipGetMetafileHeaderFromStream(&stream, &h), Ok);
        EXPECT_EQ(h.Type, dual ? MetafileTypeEmfPlusDual : MetafileTypeEmfPlusOnly);
        // This is the flags field in the record's data, 1 in both runs. The difference between
        // dual and EMF+ only comes from the flags in the record's header.
        EXPECT_EQ(h.EmfPlusFlags, 1u);
        EXPECT_EQ(h.LogicalDpiX, 96);
        auto canvas = Play(bytes, 100, 100, QRectF(0, 0, 100, 100));
        // A dual file carries the full picture in its enhanced records, so those are drawn. In an
        // EMF+ only file the red rectangle is not taken for the picture, and the canvas stays
        // white.
        EXPECT_COLOR(*canvas, 50, 50, dual ? Red : White);
    }
}

TEST(GdiPlusMetafileTest, ByteLengthOfAMetafileAtAStreamPosition)
{
    Wmf w;
    w.Rec(wmf::SETWINDOWEXT, {10, 10});
    const QByteArray placeable = w.Placeable(0, 0, 10, 10, 96);
    const QByteArray plain = w.Plain();
    const QByteArray emf = Emf().Build(QRect(0, 0, 100, 100));
    struct
    {
        QByteArray bytes;
        uint64_t length;
    } cases[] = {{placeable, uint64_t(placeable.size())},
                 {plain, uint64_t(plain.size())},
                 {emf, uint64_t(emf.size())},
                 {QByteArray("not a metafile at all"), 0},
                 {QByteArray(), 0}};
    for (const auto &c : cases) {
        // The surrounding bytes show that the length is measured from the current position and
        // ends with the metafile, not with the stream. For the last case only "tail" is left to
        // read, which is too short for a header and gives 0.
        ByteArrayStream stream(QByteArray("head") + c.bytes + QByteArray("tail"));
        stream.Seek(4, STREAM_SEEK_SET, nullptr);
        EXPECT_EQ(MetafileByteLength(&stream), c.length);
        uint64_t at = 0;
        stream.Seek(0, STREAM_SEEK_CUR, &at);
        EXPECT_EQ(at, 4u); // the stream stays where it was
    }
}

TEST(GdiPlusMetafileTest, BitmapsRefuseMetafileBytes)
{
    Wmf w;
    ByteArrayStream stream(w.Placeable(0, 0, 10, 10, 96));
    GpBitmap *bitmap = nullptr;
    // Which error comes back is left open. The pointer must still be null, so there is nothing to
    // dispose of.
    EXPECT_NE(GdipCreateBitmapFromStream(&stream, &bitmap), Ok);
    EXPECT_EQ(bitmap, nullptr);
}

TEST(GdiPlusMetafileTest, FilledShapesOfWindowsMetafiles)
{
    Wmf w;
    WmfSolidNoPen(w, Red);
    w.Rec(wmf::RECTANGLE, {30, 30, 10, 10});
    // Centre (75, 75) and radius 15. The probe at (62, 62) is 13 away in both directions, about
    // 18.4 in all, and so lies outside the curve.
    w.Rec(wmf::ELLIPSE, {90, 90, 60, 60});
    // Point lists are not reversed: the count comes first, then x before y. The triangle's slanted
    // side is at x = 23 when y = 70, so (15, 70) is inside.
    w.Rec(wmf::POLYGON, {3, 10, 60, 30, 60, 10, 90});
    // Two nested squares, filled alternately: the inner one stays empty.
    w.Rec(wmf::POLYPOLYGON, {2, 4, 4, 60, 10, 95, 10, 95, 45, 60, 45, 70, 20, 85, 20, 85, 35, 70, 35});
    auto c = PlayWmf(w);
    EXPECT_COLOR(*c, 20, 20, Red);
    EXPECT_COLOR(*c, 35, 20, White);
    EXPECT_COLOR(*c, 75, 75, Red);
    EXPECT_COLOR(*c, 62, 62, White); // outside the ellipse, inside its box
    EXPECT_COLOR(*c, 15, 70, Red);
    EXPECT_COLOR(*c, 63, 13, Red);
    // No record sets a fill mode, so this also checks that alternate filling is the default.
    EXPECT_COLOR(*c, 77, 27, White);
}

TEST(GdiPlusMetafileTest, CosmeticPensStayOnePixelAndGeometricPensScale)
{
    // Window 25 × 25 on the 100-pixel frame: four pixels per unit.
    for (int width : {0, 2}) {
        // A new metafile for each width, so the pen is object 0 in both runs.
        Wmf w;
        w.Rec(wmf::SETWINDOWEXT, {25, 25});
        w.Rec(wmf::CREATEPENINDIRECT, {0, width, 0, 0, 0});
        w.Rec(wmf::SELECTOBJECT, {0});
        // With y before x the line runs from (2, 5) to (23, 5), that is from pixel 8 to 92 across
        // at y = 20.
        w.Rec(wmf::MOVETO, {5, 2}).Rec(wmf::LINETO, {5, 23});
        auto c = PlayWmf(w);
        // Three rows around y = 20, so that it doesn't matter on which side of the line's centre
        // the pixel falls.
        EXPECT_GT(DarkPixels(*c, QRect(50, 19, 1, 3)), 0) << width;
        // A column of 20 pixels across the line, whose dark pixels give the stroke's thickness.
        // Width 0 may touch two rows when it is smoothed; two units should make eight, with one
        // allowed for a soft edge.
        const int band = DarkPixels(*c, QRect(50, 10, 1, 20));
        if (width == 0)
            EXPECT_LE(band, 2);
        else
            EXPECT_GE(band, 7); // two units: eight pixels
    }
}

TEST(GdiPlusMetafileTest, HatchAndPatternBrushes)
{
    // Horizontal and diagonal cross: GDI's hatches have no smoothing greys.
    for (int hatch : {0, 5}) {
        for (int opaque : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "hatch " << hatch << " opaque " << opaque);
            Wmf w;
            // Mode 2 fills the gaps between hatch lines with the background colour, mode 1 leaves
            // what was there. The gaps must therefore be green in one run and white in the other.
            w.Rec(wmf::SETBKMODE, {opaque ? 2 : 1});
            w.Rec(wmf::SETBKCOLOR, {int32_t(Ref(Green) & 0xFFFF), int32_t(Ref(Green) >> 16)});
            w.Rec(wmf::CREATEBRUSHINDIRECT, {2, int32_t(Ref(Blue) & 0xFFFF), int32_t(Ref(Blue) >> 16), hatch});
            w.Rec(wmf::SELECTOBJECT, {0});
            w.Rec(wmf::CREATEPENINDIRECT, {5, 0, 0, 0, 0});
            w.Rec(wmf::SELECTOBJECT, {1});
            w.Rec(wmf::RECTANGLE, {100, 100, 0, 0});
            auto c = PlayWmf(w);
            // GDI hatches repeat every 8 pixels, so a column of 16 rows holds two full repeats
            // wherever it starts. The horizontal hatch puts one blue row in each, hence at least
            // 2.
            int blue = 0, back = 0;
            for (int y = 40; y < 56; ++y) {
                const ARGB p = c->At(50, y);
                blue += Near(p, Blue, 60);
                back += Near(p, opaque ? Green : White, 60);
            }
            EXPECT_GE(blue, 2);
            EXPECT_GE(back, 8);
            // Both counts together must make up the whole column: a pixel of mixed colour would be
            // in neither and bring the sum below 16.
            EXPECT_EQ(blue + back, 16);
        }
    }

    // A 2 × 2 pattern: one pattern pixel per device unit of the metafile.
    Wmf w;
    // The record's data starts with two words, the brush style and the colour usage, and the
    // packed bitmap follows. It is written as raw bytes because a bitmap is not a list of words.
    QByteArray params;
    Put16(params, 5);
    Put16(params, 0);
    params += Dib24(2, 2, {Red, Green, Green, Red});
    w.Raw(wmf::DIBCREATEPATTERNBRUSH, params);
    w.Rec(wmf::SELECTOBJECT, {0});
    w.Rec(wmf::CREATEPENINDIRECT, {5, 0, 0, 0, 0});
    w.Rec(wmf::SELECTOBJECT, {1});
    w.Rec(wmf::RECTANGLE, {100, 100, 0, 0});
    auto c = PlayWmf(w);
    // The pattern starts at the device's origin: where x + y is even the pixel is red, where it is
    // odd green. A pattern stretched or shifted by one pixel would break at least one of the four
    // checks.
    EXPECT_COLOR(*c, 10, 10, Red);
    EXPECT_COLOR(*c, 11, 10, Green);
    EXPECT_COLOR(*c, 10, 11, Green);
    EXPECT_COLOR(*c, 11, 11, Red);
}

TEST(GdiPlusMetafileTest, TextIsPlacedByItsAlignment)
{
    struct
    {
        // A horizontal part (0 left, 2 right, 6 centre) combined with a vertical one (0 top, 8
        // bottom, 24 baseline). Text and reference point (50, 50) are the same in all three cases,
        // so the alignment alone moves the ink.
        uint32_t align;
        QRect ink;   // where the glyphs must be
        QRect empty; // where they must not be
    } cases[] = {
        {0, QRect(52, 52, 30, 20), QRect(10, 10, 38, 38)},      // left, top
        {2 | 8, QRect(18, 30, 30, 18), QRect(52, 52, 40, 40)},  // right, bottom
        {6 | 24, QRect(35, 36, 30, 12), QRect(0, 53, 100, 40)}, // centre, baseline
    };
    for (const auto &t : cases) {
        Emf e;
        e.Rec(emf::SETBKMODE, {1});
        e.Rec(emf::SETTEXTALIGN, {t.align});
        // A negative height asks for an em of 20 units, without the line's internal leading; a
        // positive one would mean the height of the whole cell and give smaller letters.
        e.Raw(emf::EXTCREATEFONTINDIRECTW, FontW(1, -20, QStringLiteral("DejaVu Sans")));
        e.Rec(emf::SELECTOBJECT, {1});
        e.Raw(emf::EXTTEXTOUTW, TextW(50, 50, QStringLiteral("HH")));
        auto c = PlayEmf(e);
        // The test needs some ink in one area and none at all in the other, so it doesn't depend
        // on the exact shape of the glyphs.
        EXPECT_GT(DarkPixels(*c, t.ink), 20) << t.align;
        EXPECT_EQ(DarkPixels(*c, t.empty), 0) << t.align;
    }
}

// EXTTEXTOUTW with a spacing array: each character's advance, in logical units.
QByteArray TextWithSpacing(int x, int y, const QString &text, int advance)
{
    QByteArray p = TextW(x, y, text);
    // Offsets in the record count from its start, including the 8 bytes of type and size. The
    // fixed part is 76 bytes, then come two bytes per character, filled up to a multiple of four:
    // three characters put the array at 76 + 6 + 2 = 84.
    const int spacingAt = 76 + int(text.size()) * 2 + (text.size() % 2) * 2;
    // The field for the array's offset is at byte 72 of the record, thus at 64 here, as p lacks
    // the 8-byte record header.
    p.replace(64, 4, QByteArray(reinterpret_cast<const char *>(&spacingAt), 4));
    // The padding counted in spacingAt has to be there in the bytes as well, or the array would
    // start two bytes early for texts of odd length.
    p.append(QByteArray((text.size() % 2) * 2, '\0'));
    for (qsizetype i = 0; i < text.size(); ++i)
        p.append(reinterpret_cast<const char *>(&advance), 4);
    return p;
}

// Letters placed one by one, running from beyond the left edge across the device and beyond
// the right one: each letter on the device is drawn where its advance puts it, and the gaps
// between the letters stay empty.
TEST(GdiPlusMetafileTest, SpacedTextDrawsEveryLetterOnTheDevice)
{
    Emf e;
    e.Rec(emf::SETBKMODE, {1});
    e.Rec(emf::SETTEXTALIGN, {24});
    e.Raw(emf::EXTCREATEFONTINDIRECTW, FontW(1, -20, QStringLiteral("DejaVu Sans")));
    e.Rec(emf::SELECTOBJECT, {1});
    // The 120 pen positions run from -1975 to -1975 + 119·25 = 1000. The letter with index 79 is
    // the first on the device, at x = 0, and index 82 is the last, at 75.
    e.Raw(emf::EXTTEXTOUTW, TextWithSpacing(-1975, 60, QString(120, QChar('l')), 25));
    auto c = PlayEmf(e);
    // "l" is a bar about 2 units wide, 1.3 units right of its pen position, from the baseline up
    // about 15 units: the pen positions on the device are 0, 25, 50 and 75.
    for (int left : {0, 25, 50, 75}) {
        SCOPED_TRACE(left);
        EXPECT_GT(DarkPixels(*c, QRect(left + 1, 48, 3, 10)), 8);
        // Sixteen columns of the gap before the next letter. Ink here would mean that the font's
        // own narrow advances were used in place of 25.
        EXPECT_EQ(DarkPixels(*c, QRect(left + 6, 40, 16, 20)), 0);
    }
    // Alignment 24 sets the letters on the baseline at y = 60, and "l" has no descender.
    EXPECT_EQ(DarkPixels(*c, QRect(0, 62, 100, 38)), 0);
}

TEST(GdiPlusMetafileTest, TurnedTextTurnsAboutItsReferencePoint)
{
    // A quarter turn counter-clockwise, on the baseline: the text runs upwards from (50, 90)
    // with its letters' tops to the left.
    Emf e;
    e.Rec(emf::SETBKMODE, {1});
    e.Rec(emf::SETTEXTALIGN, {24});
    // The last argument is the angle in tenths of a degree: 900 is a quarter turn.
    e.Raw(emf::EXTCREATEFONTINDIRECTW, FontW(1, -20, QStringLiteral("DejaVu Sans"), 900));
    e.Rec(emf::SELECTOBJECT, {1});
    e.Raw(emf::EXTTEXTOUTW, TextW(50, 90, QStringLiteral("HH")));
    auto c = PlayEmf(e);
    // Turned like this, the baseline is the vertical line x = 50. The letters reach about 15
    // pixels to its left, and the text starts at y = 90 and climbs. The two checks below make sure
    // that nothing is right of the baseline or under the start.
    EXPECT_GT(DarkPixels(*c, QRect(34, 60, 16, 30)), 20);
    EXPECT_EQ(DarkPixels(*c, QRect(52, 0, 48, 100)), 0);
    EXPECT_EQ(DarkPixels(*c, QRect(0, 92, 100, 8)), 0);
}

TEST(GdiPlusMetafileTest, OpaqueTextPaintsItsBackground)
{
    Wmf w;
    w.Rec(wmf::SETBKCOLOR, {int32_t(Ref(Green) & 0xFFFF), int32_t(Ref(Green) >> 16)});
    QByteArray font;
    // The font record of a Windows metafile: height, width, escapement, orientation and weight as
    // words, then eight single-byte fields and the face name with its closing zero.
    for (int v : {-20, 0, 0, 0, 400})
        Put16(font, v);
    font += QByteArray(8, '\0') + QByteArray("DejaVu Sans") + QByteArray(1, '\0');
    w.Raw(wmf::CREATEFONTINDIRECT, font);
    w.Rec(wmf::SELECTOBJECT, {0});
    QByteArray text;
    // The text record holds the length, the characters and then y before x. Characters are padded
    // to whole words, which two of them fill, so no extra byte is needed here.
    Put16(text, 2);
    text += "ii";
    Put16(text, 40);
    Put16(text, 40);
    w.Raw(wmf::TEXTOUT, text);
    auto c = PlayWmf(w);
    // Opaque is the default background mode, as no record sets one. This pixel is in the text's
    // cell, but under the baseline at about y = 58, where "i" has no ink, so it shows the
    // background.
    EXPECT_COLOR(*c, 41, 60, Green);
    EXPECT_COLOR(*c, 30, 30, White);
}

// Text and shapes millions of times larger than the device are cut to it before they are
// filled: what lies on the device is filled as before, by either fill rule.
TEST(GdiPlusMetafileTest, TextAndShapesFarLargerThanTheDeviceFillWhatLiesOnIt)
{
    {
        // An "H" 134 million units high whose left stem (about 0.1 to 0.2 em) covers the device.
        Emf e;
        e.Rec(emf::SETBKMODE, {1});
        e.Rec(emf::SETTEXTALIGN, {24});
        e.Raw(emf::EXTCREATEFONTINDIRECTW, FontW(1, -134217888, QStringLiteral("DejaVu Sans")));
        e.Rec(emf::SELECTOBJECT, {1});
        // The stem starts between 13 and 27 million units right of x = -20000000, thus left of the
        // device, and ends right of it. The baseline is 50 million units below and the letter
        // about 98 million high, so the stem covers all 100 rows.
        e.Raw(emf::EXTTEXTOUTW, TextW(-20000000, 50000000, QStringLiteral("H")));
        auto c = PlayEmf(e);
        EXPECT_COLOR(*c, 2, 2, Black);
        EXPECT_COLOR(*c, 50, 50, Black);
        EXPECT_COLOR(*c, 97, 97, Black);
    }
    // Two nested squares far beyond the device, which lies in the inner one; and a triangle
    // whose long edge crosses the device diagonally.
    const std::initializer_list<int64_t> squares = {0,         0,         0,        0,        2,         8,
                                                    4,         4,         -1 << 27, -1 << 27, 1 << 27,   -1 << 27,
                                                    1 << 27,   1 << 27,   -1 << 27, 1 << 27,  -1 << 24,  -1 << 24,
                                                    1 << 24,   -1 << 24,  1 << 24,  1 << 24,  -1 << 24,  1 << 24};
    for (int mode : {1 /* alternate */, 2 /* winding */}) {
        SCOPED_TRACE(mode);
        Emf e;
        EmfSolidNoPen(e, Red);
        e.Rec(emf::SETPOLYFILLMODE, {mode});
        e.Rec(emf::POLYPOLYGON, squares);
        // Below and right of the line x + y = 100.
        e.Rec(emf::POLYGON,
              {0, 0, 0, 0, 3, -100000000, 100000100, 100000100, -100000000, 100000000, 100000000});
        auto c = PlayEmf(e);
        // Both squares run in the same direction, so a point in the inner one is enclosed twice:
        // an even count, empty under alternate filling, but a winding number of 2, which is
        // filled.
        const ARGB inner = mode == 1 ? White : Red;
        EXPECT_COLOR(*c, 10, 10, inner);
        EXPECT_COLOR(*c, 40, 40, inner);
        // The sums 120 and 180 lie in the triangle, so these points are red in both modes. The
        // ones above, with 20 and 80, show the squares alone.
        EXPECT_COLOR(*c, 60, 60, Red);
        EXPECT_COLOR(*c, 90, 90, Red);
    }
}

// Outlines hundreds of millions of units large are cut to the device before they are stroked:
// the sides that cross it are drawn where they lie, straight or curved.
TEST(GdiPlusMetafileTest, StrokesFarLargerThanTheDeviceDrawWhatLiesOnIt)
{
    // A rectangle and a circle whose left sides run down the device at x = 30 and x = 70.
    Emf e;
    // Ten units wide, so the strokes cover x = 25 to 35 and x = 65 to 75.
    e.Rec(emf::CREATEPEN, {2, 0, 10, 0, Ref(Red)});
    e.Rec(emf::SELECTOBJECT, {2});
    e.Rec(emf::SELECTOBJECT, {emf::Stock | 5}); // NULL_BRUSH
    e.Rec(emf::RECTANGLE, {30, -300000000, 300000000, 300000000});
    // The centre is 200 million units to the right. Over the device's 50 rows above and below the
    // middle the curve leaves x = 70 by less than a thousandth of a pixel, so it must look like a
    // straight line there.
    e.Rec(emf::ELLIPSE, {70, 50 - 200000000, 70 + 400000000, 50 + 200000000});
    auto c = PlayEmf(e);
    for (int y : {5, 50, 95}) {
        EXPECT_COLOR(*c, 30, y, Red);
        EXPECT_COLOR(*c, 70, y, Red);
        // The probes beside the strokes also check the null brush: x = 50 lies inside the
        // rectangle and x = 85 inside both shapes.
        EXPECT_COLOR(*c, 20, y, White);
        EXPECT_COLOR(*c, 50, y, White);
        EXPECT_COLOR(*c, 85, y, White);
    }
}

// A device that draws nothing and keeps the device bounds of what it is handed, pens included:
// what the rasteriser of a real device would have to cover.
class ReachDevice : public QPaintDevice
{
public:
    explicit ReachDevice(QSize size)
        : FSize(size)
    {
    }
    // Qt asks for the engine through a const method but draws through a non-const pointer, which
    // is why FEngine is mutable.
    QPaintEngine *paintEngine() const override { return &FEngine; }
    // The union of the bounds of everything drawn.
    QRectF Reach() const { return FEngine.Reach; }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return FSize.width();
        case PdmHeight: return FSize.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        // Qt expects the ratio multiplied by its fixed scale here, so a ratio of 1 is the scale
        // itself. The default of 1 further down would be read as a ratio near zero.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmDepth: return 32;
        default: return 1;
        }
    }

private:
    class Engine : public QPaintEngine
    {
    public:
        // Claims every feature, so that QPainter passes drawing on as it is and does not emulate
        // parts of it first. Coordinates then arrive untransformed, and Add has to apply the
        // transform.
        Engine()
            : QPaintEngine(AllFeatures)
        {
        }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        Type type() const override { return User; }
        // Qt marks which parts of the state have changed. Transform and pen are kept from call to
        // call, because the drawing functions are not given them.
        void updateState(const QPaintEngineState &s) override
        {
            if (s.state() & DirtyTransform)
                FTransform = s.transform();
            if (s.state() & DirtyPen)
                FPen = s.pen();
        }
        // The control points' box is never smaller than the curve's, so the recorded reach can be
        // too large but does not miss a part of the path.
        void drawPath(const QPainterPath &path) override { Add(path.controlPointRect()); }
        void drawPolygon(const QPointF *points, int count, PolygonDrawMode) override
        {
            Add(QPolygonF(QList<QPointF>(points, points + count)).boundingRect());
        }
        void drawPixmap(const QRectF &r, const QPixmap &, const QRectF &) override { Add(r); }
        void drawImage(const QRectF &r, const QImage &, const QRectF &, Qt::ImageConversionFlags) override
        {
            Add(r);
        }
        // Grows over all calls and is not reset by begin(). It starts as a null rectangle, which a
        // union leaves out, so the origin is not counted unless something is drawn there.
        QRectF Reach;

    private:
        void Add(QRectF r)
        {
            // Half the pen's width lies on either side of the outline. Widths under 1 count as 1,
            // because a pen of width 0 still draws a line one pixel wide.
            const double half = FPen.style() == Qt::NoPen ? 0.0 : std::max(FPen.widthF(), 1.0) / 2;
            // A cosmetic pen's width is in device pixels, so it is added after the mapping;
            // otherwise the transform has to scale it. At a scale of 4, a pen of width 10 adds 5
            // pixels per side if cosmetic and 20 if not.
            if (FPen.isCosmetic())
                Reach |= FTransform.mapRect(r).adjusted(-half, -half, half, half);
            else
                Reach |= FTransform.mapRect(r.adjusted(-half, -half, half, half));
        }
        QTransform FTransform;
        QPen FPen;
    };
    QSize FSize;
    mutable Engine FEngine;
};

// A dashed pen with mitred joins half a million pixels wide along curves near the device, one
// smooth, one turning back on itself: what lies on the device is covered, and what is handed to
// the device stays near it, so that the record costs what the device's size allows.
TEST(GdiPlusMetafileTest, PensFarWiderThanTheDeviceDrawWhatLiesOnIt)
{
    // Four values of bounds, the count 7, then a start point and three points for each of two
    // curves. In the second row both neighbours of (190, 20) are (140, 100), so the path leaves
    // that point exactly the way it came.
    const std::initializer_list<int64_t> curves[] = {
        {0, 0, 0, 0, 7, 10, 90, 60, 10, 140, 100, 190, 20, 120, -300, -200, 300, 50, 50},
        {0, 0, 0, 0, 7, 10, 90, 60, 10, 140, 100, 190, 20, 140, 100, -200, 300, 50, 50},
    };
    for (const auto &points : curves) {
        // Value 14 is the first one that tells the rows apart by a clear number: -300 in the
        // first, 100 in the second.
        SCOPED_TRACE(*(points.begin() + 14));
        Emf e;
        // The style joins geometric, mitred, flat-capped and dashed; the width 1 << 19 is 524288
        // units. The four zeros after the index stand where a pattern bitmap's offsets and sizes
        // would be.
        e.Rec(emf::EXTCREATEPEN, {1, 0, 0, 0, 0, 0x10000 | 0x2000 | 0x200 | 1, 1 << 19, 0, Ref(Red), 0, 0});
        e.Rec(emf::SELECTOBJECT, {1});
        e.Rec(emf::POLYBEZIER, points);
        const QByteArray bytes = Emf100(e);
        auto c = Play(bytes, 100, 100, QRectF(0, 0, 100, 100));
        for (const auto &[x, y] : {std::pair{50, 50}, {5, 5}, {95, 95}})
            EXPECT_COLOR(*c, x, y, Red);
        // Played a second time, onto the recording device, since pixels on a canvas can't show how
        // far outside it the drawing went.
        ReachDevice device(QSize(100, 100));
        GpGraphics *g = gdip::NewGraphicsOnDevice(&device);
        ASSERT_NE(g, nullptr);
        ImagePtr image = Load(bytes);
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(GdipDrawImageRect(g, image.get(), 0, 0, 100, 100), Ok);
        // The graphics is deleted while the device it draws on still exists, and the reach is read
        // after that.
        GdipDeleteGraphics(g);
        const QRectF reach = device.Reach();
        EXPECT_FALSE(reach.isEmpty());
        // One device size of margin on each side is allowed. A pen handed over at its full width
        // would reach about 262144 pixels outwards.
        EXPECT_TRUE(QRectF(-100, -100, 300, 300).contains(reach))
            << reach.x() << "," << reach.y() << " " << reach.width() << " × " << reach.height();
    }
}

TEST(GdiPlusMetafileTest, ClipRectanglesLimitDrawing)
{
    Wmf w;
    WmfSolidNoPen(w, Red);
    // Bottom, right, top, left again: the first clip keeps the left half, and the second cuts the
    // hole (20, 40)-(40, 60) out of it. The probes lie in what is left, in the right half and in
    // the hole.
    w.Rec(wmf::INTERSECTCLIPRECT, {100, 50, 0, 0});
    w.Rec(wmf::EXCLUDECLIPRECT, {60, 40, 40, 20});
    w.Rec(wmf::RECTANGLE, {100, 100, 0, 0});
    auto c = PlayWmf(w);
    EXPECT_COLOR(*c, 10, 50, Red);
    EXPECT_COLOR(*c, 75, 50, White);
    EXPECT_COLOR(*c, 30, 50, White);
}

TEST(GdiPlusMetafileTest, SavedStatesComeBack)
{
    Wmf w;
    WmfSolidNoPen(w, Red);
    w.Rec(wmf::SAVEDC, {});
    w.Rec(wmf::CREATEBRUSHINDIRECT, {0, int32_t(Ref(Blue) & 0xFFFF), int32_t(Ref(Blue) >> 16), 0});
    // Slots 0 and 1 hold the first brush and the pen, so the new brush is object 2.
    w.Rec(wmf::SELECTOBJECT, {2});
    w.Rec(wmf::INTERSECTCLIPRECT, {10, 10, 0, 0});
    // -1 goes back to the latest saved state. The pixel checked below is outside the small clip,
    // so it turns red only if both the clip and the brush selection are restored.
    w.Rec(wmf::RESTOREDC, {-1});
    w.Rec(wmf::RECTANGLE, {100, 100, 0, 0});
    auto c = PlayWmf(w);
    EXPECT_COLOR(*c, 50, 50, Red);
}

TEST(GdiPlusMetafileTest, EnhancedPathsFillStrokeAndClip)
{
    Emf e;
    EmfSolidNoPen(e, Red);
    e.Rec(emf::BEGINPATH, {});
    e.Rec(emf::MOVETOEX, {10, 10});
    // After the four bounds values come the count and the points. The line continues from the
    // current position (10, 10), which thus becomes the triangle's third corner.
    e.Rec(emf::POLYLINETO, {0, 0, 0, 0, 2, 40, 10, 10, 40});
    e.Rec(emf::CLOSEFIGURE, {});
    e.Rec(emf::ENDPATH, {});
    // The four values are bounds, not a shape: what is filled is the path built since BEGINPATH.
    // Its slanted side is x + y = 50, which (15, 20) is inside of and (30, 30) outside.
    e.Rec(emf::FILLPATH, {0, 0, 0, 0});
    // A path kept as clip: only the square's right half of the later fill shows.
    e.Rec(emf::BEGINPATH, {});
    // Between BEGINPATH and ENDPATH the rectangle joins the path and paints nothing by itself.
    e.Rec(emf::RECTANGLE, {70, 0, 100, 100});
    e.Rec(emf::ENDPATH, {});
    // Mode 5 makes the path the new clip, whatever the clip was before. The blue rectangle from x
    // = 50 is therefore visible from x = 70 on.
    e.Rec(emf::SELECTCLIPPATH, {5});
    e.Rec(emf::CREATEBRUSHINDIRECT, {2, 0, Ref(Blue), 0});
    e.Rec(emf::SELECTOBJECT, {2});
    e.Rec(emf::RECTANGLE, {50, 50, 100, 100});
    auto c = PlayEmf(e);
    EXPECT_COLOR(*c, 15, 20, Red);
    EXPECT_COLOR(*c, 30, 30, White); // beyond the triangle's diagonal
    EXPECT_COLOR(*c, 85, 80, Blue);
    EXPECT_COLOR(*c, 60, 80, White);
}

TEST(GdiPlusMetafileTest, WorldTransformsSetAndModify)
{
    auto xform = [](float m11, float m12, float m21, float m22, float dx, float dy, int mode) {
        QByteArray p;
        for (float v : {m11, m12, m21, m22, dx, dy})
            PutF(p, v);
        // SETWORLDTRANSFORM has just the six floats; MODIFYWORLDTRANSFORM adds a mode after them.
        // Mode 0 here means that no such value is written.
        if (mode)
            Put32(p, mode);
        return p;
    };
    Emf e;
    EmfSolidNoPen(e, Red);
    e.Raw(emf::SETWORLDTRANSFORM, xform(2, 0, 0, 2, 0, 0, 0));
    e.Raw(emf::MODIFYWORLDTRANSFORM, xform(1, 0, 0, 1, 5, 0, 2)); // move first, then scale
    // With the move first, x becomes 2·(x + 5): 10 to 30 and 20 to 50. In the other order it would
    // be 2·x + 5, from 25 to 45, and the probes at 25 and 45 would sit on its edges.
    e.Rec(emf::RECTANGLE, {10, 10, 20, 20});
    auto c = PlayEmf(e);
    EXPECT_COLOR(*c, 35, 30, Red);
    EXPECT_COLOR(*c, 25, 30, White);
    EXPECT_COLOR(*c, 45, 30, Red);
    EXPECT_COLOR(*c, 52, 30, White);
}

TEST(GdiPlusMetafileTest, MapModesGiveTheirDeviceRectangles)
{
    // A 100-dpi reference device: a rectangle from the origin, with the extents set where the
    // mode takes them.
    struct
    {
        // Modes 2 to 6 have fixed units: 0.1 mm, 0.01 mm, 0.01 inch, 0.001 inch and 1/1440 inch.
        // So 127, 1270, 50, 500 and 720 units are all half an inch, 50 pixels. Their y axis points
        // up, hence the negative values.
        int mode;
        QRect logical;
        QRect device;
    } cases[] = {
        {1, QRect(QPoint(10, 10), QPoint(30, 30)), QRect(QPoint(10, 10), QPoint(30, 30))},
        {2, QRect(QPoint(0, 0), QPoint(127, -127)), QRect(QPoint(0, 0), QPoint(50, 50))},
        {3, QRect(QPoint(0, 0), QPoint(1270, -1270)), QRect(QPoint(0, 0), QPoint(50, 50))},
        {4, QRect(QPoint(0, 0), QPoint(50, -50)), QRect(QPoint(0, 0), QPoint(50, 50))},
        {5, QRect(QPoint(0, 0), QPoint(500, -500)), QRect(QPoint(0, 0), QPoint(50, 50))},
        {6, QRect(QPoint(0, 0), QPoint(720, -720)), QRect(QPoint(0, 0), QPoint(50, 50))},
        {7, QRect(QPoint(0, 0), QPoint(100, 100)), QRect(QPoint(0, 0), QPoint(50, 50))},
        {8, QRect(QPoint(0, 0), QPoint(100, 100)), QRect(QPoint(0, 0), QPoint(50, 100))},
    };
    for (const auto &t : cases) {
        Emf e;
        EmfSolidNoPen(e, Red);
        e.Rec(emf::SETMAPMODE, {t.mode});
        // Written in all cases, though modes 1 to 6 must ignore the extents. The ratios are
        // 100/200 across and 100/100 down: mode 7 uses the smaller one for both axes and gives 50
        // × 50, mode 8 keeps them apart and gives 50 × 100.
        e.Rec(emf::SETWINDOWEXTEX, {200, 100});
        e.Rec(emf::SETVIEWPORTEXTEX, {100, 100});
        const QRect &l = t.logical;
        e.Rec(emf::RECTANGLE, {l.left(), l.top(), l.right(), l.bottom()});
        auto c = PlayEmf(e);
        const QRect &d = t.device;
        EXPECT_COLOR(*c, d.center().x(), d.center().y(), Red) << "mode " << t.mode;
        // Skips the probe when it would fall outside the canvas, as it does below the rectangle of
        // mode 8, which reaches the lower edge.
        if (d.right() + 3 < 100) {
            EXPECT_COLOR(*c, d.right() + 3, d.center().y(), White) << "mode " << t.mode;
        }
        if (d.bottom() + 3 < 100) {
            EXPECT_COLOR(*c, d.center().x(), d.bottom() + 3, White) << "mode " << t.mode;
        }
    }
}

TEST(GdiPlusMetafileTest, DibBlitsWithTheirRasterOperations)
{
    struct
    {
        // The operations work bit by bit on the colours: cyan AND magenta leaves blue, blue OR red
        // gives magenta, and white XOR red gives cyan.
        uint32_t rop;
        ARGB under;
        ARGB source;
        ARGB expected;
    } cases[] = {
        {0x00CC0020, Cyan, Red, Red},      // SRCCOPY
        {0x008800C6, Cyan, Magenta, Blue}, // SRCAND
        {0x00EE0086, Blue, Red, Magenta},  // SRCPAINT
        {0x00660046, White, Red, Cyan},    // SRCINVERT
    };
    for (const auto &t : cases) {
        Emf e;
        EmfSolidNoPen(e, t.under);
        e.Rec(emf::RECTANGLE, {0, 0, 100, 100});
        // A single source pixel stretched over 60 × 60, so the centre has one expected colour and
        // (10, 10) still shows what was there before.
        e.Raw(emf::STRETCHDIBITS, StretchDiBits(QRect(20, 20, 60, 60), 1, 1, Dib24(1, 1, {t.source}), t.rop));
        auto c = PlayEmf(e);
        EXPECT_COLOR(*c, 50, 50, t.expected) << std::hex << t.rop;
        EXPECT_COLOR(*c, 10, 10, t.under) << std::hex << t.rop;
    }

    // Rows of a bottom-up picture land the right way up.
    Emf e;
    e.Raw(emf::STRETCHDIBITS,
          StretchDiBits(QRect(0, 0, 100, 100), 2, 2, Dib24(2, 2, {Red, Green, Blue, White}), 0x00CC0020));
    auto c = PlayEmf(e);
    // The fourth pixel is white like the empty canvas, so checking it would prove nothing.
    EXPECT_COLOR(*c, 25, 25, Red);
    EXPECT_COLOR(*c, 75, 25, Green);
    EXPECT_COLOR(*c, 25, 75, Blue);
}

TEST(GdiPlusMetafileTest, NegativeWidthMirrors)
{
    Wmf w;
    WmfSolidNoPen(w, Red);
    w.Rec(wmf::RECTANGLE, {100, 50, 0, 0});
    // The target starts at x = 100 and runs to the left, so the picture's left half, which is the
    // red one, lands between x = 50 and 100.
    auto c = Play(w.Placeable(0, 0, 100, 100, 96), 100, 100, QRectF(100, 0, -100, 100));
    EXPECT_COLOR(*c, 75, 50, Red);
    EXPECT_COLOR(*c, 25, 50, White);
}

TEST(GdiPlusMetafileTest, PlayingLeavesTheGraphicsAsItWas)
{
    Emf e;
    // The saved state is never restored, and clip and map mode are changed after it. The player
    // has to undo all of this itself when the picture ends.
    e.Rec(emf::SAVEDC, {});
    e.Rec(emf::INTERSECTCLIPRECT, {0, 0, 10, 10});
    e.Rec(emf::SETMAPMODE, {8});
    Canvas canvas(100, 100);
    // The caller's own state, with values that differ from each other, so that swapped or default
    // values would show.
    GdipTranslateWorldTransform(canvas.g(), 5, 7, MatrixOrderPrepend);
    GdipSetClipRect(canvas.g(), 0, 0, 50, 60, CombineModeReplace);
    ImagePtr image = Load(Emf100(e));
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(GdipDrawImageRect(canvas.g(), image.get(), 0, 0, 100, 100), Ok);
    GpMatrix *m = nullptr;
    GdipCreateMatrix(&m);
    GdipGetWorldTransform(canvas.g(), m);
    REAL elements[6] = {};
    GdipGetMatrixElements(m, elements);
    GdipDeleteMatrix(m);
    // Elements 4 and 5 are the translation.
    EXPECT_FLOAT_EQ(elements[4], 5);
    EXPECT_FLOAT_EQ(elements[5], 7);
    GpRectF clip{};
    GdipGetClipBounds(canvas.g(), &clip);
    // If the picture's 10 × 10 clip had stayed in force, both sizes would be smaller.
    EXPECT_FLOAT_EQ(clip.Width, 50);
    EXPECT_FLOAT_EQ(clip.Height, 60);
}

// What an enumeration's callback was handed, and what it does with each record.
struct HandedOut
{
    int32_t Type;
    UINT Flags;
    // A copy of the record's bytes, so that they can be compared after the enumeration is over.
    QByteArray Data;
};

struct Collector
{
    std::vector<HandedOut> Records;
    GpMetafile *PlayOn = nullptr; // plays every record when set
    // The default is never reached, so the enumeration runs to the end unless a test sets a
    // number.
    size_t StopAfter = SIZE_MAX;
    // The status of each record played, in step with Records; it stays empty while PlayOn is null.
    std::vector<Status> Played;
};

// Handed to the enumeration functions with a Collector as callback data. The record is stored, and
// played if wanted, before the count is compared: with StopAfter = 3 the third record is still
// handled and the callback then returns false to stop.
BOOL Collect(EmfPlusRecordType type, UINT flags, UINT dataSize, const BYTE *data, void *callbackData)
{
    auto &c = *static_cast<Collector *>(callbackData);
    c.Records.push_back({type, flags, QByteArray(reinterpret_cast<const char *>(data), qsizetype(dataSize))});
    if (c.PlayOn)
        c.Played.push_back(GdipPlayMetafileRecord(c.PlayOn, type, flags, dataSize, data));
    return c.Records.size() < c.StopAfter;
}

QByteArray Words(std::initializer_list<int32_t> words)
{
    QByteArray b;
    for (int32_t w : words)
        Put16(b, w);
    return b;
}

// The values are 64 bits wide so that a list can mix negative coordinates with unsigned 32-bit
// colours and handles without a narrowing error.
QByteArray Longs(std::initializer_list<int64_t> values)
{
    QByteArray b;
    for (int64_t v : values)
        Put32(b, v);
    return b;
}

// The rectangle (20, 20)-(80, 60) of a 100 × 100 picture: red in an enhanced metafile, blue in
// a placeable Windows metafile.
QByteArray RedRectangleEmf()
{
    Emf e;
    EmfSolidNoPen(e, Red);
    e.Rec(emf::RECTANGLE, {20, 20, 80, 60});
    return Emf100(e);
}

QByteArray BlueRectangleWmf()
{
    Wmf w;
    WmfSolidNoPen(w, Blue);
    // Bottom, right, top, left, thus the same rectangle as in the enhanced picture, where the
    // order is left, top, right, bottom.
    w.Rec(wmf::RECTANGLE, {60, 80, 20, 20});
    return w.Placeable(0, 0, 100, 100, 96);
}

TEST(GdiPlusMetafileTest, EnumerationHandsOutEveryRecordAsTheFileHoldsIt)
{
    const QByteArray emfBytes = RedRectangleEmf();
    // Data is what follows the 8 bytes of type and size, so the header is compared from byte 8 on.
    // The last value of the end record repeats the record's own length: 8 + 12 = 20.
    const std::vector<HandedOut> emfRecords = {
        {EmfRecordTypeHeader, 0, emfBytes.mid(8, 80)},
        {emf::CREATEBRUSHINDIRECT, 0, Longs({1, 0, Ref(Red), 0})},
        {emf::SELECTOBJECT, 0, Longs({1})},
        {emf::SELECTOBJECT, 0, Longs({emf::Stock | 8})},
        {emf::RECTANGLE, 0, Longs({20, 20, 80, 60})},
        {EmfRecordTypeEOF, 0, Longs({0, 16, 20})},
    };
    // The end record of a Windows metafile is not handed out.
    const std::vector<HandedOut> wmfRecords = {
        {0x10000 | wmf::CREATEBRUSHINDIRECT, 0,
         Words({0, int32_t(Ref(Blue) & 0xFFFF), int32_t(Ref(Blue) >> 16), 0})},
        {0x10000 | wmf::SELECTOBJECT, 0, Words({0})},
        {0x10000 | wmf::CREATEPENINDIRECT, 0, Words({5, 0, 0, 0, 0})},
        {0x10000 | wmf::SELECTOBJECT, 0, Words({1})},
        {0x10000 | wmf::RECTANGLE, 0, Words({60, 80, 20, 20})},
    };
    // Windows records are expected under their function number with 0x10000 added, which keeps
    // them apart from the enhanced record numbers.
    const struct
    {
        const char *name;
        QByteArray bytes;
        // A reference, which holds because both lists are locals that outlive the table.
        const std::vector<HandedOut> &records;
    } files[] = {{"enhanced", emfBytes, emfRecords},
                 {"placeable", BlueRectangleWmf(), wmfRecords}};
    for (const auto &file : files) {
        SCOPED_TRACE(file.name);
        ImagePtr image = Load(file.bytes);
        ASSERT_NE(image, nullptr);
        // Twice over the same metafile: the second run hands out the same records.
        for (int run = 0; run < 2; ++run) {
            Canvas canvas(100, 100);
            Collector c;
            ASSERT_EQ(GdipEnumerateMetafileDestRect(canvas.g(), image.get(), GpRectF{0, 0, 100, 100}, Collect,
                                                    &c, nullptr),
                      Ok);
            // Has to stop the test if the counts differ, since the loop below indexes both lists
            // with the same i.
            ASSERT_EQ(c.Records.size(), file.records.size()) << "run " << run;
            for (size_t i = 0; i < c.Records.size(); ++i) {
                EXPECT_EQ(c.Records[i].Type, file.records[i].Type) << i;
                EXPECT_EQ(c.Records[i].Flags, 0u) << i;
                // Compared as hexadecimal text, so a failure prints something readable.
                EXPECT_EQ(c.Records[i].Data.toHex(), file.records[i].Data.toHex()) << i;
            }
            // Handing out draws nothing by itself.
            EXPECT_COLOR(canvas, 50, 40, White);
        }
    }
}

TEST(GdiPlusMetafileTest, PlayingEveryHandedOutRecordDrawsWhatDrawImageDraws)
{
    using Draw = std::function<Status(GpGraphics *, GpImage *)>;
    using Enumerate = std::function<Status(GpGraphics *, GpImage *, Collector *)>;
    // Where the picture's top left, top right and bottom left go. They form a slanted shape, so
    // the placement has to shear and not just scale.
    const GpPointF corners[3] = {{10, 10}, {110, 20}, {0, 100}};
    const GpPoint cornersI[3] = {{10, 10}, {110, 20}, {0, 100}};
    const GpRectF src{10, 10, 60, 60};
    const GpRect srcI{10, 10, 60, 60};
    const struct
    {
        // Each entry pairs a drawing call with the enumeration call that takes the same placement,
        // in its float or its integer form ("I"). Both calls in an entry must be given the same
        // numbers, or the canvases compared below differ.
        const char *name;
        Draw draw;
        Enumerate enumerate;
    } placements[] = {
        {"point", [](GpGraphics *g, GpImage *i) { return GdipDrawImage(g, i, 10, 10); },
         [](GpGraphics *g, GpImage *i, Collector *c) {
             return GdipEnumerateMetafileDestPoint(g, i, GpPointF{10, 10}, Collect, c, nullptr);
         }},
        {"point I", [](GpGraphics *g, GpImage *i) { return GdipDrawImageI(g, i, 10, 10); },
         [](GpGraphics *g, GpImage *i, Collector *c) {
             return GdipEnumerateMetafileDestPointI(g, i, GpPoint{10, 10}, Collect, c, nullptr);
         }},
        {"rectangle", [](GpGraphics *g, GpImage *i) { return GdipDrawImageRect(g, i, 10, 5, 100, 60); },
         [](GpGraphics *g, GpImage *i, Collector *c) {
             return GdipEnumerateMetafileDestRect(g, i, GpRectF{10, 5, 100, 60}, Collect, c, nullptr);
         }},
        {"rectangle I", [](GpGraphics *g, GpImage *i) { return GdipDrawImageRectI(g, i, 10, 5, 100, 60); },
         [](GpGraphics *g, GpImage *i, Collector *c) {
             return GdipEnumerateMetafileDestRectI(g, i, GpRect{10, 5, 100, 60}, Collect, c, nullptr);
         }},
        {"points", [&](GpGraphics *g, GpImage *i) { return GdipDrawImagePoints(g, i, corners, 3); },
         [&](GpGraphics *g, GpImage *i, Collector *c) {
             return GdipEnumerateMetafileDestPoints(g, i, corners, 3, Collect, c, nullptr);
         }},
        {"points I", [&](GpGraphics *g, GpImage *i) { return GdipDrawImagePointsI(g, i, cornersI, 3); },
         [&](GpGraphics *g, GpImage *i, Collector *c) {
             return GdipEnumerateMetafileDestPointsI(g, i, cornersI, 3, Collect, c, nullptr);
         }},
        {"source at point",
         [](GpGraphics *g, GpImage *i) {
             return GdipDrawImagePointRect(g, i, 5, 5, 10, 10, 60, 60, UnitPixel);
         },
         [&](GpGraphics *g, GpImage *i, Collector *c) {
             return GdipEnumerateMetafileSrcRectDestPoint(g, i, GpPointF{5, 5}, src, UnitPixel, Collect, c,
                                                          nullptr);
         }},
        {"source at point I",
         [](GpGraphics *g, GpImage *i) {
             return GdipDrawImagePointRectI(g, i, 5, 5, 10, 10, 60, 60, UnitPixel);
         },
         [&](GpGraphics *g, GpImage *i, Collector *c) {
             return GdipEnumerateMetafileSrcRectDestPointI(g, i, GpPoint{5, 5}, srcI, UnitPixel, Collect, c,
                                                           nullptr);
         }},
        {"source in rectangle",
         [](GpGraphics *g, GpImage *i) {
             return GdipDrawImageRectRect(g, i, 0, 0, 120, 90, 10, 10, 60, 60, UnitPixel, nullptr, nullptr,
                                          nullptr);
         },
         [&](GpGraphics *g, GpImage *i, Collector *c) {
             return GdipEnumerateMetafileSrcRectDestRect(g, i, GpRectF{0, 0, 120, 90}, src, UnitPixel,
                                                         Collect, c, nullptr);
         }},
        {"source in rectangle I",
         [](GpGraphics *g, GpImage *i) {
             return GdipDrawImageRectRectI(g, i, 0, 0, 120, 90, 10, 10, 60, 60, UnitPixel, nullptr, nullptr,
                                           nullptr);
         },
         [&](GpGraphics *g, GpImage *i, Collector *c) {
             return GdipEnumerateMetafileSrcRectDestRectI(g, i, GpRect{0, 0, 120, 90}, srcI, UnitPixel,
                                                          Collect, c, nullptr);
         }},
        {"source onto points",
         [&](GpGraphics *g, GpImage *i) {
             return GdipDrawImagePointsRect(g, i, corners, 3, 10, 10, 60, 60, UnitPixel, nullptr, nullptr,
                                            nullptr);
         },
         [&](GpGraphics *g, GpImage *i, Collector *c) {
             return GdipEnumerateMetafileSrcRectDestPoints(g, i, corners, 3, src, UnitPixel, Collect, c,
                                                           nullptr);
         }},
        {"source onto points I",
         [&](GpGraphics *g, GpImage *i) {
             return GdipDrawImagePointsRectI(g, i, cornersI, 3, 10, 10, 60, 60, UnitPixel, nullptr, nullptr,
                                             nullptr);
         },
         [&](GpGraphics *g, GpImage *i, Collector *c) {
             return GdipEnumerateMetafileSrcRectDestPointsI(g, i, cornersI, 3, srcI, UnitPixel, Collect, c,
                                                            nullptr);
         }},
    };
    const struct
    {
        const char *name;
        QByteArray bytes;
        ARGB color;
    } files[] = {{"enhanced", RedRectangleEmf(), Red}, {"placeable", BlueRectangleWmf(), Blue}};
    for (const auto &file : files) {
        ImagePtr image = Load(file.bytes);
        ASSERT_NE(image, nullptr);
        for (const auto &placement : placements) {
            SCOPED_TRACE(std::string(file.name) + ", " + placement.name);
            Canvas drawn(120, 120);
            Canvas played(120, 120);
            ASSERT_EQ(placement.draw(drawn.g(), image.get()), Ok);
            Collector c;
            // Records are played on the same metafile that is being enumerated; outside its own
            // enumeration they would be refused.
            c.PlayOn = image.get();
            ASSERT_EQ(placement.enumerate(played.g(), image.get(), &c), Ok);
            // Each record has to play without an error, including those that draw nothing, such as
            // the header and the end record.
            EXPECT_EQ(std::count(c.Played.begin(), c.Played.end(), Ok), ptrdiff_t(c.Records.size()));
            // The canvases are compared without tolerance, since both ways should go through the
            // same drawing. The painted count guards against the case that both are blank, which
            // would also make them equal.
            int painted = 0, different = 0;
            for (int y = 0; y < 120; ++y)
                for (int x = 0; x < 120; ++x) {
                    painted += Near(played.At(x, y), file.color, 40);
                    different += played.At(x, y) != drawn.At(x, y);
                }
            EXPECT_GT(painted, 100);
            EXPECT_EQ(different, 0);
        }
        // The rectangle placement by its pixels: the picture's (20, 20)-(80, 60) lands at
        // (30, 17)-(90, 41).
        Canvas canvas(120, 120);
        Collector c;
        c.PlayOn = image.get();
        ASSERT_EQ(GdipEnumerateMetafileDestRect(canvas.g(), image.get(), GpRectF{10, 5, 100, 60}, Collect, &c,
                                                nullptr),
                  Ok);
        EXPECT_COLOR(canvas, 60, 30, file.color);
        // This probe and the next lie inside the target rectangle but outside the picture's own
        // rectangle, so they stay white only if the scaling is right and nothing fills the whole
        // target.
        EXPECT_COLOR(canvas, 25, 30, White);
        EXPECT_COLOR(canvas, 60, 45, White);
    }
}

TEST(GdiPlusMetafileTest, EnumerationStopsWhereTheCallbackSaysAndRecordsPlayOnlyWithinIt)
{
    Emf e;
    EmfSolidNoPen(e, Red);
    e.Rec(emf::RECTANGLE, {0, 0, 100, 100});
    ImagePtr image = Load(Emf100(e));
    ASSERT_NE(image, nullptr);
    Canvas canvas(100, 100);
    Collector c;
    c.PlayOn = image.get();
    c.StopAfter = 3; // header, brush, its selection: the rectangle never comes
    // Stopping early is no error: the call still reports Ok.
    EXPECT_EQ(
        GdipEnumerateMetafileDestRect(canvas.g(), image.get(), GpRectF{0, 0, 100, 100}, Collect, &c, nullptr),
        Ok);
    EXPECT_EQ(c.Records.size(), 3u);
    EXPECT_COLOR(canvas, 50, 50, White);

    // Outside an enumeration of that metafile a record has nowhere to play.
    const QByteArray rect = Longs({0, 0, 100, 100});
    const auto *data = reinterpret_cast<const BYTE *>(rect.constData());
    EXPECT_EQ(GdipPlayMetafileRecord(image.get(), EmfPlusRecordType(emf::RECTANGLE), 0, 16, data),
              WrongState);

    // An image that is not a metafile. The calls after it leave out the callback and then the
    // graphics.
    GpBitmap *bitmap = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat32bppARGB, nullptr, &bitmap), Ok);
    const GpRectF whole{0, 0, 100, 100};
    EXPECT_EQ(GdipEnumerateMetafileDestRect(canvas.g(), bitmap, whole, Collect, &c, nullptr),
              InvalidParameter);
    EXPECT_EQ(GdipEnumerateMetafileDestRect(canvas.g(), image.get(), whole, nullptr, &c, nullptr),
              InvalidParameter);
    EXPECT_EQ(GdipEnumerateMetafileDestRect(nullptr, image.get(), whole, Collect, &c, nullptr),
              InvalidParameter);
    GdipDisposeImage(bitmap);
    // Still the three from before: the refused calls did not reach the callback, which would have
    // added a record.
    EXPECT_EQ(c.Records.size(), 3u);
}

TEST(GdiPlusMetafileTest, DamagedRecordsDrawWithoutFault)
{
    // Each picture first paints its upper left quarter red, then holds the damage. The loop at the
    // end asks the same of all: the quarter is there and the rest of the canvas is untouched.
    std::vector<std::pair<const char *, QByteArray>> cases;
    {
        Wmf w;
        WmfSolidNoPen(w, Red);
        w.Rec(wmf::RECTANGLE, {50, 50, 0, 0});
        // A reader that simply adds the record's size to its position would stay here forever with
        // a size of 0.
        w.Bad(0, wmf::RECTANGLE, QByteArray(8, '\0'));
        w.Rec(wmf::RECTANGLE, {100, 100, 0, 0}); // never reached
        cases.push_back({"wmf size 0", w.Placeable(0, 0, 100, 100, 96)});
    }
    {
        Wmf w;
        WmfSolidNoPen(w, Red);
        w.Rec(wmf::RECTANGLE, {50, 50, 0, 0});
        // The claimed size reaches far past the data, so it has to be compared with what is left
        // before it is used to advance or to read.
        w.Bad(0x7FFFFFFF, wmf::RECTANGLE, QByteArray(8, '\0'));
        cases.push_back({"wmf size past the end", w.Placeable(0, 0, 100, 100, 96)});
    }
    {
        Wmf w;
        WmfSolidNoPen(w, Red);
        w.Rec(wmf::RECTANGLE, {50, 50, 0, 0});
        // Counts that promise far more points than the record holds, then object numbers that were
        // never created. Nothing from these records may be drawn, so (75, 75) stays white.
        w.Rec(wmf::POLYGON, {30000, 1, 2});
        w.Rec(wmf::POLYPOLYGON, {2, 30000, 1, 5, 5});
        w.Rec(wmf::SELECTOBJECT, {60000}).Rec(wmf::DELETEOBJECT, {60000});
        cases.push_back({"wmf counts and indexes", w.Placeable(0, 0, 100, 100, 96, 65535)});
    }
    {
        Wmf w;
        WmfSolidNoPen(w, Red);
        w.Rec(wmf::RECTANGLE, {50, 50, 0, 0});
        for (int i = 0; i < 2000; ++i)
            w.Rec(wmf::SAVEDC, {});
        // Goes back 1999 of the 2000 levels, so one saved state is still open when the picture
        // ends.
        w.Rec(wmf::RESTOREDC, {-1999});
        cases.push_back({"deep saves", w.Placeable(0, 0, 100, 100, 96)});
    }
    {
        Emf e;
        EmfSolidNoPen(e, Red);
        e.Rec(emf::RECTANGLE, {0, 0, 50, 50});
        QByteArray dib;
        Put32(dib, 40);
        // 65000 pixels of 3 bytes make rows of 195000 bytes, and 65000 such rows about 12.7
        // thousand million, more than 32 bits can hold. A size worked out in 32 bits would wrap
        // around and could seem to fit.
        Put32(dib, 65000);
        Put32(dib, 65000);
        Put16(dib, 1);
        Put16(dib, 24);
        dib += QByteArray(24, '\0');
        dib += QByteArray(12, '\x7F'); // twelve bytes of rows
        e.Raw(emf::STRETCHDIBITS, StretchDiBits(QRect(0, 0, 100, 100), 65000, 65000, dib, 0x00CC0020));
        // Multiplied by the size of a point, this count overflows 32 bits, so it has to be checked
        // before the multiplication.
        e.Rec(emf::POLYGON, {0, 0, 0, 0, 0x7FFFFFFF, 1, 1});
        e.Rec(emf::POLYPOLYGON, {0, 0, 0, 0, 0x40000000, 3, 3});
        e.Rec(emf::SELECTOBJECT, {99999});
        e.Rec(emf::CREATEBRUSHINDIRECT, {70000, 0, 0, 0});
        // Overwrites the character count, at byte 44 of the record and so at 36 here without the
        // record header, with 0x7FFFFFFF in little-endian order. The text itself is three
        // characters long.
        e.Raw(emf::EXTTEXTOUTW,
              TextW(0, 0, QString(3, QChar('x'))).replace(36, 4, QByteArray("\xff\xff\xff\x7f", 4)));
        // The size of 12 leaves 4 bytes of data where a rectangle needs 16. Playing ends here.
        e.Bad(emf::RECTANGLE, 12, QByteArray(4, '\0')); // shorter than its fixed part
        e.Rec(emf::RECTANGLE, {0, 0, 100, 100});        // never reached
        cases.push_back({"emf damaged", Emf100(e)});
    }
    for (const auto &[name, bytes] : cases) {
        auto c = Play(bytes, 100, 100, QRectF(0, 0, 100, 100));
        EXPECT_COLOR(*c, 25, 25, Red) << name;   // what came before stays
        EXPECT_COLOR(*c, 75, 75, White) << name; // nothing after the damage
    }
}

TEST(GdiPlusMetafileTest, TruncatedAndFlippedFixturesPlayWithoutFault)
{
    // Cuts and flipped bytes all through the two sample pictures; the sanitizers watch.
    for (const QByteArray &sample : {SampleWmf(), SampleEmf()}) {
        Canvas canvas(40, 40);
        auto draw = [&](const QByteArray &bytes) {
            ImagePtr image = Load(bytes);
            // Damaged bytes may be refused outright, so a null image is as good an outcome as a
            // drawing. Neither the status nor the pixels are checked.
            if (image)
                GdipDrawImageRect(canvas.g(), image.get(), 0, 0, 40, 40);
        };
        // Starts with no bytes at all and grows by 3, which is no multiple of 2 or 4, so the cuts
        // fall at odd places inside words and records, too.
        for (qsizetype cut = 0; cut < sample.size(); cut += 3)
            draw(sample.left(cut));
        for (qsizetype at = 0; at < sample.size(); at += 2) {
            // Starts from the intact sample each time, so a picture has just one damaged byte. The
            // exclusive or with a value other than zero ensures that the byte really changes.
            QByteArray flipped = sample;
            flipped[at] = char(flipped[at] ^ 0xA5);
            draw(flipped);
        }
    }
}

TEST(GdiPlusMetafileTest, SamplePicturesDrawTheirParts)
{
    auto w = Play(SampleWmf(), 100, 100, QRectF(0, 0, 100, 100));
    EXPECT_COLOR(*w, 12, 12, Red); // the red square
    auto e = Play(SampleEmf(), 100, 100, QRectF(0, 0, 100, 100));
    // Asks only that something dark appears; where it lies is left open.
    EXPECT_GT(DarkPixels(*e, QRect(0, 0, 100, 100)), 0);
}

} // namespace
