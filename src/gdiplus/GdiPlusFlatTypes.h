#pragma once

// Basic types of our GDI+-compatible flat interface: the status values, units, the
// point and rectangle records and the opaque object handles. Values are those of the
// published GDI+ flat interface, so stored numbers and callers keep their meaning.

#include <cstddef>
#include <cstdint>

using REAL = float;
using INT = int32_t;
using UINT = uint32_t;
using UINT32 = uint32_t;
using BOOL = int32_t;
using BYTE = uint8_t;
using WORD = uint16_t;
using ARGB = uint32_t;
using ULONG_PTR = uintptr_t;
using PROPID = uint32_t;
using WCHAR = char16_t;
using GraphicsState = UINT;
using GraphicsContainer = UINT;

enum Status : int32_t {
    Ok = 0,
    GenericError = 1,
    InvalidParameter = 2,
    OutOfMemory = 3,
    ObjectBusy = 4,
    InsufficientBuffer = 5,
    NotImplemented = 6,
    Win32Error = 7,
    WrongState = 8,
    Aborted = 9,
    FileNotFound = 10,
    ValueOverflow = 11,
    AccessDenied = 12,
    UnknownImageFormat = 13,
    FontFamilyNotFound = 14,
    FontStyleNotFound = 15,
    NotTrueTypeFont = 16,
    UnsupportedGdiplusVersion = 17,
    GdiplusNotInitialized = 18,
    PropertyNotFound = 19,
    PropertyNotSupported = 20,
    ProfileNotFound = 21,
};
using GpStatus = Status;

enum Unit : int32_t {
    UnitWorld = 0,
    UnitDisplay = 1,
    UnitPixel = 2,
    UnitPoint = 3,
    UnitInch = 4,
    UnitDocument = 5,
    UnitMillimeter = 6,
};
using GpUnit = Unit;

enum MatrixOrder : int32_t { MatrixOrderPrepend = 0, MatrixOrderAppend = 1 };
using GpMatrixOrder = MatrixOrder;

enum FillMode : int32_t { FillModeAlternate = 0, FillModeWinding = 1 };
using GpFillMode = FillMode;

enum WrapMode : int32_t {
    WrapModeTile = 0,
    WrapModeTileFlipX = 1,
    WrapModeTileFlipY = 2,
    WrapModeTileFlipXY = 3,
    WrapModeClamp = 4,
};
using GpWrapMode = WrapMode;

enum CombineMode : int32_t {
    CombineModeReplace = 0,
    CombineModeIntersect = 1,
    CombineModeUnion = 2,
    CombineModeXor = 3,
    CombineModeExclude = 4,
    CombineModeComplement = 5,
};

enum CoordinateSpace : int32_t {
    CoordinateSpaceWorld = 0,
    CoordinateSpacePage = 1,
    CoordinateSpaceDevice = 2,
};

struct GpPointF
{
    REAL X;
    REAL Y;
};

struct GpPoint
{
    INT X;
    INT Y;
};

struct GpSizeF
{
    REAL Width;
    REAL Height;
};

struct GpSize
{
    INT Width;
    INT Height;
};

struct GpRectF
{
    REAL X;
    REAL Y;
    REAL Width;
    REAL Height;
};

struct GpRect
{
    INT X;
    INT Y;
    INT Width;
    INT Height;
};

struct GUID
{
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];
};
using CLSID = GUID;

// Opaque objects. Every brush kind is one object type with its kind inside it, and so is
// every image kind and cap kind: callers pass a solid fill or a bitmap where a brush or an
// image is asked for without casts, as the flat interface allows.
struct GpGraphics;
struct GpPath;
struct GpPathIterator;
struct GpPen;
struct GpBrush;
using GpSolidFill = GpBrush;
using GpTexture = GpBrush;
using GpLineGradient = GpBrush;
using GpHatch = GpBrush;
using GpPathGradient = GpBrush;
struct GpMatrix;
struct GpRegion;
struct GpImage;
using GpBitmap = GpImage;
using GpMetafile = GpImage;
struct GpImageAttributes;
struct GpCachedBitmap;
struct GpCustomLineCap;
using GpAdjustableArrowCap = GpCustomLineCap;
struct GpFontFamily;
struct GpFont;
struct GpFontCollection;
struct GpStringFormat;

// GDI device contexts and font handles of our small GDI layer (GdiFont.h). A context
// carries a selected font and a resolution; a null context stands for the screen.
struct GdiDeviceContext;
struct GdiFontObject;
using HDC = GdiDeviceContext *;
using HFONT = GdiFontObject *;

struct GdiplusStartupInput
{
    UINT32 GdiplusVersion = 1;
    void *DebugEventCallback = nullptr;
    BOOL SuppressBackgroundThread = 0;
    BOOL SuppressExternalCodecs = 0;
};

struct GdiplusStartupOutput
{
    void *NotificationHook = nullptr;
    void *NotificationUnhook = nullptr;
};

extern "C" {
Status GdiplusStartup(ULONG_PTR *token, const GdiplusStartupInput *input, GdiplusStartupOutput *output);
void GdiplusShutdown(ULONG_PTR token);
void *GdipAlloc(size_t size);
void GdipFree(void *ptr);
}
