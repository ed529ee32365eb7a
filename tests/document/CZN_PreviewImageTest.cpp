/*
 * Checks how LoadFromStream gets the preview picture out of the head of a layout file. Byte
 * sequences put together by hand from tagged values go through StreamOf into the loader, which
 * returns a bitmap or throws EInvalidGraphic with a German message that MessageOf collects. The
 * last test lets the layout writer produce the stream, so that writer and reader are held to the
 * same format.
 */
#include "CZN_PreviewImage.h"

#include "CZN_LayoutBlatt.h"
#include "LayoutTestSupport.h"

#include <QBuffer>
#include <QImage>

namespace {

// Registered while statics are initialised, hence before the tests run; googletest takes ownership
// of the object, so nothing here deletes it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new LayoutEnvironment);

// The head of a layout file: the magic "@@CZN-BZR@@" as a short string, version and sub-version
// as one-byte integers.
#define PV_MAGIC "06 0B 40 40 43 5A 4E 2D 42 5A 52 40 40 "
#define PV_V12 "02 0C 02 20 "

// A 3 by 2 PNG, red and blue columns, made here with Qt's own encoder.
QByteArray SmallPng()
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    image.setPixel(2, 0, qRgb(0, 0, 255));
    image.setPixel(2, 1, qRgb(0, 0, 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// A placeable metafile of nothing whose bounds claim 30000 by 30000 units at 96 to the inch.
QByteArray HugeMetafile()
{
    // The header's checksum, 71 57, is the XOR of the ten 16-bit words before it: 0xCDD7 ^ 0x9AC6
    // ^ 0x0060 = 0x5771, as the two 0x7530 cancel out. A change to the 96 units needs a new
    // checksum.
    return Hex("D7 CD C6 9A 00 00 00 00 00 00 30 75 30 75 60 00 00 00 00 00 71 57 "
               "01 00 09 00 00 03 0C 00 00 00 00 00 03 00 00 00 00 00 "
               "03 00 00 00 00 00");
}

// Tag 0A, a 32-bit length with the low byte first, then the data. Size is given apart from Data so
// that a case can claim a false length: 100000 becomes A0 86 01 00 whatever follows.
QByteArray BinaryValue(const QByteArray &Data, uint32_t Size)
{
    QByteArray value = Hex("0A");
    for (int i = 0; i < 4; ++i)
        value.append(char((Size >> (8 * i)) & 0xFF));
    return value + Data;
}

TMemoryStream StreamOf(const QByteArray &Bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(Bytes.constData(), Bytes.size());
    // Writing leaves the position behind the last byte; without the rewind the loader would find
    // nothing to read.
    stream.SetPosition(0);
    return stream;
}

QString MessageOf(const QByteArray &Bytes)
{
    TMemoryStream stream = StreamOf(Bytes);
    try {
        LoadFromStream(stream);
    } catch (const EInvalidGraphic &e) {
        return e.Message();
    }
    // Matches no expected message, so a load that does not throw fails the comparison.
    return QStringLiteral("(kein Fehler)");
}

TEST(PreviewImage, EachKindOfHeadWithoutPictureGivesItsMessage)
{
    const QByteArray png = SmallPng();
    QByteArray damaged = png;
    // Byte 20 of a PNG is the top byte of the height in its header, so 2 turns into 0xFF000002 and
    // the header's CRC no longer fits.
    damaged[20] = char(damaged[20] ^ 0xFF);
    // Trouble with the magic, even an empty stream, counts as unknown content, and a version of 10
    // or less as too old. A head cut short after the version or a bad picture ends in the read
    // error.
    const struct
    {
        const char *Name;
        QByteArray Bytes;
        const char *Message;
    } cases[] = {
        {"other magic", Hex("06 0B 40 40 43 5A 4E 2D 42 5A 58 40 40 " PV_V12 VT), "Unbekannter Inhalt"},
        {"no string first", Hex("02 0C"), "Unbekannter Inhalt"},
        {"empty stream", QByteArray(), "Unbekannter Inhalt"},
        {"version 10", Hex(PV_MAGIC "02 0A " VT), "Frühere Datei-Version"},
        {"version 1", Hex(PV_MAGIC "02 01 " VT), "Frühere Datei-Version"},
        {"saved without preview", Hex(PV_MAGIC PV_V12 VF), "Kein Image vorhanden"},
        {"damaged PNG", Hex(PV_MAGIC PV_V12 VT) + BinaryValue(damaged, uint32_t(damaged.size())),
         "Fehler beim Lesen des Images"},
        {"size beyond the end", Hex(PV_MAGIC PV_V12 VT) + BinaryValue(png, 100000),
         "Fehler beim Lesen des Images"},
        {"head cut after the version", Hex(PV_MAGIC "02 0C"), "Fehler beim Lesen des Images"},
        {"no binary value", Hex(PV_MAGIC PV_V12 VT "06 01 41"), "Fehler beim Lesen des Images"},
        {"metafile claiming 30000 pixels a side",
         Hex(PV_MAGIC PV_V12 VT) + BinaryValue(HugeMetafile(), uint32_t(HugeMetafile().size())),
         "Fehler beim Lesen des Images"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(MessageOf(c.Bytes), QString::fromUtf8(c.Message)) << c.Name;
}

TEST(PreviewImage, HandBuiltHeadGivesThePictureAndLeavesTheStreamAtItsEnd)
{
    const QByteArray png = SmallPng();
    // Version 11 is the first with a preview; what follows the picture is not read.
    TMemoryStream stream = StreamOf(Hex(PV_MAGIC "02 0B 02 01 " VT) + BinaryValue(png, uint32_t(png.size())) +
                                    Hex("06 01 41 02 07"));
    const std::unique_ptr<TGPBitmap> bitmap = LoadFromStream(stream);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 3u);
    EXPECT_EQ(bitmap->GetHeight(), 2u);
    ARGB p = 0;
    bitmap->GetPixel(0, 1, p);
    // OR-ing in the alpha byte leaves only the colour to compare.
    EXPECT_EQ(p | 0xFF000000u, 0xFFFF0000u);
    bitmap->GetPixel(2, 0, p);
    EXPECT_EQ(p | 0xFF000000u, 0xFF0000FFu);
    EXPECT_EQ(stream.Position(), stream.Size());
}

// Older files carry a 16-bit picture: a 2 by 2 bitmap file with 5-6-5 bit fields, rows from the
// bottom: blue and white below, two reds above.
TEST(PreviewImage, SixteenBitPictureOfOlderFilesStillReads)
{
    // 74 bytes (0x4A) with the pixels at 66 (0x42): 14 of file header, 40 of info header, 12 for
    // the three masks. A row of two pixels takes four bytes and needs no padding.
    const QByteArray bmp = Hex("42 4D 4A 00 00 00 00 00 00 00 42 00 00 00 "
                               "28 00 00 00 02 00 00 00 02 00 00 00 01 00 10 00 03 00 00 00 "
                               "08 00 00 00 13 0B 00 00 13 0B 00 00 00 00 00 00 00 00 00 00 "
                               "00 F8 00 00 E0 07 00 00 1F 00 00 00 "
                               "1F 00 FF FF 00 F8 00 F8");
    TMemoryStream stream =
        StreamOf(Hex(PV_MAGIC PV_V12 VT) + BinaryValue(bmp, uint32_t(bmp.size())) + Hex("02 07"));
    const std::unique_ptr<TGPBitmap> bitmap = LoadFromStream(stream);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->GetWidth(), 2u);
    EXPECT_EQ(bitmap->GetHeight(), 2u);
    const struct
    {
        int X, Y;
        ARGB Colour;
    } pixels[] = {{0, 0, 0xFFFF0000}, {1, 0, 0xFFFF0000}, {0, 1, 0xFF0000FF}, {1, 1, 0xFFFFFFFF}};
    // Five bits of a channel may come out as the top bits of eight, the lower ones clear.
    for (const auto &c : pixels) {
        ARGB p = 0;
        bitmap->GetPixel(c.X, c.Y, p);
        // 31, the most five bits hold, gives 248 when shifted up to eight bits, 7 short of 255;
        // hence the tolerance.
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(int((p >> shift) & 0xFF), int((c.Colour >> shift) & 0xFF), 7)
                << c.X << "," << c.Y << " " << std::hex << p;
    }
    EXPECT_EQ(stream.Position(), stream.Size());
}

TEST(PreviewImage, PictureOfTheLayoutWriterIsHalfTheCard)
{
    StartCZNLayout(nullptr);
    GetLayout()->SetVisitenkarte(true);
    const TLayoutBereich *karte = GetLayout()->GetBereich(0);
    ASSERT_NE(karte, nullptr);
    const QByteArray bytes = WrittenBy([](TWriter &w) {
        w.WriteString(QStringLiteral("@@CZN-BZR@@"));
        w.WriteInteger(12);
        w.WriteInteger(32);
        WriteLayoutPreview(w, [](TMyGraphics &g) {
            TGPSolidBrush brush(0xFF00A200);
            g.FillRectangle(&brush, GpRectF(0, 0, 100, 100));
        });
        w.WriteInteger(4711);
    });
    TMemoryStream stream = StreamOf(bytes);
    const std::unique_ptr<TGPBitmap> bitmap = LoadFromStream(stream);
    EXPECT_EQ(bitmap->GetWidth(), uint32_t(GpRound(karte->Breite() / 2)));
    EXPECT_EQ(bitmap->GetHeight(), uint32_t(GpRound(karte->Hoehe() / 2)));
    ARGB p = 0;
    // Halved like the card, the green square would end near pixel 50, so 20 lies inside it; the
    // far corner shows the opaque white ground.
    bitmap->GetPixel(20, 20, p);
    EXPECT_EQ(p, 0xFF00A200u);
    bitmap->GetPixel(int(bitmap->GetWidth()) - 5, int(bitmap->GetHeight()) - 5, p);
    EXPECT_EQ(p, 0xFFFFFFFFu);
    EXPECT_EQ(stream.Position(), stream.Size());
    EndCZNLayout();
}

} // namespace
