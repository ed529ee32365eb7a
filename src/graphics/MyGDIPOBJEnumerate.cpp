#include "MyGDIPOBJGraphics.h"

#include "MyGDIPOBJImage.h"

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile, const TGPPointF &destPoint,
                                      EnumerateMetafileProc callback, void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return SetStatus(GdipEnumerateMetafileDestPoint(nativeGraphics, NativeOf(metafile), destPoint, callback,
                                                    callbackData, NativeOf(imageAttributes)));
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile, const TGPPoint &destPoint,
                                      EnumerateMetafileProc callback, void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return SetStatus(GdipEnumerateMetafileDestPointI(nativeGraphics, NativeOf(metafile), destPoint, callback,
                                                     callbackData, NativeOf(imageAttributes)));
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile, const TGPRectF &destRect,
                                      EnumerateMetafileProc callback, void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return SetStatus(GdipEnumerateMetafileDestRect(nativeGraphics, NativeOf(metafile), destRect, callback,
                                                   callbackData, NativeOf(imageAttributes)));
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile, const IRectF &destRect,
                                      EnumerateMetafileProc callback, void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return EnumerateMetafile(metafile, destRect->GetRectF(), callback, callbackData, imageAttributes);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile, const TGPRect &destRect,
                                      EnumerateMetafileProc callback, void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return SetStatus(GdipEnumerateMetafileDestRectI(nativeGraphics, NativeOf(metafile), destRect, callback,
                                                    callbackData, NativeOf(imageAttributes)));
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile, const TGPPointF *destPoints, INT count,
                                      EnumerateMetafileProc callback, void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return SetStatus(GdipEnumerateMetafileDestPoints(nativeGraphics, NativeOf(metafile), destPoints, count,
                                                     callback, callbackData, NativeOf(imageAttributes)));
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile, const TGPPoint *destPoints, INT count,
                                      EnumerateMetafileProc callback, void *callbackData,
                                      const TGPImageAttributes *imageAttributes)
{
    return SetStatus(GdipEnumerateMetafileDestPointsI(nativeGraphics, NativeOf(metafile), destPoints, count,
                                                      callback, callbackData, NativeOf(imageAttributes)));
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile, const TGPPointF &destPoint,
                                      const TGPRectF &srcRect, Unit srcUnit, EnumerateMetafileProc callback,
                                      void *callbackData, const TGPImageAttributes *imageAttributes)
{
    return SetStatus(GdipEnumerateMetafileSrcRectDestPoint(nativeGraphics, NativeOf(metafile), destPoint,
                                                           srcRect, srcUnit, callback, callbackData,
                                                           NativeOf(imageAttributes)));
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile, const TGPPointF &destPoint,
                                      const IRectF &srcRect, Unit srcUnit, EnumerateMetafileProc callback,
                                      void *callbackData, const TGPImageAttributes *imageAttributes)
{
    return EnumerateMetafile(metafile, destPoint, srcRect->GetRectF(), srcUnit, callback, callbackData,
                             imageAttributes);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile, const TGPPoint &destPoint,
                                      const TGPRect &srcRect, Unit srcUnit, EnumerateMetafileProc callback,
                                      void *callbackData, const TGPImageAttributes *imageAttributes)
{
    return SetStatus(GdipEnumerateMetafileSrcRectDestPointI(nativeGraphics, NativeOf(metafile), destPoint,
                                                            srcRect, srcUnit, callback, callbackData,
                                                            NativeOf(imageAttributes)));
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile, const TGPRectF &destRect,
                                      const TGPRectF &srcRect, Unit srcUnit, EnumerateMetafileProc callback,
                                      void *callbackData, const TGPImageAttributes *imageAttributes)
{
    return SetStatus(GdipEnumerateMetafileSrcRectDestRect(nativeGraphics, NativeOf(metafile), destRect,
                                                          srcRect, srcUnit, callback, callbackData,
                                                          NativeOf(imageAttributes)));
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile, const IRectF &destRect,
                                      const IRectF &srcRect, Unit srcUnit, EnumerateMetafileProc callback,
                                      void *callbackData, const TGPImageAttributes *imageAttributes)
{
    return EnumerateMetafile(metafile, destRect->GetRectF(), srcRect->GetRectF(), srcUnit, callback,
                             callbackData, imageAttributes);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile, const TGPRect &destRect,
                                      const TGPRect &srcRect, Unit srcUnit, EnumerateMetafileProc callback,
                                      void *callbackData, const TGPImageAttributes *imageAttributes)
{
    return SetStatus(GdipEnumerateMetafileSrcRectDestRectI(nativeGraphics, NativeOf(metafile), destRect,
                                                           srcRect, srcUnit, callback, callbackData,
                                                           NativeOf(imageAttributes)));
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile, const TGPPointF *destPoints, INT count,
                                      const TGPRectF &srcRect, Unit srcUnit, EnumerateMetafileProc callback,
                                      void *callbackData, const TGPImageAttributes *imageAttributes)
{
    return SetStatus(GdipEnumerateMetafileSrcRectDestPoints(nativeGraphics, NativeOf(metafile), destPoints,
                                                            count, srcRect, srcUnit, callback, callbackData,
                                                            NativeOf(imageAttributes)));
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile, const TGPPointF *destPoints, INT count,
                                      const IRectF &srcRect, Unit srcUnit, EnumerateMetafileProc callback,
                                      void *callbackData, const TGPImageAttributes *imageAttributes)
{
    return EnumerateMetafile(metafile, destPoints, count, srcRect->GetRectF(), srcUnit, callback,
                             callbackData, imageAttributes);
}

Status TGPGraphics::EnumerateMetafile(const TGPMetafile *metafile, const TGPPoint *destPoints, INT count,
                                      const TGPRect &srcRect, Unit srcUnit, EnumerateMetafileProc callback,
                                      void *callbackData, const TGPImageAttributes *imageAttributes)
{
    return SetStatus(GdipEnumerateMetafileSrcRectDestPointsI(nativeGraphics, NativeOf(metafile), destPoints,
                                                             count, srcRect, srcUnit, callback, callbackData,
                                                             NativeOf(imageAttributes)));
}
