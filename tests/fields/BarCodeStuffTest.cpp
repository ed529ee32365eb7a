/*
 * Follows a barcode from its text to the finished pixels. DrawBarcode1D and DrawBarcode2D turn
 * text and a TBarcodeTarget into a TBarcodeSymbol or a German error text, and PaintBarcodeSymbol
 * later draws that symbol into a rectangle without needing the target again. The tests check the
 * symbol's fields and the error texts directly; drawn symbols are read back by ZXing, and by zbar
 * where it is available, or compared pixel by pixel. Helpers at the top draw a symbol at a whole
 * number of pixels a module, those further down run the same checks over both painters.
 */
#include "BarCodeStuff.h"

#include "BarcodeDecode.h"
#include "CZN_VCardInfos.h"
#include "FontInfo.h"
#include "GdiPStuff.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <functional>
#include <thread>

namespace {

// A square target at the origin. Level goes into Option1, whose meaning depends on the code type:
// for a QR code 4 gives error correction level H, for a Maxicode the same field is the mode.
TBarcodeTarget SquareTarget(float Side, int32_t Level = 4)
{
    TBarcodeTarget Target;
    Target.OutRect = {0, 0, Side, Side};
    Target.Options.Option1 = Level;
    return Target;
}

// The symbol on white with a quiet zone around it, at Scale pixels a module.
QImage Render(const TBarcodeSymbol &Symbol, int Scale = 4, int Height = 0)
{
    // Ten modules of white on each side. A QR code of 21 modules at Scale 5 becomes 105 pixels
    // plus twice 50, a picture 205 pixels wide.
    const int Quiet = 10 * Scale;
    const int W = Symbol.Width * Scale;
    // Height 0 takes the height from the symbol's own rows; a linear code is given its bar height
    // in pixels instead.
    const int H = Height > 0 ? Height : static_cast<int>(Symbol.TotalHeight()) * Scale;
    QImage Image(W + 2 * Quiet, H + 2 * Quiet, QImage::Format_RGB32);
    Image.fill(Qt::white);
    QPainter Painter(&Image);
    PaintBarcodeSymbol(Painter, Symbol, QRectF(Quiet, Quiet, W, H));
    return Image;
}

} // namespace

TEST(BarCodeStuffTest, EmptyDataFailsWithGermanMessageAndKeepsSymbol)
{
    TBarcodeSymbol Symbol;
    QString Error;
    ASSERT_TRUE(TBarcode::DrawBarcode2D(btQRCode, QStringLiteral("x"), SquareTarget(100), Symbol, Error));
    // A copy, because the failing call below gets the same symbol and must leave its modules as
    // they are.
    const std::vector<uint8_t> Before = Symbol.Modules;
    EXPECT_FALSE(TBarcode::DrawBarcode2D(btQRCode, QString(), SquareTarget(100), Symbol, Error));
    EXPECT_EQ(Error, QStringLiteral("Kein Code angegeben"));
    EXPECT_EQ(Symbol.Modules, Before);
    EXPECT_FALSE(TBarcode::DrawBarcode1D(btEAN13, QString(), SquareTarget(200), Symbol, Error));
    EXPECT_EQ(Error, QStringLiteral("Kein Code angegeben"));
}

TEST(BarCodeStuffTest, DataIsEncodedUpToTheFirstZero)
{
    TBarcodeSymbol Symbol;
    QString Error;
    // The zero is appended as a QChar so that it is really part of the string and text follows it.
    const QString Data = QStringLiteral("abc") + QChar(0) + QStringLiteral("def");
    ASSERT_TRUE(TBarcode::DrawBarcode2D(btQRCode, Data, SquareTarget(100), Symbol, Error));
    EXPECT_TRUE(Error.isEmpty());
    // Reading the symbol back shows that the part after the zero was dropped and not encoded along
    // with the rest.
    const TDecoded Decoded = DecodeWithZXing(Render(Symbol), ZXing::BarcodeFormat::QRCode);
    ASSERT_TRUE(Decoded.Valid);
    EXPECT_EQ(Decoded.Bytes, QByteArray("abc"));

    // Only a zero: nothing left to encode.
    EXPECT_FALSE(TBarcode::DrawBarcode2D(btQRCode, QString(QChar(0)), SquareTarget(100), Symbol, Error));
    EXPECT_EQ(Error, QStringLiteral("Kein Code angegeben"));
}

