#include "GdiPExtPolygon.h"

#include "Exceptions.h"
#include "Filer.h"

#include <cmath>

namespace {

constexpr int32_t CatalogueSize = esfMaxForm;

// Written only at start-up (SetOutlineBuilder), read afterwards.
TGPExtOutlineBuilder OutlineBuilders[CatalogueSize] = {};

// Upper bound of a stored part list; anything larger is a damaged record.
constexpr int32_t MaxStoredParts = 1 << 20;
// The smallest part record: kind and four floats, each an integer of one byte at least.
constexpr int64_t MinPartRecordBytes = 10;
constexpr int64_t MinIndexBytes = 2;

TIntegerDynArray ReadIndexList(TReader &Reader)
{
    const int32_t n = Reader.ReadInteger();
    if (n < 0)
        throw EReadError(SInvalidPropertyValue());
    Reader.CheckCount(n, MinIndexBytes);
    TIntegerDynArray list;
    list.reserve(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        list.push_back(Reader.ReadInteger());
    return list;
}

void WriteIndexList(TWriter &Writer, const TIntegerDynArray &List)
{
    Writer.WriteInteger(static_cast<int32_t>(List.size()));
    for (int32_t i : List)
        Writer.WriteInteger(i);
}

// The user's own outline, the multi-outline shapes and numbers past the catalogue are
// always built as the rectangle.
bool HasOwnBuilder(TGPExtShapeForm ClipForm)
{
    return ClipForm > esfUserForm && ClipForm < CatalogueSize && !TGPExtPolygon::IsMultiOutlineForm(ClipForm);
}

bool IndicesWithin(const TIntegerDynArray &List, size_t Count)
{
    for (int32_t i : List)
        if (i < 0 || static_cast<size_t>(i) >= Count)
            return false;
    return true;
}

} // namespace

TGPExtPolygon::TGPExtPolygon(TGPExtPolygons *Parent) : FParent(Parent) {}

TGPExtPolygon::TGPExtPolygon(TGPExtPolygons *Parent, float Value1, float Value2, float Value3, float Value4)
    : FParent(Parent), FValue1(Value1), FValue2(Value2), FValue3(Value3), FValue4(Value4)
{
}

TGPExtPolygon::TGPExtPolygon(TGPExtPolygons *Parent, TGPExtShapeForm ClipForm, float Value1, float Value2,
                             float Value3, float Value4)
    : TGPExtPolygon(Parent, Value1, Value2, Value3, Value4)
{
    FInnerRect = TGPRectF{0, 0, 1, 1};
    TGPExtOutlineBuilder builder = nullptr;
    if (HasOwnBuilder(ClipForm))
        builder = OutlineBuilders[ClipForm];
    if (builder)
        builder(*this);
    else
        BuildRectangle();
    UpdatePath(ParentScale());
}

TGPExtPolygon::TGPExtPolygon(TGPExtPolygons *Parent, TReader &Reader) : FParent(Parent)
{
    Read(Reader);
}

TGPExtPolygon::TGPExtPolygon(TGPExtPolygons *Parent, const TGPExtPolygon &Source) : FParent(Parent)
{
    Copy(Source);
}

TGPExtPolygon::~TGPExtPolygon() = default;

float TGPExtPolygon::ParentScale() const
{
    return FParent ? FParent->Scale() : 1.0f;
}

TGPPolyBasisPart *TGPExtPolygon::Part(int32_t Index) const
{
    if (Index < 0 || Index >= PartCount())
        RaiseListIndexError(Index);
    return FParts.Items(Index);
}

TGPPolyBasisPart *TGPExtPolygon::Add(std::unique_ptr<TGPPolyBasisPart> Part)
{
    TGPPolyBasisPart *added = Part.release();
    FParts.Add(added);
    return added;
}

void TGPExtPolygon::UpdatePath(float Scale)
{
    FPath.Reset();
    for (const TGPPolyBasisPart *part : FParts.List())
        FPath.AddPath(part->Path(), true);
    FPath.CloseFigure();

    // Bounds of the outline flattened as coarsely as the outline bounds of the graphics
    // layer take it.
    TShapePath flat = FPath;
    flat.Flatten(0.25f);
    FBounds = flat.GetBounds();

    const float s = Scale > 0 && std::isfinite(Scale) ? Scale : 1.0f;
    const float size = 7 / s;
    const float x = FBounds.X, y = FBounds.Y, w = FBounds.Width, h = FBounds.Height;
    const float left = x - 10 / s, middle = x + w / 2 - 4 / s, right = x + w + 3 / s;
    const float top = y - 10 / s, centre = y + h / 2 - 4 / s, bottom = y + h + 3 / s;
    FAnchors[0] = TGPRectF{middle, centre, size, size};
    FAnchors[1] = TGPRectF{left, top, size, size};
    FAnchors[2] = TGPRectF{middle, top, size, size};
    FAnchors[3] = TGPRectF{right, top, size, size};
    FAnchors[4] = TGPRectF{left, bottom, size, size};
    FAnchors[5] = TGPRectF{middle, bottom, size, size};
    FAnchors[6] = TGPRectF{right, bottom, size, size};
    FAnchors[7] = TGPRectF{left, centre, size, size};
    FAnchors[8] = TGPRectF{right, centre, size, size};
}

void TGPExtPolygon::AddPath(TShapePath &Path, const TGPRectF &OutRect) const
{
    for (const TGPPolyBasisPart *part : FParts.List())
        part->AddPath(Path, OutRect);
    Path.CloseFigure();
}

TShapePath TGPExtPolygon::PartsShapePath(int32_t Width, int32_t Height) const
{
    TShapePath path;
    for (const TGPPolyBasisPart *part : FParts.List())
        part->AddPath(path, Width, Height);
    path.CloseFigure();
    return path;
}

void TGPExtPolygon::DrawToBitmap(TShapePath &FillPath, int32_t OutWidth, int32_t OutHeight) const
{
    FillPath.StartFigure();
    FillPath.AddPath(PartsShapePath(OutWidth, OutHeight), false);
}

void TGPExtPolygon::MovePathTo(TShapePath &Path, const TGPRectF &TargetRect)
{
    Path.ScaleAndMove(TargetRect.Width, TargetRect.Height, TargetRect.X, TargetRect.Y);
}

TShapePath TGPExtPolygon::EdgePath(const TIntegerDynArray &Indices, const TGPRectF *OutRect) const
{
    TShapePath path;
    for (int32_t i : Indices)
        path.AddPath(Part(i)->Path(), true);
    if (OutRect)
        MovePathTo(path, *OutRect);
    return path;
}

void TGPExtPolygon::Copy(const TGPExtPolygon &Source)
{
    if (&Source == this)
        return;
    FValue1 = Source.FValue1;
    FValue2 = Source.FValue2;
    FValue3 = Source.FValue3;
    FValue4 = Source.FValue4;
    FDellung = Source.FDellung;
    FInnerRect = Source.FInnerRect;
    FDeformKind = Source.FDeformKind;
    FTLParts = Source.FTLParts;
    FRLParts = Source.FRLParts;
    FBLParts = Source.FBLParts;
    FLLParts = Source.FLLParts;
    FParts.Clear();
    for (const TGPPolyBasisPart *part : Source.FParts.List())
        Add(part->Clone(this));
    UpdatePath(ParentScale());
}

void TGPExtPolygon::Read(TReader &Reader)
{
    // Everything is read into locals first, so a damaged record leaves the outline as it was.
    const float dellung = Reader.ReadSingle();
    TGPRectF inner;
    inner.X = Reader.ReadSingle();
    inner.Y = Reader.ReadSingle();
    inner.Width = Reader.ReadSingle();
    inner.Height = Reader.ReadSingle();
    const int32_t kind = Reader.ReadInteger();
    if (kind < edkNone || kind > edkBoth)
        throw EReadError(SInvalidPropertyValue());
    TIntegerDynArray edges[4];
    for (TIntegerDynArray &edge : edges)
        edge = ReadIndexList(Reader);
    const int32_t count = Reader.ReadInteger();
    if (count < 0 || count > MaxStoredParts)
        throw EReadError(SInvalidPropertyValue());
    Reader.CheckCount(count, MinPartRecordBytes);
    std::vector<std::unique_ptr<TGPPolyBasisPart>> parts;
    parts.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const int32_t partKind = Reader.ReadInteger();
        if (partKind < pptLine || partKind > pptCurve)
            throw EReadError(SInvalidPropertyValue());
        parts.push_back(
            TGPPolyBasisPart::CreateFromReader(Reader, static_cast<TGPPolyPartType>(partKind), this));
    }
    for (const TIntegerDynArray &edge : edges)
        if (!IndicesWithin(edge, parts.size()))
            throw EReadError(SInvalidPropertyValue());

