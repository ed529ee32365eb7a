#pragma once

// ZIP archives built byte by byte for tests: local headers, data, central directory and its end
// record, each field little-endian as the format lays them down. Every header value can be set
// wrong on purpose.

#include <QByteArray>
#include <QString>

#include <zlib.h>

#include <cstdint>
#include <optional>
#include <vector>

struct TZipTestEntry
{
    QByteArray Name;
    QByteArray Data;      // the unpacked bytes
    bool Deflate = false; // method 8, else stored (0)
    // Stored instead of the true values (in both headers).
    std::optional<uint32_t> Crc;
    std::optional<uint32_t> Size;
    uint16_t Flags = 0;    // bit 0: encrypted, bit 11: UTF-8 name
    uint16_t MadeBy = 20;  // system in the high byte: 3 is Unix
    uint32_t External = 0; // external attributes; for Unix the file mode in the high half
    QByteArray Packed;     // set by Build: the bytes as stored
};

inline void ZipPut16(QByteArray &Out, uint32_t Value)
{
    Out.append(char(Value & 0xFF)).append(char((Value >> 8) & 0xFF));
}

inline void ZipPut32(QByteArray &Out, uint32_t Value)
{
    ZipPut16(Out, Value & 0xFFFF);
    ZipPut16(Out, Value >> 16);
}

// Raw deflate (no zlib header), as ZIP stores it.
inline QByteArray ZipDeflateRaw(const QByteArray &Data)
{
    z_stream z{};
    deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
    QByteArray out(int(deflateBound(&z, uLong(Data.size()))), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(Data.constData()));
    z.avail_in = uInt(Data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, Z_FINISH);
    out.resize(int(z.total_out));
    deflateEnd(&z);
    return out;
}

inline uint32_t ZipCrc(const QByteArray &Data)
{
    return uint32_t(
        crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef *>(Data.constData()), uInt(Data.size())));
}

// A Unix entry of the given file mode (0120777 a symbolic link, 0100644 a plain file).
inline TZipTestEntry ZipUnixEntry(const char *Name, const QByteArray &Data, uint32_t Mode)
{
    TZipTestEntry e;
    e.Name = Name;
    e.Data = Data;
    e.MadeBy = (3 << 8) | 20;
    e.External = Mode << 16;
    return e;
}

inline TZipTestEntry ZipEntry(const char *Name, const QByteArray &Data, bool Deflate = false)
{
    TZipTestEntry e;
    e.Name = Name;
    e.Data = Data;
    e.Deflate = Deflate;
    return e;
}

// The whole archive. Packed (when already set) is used as the stored data as it is.
inline QByteArray ZipBuild(std::vector<TZipTestEntry> Entries)
{
    QByteArray out;
    std::vector<uint32_t> offsets;
    const uint32_t time = (12 << 11) | (30 << 5);
    const uint32_t date = ((2020 - 1980) << 9) | (5 << 5) | 17;
    for (TZipTestEntry &e : Entries) {
        if (e.Packed.isEmpty())
            e.Packed = e.Deflate ? ZipDeflateRaw(e.Data) : e.Data;
        offsets.push_back(uint32_t(out.size()));
        ZipPut32(out, 0x04034B50);
        ZipPut16(out, 20);
        ZipPut16(out, e.Flags);
        ZipPut16(out, e.Deflate ? 8 : 0);
        ZipPut16(out, time);
        ZipPut16(out, date);
        ZipPut32(out, e.Crc.value_or(ZipCrc(e.Data)));
        ZipPut32(out, uint32_t(e.Packed.size()));
        ZipPut32(out, e.Size.value_or(uint32_t(e.Data.size())));
        ZipPut16(out, uint32_t(e.Name.size()));
        ZipPut16(out, 0);
        out += e.Name;
        out += e.Packed;
    }
    const uint32_t directory = uint32_t(out.size());
    for (size_t i = 0; i < Entries.size(); ++i) {
        const TZipTestEntry &e = Entries[i];
        ZipPut32(out, 0x02014B50);
        ZipPut16(out, e.MadeBy);
        ZipPut16(out, 20);
        ZipPut16(out, e.Flags);
        ZipPut16(out, e.Deflate ? 8 : 0);
        ZipPut16(out, time);
        ZipPut16(out, date);
        ZipPut32(out, e.Crc.value_or(ZipCrc(e.Data)));
        ZipPut32(out, uint32_t(e.Packed.size()));
        ZipPut32(out, e.Size.value_or(uint32_t(e.Data.size())));
        ZipPut16(out, uint32_t(e.Name.size()));
        ZipPut16(out, 0);
        ZipPut16(out, 0);
        ZipPut16(out, 0);
        ZipPut16(out, 0);
        ZipPut32(out, e.External);
        ZipPut32(out, offsets[i]);
        out += e.Name;
    }
    const uint32_t size = uint32_t(out.size()) - directory;
    ZipPut32(out, 0x06054B50);
    ZipPut16(out, 0);
    ZipPut16(out, 0);
    ZipPut16(out, uint32_t(Entries.size()));
    ZipPut16(out, uint32_t(Entries.size()));
    ZipPut32(out, size);
    ZipPut32(out, directory);
    ZipPut16(out, 0);
    return out;
}

// A small PNG of one colour, made by hand: signature, IHDR, one IDAT of zlib data, IEND.
inline QByteArray TinyPng(uint32_t Width, uint32_t Height, uint8_t R, uint8_t G, uint8_t B)
{
    const auto be32 = [](QByteArray &Out, uint32_t V) {
        Out.append(char(V >> 24)).append(char(V >> 16)).append(char(V >> 8)).append(char(V));
    };
    const auto chunk = [&be32](QByteArray &Out, const char *Type, const QByteArray &Body) {
        be32(Out, uint32_t(Body.size()));
        const QByteArray typed = QByteArray(Type, 4) + Body;
        Out += typed;
        be32(Out, ZipCrc(typed));
    };
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray header;
    be32(header, Width);
    be32(header, Height);
    header.append(char(8)).append(char(2)).append(char(0)).append(char(0)).append(char(0));
    chunk(png, "IHDR", header);
    QByteArray rows;
    for (uint32_t y = 0; y < Height; ++y) {
        rows.append(char(0));
        for (uint32_t x = 0; x < Width; ++x)
            rows.append(char(R)).append(char(G)).append(char(B));
    }
    uLongf packedSize = compressBound(uLong(rows.size()));
    QByteArray packed(int(packedSize), '\0');
    compress(reinterpret_cast<Bytef *>(packed.data()), &packedSize,
             reinterpret_cast<const Bytef *>(rows.constData()), uLong(rows.size()));
    packed.resize(int(packedSize));
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", QByteArray());
    return png;
}
