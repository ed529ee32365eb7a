/*
 * Turns text into barcode symbols with the Zint library and paints them through a QPainter or a
 * TGPGraphics. Encoding and painting are separate steps: DrawBarcode1D and DrawBarcode2D look up a
 * symbology and go through Draw, which copies modules, row heights and, where needed, vector
 * shapes into a TBarcodeSymbol that outlives the library's own object. Both painters fit that
 * symbol into a rectangle with SymbolFrame and take their shapes from SymbolRectangles and
 * DrawingShapes, so a change there shows on both surfaces. Refused encodings pass through
 * TranslateError, which gives the message in German where it knows one.
 */
#include "BarCodeStuff.h"

#include "FontInfo.h"
#include "GraphicsStateGuard.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRectF>
#include <QRegularExpression>

#include <zint.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Indexed by TBarcode2DType and parallel to Barcode2DNames: position 5 is BARCODE_DATAMATRIX here
// and "Data Matrix" there. A new entry needs the same position in both. An initializer that is too
// short still compiles and leaves zeros at the end.
constexpr int Symbologies2D[Barcode2DTypeCount] = {
    BARCODE_QRCODE,     BARCODE_MICROQR, BARCODE_RSS14STACK,  BARCODE_RSS14STACK_OMNI, BARCODE_RSS_EXPSTACK,
    BARCODE_DATAMATRIX, BARCODE_PDF417,  BARCODE_PDF417TRUNC, BARCODE_MICROPDF417,     BARCODE_AZTEC,
    BARCODE_CODE16K,    BARCODE_CODE49,  BARCODE_CODEONE,     BARCODE_MAXICODE,        BARCODE_GRIDMATRIX,
};

// Indexed by TBarcode1DType, in the order of Barcode1DNames. Several types share a symbology:
// positions 6 to 8 are Code 128 and 12 to 14 are ITF-14. What sets them apart, such as the bearer
// bars, has to come in through Target.Options, since Draw sees only the symbology.
constexpr int Symbologies1D[Barcode1DTypeCount] = {
    BARCODE_EANX,       BARCODE_EANX,        BARCODE_C25IND,   BARCODE_C25INTER,    BARCODE_CODE39,
    BARCODE_EXCODE39,   BARCODE_CODE128,     BARCODE_CODE128,  BARCODE_CODE128,     BARCODE_UPCA,
    BARCODE_UPCE,       BARCODE_EAN128,      BARCODE_ITF14,    BARCODE_ITF14,       BARCODE_ITF14,
    BARCODE_C25MATRIX,  BARCODE_C25IATA,     BARCODE_C25LOGIC, BARCODE_CODE11,      BARCODE_CODE32,
    BARCODE_CODE93,     BARCODE_CODABAR,     BARCODE_RSS14,    BARCODE_RSS_LTD,     BARCODE_RSS_EXP,
    BARCODE_EAN14,      BARCODE_NVE18,       BARCODE_ISBNX,    BARCODE_PZN,         BARCODE_PHARMA,
    BARCODE_PHARMA_TWO, BARCODE_DPLEIT,      BARCODE_DPIDENT,  BARCODE_TELEPEN_NUM, BARCODE_TELEPEN,
    BARCODE_PLESSEY,    BARCODE_MSI_PLESSEY, BARCODE_FLAT,     BARCODE_CHANNEL,
};

// This text and the next must stay equal, character for character, to the last two entries of
// ErrorKeys. TranslateError compares them whole, and a text without a match would reach the user
// in English.
const QString WidthTooSmall = QStringLiteral("The desired width is too small.");
const QString HeightTooSmall = QStringLiteral("The desired height is too small.");

// Pairs a library message with its German wording. TranslateError uses the same entry twice: whole
// for the older wording, and cut down by KeyWords for the numbered one.
struct TErrorKey
{
    // Plain ASCII, as it is read as Latin-1; the German text holds umlauts and is read as UTF-8.
    const char *Library;
    const char *German;
};

