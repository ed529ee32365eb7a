#include "MyGDIPOBJ.h"

namespace {

// Written by StartGdiplus and read by StopGdiplus, both on the main thread.
ULONG_PTR GdiplusToken = 0;

} // namespace

// The start-up answer is not examined: a failed start shows in every later status.
void StartGdiplus()
{
    GdiplusStartupInput input;
    input.GdiplusVersion = 1;
    input.DebugEventCallback = nullptr;
    input.SuppressBackgroundThread = 0;
    input.SuppressExternalCodecs = 0;
    GdiplusStartup(&GdiplusToken, &input, nullptr);
}

void StopGdiplus()
{
    FreeGenericFontFamilies();
    FreeGenericStringFormats();
    GdiplusShutdown(GdiplusToken);
    GdiplusToken = 0;
}
