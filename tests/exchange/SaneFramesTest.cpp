/*
 * Feeds frames to TSaneFrameAssembler in the order BeginFrame, Append as often as needed,
 * EndFrame, and compares the finished QImage pixel by pixel. One gray or RGB frame makes a picture
 * by itself; red, green and blue frames go into the same assembler one after another. Frames that
 * cannot be used raise ETwainError when they begin, while bytes arrive or by the time they end.
 */
#include "SaneFrames.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

QByteArray Hex(const char *Text)
{
    return QByteArray::fromHex(QByteArray(Text));
}

// 16-bit samples in host byte order.
QByteArray Words(std::initializer_list<uint16_t> Values)
{
    QByteArray bytes;
    for (uint16_t v : Values)
        bytes.append(reinterpret_cast<const char *>(&v), 2);
    return bytes;
}

void Feed(TSaneFrameAssembler &A, const TSaneFrameInfo &Info, const QByteArray &Bytes, int Chunk = 1)
{
    // A chunk may end inside a line or a 16-bit sample, and the last may be shorter: seven bytes
    // in chunks of 3 go in as 3, 3 and 1.
    A.BeginFrame(Info);
    for (qsizetype i = 0; i < Bytes.size(); i += Chunk)
        A.Append(reinterpret_cast<const uint8_t *>(Bytes.constData() + i),
                 size_t(std::min<qsizetype>(Chunk, Bytes.size() - i)));
    A.EndFrame();
}

struct FrameCase
{
    const char *Name;
    // In order: format, whether it is the last frame, bytes per line, pixels per line, lines (-1
    // when unknown), bits per sample.
    TSaneFrameInfo Info;
    QByteArray Bytes;
    int Width;
    int Height;
    std::vector<QRgb> Pixels; // row by row
};

class SaneFramesTest : public ::testing::TestWithParam<FrameCase>
{
};

TEST_P(SaneFramesTest, BuildsThePicturePixelForPixel)
{
    const FrameCase &c = GetParam();
    for (int chunk : {1, 3, 1000}) {
        TSaneFrameAssembler a;
        Feed(a, c.Info, c.Bytes, chunk);
        ASSERT_TRUE(a.Complete());
        const QImage image = a.Image();
        ASSERT_EQ(image.width(), c.Width);
        ASSERT_EQ(image.height(), c.Height);
        for (int y = 0; y < c.Height; ++y)
            for (int x = 0; x < c.Width; ++x)
                EXPECT_EQ(image.pixel(x, y), c.Pixels[size_t(y * c.Width + x)])
                    << c.Name << " chunk " << chunk << " at " << x << "," << y;
    }
}

const QRgb K = 0xFF000000, W = 0xFFFFFFFF;

// Bytes of a line beyond its pixels are padding and must not show. In gray1 the bytes a0 c0 are
// 1010 0000 11, so the row is black, white, black, five white, two black. Samples of 16 bits keep
// their high byte: 0x40ff gives 0x40.
INSTANTIATE_TEST_SUITE_P(
    Formats, SaneFramesTest,
    ::testing::Values(
        // 1 bit: a set bit is black; 10 pixels need 2 bytes, the third byte is padding.
        FrameCase{"gray1",
                  {sffGray, true, 3, 10, 2, 1},
                  Hex("a0c0ff"
                      "ffc0aa"),
                  10,
                  2,
                  {K, W, K, W, W, W, W, W, K, K, K, K, K, K, K, K, K, K, K, K}},
        FrameCase{"gray8 padded",
                  {sffGray, true, 4, 3, 2, 8},
                  Hex("0080ffee"
                      "102030ee"),
                  3,
                  2,
                  {0xFF000000, 0xFF808080, 0xFFFFFFFF, 0xFF101010, 0xFF202020, 0xFF303030}},
        FrameCase{
            "gray16", {sffGray, true, 4, 2, 1, 16}, Words({0x12ff, 0xfe01}), 2, 1, {0xFF121212, 0xFFFEFEFE}},
        FrameCase{"rgb8",
                  {sffRGB, true, 7, 2, 1, 8},
                  Hex("ff0000"
                      "00ff80"
                      "77"),
                  2,
                  1,
                  {0xFFFF0000, 0xFF00FF80}},
        FrameCase{"rgb16", {sffRGB, true, 6, 1, 1, 16}, Words({0x8000, 0x40ff, 0x0100}), 1, 1, {0xFF804001}},
        // 1-bit colour: each set bit is the full channel; 3 pixels = 9 bits in 2 bytes
        // (1000 1110 0: red, cyan, red).
        FrameCase{
            "rgb1", {sffRGB, true, 2, 3, 1, 1}, Hex("8e00"), 3, 1, {0xFFFF0000, 0xFF00FFFF, 0xFFFF0000}},
        // Unknown line count: read to the end; a trailing part line is no line.
        FrameCase{"hand scanner",
                  {sffGray, true, 2, 2, -1, 8},
                  Hex("0102"
                      "0304"
                      "05"),
                  2,
                  2,
                  {0xFF010101, 0xFF020202, 0xFF030303, 0xFF040404}}));

