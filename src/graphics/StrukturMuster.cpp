/*
 * Keeps tiles identified by checksum and byte count, and reads and writes them as embedded records
 * or as short references. TStrukturen enters each item in two pools, one ordered by content for
 * lookups and one by name for display. Lookups that miss answer the shared NoStructure() object,
 * so InitStrukturMuster must run before the library is used. For saving, ResetUsed clears the
 * marks, SetUsed marks what is needed, and Write emits just the marked items.
 */
#include "StrukturMuster.h"

#include "Basics.h"
#include "Exceptions.h"
#include "GdiPStuff.h"
#include "TileFiles.h"

#include <QDir>
#include <QFileInfo>

namespace {

std::unique_ptr<TStrukturen> &StructureLibraryValue()
{
    // A static inside the function is built on the first call, so it does not depend on the order
    // in which other files' globals are built.
    static std::unique_ptr<TStrukturen> value;
    return value;
}

std::unique_ptr<TStruktur> &NoStructureValue()
{
    static std::unique_ptr<TStruktur> value;
    return value;
}

TStruktur *OrNoStructure(TStruktur *Struktur)
{
    return Struktur ? Struktur : NoStructure();
}

} // namespace

// ---- TStruktur ----

TStruktur::TStruktur(TReader &Reader) : FImgStream(std::make_unique<TMemoryStream>())
{
    // The order must match Write: checksum, byte count, bytes. The checksum is read as 64 bits
    // because it is stored as an unsigned value: 0x80000000 is written as 2147483648, which an
    // int32_t cannot hold. It is taken from the record and not computed again.
    FHash = static_cast<uint32_t>(Reader.ReadInt64());
    const int32_t n = Reader.ReadInteger();
    // The count comes from the document, so it is checked before it sizes the buffer.
    Reader.CheckCount(n);
    FImgStream->SetSize(n);
    if (n > 0)
        Reader.Read(FImgStream->Memory(), n);
    FBrush = MakeTileBrush(*FImgStream);
}

TStruktur::TStruktur(const QString &Filename)
    : FName(QFileInfo(Filename).fileName()), FImgStream(std::make_unique<TMemoryStream>())
{
    LoadTileFile(Filename, *FImgStream);
    // The same checksum as in GetItem(const TMemoryStream &), so a lookup by bytes can find a tile
    // loaded from a file.
    FHash = StreamChecksum(*FImgStream);
    FBrush = MakeTileBrush(*FImgStream);
}

TStruktur::~TStruktur() = default;

int32_t TStruktur::Size() const
{
    // The search key has no stream and reports the size looked for; the not-found structure has
    // none either and reports 0.
    return FImgStream ? static_cast<int32_t>(FImgStream->Size()) : FKeySize;
}

void TStruktur::Draw(TMyGraphics *Graphics, const TGPRectF &FillRect)
{
    if (!FImgStream)
        return;
    std::lock_guard<std::mutex> guard(FBrushLock);
    DrawTileOnce(Graphics, *FImgStream, FillRect);
}

void TStruktur::Fill(TGPGraphics *Graphics, const TGPRectF &FillRect, bool Kippen)
{
    if (!FImgStream)
        return;
    // With Kippen the shared brush is turned during the call; without the lock, another thread
    // could fill with the turned tile.
    std::lock_guard<std::mutex> guard(FBrushLock);
    FillWithTile(Graphics, FBrush.get(), FillRect, Kippen);
}

void TStruktur::Fill(TGPGraphics *Graphics, const TGPGraphicsPath *FillPath, bool Kippen)
{
    if (!FImgStream)
        return;
    std::lock_guard<std::mutex> guard(FBrushLock);
    FillWithTile(Graphics, FBrush.get(), FillPath, Kippen);
}

void TStruktur::Write(TWriter &Writer) const
{
    // An unused item writes nothing at all, not even false, because false ends the list for
    // TStrukturen::Read.
    if (!FUsed || !FImgStream)
        return;
    Writer.WriteBoolean(true);
    Writer.WriteInteger(static_cast<int64_t>(FHash));
    const int64_t n = FImgStream->Size();
    Writer.WriteInteger(n);
    if (n > 0)
        Writer.Write(FImgStream->Memory(), n);
}

void TStruktur::WriteIdent(TWriter &Writer) const
{
    Writer.WriteInteger(static_cast<int64_t>(FHash));
    // A size of 0 makes GetItem answer NoStructure() when this reference is read back.
    if (FImgStream)
        Writer.WriteInteger(FImgStream->Size());
    else
        Writer.WriteInteger(int32_t(0));
}

// ---- TStrukturen ----

TStrukturen::TStrukturen()
    : FHashList(
          TListSortCompare<TStruktur>([](const TStruktur *item, const TStruktur *key) {
              // Size() rather than the stream is compared, so that the key, which has no bytes,
              // can be matched against real items.
              return CompareTileIdentity(item->FHash, item->Size(), key->FHash, key->Size());
          }),
          [](const TStruktur *s) { return s->FName; }, true),
      FNameList(
          TListSortCompare<TStruktur>([](const TStruktur *item, const TStruktur *key) {
              return CompareTileNames(item->FName, key->FName);
          }),
          [](const TStruktur *s) { return s->FName; }, false),
      FKey(new TStruktur())
{
}

