#include "BinaryBlock.h"

#include "Exceptions.h"

#include <limits>

void WriteBinaryBlock(TWriter &writer, const TStreamProc &writeData)
{
    TMemoryStream data;
    writeData(data);
    WriteBinaryBlock(writer, data);
}

bool ReadBinaryBlock(TReader &reader, const TStreamProc &readData)
{
    TMemoryStream data;
    if (!ReadBinaryBlock(reader, data))
        return false;
    readData(data);
    return true;
}

void WriteBinaryBlock(TWriter &writer, const TMemoryStream &data)
{
    // The size field holds a signed 32-bit value.
    if (data.Size() > std::numeric_limits<int32_t>::max())
        throw EWriteError(SWriteError());
    const auto size = static_cast<uint32_t>(data.Size());
    const uint8_t head[5] = {vaBinary, uint8_t(size), uint8_t(size >> 8), uint8_t(size >> 16),
                             uint8_t(size >> 24)};
    writer.Write(head, sizeof head);
    writer.Write(data.Memory(), data.Size());
}

bool ReadBinaryBlock(TReader &reader, TMemoryStream &data)
{
    uint8_t tag = 0;
    reader.Read(&tag, 1);
    if (tag != vaBinary)
        return false;
    uint8_t sizeBytes[4];
    reader.Read(sizeBytes, 4);
    const int64_t size = int64_t(sizeBytes[0]) | int64_t(sizeBytes[1]) << 8 | int64_t(sizeBytes[2]) << 16 |
                         int64_t(sizeBytes[3]) << 24;
    reader.CheckCount(size);
    data.Clear();
    data.SetSize(size);
    reader.Read(data.Memory(), size);
    data.SetPosition(0);
    return true;
}
