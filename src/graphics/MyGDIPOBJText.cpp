// Text operations of the graphics and path wrappers.

#include "MyGDIPOBJFont.h"
#include "MyGDIPOBJGraphics.h"
#include "MyGDIPOBJMatrix.h"
#include "MyGDIPOBJPath.h"
#include "MyGDIPOBJRegion.h"
#include "MyGDIPOBJStringFormat.h"

#include <vector>

namespace {

const WCHAR *WideText(const QString &string)
{
    return reinterpret_cast<const WCHAR *>(string.utf16());
}

INT LengthOf(const QString &string)
{
    return static_cast<INT>(string.size());
}

} // namespace

Status TGPGraphics::DrawString(const WCHAR *string, INT length, const TGPFont *font, const TGPRectF &layoutRect,
                               const TGPStringFormat *stringFormat, const TGPBrush *brush)
{
    return SetStatus(GdipDrawString(nativeGraphics, string, length, NativeOf(font), &layoutRect,
                                    NativeOf(stringFormat), NativeOf(brush)));
}

Status TGPGraphics::DrawString(const WCHAR *string, INT length, const TGPFont *font, const TGPPointF &origin,
                               const TGPBrush *brush)
{
    return DrawString(string, length, font, origin, nullptr, brush);
}

Status TGPGraphics::DrawString(const WCHAR *string, INT length, const TGPFont *font, const TGPPointF &origin,
                               const TGPStringFormat *stringFormat, const TGPBrush *brush)
{
    return DrawString(string, length, font, TGPRectF{origin.X, origin.Y, 0, 0}, stringFormat, brush);
}

Status TGPGraphics::DrawString(const QString &string, const TGPFont *font, const TGPRectF &layoutRect,
                               const TGPStringFormat *stringFormat, const TGPBrush *brush)
{
    return DrawString(WideText(string), LengthOf(string), font, layoutRect, stringFormat, brush);
}

Status TGPGraphics::DrawString(const QString &string, const TGPFont *font, const IRectF &layoutRect,
                               const TGPStringFormat *stringFormat, const TGPBrush *brush)
{
    return DrawString(string, font, layoutRect->GetRectF(), stringFormat, brush);
}

Status TGPGraphics::DrawString(const QString &string, const TGPFont *font, const TRect &layoutRect,
                               const TGPStringFormat *stringFormat, const TGPBrush *brush)
{
    const TGPRectF rect{static_cast<REAL>(layoutRect.Left), static_cast<REAL>(layoutRect.Top),
                        static_cast<REAL>(layoutRect.Right - layoutRect.Left),
                        static_cast<REAL>(layoutRect.Bottom - layoutRect.Top)};
    return DrawString(string, font, rect, stringFormat, brush);
}

Status TGPGraphics::DrawString(const QString &string, const TGPFont *font, const TGPPointF &origin,
                               const TGPStringFormat *stringFormat, const TGPBrush *brush)
{
    return DrawString(WideText(string), LengthOf(string), font, origin, stringFormat, brush);
}

Status TGPGraphics::MeasureString(const WCHAR *string, INT length, const TGPFont *font, const TGPRectF &layoutRect,
                                  const TGPStringFormat *stringFormat, TGPRectF &boundingBox,
                                  INT *codepointsFitted, INT *linesFilled)
{
    return SetStatus(GdipMeasureString(nativeGraphics, string, length, NativeOf(font), &layoutRect,
                                       NativeOf(stringFormat), &boundingBox, codepointsFitted, linesFilled));
}

Status TGPGraphics::MeasureString(const WCHAR *string, INT length, const TGPFont *font,
                                  const TGPSizeF &layoutRectSize, const TGPStringFormat *stringFormat,
                                  TGPSizeF &size, INT *codepointsFitted, INT *linesFilled)
{
    const TGPRectF layoutRect{0, 0, layoutRectSize.Width, layoutRectSize.Height};
    TGPRectF boundingBox{0, 0, 0, 0};
    const Status status =
        MeasureString(string, length, font, layoutRect, stringFormat, boundingBox, codepointsFitted, linesFilled);
    size.Width = boundingBox.Width;
    size.Height = boundingBox.Height;
    return status;
}

Status TGPGraphics::MeasureString(const WCHAR *string, INT length, const TGPFont *font, const TGPPointF &origin,
                                  const TGPStringFormat *stringFormat, TGPRectF &boundingBox)
{
    return MeasureString(string, length, font, TGPRectF{origin.X, origin.Y, 0, 0}, stringFormat, boundingBox);
}

Status TGPGraphics::MeasureString(const WCHAR *string, INT length, const TGPFont *font, const TGPRectF &layoutRect,
                                  TGPRectF &boundingBox)
{
    return MeasureString(string, length, font, layoutRect, nullptr, boundingBox);
}

Status TGPGraphics::MeasureString(const WCHAR *string, INT length, const TGPFont *font, const TGPPointF &origin,
                                  TGPRectF &boundingBox)
{
    return MeasureString(string, length, font, origin, nullptr, boundingBox);
}

Status TGPGraphics::MeasureString(const QString &string, const TGPFont *font, const TGPRectF &layoutRect,
                                  const TGPStringFormat *stringFormat, TGPRectF &boundingBox,
                                  INT *codepointsFitted, INT *linesFilled)
{
    return MeasureString(WideText(string), LengthOf(string), font, layoutRect, stringFormat, boundingBox,
                         codepointsFitted, linesFilled);
}

