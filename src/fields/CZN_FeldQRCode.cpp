/*
 * Keeps, stores and paints a layout field showing a QR symbol with an optional caption and logo.
 * Painting fetches the content, encodes it again when the text or the area's size differs from the
 * last encoding, and then draws the modules, with the caption merged into them, and the logo on
 * top. The symbol, the caption's character paths and the logo's finished picture are kept between
 * paints, so each setter must discard those its value went into. Positions inside the symbol area
 * are relative to its top-left corner until they are drawn.
 */
#include "CZN_FeldQRCode.h"

#include "BilderBasis.h"
#include "BitmapBorder.h"
#include "CZN_Daten.h"
#include "CZN_VCardInfos.h"
#include "FeldPaintGuard.h"
#include "Felder.h"
#include "Filer.h"
#include "FontInfo.h"
#include "GdiPStuff.h"
#include "GraphicsStateGuard.h"
#include "LoadVersions.h"
#include "SchriftInfo.h"
#include "TextInfo.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float DefaultAbstand = 10.0f;
// This and the next default are shares, not lengths: a quarter of the symbol's area and half a
// module.
constexpr float DefaultLogoSize = 0.25f;
constexpr float DefaultLogoBorder = 0.5f;
constexpr ARGB TransparentWhite = 0x00FFFFFF;

// Whole pixels for a side in layout units; 0 when no picture of that side may be made.
int32_t RasterSide(float Side)
{
    if (!std::isfinite(Side) || Side < 0.5f || Side > MaxBarcodeTargetSide)
        return 0;
    // The lower limit of 1 keeps 0 free for "no picture": a side of 0.5 passes the test above but
    // rounds to 0.
    return std::max(1, RoundHalfEven(Side));
}

// A stored distance: anything not a sensible length falls back to the default.
float ReadDistance(TReader &Reader)
{
    const double V = Reader.ReadFloat();
    // The range is tested on the double, so a value too large for a float never reaches the cast.
    return std::isfinite(V) && V >= 0 && V <= MaxStoredExtent ? static_cast<float>(V) : DefaultAbstand;
}

// Count is the number of enumerators, which must run from 0 without gaps: with a Count of 3, a
// stored 2 is taken, while 3 or -1 gives Default.
template <typename E> E ReadOrDefault(TReader &Reader, int32_t Count, E Default)
{
    const int32_t V = Reader.ReadInteger();
    return V >= 0 && V < Count ? static_cast<E>(V) : Default;
}

// The bitmap's pixels locked as 32-bit ARGB, unlocked on every way out.
class TLockedPixels
{
public:
    TLockedPixels(TGPBitmap &Bitmap, UINT Mode) : FBitmap(Bitmap)
    {
        const INT W = static_cast<INT>(Bitmap.GetWidth());
        const INT H = static_cast<INT>(Bitmap.GetHeight());
        FLocked =
            W > 0 && H > 0 && Bitmap.LockBits(TGPRect{0, 0, W, H}, Mode, PixelFormat32bppARGB, FData) == Ok;
    }
    ~TLockedPixels()
    {
        if (FLocked)
            FBitmap.UnlockBits(FData);
    }
    // A copy would unlock the same pixels a second time.
    TLockedPixels(const TLockedPixels &) = delete;
    TLockedPixels &operator=(const TLockedPixels &) = delete;

    // At may be used only while this is true; writing through its pointer also needs
    // ImageLockModeWrite in Mode.
    bool Locked() const { return FLocked; }
    // Bytes blue, green, red, alpha of pixel (X, Y).
    uint8_t *At(INT X, INT Y) const
    {
        return static_cast<uint8_t *>(FData.Scan0) + static_cast<ptrdiff_t>(Y) * FData.Stride + 4 * X;
    }

private:
    TGPBitmap &FBitmap;
    BitmapData FData{};
    bool FLocked = false;
};

} // namespace

TFeldQRCode::TFeldQRCode(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY)
    : TFeldTextBasis(Bereich, Preview, PosX, PosY), FVCardInfos(std::make_unique<TVCardInfos>()),
      FLogo(std::make_unique<TBildInfo>(false))
{
    SetFeldType(ft2DBarcode);
    // The inset of the caption from the edges of the symbol's square, not a distance around the
    // symbol.
    FAbstand = 0.0f;
    FCanRotate = true;
    FDrawText = false;
}

TFeldQRCode::TFeldQRCode(const TFeldQRCode *Source)
    : TFeldTextBasis(Source), FVCardInfos(std::make_unique<TVCardInfos>())
{
    // FLogo is still null at this point, so CopyQRValues creates it from the source's logo.
    CopyQRValues(Source);
}

TFeldQRCode::~TFeldQRCode() = default;

