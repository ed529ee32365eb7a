/*
 * Keeps a page's guide lines: each is a rotation point and an angle, from which its end points on
 * the print rectangle, its catch band and its hit regions are derived. The set owns the lines in
 * ID order, hands rectangle and zoom down to them and lends them pens and the rotation-point
 * picture. A changed point or angle reaches the end points only through UpdatePosition, and
 * CreateRgnCatch relies on those end points. Hit regions are built at the first hit test and
 * dropped when position or zoom changes.
 */
#include "Exceptions.h"
#include "Filer.h"
#include "Hilfslinien.h"
#include "LoadVersions.h"
#include "NumberFormat.h"

#include <QLocale>
#include <QPolygon>

#include <algorithm>
#include <cmath>
#include <numbers>

// The guide lines of a page.

namespace {

// Window coordinates of regions; values far outside any window are held at the edge.
int32_t RoundCoord(double v)
{
    if (!std::isfinite(v))
        return 0;
    // The clamp keeps the value within int32_t, since converting a larger double would be
    // undefined. Halves go to the even number in the default rounding mode, so 2.5 becomes 2.
    return static_cast<int32_t>(std::nearbyint(std::clamp(v, -1.0e9, 1.0e9)));
}

QString Mm(double v)
{
    return GermanFixed(v, 2);
}

enum TKante : uint8_t { kLinks, kOben, kRechts, kUnten };

// Corner offsets of the hit polygon at a diagonal line's end, by the edge the end lies on.
std::array<QPoint, 2> KantenDelta(TKante k)
{
    // The pairs are ordered so that start pair and end pair together walk round the polygon
    // without crossing. From left to right edge that is start below, start above, end above, end
    // below.
    switch (k) {
    case kLinks:
        return {QPoint(0, 2), QPoint(0, -2)};
    case kRechts:
        return {QPoint(0, -2), QPoint(0, 2)};
    case kOben:
        return {QPoint(-2, 0), QPoint(2, 0)};
    case kUnten:
        break;
    }
    return {QPoint(2, 0), QPoint(-2, 0)};
}

} // namespace

// ---- One line ----

TFuehrungslinie::TFuehrungslinie(int32_t ID) : FID(ID) {}

// Takes the next free ID but does not join the set, so a second line made before this one is added
// gets the same number. The end points stay 0 until UpdatePosition runs.
TFuehrungslinie::TFuehrungslinie(TFuehrungslinien *Owner, float X, float Y, float Drehung)
    : FOwner(Owner), FID(Owner ? Owner->NextID() : 0), FDrehPosX(X), FDrehPosY(Y)
{
    SetDrehung(Drehung);
}

TFuehrungslinie::TFuehrungslinie(TFuehrungslinien *Owner, TReader &Reader)
    : FOwner(Owner), FID(Owner ? Owner->NextID() : 0)
{
    Read(Reader);
}

TFuehrungslinie::~TFuehrungslinie() = default;

std::unique_ptr<TFuehrungslinie> TFuehrungslinie::CreateClone(const TFuehrungslinie &Source)
{
    // The ID constructor is private, so make_unique cannot reach it. The 0 is replaced by the
    // source's ID in Assign.
    auto l = std::unique_ptr<TFuehrungslinie>(new TFuehrungslinie(0));
    l->Assign(Source);
    return l;
}

void TFuehrungslinie::Assign(const TFuehrungslinie &Source)
{
    FOwner = Source.FOwner;
    FID = Source.FID;
    FDrehPosX = Source.FDrehPosX;
    FDrehPosY = Source.FDrehPosY;
    FDrehung = Source.FDrehung;
    FTangenz = Source.FTangenz;
    FLineType = Source.FLineType;
    FSichtbar = Source.FSichtbar;
    FEinfangen = Source.FEinfangen;
    FStartX = Source.FStartX;
    FStartY = Source.FStartY;
    FEndeX = Source.FEndeX;
    FEndeY = Source.FEndeY;
    FDelta = Source.FDelta;
    // Regions are not copied. The two hit regions are rebuilt at the next hit test, the catch band
    // only by CreateRgnCatch.
    FRgnCatch.reset();
    FRgnLinie.reset();
    FRgnPunkt.reset();
}