    FDellung = dellung;
    FInnerRect = inner;
    FDeformKind = static_cast<TGPExtDeformKind>(kind);
    FTLParts = std::move(edges[0]);
    FRLParts = std::move(edges[1]);
    FBLParts = std::move(edges[2]);
    FLLParts = std::move(edges[3]);
    FParts.Clear();
    for (auto &part : parts)
        Add(std::move(part));
    UpdatePath(ParentScale());
}

void TGPExtPolygon::Write(TWriter &Writer) const
{
    Writer.WriteFloat(FDellung);
    Writer.WriteFloat(FInnerRect.X);
    Writer.WriteFloat(FInnerRect.Y);
    Writer.WriteFloat(FInnerRect.Width);
    Writer.WriteFloat(FInnerRect.Height);
    Writer.WriteInteger(static_cast<int32_t>(FDeformKind));
    WriteIndexList(Writer, FTLParts);
    WriteIndexList(Writer, FRLParts);
    WriteIndexList(Writer, FBLParts);
    WriteIndexList(Writer, FLLParts);
    Writer.WriteInteger(PartCount());
    for (const TGPPolyBasisPart *part : FParts.List())
        part->Write(Writer);
}

void TGPExtPolygon::BuildRectangle()
{
    Add(std::make_unique<TGPPolyLinePart>(GpPt(0, 0), GpPt(1, 0), this));
    Add(std::make_unique<TGPPolyLinePart>(GpPt(1, 0), GpPt(1, 1), this));
    Add(std::make_unique<TGPPolyLinePart>(GpPt(1, 1), GpPt(0, 1), this));
    Add(std::make_unique<TGPPolyLinePart>(GpPt(0, 1), GpPt(0, 0), this));
    FDeformKind = edkNone;
    SetTLParts({0});
    SetRLParts({1});
    SetBLParts({2});
    SetLLParts({3});
}