std::unique_ptr<TFeldQRCode> TFeldQRCode::CreateClone(const TFeldQRCode *Source)
{
    return std::unique_ptr<TFeldQRCode>(new TFeldQRCode(Source));
}

std::unique_ptr<TFeldQRCode> TFeldQRCode::CreateCopy(const TFeldQRCode *Source, float OffsetX, float OffsetY)
{
    auto Feld = CreateClone(Source);
    Feld->MakeCopy(OffsetX, OffsetY);
    return Feld;
}

void TFeldQRCode::CopyQRValues(const TFeldQRCode *Source)
{
    if (!Source || Source == this)
        return;
    FInhalt = Source->FInhalt;
    FURL = Source->FURL;
    FVCardInfos->Assign(*Source->FVCardInfos);
    FHorzAbstand = Source->FHorzAbstand;
    FVertAbstand = Source->FVertAbstand;
    FBarColor = Source->FBarColor;
    FBackColor = Source->FBackColor;
    FHAlign = Source->FHAlign;
    FVAlign = Source->FVAlign;
    FQRKorrektur = Source->FQRKorrektur;
    FQRGroesse = Source->FQRGroesse;
    if (FLogo)
        FLogo->Assign(*Source->FLogo);
    else
        FLogo = std::make_unique<TBildInfo>(Source->FLogo.get());
    FLogoDraw = Source->FLogoDraw;
    FLogoSize = Source->FLogoSize;
    FLogoBorder = Source->FLogoBorder;
    FLogoContur = Source->FLogoContur;
    // With the remembered content gone, the next paint finds any non-empty text changed and
    // encodes it with the copied values.
    FBarcodeData.clear();
    FBarcodeError.clear();
    DropLogoBitmap();
}

void TFeldQRCode::CopyValues(const TFeldBasis *Source)
{
    // The base takes what it can from a field of any kind; the QR values follow only when Source
    // is a QR field too.
    TFeldTextBasis::CopyValues(Source);
    if (const auto *QRCode = dynamic_cast<const TFeldQRCode *>(Source))
        CopyQRValues(QRCode);
}

QString TFeldQRCode::GetTypName() const
{
    return QStringLiteral("QR-Code");
}

bool TFeldQRCode::DrawsFlaeche() const
{
    // PaintQRcode fills the field's rectangle itself with FBackColor.
    return false;
}

// ---- Properties ----

void TFeldQRCode::SetInhalt(TQRInhalt Value)
{
    if (Value == FInhalt)
        return;
    FInhalt = Value;
    ForceEncoding();
}

void TFeldQRCode::SetBarColor(ARGB Value)
{
    if (Value == FBarColor)
        return;
    FBarColor = Value;
    // The colours reach the symbol through Encode and are not passed again when it is painted, so
    // a new colour needs a new encoding.
    ForceEncoding();
}

void TFeldQRCode::SetBackColor(ARGB Value)
{
    if (Value == FBackColor)
        return;
    FBackColor = Value;
    ForceEncoding();
    // The logo's picture contains this colour as its ground or as the border along its contour.
    DropLogoBitmap();
}

void TFeldQRCode::SetHorzAbstand(float Value)
{
    if (Value == FHorzAbstand)
        return;
    // The distance narrows the symbol area on both sides. This can change the square's side and
    // place, and with them the module size, the logo's size and the caption's layout.
    FHorzAbstand = Value;
    ForceEncoding();
    DropLogoBitmap();
    FreeTextChars();
}

void TFeldQRCode::SetVertAbstand(float Value)
{
    if (Value == FVertAbstand)
        return;
    FVertAbstand = Value;
    ForceEncoding();
    DropLogoBitmap();
    FreeTextChars();
}

void TFeldQRCode::SetHeight(float Value)
{
    // Compared before the base stores the new value; afterwards the two would no longer differ.
    if (Value != FHeight) {
        ForceEncoding();
        DropLogoBitmap();
    }
    TFeldTextBasis::SetHeight(Value);
}

void TFeldQRCode::SetWidth(float Value)
{
    if (Value != FWidth) {
        ForceEncoding();
        DropLogoBitmap();
    }
    TFeldTextBasis::SetWidth(Value);
}

void TFeldQRCode::SetHAlign(TZintHAlign Value)
{
    if (Value == FHAlign)
        return;
    // Alignment moves the square without changing its side, so the logo's picture can stay:
    // PaintLogo works out its place at each paint. The caption's paths are laid out at the
    // square's position and have to go.
    FHAlign = Value;
    ForceEncoding();
    FreeTextChars();
}

void TFeldQRCode::SetVAlign(TZintVAlign Value)
{
    if (Value == FVAlign)
        return;
    FVAlign = Value;
    ForceEncoding();
    FreeTextChars();
}

