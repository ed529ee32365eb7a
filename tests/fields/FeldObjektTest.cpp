/*
 * Checks a field that holds an embedded OLE object, from its stored bytes to its painted pixels.
 * The record tests write bytes into a memory stream, rewind it, let the field read them and
 * compare what it writes back. The object bytes travel apart from the field's values: a flag in
 * the record says whether they follow, and a later read fetches them. The presentation tests
 * unpack such an object into a picture with an extent, and the paint tests look at single pixels
 * of the result. Edit state and layout are shared between tests, so they are reset around the
 * tests that use them.
 */
#include "FeldObjekt.h"

#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "DocumentSessionTestSupport.h"
#include "Exceptions.h"
#include "FeldGrafik.h"
#include "FeldMengenText.h"
#include "GdiPStuff.h"
#include "Layers.h"
#include "LayoutDocumentBytes.h"
#include "OleCompoundBytes.h"
#include "OlePresentation.h"

#include <cstring>

namespace {

// Registered during static initialisation, before the tests run; the framework takes ownership of
// the pointer, so nothing here deletes it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new DocumentSessionEnvironment);

// Five bytes that open the written record. Reading starts behind them, which is why the record
// test passes bytes.mid(5) but compares the whole of bytes with the output.
#define OBJEKT_ID "04 08 FF 00 00 "

// Builds an object from the inside out: picture data, presentation stream, compound file,
// container. The extent 4000 by 2000 is in hundredths of a millimetre, so 4 by 2 cm. A format
// other than Wmf or Emf gets the bitmap data.
QByteArray RedObject(uint32_t Format)
{
    const QByteArray data = Format == olebytes::Wmf   ? olebytes::RedWmf()
                            : Format == olebytes::Emf ? olebytes::RedEmf()
                                                      : olebytes::RedDib();
    return olebytes::Container(olebytes::WithPresentation(olebytes::Presentation(Format, 4000, 2000, data)));
}

class FeldObjektRecord : public ::testing::Test
{
protected:
    void SetUp() override { ResetEditState(); }
};

TEST_F(FeldObjektRecord, RecordsWithAndWithoutAnObjectAreByteExact)
{
    for (const bool withObject : {false, true}) {
        SCOPED_TRACE(withObject);
        // The two variants differ only in the lowest bit of the last byte, 09 against 08, and
        // LoadObject() has to follow that bit. The F20 before it is the distance of 20 checked
        // below.
        const QByteArray bytes = Hex(OBJEKT_ID BASE_32 AREA_NEW "09 " F20) + Hex(withObject ? "09" : "08");
        TFeldObjekt f(nullptr, nullptr, 0, 0);
        EXPECT_EQ(ReadRecord(f, bytes.mid(5), 32), 0);
        EXPECT_TRUE(f.Stretch());
        EXPECT_FLOAT_EQ(f.Abstand(), 20.0f);
        EXPECT_EQ(f.LoadObject(), withObject);
        EXPECT_TRUE(f.UseOLEObjects());
        // The object itself follows the values; read here, the record says so again.
        if (withObject) {
            TMemoryStream s;
            // The extra byte 77 stands for whatever follows in a document. The read must stop at
            // the object's own end and leave that one byte, or the next object would start at the
            // wrong place.
            s.WriteBuffer(RedObject(olebytes::Wmf) + Hex("77"));
            s.SetPosition(0);
            f._ReadObject(s);
            EXPECT_EQ(s.BytesLeft(), 1);
            EXPECT_EQ(f.Object(), RedObject(olebytes::Wmf));
        }
        EXPECT_EQ(Written(f).toHex(' '), bytes.toHex(' '));
    }
}

TEST_F(FeldObjektRecord, TheObjectDataHeaderIsChecked)
{
    // Each case spoils the good object in one way: a changed first byte, a length larger than the
    // data, a cut after 8 bytes, a missing last byte, and no bytes at all.
    const QByteArray good = RedObject(olebytes::Emf);
    QByteArray wrongSignature = good;
    wrongSignature[0] = 'X';
    QByteArray tooLong = good;
    tooLong[11] = char(0x7F);
    const QByteArray cases[] = {wrongSignature, tooLong, good.left(8), good.left(good.size() - 1),
                                QByteArray()};
    for (const QByteArray &bytes : cases) {
        TFeldObjekt f(nullptr, nullptr, 0, 0);
        // The record ending in 09 must be read first, as it makes the field expect an object.
        // Without it _ReadObject would return without reading and no exception could come.
        ReadRecord(f, Hex(BASE_32 AREA_NEW "08 " F0 "09"), 32);
        TMemoryStream s;
        s.WriteBuffer(bytes);
        s.SetPosition(0);
        EXPECT_THROW(f._ReadObject(s), EReadError) << bytes.size();
    }
    // Without an object in the record nothing is read.
    TFeldObjekt none(nullptr, nullptr, 0, 0);
    TMemoryStream s;
    s.WriteBuffer(good);
    s.SetPosition(0);
    none._ReadObject(s);
    // Position 0 shows that not even the header was consumed, so a field without an object leaves
    // the stream to the next one.
    EXPECT_EQ(s.Position(), 0);
    EXPECT_FALSE(none.HasObject());
}

TEST_F(FeldObjektRecord, CopiesCarryTheObjectBytes)
{
    TFeldObjekt f(nullptr, nullptr, 0, 0);
    ASSERT_TRUE(f.SetObject(RedObject(olebytes::Dib)));
    // SetObject reports unusable bytes by returning false, whereas _ReadObject throws on them.
    EXPECT_FALSE(f.SetObject(Hex("00 11 22")));
    f.SetStretch(true);
    auto clone = TFeldObjekt::CreateClone(&f);
    auto copy = TFeldObjekt::CreateCopy(&f, 3, 4);
    EXPECT_EQ(clone->Object(), f.Object());
    EXPECT_EQ(copy->Object(), f.Object());
    EXPECT_TRUE(copy->Stretch());
    TFeldObjekt empty(nullptr, nullptr, 0, 0);
    // The source comes first, the target second. Copying from a field without an object clears the
    // target instead of leaving its old object in place.
    TFeldObjekt::CopyOleObject(&empty, clone.get());
    EXPECT_FALSE(clone->HasObject());
    TMemoryStream s;
    f._WriteObject(s);
    // The stream holds exactly the object's bytes, with no length or marker of its own added
    // around them.
    EXPECT_EQ(s.Bytes(), f.Object());
}

// A layout with two OLE fields, a graphic field and a rich-text field, the objects written after
// the values in field-list order, read back whole.
TEST_F(FeldObjektRecord, ALayoutKeepsItsObjectsInFieldListOrder)
{
    // Items(2) below needs at least three entries, so a pool holding a single one is filled with
    // the standard sheets first.
    if (KartenPool().Count() == 1)
        AddStdVisiBlaetter();
    TCZNLayout *layout = GetLayout();
    layout->SetVisiBlatt(KartenPool().Items(2));
    layout->SetVisitenkarte(true);
    TLayoutBereich *karte = layout->Visitenkarte();
    TLayer *layer = layout->Vorderseite()->Layers()->AktLayer();
    // Finishes a field's setup and hands it to the layer. The plain pointer is taken before the
    // move, because the unique_ptr no longer holds the field afterwards.
    auto place = [&](std::unique_ptr<TFeldBasis> f) {
        f->SetWidth(200);
        f->SetHeight(100);
        f->SetIstNeu(false);
        f->EndChanging();
        TFeldBasis *p = f.get();
        layer->AddFeld(std::move(f), nullptr);
        return p;
    };
    auto *a = static_cast<TFeldObjekt *>(place(std::make_unique<TFeldObjekt>(karte, nullptr, 10, 10)));
    auto *g = static_cast<TFeldGrafik *>(place(std::make_unique<TFeldGrafik>(karte, nullptr, 10, 200)));
    auto *m =
        static_cast<TFeldMengenText *>(place(std::make_unique<TFeldMengenText>(karte, nullptr, 300, 10)));
    // The second OLE field comes after the graphic and the text, so the two objects are not
    // neighbours in the list and the read has to pass over fields without one.
    auto *b = static_cast<TFeldObjekt *>(place(std::make_unique<TFeldObjekt>(karte, nullptr, 300, 200)));
    ASSERT_TRUE(a->SetObject(RedObject(olebytes::Wmf)));
    ASSERT_TRUE(b->SetObject(RedObject(olebytes::Dib)));
    ASSERT_TRUE(g->SetGrafik(olebytes::RedWmf()));
    m->SetText(QStringLiteral("{\\rtf1 Grüße}"));

    // Each field's record is kept now, since the list is cleared before the document is read back.
    std::vector<QByteArray> records;
    for (const TFeldBasis *f : GetFelder()->List())
        records.push_back(Written(*f));
    QByteArray file = WriteDocument();
    // Marks where the values end. What is appended from here on is object data alone, so
    // file.mid(values) can be compared with the objects of a and b joined in that order.
    const qsizetype values = file.size();
    for (const TFeldBasis *f : GetFelder()->List())
        if (const auto *o = dynamic_cast<const TFeldObjekt *>(f)) {
            TMemoryStream s;
            o->_WriteObject(s);
            file += s.Bytes();
        }
    EXPECT_EQ(file.mid(values), a->Object() + b->Object());

    // The layout is dropped and started afresh, so what is compared later can only come from the
    // bytes in file. The pointers a, g, m and b are not used after this.
    GetFelder()->ClearList();
    EndCZNLayout();
    StartCZNLayout(nullptr);
    {
        // The block keeps the load versions in force just for these reads.
        TLoadVersionScope versions(12, CurrentLayoutSubVersion);
        TMemoryStream stream;
        stream.WriteBuffer(file);
        stream.SetPosition(0);
        TReader reader(stream);
        ASSERT_TRUE(GetLayout()->_Read(reader));
        // The reads follow the order of the data: layout, fields, layers, then objects.
        // _ReadExtended gets the stream itself and goes on where the reader stopped; no bytes left
        // means that each object was taken in full.
        GetFelder()->_Read(reader);
        GetLayout()->ReadLayer(reader);
        GetFelder()->_ReadExtended(stream);
        EXPECT_EQ(stream.BytesLeft(), 0);
    }
    std::vector<QByteArray> back;
    std::vector<QByteArray> objects;
    for (const TFeldBasis *f : GetFelder()->List()) {
        back.push_back(Written(*f));
        if (const auto *o = dynamic_cast<const TFeldObjekt *>(f))
            objects.push_back(o->Object());
    }
    EXPECT_EQ(back, records);
    // Asserted, not just expected, because the next lines index both entries.
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0], RedObject(olebytes::Wmf));
    EXPECT_EQ(objects[1], RedObject(olebytes::Dib));

    // Leaves an empty layout and a reset edit state for the tests that follow.
    GetFelder()->ClearList();
    EndCZNLayout();
    StartCZNLayout(nullptr);
    ResetEditState();
}

