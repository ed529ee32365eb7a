#include "FeldGrafik.h"

#include "BinaryBlock.h"
#include "EditState.h"
#include "Exceptions.h"
#include "ExtClipbrd.h"
#include "FeldPaintGuard.h"
#include "Felder.h"
#include "Filer.h"
#include "GdiPStuff.h"
#include "GdiPlusFlatMetafile.h"
#include "GdiPlusStream.h"
#include "GraphicsStateGuard.h"
#include "LoadVersions.h"
#include "ProgressLine.h"
#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace {

// Enough for either header: an enhanced metafile's is the longer one.
constexpr int64_t MetafileHeadBytes = 88;

// The bytes of a regular file; empty when it cannot be read.
QByteArray ReadWholeFile(const QString &FileName)
{
    QFile file(FileName);
    if (!OpenRegularFile(file, QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

QString FolderOf(const QString &FileName)
{
    const QString folder = QFileInfo(FileName).absolutePath();
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

} // namespace

QString SAusZwischenablage()
{
    return QStringLiteral("(Aus Zwischenablage)");
}

int64_t MetafileLength(const QByteArray &Bytes)
{
    ByteArrayStream head(Bytes.left(MetafileHeadBytes));
    return static_cast<int64_t>(MetafileByteLength(&head));
}

TFeldGrafik::TFeldGrafik(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY)
    : TFeldFlaeche(Bereich, Preview, PosX, PosY, false)
{
    SetFeldType(ftGrafik);
    FCanRotate = true;
}

TFeldGrafik::TFeldGrafik(const QString &Filename, TLayoutBereich *Bereich, ILayoutView *Preview, float PosX,
                         float PosY)
    : TFeldGrafik(Bereich, Preview, PosX, PosY)
{
    SetFileName(Filename);
    LoadMetafile();
    FIstNeu = false;
}

TFeldGrafik::TFeldGrafik(const TFeldGrafik *Source) : TFeldFlaeche(Source)
{
    AssignGrafik(Source);
}

TFeldGrafik::~TFeldGrafik() = default;

std::unique_ptr<TFeldGrafik> TFeldGrafik::CreateClone(const TFeldGrafik *Source)
{
    return std::unique_ptr<TFeldGrafik>(new TFeldGrafik(Source));
}

std::unique_ptr<TFeldGrafik> TFeldGrafik::CreateCopy(const TFeldGrafik *Source, float OffsetX, float OffsetY)
{
    auto Feld = CreateClone(Source);
    Feld->MakeCopy(OffsetX, OffsetY);
    return Feld;
}

void TFeldGrafik::AssignGrafik(const TFeldGrafik *Source)
{
    if (!Source || Source == this)
        return;
    FGrafik.Clear();
    FGrafik.WriteBuffer(Source->FGrafik.Bytes());
    FGrafik.SetPosition(0);
    FPfad = Source->FPfad;
    FDatei = Source->FDatei;
    FIntern = Source->FIntern;
    FStretch = Source->FStretch;
    FAbstand = Source->FAbstand;
}

void TFeldGrafik::CopyValues(const TFeldBasis *Source)
{
    TFeldFlaeche::CopyValues(Source);
    if (const auto *Grafik = dynamic_cast<const TFeldGrafik *>(Source))
        AssignGrafik(Grafik);
    FreeShowBitmap();
}

bool TFeldGrafik::SetGrafik(const QByteArray &Bytes)
{
    if (MetafileLength(Bytes) <= 0)
        return false;
    FGrafik.Clear();
    FGrafik.WriteBuffer(Bytes);
    FGrafik.SetPosition(0);
    FreeShowBitmap();
    return true;
}

void TFeldGrafik::SetStretch(bool Value)
{
    FStretch = Value;
    FreeShowBitmap();
}

void TFeldGrafik::SetFileName(const QString &FileName)
{
    const QFileInfo info(FileName);
    FDatei = info.fileName();
    FPfad = FolderOf(FileName);
    if (FPfad.toLower() == GrafikPfad.toLower())
        FPfad.clear();
}

void TFeldGrafik::ForgetLinkedFolder()
{
    if (!LinkedFilesByName)
        return;
    FPfad.clear();
    FDatei = LinkedFileName(FDatei);
}

QString TFeldGrafik::GetFullName() const
{
    return (FPfad.isEmpty() ? GrafikPfad : FPfad) + FDatei;
}

void TFeldGrafik::LoadFromFile(const QString &FileName)
{
    SetFileName(FileName);
    LoadMetafile();
}

void TFeldGrafik::LoadMetafile()
{
    if (FDatei.isEmpty())
        return;
    SetGrafik(ReadWholeFile(GetFullName()));
}

void TFeldGrafik::LoadFromClipboard()
{
    TExtClipboard *Clipboard = ExtClipboard();
    TMemoryStream Data;
    if (Clipboard->GetMemoryStream(CF_METAFILEPICT, Data) && MetafileLength(Data.Bytes()) > 0) {
        FDatei = SAusZwischenablage();
        FPfad.clear();
        FIntern = true;
        SetGrafik(Data.Bytes());
        return;
    }
    QStringList Files;
    if (Clipboard->GetMetaFiles(Files) && !Files.isEmpty())
        LoadFromFile(Files.first());
}

// ---- Record ----

void TFeldGrafik::_Write(TWriter &Writer) const
{
    Writer.WriteInteger(FeldTypeID(ftGrafik));
    TFeldFlaeche::_Write(Writer);
    Writer.WriteBoolean(FStretch);
    Writer.WriteString(FDatei);
    Writer.WriteString(FPfad);
    Writer.WriteFloat(FAbstand);
    Writer.WriteInteger(static_cast<int64_t>(FGrafik.Size()));
    Writer.Write(FGrafik.Memory(), FGrafik.Size());
}

void TFeldGrafik::_Read(TReader &Reader)
{
    TFeldFlaeche::_Read(Reader);
    FIntern = LoadSubVersion >= 17 ? true : Reader.ReadBoolean();
    FStretch = Reader.ReadBoolean();
    FDatei = Reader.ReadString();
    FPfad = Reader.ReadString();
    ForgetLinkedFolder();
    FAbstand =
        LoadSubVersion < 13 ? static_cast<float>(Reader.ReadInteger()) : Reader.ReadSingle(MaxStoredExtent);
    if (LoadSubVersion >= 17) {
        FGrafik.Clear();
        const int64_t Size = Reader.ReadInt64();
        Reader.CheckCount(Size);
        FGrafik.SetSize(Size);
        Reader.Read(FGrafik.Memory(), Size);
        FGrafik.SetPosition(0);
    }
    FreeShowBitmap();
}

void TFeldGrafik::_ReadPrint(TReader &Reader)
{
    if (LoadSubVersion >= 17) {
        _Read(Reader);
        return;
    }
    // The area part alone: the area's print record would come back here through _Read.
    TFeldFlaeche::_Read(Reader);
    FIntern = Reader.ReadBoolean();
    FStretch = Reader.ReadBoolean();
    FDatei = Reader.ReadString();
    FPfad = Reader.ReadString();
    ForgetLinkedFolder();
    FAbstand = Reader.ReadSingle(MaxStoredExtent);
    TMemoryStream Block;
    if (!ReadBinaryBlock(Reader, Block))
        throw EReadError(SInvalidPropertyValue());
    FGrafik.Clear();
    FGrafik.WriteBuffer(Block.Bytes());
    FGrafik.SetPosition(0);
    FreeShowBitmap();
}

void TFeldGrafik::_ReadGrafik(TStream &Stream)
{
    if (FIntern) {
        QByteArray Head(static_cast<qsizetype>(std::min(MetafileHeadBytes, Stream.BytesLeft())), '\0');
        const int64_t Start = Stream.Position();
        Stream.ReadBuffer(Head.data(), Head.size());
        Stream.SetPosition(Start);
        const int64_t Length = MetafileLength(Head);
        // Nothing in the stream says how long the metafile is but its own header.
        if (Length <= 0 || Length > Stream.BytesLeft())
            throw EReadError(SReadError());
        FGrafik.Clear();
        FGrafik.SetSize(Length);
        Stream.ReadBuffer(FGrafik.Memory(), Length);
        FGrafik.SetPosition(0);
        FreeShowBitmap();
    } else {
        LoadMetafile();
    }
    ProgressLine().PaintLine(static_cast<int32_t>(std::min<int64_t>(Stream.Position(), INT32_MAX)));
}

void TFeldGrafik::_ReadGrafik(TReader &Reader)
{
    if (FIntern) {
        TMemoryStream Block;
        if (!ReadBinaryBlock(Reader, Block))
            throw EReadError(SInvalidPropertyValue());
        FGrafik.Clear();
        FGrafik.WriteBuffer(Block.Bytes());
        FGrafik.SetPosition(0);
        FreeShowBitmap();
    } else {
        LoadMetafile();
    }
    ProgressLine().PaintLine(static_cast<int32_t>(std::min<int64_t>(Reader.Position(), INT32_MAX)));
}

// ---- Bitmaps and paths ----

void TFeldGrafik::FreeMoveBitmap()
{
    TFeldFlaeche::FreeMoveBitmap();
    if (FSizeChanged)
        FreeShowBitmap();
}

void TFeldGrafik::RemoveImagePathInfos()
{
    TFeldFlaeche::RemoveImagePathInfos();
    FPfad.clear();
}

// ---- Painting ----

void TFeldGrafik::PaintMetafile(TMyGraphics &Graphics, const TGPRectF &R, float Angle)
{
    if (FGrafik.Size() == 0)
        return;
    // A copy: the stream's position is not this paint's to move, and clones paint on other threads.
    TMemoryStream Bytes;
    Bytes.WriteBuffer(FGrafik.Bytes());
    std::unique_ptr<TGPMetafile> Metafile = GpMetafileFromStream(Bytes);
    if (!Metafile || Metafile->GetLastStatus() != Ok)
        return;
    TGPRectF Inner = R;
    ShrinkToInner(Inner);
    if (Inner.Width <= 0.0f || Inner.Height <= 0.0f)
        return;
    TGraphicsStateGuard State(&Graphics);
    if (Angle != 0.0f)
        Graphics.RotateTransform(-Angle, MatrixOrderPrepend);
    if (FStretch)
        Graphics.DrawImage(Metafile.get(), Inner);
    else
        Graphics.DrawScaledImage(Metafile.get(), Inner);
}

void TFeldGrafik::PaintGrafik(TMyGraphics &Graphics, const TGPRectF &OutRect, float Angle)
{
    PaintFlaeche(Graphics, OutRect, Angle);
    PaintMetafile(Graphics, OutRect, Angle);
}

void TFeldGrafik::Paint(TMyGraphics &Graphics)
{
    TFeldPaintGuard Frame(*this, Graphics);
    PaintCommon(Graphics);
    if (ShowsOutline())
        return;
    if ((IsSelectedWithGroup() && !FShowBitmap) || OutputMode)
        PaintGrafik(Graphics, FRelRect, FAngle);
    else
        PaintShowBitmap(Graphics);
}

void TFeldGrafik::PaintOnBitmap(TMyGraphics &Graphics)
{
    TFeldFlaeche::PaintOnBitmap(Graphics);
    PaintMetafile(Graphics, FRelRect, FAngle);
}

void RegisterFeldGrafik()
{
    TFeldKind Kind;
    Kind.Create = [](ILayoutView *Preview) -> std::unique_ptr<TFeldBasis> {
        return std::make_unique<TFeldGrafik>(nullptr, Preview, 0.0f, 0.0f);
    };
    Kind.Clone = [](const TFeldBasis *Source) -> std::unique_ptr<TFeldBasis> {
        const auto *Grafik = dynamic_cast<const TFeldGrafik *>(Source);
        return Grafik ? TFeldGrafik::CreateClone(Grafik) : nullptr;
    };
    Kind.Copy = [](const TFeldBasis *Source, float DeltaX, float DeltaY) -> std::unique_ptr<TFeldBasis> {
        const auto *Grafik = dynamic_cast<const TFeldGrafik *>(Source);
        return Grafik ? TFeldGrafik::CreateCopy(Grafik, DeltaX, DeltaY) : nullptr;
    };
    Kind.ReadRaw = [](TFeldBasis *Feld, TStream &Stream) {
        if (auto *Grafik = dynamic_cast<TFeldGrafik *>(Feld))
            Grafik->_ReadGrafik(Stream);
    };
    Kind.ReadBlock = [](TFeldBasis *Feld, TReader &Reader) {
        if (auto *Grafik = dynamic_cast<TFeldGrafik *>(Feld); Grafik && Grafik->Intern())
            Grafik->_ReadGrafik(Reader);
    };
    RegisterFeldKind(ftGrafik, std::move(Kind));
}
