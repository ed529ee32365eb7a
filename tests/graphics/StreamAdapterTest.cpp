#include "StreamAdapter.h"

#include "GdiPlusFlat.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(StreamAdapter, SeeksAsTheMemoryStreamDoes)
{
    const struct
    {
        int64_t move;
        uint32_t origin;
    } cases[] = {{2, STREAM_SEEK_SET}, {3, STREAM_SEEK_CUR}, {-1, STREAM_SEEK_END},
                 {5, STREAM_SEEK_END}, {-5, STREAM_SEEK_CUR}, {0, 7}};
    for (const auto &c : cases) {
        ByteArrayStream memory(QByteArray(10, 'x'));
        TMemoryStream backing;
        backing.WriteBuffer(QByteArray(10, 'x'));
        TStreamAdapter adapter(backing);
        ASSERT_EQ(memory.Seek(4, STREAM_SEEK_SET, nullptr), S_OK);
        ASSERT_EQ(adapter.Seek(4, STREAM_SEEK_SET, nullptr), S_OK);
        uint64_t wanted = 99, got = 99;
        EXPECT_EQ(adapter.Seek(c.move, c.origin, &got), memory.Seek(c.move, c.origin, &wanted))
            << c.move << " from " << c.origin;
        memory.Seek(0, STREAM_SEEK_CUR, &wanted);
        adapter.Seek(0, STREAM_SEEK_CUR, &got);
        EXPECT_EQ(got, wanted) << c.move << " from " << c.origin;
    }
}

TEST(StreamAdapter, ShortReadsAnswerSFalse)
{
    TMemoryStream backing;
    backing.WriteBuffer(QByteArray("abc"));
    TStreamAdapter adapter(backing);
    adapter.Seek(0, STREAM_SEEK_SET, nullptr);
    char buffer[8] = {};
    uint32_t got = 0;
    EXPECT_EQ(adapter.Read(buffer, 2, &got), S_OK);
    EXPECT_EQ(got, 2u);
    EXPECT_EQ(adapter.Read(buffer, 8, &got), S_FALSE);
    EXPECT_EQ(got, 1u);
    EXPECT_EQ(buffer[0], 'c');
}

struct ImageDeleter
{
    void operator()(GpImage *i) const { GdipDisposeImage(i); }
};

TEST(StreamAdapter, ImagesSaveAtThePositionAndLoadBack)
{
    GpBitmap *raw = nullptr;
    ASSERT_EQ(GdipCreateBitmapFromScan0(3, 3, 0, PixelFormat32bppARGB, nullptr, &raw), Ok);
    std::unique_ptr<GpImage, ImageDeleter> image(raw);
    GdipBitmapSetPixel(image.get(), 1, 2, 0xFF204060);

    TMemoryStream backing;
    backing.WriteBuffer(QByteArray("Kopf"));
    TStreamAdapter adapter(backing);
    ASSERT_EQ(GdipSaveImageToStream(image.get(), &adapter, &CodecClsidPNG, nullptr), Ok);
    EXPECT_TRUE(backing.Bytes().startsWith("Kopf\x89PNG"));

    ASSERT_EQ(adapter.Seek(4, STREAM_SEEK_SET, nullptr), S_OK);
    GpImage *loaded = nullptr;
    ASSERT_EQ(GdipLoadImageFromStream(&adapter, &loaded), Ok);
    std::unique_ptr<GpImage, ImageDeleter> back(loaded);
    ARGB c = 0;
    GdipBitmapGetPixel(back.get(), 1, 2, &c);
    EXPECT_EQ(c, 0xFF204060u);
}

} // namespace