// The library's messages as older versions word them, in the order they are tried. Newer versions
// put "Error NNN: " in front of the same words and often a detail after them.
constexpr TErrorKey ErrorKeys[] = {
    {"error: No input data", "Kein Code angegeben"},
    {"error: Data too long for HIBC LIC", "Code zu lang für HIBC LIC"},
    {"error: Extended ASCII characters are not supported by GS1", "GS1 erlaubt nur ASCII-Zeichen"},
    {"error: Data does not start with an AI", "Code beginnt nicht mit einem \"AI\""},
    {"error: Malformed AI in input data (brackets don\'t match)", "\"AI\" endet nicht mit \"]\""},
    {"error: Found nested brackets in input data", "Verschachtelte Klammern (\"[\",\"]\")"},
    {"error: Invalid AI in input data (AI too long)", "\"AI\" ist zu lang"},
    {"error: Invalid AI in input data (AI too short)", "\"AI\" ist zu kurz"},
    {"error: Invalid AI in input data (non-numeric characters in AI)", "Unerlaubte Zeichen im \"AI\""},
    {"error: Empty data field in input data", "Kein Code angegeben"},
    {"error: Invalid data _length for AI ", "Falsche Länge des \"AI\""},
    {"error: Invalid AI value ", "Fehlerhafter \"AI\"-Wert"},
    {"error: Input too long", "Code zu lang"},
    {"error: Input too large", "Code zu lang"},
    {"error: Input wrong _length", "Code hat falsche Länge"},
    {"error: Input data too long", "Code zu lang"},
    {"error: Input too long or too many extended ASCII characters",
     "Code zu lang oder zu viele \"extended ASCII characters\""},
    {"error: Invalid PZN Data", "Falscher Code für PZN"},
    {"error: Value out of range", "Unerlaubter Wert"},
    {"error: Invalid symbol size", "Unerlaubte Symbolgröße"},
    {"error: Invalid characters in input data", "Unerlaubte Zeichen im Code"},
    {"error: Invalid AI 90 data", "Unerlaubte \"AI 90\"-Angabe"},
    {"error: 2D component input data too long", "Code ist zu lang"},
    {"error: Data too long to fit in symbol", "Code zu lang für das Symbol"},
    {"error: Invalid Maxicode Mode", "Unerlaubter \"Maxicode Mode\""},
    {"error: Invalid Primary String", "Fehlerhafte Informationen in \"Structured Carrier Message\""},
    {"error: Data out of range", "Unerlaubte Codelänge"},
    {"error: Invalid characters in data", "Unerlaubte Zeichen im Code"},
    {"error: Number of columns out of range", "Unzulässige Spaltenanzahl"},
    {"error: Number of codewords per row too small", "Nummer der \"Codewords\" pro Zeile zu gering"},
    {"error: Data too long for specified number of columns", "Text zu lang für angegebene Spaltenanzahl"},
    {"error: Specified width out of range", "Unzulässige Symbolbreite"},
    {"error: Specified symbol size too small for data", "Symbolgröße zu klein für Text"},
    {"error: Input too long for selected error correction level",
     "Code zu lang für ausgewählte Fehlerkorrektur"},
    {"error: Error correction level H not available", "Fehlerkorrektur \"Lever H\" wird nicht unterstützt"},
    {"error: Invalid position of X in Telepen data", "Falsche Position von \"X\" im Code"},
    {"error: Invalid ISBN", "Fehlerhafte ISBN"},
    {"error: Incorrect ISBN check", "Fehlerhafte ISBN-Prüfziffer"},
    {"error: Incorrect SBN check", "Fehlerhafte ISBN-Prüfziffer"},
    {"error: Invalid _length EAN input", "Code hat falsche Länge"},
    {"error: Invalid character in data", "Unerlaubtes Zeichen im Code"},
    {"The desired width is too small.", "Das Strichcodefeld ist zu schmal."},
    {"The desired height is too small.", "Das Strichcodefeld ist zu niedrig."},
};

// Fallback by message number, for numbered messages whose words match no entry of ErrorKeys.
struct TErrorText
{
    int Number;
    const char *German;
};

// Messages of the linked library that say the same as a key above in other words.
constexpr TErrorText ErrorTexts[] = {
    {205, "Kein Code angegeben"},
    {778, "Kein Code angegeben"},
    {260, "Fehlerhafter \"AI\"-Wert"},
    {261, "Fehlerhafter \"AI\"-Wert"},
    {276, "Fehlerhafte ISBN-Prüfziffer"},
    {280, "Fehlerhafte ISBN-Prüfziffer"},
    {281, "Fehlerhafte ISBN-Prüfziffer"},
    {279, "Fehlerhafte ISBN"},
    {282, "Fehlerhafte ISBN"},
    {284, "Unerlaubtes Zeichen im Code"},
    {294, "Code zu lang"},
    {327, "Falscher Code für PZN"},
    {352, "Unerlaubte Codelänge"},
    {353, "Unerlaubte Codelänge"},
    {461, "Unzulässige Spaltenanzahl"},
    {505, "Code zu lang für das Symbol"},
    {510, "Unerlaubte Symbolgröße"},
    {513, "Unerlaubte Symbolgröße"},
    {550, "Unerlaubter \"Maxicode Mode\""},
    {551, "Fehlerhafte Informationen in \"Structured Carrier Message\""},
    {552, "Fehlerhafte Informationen in \"Structured Carrier Message\""},
    {554, "Fehlerhafte Informationen in \"Structured Carrier Message\""},
    {555, "Fehlerhafte Informationen in \"Structured Carrier Message\""},
    {556, "Fehlerhafte Informationen in \"Structured Carrier Message\""},
    {561, "Code zu lang für ausgewählte Fehlerkorrektur"},
    {566, "Fehlerkorrektur \"Lever H\" wird nicht unterstützt"},
    {569, "Symbolgröße zu klein für Text"},
    {579, "Unerlaubte Symbolgröße"},
    {591, "Code zu lang für ausgewählte Fehlerkorrektur"},
    {729, "Code zu lang für das Symbol"},
    {745, "Text zu lang für angegebene Spaltenanzahl"},
    {747, "Text zu lang für angegebene Spaltenanzahl"},
};

// The words of a key without the older versions' prefix and with their "_length" slip mended;
// texts of the bridge's own stay whole.
QString KeyWords(const char *Key)
{
    // Example: "error: Input wrong _length" becomes "Input wrong length". A trailing blank, as in
    // "Invalid AI value ", survives on purpose, because TranslateError tests for it.
    QString Words = QString::fromLatin1(Key);
    if (Words.startsWith(QLatin1StringView("error: ")))
        Words.remove(0, 7);
    return Words.replace(QLatin1StringView("_length"), QLatin1StringView("length"));
}

