#pragma once

// Which font a text is drawn in: family, size in points, style and ARGB colour, with what the
// installed family offers. TFontInfo adds which of the four values a text sets itself and is
// the form stored in layout files.

#include "GdiPStuff.h"

#include <QString>

#include <functional>
#include <memory>

class TReader;
class TWriter;

enum TFontClass : uint8_t { fcDontCare, fcRoman, fcSwiss, fcModern, fcScript, fcDecorative, fcSymbol };

class TGPFontInfo
{
public:
    TGPFontInfo();
    explicit TGPFontInfo(const TGPFontInfo *Source);
    TGPFontInfo(const QString &FontName, float FontSize, uint32_t FontColor);
    TGPFontInfo(float FontSize, TFontStyles FontStyle, uint32_t FontColor);
    // The platform font carries no colour here; it comes with it as a platform colour.
    TGPFontInfo(const TFont &Font, TColor FontColor);
    virtual ~TGPFontInfo() = default;
    TGPFontInfo(const TGPFontInfo &) = delete;
    TGPFontInfo &operator=(const TGPFontInfo &) = delete;

    virtual void Assign(const TGPFontInfo *FontInfo);
    virtual void SetDefault();

    const QString &Name() const { return FName; }
    void SetName(const QString &Value);
    float Size() const { return FSize; }
    void SetSize(float Value) { FSize = Value; }
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles Value) { FStyle = Value; }
    uint32_t Color() const { return FColor; }
    void SetColor(uint32_t Value);
    TFontClass FontClass() const { return FFontClass; }
    bool HasRegular() const { return FHasRegular; }
    bool HasBold() const { return FHasBold; }
    bool HasItalic() const { return FHasItalic; }
    bool HasBoldItalic() const { return FHasBldIt; }
    bool Bold() const { return FStyle.Contains(fsBold); }
    void SetBold(bool Value) { SetStyleBit(fsBold, Value); }
    bool Italic() const { return FStyle.Contains(fsItalic); }
    void SetItalic(bool Value) { SetStyleBit(fsItalic, Value); }
    bool Underline() const { return FStyle.Contains(fsUnderline); }
    void SetUnderline(bool Value) { SetStyleBit(fsUnderline, Value); }
    bool StrikeOut() const { return FStyle.Contains(fsStrikeOut); }
    void SetStrikeOut(bool Value) { SetStyleBit(fsStrikeOut, Value); }

    std::function<void(TGPFontInfo *Sender)> OnColorChanged;

    // Bold and italic only.
    int32_t GPStyle() const;
    // Layout units (tenths of a millimetre).
    float SizeMM() const;
    std::unique_ptr<TGPFontFamily> CreateFamily() const;
    std::unique_ptr<TGPFont> CreateFont(TMyGraphics &Graphics) const;
    std::unique_ptr<TGPFont> CreateFont(TMyGraphics &Graphics, const QString &FontName) const;
    TGPSizeF TextSize(TMyGraphics &Graphics, const QString &Text) const;
    LOGFONTA GetLogFont() const;
    // Words with a colour box before each word that has a colour, in this font and colour.
    void DrawMultiColorText(TMyGraphics &Graphics, const TGPRectF &OutRect, const QStringList &Texte,
                            const TGPColors &Colors, StringAlignment HorzJustify, StringAlignment VertJustify,
                            bool Square, TGPGraphicsPath *Path) const;

protected:
    void UpdateFamilyInfo();
    void SetStyleBit(TFontStyle Bit, bool Value);

    QString FName;
    float FSize = 10.0f;
    TFontStyles FStyle;
    uint32_t FColor = 0xFF000000;
    TFontClass FFontClass = fcDontCare;
    bool FHasRegular = false;
    bool FHasBold = false;
    bool FHasItalic = false;
    bool FHasBldIt = false;
};

class TFontInfo : public TGPFontInfo
{
public:
    TFontInfo() = default;
    explicit TFontInfo(const TGPFontInfo *Source);
    // The parent's description with the values that Current sets itself; the Use flags are the
    // parent's.
    TFontInfo(const TFontInfo *Current, const TFontInfo *Parent);

    void Assign(const TGPFontInfo *FontInfo) override;
    void SetDefault() override;

    bool UseName() const { return FUseName; }
    void SetUseName(bool Value) { FUseName = Value; }
    bool UseSize() const { return FUseSize; }
    void SetUseSize(bool Value) { FUseSize = Value; }
    bool UseStyle() const { return FUseStyle; }
    void SetUseStyle(bool Value) { FUseStyle = Value; }
    bool UseColor() const { return FUseColor; }
    void SetUseColor(bool Value) { FUseColor = Value; }

    // Writes into the other description each value whose Use flag is set here.
    void UpdateFontInfo(TGPFontInfo *FontInfo) const;
    // Name, whole points and style of the platform font, and its colour; Use flags unchanged.
    void Update(const TFont &Font, TColor FontColor);
    void UpdateFont(TFont &Font, TColor &FontColor) const;
    // Line-height factor of the older GDI text layout: 1 + internal leading / height.
    float GetOldLineHeight() const;

    void Write(TWriter &Writer) const;
    // SubVersion is the sub-version of the layout file being read.
    void Read(TReader &Reader, int32_t SubVersion);
    // The oldest form, kept by card areas, forms and text fields of old files.
    void ReadAsFont(TReader &Reader);

private:
    bool FUseName = false;
    bool FUseSize = false;
    bool FUseStyle = false;
    bool FUseColor = false;
};
