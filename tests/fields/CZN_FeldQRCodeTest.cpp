#include "CZN_FeldQRCode.h"

#include "BarcodeDecode.h"
#include "FieldsTestSupport.h"

#include "BilderBasis.h"
#include "CZN_Daten.h"
#include "CZN_VCardInfos.h"
#include "FontInfo.h"
#include "GdiPStuff.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new FieldsEnvironment);

#define QR_ID "04 15 FF 00 00 "
#define EXT_10 "05 00 00 00 00 00 00 00 A0 02 40 "
#define EXT_25 "05 00 00 00 00 00 00 00 C8 03 40 "
#define EXT_025 "05 00 00 00 00 00 00 00 80 FD 3F "
#define EXT_05 "05 00 00 00 00 00 00 00 80 FE 3F "
#define EXT_1 "05 00 00 00 00 00 00 00 80 FF 3F "
#define EXT_15 "05 00 00 00 00 00 00 00 C0 FF 3F "
#define EXT_MINUS_1 "05 00 00 00 00 00 00 00 80 FF BF "
#define EXT_MINUS_5 "05 00 00 00 00 00 00 00 A0 01 C0 "
#define EXT_NAN "05 00 00 00 00 00 00 00 C0 FF 7F "
#define EXT_INF "05 00 00 00 00 00 00 00 80 FF 7F "

// The field's own values behind the text record, one entry per stored value, the logo's record
// in between from the picture's writer: the address "https://zovan.de" typed, the company's street
// left out of the vCard, 2.5 mm across and 1 mm down, modules 0xFF102030 on white, right and top,
// level M chosen, 25 modules, the logo shown at half the area on a border of one module that
// follows its outline.
struct TOwnRecord
{
    std::vector<QByteArray> Before{
        Hex("02 00"),
        Hex("06 10 68 74 74 70 73 3A 2F 2F 7A 6F 76 61 6E 2E 64 65"),
        Hex("09 06 03 46 53 74 12 00 00 00 00 08 08"),
        Hex(EXT_25),
        Hex(EXT_10),
        Hex("13 30 20 10 FF 00 00 00 00"),
        Hex("13 FF FF FF FF 00 00 00 00"),
        Hex("02 02"),
        Hex("02 00"),
        Hex("02 02"),
        Hex("02 02"),
    };
    std::vector<QByteArray> After{Hex("09"), Hex(EXT_05), Hex(EXT_1), Hex("09")};

    QByteArray Bytes(const QByteArray &Logo) const
    {
        QByteArray Out;
        for (const QByteArray &B : Before)
            Out += B;
        Out += Logo;
        for (const QByteArray &B : After)
            Out += B;
        return Out;
    }
};

QByteArray EmptyLogoRecord()
{
    TBildInfo Logo(false);
    return WrittenBy([&](TWriter &w) { Logo.Write(w); });
}

QByteArray TextRecord(const TFeldQRCode &f)
{
    return WrittenBy([&](TWriter &w) { f.TFeldTextBasis::_Write(w); });
}

void SelectPerson(const QString &Nachname)
{
    for (int32_t i = 0; i < AktFirma->fiPersonen.Count(); ++i)
        if (AktFirma->fiPersonen.Items(i)->piNachname == Nachname)
            AktPerson = AktFirma->fiPersonen.Items(i);
}

