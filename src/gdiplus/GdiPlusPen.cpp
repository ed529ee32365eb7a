// Pens: width, caps, joins, alignment, dashes, compound bands, transform and fill.

#include "GdiPlusGraphicsImpl.h"
#include "GdiPlusLifetime.h"
#include "GdiPlusPathImpl.h"

#include <algorithm>
#include <new>

using namespace gdip;

// Implements the flat C interface for pens: creating, cloning and deleting them, and reading or
// changing their properties. Most calls go through OnPen, which turns away a null pen and hands a
// reference to a lambda that checks its own arguments. A pen holds its own GpBrush and its own
// custom cap objects, so this copy constructor clones the caps behind their unique pointers, and a
// field added to GpPen must be added to its list too or clones will not carry it. Two pairs of
// fields move together: a cap kind with its custom cap object, and the dash style with the dash
// pattern.
GpPen::GpPen(const GpPen &other)
    : width(other.width), unit(other.unit), brush(other.brush), startCap(other.startCap), endCap(other.endCap),
      dashCap(other.dashCap), lineJoin(other.lineJoin), miterLimit(other.miterLimit), alignment(other.alignment),
      transform(other.transform), dashStyle(other.dashStyle), dashOffset(other.dashOffset),
      dashPattern(other.dashPattern), compound(other.compound),
      customStartCap(other.customStartCap ? std::make_unique<GpCustomLineCap>(*other.customStartCap) : nullptr),
      customEndCap(other.customEndCap ? std::make_unique<GpCustomLineCap>(*other.customEndCap) : nullptr)
{
}

namespace {

// Leans on the order of the GDI+ enum: UnitWorld to UnitMillimeter is a run in which only
// UnitDisplay is not a pen unit.
bool ValidPenUnit(Unit unit)
{
    return unit >= UnitWorld && unit <= UnitMillimeter && unit != UnitDisplay;
}

// Two separate runs, plain caps and anchors, so a value in the gap between them is refused.
// LineCapCustom lies outside both and can be set only through the custom cap functions, which
// supply the cap object along with it.
bool ValidLineCap(LineCap cap)
{
    return (cap >= LineCapFlat && cap <= LineCapTriangle) || (cap >= LineCapNoAnchor && cap <= LineCapArrowAnchor);
}

// Listed one by one because the dash cap values are not a run: 1, which is a square cap among line
// caps, is no dash cap.
bool ValidDashCap(DashCap cap)
{
    return cap == DashCapFlat || cap == DashCapRound || cap == DashCapTriangle;
}

// Lengths alternate dash, gap, in multiples of the pen width. DashStyleDashDot is a dash of 3, a
// gap of 1, a dot of 1 and a gap of 1, so it repeats every 6 widths. Each preset has an even count
// and so starts every repeat with a dash; a solid line has no pattern at all.
std::vector<REAL> PatternOf(DashStyle style)
{
    switch (style) {
    case DashStyleDash:
        return {3, 1};
    case DashStyleDot:
        return {1, 1};
    case DashStyleDashDot:
        return {3, 1, 1, 1};
    case DashStyleDashDotDot:
        return {3, 1, 1, 1, 1, 1};
    default:
        return {};
    }
}

// The pen is checked before fn runs, so a null pen gives InvalidParameter whatever the other
// arguments are, and the lambdas can use their reference without a check.
template <typename Fn>
Status OnPen(GpPen *pen, Fn fn)
{
    if (!pen)
        return InvalidParameter;
    return fn(*pen);
}

// Shared end of both create calls. The output pointer is written only once the arguments have
// passed; if the allocation fails it is left null. Fields other than brush, width and unit keep
// the defaults of GpPen.
Status NewPen(const GpBrush &brush, REAL width, Unit unit, GpPen **pen)
{
    // Width 0 is accepted on purpose: widening treats such a pen as one unit wide.
    if (!pen || !ValidPenUnit(unit) || width < 0)
        return InvalidParameter;
    *pen = new (std::nothrow) GpPen;
    // The nothrow form of new gives null instead of throwing, so the C caller gets a status.
    if (!*pen)
        return OutOfMemory;
    (*pen)->brush = brush;
    (*pen)->width = width;
    (*pen)->unit = unit;
    return Ok;
}

} // namespace

extern "C" {

Status GdipCreatePen1(ARGB color, REAL width, GpUnit unit, GpPen **pen)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    // A brush on the stack is enough, since NewPen assigns it into the pen by value.
    GpBrush solid;
    solid.color = color;
    return NewPen(solid, width, unit, pen);
}

Status GdipCreatePen2(GpBrush *brush, REAL width, GpUnit unit, GpPen **pen)
{
    if (gdip::IsShutDown())
        return GdiplusNotInitialized;
    if (!brush)
        return InvalidParameter;
    return NewPen(*brush, width, unit, pen);
}

