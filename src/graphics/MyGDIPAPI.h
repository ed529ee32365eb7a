#pragma once

// Value types of the graphics layer: points, sizes, rectangles and ARGB colours as the
// whole system computes with them, the shared rectangle TRectF, the path data holder and
// the base of the GDI+ wrappers. Layout coordinates are floats in tenths of a millimetre.
//
// The point and rectangle records are the flat interface's own records, so they go to the
// flat functions without copying. The make-routines GpPointF, GpPoint, GpSizeF, GpRectF and
// GpRect share their names with those records; once this header is read the plain name
// means the routine, and the records are spelled TGPPointF, TGPRectF and so on.

#include "Basics.h"
#include "GdiPlusFlat.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

using TGPPointF = GpPointF;
using TGPPoint = GpPoint;
using TGPSizeF = GpSizeF;
using TGPSize = GpSize;
using TGPRectF = GpRectF;
using TGPRect = GpRect;

struct TCharacterRange
{
    int32_t First;
    int32_t Length;
};

using TPointFDynArray = std::vector<TGPPointF>;
using TPointDynArray = std::vector<TGPPoint>;
using TRectFDynArray = std::vector<TGPRectF>;
using TGPColors = std::vector<ARGB>;

// TColor (0x00BBGGRR; a high byte of 0xFF names a system colour) and TRect are the
// foundation's platform types.
constexpr TColor clNone = 0x1FFFFFFF;
// The system's own "no colour" of stored fills.
constexpr TColor clTransparentFill = 0x10FFFFFF;

// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4), as every float-to-integer step of
// the layer computes.
inline int32_t GpRound(float Value)
{
    return RoundHalfEven(Value);
}


inline TGPPointF GpPt(REAL X, REAL Y)
{
    return TGPPointF{X, Y};
}

inline TGPPointF GpPointF(REAL X, REAL Y)
{
    return TGPPointF{X, Y};
}

inline TGPPointF GpPointFInt(INT X, INT Y)
{
    return TGPPointF{static_cast<REAL>(X), static_cast<REAL>(Y)};
}

inline TGPPoint GpPoint(INT X, INT Y)
{
    return TGPPoint{X, Y};
}

inline TGPPointF GpPointToPointF(const TGPPoint &P)
{
    return GpPointFInt(P.X, P.Y);
}

inline TGPPoint GpPointFToPoint(const TGPPointF &P)
{
    return TGPPoint{GpRound(P.X), GpRound(P.Y)};
}

inline TGPSizeF GpSizeF(REAL Width, REAL Height)
{
    return TGPSizeF{Width, Height};
}

inline TCharacterRange GpCharacterRange(INT First, INT Length)
{
    return TCharacterRange{First, Length};
}

// Both rectangle routines normalise: negative extents become positive over the same area.
inline TGPRectF GpRectF(REAL X, REAL Y, REAL Width, REAL Height)
{
    if (Width < 0) {
        X += Width;
        Width = -Width;
    }
    if (Height < 0) {
        Y += Height;
        Height = -Height;
    }
    return TGPRectF{X, Y, Width, Height};
}

inline TGPRect GpRect(INT X, INT Y, INT Width, INT Height)
{
    if (Width < 0) {
        X += Width;
        Width = -Width;
    }
    if (Height < 0) {
        Y += Height;
        Height = -Height;
    }
    return TGPRect{X, Y, Width, Height};
}

inline TGPRectF GpRectFFromEdges(REAL X1, REAL Y1, REAL X2, REAL Y2)
{
    return GpRectF(X1, Y1, X2 - X1, Y2 - Y1);
}

inline TGPRectF GpRectFFromPoints(const TGPPointF &TopLeft, const TGPPointF &BottomRight)
{
    return TGPRectF{TopLeft.X, TopLeft.Y, BottomRight.X - TopLeft.X, BottomRight.Y - TopLeft.Y};
}

inline TGPRectF GpRectFFromTPoints(const TPoint &TopLeft, const TPoint &BottomRight)
{
    return GpRectFFromPoints(GpPointFInt(TopLeft.X, TopLeft.Y), GpPointFInt(BottomRight.X, BottomRight.Y));
}

inline TGPRectF GpRectToRectF(const TGPRect &R)
{
    return TGPRectF{static_cast<REAL>(R.X), static_cast<REAL>(R.Y), static_cast<REAL>(R.Width),
                    static_cast<REAL>(R.Height)};
}

inline TGPRect GpRectFToRect(const TGPRectF &R)
{
    return TGPRect{GpRound(R.X), GpRound(R.Y), GpRound(R.Width), GpRound(R.Height)};
}

inline TGPRectF GpRectFFromTRect(const TRect &R)
{
    return TGPRectF{static_cast<REAL>(R.Left), static_cast<REAL>(R.Top), static_cast<REAL>(R.Right - R.Left),
                    static_cast<REAL>(R.Bottom - R.Top)};
}

