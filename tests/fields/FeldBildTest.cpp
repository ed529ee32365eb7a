#include "FeldBild.h"

#include "Exceptions.h"
#include "FieldsTestSupport.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FieldsEnvironment);

#define PIC_ID "04 03 FF 00 00 "
#define EXT_10 "05 00 00 00 00 00 00 00 A0 02 40 "
#define EXT_025 "05 00 00 00 00 00 00 00 80 FD 3F "
#define EXT_05 "05 00 00 00 00 00 00 00 80 FE 3F "
// Path "P/", file "a.png", full size, stripes on, stripe 2, frame on 10 wide red, no fill, white;
// below sub-version 13 the frame width and colours are Integers.
#define MIDDLE_OLD "06 02 50 2F 06 05 61 2E 70 6E 67 02 04 09 02 02 09 02 0A 03 FF 00 08 04 FF FF FF 00 "
#define MIDDLE_13 "06 02 50 2F 06 05 61 2E 70 6E 67 02 04 09 02 02 09 " EXT_10 "03 FF 00 08 04 FF FF FF 00 "
// A crop (1, 2, 30, 40), transparent with its own key colour.
#define CROP "08 02 01 02 02 02 1E 02 28 09 08 "
// The picture records, kept in the layout without a picture: sub-version 12 (the picture as a
// byte count of 0, key colour as TColor, no colour settings), 13 (colour settings, no opacity)
// and 21 (a pool reference, key colour with tolerance, opacity and the vignette's extents).
#define PICTURE_12                                                                                           \
    "09 02 00 " MIDDLE_OLD CROP "03 FF 00 02 08 02 32 09 02 01 03 FF 00 02 05 02 11 02 50 02 14 "
#define PICTURE_13                                                                                           \
    "09 02 00 " MIDDLE_13 CROP "03 FF 00 08 02 00 02 00 02 00 02 00 02 00 03 00 01 02 00 02 32 "             \
    "09 02 01 03 FF 00 02 05 02 11 02 50 02 14 "
#define PICTURE_21                                                                                           \
    "09 08 " MIDDLE_13 CROP "13 00 FF 00 FF 00 00 00 00 02 07 08 02 00 02 00 02 00 02 00 02 00 03 00 01 "    \
    "03 FF 00 02 00 02 32 09 02 01 03 FF 00 02 05 02 11 02 50 02 14 " EXT_025 EXT_05 EXT_025 "08 "