// A loaded data source: a company with its web addresses and two persons, the first current.
void LoadData()
{
    AktFirma = NewFirmenInfo();
    AktFirma->fiName = QStringLiteral("Zovan Grüße GmbH");
    AktFirma->fiStrasse = QStringLiteral("Außenring 7");
    AktFirma->fiPLZ = QStringLiteral("50667");
    AktFirma->fiOrt = QStringLiteral("Köln");
    AktFirma->fiLand = QStringLiteral("D");
    AktFirma->fiInternetAdr = QStringLiteral("www.zovan.de");
    AktFirma->fiFacebook = QStringLiteral("HTTP://facebook.com/zovan");
    AktFirma->fiGoogle = QStringLiteral("https://g.page/zovan");
    AktFirma->fiXing = QStringLiteral("ftp://xing.de/zovan");
    for (const char *Name : {"Müller", "Özdemir"}) {
        auto Person = std::make_unique<TPersonInfo>();
        Person->piNachname = QString::fromUtf8(Name);
        Person->piVorname = QStringLiteral("Jürgen");
        Person->piPrivOrt = QStringLiteral("Düsseldorf");
        Person->piPrivStrasse = QStringLiteral("Königsallee 1");
        AktFirma->fiPersonen.Add(Person.release());
    }
    SelectPerson(QStringLiteral("Müller"));
}

QImage SolidLogo(int W, int H, QRgb Colour)
{
    QImage Image(W, H, QImage::Format_ARGB32);
    Image.fill(Colour);
    return Image;
}

// A red disc on a transparent ground.
QImage DiscLogo(int Side)
{
    QImage Image(Side, Side, QImage::Format_ARGB32);
    Image.fill(Qt::transparent);
    QPainter P(&Image);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(220, 0, 0));
    P.drawEllipse(QRectF(0, 0, Side, Side));
    return Image;
}

bool Dark(QRgb c)
{
    return qGray(c) < 100;
}

bool Green(QRgb c)
{
    return Near(c, 0, 200, 0, 30);
}

class FeldQRCodeTest : public FieldPaintTest
{
protected:
    void SetUp() override
    {
        FieldPaintTest::SetUp();
        LoadData();
    }
    void TearDown() override
    {
        FreeFirmenInfo(AktFirma);
        FieldPaintTest::TearDown();
    }
    std::unique_ptr<TFeldQRCode> NewField(float X, float Y, float W, float H, TQRInhalt Inhalt,
                                          const QString &URL = QString())
    {
        auto f = std::make_unique<TFeldQRCode>(Bereich.get(), nullptr, X, Y);
        f->SetInhalt(Inhalt);
        f->SetURL(URL);
        Place(*f, W, H);
        return f;
    }
    // The square of a field at one pixel per unit cut out with a white margin, for decoding.
    QImage SymbolOf(const TFeldQRCode &f, int Margin = 20) const
    {
        return Image.copy(static_cast<int>(f.WinRect().X) - Margin, static_cast<int>(f.WinRect().Y) - Margin,
                          static_cast<int>(f.WinRect().Width) + 2 * Margin,
                          static_cast<int>(f.WinRect().Height) + 2 * Margin);
    }
};

} // namespace

// ---- Record ----

TEST_F(FeldQRCodeTest, RecordReadsAndWritesBackByteExactly)
{
    TFeldQRCode f(nullptr, nullptr, 0, 0);
    f.SetID(7);
    const QByteArray Text = TextRecord(f);
    const QByteArray Own = TOwnRecord{}.Bytes(EmptyLogoRecord());
    TFeldQRCode g(nullptr, nullptr, 0, 0);
    ASSERT_EQ(ReadRecord(g, Text + Own, 32), 0);
    EXPECT_EQ(g.Inhalt(), qriURL);
    EXPECT_EQ(g.URL(), QStringLiteral("https://zovan.de"));
    EXPECT_FALSE(g.VCardInfos()->Info_FStrasse()->Verwenden());
    EXPECT_FLOAT_EQ(g.HorzAbstand(), 25.0f);
    EXPECT_FLOAT_EQ(g.VertAbstand(), 10.0f);
    EXPECT_EQ(g.BarColor(), 0xFF102030u);
    EXPECT_EQ(g.BackColor(), 0xFFFFFFFFu);
    EXPECT_EQ(g.HAlign(), TZintHAlign::haRight);
    EXPECT_EQ(g.VAlign(), TZintVAlign::vaTop);
    EXPECT_EQ(g.QRKorrektur(), qreLevelM);
    EXPECT_EQ(g.QRGroesse(), qrs25);
    EXPECT_TRUE(g.LogoDraw());
    EXPECT_FLOAT_EQ(g.LogoSize(), 0.5f);
    EXPECT_FLOAT_EQ(g.LogoBorder(), 1.0f);
    EXPECT_TRUE(g.LogoContur());
    EXPECT_EQ(g.EncodeCount(), 0);
    EXPECT_EQ(g.FeldType(), ft2DBarcode);
    EXPECT_EQ(g.GetTypName(), QStringLiteral("QR-Code"));
    EXPECT_EQ(Written(g).toHex(' '), (Hex(QR_ID) + Text + Own).toHex(' '));

    // Clones and copies keep every value and start without an encoding of their own.
    const auto Clone = TFeldQRCode::CreateClone(&g);
    EXPECT_EQ(Written(*Clone), Written(g));
    const auto Copy = TFeldQRCode::CreateCopy(&g, 5, 5);
    EXPECT_EQ(Copy->ID(), 0);
    EXPECT_EQ(Copy->LogoBorder(), 1.0f);
    EXPECT_EQ(Copy->URL(), g.URL());
}

