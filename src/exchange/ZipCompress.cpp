#include "ZipCompress.h"

#include "Basics.h"
#include "ExtractTarget.h"
#include "FileStuff.h"
#include "ZipLowLevel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <sys/stat.h>

namespace {

constexpr int64_t kCompressBlock = 64 * 1024;
constexpr int64_t kInflateIn = 64 * 1024;
constexpr int64_t kInflateOut = 4 * 1024;
constexpr int64_t kCopyPiece = 8192;
constexpr int64_t kArchiveLimit = std::numeric_limits<int32_t>::max();
constexpr int kArchiveBlockSize = 5;

void PutArchiveInt32(char *at, int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

int32_t GetArchiveInt32(const char *at)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(static_cast<uint8_t>(at[i])) << (8 * i);
    return static_cast<int32_t>(u);
}

QString StoredNameText(const QByteArray &Stored)
{
    return AnsiToString(Stored);
}

// The part of a list entry before the first ";".
QString ListEntryName(const QString &Line)
{
    return Line.section(u';', 0, 0);
}

struct TArchiveZStream
{
    z_stream Z{};
    bool Deflating = false;
    bool Inited = false;
    ~TArchiveZStream()
    {
        if (Inited)
            Deflating ? deflateEnd(&Z) : inflateEnd(&Z);
    }
};

} // namespace

int ZlibLevel(TCompressionLevel Level)
{
    switch (Level) {
    case colNone:
        return 0;
    case colFastest:
        return 1;
    case colDefault:
        return Z_DEFAULT_COMPRESSION;
    case colMax:
        break;
    }
    return 9;
}

uint8_t Percent(int64_t Part, int64_t Whole)
{
    if (Whole == 0)
        return 0;
    return static_cast<uint8_t>(std::clamp(std::nearbyint(double(Part) * 100.0 / double(Whole)), 0.0, 255.0));
}

EQCCannotCreateTemp::EQCCannotCreateTemp()
    : EQC(QStringLiteral("Cannot open a temporary file into which to compress a file"))
{
}
EQCCouldNotOpenFile::EQCCouldNotOpenFile(const QString &Name)
    : EQCNamed(QStringLiteral("Could not open the following file: ") + Name, Name)
{
}
EQCCouldNotOpenCompressedFile::EQCCouldNotOpenCompressedFile(const QString &Name)
    : EQCCouldNotOpenFile(
          QStringLiteral("Could not open the compressed file. The following value is the current "
                         "value of the CompressedFile property: ") +
              Name,
          Name)
{
}
EQCCouldNotCreateFile::EQCCouldNotCreateFile(const QString &Name)
    : EQCNamed(QStringLiteral("Could not create the file ") + Name, Name)
{
}
EQCDiskFull::EQCDiskFull() : EQC(QStringLiteral("Disk is full")) {}
EQCStop::EQCStop() : EQC(QStringLiteral("Operation aborted by user")) {}
EQCNewDiskEventNotAssigned::EQCNewDiskEventNotAssigned()
    : EQC(QStringLiteral(
          "There was no event handler for the OnNewDisk event, therefore no new disk could be inserted"))
{
}
EQCNotEnoughSpace::EQCNotEnoughSpace()
    : EQC(QStringLiteral("There is too little space on this disk to operate"))
{
}
EQCWrongDecompressedSize::EQCWrongDecompressedSize(const QString &Name)
    : EQCNamed(
          QStringLiteral("The decompressed file's size does not match with the actual size the file.  The "
                         "file is ") +
              Name,
          Name)
{
}
EQCTooLarge::EQCTooLarge(const QString &Name)
    : EQCNamed(QStringLiteral("The file or the archive reaches 2 GB and cannot be stored: ") + Name, Name)
{
}
EQCFHInvalidNewFileHeader::EQCFHInvalidNewFileHeader()
    : EQCFH(QStringLiteral("Tried to add an invalid file header"))
{
}
EQCFHFileNotInArchive::EQCFHFileNotInArchive(const QString &Name)
    : EQCFH(QStringLiteral("The following file was not found in the archive: ") + Name), FileName(Name)
{
}
EQCFHCannotReadHeaders::EQCFHCannotReadHeaders()
    : EQCFH(QStringLiteral("Could not read the file headers for the compressed file. The Archive file could "
                           "possible be corrupt."))
{
}
EQCFHCannotWriteHeaders::EQCFHCannotWriteHeaders()
    : EQCFH(QStringLiteral("Could not write the file headers for the compressed file"))
{
}
EQCFHCannotReadHeaderCount::EQCFHCannotReadHeaderCount()
    : EQCFH(QStringLiteral("Could not read the file header count for the compressed file"))
{
}

// ---- TlzhFileHeader

QByteArray TlzhFileHeader::ToBytes() const
{
    QByteArray b(kSize, '\0');
    char *p = b.data();
    PutArchiveInt32(p + 0, AddedOrder);
    std::memcpy(p + 4, &Date, 8);
    PutArchiveInt32(p + 12, EndDisk);
    PutArchiveInt32(p + 16, EndOffset);
    const QByteArray name = FileName.left(kMaxName);
    p[20] = static_cast<char>(name.size());
    std::memcpy(p + 21, name.constData(), size_t(name.size()));
    PutArchiveInt32(p + 124, NextHeaderOffset);
    PutArchiveInt32(p + 128, NormalSize);
    PutArchiveInt32(p + 132, StartOffset);
    PutArchiveInt32(p + 136, PackedSize);
    PutArchiveInt32(p + 140, StartDisk);
    return b;
}

