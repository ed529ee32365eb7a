/*
 * Gives tests of the shared pattern code two kinds whose behaviour is easy to predict.
 * TTestSquares adds a size and a colour to the base values and paints one filled square per motif,
 * while TTestPlain adds nothing. RegisterTestPatternKinds has to run before a test loads or
 * creates these kinds through the registry.
 */
#pragma once

// Two small pattern kinds for the tests, registered in place of real kinds: squares on the motif
// grid (in the flower's slot) and a plain kind without a grid (in the star's slot).

#include "Filer.h"
#include "GdiPStuff.h"
#include "PatternKindHelpers.h"
#include "PatternTypes.h"

#include <memory>

class TTestSquares : public TPatternRepeat
{
public:
    TTestSquares() : TPatternRepeat(ptFlower, true) {}
    explicit TTestSquares(TReader &Reader) : TTestSquares()
    {
        // The reading order must mirror Write: base values first, then size, then colour.
        ReadValues(Reader);
        FSize = static_cast<float>(Reader.ReadFloat());
        FColor = static_cast<ARGB>(Reader.ReadInt64());
    }
    explicit TTestSquares(const TPatternBasic &Source) : TTestSquares()
    {
        // A source of another kind is ignored, which leaves the defaults in place.
        if (const auto *source = dynamic_cast<const TTestSquares *>(&Source)) {
            AssignValues(Source);
            FSize = source->FSize;
            FColor = source->FColor;
        }
    }

    float Size() const { return FSize; }
    void SetSize(float Value) { FSize = Value; }
    ARGB Color() const { return FColor; }
    void SetColor(ARGB Value) { FColor = Value; }

    void Write(TWriter &Writer) const override
    {
        TPatternRepeat::Write(Writer);
        Writer.WriteFloat(FSize);
        Writer.WriteInteger(FColor);
    }
    // The cell is exactly as large as the square, so neighbouring squares touch unless the base
    // values add space.
    void GetMotifRect(TGPRectF &Rect) override { Rect = TGPRectF{0, 0, FSize, FSize}; }
    void AddMotifPath(const TGPPointF &Center, TGPGraphicsPath *Path) override
    {
        Path->AddRectangle(TGPRectF{Center.X - FSize / 2, Center.Y - FSize / 2, FSize, FSize});
    }
    void DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Center) override
    {
        // The caller passes the path in, and whatever it still holds would be filled again along
        // with this square.
        Path->Reset();
        AddMotifPath(Center, Path);
        TGPSolidBrush brush(FColor);
        Graphics->FillPath(&brush, Path);
    }

private:
    float FSize = 10.0f;
    ARGB FColor = 0xFF0000FF;
};

class TTestPlain : public TPatternBasic
{
public:
    TTestPlain() : TPatternBasic(ptStar, false) {}
    explicit TTestPlain(TReader &Reader) : TTestPlain() { ReadValues(Reader); }
    explicit TTestPlain(const TPatternBasic &Source) : TTestPlain()
    {
        if (dynamic_cast<const TTestPlain *>(&Source))
            AssignValues(Source);
    }
};

inline void RegisterTestPatternKinds()
{
    RegisterPatternKindOf<TTestSquares>(ptFlower);
    RegisterPatternKindOf<TTestPlain>(ptStar);
}