inline TGPRect GpRectFromTRect(const TRect &R)
{
    return TGPRect{R.Left, R.Top, R.Right - R.Left, R.Bottom - R.Top};
}

inline TRect GpRectToTRect(const TGPRect &R)
{
    return TRect{R.X, R.Y, R.X + R.Width, R.Y + R.Height};
}

inline TRect GpRectFToTRectOffset(const TGPRectF &R, REAL DX, REAL DY)
{
    const int32_t X = GpRound(R.X + DX);
    const int32_t Y = GpRound(R.Y + DY);
    return TRect{X, Y, X + GpRound(R.Width), Y + GpRound(R.Height)};
}

inline TRect GpRectFToTRect(const TGPRectF &R)
{
    return GpRectFToTRectOffset(R, 0, 0);
}

inline REAL GpRectFRight(const TGPRectF &R)
{
    return R.X + R.Width;
}

inline REAL GpRectFBottom(const TGPRectF &R)
{
    return R.Y + R.Height;
}

// Colours. ARGB holds alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.

inline ARGB GpColorARGB(uint8_t Alpha, uint8_t Red, uint8_t Green, uint8_t Blue)
{
    return (ARGB(Alpha) << 24) | (ARGB(Red) << 16) | (ARGB(Green) << 8) | ARGB(Blue);
}

inline ARGB GpColorRGB(uint8_t Red, uint8_t Green, uint8_t Blue)
{
    return GpColorARGB(255, Red, Green, Blue);
}

inline uint8_t GpColorAlpha(ARGB Color)
{
    return static_cast<uint8_t>(Color >> 24);
}

inline uint8_t GpColorRed(ARGB Color)
{
    return static_cast<uint8_t>(Color >> 16);
}

inline uint8_t GpColorGreen(ARGB Color)
{
    return static_cast<uint8_t>(Color >> 8);
}

inline uint8_t GpColorBlue(ARGB Color)
{
    return static_cast<uint8_t>(Color);
}

inline ARGB GpColorWithAlpha(uint8_t Alpha, ARGB Color)
{
    return (Color & 0x00FFFFFFu) | (ARGB(Alpha) << 24);
}

// No system-colour lookup and no no-colour test: stored alpha/colour pairs keep their bytes.
inline ARGB GpColorFromAlphaTColor(uint8_t Alpha, TColor Color)
{
    return GpColorARGB(Alpha, static_cast<uint8_t>(Color), static_cast<uint8_t>(Color >> 8),
                       static_cast<uint8_t>(Color >> 16));
}

// Opaque ARGB of a platform colour, system colours resolved; the two no-colour values give 0.
ARGB GpColorFromTColor(TColor Color);

inline TColor GpColorToTColor(ARGB Color)
{
    return TColor(GpColorRed(Color)) | (TColor(GpColorGreen(Color)) << 8) |
           (TColor(GpColorBlue(Color)) << 16);
}

inline void GpColorSplitAlpha(ARGB Color, uint8_t &Alpha, TColor &RGBColor)
{
    Alpha = GpColorAlpha(Color);
    RGBColor = GpColorToTColor(Color);
}

inline void GpColorToRGB(ARGB Color, uint8_t &Red, uint8_t &Green, uint8_t &Blue)
{
    Red = GpColorRed(Color);
    Green = GpColorGreen(Color);
    Blue = GpColorBlue(Color);
}

// A float rectangle shared by reference (IRectF); freed with its last reference. Every
// setter keeps FRight = FX + FWidth and FBottom = FY + FHeight.
class TRectF;
using IRectF = std::shared_ptr<TRectF>;

class TRectF
{
public:
    TRectF() = default;
    TRectF(const TGPPointF &Location, const TGPSizeF &Size);
    TRectF(REAL X, REAL Y, REAL Width, REAL Height);
    explicit TRectF(const TGPRectF &Rect);
    explicit TRectF(const TGPRect &Rect);
    explicit TRectF(const IRectF &Rect);
    explicit TRectF(const TRect &Rect);

    static IRectF Rect(REAL Left, REAL Top, REAL Right, REAL Bottom);

    REAL GetX() const { return FX; }
    REAL GetY() const { return FY; }
    REAL GetHeight() const { return FHeight; }
    REAL GetWidth() const { return FWidth; }
    REAL GetRight() const { return FRight; }
    REAL GetBottom() const { return FBottom; }
    TRect GetTRect() const;
    TGPRectF GetRectF() const;
    TGPPointF GetTopLeft() const { return TGPPointF{FX, FY}; }
    TGPPointF GetBottomRight() const { return TGPPointF{FRight, FBottom}; }