// Words of a newer message match a key when they are the key, or the key with a detail after it
// ("Input too long (13 character maximum)", "Invalid character in data, digits only").
bool WordsMatch(QStringView Words, QStringView Key)
{
    if (!Words.startsWith(Key))
        return false;
    // A common beginning is not enough. "Input too long or too many extended ASCII characters"
    // also starts with "Input too long", but its rest begins with " or", so the search goes on to
    // the longer key instead of stopping at the shorter one.
    const QStringView Rest = Words.sliced(Key.size());
    return Rest.isEmpty() || Rest.startsWith(QLatin1StringView(" (")) || Rest.startsWith(QLatin1Char(','));
}

// Lets a unique_ptr release the symbol on each way out of Draw. ZBarcode_Delete also frees the
// vector drawing hanging on the symbol, so whatever is needed later must be copied first.
struct TSymbolDeleter
{
    void operator()(zint_symbol *Symbol) const { ZBarcode_Delete(Symbol); }
};
using TSymbolPtr = std::unique_ptr<zint_symbol, TSymbolDeleter>;

// A target side rounded half to even; anything not a sensible number counts as no room at all.
int32_t TargetSide(float Side)
{
    // NaN and infinity are caught here, before the conversion to an integer. The resulting 0 makes
    // Draw refuse a symbol that has any columns or rows.
    if (!std::isfinite(Side) || Side <= 0)
        return 0;
    // Half to even means 2.5 gives 2 and 3.5 gives 4. The upper limit is applied before rounding,
    // so a huge side cannot overflow the integer.
    return RoundHalfEven(std::min<double>(Side, MaxBarcodeTargetSide));
}

// Copies the library's packed module matrix into one byte per module, row after row, and settles a
// height for each row. The symbol must have been encoded already.
void ReadModules(const zint_symbol &Zint, TBarcodeSymbol &Symbol)
{
    // The limits keep the loops below inside the library's fixed arrays: 200 rows of 144 bytes
    // with eight modules each.
    Symbol.Rows = std::clamp(Zint.rows, 0, 200);
    Symbol.Width = std::clamp(Zint.width, 0, 144 * 8);
    // Widened to size_t before multiplying, as is the index below. Module X of a row sits in byte
    // X / 8 at bit X % 8, lowest bit first: module 10 is bit 2 of byte 1.
    Symbol.Modules.assign(static_cast<size_t>(Symbol.Rows) * Symbol.Width, 0);
    for (int32_t Y = 0; Y < Symbol.Rows; ++Y)
        for (int32_t X = 0; X < Symbol.Width; ++X)
            Symbol.Modules[static_cast<size_t>(Y) * Symbol.Width + X] =
                (Zint.encoded_data[Y][X >> 3] >> (X & 7)) & 1;
    // Rows without a height of their own share what the symbol's height leaves over.
    float Fixed = 0;
    int32_t Free = 0;
    for (int32_t Y = 0; Y < Symbol.Rows; ++Y) {
        if (Zint.row_height[Y] > 0)
            Fixed += Zint.row_height[Y];
        else
            ++Free;
    }
    // Example: with a symbol height of 50, one row fixed at 10 and two free rows, each free row
    // gets (50 - 10) / 2 = 20. The lower limit of 1 keeps rows visible when the library gives no
    // height or the fixed rows use it up.
    const float Share = Free > 0 ? std::max(1.0f, (Zint.height - Fixed) / Free) : 0;
    Symbol.RowHeights.resize(Symbol.Rows);
    for (int32_t Y = 0; Y < Symbol.Rows; ++Y)
        Symbol.RowHeights[Y] = Zint.row_height[Y] > 0 ? Zint.row_height[Y] : Share;
}

// Hexagonal modules and a bullseye, or bars around and between the rows: only the library's own
// drawing shows them.
bool AsksForDrawing(const zint_symbol &Zint)
{
    // A border width alone is not enough: without the box or bind option there are no bars to draw
    // and the module matrix suffices.
    return Zint.symbology == BARCODE_MAXICODE ||
           (Zint.border_width > 0 && (Zint.output_options & (BARCODE_BOX | BARCODE_BIND)) != 0);
}

// Fills Drawing with copies of the library's vector shapes, or leaves it empty, in which case the
// painters use the module matrix. A failure here is not reported as an error. The symbol is not
// const because the library builds the vector inside it.
void ReadDrawing(zint_symbol &Zint, TBarcodeDrawing &Drawing)
{
    Drawing = TBarcodeDrawing{};
    if (!AsksForDrawing(Zint) || ZBarcode_Buffer_Vector(&Zint, 0) >= ZINT_ERROR || !Zint.vector)
        return;
    // The lists belong to the symbol, which is deleted when Draw returns; hence the values are
    // copied and no pointer is kept.
    const zint_vector &Vector = *Zint.vector;
    for (const zint_vector_rect *R = Vector.rectangles; R; R = R->next)
        Drawing.Bars.push_back({R->x, R->y, R->width, R->height});
    for (const zint_vector_hexagon *H = Vector.hexagons; H; H = H->next)
        Drawing.Hexagons.push_back({H->x, H->y, H->diameter, H->rotation});
    for (const zint_vector_circle *C = Vector.circles; C; C = C->next)
        Drawing.Rings.push_back({C->x, C->y, C->diameter, C->width, C->colour != 0});
    Drawing.Width = Vector.width;
    Drawing.Height = Vector.height;
    // Painting divides by these sizes, so a drawing with an unusable size is dropped as a whole.
    if (Drawing.IsEmpty() || !std::isfinite(Drawing.Width) || !std::isfinite(Drawing.Height))
        Drawing = TBarcodeDrawing{};
}

} // namespace