void TFeldQRCode::SetLogoDraw(bool Value)
{
    if (Value == FLogoDraw)
        return;
    FLogoDraw = Value;
    // The logo lies over the finished modules, and Encode uses the same error correction with or
    // without it, so the logo setters need no new encoding.
    DropLogoBitmap();
}

void TFeldQRCode::SetLogoSize(float Value)
{
    if (Value == FLogoSize)
        return;
    FLogoSize = Value;
    DropLogoBitmap();
}

void TFeldQRCode::SetLogoBorder(float Value)
{
    if (Value == FLogoBorder)
        return;
    FLogoBorder = Value;
    DropLogoBitmap();
}

void TFeldQRCode::SetLogoContur(bool Value)
{
    if (Value == FLogoContur)
        return;
    FLogoContur = Value;
    DropLogoBitmap();
}

void TFeldQRCode::UpdateLogo()
{
    // PaintLogo reuses its finished picture as long as there is one, so a change made inside FLogo
    // shows only after this call.
    DropLogoBitmap();
}

void TFeldQRCode::ChangeSize(float dx, float dy, TSizeTypeSet SizeTypeSet, bool CanFlip)
{
    TFeldTextBasis::ChangeSize(dx, dy, SizeTypeSet, CanFlip);
    ForceEncoding();
    DropLogoBitmap();
}

void TFeldQRCode::FreezeForRendering()
{
    // From here on GetQRText returns this text without asking for field data or contact details,
    // even when it is empty. A second call keeps the first text, since GetQRText then answers with
    // the frozen one.
    FFrozenText = GetQRText();
}

void TFeldQRCode::TakeRenderCaches(const TFeldBasis &Source)
{
    TFeldTextBasis::TakeRenderCaches(Source);
    const auto *qr = dynamic_cast<const TFeldQRCode *>(&Source);
    if (!qr || qr == this)
        return;
    // The modules of the last encoding with what decides whether to encode again; the logo's
    // picture is made again from the same values when drawn.
    FBarcode = qr->FBarcode;
    // Without the content and the encoded size PaintQRcode would take the copied modules for
    // outdated and encode again.
    FBarcodeData = qr->FBarcodeData;
    FBarcodeError = qr->FBarcodeError;
    FEncodedWidth = qr->FEncodedWidth;
    FEncodedHeight = qr->FEncodedHeight;
    // Encode is what sets the square; when it is skipped thanks to the copied values, the symbol
    // would have no place to be drawn in without these two.
    FQRSize = qr->FQRSize;
    FQRRect = qr->FQRRect;
    // PaintText frees the caption's paths when its text differs from this one.
    FOutText = qr->FOutText;
}

QString TFeldQRCode::GetQRText() const
{
    if (FFrozenText)
        return *FFrozenText;
    QString Text;
    switch (FInhalt) {
    case qriURL:
        Text = FURL;
        break;
    case qriWebsite:
        Text = GetDatenWert(bztFWebSite);
        break;
    case qriFacebook:
        Text = GetDatenWert(bztFFacebook);
        break;
    case qriGoogle:
        Text = GetDatenWert(bztFGoogle);
        break;
    case qriXing:
        Text = GetDatenWert(bztFXing);
        break;
    case qriVCard:
        // Contact details are not a web address, so they leave here without a scheme being put in
        // front.
        return FVCardInfos->GetInfos();
    }
    // An empty address stays empty, so a field without content has nothing to encode.
    return Text.isEmpty() ? Text : WebAddressWithScheme(Text);
}

// ---- Record ----

void TFeldQRCode::_Write(TWriter &Writer) const
{
    // The type ID leads the record and _Read starts behind it. From there on both must handle the
    // same values in the same order.
    Writer.WriteInteger(FeldTypeID(ft2DBarcode));
    TFeldTextBasis::_Write(Writer);
    Writer.WriteInteger(static_cast<int32_t>(FInhalt));
    Writer.WriteString(FURL);
    FVCardInfos->Write(Writer);
    Writer.WriteFloat(FHorzAbstand);
    Writer.WriteFloat(FVertAbstand);
    // Written as 64 bits because an opaque colour does not fit a signed 32-bit integer: 0xFF000000
    // is 4278190080.
    Writer.WriteInteger(static_cast<int64_t>(FBarColor));
    Writer.WriteInteger(static_cast<int64_t>(FBackColor));
    Writer.WriteInteger(static_cast<int32_t>(FHAlign));
    Writer.WriteInteger(static_cast<int32_t>(FVAlign));
    Writer.WriteInteger(static_cast<int32_t>(FQRKorrektur));
    Writer.WriteInteger(static_cast<int32_t>(FQRGroesse));
    FLogo->Write(Writer);
    Writer.WriteBoolean(FLogoDraw);
    Writer.WriteFloat(FLogoSize);
    Writer.WriteFloat(FLogoBorder);
    Writer.WriteBoolean(FLogoContur);
}

