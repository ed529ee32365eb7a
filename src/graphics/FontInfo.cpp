#include "FontInfo.h"

#include "GdiFont.h"

#include "Basics.h"
#include "Exceptions.h"
#include "Filer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

const QString DefaultFontName = QStringLiteral("Arial");
constexpr float DefaultFontSize = 10.0f;
constexpr uint32_t DefaultFontColor = 0xFF000000;
// Far beyond the 150 points the font dialogs offer, as the formatted texts allow: a stored size
// beyond it can only be damage, and its text would be laid out at millions of units.
constexpr double MaxStoredFontSize = 1000.0;

float StoredWholePoints(TReader &Reader)
{
    const int32_t Size = Reader.ReadInteger();
    if (std::abs(int64_t(Size)) > int64_t(MaxStoredFontSize))
        throw EReadError(SInvalidPropertyValue());
    return static_cast<float>(Size);
}

// The screen context with a font selected for as long as the guard lives.
class TScreenFont
{
public:
    explicit TScreenFont(const LOGFONTW &LogFont)
        : FDC(GetDC(nullptr)), FFont(CreateFontIndirectW(&LogFont)), FOld(SelectObject(FDC, FFont))
    {
    }
    ~TScreenFont()
    {
        SelectObject(FDC, FOld);
        DeleteObject(FFont);
        ReleaseDC(nullptr, FDC);
    }
    TScreenFont(const TScreenFont &) = delete;
    TScreenFont &operator=(const TScreenFont &) = delete;

    bool Metrics(TEXTMETRICW &tm) const { return FFont && GetTextMetricsW(FDC, &tm) != 0; }

private:
    HDC FDC;
    HFONT FFont;
    HFONT FOld;
};

TFontClass ClassOfMetrics(const TEXTMETRICW &tm)
{
    if (tm.tmCharSet == SYMBOL_CHARSET)
        return fcSymbol;
    const int family = tm.tmPitchAndFamily / 16;
    return family >= fcDontCare && family <= fcDecorative ? static_cast<TFontClass>(family) : fcDontCare;
}

TFontStyles StylesOf(bool Bold, bool Italic)
{
    TFontStyles styles;
    if (Bold)
        styles.Include(fsBold);
    if (Italic)
        styles.Include(fsItalic);
    return styles;
}

int32_t WholePoints(const TFont &Font)
{
    if (Font.pointSize() > 0)
        return Font.pointSize();
    return RoundHalfEven(Font.pixelSize() * 72.0 / ScreenPixelsPerInch());
}

// Rounded and saturated: a damaged size must not wrap into a font of the opposite sign.
int32_t SaturatedRound(double Value)
{
    const double r = std::nearbyint(Value);
    if (std::isnan(r))
        return 0;
    return static_cast<int32_t>(std::clamp(r, -double(INT32_MAX), double(INT32_MAX)));
}

} // namespace

// ---- TGPFontInfo ----

TGPFontInfo::TGPFontInfo() : FName(DefaultFontName)
{
    UpdateFamilyInfo();
}

TGPFontInfo::TGPFontInfo(const TGPFontInfo *Source)
{
    TGPFontInfo::Assign(Source);
}

TGPFontInfo::TGPFontInfo(const QString &FontName, float FontSize, uint32_t FontColor)
    : FName(FontName), FSize(FontSize), FColor(FontColor)
{
    UpdateFamilyInfo();
}

TGPFontInfo::TGPFontInfo(float FontSize, TFontStyles FontStyle, uint32_t FontColor)
    : FName(DefaultFontName), FSize(FontSize), FStyle(FontStyle), FColor(FontColor)
{
    UpdateFamilyInfo();
}

TGPFontInfo::TGPFontInfo(const TFont &Font, TColor FontColor)
    : FName(Font.family()), FSize(static_cast<float>(WholePoints(Font))), FStyle(FontStylesOf(Font)),
      FColor(GpColorFromTColor(FontColor))
{
    UpdateFamilyInfo();
}

void TGPFontInfo::Assign(const TGPFontInfo *FontInfo)
{
    if (!FontInfo)
        return;
    FName = FontInfo->FName;
    FSize = FontInfo->FSize;
    FStyle = FontInfo->FStyle;
    FColor = FontInfo->FColor;
    FFontClass = FontInfo->FFontClass;
    FHasRegular = FontInfo->FHasRegular;
    FHasBold = FontInfo->FHasBold;
    FHasItalic = FontInfo->FHasItalic;
    FHasBldIt = FontInfo->FHasBldIt;
}