// In the unit of Width, one module, so that SymbolFrame can compare the two: 21 rows of height 1
// under a width of 21 make a square symbol.
float TBarcodeSymbol::TotalHeight() const
{
    float Sum = 0;
    for (float H : RowHeights)
        Sum += H;
    return Sum;
}

// Tries the whole text first, then the words behind "Error NNN: ", then the number alone. Words go
// before numbers, so an entry in ErrorTexts has an effect only where no key matches.
QString TBarcode::TranslateError(const QString &Text)
{
    for (const TErrorKey &Key : ErrorKeys)
        if (Text == QLatin1StringView(Key.Library))
            return QString::fromUtf8(Key.German);
    // Static, so the pattern is compiled once and reused by later calls.
    static const QRegularExpression Numbered(QStringLiteral("^Error (\\d+): "));
    const QRegularExpressionMatch Match = Numbered.match(Text);
    if (!Match.hasMatch())
        return Text;
    // A view into Text, without the matched prefix: for "Error 294: Input too long (13 character
    // maximum)" it starts at "Input". The bracket then counts as a detail and the result is "Code
    // zu lang".
    const QStringView Words = QStringView(Text).sliced(Match.capturedLength());
    for (const TErrorKey &Key : ErrorKeys) {
        // Held in a variable because the views handed to WordsMatch point into it.
        const QString KeyText = KeyWords(Key.Library);
        // A key ending in a blank was followed by a value; the detail now comes in brackets.
        if (WordsMatch(Words, KeyText) ||
            (KeyText.endsWith(QLatin1Char(' ')) && WordsMatch(Words, QStringView(KeyText).chopped(1))))
            return QString::fromUtf8(Key.German);
    }
    const int Number = Match.captured(1).toInt();
    for (const TErrorText &Entry : ErrorTexts)
        if (Entry.Number == Number)
            return QString::fromUtf8(Entry.German);
    // An unknown message is passed on as it came, number included, so the user still sees a
    // reason.
    return Text;
}

// Encodes Data and fills Symbol for later painting; nothing is painted here. On failure it answers
// false with a reason in Error and leaves Symbol as it was, because the result is built in a local
// and moved over at the end.
bool TBarcode::Draw(int Symbology, bool Is2D, const QString &Data, const TBarcodeTarget &Target,
                    TBarcodeSymbol &Symbol, QString &Error)
{
    TSymbolPtr Zint(ZBarcode_Create());
    if (!Zint) {
        Error = QStringLiteral("Zu wenig Arbeitsspeicher");
        return false;
    }
    Zint->symbology = Symbology;
    // Tells the library that the bytes are UTF-8, which fits the toUtf8 conversion below; the two
    // must change together.
    Zint->input_mode = UNICODE_MODE;
    Zint->option_1 = Target.Options.Option1;
    Zint->option_2 = Target.Options.Option2;
    Zint->option_3 = Target.Options.Option3;
    Zint->output_options = Target.Options.OutputOptions;
    // Keeps the library's readable text out of the symbol. For linear codes the font is handed on
    // in Result.Font instead.
    Zint->show_hrt = 0;

    // The library takes the bytes up to the first zero.
    const qsizetype Zero = Data.indexOf(QChar(0));
    const QByteArray Bytes = (Zero < 0 ? Data : Data.left(Zero)).toUtf8();
    // Without a marker the library would store Latin-1 where it can; readers of vCards expect
    // UTF-8, so non-ASCII data is stored as UTF-8 and says so.
    const bool Ascii = std::all_of(Bytes.begin(), Bytes.end(), [](char C) { return uint8_t(C) < 0x80; });
    // Only symbologies that can carry the marker get it; for the others the library decides
    // whether it can encode the characters.
    if (!Ascii && (ZBarcode_Cap(Symbology, ZINT_CAP_ECI) & ZINT_CAP_ECI))
        Zint->eci = 26;
    const int Code = ZBarcode_Encode(Zint.get(), reinterpret_cast<const unsigned char *>(Bytes.constData()),
                                     static_cast<int>(Bytes.size()));
    // Codes below ZINT_ERROR are warnings: the symbol exists and is used, and the warning text is
    // not passed on.
    if (Code >= ZINT_ERROR) {
        Error = TranslateError(QString::fromUtf8(Zint->errtxt));
        return false;
    }

    // The modules are read in any case, even when a drawing is taken as well, because the size
    // checks below count columns and rows.
    TBarcodeSymbol Result;
    ReadModules(*Zint, Result);
    ReadDrawing(*Zint, Result.Drawing);
    Result.TargetWidth = TargetSide(Target.OutRect.Width);
    Result.TargetHeight = TargetSide(Target.OutRect.Height);
    // At least one unit of the target per module. For a symbol 95 modules wide, a target of 94.6
    // rounds to 95 and passes, while 94.4 rounds to 94 and is refused.
    if (Result.TargetWidth < Result.Width) {
        Error = TranslateError(WidthTooSmall);
        return false;
    }
    if (Result.TargetHeight < Result.Rows) {
        Error = TranslateError(HeightTooSmall);
        return false;
    }
    Result.Is2D = Is2D;
    // Forces full opacity whatever alpha the caller gave: 0x00336699 becomes 0xFF336699.
    Result.BGColor = Target.BGColor | 0xFF000000u;
    Result.FGColor = Target.FGColor | 0xFF000000u;
    Result.SymbHAlign = Target.SymbHAlign;
    Result.SymbVAlign = Target.SymbVAlign;
    // Without a FontInfo, and for 2D symbols, Font keeps its default.
    if (!Is2D && Target.FontInfo)
        Result.Font = TBarcodeFont{Target.FontInfo->Name(), RoundHalfEven(Target.FontInfo->Size()),
                                   Target.FontInfo->GPStyle(), Target.FontInfo->Color() | 0xFF000000u};
    Symbol = std::move(Result);
    Error.clear();
    return true;
}

