/*
 * Checks GDI+ regions in serialized form: the bytes written for a region are compared with
 * hand-written hex, and bytes read back must rebuild the same tree and area. Regions are made
 * through the flat API and held by an owning pointer, while small helpers turn a region into hex,
 * build one from bytes, and query points and bounds. Expected strings carry spaces and upper-case
 * digits for legibility, so they are normalised before comparison. Later tests hand the reader
 * compact, malformed and deeply nested data put together by hand.
 */
#include "GdiPlusFlat.h"
#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusPathImpl.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so a RegionPtr left null by a refused
// creation needs no special handling.
struct RegionDeleter
{
    void operator()(GpRegion *r) const { GdipDeleteRegion(r); }
};
using RegionPtr = std::unique_ptr<GpRegion, RegionDeleter>;

std::vector<BYTE> Hex(const std::string &text)
{
    // fromHex skips characters that are not hex digits, so the spaces between fields in the test
    // strings do no harm.
    const QByteArray bytes = QByteArray::fromHex(QByteArray::fromStdString(text));
    return std::vector<BYTE>(bytes.begin(), bytes.end());
}

// Follows the two-step protocol: ask for the size, allocate exactly that, then fetch and require
// the filled count to match. The checks are EXPECT because a fatal ASSERT returns without a value
// and cannot be used in a function that returns one.
std::string DataHex(GpRegion *region)
{
    UINT size = 0;
    EXPECT_EQ(GdipGetRegionDataSize(region, &size), Ok);
    std::vector<BYTE> data(size);
    UINT filled = 0;
    EXPECT_EQ(GdipGetRegionData(region, data.data(), size, &filled), Ok);
    EXPECT_EQ(filled, size);
    return QByteArray(reinterpret_cast<const char *>(data.data()), qsizetype(data.size()))
        .toHex()
        .toStdString();
}

// The hex of the bytes, spaces dropped, as DataHex writes it.
std::string Packed(const std::string &text)
{
    // Lower case is needed because toHex writes it, while the expected strings use capitals:
    // "0000A0C0" becomes "0000a0c0". The cast to unsigned char keeps tolower defined for negative
    // char values.
    std::string result;
    for (char c : text)
        if (c != ' ')
            result += char(std::tolower(static_cast<unsigned char>(c)));
    return result;
}

// The last two arguments are width and height, not the far corner: (10, 20, 30, 40) reaches to x =
// 40 and y = 60.
RegionPtr RectRegion(REAL x, REAL y, REAL w, REAL h)
{
    const GpRectF r{x, y, w, h};
    GpRegion *region = nullptr;
    EXPECT_EQ(GdipCreateRegionRect(&r, &region), Ok);
    return RegionPtr(region);
}

// A status mismatch is recorded but does not stop the test, and the result may be null, so callers
// assert the pointer before using it.
RegionPtr FromData(const std::vector<BYTE> &data, Status expected = Ok)
{
    GpRegion *region = nullptr;
    EXPECT_EQ(GdipCreateRegionRgnData(data.data(), INT(data.size()), &region), expected);
    return RegionPtr(region);
}

// No graphics is passed, so the answer depends on the region alone.
bool Visible(GpRegion *region, REAL x, REAL y)
{
    BOOL result = 0;
    EXPECT_EQ(GdipIsVisibleRegionPoint(region, x, y, nullptr, &result), Ok);
    return result != 0;
}

GpRectF Bounds(GpRegion *region)
{
    GpRectF r{};
    EXPECT_EQ(GdipGetRegionBounds(region, nullptr, &r), Ok);
    return r;
}

// Size of what follows it and the checksum, checksum, version 0xDBC01002, count of nodes after the first.
const std::string Head = "0210C0DB";
// Floats: 0 = 00000000, 5 = 0000A040, 10 = 00002041, 20 = 0000A041, 30 = 0000F041,
// 40 = 00002042, -5 = 0000A0C0.

} // namespace

