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
#include <vector>

class TMyGraphics;

// One tile picture of the texture library. Fills refer to it by content identity (Hash and Size),
// so a document finds it again whatever the file is called.
class TGPTexture
{
public:
    // Empty item with no bytes.
    TGPTexture();
    // Reads the values of one embedded texture (the leading true is already consumed).
    explicit TGPTexture(TReader &Reader);
    // Loads the file's bytes; raises EFOpenError / EReadError when it cannot be read.
    explicit TGPTexture(const QString &Filename);
    TGPTexture(const TGPTexture &) = delete;
    TGPTexture &operator=(const TGPTexture &) = delete;
    ~TGPTexture();

    // The tile brush, made from the bytes on first use; the not-found texture's is solid grey.
    TGPBrush *Brush();
    // The brush's picture, owned by the caller; nil when there is no tile.
    std::unique_ptr<TGPImage> Image();
    const QString &Filename() const { return FFileName; }
    uint32_t Hash() const { return FHash; }
    int32_t Size() const { return FSize; }
    const QString &Name() const { return FName; }
    bool Used() const { return FUsed; }
    void SetUsed(bool Value) { FUsed = Value; }
    const TMemoryStream &ImgStream() const { return FImgStream; }

    // Kippen lays the tile turned by 90 degrees for this call only.
    void Fill(TGPGraphics *Graphics, const TGPRectF &FillRect, bool Kippen);
    void Fill(TGPGraphics *Graphics, const TGPGraphicsPath *FillPath, bool Kippen);
    // The picture once, stretched into FillRect.
    void Draw(TMyGraphics *Graphics, const TGPRectF &FillRect);

    // The embedded-texture record, only when Used.
    void Write(TWriter &Writer) const;
    // The reference record that fills store in place of the tile.
    void WriteIdent(TWriter &Writer) const;

private:
    friend class TGPTextures;
    friend void InitGPTextureStuff();

    void MakeBrush();

    uint32_t FHash = 0;
    int32_t FSize = 0;
    QString FName;
    QString FFileName;
    TMemoryStream FImgStream;
    // FBrushLock guards FBrush and its transform: the zoom thread fills with the same texture
    // the main thread paints with.
    std::mutex FBrushLock;
    std::unique_ptr<TGPBrush> FBrush;
    bool FUsed = false;
};

// The program's texture library. The loading thread fills it in the background at start-up.
class TGPTextures
{
public:
    TGPTextures();
    TGPTextures(const TGPTextures &) = delete;
    TGPTextures &operator=(const TGPTextures &) = delete;
    // Waits for a running scan to end.
    ~TGPTextures();

    // Takes ownership.
    void AddItem(TGPTexture *Item);
    // Raises the stream errors of TGPTexture(Filename); answers the new texture.
    TGPTexture *AddItem(const QString &Filename);
    void Delete(TGPTexture *Item);
    // Every texture in name order, caption Name.
    void FillItems(TStringItems<TGPTexture> &Items);
    TGPTexture *FindTexture(const QString &Mustername);
    TGPTexture *GetItem(uint32_t Hash, int32_t Size);
    TGPTexture *GetItem(const TMemoryStream &Stream);
    TGPTexture *GetItem(const TGPTexture *Texture);
    // Reads a reference record.
    TGPTexture *GetItem(TReader &Reader);
    // Empties the library and starts the loading thread over Path; returns once the thread holds
    // the lock, so every later call waits for the scan to end.
    void Load(const QString &Path, const QStringList &Suffixe);
    // The same over several folders, scanned in the given order by one thread.
    void Load(const QStringList &Paths, const QStringList &Suffixe);
    // Waits until a running scan has ended.
    void WaitForLoad();
    void ResetUsed();
    // The embedded texture list of a document.
    void Read(TReader &Reader);
    void Write(TWriter &Writer);

    int32_t Count();
    // Every texture, in no particular order.
    std::vector<TGPTexture *> ItemList();

private:
    class TLoadThread;

    // Runs on the loading thread with FLock held.
    void ScanFolder(const QString &Folder, const QString &Suffixe, std::vector<QString> &Visited);
    void Clear();

    // FLock guards FHashList, FNameList and FKey. The loading thread holds it for its whole scan.
    std::recursive_mutex FLock;
    TObjPool<TGPTexture> FHashList;
    TObjPool<TGPTexture> FNameList;
    std::unique_ptr<TGPTexture> FKey;
    std::unique_ptr<TLoadThread> FLoader;
};

// Process-wide library and its not-found item; nil outside InitGPTextureStuff / DoneGPTextureStuff.
TGPTextures *TextureLibrary();
// Paints grey; answered by every lookup that finds nothing.
TGPTexture *NoTexture();

void InitGPTextureStuff();
// Joins the loading thread, then frees the library and then its not-found item.
void DoneGPTextureStuff();

void LoadTextureLibrary(const QString &Path, const QStringList &Suffixe);
void LoadTextureLibrary(const QStringList &Paths, const QStringList &Suffixe);
// The image of the named texture, owned by the caller; nil when the library lacks it.
std::unique_ptr<TGPImage> GetTextureImage(const QString &Mustername);

// Start-up: the texture library over the shared and then the user's fill-pattern folder in the
// background, the structure library over the structure folder at once.
void LoadTileLibraries();

// The suffixes the start-up scans load: bmp, jpg, png, gif.
QStringList TileSuffixes();
// The maker's shared files: the common data folder + "Gemeinsame Dateien/".
QString SharedFilesFolder();
// Shared fill-pattern folder that start-up scans into the library.
QString FillPatternFolder();
// The user's own textures: writable, beside the shared folder, scanned after it.
QString UserFillPatternFolder();
// Shared structure folder.
QString StructureFolder();
// Shared folder of the graphics that symbol frames repeat, made on the first start.
QString FrameSymbolFolder();
