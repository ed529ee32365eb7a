#pragma once

// Files written whole or not at all: the bytes go into a file beside the target, which takes the
// target's place only once every byte is on the disk. Qt's own write buffer is left out, since a
// write that falls short there (a full disk) is lost in the buffer and the half file still takes
// the target's place.

#include <QByteArray>
#include <QSaveFile>
#include <QString>

// Opens File for writing without the buffer; each write() then answers how much reached the disk.
bool OpenWholeFile(QSaveFile &File);

// Bytes as the new content of FileName; false, with the old file untouched and nothing left
// beside it, when the file cannot be made or the disk does not take every byte.
bool SaveWholeFile(const QString &FileName, const QByteArray &Bytes);
