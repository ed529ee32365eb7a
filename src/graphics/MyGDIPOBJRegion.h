#pragma once

#include "MyGDIPOBJBase.h"

class TGPRegion : public TGdiplusBase
{
public:
    // The infinite region.
    TGPRegion();
    explicit TGPRegion(const TGPRectF &rect);
    explicit TGPRegion(const TGPRect &rect);
    explicit TGPRegion(const IRectF &rect);
    explicit TGPRegion(const TGPGraphicsPath *path);
    TGPRegion(const BYTE *regionData, INT size);
    ~TGPRegion() override;
    TGPRegion(const TGPRegion &) = delete;
    TGPRegion &operator=(const TGPRegion &) = delete;

    std::unique_ptr<TGPRegion> Clone();
    Status MakeInfinite();
    Status MakeEmpty();
    UINT GetDataSize();
    Status GetData(BYTE *buffer, UINT bufferSize, UINT *sizeFilled = nullptr);

    Status Intersect(const TGPRect &rect);
    Status Intersect(const TGPRectF &rect);
    Status Intersect(const IRectF &rect);
    Status Intersect(const TGPGraphicsPath *path);
    Status Intersect(const TGPRegion *region);
    Status Union(const TGPRect &rect);
    Status Union(const TGPRectF &rect);
    Status Union(const IRectF &rect);
    Status Union(const TGPGraphicsPath *path);
    Status Union(const TGPRegion *region);
    Status Xor_(const TGPRect &rect);
    Status Xor_(const TGPRectF &rect);
    Status Xor_(const IRectF &rect);
    Status Xor_(const TGPGraphicsPath *path);
    Status Xor_(const TGPRegion *region);
    Status Exclude(const TGPRect &rect);
    Status Exclude(const TGPRectF &rect);
    Status Exclude(const IRectF &rect);
    Status Exclude(const TGPGraphicsPath *path);
    Status Exclude(const TGPRegion *region);
    Status Complement(const TGPRect &rect);
    Status Complement(const TGPRectF &rect);
    Status Complement(const IRectF &rect);
    Status Complement(const TGPGraphicsPath *path);
    Status Complement(const TGPRegion *region);

    Status Translate(REAL dx, REAL dy);
    Status Translate(INT dx, INT dy);
    Status Transform(const TGPMatrix *matrix);
    Status GetBounds(TGPRect &rect, const TGPGraphics *g);
    Status GetBounds(TGPRectF &rect, const TGPGraphics *g);
    // Clears rect first; delivers a new rectangle only on success.
    Status GetBounds(IRectF &rect, const TGPGraphics *g);
    bool IsEmpty(const TGPGraphics *g);
    bool IsInfinite(const TGPGraphics *g);

    bool IsVisible(INT x, INT y, const TGPGraphics *g = nullptr);
    bool IsVisible(const TGPPoint &point, const TGPGraphics *g = nullptr);
    bool IsVisible(REAL x, REAL y, const TGPGraphics *g = nullptr);
    bool IsVisible(const TGPPointF &point, const TGPGraphics *g = nullptr);
    bool IsVisible(INT x, INT y, INT width, INT height, const TGPGraphics *g);
    bool IsVisible(const TGPRect &rect, const TGPGraphics *g = nullptr);
    bool IsVisible(REAL x, REAL y, REAL width, REAL height, const TGPGraphics *g);
    bool IsVisible(const TGPRectF &rect, const TGPGraphics *g = nullptr);
    bool IsVisible(const IRectF &rect, const TGPGraphics *g = nullptr);

    bool Equals(const TGPRegion *region, const TGPGraphics *g);
    UINT GetRegionScansCount(const TGPMatrix *matrix);
    Status GetRegionScans(const TGPMatrix *matrix, TGPRectF *rects, INT &count);
    Status GetRegionScans(const TGPMatrix *matrix, TGPRect *rects, INT &count);
    Status GetLastStatus();

protected:
    TGPRegion(GpRegion *nativeRegion, Status status);
    Status SetStatus(Status status);

    GpRegion *nativeRegion = nullptr;
    Status lastResult = Ok;

private:
    Status Combine(const TGPRectF &rect, CombineMode mode);
    Status Combine(const TGPRect &rect, CombineMode mode);
    Status Combine(const TGPGraphicsPath *path, CombineMode mode);
    Status Combine(const TGPRegion *region, CombineMode mode);

    friend struct TGdiplusFriend;
};
