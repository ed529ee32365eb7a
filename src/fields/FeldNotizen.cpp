/*
 * Draws a notes field: an area, a heading strip at the top, left or right with an optional
 * separator, and ruling lines over the rest. Paint, PaintOnBitmap and PaintNotizen all end in
 * PaintNotizenContent, where PaintUeberschrift lays out the heading and returns the body that
 * PaintNotizLinien then rules. With a masked heading the area is not painted beforehand but by the
 * text effect, through the callback set in MakeSchriftInfo; DrawsFlaeche decides which way
 * applies. The glyphs of the heading are kept between paints in FTextPath and FTextChars and have
 * to be dropped when text, font or layout change.
 */
#include "FeldNotizen.h"

#include "EditState.h"
#include "FeldPaintGuard.h"
#include "FeldTextBasis.h"
#include "Felder.h"
#include "Filer.h"
#include "FillTypes.h"
#include "FontInfo.h"
#include "Fuellungen.h"
#include "GPTextStuff.h"
#include "GdiPStuff.h"
#include "LineStuff.h"
#include "LoadVersions.h"
#include "SchriftInfo.h"
#include "TextInfo.h"

#include <cmath>

namespace {

constexpr ARGB Schwarz = 0xFF000000;
constexpr float OuterLineWidth = 3.0f;

TGPPointF CenterOf(const TGPRectF &R)
{
    return TGPPointF{R.X + R.Width / 2.0f, R.Y + R.Height / 2.0f};
}

// At most one ruling line per layout unit of usable height.
int64_t RulingCap(float Usable)
{
    // Written as a negated comparison so that NaN lands here too, along with zero and negative
    // heights.
    if (!(Usable > 0.0f) || !std::isfinite(Usable))
        return 0;
    // A height of 12.7 allows 12 lines. The ceiling of ten million keeps the cast in range and
    // bounds the loops in LinienPositionen for huge heights.
    return static_cast<int64_t>(std::min(std::floor(static_cast<double>(Usable)), 1.0e7));
}

} // namespace

TFeldNotizen::TFeldNotizen(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY)
    : TFeldFlaeche(Bereich, Preview, PosX, PosY, false), FText(QStringLiteral("Notizen:")),
      FFontInfo(std::make_unique<TFontInfo>()), FSchriftInfo(MakeSchriftInfo()),
      FTextInfo(std::make_unique<TTextInfo>())
{
    // Bereich may be null, as it is for fields made through RegisterFeldNotizen; the font then
    // keeps the defaults of TFontInfo.
    if (Bereich && Bereich->CurrentFontInfo())
        FFontInfo->Assign(Bereich->CurrentFontInfo());
    FInnerFill->SetDoFill(false);
    FDoOuterFill = true;
    FOuterFill->Copy(TLineInfo(bfColor1, Schwarz, Schwarz, OuterLineWidth));
    if (FOuterFill->FillLine() && FOuterFill->FillLine()->FillBlending())
        FOuterFill->FillLine()->FillBlending()->SetSolidColor(Schwarz);
    SetFeldType(ftNotizen);
    FCanRotate = false;
}

// The font, effect and text objects are created anew, not shared with Source, because the effect's
// callback is bound to one field. AssignNotizen writes into them, so they must exist before it
// runs.
TFeldNotizen::TFeldNotizen(const TFeldNotizen *Source)
    : TFeldFlaeche(Source), FFontInfo(std::make_unique<TFontInfo>()), FSchriftInfo(MakeSchriftInfo()),
      FTextInfo(std::make_unique<TTextInfo>())
{
    FCanRotate = false;
    AssignNotizen(Source);
}

TFeldNotizen::~TFeldNotizen() = default;

// The effects paint the area of this field, also in a clone. The rect they hand over is the
// heading's frame; the area with its line is the whole field.
std::unique_ptr<TSchriftInfo> TFeldNotizen::MakeSchriftInfo()
{
    // The lambda holds a bare this pointer. That works because the field owns the effect object
    // and stays at its address; moving a field in memory would leave the callback pointing at the
    // old place.
    return std::make_unique<TSchriftInfo>([this](TMyGraphics *Graphics, const TGPRectF &, float Angle) {
        PaintFlaeche(*Graphics, FRelRect, Angle);
    });
}

QString TFeldNotizen::HeadingText() const
{
    QString Txt = FText;
    // Only single-line vertical text is converted; with MultiLines set the text stays as entered.
    // Trimming comes last, so text that trims to nothing counts as no heading in DrawsFlaeche and
    // PaintHeadingText.
    if (FTextInfo->Senkrecht() && !FTextInfo->MultiLines())
        Txt = MakeVerticalText(Txt);
    return TrimText(Txt);
}

