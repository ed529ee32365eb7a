/*
 * Shows an embedded OLE object by the picture stored inside the object's own bytes, and carries
 * those bytes through files and copies unchanged. Loading takes two steps: _Read takes the field
 * record and notes in FLoadObject whether object data follows, then a _ReadObject overload fetches
 * that data. PaintOleObject keeps one bitmap in the size last drawn and has RenderObject make a
 * new one when the size differs. A new object or another stretch setting goes through
 * ObjektChanged, which drops that bitmap and the mark for an undrawable object.
 */
#include "FeldObjekt.h"

#include "Basics.h"
#include "BinaryBlock.h"
#include "EditServices.h"
#include "EditState.h"
#include "Exceptions.h"
#include "FeldPaintGuard.h"
#include "Felder.h"
#include "Filer.h"
#include "GdiPStuff.h"
#include "GdiPStuffGeometry.h"
#include "GraphicsStateGuard.h"
#include "LoadVersions.h"
#include "OlePresentation.h"
#include "ProgressLine.h"
#include "Stream.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr ARGB RotArgb = 0xFFFF0000;
// The screen the object's extent is measured for.
constexpr double PixelsPerInch = 96.0;
// Larger renderings are not made; the field then shows fill and line only.
constexpr int64_t MaxObjImagePixels = int64_t(8192) * 8192;

// Positions are 64 bits wide but the progress line takes 32, so a larger position is held at
// INT32_MAX instead of wrapping.
void StepTo(int64_t Position)
{
    ProgressLine().PaintLine(static_cast<int32_t>(std::min<int64_t>(Position, INT32_MAX)));
}

} // namespace

QString SKeinObjekt()
{
    return QStringLiteral("Kein Objekt verfügbar!");
}

TFeldObjekt::TFeldObjekt(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY)
    : TFeldFlaeche(Bereich, Preview, PosX, PosY, false)
{
    SetFeldType(ftObjekt);
    FCanRotate = true;
}

TFeldObjekt::TFeldObjekt(const TFeldObjekt *Source) : TFeldFlaeche(Source)
{
    AssignObjekt(Source);
}

TFeldObjekt::~TFeldObjekt() = default;

std::unique_ptr<TFeldObjekt> TFeldObjekt::CreateClone(const TFeldObjekt *Source)
{
    return std::unique_ptr<TFeldObjekt>(new TFeldObjekt(Source));
}

std::unique_ptr<TFeldObjekt> TFeldObjekt::CreateCopy(const TFeldObjekt *Source, float OffsetX, float OffsetY)
{
    auto Feld = CreateClone(Source);
    Feld->MakeCopy(OffsetX, OffsetY);
    return Feld;
}

void TFeldObjekt::CopyOleObject(const TFeldObjekt *Source, TFeldObjekt *Target)
{
    if (!Source || !Target || Source == Target)
        return;
    // The rendered image stays behind: ObjektChanged drops the target's old one, and the target
    // renders its own at its next paint.
    Target->FObject = Source->FObject;
    Target->ObjektChanged();
}

// FLoadObject is not taken over, as it describes the record last read and not the object held.
void TFeldObjekt::AssignObjekt(const TFeldObjekt *Source)
{
    if (!Source || Source == this)
        return;
    CopyOleObject(Source, this);
    FStretch = Source->FStretch;
    FAbstand = Source->FAbstand;
}

void TFeldObjekt::CopyValues(const TFeldBasis *Source)
{
    TFeldFlaeche::CopyValues(Source);
    if (const auto *Objekt = dynamic_cast<const TFeldObjekt *>(Source))
        AssignObjekt(Objekt);
}

bool TFeldObjekt::SetObject(const QByteArray &Object)
{
    QByteArray Compound;
    // SplitOleObject serves only as a check of the header here; Compound is thrown away and the
    // full bytes are kept, header included.
    if (!SplitOleObject(Object, Compound))
        return false;
    FObject = Object;
    ObjektChanged();
    return true;
}

void TFeldObjekt::RemoveObject()
{
    FObject.clear();
    ObjektChanged();
}

void TFeldObjekt::SetStretch(bool Value)
{
    FStretch = Value;
    // The cached bitmap has the proportional or stretched placement drawn into it, so it is stale
    // once the setting changes.
    ObjektChanged();
}

void TFeldObjekt::ObjektChanged()
{
    FObjImage.reset();
    // Without this reset a field once marked as broken would go on showing the missing text for a
    // new, drawable object.
    FObjBroken = false;
}

bool TFeldObjekt::UseOLEObjects() const
{
    return true;
}

// ---- Record and object data ----

void TFeldObjekt::_Write(TWriter &Writer) const
{
    Writer.WriteInteger(FeldTypeID(ftObjekt));
    TFeldFlaeche::_Write(Writer);
    Writer.WriteBoolean(FStretch);
    Writer.WriteFloat(FAbstand);
    // This last flag comes back as FLoadObject in _Read. The bytes themselves are written
    // separately by _WriteObject, which writes nothing exactly when the flag is false.
    Writer.WriteBoolean(HasObject());
}

