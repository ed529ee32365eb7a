/*
 * Turns 32-bit pixel rows into a complete PNG file in memory, sharing the filtering and
 * compression among threads. EncodeBitmapAsPngBlocks locks a bitmap and hands its rows to
 * EncodePngBlocks, which divides them into blocks; PngBlock_MakeAll has the blocks filtered,
 * checksummed and deflated in whatever order threads pick them up. The results are then joined in
 * row order, one IDAT chunk per block. The first of these chunks also carries the zlib header, and
 * the last one the Adler-32 of all filtered rows, combined from the blocks' own checksums.
 */
#include "PngBlockEncoder.h"

#include "MyGDIPOBJ.h"
#include "ThreadGroup.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <thread>
#include <utility>
#include <vector>

namespace {

constexpr uint8_t PngBlock_Signature[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
// Deflate with the fastest level; run-length matches suit filtered rows, whose flat areas become
// runs of zeros.
constexpr int PngBlock_Level = 1;
constexpr int PngBlock_Strategy = Z_RLE;
// zlib header of a 32 KB window at the fastest level (its check bits make it divisible by 31).
constexpr uint8_t PngBlock_ZlibHeader[2] = {0x78, 0x01};
// Fewer rows per block lose too much of the window at each block's start.
constexpr int32_t PngBlock_MinRows = 16;
constexpr uint8_t PngBlock_FilterPaeth = 4;

struct TPngBlockSpan
{
    const void *Data;
    size_t Size;
};

void PngBlock_PutBE32(uint8_t *Out, uint32_t Value)
{
    Out[0] = static_cast<uint8_t>(Value >> 24);
    Out[1] = static_cast<uint8_t>(Value >> 16);
    Out[2] = static_cast<uint8_t>(Value >> 8);
    Out[3] = static_cast<uint8_t>(Value);
}

// The length field counts the data alone, while the CRC covers the type and the data. Passing
// spans lets an IDAT chunk take its header, data and trailer from separate places without joining
// them in a buffer first.
void PngBlock_AppendChunk(QByteArray &Out, const char *Type, std::initializer_list<TPngBlockSpan> Spans)
{
    size_t size = 0;
    for (const TPngBlockSpan &span : Spans)
        size += span.Size;
    uint8_t word[4];
    PngBlock_PutBE32(word, static_cast<uint32_t>(size));
    Out.append(reinterpret_cast<const char *>(word), 4);
    Out.append(Type, 4);
    uLong crc = crc32(0L, reinterpret_cast<const Bytef *>(Type), 4);
    for (const TPngBlockSpan &span : Spans) {
        // An empty vector may give a null pointer, and for a null buffer zlib returns the CRC's
        // initial value, which would discard the CRC of the type and the spans before it.
        if (span.Size == 0)
            continue;
        Out.append(static_cast<const char *>(span.Data), static_cast<qsizetype>(span.Size));
        crc = crc32_z(crc, static_cast<const Bytef *>(span.Data), span.Size);
    }
    PngBlock_PutBE32(word, static_cast<uint32_t>(crc));
    Out.append(reinterpret_cast<const char *>(word), 4);
}

// One row in the file's byte order (R, G, B and A when kept) from the raster's words.
void PngBlock_RowBytes(const TPngRows &Rows, int32_t Row, uint8_t *Out)
{
    // Stride is 64-bit, so the product is too, and a negative stride steps backwards through
    // memory.
    const uint8_t *source = Rows.Scan0 + Row * Rows.Stride;
    for (int32_t x = 0; x < Rows.Width; ++x) {
        uint32_t pixel;
        // Copying into a word and shifting gives the channels in the same order on any machine:
        // 0x80FF4020 is written as FF, 40, 20 and, with alpha, 80.
        std::memcpy(&pixel, source + 4 * static_cast<size_t>(x), 4);
        *Out++ = static_cast<uint8_t>(pixel >> 16);
        *Out++ = static_cast<uint8_t>(pixel >> 8);
        *Out++ = static_cast<uint8_t>(pixel);
        if (Rows.Alpha)
            *Out++ = static_cast<uint8_t>(pixel >> 24);
    }
}

// Picks whichever of left (A), above (B) and upper left (C) is nearest to A + B - C. With A = 100,
// B = 50, C = 60 the estimate is 90, the distances are 10, 40 and 30, and A wins. Ties must go to
// A, then B, then C, because a PNG reader repeats the same choice to undo the filter.
uint8_t PngBlock_PaethPredictor(int A, int B, int C)
{
    const int p = A + B - C;
    const int pa = std::abs(p - A);
    const int pb = std::abs(p - B);
    const int pc = std::abs(p - C);
    if (pa <= pb && pa <= pc)
        return static_cast<uint8_t>(A);
    return static_cast<uint8_t>(pb <= pc ? B : C);
}

// Filter byte and filtered row; Prev is the row above (zeros above the first row).
void PngBlock_Paeth(const uint8_t *Cur, const uint8_t *Prev, size_t Bytes, size_t Bpp, uint8_t *Out)
{
    *Out++ = PngBlock_FilterPaeth;
    // The first pixel has no left neighbour, so A and C count as 0 and the predictor comes down to
    // the byte above. Differences wrap modulo 256 (5 - 10 gives 251), and the reader's addition
    // wraps back.
    for (size_t i = 0; i < Bpp && i < Bytes; ++i)
        Out[i] = static_cast<uint8_t>(Cur[i] - Prev[i]);
    for (size_t i = Bpp; i < Bytes; ++i)
        Out[i] = static_cast<uint8_t>(Cur[i] - PngBlock_PaethPredictor(Cur[i - Bpp], Prev[i], Prev[i - Bpp]));
}

// FirstRow and Rows are set before the threads start; the one thread that takes the block fills in
// the rest. Adler and RawSize describe the filtered bytes before compression, as both are needed
// to combine the checksums.
struct TPngBlock
{
    int32_t FirstRow = 0;
    int32_t Rows = 0;
    std::vector<uint8_t> Deflated;
    uLong Adler = 0;
    size_t RawSize = 0;
};

// Owns one zlib stream for a single Run. FOpen is set only after deflateInit2 succeeds, so the
// destructor never ends a stream that was not begun. Copying is barred because zlib's internal
// state belongs to this one z_stream.
class TPngBlockDeflater
{
public:
    TPngBlockDeflater() = default;
    ~TPngBlockDeflater()
    {
        if (FOpen)
            deflateEnd(&FStream);
    }
    TPngBlockDeflater(const TPngBlockDeflater &) = delete;
    TPngBlockDeflater &operator=(const TPngBlockDeflater &) = delete;

    // Raw deflate data of Data: ended at a byte boundary without the final mark, or as the final
    // block of the stream when Last.
    bool Run(const uint8_t *Data, size_t Size, bool Last, std::vector<uint8_t> &Out)
    {
        if (Size > UINT_MAX)
            return false;
        // Negative window bits ask for raw deflate data with a 32 KB window. The zlib header and
        // checksum must appear once in the whole file, so EncodePngBlocks writes them rather than
        // each block.
        if (deflateInit2(&FStream, PngBlock_Level, Z_DEFLATED, -15, 8, PngBlock_Strategy) != Z_OK)
            return false;
        FOpen = true;
        // The bound covers the data; the flush adds an empty stored block of a few bytes.
        Out.resize(deflateBound(&FStream, static_cast<uLong>(Size)) + 64);
        FStream.next_in = const_cast<Bytef *>(Data);
        FStream.avail_in = static_cast<uInt>(Size);
        const int flush = Last ? Z_FINISH : Z_SYNC_FLUSH;
        for (;;) {
            // Output resumes at total_out on each pass, and the pointer is taken afresh because
            // resizing may have moved the buffer.
            const size_t done = FStream.total_out;
            FStream.next_out = Out.data() + done;
            FStream.avail_out = static_cast<uInt>(std::min<size_t>(Out.size() - done, UINT_MAX));
            const int rc = deflate(&FStream, flush);
            if (rc == Z_STREAM_ERROR)
                return false;
            // A sync flush is complete only when the input is used up and output space is left
            // over; a full buffer may mean that zlib still holds pending bytes.
            const bool finished = Last ? rc == Z_STREAM_END : FStream.avail_in == 0 && FStream.avail_out > 0;
            if (finished)
                break;
            Out.resize(Out.size() * 2);
        }
        Out.resize(FStream.total_out);
        return true;
    }

private:
    z_stream FStream{};
    bool FOpen = false;
};

bool PngBlock_Make(const TPngRows &Rows, TPngBlock &Block, bool Last)
{
    const size_t bpp = Rows.Alpha ? 4 : 3;
    const size_t rowBytes = static_cast<size_t>(Rows.Width) * bpp;
    std::vector<uint8_t> cur(rowBytes);
    std::vector<uint8_t> prev(rowBytes, 0);
    std::vector<uint8_t> filtered((rowBytes + 1) * static_cast<size_t>(Block.Rows));
    // The row above comes from the raster, not from the previous block, so blocks can be made in
    // any order and the filter still matches across their borders.
    if (Block.FirstRow > 0)
        PngBlock_RowBytes(Rows, Block.FirstRow - 1, prev.data());
    for (int32_t r = 0; r < Block.Rows; ++r) {
        PngBlock_RowBytes(Rows, Block.FirstRow + r, cur.data());
        PngBlock_Paeth(cur.data(), prev.data(), rowBytes, bpp, filtered.data() + static_cast<size_t>(r) * (rowBytes + 1));
        // The row just filtered becomes the row above; the other buffer is overwritten in full by
        // the next pass.
        std::swap(cur, prev);
    }
    Block.RawSize = filtered.size();
    Block.Adler = adler32_z(adler32(0L, nullptr, 0), filtered.data(), filtered.size());
    TPngBlockDeflater deflater;
    return deflater.Run(filtered.data(), filtered.size(), Last, Block.Deflated);
}

// Every block made, on up to Threads threads (this one among them).
bool PngBlock_MakeAll(const TPngRows &Rows, std::vector<TPngBlock> &Blocks, int32_t Threads)
{
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    const auto work = [&] {
        try {
            // The atomic counter gives each index to one thread only. Whichever thread gets the
            // last index ends the deflate stream, and after a failure no thread begins another
            // block.
            for (size_t i = next++; i < Blocks.size() && !failed; i = next++)
                if (!PngBlock_Make(Rows, Blocks[i], i + 1 == Blocks.size()))
                    failed = true;
        } catch (...) {
            // Exceptions, such as running out of memory, become the flag, so a helper's failure
            // reaches the caller as a plain false.
            failed = true;
        }
    };
    {
        // The lambda refers to locals of this function, so the helpers must be done with it before
        // these go; the inner scope ends the group before the result is read.
        TThreadGroup helpers;
        const size_t wanted = std::min<size_t>(static_cast<size_t>(Threads), Blocks.size());
        // Fewer threads only take longer: the ones running and this one share the blocks.
        for (size_t t = 1; t < wanted && helpers.Start(work); ++t) {
        }
        work();
    }
    return !failed;
}

} // namespace

bool EncodePngBlocks(const TPngRows &Rows, QByteArray &Out, int32_t Threads)
{
    // The width limit keeps a row of four-byte pixels plus its filter byte within an int: 4 *
    // 536870911 + 1 = 2147483645.
    if (!Rows.Scan0 || Rows.Width <= 0 || Rows.Height <= 0 || Rows.Width > (INT_MAX - 1) / 4)
        return false;
    // hardware_concurrency may return 0 when the number is unknown, hence the minimum of 1.
    if (Threads <= 0)
        Threads = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
    // Up to four blocks per thread even out blocks that compress at different speeds. With 8
    // threads, 1000 rows allow 62 blocks but get 32; 10 rows give 0, raised to 1.
    const int32_t count = std::clamp(Rows.Height / PngBlock_MinRows, 1, 4 * Threads);
    try {
        std::vector<TPngBlock> blocks(static_cast<size_t>(count));
        for (int32_t i = 0; i < count; ++i) {
            // Each block ends where the next begins, so no row is lost or repeated: 100 rows in 6
            // blocks start at 0, 16, 33, 50, 66 and 83. The product is 64-bit because height times
            // index can exceed an int.
            blocks[i].FirstRow = static_cast<int32_t>(static_cast<int64_t>(Rows.Height) * i / count);
            blocks[i].Rows = static_cast<int32_t>(static_cast<int64_t>(Rows.Height) * (i + 1) / count) - blocks[i].FirstRow;
        }
        if (!PngBlock_MakeAll(Rows, blocks, Threads))
            return false;

        uLong adler = adler32(0L, nullptr, 0);
        size_t total = 0;
        for (const TPngBlock &block : blocks) {
            // Must run in row order, since combining depends on which part comes first and on the
            // length of the second. The 12 added below is a chunk's length, type and CRC.
            adler = adler32_combine(adler, block.Adler, static_cast<z_off_t>(block.RawSize));
            total += block.Deflated.size() + 12;
        }
        QByteArray file;
        file.reserve(static_cast<qsizetype>(total + 128));
        file.append(reinterpret_cast<const char *>(PngBlock_Signature), 8);
        uint8_t header[13];
        PngBlock_PutBE32(header, static_cast<uint32_t>(Rows.Width));
        PngBlock_PutBE32(header + 4, static_cast<uint32_t>(Rows.Height));
        header[8] = 8;                    // bits per sample
        header[9] = Rows.Alpha ? 6 : 2;   // RGBA or RGB
        header[10] = header[11] = header[12] = 0; // deflate, adaptive filters, not interlaced
        PngBlock_AppendChunk(file, "IHDR", {{header, sizeof header}});
        if (Rows.DotsPerMeterX > 0 && Rows.DotsPerMeterY > 0) {
            uint8_t phys[9];
            PngBlock_PutBE32(phys, static_cast<uint32_t>(Rows.DotsPerMeterX));
            PngBlock_PutBE32(phys + 4, static_cast<uint32_t>(Rows.DotsPerMeterY));
            phys[8] = 1; // the unit is the metre
            PngBlock_AppendChunk(file, "pHYs", {{phys, sizeof phys}});
        }
        uint8_t trailer[4];
        PngBlock_PutBE32(trailer, static_cast<uint32_t>(adler));
        for (size_t i = 0; i < blocks.size(); ++i) {
            const bool first = i == 0;
            const bool last = i + 1 == blocks.size();
            PngBlock_AppendChunk(file, "IDAT",
                                 {{PngBlock_ZlibHeader, first ? sizeof PngBlock_ZlibHeader : 0},
                                  {blocks[i].Deflated.data(), blocks[i].Deflated.size()},
                                  {trailer, last ? sizeof trailer : 0}});
            // Swapping with an empty vector frees the memory, which clear() would keep, so the
            // blocks shrink away as the file grows.
            std::vector<uint8_t>().swap(blocks[i].Deflated);
        }
        PngBlock_AppendChunk(file, "IEND", {});
        Out = std::move(file);
        return true;
    } catch (const std::bad_alloc &) {
        return false;
    }
}

bool EncodeBitmapAsPngBlocks(TGPBitmap &Bitmap, QByteArray &Out, int32_t Threads)
{
    const PixelFormat format = Bitmap.GetPixelFormat();
    if (format != PixelFormat32bppARGB && format != PixelFormat32bppRGB)
        return false;
    const INT width = static_cast<INT>(Bitmap.GetWidth());
    const INT height = static_cast<INT>(Bitmap.GetHeight());
    // The general encoder stores the resolution as whole dots per metre.
    const auto dpm = [](REAL Dpi) { return static_cast<int32_t>(std::lround(Dpi / 0.0254)); };
    TPngRows rows;
    rows.Alpha = format == PixelFormat32bppARGB;
    // Rounded to the nearest whole number: 96 dots per inch is 96 / 0.0254 = 3779.5, stored as
    // 3780.
    rows.DotsPerMeterX = dpm(Bitmap.GetHorizontalResolution());
    rows.DotsPerMeterY = dpm(Bitmap.GetVerticalResolution());
    if (width <= 0 || height <= 0 || rows.DotsPerMeterX <= 0 || rows.DotsPerMeterY <= 0)
        return false;
    BitmapData data{};
    const TGPRect area{0, 0, width, height};
    if (Bitmap.LockBits(area, ImageLockModeRead, format, data) != Ok)
        return false;
    // Made only after LockBits succeeds, so each lock is matched by one unlock, after the encoder
    // has finished with the rows, on every way out.
    struct TUnlock
    {
        TGPBitmap &Bitmap;
        BitmapData &Data;
        ~TUnlock() { Bitmap.UnlockBits(Data); }
    } unlock{Bitmap, data};
    rows.Scan0 = static_cast<const uint8_t *>(data.Scan0);
    rows.Stride = data.Stride;
    rows.Width = width;
    rows.Height = height;
    return EncodePngBlocks(rows, Out, Threads);
}