// False only when a masked heading is shown and has text. The callers then skip the area and
// PaintHeadingText has to bring it in, or the field would have no area at all. A masked heading
// with empty text gives true, so the area is painted the normal way.
bool TFeldNotizen::DrawsFlaeche() const
{
    return FSchriftInfo->TextFuellung() != tfMaske || !FZeigeUeberschrift || HeadingText().isEmpty();
}

std::unique_ptr<TFeldNotizen> TFeldNotizen::CreateClone(const TFeldNotizen *Source)
{
    return std::unique_ptr<TFeldNotizen>(new TFeldNotizen(Source));
}

std::unique_ptr<TFeldNotizen> TFeldNotizen::CreateCopy(const TFeldNotizen *Source, float OffsetX,
                                                       float OffsetY)
{
    auto Feld = CreateClone(Source);
    Feld->MakeCopy(OffsetX, OffsetY);
    Feld->UpdateWinRect();
    return Feld;
}

void TFeldNotizen::AssignNotizen(const TFeldNotizen *Source)
{
    if (!Source || Source == this)
        return;
    FZeigeUeberschrift = Source->FZeigeUeberschrift;
    FUeberSchriftLage = Source->FUeberSchriftLage;
    FText = Source->FText;
    FFesteGroesse = Source->FFesteGroesse;
    FFest = Source->FFest;
    FRelativ = Source->FRelativ;
    FUebHorzAbstand = Source->FUebHorzAbstand;
    FUebVertAbstand = Source->FUebVertAbstand;
    FAbstand = Source->FAbstand;
    FTLAnzeigen = Source->FTLAnzeigen;
    FTLDicke = Source->FTLDicke;
    FTLFarbe = Source->FTLFarbe;
    // Assign copies the contents; the object itself stays this field's own, as do FSchriftInfo and
    // FTextInfo below.
    FFontInfo->Assign(Source->FFontInfo.get());
    FUseParentFont = Source->FUseParentFont;
    FSchriftInfo->Assign(Source->FSchriftInfo.get());
    FTextInfo->Assign(Source->FTextInfo.get());
    FLinienAnzeigen = Source->FLinienAnzeigen;
    FFesterAbstand = Source->FFesterAbstand;
    FLinienFest = Source->FLinienFest;
    FLinienAnzahl = Source->FLinienAnzahl;
    FLinienDicke = Source->FLinienDicke;
    FLinienFarbe = Source->FLinienFarbe;
    FAbstLinks = Source->FAbstLinks;
    FAbstOben = Source->FAbstOben;
    FAbstRechts = Source->FAbstRechts;
    FAbstUnten = Source->FAbstUnten;
    // The kept glyphs were built from the former text and font. PaintHeadingText rebuilds only
    // when FTextPath is empty, so without this the old heading would stay.
    FreeTextChars();
}

void TFeldNotizen::CopyValues(const TFeldBasis *Source)
{
    // Any other kind of field passes on just its area part; heading and rulings then stay as they
    // are.
    TFeldFlaeche::CopyValues(Source);
    if (const auto *Notizen = dynamic_cast<const TFeldNotizen *>(Source))
        AssignNotizen(Notizen);
}

// Falls back to the field's own font when there is no area or the area has no current font. Both
// constructors create FFontInfo, so HeadingFont can be dereferenced without a check.
TFontInfo *TFeldNotizen::GetParentFontInfo() const
{
    TFontInfo *Parent = FBereich ? FBereich->CurrentFontInfo() : nullptr;
    return Parent ? Parent : FFontInfo.get();
}

TFontInfo *TFeldNotizen::HeadingFont() const
{
    return FUseParentFont ? GetParentFontInfo() : FFontInfo.get();
}

// The two go together: PaintHeadingText tests FTextPath alone, so clearing just FTextChars would
// make it paint with a null pointer.
void TFeldNotizen::FreeTextChars()
{
    FTextPath.reset();
    FTextChars.reset();
}

void TFeldNotizen::ResetTextChars()
{
    FreeTextChars();
    FreeShowBitmap();
}

void TFeldNotizen::UpdateUsedResources()
{
    TFeldFlaeche::UpdateUsedResources();
    FSchriftInfo->UpdateUsedResources();
}

// ---- Record ----

