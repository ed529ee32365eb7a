#include "CZN_FeldText.h"

#include "CZN_Daten.h"
#include "EditState.h"
#include "Exceptions.h"
#include "Felder.h"
#include "Filer.h"
#include "FontInfo.h"
#include "GPTextStuff.h"
#include "GdiPStuff.h"
#include "LoadVersions.h"
#include "SchriftInfo.h"
#include "Stream.h"
#include "TextInfo.h"

#include <QCoreApplication>
#include <QThread>

#include <cmath>

namespace {

constexpr int32_t TextFeldTypeID = 0xFF01;

QString Placeholder(TFeldQuelle Quelle)
{
    return Quelle == fqData ? QStringLiteral("Datenfeld") : QStringLiteral("Textfeld");
}

} // namespace

TFeldText::TFeldText(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY)
    : TFeldTextBasis(Bereich, Preview, PosX, PosY)
{
    SetFeldType(ftText);
    FFeldQuelle = fqText;
    ConnectPainter();
}

TFeldText::TFeldText(const TFeldText *Source) : TFeldTextBasis(Source)
{
    ConnectPainter();
    FFeldQuelle = Source->FFeldQuelle;
    FDQText = Source->FDQText;
}

std::unique_ptr<TFeldText> TFeldText::CreateClone(const TFeldText *Source)
{
    return std::unique_ptr<TFeldText>(new TFeldText(Source));
}

std::unique_ptr<TFeldText> TFeldText::CreateCopy(const TFeldText *Source, float OffsetX, float OffsetY)
{
    auto Feld = CreateClone(Source);
    Feld->MakeCopy(OffsetX, OffsetY);
    return Feld;
}

void TFeldText::ConnectPainter()
{
    // The effects object lives and dies with this field, so the captured pointer stays valid.
    // The rect handed over is the text's inner rect; the area with its line is the whole field.
    FSchriftInfo->SetDoPaintFlaeche([this](TMyGraphics *Graphics, const TGPRectF &, float Angle) {
        PaintFlaeche(*Graphics, FRelRect, Angle);
    });
}

bool TFeldText::DrawsFlaeche() const
{
    return FSchriftInfo->TextFuellung() != tfMaske || ShowsOutline();
}

QString TFeldText::GetTypName() const
{
    return QStringLiteral("Textfeld");
}

void TFeldText::SetDQText(const QString &Value)
{
    if (Value == FDQText)
        return;
    FDQText = Value;
    UpdateInspektorNode();
}

void TFeldText::_Write(TWriter &Writer) const
{
    Writer.WriteInteger(TextFeldTypeID);
    TFeldTextBasis::_Write(Writer);
    Writer.WriteInteger(static_cast<int32_t>(FFeldQuelle));
    Writer.WriteString(FDQText);
}

namespace {

TFeldQuelle ReadFeldQuelle(TReader &Reader)
{
    const int32_t v = Reader.ReadInteger();
    if (v != fqData && v != fqText)
        throw EReadError(SInvalidPropertyValue());
    return static_cast<TFeldQuelle>(v);
}

} // namespace

void TFeldText::_Read(TReader &Reader)
{
    if (LoadVersion < 11) {
        ReadOld(Reader);
        return;
    }
    TFeldTextBasis::_Read(Reader);
    FFeldQuelle = ReadFeldQuelle(Reader);
    FDQText = Reader.ReadString();
}

void TFeldText::_ReadPrint(TReader &Reader)
{
    _Read(Reader);
}

void TFeldText::ReadOld(TReader &Reader)
{
    TFeldBasis::_Read(Reader);
    ReadFlaeche(Reader);
    FFeldQuelle = ReadFeldQuelle(Reader);
    FFontInfo->ReadAsFont(Reader);
    FSchriftInfo->Read(Reader);
    FTextInfo->Read(Reader);
    FUseParentFont = Reader.ReadBoolean();
    SetText(Reader.ReadString());
    FAbstand = static_cast<float>(Reader.ReadInteger());
    FDQText = Reader.ReadString();
    // Values of a text layout no longer used.
    Reader.ReadInteger();
    Reader.ReadInteger();
    Reader.ReadBoolean();
    Reader.ReadInteger();
    Reader.ReadInteger();
    Reader.ReadInteger();
    ResetTextChars();
}

