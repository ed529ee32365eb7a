#include "GdiPlusCodecGif.h"

#include "GdiPlusImagePixels.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

namespace {

constexpr int MaxLzwCodes = 4096;

// Variable-width codes, least significant bit first, packed into sub-blocks of up to 255 bytes.
class CodeWriter
{
public:
    explicit CodeWriter(QByteArray &out)
        : FOut(out)
    {
    }

    void Put(uint32_t code, int width)
    {
        FAcc |= code << FBits;
        FBits += width;
        while (FBits >= 8) {
            Byte(uint8_t(FAcc & 0xff));
            FAcc >>= 8;
            FBits -= 8;
        }
    }

    void Finish()
    {
        if (FBits > 0)
            Byte(uint8_t(FAcc & 0xff));
        FAcc = 0;
        FBits = 0;
        Flush();
        FOut.append('\0');
    }

private:
    void Byte(uint8_t b)
    {
        FBlock.append(char(b));
        if (FBlock.size() == 255)
            Flush();
    }

    void Flush()
    {
        if (FBlock.isEmpty())
            return;
        FOut.append(char(FBlock.size()));
        FOut.append(FBlock);
        FBlock.clear();
    }

    QByteArray &FOut;
    QByteArray FBlock;
    uint32_t FAcc = 0;
    int FBits = 0;
};

// The string table of the encoder: the code of each string known so far, found by its prefix code
// and next index in one step. Slots are never cleared: a slot counts only while the code it holds
// is still in use and still stands for that prefix and index, which a clear code undoes by
// lowering the next free code.
class LzwTable
{
public:
    LzwTable(uint32_t firstFree, int indexBits)
        : FFirstFree(firstFree)
        , FIndexBits(indexBits)
        , FSlots(size_t(MaxLzwCodes) << indexBits, 0)
        , FPrefix(MaxLzwCodes, 0)
        , FIndex(MaxLzwCodes, 0)
        , FNext(firstFree)
    {
    }

    // The code for prefix followed by index, or 0 (never a string's code) when there is none.
    uint32_t Find(uint32_t prefix, uint32_t index) const
    {
        const uint32_t code = FSlots[Slot(prefix, index)];
        return code >= FFirstFree && code < FNext && FPrefix[code] == prefix && FIndex[code] == index ? code : 0;
    }

    // Gives prefix followed by index the next free code; false when the table is full.
    bool Add(uint32_t prefix, uint32_t index)
    {
        if (FNext >= uint32_t(MaxLzwCodes))
            return false;
        FSlots[Slot(prefix, index)] = uint16_t(FNext);
        FPrefix[FNext] = uint16_t(prefix);
        FIndex[FNext] = uint8_t(index);
        ++FNext;
        return true;
    }

    void Clear() { FNext = FFirstFree; }
    uint32_t Next() const { return FNext; }

private:
    size_t Slot(uint32_t prefix, uint32_t index) const { return (size_t(prefix) << FIndexBits) | index; }

    uint32_t FFirstFree;
    int FIndexBits;
    std::vector<uint16_t> FSlots;
    std::vector<uint16_t> FPrefix;
    std::vector<uint8_t> FIndex;
    uint32_t FNext;
};

// The LZW codes of the image data after its minimum code size, fed a row of indices at a time;
// every index must lie below 1 << minCodeSize.
class LzwWriter
{
public:
    LzwWriter(QByteArray &out, int minCodeSize)
        : FCodes(out)
        , FTable((1u << minCodeSize) + 2, minCodeSize)
        , FClear(1u << minCodeSize)
        , FMinCodeSize(minCodeSize)
        , FWidth(minCodeSize + 1)
    {
        FCodes.Put(FClear, FWidth);
    }

    void Put(const uint8_t *indices, size_t count)
    {
        size_t i = 0;
        if (!FStarted && count > 0) {
            FPrefix = indices[i++];
            FStarted = true;
        }
        for (; i < count; ++i) {
            const uint32_t k = indices[i];
            if (const uint32_t code = FTable.Find(FPrefix, k)) {
                FPrefix = code;
                continue;
            }
            FCodes.Put(FPrefix, FWidth);
            if (FTable.Add(FPrefix, k)) {
                // The reader widens its codes one entry later than the writer adds them.
                if (FTable.Next() > (1u << FWidth) && FWidth < 12)
                    ++FWidth;
            } else {
                FCodes.Put(FClear, FWidth);
                FTable.Clear();
                FWidth = FMinCodeSize + 1;
            }
            FPrefix = k;
        }
    }

