#pragma once

// Opening a file the user named without ever waiting on it. A pipe, socket or device under the
// name would hold open() or the first read until something else acts; such names are refused
// before they are opened, and the open itself cannot block.

#include <QFile>
#include <QString>

// Whether something other than a regular file (or a link to one) lies under the name.
bool IsSpecialFile(const QString &FileName);

// The descriptor of FileName opened with Flags (O_RDONLY, O_RDWR, O_CREAT ...; O_CLOEXEC is
// added), or -1 with errno set: ENODEV when the name holds a pipe, socket or device, EISDIR
// for a folder.
int OpenRegularFd(const QString &FileName, int Flags, int Permissions = 0644);

// QFile::open for a regular file only (or a name where none is yet, when writing makes one);
// File keeps its name. false when the name holds no regular file or the open fails. The name is
// looked at just before Qt opens it.
bool OpenRegularFile(QFile &File, QIODevice::OpenMode Mode);
