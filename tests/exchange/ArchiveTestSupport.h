/*
 * Builds archives byte by byte and simulates the storage they are written to, so tests can compare
 * the archive code with data it did not make. BuildArchive packs each entry with zlib, computes
 * its offsets and puts a fixed-size header before each stream. The file layers replace the normal
 * file access: one refuses to open chosen files, the other limits how many bytes a folder takes.
 * TDiskDrive complements the limited folder by swapping its files whenever another disk is asked
 * for.
 */
#pragma once

// Shared by the archive and backup tests: hand-built archives, file dates and a file layer whose
// folders stand for small disks.

#include "MyRegistry.h"
#include "QarvStream.h"

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <cstring>
#include <map>
#include <vector>

namespace archive_test {

// Lowest byte first, so 168 becomes A8 00 00 00. The unsigned cast keeps the shift well defined
// for negative values.
inline QByteArray Le32(int32_t v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((uint32_t(v) >> (8 * i)) & 0xFF);
    return b;
}

inline QByteArray Le64Double(double v)
{
    // Copies the double as the host stores it, so the bytes are little-endian on a little-endian
    // host.
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &v, 8);
    return b;
}

// The caller must make sure that four bytes exist from at onwards. Without the uint8_t cast a byte
// above 127 could be sign-extended and spoil the higher bits.
inline int32_t ReadLe32(const QByteArray &b, int at)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(uint8_t(b[at + i])) << (8 * i);
    return int32_t(u);
}

// A zlib stream of Data (RFC 1950) made by zlib itself at Level.
inline QByteArray Zlib(const QByteArray &Data, int Level = 6)
{
    // compressBound gives the largest size the stream can have; compress2 then puts the real
    // length into size, and the buffer is cut to it.
    uLongf size = compressBound(uLong(Data.size()));
    QByteArray out(int(size), '\0');
    compress2(reinterpret_cast<Bytef *>(out.data()), &size, reinterpret_cast<const Bytef *>(Data.constData()),
              uLong(Data.size()), Level);
    out.resize(int(size));
    return out;
}

struct THeaderFields
{
    int32_t AddedOrder = 1;
    double Date = 43831.5;
    int32_t EndDisk = 0;
    int32_t EndOffset = 0;
    QByteArray Name;
    int32_t NextHeaderOffset = 0;
    int32_t NormalSize = 0;
    int32_t StartOffset = 0;
    int32_t PackedSize = 0;
    int32_t StartDisk = 0;
};

// The result has 168 bytes for names of up to 103 bytes: 20 before the name, 1 + 103 for the name,
// 20 for the five numbers after it and 24 zeros. BuildArchive relies on that size for its offsets.
inline QByteArray HeaderBytes(const THeaderFields &h)
{
    QByteArray b;
    b += Le32(h.AddedOrder);
    b += Le64Double(h.Date);
    b += Le32(h.EndDisk);
    b += Le32(h.EndOffset);
    // The name is stored as a length byte and a field padded with zeros to 103 bytes, so a longer
    // name would shift everything behind it.
    b += char(h.Name.size());
    b += h.Name;
    b += QByteArray(103 - h.Name.size(), '\0');
    b += Le32(h.NextHeaderOffset);
    b += Le32(h.NormalSize);
    b += Le32(h.StartOffset);
    b += Le32(h.PackedSize);
    b += Le32(h.StartDisk);
    b += QByteArray(24, '\0');
    return b;
}

// The defaults describe an honest entry. Setting Stream or NormalSize lets a test store a stream
// or a size that does not match Data.
struct TEntry
{
    QByteArray Name;
    QByteArray Data;
    QByteArray Stream = {};  // empty: Zlib(Data)
    int32_t NormalSize = -2; // -2: Data.size()
};

// A single-part archive with the headers chained as the format has them.
inline QByteArray BuildArchive(const std::vector<TEntry> &Entries)
{
    QByteArray out = Le32(int32_t(Entries.size())) + QByteArray(1, '\0');
    int order = 1;
    for (const TEntry &e : Entries) {
        const QByteArray stream = e.Stream.isEmpty() ? Zlib(e.Data) : e.Stream;
        THeaderFields h;
        h.AddedOrder = order++;
        h.Name = e.Name;
        // The header is not yet in out, hence the added 168. The first entry starts after the 5
        // leading bytes: its stream begins at 5 + 168 = 173, and with 10 packed bytes it ends at
        // 182 and the next header is at 183.
        h.StartOffset = int32_t(out.size()) + 168;
        h.PackedSize = int32_t(stream.size());
        h.EndOffset = h.StartOffset + h.PackedSize - 1;
        h.NextHeaderOffset = h.EndOffset + 1;
        h.NormalSize = e.NormalSize == -2 ? int32_t(e.Data.size()) : e.NormalSize;
        out += HeaderBytes(h) + stream;
    }
    return out;
}

inline bool WriteFile(const QString &Name, const QByteArray &Bytes)
{
    QDir().mkpath(QFileInfo(Name).absolutePath());
    QFile f(Name);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(Bytes) == Bytes.size();
}

