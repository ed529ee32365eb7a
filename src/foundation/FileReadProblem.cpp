#include "FileReadProblem.h"

#include "RegularFile.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

QString ReasonOf(int Error)
{
    switch (Error) {
    case EACCES:
    case EPERM:
        return QStringLiteral("Sie haben keine Berechtigung, diese Datei zu lesen.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("Die Datei ist nicht vorhanden.");
    case EISDIR:
        return QStringLiteral("Unter diesem Namen liegt ein Verzeichnis, keine Datei.");
    case ENODEV:
        return QStringLiteral("Unter diesem Namen liegt keine gewöhnliche Datei, sondern eine Pipe, ein "
                              "Socket oder ein Gerät.");
    case ELOOP:
        return QStringLiteral("Der Dateiname verweist über Verknüpfungen auf sich selbst.");
    case ENAMETOOLONG:
        return QStringLiteral("Der Dateiname ist zu lang.");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("Es sind zu viele Dateien gleichzeitig geöffnet.");
    case EIO:
        return QStringLiteral("Der Datenträger meldet einen Lesefehler.");
    default:
        return QStringLiteral("Das Betriebssystem meldet den Fehler %1.").arg(Error);
    }
}

} // namespace

QString FileReadProblem(const QString &FileName)
{
    if (FileName.isEmpty())
        return ReasonOf(ENOENT);
    if (QFileInfo(FileName).isDir())
        return ReasonOf(EISDIR);
    const int fd = OpenRegularFd(FileName, O_RDONLY);
    if (fd < 0)
        return ReasonOf(errno);
    ::close(fd);
    return {};
}
