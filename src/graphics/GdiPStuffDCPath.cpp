#include "GdiPStuffDCPath.h"

namespace {

constexpr uint8_t TypeMask = 0x07;
constexpr uint8_t TypeStart = 0;
constexpr uint8_t TypeLine = 1;
constexpr uint8_t TypeBezier = 3;
constexpr uint8_t CloseFlag = 0x80;

class PathBracket
{
public:
    explicit PathBracket(GdiDC &DC) : FDC(DC) { BeginPath(DC); }
    ~PathBracket() { EndPath(FDC); }
    PathBracket(const PathBracket &) = delete;
    PathBracket &operator=(const PathBracket &) = delete;

private:
    GdiDC &FDC;
};

TPoint Rounded(const TGPPointF &P)
{
    return {GpRound(P.X), GpRound(P.Y)};
}

} // namespace

void GpPathToDCPath(GdiDC &DC, TGPGraphicsPath *Path)
{
    const PathBracket Bracket(DC);
    if (Path == nullptr)
        return;
    TPathData Data;
    if (Path->GetPathData(Data) != Ok || Data.Points == nullptr || Data.Types == nullptr)
        return;
    for (int I = 0; I < Data.Count; ++I) {
        const TPoint P = Rounded(Data.Points[I]);
        switch (Data.Types[I] & TypeMask) {
        case TypeStart:
            MoveToEx(DC, P.X, P.Y, nullptr);
            break;
        case TypeLine:
            LineTo(DC, P.X, P.Y);
            break;
        case TypeBezier: {
            if (I + 2 >= Data.Count)
                return;
            const TPoint Curve[3] = {P, Rounded(Data.Points[I + 1]), Rounded(Data.Points[I + 2])};
            PolyBezierTo(DC, Curve, 3);
            I += 2;
            break;
        }
        default:
            break;
        }
        if ((Data.Types[I] & CloseFlag) != 0)
            CloseFigure(DC);
    }
}
