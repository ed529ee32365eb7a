#pragma once

// Decorations built from a path (the outline of a text or a shape): outlines with halos,
// glow, extrusion, drop shadows, thickened fills and text plates. Every routine leaves the
// graphics object's state as it found it. Routines that fill use the shared solid brush and
// leave it with the colour they set.

#include "MyGDIPOBJ.h"

#include <QString>

#include <cstdint>

class TGPFontFamily;
class TGPStringFormat;

enum TGPShadowDirection : uint8_t { sdBottomRight, sdBottomLeft, sdTopLeft, sdTopRight };

enum TGPBkgrShapeForm : uint8_t { sfRectangle, sfRoundRect, sfLeveled, sfHexagon, sfRoundLabel, sfRoundedSides };

// Angle in radians, about Center; 0 leaves the leaf unrotated.
void AddLeafPath(const TGPRectF &Rect, const TGPPointF &Center, TGPGraphicsPath *Path, float Angle);

void DrawDoubleOutline(TGPGraphics *Graphics, const TGPGraphicsPath *Path, ARGB InnerColor, ARGB OuterColor,
                       float InnerWidth, float OuterWidth, bool RoundJoins);
// The copies stop one unit short of the object; the caller draws the object itself.
void DrawExtrusion(TGPGraphics *Graphics, const TGPGraphicsPath *Path, ARGB Color, float Depth, bool Fade,
                   TGPShadowDirection Direction);
void DrawGlow(TGPGraphics *Graphics, const TGPGraphicsPath *Path, ARGB Color, float Width);
void FillTextPath(TGPGraphics *Graphics, const QString &Text, const TGPFontFamily *Family, int32_t Style,
                  float EmSize, const TGPRectF &LayoutRect, const TGPStringFormat *Format, ARGB FillColor,
                  ARGB GlowColor, float GlowWidth);
void DrawMultiOutline(TGPGraphics *Graphics, const TGPGraphicsPath *Path, ARGB Color, float Width, float Share,
                      bool RoundJoins);
void DrawMultiOutline(TGPGraphics *Graphics, const TGPGraphicsPath *Path, ARGB Color, ARGB HaloColor,
                      float PenWidth, float HaloCount, bool RoundJoins);
void FillWidenedPath(TGPGraphics *Graphics, const TGPGraphicsPath *Path, ARGB Color, float Width, bool RoundJoins,
                     bool OuterOnly);
// Target receives the sub-paths of Source that are not holes of the sub-path before them.
void OuterSubpaths(TGPGraphics *Graphics, const TGPGraphicsPath *Source, TGPGraphicsPath *Target);
// Angle in degrees. The object's own area stays free of shadow.
void DrawRotatedShadow(TGPGraphics *Graphics, const TGPGraphicsPath *Path, ARGB Color, float Angle,
                       float Distance, TGPShadowDirection Direction, bool Soft);
void FillOffsetCopies(TGPGraphics *Graphics, const TGPGraphicsPath *Path, bool Soft, float DX, float DY,
                      ARGB Color);
// DestRect in tenths of a millimetre; PlateRect relative to DestRect's centre.
void DrawTextPlate(TGPGraphics *Graphics, const TGPRectF &DestRect, const TGPRectF &PlateRect, ARGB Color,
                   float MarginX, float MarginY, float GradientWidth, TGPBkgrShapeForm Form, float Factor);

// Pixel size of the 300 dpi bitmap a plate of that size (tenths of a millimetre) is rendered
// through; geometry that would ask for a huge bitmap gets a smaller one of the same shape.
TGPSize TextPlateBitmapSize(float Width, float Height);
