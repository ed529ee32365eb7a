#pragma once

// Silent AVI clips as the animation control plays them: the RIFF "AVI " stream with its main
// header, one video stream of uncompressed frames (8 bits with a palette, 24 or 32 bits, rows
// bottom-up unless the height is negative) or of run-length encoded 8-bit frames (bottom-up, each
// drawn over the frame before it), and the frames in the "movi" list.

#include <QByteArray>
#include <QImage>

#include <cstdint>
#include <vector>

// Largest frame side and frame count the control takes; anything larger is no clip for it.
inline constexpr int32_t MaxAviSide = 4096;
inline constexpr int32_t MaxAviFrames = 10000;
// Pixels of all changed run-length frames of a clip together; frames past it are left out.
inline constexpr int64_t MaxAviRlePixels = int64_t(64) * 1024 * 1024;

struct TAviHeader
{
    int32_t FrameCount = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    // Microseconds per frame; 0 when the clip does not say.
    int32_t MicroSecPerFrame = 0;
};

// The main header: the 32-bit values at byte offsets 48 (frames), 64 (width) and 68 (height) of
// the RIFF stream, 32 (microseconds per frame). False for bytes that are no AVI stream or whose
// values lie outside 1 .. MaxAviFrames and 1 .. MaxAviSide.
bool ReadAviHeader(const QByteArray &Bytes, TAviHeader &Header);

// The frames in stream order, at most the header's frame count, each Width x Height as the
// stream format gives it. Empty when the stream has no video format this reader knows or no
// whole frame.
std::vector<QImage> ReadAviFrames(const QByteArray &Bytes);

// An AVI stream of Frames (all of the first frame's size) as 24-bit uncompressed frames.
QByteArray WriteAvi(const std::vector<QImage> &Frames, int32_t MicroSecPerFrame);
