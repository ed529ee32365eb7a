#pragma once

// The outline of a GDI+ region: its scan rectangles become edges, edges that touching
// rectangles share cancel out, and the rest is drawn edge by edge or chained into a path.

#include "MyGDIPOBJ.h"

#include <memory>
#include <vector>

enum TLineDirection : uint8_t { ldRight, ldDown, ldLeft, ldUp };

class TLine
{
public:
    TLine(float Sx, float Sy, float Ex, float Ey);

    float StartX() const { return FStartX; }
    float StartY() const { return FStartY; }
    float EndeX() const { return FEndeX; }
    float EndeY() const { return FEndeY; }
    bool Horizontal() const { return FHorizontal; }
    TLineDirection Direction() const { return FDirection; }
    void ChangeHorzLine(float Sx, float Ex);
    void ChangeVertLine(float Sy, float Ey);

private:
    void Derive();

    float FStartX;
    float FStartY;
    float FEndeX;
    float FEndeY;
    bool FHorizontal = false;
    TLineDirection FDirection = ldRight;
};

class TLines
{
public:
    void AddRegion(TGPRegion &Region);
    void DrawOutline(TGPGraphics &Graphics, const TGPPen *Pen) const;
    // Chains the edges into Path, coordinates divided by the bitmap's size; the edges are used up.
    void GetPath(const TGPBitmap &Bitmap, TGPGraphicsPath &Path);
    void DrawTestLines(TGPGraphics &Graphics) const;
    void Clear() { FLines.clear(); }
    int32_t Count() const { return static_cast<int32_t>(FLines.size()); }
    const TLine &Line(int32_t Index) const { return *FLines.at(static_cast<size_t>(Index)); }

private:
    void CancelSharedEdges();

    std::vector<std::unique_ptr<TLine>> FLines;
};

void DrawRegionOutline(TGPGraphics &Graphics, const TGPPen *Pen, TGPRegion &Region);
void GetRegionOutlinePath(const TGPBitmap &Bitmap, TGPRegion &Region, TGPGraphicsPath &Path);