void TFeldQRCode::_Read(TReader &Reader)
{
    TFeldTextBasis::_Read(Reader);
    // Values out of range fall back to the defaults: the field stays usable and saves sound.
    FInhalt = ReadOrDefault(Reader, QRInhaltCount, qriWebsite);
    FURL = Reader.ReadString();
    FVCardInfos->Read(Reader);
    FHorzAbstand = ReadDistance(Reader);
    FVertAbstand = ReadDistance(Reader);
    FBarColor = static_cast<ARGB>(Reader.ReadInt64());
    FBackColor = static_cast<ARGB>(Reader.ReadInt64());
    FHAlign = ReadOrDefault(Reader, 3, TZintHAlign::haCenter);
    FVAlign = ReadOrDefault(Reader, 3, TZintVAlign::vaCenter);
    FQRKorrektur = ReadOrDefault(Reader, QRECCLevelCount, qreAuto);
    FQRGroesse = ReadOrDefault(Reader, QRSizeCount, qrsAuto);
    // Read into a fresh object that replaces FLogo only afterwards: nothing of the old logo mixes
    // in, and if Read throws, the old one is still whole.
    auto Logo = std::make_unique<TBildInfo>(false);
    Logo->Read(Reader, LoadSubVersion);
    FLogo = std::move(Logo);
    FLogoDraw = Reader.ReadBoolean();
    const double Size = Reader.ReadFloat();
    // NaN fails both comparisons and so gets the default as well.
    FLogoSize = Size >= 0 && Size <= 1 ? static_cast<float>(Size) : DefaultLogoSize;
    const double Border = Reader.ReadFloat();
    FLogoBorder = std::isfinite(Border) && Border >= 0 && Border <= MaxStoredExtent
                      ? static_cast<float>(Border)
                      : DefaultLogoBorder;
    FLogoContur = Reader.ReadBoolean();
    FBarcodeData.clear();
    FBarcodeError.clear();
    // Needed besides clearing the content: if the record yields an empty text, nothing is encoded,
    // and the symbol from before would still be drawn.
    FBarcode = TBarcodeSymbol{};
    DropLogoBitmap();
}

void TFeldQRCode::_ReadPrint(TReader &Reader)
{
    _Read(Reader);
}

// ---- Painting ----

void TFeldQRCode::Paint(TMyGraphics &Graphics)
{
    TFeldPaintGuard Frame(*this, Graphics);
    // As an outline the field shows its type name; the content is neither fetched nor encoded.
    if (ShowsOutline()) {
        PaintCommon(Graphics);
        PaintFeldName(Graphics, FRelRect, GetTypName());
        return;
    }
    PaintCommon(Graphics);
    PaintQRcode(Graphics, FRelRect);
}

void TFeldQRCode::PaintOnBitmap(TMyGraphics &Graphics)
{
    // The area part only: the caption goes onto the symbol, not onto the field.
    TFeldFlaeche::PaintOnBitmap(Graphics);
    PaintQRcode(Graphics, FRelRect);
}

TGPRectF TFeldQRCode::SymbolArea(const TGPRectF &OutRect) const
{
    // A 200 x 100 field with distances 10 and 5 leaves 180 x 90 at (10, 5). Distances larger than
    // half the field make the sides negative, which SquareIn turns into a square of side 0.
    return TGPRectF{OutRect.X + FHorzAbstand, OutRect.Y + FVertAbstand, OutRect.Width - 2.0f * FHorzAbstand,
                    OutRect.Height - 2.0f * FVertAbstand};
}

TGPRectF TFeldQRCode::SquareIn(const TGPRectF &Area) const
{
    // The result is relative to Area's corner, so callers add Area.X and Area.Y. In an area of 180
    // x 90 the side is 90, and X is 0, 45 or 90 for left, centre and right.
    const float Side = std::max(0.0f, std::min(Area.Width, Area.Height));
    float X = 0, Y = 0;
    if (FHAlign == TZintHAlign::haCenter)
        X = (Area.Width - Side) / 2;
    else if (FHAlign == TZintHAlign::haRight)
        X = Area.Width - Side;
    if (FVAlign == TZintVAlign::vaCenter)
        Y = (Area.Height - Side) / 2;
    else if (FVAlign == TZintVAlign::vaBottom)
        Y = Area.Height - Side;
    return TGPRectF{X, Y, Side, Side};
}

TGPRectF TFeldQRCode::EditTextRect()
{
    // The same place that PaintText leaves in FTextRect, worked out from EditBox() instead of
    // FRelRect and without needing an encoded symbol.
    const TGPRectF Area = SymbolArea(EditBox());
    const TGPRectF Square = SquareIn(Area);
    return TGPRectF{Area.X + Square.X + FAbstand, Area.Y + Square.Y + FAbstand,
                    Square.Width - 2.0f * FAbstand, Square.Height - 2.0f * FAbstand};
}

