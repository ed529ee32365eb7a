#include "CatalogueTable.h"

#include <memory>
#include <vector>

namespace catalogue {

namespace {

TGPPointF Gp(const TPt &P)
{
    return GpPt(P.X, P.Y);
}

std::unique_ptr<TGPPolyBasisPart> MakePart(const TPt &From, const TSeg &Seg, TGPExtPolygon &Outline)
{
    const TGPPointF p1 = Gp(From);
    switch (Seg.Form) {
    case TSegForm::Line:
        return std::make_unique<TGPPolyLinePart>(p1, Gp(Seg.P[0]), &Outline);
    case TSegForm::StraightQuad:
        return std::make_unique<TGPPolyBezier3Part>(p1, Gp(Seg.P[0]), &Outline);
    case TSegForm::Quad:
        return std::make_unique<TGPPolyBezier3Part>(p1, Gp(Seg.P[0]), Gp(Seg.P[1]), &Outline);
    case TSegForm::Cubic:
    case TSegForm::Move:
        break;
    }
    return std::make_unique<TGPPolyBezier4Part>(p1, Gp(Seg.P[0]), Gp(Seg.P[1]), Gp(Seg.P[2]), &Outline);
}

TPt EndOf(const TSeg &Seg)
{
    switch (Seg.Form) {
    case TSegForm::Line:
    case TSegForm::StraightQuad:
    case TSegForm::Move:
        return Seg.P[0];
    case TSegForm::Quad:
        return Seg.P[1];
    case TSegForm::Cubic:
        break;
    }
    return Seg.P[2];
}

TIntegerDynArray Indices(const TEdge &Edge)
{
    return TIntegerDynArray(Edge.Index, Edge.Index + Edge.Count);
}

} // namespace

void ApplyFixedOutline(TGPExtPolygon &Outline, const TFixedOutline &Entry)
{
    TPt from = Entry.Start;
    for (const TSeg &seg : Entry.Parts) {
        if (seg.Form != TSegForm::Move)
            Outline.Add(MakePart(from, seg, Outline));
        from = EndOf(seg);
    }
    Outline.SetDeformKind(Entry.Kind);
    if (Entry.Kind == edkHorz || Entry.Kind == edkBoth) {
        Outline.SetTLParts(Indices(Entry.Top));
        Outline.SetBLParts(Indices(Entry.Bottom));
    }
    if (Entry.Kind == edkVert || Entry.Kind == edkBoth) {
        Outline.SetRLParts(Indices(Entry.Right));
        Outline.SetLLParts(Indices(Entry.Left));
    }
    const float *r = Entry.Inner.R;
    switch (Entry.Inner.Rule) {
    case TInnerRule::Default:
        break;
    case TInnerRule::FromEdges:
        Outline.InnerRectFromEdges();
        break;
    case TInnerRule::FromPoints:
        Outline.InnerRectFromPoints(GpPt(r[0], r[1]), GpPt(r[2], r[3]));
        break;
    case TInnerRule::Literal:
        // Width and height as written: rebuilding them from the corners could miss by a bit.
        Outline.SetInnerRect(TGPRectF{r[0], r[1], r[2], r[3]});
        break;
    }
}

void ApplyMultiOutline(TGPExtPolygons &Shape, const TMultiOutline &Entry)
{
    bool first = true;
    for (const TOutlineParts &parts : Entry.Outlines) {
        auto outline = std::make_unique<TGPExtPolygon>(&Shape);
        TFixedOutline entry{Entry.Form, parts.Start, parts.Parts};
        if (first)
            entry.Inner = Entry.Inner;
        ApplyFixedOutline(*outline, entry);
        outline->UpdatePath(Shape.Scale());
        if (first)
            Shape.SetTextAllowed(Entry.TextAllowed);
        Shape.AddOutline(std::move(outline));
        first = false;
    }
}

} // namespace catalogue