TEST_F(FeldQRCodeTest, ValuesOutOfRangeFallBackToTheDefaults)
{
    TFeldQRCode f(nullptr, nullptr, 0, 0);
    const QByteArray Text = TextRecord(f);
    struct Case
    {
        const char *Name;
        bool InAfter;
        size_t Index;
        const char *Bytes;
        std::function<bool(const TFeldQRCode &)> Holds;
    };
    const Case Cases[] = {
        {"content kind 6", false, 0, "02 06", [](auto &g) { return g.Inhalt() == qriWebsite; }},
        {"content kind -1", false, 0, "02 FF", [](auto &g) { return g.Inhalt() == qriWebsite; }},
        {"across NaN", false, 3, EXT_NAN, [](auto &g) { return g.HorzAbstand() == 10.0f; }},
        {"across infinite", false, 3, EXT_INF, [](auto &g) { return g.HorzAbstand() == 10.0f; }},
        {"down negative", false, 4, EXT_MINUS_5, [](auto &g) { return g.VertAbstand() == 10.0f; }},
        {"alignment across 3", false, 7, "02 03",
         [](auto &g) { return g.HAlign() == TZintHAlign::haCenter; }},
        {"alignment down 7", false, 8, "02 07", [](auto &g) { return g.VAlign() == TZintVAlign::vaCenter; }},
        {"correction 5", false, 9, "02 05", [](auto &g) { return g.QRKorrektur() == qreAuto; }},
        {"version 41", false, 10, "02 29", [](auto &g) { return g.QRGroesse() == qrsAuto; }},
        {"version 40 stays", false, 10, "02 28", [](auto &g) { return g.QRGroesse() == qrs177; }},
        {"logo size 1.5", true, 1, EXT_15, [](auto &g) { return g.LogoSize() == 0.25f; }},
        {"logo size NaN", true, 1, EXT_NAN, [](auto &g) { return g.LogoSize() == 0.25f; }},
        {"logo size 1 stays", true, 1, EXT_1, [](auto &g) { return g.LogoSize() == 1.0f; }},
        {"logo border -1", true, 2, EXT_MINUS_1, [](auto &g) { return g.LogoBorder() == 0.5f; }},
        {"logo border infinite", true, 2, EXT_INF, [](auto &g) { return g.LogoBorder() == 0.5f; }},
    };
    for (const Case &c : Cases) {
        SCOPED_TRACE(c.Name);
        TOwnRecord Own;
        (c.InAfter ? Own.After : Own.Before)[c.Index] = Hex(c.Bytes);
        TFeldQRCode g(nullptr, nullptr, 0, 0);
        EXPECT_EQ(ReadRecord(g, Text + Own.Bytes(EmptyLogoRecord()), 32), 0);
        EXPECT_TRUE(c.Holds(g));
        // Everything behind the value is read as usual.
        EXPECT_TRUE(g.LogoContur());
    }
}

