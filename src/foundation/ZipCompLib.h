#pragma once

#include "Stream.h"

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <memory>

// A growable memory stream that compresses and decompresses its own content in place. Stored
// form: OrgSize (int32 LE), CompSize (int32 LE), Compressed (1 byte), then the bytes in use.
class TMemoryZipStream : public TStream
{
public:
    TMemoryZipStream() = default;
    ~TMemoryZipStream() override;

    int64_t Read(void *buffer, int64_t count) override;
    int64_t Write(const void *buffer, int64_t count) override;
    int64_t Seek(int64_t offset, TSeekOrigin origin) override;
    int64_t Size() const override { return FSize; }
    void SetSize(int64_t newSize) override;
    int64_t Position() const override { return FPosition; }

    char *Memory() const { return FMemory.get(); }
    int32_t Capacity() const { return FCapacity; }
    int32_t OrgSize() const { return FOrgSize; }
    void SetOrgSize(int32_t value) { FOrgSize = value; }
    int32_t CompSize() const { return FCompSize; }
    void SetCompSize(int32_t value) { FCompSize = value; }
    bool Compressed() const { return FCompressed; }
    void SetCompressed(bool value) { FCompressed = value; }

    void Clear();
    void Compress();
    // Raises EDecompressionError when the block is damaged; the stream then keeps its content.
    void Decompress();

    // Reads from the start of stream, whatever its position; EReadError when it ends early or
    // its flag byte is neither 0 nor 1.
    void LoadFromStream(TStream &stream);
    void LoadFromFile(const QString &fileName);
    void SaveToStream(TStream &stream) const;
    // Writes beside fileName and renames, so a failed save never leaves half a file.
    void SaveToFile(const QString &fileName) const;

private:
    struct FreeDeleter
    {
        void operator()(char *p) const { std::free(p); }
    };

    void SetCapacity(int64_t newCapacity);
    // Grows the size within the capacity; the new bytes (a gap left by seeking past the end,
    // or stale content of an earlier, larger size) read as zeros.
    void ZeroGrowth(int64_t newSize);
    // Replaces the content with bytes, keeping the position unless it lies beyond the end.
    void ReplaceContent(const QByteArray &bytes);

    std::unique_ptr<char, FreeDeleter> FMemory;
    int32_t FSize = 0;
    int32_t FOrgSize = 0;
    int32_t FCompSize = 0;
    int32_t FPosition = 0;
    int32_t FCapacity = 0;
    bool FCompressed = false;
};