// A picture of W by H pixels, left half red, right half blue, saved as a PNG file.
QString PictureFile(const QTemporaryDir &Dir, int W, int H)
{
    QImage image(W, H, QImage::Format_ARGB32);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            image.setPixel(x, y, x < W / 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    const QString path = Dir.filePath(QStringLiteral("bild.png"));
    EXPECT_TRUE(image.save(path));
    return path;
}

class FeldBildRecord : public ::testing::Test
{
protected:
    void SetUp() override { ResetEditState(); }
};

TEST_F(FeldBildRecord, OlderGenerationsStopAtTheirEndWithTheirAlignments)
{
    struct Case
    {
        int32_t SubVersion;
        QByteArray Bytes;
        TRectAlign H, V;
        bool AlignPic;
    };
    const Case cases[] = {
        {12, Hex(BASE_12 PICTURE_12), raCenter, raCenter, true},
        {13, Hex(BASE_13 PICTURE_13 "02 00 02 02"), raNear, raFar, false},
        {21, Hex(BASE_21 PICTURE_21 "02 00 02 02"), raNear, raFar, false},
        {22, Hex(BASE_21 PICTURE_21 "02 02 02 00 09"), raFar, raNear, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.SubVersion);
        // As the field list makes it; from sub-version 13 on the record's values replace others.
        TFeldBild f(nullptr, nullptr, 0, 0);
        if (c.SubVersion >= 13) {
            f.SetHAlign(raCenter);
            f.SetVAlign(raCenter);
            f.SetAlignPic(!c.AlignPic);
        }
        EXPECT_EQ(ReadRecord(f, c.Bytes, c.SubVersion), 0);
        EXPECT_EQ(f.HAlign(), c.H);
        EXPECT_EQ(f.VAlign(), c.V);
        EXPECT_EQ(f.AlignPic(), c.AlignPic);
        EXPECT_EQ(f.BildInfo()->GetName(), QStringLiteral("a.png"));
        EXPECT_EQ(f.BildInfo()->PicSize(), ppFullSize);
        EXPECT_FLOAT_EQ(f.Width(), 200.0f);
        EXPECT_FALSE(f.HasImage());
    }
}

TEST_F(FeldBildRecord, CurrentRecordIsByteExactAndReadsBackEqual)
{
    TFeldBild f(nullptr, nullptr, 0, 0);
    ASSERT_EQ(ReadRecord(f, Hex(BASE_21 PICTURE_21 "02 02 02 00 09"), 22), 0);
    f.SetID(7);
    const QByteArray written = Written(f);
    const QByteArray picture = WrittenBy([&](TWriter &w) { f.BildInfo()->Write(w); });
    EXPECT_EQ(written.toHex(' '), (Hex(PIC_ID BASE_32) + picture + Hex("02 02 02 00 09")).toHex(' '));
    TFeldBild back(nullptr, nullptr, 0, 0);
    ASSERT_EQ(ReadRecord(back, written.mid(5), 32), 0);
    EXPECT_EQ(Written(back), written);
}

TEST_F(FeldBildRecord, AnAlignmentOutOfRangeIsAReadError)
{
    TFeldBild f(nullptr, nullptr, 0, 0);
    EXPECT_THROW(ReadRecord(f, Hex(BASE_21 PICTURE_21 "02 03 02 00 09"), 22), EReadError);
}

// ---- Placement and painting, one pixel per layout unit ----

class FeldBildPaint : public FieldPaintTest
{
protected:
    void SetUp() override
    {
        FieldPaintTest::SetUp();
        ASSERT_TRUE(Dir.isValid());
        File = PictureFile(Dir, 200, 100);
        // An area 100 in from the surface's edges with no margins.
        Surface(800, 400);
        Bereich = MakeBereich(100, 50, 600, 300, 0, 0, 0, 0);
    }
    // A 40 mm wide, 10 mm high field at (200, 100) showing the picture centred, 200 by 100.
    std::unique_ptr<TFeldBild> Wide()
    {
        auto f = std::make_unique<TFeldBild>(File, Bereich.get(), nullptr, 200, 100);
        f->BildInfo()->SetPicSize(ppMaxSize);
        Place(*f, 400, 100);
        f->UpdatePicRect(f->OrgRect());
        return f;
    }

    QTemporaryDir Dir;
    QString File;
};

TEST_F(FeldBildPaint, AFieldFromAFileIsNotNewAndNamesItsPicture)
{
    auto f = Wide();
    TFeldBild fresh(File, Bereich.get(), nullptr, 200, 100);
    EXPECT_FALSE(fresh.IstNeu());
    EXPECT_TRUE(fresh.HasImage());
    EXPECT_EQ(fresh.GetText(0, false), QStringLiteral("bild.png"));
    TFeldBild empty(Bereich.get(), nullptr, 200, 100);
    EXPECT_TRUE(empty.IstNeu());
    EXPECT_FALSE(empty.HasImage());
    EXPECT_EQ(fresh.FeldType(), ftBild);
}

// A clone (as an undo step or the zoom thread takes one), a copy (duplicate) and a field read
// from a record share the rendering of their picture: none makes the others decode it again.
TEST_F(FeldBildPaint, ClonesAndCopiesShareThePicturesRendering)
{
    auto f = Wide();
    const std::shared_ptr<TGPBitmap> shown = f->BildInfo()->OutBitmap();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->GetWidth(), 200u);
    const std::unique_ptr<TFeldBild> clone = TFeldBild::CreateClone(f.get());
    const std::unique_ptr<TFeldBild> copy = TFeldBild::CreateCopy(f.get(), 10, 10);
    EXPECT_EQ(f->BildInfo()->OutBitmap(), shown);
    EXPECT_EQ(clone->BildInfo()->OutBitmap(), shown);
    EXPECT_EQ(copy->BildInfo()->OutBitmap(), shown);
    EXPECT_EQ(copy->PicRect().Width, f->PicRect().Width);
    // So does a field of the same picture read from a record, as a layout is opened.
    TFeldBild read(nullptr, nullptr, 0, 0);
    ASSERT_EQ(ReadRecord(read, Written(*f).mid(5), 32), 0);
    EXPECT_EQ(f->BildInfo()->OutBitmap(), shown);
    EXPECT_EQ(read.BildInfo()->OutBitmap(), shown);
}

