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
    // A folder fails in QFile::open as before; anything else that is no regular file never gets there.
    if (IsSpecialFile(File.fileName()))
        return false;
    return File.open(Mode);
}
