/*
 * Checks the stream classes that images are saved to and loaded from, first the seek and read
 * rules on their own, then a PNG round trip. One bitmap is saved behind a prefix in a memory
 * stream, and the same bytes are loaded through that stream and through one over a Qt device.
 */
#include "GdiPlusFlat.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct ImageDeleter
{
    void operator()(GpImage *i) const { GdipDisposeImage(i); }
};
using ImagePtr = std::unique_ptr<GpImage, ImageDeleter>;

TEST(GdiPlusImageStream, SeekFollowsTheOrigins)
{
    // From position 4, a move of -5 would land at -1: the seek is refused and the position stays
    // at 4, as with the unknown origin 7. Going past the end, 10 + 5 = 15, is allowed.
    const struct
    {
        int64_t move;
        uint32_t origin;
        HRESULT result;
        uint64_t position; // after the seek, starting from position 4 of 10 bytes
    } cases[] = {
        {2, STREAM_SEEK_SET, S_OK, 2},   {3, STREAM_SEEK_CUR, S_OK, 7},  {-1, STREAM_SEEK_END, S_OK, 9},
        {5, STREAM_SEEK_END, S_OK, 15},  {-5, STREAM_SEEK_CUR, STG_E_INVALIDFUNCTION, 4},
        {0, 7, STG_E_INVALIDFUNCTION, 4},
    };
    for (const auto &c : cases) {
        // A device stream seeks only as far as its device allows; memory streams grow.
        ByteArrayStream memory(QByteArray(10, 'x'));
        IStream *streams[] = {&memory};
        for (IStream *s : streams) {
            ASSERT_EQ(s->Seek(4, STREAM_SEEK_SET, nullptr), S_OK);
            uint64_t pos = 99;
            EXPECT_EQ(s->Seek(c.move, c.origin, &pos), c.result) << c.move << " from " << c.origin;
            uint64_t now = 0;
            // A move of 0 from the current position only asks where the stream stands.
            s->Seek(0, STREAM_SEEK_CUR, &now);
            EXPECT_EQ(now, c.position) << c.move << " from " << c.origin;
        }
    }
}

TEST(GdiPlusImageStream, ShortReadsAnswerSFalse)
{
    ByteArrayStream stream(QByteArray("abc"));
    char buffer[8] = {};
    uint32_t got = 0;
    EXPECT_EQ(stream.Read(buffer, 2, &got), S_OK);
    EXPECT_EQ(got, 2u);
    // One byte is left of the three. S_FALSE still counts as success, so callers have to look at
    // the byte count.
    EXPECT_EQ(stream.Read(buffer, 8, &got), S_FALSE);
    EXPECT_EQ(got, 1u);
    EXPECT_EQ(buffer[0], 'c');
}

TEST(GdiPlusImageStream, ImagesTravelThroughEveryStreamKind)
{
    GpBitmap *raw = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(3, 3, 0, PixelFormat32bppARGB, nullptr, &raw), Ok);
    ImagePtr image(raw);
    GdipBitmapSetPixel(image.get(), 1, 2, 0xFF204060);

    // Saving starts at the stream's position; loading reads from the position to the end.
    ByteArrayStream memory(QByteArray("Kopf"));
    ASSERT_EQ(memory.Seek(0, STREAM_SEEK_END, nullptr), S_OK);
    ASSERT_EQ(GdipSaveImageToStream(image.get(), &memory, &CodecClsidPNG, nullptr), Ok);
    EXPECT_TRUE(memory.Data().startsWith("Kopf\x89PNG"));

    QBuffer device;
    // QBuffer takes new data only while closed, so this comes before open.
    device.setData(memory.Data());
    ASSERT_TRUE(device.open(QIODevice::ReadOnly));
    IODeviceStream deviceStream(&device);
    IStream *streams[] = {&memory, &deviceStream};
    for (IStream *s : streams) {
        // Skips the four bytes of the prefix, so that loading starts at the PNG signature.
        ASSERT_EQ(s->Seek(4, STREAM_SEEK_SET, nullptr), S_OK);
        GpImage *loaded = nullptr;
        ASSERT_EQ(GdipLoadImageFromStream(s, &loaded), Ok);
        ImagePtr back(loaded);
        ARGB c = 0;
        GdipBitmapGetPixel(back.get(), 1, 2, &c);
        EXPECT_EQ(c, 0xFF204060u);
    }
}

} // namespace
