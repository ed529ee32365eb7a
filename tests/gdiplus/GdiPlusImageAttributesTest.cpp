/*
 * Draws one-pixel-high bitmaps through image attributes and compares the resulting pixels with
 * colours worked out by hand. Row builds a bitmap from a list of colours, and DrawRow paints such
 * a row over a background and reads the result back, so most tests reduce to colours in and
 * colours out. The attributes object carries the state: settings are stored per category and take
 * effect at the next draw. The wrap mode test draws by itself, because its source rectangle has to
 * be larger than its picture.
 */
#include "GdiPlusFlat.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

struct ImageDeleter
{
    void operator()(GpImage *i) const { GdipDisposeImage(i); }
};
struct AttributesDeleter
{
    void operator()(GpImageAttributes *a) const { GdipDisposeImageAttributes(a); }
};
using ImagePtr = std::unique_ptr<GpImage, ImageDeleter>;
using AttributesPtr = std::unique_ptr<GpImageAttributes, AttributesDeleter>;

constexpr ARGB White = 0xFFFFFFFF;

ImagePtr Row(const std::vector<ARGB> &colours)
{
    GpBitmap *b = nullptr;
    // EXPECT instead of ASSERT, because ASSERT returns without a value and can't be used in a
    // function that returns one.
    EXPECT_EQ(GdipCreateBitmapFromScan0(INT(colours.size()), 1, 0, PixelFormat32bppARGB, nullptr, &b), Ok);
    for (size_t i = 0; i < colours.size(); ++i)
        GdipBitmapSetPixel(b, INT(i), 0, colours[i]);
    return ImagePtr(b);
}

AttributesPtr NewAttributes()
{
    GpImageAttributes *a = nullptr;
    EXPECT_EQ(GdipCreateImageAttributes(&a), Ok);
    return AttributesPtr(a);
}

// Draws the row 1:1 onto a row of the background colour and answers the result.
std::vector<ARGB> DrawRow(const std::vector<ARGB> &colours, const GpImageAttributes *attributes, ARGB background = White)
{
    ImagePtr source = Row(colours);
    ImagePtr target = Row(std::vector<ARGB>(colours.size(), background));
    GpGraphics *g = nullptr;
    EXPECT_EQ(GdipGetImageGraphicsContext(target.get(), &g), Ok);
    // With a 1:1 draw and nearest neighbour each target pixel comes from one source pixel, so
    // neighbours in the row don't mix and can test separate colours.
    GdipSetInterpolationMode(g, InterpolationModeNearestNeighbor);
    const REAL w = REAL(colours.size());
    EXPECT_EQ(GdipDrawImageRectRect(g, source.get(), 0, 0, w, 1, 0, 0, w, 1, UnitPixel, attributes, nullptr, nullptr),
              Ok);
    // Deleted before the pixels are read, and before the target it draws on goes out of scope.
    GdipDeleteGraphics(g);
    std::vector<ARGB> out(colours.size());
    for (size_t i = 0; i < out.size(); ++i)
        GdipBitmapGetPixel(target.get(), INT(i), 0, &out[i]);
    return out;
}

// Compares alpha too, and each channel on its own, so a failure shows which channels are off. The
// message prints both colours in hex.
void ExpectNear(ARGB got, ARGB want, int tolerance, const char *what)
{
    for (int shift : {24, 16, 8, 0})
        EXPECT_NEAR(int((got >> shift) & 0xff), int((want >> shift) & 0xff), tolerance)
            << what << std::hex << " got " << got << " want " << want;
}

// Rows are input channels and columns are outputs, in the order red, green, blue, alpha. The fifth
// row is added as a constant, so this matrix leaves a colour as it is.
ColorMatrix Identity()
{
    ColorMatrix m{};
    for (int i = 0; i < 5; ++i)
        m.m[i][i] = 1.0f;
    return m;
}

