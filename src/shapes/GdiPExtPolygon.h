#pragma once

// One closed outline of a shape: its parts in box coordinates, the joined path, the text
// rectangle, the edges that text is warped along, and the parameters of the generated
// shapes.

#include "GdiPExtParts.h"
#include "GdiPExtPolygons.h"
#include "GdiPExtShapeForm.h"
#include "MyGDIPAPI.h"
#include "ObjPool.h"
#include "ShapePath.h"

#include <QString>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class TGPGraphicsPath;
class TReader;
class TWriter;

enum TGPExtDeformKind : uint8_t { edkNone, edkHorz, edkVert, edkBoth };

using TIntegerDynArray = std::vector<int32_t>;

class TGPExtPolygon;
// Fills one fresh outline for one catalogue number: appends its parts and sets its
// indentation, deform kind, edge lists and text rectangle; never rebuilds the path.
using TGPExtOutlineBuilder = void (*)(TGPExtPolygon &Outline);

class TGPExtPolygon
{
public:
    // Bezier handle length of a quarter circle of radius 1.
    static constexpr float Kappa = 0.552284f;

    explicit TGPExtPolygon(TGPExtPolygons *Parent);
    TGPExtPolygon(TGPExtPolygons *Parent, float Value1, float Value2, float Value3, float Value4);
    // Builds the catalogue outline of ClipForm; numbers without a builder of their own,
    // the multi-outline numbers and numbers past the catalogue give the rectangle.
    TGPExtPolygon(TGPExtPolygons *Parent, TGPExtShapeForm ClipForm, float Value1, float Value2, float Value3,
                  float Value4);
    TGPExtPolygon(TGPExtPolygons *Parent, TReader &Reader);
    TGPExtPolygon(TGPExtPolygons *Parent, const TGPExtPolygon &Source);
    TGPExtPolygon(const TGPExtPolygon &) = delete;
    TGPExtPolygon &operator=(const TGPExtPolygon &) = delete;
    ~TGPExtPolygon();

    TGPExtPolygons *Parent() const { return FParent; }

    int32_t PartCount() const { return FParts.Count(); }
    // Raises the list index error for an index outside the part list.
    TGPPolyBasisPart *Part(int32_t Index) const;
    TGPPolyBasisPart *Add(std::unique_ptr<TGPPolyBasisPart> Part);
    void ClearParts() { FParts.Clear(); }

    const TShapePath &Path() const { return FPath; }
    const TGPRectF &Bounds() const { return FBounds; }
    const TGPRectF &InnerRect() const { return FInnerRect; }
    void SetInnerRect(const TGPRectF &Value) { FInnerRect = Value; }
    const std::array<TGPRectF, 9> &Anchors() const { return FAnchors; }
    TGPExtDeformKind DeformKind() const { return FDeformKind; }
    void SetDeformKind(TGPExtDeformKind Value) { FDeformKind = Value; }
    float Dellung() const { return FDellung; }
    void SetDellung(float Value) { FDellung = Value; }
    float Value1() const { return FValue1; }
    float Value2() const { return FValue2; }
    float Value3() const { return FValue3; }
    float Value4() const { return FValue4; }
    const TIntegerDynArray &TLParts() const { return FTLParts; }
    const TIntegerDynArray &RLParts() const { return FRLParts; }
    const TIntegerDynArray &BLParts() const { return FBLParts; }
    const TIntegerDynArray &LLParts() const { return FLLParts; }

    // Joins the parts into one closed figure and recomputes bounds and editor handles.
    void UpdatePath(float Scale);
    // Appends the outline mapped into OutRect as one closed figure.
    void AddPath(TShapePath &Path, const TGPRectF &OutRect) const;
    void AddPath(TGPGraphicsPath *Path, const TGPRectF &OutRect) const;
    // The outline scaled to a Width x Height pixel box, closed.
    TShapePath PartsShapePath(int32_t Width, int32_t Height) const;
    std::unique_ptr<TGPGraphicsPath> PartsPath(int32_t Width, int32_t Height) const;
    void DrawToBitmap(TShapePath &FillPath, int32_t OutWidth, int32_t OutHeight) const;
    void DrawToBitmap(TGPGraphicsPath *FillPath, int32_t OutWidth, int32_t OutHeight) const;
    // The outline in OutRect shrunk (inner) or grown (outer) by Space, appended to the
    // given path as a figure of its own.
    void GetInnerPath(TGPGraphicsPath *InnerPath, const TGPRectF &OutRect, float Space) const;
    void GetOuterPath(TGPGraphicsPath *OuterPath, const TGPRectF &OutRect, float Space) const;
    // Maps a box path into TargetRect: p becomes (X + p.X * Width, Y + p.Y * Height).
    static void MovePathTo(TShapePath &Path, const TGPRectF &TargetRect);
    static void MovePathTo(TGPGraphicsPath *Path, const TGPRectF &TargetRect);

