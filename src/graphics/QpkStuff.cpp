/*
 * Converts between a bitmap in memory and a compressed, scrambled picture file. SaveToStream
 * writes the bitmap as BMP, deflates it, puts the text and sizes in a header block and XORs both
 * parts; LoadFromStream XORs them back, inflates and decodes. One keystream state runs through the
 * header block and on into the data, so both must be processed whole and in that order. The two
 * generators share Seed and Step and differ only in their TGenerator parameters; loading chooses
 * by the file's version, saving uses the second. InitQpkStuff makes the format available to
 * LoadPictureFile.
 */
#include "QpkStuff.h"

#include "Exceptions.h"
#include "GdiPStuff.h"
#include "PictureFiles.h"
#include "Stream.h"
#include "ZipLowLevel.h"

#include <QByteArray>

#include <array>
#include <cstring>

namespace {

// base^(2^-(i+1)) in fixed point with 61 fraction bits, i = 0 .. 31.
constexpr std::array<uint64_t, 32> PowersOf7 = {
    0x54a9fea74be3a6deull, 0x340cea4a1dd3e4f0ull, 0x28cfdb4304f58b31ull, 0x24236c774032dba5ull,
    0x22019c6a9529ddf8ull, 0x20fce6d823d65b66ull, 0x207d7d5d677d86c9ull, 0x203e81a2824d932aull,
    0x201f319d0a8e95f1ull, 0x200f950350c5fde4ull, 0x2007c98f164e19daull, 0x2003e48aee01af63ull,
    0x2001f23650a362aaull, 0x2000f9175ed7cecdull, 0x20007c8abd111e03ull, 0x20003e4521f2528full,
    0x20001f2281d3a8e7ull, 0x20000f913d207633ull, 0x200007c89d9de3c4ull, 0x200003e44e925c14ull,
    0x200001f2273a0898ull, 0x200000f913993aefull, 0x2000007c89cbab21ull, 0x2000003e44e598faull,
    0x2000001f2272bd58ull, 0x2000000f91395ae3ull, 0x20000007c89cac7full, 0x20000003e44e5603ull,
    0x20000001f2272af2ull, 0x20000000f9139575ull, 0x200000007c89cabaull, 0x200000003e44e55dull};
constexpr std::array<uint64_t, 32> PowersOf3 = {
    0x376cf5d0b09954e7ull, 0x2a1d473f97e2ccbfull, 0x24b5e26aaa51c9deull, 0x224640176b0ee733ull,
    0x211e20d62a92035dull, 0x208dd614fcb32b67ull, 0x20469d2143cdfd25ull, 0x20233b2bb366164full,
    0x201198bf47863c6aull, 0x2008cb2a543d6c75ull, 0x20046547e0db6c5full, 0x200232909f707f39ull,
    0x200119437ba362c2ull, 0x20008ca088d1c81eull, 0x2000464ff729937aull, 0x20002327e8450acfull,
    0x20001193ef4e9853ull, 0x200008c9f6725139ull, 0x20000464faebe9ebull, 0x200002327d62a54bull,
    0x200001193eac7ebbull, 0x2000008c9f550a63ull, 0x200000464faa37f3ull, 0x2000002327d508aaull,
    0x2000001193ea7f81ull, 0x20000008c9f53e8bull, 0x2000000464fa9ef8ull, 0x20000002327d4f69ull,
    0x20000001193ea7b0ull, 0x200000008c9f53d7ull, 0x20000000464fa9ebull, 0x200000002327d4f5ull};

using u128 = unsigned __int128;
// The three bits left for the whole part hold values below 8, which is enough because a fractional
// power stays below its base, 7 or 3.
constexpr int FracBits = 61;
constexpr uint64_t One = uint64_t(1) << FracBits;

struct TGenerator
{
    uint32_t Divisor;
    uint64_t Base;
    const std::array<uint64_t, 32> *Powers;
    uint64_t OffsetQ32; // the exponent's offset, 32 fraction bits
    uint64_t Scale;     // key byte = low byte of trunc(state × Scale)
    uint64_t Decimals;  // 0: no rounding; else the power is rounded to 1 / Decimals
};

// The offsets are 5.5 here and 8.25 in the second generator: the upper 32 bits hold the whole
// part, and 0x80000000 and 0x40000000 stand for a half and a quarter.
constexpr TGenerator GeneratorV1{65537, 7, &PowersOf7, (uint64_t(5) << 32) | 0x80000000u, 99991, 0};
constexpr TGenerator GeneratorV2{65521, 3, &PowersOf3, (uint64_t(8) << 32) | 0x40000000u, 100003, 1000000};

// Only the low 16 bits of L count, taken as a fraction of Divisor. In version 1, L = 1 gives 2^32
// / 65537 = 65535 after truncation, and L = 65536 gives 0, the same as L = 0.
uint64_t Seed(const TGenerator &G, int32_t L)
{
    const uint64_t low = static_cast<uint32_t>(L) & 0xFFFFu;
    return (low << 32) / G.Divisor;
}

// The fraction of Base^(State + Offset), as the next state (32 fraction bits).
uint8_t Step(const TGenerator &G, uint64_t &State)
{
    const uint64_t exponent = State + G.OffsetQ32;
    const uint32_t whole = static_cast<uint32_t>(exponent >> 32);
    const uint32_t frac = static_cast<uint32_t>(exponent);
    // Bit i from the top of the fraction is worth 2^-(i+1), the exponent of table entry i, so
    // multiplying the entries of the set bits gives Base^frac. The 128-bit product keeps the bits
    // that the shift then drops.
    uint64_t power = One;
    for (int i = 0; i < 32; ++i)
        if (frac & (0x80000000u >> i))
            power = static_cast<uint64_t>((u128(power) * (*G.Powers)[i]) >> FracBits);
    u128 full = power;
    for (uint32_t i = 0; i < whole; ++i)
        full *= G.Base;
    if (G.Decimals) {
        // Rounds to the nearest 1 / Decimals by adding a half before the shift. The remainder is
        // the fraction in those units, turned back into 32 fraction bits.
        const u128 units = (full * G.Decimals + (u128(1) << (FracBits - 1))) >> FracBits;
        State = static_cast<uint64_t>(((units % G.Decimals) << 32) / G.Decimals);
    } else {
        State = static_cast<uint64_t>((full & (One - 1)) >> (FracBits - 32));
    }
    // In version 1, state 0 gives 7^5.5 = 44467.14228..., so the next state is 0.14228...; times
    // 99991 that is 14227 when truncated, whose low byte, 147, is the key byte.
    return static_cast<uint8_t>((State * G.Scale) >> 32);
}

QString VersionMessage(int Version)
{
    return QStringLiteral("Eine QPK-Datei der Version %1 kann nicht gelesen werden!").arg(Version);
}

QString DamagedMessage()
{
    return QStringLiteral("Die QPK-Datei ist beschädigt.");
}

// Builds the value from the highest byte down, so the bytes 01 02 give 0x0201 whatever the
// machine's own byte order.
template <class T> T ReadLE(TStream &Stream)
{
    uint8_t buf[sizeof(T)];
    Stream.ReadBuffer(buf, sizeof buf);
    std::make_unsigned_t<T> v = 0;
    for (int i = int(sizeof(T)) - 1; i >= 0; --i)
        v = static_cast<std::make_unsigned_t<T>>((v << 8) | buf[i]);
    return static_cast<T>(v);
}

template <class T> void PutLE(QByteArray &Out, T Value)
{
    auto v = static_cast<std::make_unsigned_t<T>>(Value);
    for (size_t i = 0; i < sizeof(T); ++i)
        Out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Checks the bound before reading and moves Pos past the value, so calls in a row walk through the
// block and one that would run over its end raises EReadError.
template <class T> T TakeLE(const QByteArray &Block, int64_t &Pos)
{
    if (Pos + int64_t(sizeof(T)) > Block.size())
        throw EReadError(DamagedMessage());
    std::make_unsigned_t<T> v = 0;
    for (int i = int(sizeof(T)) - 1; i >= 0; --i)
        v = static_cast<std::make_unsigned_t<T>>((v << 8) | uint8_t(Block.at(qsizetype(Pos + i))));
    Pos += sizeof(T);
    return static_cast<T>(v);
}

QByteArray ReadBytes(TStream &Stream, int64_t Count)
{
    // Checked before allocating, so a damaged size field, negative or beyond the end of the
    // stream, raises the error instead of asking for that much memory.
    if (Count < 0 || Count > Stream.BytesLeft())
        throw EReadError(DamagedMessage());
    QByteArray bytes(Count, Qt::Uninitialized);
    Stream.ReadBuffer(bytes.data(), Count);
    return bytes;
}

} // namespace

uint64_t SeedKeystreamV1(int32_t L)
{
    return Seed(GeneratorV1, L);
}

uint64_t SeedKeystreamV2(int32_t L)
{
    return Seed(GeneratorV2, L);
}

uint8_t NextKeyByteV1(uint64_t &State)
{
    return Step(GeneratorV1, State);
}

uint8_t NextKeyByteV2(uint64_t &State)
{
    return Step(GeneratorV2, State);
}

// XOR undoes itself, so the same call scrambles and descrambles. State is left where the last byte
// put it, ready for the next buffer. Any version but 1 gets the second generator, so callers check
// the version first.
void XorKeystream(uint8_t Version, uint64_t &State, char *Buffer, int64_t Count)
{
    const TGenerator &g = Version == 1 ? GeneratorV1 : GeneratorV2;
    for (int64_t i = 0; i < Count; ++i)
        Buffer[i] = static_cast<char>(static_cast<uint8_t>(Buffer[i]) ^ Step(g, State));
}

TQPKImage::TQPKImage() : FCopyright(QStringLiteral("Copyright Q+S Zovan")) {}

void TQPKImage::Assign(TGPBitmap *Source)
{
    // A null source drops the picture, after which SaveToStream raises EWriteError.
    FBitmap = Source ? std::make_unique<TGPBitmap>(Source) : nullptr;
}

void TQPKImage::LoadFromStream(TStream &Stream)
{
    const uint8_t version = ReadLE<uint8_t>(Stream);
    if (version < 1 || version > QpkCurrentVersion)
        throw EStreamError(VersionMessage(version));
    const int32_t l = ReadLE<int32_t>(Stream);
    ReadLE<uint16_t>(Stream);
    ReadBytes(Stream, ReadLE<uint16_t>(Stream));
    QByteArray header = ReadBytes(Stream, ReadLE<uint16_t>(Stream));

    uint64_t state = version == 1 ? SeedKeystreamV1(l) : SeedKeystreamV2(l);
    XorKeystream(version, state, header.data(), header.size());
    int64_t pos = 0;
    const uint16_t k = TakeLE<uint16_t>(header, pos);
    if (pos + k > header.size())
        throw EReadError(DamagedMessage());
    const QByteArray text = header.mid(pos, k);
    pos += k;
    // The right side is evaluated first, so Pos already includes the two length bytes when the
    // skipped count is added. A count beyond the block is caught by the next TakeLE.
    pos += TakeLE<uint16_t>(header, pos);
    const int32_t c = TakeLE<int32_t>(header, pos);

    QByteArray data = ReadBytes(Stream, c);
    XorKeystream(version, state, data.data(), data.size());
    const QByteArray bmp = InflateBuffer(data.constData(), static_cast<int32_t>(data.size()), 0);
    TMemoryStream bmpStream;
    bmpStream.WriteBuffer(bmp);
    // Writing left the position at the end; decoding has to start at the first byte.
    bmpStream.SetPosition(0);
    auto bitmap = GpBitmapFromStream(bmpStream);
    if (!bitmap || bitmap->GetLastStatus() != Ok || bitmap->GetWidth() == 0)
        throw EReadError(DamagedMessage());

    // Members change only from here on, after the checks have passed, so a damaged file leaves the
    // object's old contents in place.
    FBitmap = std::move(bitmap);
    FVersion = version;
    // Two bytes make one UTF-16 unit and an odd last byte is dropped: 19 stored bytes give 9
    // characters.
    FCopyright = QString::fromUtf16(reinterpret_cast<const char16_t *>(text.constData()), text.size() / 2);
}

void TQPKImage::SaveToStream(TStream &Stream)
{
    TMemoryStream bmp;
    if (!FBitmap || SaveBitmapAsBmp(FBitmap.get(), bmp) != Ok)
        throw EWriteError(QStringLiteral("Das Bild kann nicht als QPK-Datei gespeichert werden."));
    QByteArray data = DeflateBuffer(bmp.Memory(), static_cast<int32_t>(bmp.Size()));

    // Only the first k bytes of the text's UTF-16 form are stored (k = its length in characters),
    // as the format always did; the header block's size must fit its 16-bit field.
    const int32_t k = std::min<int32_t>(static_cast<int32_t>(FCopyright.size()), 0xFFFF - 8);
    // The fixed fields take 2 + 2 + 4 = 8 bytes, so with k at most 65527 the block never exceeds
    // 65535.
    QByteArray header;
    PutLE<uint16_t>(header, static_cast<uint16_t>(k));
    header.append(reinterpret_cast<const char *>(FCopyright.utf16()), k);
    PutLE<uint16_t>(header, 0);
    PutLE<int32_t>(header, static_cast<int32_t>(data.size()));

    // Saving always moves the object to the newest version, even when it was loaded from an older
    // file.
    FVersion = QpkCurrentVersion;
    const int32_t l = static_cast<int32_t>(header.size() + data.size());
    // Seeded from the same L that is written below, as the loader can only rebuild the keystream
    // from that field.
    uint64_t state = SeedKeystreamV2(l);
    XorKeystream(FVersion, state, header.data(), header.size());
    XorKeystream(FVersion, state, data.data(), data.size());

    QByteArray out;
    PutLE<uint8_t>(out, FVersion);
    PutLE<int32_t>(out, l);
    PutLE<uint16_t>(out, 0);
    PutLE<uint16_t>(out, 0);
    PutLE<uint16_t>(out, static_cast<uint16_t>(header.size()));
    out.append(header);
    out.append(data);
    Stream.WriteBuffer(out);
}

void TQPKImage::LoadFromFile(const QString &FileName)
{
    TFileStream stream(FileName, fmOpenRead);
    LoadFromStream(stream);
}

void TQPKImage::SaveToFile(const QString &FileName)
{
    // The file is built in memory first, so a bitmap that cannot be encoded raises its error
    // before the target is touched.
    TMemoryStream stream;
    SaveToStream(stream);
    stream.SaveToFile(FileName);
}

void InitQpkStuff()
{
    // The reader makes a new TQPKImage for each call, so loads on several threads share no image
    // object.
    RegisterPictureFileFormat(QStringLiteral("QPK"), QStringLiteral("Zovan's Grafik Format"),
                              PictureFileReaderOf<TQPKImage>());
}

void DoneQpkStuff()
{
    UnregisterPictureFileFormat(QStringLiteral("QPK"));
}