// ---- The presentation ----

TEST(OlePresentation, EachPictureKindIsFoundWithItsExtent)
{
    for (const uint32_t format : {olebytes::Wmf, olebytes::Emf, olebytes::Dib}) {
        SCOPED_TRACE(format);
        QByteArray compound;
        // The container has to come off first: ReadOlePresentation works on the compound file
        // inside it.
        ASSERT_TRUE(SplitOleObject(RedObject(format), compound));
        TOlePicture picture;
        ASSERT_TRUE(ReadOlePresentation(compound, picture));
        EXPECT_EQ(picture.Width, 4000);
        EXPECT_EQ(picture.Height, 2000);
        EXPECT_NE(OlePictureImage(picture), nullptr);
    }
}

TEST(OlePresentation, OnlyAContentPictureOfAKnownFormatCounts)
{
    // Three streams, of which only the last is usable: the first has a known format but is an icon
    // (aspect 4), the second has the unsupported format 2. The search must pass over both and go
    // on to the third.
    const QByteArray icon = olebytes::Presentation(olebytes::Dib, 100, 100, olebytes::RedDib(), 4);
    const QByteArray unknown = olebytes::Presentation(2, 100, 100, QByteArray(16, '\0'));
    const QByteArray content = olebytes::Presentation(olebytes::Emf, 300, 200, olebytes::RedEmf());
    const QByteArray compound = olebytes::CompoundFile({{QByteArray("\x02"
                                                                    "OlePres000"),
                                                         icon},
                                                        {QByteArray("\x02"
                                                                    "OlePres001"),
                                                         unknown},
                                                        {QByteArray("\x02"
                                                                    "OlePres002"),
                                                         content}});
    TOlePicture picture;
    ASSERT_TRUE(ReadOlePresentation(compound, picture));
    // Kind and width identify the third stream, as the other two are 100 wide.
    EXPECT_EQ(picture.Kind, opkEmf);
    EXPECT_EQ(picture.Width, 300);
    TOlePicture none;
    EXPECT_FALSE(ReadOlePresentation(olebytes::CompoundFile({{QByteArray("\x02"
                                                                         "OlePres000"),
                                                              icon}}),
                                     none));
}