void TFuehrungslinie::Read(TReader &Reader)
{
    FDrehPosX = Reader.ReadSingle(MaxStoredExtent);
    FDrehPosY = Reader.ReadSingle(MaxStoredExtent);
    // Goes through the setter so that a stored angle is brought into range and tangent and line
    // type match it. The end points still need UpdatePosition.
    SetDrehung(Reader.ReadSingle());
    FSichtbar = Reader.ReadBoolean();
    FEinfangen = Reader.ReadBoolean();
    FRgnPunkt.reset();
}

void TFuehrungslinie::Write(TWriter &Writer) const
{
    // Tells the reading loop of the set that another line follows; the set ends the list with
    // false.
    Writer.WriteBoolean(true);
    Writer.WriteFloat(FDrehPosX);
    Writer.WriteFloat(FDrehPosY);
    Writer.WriteFloat(FDrehung);
    Writer.WriteBoolean(FSichtbar);
    Writer.WriteBoolean(FEinfangen);
}

// Only the disc around the rotation point is dropped here. End points and hit polygon keep the old
// position until UpdatePosition.
void TFuehrungslinie::SetDrehPos(const TGPPointF &P)
{
    FDrehPosX = P.X;
    FDrehPosY = P.Y;
    FRgnPunkt.reset();
}

void TFuehrungslinie::SetDrehPosX(float v)
{
    FDrehPosX = v;
    FRgnPunkt.reset();
}

void TFuehrungslinie::SetDrehPosY(float v)
{
    FDrehPosY = v;
    FRgnPunkt.reset();
}

// Kept in [-45, 135]: above 135 loses 180 as often as needed, below -45 gains 180.
void TFuehrungslinie::SetDrehung(float Value)
{
    // A line looks the same after half a turn, so only multiples of 180 are taken off or added:
    // 200 becomes 20, 500 loses 540 and becomes -40, and -50 becomes 130.
    double a = Value;
    if (a > 135)
        a -= 180 * std::ceil((a - 135) / 180);
    else if (a < -45)
        a += 180 * std::ceil((-45 - a) / 180);
    FDrehung = static_cast<float>(a);
    FTangenz = std::tan(double(FDrehung) * std::numbers::pi / 180);
    // Compared exactly, so 89.9 is diagonal while 180, brought to 0 above, is horizontal. The
    // diagonal branches may therefore divide by the tangent, which is not 0 there.
    FLineType = FDrehung == 0 ? ltHorizontal : FDrehung == 90 ? ltVertikal : ltDiagonal;
}

int32_t TFuehrungslinie::AktZoom() const
{
    return FOwner ? std::max(FOwner->AktZoom(), 1) : 100;
}