TEST(BarCodeStuffTest, TranslatesByMessageNumberAndPassesUnknownTexts)
{
    // The table pins down how strictly texts are matched. A number counts only after "Error", so
    // "Warning 778" passes unchanged. Numbered texts may carry a detail behind the known words,
    // but the words must end there: "Input too longer" is not "Input too long". Texts starting
    // with "error:" must match completely, so a single trailing space leaves them untranslated.
    const struct
    {
        const char *Library;
        const char *German;
    } Cases[] = {
        {"Error 778: No input data (segment 0 empty)", "Kein Code angegeben"},
        {"Error 205: No input data", "Kein Code angegeben"},
        {"Error 561: Input too long for selected error correction level",
         "Code zu lang für ausgewählte Fehlerkorrektur"},
        {"Error 569: Input too long for selected symbol size", "Symbolgröße zu klein für Text"},
        {"The desired width is too small.", "Das Strichcodefeld ist zu schmal."},
        {"The desired height is too small.", "Das Strichcodefeld ist zu niedrig."},
        {"Error 999: Something a newer library says", "Error 999: Something a newer library says"},
        {"Warning 778: not an error", "Warning 778: not an error"},
        {"", ""},
        // Older wording, whole texts only.
        {"error: No input data", "Kein Code angegeben"},
        {"error: Malformed AI in input data (brackets don't match)", "\"AI\" endet nicht mit \"]\""},
        {"error: Invalid data _length for AI ", "Falsche Länge des \"AI\""},
        {"error: Input too long or too many extended ASCII characters",
         "Code zu lang oder zu viele \"extended ASCII characters\""},
        {"error: Error correction level H not available",
         "Fehlerkorrektur \"Lever H\" wird nicht unterstützt"},
        {"error: Incorrect SBN check", "Fehlerhafte ISBN-Prüfziffer"},
        {"error: Invalid character in data", "Unerlaubtes Zeichen im Code"},
        {"error: Input too long (19 character maximum)", "error: Input too long (19 character maximum)"},
        {"error: No input data ", "error: No input data "},
        // Newer wording: the same words with a number before and a detail after them.
        {"Error 283: Input too long (19 character maximum)", "Code zu lang"},
        {"Error 502: Input too long or too many extended ASCII characters",
         "Code zu lang oder zu viele \"extended ASCII characters\""},
        {"Error 325: Input wrong length (7 character maximum)", "Code hat falsche Länge"},
        {"Error 324: Invalid character in data (alphanumerics, space and \"-.$/+%\" only)",
         "Unerlaubtes Zeichen im Code"},
        {"Error 259: Invalid data length for AI (01)", "Falsche Länge des \"AI\""},
        {"Error 461: Number of columns out of range (1 to 30)", "Unzulässige Spaltenanzahl"},
        {"Error 279: Invalid ISBN (must begin with \"978\" or \"979\")", "Fehlerhafte ISBN"},
        {"Error 280: Invalid ISBN check digit '0', expecting '7'", "Fehlerhafte ISBN-Prüfziffer"},
        {"Error 550: Invalid MaxiCode Mode", "Unerlaubter \"Maxicode Mode\""},
        {"Error 394: Invalid position of X in Telepen data", "Falsche Position von \"X\" im Code"},
        {"Error 100: Input too longer", "Error 100: Input too longer"},
    };
    // The library text is added to a failure because several rows share the same German result.
    for (const auto &Case : Cases)
        EXPECT_EQ(TBarcode::TranslateError(QString::fromUtf8(Case.Library)), QString::fromUtf8(Case.German))
            << Case.Library;
}

TEST(BarCodeStuffTest, LibraryErrorsReachTheCallerInGerman)
{
    // Version 40, the largest QR code, holds 1273 bytes at level H, so 3000 letters fail on the
    // data and not on the size of the target.
    TBarcodeSymbol Symbol;
    QString Error;
    // More than level H holds in the largest version.
    EXPECT_FALSE(TBarcode::DrawBarcode2D(btQRCode, QString(3000, QLatin1Char('a')), SquareTarget(1000),
                                         Symbol, Error));
    EXPECT_EQ(Error, QStringLiteral("Code zu lang für ausgewählte Fehlerkorrektur"));
    // An error the table does not word: the library's own text.
    EXPECT_FALSE(TBarcode::DrawBarcode1D(btEAN13, QStringLiteral("12345678901234"), SquareTarget(1000),
                                         Symbol, Error));
    EXPECT_EQ(Error, QStringLiteral("Code zu lang"));
}