// Maps the type to its symbology and leaves the rest to Draw, with the same promises about Symbol
// and Error.
bool TBarcode::DrawBarcode1D(TBarcode1DType Barcode1D, const QString &Data, const TBarcodeTarget &Target,
                             TBarcodeSymbol &Symbol, QString &Error)
{
    // Checked before the table is indexed; the message is already German and needs no translation.
    if (Barcode1D >= Barcode1DTypeCount) {
        Error = QStringLiteral("Unerlaubter Wert");
        return false;
    }
    return Draw(Symbologies1D[Barcode1D], false, Data, Target, Symbol, Error);
}

bool TBarcode::DrawBarcode2D(TBarcode2DType Barcode2D, const QString &Data, const TBarcodeTarget &Target,
                             TBarcodeSymbol &Symbol, QString &Error)
{
    if (Barcode2D >= Barcode2DTypeCount) {
        Error = QStringLiteral("Unerlaubter Wert");
        return false;
    }
    return Draw(Symbologies2D[Barcode2D], true, Data, Target, Symbol, Error);
}

// Display names, where the position is the type's value. The list is built on the first call and
// lives until the program ends, so callers may keep the reference.
const QStringList &TBarcode::Barcode2DNames()
{
    static const QStringList Names = {
        QStringLiteral("QR-Code"),
        QStringLiteral("Micro QR-Code"),
        QStringLiteral("GS1-Databar 14-Stacked"),
        QStringLiteral("GS1-Databar 14-Stacked-Omnidirectional"),
        QStringLiteral("GS1-Databar Expanded Stacked"),
        QStringLiteral("Data Matrix"),
        QStringLiteral("PDF 417"),
        QStringLiteral("PDF 417 Truncated"),
        QStringLiteral("Micro PDF 417"),
        QStringLiteral("Aztec Code"),
        QStringLiteral("Code 16k"),
        QStringLiteral("Code 49"),
        QStringLiteral("Code One"),
        QStringLiteral("Maxicode"),
        QStringLiteral("Grid Matrix"),
    };
    return Names;
}

// Works like Barcode2DNames, with positions matching Symbologies1D. Inserting a name in the middle
// shifts the types of those behind it.
const QStringList &TBarcode::Barcode1DNames()
{
    static const QStringList Names = {
        QStringLiteral("EAN-Code 13"),
        QStringLiteral("EAN-Code 8"),
        QStringLiteral("2 of 5 Industrial"),
        QStringLiteral("2 of 5 Interleaved"),
        QStringLiteral("Code 39"),
        QStringLiteral("Code 39 Extended"),
        QStringLiteral("Code 128 Charset B"),
        QStringLiteral("Code 128 Charset C"),
        QStringLiteral("Code 128 Charset B, bei nur Ziffern autom. Charset C"),
        QStringLiteral("UPC-A"),
        QStringLiteral("UPC-E"),
        QStringLiteral("GS1-128"),
        QStringLiteral("ITF-14 (ohne Trägerbalken)"),
        QStringLiteral("ITF-14 (Trägerbalken oben und unten)"),
        QStringLiteral("ITF-14 (Trägerbalken an allen Seiten)"),
        QStringLiteral("2 of 5 Standard"),
        QStringLiteral("2 of 5 IATA"),
        QStringLiteral("2 of 5 Datalogic"),
        QStringLiteral("Code 11"),
        QStringLiteral("Code 32"),
        QStringLiteral("Code 93"),
        QStringLiteral("Codabar"),
        QStringLiteral("GS1-Databar-14"),
        QStringLiteral("GS1-Databar Limited"),
        QStringLiteral("GS1-Databar Extended"),
        QStringLiteral("EAN-14"),
        QStringLiteral("Nummer der Versandeinheit (VNE/SSCC)"),
        QStringLiteral("ISBN"),
        QStringLiteral("Pharmazentralnummer (VZN)"),
        QStringLiteral("Pharmacode One-Track"),
        QStringLiteral("Pharmacode Two-Track"),
        QStringLiteral("Deutsche Post: Leitcode"),
        QStringLiteral("Deutsche Post: Identcode"),
        QStringLiteral("Telepen Numeric"),
        QStringLiteral("Telepen Alpha"),
        QStringLiteral("Plessey-Code"),
        QStringLiteral("MSI Plessey"),
        QStringLiteral("Flattermarken"),
        QStringLiteral("Channel Code"),
    };
    return Names;
}