// Cuts the line to R and notes on which edges it ends. Flat lines, up to 45 degrees, are followed
// from the left edge to the right, steep ones from top to bottom; an end that overshoots is moved
// to the edge it crosses. With R 1000 by 600 at the origin, rotation point (500, 300) and 45
// degrees, the left edge would give y -200, so the start becomes (200, 0), and the end likewise
// (800, 600).
void TFuehrungslinie::UpdatePosition(const TGPRectF &R)
{
    FRgnLinie.reset();
    FRgnPunkt.reset();
    const double dx = FDrehPosX;
    const double dy = FDrehPosY;
    const double left = R.X;
    const double top = R.Y;
    const double right = double(R.X) + R.Width;
    const double bottom = double(R.Y) + R.Height;
    if (FLineType == ltHorizontal) {
        FStartX = R.X, FStartY = FDrehPosY, FEndeX = static_cast<float>(right), FEndeY = FDrehPosY;
        FDelta = {QPoint(0, 1), QPoint(0, -1), QPoint(0, -1), QPoint(0, 1)};
        return;
    }
    if (FLineType == ltVertikal) {
        FStartX = FDrehPosX, FStartY = R.Y, FEndeX = FDrehPosX, FEndeY = static_cast<float>(bottom);
        FDelta = {QPoint(-1, 0), QPoint(1, 0), QPoint(1, 0), QPoint(-1, 0)};
        return;
    }
    const double t = FTangenz;
    // Where the line meets each edge of R.
    const auto atX = [&](double x) { return dy + t * (x - dx); };
    const auto atY = [&](double y) { return dx + (y - dy) / t; };
    double sx, sy, ex, ey;
    TKante sk, ek;
    if (FDrehung <= 45) {
        sx = left, sy = atX(left), sk = kLinks;
        if (sy < top)
            sx = atY(top), sy = top, sk = kOben;
        else if (sy > bottom)
            sx = atY(bottom), sy = bottom, sk = kUnten;
        ex = right, ey = atX(right), ek = kRechts;
        if (ey < top)
            ex = atY(top), ey = top, ek = kOben;
        else if (ey > bottom)
            ex = atY(bottom), ey = bottom, ek = kUnten;
    } else {
        sx = atY(top), sy = top, sk = kOben;
        if (sx < left)
            sx = left, sy = atX(left), sk = kLinks;
        else if (sx > right)
            sx = right, sy = atX(right), sk = kRechts;
        ex = atY(bottom), ey = bottom, ek = kUnten;
        if (ex < left)
            ex = left, ey = atX(left), ek = kLinks;
        else if (ex > right)
            ex = right, ey = atX(right), ek = kRechts;
    }
    FStartX = static_cast<float>(sx);
    FStartY = static_cast<float>(sy);
    FEndeX = static_cast<float>(ex);
    FEndeY = static_cast<float>(ey);
    const auto s = KantenDelta(sk);
    const auto e = KantenDelta(ek);
    FDelta = {s[0], s[1], e[0], e[1]};
}

// Needs the end points that UpdatePosition made for the same R, because the edge of a diagonal end
// is recognised by exact comparison. Straight lines get a plain rectangle: Delta 20 around y 300
// covers 280 to 320.
void TFuehrungslinie::CreateRgnCatch(const TGPRectF &R, float Delta)
{
    if (FLineType == ltHorizontal) {
        FRgnCatch =
            std::make_unique<TGPRegion>(TGPRectF{FStartX, FStartY - Delta, FEndeX - FStartX, 2 * Delta});
        return;
    }
    if (FLineType == ltVertikal) {
        FRgnCatch =
            std::make_unique<TGPRegion>(TGPRectF{FStartX - Delta, FStartY, 2 * Delta, FEndeY - FStartY});
        return;
    }
    const double angle = double(FDrehung) * std::numbers::pi / 180;
    const double sn = std::fabs(std::sin(angle));
    const double cs = std::fabs(std::cos(angle));
    const float right = R.X + R.Width;
    const float bottom = R.Y + R.Height;
    // Each end's band point moves along the edge the end lies on.
    const auto startPunkt = [&](double d) -> TGPPointF {
        // Delta is measured at right angles to the line, so the way along a horizontal edge is d /
        // sn and along a vertical one d / cs. At 30 degrees and Delta 20 that is 40 and about
        // 23.1. The signs keep a positive d on the same side of the line at both ends.
        if (FStartY == R.Y)
            return {static_cast<float>(FStartX + d / sn), R.Y};
        if (FStartX == R.X)
            return {R.X, static_cast<float>(FStartY - d / cs)};
        if (FStartY != bottom)
            return {right, static_cast<float>(FStartY + d / cs)};
        return {static_cast<float>(FStartX - d / sn), FStartY};
    };
    const auto endePunkt = [&](double d) -> TGPPointF {
        if (FEndeY == bottom)
            return {static_cast<float>(FEndeX + d / sn), FEndeY};
        if (FEndeX == right)
            return {FEndeX, static_cast<float>(FEndeY - d / cs)};
        if (FEndeY != R.Y)
            return {R.X, static_cast<float>(FEndeY + d / cs)};
        return {static_cast<float>(FEndeX - d / sn), R.Y};
    };
    // Goes round the band: out along one side, through the end point, and back along the other
    // side with negated Delta.
    const TGPPointF points[6] = {
        {FStartX, FStartY}, startPunkt(Delta), endePunkt(Delta),
        {FEndeX, FEndeY},   endePunkt(-Delta), startPunkt(-Delta),
    };
    TGPGraphicsPath path(std::span<const TGPPointF>(points), FillModeAlternate);
    FRgnCatch = std::make_unique<TGPRegion>(&path);
}

