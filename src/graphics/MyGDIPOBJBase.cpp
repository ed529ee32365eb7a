#include "MyGDIPOBJBase.h"

#include "MyGDIPOBJBrush.h"
#include "MyGDIPOBJCaps.h"
#include "MyGDIPOBJGraphics.h"
#include "MyGDIPOBJImage.h"
#include "MyGDIPOBJMatrix.h"
#include "MyGDIPOBJPath.h"
#include "MyGDIPOBJPen.h"
#include "MyGDIPOBJRegion.h"

// Out of line, so that a unit handing a wrapper to the flat interface needs no more than the
// declaration of its class.

GpGraphics *TGdiplusFriend::Handle(const TGPGraphics *wrapper)
{
    return wrapper ? wrapper->nativeGraphics : nullptr;
}

GpPath *TGdiplusFriend::Handle(const TGPGraphicsPath *wrapper)
{
    return wrapper ? wrapper->nativePath : nullptr;
}

GpMatrix *TGdiplusFriend::Handle(const TGPMatrix *wrapper)
{
    return wrapper ? wrapper->nativeMatrix : nullptr;
}

GpRegion *TGdiplusFriend::Handle(const TGPRegion *wrapper)
{
    return wrapper ? wrapper->nativeRegion : nullptr;
}

GpPen *TGdiplusFriend::Handle(const TGPPen *wrapper)
{
    return wrapper ? wrapper->nativePen : nullptr;
}

GpBrush *TGdiplusFriend::Handle(const TGPBrush *wrapper)
{
    return wrapper ? wrapper->nativeBrush : nullptr;
}

GpCustomLineCap *TGdiplusFriend::Handle(const TGPCustomLineCap *wrapper)
{
    return wrapper ? wrapper->nativeCap : nullptr;
}

GpImage *TGdiplusFriend::Handle(const TGPImage *wrapper)
{
    return wrapper ? wrapper->nativeImage : nullptr;
}

GpCachedBitmap *TGdiplusFriend::Handle(const TGPCachedBitmap *wrapper)
{
    return wrapper ? wrapper->nativeCachedBitmap : nullptr;
}

GpImageAttributes *TGdiplusFriend::Handle(const TGPImageAttributes *wrapper)
{
    return wrapper ? wrapper->nativeImageAttr : nullptr;
}

void TGdiplusFriend::AdoptCap(TGPCustomLineCap *cap, GpCustomLineCap *handle)
{
    if (cap->nativeCap)
        GdipDeleteCustomLineCap(cap->nativeCap);
    cap->nativeCap = handle;
}
