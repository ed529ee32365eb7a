#pragma once

// Coloured stripes drawn inside a line's width, each one band of it.

#include "GPExtPen.h"
#include "ObjPool.h"

#include <cstdint>
#include <memory>
#include <mutex>

class TReader;
class TWriter;

class TMultiLineInfo
{
public:
    // RelPos and RelWidth are fractions of the line's width.
    TMultiLineInfo(ARGB Color, float RelPos, float RelWidth);
    explicit TMultiLineInfo(TReader &Reader);
    TMultiLineInfo(const TMultiLineInfo &Source);
    TMultiLineInfo &operator=(const TMultiLineInfo &) = delete;
    ~TMultiLineInfo();

    ARGB Color() const { return FColor; }
    void SetColor(ARGB Value);
    float RelPos() const { return FRelPos; }
    void SetRelPos(float Value);
    float RelWidth() const { return FRelWidth; }
    void SetRelWidth(float Value);

    // Strokes Path at Pen's width and dash style, painting only this stripe's band.
    void DrawPath(TGPGraphics *Graphics, const TGPGraphicsPath *Path, TGPExtPen *Pen);
    void Write(TWriter &Writer) const;

private:
    void UpdateCompound();

    ARGB FColor = 0;
    float FRelPos = 0;
    float FRelWidth = 0;
    // FPenLock guards FPen: DrawPath sets its width and dashes, and the zoom thread draws the
    // same field as the main thread.
    std::mutex FPenLock;
    std::unique_ptr<TGPExtPen> FPen;
};

class TMultiLineInfos
{
public:
    // One blue stripe in the middle fifth.
    TMultiLineInfos();
    explicit TMultiLineInfos(TReader &Reader);
    TMultiLineInfos(const TMultiLineInfos &Source);
    TMultiLineInfos &operator=(const TMultiLineInfos &) = delete;
    ~TMultiLineInfos();

    // Replaces the stripes by copies of Source's, in its order.
    void Copy(const TMultiLineInfos &Source);
    int32_t Count() const { return FLines.Count(); }
    TMultiLineInfo *GetLine(int32_t Index) const { return FLines.Items(Index); }
    // Takes ownership; the stripe that stood there is freed.
    void SetLine(int32_t Index, std::unique_ptr<TMultiLineInfo> Value);
    void Add(std::unique_ptr<TMultiLineInfo> Info);
    void Delete(int32_t Index);
    void Exchange(int32_t Index1, int32_t Index2);
    // First to last: the last stripe lies on top.
    void DrawPath(TGPGraphics *Graphics, const TGPGraphicsPath *Path, TGPExtPen *Pen);
    void Write(TWriter &Writer) const;

private:
    TObjPool<TMultiLineInfo> FLines{true};
};
