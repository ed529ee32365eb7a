// Custom line caps and adjustable arrow caps.

#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusLifetime.h"
#include "GdiPlusPathImpl.h"

#include <new>

namespace {

// Checks the handle once for all the plain cap accessors and passes the callback's status through.
// Each getter checks its own out pointer inside the callback, so a null cap is refused before
// anything is read or written.
template <typename Fn>
Status OnCap(GpCustomLineCap *cap, Fn fn)
{
    if (!cap)
        return InvalidParameter;
    return fn(*cap);
}

// Arrows share the record of plain caps, so only the type field tells them apart. A plain cap
// handed to an arrow function gets InvalidParameter, just as a null one does.
template <typename Fn>
Status OnArrow(GpCustomLineCap *cap, Fn fn)
{
    if (!cap || cap->type != CustomLineCapTypeAdjustableArrow)
        return InvalidParameter;
    return fn(*cap);
}

// The inset an arrow reports: its height in widths of the arrow.
REAL ArrowBaseInset(REAL height, REAL width)
{
    // Height 3 and width 4 give 0.75. A zero width gives 0, so the stored inset never comes from a
    // division by zero.
    return width != 0 ? height / width : 0.0f;
}

// The four shapes a custom cap may fall back on or end its strokes with; anchors and LineCapCustom
// are refused. Callers treat a refusal differently: creation falls back to flat, the setters
// return InvalidParameter.
bool ValidBaseCap(LineCap cap)
{
    return cap == LineCapFlat || cap == LineCapSquare || cap == LineCapRound || cap == LineCapTriangle;
}

} // namespace

extern "C" {

Status GdipCreateCustomLineCap(GpPath *fillPath, GpPath *strokePath, GpLineCap baseCap, REAL baseInset,
                               GpCustomLineCap **customCap)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    // One path is enough, but at least one is needed. On this return *customCap has not been
    // written yet; from the next line on a failure leaves it null.
    if (!customCap || (!fillPath && !strokePath))
        return InvalidParameter;
    *customCap = nullptr;
    // Held by a unique_ptr until every field is set, so an exception during path conversion frees
    // the cap and the caller still sees null.
    auto cap = std::make_unique<GpCustomLineCap>();
    // The cap stores converted paths rather than the GpPath pointers, so it does not need the
    // caller's paths after this call.
    if (fillPath)
        cap->fillPath = gdip::ToQPainterPath(*fillPath);
    if (strokePath)
        cap->strokePath = gdip::ToQPainterPath(*strokePath);
    // An unsuitable base cap is quietly replaced by flat here, while GdipSetCustomLineCapBaseCap
    // refuses the same value.
    cap->baseCap = ValidBaseCap(baseCap) ? baseCap : LineCapFlat;
    cap->baseInset = baseInset;
    *customCap = cap.release();
    return Ok;
}

Status GdipDeleteCustomLineCap(GpCustomLineCap *customCap)
{
    if (!customCap)
        return InvalidParameter;
    // Arrow caps are allocated as this same type, so this call frees them as well.
    delete customCap;
    return Ok;
}

// The copy carries the type field along, so the clone of an arrow still passes OnArrow. The caller
// owns the clone and must delete it separately from the source.
Status GdipCloneCustomLineCap(GpCustomLineCap *customCap, GpCustomLineCap **clonedCap)
{
    if (!customCap || !clonedCap)
        return InvalidParameter;
    *clonedCap = new (std::nothrow) GpCustomLineCap(*customCap);
    return *clonedCap ? Ok : OutOfMemory;
}

Status GdipGetCustomLineCapType(GpCustomLineCap *customCap, CustomLineCapType *capType)
{
    return OnCap(customCap, [&](GpCustomLineCap &c) {
        if (!capType)
            return InvalidParameter;
        *capType = c.type;
        return Ok;
    });
}

Status GdipSetCustomLineCapStrokeCaps(GpCustomLineCap *customCap, GpLineCap startCap, GpLineCap endCap)
{
    return OnCap(customCap, [&](GpCustomLineCap &c) {
        // Both values are checked before either is stored, so a bad end cap leaves the start cap
        // unchanged.
        if (!ValidBaseCap(startCap) || !ValidBaseCap(endCap))
            return InvalidParameter;
        c.strokeStartCap = startCap;
        c.strokeEndCap = endCap;
        return Ok;
    });
}

Status GdipGetCustomLineCapStrokeCaps(GpCustomLineCap *customCap, GpLineCap *startCap, GpLineCap *endCap)
{
    return OnCap(customCap, [&](GpCustomLineCap &c) {
        if (!startCap || !endCap)
            return InvalidParameter;
        *startCap = c.strokeStartCap;
        *endCap = c.strokeEndCap;
        return Ok;
    });
}

Status GdipSetCustomLineCapStrokeJoin(GpCustomLineCap *customCap, GpLineJoin lineJoin)
{
    return OnCap(customCap, [&](GpCustomLineCap &c) {
        // The range test relies on the joins being numbered without gaps from LineJoinMiter to
        // LineJoinMiterClipped.
        if (lineJoin < LineJoinMiter || lineJoin > LineJoinMiterClipped)
            return InvalidParameter;
        c.strokeJoin = lineJoin;
        return Ok;
    });
}

Status GdipGetCustomLineCapStrokeJoin(GpCustomLineCap *customCap, GpLineJoin *lineJoin)
{
    return OnCap(customCap, [&](GpCustomLineCap &c) {
        if (!lineJoin)
            return InvalidParameter;
        *lineJoin = c.strokeJoin;
        return Ok;
    });
}

