#include "AviClip.h"


#include <algorithm>
#include <cstring>

namespace {

uint32_t U32(const QByteArray &B, qsizetype At)
{
    return uint32_t(uint8_t(B[At])) | uint32_t(uint8_t(B[At + 1])) << 8 | uint32_t(uint8_t(B[At + 2])) << 16 |
           uint32_t(uint8_t(B[At + 3])) << 24;
}

uint16_t U16(const QByteArray &B, qsizetype At)
{
    return uint16_t(uint8_t(B[At]) | uint8_t(B[At + 1]) << 8);
}

bool TagAt(const QByteArray &B, qsizetype At, const char *Tag)
{
    return At >= 0 && At + 4 <= B.size() && std::memcmp(B.constData() + At, Tag, 4) == 0;
}

// One chunk: its tag at Start, its data from Start + 8, Size bytes (within the bytes).
struct TChunk
{
    qsizetype Start = 0;
    qsizetype Size = 0;
    qsizetype Data() const { return Start + 8; }
    qsizetype Next() const { return Data() + Size + (Size & 1); }
};

// The chunks between From and To. A chunk that runs past To (a clip cut short) is taken up to
// To and ends the list.
std::vector<TChunk> Chunks(const QByteArray &B, qsizetype From, qsizetype To)
{
    std::vector<TChunk> chunks;
    qsizetype at = From;
    while (at + 8 <= To) {
        const qsizetype size = qsizetype(U32(B, at + 4));
        if (size > To - at - 8) {
            chunks.push_back({at, To - at - 8});
            break;
        }
        chunks.push_back({at, size});
        at = chunks.back().Next();
    }
    return chunks;
}

// The video format of the first stream list: BITMAPINFOHEADER and its palette.
struct TVideoFormat
{
    int32_t Width = 0;
    int32_t Height = 0;
    bool TopDown = false;
    int32_t BitCount = 0;
    std::vector<QRgb> Palette;
};

bool ReadFormat(const QByteArray &B, const TChunk &Strf, TVideoFormat &F)
{
    if (Strf.Size < 40)
        return false;
    const qsizetype d = Strf.Data();
    const uint32_t headerSize = U32(B, d);
    const int32_t width = int32_t(U32(B, d + 4));
    const int32_t height = int32_t(U32(B, d + 8));
    const uint16_t bits = U16(B, d + 14);
    const uint32_t compression = U32(B, d + 16);
    if (headerSize < 40 || headerSize > uint32_t(Strf.Size) || compression != 0 || width < 1 ||
        width > MaxAviSide || height == 0 || height < -MaxAviSide || height > MaxAviSide ||
        (bits != 8 && bits != 24 && bits != 32))
        return false;
    F.Width = width;
    F.Height = height < 0 ? -height : height;
    F.TopDown = height < 0;
    F.BitCount = bits;
    if (bits == 8) {
        uint32_t used = U32(B, d + 32);
        if (used == 0 || used > 256)
            used = 256;
        const qsizetype palette = d + qsizetype(headerSize);
        const qsizetype entries = std::min<qsizetype>(used, (Strf.Size - qsizetype(headerSize)) / 4);
        for (qsizetype i = 0; i < entries; ++i) {
            const qsizetype p = palette + 4 * i;
            F.Palette.push_back(qRgb(uint8_t(B[p + 2]), uint8_t(B[p + 1]), uint8_t(B[p])));
        }
        F.Palette.resize(256, qRgb(0, 0, 0));
    }
    return true;
}

QImage DecodeFrame(const QByteArray &B, const TChunk &Chunk, const TVideoFormat &F)
{
    const qsizetype stride = ((qsizetype(F.Width) * F.BitCount + 31) / 32) * 4;
    if (Chunk.Size < stride * F.Height)
        return {};
    QImage image(F.Width, F.Height, QImage::Format_RGB32);
    for (int y = 0; y < F.Height; ++y) {
        const qsizetype row = Chunk.Data() + stride * (F.TopDown ? y : F.Height - 1 - y);
        auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < F.Width; ++x) {
            if (F.BitCount == 8) {
                out[x] = F.Palette[uint8_t(B[row + x])];
            } else {
                const qsizetype p = row + qsizetype(x) * (F.BitCount / 8);
                out[x] = qRgb(uint8_t(B[p + 2]), uint8_t(B[p + 1]), uint8_t(B[p]));
            }
        }
    }
    return image;
}

void PutU32(QByteArray &B, uint32_t V)
{
    for (int i = 0; i < 4; ++i)
        B.append(char((V >> (8 * i)) & 0xFF));
}

void PutU16(QByteArray &B, uint16_t V)
{
    B.append(char(V & 0xFF));
    B.append(char(V >> 8));
}

// Tag, size and Data, padded to an even length.
QByteArray Chunk(const char *Tag, const QByteArray &Data)
{
    QByteArray c(Tag, 4);
    PutU32(c, uint32_t(Data.size()));
    c += Data;
    if (Data.size() & 1)
        c.append('\0');
    return c;
}

QByteArray List(const char *Kind, const QByteArray &Data)
{
    return Chunk("LIST", QByteArray(Kind, 4) + Data);
}

} // namespace