TEST(BarCodeStuffTest, LinearAndGS1ErrorsOfTheLibraryAreGerman)
{
    // Each row breaks one rule. The ISBN 978312345678 needs the check digit 7 (weighted sum 123, 7
    // short of 130), so a final 0 is wrong; 1234567890123 lacks the prefix 978 or 979; AI 01 needs
    // 14 digits and gets two.
    const struct
    {
        TBarcode1DType Type;
        const char *Data;
        const char *German;
    } Cases[] = {
        {btISBN, "97800000000000000000", "Code zu lang"},
        {btISBN, "97831234567890", "Code zu lang"},
        {btISBN, "9783123456780", "Fehlerhafte ISBN-Prüfziffer"},
        {btISBN, "1234567890123", "Fehlerhafte ISBN"},
        {btGS1_128, "123", "Code beginnt nicht mit einem \"AI\""},
        {btGS1_128, "[01]12", "Falsche Länge des \"AI\""},
        {btGS1_128, "[01", "\"AI\" endet nicht mit \"]\""},
        {btVZN, "12345678", "Code hat falsche Länge"},
        {btC39N, "abc~", "Unerlaubtes Zeichen im Code"},
    };
    // The target is wide enough for these codes, so a refusal can only come from the data.
    for (const auto &Case : Cases) {
        TBarcodeSymbol Symbol;
        QString Error;
        EXPECT_FALSE(TBarcode::DrawBarcode1D(Case.Type, QString::fromUtf8(Case.Data), SquareTarget(1000),
                                             Symbol, Error));
        EXPECT_EQ(Error, QString::fromUtf8(Case.German)) << Case.Data;
    }
    TBarcodeSymbol Symbol;
    QString Error;
    // Here Option1 is the Maxicode mode; the modes end at 6, so 7 is refused.
    TBarcodeTarget Maxi = SquareTarget(1000, 7);
    EXPECT_FALSE(TBarcode::DrawBarcode2D(btMaxicode, QStringLiteral("abc"), Maxi, Symbol, Error));
    EXPECT_EQ(Error, QStringLiteral("Unerlaubter \"Maxicode Mode\""));
}

TEST(BarCodeStuffTest, LinearSymbolsTakeTheFontAndSquareOnesDoNot)
{
    TFontInfo Font;
    Font.SetName(QStringLiteral("DejaVu Sans"));
    // The half is there for the rounding: 10.5 becomes 10 in the symbol, to the even neighbour.
    Font.SetSize(10.5f);
    // Half transparent on purpose; the symbol is expected to keep the colour but with full alpha,
    // 0xFF112233.
    Font.SetColor(0x80112233);
    TBarcodeTarget Target = SquareTarget(1000);
    Target.FontInfo = &Font;
    TBarcodeSymbol Symbol;
    QString Error;
    ASSERT_TRUE(TBarcode::DrawBarcode1D(btEAN13, QStringLiteral("400638133393"), Target, Symbol, Error));
    ASSERT_TRUE(Symbol.Font.has_value());
    EXPECT_EQ(*Symbol.Font, (TBarcodeFont{QStringLiteral("DejaVu Sans"), 10, Font.GPStyle(), 0xFF112233}));
    ASSERT_TRUE(TBarcode::DrawBarcode2D(btQRCode, QStringLiteral("abc"), Target, Symbol, Error));
    // The symbol still held the font of the linear call, so this also shows that a new call clears
    // it.
    EXPECT_FALSE(Symbol.Font.has_value());
    Target.FontInfo = nullptr;
    // A linear code without a font in the target carries none either, and encodes all the same.
    ASSERT_TRUE(TBarcode::DrawBarcode1D(btEAN13, QStringLiteral("400638133393"), Target, Symbol, Error));
    EXPECT_FALSE(Symbol.Font.has_value());
}

