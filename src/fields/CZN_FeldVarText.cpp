/*
 * Holds and draws a formatted text whose placeholders are looked up by name at every paint. Paint
 * and PaintOnBitmap both end in PaintVarText, which picks the font and lets FVarText lay out the
 * text; FVarText calls back into VarRequest for each value it needs. FreezeForRendering swaps the
 * live lookup for a stored map, and from then on VarRequest and ShowsValues answer from that copy.
 * A plain text field can be converted into this kind, and ReplaceFeldTextByVarText exchanges the
 * two in the field list and layer.
 */
#include "CZN_FeldVarText.h"

#include "CZN_Daten.h"
#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "EditState.h"
#include "Exceptions.h"
#include "FeldPaintGuard.h"
#include "Filer.h"
#include "FillTypes.h"
#include "FontInfo.h"
#include "GraphicsStateGuard.h"
#include "Layers.h"
#include "LoadVersions.h"
#include "MyFormText.h"
#include "TextInfo.h"

namespace {

constexpr int32_t VarTextFeldTypeID = 0xFF16;

QString VarTextName()
{
    return QStringLiteral("Variabler Text");
}

StringAlignment ReadAlignmentV(TReader &Reader)
{
    const int32_t v = Reader.ReadInteger();
    // Files only ever hold 0 to 2; anything else keeps the text at the top.
    if (v < StringAlignmentNear || v > StringAlignmentFar)
        return StringAlignmentNear;
    return static_cast<StringAlignment>(v);
}

} // namespace

TFeldVarText::TFeldVarText(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY)
    : TFeldFlaeche(Bereich, Preview, PosX, PosY, false)
{
    SetFeldType(ftVarText);
    CreateParts();
}

// CreateParts has to run before the values are taken over: it makes the font and text objects and
// sets FAbstand to 0, which would wipe an inset copied earlier.
TFeldVarText::TFeldVarText(const TFeldText *FeldText) : TFeldFlaeche(FeldText)
{
    SetFeldType(ftVarText);
    CreateParts();
    FFontInfo->Assign(FeldText->DefinedFontInfo());
    FUseParentFont = FeldText->UseParentFont();
    FAbstand = FeldText->Abstand();
    FAlignmentV = FeldText->TextInfo()->AlignmentV();
    FVarText->ChangeDefaultFont(FFontInfo.get());
    // An empty text keeps its one empty paragraph, which draws the hint.
    if (!FeldText->DQText().isEmpty())
        FVarText->SetText(FeldText->DQText(), FeldText->TextInfo()->AktJustification());
}

TFeldVarText::TFeldVarText(const TFeldVarText *Source) : TFeldFlaeche(Source)
{
    CreateParts();
    CopyVarValues(Source);
}

TFeldVarText::~TFeldVarText() = default;

std::unique_ptr<TFeldVarText> TFeldVarText::CreateClone(const TFeldVarText *Source)
{
    return std::unique_ptr<TFeldVarText>(new TFeldVarText(Source));
}

std::unique_ptr<TFeldVarText> TFeldVarText::CreateCopy(const TFeldVarText *Source, float OffsetX,
                                                       float OffsetY)
{
    auto Feld = CreateClone(Source);
    Feld->MakeCopy(OffsetX, OffsetY);
    return Feld;
}

// The inner fill is switched off by the constructor of a new field only: a conversion or a
// clone keeps the fill it was given.
void TFeldVarText::CreateParts()
{
    // The font comes first because FVarText is handed its raw pointer. The members are declared in
    // the same order, so the text is also destroyed before the font it points to.
    FFontInfo = std::make_unique<TFontInfo>();
    FVarText = std::make_unique<TMyFormText>(FFontInfo.get());
    // The text lives and dies with this field, so the captured pointer stays valid.
    FVarText->OnVarRequest = [this](TMyFormText *, const QString &VarName, QString &Value) {
        Value = VarRequest(VarName);
    };
    FAbstand = 0.0f;
}

// The frozen values are not copied, so a clone reads the data source until FreezeForRendering is
// called on it.
void TFeldVarText::CopyVarValues(const TFeldVarText *Source)
{
    if (!Source || Source == this)
        return;
    FFontInfo->Assign(Source->FFontInfo.get());
    FVarText->Assign(Source->FVarText.get());
    FUseParentFont = Source->FUseParentFont;
    FAbstand = Source->FAbstand;
    FAlignmentV = Source->FAlignmentV;
}

QString TFeldVarText::GetTypName() const
{
    return VarTextName();
}

