#pragma once

// How a line or an outline is drawn: width, dashes, where it sits against the area it
// borders, the paint of the line and of its gaps, and optional coloured stripes.

#include "FillTypes.h"
#include "GPExtPen.h"
#include "MultiLineStuff.h"

#include <cstdint>
#include <memory>

class TReader;
class TWriter;
class TMyGraphics;

// Stored as its ordinal: where the line lies against the edge of the area's fill.
enum TLineAlignment : uint8_t { laCenter, laInner, laOuter };

class TLineInfo
{
public:
    // Three units wide, solid, red.
    TLineInfo();
    explicit TLineInfo(TReader &Reader);
    TLineInfo(const TLineInfo &Source);
    TLineInfo(TBlendFillType FillType, ARGB Color1, ARGB Color2, float LineWidth);
    TLineInfo &operator=(const TLineInfo &) = delete;
    ~TLineInfo();

    // Layout units (0.1 mm).
    float LineWidth() const { return FLineWidth; }
    void SetLineWidth(float Value) { FLineWidth = Value; }
    TExtDashStyle DashStyle() const { return FDashStyle; }
    void SetDashStyle(TExtDashStyle Value) { FDashStyle = Value; }
    // A GDI+ DashCap value.
    int32_t DashCap() const { return FDashCap; }
    void SetDashCap(int32_t Value) { FDashCap = Value; }
    TLineAlignment LineAlignment() const { return FLineAlignment; }
    void SetLineAlignment(TLineAlignment Value) { FLineAlignment = Value; }
    TFillLine *FillLine() const { return FFillLine.get(); }
    TFillLine *FillSpaces() const { return FFillSpaces.get(); }
    bool DoMultiLines() const { return FDoMultiLines; }
    void SetDoMultiLines(bool Value) { FDoMultiLines = Value; }
    TMultiLineInfos *MultiLines() const { return FMultiLines.get(); }
    // Copies the stripes.
    void SetMultiLines(const TMultiLineInfos &Value);

    // Keeps this line's own fills and stripe list and gives them Source's values.
    void Copy(const TLineInfo &Source);
    // The fills and stripes read replace the ones held; nothing changes when reading fails.
    void Read(TReader &Reader);
    // Older forms, read by the area field's old-record readers into an existing line.
    void ReadV2(TReader &Reader);
    void ReadV12(TReader &Reader);
    void Write(TWriter &Writer) const;

    void DrawPath(TMyGraphics *Graphics, const TGPGraphicsPath *Path);

    // Shrunk by half the width: the path of an outline lying fully inside OuterRect.
    TGPRectF GetLineRect(const TGPRectF &OuterRect) const;
    // Shrunk by the whole width.
    TGPRectF GetInnerRect(const TGPRectF &OuterRect) const;
    void UpdateInnerRect(TGPRectF &R) const;
    TGPRectF GetFillRect(const TGPRectF &OuterRect) const;
    // Where the area's fill ends: the middle of the line, its inner edge (laOuter), or
    // under the whole line (laInner).
    void UpdateFillRect(TGPRectF &R) const;

private:
    float FLineWidth = 3.0f;
    TExtDashStyle FDashStyle = edsSolid;
    int32_t FDashCap = 0;
    TLineAlignment FLineAlignment = laCenter;
    std::unique_ptr<TFillLine> FFillLine;
    std::unique_ptr<TFillLine> FFillSpaces;
    bool FDoMultiLines = false;
    std::unique_ptr<TMultiLineInfos> FMultiLines;
};
