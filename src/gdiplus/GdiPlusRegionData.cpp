// Region data: the region as a byte block that recreates it. Layout (little-endian):
// size of the rest, checksum (not checked), version 0xDBC01002, count of child nodes (0),
// then one node: 0x10000003 infinite, 0x10000002 empty, or 0x10000001 followed by the
// byte length of a path record and the path record (version, point count, flags 0, the
// points as float pairs, the type bytes, padding to four bytes). The path holds the
// area as non-overlapping contours filled alternately.

#include "GdiPlusLifetime.h"
#include "GdiPlusPathImpl.h"

#include <QByteArray>
#include <QtEndian>

#include <cstring>
#include <new>

namespace {

constexpr uint32_t Version = 0xDBC01002u;
constexpr uint32_t NodePath = 0x10000001u;
constexpr uint32_t NodeEmpty = 0x10000002u;
constexpr uint32_t NodeInfinite = 0x10000003u;

void Put32(QByteArray &bytes, uint32_t value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

void PutFloat(QByteArray &bytes, float value)
{
    uint32_t raw;
    std::memcpy(&raw, &value, 4);
    Put32(bytes, raw);
}

QByteArray Encode(const GpRegion &region)
{
    QByteArray body;
    Put32(body, Version);
    Put32(body, 0);
    const QPainterPath area = region.infinite ? QPainterPath() : region.area.simplified();
    if (region.infinite) {
        Put32(body, NodeInfinite);
    } else if (area.isEmpty()) {
        Put32(body, NodeEmpty);
    } else {
        GpPath path;
        gdip::AppendQPainterPath(path, area);
        QByteArray record;
        Put32(record, Version);
        Put32(record, static_cast<uint32_t>(path.points.size()));
        Put32(record, 0);
        for (const GpPointF &p : path.points) {
            PutFloat(record, p.X);
            PutFloat(record, p.Y);
        }
        record.append(reinterpret_cast<const char *>(path.types.data()), qsizetype(path.types.size()));
        while (record.size() % 4 != 0)
            record.append('\0');
        Put32(body, NodePath);
        Put32(body, static_cast<uint32_t>(record.size()));
        body.append(record);
    }
    QByteArray result;
    Put32(result, static_cast<uint32_t>(body.size() + 4));
    Put32(result, 0);
    result.append(body);
    return result;
}

class Reader
{
public:
    Reader(const BYTE *data, size_t size) : m_data(data), m_size(size) {}
    bool Get32(uint32_t &value)
    {
        if (m_size - m_pos < 4)
            return false;
        value = qFromLittleEndian<uint32_t>(m_data + m_pos);
        m_pos += 4;
        return true;
    }
    bool GetBytes(size_t count, const BYTE *&bytes)
    {
        if (m_size - m_pos < count)
            return false;
        bytes = m_data + m_pos;
        m_pos += count;
        return true;
    }

private:
    const BYTE *m_data;
    size_t m_size;
    size_t m_pos = 0;
};

bool Decode(const BYTE *data, size_t size, GpRegion &region)
{
    Reader reader(data, size);
    uint32_t length = 0, checksum = 0, version = 0, children = 0, node = 0;
    if (!reader.Get32(length) || !reader.Get32(checksum) || !reader.Get32(version) ||
        !reader.Get32(children) || !reader.Get32(node) ||
        (version & 0xFFFFF000u) != (Version & 0xFFFFF000u) || children != 0)
        return false;
    if (node == NodeInfinite || node == NodeEmpty) {
        region.infinite = node == NodeInfinite;
        region.area = QPainterPath();
        return true;
    }
    uint32_t recordSize = 0, pathVersion = 0, count = 0, flags = 0;
    if (node != NodePath || !reader.Get32(recordSize) || !reader.Get32(pathVersion) || !reader.Get32(count) ||
        !reader.Get32(flags) || flags != 0 || count > (recordSize / 9u))
        return false;
    GpPath path;
    path.points.resize(count);
    for (GpPointF &p : path.points) {
        uint32_t x = 0, y = 0;
        if (!reader.Get32(x) || !reader.Get32(y))
            return false;
        std::memcpy(&p.X, &x, 4);
        std::memcpy(&p.Y, &y, 4);
    }
    const BYTE *types = nullptr;
    if (!reader.GetBytes(count, types))
        return false;
    path.types.assign(types, types + count);
    region.infinite = false;
    region.area = gdip::ToQPainterPath(path);
    return true;
}

} // namespace

extern "C" {

Status GdipGetRegionDataSize(GpRegion *region, UINT *bufferSize)
{
    if (!region || !bufferSize)
        return InvalidParameter;
    *bufferSize = static_cast<UINT>(Encode(*region).size());
    return Ok;
}

Status GdipGetRegionData(GpRegion *region, BYTE *buffer, UINT bufferSize, UINT *sizeFilled)
{
    if (!region || !buffer || bufferSize == 0)
        return InvalidParameter;
    const QByteArray bytes = Encode(*region);
    if (bufferSize < UINT(bytes.size()))
        return InsufficientBuffer;
    std::memcpy(buffer, bytes.constData(), size_t(bytes.size()));
    if (sizeFilled)
        *sizeFilled = static_cast<UINT>(bytes.size());
    return Ok;
}

Status GdipCreateRegionRgnData(const BYTE *regionData, INT size, GpRegion **region)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!regionData || size <= 0 || !region)
        return InvalidParameter;
    *region = nullptr;
    auto *result = new (std::nothrow) GpRegion;
    if (!result)
        return OutOfMemory;
    if (!Decode(regionData, size_t(size), *result)) {
        delete result;
        return InvalidParameter;
    }
    *region = result;
    return Ok;
}
}
