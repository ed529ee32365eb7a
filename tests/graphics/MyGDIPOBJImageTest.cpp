#include "MyGDIPOBJTestSupport.h"

#include "FifoGuard.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

QByteArray Jpeg(const QImage &Image, int Quality)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    Image.save(&buffer, "JPG", Quality);
    return bytes;
}

void Put(const QString &Path, const QByteArray &Bytes)
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(Bytes), Bytes.size());
}

// A phone's 48-megapixel photo: white with a red block at the top left and a blue one at the
// bottom right, made here and encoded coarsely to keep the test quick.
QByteArray PhotoJpeg()
{
    QImage image(8000, 6000, QImage::Format_RGB888);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.fillRect(0, 0, 400, 400, Qt::red);
        painter.fillRect(7600, 5600, 400, 400, Qt::blue);
    }
    return Jpeg(image, 20);
}

// A small JPEG whose frame header is made to claim Width x Height; nothing more is decoded
// when the claim is refused.
QByteArray JpegClaiming(int Width, int Height)
{
    QImage small(16, 16, QImage::Format_RGB888);
    small.fill(Qt::gray);
    QByteArray bytes = Jpeg(small, 50);
    const qsizetype sof = bytes.indexOf(QByteArray("\xFF\xC0", 2));
    if (sof < 0 || sof + 9 > bytes.size())
        return {};
    bytes[sof + 5] = char(Height >> 8);
    bytes[sof + 6] = char(Height & 0xFF);
    bytes[sof + 7] = char(Width >> 8);
    bytes[sof + 8] = char(Width & 0xFF);
    return bytes;
}

} // namespace

TEST(MyGDIPOBJImage, PhotoOfFortyEightMegapixelsLoadsWithItsPixels)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("foto.jpg"));
    Put(file, PhotoJpeg());
    const std::unique_ptr<TGPBitmap> bitmap = TGPBitmap::FromFile(file);
    ASSERT_EQ(bitmap->GetLastStatus(), Ok);
    EXPECT_EQ(bitmap->GetWidth(), 8000u);
    EXPECT_EQ(bitmap->GetHeight(), 6000u);
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 200, 200), 0xFFFF0000, 24));
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 4000, 3000), 0xFFFFFFFF, 24));
    EXPECT_TRUE(SameColor(PixelAt(*bitmap, 7800, 5800), 0xFF0000FF, 24));
}

TEST(MyGDIPOBJImage, PicturesAboveTheLimitAreRefusedBeforeDecoding)
{
    QTemporaryDir dir;
    // 8200 x 8200 lies just above 2^26 pixels.
    for (const auto &[width, height] : {std::pair{8200, 8200}, std::pair{65000, 65000}, std::pair{65535, 1100}}) {
        const QString file = dir.filePath(QStringLiteral("gross.jpg"));
        Put(file, JpegClaiming(width, height));
        EXPECT_EQ(TGPBitmap::FromFile(file)->GetLastStatus(), OutOfMemory) << width << " x " << height;
    }
}

TEST(MyGDIPOBJImage, APipeNamedLikeAPictureIsRefusedAtOnce)
{
    QTemporaryDir dir;
    const QString fifo = dir.filePath(QStringLiteral("foto.jpg"));
    MakeFifo(fifo);
    const TFifoGuard guard(fifo);
    EXPECT_NE(TGPBitmap::FromFile(fifo)->GetLastStatus(), Ok);
    EXPECT_NE(TGPImage::FromFile(fifo)->GetLastStatus(), Ok);
    EXPECT_FALSE(guard.Fired()) << "the picture loading waited on the pipe";
}