TEST(SaneFrames, ThreePassFramesJoinIntoOnePicture)
{
    TSaneFrameAssembler a;
    // The passes may differ in line length and depth as long as pixels and lines agree: red has
    // the padding byte ee and blue has 16-bit samples. Pixel 0 takes 10, 30 and 50 from the three.
    Feed(a, {sffRed, false, 3, 2, 1, 8}, Hex("1020ee"));
    EXPECT_FALSE(a.Complete());
    Feed(a, {sffGreen, false, 2, 2, 1, 8}, Hex("3040"));
    Feed(a, {sffBlue, true, 4, 2, 1, 16}, Words({0x5000, 0x6000}));
    ASSERT_TRUE(a.Complete());
    const QImage image = a.Image();
    ASSERT_EQ(image.size(), QSize(2, 1));
    EXPECT_EQ(image.pixel(0, 0), 0xFF103050u);
    EXPECT_EQ(image.pixel(1, 0), 0xFF204060u);
}

TEST(SaneFrames, ThreePassHandScannerNeedsEqualLineCounts)
{
    TSaneFrameAssembler a;
    Feed(a, {sffRed, false, 1, 1, -1, 8},
         Hex("10"
             "20"));
    Feed(a, {sffGreen, false, 1, 1, -1, 8},
         Hex("30"
             "40"));
    // With an unknown line count the mismatch shows only once the pass has ended: red and green
    // have two lines, blue one.
    EXPECT_THROW(Feed(a, {sffBlue, true, 1, 1, -1, 8}, Hex("50")), ETwainError);
    EXPECT_TRUE(a.Image().isNull());
}

struct BadCase
{
    const char *Name;
    TSaneFrameInfo Info;
};

TEST(SaneFrames, RefusesFramesItCannotUse)
{
    // Eight rgb16 pixels need 8 * 3 * 2 = 48 bytes, so 47 are too few; nine 1-bit pixels need 2
    // bytes. The 20000 by 20000 picture keeps within both side limits, but its 400 million pixels
    // exceed 1 GiB at four bytes each.
    const BadCase cases[] = {
        {"depth 4", {sffGray, true, 4, 8, 1, 4}},
        {"depth 0", {sffGray, true, 4, 8, 1, 0}},
        {"unknown format", {7, true, 8, 8, 1, 8}},
        {"negative format", {-1, true, 8, 8, 1, 8}},
        {"line too short gray", {sffGray, true, 7, 8, 1, 8}},
        {"line too short rgb16", {sffRGB, true, 47, 8, 1, 16}},
        {"line too short gray1", {sffGray, true, 1, 9, 1, 1}},
        {"wider than 30000", {sffGray, true, 30001, 30001, 1, 8}},
        {"higher than 30000", {sffGray, true, 1, 1, 30001, 8}},
        {"larger than 1 GiB", {sffGray, true, 20000, 20000, 20000, 8}},
        {"no pixels", {sffGray, true, 0, 0, 1, 8}},
        {"no lines", {sffGray, true, 1, 1, 0, 8}},
    };
    for (const BadCase &c : cases) {
        TSaneFrameAssembler a;
        EXPECT_THROW(a.BeginFrame(c.Info), ETwainError) << c.Name;
        EXPECT_TRUE(a.Image().isNull()) << c.Name;
    }
}

TEST(SaneFrames, HandScannerStopsAtTheLineLimit)
{
    TSaneFrameAssembler a;
    a.BeginFrame({sffGray, true, 1, 1, -1, 8});
    // One byte is one line here, so this fills the picture to exactly MaxScanSide lines.
    // BeginFrame cannot check the limit because the count is -1.
    const std::vector<uint8_t> lines(MaxScanSide, 0x7f);
    a.Append(lines.data(), lines.size());
    const uint8_t one = 1;
    EXPECT_THROW(a.Append(&one, 1), ETwainError);
}

TEST(SaneFrames, ThreePassFramesOfDifferentSizesEndTheScan)
{
    TSaneFrameAssembler a;
    Feed(a, {sffRed, false, 2, 2, 1, 8}, Hex("1020"));
    // After a red frame the next must be another colour of the same width and height. The four
    // cases break this in turn: other width, other line count, a full RGB frame, and red again.
    EXPECT_THROW(a.BeginFrame({sffGreen, false, 3, 3, 1, 8}), ETwainError);
    TSaneFrameAssembler b;
    Feed(b, {sffRed, false, 2, 2, 1, 8}, Hex("1020"));
    EXPECT_THROW(b.BeginFrame({sffGreen, false, 2, 2, 2, 8}), ETwainError);
    TSaneFrameAssembler c;
    Feed(c, {sffRed, false, 2, 2, 1, 8}, Hex("1020"));
    EXPECT_THROW(c.BeginFrame({sffRGB, true, 6, 2, 1, 8}), ETwainError);
    TSaneFrameAssembler d;
    Feed(d, {sffRed, false, 2, 2, 1, 8}, Hex("1020"));
    EXPECT_THROW(d.BeginFrame({sffRed, false, 2, 2, 1, 8}), ETwainError);
}

TEST(SaneFrames, MissingLinesAndMissingPassesGiveNoPicture)
{
    TSaneFrameAssembler a;
    // Three lines are announced, but four bytes fill only two.
    EXPECT_THROW(Feed(a, {sffGray, true, 2, 2, 3, 8},
                      Hex("0102"
                          "0304")),
                 ETwainError);
    EXPECT_TRUE(a.Image().isNull());
    TSaneFrameAssembler b;
    Feed(b, {sffRed, false, 1, 1, 1, 8}, Hex("10"));
    // Blue is marked as the last frame although green never came.
    EXPECT_THROW(Feed(b, {sffBlue, true, 1, 1, 1, 8}, Hex("20")), ETwainError);
    EXPECT_TRUE(b.Image().isNull());
}

} // namespace