Status GdipSetCustomLineCapBaseCap(GpCustomLineCap *customCap, GpLineCap baseCap)
{
    return OnCap(customCap, [&](GpCustomLineCap &c) {
        if (!ValidBaseCap(baseCap))
            return InvalidParameter;
        // On an arrow this replaces the triangle chosen at creation; later height or width changes
        // do not bring it back.
        c.baseCap = baseCap;
        return Ok;
    });
}

Status GdipGetCustomLineCapBaseCap(GpCustomLineCap *customCap, GpLineCap *baseCap)
{
    return OnCap(customCap, [&](GpCustomLineCap &c) {
        if (!baseCap)
            return InvalidParameter;
        *baseCap = c.baseCap;
        return Ok;
    });
}

Status GdipSetCustomLineCapBaseInset(GpCustomLineCap *customCap, REAL inset)
{
    return OnCap(customCap, [&](GpCustomLineCap &c) {
        // Stored as given, with no range check. On an arrow the value lasts only until the next
        // height or width change, which computes the inset afresh.
        c.baseInset = inset;
        return Ok;
    });
}

Status GdipGetCustomLineCapBaseInset(GpCustomLineCap *customCap, REAL *inset)
{
    return OnCap(customCap, [&](GpCustomLineCap &c) {
        if (!inset)
            return InvalidParameter;
        *inset = c.baseInset;
        return Ok;
    });
}

Status GdipSetCustomLineCapWidthScale(GpCustomLineCap *customCap, REAL widthScale)
{
    return OnCap(customCap, [&](GpCustomLineCap &c) {
        c.widthScale = widthScale;
        return Ok;
    });
}

Status GdipGetCustomLineCapWidthScale(GpCustomLineCap *customCap, REAL *widthScale)
{
    return OnCap(customCap, [&](GpCustomLineCap &c) {
        if (!widthScale)
            return InvalidParameter;
        *widthScale = c.widthScale;
        return Ok;
    });
}

// Builds an arrow as an ordinary cap record marked with the arrow type. No paths are set: the
// shape is held as height, width and fill state. The base cap is a triangle and the inset follows
// from the size, so height 5 and width 2 give 2.5.
Status GdipCreateAdjustableArrowCap(REAL height, REAL width, BOOL isFilled, GpAdjustableArrowCap **cap)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!cap)
        return InvalidParameter;
    *cap = new (std::nothrow) GpCustomLineCap;
    if (!*cap)
        return OutOfMemory;
    (*cap)->type = CustomLineCapTypeAdjustableArrow;
    (*cap)->arrowHeight = height;
    (*cap)->arrowWidth = width;
    (*cap)->arrowFilled = isFilled != 0;
    (*cap)->baseCap = LineCapTriangle;
    (*cap)->baseInset = ArrowBaseInset(height, width);
    return Ok;
}

Status GdipSetAdjustableArrowCapHeight(GpAdjustableArrowCap *cap, REAL height)
{
    return OnArrow(cap, [&](GpCustomLineCap &c) {
        c.arrowHeight = height;
        // The inset depends on both dimensions, so each size setter must recompute it. Setting
        // height 6 on an arrow of width 4 gives 1.5.
        c.baseInset = ArrowBaseInset(c.arrowHeight, c.arrowWidth);
        return Ok;
    });
}

Status GdipGetAdjustableArrowCapHeight(GpAdjustableArrowCap *cap, REAL *height)
{
    return OnArrow(cap, [&](GpCustomLineCap &c) {
        if (!height)
            return InvalidParameter;
        *height = c.arrowHeight;
        return Ok;
    });
}

Status GdipSetAdjustableArrowCapWidth(GpAdjustableArrowCap *cap, REAL width)
{
    return OnArrow(cap, [&](GpCustomLineCap &c) {
        c.arrowWidth = width;
        // A width of 0 brings the inset to 0. The height is kept, so a later nonzero width gives a
        // proper ratio again.
        c.baseInset = ArrowBaseInset(c.arrowHeight, c.arrowWidth);
        return Ok;
    });
}

Status GdipGetAdjustableArrowCapWidth(GpAdjustableArrowCap *cap, REAL *width)
{
    return OnArrow(cap, [&](GpCustomLineCap &c) {
        if (!width)
            return InvalidParameter;
        *width = c.arrowWidth;
        return Ok;
    });
}

Status GdipSetAdjustableArrowCapMiddleInset(GpAdjustableArrowCap *cap, REAL middleInset)
{
    return OnArrow(cap, [&](GpCustomLineCap &c) {
        // The middle inset plays no part in the base inset, so nothing is recomputed here.
        c.arrowMiddleInset = middleInset;
        return Ok;
    });
}

Status GdipGetAdjustableArrowCapMiddleInset(GpAdjustableArrowCap *cap, REAL *middleInset)
{
    return OnArrow(cap, [&](GpCustomLineCap &c) {
        if (!middleInset)
            return InvalidParameter;
        *middleInset = c.arrowMiddleInset;
        return Ok;
    });
}

Status GdipSetAdjustableArrowCapFillState(GpAdjustableArrowCap *cap, BOOL fillState)
{
    return OnArrow(cap, [&](GpCustomLineCap &c) {
        // BOOL is an integer type, so any nonzero value counts as filled; the getter then gives
        // back 1, not the number passed in.
        c.arrowFilled = fillState != 0;
        return Ok;
    });
}

Status GdipGetAdjustableArrowCapFillState(GpAdjustableArrowCap *cap, BOOL *fillState)
{
    return OnArrow(cap, [&](GpCustomLineCap &c) {
        if (!fillState)
            return InvalidParameter;
        *fillState = c.arrowFilled ? 1 : 0;
        return Ok;
    });
}

} // extern "C"
