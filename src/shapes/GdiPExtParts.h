#pragma once

// Outline parts: the segments of a closed shape outline in coordinates of the shape's box,
// (0, 0) top-left to (1, 1) bottom-right, y downwards; control points may lie outside.

#include "MyGDIPAPI.h"
#include "ShapePath.h"

#include <cstdint>
#include <initializer_list>
#include <memory>

class TGPExtPolygon;
class TGPGraphicsPath;
class TReader;
class TWriter;

enum TGPPolyPartType : uint8_t { pptLine, pptBezier3, pptBezier4, pptCurve };

class TGPPolyPartTypes
{
public:
    constexpr TGPPolyPartTypes() = default;
    constexpr TGPPolyPartTypes(std::initializer_list<TGPPolyPartType> Kinds)
    {
        for (TGPPolyPartType k : Kinds)
            FBits = static_cast<uint8_t>(FBits | (1u << k));
    }
    constexpr bool Contains(TGPPolyPartType Kind) const { return (FBits & (1u << Kind)) != 0; }

private:
    uint8_t FBits = 0;
};

class TGPPolyBasisPart
{
public:
    virtual ~TGPPolyBasisPart() = default;
    TGPPolyBasisPart(const TGPPolyBasisPart &) = delete;
    TGPPolyBasisPart &operator=(const TGPPolyBasisPart &) = delete;

    TGPPolyPartType PartType() const { return FType; }
    TGPExtPolygon *Parent() const { return FParent; }
    const TShapePath &Path() const { return FPath; }

    const TGPPointF &Ps() const { return FPs; }
    const TGPPointF &Pe() const { return FPe; }
    void SetPs(const TGPPointF &Value);
    void SetPe(const TGPPointF &Value);

    virtual void UpdatePath() = 0;
    // Appends the part mapped to a Width x Height pixel box, continuing the current figure.
    void AddPath(TShapePath &Path, int32_t Width, int32_t Height) const;
    // Appends the part mapped into OutRect, continuing the current figure.
    void AddPath(TShapePath &Path, const TGPRectF &OutRect) const;
    void AddPath(TGPGraphicsPath *Path, int32_t Width, int32_t Height) const;
    void AddPath(TGPGraphicsPath *Path, const TGPRectF &OutRect) const;

    virtual void Read(TReader &Reader);
    virtual void Write(TWriter &Writer) const;

    // Copies the kind and every point of Source, which must be of the same class.
    void Copy(const TGPPolyBasisPart &Source);
    // A new part of the same kind and points, held by Parent.
    virtual std::unique_ptr<TGPPolyBasisPart> Clone(TGPExtPolygon *Parent) const = 0;

    void ChangePS(float RelFromCenter);
    void ChangePE(float RelFromCenter);
    void ChangePsAndPe(const TGPPointF &NewPs, const TGPPointF &NewPe);

    // Reads the part record that follows an already read kind; raises EReadError for a
    // damaged record.
    static std::unique_ptr<TGPPolyBasisPart> CreateFromReader(TReader &Reader, TGPPolyPartType Kind,
                                                              TGPExtPolygon *Parent);

protected:
    TGPPolyBasisPart(TGPPolyPartType PartType, TGPExtPolygon *Parent);

    // Appends the primitive with every point p mapped to (Dx + p.X * Sx, Dy + p.Y * Sy).
    virtual void AppendTo(TShapePath &Path, float Sx, float Sy, float Dx, float Dy) const = 0;
    virtual void CopyOwnPoints(const TGPPolyBasisPart &Source) = 0;

    static TGPPointF ReadPoint(TReader &Reader);
    static void WritePoint(TWriter &Writer, const TGPPointF &P);

    TGPPolyPartType FType;
    TGPExtPolygon *FParent;
    TGPPointF FPs{0, 0};
    TGPPointF FPe{0, 0};
    TShapePath FPath;
};

class TGPPolyLinePart : public TGPPolyBasisPart
{
public:
    TGPPolyLinePart(const TGPPointF &P1, const TGPPointF &P2, TGPExtPolygon *Parent);
    TGPPolyLinePart(TReader &Reader, TGPExtPolygon *Parent);
    TGPPolyLinePart(const TGPPolyLinePart &Source, TGPExtPolygon *Parent);