// ---- Painting, one pixel per layout unit ----

class FeldObjektPaint : public FieldPaintTest
{
protected:
    // Searches the rectangle without its right column x1 and bottom row y1. The wide tolerance of
    // 90 lets text pixels blended with the background count as red.
    bool HasRed(int x0, int y0, int x1, int y1) const
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (Near(At(x, y), 255, 0, 0, 90))
                    return true;
        return false;
    }
};

TEST_F(FeldObjektPaint, WithoutAnObjectTheFieldSaysSoInRed)
{
    TFeldObjekt f(Bereich.get(), nullptr, 20, 20);
    Place(f, 250, 100);
    PaintOnce(f);
    EXPECT_TRUE(HasRed(20, 20, 270, 120));
    // This strip lies below the field, which ends at y 120, so the message must not spill down
    // into it.
    EXPECT_FALSE(HasRed(0, 150, 300, 200));
}

TEST_F(FeldObjektPaint, AnObjectOf4By2cmIsDrawnCentredWithTransparentBands)
{
    for (const uint32_t format : {olebytes::Wmf, olebytes::Emf, olebytes::Dib}) {
        SCOPED_TRACE(format);
        // The three formats share one image; without the refill, red left by the previous one
        // could pass for a successful drawing.
        Image.fill(Qt::white);
        TFeldObjekt f(Bereich.get(), nullptr, 50, 50);
        Place(f, 100, 100);
        ASSERT_TRUE(f.SetObject(RedObject(format)));
        PaintOnce(f);
        ASSERT_NE(f.ObjImage(), nullptr);
        EXPECT_EQ(f.ObjImage()->GetWidth(), 100u);
        // The 2:1 object fitted into a field of 100 by 100 is 100 by 50, with bands of 25 above
        // and below. It covers y 75 to 125, so 80, 100 and 120 are red while 55, 70, 130 and 145
        // stay white.
        for (const int y : {80, 100, 120})
            EXPECT_TRUE(Near(At(100, y), 255, 0, 0, 60)) << y << " " << std::hex << At(100, y);
        for (const int y : {55, 70, 130, 145})
            EXPECT_TRUE(White(At(100, y))) << y << " " << std::hex << At(100, y);
        // The point (50, 5) lies in the upper band of the bitmap. The top byte of an ARGB value is
        // alpha, and 0 there lets the background show through.
        ARGB corner = 0;
        f.ObjImage()->GetPixel(50, 5, corner);
        EXPECT_EQ(corner >> 24, 0u);
    }
}

