#include "GdiPStuffTestSupport.h"

#include "BinaryBlock.h"
#include "Filer.h"
#include "MetafileBytes.h"
#include "Stream.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiPStuffEnvironment);

// A 1 × 1 24-bit BMP file with one red pixel: file header (size 58, pixels at 54), info
// header (40 bytes, 1 × 1, one plane, 24 bits, no compression, 4 bytes of pixels,
// 2835 pixels per metre), then blue, green, red and one byte of row padding.
const char *const RedPixelBmp = "424D3A000000000000003600"
                                "0000"
                                "28000000010000000100000001001800000000000400000013"
                                "0B0000130B00000000000000000000"
                                "0000FF00";

QByteArray Signature(const QByteArray &bytes, int length)
{
    return bytes.left(length).toHex();
}

QByteArray EncodedBy(TGPImage *image, Status (*save)(TGPImage *, TStream &))
{
    TMemoryStream stream;
    EXPECT_EQ(save(image, stream), Ok);
    return stream.Bytes();
}

} // namespace

TEST(GdiPStuffPicture, EncodersFoundByMimeTypeInAnyCase)
{
    CLSID clsid{};
    EXPECT_GE(GetEncoderClsid("IMAGE/PNG", clsid), 0);
    EXPECT_TRUE(IsEqualGUID(clsid, CodecClsidPNG));
    EXPECT_TRUE(IsEqualGUID(EncoderJPEG, CodecClsidJPEG));
    // There is no icon encoder: its identifier stays zero and saving with it fails.
    EXPECT_TRUE(IsEqualGUID(EncoderICO, CLSID{}));

    CLSID untouched = CodecClsidBMP;
    EXPECT_EQ(GetEncoderClsid("image/x-none", untouched), -1);
    EXPECT_TRUE(IsEqualGUID(untouched, CodecClsidBMP));
}

TEST(GdiPStuffPicture, StreamsGetTheChosenFormat)
{
    auto bitmap = SolidBitmap(3, 2, 0xFF204060);
    EXPECT_EQ(Signature(EncodedBy(bitmap.get(), SaveBitmapAsPng), 8), "89504e470d0a1a0a");
    EXPECT_EQ(Signature(EncodedBy(bitmap.get(), SaveBitmapAsBmp), 2), "424d");
    EXPECT_EQ(Signature(EncodedBy(bitmap.get(), SaveBitmapAsGif), 4), "47494638");
    EXPECT_EQ(Signature(EncodedBy(bitmap.get(), SaveBitmapAsTiff), 4), "49492a00");

    TMemoryStream low, high;
    SaveBitmapAsJpegStream(bitmap.get(), low, 5);
    SaveBitmapAsJpegStream(bitmap.get(), high, 100);
    EXPECT_EQ(Signature(low.Bytes(), 3), "ffd8ff");
    EXPECT_NE(low.Bytes(), high.Bytes());
}

TEST(GdiPStuffPicture, FileFormatChosenByExtension)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    auto bitmap = SolidBitmap(2, 2, 0xFF00FF00);
    struct Case
    {
        const char *name;
        const char *signature;
    } cases[] = {{"a.PNG", "89504e47"}, {"b.jpeg", "ffd8ff"}, {"c.Tif", "49492a00"}, {"d.gif", "47494638"},
                 {"f.dat", "424d"},     {"g", "424d"}};
    for (const Case &c : cases) {
        const QString path = dir.filePath(QString::fromLatin1(c.name));
        EXPECT_EQ(SaveBitmapByExt(path, bitmap.get()), Ok) << c.name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.name;
        const QByteArray signature(c.signature);
        EXPECT_EQ(Signature(file.readAll(), static_cast<int>(signature.size() / 2)), signature) << c.name;
    }
    EXPECT_NE(SaveBitmapByExt(dir.filePath("e.ico"), bitmap.get()), Ok);
}

