#pragma once

#include "Stream.h"

#include <QString>

#include <cstdint>
#include <memory>

// Stand-alone files begin, inside the value stream, with a magic string and a version.
// Opens such a file and reads both. Answers 0 with the stream open behind the version,
// 1 when the file cannot be opened, 2 when it is not of this kind, 3 when a newer program
// wrote it. Version is set whenever the version could be read.
int32_t OpenStandAloneFile(const QString &FileName, const QString &Magic, int32_t MaxVersion,
                           std::unique_ptr<TFileStream> &Stream, int32_t &Version);
