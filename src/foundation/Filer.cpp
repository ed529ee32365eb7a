#include "Filer.h"

#include "AnsiChars.h"
#include "Exceptions.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

namespace {

constexpr uint64_t IntegerBit = uint64_t(1) << 63;
constexpr int ExtendedBias = 16383;
constexpr int DoubleBias = 1023;

// m >> shift, rounded to nearest with halves to even.
uint64_t ShiftRightRounded(uint64_t m, int shift)
{
    if (shift <= 0)
        return m;
    if (shift > 64)
        return 0;
    const uint64_t kept = shift == 64 ? 0 : m >> shift;
    const uint64_t rest = shift == 64 ? m : m & ((uint64_t(1) << shift) - 1);
    const uint64_t half = uint64_t(1) << (shift - 1);
    if (rest > half || (rest == half && (kept & 1)))
        return kept + 1;
    return kept;
}

template <typename T> void PutLE(uint8_t *out, T value)
{
    auto bits = static_cast<std::make_unsigned_t<T>>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        out[i] = static_cast<uint8_t>(bits >> (8 * i));
}

template <typename T> T GetLE(const uint8_t *in)
{
    std::make_unsigned_t<T> bits = 0;
    for (size_t i = 0; i < sizeof(T); ++i)
        bits |= static_cast<std::make_unsigned_t<T>>(static_cast<std::make_unsigned_t<T>>(in[i]) << (8 * i));
    return static_cast<T>(bits);
}

// Bytes of tag 6 and tag 12 strings come only from old files written on German Windows.
QString DecodeAnsi(const QByteArray &bytes)
{
    const std::array<QChar, 256> &ansi = AnsiCharTable();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = ansi[static_cast<uint8_t>(bytes[i])];
    return text;
}

} // namespace

TExtended80 DoubleToExtended80(double value)
{
    const auto bits = std::bit_cast<uint64_t>(value);
    const uint16_t sign = (bits >> 63) ? 0x8000 : 0;
    const int exponent = static_cast<int>((bits >> 52) & 0x7FF);
    const uint64_t fraction = bits & ((uint64_t(1) << 52) - 1);

    uint64_t significand = 0;
    int biased = 0;
    if (exponent == 0x7FF) {
        biased = 0x7FFF;
        // Infinity keeps only the integer bit; a NaN keeps its payload and is quiet.
        significand = fraction == 0 ? IntegerBit : (IntegerBit | (uint64_t(1) << 62) | (fraction << 11));
    } else if (exponent == 0 && fraction == 0) {
        biased = 0;
    } else if (exponent == 0) {
        // A double denormal is a normal extended value.
        const int lead = std::countl_zero(fraction);
        significand = fraction << lead;
        biased = (1 - DoubleBias - 52) + 63 - lead + ExtendedBias;
    } else {
        significand = IntegerBit | (fraction << 11);
        biased = exponent - DoubleBias + ExtendedBias;
    }
    TExtended80 out{};
    PutLE(out.data(), significand);
    PutLE(out.data() + 8, static_cast<uint16_t>(sign | biased));
    return out;
}

double Extended80ToDouble(const TExtended80 &bytes)
{
    uint64_t m = GetLE<uint64_t>(bytes.data());
    const uint16_t top = GetLE<uint16_t>(bytes.data() + 8);
    const uint64_t sign = uint64_t(top >> 15) << 63;
    const int biased = top & 0x7FFF;

    if (biased == 0x7FFF) {
        if ((m & ~IntegerBit) == 0)
            return std::bit_cast<double>(sign | (uint64_t(0x7FF) << 52));
        return std::bit_cast<double>(sign | (uint64_t(0x7FF) << 52) | (uint64_t(1) << 51) | ((m << 1) >> 12));
    }
    if (m == 0)
        return std::bit_cast<double>(sign);

    // value = m * 2^(e - 63) with the top bit of m set after normalising.
    const int lead = std::countl_zero(m);
    m <<= lead;
    int e = (biased == 0 ? 1 : biased) - ExtendedBias - lead;

    if (e >= 1 - DoubleBias) {
        uint64_t mant = ShiftRightRounded(m, 11);
        if (mant == (uint64_t(1) << 53)) {
            mant >>= 1;
            ++e;
        }
        if (e > DoubleBias)
            return std::bit_cast<double>(sign | (uint64_t(0x7FF) << 52));
        return std::bit_cast<double>(sign | (uint64_t(e + DoubleBias) << 52) |
                                     (mant & ((uint64_t(1) << 52) - 1)));
    }
    // Denormal range: the unit of the last place is 2^-1074. A carry into bit 52 yields the
    // smallest normal number through the bit layout itself.
    const int shift = 11 + (1 - DoubleBias - e);
    return std::bit_cast<double>(sign | ShiftRightRounded(m, shift));
}

