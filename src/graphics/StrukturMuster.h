#pragma once

#include "Filer.h"
#include "MyGDIPOBJ.h"
#include "ObjPool.h"
#include "Stream.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <mutex>

class TMyGraphics;

// A tile laid over a fill as a surface structure. Fills refer to it by content identity.
class TStruktur
{
public:
    // Reads the values of one embedded structure (the leading true is already consumed).
    explicit TStruktur(TReader &Reader);
    // Loads the file's bytes; raises EFOpenError / EReadError when it cannot be read.
    explicit TStruktur(const QString &Filename);
    TStruktur(const TStruktur &) = delete;
    TStruktur &operator=(const TStruktur &) = delete;
    ~TStruktur();

    TGPBrush *Brush() const { return FBrush.get(); }
    uint32_t Hash() const { return FHash; }
    // Byte count of the content; 0 for the not-found structure.
    int32_t Size() const;
    // File name with extension; empty for a structure read from a document.
    const QString &Name() const { return FName; }
    bool Used() const { return FUsed; }
    void SetUsed(bool Value) { FUsed = Value; }
    // Nil for the not-found structure.
    const TMemoryStream *ImgStream() const { return FImgStream.get(); }

    // Nothing is drawn for the not-found structure.
    void Draw(TMyGraphics *Graphics, const TGPRectF &FillRect);
    void Fill(TGPGraphics *Graphics, const TGPRectF &FillRect, bool Kippen);
    void Fill(TGPGraphics *Graphics, const TGPGraphicsPath *FillPath, bool Kippen);

    // The embedded-structure record, only when Used.
    void Write(TWriter &Writer) const;
    // The reference record that fills store in place of the tile.
    void WriteIdent(TWriter &Writer) const;

private:
    friend class TStrukturen;
    friend void InitStrukturMuster();

    TStruktur() = default;

    QString FName;
    uint32_t FHash = 0;
    std::unique_ptr<TMemoryStream> FImgStream;
    // FBrushLock guards FBrush's transform and FImgStream's position: the zoom thread draws
    // structures the main thread draws too.
    std::mutex FBrushLock;
    std::unique_ptr<TGPBrush> FBrush;
    bool FUsed = false;
    // Only the search key: the size looked for, without bytes.
    int32_t FKeySize = 0;
};

// The one grid row the fill dialog shows structures in; the dialog implements it.
class IStructureGrid
{
public:
    virtual ~IStructureGrid() = default;
    virtual void SetVisible(bool Visible) = 0;
    virtual void SetColCount(int32_t Count) = 0;
    virtual void SetCellObject(int32_t Col, int32_t Row, TStruktur *Struktur) = 0;
};

// The program's structure library: filled at start-up on the main thread and used only there.
class TStrukturen
{
public:
    TStrukturen();
    TStrukturen(const TStrukturen &) = delete;
    TStrukturen &operator=(const TStrukturen &) = delete;
    ~TStrukturen();

    // Takes ownership.
    void AddItem(TStruktur *Item);
    // Raises the stream errors of TStruktur(Filename); answers the new structure.
    TStruktur *AddItem(const QString &Filename);
    void Delete(TStruktur *Item);
    // Hides the grid when the library is empty; else one column per structure in name order.
    void FillGrid(IStructureGrid &Grid);
    TStruktur *GetItem(uint32_t Hash, int32_t Size);
    TStruktur *GetItem(const TMemoryStream &Stream);
    TStruktur *GetItem(const TStruktur *Struktur);
    // Reads a reference record.
    TStruktur *GetItem(TReader &Reader);
    // Empties the library and adds the files of Path (not its subfolders) suffix by suffix.
    void Load(const QString &Path, const QStringList &Suffixe);
    void ResetUsed();
    // The embedded structure list of a document.
    void Read(TReader &Reader);
    void Write(TWriter &Writer);

    int32_t Count() const { return FHashList.Count(); }
    // Every structure, in no particular order.
    const std::vector<TStruktur *> &ItemList() const { return FHashList.List(); }
    // Name order.
    TStruktur *Items(int32_t Index) const { return FNameList.Items(Index); }

private:
    TObjPool<TStruktur> FHashList;
    TObjPool<TStruktur> FNameList;
    std::unique_ptr<TStruktur> FKey;
};

// Process-wide library and its not-found item; nil outside InitStrukturMuster / DoneStrukturMuster.
TStrukturen *StructureLibrary();
// Paints nothing; answered by every lookup that finds nothing.
TStruktur *NoStructure();
// The same object under the name the fill code uses.
inline TStruktur *StrukturNone()
{
    return NoStructure();
}

void InitStrukturMuster();
// Frees the library, then its not-found item.
void DoneStrukturMuster();