namespace {

// Where the symbol goes, in painter or world coordinates; a mirrored surface gives a negative
// width or height.
struct TFrame
{
    double X = 0, Y = 0, W = 0, H = 0;
};

// The part of Rect the symbol takes: a linear symbol fills it, a 2D one keeps its proportions
// at its alignment.
TFrame SymbolFrame(const TBarcodeSymbol &Symbol, const TFrame &Rect)
{
    // A linear code may be stretched freely, as its information lies in the relative bar widths;
    // this also holds when it has a drawing with bearer bars.
    if (!Symbol.Is2D)
        return Rect;
    const bool Drawn = !Symbol.Drawing.IsEmpty();
    const double W = Drawn ? Symbol.Drawing.Width : Symbol.Width;
    const double H = Drawn ? Symbol.Drawing.Height : Symbol.TotalHeight();
    // The tighter side sets the module size. Example: 21 x 21 modules in a 100 x 50 area give
    // min(4.76, 2.38) = 2.38, so a frame of 50 x 50; centred, X moves by (100 - 50) / 2 = 25.
    // Callers turn away empty symbols and areas first, which keeps the divisions meaningful.
    const double Module = std::min(Rect.W / W, Rect.H / H);
    TFrame Frame{Rect.X, Rect.Y, Module * W, Module * H};
    if (Symbol.SymbHAlign == TZintHAlign::haCenter)
        Frame.X += (Rect.W - Frame.W) / 2;
    else if (Symbol.SymbHAlign == TZintHAlign::haRight)
        Frame.X += Rect.W - Frame.W;
    if (Symbol.SymbVAlign == TZintVAlign::vaCenter)
        Frame.Y += (Rect.H - Frame.H) / 2;
    else if (Symbol.SymbVAlign == TZintVAlign::vaBottom)
        Frame.Y += Rect.H - Frame.H;
    return Frame;
}

// Edges of the steps from Start to End, each as wide as its share; rounded to whole numbers
// when Whole is set.
std::vector<double> StepEdges(double Start, double End, const std::vector<float> &Steps, bool Whole)
{
    // Returns one edge more than there are steps, so step K lies between edges K and K + 1. With
    // no steps the result is Start alone and nothing is divided.
    double Total = 0;
    for (float S : Steps)
        Total += S;
    std::vector<double> Result;
    Result.reserve(Steps.size() + 1);
    auto Put = [&](double V) { Result.push_back(Whole ? std::round(V) : V); };
    Put(Start);
    double At = 0;
    for (float S : Steps) {
        // Each edge is computed from the running sum and rounded on its own, so errors do not pile
        // up and neighbours share an edge. Three equal steps from 0 to 10 give 0, 3, 7, 10. An End
        // below Start simply runs backwards.
        At += S;
        Put(Start + (End - Start) * At / Total);
    }
    return Result;
}

// The rectangles of a symbol in Frame: the background first, then the dark ones. From the
// library's drawing when there is one, else each run of dark modules of a row as one rectangle.
std::vector<QRectF> SymbolRectangles(const TBarcodeSymbol &Symbol, const TFrame &Frame, bool Whole)
{
    // Normalizing turns the negative sides of a mirrored frame into an ordinary rectangle, which
    // the fill calls need.
    auto Span = [](double X0, double X1, double Y0, double Y1) {
        return QRectF(QPointF(X0, Y0), QPointF(X1, Y1)).normalized();
    };
    std::vector<QRectF> Result;
    const TBarcodeDrawing &Drawing = Symbol.Drawing;
    // A library drawing replaces the modules completely. Its shapes are in the drawing's own
    // units, hence the two scales; hexagons and rings are left to DrawingShapes.
    if (!Drawing.IsEmpty()) {
        const double Sx = Frame.W / Drawing.Width, Sy = Frame.H / Drawing.Height;
        auto X = [&](double V) { return Whole ? std::round(Frame.X + V * Sx) : Frame.X + V * Sx; };
        auto Y = [&](double V) { return Whole ? std::round(Frame.Y + V * Sy) : Frame.Y + V * Sy; };
        Result.push_back(Span(X(0), X(Drawing.Width), Y(0), Y(Drawing.Height)));
        for (const TBarcodeDrawing::TBar &Bar : Drawing.Bars)
            Result.push_back(Span(X(Bar.X), X(Bar.X + Bar.Width), Y(Bar.Y), Y(Bar.Y + Bar.Height)));
        return Result;
    }
    const std::vector<double> Xs =
        StepEdges(Frame.X, Frame.X + Frame.W, std::vector<float>(static_cast<size_t>(Symbol.Width), 1.0f), Whole);
    const std::vector<double> Ys = StepEdges(Frame.Y, Frame.Y + Frame.H, Symbol.RowHeights, Whole);
    // The background has to stay first: both painters fill the front entry with BGColor and start
    // the dark ones at index 1.
    Result.push_back(Span(Xs.front(), Xs.back(), Ys.front(), Ys.back()));
    for (int32_t Y = 0; Y < Symbol.Rows; ++Y) {
        // Example: a row 1 1 0 1 gives two rectangles, from edge 0 to 2 and from 3 to 4. Joining a
        // run leaves no inner edges where a seam could show.
        int32_t X = 0;
        while (X < Symbol.Width) {
            if (!Symbol.Module(X, Y)) {
                ++X;
                continue;
            }
            const int32_t Run = X;
            while (X < Symbol.Width && Symbol.Module(X, Y))
                ++X;
            Result.push_back(Span(Xs[Run], Xs[X], Ys[Y], Ys[Y + 1]));
        }
    }
    return Result;
}

// A polygon with a corner every 5 degrees, so that circles take the same path through transforms
// and fills as the hexagons.
QPolygonF Circle(double X, double Y, double Radius)
{
    constexpr int Corners = 72;
    QPolygonF Result;
    for (int K = 0; K < Corners; ++K) {
        const double A = 2 * std::numbers::pi * K / Corners;
        Result << QPointF(X + Radius * std::cos(A), Y + Radius * std::sin(A));
    }
    return Result;
}

// The hexagons (dark) or the rings of one colour of a library drawing as outlines in Frame; a
// ring is its outer and inner circle, which an alternate fill leaves hollow.
std::vector<QPolygonF> DrawingShapes(const TBarcodeDrawing &Drawing, const TFrame &Frame, bool Background)
{
    // Background picks the colour: false gives the hexagons and dark rings, true only the rings in
    // the background colour. Shapes are built in the drawing's units and mapped to Frame at the
    // end.
    std::vector<QPolygonF> Shapes;
    if (!Background)
        for (const TBarcodeDrawing::THexagon &H : Drawing.Hexagons) {
            // Corners at the top and bottom unless turned a quarter.
            const double First = H.Rotation % 180 == 0 ? 90.0 : 0.0;
            QPolygonF Hexagon;
            for (int K = 0; K < 6; ++K) {
                // Diameter is measured from corner to corner. Starting at 90 degrees puts corners
                // at 90 and 270, that is bottom and top; starting at 0 puts them right and left.
                const double A = (First + 60.0 * K) * std::numbers::pi / 180;
                Hexagon << QPointF(H.X + H.Diameter / 2 * std::cos(A), H.Y + H.Diameter / 2 * std::sin(A));
            }
            Shapes.push_back(Hexagon);
        }
    for (const TBarcodeDrawing::TRing &Ring : Drawing.Rings) {
        if (Ring.Background != Background)
            continue;
        // Diameter runs along the middle of the stroke: diameter 10 and width 2 give an outer
        // radius of 6 and an inner one of 4. A width of 0, or a stroke that reaches the centre,
        // gets no inner circle and becomes a filled disc.
        const double Middle = Ring.Diameter / 2;
        Shapes.push_back(Circle(Ring.X, Ring.Y, Middle + Ring.Width / 2));
        if (Ring.Width > 0 && Middle > Ring.Width / 2)
            Shapes.push_back(Circle(Ring.X, Ring.Y, Middle - Ring.Width / 2));
    }
    // Scales and then shifts, the same mapping as in SymbolRectangles, so bars and shapes line up.
    const QTransform ToFrame(Frame.W / Drawing.Width, 0, 0, Frame.H / Drawing.Height, Frame.X, Frame.Y);
    for (QPolygonF &Shape : Shapes)
        Shape = ToFrame.map(Shape);
    return Shapes;
}

// ARGB and Qt's QRgb share the 0xAARRGGBB layout; fromRgba keeps the alpha byte, which fromRgb
// would ignore.
QColor ToColor(ARGB Color)
{
    return QColor::fromRgba(Color);
}

} // namespace