TEST(GdiPlusRegionData, LeavesAsBytes)
{
    RegionPtr infinite, empty;
    {
        GpRegion *raw = nullptr;
        GdipCreateRegion(&raw);
        // Ownership passes to the smart pointer before raw is reused for the second region;
        // otherwise the first would leak.
        infinite.reset(raw);
        GdipCreateRegion(&raw);
        GdipSetEmpty(raw);
        empty.reset(raw);
    }
    // A leaf without data makes 12 bytes (0x0C): version, node count and node type, four bytes
    // each. The count is 0 because the root is not counted.
    EXPECT_EQ(DataHex(infinite.get()), Packed("0C000000 00000000" + Head + "00000000 03000010"));
    EXPECT_EQ(DataHex(empty.get()), Packed("0C000000 00000000" + Head + "00000000 02000010"));
    RegionPtr rect = RectRegion(10, 20, 30, 40);
    // Type 0x10000000 is followed by x, y, width and height as floats, so the size is 4 + 4 + 4 +
    // 16 = 28 (0x1C).
    EXPECT_EQ(DataHex(rect.get()),
              Packed("1C000000 00000000" + Head + "00000000 00000010 00002041 0000A041 0000F041 00002042"));

    GpPath *path = nullptr;
    GdipCreatePath(FillModeAlternate, &path);
    const GpPointF triangle[3] = {{0, 0}, {40, 0}, {0, 40}};
    GdipAddPathPolygon(path, triangle, 3);
    GpRegion *raw = nullptr;
    ASSERT_EQ(GdipCreateRegionPath(path, &raw), Ok);
    // The path is gone before the region is serialized, so the region has to hold its own copy of
    // the points.
    GdipDeletePath(path);
    RegionPtr fromPath(raw);
    // The path node: its byte length (28), then version, 3 points, flags 0x4000 for the
    // whole-number points in 16 bits each, the points, the types start, line, line+close
    // and one byte of padding.
    EXPECT_EQ(DataHex(fromPath.get()),
              Packed("2C000000 00000000" + Head + "00000000 01000010 1C000000" + Head +
                     "03000000 00400000 00000000 28000000 00002800 00018100"));
}

// Combines are kept as nodes over both regions, written in pre-order: the operation,
// then its left (the region combined into) and right (the one combined with) node.
TEST(GdiPlusRegionData, CombinesAsTree)
{
    RegionPtr a = RectRegion(0, 0, 10, 10);
    const GpRectF b{5, 5, 10, 10};
    ASSERT_EQ(GdipCombineRegionRect(a.get(), &b, CombineModeExclude), Ok);
    const std::string rectA = "00000010 00000000 00000000 00002041 00002041";
    const std::string rectB = "00000010 0000A040 0000A040 00002041 00002041";
    // The operation is the CombineMode value, 4 for exclude. Two nodes follow the root, and the
    // size is 12 bytes plus two rectangles of 20, which is 52 (0x34).
    EXPECT_EQ(DataHex(a.get()), Packed("34000000 00000000" + Head + "02000000 04000000" + rectA + rectB));

    RegionPtr nested = RectRegion(0, 0, 10, 10);
    ASSERT_EQ(GdipCombineRegionRect(nested.get(), &b, CombineModeUnion), Ok);
    RegionPtr empty = RectRegion(0, 0, 1, 1);
    GdipSetEmpty(empty.get());
    // The xor becomes the new root, with the earlier union as its left child. After it come the
    // union, rectA, rectB and the empty leaf, hence a count of 4. The empty operand is still
    // written, not simplified away.
    ASSERT_EQ(GdipCombineRegionRegion(nested.get(), empty.get(), CombineModeXor), Ok);
    EXPECT_EQ(DataHex(nested.get()),
              Packed("3C000000 00000000" + Head + "04000000 03000000 02000000" + rectA + rectB + "02000010"));

    // Replace takes the other region's tree; a region combined with itself keeps both.
    ASSERT_EQ(GdipCombineRegionRect(nested.get(), &b, CombineModeReplace), Ok);
    EXPECT_EQ(DataHex(nested.get()), Packed("1C000000 00000000" + Head + "00000000" + rectB));
    // Source and target are the same object here, so its old tree must survive until both children
    // have been built from it.
    ASSERT_EQ(GdipCombineRegionRegion(nested.get(), nested.get(), CombineModeIntersect), Ok);
    EXPECT_EQ(DataHex(nested.get()),
              Packed("34000000 00000000" + Head + "02000000 01000000" + rectB + rectB));
}