void TGPFontInfo::SetDefault()
{
    FName = DefaultFontName;
    FSize = DefaultFontSize;
    FColor = DefaultFontColor;
    FStyle = TFontStyles();
    UpdateFamilyInfo();
}

void TGPFontInfo::SetName(const QString &Value)
{
    if (Value == FName)
        return;
    FName = Value;
    UpdateFamilyInfo();
}

void TGPFontInfo::SetColor(uint32_t Value)
{
    if (Value == FColor)
        return;
    FColor = Value;
    if (OnColorChanged)
        OnColorChanged(this);
}

void TGPFontInfo::SetStyleBit(TFontStyle Bit, bool Value)
{
    if (Value)
        FStyle.Include(Bit);
    else
        FStyle.Exclude(Bit);
}

int32_t TGPFontInfo::GPStyle() const
{
    return GpStyleFromFontStyles(FStyle);
}

float TGPFontInfo::SizeMM() const
{
    return static_cast<float>(static_cast<double>(FSize) * 254.0 / 72.0);
}

std::unique_ptr<TGPFontFamily> TGPFontInfo::CreateFamily() const
{
    return std::make_unique<TGPFontFamily>(FName);
}

std::unique_ptr<TGPFont> TGPFontInfo::CreateFont(TMyGraphics &Graphics) const
{
    return Graphics.CreateFont(FName, FSize, FStyle);
}

std::unique_ptr<TGPFont> TGPFontInfo::CreateFont(TMyGraphics &Graphics, const QString &FontName) const
{
    return Graphics.CreateFont(FontName, FSize, FStyle);
}

TGPSizeF TGPFontInfo::TextSize(TMyGraphics &Graphics, const QString &Text) const
{
    const std::unique_ptr<TGPFont> font = CreateFont(Graphics);
    return Graphics.TextSize(Text, font.get());
}

void TGPFontInfo::DrawMultiColorText(TMyGraphics &Graphics, const TGPRectF &OutRect, const QStringList &Texte,
                                     const TGPColors &Colors, StringAlignment HorzJustify,
                                     StringAlignment VertJustify, bool Square, TGPGraphicsPath *Path) const
{
    const std::unique_ptr<TGPFont> font = CreateFont(Graphics);
    Graphics.DrawMultiColorText(font.get(), FColor, OutRect, Texte, Colors, HorzJustify, VertJustify, Square, Path);
}

LOGFONTA TGPFontInfo::GetLogFont() const
{
    LOGFONTA lf{};
    lf.lfHeight = -SaturatedRound(SizeMM());
    lf.lfWeight = Bold() ? FW_BOLD : FW_NORMAL;
    lf.lfItalic = Italic() ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.lfOutPrecision = OUT_TT_PRECIS;
    lf.lfClipPrecision = CLIP_DEFAULT_PRECIS;
    lf.lfQuality = DEFAULT_QUALITY;
    lf.lfPitchAndFamily = VARIABLE_PITCH;
    const QByteArray face = FName.left(LF_FACESIZE - 1).toLatin1();
    std::copy_n(face.constData(), face.size(), lf.lfFaceName);
    return lf;
}

void TGPFontInfo::UpdateFamilyInfo()
{
    {
        const TGPFontFamily family(FName);
        FHasRegular = family.IsStyleAvailable(FontStyleRegular);
        FHasBold = family.IsStyleAvailable(FontStyleBold);
        FHasItalic = family.IsStyleAvailable(FontStyleItalic);
        FHasBldIt = family.IsStyleAvailable(FontStyleBoldItalic);
    }
    if (!FHasRegular && FStyle == TFontStyles()) {
        if (FHasItalic)
            FStyle.Include(fsItalic);
        else
            FStyle.Include(fsBold);
    }
    if (!FHasBldIt) {
        if (!FHasBold)
            FStyle.Exclude(fsBold);
        if (!FHasItalic)
            FStyle.Exclude(fsItalic);
    }
    // The class as GDI's font mapper sees a 10-point regular font of the family.
    LOGFONTW lf{};
    lf.lfHeight = -RoundHalfEven(10.0 * ScreenPixelsPerInch() / 72.0);
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    const QString face = FName.left(LF_FACESIZE - 1);
    std::copy_n(reinterpret_cast<const WCHAR *>(face.utf16()), face.size(), lf.lfFaceName);
    const TScreenFont screenFont(lf);
    TEXTMETRICW tm{};
    FFontClass = screenFont.Metrics(tm) ? ClassOfMetrics(tm) : fcDontCare;
}

// ---- TFontInfo ----

TFontInfo::TFontInfo(const TGPFontInfo *Source)
{
    TFontInfo::Assign(Source);
}

