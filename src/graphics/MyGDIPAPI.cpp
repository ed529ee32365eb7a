#include "MyGDIPAPI.h"

#include <algorithm>
#include <cstring>

ARGB GpColorFromTColor(TColor Color)
{
    if (Color == clNone || Color == clTransparentFill)
        return 0;
    const TColor Plain = ColorToRGB(Color);
    return GpColorFromAlphaTColor(255, Plain);
}

TRectF::TRectF(const TGPPointF &Location, const TGPSizeF &Size) : FX(Location.X), FY(Location.Y)
{
    SetWidth(Size.Width);
    SetHeight(Size.Height);
}

TRectF::TRectF(REAL X, REAL Y, REAL Width, REAL Height) : FX(X), FY(Y)
{
    SetWidth(Width);
    SetHeight(Height);
}

TRectF::TRectF(const TGPRectF &Rect) : TRectF(Rect.X, Rect.Y, Rect.Width, Rect.Height) {}

TRectF::TRectF(const TGPRect &Rect)
    : TRectF(static_cast<REAL>(Rect.X), static_cast<REAL>(Rect.Y), static_cast<REAL>(Rect.Width),
             static_cast<REAL>(Rect.Height))
{
}

TRectF::TRectF(const IRectF &Rect) : TRectF(Rect->GetX(), Rect->GetY(), Rect->GetWidth(), Rect->GetHeight())
{
}

TRectF::TRectF(const TRect &Rect) : FX(static_cast<REAL>(Rect.Left)), FY(static_cast<REAL>(Rect.Top))
{
    SetRight(static_cast<REAL>(Rect.Right));
    SetBottom(static_cast<REAL>(Rect.Bottom));
}

IRectF TRectF::Rect(REAL Left, REAL Top, REAL Right, REAL Bottom)
{
    return std::make_shared<TRectF>(Left, Top, Right - Left, Bottom - Top);
}

TRect TRectF::GetTRect() const
{
    return TRect{GpRound(FX), GpRound(FY), GpRound(FRight), GpRound(FBottom)};
}

TGPRectF TRectF::GetRectF() const
{
    return GpRectF(FX, FY, FWidth, FHeight);
}

void TRectF::SetX(REAL Value)
{
    FX = Value;
    FRight = Value + FWidth;
}

void TRectF::SetY(REAL Value)
{
    FY = Value;
    FBottom = Value + FHeight;
}

void TRectF::SetWidth(REAL Value)
{
    FWidth = Value;
    FRight = FX + Value;
}

void TRectF::SetHeight(REAL Value)
{
    FHeight = Value;
    FBottom = FY + Value;
}

void TRectF::SetLeft(REAL Value)
{
    FX = Value;
    FWidth = FRight - Value;
}

void TRectF::SetTop(REAL Value)
{
    FY = Value;
    FHeight = FBottom - Value;
}

// A right edge left of X swaps the edges: the value becomes the left edge and the old left
// edge the right one, so the rectangle stays ordered.
void TRectF::SetRight(REAL Value)
{
    if (Value >= FX) {
        FRight = Value;
        FWidth = Value - FX;
    } else {
        FRight = FX;
        FX = Value;
        FWidth = FRight - Value;
    }
}

void TRectF::SetBottom(REAL Value)
{
    if (Value >= FY) {
        FBottom = Value;
        FHeight = Value - FY;
    } else {
        FBottom = FY;
        FY = Value;
        FHeight = FBottom - Value;
    }
}

void TRectF::SetTopLeft(const TGPPointF &P)
{
    SetX(P.X);
    SetY(P.Y);
}

void TRectF::SetBottomRight(const TGPPointF &P)
{
    SetRight(P.X);
    SetBottom(P.Y);
}

void TRectF::SetTRect(const TRect &R)
{
    SetRect(static_cast<REAL>(R.Left), static_cast<REAL>(R.Top), static_cast<REAL>(R.Right),
            static_cast<REAL>(R.Bottom));
}

void TRectF::SetRectF(const TGPRectF &R)
{
    SetBounds(R.X, R.Y, R.Width, R.Height);
}

void TRectF::Assign(const IRectF &Source)
{
    SetBounds(Source->GetX(), Source->GetY(), Source->GetWidth(), Source->GetHeight());
}

IRectF TRectF::Clone() const
{
    return std::make_shared<TRectF>(FX, FY, FWidth, FHeight);
}

bool TRectF::Contains(REAL X, REAL Y) const
{
    return X >= FX && X <= FRight && Y >= FY && Y <= FBottom;
}

bool TRectF::Contains(const TGPPointF &P) const
{
    return Contains(P.X, P.Y);
}

bool TRectF::Contains(const IRectF &R) const
{
    return Contains(R->GetTopLeft()) && Contains(R->GetBottomRight());
}

void TRectF::DecX(REAL DX)
{
    SetX(FX - DX);
}

void TRectF::DecY(REAL DY)
{
    SetY(FY - DY);
}

bool TRectF::Equals(const IRectF &R) const
{
    return FX == R->FX && FY == R->FY && FWidth == R->FWidth && FHeight == R->FHeight;
}