    void UpdatePath() override;
    std::unique_ptr<TGPPolyBasisPart> Clone(TGPExtPolygon *Parent) const override;

protected:
    void AppendTo(TShapePath &Path, float Sx, float Sy, float Dx, float Dy) const override;
    void CopyOwnPoints(const TGPPolyBasisPart &) override {}
};

// Drawn as the cubic (Ps, SP, SP, Pe), not as the exact degree elevation.
class TGPPolyBezier3Part : public TGPPolyBasisPart
{
public:
    // The control point becomes the midpoint, so the part starts out straight.
    TGPPolyBezier3Part(const TGPPointF &P1, const TGPPointF &P2, TGPExtPolygon *Parent);
    TGPPolyBezier3Part(const TGPPointF &P1, const TGPPointF &SP, const TGPPointF &P2, TGPExtPolygon *Parent);
    TGPPolyBezier3Part(TReader &Reader, TGPExtPolygon *Parent);
    TGPPolyBezier3Part(const TGPPolyBezier3Part &Source, TGPExtPolygon *Parent);

    const TGPPointF &SP() const { return FSP; }
    void SetSP(const TGPPointF &Value);
    // Control point := centre + RelFromCenter * (midpoint of Ps and Pe - centre).
    void ChangeSP(float RelFromCenter);

    void UpdatePath() override;
    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    std::unique_ptr<TGPPolyBasisPart> Clone(TGPExtPolygon *Parent) const override;

protected:
    void AppendTo(TShapePath &Path, float Sx, float Sy, float Dx, float Dy) const override;
    void CopyOwnPoints(const TGPPolyBasisPart &Source) override;

private:
    TGPPointF FSP{0, 0};
};

class TGPPolyBezier4Part : public TGPPolyBasisPart
{
public:
    TGPPolyBezier4Part(const TGPPointF &P1, const TGPPointF &S1, const TGPPointF &S2, const TGPPointF &P2,
                       TGPExtPolygon *Parent);
    TGPPolyBezier4Part(TReader &Reader, TGPExtPolygon *Parent);
    TGPPolyBezier4Part(const TGPPolyBezier4Part &Source, TGPExtPolygon *Parent);

    const TGPPointF &SP1() const { return FSP1; }
    const TGPPointF &SP2() const { return FSP2; }
    void SetSP1(const TGPPointF &Value);
    void SetSP2(const TGPPointF &Value);

    void UpdatePath() override;
    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    std::unique_ptr<TGPPolyBasisPart> Clone(TGPExtPolygon *Parent) const override;

protected:
    void AppendTo(TShapePath &Path, float Sx, float Sy, float Dx, float Dy) const override;
    void CopyOwnPoints(const TGPPolyBasisPart &Source) override;

private:
    TGPPointF FSP1{0, 0};
    TGPPointF FSP2{0, 0};
};

// A cardinal curve of tension 0.5 through all of its points.
class TGPPolyCurvePart : public TGPPolyBasisPart
{
public:
    static constexpr float Tension = 0.5f;
    // A stored curve has at least its two end points; more than this many is a damaged record.
    static constexpr int32_t MaxStoredPoints = 1 << 20;

    TGPPolyCurvePart(const TGPPointF &P1, const TGPPointF &P2, TGPExtPolygon *Parent);
    TGPPolyCurvePart(const TPointFDynArray &Points, TGPExtPolygon *Parent);
    // Takes the points of FromPath flattened with flatness 2.
    TGPPolyCurvePart(const TShapePath &FromPath, TGPExtPolygon *Parent);
    TGPPolyCurvePart(TGPGraphicsPath *FromPath, TGPExtPolygon *Parent);
    TGPPolyCurvePart(TReader &Reader, TGPExtPolygon *Parent);
    TGPPolyCurvePart(const TGPPolyCurvePart &Source, TGPExtPolygon *Parent);

    const TPointFDynArray &CtrlPoints() const { return FPoints; }

    void UpdatePath() override;
    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    std::unique_ptr<TGPPolyBasisPart> Clone(TGPExtPolygon *Parent) const override;

protected:
    void AppendTo(TShapePath &Path, float Sx, float Sy, float Dx, float Dy) const override;
    void CopyOwnPoints(const TGPPolyBasisPart &Source) override;

private:
    TPointFDynArray FPoints;
};