void TFeldNotizen::_Write(TWriter &Writer) const
{
    Writer.WriteInteger(FeldTypeID(ftNotizen));
    TFeldFlaeche::_Write(Writer);
    Writer.WriteBoolean(FZeigeUeberschrift);
    Writer.WriteInteger(static_cast<int32_t>(FUeberSchriftLage));
    Writer.WriteBoolean(FFesteGroesse);
    Writer.WriteFloat(FFest);
    Writer.WriteFloat(FRelativ);
    Writer.WriteFloat(FUebHorzAbstand);
    Writer.WriteFloat(FUebVertAbstand);
    Writer.WriteFloat(FAbstand);
    Writer.WriteBoolean(FTLAnzeigen);
    Writer.WriteFloat(FTLDicke);
    // Colours go out as 64-bit numbers because opaque ones exceed the signed 32-bit range:
    // 0xFF000000 is 4278190080. _Read casts back to ARGB, which restores the same value.
    Writer.WriteInteger(static_cast<int64_t>(FTLFarbe));
    FFontInfo->Write(Writer);
    Writer.WriteBoolean(FUseParentFont);
    FSchriftInfo->Write(Writer);
    Writer.WriteString(FText);
    FTextInfo->Write(Writer);
    Writer.WriteBoolean(FLinienAnzeigen);
    Writer.WriteBoolean(FFesterAbstand);
    Writer.WriteFloat(FLinienFest);
    Writer.WriteInteger(FLinienAnzahl);
    Writer.WriteFloat(FLinienDicke);
    Writer.WriteInteger(static_cast<int64_t>(FLinienFarbe));
    Writer.WriteFloat(FAbstLinks);
    Writer.WriteFloat(FAbstOben);
    Writer.WriteFloat(FAbstRechts);
    Writer.WriteFloat(FAbstUnten);
}

// Reads in exactly the order of _Write, less the leading type number, which the caller has to
// consume first. A value added to one must be added at the same place in the other.
void TFeldNotizen::_Read(TReader &Reader)
{
    TFeldFlaeche::_Read(Reader);
    FZeigeUeberschrift = Reader.ReadBoolean();
    FUeberSchriftLage = Reader.ReadOrdinal<TUberschriftLage>(3);
    FFesteGroesse = Reader.ReadBoolean();
    FFest = Reader.ReadSingle(MaxStoredExtent);
    FRelativ = Reader.ReadSingle(MaxStoredExtent);
    FUebHorzAbstand = Reader.ReadSingle(MaxStoredExtent);
    FUebVertAbstand = Reader.ReadSingle(MaxStoredExtent);
    FAbstand = Reader.ReadSingle(MaxStoredExtent);
    FTLAnzeigen = Reader.ReadBoolean();
    FTLDicke = Reader.ReadSingle(MaxStoredExtent);
    FTLFarbe = static_cast<ARGB>(static_cast<uint64_t>(Reader.ReadInt64()));
    FFontInfo->Read(Reader, LoadSubVersion);
    FUseParentFont = Reader.ReadBoolean();
    FSchriftInfo->Read(Reader);
    FText = Reader.ReadString();
    FTextInfo->Read(Reader);
    FLinienAnzeigen = Reader.ReadBoolean();
    FFesterAbstand = Reader.ReadBoolean();
    FLinienFest = Reader.ReadSingle(MaxStoredExtent);
    // Taken as stored, with no range check here; LinienPositionen caps large counts and draws
    // nothing for zero or less.
    FLinienAnzahl = Reader.ReadInteger();
    FLinienDicke = Reader.ReadSingle(MaxStoredExtent);
    FLinienFarbe = static_cast<ARGB>(static_cast<uint64_t>(Reader.ReadInt64()));
    FAbstLinks = Reader.ReadSingle(MaxStoredExtent);
    FAbstOben = Reader.ReadSingle(MaxStoredExtent);
    FAbstRechts = Reader.ReadSingle(MaxStoredExtent);
    FAbstUnten = Reader.ReadSingle(MaxStoredExtent);
    ResetTextChars();
}

void TFeldNotizen::_ReadPrint(TReader &Reader)
{
    _Read(Reader);
}

// ---- Painting ----

void TFeldNotizen::Paint(TMyGraphics &Graphics)
{
    TFeldPaintGuard Frame(*this, Graphics);
    PaintCommon(Graphics);
    // In outline view the field stops after PaintCommon, except in OutputMode, which paints it in
    // full.
    if (OutlineView && !OutputMode)
        return;
    if (DrawsFlaeche())
        PaintFlaeche(Graphics, FRelRect, FAngle);
    // Heading and rulings are laid out without an angle, so the canvas is turned once for both.
    // This has to follow PaintFlaeche, which receives FAngle itself.
    if (FAngle != 0.0f)
        Graphics.RotateTransform(-FAngle);
    PaintNotizenContent(Graphics, FRelRect);
}

