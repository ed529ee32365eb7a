// Start-up and shut-down of our GDI+ layer and its heap.

#include "GdiPlusFlatTypes.h"
#include "GdiPlusImagePixels.h"
#include "GdiPlusLifetime.h"

#include <QImageReader>

#include <atomic>
#include <cstdlib>

namespace {

// Counts running start-ups; the token is the count at start-up, never 0.
std::atomic<ULONG_PTR> StartCount{0};
std::atomic<bool> EverStarted{false};

// Qt's decoders refuse pictures above their own allocation limit, far below ours by default; they
// get room for our largest picture in their widest format (16 bits a channel, four channels).
void AllowLargestDecodedPicture()
{
    constexpr int64_t widestPixelBytes = 8;
    QImageReader::setAllocationLimit(int((MaxDecodedPixels * widestPixelBytes) >> 20));
}

} // namespace

bool gdip::IsShutDown()
{
    return EverStarted && StartCount == 0;
}

extern "C" {

Status GdiplusStartup(ULONG_PTR *token, const GdiplusStartupInput *input, GdiplusStartupOutput *output)
{
    if (!token || !input)
        return InvalidParameter;
    if (input->GdiplusVersion != 1 && input->GdiplusVersion != 2)
        return UnsupportedGdiplusVersion;
    // We run no background thread, so a caller asking to hook one gets nothing to call.
    if (output) {
        output->NotificationHook = nullptr;
        output->NotificationUnhook = nullptr;
    }
    AllowLargestDecodedPicture();
    *token = ++StartCount;
    EverStarted = true;
    return Ok;
}

void GdiplusShutdown(ULONG_PTR token)
{
    if (token != 0 && StartCount > 0)
        --StartCount;
}

void *GdipAlloc(size_t size)
{
    return std::malloc(size);
}

void GdipFree(void *ptr)
{
    std::free(ptr);
}

} // extern "C"
