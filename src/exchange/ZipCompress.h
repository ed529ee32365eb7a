#pragma once

#include "Exceptions.h"
#include "QarvStream.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

enum TlzhCommand : uint8_t { lzcOverwrite, lzcOnlyAdd };
enum TlzhAction : uint8_t { acNone, acAdd, acExtract };
enum TOverwriteType : uint8_t { owAlways, owNever, owDate };
enum TCompressionLevel : uint8_t { colNone, colFastest, colDefault, colMax };

// The zlib level of a compression level.
int ZlibLevel(TCompressionLevel Level);

// One entry header as stored: 168 bytes, little-endian.
struct TlzhFileHeader
{
    static constexpr int kSize = 168;
    static constexpr int kMaxName = 103;

    int32_t AddedOrder = 0;
    double Date = 0;
    int32_t EndDisk = 0;
    int32_t EndOffset = 0;
    QByteArray FileName; // 8-bit, at most kMaxName bytes
    int32_t NextHeaderOffset = 0;
    int32_t NormalSize = 0;
    int32_t StartOffset = 0;
    int32_t PackedSize = 0;
    int32_t StartDisk = 0;

    QByteArray ToBytes() const;
    // false when the bytes cannot be a header (a name longer than kMaxName).
    bool FromBytes(const QByteArray &Bytes);
};

struct TlzhFileStats
{
    uint8_t IFCompletion = 0;
    int32_t IFBytesProcessed = 0;
    QString IFName;
    int32_t IFPackedSize = 0;
    uint8_t IFRatio = 0;
    int32_t IFSize = 0;
    TlzhFileHeader IFHeader;
    bool Last = false;
    uint8_t TotalCompletion = 0;
    int32_t TotalBytesProcessed = 0;
    int32_t TotalPackedSize = 0;
    uint8_t TotalRatio = 0;
    int32_t TotalSize = 0;
};

// Part of 100, rounded half to even; 0 for a divisor of 0.
uint8_t Percent(int64_t Part, int64_t Whole);

class EQC : public Exception
{
public:
    using Exception::Exception;
};
class EQCNamed : public EQC
{
public:
    EQCNamed(const QString &Message, const QString &AFileName) : EQC(Message), FileName(AFileName) {}
    QString FileName;
};
class EQCCannotCreateTemp : public EQC
{
public:
    EQCCannotCreateTemp();
};
class EQCCouldNotOpenFile : public EQCNamed
{
public:
    explicit EQCCouldNotOpenFile(const QString &Name);

protected:
    EQCCouldNotOpenFile(const QString &Message, const QString &Name) : EQCNamed(Message, Name) {}
};
class EQCCouldNotOpenCompressedFile : public EQCCouldNotOpenFile
{
public:
    explicit EQCCouldNotOpenCompressedFile(const QString &Name);
};
class EQCCouldNotCreateFile : public EQCNamed
{
public:
    explicit EQCCouldNotCreateFile(const QString &Name);
};
class EQCDiskFull : public EQC
{
public:
    EQCDiskFull();
};
class EQCStop : public EQC
{
public:
    EQCStop();
};
class EQCNewDiskEventNotAssigned : public EQC
{
public:
    EQCNewDiskEventNotAssigned();
};
class EQCNotEnoughSpace : public EQC
{
public:
    EQCNotEnoughSpace();
};
class EQCWrongDecompressedSize : public EQCNamed
{
public:
    explicit EQCWrongDecompressedSize(const QString &Name);
};
// A file or an archive that would reach 2 GiB, beyond what the 32-bit fields hold.
class EQCTooLarge : public EQCNamed
{
public:
    explicit EQCTooLarge(const QString &Name);
};
class EQCFH : public EQC
{
public:
    using EQC::EQC;
};
class EQCFHInvalidNewFileHeader : public EQCFH
{
public:
    EQCFHInvalidNewFileHeader();
};
class EQCFHFileNotInArchive : public EQCFH
{
public:
    explicit EQCFHFileNotInArchive(const QString &Name);
    QString FileName;
};
class EQCFHCannotReadHeaders : public EQCFH
{
public:
    EQCFHCannotReadHeaders();
};
class EQCFHCannotWriteHeaders : public EQCFH
{
public:
    EQCFHCannotWriteHeaders();
};
class EQCFHCannotReadHeaderCount : public EQCFH
{
public:
    EQCFHCannotReadHeaderCount();
};

class TFileHeader
{
public:
    bool ReadInfo() const { return FReadInfo; }
    void SetReadInfo(bool V) { FReadInfo = V; }
    bool Valid() const { return !Data.FileName.trimmed().isEmpty(); }
    // Name and date of the source file; raises EQCCouldNotOpenFile when it cannot be opened.
    void ReadFileInformation(const QString &FileName);
    void ReadHeaderInformation(TStream &Stream);
    void WriteHeaderInformation(TStream &Stream) const;
    void ProcessFileStatistics(TlzhFileStats &FileStats) const;

    TlzhFileHeader Data;

private:
    bool FReadInfo = false;
};

class TFileHeaders
{
public:
    int32_t Count() const { return int32_t(FItems.size()); }
    bool MultiPartition() const { return FMultiPartition; }
    void SetMultiPartition(bool V) { FMultiPartition = V; }
    void AddFileHeader(const TFileHeader &Header);
    void Clear();
    void CreateHeaderInformation(const QStringList &FileNameList, bool Append);
    // Reads and checks the table of an archive beginning at Offset; the bytes are untrusted.
    void ReadHeaderInformation(TStream &Stream, int64_t Offset);
    // The count, the flag and, for a spread archive, every header behind them.
    void WriteHeaderInformation(TStream &Stream) const;
    TFileHeader &GetFileHeaders(int32_t I);
    int32_t IndexOf(const QString &FileName) const;
    TlzhFileHeader FindFileHeader(const QString &FileName) const;
    void GetFileIndexes(QStringList &FileNameList) const;
    void ProcessTotalStatistics(TlzhFileStats &FileStats) const;
    void ProcessDecompressSize(TlzhFileStats &FileStats) const;

private:
    std::vector<TFileHeader> FItems;
    bool FMultiPartition = false;
};