    void Finish()
    {
        if (FStarted)
            FCodes.Put(FPrefix, FWidth);
        FCodes.Put(FClear + 1, FWidth); // end of information
        FCodes.Finish();
    }

private:
    CodeWriter FCodes;
    LzwTable FTable;
    uint32_t FClear;
    int FMinCodeSize;
    int FWidth;
    uint32_t FPrefix = 0;
    bool FStarted = false;
};

void Put16(QByteArray &out, int v)
{
    out.append(char(v & 0xff));
    out.append(char((v >> 8) & 0xff));
}

uint8_t HalftoneIndex(ARGB c)
{
    auto level = [](uint32_t v) { return (v + 25) / 51; };
    return uint8_t(40 + level((c >> 16) & 0xff) * 36 + level((c >> 8) & 0xff) * 6 + level(c & 0xff));
}

// The colour table of a picture, found in a first pass over its pixels: an indexed bitmap's own
// palette, else the picture's colours when there are at most 255, else the halftone palette.
struct GifColours
{
    QList<QRgb> palette;
    std::unordered_map<ARGB, uint8_t> lookup; // colour to entry, when the colours are the picture's own
    bool own = true;
    int transparent = -1;
};

GifColours IndexedColours(const GpImage &image)
{
    GifColours result;
    result.palette = image.Pixels.colorTable();
    const int w = image.Pixels.width(), h = image.Pixels.height();
    std::vector<uint8_t> row(static_cast<size_t>(w));
    uint8_t highest = 0;
    for (int y = 0; y < h; ++y) {
        ReadIndices(StorageLayoutOf(image.Format), image.Pixels.constScanLine(y), 0, w, row.data());
        highest = std::max(highest, *std::max_element(row.begin(), row.end()));
    }
    // Indices beyond the palette get entries of their own, so that every index is a code the
    // reader knows.
    if (result.palette.size() > 256)
        result.palette.resize(256);
    if (highest >= result.palette.size())
        result.palette.resize(qsizetype(highest) + 1, 0xFF000000u);
    for (int i = 0; i < result.palette.size(); ++i)
        if (qAlpha(result.palette[i]) < 128) {
            result.transparent = i;
            break;
        }
    return result;
}

GifColours PictureColours(const GpImage &image)
{
    if (IsIndexedPixelFormat(image.Format))
        return IndexedColours(image);
    GifColours result;
    const int w = image.Pixels.width(), h = image.Pixels.height();
    std::vector<ARGB> row(static_cast<size_t>(w));
    bool transparent = false;
    // Runs of one colour are the rule: each run is looked up once. Zero is no opaque colour.
    ARGB previous = 0;
    for (int y = 0; y < h; ++y) {
        ReadStorageRow(image, 0, y, w, row.data());
        for (ARGB c : row) {
            if ((c >> 24) < 128) {
                transparent = true;
                continue;
            }
            c |= 0xFF000000u;
            if (!result.own || c == previous)
                continue;
            previous = c;
            if (result.lookup.count(c))
                continue;
            if (result.lookup.size() >= 255)
                result.own = false;
            else
                result.lookup.emplace(c, uint8_t(result.lookup.size()));
        }
        if (!result.own && transparent)
            break;
    }
    if (result.own) {
        result.palette.resize(qsizetype(result.lookup.size()));
        for (const auto &[c, i] : result.lookup)
            result.palette[i] = c;
        if (transparent) {
            result.transparent = int(result.palette.size());
            result.palette.append(0x00000000u);
        }
    } else {
        result.lookup.clear();
        result.palette = DefaultPalette(PixelFormat8bppIndexed);
        if (transparent) {
            result.transparent = 16; // an unused entry of the halftone palette's gap
            result.palette[16] = 0x00000000u;
        }
    }
    return result;
}

// The second pass: the pixels' entries row by row, straight into the image data.
void WritePixels(const GpImage &image, const GifColours &colours, LzwWriter &lzw)
{
    const int w = image.Pixels.width(), h = image.Pixels.height();
    std::vector<uint8_t> out(static_cast<size_t>(w));
    if (IsIndexedPixelFormat(image.Format)) {
        for (int y = 0; y < h; ++y) {
            ReadIndices(StorageLayoutOf(image.Format), image.Pixels.constScanLine(y), 0, w, out.data());
            lzw.Put(out.data(), out.size());
        }
        return;
    }
    std::vector<ARGB> row(static_cast<size_t>(w));
    ARGB previous = 0;
    uint8_t previousIndex = 0;
    for (int y = 0; y < h; ++y) {
        ReadStorageRow(image, 0, y, w, row.data());
        for (int x = 0; x < w; ++x) {
            const ARGB c = row[size_t(x)];
            if ((c >> 24) < 128)
                out[size_t(x)] = uint8_t(colours.transparent);
            else if (!colours.own)
                out[size_t(x)] = HalftoneIndex(c);
            else {
                if ((c | 0xFF000000u) != previous) {
                    previous = c | 0xFF000000u;
                    previousIndex = colours.lookup.at(previous);
                }
                out[size_t(x)] = previousIndex;
            }
        }
        lzw.Put(out.data(), out.size());
    }
}

} // namespace

bool EncodeGif(const GpImage &image, QByteArray &out)
{
    const int w = image.Pixels.width(), h = image.Pixels.height();
    if (w <= 0 || h <= 0 || w > 0xffff || h > 0xffff)
        return false;
    GifColours colours = PictureColours(image);
    int bits = 1;
    while ((1 << bits) < colours.palette.size())
        ++bits;
    colours.palette.resize(qsizetype(1) << bits, 0xFF000000u);

    out.append("GIF89a", 6);
    Put16(out, w);
    Put16(out, h);
    out.append(char(0x80 | ((bits - 1) << 4) | (bits - 1)));
    out.append('\0'); // background index
    out.append('\0'); // no aspect ratio
    for (QRgb c : colours.palette) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    if (colours.transparent >= 0) {
        const char control[] = {'\x21', '\xF9', '\x04', '\x01', '\0', '\0', char(colours.transparent), '\0'};
        out.append(control, sizeof control);
    }
    out.append('\x2C');
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, w);
    Put16(out, h);
    out.append('\0');
    const int minCodeSize = std::max(2, bits);
    out.append(char(minCodeSize));
    LzwWriter lzw(out, minCodeSize);
    WritePixels(image, colours, lzw);
    lzw.Finish();
    out.append('\x3B');
    return true;
}
