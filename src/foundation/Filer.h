#pragma once

#include "Stream.h"

#include <QChar>
#include <QString>

#include <array>
#include <concepts>
#include <cstdint>
#include <limits>
#include <type_traits>

// Tag byte in front of every value of the value encoding.
enum TValueType : uint8_t {
    vaNull,
    vaList,
    vaInt8,
    vaInt16,
    vaInt32,
    vaExtended,
    vaString,
    vaIdent,
    vaFalse,
    vaTrue,
    vaBinary,
    vaSet,
    vaLString,
    vaNil,
    vaCollection,
    vaSingle,
    vaCurrency,
    vaDate,
    vaWString,
    vaInt64,
    vaUTF8String,
    vaDouble,
};

// Largest stored length, position, width or size: 100 m in layout units (0.1 mm), beyond any card
// or sheet, and small enough for the drawing code to map to device pixels at any zoom.
inline constexpr double MaxStoredExtent = 1.0e6;

// The 10-byte x87 extended float as it stands in the stream (little-endian).
using TExtended80 = std::array<uint8_t, 10>;

// Exact: every double has an extended form.
TExtended80 DoubleToExtended80(double value);
// Rounds to nearest, halves to even; overflow gives an infinity, underflow a denormal or zero.
double Extended80ToDouble(const TExtended80 &bytes);

// Appends values at the stream's position. Nothing is held back: every value reaches the stream
// when its call returns, so write errors surface at the call that caused them.
class TWriter
{
public:
    // The buffer size is kept for callers that give one; it does not change the bytes written.
    explicit TWriter(TStream &stream, int32_t bufSize = 1024);
    TWriter(const TWriter &) = delete;
    TWriter &operator=(const TWriter &) = delete;

    void WriteBoolean(bool value);
    void WriteInteger(int32_t value);
    void WriteInteger(int64_t value);
    // Other integer types take the overload that holds every value of theirs: an unsigned 32-bit
    // value (an ARGB colour) is written as a 64-bit value, so it keeps its magnitude.
    template <std::integral I>
    requires(!std::same_as<I, bool> && !std::same_as<I, int32_t> &&
             !std::same_as<I, int64_t>) void WriteInteger(I value)
    {
        static_assert(std::is_signed_v<I> || sizeof(I) < 8, "a 64-bit unsigned value has no integer kind");
        if constexpr (sizeof(I) < 4 || (std::is_signed_v<I> && sizeof(I) == 4))
            WriteInteger(static_cast<int32_t>(value));
        else
            WriteInteger(static_cast<int64_t>(value));
    }
    void WriteFloat(double value);
    void WriteString(const QString &value);
    void WriteChar(QChar value);
    // Raw bytes without a tag.
    void Write(const void *buffer, int64_t count);
    // Nothing is buffered, so there is nothing to flush.
    void FlushBuffer() {}
    int64_t Position() const { return FStream.Position(); }

private:
    TStream &FStream;
};

// Reads values from the stream's position. Every byte taken from the stream is consumed, so raw
// reads on the stream go on right behind the last value read.
//
// Wrong value kinds raise EReadError "Ungültiger Eigenschaftswert" (the tag stays consumed); a
// stream that ends early raises EReadError "Stream-Lesefehler". Lengths and counts in the stream are
// checked against the bytes left before anything is allocated.
class TReader
{
public:
    explicit TReader(TStream &stream, int32_t bufSize = 4096);
    TReader(const TReader &) = delete;
    TReader &operator=(const TReader &) = delete;

    bool ReadBoolean();
    int32_t ReadInteger();
    int64_t ReadInt64();
    double ReadFloat();
    // A float that stands for a length, position, size or angle: anything not a finite number,
    // or larger in magnitude than limit, raises "Ungültiger Eigenschaftswert".
    double ReadFiniteFloat(double limit = std::numeric_limits<double>::max());
    // The same for a value the model keeps as a float.
    float ReadSingle(double limit = std::numeric_limits<float>::max());
    // An enumeration stored as its ordinal: anything outside 0 .. Count - 1 raises
    // "Ungültiger Eigenschaftswert".
    template <typename E> E ReadOrdinal(int32_t Count)
    {
        const int32_t v = ReadInteger();
        if (v < 0 || v >= Count)
            InvalidValue();
        return static_cast<E>(v);
    }
    QString ReadString();
    QChar ReadChar();
    // Raw bytes without a tag.
    void Read(void *buffer, int64_t count);
    TValueType ReadValue();
    TValueType NextValue();
    void SkipValue();
    void FlushBuffer() {}
    int64_t Position() const { return FStream.Position(); }

    int64_t BytesLeft() const { return FStream.BytesLeft(); }
    // For a count just read from the stream: raises "Stream-Lesefehler" unless count lies in 0 and
    // the number of elements of minBytesEach that the rest of the stream can still hold.
    void CheckCount(int64_t count, int64_t minBytesEach = 1) const;

    // Deepest nesting of lists and collections that SkipValue follows; deeper data is refused.
    static constexpr int MaxSkipDepth = 64;

private:
    [[noreturn]] static void InvalidValue();
    uint8_t ReadByte();
    uint32_t ReadUInt32();
    QByteArray ReadCheckedBytes(int64_t count);
    void SkipBytes(int64_t count);
    void SkipValue(int depth);
    void SkipCollectionItems(int depth);

    TStream &FStream;
};