// The clone is a separate object owned by the caller, to be released with GdipDeletePen.
Status GdipClonePen(GpPen *pen, GpPen **clonepen)
{
    if (!pen || !clonepen)
        return InvalidParameter;
    *clonepen = new (std::nothrow) GpPen(*pen);
    return *clonepen ? Ok : OutOfMemory;
}

Status GdipDeletePen(GpPen *pen)
{
    if (!pen)
        return InvalidParameter;
    // The unique pointers in the pen free its custom caps with it.
    delete pen;
    return Ok;
}

Status GdipSetPenWidth(GpPen *pen, REAL width)
{
    return OnPen(pen, [&](GpPen &p) {
        if (width < 0)
            return InvalidParameter;
        p.width = width;
        return Ok;
    });
}

Status GdipGetPenWidth(GpPen *pen, REAL *width)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!width)
            return InvalidParameter;
        *width = p.width;
        return Ok;
    });
}

// Only the unit changes; the width number is not converted. A pen 2 pixels wide set to UnitInch
// becomes 2 inches wide.
Status GdipSetPenUnit(GpPen *pen, GpUnit unit)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!ValidPenUnit(unit))
            return InvalidParameter;
        p.unit = unit;
        return Ok;
    });
}

Status GdipGetPenUnit(GpPen *pen, GpUnit *unit)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!unit)
            return InvalidParameter;
        *unit = p.unit;
        return Ok;
    });
}

Status GdipSetPenLineCap197819(GpPen *pen, GpLineCap startCap, GpLineCap endCap, GpDashCap dashCap)
{
    return OnPen(pen, [&](GpPen &p) {
        // All three values are checked before the first is stored, so one bad value leaves every
        // cap as it was.
        if (!ValidLineCap(startCap) || !ValidLineCap(endCap) || !ValidDashCap(dashCap))
            return InvalidParameter;
        p.startCap = startCap;
        p.endCap = endCap;
        p.dashCap = dashCap;
        // A custom cap left behind would no longer match the cap kind, and would also keep the
        // pen's widened outlines out of the memo, whose key is empty for pens with custom caps.
        p.customStartCap.reset();
        p.customEndCap.reset();
        return Ok;
    });
}

Status GdipSetPenStartCap(GpPen *pen, GpLineCap startCap)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!ValidLineCap(startCap))
            return InvalidParameter;
        p.startCap = startCap;
        p.customStartCap.reset();
        return Ok;
    });
}

Status GdipSetPenEndCap(GpPen *pen, GpLineCap endCap)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!ValidLineCap(endCap))
            return InvalidParameter;
        p.endCap = endCap;
        p.customEndCap.reset();
        return Ok;
    });
}

Status GdipSetPenDashCap197819(GpPen *pen, GpDashCap dashCap)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!ValidDashCap(dashCap))
            return InvalidParameter;
        p.dashCap = dashCap;
        return Ok;
    });
}

// After GdipSetPenCustomStartCap this answers LineCapCustom; the cap object itself comes from
// GdipGetPenCustomStartCap.
Status GdipGetPenStartCap(GpPen *pen, GpLineCap *startCap)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!startCap)
            return InvalidParameter;
        *startCap = p.startCap;
        return Ok;
    });
}

Status GdipGetPenEndCap(GpPen *pen, GpLineCap *endCap)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!endCap)
            return InvalidParameter;
        *endCap = p.endCap;
        return Ok;
    });
}

Status GdipGetPenDashCap197819(GpPen *pen, GpDashCap *dashCap)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!dashCap)
            return InvalidParameter;
        *dashCap = p.dashCap;
        return Ok;
    });
}

Status GdipSetPenLineJoin(GpPen *pen, GpLineJoin lineJoin)
{
    return OnPen(pen, [&](GpPen &p) {
        if (lineJoin < LineJoinMiter || lineJoin > LineJoinMiterClipped)
            return InvalidParameter;
        p.lineJoin = lineJoin;
        return Ok;
    });
}

Status GdipGetPenLineJoin(GpPen *pen, GpLineJoin *lineJoin)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!lineJoin)
            return InvalidParameter;
        *lineJoin = p.lineJoin;
        return Ok;
    });
}

Status GdipSetPenCustomStartCap(GpPen *pen, GpCustomLineCap *customCap)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!customCap)
            return InvalidParameter;
        // The pen keeps a copy, so the caller still owns customCap and may delete it. The kind is
        // set with it, as ValidLineCap lets no other call set LineCapCustom.
        p.customStartCap = std::make_unique<GpCustomLineCap>(*customCap);
        p.startCap = LineCapCustom;
        return Ok;
    });
}

