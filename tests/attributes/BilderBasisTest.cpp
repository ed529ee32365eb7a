#include "BilderBasis.h"

#include "EditState.h"
#include "Exceptions.h"
#include "Filer.h"
#include "GdiPStuff.h"
#include "PictureFiles.h"
#include "QpkStuff.h"
#include "Stream.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>

namespace {

class PictureEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        StartGdiplus();
        InitGdiPStuff();
    }
    void TearDown() override
    {
        DoneBilderBasis();
        DoneGdiPStuff();
        StopGdiplus();
    }
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new PictureEnvironment);

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text));
}

bool Near(ARGB a, ARGB b, int tolerance = 8)
{
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)) > tolerance)
            return false;
    return true;
}

ARGB PixelAt(TGPBitmap &bitmap, INT x, INT y)
{
    ARGB c = 0;
    bitmap.GetPixel(x, y, c);
    return c;
}

std::unique_ptr<TGPBitmap> TwoColours(INT w, INT h)
{
    auto bitmap = std::make_unique<TGPBitmap>(w, h, PixelFormat32bppARGB);
    for (INT y = 0; y < h; ++y)
        for (INT x = 0; x < w; ++x)
            bitmap->SetPixel(x, y, x < w / 2 ? 0xFFFF0000 : 0xFF0000FF);
    return bitmap;
}

// Extended floats as stored: 10.0, 0.25 and 0.5.
#define EXT_10 "05" "00000000000000A00240"
#define EXT_025 "05" "0000000000000080FD3F"
#define EXT_05 "05" "0000000000000080FE3F"

// Values 4 to 13 as the current record stores them: path "P/", file "a.png", full size (4),
// stripes on, stripe 2, frame on, 10.0 wide, red (TColor 255), no background fill, white.
#define MIDDLE_CURRENT "0602502F" "0605612E706E67" "0204" "09" "0202" "09" EXT_10 "03FF00" "08" "04FFFFFF00"
// The same below sub-version 13: width and colours as Integers.
#define MIDDLE_OLD "0602502F" "0605612E706E67" "0204" "09" "0202" "09" "020A" "03FF00" "08" "04FFFFFF00"
// Values 14 to 20: a crop (1, 2, 30, 40), transparent with its own key colour.
#define CROP_AND_KEY "08" "0201" "0202" "021E" "0228" "09" "08"

// A current record without a picture, with vignette values.
const char *const CurrentWithVignette =
    "0200" "09" "08" MIDDLE_CURRENT CROP_AND_KEY
    "1300FF00FF00000000" "0207"                       // key colour 0xFF00FF00, tolerance 7
    "08" "020A" "02FB" "0200" "0214" "02E2" "032C01" // not grey, shares 10 -5 0, contrast 20, brightness -30, 300
    "03C800" "0208" "0232"                           // opacity 200, mosaic, strength 50
    "09" "0202" "130000FFFF00000000" "0205" "0202"   // vignette in its own colour 0xFFFF0000, factor 5, bfVert
    "0264" "0264" EXT_025 EXT_05 EXT_025 "08";       // 100 %, 100 %, extents, own extents off

void FillCurrentValues(TBildBasis &b)
{
    b.Clear();
    b.SetPfad(QStringLiteral("P/"));
    b.SetDatei(QStringLiteral("a.png"));
    b.SetPicSize(ppFullSize);
    b.SetStreifen(true);
    b.SetStreifenNr(2);
    b.SetRahmen(true);
    b.SetRahmenFarbe(0x0000FF);
    b.SetPicFull(false);
    b.SetPicPart(TRect{1, 2, 30, 40});
    b.SetTransparent(true);
    b.SetTransAuto(false);
    b.SetTransColor(0xFF00FF00);
    b.SetTransSchwelle(7);
    b.SetAnteilRot(10);
    b.SetAnteilGruen(-5);
    b.SetKontrast(20);
    b.SetHelligkeit(-30);
    b.SetSaettigung(300);
    b.SetDeckungsgrad(200);
    b.SetBildEffekt(beMosaik);
    b.SetVignette(true);
    b.SetVignetteModus(vmFarbe);
    b.SetVerlauf(bfVert);
    b.SetVerlHorz(0.5f);
    b.SetVerlAnders(false);
}