// Paints in device coordinates so that module edges fall on whole pixels; scaled painting would
// blur narrow bars or make equal ones differ at random.
void PaintBarcodeSymbol(QPainter &Painter, const TBarcodeSymbol &Symbol, const QRectF &Rect)
{
    if (Symbol.IsEmpty() || Rect.isEmpty())
        return;
    // Has to be taken before resetTransform below, which discards the mapping.
    const QRectF Device = Painter.deviceTransform().mapRect(Rect);
    // Far outside any device: nothing sensible to draw.
    if (!std::isfinite(Device.width()) || !std::isfinite(Device.height()) ||
        std::max(Device.width(), Device.height()) > 1.0e6)
        return;
    const TFrame Frame = SymbolFrame(Symbol, {Device.x(), Device.y(), Device.width(), Device.height()});
    const std::vector<QRectF> Rects = SymbolRectangles(Symbol, Frame, true);

    // Saved because the transform, render hints and pen are changed below; the early returns all
    // come before this, so save and restore stay paired.
    Painter.save();
    Painter.resetTransform();
    Painter.setRenderHint(QPainter::Antialiasing, false);
    Painter.setPen(Qt::NoPen);
    Painter.fillRect(Rects.front().toRect(), ToColor(Symbol.BGColor));
    const QColor Fore = ToColor(Symbol.FGColor);
    // The edges are already whole numbers, so toRect changes nothing here.
    for (size_t K = 1; K < Rects.size(); ++K)
        Painter.fillRect(Rects[K].toRect(), Fore);
    if (!Symbol.Drawing.IsEmpty()) {
        Painter.setRenderHint(QPainter::Antialiasing, true);
        // Dark shapes first, then the background rings on top of them. One path per colour with
        // the odd-even rule keeps the rings hollow; shapes overlapping within one path would
        // cancel each other out.
        for (const bool Background : {false, true}) {
            QPainterPath Path;
            Path.setFillRule(Qt::OddEvenFill);
            for (const QPolygonF &Shape : DrawingShapes(Symbol.Drawing, Frame, Background)) {
                Path.addPolygon(Shape);
                Path.closeSubpath();
            }
            Painter.fillPath(Path, Background ? ToColor(Symbol.BGColor) : Fore);
        }
    }
    Painter.restore();
}