TStrukturen::~TStrukturen()
{
    // The name pool lets go of its pointers first; the hash pool is the one that owns the items.
    FNameList.Clear();
    FHashList.Clear();
}

void TStrukturen::AddItem(TStruktur *Item)
{
    if (!Item)
        return;
    FHashList.Add(Item);
    FNameList.Add(Item);
}

TStruktur *TStrukturen::AddItem(const QString &Filename)
{
    // A file that cannot be read throws here, before either pool is touched.
    auto struktur = std::make_unique<TStruktur>(Filename);
    TStruktur *result = struktur.get();
    AddItem(struktur.release());
    return result;
}

void TStrukturen::Delete(TStruktur *Item)
{
    // Only taken out of the name pool, then deleted through the hash pool; the pointer must not be
    // used afterwards.
    FNameList.RemoveItem(Item);
    FHashList.DeleteItem(Item);
}

void TStrukturen::FillGrid(IStructureGrid &Grid)
{
    if (FNameList.Count() == 0) {
        Grid.SetVisible(false);
        return;
    }
    Grid.SetColCount(FNameList.Count());
    for (int32_t i = 0; i < FNameList.Count(); ++i)
        Grid.SetCellObject(i, 0, FNameList.Items(i));
    Grid.SetVisible(true);
}

TStruktur *TStrukturen::GetItem(uint32_t Hash, int32_t Size)
{
    // Zero in either value stands for no structure, as in the reference WriteIdent writes for the
    // not-found item.
    if (Hash == 0 || Size == 0)
        return NoStructure();
    // Each lookup that gets this far overwrites the one key object, so lookups must not run on two
    // threads at once.
    FKey->FHash = Hash;
    FKey->FKeySize = Size;
    return OrNoStructure(FHashList.FindItem(FKey.get()));
}

TStruktur *TStrukturen::GetItem(const TMemoryStream &Stream)
{
    return GetItem(StreamChecksum(Stream), static_cast<int32_t>(Stream.Size()));
}

TStruktur *TStrukturen::GetItem(const TStruktur *Struktur)
{
    return Struktur ? GetItem(Struktur->FHash, Struktur->Size()) : NoStructure();
}

TStruktur *TStrukturen::GetItem(TReader &Reader)
{
    // Same order as WriteIdent: checksum, then size.
    const auto hash = static_cast<uint32_t>(Reader.ReadInt64());
    const int32_t size = Reader.ReadInteger();
    return GetItem(hash, size);
}

void TStrukturen::Load(const QString &Path, const QStringList &Suffixe)
{
    // Structures obtained from the library before this call must not be used after it.
    FNameList.Clear();
    FHashList.Clear();
    const QString folder = IncludeTrailing(Path, u'/');
    const QDir dir(folder);
    for (const QString &suffix : Suffixe) {
        // Any attributes, hidden ones too; folders that happen to carry the suffix are no pictures.
        const QStringList names = dir.entryList({QStringLiteral("*.") + suffix},
                                                QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QString &name : names) {
            try {
                AddItem(folder + name);
            } catch (const Exception &) {
                // An unreadable file is left out; the others still load.
            }
        }
    }
}

void TStrukturen::ResetUsed()
{
    for (TStruktur *s : FHashList.List())
        s->FUsed = false;
}

void TStrukturen::Read(TReader &Reader)
{
    // Each record is preceded by true, and a false ends the list. A record is read in full even
    // when its tile is already known, since the reader has to move past its bytes; the duplicate
    // is then freed with the unique_ptr.
    while (Reader.ReadBoolean()) {
        auto struktur = std::make_unique<TStruktur>(Reader);
        if (GetItem(struktur.get()) == NoStructure())
            AddItem(struktur.release());
    }
}

void TStrukturen::Write(TWriter &Writer)
{
    for (const TStruktur *s : FHashList.List())
        s->Write(Writer);
    // Written even when no item is marked, so that Read finds the end of an empty list.
    Writer.WriteBoolean(false);
}

// ---- globals ----

TStrukturen *StructureLibrary()
{
    return StructureLibraryValue().get();
}

TStruktur *NoStructure()
{
    return NoStructureValue().get();
}

void InitStrukturMuster()
{
    if (!NoStructureValue()) {
        // Plain new, because the default constructor is private and open to this friend but not to
        // std::make_unique.
        std::unique_ptr<TStruktur> none(new TStruktur());
        // Alpha 0 makes the brush fully transparent, so code that paints with Brush() directly
        // gets a valid brush that leaves no mark.
        none->FBrush = std::make_unique<TGPSolidBrush>(ARGB(0x00FFFFFF));
        NoStructureValue() = std::move(none);
    }
    if (!StructureLibraryValue())
        StructureLibraryValue() = std::make_unique<TStrukturen>();
}

void DoneStrukturMuster()
{
    StructureLibraryValue().reset();
    NoStructureValue().reset();
}
