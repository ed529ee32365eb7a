#pragma once

#include <cstdint>
#include <vector>

// The shared image lists of the program's windows. Each list's pictures come from one table.
enum class TImageListKind : uint8_t {
    ILMenue22,     // menus, tool bars, field dialogs' tabs and buttons, layer panels (22 x 22)
    ILImages16,    // field kinds and card areas in lists and trees (16 x 16)
    ILSchatten22,  // shadow directions (22 x 22)
    ILButtons,     // larger buttons (20 x 20)
    ILTabImages22, // the object overview's tabs (22 x 22)
    ILFuellungen,  // the fill dialog's pattern and tile tabs (22 x 22)
    StdImages16,   // the small stock pictures (16 x 16)
    StdImages22,   // the stock button pictures, one per button kind (22 x 22)
    StdImages32,   // the same at 32 x 32
};
inline constexpr int ImageListKindCount = 9;
// The fill dialog's pattern page of each pattern kind shows this image plus the kind's ordinal.
inline constexpr int32_t PatternPageImageBase = 20;

// One picture of a list. Picture is "own:<name>" (an SVG of the program, compiled in),
// "png:<folder>/<name>" (a PNG of the program, compiled in) or "<context>/<name>" of the icon theme
// (actions/document-new).
struct TImageTableRow
{
    TImageListKind List;
    int32_t Index;
    const char *Picture;
};

const std::vector<TImageTableRow> &ImageTable();
// The row of that list and index, or nullptr.
const TImageTableRow *FindImageRow(TImageListKind List, int32_t Index);
int ImageListCellSize(TImageListKind List);
const char *ImageListName(TImageListKind List);
