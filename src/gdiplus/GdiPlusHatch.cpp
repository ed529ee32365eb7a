// The 8 × 8 cells of the hatch styles. Bit 7 of a row is its leftmost pixel; a set bit
// takes the fore colour.

#include "GdiPlusGraphicsImpl.h"

#include <array>

namespace {

using Cell = std::array<uint8_t, 8>;

// Turns a row right by n pixels; bits pushed off the right edge come back on the left, so a
// slanted line meets itself at the cell border. 0xE0 by 6 gives 0x03 | 0x80 = 0x83. The masks keep
// both shifts within 0 to 7.
constexpr uint8_t RotateRight(uint8_t v, int n)
{
    n &= 7;
    return static_cast<uint8_t>((v >> n) | (v << ((8 - n) & 7)));
}

constexpr uint8_t RotateLeft(uint8_t v, int n)
{
    // A left turn by n is a right turn by 8 - n: 0x07 by 2 goes through RotateRight(0x07, 6) and
    // gives 0x1C. For n = 0 the 8 is masked to 0 there and the row stays as it is.
    return RotateRight(v, 8 - (n & 7));
}

// Builds a cell by asking row for rows 0 to 7 from the top down. The callable must be usable in
// constant evaluation, because Cells is computed while compiling.
template <typename Row>
constexpr Cell Rows(Row row)
{
    Cell c{};
    for (int r = 0; r < 8; ++r)
        c[r] = row(r);
    return c;
}

// Ordered dither: the percent styles switch on their share of the 64 pixels, spread
// evenly over the cell.
constexpr int Bayer[8][8] = {
    {0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26}, {12, 44, 4, 36, 14, 46, 6, 38},
    {60, 28, 52, 20, 62, 30, 54, 22}, {3, 35, 11, 43, 1, 33, 9, 41},   {51, 19, 59, 27, 49, 17, 57, 25},
    {15, 47, 7, 39, 13, 45, 5, 37},  {63, 31, 55, 23, 61, 29, 53, 21},
};

// Because the matrix holds 0 to 63 once each, exactly as many pixels are set as the threshold
// says, and a lower percentage sets a subset of the pixels of a higher one.
constexpr Cell Percent(int percent)
{
    // Rounds the share of 64 to the nearest whole pixel: 5 percent is 370 / 100 = 3 pixels, 90
    // percent is 5810 / 100 = 58.
    const int on = (64 * percent + 50) / 100;
    Cell c{};
    // At 50 percent the threshold is 32, so row 0 becomes 0xAA and row 1 becomes 0x55, a
    // checkerboard of single pixels.
    for (int r = 0; r < 8; ++r)
        for (int x = 0; x < 8; ++x)
            if (Bayer[r][x] < on)
                c[r] |= static_cast<uint8_t>(0x80 >> x);
    return c;
}

// Entries are placed by enumerator, so the order of the assignments below need not follow the
// values of the enumeration.
constexpr std::array<Cell, HatchStyleTotal> MakeCells()
{
    // Zeroed first: a style that gets no row data would come out entirely in the back colour.
    std::array<Cell, HatchStyleTotal> t{};
    t[HatchStyleHorizontal] = {0xFF, 0, 0, 0, 0, 0, 0, 0};
    t[HatchStyleVertical] = Rows([](int) { return uint8_t(0x80); });
    // One pixel per row, moving right as r grows; at r = 7 it is in the last column, so the line
    // goes on in the next cell down and to the right.
    t[HatchStyleForwardDiagonal] = Rows([](int r) { return uint8_t(0x80 >> r); });
    t[HatchStyleBackwardDiagonal] = Rows([](int r) { return uint8_t(0x01 << r); });
    t[HatchStyleCross] = {0xFF, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80};
    t[HatchStyleDiagonalCross] = Rows([](int r) { return uint8_t((0x80 >> r) | (0x01 << r)); });
    t[HatchStyle05Percent] = Percent(5);
    t[HatchStyle10Percent] = Percent(10);
    t[HatchStyle20Percent] = Percent(20);
    t[HatchStyle25Percent] = Percent(25);
    t[HatchStyle30Percent] = Percent(30);
    t[HatchStyle40Percent] = Percent(40);
    t[HatchStyle50Percent] = Percent(50);
    t[HatchStyle60Percent] = Percent(60);
    t[HatchStyle70Percent] = Percent(70);
    t[HatchStyle75Percent] = Percent(75);
    t[HatchStyle80Percent] = Percent(80);
    t[HatchStyle90Percent] = Percent(90);
    // 0x88 holds two pixels four apart, so turning it by r gives two parallel lines: 0x88, 0x44,
    // 0x22, 0x11, then the same again.
    t[HatchStyleLightDownwardDiagonal] = Rows([](int r) { return RotateRight(0x88, r); });
    t[HatchStyleLightUpwardDiagonal] = Rows([](int r) { return RotateLeft(0x11, r); });
    t[HatchStyleDarkDownwardDiagonal] = Rows([](int r) { return RotateRight(0xCC, r); });
    t[HatchStyleDarkUpwardDiagonal] = Rows([](int r) { return RotateLeft(0x33, r); });
    // A single band three pixels wide; from r = 6 on it wraps round the right edge, which is why
    // this needs a rotation and not a plain shift.
    t[HatchStyleWideDownwardDiagonal] = Rows([](int r) { return RotateRight(0xE0, r); });
    t[HatchStyleWideUpwardDiagonal] = Rows([](int r) { return RotateLeft(0x07, r); });
    t[HatchStyleLightVertical] = Rows([](int) { return uint8_t(0x88); });
    t[HatchStyleLightHorizontal] = {0xFF, 0, 0, 0, 0xFF, 0, 0, 0};
    t[HatchStyleNarrowVertical] = Rows([](int) { return uint8_t(0xAA); });
    t[HatchStyleNarrowHorizontal] = {0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0};
    t[HatchStyleDarkVertical] = Rows([](int) { return uint8_t(0xCC); });
    t[HatchStyleDarkHorizontal] = {0xFF, 0xFF, 0, 0, 0xFF, 0xFF, 0, 0};
    t[HatchStyleDashedDownwardDiagonal] = {0x88, 0x44, 0x22, 0x11, 0, 0, 0, 0};
    t[HatchStyleDashedUpwardDiagonal] = {0x11, 0x22, 0x44, 0x88, 0, 0, 0, 0};
    t[HatchStyleDashedHorizontal] = {0xF0, 0, 0, 0, 0x0F, 0, 0, 0};
    t[HatchStyleDashedVertical] = {0x80, 0x80, 0x80, 0x80, 0x08, 0x08, 0x08, 0x08};
    t[HatchStyleSmallConfetti] = {0x80, 0x08, 0x40, 0x02, 0x10, 0x01, 0x20, 0x04};
    t[HatchStyleLargeConfetti] = {0xB1, 0x30, 0x03, 0x1B, 0xD8, 0xC0, 0x0C, 0x8D};
    t[HatchStyleZigZag] = {0x81, 0x42, 0x24, 0x18, 0x81, 0x42, 0x24, 0x18};
    t[HatchStyleWave] = {0x00, 0x18, 0xA4, 0x03, 0x00, 0x18, 0xA4, 0x03};
    t[HatchStyleDiagonalBrick] = {0x01, 0x02, 0x04, 0x08, 0x18, 0x24, 0x42, 0x81};
    t[HatchStyleHorizontalBrick] = {0xFF, 0x80, 0x80, 0x80, 0xFF, 0x08, 0x08, 0x08};
    t[HatchStyleWeave] = {0x88, 0x54, 0x22, 0x45, 0x88, 0x14, 0x22, 0x51};
    t[HatchStylePlaid] = {0xAA, 0x55, 0xAA, 0x55, 0xF0, 0xF0, 0xF0, 0xF0};
    t[HatchStyleDivot] = {0x00, 0x10, 0x08, 0x10, 0x00, 0x01, 0x80, 0x01};
    t[HatchStyleDottedGrid] = {0xAA, 0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00};
    t[HatchStyleDottedDiamond] = {0x80, 0x00, 0x22, 0x00, 0x08, 0x00, 0x22, 0x00};
    t[HatchStyleShingle] = {0x03, 0x84, 0x48, 0x30, 0x0C, 0x02, 0x01, 0x01};
    t[HatchStyleTrellis] = {0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF, 0x99};
    t[HatchStyleSphere] = {0x77, 0x89, 0x8F, 0x8F, 0x77, 0x98, 0xF8, 0xF8};
    t[HatchStyleSmallGrid] = {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88};
    t[HatchStyleSmallCheckerBoard] = {0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33};
    t[HatchStyleLargeCheckerBoard] = {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F};
    t[HatchStyleOutlinedDiamond] = {0x41, 0x22, 0x14, 0x08, 0x14, 0x22, 0x41, 0x80};
    t[HatchStyleSolidDiamond] = {0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10, 0x00};
    return t;
}

// Constant data with static storage: drawing threads can read it without a lock, and pointers into
// it stay valid until the program ends.
constexpr std::array<Cell, HatchStyleTotal> Cells = MakeCells();

} // namespace

namespace gdip {

// Gives the eight row bytes of a style, top row first, or null for a value outside the
// enumeration. The pointer leads into Cells, so the caller must not free it.
const uint8_t *HatchRows(HatchStyle style)
{
    // An enum parameter can carry any number a caller casts to it, so the range is checked before
    // it becomes an array index.
    if (style < HatchStyleMin || style > HatchStyleMax)
        return nullptr;
    return Cells[static_cast<size_t>(style)].data();
}

} // namespace gdip
