/*
 * Collects a scanner's byte stream into whole lines and converts each into a row of 0xAARRGGBB
 * pixels. For each frame the caller runs BeginFrame, Append as often as data comes, then EndFrame,
 * until Complete. FPixels lives across frames: the first one makes the rows, and later colour
 * passes fill their channel into the same rows. Calls out of order and frames that do not fit
 * raise ETwainError.
 */
#include "SaneFrames.h"

#include <algorithm>
#include <cstring>

namespace {
int64_t SaneLineNeed(const TSaneFrameInfo &Info)
{
    // Bits are rounded up to whole bytes: 10 grey pixels at depth 1 need (10 + 7) / 8 = 2 bytes,
    // 100 RGB pixels at depth 8 need 300. Padding may make the real line longer.
    const int64_t samples = int64_t(Info.PixelsPerLine) * (Info.Format == sffRGB ? 3 : 1);
    return (samples * Info.Depth + 7) / 8;
}

[[noreturn]] void SaneFrameFail(const QString &Text)
{
    throw ETwainError(Text);
}
} // namespace

void TSaneFrameAssembler::BeginFrame(const TSaneFrameInfo &Info)
{
    if (FComplete || FInFrame)
        SaneFrameFail(QStringLiteral("Der Scanner hat ein Bild in unerwarteter Reihenfolge geliefert."));
    if (Info.Format < sffGray || Info.Format > sffBlue ||
        (Info.Depth != 1 && Info.Depth != 8 && Info.Depth != 16))
        SaneFrameFail(QStringLiteral("Der Scanner liefert ein unbekanntes Bildformat (Art %1, %2 Bit).")
                          .arg(Info.Format)
                          .arg(Info.Depth));
    // The product is taken in 64 bits: 30000 x 30000 pixels need 3.6 billion bytes and fail
    // although each side is allowed. With an unknown line count only one row is tested here;
    // GrowTo tests the rest as rows arrive.
    if (Info.PixelsPerLine <= 0 || Info.PixelsPerLine > MaxScanSide || Info.Lines > MaxScanSide ||
        Info.Lines == 0 || Info.Lines < -1 ||
        int64_t(Info.PixelsPerLine) * std::max(Info.Lines, 1) * 4 > MaxScanBytes)
        SaneFrameFail(QStringLiteral("Das gescannte Bild ist zu groß oder leer (%1 x %2 Pixel).")
                          .arg(Info.PixelsPerLine)
                          .arg(Info.Lines));
    if (Info.BytesPerLine < SaneLineNeed(Info))
        SaneFrameFail(QStringLiteral("Der Scanner liefert zu kurze Bildzeilen (%1 Bytes für %2 Pixel).")
                          .arg(Info.BytesPerLine)
                          .arg(Info.PixelsPerLine));
    const bool separate = Info.Format >= sffRed;
    if (FPasses > 0) {
        // A later pass of a three-pass picture: same kind, same size.
        if (!separate || !FSeparate || Info.PixelsPerLine != FWidth ||
            (Info.Lines >= 0 && Info.Lines != FHeight))
            SaneFrameFail(QStringLiteral("Die Farbauszüge des Scanners passen nicht zueinander."));
        // One bit per channel, red 1, green 2, blue 4; a bit already set means the same colour
        // came twice.
        if (FChannels & (1u << (Info.Format - sffRed)))
            SaneFrameFail(QStringLiteral("Die Farbauszüge des Scanners passen nicht zueinander."));
    } else {
        FWidth = Info.PixelsPerLine;
        FSeparate = separate;
        // Only memory is set aside. FHeight stays 0 and grows row by row, so it counts rows really
        // received.
        if (Info.Lines > 0)
            FPixels.reserve(size_t(FWidth) * size_t(Info.Lines));
    }
    if (separate)
        FChannels |= 1u << (Info.Format - sffRed);
    ++FPasses;
    FInfo = Info;
    FInFrame = true;
    FRow = 0;
    FLine.clear();
    FLine.reserve(size_t(Info.BytesPerLine));
}

uint8_t TSaneFrameAssembler::Sample(const uint8_t *Line, int32_t Index) const
{
    switch (FInfo.Depth) {
    case 1:
        // The leftmost pixel is the highest bit: index 10 is bit 5 of byte 1.
        return (Line[Index / 8] >> (7 - Index % 8)) & 1 ? 255 : 0;
    case 16: {
        uint16_t v;
        std::memcpy(&v, Line + 2 * size_t(Index), 2);
        // Keeps the high byte, so 0x1234 becomes 0x12.
        return uint8_t(v >> 8);
    }
    default:
        return Line[Index];
    }
}

void TSaneFrameAssembler::GrowTo(int32_t Rows)
{
    if (Rows > MaxScanSide || int64_t(Rows) * FWidth * 4 > MaxScanBytes)
        SaneFrameFail(QStringLiteral("Das gescannte Bild ist zu groß (mehr als %1 Zeilen).").arg(Rows - 1));
    // New pixels start opaque black, which lets three-pass frames set one channel at a time and
    // leave alpha alone.
    FPixels.resize(size_t(Rows) * size_t(FWidth), 0xFF000000u);
    FHeight = Rows;
}

