#include "RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool IsSpecialMode(mode_t Mode)
{
    return !S_ISREG(Mode) && !S_ISDIR(Mode);
}

int OpenFlags(QIODevice::OpenMode Mode)
{
    int flags = 0;
    if ((Mode & QIODevice::ReadWrite) == QIODevice::ReadWrite)
        flags = O_RDWR;
    else if (Mode & QIODevice::WriteOnly)
        flags = O_WRONLY;
    else
        flags = O_RDONLY;
    if (Mode & QIODevice::WriteOnly) {
        if (!(Mode & QIODevice::ExistingOnly))
            flags |= O_CREAT;
        if (Mode & QIODevice::NewOnly)
            flags |= O_CREAT | O_EXCL;
        if (Mode & QIODevice::Truncate)
            flags |= O_TRUNC;
        if (Mode & QIODevice::Append)
            flags |= O_APPEND;
    }
    return flags;
}

} // namespace

bool IsSpecialFile(const QString &FileName)
{
    struct stat st {};
    return !FileName.isEmpty() && ::stat(QFile::encodeName(FileName).constData(), &st) == 0 &&
           IsSpecialMode(st.st_mode);
}

int OpenRegularFd(const QString &FileName, int Flags, int Permissions)
{
    if (IsSpecialFile(FileName)) {
        errno = ENODEV;
        return -1;
    }
    // Not blocking even if a pipe took the name's place since the look above.
    const int fd = ::open(QFile::encodeName(FileName).constData(), Flags | O_CLOEXEC | O_NONBLOCK, Permissions);
    if (fd < 0)
        return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        errno = S_ISDIR(st.st_mode) ? EISDIR : ENODEV;
        return -1;
    }
    const int status = ::fcntl(fd, F_GETFL);
    if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    return fd;
}

bool OpenRegularFile(QFile &File, QIODevice::OpenMode Mode)
{
    const int fd = OpenRegularFd(File.fileName(), OpenFlags(Mode));
    if (fd < 0)
        return false;
    if (!File.open(fd, Mode, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}