void TFeldQRCode::Encode(const QString &Content, const TGPRectF &Area)
{
    TBarcodeTarget Target;
    Target.OutRect = Area;
    Target.FGColor = FBarColor;
    Target.BGColor = FBackColor;
    Target.SymbHAlign = FHAlign;
    Target.SymbVAlign = FVAlign;
    // Level H whatever the stored choice: a logo or a caption over the symbol stays readable.
    Target.Options.Option1 = 4;
    // For QR codes libzint takes the symbol version here; 0 leaves the choice to the library.
    Target.Options.Option2 = FQRGroesse == qrsAuto ? 0 : static_cast<int32_t>(FQRGroesse);
    ++FEncodeCount;
    // Taken before the call below replaces FBarcode.
    const int32_t OldRows = FBarcode.Rows;
    const float OldSize = FQRSize;
    TBarcode::DrawBarcode2D(btQRCode, Content, Target, FBarcode, FBarcodeError);
    // Stored after a failure too, so a text that cannot be encoded is not tried again at every
    // paint but only once the text or the size changes.
    FBarcodeData = Content;
    FEncodedWidth = Area.Width;
    FEncodedHeight = Area.Height;
    FQRRect = SquareIn(Area);
    FQRSize = FQRRect.Width;
    // The logo's border is a share of a module.
    if (FBarcode.Rows != OldRows || FQRSize != OldSize)
        DropLogoBitmap();
}

void TFeldQRCode::PaintQRcode(TMyGraphics &Graphics, const TGPRectF &OutRect)
{
    const QString Content = GetQRText();
    TGraphicsStateGuard State(Graphics);
    // GDI+ turns clockwise for positive angles, hence the sign. Everything drawn below, the
    // background included, turns together.
    if (FAngle != 0.0f)
        Graphics.RotateTransform(-FAngle, MatrixOrderPrepend);
    TGPSolidBrush Back(FBackColor);
    Graphics.FillRectangle(&Back, OutRect);
    const TGPRectF Area = SymbolArea(OutRect);
    // A size changed behind the setters' backs also places the symbol anew.
    const bool Encoded = !FBarcode.IsEmpty() || !FBarcodeError.isEmpty();
    // The size counts only once there is a symbol or an error. Otherwise a new field with empty
    // content would hand an empty text to the library just because its area has no encoded size to
    // match.
    if (Content != FBarcodeData ||
        (Encoded && (Area.Width != FEncodedWidth || Area.Height != FEncodedHeight)))
        Encode(Content, Area);
    // Asked before the symbol, because after a failed encoding FBarcode still holds the previous
    // one.
    if (!FBarcodeError.isEmpty()) {
        PaintBarcodeError(Graphics, *ParentFontInfo(), Area, FBarcodeError);
        return;
    }
    // Nothing encoded yet: an empty new field shows its background only.
    if (FBarcode.IsEmpty())
        return;
    // PaintTextOnSymbol draws symbol and caption as one picture. If it cannot make that picture it
    // returns false, and the symbol is drawn directly, without the caption.
    if (FText.isEmpty() || !PaintTextOnSymbol(Graphics, Area))
        PaintBarcodeSymbol(Graphics, FBarcode,
                           TGPRectF{Area.X + FQRRect.X, Area.Y + FQRRect.Y, FQRSize, FQRSize});
    if (FLogoDraw && !FLogo->Empty())
        PaintLogo(Graphics, Area);
}