TMemoryStream StreamOf(const QByteArray &bytes)
{
    TMemoryStream s;
    s.WriteBuffer(bytes);
    s.SetPosition(0);
    return s;
}

QByteArray Written(TBildBasis &b, bool vignette)
{
    TMemoryStream s;
    TWriter w(s);
    b._Write(w, vignette);
    return s.Bytes();
}

class BilderBasisTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        InitBilderPool();
    }
    void TearDown() override
    {
        ResetEditState();
        DoneBilderPool();
    }
    QString PngFile(const QString &name, TGPBitmap *bitmap)
    {
        TMemoryStream s;
        EXPECT_EQ(SaveBitmapAsPng(bitmap, s), Ok);
        const QString path = FDir.filePath(name);
        s.SaveToFile(path);
        return path;
    }
    QTemporaryDir FDir;
};

} // namespace

TEST_F(BilderBasisTest, CurrentRecordIsWrittenAndReadByteExactly)
{
    TBild b;
    FillCurrentValues(b);
    EXPECT_EQ(Written(b, true).toHex(), Hex(CurrentWithVignette).toHex());

    TBild back;
    TMemoryStream s = StreamOf(Hex(CurrentWithVignette));
    TReader r(s);
    back._Read(r, 32, true);
    EXPECT_EQ(s.BytesLeft(), 0);
    EXPECT_EQ(back.RahmenFarbe(), 0x0000FFu);
    EXPECT_EQ(back.TransColor(), 0xFF00FF00u);
    EXPECT_EQ(back.VignetteFarbe(), 0xFFFF0000u);
    EXPECT_FLOAT_EQ(back.VerlHorz(), 0.5f);
    EXPECT_EQ(Written(back, true), Hex(CurrentWithVignette));
}

TEST_F(BilderBasisTest, PictureInfoReadsWritesAndCopiesWithItsVignetteValues)
{
    TBildInfo info;
    FillCurrentValues(info);
    TMemoryStream out;
    TWriter w(out);
    info.Write(w);
    EXPECT_EQ(out.Bytes(), Hex(CurrentWithVignette));

    TMemoryStream s = StreamOf(Hex(CurrentWithVignette));
    TReader r(s);
    TBildInfo read(r, 32, false);
    EXPECT_EQ(s.BytesLeft(), 0);
    EXPECT_EQ(Written(read, true), Hex(CurrentWithVignette));

    TBildInfo owner(true);
    owner.SetDatei(QStringLiteral("b.png"));
    const TBildInfo copy(&owner);
    EXPECT_TRUE(copy.PicOwner());
    EXPECT_EQ(copy.GetName(), QStringLiteral("b.png"));
    const TBildInfo copyOfPooled(&read);
    EXPECT_FALSE(copyOfPooled.PicOwner());
    EXPECT_EQ(copyOfPooled.PicSize(), ppFullSize);
}

TEST_F(BilderBasisTest, PictureFillRecordHasNoVignetteValues)
{
    TBild b;
    FillCurrentValues(b);
    const QByteArray full = Hex(CurrentWithVignette);
    const QByteArray fill = Written(b, false);
    // The record ends behind the effect strength.
    EXPECT_EQ(fill, full.left(full.indexOf(Hex("03C800" "0208" "0232")) + 7));

    TBild back;
    back.SetVignette(true);
    TMemoryStream s = StreamOf(fill + Hex("09"));
    TReader r(s);
    back._Read(r, 32, false);
    EXPECT_TRUE(r.ReadBoolean()); // nothing more was taken
    EXPECT_FLOAT_EQ(back.VerlGleich(), 0.25f);
}