bool TFuehrungslinie::IsHitLinie(float X, float Y)
{
    if (!FSichtbar)
        return false;
    if (!FRgnLinie) {
        // The tolerance shrinks as the zoom grows: an offset of 1 is 5 units at zoom 100 and 2.5
        // at 200. The polygon is kept until UpdatePosition or a zoom change drops it.
        const double s = 500.0 / AktZoom();
        const auto at = [&](float x, float y, QPoint d) {
            return QPoint(RoundCoord(x + d.x() * s), RoundCoord(y + d.y() * s));
        };
        QPolygon polygon;
        polygon << at(FStartX, FStartY, FDelta[0]) << at(FStartX, FStartY, FDelta[1])
                << at(FEndeX, FEndeY, FDelta[2]) << at(FEndeX, FEndeY, FDelta[3]);
        FRgnLinie = QRegion(polygon, Qt::OddEvenFill);
    }
    return FRgnLinie->contains(QPoint(RoundCoord(X), RoundCoord(Y)));
}

bool TFuehrungslinie::IsHitPunkt(float X, float Y)
{
    if (!FRgnPunkt) {
        // The radius is 8 units at zoom 100 and 4 at 200, which is why a zoom change must drop the
        // disc too.
        const double r = 800.0 / AktZoom();
        const int32_t l = RoundCoord(FDrehPosX - r);
        const int32_t t = RoundCoord(FDrehPosY - r);
        const int32_t rr = RoundCoord(FDrehPosX + r);
        const int32_t b = RoundCoord(FDrehPosY + r);
        FRgnPunkt = QRegion(QRect(l, t, rr - l, b - t), QRegion::Ellipse);
    }
    return FRgnPunkt->contains(QPoint(RoundCoord(X), RoundCoord(Y)));
}

void TFuehrungslinie::MoveLine(float DeltaX, float DeltaY)
{
    if (DeltaX != 0)
        SetDrehPosX(FDrehPosX + DeltaX);
    if (DeltaY != 0)
        SetDrehPosY(FDrehPosY + DeltaY);
}

void TFuehrungslinie::DrawLine(TGPGraphics *Graphics, bool Aktiv)
{
    if (!FSichtbar || !FOwner || !Graphics)
        return;
    // The wider white line goes first and leaves a rim on both sides of the coloured one, which
    // keeps it visible on any background. The rotation point lies between the two.
    Graphics->DrawLine(FOwner->WhitePen(), FStartX, FStartY, FEndeX, FEndeY);
    if (Aktiv) {
        if (TGPBitmap *punkt = FOwner->DrehPunkt()) {
            const auto side = static_cast<REAL>(punkt->GetWidth());
            Graphics->DrawImage(punkt, FDrehPosX - side / 2, FDrehPosY - side / 2, side, side);
        }
        Graphics->DrawLine(FOwner->ALinePen(), FStartX, FStartY, FEndeX, FEndeY);
    } else {
        Graphics->DrawLine(FOwner->LinePen(), FStartX, FStartY, FEndeX, FEndeY);
    }
}

void TFuehrungslinie::DrawTouchedLine(TGPGraphics *Graphics)
{
    if (!FSichtbar || !FOwner || !Graphics)
        return;
    Graphics->DrawLine(FOwner->WhitePen(), FStartX, FStartY, FEndeX, FEndeY);
    Graphics->DrawLine(FOwner->TLinePen(), FStartX, FStartY, FEndeX, FEndeY);
}