// ---- Content ----

TEST_F(FeldQRCodeTest, WebAddressesGetAPrefixUnlessTheyHaveAWebScheme)
{
    const struct
    {
        TQRInhalt Inhalt;
        const char *URL;
        const char *Expected;
    } Cases[] = {
        {qriURL, "www.zovan.de", "http://www.zovan.de"},
        {qriURL, "HTTP://ZOVAN.DE", "HTTP://ZOVAN.DE"},
        {qriURL, "Https://zovan.de", "Https://zovan.de"},
        {qriURL, "mailto:info@zovan.de", "http://mailto:info@zovan.de"},
        {qriURL, "", ""},
        {qriWebsite, "", "http://www.zovan.de"},
        {qriFacebook, "", "HTTP://facebook.com/zovan"},
        {qriGoogle, "", "https://g.page/zovan"},
        {qriXing, "", "http://ftp://xing.de/zovan"},
    };
    for (const auto &c : Cases) {
        TFeldQRCode f(Bereich.get(), nullptr, 0, 0);
        f.SetInhalt(c.Inhalt);
        f.SetURL(QString::fromLatin1(c.URL));
        EXPECT_EQ(f.GetQRText(), QString::fromLatin1(c.Expected)) << c.URL;
    }
    // A vCard is never prefixed, whatever its web address.
    TFeldQRCode v(Bereich.get(), nullptr, 0, 0);
    v.SetInhalt(qriVCard);
    v.VCardInfos()->Info_FWebSite()->SetVerwenden(true);
    EXPECT_TRUE(v.GetQRText().startsWith(QStringLiteral("BEGIN:VCARD\r\n")));
    EXPECT_TRUE(v.GetQRText().contains(QStringLiteral("URL;TYPE=work:http://www.zovan.de\r\n")));
}

TEST_F(FeldQRCodeTest, AFrozenCloneKeepsThePersonOfItsMaking)
{
    auto f = NewField(10, 10, 280, 180, qriVCard);
    const auto Clone = TFeldQRCode::CreateClone(f.get());
    Clone->FreezeForRendering();
    const QString First = f->GetQRText();
    ASSERT_TRUE(First.contains(QStringLiteral("N:Müller;Jürgen")));
    SelectPerson(QStringLiteral("Özdemir"));
    EXPECT_TRUE(f->GetQRText().contains(QStringLiteral("N:Özdemir;Jürgen")));
    EXPECT_EQ(Clone->GetQRText(), First);
}

// ---- Painting, one pixel per layout unit ----

// A clone drawn on another thread takes the modules its source encoded: encoding twice would cost
// the time and may not run on two threads at once.
TEST_F(FeldQRCodeTest, ACloneTakingTheRenderCachesDrawsTheSymbolWithoutEncodingIt)
{
    auto f = NewField(0, 0, 300, 200, qriURL, QStringLiteral("zovan.de"));
    Image.fill(Qt::white);
    PaintOnce(*f);
    ASSERT_EQ(f->EncodeCount(), 1);
    const QImage painted = Image.copy();
    const auto clone = TFeldQRCode::CreateClone(f.get());
    clone->FreezeForRendering();
    clone->TakeRenderCaches(*f);
    Image.fill(Qt::white);
    PaintOnce(*clone);
    EXPECT_EQ(clone->EncodeCount(), 0);
    EXPECT_TRUE(Image == painted);
    // A clone showing other content encodes it anew.
    const auto other = TFeldQRCode::CreateClone(f.get());
    other->SetURL(QStringLiteral("zovan.com"));
    other->TakeRenderCaches(*f);
    PaintOnce(*other);
    EXPECT_EQ(other->EncodeCount(), 1);
    EXPECT_TRUE(other->GetQRText().contains(QStringLiteral("zovan.com")));
}