TFontInfo::TFontInfo(const TFontInfo *Current, const TFontInfo *Parent)
{
    Assign(Parent);
    if (!Current)
        return;
    if (Current->FUseName)
        SetName(Current->FName);
    if (Current->FUseSize)
        FSize = Current->FSize;
    if (Current->FUseStyle)
        FStyle = Current->FStyle;
    if (Current->FUseColor)
        FColor = Current->FColor;
}

void TFontInfo::Assign(const TGPFontInfo *FontInfo)
{
    TGPFontInfo::Assign(FontInfo);
    if (const auto *info = dynamic_cast<const TFontInfo *>(FontInfo)) {
        FUseName = info->FUseName;
        FUseSize = info->FUseSize;
        FUseStyle = info->FUseStyle;
        FUseColor = info->FUseColor;
    } else {
        FUseName = FUseSize = FUseStyle = FUseColor = false;
    }
}

void TFontInfo::SetDefault()
{
    TGPFontInfo::SetDefault();
    FUseName = FUseSize = FUseStyle = FUseColor = false;
}

void TFontInfo::UpdateFontInfo(TGPFontInfo *FontInfo) const
{
    if (!FontInfo)
        return;
    if (FUseName)
        FontInfo->SetName(FName);
    if (FUseSize)
        FontInfo->SetSize(FSize);
    if (FUseStyle)
        FontInfo->SetStyle(FStyle);
    if (FUseColor)
        FontInfo->SetColor(FColor);
}

void TFontInfo::Update(const TFont &Font, TColor FontColor)
{
    SetName(Font.family());
    FSize = static_cast<float>(WholePoints(Font));
    FStyle = FontStylesOf(Font);
    FColor = GpColorFromTColor(FontColor);
}

void TFontInfo::UpdateFont(TFont &Font, TColor &FontColor) const
{
    Font.setFamily(FName);
    Font.setPointSize(SaturatedRound(FSize));
    Font.setBold(Bold());
    Font.setItalic(Italic());
    Font.setUnderline(Underline());
    Font.setStrikeOut(StrikeOut());
    FontColor = GpColorToTColor(FColor);
}

float TFontInfo::GetOldLineHeight() const
{
    const LOGFONTA lfa = GetLogFont();
    LOGFONTW lf{};
    LogFontAToW(lfa, lf);
    const TScreenFont screenFont(lf);
    TEXTMETRICW tm{};
    if (!screenFont.Metrics(tm) || tm.tmHeight == 0)
        return 1.0f;
    return 1.0f + static_cast<float>(tm.tmInternalLeading) / static_cast<float>(tm.tmHeight);
}

void TFontInfo::Write(TWriter &Writer) const
{
    Writer.WriteString(FName);
    Writer.WriteFloat(FSize);
    Writer.WriteBoolean(Bold());
    Writer.WriteBoolean(Italic());
    Writer.WriteInteger(static_cast<int64_t>(FColor));
    Writer.WriteBoolean(FUseName);
    Writer.WriteBoolean(FUseSize);
    Writer.WriteBoolean(FUseStyle);
    Writer.WriteBoolean(FUseColor);
}

// Values are stored as they are read, so a failing record keeps what came before the failure.
void TFontInfo::Read(TReader &Reader, int32_t SubVersion)
{
    FName = Reader.ReadString();
    if (SubVersion >= 13)
        FSize = Reader.ReadSingle(MaxStoredFontSize);
    else
        FSize = StoredWholePoints(Reader);
    const bool bold = Reader.ReadBoolean();
    FStyle = StylesOf(bold, false);
    const bool italic = Reader.ReadBoolean();
    FStyle = StylesOf(bold, italic);
    if (SubVersion >= 13)
        FColor = static_cast<uint32_t>(Reader.ReadInt64() & 0xFFFFFFFF);
    else
        FColor = GpColorFromTColor(static_cast<TColor>(Reader.ReadInteger()));
    FUseName = Reader.ReadBoolean();
    FUseSize = Reader.ReadBoolean();
    FUseStyle = Reader.ReadBoolean();
    FUseColor = Reader.ReadBoolean();
}

void TFontInfo::ReadAsFont(TReader &Reader)
{
    FName = Reader.ReadString();
    FSize = StoredWholePoints(Reader);
    FColor = GpColorFromTColor(static_cast<TColor>(Reader.ReadInteger()));
    const bool bold = Reader.ReadBoolean();
    FStyle = StylesOf(bold, false);
    FStyle = StylesOf(bold, Reader.ReadBoolean());
}