QString TFuehrungslinie::GetName() const
{
    // Positions are held in tenths of a millimetre, so a y of 125 is named as 12.5 mm, written
    // with two decimals.
    if (IstHorizontal())
        return QStringLiteral("horizontal bei %1 mm").arg(Mm(FDrehPosY / 10.0));
    if (IstVertikal())
        return QStringLiteral("vertikal bei %1 mm").arg(Mm(FDrehPosX / 10.0));
    return QStringLiteral("gedreht um %1° bei %2/%3 mm")
        .arg(Mm(FDrehung), Mm(FDrehPosX / 10.0), Mm(FDrehPosY / 10.0));
}

QString TFuehrungslinie::GetBezeichnung() const
{
    return QStringLiteral("~Führunglinie:~ ") + GetName();
}

QString TFuehrungslinie::HintText() const
{
    return GetBezeichnung() +
           QStringLiteral(" ~Umschalt+Ziehen~ rotiert, ~Strg+Ziehen~ Drehpunk entlang Linie verschieben, "
                          "~Entf~ löscht.");
}

// ---- The set ----

TFuehrungslinien::TFuehrungslinien(ILayoutView *Preview)
    : FLinien(TListSortCompare<TFuehrungslinie>([](const TFuehrungslinie *a, const TFuehrungslinie *b) {
                  // Gives -1, 0 or 1 without a subtraction that could overflow; IDs 3 and 5 give 0
                  // - 1 = -1.
                  return (a->ID() > b->ID()) - (a->ID() < b->ID());
              }),
              TObjPoolGetString<TFuehrungslinie>([](const TFuehrungslinie *l) { return l->Name(); }), true),
      FKey(new TFuehrungslinie(0)), FWhitePen(std::make_unique<TGPPen>(0xFFFFFFFF, 5.0f)),
      FLinePen(std::make_unique<TGPPen>(FFarbe, 3.0f)), FALinePen(std::make_unique<TGPPen>(FAktFarbe, 3.0f)),
      FTLinePen(std::make_unique<TGPPen>(FBerFarbe, 3.0f)), FPreview(Preview)
{
    // FAktZoom starts at 0, so this call is not taken for an unchanged zoom.
    UpdateZoom(100);
}

TFuehrungslinien::~TFuehrungslinien()
{
    RemoveAll();
}

std::unique_ptr<TFuehrungslinien> TFuehrungslinien::Clone(const TFuehrungslinien &Source)
{
    auto r = std::make_unique<TFuehrungslinien>(Source.FPreview);
    r->FWhitePen = Source.FWhitePen->Clone();
    r->FLinePen = Source.FLinePen->Clone();
    r->FALinePen = Source.FALinePen->Clone();
    r->FTLinePen = Source.FTLinePen->Clone();
    // Zoom and pens are taken over together; otherwise UpdateZoom could see an unchanged zoom and
    // leave widths that belong to another.
    r->FAktZoom = Source.FAktZoom;
    r->FOutRect = Source.FOutRect;
    r->Assign(Source);
    return r;
}

void TFuehrungslinien::RemoveAll()
{
    // The plain pointers into the pool are cleared before the pool is emptied, so none is left
    // pointing at a removed line. Colours and catch settings stay.
    FAktLinie = nullptr;
    FLineMoving = FPointMoving = FRotating = FIsTouched = false;
    FTouchedDLine = FTouchedHLine = FTouchedVLine = nullptr;
    FTouchPos = tpNone;
    FLinien.Clear();
}

void TFuehrungslinien::SetDefaults()
{
    // The setters are used because they recolour the pens as well as the stored values.
    SetFarbe(0xFF0000FF);
    SetAktFarbe(0xFFFF0000);
    SetBerFarbe(0xFFFFA500);
    FFangDelta = 20;
    FEinfangen = true;
    FSichtbar = false;
}

void TFuehrungslinien::Clear()
{
    RemoveAll();
    SetDefaults();
    UpdateZoom(100);
}

