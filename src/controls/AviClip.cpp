/*
 * Reads and writes short AVI clips held in memory, turning them into a list of images and back.
 * Reading checks the main header, walks the nested chunks for the first usable video format and
 * then decodes the frames of the movi list, either as plain pixels or as run-length codes drawn
 * over the frame before. Writing produces uncompressed 24-bit frames with an index. The format has
 * to come before the frames, as they can't be decoded without it.
 */
#include "AviClip.h"

#include <algorithm>
#include <cstring>

namespace {

// Puts a little-endian value together; 40 01 00 00 in hex gives 320. The casts to uint8_t keep
// bytes above 127 from being sign-extended. The bounds are not checked here, so callers make sure
// that four bytes exist at At.
uint32_t AviU32(const QByteArray &B, qsizetype At)
{
    return uint32_t(uint8_t(B[At])) | uint32_t(uint8_t(B[At + 1])) << 8 | uint32_t(uint8_t(B[At + 2])) << 16 |
           uint32_t(uint8_t(B[At + 3])) << 24;
}

uint16_t AviU16(const QByteArray &B, qsizetype At)
{
    return uint16_t(uint8_t(B[At]) | uint8_t(B[At + 1]) << 8);
}

bool AviTagAt(const QByteArray &B, qsizetype At, const char *Tag)
{
    return At >= 0 && At + 4 <= B.size() && std::memcmp(B.constData() + At, Tag, 4) == 0;
}

// One chunk: its tag at Start, its data from Start + 8, Size bytes (within the bytes).
struct TAviChunk
{
    qsizetype Start = 0;
    qsizetype Size = 0;
    qsizetype Data() const { return Start + 8; }
    // Chunks start at even distances, so odd data is followed by a pad byte that Size doesn't
    // count. A chunk at 100 with Size 5 has its data at 108 and its successor at 114.
    qsizetype Next() const { return Data() + Size + (Size & 1); }
};

// The chunks between From and To. A chunk that runs past To (a clip cut short) is taken up to
// To and ends the list.
std::vector<TAviChunk> AviChunks(const QByteArray &B, qsizetype From, qsizetype To)
{
    std::vector<TAviChunk> chunks;
    qsizetype at = From;
    while (at + 8 <= To) {
        const qsizetype size = qsizetype(AviU32(B, at + 4));
        // The claimed size is compared with the space that is left. With To at 100, a chunk at 60
        // that claims 50 bytes is taken with 32.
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
struct TAviVideoFormat
{
    int32_t Width = 0;
    int32_t Height = 0;
    bool TopDown = false;
    int32_t BitCount = 0;
    // Frames are run-length encoded 8-bit codes, drawn over the frame before.
    bool Rle8 = false;
    std::vector<QRgb> Palette;
};

constexpr uint32_t AviCompressionRgb = 0;
constexpr uint32_t AviCompressionRle8 = 1;

// All checks come before the first assignment, so F is unchanged when the format is refused.
bool ReadAviFormat(const QByteArray &B, const TAviChunk &Strf, TAviVideoFormat &F)
{
    if (Strf.Size < 40)
        return false;
    const qsizetype d = Strf.Data();
    const uint32_t headerSize = AviU32(B, d);
    const int32_t width = int32_t(AviU32(B, d + 4));
    const int32_t height = int32_t(AviU32(B, d + 8));
    const uint16_t bits = AviU16(B, d + 14);
    const uint32_t compression = AviU32(B, d + 16);
    // The header may be longer than 40 bytes but not longer than its chunk, which also keeps the
    // palette size worked out below from going negative. The limits on height make it possible to
    // negate it.
    if (headerSize < 40 || headerSize > uint32_t(Strf.Size) || width < 1 || width > MaxAviSide ||
        height == 0 || height < -MaxAviSide || height > MaxAviSide || (bits != 8 && bits != 24 && bits != 32))
        return false;
    // Run-length encoded frames are 8 bits and bottom-up only.
    const bool rle8 = compression == AviCompressionRle8 && bits == 8 && height > 0;
    if (compression != AviCompressionRgb && !rle8)
        return false;
    F.Width = width;
    F.Height = height < 0 ? -height : height;
    // A negative height marks frames whose first stored row is the top one.
    F.TopDown = height < 0;
    F.BitCount = bits;
    F.Rle8 = rle8;
    if (bits == 8) {
        uint32_t used = AviU32(B, d + 32);
        // Zero colours used means a full palette; larger counts than 8 bits can address are
        // treated the same way.
        if (used == 0 || used > 256)
            used = 256;
        const qsizetype palette = d + qsizetype(headerSize);
        // Only entries really present in the chunk are read: a Size of 1064 with a 40-byte header
        // has room for 256.
        const qsizetype entries = std::min<qsizetype>(used, (Strf.Size - qsizetype(headerSize)) / 4);
        for (qsizetype i = 0; i < entries; ++i) {
            const qsizetype p = palette + 4 * i;
            F.Palette.push_back(qRgb(uint8_t(B[p + 2]), uint8_t(B[p + 1]), uint8_t(B[p])));
        }
        // Filling up with black to 256 entries lets the decoders index the palette with any byte,
        // without a check.
        F.Palette.resize(256, qRgb(0, 0, 0));
    }
    return true;
}

QImage DecodeAviFrame(const QByteArray &B, const TAviChunk &Chunk, const TAviVideoFormat &F)
{
    // Rows are padded to whole groups of four bytes: 5 pixels of 24 bits are 120 bits, which takes
    // 16 bytes.
    const qsizetype stride = ((qsizetype(F.Width) * F.BitCount + 31) / 32) * 4;
    // A frame cut short gives a null image, which ReadAviFrames leaves out of its list.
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
                // Pixels are stored as blue, green, red; a fourth byte in 32-bit frames is
                // ignored.
                out[x] = qRgb(uint8_t(B[p + 2]), uint8_t(B[p + 1]), uint8_t(B[p]));
            }
        }
    }
    return image;
}

