#pragma once

// Why a file cannot be read, in words a user understands, for the messages that report it.

#include <QString>

// Empty when FileName opens for reading; otherwise the reason in one German sentence: missing,
// a folder, a pipe or device, no permission to read it, or what the system reported.
QString FileReadProblem(const QString &FileName);