    void SetX(REAL Value);
    void SetY(REAL Value);
    void SetWidth(REAL Value);
    void SetHeight(REAL Value);
    void SetLeft(REAL Value);
    void SetTop(REAL Value);
    void SetRight(REAL Value);
    void SetBottom(REAL Value);
    void SetTopLeft(const TGPPointF &P);
    void SetBottomRight(const TGPPointF &P);
    void SetTRect(const TRect &R);
    void SetRectF(const TGPRectF &R);

    void Assign(const IRectF &Source);
    IRectF Clone() const;
    bool Contains(const TGPPointF &P) const;
    bool Contains(const IRectF &R) const;
    bool Contains(REAL X, REAL Y) const;
    void DecX(REAL DX);
    void DecY(REAL DY);
    bool Equals(const IRectF &R) const;
    void GetBounds(const IRectF &R) const;
    REAL GetLeft() const { return FX; }
    TGPPointF GetLoacation() const { return GetTopLeft(); }
    TGPSizeF GetSize() const { return TGPSizeF{FWidth, FHeight}; }
    REAL GetTop() const { return FY; }
    void IncX(REAL DX);
    void IncY(REAL DY);
    void Inflate(REAL DX, REAL DY);
    void Inflate(const TGPPointF &P);
    // The three-rectangle forms work on RectC only; they are static so no object is needed.
    static bool Intersect(const IRectF &RectC, const IRectF &RectA, const IRectF &RectB);
    bool Intersect(const IRectF &Rect);
    bool IntersectWidth(const IRectF &Rect) const;
    bool IsEmptyArea() const;
    void Offset(REAL DX, REAL DY);
    void Offset(const TGPPointF &P);
    void SetBounds(REAL X, REAL Y, REAL Width, REAL Height);
    void SetRect(REAL Left, REAL Top, REAL Right, REAL Bottom);
    static bool Union(const IRectF &RectC, const IRectF &RectA, const IRectF &RectB);

private:
    REAL FX = 0;
    REAL FY = 0;
    REAL FWidth = 0;
    REAL FHeight = 0;
    REAL FRight = 0;
    REAL FBottom = 0;
};

// Path points and their GDI+ point types, filled by TGPGraphicsPath::GetPathData.
class TPathData
{
public:
    int32_t Count = 0;
    std::unique_ptr<TGPPointF[]> Points;
    std::unique_ptr<uint8_t[]> Types;
};

// The fields of GDI+'s metafile header in its order, filled by the metafile header calls.
class TMetafileHeader
{
public:
    MetafileType Type_ = MetafileTypeInvalid;
    UINT Size = 0;
    UINT Version = 0;
    uint32_t EmfPlusFlags = 0;
    float DpiX = 0;
    float DpiY = 0;
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    union {
        METAHEADER WmfHeader;
        ENHMETAHEADER3 EmfHeader;
    } Header{};
    int32_t EmfPlusHeaderSize = 0;
    int32_t LogicalDpiX = 0;
    int32_t LogicalDpiY = 0;

    bool IsWmf() const { return Type_ == MetafileTypeWmf || Type_ == MetafileTypeWmfPlaceable; }
    bool IsWmfPlaceable() const { return Type_ == MetafileTypeWmfPlaceable; }
    bool IsEmf() const { return Type_ == MetafileTypeEmf; }
    bool IsEmfOrEmfPlus() const { return Type_ > MetafileTypeWmfPlaceable; }
    bool IsEmfPlus() const { return Type_ > MetafileTypeEmf; }
    bool IsEmfPlusOnly() const { return Type_ == MetafileTypeEmfPlusOnly; }
    bool IsEmfPlusDual() const { return Type_ == MetafileTypeEmfPlusDual; }
    bool IsDisplay() const { return IsEmfPlus() && (EmfPlusFlags & 1) != 0; }
    TGPRect GetBounds() const { return TGPRect{X, Y, Width, Height}; }
    const METAHEADER *GetWmfHeader() const { return IsWmf() ? &Header.WmfHeader : nullptr; }
    const ENHMETAHEADER3 *GetEmfHeader() const { return IsEmfOrEmfPlus() ? &Header.EmfHeader : nullptr; }

    // Takes the record answered by the flat interface.
    void Assign(const MetafileHeader &Source);
};

// Base of every wrapper: instances live on GDI+'s own heap, so no wrapper may be made
// before StartGdiplus or freed after StopGdiplus. A failed allocation gives a null object
// instead of an exception, since the graphics layer answers failures as status values.
class TGdiplusBase
{
public:
    static void *operator new(std::size_t Size) noexcept;
    static void operator delete(void *Ptr) noexcept;
    static void *operator new[](std::size_t Size) = delete;
    static void operator delete[](void *Ptr) = delete;

    virtual ~TGdiplusBase() = default;

protected:
    TGdiplusBase() = default;
};
