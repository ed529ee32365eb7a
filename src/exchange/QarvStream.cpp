/*
 * Streams over POSIX file descriptors, and a file layer that hands them out. The layer's open
 * methods differ only in the flags they pass to TQarvFileStream::Open, which yields a stream that
 * closes its descriptor when destroyed, or null when the file cannot be opened. Reads, writes and
 * seeks share the descriptor's own file position.
 */
#include "QarvStream.h"

#include "Exceptions.h"
#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int64_t TQarvStream::Size() const
{
    // Measures by seeking to the end and back, so the position is moved for a moment even though
    // the method is const.
    auto *self = const_cast<TQarvStream *>(this);
    const int64_t at = self->Seek(0, soCurrent);
    const int64_t size = self->Seek(0, soEnd);
    self->Seek(at, soBeginning);
    return size;
}

int64_t TQarvNormalHandleStream::Read(void *buffer, int64_t count)
{
    int64_t done = 0;
    // The system may deliver less than asked for, so reading goes on until count is reached or the
    // file ends; a result below count then means end of file. A call interrupted by a signal is
    // repeated.
    while (done < count) {
        const ssize_t n = ::read(FHandle, static_cast<char *>(buffer) + done, size_t(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return 0;
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

int64_t TQarvNormalHandleStream::Write(const void *buffer, int64_t count)
{
    int64_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(FHandle, static_cast<const char *>(buffer) + done, size_t(count - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return done > 0 ? done : 0;
        done += n;
    }
    return done;
}

int64_t TQarvNormalHandleStream::Seek(int64_t offset, TSeekOrigin origin)
{
    const int whence = origin == soBeginning ? SEEK_SET : origin == soCurrent ? SEEK_CUR : SEEK_END;
    return ::lseek(FHandle, off_t(offset), whence);
}

int64_t TQarvNormalHandleStream::Position() const
{
    return ::lseek(FHandle, 0, SEEK_CUR);
}

void TQarvNormalHandleStream::SetSize(int64_t newSize)
{
    // The seek comes first, so the position afterwards is the new end of the file.
    if (::lseek(FHandle, off_t(newSize), SEEK_SET) < 0 || ::ftruncate(FHandle, off_t(newSize)) != 0)
        throw EStreamError(
            QStringLiteral("Could not set file Size: routines_Compression::TQarvHandleStream.SetSize"));
}

bool TQarvNormalHandleStream::Sync()
{
    return ::fsync(FHandle) == 0;
}

TQarvFileStream::~TQarvFileStream()
{
    ::close(FHandle);
}

std::unique_ptr<TQarvFileStream> TQarvFileStream::Open(const QString &FileName, bool Write, bool Create)
{
    int flags = Write ? O_RDWR : O_RDONLY;
    // O_TRUNC empties an existing file, so Create discards its former content, while OpenReadWrite
    // keeps it.
    if (Create)
        flags |= O_CREAT | O_TRUNC;
    const int fd = OpenRegularFd(FileName, flags);
    if (fd < 0)
        return nullptr;
    return std::unique_ptr<TQarvFileStream>(new TQarvFileStream(fd));
}

std::unique_ptr<TStream> TQarvFileLayer::OpenRead(const QString &FileName)
{
    return TQarvFileStream::Open(FileName, false, false);
}

std::unique_ptr<TStream> TQarvFileLayer::OpenReadWrite(const QString &FileName)
{
    return TQarvFileStream::Open(FileName, true, false);
}

std::unique_ptr<TStream> TQarvFileLayer::Create(const QString &FileName)
{
    return TQarvFileStream::Open(FileName, true, true);
}

bool TQarvFileLayer::Exists(const QString &FileName)
{
    return QFileInfo(FileName).isFile();
}

TQarvFileLayer &DefaultQarvFileLayer()
{
    static TQarvFileLayer layer;
    return layer;
}
