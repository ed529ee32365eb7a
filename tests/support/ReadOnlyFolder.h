#pragma once

// A folder nobody may write into while a TReadOnlyFolder lives: its write permissions taken away,
// or, for the superuser whom permissions do not stop, the file system's immutable flag set on it.
// Everything is given back at the end. Valid() is false when neither could be done here.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

class TReadOnlyFolder
{
public:
    explicit TReadOnlyFolder(const QString &Folder) : FPath(QFile::encodeName(Folder))
    {
        if (::geteuid() != 0) {
            FChmod = ::chmod(FPath.constData(), 0555) == 0;
            return;
        }
        FImmutable = SetImmutable(true);
    }
    ~TReadOnlyFolder()
    {
        if (FChmod)
            ::chmod(FPath.constData(), 0755);
        if (FImmutable)
            SetImmutable(false);
    }
    TReadOnlyFolder(const TReadOnlyFolder &) = delete;
    TReadOnlyFolder &operator=(const TReadOnlyFolder &) = delete;

    bool Valid() const { return FChmod || FImmutable; }

private:
    bool SetImmutable(bool On) const
    {
        const int fd = ::open(FPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        if (done) {
            flags = On ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
            done = ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        }
        ::close(fd);
        return done;
    }

    QByteArray FPath;
    bool FChmod = false;
    bool FImmutable = false;
};