TFontInfo *TFeldVarText::ParentFontInfo() const
{
    TFontInfo *Parent = FBereich ? FBereich->CurrentFontInfo() : nullptr;
    return Parent ? Parent : FFontInfo.get();
}

// The parent font is looked up at each call, so a changed font of the card area shows at the next
// paint without any notification.
TFontInfo *TFeldVarText::TextFont() const
{
    return FUseParentFont ? ParentFontInfo() : FFontInfo.get();
}

void TFeldVarText::SetTextFont(const TGPFontInfo *Value)
{
    FFontInfo->Assign(Value);
}

// Once values are frozen, an unknown name gives an empty string and does not fall back to the data
// source, which another thread must not touch.
QString TFeldVarText::VarRequest(const QString &VarName) const
{
    if (FFrozenWerte) {
        const auto it = FFrozenWerte->find(VarName);
        return it != FFrozenWerte->end() ? it->second : QString();
    }
    return GetPlatzhalterWert(VarName);
}

bool TFeldVarText::ShowsValues() const
{
    if (FFrozenWerte)
        return FFrozenShowValues;
    return DatenquellenVorschau || OutputMode;
}

// Asks the data source directly and not through VarRequest, so a second call takes fresh values
// and not the ones frozen before. A placeholder used several times in the text gets one entry in
// the map.
void TFeldVarText::FreezeForRendering()
{
    std::map<QString, QString> Werte;
    for (int32_t p = 0; p < FVarText->ParaCount(); ++p) {
        const TMyFormTextParagraph *Para = FVarText->GetPara(p);
        for (int32_t i = 0; i < Para->PartsCount(); ++i)
            if (const auto *Var = dynamic_cast<const TMyFormTextVariable *>(Para->GetPart(i)))
                Werte.emplace(Var->VarName(), GetPlatzhalterWert(Var->VarName()));
    }
    FFrozenShowValues = DatenquellenVorschau || OutputMode;
    FFrozenWerte = std::move(Werte);
    // The card area stays with the main thread: its font is taken along as the own font.
    if (FUseParentFont) {
        FFontInfo->Assign(ParentFontInfo());
        // With the switch cleared, TextFont answers the own font and no longer goes through
        // FBereich.
        FUseParentFont = false;
    }
}

// The order is the file format and must match _Read. The type ID written first is not read there,
// so it must already be consumed when _Read is called.
void TFeldVarText::_Write(TWriter &Writer) const
{
    Writer.WriteInteger(VarTextFeldTypeID);
    TFeldFlaeche::_Write(Writer);
    FFontInfo->Write(Writer);
    Writer.WriteBoolean(FUseParentFont);
    Writer.WriteFloat(FAbstand);
    Writer.WriteInteger(static_cast<int32_t>(FAlignmentV));
    FVarText->Write(Writer);
}

void TFeldVarText::_Read(TReader &Reader)
{
    TFeldFlaeche::_Read(Reader);
    FFontInfo->Read(Reader, LoadSubVersion);
    FUseParentFont = Reader.ReadBoolean();
    FAbstand = Reader.ReadSingle(MaxStoredExtent);
    FAlignmentV = ReadAlignmentV(Reader);
    if (!FVarText->Read(Reader))
        throw EReadError(SReadError());
    // The own font is only the starting value here; PaintVarText sets the default font again, to
    // the parent's if that is in use.
    FVarText->ChangeDefaultFont(FFontInfo.get());
}

void TFeldVarText::_ReadPrint(TReader &Reader)
{
    _Read(Reader);
}

// A source of another kind passes on only what the base class copies; text, font and inset stay as
// they are.
void TFeldVarText::CopyValues(const TFeldBasis *Source)
{
    TFeldFlaeche::CopyValues(Source);
    if (const auto *VarText = dynamic_cast<const TFeldVarText *>(Source))
        CopyVarValues(VarText);
}

// Answers the first line of the text, or the type name as a hint when that line is empty. The hint
// is held back when the whole sheet is shown, and during output unless Edit is set: an empty text
// in OutputMode gives an empty string for Edit false, but the type name for Edit true.
QString TFeldVarText::GetText(int32_t, bool Edit) const
{
    if (ShowsOutline())
        return VarTextName();
    const QString Result = FVarText->FirstLineText();
    if (!Result.isEmpty())
        return Result;
    if (WholeSheetShown || (!Edit && OutputMode))
        return Result;
    return VarTextName();
}

bool TFeldVarText::IsSpecial() const
{
    return true;
}