void TFeldText::CopyValues(const TFeldBasis *Source)
{
    TFeldTextBasis::CopyValues(Source);
    if (const auto *Text = dynamic_cast<const TFeldText *>(Source)) {
        FFeldQuelle = Text->FFeldQuelle;
        FDQText = Text->FDQText;
    }
}

QString TFeldText::GetText(int32_t, bool Edit) const
{
    const bool Outline = ShowsOutline();
    QString Result;
    if (Edit || !Outline) {
        if (FFeldQuelle == fqData)
            Result = GetDatenText(FDQText);
        else
            Result = FText.isEmpty() ? QStringLiteral("?Text?") : FText;
    }
    if (Outline)
        return Placeholder(FFeldQuelle);
    if (!Result.isEmpty())
        return Result;
    if (WholeSheetShown || (!Edit && OutputMode))
        return Result;
    return Placeholder(FFeldQuelle);
}

bool TFeldText::IsSpecial() const
{
    return true;
}

bool TFeldText::UseDatenquelle() const
{
    return FFeldQuelle == fqData && FDQText.contains(QChar(0x00BB));
}

void TFeldText::SetVertAlignment(StringAlignment Alignment)
{
    FTextInfo->SetAlignmentV(Alignment);
    FreeTextChars();
}

void TFeldText::MoveLeft(bool Shift)
{
    TFeldTextBasis::MoveLeft(Shift);
    if (Shift) {
        SetHorzAlignment(StringAlignmentNear);
        ResetTextChars();
    }
}

void TFeldText::MoveHCenter(bool Shift)
{
    TFeldTextBasis::MoveHCenter(Shift);
    if (Shift) {
        SetHorzAlignment(StringAlignmentCenter);
        ResetTextChars();
    }
}

void TFeldText::MoveRight(bool Shift)
{
    TFeldTextBasis::MoveRight(Shift);
    if (Shift) {
        SetHorzAlignment(StringAlignmentFar);
        ResetTextChars();
    }
}

void TFeldText::MoveTop(bool Shift)
{
    TFeldTextBasis::MoveTop(Shift);
    if (Shift) {
        SetVertAlignment(StringAlignmentNear);
        ResetTextChars();
    }
}

void TFeldText::MoveVCenter(bool Shift)
{
    TFeldTextBasis::MoveVCenter(Shift);
    if (Shift) {
        SetVertAlignment(StringAlignmentCenter);
        ResetTextChars();
    }
}

void TFeldText::MoveBottom(bool Shift)
{
    TFeldTextBasis::MoveBottom(Shift);
    if (Shift) {
        SetVertAlignment(StringAlignmentFar);
        ResetTextChars();
    }
}

void TFeldText::PaintText(TMyGraphics &Graphics, const TGPRectF &OutRect, const TGPRectF &InnerRect)
{
    const QString Txt = LayoutText(GetText(0, false));
    if (Txt != FOutText) {
        ResetTextChars();
        FOutText = Txt;
    }
    const bool Masked = !DrawsFlaeche();
    if (Txt.isEmpty()) {
        if (Masked)
            PaintFlaeche(Graphics, OutRect, FldAngle());
        return;
    }
    FTextRect = TGPRectF{InnerRect.X + FAbstand, InnerRect.Y + FAbstand, InnerRect.Width - 2.0f * FAbstand,
                         InnerRect.Height - 2.0f * FAbstand};
    if (TrimText(Txt).isEmpty()) {
        if (Masked)
            PaintFlaeche(Graphics, OutRect, FldAngle());
        return;
    }
    if (!FTextPath) {
        auto Path = std::make_unique<TGPGraphicsPath>();
        FCharPaths = FSchriftInfo->CreateTextChars(
            &Graphics, Txt, FTextRect, *TextFont(), *FTextInfo, FldAngle(), *Path,
            TGPPointF{OutRect.X + OutRect.Width / 2.0f, OutRect.Y + OutRect.Height / 2.0f},
            TGPPointF{FTextRect.X + FTextRect.Width / 2.0f, FTextRect.Y + FTextRect.Height / 2.0f},
            FTextBounds);
        FTextPath = std::move(Path);
    }
    // Colour 0 lets the font's own colour through.
    const auto paint = [&](TMyGraphics &Target) {
        FSchriftInfo->PaintTextChars(
            &Target, FCharPaths.get(), *FTextPath, FTextBounds, InnerRect, FTextRect, *TextFont(), *FTextInfo,
            FldAngle(), 0.0f,
            TGPPointF{FTextRect.X + FTextRect.Width / 2.0f, FTextRect.Y + FTextRect.Height / 2.0f}, 0);
    };
    if (!Layered() || !FActiveLayer->Paint(Graphics, LayerKey(InnerRect), InnerRect, FldAngle(), paint))
        paint(Graphics);
}