// Draws the symbol and the caption into two bitmaps of equal size, merges them pixel by pixel and
// puts the result over Area. They stay apart until then because the merge needs both the module's
// brightness and the text's alpha at each pixel.
bool TFeldQRCode::PaintTextOnSymbol(TMyGraphics &Graphics, const TGPRectF &Area)
{
    const int32_t W = RasterSide(Area.Width);
    const int32_t H = RasterSide(Area.Height);
    if (W == 0 || H == 0)
        return false;
    TGPBitmap Symbol(W, H, PixelFormat32bppARGB);
    TGPBitmap Text(W, H, PixelFormat32bppARGB);
    if (Symbol.GetLastStatus() != Ok || Text.GetLastStatus() != Ok)
        return false;
    {
        // One pixel per layout unit, the symbol area's top-left corner at (0, 0).
        TMyGraphics Raster(&Symbol);
        // The ground is made opaque whatever the alpha of FBackColor: 0x00FFFFFF becomes
        // 0xFFFFFFFF.
        Raster.Clear(FBackColor | 0xFF000000u);
        PaintBarcodeSymbol(Raster, FBarcode, FQRRect);
    }
    {
        TMyGraphics Caption(&Text);
        // Alpha 0 marks the pixels without text, which MergeTextBitmap leaves alone.
        Caption.Clear(TransparentWhite);
        // Greyscale smoothing puts the coverage of the letter edges into alpha, where the merge
        // reads it; ClearType has no proper result on a transparent ground.
        Caption.SetTextRenderingHint(TextRenderingHintAntiAlias);
        Caption.SetSmoothingMode(SmoothingModeAntiAlias);
        PaintText(Caption, FQRRect, FQRRect);
    }
    // Both edges are rounded and the width is their difference, so the right edge lands on its own
    // pixel: X 10.4 and width 20.4 give 10 to 31, thus 21, where rounding the width alone would
    // give 20.
    const int32_t X0 = RoundHalfEven(FQRRect.X);
    const int32_t Y0 = RoundHalfEven(FQRRect.Y);
    MergeTextBitmap(Symbol, Text,
                    TGPRect{X0, Y0, RoundHalfEven(FQRRect.X + FQRRect.Width) - X0,
                            RoundHalfEven(FQRRect.Y + FQRRect.Height) - Y0});
    TGraphicsStateGuard State(Graphics);
    // Nearest neighbour keeps the module edges hard when the picture is scaled, and the half-pixel
    // offset stops it from sampling half a pixel to the side.
    Graphics.SetSmoothingMode(SmoothingModeNone);
    Graphics.SetInterpolationMode(InterpolationModeNearestNeighbor);
    Graphics.SetPixelOffsetMode(PixelOffsetModeHalf);
    Graphics.DrawImage(&Symbol, Area, 0.0f, 0.0f, static_cast<REAL>(W), static_cast<REAL>(H), UnitPixel);
    return true;
}

void TFeldQRCode::PaintText(TMyGraphics &Graphics, const TGPRectF &OutRect, const TGPRectF &)
{
    const QString Txt = LayoutText(FText);
    if (Txt != FOutText) {
        FreeTextChars();
        FOutText = Txt;
    }
    if (Txt.isEmpty())
        return;
    // Set anew from OutRect each time, so the shift into field coordinates at the end does not add
    // up over several paints.
    FTextRect = TGPRectF{OutRect.X + FAbstand, OutRect.Y + FAbstand, OutRect.Width - 2.0f * FAbstand,
                         OutRect.Height - 2.0f * FAbstand};
    if (TrimText(Txt).isEmpty())
        return;
    const TGPPointF Center{FTextRect.X + FTextRect.Width / 2.0f, FTextRect.Y + FTextRect.Height / 2.0f};
    // The raster turns with the symbol, so the caption is laid out upright in it.
    if (!FTextPath) {
        // Handed to FTextPath only after the layout is done: if CreateTextChars throws, the path
        // stays null and the next paint tries again.
        auto Path = std::make_unique<TGPGraphicsPath>();
        FCharPaths = FSchriftInfo->CreateTextChars(
            &Graphics, Txt, FTextRect, *TextFont(), *FTextInfo, 0.0f, *Path,
            TGPPointF{OutRect.X + OutRect.Width / 2.0f, OutRect.Y + OutRect.Height / 2.0f}, Center,
            FTextBounds);
        FTextPath = std::move(Path);
    }
    // Colour 0 lets the font's own colour through.
    FSchriftInfo->PaintTextChars(&Graphics, FCharPaths.get(), *FTextPath, FTextBounds, OutRect, FTextRect,
                                 *TextFont(), *FTextInfo, 0.0f, 0.0f, Center, 0);
    // Text editing in the layout window looks for it in field coordinates.
    FTextRect.X += FRelRect.X + FHorzAbstand;
    FTextRect.Y += FRelRect.Y + FVertAbstand;
}

void TFeldQRCode::PaintLogo(TMyGraphics &Graphics, const TGPRectF &Area)
{
    const std::shared_ptr<TGPBitmap> Out = FLogo->GetOutBitmap();
    // A height or row count of 0 would be a divisor below.
    if (!Out || Out->GetWidth() == 0 || Out->GetHeight() == 0 || FBarcode.Rows <= 0)
        return;
    const TGPRectF Square{Area.X + FQRRect.X, Area.Y + FQRRect.Y, FQRSize, FQRSize};
    // FLogoSize is a share of the area, so its root gives the share of the side. With 0.25 and a
    // symbol side of 90 a square logo gets 45 x 45, a quarter of the area; one twice as wide as
    // high gets 45 x 22.5.
    const float R = std::sqrt(std::clamp(FLogoSize, 0.0f, 1.0f));
    const float A = static_cast<float>(Out->GetWidth()) / static_cast<float>(Out->GetHeight());
    float W, H;
    if (A <= 1.0f) {
        H = FQRSize * R;
        W = H * A;
    } else {
        W = FQRSize * R;
        H = W / A;
    }
    const TGPRectF Box{Square.X + (Square.Width - W) / 2.0f, Square.Y + (Square.Height - H) / 2.0f, W, H};
    if (!FLogoBitmap) {
        // The side divided by the rows is one module: 100 units with 25 rows make 4, and a border
        // share of 0.5 makes 2 units.
        FLogoBitmap = CreateLogoBitmap(W, H, FQRSize / static_cast<float>(FBarcode.Rows) * FLogoBorder);
        if (!FLogoBitmap)
            return;
    }
    // With a contour the picture can be larger than W x H; scaling all of it into Box keeps the
    // border within the chosen logo size.
    Graphics.DrawImage(FLogoBitmap.get(), Box, 0.0f, 0.0f, static_cast<REAL>(FLogoBitmap->GetWidth()),
                       static_cast<REAL>(FLogoBitmap->GetHeight()), UnitPixel);
}

