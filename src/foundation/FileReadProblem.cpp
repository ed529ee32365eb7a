#include "FileReadProblem.h"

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
    // Not blocking: a pipe under the name must not hold the caller.
    const int fd = ::open(QFile::encodeName(FileName).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        return ReasonOf(errno);
    ::close(fd);
    return {};
}