TEST(GdiPlusRegionData, TransformsMoveTheLeaves)
{
    RegionPtr a = RectRegion(0, 0, 10, 10);
    ASSERT_EQ(GdipTranslateRegion(a.get(), 5, -5), Ok);
    EXPECT_EQ(DataHex(a.get()),
              Packed("1C000000 00000000" + Head + "00000000 00000010 0000A040 0000A0C0 00002041 00002041"));

    // Turned by 90°, the rectangle (5, -5, 10, 10) is a closed four-point path: (5, 5),
    // (5, 15), (-5, 15), (-5, 5), whole numbers in 16 bits; 56 bytes in all.
    GpMatrix *turn = nullptr;
    // This matrix maps (x, y) to (-y, x), so the corner (15, -5) goes to (5, 15). A rectangle leaf
    // can only store an upright x, y, width and height, and the turned one is expected as a path
    // node.
    GdipCreateMatrix2(0, 1, -1, 0, 0, 0, &turn);
    ASSERT_EQ(GdipTransformRegion(a.get(), turn), Ok);
    GdipDeleteMatrix(turn);
    EXPECT_EQ(
        DataHex(a.get()),
        Packed("30000000 00000000" + Head + "00000000 01000010 20000000" + Head +
               "04000000 00400000 05000500 05000F00 FBFF0F00 FBFF0500 00010181"));
}