TEST_F(BilderBasisTest, OlderGenerationsRead)
{
    struct Case
    {
        const char *name;
        int32_t version;
        bool vignette;
        QByteArray bytes;
        std::function<void(const TBildBasis &)> check;
    };
    const Case cases[] = {
        {"sub-version 12: Integers for frame and colours, no colour settings", 12, true,
         Hex("09" "0200" MIDDLE_OLD CROP_AND_KEY "03FF00"  // key colour as TColor red
             "0208" "0232"                               // effect, strength
             "09" "0201" "03FF00" "0205" "0211" "0250" "0214"),
         [](const TBildBasis &b) {
             EXPECT_FLOAT_EQ(b.RahmenDicke(), 10.0f);
             EXPECT_EQ(b.RahmenFarbe(), 0x0000FFu);
             EXPECT_EQ(b.FuellFarbe(), 0xFFFFFFu);
             EXPECT_EQ(b.TransColor(), 0xFFFF0000u);
             EXPECT_EQ(b.TransSchwelle(), 4);
             EXPECT_EQ(b.Saettigung(), 256);
             EXPECT_EQ(b.Deckungsgrad(), 255);
             EXPECT_EQ(b.VignetteFarbe(), 0xFFFF0000u);
             EXPECT_EQ(b.Verlauf(), bfElliptic);
             EXPECT_EQ(b.Deckung(), 80);
             EXPECT_EQ(b.Transparenz(), 20);
             EXPECT_TRUE(b.VerlAnders());
         }},
        {"sub-version 9: the vignette's greys stored as colours", 9, true,
         Hex("08" MIDDLE_OLD CROP_AND_KEY "03FF00" "0200" "0232"
             "09" "0200" "03FF00" "0205" "0211" "0433333300" "0466666600"),
         [](const TBildBasis &b) {
             EXPECT_FALSE(b.InLayout());
             EXPECT_EQ(b.Deckung(), 80);
             EXPECT_EQ(b.ColDeckung(), 0x333333u);
             EXPECT_EQ(b.Transparenz(), 40);
             EXPECT_EQ(b.ColTransparenz(), 0x666666u);
         }},
        {"sub-version 2: no picture, crop, key or vignette stored", 2, true, Hex(MIDDLE_OLD),
         [](const TBildBasis &b) {
             EXPECT_FALSE(b.InLayout());
             EXPECT_TRUE(b.PicFull());
             EXPECT_FALSE(b.Transparent());
             EXPECT_TRUE(b.TransAuto());
             EXPECT_EQ(b.TransColor(), 0xFF000000u);
             EXPECT_EQ(b.BildEffekt(), beKein);
             EXPECT_EQ(b.EffektStaerke(), 50);
         }},
        {"sub-version 26: source and a reference that is not pooled", 26, false,
         Hex("0204" "09" "09" "0205" "0206" MIDDLE_CURRENT CROP_AND_KEY "13000000FF00000000" "0204"
             "08" "0200" "0200" "0200" "0200" "0200" "030001" "03FF00" "0200" "0232"),
         [](const TBildBasis &b) {
             EXPECT_EQ(b.Quelle(), bqXRM);
             EXPECT_TRUE(b.InLayout());
             EXPECT_TRUE(b.Empty());
             EXPECT_EQ(b.TransColor(), 0xFF000000u);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TBild b;
        b.SetVignette(true);
        TMemoryStream s = StreamOf(c.bytes);
        TReader r(s);
        b._Read(r, c.version, c.vignette);
        EXPECT_EQ(s.BytesLeft(), 0);
        c.check(b);
    }
}

TEST_F(BilderBasisTest, PictureBytesOfOldFilesJoinThePool)
{
    auto bitmap = TwoColours(2, 2);
    TMemoryStream png;
    ASSERT_EQ(SaveBitmapAsPng(bitmap.get(), png), Ok);
    QByteArray record = Hex("09");
    {
        TMemoryStream n;
        TWriter w(n);
        w.WriteInteger(static_cast<int32_t>(png.Size()));
        record += n.Bytes();
    }
    record += png.Bytes() + Hex(MIDDLE_OLD CROP_AND_KEY "03FF00" "0200" "0232");
    TBild b;
    TMemoryStream s = StreamOf(record);
    TReader r(s);
    b._Read(r, 12, false);
    ASSERT_FALSE(b.Empty());
    EXPECT_EQ(b.MemBild()->Bytes(), png.Bytes());
    EXPECT_EQ(b.MemBild()->RefCount(), 1);
    EXPECT_EQ(MemBilder->Count(), 1);
}

TEST_F(BilderBasisTest, DamagedPictureLengthIsAGermanReadError)
{
    TBild b;
    TMemoryStream s = StreamOf(Hex("09" "0364" "0102"));
    TReader r(s);
    try {
        b._Read(r, 19, false);
        FAIL();
    } catch (const EReadError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("beschädigt")));
    }
    EXPECT_TRUE(b.Empty());
}