// Draws a run-length encoded frame over Canvas, which holds the frame before: pixels the codes
// skip (by a jump or an early end) keep what was shown. Lines run from the bottom; codes that
// reach past a line or the frame are clipped.
void DrawAviRle8(const QByteArray &B, const TAviChunk &Chunk, const TAviVideoFormat &F, QImage &Canvas)
{
    qsizetype at = Chunk.Data();
    const qsizetype end = Chunk.Data() + Chunk.Size;
    int32_t x = 0;
    int32_t line = 0;
    auto put = [&](uint8_t Index) {
        // Only the right edge is checked here. The line is kept in range by the loop condition, as
        // it changes only between codes.
        if (x >= F.Width)
            return;
        reinterpret_cast<QRgb *>(Canvas.scanLine(F.Height - 1 - line))[x] = F.Palette[Index];
        ++x;
    };
    while (at + 2 <= end && line < F.Height) {
        const uint8_t count = uint8_t(B[at]);
        const uint8_t code = uint8_t(B[at + 1]);
        at += 2;
        // A count above zero repeats one palette index; a count of zero makes the second byte a
        // command.
        if (count > 0) {
            for (int i = 0; i < count && x < F.Width; ++i)
                put(code);
        } else if (code == 0) {
            x = 0;
            ++line;
        } else if (code == 1) {
            break;
        } else if (code == 2) {
            if (at + 2 > end)
                break;
            // The jump moves right and up by one byte each. x is held at the width, while a line
            // beyond the frame ends the loop.
            x = std::min<int32_t>(x + uint8_t(B[at]), F.Width);
            line += uint8_t(B[at + 1]);
            at += 2;
        } else {
            // Literal pixels, padded to an even count of bytes.
            const qsizetype n = std::min<qsizetype>(code, end - at);
            for (qsizetype i = 0; i < n; ++i)
                put(uint8_t(B[at + i]));
            // The position advances by the full count even if fewer bytes were left, which then
            // ends the loop. Three literal pixels take four bytes.
            at += code + (code & 1);
        }
    }
}

void AviPutU32(QByteArray &B, uint32_t V)
{
    for (int i = 0; i < 4; ++i)
        B.append(char((V >> (8 * i)) & 0xFF));
}

void AviPutU16(QByteArray &B, uint16_t V)
{
    B.append(char(V & 0xFF));
    B.append(char(V >> 8));
}

// Tag, size and Data, padded to an even length.
QByteArray AviChunk(const char *Tag, const QByteArray &Data)
{
    QByteArray c(Tag, 4);
    // The size is that of the data alone, without the pad byte, as Next() expects when reading.
    AviPutU32(c, uint32_t(Data.size()));
    c += Data;
    if (Data.size() & 1)
        c.append('\0');
    return c;
}

