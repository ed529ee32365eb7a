#pragma once

// Laid-out text as a list of characters, each with its own outline, box, centre and
// rotation: cut from a finished text path or placed one by one along a path. The list
// carries the per-character offsets and rotations, the glow behind the characters, the
// multicolour fill and the line rectangles behind which plates are drawn.

#include "GdiPStuff.h"
#include "GdiPStuffText.h"
#include "MyGDIPOBJ.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class TGPFontFamily;

class TGPTextCharInfo
{
public:
    // A copy of Path with the box Bounds.
    TGPTextCharInfo(const TGPGraphicsPath *Path, const TGPRectF &Bounds);
    // A copy of Path whose box takes top and height from LineRect, moved to Center and
    // turned there by Rotate degrees.
    TGPTextCharInfo(const TGPGraphicsPath *Path, const TGPPointF &Center, float Rotate,
                    const TGPRectF &LineRect);
    // Turns Path itself about its box's centre by Rotate and moves it by Offset.
    TGPTextCharInfo(TGPGraphicsPath *Path, float Rotate, const TGPPointF &Offset);
    explicit TGPTextCharInfo(const TGPGraphicsPath *Path);
    // A copy with a path of its own.
    TGPTextCharInfo(const TGPTextCharInfo &Source);
    TGPTextCharInfo &operator=(const TGPTextCharInfo &) = delete;

    float HalfWidth() const { return FCenter.X - FCharRect.X; }
    // Moves the character's centre to CharPos and turns it there by Angle degrees
    // (counter-clockwise on the card).
    void MoveAndRotate(const TGPPointF &CharPos, float Angle);
    // Adds the character's scan hull grown by Thickness to Region and reports its extreme
    // points: top left, bottom right, top right, bottom left.
    void AddOversized(TGPRegion &Region, TGPPointF &Ptl, TGPPointF &Pbr, TGPPointF &Ptr, TGPPointF &Pbl,
                      float Thickness) const;
    // The same hull as rectangles added to a winding path.
    void AddOversized(TGPGraphicsPath &Hull, TGPPointF &Ptl, TGPPointF &Pbr, TGPPointF &Ptr, TGPPointF &Pbl,
                      float Thickness) const;

    TGPGraphicsPath *CharPath() const { return FCharPath.get(); }
    float Rotate() const { return FRotate; }
    const TGPRectF &CharRect() const { return FCharRect; }
    const TGPPointF &Center() const { return FCenter; }
    bool NewLine() const { return FNewLine; }
    void SetNewLine(bool Value) { FNewLine = Value; }
    void AddRotate(float Value) { FRotate += Value; }
    void MoveBy(const TGPPointF &Offset);

private:
    std::unique_ptr<TGPGraphicsPath> FCharPath;
    float FRotate = 0;
    TGPRectF FCharRect;
    TGPPointF FCenter;
    bool FNewLine = false;
};

class TGPTextCharPaths
{
public:
    TGPTextCharPaths();
    // Cuts TextPath into its characters at the markers; Rotate and Offset take the cyclic
    // lists. The moved and turned characters go into RotPath, which is cleared first.
    TGPTextCharPaths(TGPGraphicsPath &TextPath, bool Rotate, bool Offset, const TSingleDynArray &Rotates,
                     const TPointFDynArray &Offsets, TGPGraphicsPath &RotPath);
    // The characters of Text placed along Path. Alignment: 0 left, 1 right, 2 centre.
    TGPTextCharPaths(TMyGraphics *Graphics, const TGPGraphicsPath *Path, const QString &Text,
                     const TGPFontFamily *Family, float Size, int32_t Style, bool RotateChars,
                     int32_t Alignment);
    ~TGPTextCharPaths();
    TGPTextCharPaths(const TGPTextCharPaths &) = delete;
    TGPTextCharPaths &operator=(const TGPTextCharPaths &) = delete;
    // A copy whose characters and glow region are its own.
    std::unique_ptr<TGPTextCharPaths> Clone() const;

    int32_t Count() const { return static_cast<int32_t>(FChars.size()); }
    // A negative value counts as 0; a value at or above the count changes nothing.
    void SetCount(int32_t Value);
    TGPTextCharInfo *Items(int32_t Index) const { return FChars[static_cast<size_t>(Index)].get(); }

    void AddCharPath(const TGPGraphicsPath *CharPath, const TGPPointF &CharPos, float Angle,
                     const TGPRectF &LineRect);
    void GetTextPath(TGPGraphicsPath &TextPath) const;
    // The cyclic lists; a list that is switched on but empty leaves the characters as they are.
    void TwistChars(bool DoRotate, bool DoOffset, const TSingleDynArray &Rotates,
                    const TPointFDynArray &Offsets);
    // A soft glow behind the characters inside TxtRect grown by five thicknesses, moved right
    // by Offset.
    void DrawGlowChars(TMyGraphics *Graphics, const TGPRectF &TxtRect, ARGB Color, float Thickness,
                       float Offset);
    // Each character section of TextPath in the next colour, cyclic or forth and back.
    static void FillMultiColors(TMyGraphics *Graphics, const TGPGraphicsPath &TextPath,
                                const TGPColors &Colors, bool Oszilierend);
    // One rectangle per line, or one around all lines with TextBounds; false when none.
    bool GetLineRects(std::vector<TGPRectF> &LineRects, bool TextBounds) const;

private:
    void LayoutOnPath(TMyGraphics *Graphics, const TGPGraphicsPath *Path, const QString &Text,
                      const TGPFontFamily *Family, float Size, int32_t Style, bool RotateChars,
                      int32_t Alignment);

    std::vector<std::unique_ptr<TGPTextCharInfo>> FChars;
    std::unique_ptr<TGPRegion> FRegion;
};

// Index into a colour list of Count entries for the N-th item: cyclic, or forth and back.
size_t ColorIndex(size_t N, size_t Count, bool Oscillating);

// The text with one character per line; text that already has line breaks stays as it is.
QString MakeVerticalText(const QString &Text);

// Where the segment P1-P2 crosses the horizontal line at Y (lower end included, upper not).
bool CrossHorzLine(const TGPPointF &P1, const TGPPointF &P2, float &X, float Y);
bool CrossVertLine(const TGPPointF &P1, const TGPPointF &P2, float X, float &Y);
// Smallest and largest crossing of a flattened path with the line; false without crossing.
bool ScanPathHorz(const TPathData &Data, float &MinX, float &MaxX, float Y);
bool ScanPathVert(const TPathData &Data, float &MinY, float &MaxY, float X);