TEST_F(FeldQRCodeTest, AnEmptyFieldShowsItsBackgroundUntilASetterForcesEncoding)
{
    // Without a data source the company's web address is empty; a click gives 50 × 50 mm.
    FreeFirmenInfo(AktFirma);
    Surface(520, 520);
    TFeldQRCode f(Bereich.get(), nullptr, 10, 10);
    f.EndChanging();
    ASSERT_FLOAT_EQ(f.Width(), 500.0f);
    Image.fill(Qt::gray);
    PaintOnce(f);
    EXPECT_EQ(f.EncodeCount(), 0);
    for (int y = 12; y < 510; y += 9)
        for (int x = 12; x < 510; x += 9)
            ASSERT_TRUE(White(At(x, y))) << x << "," << y;

    f.SetBackColor(0xFFFFFF00);
    PaintOnce(f);
    EXPECT_EQ(f.EncodeCount(), 1);
    EXPECT_EQ(f.BarcodeError(), QStringLiteral("Kein Code angegeben"));
    // The red box on the field's edge and its diagonals, the background between.
    EXPECT_TRUE(Near(At(260, 13), 255, 0, 0));
    EXPECT_TRUE(Near(At(13, 260), 255, 0, 0));
    EXPECT_TRUE(Near(At(100, 100), 255, 0, 0));
    EXPECT_TRUE(Near(At(400, 120), 255, 0, 0));
    EXPECT_TRUE(Near(At(260, 40), 255, 255, 0, 2));
}

TEST_F(FeldQRCodeTest, ASymbolSquareFillsTheAreaAtItsAlignment)
{
    Surface(340, 240);
    auto f = NewField(20, 20, 300, 200, qriURL, QStringLiteral("zovan.de"));
    f->SetHAlign(TZintHAlign::haRight);
    PaintOnce(*f);
    EXPECT_FLOAT_EQ(f->QRSize(), 180.0f);
    EXPECT_FLOAT_EQ(f->QRRect().X, 100.0f);
    EXPECT_FLOAT_EQ(f->QRRect().Y, 0.0f);
    // The square spans 130 .. 310 across and 30 .. 210 down; "http://zovan.de" at level H has
    // 29 modules. Finder patterns in three corners, with their light ring; nothing left of it.
    const float Module = 180.0f / 29.0f;
    auto Pixel = [&](float mx, float my) {
        return At(static_cast<int>(130 + mx * Module), static_cast<int>(30 + my * Module));
    };
    ASSERT_EQ(f->Barcode().Rows, 29);
    for (const auto &[mx, my] :
         {std::pair{0.5f, 0.5f}, {28.5f, 0.5f}, {0.5f, 28.5f}, {3.5f, 3.5f}, {25.5f, 3.5f}})
        EXPECT_TRUE(Dark(Pixel(mx, my))) << mx << "," << my;
    for (const auto &[mx, my] : {std::pair{1.5f, 1.5f}, {27.5f, 1.5f}, {1.5f, 27.5f}, {7.5f, 7.5f}})
        EXPECT_TRUE(White(Pixel(mx, my))) << mx << "," << my;
    for (int x = 25; x < 128; x += 4)
        ASSERT_TRUE(White(At(x, 120))) << x;
    const TDecoded Decoded = DecodeWithZXing(SymbolOf(*f), ZXing::BarcodeFormat::QRCode);
    ASSERT_TRUE(Decoded.Valid);
    EXPECT_EQ(Decoded.Bytes, QByteArray("http://zovan.de"));
    EXPECT_EQ(Decoded.EcLevel, "H");
}