// Hands out a new copy that the caller must free. A pen without a custom start cap answers Ok with
// a null pointer.
Status GdipGetPenCustomStartCap(GpPen *pen, GpCustomLineCap **customCap)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!customCap)
            return InvalidParameter;
        *customCap = p.customStartCap ? new (std::nothrow) GpCustomLineCap(*p.customStartCap) : nullptr;
        return Ok;
    });
}

Status GdipSetPenCustomEndCap(GpPen *pen, GpCustomLineCap *customCap)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!customCap)
            return InvalidParameter;
        p.customEndCap = std::make_unique<GpCustomLineCap>(*customCap);
        p.endCap = LineCapCustom;
        return Ok;
    });
}

Status GdipGetPenCustomEndCap(GpPen *pen, GpCustomLineCap **customCap)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!customCap)
            return InvalidParameter;
        *customCap = p.customEndCap ? new (std::nothrow) GpCustomLineCap(*p.customEndCap) : nullptr;
        return Ok;
    });
}

// Small limits are raised, not refused: setting 0.5 succeeds and GdipGetPenMiterLimit then answers
// 1.
Status GdipSetPenMiterLimit(GpPen *pen, REAL miterLimit)
{
    return OnPen(pen, [&](GpPen &p) {
        // Below 1 a miter could not reach the outer corner at all.
        p.miterLimit = std::max(miterLimit, 1.0f);
        return Ok;
    });
}

Status GdipGetPenMiterLimit(GpPen *pen, REAL *miterLimit)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!miterLimit)
            return InvalidParameter;
        *miterLimit = p.miterLimit;
        return Ok;
    });
}

Status GdipSetPenMode(GpPen *pen, GpPenAlignment penMode)
{
    return OnPen(pen, [&](GpPen &p) {
        // Of the GDI+ alignments only centre and inset are taken; outset, left and right are
        // refused.
        if (penMode != PenAlignmentCenter && penMode != PenAlignmentInset)
            return InvalidParameter;
        p.alignment = penMode;
        return Ok;
    });
}

Status GdipGetPenMode(GpPen *pen, GpPenAlignment *penMode)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!penMode)
            return InvalidParameter;
        *penMode = p.alignment;
        return Ok;
    });
}

Status GdipSetPenTransform(GpPen *pen, GpMatrix *matrix)
{
    return OnPen(pen, [&](GpPen &p) { return SetTransformFrom(p.transform, matrix); });
}

Status GdipGetPenTransform(GpPen *pen, GpMatrix *matrix)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!matrix)
            return InvalidParameter;
        FromQTransform(p.transform, *matrix);
        return Ok;
    });
}

Status GdipResetPenTransform(GpPen *pen)
{
    return OnPen(pen, [&](GpPen &p) {
        p.transform.reset();
        return Ok;
    });
}

Status GdipMultiplyPenTransform(GpPen *pen, const GpMatrix *matrix, GpMatrixOrder order)
{
    return OnPen(pen, [&](GpPen &p) { return MultiplyTransformBy(p.transform, matrix, order); });
}

// Translating, scaling and rotating differ only in the matrix they build; the order argument goes
// on to ApplyTransformOp with it.
Status GdipTranslatePenTransform(GpPen *pen, REAL dx, REAL dy, GpMatrixOrder order)
{
    return OnPen(pen, [&](GpPen &p) { return ApplyTransformOp(p.transform, QTransform::fromTranslate(dx, dy), order); });
}

Status GdipScalePenTransform(GpPen *pen, REAL sx, REAL sy, GpMatrixOrder order)
{
    return OnPen(pen, [&](GpPen &p) { return ApplyTransformOp(p.transform, QTransform::fromScale(sx, sy), order); });
}

Status GdipRotatePenTransform(GpPen *pen, REAL angle, GpMatrixOrder order)
{
    return OnPen(pen, [&](GpPen &p) { return ApplyTransformOp(p.transform, RotationOf(angle), order); });
}

Status GdipSetPenColor(GpPen *pen, ARGB argb)
{
    return OnPen(pen, [&](GpPen &p) {
        // The whole brush is replaced, not just its colour. Otherwise a pen with a texture or
        // gradient would keep that brush type, and GdipGetPenColor would still answer WrongState.
        p.brush = GpBrush();
        p.brush.color = argb;
        return Ok;
    });
}

Status GdipGetPenColor(GpPen *pen, ARGB *argb)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!argb)
            return InvalidParameter;
        // Other brush types have no single colour to report, so argb stays untouched.
        if (p.brush.type != BrushTypeSolidColor)
            return WrongState;
        *argb = p.brush.color;
        return Ok;
    });
}

Status GdipSetPenBrushFill(GpPen *pen, GpBrush *brush)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!brush)
            return InvalidParameter;
        p.brush = *brush;
        return Ok;
    });
}

