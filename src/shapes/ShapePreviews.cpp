#include "ShapePreviews.h"

#include "GdiPExtPolygons.h"
#include "GdiPStuff.h"
#include "MyGDIPOBJ.h"

#include <array>

namespace {

struct TShapeRun
{
    uint16_t First, Last;
};

// The choosers' order: related shapes side by side, the user's own shape first.
constexpr TShapeRun DisplayRuns[] = {
    {0, 11},    {92, 107},  {12, 21},   {204, 215}, {22, 91},   {405, 411}, {425, 432}, {108, 112},
    {359, 359}, {236, 236}, {255, 255}, {392, 399}, {113, 128}, {318, 334}, {413, 413}, {129, 158},
    {171, 174}, {237, 252}, {309, 316}, {159, 162}, {200, 203}, {306, 306}, {166, 168}, {317, 317},
    {164, 165}, {378, 378}, {307, 308}, {170, 170}, {335, 338}, {414, 421}, {176, 176}, {221, 221},
    {169, 169}, {175, 175}, {163, 163}, {177, 190}, {382, 391}, {194, 195}, {229, 229}, {193, 193},
    {197, 197}, {230, 230}, {220, 220}, {422, 422}, {198, 199}, {196, 196}, {218, 219}, {222, 223},
    {228, 228}, {224, 225}, {261, 261}, {379, 381}, {226, 227}, {258, 259}, {233, 235}, {438, 438},
    {231, 232}, {304, 305}, {253, 254}, {256, 257}, {260, 260}, {262, 268}, {303, 303}, {269, 271},
    {191, 192}, {272, 302}, {424, 424}, {339, 342}, {404, 404}, {343, 343}, {345, 347}, {344, 344},
    {348, 348}, {352, 352}, {349, 351}, {353, 356}, {360, 361}, {423, 423}, {436, 437}, {357, 358},
    {433, 435}, {216, 217}, {400, 403}, {412, 412}, {362, 377},
};

constexpr std::array<uint16_t, esfMaxForm> MakeDisplayOrder()
{
    std::array<uint16_t, esfMaxForm> order{};
    size_t n = 0;
    for (const TShapeRun &run : DisplayRuns)
        for (int v = run.First; v <= run.Last; ++v)
            order[n++] = static_cast<uint16_t>(v);
    return order;
}

constexpr std::array<uint16_t, esfMaxForm> DisplayOrder = MakeDisplayOrder();

constexpr ARGB PreviewColor = 0xFF20B2AA;

// Main thread only: made and freed by the start-up calls, read by the choosers.
std::unique_ptr<TGPPolygonBitmaps> Previews;

} // namespace

TGPPolygonBitmaps::TGPPolygonBitmaps()
{
    CreateBitmaps();
}

TGPPolygonBitmaps::~TGPPolygonBitmaps() = default;

void TGPPolygonBitmaps::CreateBitmaps()
{
    // The parametric shapes show their form at the default alter values.
    TGPExtPolygons shape;
    GPBrush()->SetColor(PreviewColor);
    FBitmaps.clear();
    FBitmaps.reserve(esfMaxForm - 1);
    for (int number = esfRectangle; number < esfMaxForm; ++number) {
        shape.Clear();
        shape.Add(static_cast<TGPExtShapeForm>(number));
        FBitmaps.push_back(shape.CreateBitmap(FBmpWidth, FBmpHeight));
    }
}

void TGPPolygonBitmaps::DrawClipForm(TGPGraphics *Canvas, const TGPRectF &OutRect, int32_t ClipForm) const
{
    if (!Canvas || ClipForm < esfRectangle || ClipForm >= esfMaxForm)
        return;
    const size_t index = static_cast<size_t>(ClipForm - 1);
    if (index < FBitmaps.size() && FBitmaps[index])
        Canvas->DrawImage(FBitmaps[index].get(), OutRect);
}

void TGPPolygonBitmaps::FillClipForms(const TDrawBmpFillProc &FillProc) const
{
    if (!FillProc)
        return;
    const size_t first = FUserClipForm ? 0 : 1;
    TIntegerDynArray values(DisplayOrder.begin() + first, DisplayOrder.end());
    FillProc(values);
}

void InitGdiPExtDraw()
{
    if (!Previews)
        Previews = std::make_unique<TGPPolygonBitmaps>();
}

void FinalGdiPExtDraw()
{
    Previews.reset();
}

TGPPolygonBitmaps *ShapePreviews()
{
    return Previews.get();
}