TEST(BarCodeStuffTest, TargetIsRoundedHalfToEven)
{
    // Only exact halves tell the rule apart: 20.5 goes down to 20 while 21.5 goes up to 22, and
    // 22.5 goes down to 22. The last row rounds the ordinary way.
    const struct
    {
        float W, H;
        int32_t RoundedW, RoundedH;
    } Cases[] = {{20.5f, 10.5f, 20, 10}, {21.5f, 22.5f, 22, 22}, {30.4f, 29.6f, 30, 30}};
    for (const auto &Case : Cases) {
        TBarcodeTarget Target;
        // The offset of 5 must not enter the result; only width and height are rounded.
        Target.OutRect = {5, 5, Case.W, Case.H};
        TBarcodeSymbol Symbol;
        QString Error;
        // A one-row Pharmacode of a few bars fits every case.
        ASSERT_TRUE(TBarcode::DrawBarcode1D(btPharamOne, QStringLiteral("3"), Target, Symbol, Error))
            << Error.toStdString();
        EXPECT_EQ(Symbol.TargetWidth, Case.RoundedW);
        EXPECT_EQ(Symbol.TargetHeight, Case.RoundedH);
    }
}

TEST(BarCodeStuffTest, TargetNarrowerOrLowerThanTheSymbolIsRefused)
{
    TBarcodeSymbol Symbol;
    QString Error;
    // "x" at level H is version 1: 21 × 21 modules.
    TBarcodeTarget Target = SquareTarget(21);
    // A target exactly as large as the symbol, one unit a module, is still accepted.
    ASSERT_TRUE(TBarcode::DrawBarcode2D(btQRCode, QStringLiteral("x"), Target, Symbol, Error));
    EXPECT_EQ(Symbol.Width, 21);
    EXPECT_EQ(Symbol.Rows, 21);

    // Rounding the half up would give 21 and let the symbol pass.
    Target.OutRect.Width = 20.5f; // rounds to 20
    EXPECT_FALSE(TBarcode::DrawBarcode2D(btQRCode, QStringLiteral("x"), Target, Symbol, Error));
    EXPECT_EQ(Error, QStringLiteral("Das Strichcodefeld ist zu schmal."));

    // The width is restored first, so that the height alone is too small and its own message
    // appears.
    Target = SquareTarget(21);
    Target.OutRect.Height = 20;
    EXPECT_FALSE(TBarcode::DrawBarcode2D(btQRCode, QStringLiteral("x"), Target, Symbol, Error));
    EXPECT_EQ(Error, QStringLiteral("Das Strichcodefeld ist zu niedrig."));

    // None of these is a usable width: not a number, negative and infinite values must be refused
    // before they are turned into an integer size.
    for (float Bad :
         {std::numeric_limits<float>::quiet_NaN(), -50.0f, std::numeric_limits<float>::infinity()}) {
        Target = SquareTarget(100);
        Target.OutRect.Width = Bad;
        EXPECT_FALSE(TBarcode::DrawBarcode2D(btQRCode, QStringLiteral("x"), Target, Symbol, Error)) << Bad;
    }
}

TEST(BarCodeStuffTest, ModulesAreUnpackedLowBitFirst)
{
    TBarcodeSymbol Symbol;
    QString Error;
    ASSERT_TRUE(TBarcode::DrawBarcode2D(btQRCode, QStringLiteral("x"), SquareTarget(100), Symbol, Error));
    // The mirrored columns below are counted from 20, so another width would make them
    // meaningless.
    ASSERT_EQ(Symbol.Width, 21);
    // Top row: the left finder (7 dark), its separator, ..., the right separator and finder.
    for (int X = 0; X < 7; ++X) {
        // The first eight modules are seven dark and one light. Unpacked from the high bit, the
        // light one would land in column 0 and this check would fail at once.
        EXPECT_TRUE(Symbol.Module(X, 0)) << X;
        // Columns 20 down to 14 form the right finder, the mirror image of the left one.
        EXPECT_TRUE(Symbol.Module(20 - X, 0)) << X;
    }
    EXPECT_FALSE(Symbol.Module(7, 0));
    EXPECT_FALSE(Symbol.Module(13, 0));
    // Second finder row: dark, five light, dark.
    EXPECT_TRUE(Symbol.Module(0, 1));
    // Columns 1 to 5 are the light ring inside the finder's dark frame.
    for (int X = 1; X < 6; ++X)
        EXPECT_FALSE(Symbol.Module(X, 1)) << X;
    EXPECT_TRUE(Symbol.Module(6, 1));
    // Timing pattern along row 6 between the finders.
    for (int X = 8; X < 13; ++X)
        EXPECT_EQ(Symbol.Module(X, 6), X % 2 == 0) << X;
}