TEST(GdiPStuffPicture, ImageBlockReadFromHandBuiltBytes)
{
    // Block tag 10, length 58, the BMP file, then a true Boolean.
    TMemoryStream stream;
    stream.WriteBuffer(Hex("0A3A000000") + Hex(RedPixelBmp) + Hex("09"));
    stream.SetPosition(0);
    TReader reader(stream);
    auto bitmap = ReadBinaryBitmap(reader);
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->GetWidth(), 1u);
    EXPECT_EQ(bitmap->GetHeight(), 1u);
    EXPECT_EQ(PixelAt(*bitmap, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(RawFormatCode(bitmap.get()), pcBMP);
    EXPECT_TRUE(reader.ReadBoolean());
}

TEST(GdiPStuffPicture, NoImageBlockInFrontOfOtherValues)
{
    // A true Boolean then a false one: the bitmap reader leaves the first alone, the image
    // reader takes its tag.
    TMemoryStream stream;
    stream.WriteBuffer(Hex("0908"));
    stream.SetPosition(0);
    TReader reader(stream);
    EXPECT_FALSE(ReadBinaryBitmap(reader));
    EXPECT_EQ(reader.Position(), 0);
    EXPECT_FALSE(ReadBinaryImage(reader));
    EXPECT_EQ(reader.Position(), 1);
    EXPECT_FALSE(reader.ReadBoolean());
}

TEST(GdiPStuffPicture, ImageBlocksWrittenAndSkipped)
{
    auto memoryBitmap = SolidBitmap(2, 2, 0xFF0000FF);
    TMemoryStream stream;
    {
        TWriter writer(stream);
        WriteBinaryBitmap(writer, memoryBitmap.get(), pcNone); // a memory bitmap: nothing
        WriteBinaryImage(writer, memoryBitmap.get(), pcNone, 80); // nothing either
        WriteBinaryImage(writer, nullptr, pcPNG, 80); // no picture, no block
        WriteBinaryBitmap(writer, memoryBitmap.get(), pcPNG);
        writer.WriteInteger(7);
    }
    const QByteArray bytes = stream.Bytes();
    ASSERT_GT(bytes.size(), 5 + 8);
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), 10);
    const uint32_t length = static_cast<uint8_t>(bytes[1]) | static_cast<uint8_t>(bytes[2]) << 8 |
                            static_cast<uint8_t>(bytes[3]) << 16 | static_cast<uint32_t>(static_cast<uint8_t>(bytes[4])) << 24;
    EXPECT_EQ(length, static_cast<uint32_t>(bytes.size() - 5 - 2));
    EXPECT_EQ(bytes.mid(5, 8).toHex(), "89504e470d0a1a0a");
    EXPECT_EQ(bytes.right(2).toHex(), "0207");

    // Read back, and passed over by the value reader.
    stream.SetPosition(0);
    TReader reader(stream);
    auto image = ReadBinaryImage(reader);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->GetWidth(), 2u);
    EXPECT_EQ(RawFormatCode(image.get()), pcPNG);
    EXPECT_EQ(reader.ReadInteger(), 7);

    stream.SetPosition(0);
    TReader skipper(stream);
    skipper.SkipValue();
    EXPECT_EQ(skipper.ReadInteger(), 7);
}

TEST(GdiPStuffPicture, RawFormatKeptWhenSaved)
{
    TMemoryStream jpeg;
    auto bitmap = SolidBitmap(4, 4, 0xFF808080);
    SaveBitmapAsJpegStream(bitmap.get(), jpeg, 90);
    jpeg.SetPosition(0);
    auto loaded = GpBitmapFromStream(jpeg);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(RawFormatCode(loaded.get()), pcJPEG);
    TMemoryStream again;
    EXPECT_EQ(SaveBitmapInRawFormat(loaded.get(), again), Ok);
    EXPECT_EQ(Signature(again.Bytes(), 3), "ffd8ff");

    TMemoryStream plain;
    EXPECT_EQ(SaveBitmapInRawFormat(bitmap.get(), plain), Ok);
    EXPECT_EQ(Signature(plain.Bytes(), 2), "424d");
}

