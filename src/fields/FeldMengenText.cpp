/*
 * Keeps one RTF document as 8-bit text and draws it over the area that TFeldFlaeche supplies.
 * Paint, PaintOnBitmap and PaintText differ in how the area gets drawn, but all end in DrawText,
 * which shrinks the rectangle and hands the document to DrawRTF. CopyValues and the clone
 * constructor share AssignMengenText for the part added to the base. _Write and _Read must keep
 * the same order of values, since the record is read back by position.
 */
#include "FeldMengenText.h"

#include "Basics.h"
#include "EditState.h"
#include "FeldPaintGuard.h"
#include "Felder.h"
#include "Filer.h"
#include "Fuellungen.h"
#include "LoadVersions.h"
#include "RTFStuff.h"

#include <cmath>

QByteArray EmptyMengenText()
{
    // RTF counts \fs in half-points, so \fs20 gives the 10-point size.
    return QByteArrayLiteral("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil Arial;}}"
                             "\\viewkind4\\uc1\\pard\\f0\\fs20\\par}");
}

TFeldMengenText::TFeldMengenText(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY)
    : TFeldFlaeche(Bereich, Preview, PosX, PosY, false), FMengenText(EmptyMengenText())
{
    SetFeldType(ftMengenText);
    FAbstand = 0.0f;
}

// Source is dereferenced in the initialiser list, so it must not be null. The base CopyValues is
// called by its qualified name and brings over the area part; the type is set after it, so the
// field ends as ftMengenText whatever kind Source was.
TFeldMengenText::TFeldMengenText(const TFeldFlaeche *Source, const QString &Text, StringAlignment AlignmentV)
    : TFeldFlaeche(Source->Bereich(), Source->Preview(), Source->AbsPosX(), Source->AbsPosY(), false),
      FMengenText(StringToAnsi(Text)), FAlignmentV(AlignmentV)
{
    TFeldFlaeche::CopyValues(Source);
    SetFeldType(ftMengenText);
}

TFeldMengenText::TFeldMengenText(const TFeldMengenText *Source) : TFeldFlaeche(Source)
{
    AssignMengenText(Source);
}

TFeldMengenText::~TFeldMengenText() = default;

std::unique_ptr<TFeldMengenText> TFeldMengenText::CreateClone(const TFeldMengenText *Source)
{
    return std::unique_ptr<TFeldMengenText>(new TFeldMengenText(Source));
}

std::unique_ptr<TFeldMengenText> TFeldMengenText::CreateCopy(const TFeldMengenText *Source, float OffsetX,
                                                             float OffsetY)
{
    auto Feld = CreateClone(Source);
    Feld->MakeCopy(OffsetX, OffsetY);
    return Feld;
}

void TFeldMengenText::AssignMengenText(const TFeldMengenText *Source)
{
    if (!Source || Source == this)
        return;
    FMengenText = Source->FMengenText;
    FAbstand = Source->FAbstand;
    FAlignmentV = Source->FAlignmentV;
}

void TFeldMengenText::CopyValues(const TFeldBasis *Source)
{
    // The area part is taken from whatever Source is; document, distance and alignment change only
    // if Source is a rich-text field too.
    TFeldFlaeche::CopyValues(Source);
    if (const auto *Mengen = dynamic_cast<const TFeldMengenText *>(Source))
        AssignMengenText(Mengen);
}

QString TFeldMengenText::Text() const
{
    return AnsiToString(FMengenText);
}

void TFeldMengenText::SetText(const QString &Value)
{
    FMengenText = StringToAnsi(Value);
}

void TFeldMengenText::SetAlignmentV(StringAlignment Value)
{
    FAlignmentV = Value;
}

QString TFeldMengenText::GetTypName() const
{
    return QStringLiteral("Mengentextfeld");
}