void TGPExtPolygon::SetOutlineBuilder(TGPExtShapeForm ClipForm, TGPExtOutlineBuilder Builder)
{
    if (HasOwnBuilder(ClipForm))
        OutlineBuilders[ClipForm] = Builder;
}

bool TGPExtPolygon::IsMultiOutlineForm(TGPExtShapeForm ClipForm)
{
    switch (ClipForm) {
    case esfSternSymbol1:
    case esfSmiley1:
    case esfAusrufeZchn1:
    case esfAusrufeZchn2:
    case esfSymbol01:
    case esfSymbol02:
    case esfSprechBlase03:
    case esfSprechBlase04:
    case esfBaum02:
    case esfRadioAktiv:
    case esfBlume05:
    case esfSiebenRauten:
    case esfTropfenStern:
    case esfBlume06:
    case esfBlume08:
    case esfBlume11:
    case esfForm21:
        return true;
    default:
        return ClipForm >= esfGlobus && ClipForm <= esfWolkeBlitz;
    }
}

void MidPoint(const TGPPointF &P1, const TGPPointF &P2, TGPPointF &P)
{
    P = TGPPointF{(P1.X + P2.X) / 2, (P1.Y + P2.Y) / 2};
}

void PartMidPoint(const TGPPolyBasisPart &Part, TGPPointF &P)
{
    MidPoint(Part.Ps(), Part.Pe(), P);
}

TGPPointF LerpPoint(float X1, float Y1, float X2, float Y2, float T)
{
    return TGPPointF{X1 + (X2 - X1) * T, Y1 + (Y2 - Y1) * T};
}

QString ClipFormCaption(TGPExtShapeForm)
{
    return QString();
}