void TFeldObjekt::_WritePrint(TWriter &Writer) const
{
    _Write(Writer);
    FrmStatus().OneStep();
}

void TFeldObjekt::_Read(TReader &Reader)
{
    TFeldFlaeche::_Read(Reader);
    FStretch = Reader.ReadBoolean();
    // Before sub-version 13 the margin was stored as an Integer; reading it as a float would put
    // all later values out of step.
    FAbstand =
        LoadSubVersion < 13 ? static_cast<float>(Reader.ReadInteger()) : Reader.ReadSingle(MaxStoredExtent);
    FLoadObject = Reader.ReadBoolean();
    // An object from before must go here, because _ReadObject leaves FObject alone when the record
    // announces none.
    FObject.clear();
    ObjektChanged();
}

void TFeldObjekt::_ReadPrint(TReader &Reader)
{
    _Read(Reader);
}

void TFeldObjekt::_ReadObject(TStream &Stream)
{
    if (FLoadObject) {
        uint8_t Head[OleObjectHeaderBytes];
        if (Stream.BytesLeft() < OleObjectHeaderBytes)
            throw EReadError(SReadError());
        Stream.ReadBuffer(Head, sizeof Head);
        // Puts four header bytes together, lowest byte first, whatever the machine's byte order:
        // 2C 01 00 00 gives 300.
        const auto Le32 = [&](int At) {
            return uint32_t(Head[At]) | uint32_t(Head[At + 1]) << 8 | uint32_t(Head[At + 2]) << 16 |
                   uint32_t(Head[At + 3]) << 24;
        };
        const int64_t Size = Le32(8);
        // The size comes from the file, so it is compared with the bytes left before a buffer of
        // that size is allocated. Held in 64 bits, the unsigned value cannot turn negative.
        if (Le32(0) != OleObjectSignature || Size > Stream.BytesLeft())
            throw EReadError(SReadError());
        QByteArray Object(static_cast<qsizetype>(OleObjectHeaderBytes + Size), '\0');
        std::copy(std::begin(Head), std::end(Head), Object.begin());
        Stream.ReadBuffer(Object.data() + OleObjectHeaderBytes, Size);
        FObject = Object;
        ObjektChanged();
    }
    StepTo(Stream.Position());
}

void TFeldObjekt::_ReadObject(TReader &Reader)
{
    if (FLoadObject) {
        TMemoryStream Block;
        if (!ReadBinaryBlock(Reader, Block))
            throw EReadError(SInvalidPropertyValue());
        // Unlike the stream overload, this one leaves the header check to SetObject, as the block
        // already arrives as one piece.
        if (!SetObject(Block.Bytes()))
            throw EReadError(SReadError());
    }
    StepTo(Reader.Position());
}

void TFeldObjekt::_WriteObject(TStream &Stream) const
{
    if (HasObject())
        Stream.WriteBuffer(FObject);
}

void TFeldObjekt::_WriteObject(TWriter &Writer) const
{
    if (!HasObject())
        return;
    TMemoryStream Data;
    Data.WriteBuffer(FObject);
    WriteBinaryBlock(Writer, Data);
}

// ---- Painting ----

bool TFeldObjekt::RenderObject(int32_t w, int32_t h)
{
    QByteArray Compound;
    TOlePicture Picture;
    if (!SplitOleObject(FObject, Compound) || !ReadOlePresentation(Compound, Picture))
        return false;
    std::unique_ptr<TGPImage> Image = OlePictureImage(Picture);
    if (!Image)
        return false;
    TGPRectF Target{0.0f, 0.0f, static_cast<float>(w), static_cast<float>(h)};
    // The picture's extent is in hundredths of a millimetre, 2540 to the inch. An extent of 5080
    // by 2540 becomes 192 by 96 pixels and is then fitted into the target with its proportions
    // kept; a missing extent fills the whole target.
    if (!FStretch && Picture.Width > 0 && Picture.Height > 0) {
        const TGPRectF Extent{0.0f, 0.0f, static_cast<float>(Picture.Width * PixelsPerInch / 2540.0),
                              static_cast<float>(Picture.Height * PixelsPerInch / 2540.0)};
        Target = FitGpRectFProportional(Extent, Target);
    }
    // A fresh bitmap is transparent: what the picture leaves untouched stays so.
    auto Bitmap = std::make_unique<TGPBitmap>(w, h, PixelFormat32bppARGB);
    if (Bitmap->GetLastStatus() != Ok)
        return false;
    {
        // The inner scope ends the graphics object before the bitmap it draws on is handed to
        // FObjImage, which is set only after the drawing succeeded.
        TMyGraphics g(Bitmap.get());
        g.Clear(0);
        g.SetInterpolationMode(InterpolationModeHighQualityBicubic);
        if (g.DrawImage(Image.get(), Target) != Ok)
            return false;
    }
    FObjImage = std::move(Bitmap);
    return true;
}