TEST(BarCodeStuffTest, QRCodeDecodesWithLevelH)
{
    // The comparison is made in UTF-8 bytes, so a wrong encoding of the umlauts shows even if a
    // reader would display them correctly.
    const QByteArray Utf8 = QStringLiteral("https://zovan.de/Grüße").toUtf8();
    TBarcodeSymbol Symbol;
    QString Error;
    ASSERT_TRUE(TBarcode::DrawBarcode2D(btQRCode, QString::fromUtf8(Utf8), SquareTarget(200), Symbol, Error));
    const QImage Image = Render(Symbol, 5);
    const TDecoded Decoded = DecodeWithZXing(Image, ZXing::BarcodeFormat::QRCode);
    ASSERT_TRUE(Decoded.Valid);
    EXPECT_EQ(Decoded.Bytes, Utf8);
    // Confirms that 4 in Option1 arrives as level H.
    EXPECT_EQ(Decoded.EcLevel, "H");

    ASSERT_TRUE(TBarcode::DrawBarcode2D(btQRCode, QStringLiteral("https://zovan.de"), SquareTarget(200),
                                        Symbol, Error));
    // zbar is an optional second opinion; without it the ZXing checks above still stand.
    if (ZbarAvailable()) {
        EXPECT_EQ(DecodeWithZbar(Render(Symbol, 5)), QByteArray("https://zovan.de"));
    }
}

TEST(BarCodeStuffTest, Ean13FromTheLinearCallDecodes)
{
    TBarcodeTarget Target;
    Target.OutRect = {0, 0, 400, 200};
    TBarcodeSymbol Symbol;
    QString Error;
    // Twelve digits go in and the thirteenth is calculated: the weighted sum is 89, so the check
    // digit is 1 and the readers return 4006381333931.
    ASSERT_TRUE(TBarcode::DrawBarcode1D(btEAN13, QStringLiteral("400638133393"), Target, Symbol, Error))
        << Error.toStdString();
    EXPECT_FALSE(Symbol.Is2D);
    EXPECT_EQ(Symbol.Rows, 1);
    // Three pixels a module and a fixed 150 pixels of bar height, as a single row has no useful
    // height of its own.
    const QImage Image = Render(Symbol, 3, 150);
    const TDecoded Decoded = DecodeWithZXing(Image, ZXing::BarcodeFormat::EAN13);
    ASSERT_TRUE(Decoded.Valid);
    EXPECT_EQ(Decoded.Bytes, QByteArray("4006381333931"));
    if (ZbarAvailable()) {
        EXPECT_EQ(DecodeWithZbar(Image), QByteArray("4006381333931"));
    }
}

TEST(BarCodeStuffTest, SquareSymbolSitsAtItsAlignmentWithPixelEdges)
{
    TBarcodeTarget Target = SquareTarget(100);
    // Right and top are chosen because they move the symbol within a rectangle that is wider than
    // the symbol.
    Target.SymbHAlign = TZintHAlign::haRight;
    Target.SymbVAlign = TZintVAlign::vaTop;
    Target.FGColor = 0x80FF0000; // alpha is dropped
    Target.BGColor = 0xFF00FF00;
    TBarcodeSymbol Symbol;
    QString Error;
    ASSERT_TRUE(TBarcode::DrawBarcode2D(btQRCode, QStringLiteral("x"), Target, Symbol, Error));
    // 21 modules of 3 pixels in a 100 × 63 device rectangle at (10, 10): x 47 .. 110, y 10 .. 73.
    QImage Image(130, 100, QImage::Format_RGB32);
    Image.fill(Qt::white);
    {
        QPainter Painter(&Image);
        // With antialiasing on, an edge between two pixels would give a mixed colour; the exact
        // colours below therefore prove that the modules lie on whole pixels.
        Painter.setRenderHint(QPainter::Antialiasing, true);
        Painter.translate(5, 5);
        Painter.scale(0.5, 0.5);
        // The transform turns this rectangle into 100 × 63 pixels at (10, 10). The height allows
        // 63 / 21 = 3 pixels a module, the width would allow 4; the smaller one counts, and right
        // alignment puts the left edge at 110 - 63 = 47.
        PaintBarcodeSymbol(Painter, Symbol, QRectF(10, 10, 200, 126));
    }
    // Inside the rectangle but left of the symbol: the background colour fills the symbol's own
    // area only.
    EXPECT_EQ(Image.pixel(46, 20), qRgb(255, 255, 255));
    EXPECT_EQ(Image.pixel(47, 10), qRgb(255, 0, 0)); // top-left finder corner
    EXPECT_EQ(Image.pixel(49, 12), qRgb(255, 0, 0));
    EXPECT_EQ(Image.pixel(50, 13), qRgb(0, 255, 0)); // inside the finder's light ring
    // Column 7 covers the pixels 68 to 70, so 69 is its middle.
    EXPECT_EQ(Image.pixel(69, 10), qRgb(0, 255, 0)); // separator right of the finder
    // Pixel 110 is the first one right of the symbol, as 73 is the first one below it.
    EXPECT_EQ(Image.pixel(110, 20), qRgb(255, 255, 255));
    EXPECT_EQ(Image.pixel(60, 73), qRgb(255, 255, 255));
    EXPECT_EQ(Image.pixel(47, 72), qRgb(255, 0, 0)); // bottom-left finder
}

