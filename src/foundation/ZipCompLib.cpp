#include "ZipCompLib.h"

#include "Exceptions.h"
#include "ZipLowLevel.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

constexpr int64_t kCapacityStep = 8192;
constexpr int64_t kMaxCapacity = std::numeric_limits<int32_t>::max() & ~(kCapacityStep - 1);

[[noreturn]] void RaiseOutOfMemory()
{
    throw EStreamError(QStringLiteral("Expandieren des Speicher-Stream wegen Speichermangel nicht möglich"));
}

int32_t ToInt32(int64_t value)
{
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

void PutInt32(char *at, int32_t value)
{
    const auto u = static_cast<uint32_t>(value);
    for (int i = 0; i < 4; ++i)
        at[i] = static_cast<char>((u >> (8 * i)) & 0xFF);
}

int32_t GetInt32(const char *at)
{
    uint32_t u = 0;
    for (int i = 0; i < 4; ++i)
        u |= uint32_t(static_cast<uint8_t>(at[i])) << (8 * i);
    return static_cast<int32_t>(u);
}

} // namespace

TMemoryZipStream::~TMemoryZipStream()
{
    Clear();
}

void TMemoryZipStream::SetCapacity(int64_t newCapacity)
{
    if (newCapacity > kMaxCapacity)
        RaiseOutOfMemory();
    if (newCapacity > 0)
        newCapacity = (newCapacity + kCapacityStep - 1) & ~(kCapacityStep - 1);
    else
        newCapacity = 0;
    if (newCapacity == FCapacity)
        return;
    if (newCapacity == 0) {
        FMemory.reset();
        FCapacity = 0;
        return;
    }
    auto *grown = static_cast<char *>(std::realloc(FMemory.get(), static_cast<size_t>(newCapacity)));
    if (!grown)
        RaiseOutOfMemory(); // the former block is still ours
    (void)FMemory.release();
    FMemory.reset(grown);
    FCapacity = static_cast<int32_t>(newCapacity);
}

void TMemoryZipStream::ZeroGrowth(int64_t newSize)
{
    std::memset(FMemory.get() + FSize, 0, static_cast<size_t>(newSize - FSize));
    FSize = static_cast<int32_t>(newSize);
}

int64_t TMemoryZipStream::Read(void *buffer, int64_t count)
{
    if (FPosition < 0 || count < 0 || FPosition >= FSize)
        return 0;
    const int64_t n = std::min<int64_t>(count, FSize - FPosition);
    if (n > 0)
        std::memcpy(buffer, FMemory.get() + FPosition, static_cast<size_t>(n));
    FPosition += static_cast<int32_t>(n);
    return n;
}

int64_t TMemoryZipStream::Write(const void *buffer, int64_t count)
{
    if (FPosition < 0 || count < 0)
        return 0;
    const int64_t end = int64_t(FPosition) + count;
    if (end <= 0)
        return 0;
    if (end > FSize) {
        if (end > FCapacity)
            SetCapacity(end);
        ZeroGrowth(end);
    }
    if (count > 0)
        std::memcpy(FMemory.get() + FPosition, buffer, static_cast<size_t>(count));
    FPosition = static_cast<int32_t>(end);
    return count;
}

int64_t TMemoryZipStream::Seek(int64_t offset, TSeekOrigin origin)
{
    switch (origin) {
    case soBeginning:
        FPosition = ToInt32(offset);
        break;
    case soCurrent:
        FPosition = ToInt32(FPosition + offset);
        break;
    case soEnd:
        FPosition = ToInt32(FSize + offset);
        break;
    }
    return FPosition;
}

void TMemoryZipStream::SetSize(int64_t newSize)
{
    if (newSize < 0)
        newSize = 0;
    SetCapacity(newSize);
    if (newSize > FSize)
        ZeroGrowth(newSize);
    FSize = static_cast<int32_t>(newSize);
    if (FPosition > FSize)
        FPosition = FSize;
}

void TMemoryZipStream::Clear()
{
    SetCapacity(0);
    FSize = 0;
    FPosition = 0;
}

void TMemoryZipStream::ReplaceContent(const QByteArray &bytes)
{
    SetSize(bytes.size());
    if (!bytes.isEmpty())
        std::memcpy(FMemory.get(), bytes.constData(), static_cast<size_t>(bytes.size()));
}

void TMemoryZipStream::Compress()
{
    if (FCompressed)
        return;
    const int32_t orgSize = FSize;
    const QByteArray packed = DeflateBuffer(FMemory.get(), FSize);
    ReplaceContent(packed);
    FOrgSize = orgSize;
    FCompSize = static_cast<int32_t>(packed.size());
    FCompressed = true;
}

void TMemoryZipStream::Decompress()
{
    if (!FCompressed)
        return;
    // A head that claims more compressed bytes than the block holds is a truncated stream.
    if (FCompSize < 0)
        CheckInflateResult(Z_DATA_ERROR);
    if (FCompSize > FSize)
        CheckInflateResult(Z_BUF_ERROR);
    const QByteArray plain = InflateBuffer(FMemory.get(), FCompSize, 0);
    if (plain.size() > kMaxCapacity)
        CheckInflateResult(Z_MEM_ERROR);
    ReplaceContent(plain);
    FOrgSize = static_cast<int32_t>(plain.size());
    FCompressed = false;
}

void TMemoryZipStream::SaveToStream(TStream &stream) const
{
    char head[9];
    PutInt32(head, FOrgSize);
    PutInt32(head + 4, FCompSize);
    head[8] = FCompressed ? 1 : 0;
    stream.WriteBuffer(head, sizeof head);
    if (FSize > 0)
        stream.WriteBuffer(FMemory.get(), FSize);
}

void TMemoryZipStream::SaveToFile(const QString &fileName) const
{
    TMemoryStream bytes;
    SaveToStream(bytes);
    bytes.SaveToFile(fileName);
}

void TMemoryZipStream::LoadFromStream(TStream &stream)
{
    stream.SetPosition(0);
    char sizes[8];
    stream.ReadBuffer(sizes, 4);
    stream.ReadBuffer(sizes + 4, 4);
    char compressed = 0;
    stream.ReadBuffer(&compressed, 1);
    const int32_t orgSize = GetInt32(sizes);
    const int32_t compSize = GetInt32(sizes + 4);
    const bool isCompressed = compressed == 1;
    const int32_t dataSize = isCompressed ? compSize : orgSize;
    // Checked before allocating: a damaged head must not claim more than the source holds, and
    // the flag byte is 0 or 1.
    if ((compressed != 0 && compressed != 1) || dataSize < 0 || dataSize > stream.BytesLeft())
        throw EReadError(SReadError());
    SetSize(dataSize);
    stream.ReadBuffer(FMemory.get(), dataSize);
    FOrgSize = orgSize;
    FCompSize = compSize;
    FCompressed = isCompressed;
}

void TMemoryZipStream::LoadFromFile(const QString &fileName)
{
    TFileStream file(fileName, fmOpenRead | fmShareDenyWrite);
    LoadFromStream(file);
}
