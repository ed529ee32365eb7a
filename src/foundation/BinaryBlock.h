#pragma once

#include "Filer.h"
#include "Stream.h"

#include <functional>

// Embedded foreign data in a value stream: byte 10, the size as 32-bit little-endian, the bytes.
// That is exactly a vaBinary value, so TReader::SkipValue passes over it.

// The storing object's own stream procedure: fills or reads the memory stream it is handed.
using TStreamProc = std::function<void(TStream &)>;

// Lets writeData fill a fresh memory stream, then writes it as one block.
void WriteBinaryBlock(TWriter &writer, const TStreamProc &writeData);
// Reads one raw byte; answers false when it is not 10 (the byte stays consumed). Otherwise reads
// the block into a fresh memory stream at position 0, hands it to readData and answers true.
bool ReadBinaryBlock(TReader &reader, const TStreamProc &readData);

// The same with the caller's memory stream: the whole content is written, and on reading the
// stream receives exactly the block's bytes with its position at 0.
void WriteBinaryBlock(TWriter &writer, const TMemoryStream &data);
bool ReadBinaryBlock(TReader &reader, TMemoryStream &data);