Status TGPGraphics::MeasureString(const QString &string, const TGPFont *font, const IRectF &layoutRect,
                                  const TGPStringFormat *stringFormat, IRectF &boundingBox)
{
    boundingBox.reset();
    TGPRectF box{0, 0, 0, 0};
    const Status status = MeasureString(string, font, layoutRect->GetRectF(), stringFormat, box);
    if (status == Ok)
        boundingBox = std::make_shared<TRectF>(box);
    return status;
}

Status TGPGraphics::MeasureString(const QString &string, const TGPFont *font, const TGPSizeF &layoutRectSize,
                                  const TGPStringFormat *stringFormat, TGPSizeF &size)
{
    return MeasureString(WideText(string), LengthOf(string), font, layoutRectSize, stringFormat, size);
}

Status TGPGraphics::MeasureString(const QString &string, const TGPFont *font, const TGPPointF &origin,
                                  const TGPStringFormat *stringFormat, TGPRectF &boundingBox)
{
    return MeasureString(WideText(string), LengthOf(string), font, origin, stringFormat, boundingBox);
}

Status TGPGraphics::MeasureCharacterRanges(const WCHAR *string, INT length, const TGPFont *font,
                                           const TGPRectF &layoutRect, const TGPStringFormat *stringFormat,
                                           INT regionCount, TGPRegion *const *regions)
{
    if (regionCount <= 0 || !regions)
        return InvalidParameter;
    std::vector<GpRegion *> handles(static_cast<size_t>(regionCount));
    for (INT i = 0; i < regionCount; ++i)
        handles[static_cast<size_t>(i)] = NativeOf(regions[i]);
    return SetStatus(GdipMeasureCharacterRanges(nativeGraphics, string, length, NativeOf(font), &layoutRect,
                                                NativeOf(stringFormat), regionCount, handles.data()));
}

Status TGPGraphics::MeasureCharacterRanges(const QString &string, const TGPFont *font, const TGPRectF &layoutRect,
                                           const TGPStringFormat *stringFormat, INT regionCount,
                                           TGPRegion *const *regions)
{
    return MeasureCharacterRanges(WideText(string), LengthOf(string), font, layoutRect, stringFormat, regionCount,
                                  regions);
}

Status TGPGraphics::MeasureCharacterRanges(const QString &string, const TGPFont *font, const IRectF &layoutRect,
                                           const TGPStringFormat *stringFormat, INT regionCount,
                                           TGPRegion *const *regions)
{
    return MeasureCharacterRanges(string, font, layoutRect->GetRectF(), stringFormat, regionCount, regions);
}

Status TGPGraphics::DrawDriverString(const UINT16 *text, INT length, const TGPFont *font, const TGPBrush *brush,
                                     const TGPPointF *positions, INT flags, const TGPMatrix *matrix)
{
    return SetStatus(GdipDrawDriverString(nativeGraphics, text, length, NativeOf(font), NativeOf(brush), positions,
                                          flags, NativeOf(matrix)));
}

Status TGPGraphics::MeasureDriverString(const UINT16 *text, INT length, const TGPFont *font,
                                        const TGPPointF *positions, INT flags, const TGPMatrix *matrix,
                                        TGPRectF &boundingBox)
{
    return SetStatus(GdipMeasureDriverString(nativeGraphics, text, length, NativeOf(font), positions, flags,
                                             NativeOf(matrix), &boundingBox));
}

Status TGPGraphics::MeasureDriverString(const UINT16 *text, INT length, const TGPFont *font,
                                        const TGPPointF *positions, INT flags, const TGPMatrix *matrix,
                                        IRectF &boundingBox)
{
    boundingBox.reset();
    TGPRectF box{0, 0, 0, 0};
    const Status status = MeasureDriverString(text, length, font, positions, flags, matrix, box);
    if (status == Ok)
        boundingBox = std::make_shared<TRectF>(box);
    return status;
}

// ---- Path ----

Status TGPGraphicsPath::AddString(const WCHAR *string, INT length, const TGPFontFamily *family, INT style,
                                  REAL emSize, const TGPRectF &layoutRect, const TGPStringFormat *format)
{
    return SetStatus(
        GdipAddPathString(nativePath, string, length, NativeOf(family), style, emSize, &layoutRect, NativeOf(format)));
}

Status TGPGraphicsPath::AddString(const WCHAR *string, INT length, const TGPFontFamily *family, INT style,
                                  REAL emSize, const TGPPointF &origin, const TGPStringFormat *format)
{
    return AddString(string, length, family, style, emSize, TGPRectF{origin.X, origin.Y, 0, 0}, format);
}

Status TGPGraphicsPath::AddString(const WCHAR *string, INT length, const TGPFontFamily *family, INT style,
                                  REAL emSize, const TGPRect &layoutRect, const TGPStringFormat *format)
{
    return SetStatus(GdipAddPathStringI(nativePath, string, length, NativeOf(family), style, emSize, &layoutRect,
                                        NativeOf(format)));
}

Status TGPGraphicsPath::AddString(const WCHAR *string, INT length, const TGPFontFamily *family, INT style,
                                  REAL emSize, const TGPPoint &origin, const TGPStringFormat *format)
{
    return AddString(string, length, family, style, emSize, TGPRect{origin.X, origin.Y, 0, 0}, format);
}

Status TGPGraphicsPath::AddString(const QString &string, const TGPFontFamily *family, INT style, REAL emSize,
                                  const TGPPointF &origin, const TGPStringFormat *format)
{
    return AddString(WideText(string), LengthOf(string), family, style, emSize, origin, format);
}

Status TGPGraphicsPath::AddString(const QString &string, const TGPFontFamily *family, INT style, REAL emSize,
                                  const TGPRectF &layoutRect, const TGPStringFormat *format)
{
    return AddString(WideText(string), LengthOf(string), family, style, emSize, layoutRect, format);
}