void TFeldText::Paint(TMyGraphics &Graphics)
{
    TLayerInUse inUse(*this, FScreenLayer);
    TFeldTextBasis::Paint(Graphics);
}

void TFeldText::PaintOnBitmap(TMyGraphics &Graphics)
{
    // The bitmap a drag moves around is made at one scale each time.
    TLayerInUse inUse(*this, FBitmapLayer);
    TFeldTextBasis::PaintOnBitmap(Graphics);
}

TFeldText::TLayerInUse::TLayerInUse(TFeldText &Feld, TTextLayer &Layer) : FFeld(Feld), FOwn(OnMainThread())
{
    // The layers belong to the main thread; printing paints directly.
    if (FOwn)
        FFeld.FActiveLayer = OutputMode ? nullptr : &Layer;
}

TFeldText::TLayerInUse::~TLayerInUse()
{
    if (FOwn)
        FFeld.FActiveLayer = nullptr;
}

bool TFeldText::OnMainThread()
{
    return QCoreApplication::instance() && QThread::currentThread() == QCoreApplication::instance()->thread();
}

bool TFeldText::Layered() const
{
    // A background or a mask reaches beyond the field or depends on its area; a form text
    // is not clipped to the field.
    return OnMainThread() && FActiveLayer && FSchriftInfo->TextHG() == thOhne &&
           FSchriftInfo->TextFuellung() != tfMaske && FTextInfo->TextRichtung() != trFormFuellung;
}

QByteArray TFeldText::LayerKey(const TGPRectF &InnerRect) const
{
    TMemoryStream stream;
    {
        TWriter writer(stream);
        FSchriftInfo->Write(writer);
        TextFont()->Write(writer);
        FTextInfo->Write(writer);
        writer.WriteString(FOutText);
    }
    QByteArray key = stream.Bytes();
    // In 1/1024 of a unit: a move leaves the centred rectangles a float step off at most.
    for (const float v : {InnerRect.X, InnerRect.Y, InnerRect.Width, InnerRect.Height, FTextRect.X,
                          FTextRect.Y, FTextRect.Width, FTextRect.Height, FTextBounds.X, FTextBounds.Y,
                          FTextBounds.Width, FTextBounds.Height, FldAngle()}) {
        const qint64 steps = std::llround(double(v) * 1024.0);
        key.append(reinterpret_cast<const char *>(&steps), sizeof steps);
    }
    return key;
}

void TFeldText::TakeRenderCaches(const TFeldBasis &Source)
{
    TFeldTextBasis::TakeRenderCaches(Source);
    // The outlines belong to the text last laid out; without it they would be dropped unused.
    if (const auto *text = dynamic_cast<const TFeldText *>(&Source); text && text != this && TextPath())
        FOutText = text->FOutText;
}

void RegisterFeldText()
{
    TFeldKind Kind;
    Kind.Create = [](ILayoutView *Preview) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeldText>(nullptr, Preview, 0.0f, 0.0f);
    };
    Kind.Clone = [](const TFeldBasis *Source) -> std::unique_ptr<TFeldBasis> {
        const auto *Text = dynamic_cast<const TFeldText *>(Source);
        return Text ? TFeldText::CreateClone(Text) : nullptr;
    };
    Kind.Copy = [](const TFeldBasis *Source, float DeltaX, float DeltaY) -> std::unique_ptr<TFeldBasis> {
        const auto *Text = dynamic_cast<const TFeldText *>(Source);
        return Text ? TFeldText::CreateCopy(Text, DeltaX, DeltaY) : nullptr;
    };
    RegisterFeldKind(ftText, std::move(Kind));
}