void TFeldNotizen::PaintOnBitmap(TMyGraphics &Graphics)
{
    TFeldFlaeche::PaintOnBitmap(Graphics);
    PaintNotizenContent(Graphics, FRelRect);
}

void TFeldNotizen::PaintNotizen(TMyGraphics &Graphics, const TGPRectF &OutRect)
{
    if (DrawsFlaeche())
        PaintFlaeche(Graphics, OutRect, FAngle);
    PaintNotizenContent(Graphics, OutRect);
}

void TFeldNotizen::PaintNotizenContent(TMyGraphics &Graphics, const TGPRectF &R)
{
    TGPRectF Inner = R;
    ShrinkToInner(Inner);
    // The heading comes first for two reasons: it determines the body to be ruled, and a masked
    // one paints the area, which would cover rulings drawn earlier.
    const TGPRectF Body = PaintUeberschrift(Graphics, Inner);
    PaintNotizLinien(Graphics, Body);
}

TGPRectF TFeldNotizen::PaintUeberschrift(TMyGraphics &Graphics, const TGPRectF &R)
{
    if (!FZeigeUeberschrift)
        return R;
    const bool Oben = FUeberSchriftLage == ulOben;
    // FRelativ is a fraction of the height for a top heading and of the width for a side one. With
    // 0.2 and a rectangle 500 wide and 300 high, the strip is 60 high at the top or 100 wide at a
    // side.
    const float s = FFesteGroesse ? FFest : FRelativ * (Oben ? R.Height : R.Width);
    TGPRectF Head;
    TGPRectF Body;
    TGPPointF From, To;
    switch (FUeberSchriftLage) {
    case ulOben:
        Head = TGPRectF{R.X, R.Y, R.Width, s};
        // With R.Y 0, height 300, s 60 and FAbstand 10, the heading covers 0 to 60, the separator
        // lies at 60 and the body runs from 70 with a height of 230.
        Body = TGPRectF{R.X, R.Y + s + FAbstand, R.Width, R.Height - s - FAbstand};
        From = TGPPointF{Head.X, Head.Y + Head.Height};
        To = TGPPointF{Head.X + Head.Width, Head.Y + Head.Height};
        break;
    case ulLinks:
        Head = TGPRectF{R.X, R.Y, s, R.Height};
        Body = TGPRectF{R.X + s + FAbstand, R.Y, R.Width - s - FAbstand, R.Height};
        From = TGPPointF{Head.X + Head.Width, Head.Y};
        To = TGPPointF{Head.X + Head.Width, Head.Y + Head.Height};
        break;
    case ulRechts:
        Head = TGPRectF{R.X + R.Width - s, R.Y, s, R.Height};
        // The body keeps its left edge here and only gets narrower, as the strip is taken from the
        // right.
        Body = TGPRectF{R.X, R.Y, R.Width - s - FAbstand, R.Height};
        From = TGPPointF{Head.X, Head.Y};
        To = TGPPointF{Head.X, Head.Y + Head.Height};
        break;
    }
    // A lambda because the line is drawn either before or after the text. From and To were fixed
    // before the insets below, so the separator spans the full edge of the strip, not the smaller
    // text box.
    const auto Separator = [&] {
        if (FTLAnzeigen) {
            SetupSharedPen(FTLFarbe, DashStyleSolid, FTLDicke);
            Graphics.DrawLine(GPPen(), From, To);
        }
    };
    // The insets shrink the text box alone; Body is already settled. Large insets can make Head
    // negative in size, which PaintHeadingText treats as no room.
    Head.X += FUebHorzAbstand;
    Head.Width -= 2.0f * FUebHorzAbstand;
    Head.Y += FUebVertAbstand;
    Head.Height -= 2.0f * FUebVertAbstand;
    // A masked heading paints the area, the glyphs cut out of it, under everything else.
    if (DrawsFlaeche()) {
        Separator();
        PaintHeadingText(Graphics, R, Head);
    } else {
        PaintHeadingText(Graphics, R, Head);
        Separator();
    }
    return Body;
}