void TSaneFrameAssembler::ConvertLine(const uint8_t *Line)
{
    if (FInfo.Lines > 0 && FRow >= FInfo.Lines)
        return; // beyond what the frame announced
    if (FRow >= FHeight) {
        // Only the first pass may add rows; a later one running past them does not belong to the
        // same picture.
        if (FPasses > 1)
            SaneFrameFail(QStringLiteral("Die Farbauszüge des Scanners passen nicht zueinander."));
        GrowTo(FRow + 1);
    }
    uint32_t *out = FPixels.data() + size_t(FRow) * size_t(FWidth);
    for (int32_t x = 0; x < FWidth; ++x) {
        uint32_t &p = out[x];
        switch (FInfo.Format) {
        case sffGray: {
            // One bit per pixel: 1 is black.
            uint8_t g = Sample(Line, x);
            if (FInfo.Depth == 1)
                g = uint8_t(255 - g);
            p = 0xFF000000u | (uint32_t(g) << 16) | (uint32_t(g) << 8) | g;
            break;
        }
        case sffRGB:
            p = 0xFF000000u | (uint32_t(Sample(Line, 3 * x)) << 16) |
                (uint32_t(Sample(Line, 3 * x + 1)) << 8) | Sample(Line, 3 * x + 2);
            break;
        case sffRed:
            // Clears and sets only the red byte, keeping what other passes stored; green and blue
            // work alike.
            p = (p & 0xFF00FFFFu) | (uint32_t(Sample(Line, x)) << 16);
            break;
        case sffGreen:
            p = (p & 0xFFFF00FFu) | (uint32_t(Sample(Line, x)) << 8);
            break;
        default:
            p = (p & 0xFFFFFF00u) | Sample(Line, x);
            break;
        }
    }
    ++FRow;
}

void TSaneFrameAssembler::Append(const uint8_t *Data, size_t Size)
{
    if (!FInFrame)
        SaneFrameFail(QStringLiteral("Der Scanner hat Daten ohne Bild geliefert."));
    FReceived += int64_t(Size);
    const size_t lineBytes = size_t(FInfo.BytesPerLine);
    while (Size > 0) {
        // Data blocks need not end at line ends. With 300-byte lines, a block of 700 gives two
        // lines and leaves 100 bytes in FLine for the next call.
        const size_t take = std::min(Size, lineBytes - FLine.size());
        FLine.insert(FLine.end(), Data, Data + take);
        Data += take;
        Size -= take;
        if (FLine.size() == lineBytes) {
            ConvertLine(FLine.data());
            FLine.clear();
        }
    }
}

void TSaneFrameAssembler::EndFrame()
{
    if (!FInFrame)
        SaneFrameFail(QStringLiteral("Der Scanner hat ein Bild in unerwarteter Reihenfolge geliefert."));
    FInFrame = false;
    // The announced count rules; without one, a later pass must match the first pass's rows, and a
    // first pass is content with what came, as long as it is at least one row. An unfinished last
    // line is not counted.
    const int32_t want = FInfo.Lines > 0 ? FInfo.Lines : (FPasses > 1 ? FHeight : FRow);
    if (FRow < want || FRow == 0)
        SaneFrameFail(
            QStringLiteral("Der Scanner hat das Bild nicht vollständig geliefert (%1 von %2 Zeilen).")
                .arg(FRow)
                .arg(std::max(want, 1)));
    if (FInfo.LastFrame) {
        // 7 is red, green and blue together, so the last frame cannot complete a picture that
        // lacks a colour.
        if (FSeparate && FChannels != 7u)
            SaneFrameFail(QStringLiteral("Die Farbauszüge des Scanners passen nicht zueinander."));
        FComplete = true;
    }
}

int64_t TSaneFrameAssembler::ExpectedBytes() const
{
    if (FInfo.Lines < 0)
        return -1;
    // Three-pass pictures count all three frames, as FReceived runs on across them: 100 lines of
    // 300 bytes make 90000, and the first pass ends at a third.
    return int64_t(FInfo.Lines) * FInfo.BytesPerLine * (FSeparate ? 3 : 1);
}

QImage TSaneFrameAssembler::Image() const
{
    if (!FComplete || FWidth <= 0 || FHeight <= 0)
        return {};
    QImage image(FWidth, FHeight, QImage::Format_ARGB32);
    if (image.isNull())
        return {};
    // The stored pixels already have the ARGB32 layout, so rows are copied unchanged.
    for (int32_t y = 0; y < FHeight; ++y)
        std::memcpy(image.scanLine(y), FPixels.data() + size_t(y) * size_t(FWidth), size_t(FWidth) * 4);
    return image;
}
