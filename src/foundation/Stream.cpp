/*
 * Implements byte streams over memory and over a file, with shared helpers built on their read,
 * write, seek and size calls. Read and Write of both kinds report a short or failed transfer
 * through the count they return, while ReadBuffer and WriteBuffer turn a shortfall into an
 * exception; CopyFrom and LoadFromStream rely on these strict forms. A memory stream lets its
 * position lie outside the data and looks at it only at the transfer, whereas a file stream
 * refuses a negative position while seeking.
 */
#include "Stream.h"

#include "Exceptions.h"
#include "RegularFile.h"
#include "WholeFile.h"

#include <QSaveFile>

#include <algorithm>
#include <cstring>
#include <utility>

int64_t TStream::BytesLeft() const
{
    return std::max<int64_t>(0, Size() - Position());
}

void TStream::ReadBuffer(void *buffer, int64_t count)
{
    // A count of 0 succeeds without calling Read, so buffer is not touched then.
    if (count < 0 || (count > 0 && Read(buffer, count) != count))
        throw EReadError(SReadError());
}

void TStream::WriteBuffer(const void *buffer, int64_t count)
{
    if (count < 0 || (count > 0 && Write(buffer, count) != count))
        throw EWriteError(SWriteError());
}

int64_t TStream::CopyFrom(TStream &source, int64_t count)
{
    // Zero means the whole source from its start; a positive count copies from the source's
    // current position. An empty source leaves count at 0 and nothing is written.
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
    }
    if (count < 0)
        throw EReadError(SReadError());
    constexpr int64_t chunkSize = 64 * 1024;
    QByteArray chunk(static_cast<qsizetype>(std::min(count, chunkSize)), Qt::Uninitialized);
    int64_t left = count;
    while (left > 0) {
        // 150000 bytes go over as 65536, 65536 and 18928. If a later chunk fails, the earlier ones
        // are already in the target.
        const int64_t n = std::min(left, chunkSize);
        source.ReadBuffer(chunk.data(), n);
        WriteBuffer(chunk.constData(), n);
        left -= n;
    }
    return count;
}

// Exchanging both members leaves the other stream empty at position 0, not with a position into
// data it no longer has.
TMemoryStream::TMemoryStream(TMemoryStream &&other) noexcept
    : FMemory(std::exchange(other.FMemory, QByteArray())), FPosition(std::exchange(other.FPosition, 0))
{
}

TMemoryStream &TMemoryStream::operator=(TMemoryStream &&other) noexcept
{
    FMemory = std::exchange(other.FMemory, QByteArray());
    FPosition = std::exchange(other.FPosition, 0);
    return *this;
}

int64_t TMemoryStream::Read(void *buffer, int64_t count)
{
    if (FPosition < 0 || count <= 0 || FPosition >= Size())
        return 0;
    // Near the end only the rest is read: with 10 bytes, position 8 and count 5, n is 2.
    const int64_t n = std::min(count, Size() - FPosition);
    std::memcpy(buffer, FMemory.constData() + FPosition, static_cast<size_t>(n));
    FPosition += n;
    return n;
}

int64_t TMemoryStream::Write(const void *buffer, int64_t count)
{
    if (FPosition < 0 || count <= 0)
        return 0;
    const int64_t end = FPosition + count;
    // A position beyond the end is allowed and the gap is filled with zeros: writing 2 bytes at
    // position 10 of a 4-byte stream gives 12 bytes, with 4 to 9 zero.
    if (end > Size())
        Grow(end);
    std::memcpy(FMemory.data() + FPosition, buffer, static_cast<size_t>(count));
    FPosition = end;
    return count;
}

// Takes any result, even a negative one; Read and Write then transfer nothing at a negative
// position.
int64_t TMemoryStream::Seek(int64_t offset, TSeekOrigin origin)
{
    switch (origin) {
    case soBeginning:
        FPosition = offset;
        break;
    case soCurrent:
        FPosition += offset;
        break;
    case soEnd:
        FPosition = Size() + offset;
        break;
    }
    return FPosition;
}

void TMemoryStream::SetSize(int64_t newSize)
{
    newSize = std::max<int64_t>(0, newSize);
    if (newSize > Size())
        Grow(newSize);
    else
        FMemory.truncate(static_cast<qsizetype>(newSize));
    if (FPosition > newSize)
        FPosition = newSize;
}