// Builds the logo in one of two forms: on a rectangle of the background colour that shows as a
// border all round, or with a border that follows the logo's own outline. Returns null when a
// picture cannot be made; PaintLogo then draws no logo and tries again at the next paint.
std::unique_ptr<TGPBitmap> TFeldQRCode::CreateLogoBitmap(float W, float H, float Border)
{
    const int32_t PW = RasterSide(W);
    const int32_t PH = RasterSide(H);
    if (PW == 0 || PH == 0)
        return nullptr;
    ++FLogoBuildCount;
    if (!FLogoContur) {
        auto Bitmap = std::make_unique<TGPBitmap>(PW, PH, PixelFormat32bppARGB);
        if (Bitmap->GetLastStatus() != Ok)
            return nullptr;
        TMyGraphics G(Bitmap.get());
        G.Clear(FBackColor);
        FLogo->PaintBild(&G, TGPRectF{Border, Border, W - 2.0f * Border, H - 2.0f * Border});
        return Bitmap;
    }
    const std::shared_ptr<TGPBitmap> Out = FLogo->GetOutBitmap();
    if (!Out)
        return nullptr;
    // The logo fitted proportionally and centred into the box.
    const float Scale =
        std::min(W / static_cast<float>(Out->GetWidth()), H / static_cast<float>(Out->GetHeight()));
    const float LW = Out->GetWidth() * Scale, LH = Out->GetHeight() * Scale;
    const TGPRectF Fitted{(W - LW) / 2.0f, (H - LH) / 2.0f, LW, LH};
    TGPBitmap Logo(PW, PH, PixelFormat32bppARGB);
    if (Logo.GetLastStatus() != Ok)
        return nullptr;
    {
        TMyGraphics G(&Logo);
        // The ground must have alpha 0, because GetBitmapBorderPath traces whatever has a higher
        // one.
        G.Clear(TransparentWhite);
        G.SetInterpolationMode(InterpolationModeHighQualityBicubic);
        G.DrawImage(Out.get(), Fitted, 0.0f, 0.0f, static_cast<REAL>(Out->GetWidth()),
                    static_cast<REAL>(Out->GetHeight()), UnitPixel);
    }
    TGPGraphicsPath Path;
    GetBitmapBorderPath(Logo, Path);
    TGPMatrix ToBox;
    // The outline comes in shares of the bitmap's size: in a box of 45 x 22.5 the point (0.5, 1)
    // becomes (22.5, 22.5).
    ToBox.Scale(W, H);
    Path.Transform(&ToBox);
    // The pen runs centred on the outline, so half its width lies outside: a border of 2 gives a
    // pen of 3 and 1.5 visible units. The minimum keeps a pen when the border is 0.
    TGPPen Pen(FBackColor, std::max(1.5f * Border, 0.1f));
    Path.Widen(&Pen, nullptr, 0.5f);
    TGPRectF B{0, 0, 0, 0};
    Path.GetBounds(B);
    // A logo without visible pixels has an empty outline, so these sides are 0 and no picture is
    // made.
    const int32_t BW = RasterSide(B.Width);
    const int32_t BH = RasterSide(B.Height);
    if (BW == 0 || BH == 0)
        return nullptr;
    auto Bitmap = std::make_unique<TGPBitmap>(BW, BH, PixelFormat32bppARGB);
    if (Bitmap->GetLastStatus() != Ok)
        return nullptr;
    TMyGraphics G(Bitmap.get());
    G.SetSmoothingMode(SmoothingModeAntiAlias);
    G.Clear(TransparentWhite);
    // Border and logo share one offset, so the logo sits in the middle of its border.
    G.TranslateTransform(-B.X, -B.Y);
    TGPSolidBrush Fill(FBackColor);
    // Filled before the logo is drawn, which then covers the inner half of the border.
    G.FillPath(&Fill, &Path);
    G.DrawImage(&Logo, TGPRectF{0, 0, W, H}, 0.0f, 0.0f, static_cast<REAL>(PW), static_cast<REAL>(PH),
                UnitPixel);
    return Bitmap;
}

