// AVI clips as the animation control opens them: a header that reads gives frames within its
// bounds, never more frames than it counts, each of the stream format's size within the bounds.

#include "FuzzTarget.h"

#include "AviClip.h"

#include <cstdlib>

ZV_FUZZ_TARGET(AviClip)
{
    const QByteArray bytes(reinterpret_cast<const char *>(Data), qsizetype(Size));
    TAviHeader header;
    const bool read = ReadAviHeader(bytes, header);
    if (read && (header.FrameCount < 1 || header.FrameCount > MaxAviFrames || header.Width < 1 ||
                 header.Width > MaxAviSide || header.Height < 1 || header.Height > MaxAviSide))
        std::abort();
    const std::vector<QImage> frames = ReadAviFrames(bytes);
    if (!read && !frames.empty())
        std::abort();
    if (int32_t(frames.size()) > header.FrameCount)
        std::abort();
    for (const QImage &frame : frames)
        if (frame.isNull() || frame.width() > MaxAviSide || frame.height() > MaxAviSide ||
            frame.size() != frames.front().size())
            std::abort();
    return 0;
}