TEST(GdiPStuffPicture, PictureHolder)
{
    TMyPicture picture;
    EXPECT_TRUE(picture.Empty());
    EXPECT_FALSE(picture.HasData());

    TMemoryStream data;
    data.WriteBuffer(Hex(RedPixelBmp));
    picture.ReadData(data);
    ASSERT_FALSE(picture.Empty());
    EXPECT_EQ(picture.Width(), 1);
    EXPECT_EQ(picture.Height(), 1);

    // Setting its own image changes nothing.
    TGPBitmap *held = picture.Image();
    picture.SetImage(held);
    EXPECT_EQ(picture.Image(), held);

    TMyPicture copy;
    copy.Assign(&picture);
    ASSERT_FALSE(copy.Empty());
    EXPECT_NE(copy.Image(), picture.Image());
    EXPECT_EQ(PixelAt(*copy.Image(), 0, 0), 0xFFFF0000u);

    TMemoryStream written;
    copy.WriteData(written);
    EXPECT_EQ(Signature(written.Bytes(), 2), "424d");

    copy.Assign(nullptr);
    EXPECT_TRUE(copy.Empty());
    EXPECT_EQ(copy.Width(), 0);
}

TEST(GdiPStuffPicture, MetafileFromStreamReadsFromTheStartAndKeepsItsAspect)
{
    // Frame 50 × 25 mm on a 100-dpi device, filled red.
    mfbytes::Emf e;
    e.Rec(mfbytes::emf::CREATEBRUSHINDIRECT, {1, 0, 0x0000FF, 0});
    e.Rec(mfbytes::emf::SELECTOBJECT, {1});
    e.Rec(mfbytes::emf::SELECTOBJECT, {mfbytes::emf::Stock | 8});
    e.Rec(mfbytes::emf::RECTANGLE, {0, 0, 200, 100});
    const QByteArray bytes = e.Build(QRect(QPoint(0, 0), QPoint(5000, 2500)));
    TMemoryStream stream;
    stream.WriteBuffer(bytes.constData(), bytes.size()); // left at its end
    std::unique_ptr<TGPMetafile> metafile = GpMetafileFromStream(stream);
    ASSERT_NE(metafile, nullptr);
    ASSERT_EQ(metafile->GetLastStatus(), Ok);
    TMetafileHeader header;
    ASSERT_EQ(metafile->GetMetafileHeader(header), Ok);
    EXPECT_TRUE(header.IsEmf());
    EXPECT_TRUE(header.IsEmfOrEmfPlus());
    EXPECT_FALSE(header.IsWmf());
    EXPECT_EQ(header.GetWmfHeader(), nullptr);
    ASSERT_NE(header.GetEmfHeader(), nullptr);
    EXPECT_EQ(header.GetEmfHeader()->rclFrame.right, 5000);
    EXPECT_EQ(header.GetBounds().Width, 197);

    TGPBitmap target(100, 100, PixelFormat32bppARGB);
    {
        TMyGraphics g(&target);
        g.Clear(0xFFFFFFFF);
        ASSERT_EQ(g.DrawScaledImage(metafile.get(), GpRectF(0, 0, 100, 100)), Ok);
    }
    int red = 0;
    for (INT y = 0; y < 100; ++y) {
        ARGB c = 0;
        target.GetPixel(50, y, c);
        red += ((c >> 16) & 0xFF) > 200 && ((c >> 8) & 0xFF) < 60;
    }
    EXPECT_NEAR(red, 50, 2); // twice as wide as high
}

TEST(GdiPStuffPicture, MetafileHeaderOfAStream)
{
    mfbytes::Wmf w;
    ByteArrayStream stream(w.Placeable(0, 0, 1440, 720, 1440));
    TMetafileHeader header;
    ASSERT_EQ(TGPMetafile::GetMetafileHeader(&stream, header), Ok);
    EXPECT_TRUE(header.IsWmfPlaceable());
    EXPECT_TRUE(header.IsWmf());
    EXPECT_FALSE(header.IsEmfOrEmfPlus());
    ASSERT_NE(header.GetWmfHeader(), nullptr);
    EXPECT_EQ(header.GetWmfHeader()->mtHeaderSize, 9);
    EXPECT_FLOAT_EQ(header.DpiX, 1440.0f);
    TGPMetafile empty;
    EXPECT_EQ(empty.GetLastStatus(), Ok);
}
