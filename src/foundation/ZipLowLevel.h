#pragma once

#include "Exceptions.h"

#include <QByteArray>

#include <cstdint>

class EZlibError : public Exception
{
public:
    using Exception::Exception;
};

class ECompressionError : public EZlibError
{
public:
    using EZlibError::EZlibError;
};

class EDecompressionError : public EZlibError
{
public:
    using EZlibError::EZlibError;
};

// Inflated data beyond this raises EDecompressionError with Z_MEM_ERROR, so a small damaged or
// hostile block cannot exhaust memory. Well above any bitmap a card holds.
inline constexpr int64_t kMaxInflatedSize = int64_t(1) << 30;

// Answer a zlib result of 0 or above; a negative one raises ECompressionError /
// EDecompressionError with "Fehler beim Packen [Error-Code: %d]" / "Fehler beim Entpacken ...".
int32_t CheckDeflateResult(int32_t code);
int32_t CheckInflateResult(int32_t code);

// Compresses inBytes bytes at level 9 into a zlib stream.
QByteArray DeflateBuffer(const void *inBuf, int32_t inBytes);
// Inflates a zlib stream; outEstimate is the first output size to try (0: derived from inBytes).
// More than maxOut inflated bytes raise EDecompressionError with Z_MEM_ERROR.
QByteArray InflateBuffer(const void *inBuf, int32_t inBytes, int32_t outEstimate,
                         int64_t maxOut = kMaxInflatedSize);