TEST_F(FeldObjektPaint, StretchedTheObjectFillsTheField)
{
    TFeldObjekt f(Bereich.get(), nullptr, 50, 50);
    Place(f, 100, 100);
    ASSERT_TRUE(f.SetObject(RedObject(olebytes::Dib)));
    f.SetStretch(true);
    PaintOnce(f);
    // Rows 55 and 145 lie in the bands when the object keeps its proportions; stretched, they are
    // red.
    EXPECT_TRUE(Near(At(100, 55), 255, 0, 0, 60));
    EXPECT_TRUE(Near(At(100, 145), 255, 0, 0, 60));
}

TEST_F(FeldObjektPaint, ZoomingRendersAgainAndMovingDoesNot)
{
    TFeldObjekt f(Bereich.get(), nullptr, 50, 50);
    Place(f, 100, 100);
    ASSERT_TRUE(f.SetObject(RedObject(olebytes::Wmf)));
    PaintOnce(f);
    // The address of the rendered bitmap serves as its identity: the same pointer after a move
    // means that the cached picture was used again.
    const TGPBitmap *first = f.ObjImage();
    ASSERT_NE(first, nullptr);
    f.ChangePos(30, 10, false);
    PaintOnce(f);
    EXPECT_EQ(f.ObjImage(), first);
    OutputMode = true;
    {
        TMyGraphics g(&Image, false, true);
        g.ScaleTransform(2.0f, 2.0f);
        f.Paint(g);
    }
    OutputMode = false;
    ASSERT_NE(f.ObjImage(), nullptr);
    // 100 units at a scale of 2 need 200 pixels. The height is 200 as well, although the object is
    // half as high as wide, because the bitmap covers the whole field with its bands.
    EXPECT_EQ(f.ObjImage()->GetWidth(), 200u);
    EXPECT_EQ(f.ObjImage()->GetHeight(), 200u);
}