// Each case draws one coloured and one grey pixel, since the skip-greys flag can only be told
// apart on a pixel whose channels are equal. The tolerance of 2 absorbs rounding in the matrix and
// in the blend.
TEST(GdiPlusImageAttributes, ColorMatrixIsAppliedByDrawImage)
{
    ColorMatrix swapRedBlue = Identity();
    swapRedBlue.m[0][0] = swapRedBlue.m[2][2] = 0.0f;
    // Input red feeds output blue and the reverse: 0xFF204080 becomes 0xFF804020.
    swapRedBlue.m[0][2] = swapRedBlue.m[2][0] = 1.0f;
    ColorMatrix halfAlpha = Identity();
    // Half of the colour and half of the white background: red 0x20 gives (32 + 255) / 2 = 143.5,
    // expected as 0x8F.
    halfAlpha.m[3][3] = 0.5f;
    ColorMatrix addRed = Identity();
    // 0.2 of 255 is 51, or 0x33, so red 0x20 becomes 0x53 and grey 0x80 becomes 0xB3 in the red
    // channel.
    addRed.m[4][0] = 0.2f;
    const struct
    {
        const char *name;
        ColorMatrix matrix;
        ColorMatrixFlags flags;
        ARGB colour, grey;   // drawn over white
    } cases[] = {
        {"swap", swapRedBlue, ColorMatrixFlagsDefault, 0xFF804020, 0xFF808080},
        {"half alpha", halfAlpha, ColorMatrixFlagsDefault, 0xFF8F9FBF, 0xFFBFBFBF},
        {"add red", addRed, ColorMatrixFlagsDefault, 0xFF534080, 0xFFB38080},
        {"add red, skip greys", addRed, ColorMatrixFlagsSkipGrays, 0xFF534080, 0xFF808080},
    };
    for (const auto &c : cases) {
        AttributesPtr attr = NewAttributes();
        ASSERT_EQ(GdipSetImageAttributesColorMatrix(attr.get(), ColorAdjustTypeBitmap, 1, &c.matrix, nullptr, c.flags),
                  Ok);
        const std::vector<ARGB> got = DrawRow({0xFF204080, 0xFF808080}, attr.get());
        ExpectNear(got[0], c.colour, 2, c.name);
        ExpectNear(got[1], c.grey, 2, c.name);
    }
}

// A pixel is keyed out when its red, green and blue each lie within the bounds, which are
// inclusive. The blue background then shows through.
TEST(GdiPlusImageAttributes, ColorKeyMakesItsRangeTransparent)
{
    AttributesPtr attr = NewAttributes();
    ASSERT_EQ(GdipSetImageAttributesColorKeys(attr.get(), ColorAdjustTypeBitmap, 1, 0xFFF0F0F0, 0xFFFFFFFF), Ok);
    // In order: inside the range; red inside but green and blue below it; one step below the lower
    // bound; on the lower bound with half alpha.
    const std::vector<ARGB> got = DrawRow({0xFFF8F8F8, 0xFFFF0000, 0xFFEFEFEF, 0x80F0FFF0}, attr.get(), 0xFF0000FF);
    EXPECT_EQ(got[0], 0xFF0000FFu);
    EXPECT_EQ(got[1], 0xFFFF0000u);
    EXPECT_EQ(got[2], 0xFFEFEFEFu);
    EXPECT_EQ(got[3], 0xFF0000FFu); // alpha is not part of the key
    // An enable flag of 0 switches the key off again, so the first colour now survives the draw.
    ASSERT_EQ(GdipSetImageAttributesColorKeys(attr.get(), ColorAdjustTypeBitmap, 0, 0, 0), Ok);
    EXPECT_EQ(DrawRow({0xFFF8F8F8}, attr.get(), 0xFF0000FF)[0], 0xFFF8F8F8u);
}