void PaintBarcodeError(TMyGraphics &Graphics, const TFontInfo &Font, const TGPRectF &Rect,
                       const QString &Message)
{
    // The frame stands 10 units outside Rect; with the pen 10 wide its inner edge stays 5 units
    // away from it.
    const TGPRectF Box{Rect.X - 10.0f, Rect.Y - 10.0f, Rect.Width + 20.0f, Rect.Height + 20.0f};
    TGPPen Pen(0xFFFF0000, 10.0f);
    Graphics.DrawRectangle(&Pen, Box);
    Graphics.DrawLine(&Pen, Box.X, Box.Y, Box.X + Box.Width, Box.Y + Box.Height);
    Graphics.DrawLine(&Pen, Box.X + Box.Width, Box.Y, Box.X, Box.Y + Box.Height);
    const std::unique_ptr<TGPFont> GPFont = Font.CreateFont(Graphics);
    // Without a font the crossed red frame alone reports the error.
    if (GPFont)
        Graphics.DrawStringCentered(Message, GPFont.get(), 0xFFFF0000, Box, 0xFFFFFFFF);
}

// Merges the caption into Symbol inside Rect so that light modules stay light under it. Both
// bitmaps are read at the same coordinates, so different sizes end the call with Symbol unchanged,
// as does a failed lock.
void MergeTextBitmap(TGPBitmap &Symbol, TGPBitmap &Text, const TGPRect &Rect)
{
    if (Symbol.GetWidth() != Text.GetWidth() || Symbol.GetHeight() != Text.GetHeight())
        return;
    const INT W = static_cast<INT>(Symbol.GetWidth());
    const INT H = static_cast<INT>(Symbol.GetHeight());
    // A rectangle reaching past the pictures is cut to them.
    const INT X0 = std::max(Rect.X, 0), Y0 = std::max(Rect.Y, 0);
    const INT X1 = std::min(Rect.X + Rect.Width, W), Y1 = std::min(Rect.Y + Rect.Height, H);
    if (X0 >= X1 || Y0 >= Y1)
        return;
    const TLockedPixels Target(Symbol, ImageLockModeRead | ImageLockModeWrite);
    const TLockedPixels Source(Text, ImageLockModeRead);
    if (!Target.Locked() || !Source.Locked())
        return;
    for (INT Y = Y0; Y < Y1; ++Y)
        for (INT X = X0; X < X1; ++X) {
            const uint8_t *T = Source.At(X, Y);
            const int A = T[3];
            if (A == 0)
                continue;
            uint8_t *S = Target.At(X, Y);
            // The weights add up to 256, so white gives 255 and black 0. Pure red comes to 76 and
            // counts as dark, pure green to 150 and counts as light.
            const int Luminance = (77 * S[2] + 151 * S[1] + 28 * S[0]) / 256;
            if (Luminance >= 128) {
                // On a light module the text is brightened: black becomes 144, and 200 stops at
                // 255. The pixel also takes the text's alpha, so at soft letter edges the
                // background painted earlier shows through.
                for (int C = 0; C < 3; ++C)
                    S[C] = static_cast<uint8_t>(std::min(T[C] + 144, 255));
                S[3] = static_cast<uint8_t>(A);
            } else if (A == 255) {
                for (int C = 0; C < 4; ++C)
                    S[C] = T[C];
            } else {
                // Soft edges on a dark module are mixed by alpha, and the pixel keeps its own
                // alpha: text 200 over 0 at alpha 100 gives 78. Dividing by 256 keeps the result
                // within a byte.
                for (int C = 0; C < 3; ++C)
                    S[C] = static_cast<uint8_t>(((255 - A) * S[C] + A * T[C]) / 256);
            }
        }
}

void RegisterFeldQRCode()
{
    TFeldKind Kind;
    Kind.Create = [](ILayoutView *Preview) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeldQRCode>(nullptr, Preview, 0.0f, 0.0f);
    };
    Kind.Clone = [](const TFeldBasis *Source) -> std::unique_ptr<TFeldBasis> {
        const auto *QRCode = dynamic_cast<const TFeldQRCode *>(Source);
        // A source of another kind gives null, here and in Copy.
        return QRCode ? TFeldQRCode::CreateClone(QRCode) : nullptr;
    };
    Kind.Copy = [](const TFeldBasis *Source, float DeltaX, float DeltaY) -> std::unique_ptr<TFeldBasis> {
        const auto *QRCode = dynamic_cast<const TFeldQRCode *>(Source);
        return QRCode ? TFeldQRCode::CreateCopy(QRCode, DeltaX, DeltaY) : nullptr;
    };
    // The same type ID that the constructor sets and _Write puts at the head of the record.
    RegisterFeldKind(ft2DBarcode, std::move(Kind));
}