TEST_F(FeldBildPaint, ThePictureIsCentredAndAlignmentWorksOnIt)
{
    auto f = Wide();
    const TGPRectF r = f->PicRect();
    EXPECT_FLOAT_EQ(r.X, 300.0f);
    EXPECT_FLOAT_EQ(r.Width, 200.0f);
    EXPECT_FLOAT_EQ(f->AlignLeft(), 300.0f);
    EXPECT_FLOAT_EQ(f->AlignRight(), 500.0f);
    EXPECT_FLOAT_EQ(f->AlignCenterH(), 400.0f);
    // The picture, not the field, goes to the left edge given.
    f->SetAlignLeft(120.0f);
    EXPECT_FLOAT_EQ(f->PicRect().X, 120.0f);
    EXPECT_FLOAT_EQ(f->OrgRect().X, 20.0f);
    f->SetAlignRight(690.0f);
    EXPECT_FLOAT_EQ(f->PicRect().X + f->PicRect().Width, 690.0f);
    PaintOnce(*f);
    EXPECT_TRUE(Near(At(500, 150), 255, 0, 0));
    EXPECT_TRUE(Near(At(680, 150), 0, 0, 255));
    EXPECT_TRUE(White(At(480, 150)));
    // Without the picture's rectangle the field's edges count.
    f->SetAlignPic(false);
    EXPECT_FLOAT_EQ(f->AlignLeft(), f->OrgRect().X);
}

TEST_F(FeldBildPaint, AnchoringWithShiftPutsThePictureAtTheAreasEdge)
{
    struct Case
    {
        void (TFeldBasis::*Anchor)(bool);
        TRectAlign H;
        float PicX;
    };
    const Case cases[] = {
        {&TFeldBasis::MoveLeft, raNear, 100.0f},
        {&TFeldBasis::MoveHCenter, raCenter, 300.0f},
        {&TFeldBasis::MoveRight, raFar, 500.0f},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.H));
        auto f = Wide();
        f->SetHAlign(c.H == raNear ? raFar : raNear);
        ((*f).*c.Anchor)(true);
        EXPECT_EQ(f->HAlign(), c.H);
        EXPECT_FLOAT_EQ(f->PicRect().X, c.PicX);
    }
    auto f = Wide();
    f->MoveBottom(true);
    EXPECT_EQ(f->VAlign(), raFar);
    EXPECT_FLOAT_EQ(f->PicRect().Y + f->PicRect().Height, 350.0f);
}

TEST_F(FeldBildPaint, TheOutlineViewNamesThePicture)
{
    auto f = Wide();
    EXPECT_EQ(f->OutlineText(), QStringLiteral("<Bild: bild.png>"));
    OutlineView = true;
    {
        TMyGraphics g(&Image, false, true);
        f->Paint(g);
    }
    // Grey placeholder with dark text instead of the picture.
    EXPECT_FALSE(Near(At(210, 110), 255, 0, 0, 60));
    int ink = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 200; x < 600; ++x)
            ink += qGray(At(x, y)) < 128;
    EXPECT_GT(ink, 50);
}

TEST_F(FeldBildPaint, ADropShadowLiesBesideThePictureFrame)
{
    auto f = Wide();
    f->Schatten()->SetSchattenArt(saSchatten);
    f->Schatten()->SetHarterSchatten(true);
    f->Schatten()->SetSchattenFarbe(0xFF000000);
    f->Schatten()->SetBreite(20);
    PaintOnce(*f);
    // The picture from x 300 to 500, y 100 to 200; the shadow 20 to the right and below it.
    EXPECT_TRUE(Near(At(510, 150), 0, 0, 0));
    EXPECT_TRUE(Near(At(400, 210), 0, 0, 0));
    EXPECT_TRUE(White(At(530, 150)));
    // Not beside the field rectangle, which ends at x 600.
    EXPECT_TRUE(White(At(610, 150)));
    EXPECT_TRUE(White(At(560, 210)));
}