bool TFeldVarText::UseDatenquelle() const
{
    return true;
}

void TFeldVarText::MoveTop(bool Shift)
{
    TFeldFlaeche::MoveTop(Shift);
    if (Shift)
        FAlignmentV = StringAlignmentNear;
}

void TFeldVarText::MoveVCenter(bool Shift)
{
    TFeldFlaeche::MoveVCenter(Shift);
    if (Shift)
        FAlignmentV = StringAlignmentCenter;
}

void TFeldVarText::MoveBottom(bool Shift)
{
    TFeldFlaeche::MoveBottom(Shift);
    if (Shift)
        FAlignmentV = StringAlignmentFar;
}

void TFeldVarText::Paint(TMyGraphics &Graphics)
{
    TFeldPaintGuard Frame(*this, Graphics);
    PaintCommon(Graphics);
    if (ShowsOutline()) {
        PaintFeldName(Graphics, FRelRect, GetTypName());
        return;
    }
    PaintFlaeche(Graphics, FRelRect, FAngle);
    // Shrinks a copy, since FRelRect is the field's own rectangle and must survive the paint.
    TGPRectF Rect = FRelRect;
    ShrinkToInner(Rect);
    PaintVarText(Graphics, Rect);
}

void TFeldVarText::PaintOnBitmap(TMyGraphics &Graphics)
{
    TFeldFlaeche::PaintOnBitmap(Graphics);
    TGPRectF Rect = FRelRect;
    ShrinkToInner(Rect);
    PaintVarText(Graphics, Rect);
}

void TFeldVarText::PaintVarText(TMyGraphics &Graphics, const TGPRectF &Rect)
{
    // The inset is taken off on both sides: with FAbstand 5, a 100 by 40 rectangle becomes 90 by
    // 30, moved by 5 to the right and down.
    FTextRect = TGPRectF{Rect.X + FAbstand, Rect.Y + FAbstand, Rect.Width - 2.0f * FAbstand,
                         Rect.Height - 2.0f * FAbstand};
    FVarText->ChangeDefaultFont(TextFont());
    // The guard must stand before the rotation, so that the state it restores on leaving is the
    // unrotated one.
    TGraphicsStateGuard Guard(Graphics);
    Graphics.RotateTransform(-FAngle);
    FVarText->DrawText(Graphics, FTextRect, ShowsValues(), static_cast<int32_t>(FAlignmentV));
}

TFeldVarText *ReplaceFeldTextByVarText(TFeldText *Feld)
{
    TCZNFelder *Felder = GetFelder();
    if (!Feld || !Felder || Felder->Find(Feld->ID()) != Feld || Feld->Gruppe())
        return nullptr;
    TLayer *Layer = Feld->Layer();
    // The place in the layer has to be noted while the old field is still in it; afterwards
    // InsertFeld puts the new one at the same index.
    const int32_t Index = Layer ? Layer->IndexOf(Feld) : -1;
    auto Neu = std::make_unique<TFeldVarText>(Feld);
    Neu->SetLayer(nullptr);
    Neu->SetSelected(false);
    // Compared before the deletion, because Feld is freed by it and AktFeld would otherwise be
    // left pointing to the old field.
    const bool WarAktFeld = AktFeld == Feld;
    // The old field goes first, so that its ID is free for the new one.
    Felder->Delete(Feld);
    TFeldBasis *Added = Felder->Add(std::move(Neu));
    if (Layer)
        Layer->InsertFeld(Added, Index);
    if (WarAktFeld)
        AktFeld = Added;
    return static_cast<TFeldVarText *>(Added);
}

void RegisterFeldVarText()
{
    TFeldKind Kind;
    Kind.Create = [](ILayoutView *Preview) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeldVarText>(nullptr, Preview, 0.0f, 0.0f);
    };
    // A source of another kind gives a null pointer, here and in Copy.
    Kind.Clone = [](const TFeldBasis *Source) -> std::unique_ptr<TFeldBasis> {
        const auto *VarText = dynamic_cast<const TFeldVarText *>(Source);
        return VarText ? TFeldVarText::CreateClone(VarText) : nullptr;
    };
    Kind.Copy = [](const TFeldBasis *Source, float DeltaX, float DeltaY) -> std::unique_ptr<TFeldBasis> {
        const auto *VarText = dynamic_cast<const TFeldVarText *>(Source);
        return VarText ? TFeldVarText::CreateCopy(VarText, DeltaX, DeltaY) : nullptr;
    };
    RegisterFeldKind(ftVarText, std::move(Kind));
}
