#include "WholeFile.h"

bool OpenWholeFile(QSaveFile &File)
{
    return File.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool SaveWholeFile(const QString &FileName, const QByteArray &Bytes)
{
    QSaveFile file(FileName);
    if (!OpenWholeFile(file))
        return false;
    if (file.write(Bytes) != Bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}