class TQarvCompress;

using TlzhFileStatsEvent = std::function<void(TQarvCompress *, const TlzhFileStats &)>;
using TNotifyEvent = std::function<void(TQarvCompress *)>;
// Path: the folder where the disk's file is looked for; the handler may change it.
using TlzhNewDiskEvent = std::function<void(TQarvCompress *, int32_t DiskNumber, QString &Path, bool Again)>;
// A plain message box with Text; the component shows nothing without a handler.
using TMessageEvent = std::function<void(TQarvCompress *, const QString &Text)>;

// The program's own multi-file archive: one zlib stream per file behind a 168-byte header,
// spread over several disks on request.
class TQarvCompress
{
public:
    TQarvCompress();
    ~TQarvCompress();
    TQarvCompress(const TQarvCompress &) = delete;
    TQarvCompress &operator=(const TQarvCompress &) = delete;

    const QString &CompressedFile() const { return FCompressedFile; }
    void SetCompressedFile(const QString &V);
    TCompressionLevel CompressionLevel() const { return FCompressionLevel; }
    void SetCompressionLevel(TCompressionLevel V) { FCompressionLevel = V; }
    const QString &ExtractDirectory() const { return FExtractDirectory; }
    void SetExtractDirectory(const QString &V) { FExtractDirectory = V; }
    const QStringList &FilesToProcess() const { return FFilesToProcess; }
    void SetFilesToProcess(const QStringList &V);
    const QString &FileSuffix() const { return FFileSuffix; }
    void SetFileSuffix(const QString &V) { FFileSuffix = V; }
    int32_t Offset() const { return FOffset; }
    void SetOffset(int32_t V) { FOffset = V; }
    TOverwriteType Overwrite() const { return FOverwrite; }
    void SetOverwrite(TOverwriteType V) { FOverwrite = V; }
    bool Abort() const { return FAbort; }
    void SetAbort(bool V) { FAbort = V; }

    QString ExtractName;
    bool SkipFile = false;
    int32_t SubDirs = 0;
    int32_t FileCount();
    TFileHeaders &FileHeaders() { return FFileHeaders; }
    int32_t WriteSize() const { return FWriteSize; }
    TlzhAction Action() const { return FAction; }
    int32_t CurrentDisk() const { return FCurrentDisk; }
    // Stored names of entries Extract refused because their target would leave ExtractDirectory.
    const QStringList &RefusedFiles() const { return FRefusedFiles; }
    // Where files are opened; the real file system unless a test puts in its own.
    void SetFileLayer(TQarvFileLayer *Layer) { FFiles = Layer ? Layer : &DefaultQarvFileLayer(); }

    TNotifyEvent OnAborted;
    TlzhFileStatsEvent OnAfterAdding;
    TlzhFileStatsEvent OnBeforeAdding;
    TlzhFileStatsEvent OnBeforeExtracting;
    TlzhFileStatsEvent OnListing;
    TlzhFileStatsEvent OnReplace;
    TlzhFileStatsEvent OnStatus;
    TNotifyEvent OnFullDisk;
    TlzhNewDiskEvent OnNewDisk;
    TMessageEvent OnMessage;

    void Add(TlzhCommand Cmd);
    void Extract(int32_t FromFile, int32_t Files);
    void CopyToDisk(const QString &Path, const QString &FileName);
    void List();
    void ReadInformation();
    TlzhFileStats GetFiles(int32_t I);
    int32_t FindFile(const QString &Filename, bool OnlyFilename);
    void WriteCompressedInfo(int32_t SD, int32_t SO, int32_t ED, int32_t EO, TStream &DestStream);
    // Copies a plain file under the Overwrite rules; the copy gets the source's date.
    void Copy(const QString &SourcePath, const QString &DestPath);

private:
    template <class F> void Run(F &&Body);
    void DoAdd(TlzhCommand Cmd);
    void DoExtract(int32_t FromFile, int32_t Files);
    void DoCopyToDisk(const QString &Path, const QString &FileName);
    void DoCopy(const QString &SourcePath, const QString &DestPath);
    void CompressEntry(TFileHeader &Header, TStream &Archive, const QString &TempFolder);
    void ExtractEntry(TFileHeader &Header);
    void AddStatus(TStream &Source, TStream &Temp);
    void CheckAbort();
    void ProcessMessages();
    void WriteOrFull(TStream &Stream, const char *Data, int64_t Count);
    [[noreturn]] void DiskFull();
    QString DiskFileName(int32_t Disk) const;
    std::unique_ptr<TStream> OpenDisk(int32_t Disk, bool Write);
    void EnsureInformation();

    QString FCompressedFile;
    TCompressionLevel FCompressionLevel = colMax;
    QString FExtractDirectory;
    QStringList FFilesToProcess;
    QString FFileSuffix = QStringLiteral("QZV");
    int32_t FOffset = 0;
    TOverwriteType FOverwrite = owAlways;
    bool FAbort = false;
    bool FInMemory = false;
    bool FAdding = false;
    TlzhAction FAction = acNone;
    int32_t FCurrentDisk = 0;
    int32_t FWriteSize = 0;
    TFileHeaders FFileHeaders;
    TlzhFileStats FFileStats;
    QStringList FRefusedFiles;
    TQarvFileLayer *FFiles;
    TStream *FSourceFile = nullptr;
    int64_t FLastRead = 0;
};
