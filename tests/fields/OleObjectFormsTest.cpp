/*
 * Covers embedded objects that hold a file (packages) or a metafile (static pictures). Objects are
 * built from a name and data, their streams compared byte by byte, and then read back through
 * class name, form and content. Damaged streams and foreign classes must yield no content. The
 * last test paints such objects and looks at the picture a package carries for files that are not
 * images.
 */
#include "OleObjectForms.h"

#include "DocumentSessionTestSupport.h"
#include "FeldObjekt.h"
#include "FieldsTestSupport.h"
#include "OleClassName.h"
#include "OleCompoundBytes.h"
#include "OlePresentation.h"

#include <QBuffer>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new DocumentSessionEnvironment);

// Takes an object apart in two steps, container to compound file to named stream. EXPECT is used
// because ASSERT cannot return from a function with a result; a failure is reported and the caller
// goes on with whatever was read.
QByteArray Stream(const QByteArray &Object, const char *Name)
{
    QByteArray compound, stream;
    EXPECT_TRUE(SplitOleObject(Object, compound));
    EXPECT_TRUE(ReadOleStream(compound, Name, stream)) << Name;
    return stream;
}

// A red enhanced metafile whose frame is 4 by 2 cm.
QByteArray RedEmf4By2()
{
    mfbytes::Emf e;
    e.Rec(mfbytes::emf::CREATEBRUSHINDIRECT, {1, 0, 0x0000FF, 0});
    e.Rec(mfbytes::emf::SELECTOBJECT, {1});
    e.Rec(mfbytes::emf::RECTANGLE, {0, 0, 157, 79});
    // Built from two corner points, the QRect has right 4000 and bottom 2000; built from width and
    // height it would end at 3999 and 1999.
    return e.Build(QRect(QPoint(0, 0), QPoint(4000, 2000)));
}

// "Brief.txt" with the data "abc": size 47, type 2, label, source, two words, temporary path of
// 10 bytes, data size, data.
const char *const BriefNative = "2f 00 00 00 02 00 "
                                "42 72 69 65 66 2e 74 78 74 00 "
                                "42 72 69 65 66 2e 74 78 74 00 "
                                "00 00 03 00 0a 00 00 00 "
                                "42 72 69 65 66 2e 74 78 74 00 "
                                "03 00 00 00 61 62 63";

TEST(OleObjectForms, ThePackageStreamIsByteExact)
{
    // The leading size leaves out its own four bytes: type 2, label 10, source 10, two words 4,
    // path length 4, path 10, data size 4 and data 3 make 47, or 2f.
    EXPECT_EQ(WriteOle10Native(QStringLiteral("Brief.txt"), "abc").toHex(' '), Hex(BriefNative).toHex(' '));
    QString name;
    QByteArray data;
    ASSERT_TRUE(ReadOle10Native(Hex(BriefNative), name, data));
    EXPECT_EQ(name, QStringLiteral("Brief.txt"));
    EXPECT_EQ(data, QByteArray("abc"));
    // Without a label the source path names the file; a stream longer than its size keeps the rest.
    ASSERT_TRUE(ReadOle10Native(Hex("1c 00 00 00 02 00 00 43 3a 5c 61 5c 62 2e 70 64 66 00 00 00 03 00 "
                                    "01 00 00 00 00 01 00 00 00 7a ff"),
                                name, data));
    // The label is empty, so the name comes from the last part of C:\a\b.pdf.
    EXPECT_EQ(name, QStringLiteral("b.pdf"));
    // The size of 1c covers 28 bytes and ends with the 7a; the ff behind it must not reach the
    // data.
    EXPECT_EQ(data, QByteArray("z"));

    // Every size that runs past the bytes, and strings without their zero, are refused.
    const QByteArray good = Hex(BriefNative);
    // Offset 44 is the low byte of the data size, after 4 + 2 + 10 + 10 + 4 + 4 + 10 bytes; it now
    // claims four bytes where three follow.
    QByteArray dataTooLong = good;
    dataTooLong[44] = 4;
    // Offset 30 is the low byte of the temporary path's length, which now claims 127 bytes.
    QByteArray temporaryTooLong = good;
    temporaryTooLong[30] = char(0x7F);
    // Claims 48 bytes after the size field where only 47 follow.
    QByteArray totalTooLong = good;
    totalTooLong[0] = 0x30;
    // The first entry is too short for the size field itself. The last has a correct size of 6,
    // but its label ABCD runs to the end without a zero.
    const QByteArray bad[] = {good.left(3), good.left(good.size() - 1), dataTooLong, temporaryTooLong,
                              totalTooLong, Hex("06 00 00 00 02 00 41 42 43 44")};
    for (const QByteArray &bytes : bad)
        EXPECT_FALSE(ReadOle10Native(bytes, name, data)) << bytes.toHex(' ').constData();
}

