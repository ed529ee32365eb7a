#pragma once

// The notes field: a ruled area for handwritten notes, with a heading ("Notizen:") at its top,
// left or right side, a separator between heading and ruling, and ruling lines at a fixed
// spacing or a fixed count. It comes only from layout files; no command makes one.
//
// Threads: a clone owns its heading font, font effects, text layout and glyphs, and its font
// effects paint their background through the clone's own area painter.

#include "FeldFlaeche.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TFontInfo;
class TGPTextCharPaths;
class TSchriftInfo;
class TTextInfo;

enum TUberschriftLage : uint8_t { ulOben, ulLinks, ulRechts };

class TFeldNotizen : public TFeldFlaeche
{
public:
    TFeldNotizen(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);
    ~TFeldNotizen() override;

    static std::unique_ptr<TFeldNotizen> CreateClone(const TFeldNotizen *Source);
    static std::unique_ptr<TFeldNotizen> CreateCopy(const TFeldNotizen *Source, float OffsetX, float OffsetY);

    void _Read(TReader &Reader) override;
    void _ReadPrint(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis *Source) override;
    void Paint(TMyGraphics &Graphics) override;
    void PaintOnBitmap(TMyGraphics &Graphics) override;
    void ResetTextChars() override;
    void UpdateUsedResources() override;
    // A masked heading paints the area itself, the glyphs cut out of it.
    bool DrawsFlaeche() const override;

    // Fill and outer line, then heading and ruling, into OutRect (about the field centre).
    void PaintNotizen(TMyGraphics &Graphics, const TGPRectF &OutRect);
    // The card area's current font; the own font without an area.
    TFontInfo *GetParentFontInfo() const;
    // The font the heading is set in.
    TFontInfo *HeadingFont() const;

    bool ZeigeUeberschrift() const { return FZeigeUeberschrift; }
    void SetZeigeUeberschrift(bool Value) { FZeigeUeberschrift = Value; }
    TUberschriftLage UeberSchriftLage() const { return FUeberSchriftLage; }
    void SetUeberSchriftLage(TUberschriftLage Value) { FUeberSchriftLage = Value; }
    const QString &Text() const { return FText; }
    // Shows after ResetTextChars, as the glyphs are built once.
    void SetText(const QString &Value) { FText = Value; }
    bool FesteGroesse() const { return FFesteGroesse; }
    void SetFesteGroesse(bool Value) { FFesteGroesse = Value; }
    float Fest() const { return FFest; }
    void SetFest(float Value) { FFest = Value; }
    float Relativ() const { return FRelativ; }
    void SetRelativ(float Value) { FRelativ = Value; }
    float UebHorzAbstand() const { return FUebHorzAbstand; }
    void SetUebHorzAbstand(float Value) { FUebHorzAbstand = Value; }
    float UebVertAbstand() const { return FUebVertAbstand; }
    void SetUebVertAbstand(float Value) { FUebVertAbstand = Value; }
    bool TLAnzeigen() const { return FTLAnzeigen; }
    void SetTLAnzeigen(bool Value) { FTLAnzeigen = Value; }
    float TLDicke() const { return FTLDicke; }
    void SetTLDicke(float Value) { FTLDicke = Value; }
    ARGB TLFarbe() const { return FTLFarbe; }
    void SetTLFarbe(ARGB Value) { FTLFarbe = Value; }
    TFontInfo *FontInfo() const { return FFontInfo.get(); }
    bool UseParentFont() const { return FUseParentFont; }
    void SetUseParentFont(bool Value) { FUseParentFont = Value; }
    TSchriftInfo *SchriftInfo() const { return FSchriftInfo.get(); }
    TTextInfo *TextInfo() const { return FTextInfo.get(); }
    bool LinienAnzeigen() const { return FLinienAnzeigen; }
    void SetLinienAnzeigen(bool Value) { FLinienAnzeigen = Value; }
    bool FesterAbstand() const { return FFesterAbstand; }
    void SetFesterAbstand(bool Value) { FFesterAbstand = Value; }
    float LinienFest() const { return FLinienFest; }
    void SetLinienFest(float Value) { FLinienFest = Value; }
    int32_t LinienAnzahl() const { return FLinienAnzahl; }
    void SetLinienAnzahl(int32_t Value) { FLinienAnzahl = Value; }
    float LinienDicke() const { return FLinienDicke; }
    void SetLinienDicke(float Value) { FLinienDicke = Value; }
    ARGB LinienFarbe() const { return FLinienFarbe; }
    void SetLinienFarbe(ARGB Value) { FLinienFarbe = Value; }
    float AbstLinks() const { return FAbstLinks; }
    void SetAbstLinks(float Value) { FAbstLinks = Value; }
    float AbstOben() const { return FAbstOben; }
    void SetAbstOben(float Value) { FAbstOben = Value; }
    float AbstRechts() const { return FAbstRechts; }
    void SetAbstRechts(float Value) { FAbstRechts = Value; }
    float AbstUnten() const { return FAbstUnten; }
    void SetAbstUnten(float Value) { FAbstUnten = Value; }
    // nullptr until the heading glyphs are built.
    const TGPGraphicsPath *TextPath() const { return FTextPath.get(); }

    // The ordinates of the ruling lines in a body whose usable part starts at Top and is
    // Usable high; bounded whatever the stored spacing or count.
    std::vector<float> LinienPositionen(float Top, float Usable) const;

protected:
    explicit TFeldNotizen(const TFeldNotizen *Source);

private:
    std::unique_ptr<TSchriftInfo> MakeSchriftInfo();
    void AssignNotizen(const TFeldNotizen *Source);
    // The heading as it is laid out, blanks trimmed.
    QString HeadingText() const;
    void PaintNotizenContent(TMyGraphics &Graphics, const TGPRectF &R);
    // Heading with separator; answers the body that is left for the ruling.
    TGPRectF PaintUeberschrift(TMyGraphics &Graphics, const TGPRectF &R);
    void PaintHeadingText(TMyGraphics &Graphics, const TGPRectF &R, const TGPRectF &Head);
    void PaintNotizLinien(TMyGraphics &Graphics, const TGPRectF &Body);
    void FreeTextChars();

    bool FZeigeUeberschrift = true;
    TUberschriftLage FUeberSchriftLage = ulOben;
    QString FText;
    bool FFesteGroesse = true;
    float FFest = 50.0f;
    float FRelativ = 0.1f;
    float FUebHorzAbstand = 0.0f;
    float FUebVertAbstand = 0.0f;
    bool FTLAnzeigen = true;
    float FTLDicke = 2.0f;
    ARGB FTLFarbe = 0xFF808080;
    std::unique_ptr<TFontInfo> FFontInfo;
    bool FUseParentFont = true;
    std::unique_ptr<TSchriftInfo> FSchriftInfo;
    std::unique_ptr<TTextInfo> FTextInfo;
    bool FLinienAnzeigen = true;
    bool FFesterAbstand = true;
    float FLinienFest = 40.0f;
    int32_t FLinienAnzahl = 10;
    float FLinienDicke = 1.0f;
    ARGB FLinienFarbe = 0xFFC0C0C0;
    float FAbstLinks = 0.0f;
    float FAbstOben = 0.0f;
    float FAbstRechts = 0.0f;
    float FAbstUnten = 0.0f;
    std::unique_ptr<TGPGraphicsPath> FTextPath;
    std::unique_ptr<TGPTextCharPaths> FTextChars;
    TGPRectF FTextBounds{};
};

// Lets the field list make, clone and copy notes fields; called once at start-up.
void RegisterFeldNotizen();