void TFuehrungslinien::Assign(const TFuehrungslinien &Source)
{
    // Without this check RemoveAll would empty the source before it is copied.
    if (&Source == this)
        return;
    RemoveAll();
    for (const TFuehrungslinie *l : Source.FLinien.List()) {
        // The copies keep their IDs, and AddLinie makes this set their owner. The active line is
        // carried over as its copy, a running drag is not.
        TFuehrungslinie *copy = AddLinie(TFuehrungslinie::CreateClone(*l), false);
        if (l == Source.FAktLinie)
            FAktLinie = copy;
    }
    FSichtbar = Source.FSichtbar;
    SetFarbe(Source.FFarbe);
    SetAktFarbe(Source.FAktFarbe);
    SetBerFarbe(Source.FBerFarbe);
    FFangDelta = Source.FFangDelta;
    FEinfangen = Source.FEinfangen;
    FObjRastPunkt = Source.FObjRastPunkt;
}

void TFuehrungslinien::Read(TReader &Reader)
{
    RemoveAll();
    FSichtbar = Reader.ReadBoolean();
    SetFarbe(static_cast<ARGB>(Reader.ReadInt64()));
    SetAktFarbe(static_cast<ARGB>(Reader.ReadInt64()));
    // Data below sub-version 32 holds no third colour, and FBerFarbe then keeps its present value.
    if (LoadSubVersion >= 32)
        SetBerFarbe(static_cast<ARGB>(Reader.ReadInt64()));
    FFangDelta = Reader.ReadSingle(MaxStoredExtent);
    FEinfangen = Reader.ReadBoolean();
    FObjRastPunkt = Reader.ReadBoolean();
    // Each line is added before the next is constructed, so the IDs count up from 1.
    while (Reader.ReadBoolean())
        AddLinie(std::make_unique<TFuehrungslinie>(this, Reader), false);
    // The lines read span the print rectangle the page already has.
    UpdatePosition(FOutRect);
}

void TFuehrungslinien::Write(TWriter &Writer) const
{
    Writer.WriteBoolean(FSichtbar);
    // An opaque colour does not fit a signed 32-bit number: 0xFF0000FF is 4278190335. The order of
    // all values here must match Read.
    Writer.WriteInteger(static_cast<int64_t>(FFarbe));
    Writer.WriteInteger(static_cast<int64_t>(FAktFarbe));
    Writer.WriteInteger(static_cast<int64_t>(FBerFarbe));
    Writer.WriteFloat(FFangDelta);
    Writer.WriteBoolean(FEinfangen);
    Writer.WriteBoolean(FObjRastPunkt);
    for (const TFuehrungslinie *l : FLinien.List())
        l->Write(Writer);
    Writer.WriteBoolean(false);
}

int32_t TFuehrungslinien::NextID() const
{
    // The pool is in ID order, so the last line has the largest ID. IDs 1, 2, 5 give 6; once 5 is
    // deleted, the next is 3.
    return FLinien.Count() == 0 ? 1 : FLinien.Last()->ID() + 1;
}

TFuehrungslinie *TFuehrungslinien::AddLinie(std::unique_ptr<TFuehrungslinie> Linie, bool NewID)
{
    if (!Linie)
        return nullptr;
    // The ID is set before the line enters the pool, whose order depends on it. The returned
    // pointer remains owned by the set.
    if (NewID)
        Linie->FID = NextID();
    Linie->FOwner = this;
    TFuehrungslinie *l = Linie.release();
    FLinien.Add(l);
    return l;
}

TFuehrungslinie *TFuehrungslinien::FindLine(int32_t ID) const
{
    // The one search key is reused and overwritten even in this const method, so calls must not
    // overlap.
    FKey->FID = ID;
    return FLinien.FindItem(FKey.get());
}

void TFuehrungslinien::DelLinie(TFuehrungslinie *Linie)
{
    if (!Linie || FLinien.IndexOf(Linie) < 0)
        return;
    if (FAktLinie == Linie) {
        // A drag of the line ends with it.
        FAktLinie = nullptr;
        FLineMoving = FPointMoving = FRotating = FIsTouched = false;
    }
    // The touched pointers are released before the line is deleted, since DrawTouched follows
    // them.
    if (FTouchedDLine == Linie)
        FTouchedDLine = nullptr;
    if (FTouchedHLine == Linie)
        FTouchedHLine = nullptr;
    if (FTouchedVLine == Linie)
        FTouchedVLine = nullptr;
    FLinien.DeleteItem(Linie);
}