TWriter::TWriter(TStream &stream, int32_t) : FStream(stream) {}

void TWriter::WriteBoolean(bool value)
{
    const uint8_t tag = value ? vaTrue : vaFalse;
    FStream.WriteBuffer(&tag, 1);
}

void TWriter::WriteInteger(int32_t value)
{
    uint8_t buf[5];
    int n = 0;
    if (value >= -128 && value <= 127) {
        buf[0] = vaInt8;
        PutLE(buf + 1, static_cast<int8_t>(value));
        n = 2;
    } else if (value >= -32768 && value <= 32767) {
        buf[0] = vaInt16;
        PutLE(buf + 1, static_cast<int16_t>(value));
        n = 3;
    } else {
        buf[0] = vaInt32;
        PutLE(buf + 1, value);
        n = 5;
    }
    FStream.WriteBuffer(buf, n);
}

void TWriter::WriteInteger(int64_t value)
{
    if (value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max()) {
        WriteInteger(static_cast<int32_t>(value));
        return;
    }
    uint8_t buf[9];
    buf[0] = vaInt64;
    PutLE(buf + 1, value);
    FStream.WriteBuffer(buf, sizeof buf);
}

void TWriter::WriteFloat(double value)
{
    uint8_t buf[11];
    buf[0] = vaExtended;
    const TExtended80 ext = DoubleToExtended80(value);
    std::copy(ext.begin(), ext.end(), buf + 1);
    FStream.WriteBuffer(buf, sizeof buf);
}

void TWriter::WriteString(const QString &value)
{
    const QByteArray utf8 = value.toUtf8();
    const int64_t b = utf8.size();
    const int64_t u = value.size();
    uint8_t head[5];
    if (b < 2 * u) {
        const bool nonAscii = std::any_of(utf8.begin(), utf8.end(), [](char c) { return uint8_t(c) > 0x7F; });
        if (nonAscii || b > 255) {
            head[0] = nonAscii ? vaUTF8String : vaLString;
            PutLE(head + 1, static_cast<uint32_t>(b));
            FStream.WriteBuffer(head, 5);
        } else {
            head[0] = vaString;
            head[1] = static_cast<uint8_t>(b);
            FStream.WriteBuffer(head, 2);
        }
        FStream.WriteBuffer(utf8.constData(), b);
        return;
    }
    head[0] = vaWString;
    PutLE(head + 1, static_cast<uint32_t>(u));
    FStream.WriteBuffer(head, 5);
    QByteArray units(static_cast<qsizetype>(2 * u), Qt::Uninitialized);
    auto *out = reinterpret_cast<uint8_t *>(units.data());
    for (qsizetype i = 0; i < u; ++i)
        PutLE(out + 2 * i, value[i].unicode());
    FStream.WriteBuffer(units);
}

void TWriter::WriteChar(QChar value)
{
    WriteString(QString(value));
}

void TWriter::Write(const void *buffer, int64_t count)
{
    FStream.WriteBuffer(buffer, count);
}

TReader::TReader(TStream &stream, int32_t) : FStream(stream) {}

void TReader::InvalidValue()
{
    throw EReadError(SInvalidPropertyValue());
}

uint8_t TReader::ReadByte()
{
    uint8_t b = 0;
    FStream.ReadBuffer(&b, 1);
    return b;
}

uint32_t TReader::ReadUInt32()
{
    uint8_t buf[4];
    FStream.ReadBuffer(buf, 4);
    return GetLE<uint32_t>(buf);
}

QByteArray TReader::ReadCheckedBytes(int64_t count)
{
    CheckCount(count);
    QByteArray bytes(static_cast<qsizetype>(count), Qt::Uninitialized);
    FStream.ReadBuffer(bytes.data(), count);
    return bytes;
}

void TReader::SkipBytes(int64_t count)
{
    CheckCount(count);
    FStream.Seek(count, soCurrent);
}

void TReader::CheckCount(int64_t count, int64_t minBytesEach) const
{
    if (count < 0 || (minBytesEach > 0 && count > BytesLeft() / minBytesEach))
        throw EReadError(SReadError());
}

TValueType TReader::ReadValue()
{
    return static_cast<TValueType>(ReadByte());
}

TValueType TReader::NextValue()
{
    const TValueType tag = ReadValue();
    FStream.Seek(-1, soCurrent);
    return tag;
}

void TReader::Read(void *buffer, int64_t count)
{
    FStream.ReadBuffer(buffer, count);
}

bool TReader::ReadBoolean()
{
    switch (ReadValue()) {
    case vaFalse:
        return false;
    case vaTrue:
        return true;
    default:
        InvalidValue();
    }
}