void TFeldNotizen::PaintHeadingText(TMyGraphics &Graphics, const TGPRectF &R, const TGPRectF &Head)
{
    const QString Txt = HeadingText();
    if (Txt.isEmpty() || !(Head.Width > 0.0f) || !(Head.Height > 0.0f)) {
        // A masked heading that finds no room leaves the area whole.
        if (!DrawsFlaeche())
            PaintFlaeche(Graphics, FRelRect, 0.0f);
        return;
    }
    TFontInfo &Font = *HeadingFont();
    // Built on the first paint and reused afterwards. Nothing compares the kept glyphs with the
    // present text, font or Head, so a change to any of these shows only after FreeTextChars.
    if (!FTextPath) {
        auto Path = std::make_unique<TGPGraphicsPath>();
        FTextChars = FSchriftInfo->CreateTextChars(&Graphics, Txt, Head, Font, *FTextInfo, 0.0f, *Path,
                                                   CenterOf(FRelRect), CenterOf(Head), FTextBounds);
        // Stored only once CreateTextChars has returned, so an exception there leaves FTextPath
        // empty and the next paint tries again.
        FTextPath = std::move(Path);
    }
    // Colour 0 lets the font's own colour through.
    FSchriftInfo->PaintTextChars(&Graphics, FTextChars.get(), *FTextPath, FTextBounds, R, Head, Font,
                                 *FTextInfo, 0.0f, 0.0f, TGPPointF{0.0f, 0.0f}, 0);
}

// Gives the heights of the rulings, either at a fixed spacing from Top or as a number of lines
// spread evenly. An unusable height, spacing or count gives an empty list.
std::vector<float> TFeldNotizen::LinienPositionen(float Top, float Usable) const
{
    std::vector<float> Result;
    const int64_t Cap = RulingCap(Usable);
    if (FFesterAbstand) {
        const float f = FLinienFest;
        if (!(f > 0.0f) || !std::isfinite(f))
            return Result;
        // The cap ends the loop even for tiny spacings: with Usable 10 and f 0.25 it stops after
        // 10 lines, at Top + 2.5.
        for (int64_t k = 1; k <= Cap; ++k) {
            const float y = Top + static_cast<float>(k) * f;
            // Keeps at least half a spacing free below the last line. With Top 0, Usable 100 and f
            // 30 the limit is 85, so lines fall at 30 and 60, and 90 is dropped.
            if (!(y <= Top + Usable - f / 2.0f))
                break;
            Result.push_back(y);
        }
        return Result;
    }
    // A count of 500 on a height of 120.5 is cut to 120, which also bounds the reserve below.
    const int64_t n = std::min<int64_t>(FLinienAnzahl, Cap);
    if (n < 1)
        return Result;
    Result.reserve(static_cast<size_t>(n));
    // n lines make n + 1 equal gaps, so none falls on an edge: 4 lines on a height of 100 lie at
    // 20, 40, 60 and 80.
    for (int64_t k = 1; k <= n; ++k)
        Result.push_back(Top +
                         static_cast<float>(static_cast<double>(k) * Usable / static_cast<double>(n + 1)));
    return Result;
}

void TFeldNotizen::PaintNotizLinien(TMyGraphics &Graphics, const TGPRectF &B)
{
    if (!FLinienAnzeigen)
        return;
    // The pen is shared with the separator, so it is set up afresh here before the lines are
    // drawn.
    SetupSharedPen(FLinienFarbe, DashStyleSolid, FLinienDicke);
    const float Top = B.Y + FAbstOben;
    // Margins that use up the whole body leave zero or less, for which RulingCap returns 0 and no
    // line is drawn.
    const float Usable = B.Height - FAbstOben - FAbstUnten;
    const float x1 = B.X + FAbstLinks;
    const float x2 = B.X + B.Width - FAbstRechts;
    for (float y : LinienPositionen(Top, Usable))
        Graphics.DrawLine(GPPen(), TGPPointF{x1, y}, TGPPointF{x2, y});
}

void RegisterFeldNotizen()
{
    TFeldKind Kind;
    Kind.Create = [](ILayoutView *Preview) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeldNotizen>(nullptr, Preview, 0.0f, 0.0f);
    };
    Kind.Clone = [](const TFeldBasis *Source) -> std::unique_ptr<TFeldBasis> {
        const auto *Notizen = dynamic_cast<const TFeldNotizen *>(Source);
        // Source of another kind, or null, gives a null result; Copy below does the same.
        return Notizen ? TFeldNotizen::CreateClone(Notizen) : nullptr;
    };
    Kind.Copy = [](const TFeldBasis *Source, float DeltaX, float DeltaY) -> std::unique_ptr<TFeldBasis> {
        const auto *Notizen = dynamic_cast<const TFeldNotizen *>(Source);
        return Notizen ? TFeldNotizen::CreateCopy(Notizen, DeltaX, DeltaY) : nullptr;
    };
    RegisterFeldKind(ftNotizen, std::move(Kind));
}