TEST_F(FeldBildPaint, TheOutlineOfThePictureIsADashedGreenOverlayLine)
{
    auto f = Wide();
    f->SetSelected(true);
    EditOverlay().Clear();
    f->DrawFocusRect(false);
    int outlines = 0;
    for (const TOverlayEntry &e : EditOverlay().Entries())
        if (e.Owner == f.get() && e.Kind == TOverlayEntry::okPicOutline) {
            ++outlines;
            // Closed to five points around the picture, 300 to 500 across.
            ASSERT_EQ(e.Points.size(), 5u);
            EXPECT_FLOAT_EQ(e.Points[0].X, 300.0f);
            EXPECT_FLOAT_EQ(e.Points[1].X, 500.0f);
            EXPECT_FLOAT_EQ(e.Points[4].X, e.Points[0].X);
            EXPECT_FLOAT_EQ(e.Points[4].Y, e.Points[0].Y);
        }
    EXPECT_EQ(outlines, 1);

    QImage image(800, 400, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter p(&image);
        EditOverlay().Paint(p);
    }
    // Along the picture's left edge, where no other outline runs (outlines mix not-XOR where
    // they cross): green dashes, each several pixels long, with gaps between.
    const int x = static_cast<int>(f->PicRect().X);
    int green = 0, run = 0, longest = 0;
    for (int y = 110; y < 190; ++y) {
        const QRgb c = image.pixel(x, y);
        const bool g = qGreen(c) > 100 && qRed(c) < 60 && qBlue(c) < 60;
        green += g ? 1 : 0;
        run = g ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    EXPECT_GE(longest, 3);
    EXPECT_GT(green, 40);
    EXPECT_LT(green, 76);

    f->DrawFocusRect(false);
    EXPECT_TRUE(EditOverlay().Entries().empty());
}

// A field without a picture has no picture rectangle: sizing it through the alignment sets only
// the side given, and nothing that is not a number reaches the field or its record.
TEST_F(FeldBildPaint, SizingAFieldWithoutAPictureSetsOnlyTheSideGiven)
{
    for (TPicSize mode : {ppFullHeight, ppFullWidth, ppMaxSize, ppFullSize}) {
        SCOPED_TRACE(int(mode));
        TFeldBild f(Bereich.get(), nullptr, 200, 100);
        Place(f, 400, 100);
        f.BildInfo()->SetPicSize(mode);
        f.UpdatePicRect(f.OrgRect());
        EXPECT_FLOAT_EQ(f.PicRect().Width, 0.0f);
        f.SetAlignWidth(300);
        EXPECT_FLOAT_EQ(f.Width(), 300.0f);
        EXPECT_FLOAT_EQ(f.Height(), 100.0f);
        f.SetAlignHeight(80);
        EXPECT_FLOAT_EQ(f.Width(), 300.0f);
        EXPECT_FLOAT_EQ(f.Height(), 80.0f);
        f.SetAlignLeft(150);
        f.SetAlignCenterV(200);
        for (float v : {f.PosX(), f.PosY(), f.Width(), f.Height(), f.AlignLeft(), f.AlignTop()})
            EXPECT_TRUE(std::isfinite(v));
        PaintOnce(f);
        TFeldBild back(nullptr, nullptr, 0, 0);
        EXPECT_EQ(ReadRecord(back, Written(f).mid(5), 32), 0);
        EXPECT_FLOAT_EQ(back.Width(), 300.0f);
    }
}

TEST_F(FeldBildPaint, SizingAPictureByItsWidthKeepsItsAspect)
{
    auto f = Wide();
    f->BildInfo()->SetPicSize(ppFullHeight);
    f->UpdatePicRect(f->OrgRect());
    f->SetAlignWidth(300);
    EXPECT_FLOAT_EQ(f->Width(), 300.0f);
    EXPECT_FLOAT_EQ(f->Height(), 150.0f);
}

} // namespace