void TFuehrungslinien::DelLinie(int32_t ID)
{
    DelLinie(FindLine(ID));
}

void TFuehrungslinien::FillStrings(TStringItems<TFuehrungslinie> &Strings) const
{
    Strings.clear();
    // The entries borrow the lines and hold their names as of now, so they must be filled again
    // after a line is deleted or moved.
    for (TFuehrungslinie *l : FLinien.List())
        Strings.push_back({l->Name(), l});
}

void TFuehrungslinien::UpdatePosition(const TGPRectF &OutRect)
{
    FOutRect = OutRect;
    for (TFuehrungslinie *l : FLinien.List()) {
        // End points first, since the catch band is built from them with the same rectangle.
        l->UpdatePosition(OutRect);
        l->CreateRgnCatch(OutRect, FFangDelta);
    }
}

void TFuehrungslinien::UpdateZoom(int32_t Zoom)
{
    Zoom = std::max(Zoom, 1);
    // An unchanged zoom returns early, so repeated drawing keeps the cached regions and picture.
    if (Zoom == FAktZoom)
        return;
    FAktZoom = Zoom;
    // Zoom 200 halves the widths: 5 becomes 2.5 and 3 becomes 1.5.
    const float f = 100.0f / static_cast<float>(Zoom);
    FWhitePen->SetWidth(5 * f);
    FLinePen->SetWidth(3 * f);
    FALinePen->SetWidth(3 * f);
    for (TFuehrungslinie *l : FLinien.List()) {
        l->ClearRegions();
        // The disc's radius follows the zoom as well.
        l->FRgnPunkt.reset();
    }
    FDrehPunkt.reset();
}

void TFuehrungslinien::DrawTouched(TGPGraphics *Graphics)
{
    for (TFuehrungslinie *l : {FTouchedHLine, FTouchedVLine, FTouchedDLine})
        if (l)
            l->DrawTouchedLine(Graphics);
}

void TFuehrungslinien::SetFarbe(ARGB v)
{
    FFarbe = v;
    FLinePen->SetColor(v);
}

void TFuehrungslinien::SetAktFarbe(ARGB v)
{
    FAktFarbe = v;
    FALinePen->SetColor(v);
    // The picture contains the active colour and must be painted anew.
    FDrehPunkt.reset();
}

void TFuehrungslinien::SetBerFarbe(ARGB v)
{
    FBerFarbe = v;
    FTLinePen->SetColor(v);
}

TGPBitmap *TFuehrungslinien::DrehPunkt()
{
    if (!FDrehPunkt) {
        // 21 pixels at zoom 100, 11 at 200. DrawLine uses the pixel width as layout units, so the
        // size must follow the zoom.
        const auto side = static_cast<INT>(std::ceil(21.0 * 100.0 / std::max(FAktZoom, 1)));
        auto bitmap = std::make_unique<TGPBitmap>(side, side, PixelFormat32bppARGB);
        {
            // The inner block ends the graphics object before the bitmap is handed on.
            TGPGraphics g(bitmap.get());
            g.SetSmoothingMode(SmoothingModeAntiAlias);
            g.Clear(0);
            TGPSolidBrush white(0xFFFFFFFF);
            g.FillEllipse(&white, 0.0f, 0.0f, REAL(side), REAL(side));
            TGPSolidBrush aktiv(FAktFarbe);
            // One pixel smaller on each side, leaving a white ring around the active colour.
            g.FillEllipse(&aktiv, 1.0f, 1.0f, REAL(side - 2), REAL(side - 2));
        }
        FDrehPunkt = std::move(bitmap);
    }
    // The set keeps the picture; the pointer is good only until the zoom or the active colour is
    // changed.
    return FDrehPunkt.get();
}
