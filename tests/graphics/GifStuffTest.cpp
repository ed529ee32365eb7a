#include "GdiPStuffTestSupport.h"

#include "Exceptions.h"
#include "GifStuff.h"
#include "Stream.h"

#include <QImageReader>
#include <QTemporaryDir>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiPStuffEnvironment);

// An animated 1 × 1 GIF89a: a global table of two colours (red, blue), then two frames, each with
// a graphic control extension (delay 10) and an image of one pixel. LZW with a minimum code size
// of 2 and 3-bit codes: clear (4), the index, end (5), packed from the low bit: 44 01 for
// index 0, 4C 01 for index 1.
const char *const TwoFrameGif = "474946383961" "01000100" "800000"
                                "FF0000" "0000FF"
                                "21F904000A000000" "2C000000000100010000" "0202440100"
                                "21F904000A000000" "2C000000000100010000" "02024C0100"
                                "3B";

// A logical screen of the given size (little-endian hex) with red and blue in its table, and one
// image of two pixels at its corner: red, blue (LZW: clear, 0, 1, end in 3-bit codes).
QByteArray CornerGif(const char *sizeHex)
{
    return Hex(QByteArray("474946383961").append(sizeHex).append("800000" "FF0000" "0000FF"
                                                               "2C000000000200010000" "0202440A00" "3B"));
}

// Qt's own allocation limit lifted while it lives, so that only our budget can refuse a picture.
class NoQtAllocationLimit
{
public:
    NoQtAllocationLimit() { QImageReader::setAllocationLimit(0); }
    ~NoQtAllocationLimit() { QImageReader::setAllocationLimit(FLimit); }
    NoQtAllocationLimit(const NoQtAllocationLimit &) = delete;
    NoQtAllocationLimit &operator=(const NoQtAllocationLimit &) = delete;

private:
    const int FLimit = QImageReader::allocationLimit();
};

TMemoryStream StreamOf(const QByteArray &bytes)
{
    TMemoryStream s;
    s.WriteBuffer(bytes);
    s.SetPosition(0);
    return s;
}

} // namespace

TEST(GifImage, AnAnimationLoadsAsItsFirstFrame)
{
    TMemoryStream s = StreamOf(Hex(TwoFrameGif));
    TGifImage gif;
    gif.LoadFromStream(s);
    ASSERT_TRUE(gif.Bitmap());
    EXPECT_EQ(gif.Bitmap()->GetWidth(), 1u);
    EXPECT_TRUE(SameColor(PixelAt(*gif.Bitmap(), 0, 0), 0xFFFF0000, 2));
}

TEST(GifImage, SavedAndLoadedKeepsFewColoursExactly)
{
    auto bitmap = SolidBitmap(4, 3, 0xFF0000FF);
    bitmap->SetPixel(1, 1, 0xFF00FF00);
    TGifImage gif;
    gif.Assign(bitmap.get());
    QTemporaryDir dir;
    const QString path = dir.filePath("bild.gif");
    gif.SaveToFile(path);

    TGifImage back;
    back.LoadFromFile(path);
    ASSERT_TRUE(back.Bitmap());
    EXPECT_EQ(back.Bitmap()->GetWidth(), 4u);
    EXPECT_EQ(back.Bitmap()->GetHeight(), 3u);
    EXPECT_TRUE(SameColor(PixelAt(*back.Bitmap(), 1, 1), 0xFF00FF00, 0));
    EXPECT_TRUE(SameColor(PixelAt(*back.Bitmap(), 3, 2), 0xFF0000FF, 0));
}

TEST(GifImage, NoPictureRaisesAndKeepsTheBitmap)
{
    auto bitmap = SolidBitmap(2, 2, 0xFF00FF00);
    TGifImage gif;
    gif.Assign(bitmap.get());
    for (const QByteArray &bytes : {QByteArray("GIF89a"), QByteArray(), QByteArray(30, 'x')}) {
        TMemoryStream s = StreamOf(bytes);
        EXPECT_THROW(gif.LoadFromStream(s), EReadError);
        ASSERT_TRUE(gif.Bitmap());
        EXPECT_EQ(gif.Bitmap()->GetWidth(), 2u);
    }
    TGifImage empty;
    TMemoryStream out;
    EXPECT_THROW(empty.SaveToStream(out), EWriteError);
}

// A canvas 64008 pixels wide (33 million pixels) with a two-pixel picture at its corner, read
// and written again: the encoder's work grows with the pixels alone, so this stays quick under
// the sanitizers.
TEST(GifImage, AWideCanvasIsReadAndSavedAgain)
{
    TMemoryStream s = StreamOf(CornerGif("08FA" "0602"));
    TGifImage gif;
    gif.LoadFromStream(s);
    ASSERT_TRUE(gif.Bitmap());
    TMemoryStream saved;
    gif.SaveToStream(saved);
    saved.SetPosition(0);
    TGifImage back;
    back.LoadFromStream(saved);
    ASSERT_TRUE(back.Bitmap());
    EXPECT_EQ(back.Bitmap()->GetWidth(), 64008u);
    EXPECT_EQ(back.Bitmap()->GetHeight(), 518u);
    EXPECT_TRUE(SameColor(PixelAt(*back.Bitmap(), 0, 0), 0xFFFF0000, 0));
    EXPECT_TRUE(SameColor(PixelAt(*back.Bitmap(), 1, 0), 0xFF0000FF, 0));
    for (const auto &[x, y] : {std::pair{2, 0}, {0, 1}, {32000, 300}, {64007, 517}})
        EXPECT_EQ(PixelAt(*back.Bitmap(), x, y), PixelAt(*gif.Bitmap(), x, y)) << x << "," << y;
}

// Beyond 2^26 pixels (here 65535 × 1100) a picture is refused before its pixels are decoded,
// whatever Qt's own limit is set to; the bitmap already loaded stays.
TEST(GifImage, APictureBeyondThePixelBudgetIsRefused)
{
    const NoQtAllocationLimit unlimited;
    auto bitmap = SolidBitmap(2, 2, 0xFF00FF00);
    TGifImage gif;
    gif.Assign(bitmap.get());
    TMemoryStream s = StreamOf(CornerGif("FFFF" "4C04"));
    try {
        gif.LoadFromStream(s);
        ADD_FAILURE() << "read";
    } catch (const EReadError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Die GIF-Datei kann nicht gelesen werden."));
    }
    ASSERT_TRUE(gif.Bitmap());
    EXPECT_EQ(gif.Bitmap()->GetWidth(), 2u);
}
