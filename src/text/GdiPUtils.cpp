#include "GdiPUtils.h"

#include <algorithm>

namespace {

bool Within(float v, float a, float b)
{
    return v >= std::min(a, b) && v <= std::max(a, b);
}

} // namespace

TLine::TLine(float Sx, float Sy, float Ex, float Ey) : FStartX(Sx), FStartY(Sy), FEndeX(Ex), FEndeY(Ey)
{
    Derive();
}

void TLine::Derive()
{
    FHorizontal = FStartY == FEndeY;
    if (FHorizontal)
        FDirection = FStartX >= FEndeX ? ldLeft : ldRight;
    else
        FDirection = FStartY >= FEndeY ? ldUp : ldDown;
}

void TLine::ChangeHorzLine(float Sx, float Ex)
{
    FStartX = Sx;
    FEndeX = Ex;
    Derive();
}

void TLine::ChangeVertLine(float Sy, float Ey)
{
    FStartY = Sy;
    FEndeY = Ey;
    Derive();
}

void TLines::AddRegion(TGPRegion &Region)
{
    TGPMatrix identity;
    const UINT count = Region.GetRegionScansCount(&identity);
    if (count == 0)
        return;
    std::vector<TGPRectF> rects(count);
    INT got = static_cast<INT>(count);
    if (Region.GetRegionScans(&identity, rects.data(), got) != Ok)
        return;
    rects.resize(static_cast<size_t>(std::clamp<INT>(got, 0, static_cast<INT>(count))));
    for (const TGPRectF &r : rects) {
        const float x2 = r.X + r.Width;
        const float y2 = r.Y + r.Height;
        FLines.push_back(std::make_unique<TLine>(r.X, r.Y, x2, r.Y));
        FLines.push_back(std::make_unique<TLine>(x2, r.Y, x2, y2));
        FLines.push_back(std::make_unique<TLine>(x2, y2, r.X, y2));
        FLines.push_back(std::make_unique<TLine>(r.X, y2, r.X, r.Y));
    }
    CancelSharedEdges();
}

void TLines::CancelSharedEdges()
{
    size_t i = 0;
    while (i < FLines.size()) {
        const TLine &bottom = *FLines[i];
        if (bottom.Direction() != ldLeft) {
            ++i;
            continue;
        }
        const float y = bottom.StartY();
        const float xb1 = bottom.StartX();
        const float xb2 = bottom.EndeX();
        size_t found = FLines.size();
        for (size_t j = i + 1; j < FLines.size(); ++j) {
            const TLine &top = *FLines[j];
            if (top.Direction() != ldRight || top.StartY() != y)
                continue;
            const float xt1 = top.StartX();
            const float xt2 = top.EndeX();
            if (Within(xb1, xt1, xt2) || Within(xb2, xt1, xt2) || (xb2 <= xt1 && xb1 >= xt2)) {
                found = j;
                break;
            }
        }
        if (found == FLines.size()) {
            ++i;
            continue;
        }
        const float xt1 = FLines[found]->StartX();
        const float xt2 = FLines[found]->EndeX();
        FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(found));
        // What the two edges do not share stays, as pieces of the top edge.
        std::vector<std::unique_ptr<TLine>> pieces;
        if (xt1 < xb2)
            pieces.push_back(std::make_unique<TLine>(xt1, y, xb2, y));
        else if (xt1 > xb2)
            pieces.push_back(std::make_unique<TLine>(xb2, y, xt1, y));
        if (xt2 != xb1)
            pieces.push_back(std::make_unique<TLine>(xb1, y, xt2, y));
        auto at = FLines.begin() + static_cast<std::ptrdiff_t>(found);
        for (auto &piece : pieces)
            at = FLines.insert(at, std::move(piece)) + 1;
        FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void TLines::DrawOutline(TGPGraphics &Graphics, const TGPPen *Pen) const
{
    for (const auto &line : FLines)
        Graphics.DrawLine(Pen, line->StartX(), line->StartY(), line->EndeX(), line->EndeY());
}

void TLines::DrawTestLines(TGPGraphics &Graphics) const
{
    TGPPen pen(ARGB(0xFFFF0000), 3);
    pen.SetEndCap(LineCapArrowAnchor);
    DrawOutline(Graphics, &pen);
}

void TLines::GetPath(const TGPBitmap &Bitmap, TGPGraphicsPath &Path)
{
    Path.Reset();
    if (FLines.empty())
        return;
    auto &bitmap = const_cast<TGPBitmap &>(Bitmap);
    const float w = static_cast<float>(bitmap.GetWidth());
    const float h = static_cast<float>(bitmap.GetHeight());
    // Divided, not multiplied by a reciprocal: the bitmap's edges map to exactly 1.
    const float dx = w > 0 ? w : 1.0f;
    const float dy = h > 0 ? h : 1.0f;
    auto add = [&](float x1, float y1, float x2, float y2) {
        Path.AddLine(x1 / dx, y1 / dy, x2 / dx, y2 / dy);
    };

    add(FLines[0]->StartX(), FLines[0]->StartY(), FLines[0]->EndeX(), FLines[0]->EndeY());
    float cx = FLines[0]->EndeX();
    float cy = FLines[0]->EndeY();
    FLines.erase(FLines.begin());
    size_t pos = 0;
    while (pos < FLines.size()) {
        const TLine &line = *FLines[pos];
        if (line.StartX() == cx && line.StartY() == cy) {
            add(line.StartX(), line.StartY(), line.EndeX(), line.EndeY());
            cx = line.EndeX();
            cy = line.EndeY();
            FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(pos));
            continue;
        }
        bool joined = false;
        for (size_t j = pos; j < FLines.size(); ++j) {
            const TLine &other = *FLines[j];
            if (other.StartX() == cx && other.StartY() == cy) {
                add(other.StartX(), other.StartY(), other.EndeX(), other.EndeY());
                cx = other.EndeX();
                cy = other.EndeY();
            } else if (other.EndeX() == cx && other.EndeY() == cy) {
                add(other.EndeX(), other.EndeY(), other.StartX(), other.StartY());
                cx = other.StartX();
                cy = other.StartY();
            } else {
                continue;
            }
            FLines.erase(FLines.begin() + static_cast<std::ptrdiff_t>(j));
            joined = true;
            break;
        }
        if (!joined) {
            Path.CloseFigure();
            ++pos;
        }
    }
}

void DrawRegionOutline(TGPGraphics &Graphics, const TGPPen *Pen, TGPRegion &Region)
{
    TLines lines;
    lines.AddRegion(Region);
    lines.DrawOutline(Graphics, Pen);
}

void GetRegionOutlinePath(const TGPBitmap &Bitmap, TGPRegion &Region, TGPGraphicsPath &Path)
{
    TLines lines;
    lines.AddRegion(Region);
    lines.GetPath(Bitmap, Path);
}