// The expected values follow from channels scaled to 0..1. Gamma 2 squares them: 128/255 is 0.502,
// squared 0.252, which is 64 or 0x40. Gamma 0.5 takes the root and goes back. Threshold 0.5 cuts
// at 127.5, so 0x90 and 0x81 become 0xFF and 0x20 becomes 0.
TEST(GdiPlusImageAttributes, GammaThresholdRemapAndNoOp)
{
    const struct
    {
        const char *name;
        // A plain function pointer, so the lambdas in the table must not capture anything.
        Status (*set)(GpImageAttributes *);
        ARGB in, out;
    } cases[] = {
        {"gamma 2", [](GpImageAttributes *a) { return GdipSetImageAttributesGamma(a, ColorAdjustTypeDefault, 1, 2.0f); },
         0xFF808080, 0xFF404040},
        {"gamma 0.5", [](GpImageAttributes *a) { return GdipSetImageAttributesGamma(a, ColorAdjustTypeDefault, 1, 0.5f); },
         0xFF404040, 0xFF808080},
        {"threshold", [](GpImageAttributes *a) { return GdipSetImageAttributesThreshold(a, ColorAdjustTypeDefault, 1, 0.5f); },
         0xFF902081, 0xFFFF00FF},
        {"remap", [](GpImageAttributes *a) {
             static const ColorMap map{0xFFFF0000, 0xFF00FF00};
             return GdipSetImageAttributesRemapTable(a, ColorAdjustTypeDefault, 1, 1, &map);
         },
         0xFFFF0000, 0xFF00FF00},
        {"no-op", [](GpImageAttributes *a) {
             // The gamma stays set and would turn 0x80 into 0x40; the unchanged result shows that
             // no-op bypasses it.
             GdipSetImageAttributesGamma(a, ColorAdjustTypeDefault, 1, 2.0f);
             return GdipSetImageAttributesNoOp(a, ColorAdjustTypeDefault, 1);
         },
         0xFF808080, 0xFF808080},
    };
    for (const auto &c : cases) {
        AttributesPtr attr = NewAttributes();
        ASSERT_EQ(c.set(attr.get()), Ok) << c.name;
        ExpectNear(DrawRow({c.in}, attr.get())[0], c.out, 1, c.name);
    }
}

// Settings of a category replace the default ones as a whole instead of adding to them. The steps
// build on each other on one attributes object, so their order matters.
TEST(GdiPlusImageAttributes, ACategoryWithSettingsOfItsOwnIgnoresTheDefault)
{
    ColorMatrix toBlack = Identity();
    // Alpha keeps its 1 on the diagonal, so the result is opaque black.
    toBlack.m[0][0] = toBlack.m[1][1] = toBlack.m[2][2] = 0.0f;
    AttributesPtr attr = NewAttributes();
    ASSERT_EQ(GdipSetImageAttributesColorMatrix(attr.get(), ColorAdjustTypeDefault, 1, &toBlack, nullptr,
                                                ColorMatrixFlagsDefault),
              Ok);
    EXPECT_EQ(DrawRow({0xFF808080}, attr.get())[0], 0xFF000000u);
    // Brush settings leave bitmaps on the default.
    ASSERT_EQ(GdipSetImageAttributesGamma(attr.get(), ColorAdjustTypeBrush, 1, 2.0f), Ok);
    EXPECT_EQ(DrawRow({0xFF808080}, attr.get())[0], 0xFF000000u);
    // Were the default matrix still applied as well, the pixel would be black; 0x40 is the gamma
    // alone.
    ASSERT_EQ(GdipSetImageAttributesGamma(attr.get(), ColorAdjustTypeBitmap, 1, 2.0f), Ok);
    ExpectNear(DrawRow({0xFF808080}, attr.get())[0], 0xFF404040, 1, "bitmap gamma only");

    GpImageAttributes *copy = nullptr;
    ASSERT_EQ(GdipCloneImageAttributes(attr.get(), &copy), Ok);
    AttributesPtr clone(copy);
    // Resetting the bitmap category brings back the default matrix in the original, while the
    // clone taken before keeps its gamma.
    ASSERT_EQ(GdipResetImageAttributes(attr.get(), ColorAdjustTypeBitmap), Ok);
    EXPECT_EQ(DrawRow({0xFF808080}, attr.get())[0], 0xFF000000u);
    ExpectNear(DrawRow({0xFF808080}, clone.get())[0], 0xFF404040, 1, "clone");
}