bool ReadAviHeader(const QByteArray &Bytes, TAviHeader &Header)
{
    if (Bytes.size() < 72 || !TagAt(Bytes, 0, "RIFF") || !TagAt(Bytes, 8, "AVI ") || !TagAt(Bytes, 12, "LIST") ||
        !TagAt(Bytes, 20, "hdrl") || !TagAt(Bytes, 24, "avih"))
        return false;
    const uint32_t frames = U32(Bytes, 48);
    const uint32_t width = U32(Bytes, 64);
    const uint32_t height = U32(Bytes, 68);
    if (frames < 1 || frames > uint32_t(MaxAviFrames) || width < 1 || width > uint32_t(MaxAviSide) ||
        height < 1 || height > uint32_t(MaxAviSide))
        return false;
    Header.FrameCount = int32_t(frames);
    Header.Width = int32_t(width);
    Header.Height = int32_t(height);
    const uint32_t perFrame = U32(Bytes, 32);
    Header.MicroSecPerFrame = perFrame <= 10'000'000u ? int32_t(perFrame) : 0;
    return true;
}

std::vector<QImage> ReadAviFrames(const QByteArray &Bytes)
{
    TAviHeader header;
    if (!ReadAviHeader(Bytes, header))
        return {};
    const qsizetype end = std::min<qsizetype>(Bytes.size(), qsizetype(U32(Bytes, 4)) + 8);
    TVideoFormat format;
    bool haveFormat = false;
    std::vector<QImage> frames;
    for (const TChunk &top : Chunks(Bytes, 12, end)) {
        if (!TagAt(Bytes, top.Start, "LIST") || top.Size < 4)
            continue;
        if (TagAt(Bytes, top.Data(), "hdrl")) {
            for (const TChunk &strl : Chunks(Bytes, top.Data() + 4, top.Data() + top.Size)) {
                if (haveFormat || !TagAt(Bytes, strl.Start, "LIST") || strl.Size < 4 ||
                    !TagAt(Bytes, strl.Data(), "strl"))
                    continue;
                for (const TChunk &c : Chunks(Bytes, strl.Data() + 4, strl.Data() + strl.Size))
                    if (TagAt(Bytes, c.Start, "strf")) {
                        haveFormat = ReadFormat(Bytes, c, format);
                        break;
                    }
            }
        } else if (TagAt(Bytes, top.Data(), "movi") && haveFormat) {
            for (const TChunk &c : Chunks(Bytes, top.Data() + 4, top.Data() + top.Size)) {
                if (int32_t(frames.size()) >= header.FrameCount)
                    break;
                // Video frames of the first stream: "00db" (or "00dc" as some writers tag them).
                if (!TagAt(Bytes, c.Start, "00db") && !TagAt(Bytes, c.Start, "00dc"))
                    continue;
                QImage frame = DecodeFrame(Bytes, c, format);
                if (!frame.isNull())
                    frames.push_back(std::move(frame));
            }
        }
    }
    return frames;
}

QByteArray WriteAvi(const std::vector<QImage> &Frames, int32_t MicroSecPerFrame)
{
    if (Frames.empty() || Frames.front().isNull())
        return {};
    const int32_t w = Frames.front().width(), h = Frames.front().height();
    const qsizetype stride = ((qsizetype(w) * 24 + 31) / 32) * 4;
    const uint32_t frameBytes = uint32_t(stride * h);

    QByteArray avih;
    PutU32(avih, uint32_t(MicroSecPerFrame));
    PutU32(avih, 0);
    PutU32(avih, 0);
    PutU32(avih, 0x10); // has an index
    PutU32(avih, uint32_t(Frames.size()));
    PutU32(avih, 0);
    PutU32(avih, 1);
    PutU32(avih, frameBytes);
    PutU32(avih, uint32_t(w));
    PutU32(avih, uint32_t(h));
    for (int i = 0; i < 4; ++i)
        PutU32(avih, 0);

    QByteArray strh("vidsDIB ", 8);
    PutU32(strh, 0); // flags
    PutU16(strh, 0);
    PutU16(strh, 0);
    PutU32(strh, 0);
    PutU32(strh, uint32_t(MicroSecPerFrame)); // scale
    PutU32(strh, 1'000'000);                  // rate
    PutU32(strh, 0);
    PutU32(strh, uint32_t(Frames.size()));
    PutU32(strh, frameBytes);
    PutU32(strh, 0xFFFFFFFFu);
    PutU32(strh, 0);
    PutU16(strh, 0);
    PutU16(strh, 0);
    PutU16(strh, uint16_t(w));
    PutU16(strh, uint16_t(h));

    QByteArray strf;
    PutU32(strf, 40);
    PutU32(strf, uint32_t(w));
    PutU32(strf, uint32_t(h));
    PutU16(strf, 1);
    PutU16(strf, 24);
    PutU32(strf, 0);
    PutU32(strf, frameBytes);
    for (int i = 0; i < 4; ++i)
        PutU32(strf, 0);

    QByteArray movi;
    QByteArray index;
    for (const QImage &frame : Frames) {
        const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
        QByteArray data(qsizetype(frameBytes), '\0');
        for (int y = 0; y < h && y < rgb.height(); ++y) {
            const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            char *row = data.data() + stride * (h - 1 - y);
            for (int x = 0; x < w && x < rgb.width(); ++x) {
                row[3 * x] = char(qBlue(in[x]));
                row[3 * x + 1] = char(qGreen(in[x]));
                row[3 * x + 2] = char(qRed(in[x]));
            }
        }
        index += QByteArray("00db", 4);
        PutU32(index, 0x10); // key frame
        PutU32(index, uint32_t(4 + movi.size()));
        PutU32(index, frameBytes);
        movi += Chunk("00db", data);
    }
    const QByteArray hdrl = List("hdrl", Chunk("avih", avih) + List("strl", Chunk("strh", strh) + Chunk("strf", strf)));
    const QByteArray body = QByteArray("AVI ", 4) + hdrl + List("movi", movi) + Chunk("idx1", index);
    return Chunk("RIFF", body);
}