TEST(BarCodeStuffTest, TwoThreadsEncodeAtOnce)
{
    // Encodes the same text again and again and keeps the modules of the last round; if the very
    // first round fails, Out stays empty.
    auto Work = [](const QString &Data, QByteArray &Out) {
        // Twenty rounds keep both threads busy long enough to overlap.
        for (int I = 0; I < 20; ++I) {
            TBarcodeSymbol Symbol;
            QString Error;
            if (!TBarcode::DrawBarcode2D(btQRCode, Data, SquareTarget(300), Symbol, Error))
                return;
            Out = QByteArray(reinterpret_cast<const char *>(Symbol.Modules.data()),
                             static_cast<qsizetype>(Symbol.Modules.size()));
        }
    };
    QByteArray A, B, SoloA, SoloB;
    const QString DataA = QStringLiteral("BEGIN:VCARD first");
    const QString DataB = QStringLiteral("https://zovan.de/a/much/longer/address");
    // The runs on one thread provide the result that the parallel runs have to match.
    Work(DataA, SoloA);
    Work(DataB, SoloB);
    // std::thread copies its arguments, so the output needs std::ref to reach the caller's array.
    std::thread First(Work, DataA, std::ref(A));
    std::thread Second(Work, DataB, std::ref(B));
    First.join();
    Second.join();
    // Without this, two failed runs would compare equal as two empty arrays.
    EXPECT_FALSE(SoloA.isEmpty());
    EXPECT_EQ(A, SoloA);
    EXPECT_EQ(B, SoloB);
}

TEST(BarCodeStuffTest, VCardWithUmlautsOnACardDecodesAt300And600Dpi)
{
    AktFirma = NewFirmenInfo();
    AktFirma->fiName = QStringLiteral("Zovan Grüße GmbH");
    AktFirma->fiOrt = QStringLiteral("Köln");
    AktFirma->fiStrasse = QStringLiteral("Außenring 7; Hof");
    auto Person = std::make_unique<TPersonInfo>();
    Person->piNachname = QStringLiteral("Müller");
    Person->piVorname = QStringLiteral("Jürgen");
    // The pointer is taken before release() empties Person; from the next line on the firm's list
    // has the person and AktPerson only refers to it.
    AktPerson = Person.get();
    AktFirma->fiPersonen.Add(Person.release());
    TVCardInfos Infos;
    Infos.Info_FName()->SetVerwenden(true);
    // A fixed date keeps the card's text the same on every day the test runs.
    const QString Card = Infos.GetInfos(QDate(2026, 3, 9));
    // Card is a finished string by now, so the firm can go before the symbol is drawn.
    FreeFirmenInfo(AktFirma);

    TBarcodeTarget Target = SquareTarget(250);
    TBarcodeSymbol Symbol;
    QString Error;
    ASSERT_TRUE(TBarcode::DrawBarcode2D(btQRCode, Card, Target, Symbol, Error)) << Error.toStdString();
    for (const double Dpi : {300.0, 600.0}) {
        // An 85 × 55 mm card in a light grey, the symbol 25 mm wide at (50, 20) mm.
        const double Scale = Dpi / 254.0;
        // Drawing units are tenths of a millimetre, 254 to the inch. At 300 dpi the factor is
        // about 1.18, which makes the card 1003 × 649 pixels after cutting off the fractions, so
        // modules need not fall on whole pixels here.
        QImage Image(static_cast<int>(850 * Scale), static_cast<int>(550 * Scale), QImage::Format_RGB32);
        Image.fill(qRgb(235, 235, 235));
        QPainter Painter(&Image);
        Painter.scale(Scale, Scale);
        // A white field reaching 2 mm beyond the symbol on each side separates it from the grey of
        // the card.
        Painter.fillRect(QRectF(480, 180, 290, 290), Qt::white);
        PaintBarcodeSymbol(Painter, Symbol, QRectF(500, 200, 250, 250));
        // The painter has to let go of the image before it is read.
        Painter.end();
        const TDecoded Decoded = DecodeWithZXing(Image, ZXing::BarcodeFormat::QRCode);
        ASSERT_TRUE(Decoded.Valid) << Dpi;
        EXPECT_EQ(Decoded.Bytes, Card.toUtf8()) << Dpi;
        EXPECT_EQ(Decoded.EcLevel, "H") << Dpi;
    }
}

