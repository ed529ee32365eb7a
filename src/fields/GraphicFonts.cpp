#include "GraphicFonts.h"

#include "Exceptions.h"
#include "Filer.h"
#include "MyGDIPOBJ.h"

#include <QFile>

#include <cmath>

namespace {

const QString Magic = QStringLiteral("@@QTN@@");
const QString EndMagic = QStringLiteral("@@EOF@@");
constexpr int32_t FileVersion = 1;
// Slots of a small letter lie this far behind its capital.
constexpr int32_t CaseDistance = 42;

bool IsSmallLetter(int32_t Slot)
{
    return (Slot >= 42 && Slot <= 67) || (Slot >= 68 && Slot <= 70);
}

bool IsCapital(int32_t Slot)
{
    return (Slot >= 0 && Slot <= 25) || (Slot >= 26 && Slot <= 28);
}

} // namespace

const QString &GFChars()
{
    static const QString chars = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ@0123456789()"
                                                "abcdefghijklmnopqrstuvwxyzäöüß!\"#$%&*+,-./:;<=>?");
    return chars;
}

// ---- Characters ----

TGFCharInfo::TGFCharInfo(const TGFCharInfo *Source)
{
    if (!Source)
        return;
    FStream.WriteBuffer(Source->FStream.Bytes());
    FStream.SetPosition(0);
    FFilename = Source->FFilename;
    FBaseLine = Source->FBaseLine;
    FLOffset = Source->FLOffset;
    FROffset = Source->FROffset;
}

TGFCharInfo::TGFCharInfo(TStream &ImageStream)
{
    // A count of 0 would copy the whole source.
    if (ImageStream.BytesLeft() > 0)
        FStream.CopyFrom(ImageStream, ImageStream.BytesLeft());
    FStream.SetPosition(0);
}

TGFCharInfo::TGFCharInfo(TStream &Stream, TReader &Reader)
{
    Read(Stream, Reader);
}

TGFCharInfo::~TGFCharInfo()
{
    if (TGFCharPool *pool = GFCharPool())
        pool->Remove(this);
}

void TGFCharInfo::SetFilename(const QString &Value)
{
    FFilename = Value;
    if (FStream.Size() == 0 && QFile::exists(Value)) {
        FStream.LoadFromFile(Value);
        FStream.SetPosition(0);
    }
}

void TGFCharInfo::Read(TStream &Stream, TReader &Reader)
{
    FFilename = Reader.ReadString();
    FBaseLine = float(Reader.ReadSingle());
    FLOffset = float(Reader.ReadSingle());
    FROffset = float(Reader.ReadSingle());
    const int64_t n = Reader.ReadInt64();
    // The count is checked against the rest of the file before anything is read or allocated.
    Reader.CheckCount(n);
    FStream.Clear();
    if (n > 0)
        FStream.CopyFrom(Stream, n);
    FStream.SetPosition(0);
}

void TGFCharInfo::Write(TStream &Stream, TWriter &Writer) const
{
    Writer.WriteString(FFilename);
    Writer.WriteFloat(FBaseLine);
    Writer.WriteFloat(FLOffset);
    Writer.WriteFloat(FROffset);
    Writer.WriteInteger(int64_t(FStream.Size()));
    Writer.FlushBuffer();
    Stream.WriteBuffer(FStream.Bytes());
}

void TGFCharInfo::SetPicture(const QByteArray &Bytes)
{
    std::lock_guard lock(GraphicFontsLock());
    if (FStream.Bytes() == Bytes)
        return;
    if (TGFCharPool *pool = GFCharPool())
        pool->Remove(this);
    FImage.reset();
    FImgWidth = 0.0f;
    FImgHeight = 0.0f;
    FUndecodable = false;
    FStream.Clear();
    FStream.WriteBuffer(Bytes);
    FStream.SetPosition(0);
}

std::shared_ptr<TGPImage> TGFCharInfo::CharImage()
{
    std::lock_guard lock(GraphicFontsLock());
    if (FImage)
        return FImage;
    if (TGFCharPool *pool = GFCharPool())
        return pool->GetImage(this);
    return nullptr;
}

void TGFCharInfo::TakeSize()
{
    if (!FImage)
        return;
    FImgWidth = float(FImage->GetWidth());
    FImgHeight = float(FImage->GetHeight());
}

float TGFCharInfo::GetImgHeight()
{
    std::lock_guard lock(GraphicFontsLock());
    if (FImgHeight == 0.0f && !FUndecodable)
        CharImage();
    return FImgHeight;
}

float TGFCharInfo::GetImgWidth()
{
    std::lock_guard lock(GraphicFontsLock());
    if (FImgWidth == 0.0f && !FUndecodable)
        CharImage();
    return FImgWidth;
}

float TGFCharInfo::GetCharHeight()
{
    const float h = GetImgHeight();
    return FBaseLine > 0.0f ? h - FBaseLine * h / 100.0f : h;
}