TEST(GdiPlusRegionData, PathsOfFractionsKeepFloatsAndShortBuffersLearnTheSize)
{
    // One path with its exact bytes, used in both directions: the region must write hex, and
    // reading hex must give a region that writes it again.
    struct Case
    {
        const char *what;
        std::vector<GpPointF> points;
        std::string hex;
    };
    // 0.5 = 0000003F, 40000 = 00401C47, 40 = 00002042.
    const std::vector<Case> cases = {
        {"a half", {{0.5f, 0}, {40, 0}, {0, 40}},
         "38000000 00000000" + Head + "00000000 01000010 28000000" + Head +
             "03000000 00000000 0000003F 00000000 00002042 00000000 00000000 00002042 00018100"},
        {"beyond 16 bits", {{0, 0}, {40000, 0}, {0, 40}},
         "38000000 00000000" + Head + "00000000 01000010 28000000" + Head +
             "03000000 00000000 00000000 00000000 00401C47 00000000 00000000 00002042 00018100"},
        {"16 bits at both ends", {{-32768, 0}, {32767, 0}, {0, 40}},
         "2C000000 00000000" + Head + "00000000 01000010 1C000000" + Head +
             "03000000 00400000 00800000 FF7F0000 00002800 00018100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GpPath *path = nullptr;
        GdipCreatePath(FillModeAlternate, &path);
        GdipAddPathPolygon(path, c.points.data(), INT(c.points.size()));
        GpRegion *raw = nullptr;
        ASSERT_EQ(GdipCreateRegionPath(path, &raw), Ok);
        GdipDeletePath(path);
        RegionPtr region(raw);
        // The encoding is chosen for the whole path: a single 0.5 or 40000 turns all three points
        // into float pairs. The path length then grows from 12 + 12 + 4 = 28 to 12 + 24 + 4 = 40
        // (0x28).
        EXPECT_EQ(DataHex(region.get()), Packed(c.hex));
        // A buffer one byte short is refused and told the size it needs.
        const UINT needed = UINT(Packed(c.hex).size() / 2);
        // The allocation really is one byte short, matching the size passed in, so a write of the
        // full data would run past its end.
        std::vector<BYTE> shortBuffer(needed - 1);
        UINT filled = 0;
        EXPECT_EQ(GdipGetRegionData(region.get(), shortBuffer.data(), needed - 1, &filled), InsufficientBuffer);
        EXPECT_EQ(filled, needed);
        RegionPtr back = FromData(Hex(c.hex));
        ASSERT_TRUE(back);
        EXPECT_EQ(DataHex(back.get()), Packed(c.hex));
    }
}

TEST(GdiPlusRegionData, ReadsBackTheSameBytesAndArea)
{
    RegionPtr a = RectRegion(0, 0, 10, 10);
    const GpRectF b{5, 5, 10, 10};
    GdipCombineRegionRect(a.get(), &b, CombineModeXor);
    const std::vector<BYTE> data = Hex(DataHex(a.get()));
    RegionPtr copy = FromData(data);
    ASSERT_TRUE(copy);
    EXPECT_EQ(DataHex(copy.get()), DataHex(a.get()));
    // The squares cover 0 to 10 and 5 to 15 on both axes. Under xor, (2, 2) and (12, 12) each lie
    // in one square and are visible, while (7, 7) lies in both and is not.
    EXPECT_TRUE(Visible(copy.get(), 2, 2));
    EXPECT_FALSE(Visible(copy.get(), 7, 7));
    EXPECT_TRUE(Visible(copy.get(), 12, 12));
}

// Paths from outside may hold 16-bit points, or points relative to the one before in
// one or two bytes each with run-length coded types.
TEST(GdiPlusRegionData, ReadsCompactPaths)
{
    // 16-bit points (flag 0x4000): the triangle (0, 0), (40, 0), (0, 40).
    RegionPtr triangle = FromData(Hex("30000000 00000000" + Head + "00000000 01000010 1C000000" + Head +
                                      "03000000 00400000 00000000 28000000 00002800 00018100"));
    ASSERT_TRUE(triangle);
    EXPECT_TRUE(Visible(triangle.get(), 10, 10));
    // (30, 30) is inside the bounding box but beyond the slanted edge x + y = 40, so this tells
    // the triangle from its bounds.
    EXPECT_FALSE(Visible(triangle.get(), 30, 30));

    // Relative points and run-length types (flags 0x0800 and 0x1000): (10, 10) in 7-bit
    // steps, then +200 across, +100 down and -200 back in 15-bit steps; the types start,
    // two lines, line+close; three bytes of padding.
    RegionPtr square = FromData(Hex("34000000 00000000" + Head + "00000000 01000010 20000000" + Head +
                                    "04000000 00180000 0A0A 80C800 008064 FF3800 0001 0102 8101 000000"));
    ASSERT_TRUE(square);
    // A set high bit marks a two-byte step: 80C8 gives 0x00C8 = 200, and FF38 gives 0x7F38, which
    // is -200 as a signed 15-bit number. Types come as pairs of type and run length, so 0102 means
    // two lines. The corners span x 10 to 210 and y 10 to 110.
    const GpRectF r = Bounds(square.get());
    EXPECT_FLOAT_EQ(r.X, 10);
    EXPECT_FLOAT_EQ(r.Y, 10);
    EXPECT_FLOAT_EQ(r.Width, 200);
    EXPECT_FLOAT_EQ(r.Height, 100);
}

TEST(GdiPlusRegionData, RefusesMalformedData)
{
    const std::string rect = "00000010 00000000 00000000 00002041 00002041";
    // A combine needs two complete child nodes, and the count must equal the nodes after the root:
    // a lone rectangle has 0, a combine of two rectangles 2. Hence 1 is wrong for both.
    const struct
    {
        const char *what;
        std::string hex;
    } cases[] = {
        {"header only", "10000000 00000000"},
        {"other signature", "10000000 00000000 0210C0DA 00000000 03000010"},
        {"unknown node", "10000000 00000000" + Head + "00000000 04000010"},
        {"combine with replace", "38000000 00000000" + Head + "02000000 00000000" + rect + rect},
        {"count too high", "20000000 00000000" + Head + "01000000" + rect},
        {"count too low", "38000000 00000000" + Head + "01000000 01000000" + rect + rect},
        {"missing right node", "20000000 00000000" + Head + "01000000 01000000" + rect},
        {"rectangle cut short", "20000000 00000000" + Head + "00000000 00000010 00000000 00000000 00002041"},
        {"NaN in rectangle",
         "20000000 00000000" + Head + "00000000 00000010 0000C07F 00000000 00002041 00002041"},
        {"path longer than data", "38000000 00000000" + Head + "00000000 01000010 FF000000" + Head +
                                      "03000000 00400000 00000000 28000000 00002800 00018100"},
        {"path points cut short",
         "38000000 00000000" + Head + "00000000 01000010 10000000" + Head + "03000000 00400000 00000000"},
        {"run of no points", "38000000 00000000" + Head + "00000000 01000010 14000000" + Head +
                                 "01000000 00180000 0A0A 0000 00000000"},
        {"run past the points", "38000000 00000000" + Head + "00000000 01000010 14000000" + Head +
                                    "01000000 00180000 0A0A 0002 00000000"},
        {"node count beyond the limit", "10000000 00000000" + Head + "00100000 03000010"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<BYTE> data = Hex(c.hex);
        // Starts as a non-null dummy, so the null check below proves that a refused call clears
        // the output. The dummy is never dereferenced.
        GpRegion *region = reinterpret_cast<GpRegion *>(1);
        EXPECT_EQ(GdipCreateRegionRgnData(data.data(), INT(data.size()), &region), InvalidParameter);
        EXPECT_EQ(region, nullptr);
    }
}

// Trees nest combines as deep as a region was combined; data from outside may nest 1024
// deep, no deeper.
TEST(GdiPlusRegionData, BoundsTheDepthOfTrees)
{
    // Builds a left-leaning tree of unions: depth operations, the infinite leaf at the bottom,
    // then one empty right child for each union. That is 2 * depth + 1 nodes, so the count without
    // the root is 2 * depth, 2048 for 1024. Size and checksum stay zero.
    const auto chain = [](int depth) {
        std::string hex = "00000000 00000000" + Head;
        QByteArray count(4, '\0');
        const uint32_t children = uint32_t(2 * depth);
        // The count is stored low byte first: 2048 (0x0800) becomes 00080000.
        for (int i = 0; i < 4; ++i)
            count[i] = char((children >> (8 * i)) & 0xFF);
        hex += count.toHex().toStdString();
        for (int i = 0; i < depth; ++i)
            hex += "02000000";
        hex += "03000010";
        for (int i = 0; i < depth; ++i)
            hex += "02000010";
        return Hex(hex);
    };
    RegionPtr deep = FromData(chain(1024));
    ASSERT_TRUE(deep);
    // Uniting the infinite leaf with empty ones leaves it infinite, so the width shows that the
    // bottom of the tree was reached.
    EXPECT_FLOAT_EQ(Bounds(deep.get()).Width, gdip::InfiniteRegionSize);
    FromData(chain(1025), InvalidParameter);
}

// A clip handed out as a region is written as its area.
TEST(GdiPlusRegionData, ClipRegionWritesItsArea)
{
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    GpGraphics *graphics = gdip::NewGraphicsOnImage(&image, 96, 96);
    ASSERT_EQ(GdipSetClipRectI(graphics, 10, 10, 20, 20, CombineModeReplace), Ok);
    GpRegion *raw = nullptr;
    GdipCreateRegion(&raw);
    RegionPtr clip(raw);
    ASSERT_EQ(GdipGetClip(graphics, clip.get()), Ok);
    // Deleting the graphics before serializing shows that the fetched clip does not depend on it.
    GdipDeleteGraphics(graphics);
    RegionPtr copy = FromData(Hex(DataHex(clip.get())));
    ASSERT_TRUE(copy);
    // Only the area is checked, through a round trip: the clip covers 10 to 30 on both axes, so
    // (15, 15) is inside and (5, 5) outside.
    EXPECT_TRUE(Visible(copy.get(), 15, 15));
    EXPECT_FALSE(Visible(copy.get(), 5, 5));
    const GpRectF r = Bounds(copy.get());
    EXPECT_FLOAT_EQ(r.X, 10);
    EXPECT_FLOAT_EQ(r.Width, 20);
}