bool TlzhFileHeader::FromBytes(const QByteArray &Bytes)
{
    if (Bytes.size() != kSize)
        return false;
    const char *p = Bytes.constData();
    const int nameLength = static_cast<uint8_t>(p[20]);
    if (nameLength > kMaxName)
        return false;
    AddedOrder = GetArchiveInt32(p);
    std::memcpy(&Date, p + 4, 8);
    EndDisk = GetArchiveInt32(p + 12);
    EndOffset = GetArchiveInt32(p + 16);
    FileName = QByteArray(p + 21, nameLength);
    NextHeaderOffset = GetArchiveInt32(p + 124);
    NormalSize = GetArchiveInt32(p + 128);
    StartOffset = GetArchiveInt32(p + 132);
    PackedSize = GetArchiveInt32(p + 136);
    StartDisk = GetArchiveInt32(p + 140);
    return std::isfinite(Date);
}

// ---- TFileHeader

void TFileHeader::ReadFileInformation(const QString &FileName)
{
    QString slashed = FileName;
    slashed.replace(u'/', u'\\');
    Data.FileName = StringToAnsi(slashed).left(TlzhFileHeader::kMaxName);
    // A name that had to be cut or converted no longer names the file.
    QString stored = StoredNameText(Data.FileName);
    const QString shown = stored;
    stored.replace(u'\\', u'/');
    struct stat st
    {
    };
    if (stored != FileName || ::stat(QFile::encodeName(FileName).constData(), &st) != 0 ||
        !S_ISREG(st.st_mode))
        throw EQCCouldNotOpenFile(shown);
    if (st.st_size >= kArchiveLimit)
        throw EQCTooLarge(shown);
    Data.Date = FileDateDays(st.st_mtim.tv_sec);
    Data.NormalSize = static_cast<int32_t>(st.st_size);
}

void TFileHeader::ReadHeaderInformation(TStream &Stream)
{
    QByteArray bytes(TlzhFileHeader::kSize, '\0');
    if (Stream.Read(bytes.data(), bytes.size()) != bytes.size() || !Data.FromBytes(bytes))
        throw EQCFHCannotReadHeaders();
}

void TFileHeader::WriteHeaderInformation(TStream &Stream) const
{
    const QByteArray bytes = Data.ToBytes();
    if (Stream.Write(bytes.constData(), bytes.size()) != bytes.size())
        throw EQCFHCannotWriteHeaders();
}

void TFileHeader::ProcessFileStatistics(TlzhFileStats &FileStats) const
{
    FileStats.IFName = StoredNameText(Data.FileName);
    FileStats.IFSize = Data.NormalSize;
    FileStats.IFPackedSize = Data.PackedSize;
    FileStats.IFBytesProcessed = 0;
    FileStats.IFCompletion = 0;
    FileStats.Last = false;
    FileStats.IFRatio = Percent(Data.PackedSize, Data.NormalSize);
    FileStats.IFHeader = Data;
}

// ---- TFileHeaders

void TFileHeaders::AddFileHeader(const TFileHeader &Header)
{
    if (!Header.Valid())
        throw EQCFHInvalidNewFileHeader();
    FItems.push_back(Header);
}

void TFileHeaders::Clear()
{
    FItems.clear();
    FMultiPartition = false;
}

void TFileHeaders::CreateHeaderInformation(const QStringList &FileNameList, bool Append)
{
    if (!Append)
        FItems.clear();
    for (qsizetype i = 0; i < FileNameList.size(); ++i) {
        TFileHeader header;
        header.ReadFileInformation(ListEntryName(FileNameList[i]));
        header.Data.AddedOrder = int32_t(i + 1);
        AddFileHeader(header);
    }
}

