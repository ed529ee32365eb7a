#pragma once

// Hatch fills: one of the platform's hatch patterns in a fore- and a background colour, or
// one plain colour, with their stored records and the painters of paths and rectangles.

#include "MyGDIPOBJ.h"

#include <cstdint>

class QPainter;
class TReader;
class TWriter;

// Hatch styles are the GDI+ values 0..52 and this one, a plain fill in the foreground colour.
constexpr int32_t HatchStyleSolidFill = 53;

// True for 0..53.
bool IsValidHatchStyle(int32_t Style);

class TGPHatchInfo
{
public:
    TGPHatchInfo() = default;
    TGPHatchInfo(int32_t Style, ARGB ForeColor, ARGB BackColor);
    TGPHatchInfo(const TGPHatchInfo &Source) = default;
    TGPHatchInfo &operator=(const TGPHatchInfo &Source) = default;

    void Copy(const TGPHatchInfo &Source) { *this = Source; }

    int32_t HatchStyle() const { return FHatchStyle; }
    void SetHatchStyle(int32_t Value) { FHatchStyle = Value; }
    ARGB ForeColor() const { return FForeColor; }
    void SetForeColor(ARGB Value) { FForeColor = Value; }
    ARGB BackColor() const { return FBackColor; }
    void SetBackColor(ARGB Value) { FBackColor = Value; }

    // Both colours opaque, whatever the style.
    bool IsSolidFill() const;

    // A style outside 0..53 raises EReadError: a damaged record must not choose a pattern.
    void ReadV10(TReader &Reader);
    void ReadV13(TReader &Reader);
    void Write(TWriter &Writer) const;

    bool operator==(const TGPHatchInfo &) const = default;

private:
    int32_t FHatchStyle = HatchStyleBackwardDiagonal;
    ARGB FForeColor = 0xFFBFBF00;
    ARGB FBackColor = 0xFFF0E68C;
};

// The older stored form, read by the old-format readers of fills, card areas and lines.
struct THatchInfo
{
    int32_t hiHatchStyle = 0;
    TColor hiForeColor = 0;
    uint8_t hiForeAlpha = 0;
    TColor hiBackColor = 0;
    uint8_t hiBackAlpha = 0;
};

// Raises EReadError for a style outside 0..53, as TGPHatchInfo's readers do.
void ReadHatchInfo(TReader &Reader, THatchInfo &HatchInfo);

// With UseTexture the pattern is an 8 x 8 tile that follows the world transform (and
// Rotate90 turns it by 90 degrees); otherwise it keeps its device-pixel size.
void HatchFillPath(TGPGraphics *Graphics, const TGPGraphicsPath *Path, const TGPHatchInfo &HatchInfo,
                   bool UseTexture = false, bool Rotate90 = false);
// Style 53 with a transparent white foreground fills with the background colour, which the
// pattern fills pass when one of their colours is to be left out.
void HatchFillRect(TGPGraphics *Graphics, const TGPRectF &Rect, const TGPHatchInfo &HatchInfo,
                   bool UseTexture = false, bool Rotate90 = false);
void HatchFillRect(TGPGraphics *Graphics, const TGPRectF &Rect, int32_t Style, ARGB ForeColor, ARGB BackColor,
                   bool UseTexture = false, bool Rotate90 = false);
// The canvas is a painter active on its device; Rect is in device pixels.
void HatchFillCanvasRect(QPainter &Canvas, const TRect &Rect, int32_t Style, ARGB ForeColor, ARGB BackColor);
