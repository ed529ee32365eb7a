// The outline of a logo's visible pixels, as the QR code's contour border follows it.

#include "BitmapBorder.h"

#include "../graphics/GdiPStuffTestSupport.h"

#include <algorithm>
#include <vector>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

std::vector<TGPPointF> PathPoints(TGPGraphicsPath &Path)
{
    const INT N = Path.GetPointCount();
    std::vector<TGPPointF> Points(static_cast<size_t>(N));
    if (N > 0)
        Path.GetPathPoints(Points.data(), N);
    return Points;
}

struct TBounds
{
    float Left, Top, Right, Bottom;
};

TBounds Bounds(const std::vector<TGPPointF> &Points)
{
    TBounds B{1e9f, 1e9f, -1e9f, -1e9f};
    for (const TGPPointF &P : Points) {
        B.Left = std::min(B.Left, P.X);
        B.Top = std::min(B.Top, P.Y);
        B.Right = std::max(B.Right, P.X);
        B.Bottom = std::max(B.Bottom, P.Y);
    }
    return B;
}

void Fill(TGPBitmap &Bitmap, INT X0, INT Y0, INT W, INT H, ARGB Color)
{
    for (INT Y = Y0; Y < Y0 + H; ++Y)
        for (INT X = X0; X < X0 + W; ++X)
            Bitmap.SetPixel(X, Y, Color);
}

} // namespace

TEST(BitmapBorder, OpaqueBlockGivesItsOutlineRelativeToTheBitmap)
{
    auto Bitmap = SolidBitmap(40, 20, 0x00FFFFFF);
    Fill(*Bitmap, 10, 5, 20, 10, 0xFF336699);
    TGPGraphicsPath Path;
    GetBitmapBorderPath(*Bitmap, Path);
    const auto Points = PathPoints(Path);
    ASSERT_GE(Points.size(), 4u);
    const TBounds B = Bounds(Points);
    EXPECT_FLOAT_EQ(B.Left, 0.25f);
    EXPECT_FLOAT_EQ(B.Right, 0.75f);
    EXPECT_FLOAT_EQ(B.Top, 0.25f);
    EXPECT_FLOAT_EQ(B.Bottom, 0.75f);
    // The chain is closed.
    EXPECT_FLOAT_EQ(Points.front().X, Points.back().X);
    EXPECT_FLOAT_EQ(Points.front().Y, Points.back().Y);
}

TEST(BitmapBorder, RowRunsOfAnyAlphaJoinIntoOneOutline)
{
    // A step shape: a wide row run above a narrow one; the faint pixel still counts.
    auto Bitmap = SolidBitmap(10, 10, 0x00000000);
    Fill(*Bitmap, 0, 0, 10, 5, 0xFF000000);
    Fill(*Bitmap, 0, 5, 4, 5, 0x01000000);
    TGPGraphicsPath Path;
    GetBitmapBorderPath(*Bitmap, Path);
    const auto Points = PathPoints(Path);
    const TBounds B = Bounds(Points);
    EXPECT_FLOAT_EQ(B.Right, 1.0f);
    EXPECT_FLOAT_EQ(B.Bottom, 1.0f);
    // The inner corner of the step lies on the outline.
    const bool Corner = std::any_of(Points.begin(), Points.end(), [](const TGPPointF &P) {
        return std::abs(P.X - 0.4f) < 1e-6f && std::abs(P.Y - 0.5f) < 1e-6f;
    });
    EXPECT_TRUE(Corner);
}

TEST(BitmapBorder, NothingVisibleOrTooLargeGivesAnEmptyPath)
{
    auto Clear = SolidBitmap(16, 16, 0x00FFFFFF);
    TGPGraphicsPath Path;
    GetBitmapBorderPath(*Clear, Path);
    EXPECT_EQ(Path.GetPointCount(), 0);

    TGPBitmap Wide(MaxBorderBitmapSide + 1, 1, PixelFormat32bppARGB);
    Fill(Wide, 0, 0, 4, 1, 0xFF000000);
    TGPGraphicsPath WidePath;
    GetBitmapBorderPath(Wide, WidePath);
    EXPECT_EQ(WidePath.GetPointCount(), 0);
}