QByteArray AviList(const char *Kind, const QByteArray &Data)
{
    // The kind counts as the first four bytes of the list's data, which is why readers start on
    // the inner chunks at Data() + 4.
    return AviChunk("LIST", QByteArray(Kind, 4) + Data);
}

} // namespace

bool ReadAviHeader(const QByteArray &Bytes, TAviHeader &Header)
{
    // The header is expected at fixed places: avih at 24 puts its data at 32, so the frame count
    // is at 48, the width at 64 and the height at 68. The last of these ends at 72, the least size
    // accepted.
    if (Bytes.size() < 72 || !AviTagAt(Bytes, 0, "RIFF") || !AviTagAt(Bytes, 8, "AVI ") ||
        !AviTagAt(Bytes, 12, "LIST") || !AviTagAt(Bytes, 20, "hdrl") || !AviTagAt(Bytes, 24, "avih"))
        return false;
    const uint32_t frames = AviU32(Bytes, 48);
    const uint32_t width = AviU32(Bytes, 64);
    const uint32_t height = AviU32(Bytes, 68);
    if (frames < 1 || frames > uint32_t(MaxAviFrames) || width < 1 || width > uint32_t(MaxAviSide) ||
        height < 1 || height > uint32_t(MaxAviSide))
        return false;
    Header.FrameCount = int32_t(frames);
    Header.Width = int32_t(width);
    Header.Height = int32_t(height);
    const uint32_t perFrame = AviU32(Bytes, 32);
    // Frame times above ten seconds are reported as 0.
    Header.MicroSecPerFrame = perFrame <= 10'000'000u ? int32_t(perFrame) : 0;
    return true;
}