bool TGFCharInfo::HasPicture()
{
    return std::isfinite(FBaseLine) && FBaseLine < 100.0f && std::isfinite(FLOffset) &&
           std::isfinite(FROffset) && GetImgWidth() > 0.0f && GetImgHeight() > 0.0f;
}

// ---- Fonts ----

TGraphicFont::TGraphicFont(const QString &Fontname)
{
    LoadFromFile(Fontname);
}

TGraphicFont::~TGraphicFont() = default;

void TGraphicFont::Clear()
{
    for (auto &info : CharInfos)
        info.reset();
}

TGFCharInfo *TGraphicFont::CharInfo(int32_t Slot) const
{
    if (Slot < 0 || Slot >= GFCharCount)
        return nullptr;
    return CharInfos[size_t(Slot)].get();
}

void TGraphicFont::SetCharInfo(int32_t Slot, std::unique_ptr<TGFCharInfo> Info)
{
    if (Slot < 0 || Slot >= GFCharCount)
        RaiseListBoundsError(Slot);
    CharInfos[size_t(Slot)] = std::move(Info);
    FNoCharIdx = CharInfos[GFNoCharSlot] ? GFNoCharSlot : -1;
}

TGFCharInfo *TGraphicFont::GetFirstChar() const
{
    for (const auto &info : CharInfos)
        if (info)
            return info.get();
    return nullptr;
}

int32_t TGraphicFont::GetIdxOfChar(QChar Ch) const
{
    const int32_t slot = int32_t(GFChars().indexOf(Ch));
    if (slot < 0)
        return -1;
    const auto usable = [this](int32_t s) {
        return CharInfos[size_t(s)] && CharInfos[size_t(s)]->HasPicture();
    };
    if (usable(slot))
        return slot;
    if (IsSmallLetter(slot) && usable(slot - CaseDistance))
        return slot - CaseDistance;
    if (IsCapital(slot) && usable(slot + CaseDistance))
        return slot + CaseDistance;
    return FNoCharIdx >= 0 && usable(FNoCharIdx) ? FNoCharIdx : -1;
}

void TGraphicFont::UpdateMetrics()
{
    std::lock_guard lock(GraphicFontsLock());
    float maxHeight = 0.0f;
    double widths = 0.0;
    int32_t count = 0;
    for (const auto &info : CharInfos) {
        if (!info || !info->HasPicture())
            continue;
        maxHeight = std::max(maxHeight, info->GetCharHeight());
        widths += info->GetImgWidth();
        ++count;
    }
    FMaxHeight = maxHeight;
    // Without any picture there is nothing to average: blanks and gaps get no width.
    FAvgWidth = count > 0 ? float(widths / count) : 0.0f;
}

bool TGraphicFont::LoadFromFile(const QString &Filename)
{
    FFilename = Filename;
    TMemoryStream stream;
    stream.LoadFromFile(GraphicFontsFolder() + Filename + QStringLiteral(".qtn"));
    stream.SetPosition(0);
    const bool ok = LoadFromStream(stream);
    FFilename = Filename;
    return ok;
}

bool TGraphicFont::LoadFromStream(TStream &Stream)
{
    Clear();
    FNoCharIdx = -1;
    // The no-char slot follows what was read, also when reading ends early.
    struct TNoCharUpdate
    {
        TGraphicFont &Font;
        ~TNoCharUpdate() { Font.FNoCharIdx = Font.CharInfos[GFNoCharSlot] ? GFNoCharSlot : -1; }
    } update{*this};
    TReader reader(Stream, 1024);
    if (reader.ReadString() != Magic)
        return false;
    if (reader.ReadInteger() > FileVersion)
        return false;
    FAvgWidth = reader.ReadSingle();
    FMaxHeight = reader.ReadSingle();
    FSpaceSize = reader.ReadSingle();
    FCharSpace = reader.ReadSingle();
    for (int32_t slot = 0; slot < GFCharCount; ++slot)
        if (reader.ReadBoolean())
            CharInfos[size_t(slot)] = std::make_unique<TGFCharInfo>(Stream, reader);
    return reader.ReadString() == EndMagic;
}

void TGraphicFont::SaveToStream(TStream &Stream)
{
    UpdateMetrics();
    TWriter writer(Stream);
    writer.WriteString(Magic);
    writer.WriteInteger(FileVersion);
    writer.WriteFloat(FAvgWidth);
    writer.WriteFloat(FMaxHeight);
    writer.WriteFloat(FSpaceSize);
    writer.WriteFloat(FCharSpace);
    for (const auto &info : CharInfos) {
        writer.WriteBoolean(bool(info));
        if (info)
            info->Write(Stream, writer);
    }
    writer.WriteString(EndMagic);
}

void TGraphicFont::SaveToFile()
{
    TMemoryStream stream;
    SaveToStream(stream);
    // Written beside and renamed over the old file, so a failed save leaves the old font whole.
    stream.SaveToFile(GraphicFontsFolder() + FFilename + QStringLiteral(".qtn"));
}