namespace {

// The two painters of a symbol, each into Rect of a white image: the raster painter and the
// drawing surface (upright, one world unit a pixel).
struct TPainterCase
{
    const char *Name;
    std::function<void(QImage &, const TBarcodeSymbol &, const QRectF &)> Paint;
};

// Tests run over both entries with the same rectangle, so that what holds for one painter is
// demanded of the other.
const TPainterCase PainterCases[] = {
    {"raster",
     [](QImage &Image, const TBarcodeSymbol &Symbol, const QRectF &Rect) {
         QPainter Painter(&Image);
         PaintBarcodeSymbol(Painter, Symbol, Rect);
     }},
    {"surface",
     [](QImage &Image, const TBarcodeSymbol &Symbol, const QRectF &Rect) {
         TMyGraphics Graphics(&Image, false, true);
         PaintBarcodeSymbol(Graphics, Symbol,
                            TGPRectF{REAL(Rect.x()), REAL(Rect.y()), REAL(Rect.width()), REAL(Rect.height())});
     }},
};

// Every case starts from a fresh white image, so nothing drawn by the other painter can satisfy a
// check.
QImage Painted(const TPainterCase &Case, const TBarcodeSymbol &Symbol, QSize Size, const QRectF &Rect)
{
    QImage Image(Size, QImage::Format_RGB32);
    Image.fill(Qt::white);
    Case.Paint(Image, Symbol, Rect);
    return Image;
}

bool Dark(const QImage &Image, int X, int Y)
{
    // Smoothed edge pixels are grey; the cut at half brightness assigns each of them to one side.
    return qGray(Image.pixel(X, Y)) < 128;
}

// Bands of pixel rows that are dark over at least nine tenths of [Left, Right).
int LongDarkBands(const QImage &Image, int Left, int Right)
{
    int Bands = 0;
    bool InBand = false;
    for (int Y = 0; Y < Image.height(); ++Y) {
        int Count = 0;
        for (int X = Left; X < Right; ++X)
            Count += Dark(Image, X, Y);
        // Whole-number form of the nine tenths: over 200 columns at least 180 must be dark. Rows
        // of ordinary bars with gaps stay below that.
        const bool Long = Count * 10 >= (Right - Left) * 9;
        // Only the first row of a band counts, so a bar several pixels thick is still one band.
        Bands += Long && !InBand;
        InBand = Long;
    }
    return Bands;
}

} // namespace

// A Maxicode is a grid of hexagons around a bullseye of three dark rings; drawn as square
// modules no reader finds it.
TEST(BarCodeStuffTest, MaxicodeIsDrawnAsHexagonsAroundItsBullseyeAndDecodes)
{
    const QByteArray Data("ZOVAN VISITENKARTEN 2026");
    TBarcodeSymbol Symbol;
    QString Error;
    // Mode 4: standard symbol without a carrier message.
    ASSERT_TRUE(TBarcode::DrawBarcode2D(btMaxicode, QString::fromLatin1(Data), SquareTarget(300, 4), Symbol, Error))
        << Error.toStdString();
    for (const TPainterCase &Case : PainterCases) {
        SCOPED_TRACE(Case.Name);
        // Centred in a square: a little wider than high, so it fills the width.
        const QImage Image = Painted(Case, Symbol, QSize(340, 340), QRectF(20, 20, 300, 300));
        const TDecoded Decoded = DecodeWithZXing(Image, ZXing::BarcodeFormat::MaxiCode);
        ASSERT_TRUE(Decoded.Valid);
        EXPECT_EQ(Decoded.Bytes, Data);
        // The bullseye in the middle: a light centre, then dark, light, dark, light, dark to the right.
        const int Cx = 170, Cy = 170;
        // Counts changes between light and dark on the way out from the centre at 20 + 300 / 2 =
        // 170. Three dark rings are entered and left once each, which makes six.
        int Changes = 0;
        // Stops after 50 pixels or seven changes, as modules outside the rings may add further
        // ones.
        for (int X = Cx; X < Cx + 50 && Changes < 7; ++X)
            Changes += Dark(Image, X, Cy) != Dark(Image, X + 1, Cy);
        EXPECT_FALSE(Dark(Image, Cx, Cy));
        EXPECT_GE(Changes, 6);
    }
}

