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

// Every index must lie below 1 << minCodeSize.
void WriteLzw(QByteArray &out, int minCodeSize, const std::vector<uint8_t> &indices)
{
    out.append(char(minCodeSize));
    CodeWriter writer(out);
    const uint32_t clear = 1u << minCodeSize;
    const uint32_t end = clear + 1;
    int width = minCodeSize + 1;
    LzwTable table(clear + 2, minCodeSize);
    writer.Put(clear, width);
    uint32_t prefix = indices.front();
    for (size_t i = 1; i < indices.size(); ++i) {
        const uint32_t k = indices[i];
        if (const uint32_t code = table.Find(prefix, k)) {
            prefix = code;
            continue;
        }
        writer.Put(prefix, width);
        if (table.Add(prefix, k)) {
            // The reader widens its codes one entry later than the writer adds them.
            if (table.Next() > (1u << width) && width < 12)
                ++width;
        } else {
            writer.Put(clear, width);
            table.Clear();
            width = minCodeSize + 1;
        }
        prefix = k;
    }
    writer.Put(prefix, width);
    writer.Put(end, width);
    writer.Finish();
}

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

struct Indexed
{
    QList<QRgb> palette;
    std::vector<uint8_t> indices;
    int transparent = -1;
};

Indexed IndexPixels(const GpImage &image)
{
    Indexed result;
    const int w = image.Pixels.width(), h = image.Pixels.height();
    result.indices.resize(size_t(w) * size_t(h));
    if (IsIndexedPixelFormat(image.Format)) {
        result.palette = image.Pixels.colorTable();
        for (int y = 0; y < h; ++y)
            ReadIndices(StorageLayoutOf(image.Format), image.Pixels.constScanLine(y), 0, w,
                        result.indices.data() + size_t(y) * size_t(w));
        // Indices beyond the palette get entries of their own, so that every index is a code the
        // reader knows.
        const uint8_t highest = *std::max_element(result.indices.begin(), result.indices.end());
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
    std::vector<ARGB> row(static_cast<size_t>(w));
    std::unordered_map<ARGB, uint8_t> colours;
    bool exact = true;
    // Runs of one colour are the rule: each run is looked up once. Zero is no opaque colour.
    ARGB previous = 0;
    for (int y = 0; y < h && exact; ++y) {
        ReadStorageRow(image, 0, y, w, row.data());
        for (ARGB c : row) {
            if ((c >> 24) < 128) {
                if (result.transparent < 0)
                    result.transparent = -2; // placed after the colours are known
                continue;
            }
            c |= 0xFF000000u;
            if (c == previous)
                continue;
            previous = c;
            if (colours.count(c))
                continue;
            if (colours.size() >= 255) {
                exact = false;
                break;
            }
            colours.emplace(c, uint8_t(colours.size()));
        }
    }
    if (exact) {
        result.palette.resize(qsizetype(colours.size()));
        for (const auto &[c, i] : colours)
            result.palette[i] = c;
        if (result.transparent == -2) {
            result.transparent = int(result.palette.size());
            result.palette.append(0x00000000u);
        }
    } else {
        result.palette = DefaultPalette(PixelFormat8bppIndexed);
        if (result.transparent == -2) {
            result.transparent = 16; // an unused entry of the halftone palette's gap
            result.palette[16] = 0x00000000u;
        }
    }
    previous = 0;
    uint8_t previousIndex = 0;
    for (int y = 0; y < h; ++y) {
        ReadStorageRow(image, 0, y, w, row.data());
        uint8_t *out = result.indices.data() + size_t(y) * size_t(w);
        for (int x = 0; x < w; ++x) {
            const ARGB c = row[size_t(x)];
            if ((c >> 24) < 128) {
                if (result.transparent < 0) {
                    // Found only after the colour count ran over: an unused halftone entry.
                    result.transparent = 16;
                    result.palette[16] = 0x00000000u;
                }
                out[x] = uint8_t(result.transparent);
            }
            else if (!exact)
                out[x] = HalftoneIndex(c);
            else {
                if ((c | 0xFF000000u) != previous) {
                    previous = c | 0xFF000000u;
                    previousIndex = colours.at(previous);
                }
                out[x] = previousIndex;
            }
        }
    }
    return result;
}

} // namespace

bool EncodeGif(const GpImage &image, QByteArray &out)
{
    const int w = image.Pixels.width(), h = image.Pixels.height();
    if (w <= 0 || h <= 0 || w > 0xffff || h > 0xffff)
        return false;
    Indexed px = IndexPixels(image);
    int bits = 1;
    while ((1 << bits) < px.palette.size())
        ++bits;
    px.palette.resize(qsizetype(1) << bits, 0xFF000000u);

    out.append("GIF89a", 6);
    Put16(out, w);
    Put16(out, h);
    out.append(char(0x80 | ((bits - 1) << 4) | (bits - 1)));
    out.append('\0'); // background index
    out.append('\0'); // no aspect ratio
    for (QRgb c : px.palette) {
        out.append(char(qRed(c)));
        out.append(char(qGreen(c)));
        out.append(char(qBlue(c)));
    }
    if (px.transparent >= 0) {
        const char control[] = {'\x21', '\xF9', '\x04', '\x01', '\0', '\0', char(px.transparent), '\0'};
        out.append(control, sizeof control);
    }
    out.append('\x2C');
    Put16(out, 0);
    Put16(out, 0);
    Put16(out, w);
    Put16(out, h);
    out.append('\0');
    WriteLzw(out, std::max(2, bits), px.indices);
    out.append('\x3B');
    return true;
}