Status GdipGetPenBrushFill(GpPen *pen, GpBrush **brush)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!brush)
            return InvalidParameter;
        *brush = new (std::nothrow) GpBrush(p.brush);
        return *brush ? Ok : OutOfMemory;
    });
}

Status GdipGetPenFillType(GpPen *pen, GpPenType *type)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!type)
            return InvalidParameter;
        *type = static_cast<PenType>(p.brush.type);
        return Ok;
    });
}

Status GdipGetPenDashStyle(GpPen *pen, GpDashStyle *dashstyle)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!dashstyle)
            return InvalidParameter;
        *dashstyle = p.dashStyle;
        return Ok;
    });
}

Status GdipSetPenDashStyle(GpPen *pen, GpDashStyle dashstyle)
{
    return OnPen(pen, [&](GpPen &p) {
        if (dashstyle < DashStyleSolid || dashstyle > DashStyleCustom)
            return InvalidParameter;
        p.dashStyle = dashstyle;
        // A preset overwrites the pattern, and solid empties it. Custom keeps what is there: after
        // DashStyleDash the pattern stays {3, 1}, while after solid it becomes {1, 1}, so a custom
        // style is not left without a pattern.
        if (dashstyle != DashStyleCustom)
            p.dashPattern = PatternOf(dashstyle);
        else if (p.dashPattern.empty())
            p.dashPattern = {1, 1};
        return Ok;
    });
}

Status GdipGetPenDashOffset(GpPen *pen, REAL *offset)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!offset)
            return InvalidParameter;
        *offset = p.dashOffset;
        return Ok;
    });
}

Status GdipSetPenDashOffset(GpPen *pen, REAL offset)
{
    return OnPen(pen, [&](GpPen &p) {
        p.dashOffset = offset;
        return Ok;
    });
}

// Counts the entries of presets too: a DashStyleDash pen answers 2, although GdipGetPenDashArray
// refuses to hand them out.
Status GdipGetPenDashCount(GpPen *pen, INT *count)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!count)
            return InvalidParameter;
        *count = static_cast<INT>(p.dashPattern.size());
        return Ok;
    });
}

// The whole array is checked before anything is stored, so a bad entry leaves the old pattern in
// place. The test is written as not greater than 0 so that NaN fails as well.
Status GdipSetPenDashArray(GpPen *pen, const REAL *dash, INT count)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!dash || count <= 0)
            return InvalidParameter;
        // Every dash and gap has a length.
        for (INT i = 0; i < count; ++i)
            if (!(dash[i] > 0))
                return InvalidParameter;
        p.dashPattern.assign(dash, dash + count);
        // Without this the style would still name the old preset, and GdipGetPenDashArray would
        // refuse to return the array just set.
        p.dashStyle = DashStyleCustom;
        return Ok;
    });
}

Status GdipGetPenDashArray(GpPen *pen, REAL *dash, INT count)
{
    return OnPen(pen, [&](GpPen &p) {
        // Only a custom pattern is handed out, as many entries as asked for.
        if (!dash || count <= 0 || p.dashStyle != DashStyleCustom ||
            count > static_cast<INT>(p.dashPattern.size()))
            return InvalidParameter;
        // The count was checked against the size above, so the copy stays inside the pattern.
        std::copy_n(p.dashPattern.begin(), count, dash);
        return Ok;
    });
}

Status GdipGetPenCompoundCount(GpPen *pen, INT *count)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!count)
            return InvalidParameter;
        *count = static_cast<INT>(p.compound.size());
        return Ok;
    });
}

// Entries are fractions of the pen width in pairs, the start and end of each band, hence the even
// count. {0, 0.3, 0.7, 1} gives two bands of 30% with a gap of 40% between them.
Status GdipSetPenCompoundArray(GpPen *pen, const REAL *dash, INT count)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!dash || count < 2 || count % 2)
            return InvalidParameter;
        // Values must lie from 0 to 1 and never fall; equal neighbours pass. {0, 0.6, 0.5, 1} is
        // refused at the third entry, where 0.5 is less than 0.6.
        for (INT i = 0; i < count; ++i) {
            if (dash[i] < 0 || dash[i] > 1 || (i > 0 && dash[i] < dash[i - 1]))
                return InvalidParameter;
        }
        p.compound.assign(dash, dash + count);
        return Ok;
    });
}

// A shorter count gives the first entries. A pen with no compound array refuses every call, as a
// count of at least 1 exceeds its size of 0.
Status GdipGetPenCompoundArray(GpPen *pen, REAL *dash, INT count)
{
    return OnPen(pen, [&](GpPen &p) {
        if (!dash || count <= 0 || count > static_cast<INT>(p.compound.size()))
            return InvalidParameter;
        std::copy_n(p.compound.begin(), count, dash);
        return Ok;
    });
}

} // extern "C"
