#pragma once

#include "MyGDIPAPI.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

class QPainter;
class QRectF;
class TFontInfo;
class TGPGraphics;

// Largest target side in layout units (0.1 mm) and raster pixels a symbol is drawn into.
inline constexpr int32_t MaxBarcodeTargetSide = 16384;

// The symbologies the program offers, stored as their ordinals.
enum TBarcode2DType : uint8_t {
    btQRCode,
    btMicroQR,
    btDBar14Stk,
    btDBar14StkOmni,
    btDBarExpanded,
    btDatamatrix,
    btPDF417,
    btPDF417Trunc,
    btPDF417Micro,
    btAztec,
    btCode16k,
    btCode49,
    btCodeOne,
    btMaxicode,
    btGridMatrix,
};
inline constexpr int Barcode2DTypeCount = btGridMatrix + 1;

enum TBarcode1DType : uint8_t {
    btEAN13,
    btEAN8,
    bt2of5N,
    bt2of5I,
    btC39N,
    btC39E,
    bt128B,
    bt128C,
    bt128Auto,
    btUPC_A,
    btUPC_E,
    btGS1_128,
    btITF_14A,
    btITF_14B,
    btITF_14C,
    bt2of5Std,
    bt2of5IATA,
    bt2of5Data,
    btCode11,
    btCode32,
    btCode93,
    btCodabar,
    btDatabar14,
    btDatabarLtd,
    btDatabarExt,
    btEAN14,
    btVNE,
    btISBN,
    btVZN,
    btPharamOne,
    btPharmaZwo,
    btDP_Leitcode,
    btDP_Identcode,
    btTelepenNum,
    btTelepenAlpha,
    btPlesseyCode,
    btMSIPlessey,
    btFlatter,
    btChannelCode,
};
inline constexpr int Barcode1DTypeCount = btChannelCode + 1;

// Scoped: the plain names are taken by the hit areas of the field base.
enum class TZintHAlign : uint8_t { haLeft, haCenter, haRight };
enum class TZintVAlign : uint8_t { vaTop, vaCenter, vaBottom };

// The library's per-symbol options, handed in with every drawing call.
struct TZintOptions
{
    int32_t Option1 = -1;
    int32_t Option2 = 0;
    // 0: the library's automatic choice (a non-zero value forces a QR mask pattern).
    int32_t Option3 = 0;
    int32_t OutputOptions = 0;
    friend bool operator==(const TZintOptions &, const TZintOptions &) = default;
};

// Where and how a symbol is drawn; every drawing call gets its own, so calls share nothing.
struct TBarcodeTarget
{
    // Layout units (0.1 mm); only width and height are used.
    TGPRectF OutRect{0, 0, 0, 0};
    ARGB BGColor = 0xFFFFFFFF;
    ARGB FGColor = 0xFF000000;
    TZintHAlign SymbHAlign = TZintHAlign::haCenter;
    TZintVAlign SymbVAlign = TZintVAlign::vaCenter;
    TZintOptions Options;
    // The font of a linear symbol's text (not owned, may be null); 2D symbols have no text.
    const TFontInfo *FontInfo = nullptr;
};

// The font a linear symbol's text is set in: name, whole points, GDI+ style bits and opaque colour.
struct TBarcodeFont
{
    QString Name;
    int32_t Size = 0;
    int32_t Style = 0;
    ARGB Color = 0xFF000000;
    friend bool operator==(const TBarcodeFont &, const TBarcodeFont &) = default;
};

// The library's own drawing of a symbol that is more than rows of square modules: the hexagons
// and bullseye of a Maxicode, the bearer bars around an ITF-14, the bars binding and separating
// the rows of a stacked symbol. Coordinates in the library's units, y downward.
struct TBarcodeDrawing
{
    struct TBar
    {
        float X = 0, Y = 0, Width = 0, Height = 0;
    };
    struct THexagon
    {
        float X = 0, Y = 0, Diameter = 0;
        // 0 or 180: corners at the top and bottom; 90 or 270: at the left and right.
        int32_t Rotation = 0;
    };
    struct TRing
    {
        // Diameter of the ring's middle line; a width of 0 makes a disc.
        float X = 0, Y = 0, Diameter = 0, Width = 0;
        bool Background = false;
    };
    float Width = 0;
    float Height = 0;
    std::vector<TBar> Bars;
    std::vector<THexagon> Hexagons;
    std::vector<TRing> Rings;

    bool IsEmpty() const { return !(Width > 0) || !(Height > 0); }
};

// An encoded symbol: its module matrix and the whole-numbered target size it is drawn into.
struct TBarcodeSymbol
{
    int32_t Rows = 0;
    int32_t Width = 0;
    // Height of each row in modules.
    std::vector<float> RowHeights;
    // Rows * Width entries, row by row; 1 is a dark module.
    std::vector<uint8_t> Modules;
    int32_t TargetWidth = 0;
    int32_t TargetHeight = 0;
    bool Is2D = false;
    ARGB BGColor = 0xFFFFFFFF;
    ARGB FGColor = 0xFF000000;
    TZintHAlign SymbHAlign = TZintHAlign::haCenter;
    TZintVAlign SymbVAlign = TZintVAlign::vaCenter;
    // Only for a linear symbol drawn with a font; the text itself stays off.
    std::optional<TBarcodeFont> Font;
    // Set when the symbol asks for more than its modules; it is drawn from this instead.
    TBarcodeDrawing Drawing;

    bool IsEmpty() const { return Rows <= 0 || Width <= 0; }
    bool Module(int32_t X, int32_t Y) const { return Modules[static_cast<size_t>(Y) * Width + X] != 0; }
    float TotalHeight() const;
};

// The bridge to libzint. It holds no state: each call creates and frees its own library symbol,
// so any thread may draw at any time.
class TBarcode
{
public:
    // On success Symbol is replaced and Error cleared; on failure Symbol keeps its content and
    // Error holds a German message.
    static bool DrawBarcode1D(TBarcode1DType Barcode1D, const QString &Data, const TBarcodeTarget &Target,
                              TBarcodeSymbol &Symbol, QString &Error);
    static bool DrawBarcode2D(TBarcode2DType Barcode2D, const QString &Data, const TBarcodeTarget &Target,
                              TBarcodeSymbol &Symbol, QString &Error);

    // The German text for a library message ("Error 778: ..." goes by its number) or for one of
    // the bridge's own texts; anything else is returned unchanged.
    static QString TranslateError(const QString &Text);

    static const QStringList &Barcode1DNames();
    static const QStringList &Barcode2DNames();

private:
    static bool Draw(int Symbology, bool Is2D, const QString &Data, const TBarcodeTarget &Target,
                     TBarcodeSymbol &Symbol, QString &Error);
};

// Draws Symbol into Rect (painter coordinates) at its alignment: square modules for 2D symbols,
// bars over the whole height for linear ones. Edges fall on whole device pixels, without smoothing;
// the hexagons and rings of a library drawing are smoothed.
void PaintBarcodeSymbol(QPainter &Painter, const TBarcodeSymbol &Symbol, const QRectF &Rect);

// The same on a drawing surface of the graphics layer, Rect in its world units. On a surface that
// is not turned the module edges fall on whole device pixels; a turned one gets the modules in
// world units. Smoothing is off either way.
void PaintBarcodeSymbol(TGPGraphics &Graphics, const TBarcodeSymbol &Symbol, const TGPRectF &Rect);