// Callers pass a newSize above Size(), which keeps the length given to memset positive. Needing
// 101 bytes at a capacity of 100 reserves 200.
void TMemoryStream::Grow(int64_t newSize)
{
    // Grow geometrically so that many small writes stay linear in time.
    const int64_t oldSize = Size();
    if (newSize > FMemory.capacity())
        FMemory.reserve(
            static_cast<qsizetype>(std::max(newSize, 2 * static_cast<int64_t>(FMemory.capacity()))));
    FMemory.resize(static_cast<qsizetype>(newSize));
    // QByteArray::resize leaves added bytes uninitialized, so they are cleared here.
    std::memset(FMemory.data() + oldSize, 0, static_cast<size_t>(newSize - oldSize));
}

void TMemoryStream::Clear()
{
    FMemory.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromBytes(QByteArray bytes)
{
    FMemory = std::move(bytes);
    FPosition = 0;
}

void TMemoryStream::LoadFromStream(TStream &stream)
{
    stream.SetPosition(0);
    const int64_t size = stream.Size();
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    stream.ReadBuffer(bytes.data(), size);
    // The old content is replaced only after the read has succeeded; a short read throws first and
    // leaves this stream as it was.
    LoadFromBytes(std::move(bytes));
}

// Writes the entire buffer, whatever FPosition is.
void TMemoryStream::SaveToStream(TStream &stream) const
{
    stream.WriteBuffer(FMemory);
}

void TMemoryStream::LoadFromFile(const QString &fileName)
{
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}

void TMemoryStream::SaveToFile(const QString &fileName) const
{
    QSaveFile file(fileName);
    if (!OpenWholeFile(file))
        throw EFCreateError(QStringLiteral("Datei \"%1\" kann nicht erstellt werden.").arg(fileName));
    if (file.write(FMemory) != FMemory.size()) {
        file.cancelWriting();
        throw EWriteError(SWriteError());
    }
    // Buffered data may fail to reach the disk only now, so the result of commit counts as much as
    // that of write.
    if (!file.commit())
        throw EWriteError(SWriteError());
}

TFileStream::TFileStream(const QString &fileName, uint16_t mode) : FFile(fileName)
{
    if (mode == fmCreate || (mode & 0xFF00) == fmCreate) {
        if (!OpenRegularFile(FFile, QIODevice::ReadWrite | QIODevice::Truncate))
            throw EFCreateError(QStringLiteral("Datei \"%1\" kann nicht erstellt werden.").arg(fileName));
        return;
    }
    // The two low bits of mode choose the access. ExistingOnly makes a missing file an error
    // instead of creating it.
    QIODevice::OpenMode openMode = QIODevice::ReadOnly;
    if ((mode & 3) == fmOpenWrite)
        openMode = QIODevice::WriteOnly | QIODevice::ExistingOnly;
    else if ((mode & 3) == fmOpenReadWrite)
        openMode = QIODevice::ReadWrite | QIODevice::ExistingOnly;
    if (!OpenRegularFile(FFile, openMode))
        throw EFOpenError(QStringLiteral("Datei \"%1\" kann nicht geöffnet werden.").arg(fileName));
}

TFileStream::~TFileStream() = default;

int64_t TFileStream::Read(void *buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    const qint64 n = FFile.read(static_cast<char *>(buffer), count);
    // QFile answers -1 on an error; as 0 it looks like the end of the file here, and ReadBuffer
    // makes an exception of it.
    return n < 0 ? 0 : n;
}

int64_t TFileStream::Write(const void *buffer, int64_t count)
{
    if (count <= 0)
        return 0;
    const qint64 n = FFile.write(static_cast<const char *>(buffer), count);
    return n < 0 ? 0 : n;
}

int64_t TFileStream::Seek(int64_t offset, TSeekOrigin origin)
{
    // QFile seeks from the start only, so the other origins are converted: soEnd with -10 in a
    // 100-byte file gives 90.
    int64_t target = offset;
    if (origin == soCurrent)
        target += FFile.pos();
    else if (origin == soEnd)
        target += FFile.size();
    if (target < 0 || !FFile.seek(target))
        throw EStreamError(QStringLiteral("Ungültige Stream-Position"));
    return FFile.pos();
}

void TFileStream::SetSize(int64_t newSize)
{
    if (newSize < 0 || !FFile.resize(newSize))
        throw EStreamError(QStringLiteral("Die Dateigröße kann nicht geändert werden"));
    // After shrinking, a position past the new end is pulled back to it, as in the memory stream.
    if (FFile.pos() > newSize)
        FFile.seek(newSize);
}