// Source and target rectangles are both 6 wide, so the scale stays 1:1 and pixels 2 to 5 ask for
// places outside the 2-pixel picture. Flipping mirrors every second copy: R B, B R, R B. Clamp
// without a colour paints nothing there and leaves the white target.
TEST(GdiPlusImageAttributes, WrapModeFillsASourceRectanglePastTheImage)
{
    constexpr ARGB R = 0xFFFF0000, B = 0xFF0000FF, G = 0xFF00FF00, W = White;
    const struct
    {
        const char *name;
        WrapMode wrap;
        ARGB clampColour;
        std::vector<ARGB> row;
    } cases[] = {
        {"tile", WrapModeTile, 0, {R, B, R, B, R, B}},
        {"tile flip x", WrapModeTileFlipX, 0, {R, B, B, R, R, B}},
        {"clamp", WrapModeClamp, 0, {R, B, W, W, W, W}},
        {"clamp with colour", WrapModeClamp, G, {R, B, G, G, G, G}},
    };
    ImagePtr source = Row({R, B});
    for (const auto &c : cases) {
        // The wrap mode of attributes never set is clamp without colour, as with no attributes.
        AttributesPtr attr = NewAttributes();
        if (c.wrap != WrapModeClamp || c.clampColour != 0) {
            ASSERT_EQ(GdipSetImageAttributesWrapMode(attr.get(), c.wrap, c.clampColour, 0), Ok);
        }
        ImagePtr target = Row(std::vector<ARGB>(6, W));
        GpGraphics *g = nullptr;
        ASSERT_EQ(GdipGetImageGraphicsContext(target.get(), &g), Ok);
        GdipSetInterpolationMode(g, InterpolationModeNearestNeighbor);
        // The plain case passes no attributes at all, which covers the default wrap mode of the
        // draw call itself.
        const bool plain = c.wrap == WrapModeClamp && c.clampColour == 0;
        EXPECT_EQ(GdipDrawImageRectRectI(g, source.get(), 0, 0, 6, 1, 0, 0, 6, 1, UnitPixel,
                                         plain ? nullptr : attr.get(), nullptr, nullptr),
                  Ok);
        GdipDeleteGraphics(g);
        for (INT x = 0; x < 6; ++x) {
            ARGB got = 0;
            GdipBitmapGetPixel(target.get(), x, 0, &got);
            EXPECT_EQ(got, c.row[size_t(x)]) << c.name << " pixel " << x;
        }
    }
}

// Covers a missing matrix, the alternate grey flag without a grey matrix, a gamma of zero, a
// category that can't hold settings, an empty remap table and an unknown wrap mode. The last call
// shows that a valid mode still goes through on the same object.
TEST(GdiPlusImageAttributes, BadArgumentsAreRefused)
{
    AttributesPtr attr = NewAttributes();
    EXPECT_EQ(GdipSetImageAttributesColorMatrix(attr.get(), ColorAdjustTypeBitmap, 1, nullptr, nullptr,
                                                ColorMatrixFlagsDefault),
              InvalidParameter);
    const ColorMatrix m = Identity();
    EXPECT_EQ(GdipSetImageAttributesColorMatrix(attr.get(), ColorAdjustTypeBitmap, 1, &m, nullptr,
                                                ColorMatrixFlagsAltGray),
              InvalidParameter);
    EXPECT_EQ(GdipSetImageAttributesGamma(attr.get(), ColorAdjustTypeBitmap, 1, 0.0f), InvalidParameter);
    EXPECT_EQ(GdipSetImageAttributesGamma(attr.get(), ColorAdjustTypeAny, 1, 1.0f), InvalidParameter);
    EXPECT_EQ(GdipSetImageAttributesRemapTable(attr.get(), ColorAdjustTypeBitmap, 1, 0, nullptr), InvalidParameter);
    EXPECT_EQ(GdipSetImageAttributesWrapMode(attr.get(), WrapMode(7), 0, 0), InvalidParameter);
    EXPECT_EQ(GdipSetImageAttributesWrapMode(attr.get(), WrapModeTileFlipXY, 0, 0), Ok);
}

} // namespace