TEST_F(FeldObjektPaint, DamagedObjectsShowTheTextAndKeepTheirBytes)
{
    const QByteArray good =
        olebytes::WithPresentation(olebytes::Presentation(olebytes::Wmf, 4000, 2000, olebytes::RedWmf()));
    // The directory's sector chain pointing at itself.
    QByteArray looping = good;
    // Copies four bytes out, since the offset need not be aligned for a direct read.
    const auto le32 = [&](const QByteArray &b, int at) {
        uint32_t v;
        std::memcpy(&v, b.constData() + at, 4);
        return v;
    };
    // In a compound file header, 0x4C holds the first FAT sector and 0x30 the first directory
    // sector. Sectors of 512 bytes follow a header of the same size, so sector n starts at 512 *
    // (n + 1), and each FAT entry takes 4 bytes. With FAT sector 0 and directory sector 1 the
    // entry is at 516. Writing the directory's own number there gives a chain without an end.
    const uint32_t fatSector = le32(looping, 0x4C);
    const uint32_t dirSector = le32(looping, 0x30);
    const int entry = int(512 * (fatSector + 1) + 4 * dirSector);
    ASSERT_LT(entry + 4, looping.size());
    std::memcpy(looping.data() + entry, &dirSector, 4);
    // A bitmap that claims far more rows than it holds.
    QByteArray tall = olebytes::RedDib();
    // The height stands at offset 8 of the bitmap header; the pixel data stays as short as before.
    const int32_t rows = 5000;
    std::memcpy(tall.data() + 8, &rows, 4);
    const QByteArray cases[] = {
        olebytes::Container(good.left(good.size() / 2)),
        olebytes::Container(looping),
        olebytes::Container(
            olebytes::WithPresentation(olebytes::Presentation(olebytes::Dib, 4000, 2000, tall))),
        olebytes::Container(QByteArray(600, '\x55')),
        olebytes::Container(olebytes::CompoundFile({{QByteArray("CONTENTS"), QByteArray(10, 'y')}})),
    };
    // The damage lies inside well-formed containers, so SetObject accepts each one and the trouble
    // first appears on painting. That must end in the red text, not an exception, and the stored
    // bytes must be written out unchanged.
    for (const QByteArray &object : cases) {
        Image.fill(Qt::white);
        TFeldObjekt f(Bereich.get(), nullptr, 20, 20);
        Place(f, 250, 100);
        ASSERT_TRUE(f.SetObject(object));
        EXPECT_NO_THROW(PaintOnce(f));
        EXPECT_TRUE(HasRed(20, 20, 270, 120));
        EXPECT_EQ(f.Object(), object);
        TMemoryStream s;
        f._WriteObject(s);
        EXPECT_EQ(s.Bytes(), object);
    }
}