TEST_F(BilderBasisTest, SamePictureInTwoObjectsIsOnePoolEntry)
{
    auto bitmap = TwoColours(4, 2);
    const QString path = PngFile("zwei.png", bitmap.get());
    {
        TBild a, b;
        EXPECT_TRUE(a.LoadFile(path));
        EXPECT_TRUE(b.LoadFile(path));
        ASSERT_EQ(a.MemBild(), b.MemBild());
        EXPECT_EQ(a.MemBild()->RefCount(), 2);
        EXPECT_EQ(a.MemImage(), b.MemImage());
        EXPECT_EQ(MemBilder->Count(), 1);
        EXPECT_FALSE(a.LoadFile(FDir.filePath("fehlt.png")));
        EXPECT_EQ(a.MemBild(), b.MemBild());
    }
    EXPECT_EQ(MemBilder->Items(0)->RefCount(), 0);
    EXPECT_EQ(MemImages->Count(), 0);
}

TEST_F(BilderBasisTest, EmbeddedForTheClipboardAndPastedBack)
{
    auto bitmap = TwoColours(2, 2);
    TBild full;
    full.LoadGpBitmap(bitmap.get());
    TBild empty;
    ClipboardEmbedPictures = true;
    const QByteArray withPicture = Written(full, true);
    const QByteArray withoutPicture = Written(empty, true);
    EXPECT_EQ(withoutPicture.mid(2, 2), Hex("0908"));

    const QByteArray bytes = full.MemBild()->Bytes();
    full.LoadBitmap(static_cast<TGPBitmap *>(nullptr));
    MemBilder->Clear();
    TBild pasted, pastedEmpty;
    {
        TMemoryStream s = StreamOf(withPicture + withoutPicture);
        TReader r(s);
        pasted._Read(r, 32, true);
        pastedEmpty._Read(r, 32, true);
    }
    ClipboardEmbedPictures = false;
    ASSERT_FALSE(pasted.Empty());
    EXPECT_EQ(pasted.MemBild()->Bytes(), bytes);
    EXPECT_TRUE(pastedEmpty.Empty());
}