// ITF-14 asks for a bearer box; the three ITF-14 values draw the same symbol.
TEST(BarCodeStuffTest, Itf14DrawsItsBearerBoxAndDecodes)
{
    for (const TBarcode1DType Type : {btITF_14A, btITF_14B, btITF_14C}) {
        TBarcodeTarget Target;
        Target.OutRect = {0, 0, 560, 160};
        TBarcodeSymbol Symbol;
        QString Error;
        // Thirteen digits are given; the check digit is calculated from the weighted sum 109 as 1,
        // and the reader below returns all fourteen.
        ASSERT_TRUE(TBarcode::DrawBarcode1D(Type, QStringLiteral("1234567890123"), Target, Symbol, Error))
            << Error.toStdString();
        for (const TPainterCase &Case : PainterCases) {
            SCOPED_TRACE(Case.Name);
            const QImage Image = Painted(Case, Symbol, QSize(600, 200), QRectF(20, 20, 560, 160));
            // Dark all along the top and bottom edge and down both sides.
            for (int X = 22; X < 578; ++X) {
                // The rectangle covers the pixels 20 to 579 across and 20 to 179 down; sampling
                // about two pixels inside keeps clear of smoothed edges. ASSERT stops at the first
                // gap instead of reporting each pixel.
                ASSERT_TRUE(Dark(Image, X, 22)) << X;
                ASSERT_TRUE(Dark(Image, X, 177)) << X;
            }
            for (int Y = 22; Y < 178; ++Y) {
                ASSERT_TRUE(Dark(Image, 22, Y)) << Y;
                ASSERT_TRUE(Dark(Image, 577, Y)) << Y;
            }
            // Left of the rectangle, where the box must not reach.
            EXPECT_FALSE(Dark(Image, 10, 100));
            const TDecoded Decoded = DecodeWithZXing(Image, ZXing::BarcodeFormat::ITF);
            ASSERT_TRUE(Decoded.Valid);
            EXPECT_EQ(Decoded.Bytes, QByteArray("12345678901231"));
        }
    }
}

// Code 16k and Code 49 bind their rows with a bar above and below and separate them with a bar
// between each two rows; no reader of either is at hand, so the bars are counted.
TEST(BarCodeStuffTest, StackedSymbolsDrawTheirBindingAndSeparatorBars)
{
    const struct
    {
        TBarcode2DType Type;
        const char *Data;
    } Cases[] = {{btCode16k, "Zovan 16k bars"}, {btCode49, "ZOVAN 49"}};
    for (const auto &Item : Cases) {
        TBarcodeSymbol Symbol;
        QString Error;
        ASSERT_TRUE(TBarcode::DrawBarcode2D(Item.Type, QString::fromLatin1(Item.Data), SquareTarget(400), Symbol,
                                            Error))
            << Error.toStdString();
        // A separator needs two rows to stand between; with one row only the binding bars would be
        // tested.
        ASSERT_GE(Symbol.Rows, 2) << Item.Data;
        for (const TPainterCase &Case : PainterCases) {
            // Rows plus one is the number of bars: one between each two rows, one above and one
            // below, so two rows show three. They are counted from column 120 to 320, the middle
            // half of the 400 pixels that start at 20.
            SCOPED_TRACE(Case.Name);
            // The symbol is wider than high: it fills the width of the square.
            const QImage Image = Painted(Case, Symbol, QSize(440, 440), QRectF(20, 20, 400, 400));
            // The bars run across the rows' modules; the middle half lies within them in any layout.
            EXPECT_EQ(LongDarkBands(Image, 120, 320), Symbol.Rows + 1) << Item.Data;
        }
    }
}