// A card with one field of each of the three kinds, in the card's units (a tenth of a
// millimetre at 96 pixels per inch); with ZV_SAVE_PICTURES set it is kept in /tmp to be looked at.
TEST_F(FeldObjektPaint, ACardWithOneFieldOfEachKind)
{
    // The card of 850 by 550 units takes about 321 by 207 pixels, so it fits on this surface.
    Surface(400, 260);
    Bereich = MakeBereich(0, 0, 850, 550, 0, 0, 0, 0);
    TFeldGrafik grafik(Bereich.get(), nullptr, 20, 20);
    Place(grafik, 380, 240);
    ASSERT_TRUE(grafik.SetGrafik(mfbytes::SampleWmf()));
    TFeldObjekt objekt(Bereich.get(), nullptr, 440, 20);
    Place(objekt, 380, 240);
    ASSERT_TRUE(objekt.SetObject(RedObject(olebytes::Emf)));
    objekt.SetDoOuterFill(true);
    TFeldMengenText text(Bereich.get(), nullptr, 20, 300);
    Place(text, 800, 220);
    text.SetText(QStringLiteral("{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\qc\\f0\\fs48 Erika "
                                "Mustermann\\par}"));
    text.SetAlignmentV(StringAlignmentCenter);
    OutputMode = true;
    {
        TMyGraphics g(&Image, false, true);
        // Millimetres scaled by 0.1 make one unit a tenth of a millimetre, the same measure that
        // px() converts below.
        g.SetPageUnit(UnitMillimeter);
        g.SetPageScale(0.1f);
        for (TFeldBasis *f : std::initializer_list<TFeldBasis *>{&grafik, &objekt, &text})
            f->Paint(g);
    }
    OutputMode = false;
    if (qEnvironmentVariableIsSet("ZV_SAVE_PICTURES"))
        Image.save(QStringLiteral("/tmp/ACardWithOneFieldOfEachKind.png"));
    // Units to pixels: 96 / 254.
    const auto px = [](float units) { return int(units * 96.0f / 254.0f); };
    // Counts the pixels that are not white within the graphic field, x 7 to 150 and y 7 to 97 in
    // pixels.
    int drawn = 0;
    for (int y = px(20); y < px(260); ++y)
        for (int x = px(20); x < px(400); ++x)
            drawn += White(At(x, y)) ? 0 : 1;
    EXPECT_GT(drawn, 200);
    // The object, 4 by 2 cm fitted into 38 by 24 mm: centred, red.
    EXPECT_TRUE(Near(At(px(630), px(140)), 255, 0, 0, 60));
    // Fitted to a width of 38 mm the object is 19 mm high, leaving 2.5 mm above and below. It
    // starts at y 45 in units, so y 35 is still in the white band.
    EXPECT_TRUE(White(At(px(630), px(35))));
    bool dark = false;
    // Looks inside the text field, a little in from its edges, and stops at the first dark pixel.
    for (int y = px(320); y < px(500) && !dark; ++y)
        for (int x = px(40); x < px(800) && !dark; ++x)
            dark = qGray(At(x, y)) < 100;
    EXPECT_TRUE(dark);
}

} // namespace