TEST_F(BilderBasisTest, PlacementInTheRectangle)
{
    struct Case
    {
        const char *name;
        TPicSize mode;
        bool stripes;
        int32_t stripe;
        int32_t bw, bh;
        TGPRectF out, frame, source;
        bool landscape;
    };
    const Case cases[] = {
        {"largest fit", ppMaxSize, false, 0, 1000, 500, {0, 0, 400, 400}, {0, 100, 400, 200}, {0, 0, 1000, 500},
         true},
        {"full height crops the middle", ppFullHeight, false, 0, 1000, 500, {0, 0, 400, 400}, {0, 0, 400, 400},
         {250, 0, 500, 500}, true},
        {"full size becomes full height", ppFullSize, false, 0, 1000, 500, {0, 0, 400, 400}, {0, 0, 400, 400},
         {250, 0, 500, 500}, true},
        {"full width of a tall picture", ppFullWidth, false, 0, 500, 1000, {0, 0, 400, 400}, {0, 0, 400, 400},
         {0, 250, 500, 500}, false},
        {"stripe 2", ppMaxSize, true, 2, 1200, 400, {0, 0, 600, 400}, {0, 0, 600, 400}, {600, 0, 600, 400}, true},
        {"own size fits", ppOrgSize, false, 0, 50, 50, {0, 0, 400, 400}, {75, 75, 250, 250}, {0, 0, 50, 50}, false},
        {"own size cropped", ppOrgSize, false, 0, 100, 100, {0, 0, 300, 300}, {0, 0, 300, 300},
         {20, 20, 60, 60}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TBild b;
        b.SetPicSize(c.mode);
        b.SetStreifen(c.stripes);
        b.SetStreifenNr(c.stripe);
        const auto p = b.Place(c.bw, c.bh, c.out, raCenter, raCenter, false, true);
        EXPECT_TRUE(GpRectFEqual(p.Frame, c.frame))
            << p.Frame.X << " " << p.Frame.Y << " " << p.Frame.Width << " " << p.Frame.Height;
        EXPECT_TRUE(GpRectFEqual(p.Source, c.source))
            << p.Source.X << " " << p.Source.Y << " " << p.Source.Width << " " << p.Source.Height;
        EXPECT_EQ(p.Landscape, c.landscape);
    }
}

TEST_F(BilderBasisTest, VignetteGreysFromPercents)
{
    TBild b;
    b.SetDeckung(100);
    b.SetTransparenz(100);
    EXPECT_EQ(b.ColDeckung(), 0u);
    EXPECT_EQ(b.ColTransparenz(), 0xFFFFFFu);
    b.SetDeckung(0);
    b.SetTransparenz(0);
    EXPECT_EQ(b.ColDeckung(), 0xFFFFFFu);
    EXPECT_EQ(b.ColTransparenz(), 0u);
}

TEST_F(BilderBasisTest, PaintsThePictureItsFrameAndItsVignette)
{
    auto picture = TwoColours(2, 1);
    TBild b;
    b.Clear();
    b.LoadGpBitmap(picture.get());
    b.SetPicSize(ppFullSize);
    b.UpdateImage();

    TGPBitmap target(40, 20, PixelFormat32bppARGB);
    {
        TMyGraphics g(&target);
        g.Clear(0xFF00FF00);
        b.Paint(&g, TGPRectF{0, 0, 40, 20}, false, false);
    }
    EXPECT_TRUE(Near(PixelAt(target, 8, 10), 0xFFFF0000));
    EXPECT_TRUE(Near(PixelAt(target, 32, 10), 0xFF0000FF));
    EXPECT_TRUE(GpRectFEqual(b.PicFrame(), TGPRectF{0, 0, 40, 20}));

    // A picture of the target's size, so that the vignette has room to fade.
    auto large = TwoColours(40, 20);
    b.LoadGpBitmap(large.get());
    b.SetRahmen(true);
    b.SetRahmenDicke(4);
    b.SetRahmenFarbe(0x000000);
    b.SetVignette(true);
    b.SetVignetteModus(vmWeiss);
    b.SetVerlauf(bfElliptic);
    b.CreateOutBitmap();
    {
        TMyGraphics g(&target);
        g.Clear(0xFF00FF00);
        b.Paint(&g, TGPRectF{0, 0, 40, 20}, false, false);
    }
    EXPECT_TRUE(Near(PixelAt(target, 1, 10), 0xFF000000)); // frame
    EXPECT_TRUE(Near(PixelAt(target, 18, 10), 0xFFFF0000, 40)); // centre stays opaque
    EXPECT_TRUE(Near(PixelAt(target, 5, 5), 0xFFFFFFFF, 60));   // corner shows the white behind
}

TEST_F(BilderBasisTest, MissingPictureShowsFillOrPlaceholder)
{
    TBild b;
    b.Clear();
    b.SetInLayout(false);
    b.SetFuellung(true);
    b.SetFuellFarbe(0x00FFFF); // yellow
    TGPBitmap target(20, 20, PixelFormat32bppARGB);
    {
        TMyGraphics g(&target);
        b.Paint(&g, TGPRectF{0, 0, 20, 20}, false, false);
    }
    EXPECT_TRUE(Near(PixelAt(target, 10, 10), 0xFFFFFF00));

    b.SetInLayout(true);
    TGPBitmap placeholder(60, 60, PixelFormat32bppARGB);
    {
        TMyGraphics g(&placeholder);
        g.Clear(0xFFFFFFFF);
        b.Paint(&g, TGPRectF{0, 0, 60, 60}, true, false);
    }
    // The diagonals of the placeholder cross the corners of its inner rectangle.
    EXPECT_TRUE(Near(PixelAt(placeholder, 8, 8), 0xFF808080, 30));
    ASSERT_TRUE(MissingPictureBitmap());
    EXPECT_EQ(MissingPictureBitmap()->GetWidth(), 60u);
}

// The sample pictures are told apart by their large plain areas: the landscape's sky and meadow,
// the portrait's warm background and dark blue jacket.
bool IsSky(ARGB c)
{
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return b > 180 && b > r + 60 && b > g + 20;
}

bool IsMeadow(ARGB c)
{
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return g > r + 30 && g > b + 30;
}

bool IsWarmBackground(ARGB c)
{
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return r > 210 && r > g + 15 && g > b + 20;
}

bool IsJacket(ARGB c)
{
    const int r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return b > r + 30 && b > g + 15 && r < 100;
}

TEST_F(BilderBasisTest, AnEmptyPictureInSampleModeShowsTheLandscapeOrPortraitSample)
{
    InitBilderBasis();
    ASSERT_TRUE(SamplePicture(true));
    ASSERT_TRUE(SamplePicture(false));
    EXPECT_GT(SamplePicture(true)->GetWidth(), SamplePicture(true)->GetHeight());
    EXPECT_LT(SamplePicture(false)->GetWidth(), SamplePicture(false)->GetHeight());

    TBild b;
    b.Clear();
    b.SetInLayout(true);
    b.SetFuellung(true);
    b.SetFuellFarbe(0x000000);
    SamplePictureMode = true;
    // Wide, tall and wide again: each paint picks its sample anew.
    for (const bool wide : {true, false, true}) {
        SCOPED_TRACE(wide);
        const INT w = wide ? 120 : 64, h = wide ? 80 : 84;
        TGPBitmap target(w, h, PixelFormat32bppARGB);
        {
            TMyGraphics g(&target);
            g.Clear(0xFFFFFFFF);
            b.Paint(&g, TGPRectF{0, 0, static_cast<REAL>(w), static_cast<REAL>(h)}, false, false);
        }
        const ARGB top = PixelAt(target, 4, 3);
        const ARGB bottom = PixelAt(target, w / 2, h - 3);
        EXPECT_TRUE(wide ? IsSky(top) : IsWarmBackground(top)) << std::hex << top;
        EXPECT_TRUE(wide ? IsMeadow(bottom) : IsJacket(bottom)) << std::hex << bottom;
    }
    SamplePictureMode = false;
    DoneBilderBasis();
    EXPECT_FALSE(SamplePicture(true));
}

// A picture file of a registered class loads through it and is kept as the decoded picture, so
// that the layout reads again where nothing decodes the file's own bytes.
TEST_F(BilderBasisTest, APictureFileOfARegisteredClassLoadsThroughIt)
{
    InitQpkStuff();
    auto picture = TwoColours(4, 2);
    TQPKImage qpk;
    qpk.Assign(picture.get());
    const QString path = FDir.filePath(QStringLiteral("logo.qpk"));
    qpk.SaveToFile(path);
    const auto expectPicture = [](TBild &b) {
        ASSERT_FALSE(b.Empty());
        EXPECT_EQ(b.MemBild()->Bytes().left(4), Hex("89504E47"));
        auto decoded = b.MemBild()->CreateBitmap();
        ASSERT_TRUE(decoded);
        EXPECT_TRUE(Near(PixelAt(*decoded, 0, 0), 0xFFFF0000));
        EXPECT_TRUE(Near(PixelAt(*decoded, 3, 1), 0xFF0000FF));
    };
    TBild direct;
    ASSERT_TRUE(direct.LoadFromFile(path));
    EXPECT_EQ(direct.PicPart(), (TRect{0, 0, 4, 2}));
    expectPicture(direct);
    // As the picture dialog leaves a chosen file: named, then loaded by its name.
    TBild named;
    named.SetPfad(FDir.path() + QLatin1Char('/'));
    named.SetDatei(QStringLiteral("logo.qpk"));
    named.SetQuelle(bqDatei);
    named.LoadBitmap(false);
    expectPicture(named);

    DoneQpkStuff();
    TBild without;
    EXPECT_FALSE(without.LoadFromFile(path));
}

TEST_F(BilderBasisTest, AssignSharesThePictureAndClearReleasesIt)
{
    auto picture = TwoColours(2, 2);
    TBild a;
    a.LoadGpBitmap(picture.get());
    a.SetGraustufen(true);
    a.UpdateImage();
    a.SetDatei(QStringLiteral("x.png"));
    a.SetInLayout(false);
    TBild b;
    b.Assign(a);
    EXPECT_EQ(b.MemBild(), a.MemBild());
    EXPECT_EQ(a.MemBild()->RefCount(), 2);
    EXPECT_TRUE(b.Graustufen());
    EXPECT_EQ(b.Datei(), QStringLiteral("x.png"));
    EXPECT_TRUE(b.InLayout());
    EXPECT_EQ(b.MemImage(), a.MemImage());

    b.SetBildEffekt(beEmboss);
    b.Clear();
    EXPECT_TRUE(b.Empty());
    EXPECT_EQ(a.MemBild()->RefCount(), 1);
    EXPECT_EQ(b.BildEffekt(), beEmboss);
    EXPECT_EQ(b.Deckung(), 100);
    EXPECT_FLOAT_EQ(b.RahmenDicke(), 10.0f);
    EXPECT_EQ(b.FuellFarbe(), 0xFFFFFFu);
}

TEST_F(BilderBasisTest, FileNamesAreShortenedAgainstThePictureFolder)
{
    auto picture = TwoColours(2, 2);
    const QString path = PngFile("bild.png", picture.get());
    BilderPfad = FDir.path() + QLatin1Char('/');
    TBild b;
    ASSERT_TRUE(b.LoadFromFile(path));
    EXPECT_TRUE(b.Pfad().isEmpty());
    EXPECT_EQ(b.Datei(), QStringLiteral("bild.png"));
    EXPECT_EQ(b.FullName(), path);
    EXPECT_EQ(b.PicPart(), (TRect{0, 0, 2, 2}));
    EXPECT_EQ(b.MemBild()->Bytes().left(4), Hex("89504E47"));
}

TEST_F(BilderBasisTest, RenderingsDroppedWhileAnotherThreadPaints)
{
    int argc = 1;
    char name[] = "BilderBasisTest";
    char *argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);

    auto picture = TwoColours(64, 32);
    TBild b;
    b.Clear();
    b.LoadGpBitmap(picture.get());
    b.SetVignette(true);
    std::atomic<bool> done{false};
    std::thread zoom([&] {
        TGPBitmap target(32, 16, PixelFormat32bppARGB);
        TMyGraphics g(&target);
        for (int i = 0; i < 40; ++i)
            b.Paint(&g, TGPRectF{0, 0, 32, 16}, false, false);
        DoneThreadGdiPStuff();
        done = true;
    });
    while (!done) {
        b.CreateOutBitmap();
        b.FreeImages();
        QCoreApplication::processEvents();
    }
    zoom.join();
    QCoreApplication::processEvents();
    EXPECT_TRUE(b.GetOutBitmap());
}