int32_t TReader::ReadInteger()
{
    uint8_t buf[4];
    switch (ReadValue()) {
    case vaInt8:
        FStream.ReadBuffer(buf, 1);
        return GetLE<int8_t>(buf);
    case vaInt16:
        FStream.ReadBuffer(buf, 2);
        return GetLE<int16_t>(buf);
    case vaInt32:
        FStream.ReadBuffer(buf, 4);
        return GetLE<int32_t>(buf);
    default:
        InvalidValue();
    }
}

int64_t TReader::ReadInt64()
{
    if (NextValue() != vaInt64)
        return ReadInteger();
    ReadValue();
    uint8_t buf[8];
    FStream.ReadBuffer(buf, 8);
    return GetLE<int64_t>(buf);
}

double TReader::ReadFloat()
{
    switch (NextValue()) {
    case vaInt8:
    case vaInt16:
    case vaInt32:
    case vaInt64:
        return static_cast<double>(ReadInt64());
    default:
        break;
    }
    switch (ReadValue()) {
    case vaExtended: {
        TExtended80 ext;
        FStream.ReadBuffer(ext.data(), ext.size());
        return Extended80ToDouble(ext);
    }
    case vaDouble: {
        uint8_t buf[8];
        FStream.ReadBuffer(buf, 8);
        return std::bit_cast<double>(GetLE<uint64_t>(buf));
    }
    default:
        InvalidValue();
    }
}

double TReader::ReadFiniteFloat(double limit)
{
    const double v = ReadFloat();
    if (!std::isfinite(v) || std::fabs(v) > limit)
        InvalidValue();
    return v;
}

float TReader::ReadSingle(double limit)
{
    return static_cast<float>(ReadFiniteFloat(std::min(limit, double(std::numeric_limits<float>::max()))));
}

QString TReader::ReadString()
{
    switch (ReadValue()) {
    case vaString:
        return DecodeAnsi(ReadCheckedBytes(ReadByte()));
    case vaLString:
        return DecodeAnsi(ReadCheckedBytes(ReadUInt32()));
    case vaUTF8String: {
        // A leading U+FEFF is text like any other: dropping it would change the string on
        // every save.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        return decoder(ReadCheckedBytes(ReadUInt32()));
    }
    case vaWString: {
        const int64_t units = ReadUInt32();
        const QByteArray bytes = ReadCheckedBytes(2 * units);
        QString text(static_cast<qsizetype>(units), Qt::Uninitialized);
        char16_t *out = reinterpret_cast<char16_t *>(text.data());
        const auto *in = reinterpret_cast<const uint8_t *>(bytes.constData());
        for (int64_t i = 0; i < units; ++i)
            out[i] = GetLE<uint16_t>(in + 2 * i);
        return text;
    }
    default:
        InvalidValue();
    }
}

QChar TReader::ReadChar()
{
    const QString text = ReadString();
    if (text.size() > 1)
        InvalidValue();
    return text.isEmpty() ? QChar(0) : text[0];
}

void TReader::SkipValue()
{
    SkipValue(0);
}

void TReader::SkipValue(int depth)
{
    if (depth > MaxSkipDepth)
        InvalidValue();
    switch (ReadValue()) {
    case vaList:
        while (NextValue() != vaNull)
            SkipValue(depth + 1);
        ReadValue();
        break;
    case vaInt8:
        SkipBytes(1);
        break;
    case vaInt16:
        SkipBytes(2);
        break;
    case vaInt32:
    case vaSingle:
        SkipBytes(4);
        break;
    case vaExtended:
        SkipBytes(10);
        break;
    case vaCurrency:
    case vaDate:
    case vaInt64:
    case vaDouble:
        SkipBytes(8);
        break;
    case vaString:
    case vaIdent:
        SkipBytes(ReadByte());
        break;
    case vaBinary:
    case vaLString:
    case vaUTF8String:
        SkipBytes(ReadUInt32());
        break;
    case vaWString:
        SkipBytes(2 * int64_t(ReadUInt32()));
        break;
    case vaSet:
        for (uint8_t n = ReadByte(); n != 0; n = ReadByte())
            SkipBytes(n);
        break;
    case vaCollection:
        SkipCollectionItems(depth + 1);
        break;
    default: // vaNull, vaFalse, vaTrue, vaNil and unknown tags carry nothing
        break;
    }
}

// Each item: an optional integer, a list tag, then name/value properties up to a zero byte.
// The names are short strings without a tag.
void TReader::SkipCollectionItems(int depth)
{
    while (NextValue() != vaNull) {
        const TValueType next = NextValue();
        if (next == vaInt8 || next == vaInt16 || next == vaInt32)
            SkipValue(depth);
        if (ReadValue() != vaList)
            InvalidValue();
        for (uint8_t n = ReadByte(); n != 0; n = ReadByte()) {
            SkipBytes(n);
            SkipValue(depth + 1);
        }
    }
    ReadValue();
}