TEST(OleObjectForms, APackageNamesItsClassAndKeepsNameAndData)
{
    const QByteArray data("Sehr geehrte Damen und Herren,\n");
    const QByteArray object = PackageObject(QStringLiteral("/home/anna/Brief.txt"), data);
    // After the 28 header bytes come the user type "Paket" with length 6, no clipboard format, and
    // the ProgID "Package" with length 8.
    EXPECT_EQ(Stream(object, "\x01"
                             "CompObj")
                  .toHex(' '),
              Hex("01 00 fe ff 03 0a 00 00 ff ff ff ff 0c 00 03 00 00 00 00 00 c0 00 00 00 00 00 00 46 "
                  "06 00 00 00 50 61 6b 65 74 00 00 00 00 00 08 00 00 00 50 61 63 6b 61 67 65 00")
                  .toHex(' '));
    // The native stream gets the bare file name; the directory given to PackageObject is dropped.
    EXPECT_EQ(Stream(object, "\x01Ole10Native"), WriteOle10Native(QStringLiteral("Brief.txt"), data));
    EXPECT_EQ(OleObjectClassName(object), QStringLiteral("Package"));
    EXPECT_EQ(OleObjectForm(object), ofPackage);
    const TOleContent content = OleObjectContent(object);
    EXPECT_EQ(content.Form, ofPackage);
    EXPECT_EQ(content.FileName, QStringLiteral("Brief.txt"));
    EXPECT_EQ(content.Data, data);
    // A new save keeps the kind and the name.
    const TOleContent again = OleObjectContent(OleObjectWithData(content, "neu"));
    EXPECT_EQ(again.Form, ofPackage);
    EXPECT_EQ(again.FileName, QStringLiteral("Brief.txt"));
    EXPECT_EQ(again.Data, QByteArray("neu"));
}

TEST(OleObjectForms, AStaticPictureKeepsTheMetafileAsItsPresentation)
{
    const QByteArray emf = RedEmf4By2();
    // The appended bytes lie behind the metafile's own end. The presentation and the content
    // compared below are the metafile alone, so they must have been cut off.
    const QByteArray object = StaticMetafileObject(emf + QByteArray("rest"));
    ASSERT_FALSE(object.isEmpty());
    // Format 0e is the enhanced metafile; a0 0f and d0 07 are the extents 4000 and 2000 in 0.01
    // mm. The data size is appended next and completes the 40 bytes before the data.
    QByteArray presentation = Hex("ff ff ff ff 0e 00 00 00 04 00 00 00 01 00 00 00 ff ff ff ff 00 00 00 00 "
                                  "00 00 00 00 a0 0f 00 00 d0 07 00 00");
    mfbytes::Put32(presentation, emf.size());
    EXPECT_EQ(Stream(object, "\x02OlePres000").toHex(' '), (presentation + emf).toHex(' '));
    EXPECT_EQ(OleObjectClassName(object), QStringLiteral("Bild (Erweiterte Metadatei)"));
    const TOleContent content = OleObjectContent(object);
    EXPECT_EQ(content.Form, ofStaticPicture);
    EXPECT_EQ(content.FileName, QStringLiteral("Bild.emf"));
    EXPECT_EQ(content.Data, emf);

    // A placeable metafile gives its extent: 1 by 0.5 inch.
    mfbytes::Wmf w;
    w.Rec(mfbytes::wmf::RECTANGLE, {100, 200, 0, 0});
    const QByteArray wmf = w.Placeable(0, 0, 1440, 720, 1440);
    const QByteArray wmfObject = StaticMetafileObject(wmf);
    EXPECT_EQ(Stream(wmfObject, "\x02OlePres000").mid(4, 4), Hex("03 00 00 00"));
    // The extent starts after seven 32-bit fields, at offset 28. One inch is 2540 hundredths of a
    // millimetre, 09ec, and half an inch is 1270, 04f6.
    EXPECT_EQ(Stream(wmfObject, "\x02OlePres000").mid(28, 8), Hex("ec 09 00 00 f6 04 00 00"));
    EXPECT_EQ(OleObjectClassName(wmfObject), QStringLiteral("Bild (Metadatei)"));
    EXPECT_EQ(OleObjectContent(wmfObject).FileName, QStringLiteral("Bild.wmf"));

    // Only metafiles make or change a static picture.
    EXPECT_TRUE(StaticMetafileObject("no metafile").isEmpty());
    EXPECT_TRUE(OleObjectWithData(content, "no metafile").isEmpty());
}

TEST(OleObjectForms, ObjectsOfOtherClassesHaveNoFormOfTheirOwn)
{
    QByteArray compObj(28, '\0');
    mfbytes::Put32(compObj, 5);
    // The explicit length takes in the literal's final zero, matching the 5 written before it; the
    // 14 for the ProgID works the same way.
    compObj += QByteArray("Text", 5);
    mfbytes::Put32(compObj, 0);
    mfbytes::Put32(compObj, 14);
    compObj += QByteArray("Word.Document", 14);
    const QByteArray word = olebytes::Container(olebytes::CompoundFile(
        {{QByteArray("\x01"
                     "CompObj"),
          compObj},
         {QByteArray("\x01Ole10Native"), Hex(BriefNative)}}));
    // The native stream in this object is intact, so it is the class name alone that keeps it from
    // counting as a package.
    EXPECT_EQ(OleObjectForm(word), ofNone);
    EXPECT_EQ(OleObjectContent(word).Form, ofNone);
    // A package whose data is damaged has no content.
    const QByteArray object = PackageObject(QStringLiteral("a.txt"), "abc");
    // The class stream is copied whole while the native stream is cut to 20 of its 51 bytes. The
    // form follows from the class and stays ofPackage; only reading the content fails.
    const QByteArray damaged = olebytes::Container(olebytes::CompoundFile(
        {{QByteArray("\x01"
                     "CompObj"),
          Stream(object, "\x01"
                         "CompObj")},
         {QByteArray("\x01Ole10Native"), Hex(BriefNative).left(20)}}));
    EXPECT_EQ(OleObjectForm(damaged), ofPackage);
    EXPECT_EQ(OleObjectContent(damaged).Form, ofNone);
    EXPECT_EQ(OleObjectContent(QByteArray()).Form, ofNone);
}