// A layout from outside names folders of the computer it was made on: its linked pictures are
// looked up by their bare name in the user's picture folder, and ".." leads nowhere.
TEST_F(BilderBasisTest, ALayoutFromOutsideFindsLinkedPicturesByNameInThePictureFolder)
{
    ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("Bilder")));
    ASSERT_TRUE(QDir(FDir.path()).mkpath(QStringLiteral("fremd")));
    TGPBitmap blue(2, 2, PixelFormat32bppARGB);
    TGPBitmap red(2, 2, PixelFormat32bppARGB);
    for (INT y = 0; y < 2; ++y)
        for (INT x = 0; x < 2; ++x) {
            blue.SetPixel(x, y, 0xFF0000FF);
            red.SetPixel(x, y, 0xFFFF0000);
        }
    PngFile(QStringLiteral("Bilder/logo.png"), &blue);
    PngFile(QStringLiteral("fremd/logo.png"), &red);
    BilderPfad = FDir.filePath(QStringLiteral("Bilder/"));
    const QString fremd = FDir.filePath(QStringLiteral("fremd/"));
    struct Case
    {
        QString Pfad, Datei;
        bool ByName;
        QString ReadPfad, ReadDatei;
        ARGB Colour; // 0: no picture
    };
    const Case cases[] = {
        {fremd, QStringLiteral("logo.png"), true, QString(), QStringLiteral("logo.png"), 0xFF0000FF},
        {QString(), QStringLiteral("../fremd/logo.png"), true, QString(), QStringLiteral("logo.png"), 0xFF0000FF},
        {fremd, QStringLiteral("x\\logo.png"), true, QString(), QStringLiteral("logo.png"), 0xFF0000FF},
        {fremd, QStringLiteral(".."), true, QString(), QString(), 0},
        {fremd, QStringLiteral("logo.png"), false, fremd, QStringLiteral("logo.png"), 0xFFFF0000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Datei.toStdString());
        TBild b;
        b.Clear();
        b.SetInLayout(false);
        b.SetPfad(c.Pfad);
        b.SetDatei(c.Datei);
        TMemoryStream s = StreamOf(Written(b, true));
        LinkedFilesByName = c.ByName;
        TBild back;
        TReader r(s);
        back._Read(r, 32, true);
        LinkedFilesByName = false;
        EXPECT_EQ(back.Pfad(), c.ReadPfad);
        EXPECT_EQ(back.Datei(), c.ReadDatei);
        const auto image = back.GetOrgImage();
        if (c.Colour == 0) {
            EXPECT_TRUE(back.Empty());
            continue;
        }
        ASSERT_TRUE(image);
        EXPECT_TRUE(Near(PixelAt(*image, 1, 1), c.Colour));
    }
}

TEST(LinkedFileNames, OnlyTheLastPartOfANameIsKept)
{
    const std::pair<const char *, const char *> cases[] = {
        {"logo.png", "logo.png"}, {"/etc/x.png", "x.png"}, {"a\\b\\c.jpg", "c.jpg"},
        {"..", ""},                {"a/..", ""},           {"./", ""},
        {".", ""},                 {"", ""},               {"..x.png", "..x.png"},
    };
    for (const auto &[in, out] : cases)
        EXPECT_EQ(LinkedFileName(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}