std::vector<QImage> ReadAviFrames(const QByteArray &Bytes)
{
    TAviHeader header;
    if (!ReadAviHeader(Bytes, header))
        return {};
    // The RIFF size leaves out its own eight bytes of tag and size. Bytes after the stated end are
    // ignored, and a clip shorter than stated is read as far as it goes.
    const qsizetype end = std::min<qsizetype>(Bytes.size(), qsizetype(AviU32(Bytes, 4)) + 8);
    TAviVideoFormat format;
    bool haveFormat = false;
    std::vector<QImage> frames;
    for (const TAviChunk &top : AviChunks(Bytes, 12, end)) {
        if (!AviTagAt(Bytes, top.Start, "LIST") || top.Size < 4)
            continue;
        if (AviTagAt(Bytes, top.Data(), "hdrl")) {
            for (const TAviChunk &strl : AviChunks(Bytes, top.Data() + 4, top.Data() + top.Size)) {
                // Once a format has been accepted, further stream lists are passed over.
                if (haveFormat || !AviTagAt(Bytes, strl.Start, "LIST") || strl.Size < 4 ||
                    !AviTagAt(Bytes, strl.Data(), "strl"))
                    continue;
                for (const TAviChunk &c : AviChunks(Bytes, strl.Data() + 4, strl.Data() + strl.Size))
                    if (AviTagAt(Bytes, c.Start, "strf")) {
                        haveFormat = ReadAviFormat(Bytes, c, format);
                        break;
                    }
            }
        } else if (AviTagAt(Bytes, top.Data(), "movi") && haveFormat) {
            // Run-length frames share their pixels until one changes (an empty frame repeats the
            // one before), so a few bytes per frame could ask for a whole frame each: the changed
            // frames are bounded by a budget of pixels.
            const int64_t framePixels = int64_t(format.Width) * format.Height;
            int64_t changedPixels = 0;
            QImage canvas;
            for (const TAviChunk &c : AviChunks(Bytes, top.Data() + 4, top.Data() + top.Size)) {
                // The frame count of the header caps the list, however many chunks follow.
                if (int32_t(frames.size()) >= header.FrameCount)
                    break;
                // Video frames of the first stream: "00db" (or "00dc" as some writers tag them).
                if (!AviTagAt(Bytes, c.Start, "00db") && !AviTagAt(Bytes, c.Start, "00dc"))
                    continue;
                if (format.Rle8) {
                    if (canvas.isNull()) {
                        canvas = QImage(format.Width, format.Height, QImage::Format_RGB32);
                        // Pixels that the first frame's codes skip have nothing before them, so
                        // they show palette entry 0.
                        canvas.fill(format.Palette[0]);
                    }
                    if (c.Size > 0) {
                        changedPixels += framePixels;
                        // Frames collected up to this point are kept.
                        if (changedPixels > MaxAviRlePixels)
                            break;
                        DrawAviRle8(Bytes, c, format, canvas);
                    }
                    // The list shares the canvas pixels. The next DrawAviRle8 detaches the canvas
                    // when it calls scanLine, so frames already stored don't change.
                    frames.push_back(canvas);
                    continue;
                }
                QImage frame = DecodeAviFrame(Bytes, c, format);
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
    // The first frame sets the size for the whole clip. Larger frames are cropped at the right and
    // bottom, smaller ones leave black there.
    const int32_t w = Frames.front().width(), h = Frames.front().height();
    const qsizetype stride = ((qsizetype(w) * 24 + 31) / 32) * 4;
    const uint32_t frameBytes = uint32_t(stride * h);

    QByteArray avih;
    AviPutU32(avih, uint32_t(MicroSecPerFrame));
    AviPutU32(avih, 0);
    AviPutU32(avih, 0);
    AviPutU32(avih, 0x10); // has an index
    AviPutU32(avih, uint32_t(Frames.size()));
    AviPutU32(avih, 0);
    AviPutU32(avih, 1);
    AviPutU32(avih, frameBytes);
    AviPutU32(avih, uint32_t(w));
    AviPutU32(avih, uint32_t(h));
    for (int i = 0; i < 4; ++i)
        AviPutU32(avih, 0);

    QByteArray strh("vidsDIB ", 8);
    AviPutU32(strh, 0); // flags
    AviPutU16(strh, 0);
    AviPutU16(strh, 0);
    AviPutU32(strh, 0);
    // Rate divided by scale is the frame rate: 40000 microseconds per frame give 25 frames a
    // second.
    AviPutU32(strh, uint32_t(MicroSecPerFrame)); // scale
    AviPutU32(strh, 1'000'000);                  // rate
    AviPutU32(strh, 0);
    AviPutU32(strh, uint32_t(Frames.size()));
    AviPutU32(strh, frameBytes);
    AviPutU32(strh, 0xFFFFFFFFu);
    AviPutU32(strh, 0);
    AviPutU16(strh, 0);
    AviPutU16(strh, 0);
    AviPutU16(strh, uint16_t(w));
    AviPutU16(strh, uint16_t(h));

    QByteArray strf;
    AviPutU32(strf, 40);
    AviPutU32(strf, uint32_t(w));
    // The positive height declares bottom-up rows, which the frame loop below has to match.
    AviPutU32(strf, uint32_t(h));
    AviPutU16(strf, 1);
    AviPutU16(strf, 24);
    AviPutU32(strf, 0);
    AviPutU32(strf, frameBytes);
    for (int i = 0; i < 4; ++i)
        AviPutU32(strf, 0);

    QByteArray movi;
    QByteArray index;
    for (const QImage &frame : Frames) {
        const QImage rgb = frame.convertToFormat(QImage::Format_RGB32);
        QByteArray data(qsizetype(frameBytes), '\0');
        for (int y = 0; y < h && y < rgb.height(); ++y) {
            const auto *in = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
            // The top image row goes to the end of the data. Padding bytes keep the zeros the
            // buffer was created with.
            char *row = data.data() + stride * (h - 1 - y);
            for (int x = 0; x < w && x < rgb.width(); ++x) {
                row[3 * x] = char(qBlue(in[x]));
                row[3 * x + 1] = char(qGreen(in[x]));
                row[3 * x + 2] = char(qRed(in[x]));
            }
        }
        index += QByteArray("00db", 4);
        AviPutU32(index, 0x10); // key frame
        // Offsets count from the movi kind, so the first frame is at 4 and the second at 12 +
        // frameBytes. This has to be taken before the frame is appended to movi.
        AviPutU32(index, uint32_t(4 + movi.size()));
        AviPutU32(index, frameBytes);
        movi += AviChunk("00db", data);
    }
    // avih must come first inside hdrl, and hdrl first in the file, because ReadAviHeader looks
    // for both at fixed offsets.
    const QByteArray hdrl = AviList(
        "hdrl", AviChunk("avih", avih) + AviList("strl", AviChunk("strh", strh) + AviChunk("strf", strf)));
    const QByteArray body = QByteArray("AVI ", 4) + hdrl + AviList("movi", movi) + AviChunk("idx1", index);
    return AviChunk("RIFF", body);
}
