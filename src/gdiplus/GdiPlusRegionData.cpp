// Region data: the region as a byte block that recreates it. Layout (little-endian):
// size of what follows this field and the next, checksum (written 0, not checked), then
// the EMF+ region object: version 0xDBC01002, the count of nodes after the first, and the
// tree the region was built by in pre-order. Each node is its type, then for a combine
// node its left and right node, for a rectangle four floats (x, y, width, height), for a
// path the byte length of an EMF+ path object and the object; empty and infinite nodes
// have nothing more.
//
// A path object is its version, point count, flags, the points, one type byte per point
// and padding to four bytes. Written paths hold 16-bit points (flag 0x4000) when every
// point is a whole number that fits, else float points. Read paths may hold either,
// points relative to the one before (flag 0x0800) and run-length coded types (flag
// 0x1000). EMF+ paths carry no fill mode and are filled alternately, so a winding-filled
// path is written as its area in non-overlapping contours, which fill the same either way.

#include "GdiPlusLifetime.h"
#include "GdiPlusPathImpl.h"

#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace {

constexpr uint32_t Version = 0xDBC01002u;
constexpr uint32_t VersionMask =
    0xFFFFF000u; // the metafile signature; the low bits name the graphics version

constexpr uint32_t PointsInt16 = 0x4000u;
constexpr uint32_t TypesRunLength = 0x1000u;
constexpr uint32_t PointsRelative = 0x0800u;

// Trees from outside are evaluated recursively and every combine costs a boolean of the
// areas below it: deeper or larger trees are refused as malformed.
constexpr int MaxDepth = 1024;
constexpr uint32_t MaxNodes = 4096;

void Put32(QByteArray &bytes, uint32_t value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    bytes.append(raw, 4);
}

void Put16(QByteArray &bytes, uint16_t value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    bytes.append(raw, 2);
}

bool FitsInt16(REAL v)
{
    return v >= -32768.0f && v <= 32767.0f && v == std::trunc(v);
}

void PutFloat(QByteArray &bytes, float value)
{
    uint32_t raw;
    std::memcpy(&raw, &value, 4);
    Put32(bytes, raw);
}

QByteArray PathObject(const GpPath &source)
{
    GpPath simplified;
    const GpPath *path = &source;
    if (source.fillMode == FillModeWinding) {
        gdip::AppendQPainterPath(simplified, gdip::ToQPainterPath(source).simplified());
        path = &simplified;
    }
    // Whole numbers that fit take 16 bits each, as GDI+ writes them.
    const bool compact = std::all_of(path->points.begin(), path->points.end(), [](const GpPointF &p) {
        return FitsInt16(p.X) && FitsInt16(p.Y);
    });
    QByteArray record;
    Put32(record, Version);
    Put32(record, static_cast<uint32_t>(path->points.size()));
    Put32(record, compact ? PointsInt16 : 0u);
    for (const GpPointF &p : path->points) {
        if (compact) {
            Put16(record, uint16_t(int16_t(p.X)));
            Put16(record, uint16_t(int16_t(p.Y)));
        } else {
            PutFloat(record, p.X);
            PutFloat(record, p.Y);
        }
    }
    record.append(reinterpret_cast<const char *>(path->types.data()), qsizetype(path->types.size()));
    while (record.size() % 4 != 0)
        record.append('\0');
    return record;
}