void TFileHeaders::ReadHeaderInformation(TStream &Stream, int64_t Offset)
{
    FItems.clear();
    char block[kArchiveBlockSize];
    if (Stream.Seek(Offset, soBeginning) != Offset ||
        Stream.Read(block, kArchiveBlockSize) != kArchiveBlockSize)
        throw EQCFHCannotReadHeaderCount();
    const int32_t count = GetArchiveInt32(block);
    // The flag is 0 (single part) or 1 (spread); anything else is a damaged table.
    if (block[4] != 0 && block[4] != 1)
        throw EQCFHCannotReadHeaders();
    const bool multi = block[4] == 1;
    const int64_t size = Stream.Size() - Offset;
    try {
        // Every header needs its 168 bytes inside the file, whatever the count claims.
        if (count < 0 || count > (size - kArchiveBlockSize) / TlzhFileHeader::kSize)
            throw EQCFHCannotReadHeaders();
        FItems.reserve(size_t(count));
        int64_t at = kArchiveBlockSize;
        int64_t dataStart = multi ? kArchiveBlockSize + int64_t(count) * TlzhFileHeader::kSize : 0;
        for (int32_t i = 0; i < count; ++i) {
            TFileHeader header;
            Stream.Seek(Offset + at, soBeginning);
            header.ReadHeaderInformation(Stream);
            const TlzhFileHeader &d = header.Data;
            const int64_t headerEnd = at + TlzhFileHeader::kSize;
            bool ok = d.NormalSize >= 0 && d.PackedSize >= 0 && d.StartOffset >= 0 && d.EndOffset >= -1;
            if (multi) {
                ok = ok && d.NextHeaderOffset == headerEnd && d.StartDisk >= 1 && d.EndDisk >= d.StartDisk &&
                     (d.StartDisk != 1 || d.StartOffset >= dataStart) &&
                     (d.StartDisk != d.EndDisk || int64_t(d.EndOffset) - d.StartOffset + 1 == d.PackedSize);
            } else {
                ok = ok && d.StartDisk == 0 && d.EndDisk == 0 && d.StartOffset >= headerEnd &&
                     int64_t(d.EndOffset) - d.StartOffset + 1 == d.PackedSize && d.EndOffset < size &&
                     d.NextHeaderOffset > d.EndOffset && d.NextHeaderOffset <= size;
            }
            if (!ok)
                throw EQCFHCannotReadHeaders();
            header.SetReadInfo(true);
            AddFileHeader(header);
            at = d.NextHeaderOffset;
        }
    } catch (const EQCFHCannotReadHeaders &) {
        FItems.clear();
        throw;
    } catch (const Exception &) {
        FItems.clear();
        throw EQCFHCannotReadHeaders();
    }
    FMultiPartition = multi;
}

void TFileHeaders::WriteHeaderInformation(TStream &Stream) const
{
    char block[kArchiveBlockSize];
    PutArchiveInt32(block, Count());
    block[4] = FMultiPartition ? 1 : 0;
    Stream.Seek(0, soBeginning);
    if (Stream.Write(block, kArchiveBlockSize) != kArchiveBlockSize)
        throw EQCFHCannotWriteHeaders();
    if (FMultiPartition)
        for (const TFileHeader &h : FItems)
            h.WriteHeaderInformation(Stream);
}

TFileHeader &TFileHeaders::GetFileHeaders(int32_t I)
{
    if (I < 0 || I >= Count())
        throw EQC(QStringLiteral("GetFileHeaders--module cmp_TFileHeaders--Create constructor"));
    return FItems[size_t(I)];
}

