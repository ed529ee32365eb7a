#include "ShapePreviews.h"

#include "GdiPExtPolygons.h"
#include "GdiPStuff.h"
#include "ShapeGuiEnvironment.h"
#include "MyGDIPOBJ.h"
#include "ShapeCatalogue1.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

namespace {

constexpr ARGB White = 0xFFFFFFFF;
constexpr ARGB SeaGreen = 0xFF20B2AA;

struct PixelProbe
{
    int X, Y;
    ARGB Color;
};

void ExpectPixels(TGPBitmap &Bitmap, std::initializer_list<PixelProbe> Probes, int Tolerance = 12)
{
    for (const PixelProbe &p : Probes) {
        ARGB pixel = 0;
        ASSERT_EQ(Bitmap.GetPixel(p.X, p.Y, pixel), Ok);
        for (int shift : {0, 8, 16, 24})
            EXPECT_NEAR(int((pixel >> shift) & 0xFF), int((p.Color >> shift) & 0xFF), Tolerance)
                << "pixel " << p.X << "," << p.Y << " is " << std::hex << pixel;
    }
}

// A white 40 x 40 bitmap with one preview stretched into (4, 4, 32, 32).
std::unique_ptr<TGPBitmap> DrawPreview(const TGPPolygonBitmaps &Previews, int32_t ClipForm)
{
    auto bitmap = std::make_unique<TGPBitmap>(40, 40, PixelFormat32bppARGB);
    TGPGraphics graphics(bitmap.get());
    graphics.Clear(White);
    Previews.DrawClipForm(&graphics, TGPRectF{4, 4, 32, 32}, ClipForm);
    return bitmap;
}

void RoundRectAsBuilt(TGPExtPolygon &Outline)
{
    Outline.MakeRoundRect(false);
}

class ShapePreviewsTest : public testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        TGPExtPolygon::SetOutlineBuilder(esfRoundRect, RoundRectAsBuilt);
        InitGdiPExtDraw();
    }
    static void TearDownTestSuite() { FinalGdiPExtDraw(); }
};

} // namespace

TEST_F(ShapePreviewsTest, ChooserGetsTheNumbersInDisplayOrder)
{
    TGPPolygonBitmaps &previews = *ShapePreviews();
    TIntegerDynArray values;
    previews.FillClipForms([&](const TIntegerDynArray &Values) { values = Values; });
    ASSERT_EQ(values.size(), 438u);
    const TIntegerDynArray start(values.begin(), values.begin() + 13);
    EXPECT_EQ(start, (TIntegerDynArray{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 92, 93}));
    EXPECT_EQ(values[27], 12);
    EXPECT_EQ(values[437], 377);
    TIntegerDynArray sorted = values;
    std::sort(sorted.begin(), sorted.end());
    TIntegerDynArray all(438);
    std::iota(all.begin(), all.end(), 1);
    EXPECT_EQ(sorted, all);

    TGPExtPolygons own(esfRectangle);
    previews.SetUserClipForm(own.Polygon(0));
    previews.FillClipForms([&](const TIntegerDynArray &Values) { values = Values; });
    previews.SetUserClipForm(nullptr);
    ASSERT_EQ(values.size(), 439u);
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 1);

    // No chooser, nothing to do.
    previews.FillClipForms(nullptr);
}

TEST_F(ShapePreviewsTest, NumbersOutsideTheCatalogueDrawNothing)
{
    for (int32_t number : {0, 439, -1, 65536 + 1}) {
        SCOPED_TRACE(number);
        auto bitmap = DrawPreview(*ShapePreviews(), number);
        ExpectPixels(*bitmap, {{20, 20, White}, {5, 5, White}, {34, 34, White}}, 0);
    }
}

TEST_F(ShapePreviewsTest, PreviewsFillTheirShapeInSeaGreen)
{
    // The rectangle fills the whole preview; the last number has a preview too.
    auto rectangle = DrawPreview(*ShapePreviews(), esfRectangle);
    ExpectPixels(*rectangle, {{20, 20, SeaGreen}, {5, 5, SeaGreen}, {34, 34, SeaGreen}, {2, 20, White}});
    auto last = DrawPreview(*ShapePreviews(), esfSchneeflocke4);
    ExpectPixels(*last, {{2, 2, White}});
    ARGB centre = 0;
    last->GetPixel(20, 20, centre);
    EXPECT_NE(centre, White);

    // Corners rounded at the default 20 percent: radius 0.1 of the 32-pixel box. Edges
    // fall on pixel centres and come out half covered.
    auto rounded = DrawPreview(*ShapePreviews(), esfRoundRect);
    ExpectPixels(*rounded, {{4, 4, White}, {20, 5, SeaGreen}, {5, 20, SeaGreen}, {9, 9, SeaGreen}},
                 40);
}

TEST_F(ShapePreviewsTest, StartUpAndShutDown)
{
    TGPPolygonBitmaps *previews = ShapePreviews();
    ASSERT_NE(previews, nullptr);
    EXPECT_EQ(previews->BmpWidth(), 32);
    EXPECT_EQ(previews->BmpHeight(), 32);
    // A second start-up keeps the previews it has.
    InitGdiPExtDraw();
    EXPECT_EQ(ShapePreviews(), previews);
}

// Renders every preview of the catalogue in number order, 20 to a row, into
// /tmp/previews.png, to look at them all at once: run with --gtest_also_run_disabled_tests.
TEST_F(ShapePreviewsTest, DISABLED_WritePreviewGrid)
{
    InitGdiPStuff(); // finds the PNG encoder
    RegisterShapeCatalogue1();
    FinalGdiPExtDraw();
    InitGdiPExtDraw();
    constexpr int Columns = 20, Cell = 72, Size = 64;
    constexpr int Rows = (esfMaxForm - 1 + Columns - 1) / Columns;
    TGPBitmap grid(Columns * Cell, Rows * Cell, PixelFormat32bppARGB);
    {
        TGPGraphics graphics(&grid);
        graphics.Clear(0xFFD0D0D0);
        for (int number = esfRectangle; number < esfMaxForm; ++number) {
            const int cell = number - 1;
            const TGPRectF rect{float(cell % Columns * Cell + 4), float(cell / Columns * Cell + 4), Size, Size};
            ShapePreviews()->DrawClipForm(&graphics, rect, number);
        }
    }
    EXPECT_EQ(SaveBitmapByExt("/tmp/previews.png", &grid), Ok);
}