void TRectF::GetBounds(const IRectF &R) const
{
    R->SetX(FX);
    R->SetY(FY);
    R->SetWidth(FWidth);
    R->SetHeight(FHeight);
}

void TRectF::IncX(REAL DX)
{
    SetX(FX + DX);
}

void TRectF::IncY(REAL DY)
{
    SetY(FY + DY);
}

void TRectF::Inflate(REAL DX, REAL DY)
{
    const REAL Right = FRight;
    const REAL Bottom = FBottom;
    SetLeft(FX - DX);
    SetTop(FY - DY);
    SetRight(Right + DX);
    SetBottom(Bottom + DY);
}

void TRectF::Inflate(const TGPPointF &P)
{
    Inflate(P.X, P.Y);
}

bool TRectF::Intersect(const IRectF &RectC, const IRectF &RectA, const IRectF &RectB)
{
    // Read before writing: RectC may be one of the other two.
    const REAL Left = std::max(RectA->GetLeft(), RectB->GetLeft());
    const REAL Top = std::max(RectA->GetTop(), RectB->GetTop());
    const REAL Right = std::min(RectA->GetRight(), RectB->GetRight());
    const REAL Bottom = std::min(RectA->GetBottom(), RectB->GetBottom());
    RectA->GetBounds(RectC);
    // Edges taken directly: a swap by SetRight would turn a gap into an overlap.
    RectC->SetX(Left);
    RectC->SetY(Top);
    RectC->SetWidth(Right - Left);
    RectC->SetHeight(Bottom - Top);
    if (RectC->GetWidth() <= 0 || RectC->GetHeight() <= 0) {
        RectC->SetRect(0, 0, 0, 0);
        return false;
    }
    return true;
}

bool TRectF::Intersect(const IRectF &Rect)
{
    auto Self = std::make_shared<TRectF>(FX, FY, FWidth, FHeight);
    auto Result = std::make_shared<TRectF>();
    const bool Overlap = Intersect(Result, Self, Rect);
    SetBounds(Result->FX, Result->FY, Result->FWidth, Result->FHeight);
    return Overlap;
}

bool TRectF::IntersectWidth(const IRectF &Rect) const
{
    auto Self = std::make_shared<TRectF>(FX, FY, FWidth, FHeight);
    auto Result = std::make_shared<TRectF>();
    return Intersect(Result, Self, Rect);
}

bool TRectF::IsEmptyArea() const
{
    return FWidth <= 0 || FHeight <= 0;
}

void TRectF::Offset(REAL DX, REAL DY)
{
    SetX(FX + DX);
    SetY(FY + DY);
}

void TRectF::Offset(const TGPPointF &P)
{
    Offset(P.X, P.Y);
}

void TRectF::SetBounds(REAL X, REAL Y, REAL Width, REAL Height)
{
    FX = X;
    FY = Y;
    SetWidth(Width);
    SetHeight(Height);
}

void TRectF::SetRect(REAL Left, REAL Top, REAL Right, REAL Bottom)
{
    FX = Left;
    FY = Top;
    SetRight(Right);
    SetBottom(Bottom);
}

bool TRectF::Union(const IRectF &RectC, const IRectF &RectA, const IRectF &RectB)
{
    // Copies first: RectC may be one of the other two.
    const TRectF A(RectA->GetX(), RectA->GetY(), RectA->GetWidth(), RectA->GetHeight());
    const TRectF B(RectB->GetX(), RectB->GetY(), RectB->GetWidth(), RectB->GetHeight());
    RectC->SetBounds(A.FX, A.FY, A.FWidth, A.FHeight);
    if (!B.IsEmptyArea()) {
        if (B.FX < A.FX)
            RectC->SetLeft(B.FX);
        if (B.FY < A.FY)
            RectC->SetTop(B.FY);
        if (A.FRight < B.FRight)
            RectC->SetRight(B.FRight);
        if (A.FBottom < B.FBottom)
            RectC->SetBottom(B.FBottom);
    }
    if (RectC->IsEmptyArea()) {
        RectC->SetRect(0, 0, 0, 0);
        return false;
    }
    return true;
}

void *TGdiplusBase::operator new(std::size_t Size) noexcept
{
    void *Ptr = GdipAlloc(Size);
    if (Ptr)
        std::fill_n(static_cast<unsigned char *>(Ptr), Size, static_cast<unsigned char>(0));
    return Ptr;
}

void TGdiplusBase::operator delete(void *Ptr) noexcept
{
    GdipFree(Ptr);
}

void TMetafileHeader::Assign(const MetafileHeader &Source)
{
    Type_ = Source.Type;
    Size = Source.Size;
    Version = Source.Version;
    EmfPlusFlags = Source.EmfPlusFlags;
    DpiX = Source.DpiX;
    DpiY = Source.DpiY;
    X = Source.X;
    Y = Source.Y;
    Width = Source.Width;
    Height = Source.Height;
    std::memcpy(&Header, &Source.EmfHeader, sizeof Header);
    EmfPlusHeaderSize = Source.EmfPlusHeaderSize;
    LogicalDpiX = Source.LogicalDpiX;
    LogicalDpiY = Source.LogicalDpiY;
}