namespace {

TGPRectF ToGPRect(const QRectF &R)
{
    return TGPRectF{static_cast<REAL>(R.x()), static_cast<REAL>(R.y()), static_cast<REAL>(R.width()),
                    static_cast<REAL>(R.height())};
}

// Background, then the dark rectangles, unsmoothed; then the hexagons and rings, smoothed.
void FillSymbol(TGPGraphics &Graphics, const TBarcodeSymbol &Symbol, const TFrame &Frame, bool Whole)
{
    // These modes are not put back here; both calls are made under a TGraphicsStateGuard.
    // Smoothing stays off for the bars so that their edges do not blend with the background.
    Graphics.SetSmoothingMode(SmoothingModeNone);
    Graphics.SetPixelOffsetMode(PixelOffsetModeNone);
    const std::vector<QRectF> Rects = SymbolRectangles(Symbol, Frame, Whole);
    TGPSolidBrush Back(Symbol.BGColor);
    Graphics.FillRectangle(&Back, ToGPRect(Rects.front()));
    std::vector<TGPRectF> Dark;
    Dark.reserve(Rects.size());
    for (size_t K = 1; K < Rects.size(); ++K)
        Dark.push_back(ToGPRect(Rects[K]));
    TGPSolidBrush Fore(Symbol.FGColor);
    // A drawing made of hexagons and rings alone has no dark rectangles, so the call with an empty
    // array is skipped.
    if (!Dark.empty())
        Graphics.FillRectangles(&Fore, Dark.data(), static_cast<INT>(Dark.size()));
    if (Symbol.Drawing.IsEmpty())
        return;
    Graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    // Same order and fill rule as in the QPainter version; the two should be kept alike.
    for (const bool Background : {false, true}) {
        TGPGraphicsPath Path(FillModeAlternate);
        for (const QPolygonF &Shape : DrawingShapes(Symbol.Drawing, Frame, Background)) {
            std::vector<TGPPointF> Points;
            Points.reserve(Shape.size());
            for (const QPointF &P : Shape)
                Points.push_back({static_cast<REAL>(P.x()), static_cast<REAL>(P.y())});
            Path.AddPolygon(Points);
        }
        Graphics.FillPath(Background ? &Back : &Fore, &Path);
    }
}

// Checks by trial whether world coordinates now equal device pixels: the points (0,0) and (1,1)
// must come back unchanged. A scale of 2 left in between would return (2,2) and answer false, as
// does a failed transform.
bool MapsToDevicePixels(TGPGraphics &Graphics)
{
    std::array<TGPPointF, 2> P{TGPPointF{0, 0}, TGPPointF{1, 1}};
    return Graphics.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, P.data(), 2) == Ok &&
           std::fabs(P[0].X) < 1e-4 && std::fabs(P[0].Y) < 1e-4 && std::fabs(P[1].X - 1) < 1e-4 &&
           std::fabs(P[1].Y - 1) < 1e-4;
}

} // namespace

// Prefers whole device pixels, as the QPainter version does, but falls back to world coordinates
// when the area is turned or the surface does not let its mapping be reset.
void PaintBarcodeSymbol(TGPGraphics &Graphics, const TBarcodeSymbol &Symbol, const TGPRectF &Rect)
{
    // Written as a negated comparison so that NaN is turned away too.
    if (Symbol.IsEmpty() || !(Rect.Width > 0) || !(Rect.Height > 0))
        return;
    // Alignment and proportions are settled in world units, where the sides are still positive;
    // mirroring enters only with the transform below.
    const TFrame Area = SymbolFrame(Symbol, {Rect.X, Rect.Y, Rect.Width, Rect.Height});
    // Top-left, top-right and bottom-left corner on the device.
    std::array<TGPPointF, 3> P{TGPPointF{REAL(Area.X), REAL(Area.Y)}, TGPPointF{REAL(Area.X + Area.W), REAL(Area.Y)},
                               TGPPointF{REAL(Area.X), REAL(Area.Y + Area.H)}};
    if (Graphics.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, P.data(), 3) != Ok)
        return;
    for (const TGPPointF &Q : P)
        // Far outside any device: nothing sensible to draw.
        if (!std::isfinite(Q.X) || !std::isfinite(Q.Y) || std::fabs(Q.X) > 1.0e6 || std::fabs(Q.Y) > 1.0e6)
            return;
    // The top edge is level and the left edge plumb. Mirroring and a half turn pass this test; a
    // quarter turn or a slant does not.
    const bool Upright = std::fabs(P[1].Y - P[0].Y) < 1e-3 && std::fabs(P[2].X - P[0].X) < 1e-3;
    if (Upright) {
        // The guard ends with this block, and the fallback below counts on finding the caller's
        // transform and page settings again.
        TGraphicsStateGuard Guard(Graphics);
        Graphics.ResetTransform();
        Graphics.SetPageUnit(UnitPixel);
        Graphics.SetPageScale(1.0f);
        if (MapsToDevicePixels(Graphics)) {
            // Width and height keep their sign: corners at X 300 and 100 give a width of -200, the
            // steps run from right to left, and the symbol comes out mirrored as the surface asks.
            FillSymbol(Graphics, Symbol, {P[0].X, P[0].Y, P[1].X - P[0].X, P[2].Y - P[0].Y}, true);
            return;
        }
    }
    // Edges stay unrounded here, since whole numbers in world units need not be whole pixels.
    TGraphicsStateGuard Guard(Graphics);
    FillSymbol(Graphics, Symbol, Area, false);
}
