#pragma once

// Turns the frames a SANE device sends into one 32-bit picture: grey and RGB at 1, 8 and 16 bits
// (16 reduced to 8 by the high byte, host byte order), three-pass frames joined, the padding at
// the end of each line skipped, an unknown line count (hand scanners) read to the end. Anything
// the picture could not be built from raises ETwainError; a picture is only handed out whole.

#include "Exceptions.h"

#include <QImage>

#include <cstddef>
#include <cstdint>
#include <vector>

// Every scanner failure, with the text shown to the user.
class ETwainError : public Exception
{
public:
    using Exception::Exception;
};

// Largest side and largest picture a scan may make.
inline constexpr int32_t MaxScanSide = 30000;
inline constexpr int64_t MaxScanBytes = int64_t(1) << 30;

// The frame kinds, numbered as SANE_Frame numbers them.
enum TSaneFrameFormat : int32_t { sffGray = 0, sffRGB = 1, sffRed = 2, sffGreen = 3, sffBlue = 4 };

// What sane_get_parameters tells of one frame.
struct TSaneFrameInfo
{
    int32_t Format = sffGray;
    bool LastFrame = true;
    int32_t BytesPerLine = 0;
    int32_t PixelsPerLine = 0;
    int32_t Lines = -1; // -1: not known before the end of the frame
    int32_t Depth = 8;
};

class TSaneFrameAssembler
{
public:
    // Checks the frame against the picture so far; raises ETwainError when it cannot be used.
    void BeginFrame(const TSaneFrameInfo &Info);
    void Append(const uint8_t *Data, size_t Size);
    // The end of the frame's data; a frame with fewer lines than it announced raises ETwainError.
    void EndFrame();
    // True once the last frame has ended.
    bool Complete() const { return FComplete; }
    // Bytes expected in all, -1 while the line count is unknown (for the progress).
    int64_t ExpectedBytes() const;
    int64_t ReceivedBytes() const { return FReceived; }
    // The picture (ARGB32, opaque) once complete, else a null image.
    QImage Image() const;

private:
    void ConvertLine(const uint8_t *Line);
    void GrowTo(int32_t Rows);
    uint8_t Sample(const uint8_t *Line, int32_t Index) const;

    TSaneFrameInfo FInfo;
    bool FInFrame = false;
    bool FComplete = false;
    bool FSeparate = false; // three-pass picture under way
    int32_t FPasses = 0;    // frames begun
    uint32_t FChannels = 0; // three-pass channels received, one bit each
    int32_t FWidth = 0;
    int32_t FHeight = 0; // rows made so far
    int32_t FRow = 0;    // the row of the current frame the next line goes to
    int64_t FReceived = 0;
    std::vector<uint8_t> FLine;
    std::vector<uint32_t> FPixels;
};
