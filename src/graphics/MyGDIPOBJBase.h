#pragma once

// Shared ground of the GDI+ wrapper classes: every wrapper holds one native handle of the
// flat interface and the latest failure (lastResult). The wrappers reach one another's
// handles, as they must hand them to the flat functions, and nothing else does.

#include "MyGDIPAPI.h"

#include <memory>
#include <span>

class TGPGraphics;
class TGPGraphicsPath;
class TGPGraphicsPathIterator;
class TGPMatrix;
class TGPRegion;
class TGPPen;
class TGPBrush;
class TGPSolidBrush;
class TGPTextureBrush;
class TGPLinearGradientBrush;
class TGPHatchBrush;
class TGPPathGradientBrush;
class TGPCustomLineCap;
class TGPAdjustableArrowCap;
class TGPImage;
class TGPBitmap;
class TGPCachedBitmap;
class TGPMetafile;
class TGPImageAttributes;
class TGPFontFamily;
class TGPFont;
class TGPFontCollection;
class TGPStringFormat;

// The kept-status rule of every wrapper: a failure is kept until read by GetLastStatus,
// success never hides it.
inline Status KeepStatus(Status &lastResult, Status status)
{
    if (status != Ok)
        lastResult = status;
    return status;
}

// Wraps an object answered by the flat interface through the wrapper's protected adopting
// constructor; when the wrapper cannot be made the native object is released at once.
struct TGdiplusFriend
{
    // Null for a nil wrapper, which the flat interface answers as an absent or invalid argument.
    static GpGraphics *Handle(const TGPGraphics *wrapper);
    static GpPath *Handle(const TGPGraphicsPath *wrapper);
    static GpMatrix *Handle(const TGPMatrix *wrapper);
    static GpRegion *Handle(const TGPRegion *wrapper);
    static GpPen *Handle(const TGPPen *wrapper);
    static GpBrush *Handle(const TGPBrush *wrapper);
    static GpCustomLineCap *Handle(const TGPCustomLineCap *wrapper);
    static GpImage *Handle(const TGPImage *wrapper);
    static GpCachedBitmap *Handle(const TGPCachedBitmap *wrapper);
    static GpImageAttributes *Handle(const TGPImageAttributes *wrapper);
    static GpFontFamily *Handle(const TGPFontFamily *wrapper);
    static GpFont *Handle(const TGPFont *wrapper);
    static GpFontCollection *Handle(const TGPFontCollection *wrapper);
    static GpStringFormat *Handle(const TGPStringFormat *wrapper);
    // The cap object takes the handle, giving up the one it held.
    static void AdoptCap(TGPCustomLineCap *cap, GpCustomLineCap *handle);

    template <typename Wrapper, typename Handle, typename Deleter>
    static std::unique_ptr<Wrapper> Adopt(Handle *handle, Status status, Deleter deleter)
    {
        std::unique_ptr<Wrapper> result(new Wrapper(handle, status));
        if (!result && handle)
            deleter(handle);
        return result;
    }
};

template <typename Wrapper> auto NativeOf(const Wrapper *wrapper)
{
    return TGdiplusFriend::Handle(wrapper);
}

template <typename Wrapper, typename Handle, typename Deleter>
std::unique_ptr<Wrapper> AdoptNative(Handle *handle, Status status, Deleter deleter)
{
    return TGdiplusFriend::Adopt<Wrapper>(handle, status, deleter);
}