    // Edge paths: the parts of an edge list joined into one open figure, mapped into
    // OutRect; an empty list gives an empty path.
    TShapePath GetTLShapePath(const TGPRectF &OutRect) const { return EdgePath(FTLParts, &OutRect); }
    TShapePath GetRLShapePath(const TGPRectF &OutRect) const { return EdgePath(FRLParts, &OutRect); }
    TShapePath GetBLShapePath(const TGPRectF &OutRect) const { return EdgePath(FBLParts, &OutRect); }
    TShapePath GetLLShapePath(const TGPRectF &OutRect) const { return EdgePath(FLLParts, &OutRect); }
    std::unique_ptr<TGPGraphicsPath> GetTLPath(const TGPRectF &OutRect) const;
    std::unique_ptr<TGPGraphicsPath> GetRLPath(const TGPRectF &OutRect) const;
    std::unique_ptr<TGPGraphicsPath> GetBLPath(const TGPRectF &OutRect) const;
    std::unique_ptr<TGPGraphicsPath> GetLLPath(const TGPRectF &OutRect) const;

    void SetTLParts(std::initializer_list<int32_t> Indices) { FTLParts.assign(Indices); }
    void SetRLParts(std::initializer_list<int32_t> Indices) { FRLParts.assign(Indices); }
    void SetBLParts(std::initializer_list<int32_t> Indices) { FBLParts.assign(Indices); }
    void SetLLParts(std::initializer_list<int32_t> Indices) { FLLParts.assign(Indices); }
    void SetTLParts(const TIntegerDynArray &Indices) { FTLParts = Indices; }
    void SetRLParts(const TIntegerDynArray &Indices) { FRLParts = Indices; }
    void SetBLParts(const TIntegerDynArray &Indices) { FBLParts = Indices; }
    void SetLLParts(const TIntegerDynArray &Indices) { FLLParts = Indices; }

    void InnerRectFromEdges();
    void InnerRectFromPoints(const TGPPointF &TopLeft, const TGPPointF &BottomRight);
    void InnerRectFromParts(int32_t Index1, int32_t Index2);
    // Warps SourcePath, laid out in OutRect, so that its box follows the outline's edges;
    // false (and OutPath a copy of SourcePath) for edkNone or when an edge it needs is
    // missing.
    bool DeformPath(const TGPRectF &OutRect, const TShapePath &SourcePath, TShapePath &OutPath) const;
    bool DeformPath(const TGPRectF &OutRect, TGPGraphicsPath *SourcePath, TGPGraphicsPath *OutPath) const;

    // Alter values are percentages here and fractions in the outline; each setter
    // re-shapes the outline of a parametric shape.
    void SetAlterValues(float Value);
    void SetAlterValues(float Value1, float Value2, float Value3, float Value4);
    void SetValue1(float Value);
    void SetValue2(float Value);
    void SetValue3(float Value);
    void SetValue4(float Value);

    // Generators of the parametric shapes.
    void MakeRoundRect(bool Update);
    void MakeRoundRect1(bool Update);
    void MakeRoundRect2(bool Update);
    void MakeInvRoundRect(bool Update);
    void MakeRectHKoncav();
    void MakeRectVKoncav();
    void MakeRectKoncav();
    void MakeRectHKonvex();
    void MakeRectVKonvex();
    void MakeRectKonvex();
    void AlterPolygon();
    void AlterStar();
    void MakeRegularPolygon(int32_t Count, float StartAngle);
    void MakeStar(int32_t Count, float StartAngle);
    void MakeGearWheel(int32_t Count, float StartAngle);
    void MakeSawBlade(int32_t Count, float StartAngle);

    void Copy(const TGPExtPolygon &Source);
    // Raises EReadError for a damaged record and then leaves the outline unchanged.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    // The rectangle around the whole box, the default of the catalogue.
    void BuildRectangle();

    // Catalogue builders register here at start-up, before any shape is built; the table
    // is only read afterwards, from any thread.
    static void SetOutlineBuilder(TGPExtShapeForm ClipForm, TGPExtOutlineBuilder Builder);
    static bool IsMultiOutlineForm(TGPExtShapeForm ClipForm);

private:
    float ParentScale() const;
    TShapePath EdgePath(const TIntegerDynArray &Indices, const TGPRectF *OutRect) const;
    void RebuildAlterShape();
    void MakeToothedWheel(int32_t Count, float StartAngle, float FloorOffset);
    void SetQuadraticControl(int32_t Index, const TGPPointF &SP);
    void SetPartEnds(int32_t Index, const TGPPointF &NewPs, const TGPPointF &NewPe);

    TGPExtPolygons *FParent;
    TObjPool<TGPPolyBasisPart> FParts{true, false};
    TShapePath FPath;
    TGPRectF FBounds{0, 0, 0, 0};
    TGPRectF FInnerRect{0, 0, 0, 0};
    std::array<TGPRectF, 9> FAnchors{};
    float FValue1 = 0;
    float FValue2 = 0;
    float FValue3 = 0;
    float FValue4 = 0;
    float FDellung = 0;
    TGPExtDeformKind FDeformKind = edkNone;
    TIntegerDynArray FTLParts;
    TIntegerDynArray FRLParts;
    TIntegerDynArray FBLParts;
    TIntegerDynArray FLLParts;
};

void MidPoint(const TGPPointF &P1, const TGPPointF &P2, TGPPointF &P);
void PartMidPoint(const TGPPolyBasisPart &Part, TGPPointF &P);
TGPPointF LerpPoint(float X1, float Y1, float X2, float Y2, float T);
// Shapes carry no caption of their own; the name label stays empty.
QString ClipFormCaption(TGPExtShapeForm ClipForm);
