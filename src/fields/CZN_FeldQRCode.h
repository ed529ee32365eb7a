#pragma once

// The QR-code field: a QR symbol on a background colour inside the field rectangle. Its content is
// a typed web address, one of the current company's web addresses, or the current person's vCard;
// a logo may sit in the middle on a box or on a border that follows its outline, and the field's
// text may be written across the symbol. The symbol is always encoded at error correction level H,
// so both survive reading.
//
// Threads: the zoom thread renders a clone. FreezeForRendering, on the main thread, takes the
// content text into the clone, so its painting never reads the data source; the barcode bridge
// keeps nothing between calls, and everything else the clone paints with is its own.

#include "BarCodeStuff.h"
#include "FeldTextBasis.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class TBildInfo;
class TFontInfo;
class TVCardInfos;

enum TQRInhalt : uint8_t { qriURL, qriWebsite, qriFacebook, qriGoogle, qriXing, qriVCard };
constexpr int32_t QRInhaltCount = qriVCard + 1;

enum TqrECCLevel : uint8_t { qreAuto, qreLevelL, qreLevelM, qreLevelQ, qreLevelH };
constexpr int32_t QRECCLevelCount = qreLevelH + 1;

// Automatic, then the 40 QR versions by their modules per side.
enum TqrSize : uint8_t {
    qrsAuto,
    qrs21,
    qrs25,
    qrs29,
    qrs33,
    qrs37,
    qrs41,
    qrs45,
    qrs49,
    qrs53,
    qrs57,
    qrs61,
    qrs65,
    qrs69,
    qrs73,
    qrs77,
    qrs81,
    qrs85,
    qrs89,
    qrs93,
    qrs97,
    qrs101,
    qrs105,
    qrs109,
    qrs113,
    qrs117,
    qrs121,
    qrs125,
    qrs129,
    qrs133,
    qrs137,
    qrs141,
    qrs145,
    qrs149,
    qrs153,
    qrs157,
    qrs161,
    qrs165,
    qrs169,
    qrs173,
    qrs177,
};
constexpr int32_t QRSizeCount = qrs177 + 1;

class TFeldQRCode : public TFeldTextBasis
{
public:
    TFeldQRCode(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);
    ~TFeldQRCode() override;

    static std::unique_ptr<TFeldQRCode> CreateClone(const TFeldQRCode *Source);
    static std::unique_ptr<TFeldQRCode> CreateCopy(const TFeldQRCode *Source, float OffsetX, float OffsetY);

    QString GetTypName() const override;
    void SetHeight(float Value) override;
    void SetWidth(float Value) override;
    void _Read(TReader &Reader) override;
    void _ReadPrint(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis *Source) override;
    void ChangeSize(float dx, float dy, TSizeTypeSet SizeTypeSet, bool CanFlip) override;
    void Paint(TMyGraphics &Graphics) override;
    void PaintOnBitmap(TMyGraphics &Graphics) override;
    bool DrawsFlaeche() const override;
    // The caption, laid out in Rect of the symbol raster (OutRect; InnerRect is not used).
    void PaintText(TMyGraphics &Graphics, const TGPRectF &OutRect, const TGPRectF &InnerRect) override;
    void FreezeForRendering() override;
    void TakeRenderCaches(const TFeldBasis &Source) override;

    // Background, symbol, caption and logo into OutRect (centre-relative).
    void PaintQRcode(TMyGraphics &Graphics, const TGPRectF &OutRect);
    // The text the symbol carries: the typed or the company's address with "http://" in front
    // unless it has a web scheme, or the vCard; the frozen text on a clone made for rendering.
    QString GetQRText() const;
    // The logo was edited: its bitmap is made anew at the next paint.
    void UpdateLogo();

    TQRInhalt Inhalt() const { return FInhalt; }
    void SetInhalt(TQRInhalt Value);
    const QString &URL() const { return FURL; }
    void SetURL(const QString &Value) { FURL = Value; }
    TVCardInfos *VCardInfos() const { return FVCardInfos.get(); }
    float HorzAbstand() const { return FHorzAbstand; }
    void SetHorzAbstand(float Value);
    float VertAbstand() const { return FVertAbstand; }
    void SetVertAbstand(float Value);
    ARGB BarColor() const { return FBarColor; }
    void SetBarColor(ARGB Value);
    ARGB BackColor() const { return FBackColor; }
    void SetBackColor(ARGB Value);
    TZintHAlign HAlign() const { return FHAlign; }
    void SetHAlign(TZintHAlign Value);
    TZintVAlign VAlign() const { return FVAlign; }
    void SetVAlign(TZintVAlign Value);
    TqrECCLevel QRKorrektur() const { return FQRKorrektur; }
    void SetQRKorrektur(TqrECCLevel Value) { FQRKorrektur = Value; }
    TqrSize QRGroesse() const { return FQRGroesse; }
    void SetQRGroesse(TqrSize Value) { FQRGroesse = Value; }
    TBildInfo *Logo() const { return FLogo.get(); }
    bool LogoDraw() const { return FLogoDraw; }
    void SetLogoDraw(bool Value);
    float LogoSize() const { return FLogoSize; }
    void SetLogoSize(float Value);
    float LogoBorder() const { return FLogoBorder; }
    void SetLogoBorder(float Value);
    bool LogoContur() const { return FLogoContur; }
    void SetLogoContur(bool Value);

