// Start-up and shut-down: objects are made only while the engine runs.

#include "GdiPlusFlat.h"

#include <gtest/gtest.h>

namespace {

// The version field must be set to 1, as the zeroed structure would ask for version 0. The
// returned token is needed for the matching shutdown.
ULONG_PTR Start()
{
    GdiplusStartupInput input{};
    input.GdiplusVersion = 1;
    ULONG_PTR token = 0;
    EXPECT_EQ(GdiplusStartup(&token, &input, nullptr), Ok);
    EXPECT_NE(token, 0u);
    return token;
}

// Start-ups are counted, so creation stops only after the last shutdown. The test therefore relies
// on no other start-up being open in the process when it begins.
TEST(GdiPlusStartup, AfterShutdownNothingIsCreated)
{
    const ULONG_PTR first = Start();
    const ULONG_PTR second = Start();
    GdiplusShutdown(second);
    // One start-up still runs.
    GpPath *path = nullptr;
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
    GdipDeletePath(path);

    GdiplusShutdown(first);
    // Cleared first, because the earlier pointer was deleted and the check below expects null
    // after a refused creation.
    path = nullptr;
    EXPECT_EQ(GdipCreatePath(FillModeAlternate, &path), GdiplusNotInitialized);
    EXPECT_EQ(path, nullptr);
    GpMatrix *matrix = nullptr;
    EXPECT_EQ(GdipCreateMatrix(&matrix), GdiplusNotInitialized);
    GpSolidFill *brush = nullptr;
    EXPECT_EQ(GdipCreateSolidFill(0xFF000000, &brush), GdiplusNotInitialized);
    GpPen *pen = nullptr;
    EXPECT_EQ(GdipCreatePen1(0xFF000000, 1, UnitWorld, &pen), GdiplusNotInitialized);
    GpBitmap *bitmap = nullptr;
    EXPECT_EQ(GdipCreateBitmapFromScan0(2, 2, 0, PixelFormat32bppARGB, nullptr, &bitmap),
              GdiplusNotInitialized);
    GpRegion *region = nullptr;
    EXPECT_EQ(GdipCreateRegion(&region), GdiplusNotInitialized);

    // Started again, it works again.
    Start();
    ASSERT_EQ(GdipCreatePath(FillModeAlternate, &path), Ok);
    GdipDeletePath(path);
}

} // namespace