void TFeldObjekt::PaintOleObject(TMyGraphics &Graphics, const TGPRectF &OutRect, float Angle)
{
    TGPRectF R = OutRect;
    ShrinkToInner(R);
    if (R.Width <= 0.0f || R.Height <= 0.0f)
        return;
    TGraphicsStateGuard State(&Graphics);
    if (!HasObject() || FObjBroken) {
        if (FAngle != 0.0f)
            Graphics.RotateTransform(-FAngle, MatrixOrderPrepend);
        Graphics.DrawText(SKeinObjekt(), R, RotArgb);
        return;
    }
    // The two corners are measured in device pixels before any rotation is applied, so the bitmap
    // matches the current zoom. A 200 by 100 rectangle at scale 1.5 asks for 300 by 150 pixels.
    TGPPointF Device[2] = {TGPPointF{0.0f, 0.0f}, TGPPointF{R.Width, R.Height}};
    Graphics.TransformPoints(CoordinateSpaceDevice, CoordinateSpaceWorld, Device, 2);
    const double dw = std::fabs(double(Device[1].X) - Device[0].X);
    const double dh = std::fabs(double(Device[1].Y) - Device[0].Y);
    // The negated comparison also turns away NaN sizes. The area is limited rather than the sides,
    // so 16384 by 4096, exactly the limit, is still rendered.
    if (!(dw >= 0.5 && dh >= 0.5) || dw * dh > double(MaxObjImagePixels))
        return;
    const int32_t w = RoundHalfEven(dw);
    const int32_t h = RoundHalfEven(dh);
    // The angle is no part of this test: the bitmap is kept unturned, and the rotation is applied
    // when it is drawn.
    if (!FObjImage || int32_t(FObjImage->GetWidth()) != w || int32_t(FObjImage->GetHeight()) != h) {
        FObjImage.reset();
        if (!RenderObject(w, h)) {
            // Remembered so that later paints go straight to the text instead of parsing the
            // object again.
            FObjBroken = true;
            if (FAngle != 0.0f)
                Graphics.RotateTransform(-FAngle, MatrixOrderPrepend);
            Graphics.DrawText(SKeinObjekt(), R, RotArgb);
            return;
        }
    }
    if (Angle != 0.0f)
        Graphics.RotateTransform(-Angle, MatrixOrderPrepend);
    Graphics.DrawImage(FObjImage.get(), R, TGPRectF{0.0f, 0.0f, float(w), float(h)}, UnitPixel, false, false,
                       false);
}

void TFeldObjekt::PaintObjekt(TMyGraphics &Graphics, const TGPRectF &OutRect, float Angle)
{
    // Fill and outer line go first, so that they show through where the object's bitmap is
    // transparent.
    PaintFlaeche(Graphics, OutRect, Angle);
    PaintOleObject(Graphics, OutRect, Angle);
}

void TFeldObjekt::Paint(TMyGraphics &Graphics)
{
    TFeldFlaeche::Paint(Graphics);
    TFeldPaintGuard Frame(*this, Graphics);
    // In outline view the picture is left out; the base class has already painted by then.
    if (!ShowsOutline())
        PaintOleObject(Graphics, FRelRect, FAngle);
}

void TFeldObjekt::PaintOnBitmap(TMyGraphics &Graphics)
{
    TFeldFlaeche::PaintOnBitmap(Graphics);
    PaintOleObject(Graphics, FRelRect, FAngle);
}

void RegisterFeldObjekt()
{
    TFeldKind Kind;
    Kind.Create = [](ILayoutView *Preview) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeldObjekt>(nullptr, Preview, 0.0f, 0.0f);
    };
    Kind.Clone = [](const TFeldBasis *Source) -> std::unique_ptr<TFeldBasis> {
        const auto *Objekt = dynamic_cast<const TFeldObjekt *>(Source);
        return Objekt ? TFeldObjekt::CreateClone(Objekt) : nullptr;
    };
    Kind.Copy = [](const TFeldBasis *Source, float DeltaX, float DeltaY) -> std::unique_ptr<TFeldBasis> {
        const auto *Objekt = dynamic_cast<const TFeldObjekt *>(Source);
        return Objekt ? TFeldObjekt::CreateCopy(Objekt, DeltaX, DeltaY) : nullptr;
    };
    Kind.ReadRaw = [](TFeldBasis *Feld, TStream &Stream) {
        if (auto *Objekt = dynamic_cast<TFeldObjekt *>(Feld))
            Objekt->_ReadObject(Stream);
    };
    Kind.WriteRaw = [](const TFeldBasis *Feld, TStream &Stream) {
        if (const auto *Objekt = dynamic_cast<const TFeldObjekt *>(Feld))
            Objekt->_WriteObject(Stream);
    };
    Kind.ReadBlock = [](TFeldBasis *Feld, TReader &Reader) {
        // LoadObject is asked first, so without announced data neither the block nor the progress
        // line is touched. ReadRaw needs no such test, as the stream overload checks the flag
        // itself.
        if (auto *Objekt = dynamic_cast<TFeldObjekt *>(Feld); Objekt && Objekt->LoadObject())
            Objekt->_ReadObject(Reader);
    };
    RegisterFeldKind(ftObjekt, std::move(Kind));
}