TEST(OleObjectForms, FileNamesAreMadeSafe)
{
    // Only the part after the last slash or backslash counts, and control characters are dropped.
    // An empty result or ".." becomes "Objekt". Long names are cut to 120 characters with the
    // extension kept: 116 and ".pdf".
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("Brief.txt"), QStringLiteral("Brief.txt")},
        {QStringLiteral("C:\\Daten\\Preis liste.xls"), QStringLiteral("Preis liste.xls")},
        {QStringLiteral("../../.bashrc"), QStringLiteral(".bashrc")},
        {QStringLiteral(".."), QStringLiteral("Objekt")},
        {QStringLiteral("a/"), QStringLiteral("Objekt")},
        {QStringLiteral("Zei\nle\x01.txt"), QStringLiteral("Zeile.txt")},
        {QString(200, u'x') + QStringLiteral(".pdf"), QString(116, u'x') + QStringLiteral(".pdf")},
    };
    for (const auto &[name, safe] : cases)
        EXPECT_EQ(SafeObjectFileName(name), safe) << name.toStdString();
}

class OleObjectFormsPaint : public FieldPaintTest
{
};

TEST_F(OleObjectFormsPaint, APictureFileIsDrawnByItsPictureAnyOtherByItsTypeAndName)
{
    // 40 by 20 pixels has the same 2:1 shape as the 4 by 2 cm metafile, so one set of checks
    // serves both objects.
    QImage red(40, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    for (const QByteArray &object : {PackageObject(QStringLiteral("rot.png"), png),
                                     StaticMetafileObject(RedEmf4By2())}) {
        // Both objects are painted into the same image, so it is cleared first.
        Image.fill(Qt::white);
        TFeldObjekt f(Bereich.get(), nullptr, 50, 50);
        Place(f, 100, 100);
        ASSERT_TRUE(f.SetObject(object));
        PaintOnce(f);
        // 2:1, centred: red in the middle, white bands above and below.
        for (const int y : {80, 100, 120})
            EXPECT_TRUE(Near(At(100, y), 255, 0, 0, 60)) << y << " " << std::hex << At(100, y);
        // In a field reaching from 50 to 150, a 2:1 picture takes the rows from 75 to 125; rows 55
        // and 145 lie in the bands.
        for (const int y : {55, 145})
            EXPECT_TRUE(White(At(100, y))) << y << " " << std::hex << At(100, y);
    }

    // Any other file: a sheet with its type, its name below, on white.
    const QByteArray object = PackageObject(QStringLiteral("Preisliste.ods"), "PK\x03\x04 not a picture");
    QByteArray compound;
    // Reads the presentation stored in the object itself, without a field or painting.
    ASSERT_TRUE(SplitOleObject(object, compound));
    TOlePicture picture;
    ASSERT_TRUE(ReadOlePresentation(compound, picture));
    EXPECT_EQ(picture.Kind, opkDib);
    std::unique_ptr<TGPImage> image = OlePictureImage(picture);
    ASSERT_NE(image, nullptr);
    auto *bitmap = static_cast<TGPBitmap *>(image.get());
    ASSERT_EQ(bitmap->GetWidth(), 240u);
    ASSERT_EQ(bitmap->GetHeight(), 160u);
    ARGB pixel = 0;
    bitmap->GetPixel(5, 5, pixel);
    // The mask leaves alpha out of the comparison.
    EXPECT_EQ(pixel & 0xFFFFFF, 0xFFFFFFu) << std::hex << pixel;
    // The sheet's left edge, and its grey inside.
    bitmap->GetPixel(90, 60, pixel);
    EXPECT_LT(pixel & 0xFF, 0x80u) << std::hex << pixel;
    bitmap->GetPixel(95, 84, pixel);
    EXPECT_EQ(pixel & 0xFFFFFF, 0xF4F4F4u) << std::hex << pixel;
    // Dark letters of the name somewhere in its line.
    int dark = 0;
    // Counting dark pixels in a strip of 200 by 20, instead of comparing letters, keeps the check
    // independent of exact glyph shapes.
    for (int x = 20; x < 220; ++x)
        for (int y = 100; y < 120; ++y) {
            bitmap->GetPixel(x, y, pixel);
            dark += (pixel & 0xFF) < 0x60;
        }
    EXPECT_GT(dark, 20);
}

} // namespace