    // The caches of the last encoding: the symbol, the German message of a failure, the square's
    // side and its place in the symbol area.
    const TBarcodeSymbol &Barcode() const { return FBarcode; }
    const QString &BarcodeError() const { return FBarcodeError; }
    float QRSize() const { return FQRSize; }
    const TGPRectF &QRRect() const { return FQRRect; }
    // How often this field encoded its content and built its logo bitmap: both are skipped
    // whenever their inputs did not change.
    int32_t EncodeCount() const { return FEncodeCount; }
    int32_t LogoBuildCount() const { return FLogoBuildCount; }

protected:
    // The caption is laid out on the symbol's square.
    TGPRectF EditTextRect() override;

private:
    explicit TFeldQRCode(const TFeldQRCode *Source);
    void CopyQRValues(const TFeldQRCode *Source);
    // The field's area for the symbol when its box is OutRect: less the distances.
    TGPRectF SymbolArea(const TGPRectF &OutRect) const;
    // The symbol's square within Area, relative to Area's corner, at the field's alignment.
    TGPRectF SquareIn(const TGPRectF &Area) const;
    void ForceEncoding() { FBarcodeData = QStringLiteral("\t"); }
    void DropLogoBitmap() { FLogoBitmap.reset(); }
    void Encode(const QString &Content, const TGPRectF &Area);
    // The symbol with the caption merged in, drawn through a raster of one pixel per layout unit;
    // false when the raster cannot be made.
    bool PaintTextOnSymbol(TMyGraphics &Graphics, const TGPRectF &Area);
    void PaintLogo(TMyGraphics &Graphics, const TGPRectF &Area);
    std::unique_ptr<TGPBitmap> CreateLogoBitmap(float W, float H, float Border);

    TQRInhalt FInhalt = qriWebsite;
    QString FURL;
    std::unique_ptr<TVCardInfos> FVCardInfos;
    float FHorzAbstand = 10.0f;
    float FVertAbstand = 10.0f;
    ARGB FBarColor = 0xFF000000;
    ARGB FBackColor = 0xFFFFFFFF;
    TZintHAlign FHAlign = TZintHAlign::haCenter;
    TZintVAlign FVAlign = TZintVAlign::vaCenter;
    // A cache, never stored: the modules of the last successful encoding.
    TBarcodeSymbol FBarcode;
    QString FBarcodeData;
    QString FBarcodeError;
    TqrECCLevel FQRKorrektur = qreAuto;
    TqrSize FQRGroesse = qrsAuto;
    std::unique_ptr<TBildInfo> FLogo;
    bool FLogoDraw = false;
    float FLogoSize = 0.25f;
    float FLogoBorder = 0.5f;
    bool FLogoContur = false;
    std::unique_ptr<TGPBitmap> FLogoBitmap;
    QString FOutText;
    float FQRSize = 0.0f;
    TGPRectF FQRRect{};
    // The symbol area's size at the last encoding; another size encodes again.
    float FEncodedWidth = 0.0f;
    float FEncodedHeight = 0.0f;
    std::optional<QString> FFrozenText;
    int32_t FEncodeCount = 0;
    int32_t FLogoBuildCount = 0;
};

// The error box: Rect grown by 1 mm, outlined and crossed in red, the message centred on white.
void PaintBarcodeError(TMyGraphics &Graphics, const TFontInfo &Font, const TGPRectF &Rect,
                       const QString &Message);

// Writes the caption picture onto the symbol picture inside Rect (pixels): over light modules the
// text shows lightened, over dark ones in its own colour. Both pictures must be equally large,
// otherwise nothing happens.
void MergeTextBitmap(TGPBitmap &Symbol, TGPBitmap &Text, const TGPRect &Rect);

// Lets the field list make, clone and copy QR-code fields; called once at start-up.
void RegisterFeldQRCode();
