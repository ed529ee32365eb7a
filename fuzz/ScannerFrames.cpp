// Frames as a scanner sends them: each input is a run of frames, each a 9-byte description
// (format, last frame, depth, bytes per line, pixels per line, lines as little-endian 16-bit
// values) and a 16-bit length of data. Whatever the frames say, a picture that comes out is
// whole and within the bounds, and everything else is ETwainError.

#include "FuzzTarget.h"

#include "SaneFrames.h"

#include <cstdlib>

ZV_FUZZ_TARGET(ScannerFrames)
{
    TSaneFrameAssembler frames;
    size_t pos = 0;
    auto word = [&](size_t At) { return int32_t(Data[At] | (Data[At + 1] << 8)); };
    try {
        while (pos + 11 <= Size && !frames.Complete()) {
            TSaneFrameInfo info;
            info.Format = int8_t(Data[pos]);
            info.LastFrame = Data[pos + 1] & 1;
            info.Depth = Data[pos + 2];
            // Sizes stay small here so that a run never needs much memory.
            info.BytesPerLine = word(pos + 3) & 0x3FF;
            info.PixelsPerLine = word(pos + 5) & 0xFF;
            info.Lines = int16_t(word(pos + 7)) < 0 ? -1 : (word(pos + 7) & 0xFF);
            const size_t length = std::min<size_t>(size_t(word(pos + 9)), Size - pos - 11);
            pos += 11;
            frames.BeginFrame(info);
            frames.Append(Data + pos, length);
            pos += length;
            frames.EndFrame();
        }
    } catch (const ETwainError &) {
        return 0;
    }
    const QImage image = frames.Image();
    if (!frames.Complete() && !image.isNull())
        std::abort();
    if (!image.isNull() && (image.width() > MaxScanSide || image.height() > MaxScanSide))
        std::abort();
    return 0;
}