// Takes FAbstand off all four sides, then lets the base class shrink further. With FAbstand 5 a
// width of 100 becomes 90 and X moves by 5 before the base has its turn. A small field can end
// with a width or height of zero or less, which DrawText checks for.
void TFeldMengenText::ShrinkToInner(TGPRectF &Rect) const
{
    Rect.X += FAbstand;
    Rect.Y += FAbstand;
    Rect.Width -= 2.0f * FAbstand;
    Rect.Height -= 2.0f * FAbstand;
    TFeldFlaeche::ShrinkToInner(Rect);
}

// ---- Record ----

void TFeldMengenText::_Write(TWriter &Writer) const
{
    // _Read begins with the base part, so the type number has to be consumed by the caller before
    // _Read runs.
    Writer.WriteInteger(FeldTypeID(ftMengenText));
    TFeldFlaeche::_Write(Writer);
    Writer.WriteString(AnsiToString(FMengenText));
    Writer.WriteFloat(FAbstand);
    Writer.WriteInteger(static_cast<int32_t>(FAlignmentV));
}

void TFeldMengenText::_Read(TReader &Reader)
{
    TFeldFlaeche::_Read(Reader);
    FMengenText = StringToAnsi(Reader.ReadString());
    FAbstand = Reader.ReadSingle(MaxStoredExtent);
    // Older layouts stored a vertical text layout (top, centre, bottom) in the same three values.
    // Any other value places the text at the top.
    const int32_t Value = Reader.ReadInteger();
    FAlignmentV = Value >= 0 && Value <= 2 ? static_cast<StringAlignment>(Value) : StringAlignmentNear;
}

void TFeldMengenText::_ReadPrint(TReader &Reader)
{
    _Read(Reader);
}

// ---- Painting ----

void TFeldMengenText::DrawText(TMyGraphics &Graphics, const TGPRectF &OutRect)
{
    TGPRectF R = OutRect;
    ShrinkToInner(R);
    if (R.Width <= 0.0f || R.Height <= 0.0f)
        return;
    DrawRTF(Graphics, FMengenText, R, FldAngle(), FAlignmentV);
}

void TFeldMengenText::Paint(TMyGraphics &Graphics)
{
    TFeldPaintGuard Frame(*this, Graphics);
    PaintCommon(Graphics);
    // In outline view the type name stands in for both fill and text.
    if (ShowsOutline()) {
        PaintFeldName(Graphics, FRelRect, GetTypName());
        return;
    }
    PaintFlaeche(Graphics, FRelRect, FAngle);
    DrawText(Graphics, FRelRect);
}

void TFeldMengenText::PaintOnBitmap(TMyGraphics &Graphics)
{
    TFeldFlaeche::PaintOnBitmap(Graphics);
    DrawText(Graphics, FRelRect);
}

// Unlike Paint it sets up no guard and has no outline view: the caller prepares the canvas and
// picks the rectangle.
void TFeldMengenText::PaintText(TMyGraphics &Graphics, const TGPRectF &OutRect)
{
    PaintFlaeche(Graphics, OutRect, FAngle);
    DrawText(Graphics, OutRect);
}

void RegisterFeldMengenText()
{
    TFeldKind Kind;
    Kind.Create = [](ILayoutView *Preview) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeldMengenText>(nullptr, Preview, 0.0f, 0.0f);
    };
    Kind.Clone = [](const TFeldBasis *Source) -> std::unique_ptr<TFeldBasis> {
        // A null or foreign Source fails the cast and yields a null pointer, not a field of the
        // wrong kind.
        const auto *Mengen = dynamic_cast<const TFeldMengenText *>(Source);
        return Mengen ? TFeldMengenText::CreateClone(Mengen) : nullptr;
    };
    Kind.Copy = [](const TFeldBasis *Source, float DeltaX, float DeltaY) -> std::unique_ptr<TFeldBasis> {
        const auto *Mengen = dynamic_cast<const TFeldMengenText *>(Source);
        return Mengen ? TFeldMengenText::CreateCopy(Mengen, DeltaX, DeltaY) : nullptr;
    };
    RegisterFeldKind(ftMengenText, std::move(Kind));
}