TEST_F(FeldQRCodeTest, TheLogoBoxKeepsTheLogosShapeWithinItsShareOfTheArea)
{
    Surface(420, 420);
    const struct
    {
        int W, H;
        float BoxW, BoxH;
    } Cases[] = {{40, 40, 190, 190}, {80, 40, 190, 95}, {20, 40, 95, 190}};
    for (const auto &c : Cases) {
        SCOPED_TRACE(c.W);
        // Field 10 .. 410, square 20 .. 400 with its centre at 210.
        auto f = NewField(10, 10, 400, 400, qriURL, QStringLiteral("zovan.de"));
        ASSERT_TRUE(f->Logo()->LoadBitmap(SolidLogo(c.W, c.H, qRgb(0, 200, 0))));
        f->SetLogoDraw(true);
        f->SetLogoBorder(0);
        Image.fill(Qt::white);
        PaintOnce(*f);
        const int Left = static_cast<int>(std::lround(210 - c.BoxW / 2));
        const int Right = static_cast<int>(std::lround(210 + c.BoxW / 2));
        const int Top = static_cast<int>(std::lround(210 - c.BoxH / 2));
        const int Bottom = static_cast<int>(std::lround(210 + c.BoxH / 2));
        EXPECT_TRUE(Green(At(Left + 2, 210)));
        EXPECT_TRUE(Green(At(Right - 3, 210)));
        EXPECT_TRUE(Green(At(210, Top + 2)));
        EXPECT_TRUE(Green(At(210, Bottom - 3)));
        EXPECT_FALSE(Green(At(Left - 3, 210)));
        EXPECT_FALSE(Green(At(Right + 2, 210)));
        EXPECT_FALSE(Green(At(210, Top - 3)));
        EXPECT_FALSE(Green(At(210, Bottom + 2)));
    }
}

TEST_F(FeldQRCodeTest, TheLogoBorderIsABoxOrFollowsTheLogosOutline)
{
    Surface(420, 420);
    auto f = NewField(10, 10, 400, 400, qriURL, QStringLiteral("https://zovan.de/visitenkarten"));
    ASSERT_TRUE(f->Logo()->LoadBitmap(DiscLogo(60)));
    f->SetLogoDraw(true);
    f->SetLogoBorder(1.0f);
    // Dark pixels near the four corners of the 190 × 190 logo box (115 .. 305).
    auto DarkInCorners = [&] {
        int n = 0;
        for (int cy : {118, 302})
            for (int cx : {118, 302})
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx)
                        n += Dark(At(cx + dx, cy + dy));
        return n;
    };
    PaintOnce(*f);
    EXPECT_TRUE(Near(At(210, 210), 220, 0, 0));
    EXPECT_EQ(DarkInCorners(), 0);
    // A module wide white ring left and right of the disc.
    const float Module = 380.0f / static_cast<float>(f->Barcode().Rows);
    EXPECT_TRUE(White(At(static_cast<int>(115 + Module / 2), 210)));

    f->SetLogoContur(true);
    Image.fill(Qt::white);
    PaintOnce(*f);
    EXPECT_TRUE(Near(At(210, 210), 220, 0, 0));
    EXPECT_GT(DarkInCorners(), 0);
    // Just outside the disc's edge its border is white.
    EXPECT_TRUE(White(At(210, 118)));
}

TEST_F(FeldQRCodeTest, SwitchingTheLogoOffAndOnRebuildsItWithoutEncoding)
{
    auto f = NewField(0, 0, 300, 200, qriURL, QStringLiteral("zovan.de"));
    ASSERT_TRUE(f->Logo()->LoadBitmap(SolidLogo(30, 30, qRgb(0, 200, 0))));
    f->SetLogoDraw(true);
    PaintOnce(*f);
    PaintOnce(*f);
    EXPECT_EQ(f->EncodeCount(), 1);
    EXPECT_EQ(f->LogoBuildCount(), 1);
    f->SetLogoDraw(false);
    PaintOnce(*f);
    f->SetLogoDraw(true);
    PaintOnce(*f);
    EXPECT_EQ(f->EncodeCount(), 1);
    EXPECT_EQ(f->LogoBuildCount(), 2);
    // A new module colour encodes again and keeps the logo.
    f->SetBarColor(0xFF000040);
    PaintOnce(*f);
    EXPECT_EQ(f->EncodeCount(), 2);
    EXPECT_EQ(f->LogoBuildCount(), 2);
}