int32_t TFileHeaders::IndexOf(const QString &FileName) const
{
    const QString name = ListEntryName(FileName);
    for (int32_t i = 0; i < Count(); ++i)
        if (StoredNameText(FItems[size_t(i)].Data.FileName).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

TlzhFileHeader TFileHeaders::FindFileHeader(const QString &FileName) const
{
    const int32_t i = IndexOf(FileName);
    if (i < 0)
        throw EQCFHFileNotInArchive(ListEntryName(FileName));
    return FItems[size_t(i)].Data;
}

void TFileHeaders::GetFileIndexes(QStringList &FileNameList) const
{
    for (QString &name : FileNameList) {
        const int32_t i = IndexOf(name);
        if (i < 0)
            throw EQCFHFileNotInArchive(ListEntryName(name));
        name = QString::number(i);
    }
}

void TFileHeaders::ProcessDecompressSize(TlzhFileStats &FileStats) const
{
    int64_t size = 0, packed = 0;
    for (const TFileHeader &h : FItems) {
        size += h.Data.NormalSize;
        packed += h.Data.PackedSize;
    }
    FileStats.TotalSize = int32_t(std::min(size, kArchiveLimit));
    FileStats.TotalPackedSize = int32_t(std::min(packed, kArchiveLimit));
}

void TFileHeaders::ProcessTotalStatistics(TlzhFileStats &FileStats) const
{
    ProcessDecompressSize(FileStats);
    FileStats.TotalBytesProcessed = 0;
    FileStats.TotalCompletion = 0;
    FileStats.TotalRatio = Percent(FileStats.TotalPackedSize, FileStats.TotalSize);
}

// ---- TQarvCompress

TQarvCompress::TQarvCompress() : FFiles(&DefaultQarvFileLayer()) {}
TQarvCompress::~TQarvCompress() = default;

void TQarvCompress::SetCompressedFile(const QString &V)
{
    if (V.compare(FCompressedFile, Qt::CaseInsensitive) != 0) {
        const bool sameSpread =
            FFileHeaders.MultiPartition() &&
            ReplaceFileExt(V, QString())
                    .compare(ReplaceFileExt(FCompressedFile, QString()), Qt::CaseInsensitive) == 0;
        if (!sameSpread) {
            FFileHeaders.Clear();
            FInMemory = false;
        }
    }
    FCompressedFile = V;
}

void TQarvCompress::SetFilesToProcess(const QStringList &V)
{
    FFilesToProcess.clear();
    for (const QString &line : V)
        if (!line.trimmed().isEmpty())
            FFilesToProcess << line;
}

template <class F> void TQarvCompress::Run(F &&Body)
{
    FAbort = false;
    try {
        Body();
    } catch (const EQCStop &) {
        FAbort = true;
        if (OnAborted)
            OnAborted(this);
    } catch (...) {
        FAbort = true;
        throw;
    }
}

void TQarvCompress::CheckAbort()
{
    if (FAbort)
        throw EQCStop();
}

void TQarvCompress::ProcessMessages()
{
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

void TQarvCompress::WriteOrFull(TStream &Stream, const char *Data, int64_t Count)
{
    if (Stream.Write(Data, Count) != Count)
        DiskFull();
}

void TQarvCompress::DiskFull()
{
    // A short write leaves a damaged file behind: the handler is told, and the operation ends.
    if (OnFullDisk)
        OnFullDisk(this);
    throw EQCDiskFull();
}

void TQarvCompress::EnsureInformation()
{
    if (!FInMemory)
        ReadInformation();
}

void TQarvCompress::ReadInformation()
{
    FInMemory = false;
    if (!FFiles->Exists(FCompressedFile))
        throw EQCCouldNotOpenCompressedFile(FCompressedFile);
    std::unique_ptr<TStream> stream = FFiles->OpenRead(FCompressedFile);
    if (!stream)
        throw EQCCouldNotOpenCompressedFile(FCompressedFile);
    FFileHeaders.ReadHeaderInformation(*stream, FOffset);
    FInMemory = true;
}

int32_t TQarvCompress::FileCount()
{
    if (!FAdding)
        EnsureInformation();
    return FFileHeaders.Count();
}

TlzhFileStats TQarvCompress::GetFiles(int32_t I)
{
    EnsureInformation();
    if (I < 0 || I >= FFileHeaders.Count())
        throw EQC(QStringLiteral("Tried to access the ") + QString::number(I) +
                  QStringLiteral("th file. This file is not defined"));
    TlzhFileStats stats;
    FFileHeaders.ProcessTotalStatistics(stats);
    FFileHeaders.GetFileHeaders(I).ProcessFileStatistics(stats);
    return stats;
}

int32_t TQarvCompress::FindFile(const QString &Filename, bool OnlyFilename)
{
    EnsureInformation();
    for (int32_t i = 0; i < FFileHeaders.Count(); ++i) {
        QString stored = StoredNameText(FFileHeaders.GetFileHeaders(i).Data.FileName);
        if (OnlyFilename)
            stored = SplitStoredName(stored, 0).Name;
        if (stored.compare(Filename, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

void TQarvCompress::List()
{
    EnsureInformation();
    TlzhFileStats stats;
    FFileHeaders.ProcessTotalStatistics(stats);
    for (int32_t i = 0; i < FFileHeaders.Count(); ++i) {
        FFileHeaders.GetFileHeaders(i).ProcessFileStatistics(stats);
        if (OnListing)
            OnListing(this, stats);
    }
}

// ---- Add

void TQarvCompress::Add(TlzhCommand Cmd)
{
    Run([&] { DoAdd(Cmd); });
}

void TQarvCompress::DoAdd(TlzhCommand Cmd)
{
    FAction = acAdd;
    FAdding = true;
    FOffset = 0;
    std::unique_ptr<TStream> archive;
    struct TFinish
    {
        TQarvCompress *Self;
        std::unique_ptr<TStream> &Archive;
        ~TFinish()
        {
            Self->FInMemory = false;
            Self->FAdding = false;
            if (Archive)
                Self->FWriteSize = int32_t(std::min(Archive->Size(), kArchiveLimit));
            Archive.reset();
            Self->FFilesToProcess.clear();
        }
    } finish{this, archive};

    QDir().mkpath(QFileInfo(FCompressedFile).absolutePath());
    const bool append = Cmd == lzcOnlyAdd && FFiles->Exists(FCompressedFile);
    if (append) {
        archive = FFiles->OpenReadWrite(FCompressedFile);
        if (!archive)
            throw EQCCouldNotCreateFile(FCompressedFile);
        FFileHeaders.ReadHeaderInformation(*archive, 0);
        if (FFileHeaders.MultiPartition())
            throw EQC(QStringLiteral("Cannot add files to an archive spread over several disks"));
        // New entries follow where the chain of the old ones ends.
        const int32_t count = FFileHeaders.Count();
        archive->SetSize(count > 0 ? FFileHeaders.GetFileHeaders(count - 1).Data.NextHeaderOffset
                                   : kArchiveBlockSize);
    } else {
        archive = FFiles->Create(FCompressedFile);
        if (!archive)
            throw EQCCouldNotCreateFile(FCompressedFile);
        FFileHeaders.Clear();
    }
    FFileHeaders.SetMultiPartition(false);
    FFileHeaders.CreateHeaderInformation(FFilesToProcess, append);
    FFileHeaders.WriteHeaderInformation(*archive);
    archive->Seek(0, soEnd);

    FFileStats = TlzhFileStats();
    FFileHeaders.ProcessTotalStatistics(FFileStats);
    FFileStats.TotalPackedSize = 0;

    QTemporaryDir temp(QDir::tempPath() + QStringLiteral("/lzh-XXXXXX"));
    if (!temp.isValid())
        throw EQCCannotCreateTemp();
    for (int32_t i = 0; i < FFileHeaders.Count(); ++i) {
        TFileHeader &header = FFileHeaders.GetFileHeaders(i);
        if (!header.ReadInfo())
            CompressEntry(header, *archive, temp.path());
    }
}

void TQarvCompress::AddStatus(TStream &Source, TStream &Temp)
{
    CheckAbort();
    ProcessMessages();
    const int64_t read = Source.Position();
    FFileStats.TotalBytesProcessed += int32_t(read - FLastRead);
    FLastRead = read;
    FFileStats.IFBytesProcessed = int32_t(read);
    FFileStats.IFPackedSize = int32_t(std::min(Temp.Size(), kArchiveLimit));
    FFileStats.IFCompletion = Percent(FFileStats.IFBytesProcessed, FFileStats.IFSize);
    FFileStats.TotalCompletion = Percent(FFileStats.TotalBytesProcessed, FFileStats.TotalSize);
    if (OnStatus)
        OnStatus(this, FFileStats);
}

void TQarvCompress::CompressEntry(TFileHeader &Header, TStream &Archive, const QString &TempFolder)
{
    const QString stored = StoredNameText(Header.Data.FileName);
    QString path = stored;
    path.replace(u'\\', u'/');
    errno = 0;
    std::unique_ptr<TStream> source = FFiles->OpenRead(path);
    if (!source) {
        const int error = errno;
        // The error, the exception's class and the file, each in a box of its own.
        if (OnMessage)
            for (const QString &text : {QStringLiteral("error =") + QString::number(error),
                                        QStringLiteral("EQCCouldNotOpenFile"), stored})
                OnMessage(this, text);
        throw EQCCouldNotOpenFile(stored);
    }
    const QString tempName = TempFolder + QStringLiteral("/lzh") + QString::number(Header.Data.AddedOrder);
    std::unique_ptr<TQarvFileStream> temp = TQarvFileStream::Open(tempName, true, true);
    if (!temp)
        throw EQCCouldNotCreateFile(tempName);
    struct TRemove
    {
        QString Name;
        ~TRemove() { QFile::remove(Name); }
    } removeTemp{tempName};

    Header.ProcessFileStatistics(FFileStats);
    FFileStats.IFPackedSize = 0;
    FLastRead = 0;
    if (OnBeforeAdding)
        OnBeforeAdding(this, FFileStats);

    TArchiveZStream z;
    z.Deflating = true;
    CheckDeflateResult(
        deflateInit2(&z.Z, ZlibLevel(FCompressionLevel), Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY));
    z.Inited = true;
    QByteArray in(kCompressBlock, '\0');
    QByteArray out(kCompressBlock, '\0');
    int64_t total = 0;
    int flush = Z_NO_FLUSH;
    do {
        const int64_t n = source->Read(in.data(), kCompressBlock);
        total += n;
        if (total >= kArchiveLimit)
            throw EQCTooLarge(stored);
        flush = n < kCompressBlock ? Z_FINISH : Z_NO_FLUSH;
        z.Z.next_in = reinterpret_cast<Bytef *>(in.data());
        z.Z.avail_in = uInt(n);
        do {
            z.Z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.Z.avail_out = uInt(kCompressBlock);
            CheckDeflateResult(deflate(&z.Z, flush));
            const int64_t produced = kCompressBlock - z.Z.avail_out;
            if (produced > 0) {
                WriteOrFull(*temp, out.constData(), produced);
                AddStatus(*source, *temp);
            }
        } while (z.Z.avail_out == 0);
    } while (flush != Z_FINISH);
    FFileStats.Last = true;
    AddStatus(*source, *temp);
    FFileStats.Last = false;
    // A file that changed size while read is stored with what was actually read.
    Header.Data.NormalSize = int32_t(total);
    const int64_t packed = temp->Size();
    FFileStats.IFRatio = Percent(packed, total);

    const int64_t headerAt = Archive.Position();
    if (headerAt + TlzhFileHeader::kSize + packed >= kArchiveLimit)
        throw EQCTooLarge(FCompressedFile);
    Header.WriteHeaderInformation(Archive);
    Header.Data.StartOffset = int32_t(headerAt + TlzhFileHeader::kSize);
    temp->Seek(0, soBeginning);
    QByteArray chunk(kCopyPiece, '\0');
    for (int64_t n; (n = temp->Read(chunk.data(), kCopyPiece)) > 0;)
        WriteOrFull(Archive, chunk.constData(), n);
    const int64_t end = Archive.Position();
    Header.Data.EndOffset = int32_t(end - 1);
    Header.Data.NextHeaderOffset = int32_t(end);
    Header.Data.PackedSize = int32_t(packed);
    Archive.Seek(headerAt, soBeginning);
    Header.WriteHeaderInformation(Archive);
    Archive.Seek(0, soEnd);
    FFileStats.TotalPackedSize += int32_t(packed);
    FFileStats.IFHeader = Header.Data;
    if (OnAfterAdding)
        OnAfterAdding(this, FFileStats);
}

// ---- Disks

QString TQarvCompress::DiskFileName(int32_t Disk) const
{
    if (!FFileHeaders.MultiPartition())
        return FCompressedFile;
    if (Disk <= 1)
        return ReplaceFileExt(FCompressedFile, QStringLiteral(".") + FFileSuffix);
    return ReplaceFileExt(FCompressedFile, QStringLiteral(".") + QString::number(Disk));
}

namespace {

// Looks for Expected, asking for the disk through the event while it is missing.
QString FindDiskFile(TQarvCompress *Self, TQarvFileLayer &Files, const TlzhNewDiskEvent &OnNewDisk,
                     QString Expected, int32_t Disk)
{
    if (Files.Exists(Expected))
        return Expected;
    const int32_t shown = Disk == 0 ? 1 : Disk;
    if (OnNewDisk) {
        const QString name = QFileInfo(Expected).fileName();
        QString path = QFileInfo(Expected).path();
        for (int request = 0; request < 4; ++request) {
            OnNewDisk(Self, shown, path, Disk == 0 && request == 0);
            if (Self->Abort())
                throw EQCStop();
            Expected = path + u'/' + name;
            if (Files.Exists(Expected))
                return Expected;
        }
    }
    throw EQC(QStringLiteral("Could not open the correct disk file ") + QString::number(shown));
}

} // namespace

std::unique_ptr<TStream> TQarvCompress::OpenDisk(int32_t Disk, bool Write)
{
    const QString name = FindDiskFile(this, *FFiles, OnNewDisk, DiskFileName(Disk), Disk);
    std::unique_ptr<TStream> stream = Write ? FFiles->OpenReadWrite(name) : FFiles->OpenRead(name);
    if (!stream)
        throw EQCCouldNotOpenCompressedFile(name);
    return stream;
}

void TQarvCompress::WriteCompressedInfo(int32_t SD, int32_t SO, int32_t ED, int32_t EO, TStream &DestStream)
{
    QByteArray chunk(kCopyPiece, '\0');
    for (int32_t disk = SD; disk <= ED; ++disk) {
        std::unique_ptr<TStream> source = OpenDisk(disk, false);
        int64_t at = disk == SD ? FOffset + SO : 0;
        const int64_t last = disk == ED ? FOffset + EO : source->Size() - 1;
        source->Seek(at, soBeginning);
        while (at <= last) {
            const int64_t n = source->Read(chunk.data(), std::min(kCopyPiece, last - at + 1));
            if (n <= 0)
                break;
            WriteOrFull(DestStream, chunk.constData(), n);
            at += n;
        }
    }
}

// ---- Extract

void TQarvCompress::Extract(int32_t FromFile, int32_t Files)
{
    Run([&] { DoExtract(FromFile, Files); });
    ExtractName.clear();
    FFilesToProcess.clear();
}

void TQarvCompress::DoExtract(int32_t FromFile, int32_t Files)
{
    FAction = acExtract;
    FRefusedFiles.clear();
    EnsureInformation();
    FCurrentDisk = 0;
    FFileStats = TlzhFileStats();
    FFileHeaders.ProcessTotalStatistics(FFileStats);
    const int32_t from = std::max(FromFile, 0);
    const int32_t count = FFileHeaders.Count();
    const int64_t end = Files < 0 ? count : std::min<int64_t>(count, int64_t(from) + Files);
    for (int32_t i = from; i < end; ++i) {
        ExtractEntry(FFileHeaders.GetFileHeaders(i));
        ExtractName.clear();
    }
}

void TQarvCompress::ExtractEntry(TFileHeader &Header)
{
    const QString stored = StoredNameText(Header.Data.FileName);
    Header.ProcessFileStatistics(FFileStats);
    if (ExtractName.trimmed().isEmpty())
        ExtractName = SplitStoredName(stored, 0).Name;
    if (OnBeforeExtracting)
        OnBeforeExtracting(this, FFileStats);
    if (SkipFile)
        return;

    QStringList folders = SplitStoredName(stored, SubDirs).Folders;
    bool safe = SplitStoredName(stored, SubDirs).Safe;
    TStoredNameParts target = SplitStoredName(ExtractName, 0);
    const std::optional<double> existing = ExistingTargetDate(FExtractDirectory, folders, target.Name);
    if (existing) {
        bool replace = false;
        switch (FOverwrite) {
        case owAlways:
            replace = true;
            break;
        case owNever:
            replace = false;
            break;
        case owDate:
            replace = *existing < Header.Data.Date;
            break;
        default:
            throw Exception(
                QStringLiteral("Overwrite flag is not in [owNever,owAlways,owVersion,owDate,owVersionDate]"));
        }
        if (!replace)
            return;
        if (OnReplace) {
            OnReplace(this, FFileStats);
            folders.clear();
            target = SplitStoredName(ExtractName, 0);
            safe = true;
        }
        if (SkipFile)
            return;
    }
    if (!safe || !target.Safe) {
        FRefusedFiles << stored;
        return;
    }

    const TlzhFileHeader &d = Header.Data;
    const int32_t startDisk = d.StartDisk;
    std::unique_ptr<TStream> input =
        OpenDisk(startDisk == 0 && FFileHeaders.MultiPartition() ? 1 : startDisk, false);
    FCurrentDisk = startDisk;
    const QString shownTarget = IncludeTrailing(FExtractDirectory, u'/') + folders.join(u'/') +
                                (folders.isEmpty() ? QString() : QStringLiteral("/")) + target.Name;
    TExtractTarget out;
    if (!out.Open(FExtractDirectory, folders, target.Name))
        throw EQCCouldNotCreateFile(shownTarget);
    int64_t at = FOffset + int64_t(d.StartOffset);
    input->Seek(at, soBeginning);

    TArchiveZStream z;
    CheckInflateResult(inflateInit(&z.Z));
    z.Inited = true;
    QByteArray in(kInflateIn, '\0');
    QByteArray outBuf(kInflateOut, '\0');
    const int32_t disks = d.EndDisk - d.StartDisk + 1;
    int32_t visited = 1;
    bool finished = false;
    while (!finished) {
        int64_t want = kInflateIn;
        if (FCurrentDisk == d.EndDisk)
            want = std::min<int64_t>(want, FOffset + int64_t(d.EndOffset) + 1 - at);
        const int64_t n = want > 0 ? input->Read(in.data(), want) : 0;
        if (n <= 0) {
            if (FCurrentDisk == d.EndDisk || visited >= disks)
                break;
            ++FCurrentDisk;
            ++visited;
            input = OpenDisk(FCurrentDisk, false);
            at = 0;
            input->Seek(0, soBeginning);
            continue;
        }
        at += n;
        z.Z.next_in = reinterpret_cast<Bytef *>(in.data());
        z.Z.avail_in = uInt(n);
        while (true) {
            z.Z.next_out = reinterpret_cast<Bytef *>(outBuf.data());
            z.Z.avail_out = uInt(kInflateOut);
            const int result = inflate(&z.Z, Z_NO_FLUSH);
            if (result != Z_BUF_ERROR)
                CheckInflateResult(result == Z_NEED_DICT ? Z_DATA_ERROR : result);
            const int64_t produced = kInflateOut - z.Z.avail_out;
            if (produced > 0) {
                // A stream never writes more than its header promises.
                if (out.Written() + produced > d.NormalSize)
                    throw EQCWrongDecompressedSize(stored);
                CheckAbort();
                ProcessMessages();
                if (!out.Write(outBuf.constData(), produced))
                    DiskFull();
                FFileStats.IFBytesProcessed += int32_t(produced);
                FFileStats.TotalBytesProcessed += int32_t(produced);
                FFileStats.IFCompletion = Percent(FFileStats.IFBytesProcessed, FFileStats.IFSize);
                FFileStats.TotalCompletion = Percent(FFileStats.TotalBytesProcessed, FFileStats.TotalSize);
                if (OnStatus)
                    OnStatus(this, FFileStats);
            }
            if (result == Z_STREAM_END) {
                finished = true;
                break;
            }
            if (z.Z.avail_in == 0 && z.Z.avail_out != 0)
                break;
            if (result == Z_BUF_ERROR)
                break;
        }
    }
    if (!finished)
        CheckInflateResult(Z_DATA_ERROR);
    FFileStats.Last = true;
    if (OnStatus)
        OnStatus(this, FFileStats);
    FFileStats.Last = false;
    if (out.Written() != d.NormalSize)
        throw EQCWrongDecompressedSize(stored);
    bool dateSet = false;
    if (!out.Commit(d.Date, dateSet))
        throw EQCCouldNotCreateFile(shownTarget);
    if (!dateSet)
        throw Exception(QStringLiteral("Cannot set the date of the file just extracted."));
}

// ---- CopyToDisk

void TQarvCompress::CopyToDisk(const QString &Path, const QString &FileName)
{
    Run([&] { DoCopyToDisk(Path, FileName); });
}

void TQarvCompress::DoCopyToDisk(const QString &Path, const QString &FileName)
{
    EnsureInformation();
    if (FFileHeaders.MultiPartition())
        throw EQC(QStringLiteral("The archive is spread over disks already"));
    FCurrentDisk = 1;
    FFileStats = TlzhFileStats();
    FFileHeaders.ProcessTotalStatistics(FFileStats);
    std::unique_ptr<TStream> source = FFiles->OpenReadWrite(FCompressedFile);
    if (!source)
        throw EQCCouldNotOpenCompressedFile(FCompressedFile);

    // The single-part places, before the headers take their places on the disks.
    const int32_t count = FFileHeaders.Count();
    std::vector<std::pair<int64_t, int64_t>> spans;
    for (int32_t i = 0; i < count; ++i) {
        const TlzhFileHeader &d = FFileHeaders.GetFileHeaders(i).Data;
        spans.emplace_back(FOffset + int64_t(d.StartOffset), FOffset + int64_t(d.EndOffset));
        FFileHeaders.GetFileHeaders(i).Data.NextHeaderOffset =
            kArchiveBlockSize + (i + 1) * TlzhFileHeader::kSize;
    }
    FFileHeaders.SetMultiPartition(true);
    // The table in memory no longer describes CompressedFile; it is read again on next need.
    struct TForget
    {
        TFileHeaders &Headers;
        ~TForget() { Headers.Clear(); }
    } forget{FFileHeaders};
    FInMemory = false;

    QString path = Path;
    if (path.endsWith(u'/') && path.size() > 1)
        path.chop(1);
    const QString baseName = QFileInfo(FileName).fileName();
    const QString disk1Name = path + u'/' + baseName;
    if (OnNewDisk) {
        OnNewDisk(this, 1, path, false);
        CheckAbort();
    }
    std::unique_ptr<TStream> dest = FFiles->Create(disk1Name);
    if (!dest)
        throw EQCCouldNotCreateFile(disk1Name);
    FFileHeaders.WriteHeaderInformation(*dest);

    QByteArray chunk(kCopyPiece, '\0');
    for (int32_t i = 0; i < count; ++i) {
        TFileHeader &header = FFileHeaders.GetFileHeaders(i);
        header.ProcessFileStatistics(FFileStats);
        int64_t at = spans[size_t(i)].first;
        const int64_t last = spans[size_t(i)].second;
        source->Seek(at, soBeginning);
        header.Data.StartOffset = int32_t(dest->Position());
        header.Data.StartDisk = FCurrentDisk;
        while (at <= last) {
            CheckAbort();
            const int64_t n = source->Read(chunk.data(), std::min(kCopyPiece, last - at + 1));
            if (n <= 0)
                throw EQCFHCannotReadHeaders();
            ProcessMessages();
            const int64_t written = std::max<int64_t>(0, dest->Write(chunk.constData(), n));
            if (written < n) {
                dest.reset();
                ++FCurrentDisk;
                if (!OnNewDisk)
                    throw EQCNewDiskEventNotAssigned();
                OnNewDisk(this, FCurrentDisk, path, false);
                CheckAbort();
                const QString name =
                    path + u'/' +
                    ReplaceFileExt(baseName, QStringLiteral(".") + QString::number(FCurrentDisk));
                dest = FFiles->Create(name);
                if (!dest)
                    throw EQCCouldNotCreateFile(name);
                if (dest->Write(chunk.constData() + written, n - written) < n - written)
                    throw EQCNotEnoughSpace();
            }
            at += n;
            FFileStats.IFBytesProcessed += int32_t(n);
            FFileStats.TotalBytesProcessed += int32_t(n);
            FFileStats.IFCompletion = Percent(FFileStats.IFBytesProcessed, FFileStats.IFPackedSize);
            FFileStats.TotalCompletion = Percent(FFileStats.TotalBytesProcessed, FFileStats.TotalPackedSize);
            if (OnStatus)
                OnStatus(this, FFileStats);
        }
        header.Data.EndOffset = int32_t(dest->Position() - 1);
        header.Data.EndDisk = FCurrentDisk;
    }
    dest.reset();
    source.reset();
    const QString again = FindDiskFile(this, *FFiles, OnNewDisk, disk1Name, 0);
    dest = FFiles->OpenReadWrite(again);
    if (!dest)
        throw EQCCouldNotOpenCompressedFile(again);
    FFileHeaders.WriteHeaderInformation(*dest);
}

// ---- Copy

void TQarvCompress::Copy(const QString &SourcePath, const QString &DestPath)
{
    Run([&] { DoCopy(SourcePath, DestPath); });
}

void TQarvCompress::DoCopy(const QString &SourcePath, const QString &DestPath)
{
    std::unique_ptr<TStream> source = FFiles->OpenRead(SourcePath);
    struct stat st
    {
    };
    if (!source || ::stat(QFile::encodeName(SourcePath).constData(), &st) != 0)
        throw EQCCouldNotOpenFile(SourcePath);
    if (st.st_size >= kArchiveLimit)
        throw EQCTooLarge(SourcePath);
    TFileHeader header;
    header.Data.FileName = StringToAnsi(SourcePath).left(TlzhFileHeader::kMaxName);
    header.Data.NormalSize = int32_t(st.st_size);
    header.Data.Date = FileDateDays(st.st_mtim.tv_sec);
    FFileStats = TlzhFileStats();
    header.ProcessFileStatistics(FFileStats);
    FFileStats.TotalSize = header.Data.NormalSize;

    QFileInfo target(DestPath);
    const std::optional<double> existing = ExistingTargetDate(target.absolutePath(), {}, target.fileName());
    if (existing) {
        bool replace = false;
        switch (FOverwrite) {
        case owAlways:
            replace = true;
            break;
        case owNever:
            break;
        case owDate:
            replace = *existing < header.Data.Date;
            break;
        default:
            throw Exception(QStringLiteral("Overwrite flag is not in [owNever,owAlways,owDate]"));
        }
        if (!replace)
            return;
        if (OnReplace)
            OnReplace(this, FFileStats);
        if (SkipFile)
            return;
    }
    TExtractTarget out;
    if (!out.Open(target.absolutePath(), {}, target.fileName()))
        throw EQCCouldNotCreateFile(DestPath);
    QByteArray chunk(kCopyPiece, '\0');
    for (int64_t n; (n = source->Read(chunk.data(), kCopyPiece)) > 0;) {
        CheckAbort();
        ProcessMessages();
        if (!out.Write(chunk.constData(), n))
            DiskFull();
        FFileStats.IFBytesProcessed += int32_t(n);
        FFileStats.TotalBytesProcessed += int32_t(n);
        FFileStats.IFCompletion = Percent(FFileStats.IFBytesProcessed, FFileStats.IFSize);
        FFileStats.TotalCompletion = FFileStats.IFCompletion;
        if (OnStatus)
            OnStatus(this, FFileStats);
    }
    bool dateSet = false;
    if (!out.Commit(header.Data.Date, dateSet))
        throw EQCCouldNotCreateFile(DestPath);
    if (!dateSet)
        throw Exception(QStringLiteral("Cannot set the date of the file just extracted."));
}