// A file that cannot be opened gives a marker text, so a comparison can tell it from an empty
// file.
inline QByteArray ReadFile(const QString &Name)
{
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Sets access and modification time alike, in whole seconds.
inline void SetFileTime(const QString &Name, const QDateTime &Local)
{
    const struct timespec t[2] = {{Local.toSecsSinceEpoch(), 0}, {Local.toSecsSinceEpoch(), 0}};
    ::utimensat(AT_FDCWD, QFile::encodeName(Name).constData(), t, 0);
}

// Files named here are there (the entry table takes them) but refuse to be opened for reading,
// as a file another program locks does.
class TLockedFileLayer : public TQarvFileLayer
{
public:
    QStringList Locked;
    std::unique_ptr<TStream> OpenRead(const QString &FileName) override
    {
        if (Locked.contains(FileName)) {
            // Leaves a reason in errno, as a failed system call would, for callers that read it
            // after the null result.
            errno = EACCES;
            return nullptr;
        }
        return TQarvFileLayer::OpenRead(FileName);
    }
};

// Folders registered here hold at most Capacity bytes; a write that would overfill one takes
// only what fits.
class TSmallDiskLayer : public TQarvFileLayer
{
public:
    // The key is an absolute path because Wrap looks up the absolute folder of each file; another
    // spelling would not be found.
    void AddDisk(const QString &Folder, int64_t Capacity) { FDisks[QDir(Folder).absolutePath()] = Capacity; }

    std::unique_ptr<TStream> OpenReadWrite(const QString &FileName) override
    {
        return Wrap(FileName, TQarvFileLayer::OpenReadWrite(FileName));
    }
    std::unique_ptr<TStream> Create(const QString &FileName) override
    {
        return Wrap(FileName, TQarvFileLayer::Create(FileName));
    }

private:
    class TLimited : public TStream
    {
    public:
        TLimited(std::unique_ptr<TStream> Inner, QString Folder, int64_t Capacity)
            : FInner(std::move(Inner)), FFolder(std::move(Folder)), FCapacity(Capacity)
        {
        }
        int64_t Read(void *b, int64_t n) override { return FInner->Read(b, n); }
        int64_t Write(const void *b, int64_t n) override
        {
            // Counted anew on each write, so deleting or swapping files frees space at once.
            // Subfolders are not included.
            int64_t used = 0;
            for (const QFileInfo &fi : QDir(FFolder).entryInfoList(QDir::Files | QDir::Hidden))
                used += fi.size();
            // Only bytes past the present end need space. At position 90 of a 100-byte file, 30
            // bytes mean a growth of 20; with 5 bytes free, 30 - 15 = 15 are written: 10 over old
            // data and 5 new ones.
            const int64_t growth = std::max<int64_t>(0, FInner->Position() + n - FInner->Size());
            const int64_t free = std::max<int64_t>(0, FCapacity - used);
            const int64_t take = growth > free ? n - (growth - free) : n;
            return take > 0 ? FInner->Write(b, take) : 0;
        }
        int64_t Seek(int64_t o, TSeekOrigin r) override { return FInner->Seek(o, r); }
        int64_t Size() const override { return FInner->Size(); }
        void SetSize(int64_t s) override { FInner->SetSize(s); }
        int64_t Position() const override { return FInner->Position(); }

    private:
        std::unique_ptr<TStream> FInner;
        QString FFolder;
        int64_t FCapacity;
    };

    std::unique_ptr<TStream> Wrap(const QString &FileName, std::unique_ptr<TStream> Inner)
    {
        const QString folder = QFileInfo(FileName).absolutePath();
        const auto it = FDisks.find(folder);
        // A failed open stays null and files outside the registered folders keep their plain
        // stream. A subfolder of a disk does not count as the disk.
        if (!Inner || it == FDisks.end())
            return Inner;
        return std::make_unique<TLimited>(std::move(Inner), folder, it->second);
    }

    std::map<QString, int64_t> FDisks;
};

// A drive folder and a shelf of removed disks: asking for disk n puts the drive's files on the
// shelf under the disk now inserted and brings disk n's files (none for a new disk) into the drive.
class TDiskDrive
{
public:
    TDiskDrive(const QString &Drive, const QString &Shelf) : FDrive(Drive), FShelf(Shelf)
    {
        QDir().mkpath(Drive);
    }

    void Insert(int32_t Disk)
    {
        if (Disk == FInserted)
            return;
        // The drive is emptied before the new files come in; the other way round, both disks'
        // files would mix and go to the shelf together.
        const QString out = FShelf + QStringLiteral("/disk") + QString::number(FInserted);
        QDir().mkpath(out);
        for (const QString &name : QDir(FDrive).entryList(QDir::Files | QDir::Hidden))
            QFile::rename(FDrive + u'/' + name, out + u'/' + name);
        const QString in = FShelf + QStringLiteral("/disk") + QString::number(Disk);
        for (const QString &name : QDir(in).entryList(QDir::Files | QDir::Hidden))
            QFile::rename(in + u'/' + name, FDrive + u'/' + name);
        FInserted = Disk;
    }
    int32_t Inserted() const { return FInserted; }

private:
    QString FDrive;
    QString FShelf;
    // The drive starts with disk 1 inserted, so a first request for disk 1 moves nothing.
    int32_t FInserted = 1;
};

} // namespace archive_test