TEST(FeldQRCodeMerge, TextPixelsLightenOverLightModulesAndShowOverDarkOnes)
{
    const struct
    {
        ARGB Symbol, Text, Expected;
    } Cases[] = {
        // Light: each channel + 144, at most 255, the text's alpha.
        {0xFFFFFFFF, 0xFF000080, 0xFF9090FF},
        {0xFFC0C0C0, 0x80102030, 0x80A0B0C0},
        // Dark: opaque text replaces, other text blends by its alpha.
        {0xFF000000, 0xFF0A141E, 0xFF0A141E},
        {0xFF000000, 0x80C86432, 0xFF643219},
        // No text: unchanged.
        {0xFF000000, 0x00FFFFFF, 0xFF000000},
        {0xFFFFFFFF, 0x00000000, 0xFFFFFFFF},
    };
    for (const auto &c : Cases) {
        TGPBitmap Symbol(4, 3, PixelFormat32bppARGB), Text(4, 3, PixelFormat32bppARGB);
        for (INT y = 0; y < 3; ++y)
            for (INT x = 0; x < 4; ++x) {
                Symbol.SetPixel(x, y, c.Symbol);
                Text.SetPixel(x, y, c.Text);
            }
        // Reaching past the pictures: cut to them.
        MergeTextBitmap(Symbol, Text, TGPRect{1, 1, 5, 5});
        ARGB In = 0, Out = 0;
        Symbol.GetPixel(2, 2, In);
        Symbol.GetPixel(0, 0, Out);
        EXPECT_EQ(In, c.Expected) << std::hex << c.Symbol << " " << c.Text;
        EXPECT_EQ(Out, c.Symbol);
    }
    TGPBitmap Symbol(4, 3, PixelFormat32bppARGB), Other(3, 3, PixelFormat32bppARGB);
    Symbol.SetPixel(1, 1, 0xFFFFFFFF);
    Other.SetPixel(1, 1, 0xFF000000);
    MergeTextBitmap(Symbol, Other, TGPRect{0, 0, 3, 3});
    ARGB Kept = 0;
    Symbol.GetPixel(1, 1, Kept);
    EXPECT_EQ(Kept, 0xFFFFFFFFu);
}

// ---- A card with every kind of QR field, read back by phones' decoders ----