class Reader
{
public:
    Reader(const BYTE *data, size_t size) : m_data(data), m_size(size) {}
    size_t Remaining() const { return m_size - m_pos; }
    bool Get8(uint8_t &value)
    {
        if (m_size - m_pos < 1)
            return false;
        value = m_data[m_pos++];
        return true;
    }
    bool Get16(uint16_t &value)
    {
        if (m_size - m_pos < 2)
            return false;
        value = qFromLittleEndian<uint16_t>(m_data + m_pos);
        m_pos += 2;
        return true;
    }
    bool Get32(uint32_t &value)
    {
        if (m_size - m_pos < 4)
            return false;
        value = qFromLittleEndian<uint32_t>(m_data + m_pos);
        m_pos += 4;
        return true;
    }
    bool GetFloat(REAL &value)
    {
        uint32_t raw = 0;
        if (!Get32(raw))
            return false;
        std::memcpy(&value, &raw, 4);
        return std::isfinite(value);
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

// A coordinate of a relative point: 7 bits signed in one byte whose top bit is clear, or
// 15 bits signed in two bytes, high byte first, whose top bit is set.
bool GetRelative(Reader &reader, REAL &delta)
{
    uint8_t first = 0;
    if (!reader.Get8(first))
        return false;
    if (!(first & 0x80)) {
        delta = REAL(int(first & 0x7F) - ((first & 0x40) ? 0x80 : 0));
        return true;
    }
    uint8_t second = 0;
    if (!reader.Get8(second))
        return false;
    const int value = (int(first & 0x7F) << 8) | second;
    delta = REAL(value - ((value & 0x4000) ? 0x8000 : 0));
    return true;
}

bool GetPoints(Reader &reader, uint32_t flags, GpPath &path)
{
    GpPointF last{0, 0};
    for (GpPointF &p : path.points) {
        if (flags & PointsRelative) {
            REAL dx = 0, dy = 0;
            if (!GetRelative(reader, dx) || !GetRelative(reader, dy))
                return false;
            p = GpPointF{last.X + dx, last.Y + dy};
            last = p;
        } else if (flags & PointsInt16) {
            uint16_t x = 0, y = 0;
            if (!reader.Get16(x) || !reader.Get16(y))
                return false;
            p = GpPointF{REAL(int16_t(x)), REAL(int16_t(y))};
        } else if (!reader.GetFloat(p.X) || !reader.GetFloat(p.Y)) {
            return false;
        }
    }
    return true;
}

// Run-length coded types: pairs of the type byte and a byte holding the run count in its
// low six bits (the top bit marks Bézier runs, which the type already says).
bool GetTypes(Reader &reader, uint32_t flags, GpPath &path)
{
    const size_t count = path.points.size();
    if (!(flags & TypesRunLength)) {
        const BYTE *types = nullptr;
        if (!reader.GetBytes(count, types))
            return false;
        path.types.assign(types, types + count);
        return true;
    }
    path.types.reserve(count);
    while (path.types.size() < count) {
        uint8_t type = 0, run = 0;
        if (!reader.Get8(type) || !reader.Get8(run))
            return false;
        const size_t length = run & 0x3F;
        if (length == 0 || length > count - path.types.size())
            return false;
        path.types.insert(path.types.end(), length, type);
    }
    return true;
}

bool ReadPath(const BYTE *data, size_t size, GpPath &path)
{
    Reader reader(data, size);
    uint32_t version = 0, count = 0, flags = 0;
    if (!reader.Get32(version) || !reader.Get32(count) || !reader.Get32(flags) ||
        (version & VersionMask) != (Version & VersionMask))
        return false;
    // Every point takes at least two bytes (a relative point of two small steps).
    if (count > reader.Remaining() / 2)
        return false;
    path.points.resize(count);
    path.fillMode = FillModeAlternate;
    return GetPoints(reader, flags, path) && GetTypes(reader, flags, path);
}

class TreeReader
{
public:
    explicit TreeReader(Reader &reader) : m_reader(reader) {}
    uint32_t NodesRead() const { return m_nodes; }

    GpRegionTree Node(int depth)
    {
        uint32_t type = 0;
        if (depth > MaxDepth || ++m_nodes > MaxNodes || !m_reader.Get32(type))
            return nullptr;
        auto node = std::make_shared<GpRegionNode>();
        node->type = GpRegionNode::Type(type);
        switch (type) {
        case GpRegionNode::And:
        case GpRegionNode::Or:
        case GpRegionNode::Xor:
        case GpRegionNode::Exclude:
        case GpRegionNode::Complement:
            node->left = Node(depth + 1);
            if (!node->left)
                return nullptr;
            node->right = Node(depth + 1);
            if (!node->right)
                return nullptr;
            return node;
        case GpRegionNode::Rect: {
            GpRectF &r = node->rect;
            if (!m_reader.GetFloat(r.X) || !m_reader.GetFloat(r.Y) || !m_reader.GetFloat(r.Width) ||
                !m_reader.GetFloat(r.Height))
                return nullptr;
            return node;
        }
        case GpRegionNode::Path: {
            uint32_t length = 0;
            const BYTE *bytes = nullptr;
            if (!m_reader.Get32(length) || length > m_reader.Remaining() ||
                !m_reader.GetBytes(length, bytes) || !ReadPath(bytes, length, node->path))
                return nullptr;
            return node;
        }
        case GpRegionNode::Empty:
        case GpRegionNode::Infinite:
            return node;
        default:
            return nullptr;
        }
    }

private:
    Reader &m_reader;
    uint32_t m_nodes = 0;
};

QByteArray RegionData(const GpRegion &region)
{
    const QByteArray object = gdip::WriteRegionObject(region);
    QByteArray result;
    // GDI+ counts the size without itself and the checksum.
    Put32(result, static_cast<uint32_t>(object.size()));
    Put32(result, 0);
    result.append(object);
    return result;
}

} // namespace

namespace gdip {

QByteArray WriteRegionObject(const GpRegion &region)
{
    QByteArray nodes;
    uint32_t count = 0;
    // Pre-order without recursion: regions combined many times are deep trees.
    const GpRegionTree tree = RegionTree(region);
    std::vector<const GpRegionNode *> pending{tree.get()};
    while (!pending.empty()) {
        const GpRegionNode &node = *pending.back();
        pending.pop_back();
        ++count;
        Put32(nodes, node.type);
        switch (node.type) {
        case GpRegionNode::Rect:
            PutFloat(nodes, node.rect.X);
            PutFloat(nodes, node.rect.Y);
            PutFloat(nodes, node.rect.Width);
            PutFloat(nodes, node.rect.Height);
            break;
        case GpRegionNode::Path: {
            const QByteArray path = PathObject(node.path);
            Put32(nodes, static_cast<uint32_t>(path.size()));
            nodes.append(path);
            break;
        }
        case GpRegionNode::Empty:
        case GpRegionNode::Infinite:
            break;
        default:
            pending.push_back(node.right.get());
            pending.push_back(node.left.get());
            break;
        }
    }
    QByteArray object;
    Put32(object, Version);
    Put32(object, count - 1);
    object.append(nodes);
    return object;
}

bool ReadRegionObject(const BYTE *data, size_t size, GpRegion &region)
{
    Reader reader(data, size);
    uint32_t version = 0, children = 0;
    if (!reader.Get32(version) || !reader.Get32(children) ||
        (version & VersionMask) != (Version & VersionMask) || children >= MaxNodes)
        return false;
    TreeReader nodes(reader);
    const GpRegionTree tree = nodes.Node(0);
    if (!tree || nodes.NodesRead() != children + 1)
        return false;
    region = RegionFromTree(tree);
    return true;
}

} // namespace gdip

extern "C" {

Status GdipGetRegionDataSize(GpRegion *region, UINT *bufferSize)
{
    if (!region || !bufferSize)
        return InvalidParameter;
    *bufferSize = static_cast<UINT>(RegionData(*region).size());
    return Ok;
}

Status GdipGetRegionData(GpRegion *region, BYTE *buffer, UINT bufferSize, UINT *sizeFilled)
{
    if (!region || !buffer || bufferSize == 0)
        return InvalidParameter;
    const QByteArray bytes = RegionData(*region);
    if (bufferSize < UINT(bytes.size())) {
        if (sizeFilled)
            *sizeFilled = static_cast<UINT>(bytes.size());
        return InsufficientBuffer;
    }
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
    constexpr size_t Header = 8; // size and checksum
    if (size_t(size) < Header)
        return InvalidParameter;
    auto result = std::unique_ptr<GpRegion>(new (std::nothrow) GpRegion);
    if (!result)
        return OutOfMemory;
    if (!gdip::ReadRegionObject(regionData + Header, size_t(size) - Header, *result))
        return InvalidParameter;
    *region = result.release();
    return Ok;
}
}