class FeldQRCodeCard : public FeldQRCodeTest
{
protected:
    void SetUp() override
    {
        FeldQRCodeTest::SetUp();
        // An 85 × 55 mm card in a light colour.
        Bereich = MakeBereich(0, 0, 850, 550, 0, 0, 0, 0);
        Fields.push_back(NewField(20, 20, 250, 250, qriURL, QStringLiteral("zovan.de/karten")));
        Fields.push_back(NewField(300, 20, 250, 250, qriVCard));
        auto Logo = NewField(580, 20, 250, 250, qriVCard);
        // A word mark twice as wide as high: its box takes an eighth of the symbol. (A square logo
        // in a box of a full quarter hides more codewords than level H restores.)
        EXPECT_TRUE(Logo->Logo()->LoadBitmap(SolidLogo(80, 40, qRgb(0, 160, 0))));
        Logo->SetLogoDraw(true);
        Fields.push_back(std::move(Logo));
        auto Contour = NewField(300, 290, 250, 250, qriVCard);
        EXPECT_TRUE(Contour->Logo()->LoadBitmap(DiscLogo(60)));
        Contour->SetLogoDraw(true);
        Contour->SetLogoContur(true);
        Contour->SetBackColor(0xFFF0F8FF);
        Fields.push_back(std::move(Contour));
        auto Caption = NewField(20, 290, 250, 250, qriURL, QStringLiteral("https://zovan.de"));
        Caption->SetUseParentFont(false);
        Caption->DefinedFontInfo()->SetName(QStringLiteral("DejaVu Sans"));
        Caption->DefinedFontInfo()->SetSize(14);
        Caption->DefinedFontInfo()->SetBold(true);
        Caption->DefinedFontInfo()->SetColor(0xFF0000A0);
        Caption->SetText(QStringLiteral("ZOVAN"));
        Fields.push_back(std::move(Caption));
        // Turned by 30°, with a caption, so the symbol and its raster are drawn turned.
        auto Turned = NewField(620, 320, 180, 180, qriURL, QStringLiteral("zovan.de/gedreht"));
        Turned->SetText(QStringLiteral("30°"));
        Turned->SetFldAngle(30);
        Fields.push_back(std::move(Turned));
    }
    QImage Card(double Dpi)
    {
        const double Scale = Dpi / 254.0;
        QImage Out(static_cast<int>(850 * Scale), static_cast<int>(550 * Scale), QImage::Format_RGB32);
        Out.fill(qRgb(250, 236, 200));
        OutputMode = true;
        {
            TMyGraphics g(&Out, false, true);
            g.ScaleTransform(static_cast<REAL>(Scale), static_cast<REAL>(Scale));
            for (const auto &f : Fields)
                f->Paint(g);
        }
        OutputMode = false;
        return Out;
    }
    static QImage Cut(const QImage &Card, const TFeldQRCode &f, double Dpi)
    {
        const double Scale = Dpi / 254.0;
        const TGPRectF &R = f.RotBounds();
        return Card.copy(static_cast<int>((R.X - 12) * Scale), static_cast<int>((R.Y - 12) * Scale),
                         static_cast<int>((R.Width + 24) * Scale), static_cast<int>((R.Height + 24) * Scale));
    }

    std::vector<std::unique_ptr<TFeldQRCode>> Fields;
};

TEST_F(FeldQRCodeCard, EveryFieldDecodesToItsContentAtLevelHAt300And600Dpi)
{
    for (const double Dpi : {300.0, 600.0}) {
        SCOPED_TRACE(Dpi);
        const QImage Image = Card(Dpi);
        if (qEnvironmentVariableIsSet("ZV_SAVE_PICTURES"))
            Image.save(QStringLiteral("/tmp/qr-card-%1.png").arg(Dpi));
        for (size_t i = 0; i < Fields.size(); ++i) {
            SCOPED_TRACE(i);
            const QByteArray Content = Fields[i]->GetQRText().toUtf8();
            ASSERT_FALSE(Content.isEmpty());
            const QImage Symbol = Cut(Image, *Fields[i], Dpi);
            const TDecoded Decoded = DecodeWithZXing(Symbol, ZXing::BarcodeFormat::QRCode);
            EXPECT_TRUE(Decoded.Valid);
            EXPECT_EQ(Decoded.Bytes, Content);
            EXPECT_EQ(Decoded.EcLevel, "H");
            const bool Ascii =
                std::all_of(Content.begin(), Content.end(), [](char c) { return uint8_t(c) < 0x80; });
            if (Ascii && ZbarAvailable()) {
                EXPECT_EQ(DecodeWithZbar(Symbol), Content);
            }
        }
    }
    // The vCards carry umlauts.
    EXPECT_TRUE(Fields[1]->GetQRText().contains(QStringLiteral("Müller")));
    // The caption shows over the symbol: dark blue on dark modules, light blue on light ones.
    const QImage Image = Card(300);
    const QImage Symbol = Cut(Image, *Fields[4], 300);
    int Blue = 0;
    for (int y = 0; y < Symbol.height(); ++y)
        for (int x = 0; x < Symbol.width(); ++x) {
            const QRgb c = Symbol.pixel(x, y);
            Blue += qBlue(c) > qRed(c) + 60;
        }
    EXPECT_GT(Blue, 200);
}
