#pragma once

// The line field: a horizontal line, a vertical line or a rectangular frame inside the field
// rectangle, each with a background band in a two-colour blend and a row of motif cells
// (rectangles, ovals, diamonds, hexagons or slanted cells) along it. A frame runs its motif
// clockwise from the top-left corner.

#include "BlendFill.h"
#include "FelderBasis.h"

#include <cstdint>
#include <memory>

enum TLinienType : uint8_t { ltRahmen, ltHLinie, ltVLinie };
enum TMusterType : uint8_t { mtKeins, mtRechteck, mtOval, mtRaute, mtSechseck, mtSchraeg1, mtSchraeg2 };

class TFeldLinie : public TFeldBasis
{
public:
    // A new horizontal line, 5 mm thick, red to yellow.
    TFeldLinie(TLayoutBereich *Bereich, ILayoutView *Preview, float PosX, float PosY);
    ~TFeldLinie() override;

    static std::unique_ptr<TFeldLinie> CreateClone(const TFeldLinie *Source);
    static std::unique_ptr<TFeldLinie> CreateCopy(const TFeldLinie *Source, float OffsetX, float OffsetY);

    QString GetTypName() const override;
    void _Read(TReader &Reader) override;
    void _Write(TWriter &Writer) const override;
    void CopyValues(const TFeldBasis *Source) override;
    void Paint(TMyGraphics &Graphics) override;
    void PaintOnBitmap(TMyGraphics &Graphics) override;
    using TFeldBasis::EndChanging;
    // A line drawn new along one axis runs from the drag's start to its end: the thin side
    // becomes the band's thickness about the drag, and a drag down or up makes a vertical line.
    void EndChanging(bool DoOffset) override;

    // One straight part: OutRect is the field rectangle, LineRect the part's band; Reverse runs
    // the motif from the right or bottom end.
    void PaintHorzLine(TMyGraphics &Graphics, const TGPRectF &OutRect, const TGPRectF &LineRect,
                       TMusterType MusterType, bool FramePart, bool Reverse);
    void PaintVertLine(TMyGraphics &Graphics, const TGPRectF &OutRect, const TGPRectF &LineRect,
                       TMusterType MusterType, bool FramePart, bool Reverse);

    TLinienType LinienType() const { return FLinienType; }
    void SetLinienType(TLinienType Value);
    float Dicke() const { return FDicke; }
    void SetDicke(float Value);
    bool Hintergrund() const { return FHintergrund; }
    void SetHintergrund(bool Value);
    const TColorInfo &HFuellung() const { return FHFuellung; }
    void SetHFuellung(const TColorInfo &Value);
    bool Muster() const { return FMuster; }
    void SetMuster(bool Value);
    TMusterType MusterType() const { return FMusterType; }
    void SetMusterType(TMusterType Value);
    const TColorInfo &MFuellung() const { return FMFuellung; }
    void SetMFuellung(const TColorInfo &Value);
    // Percent of the thickness; length and gap in percent of the motif thickness.
    int32_t MDicke() const { return FMDicke; }
    void SetMDicke(int32_t Value);
    int32_t MLaenge() const { return FMLaenge; }
    void SetMLaenge(int32_t Value);
    int32_t MAbstand() const { return FMAbstand; }
    void SetMAbstand(int32_t Value);

protected:
    explicit TFeldLinie(const TFeldLinie *Source);

private:
    void AssignLinie(const TFeldLinie *Source);
    void PaintLinie(TMyGraphics &Graphics, const TGPRectF &R);
    // The background band of a part: the blend over the whole field clipped to the band, or a
    // solid line of Width from From to To.
    void PaintBand(TMyGraphics &Graphics, const TGPRectF &OutRect, const TGPRectF &LineRect, bool FramePart,
                   const TGPPointF &From, const TGPPointF &To, float Width);
    // The background of all four parts of a frame at once.
    void PaintFrameBand(TMyGraphics &Graphics, const TGPRectF &R);
    // A part's motif goes into FrameMotif when it is given (a frame's four parts are filled at
    // once), else it is filled at once.
    void PaintHorzLine(TMyGraphics &Graphics, const TGPRectF &OutRect, const TGPRectF &LineRect,
                       TMusterType MusterType, bool FramePart, bool Reverse, TGPGraphicsPath *FrameMotif);
    void PaintVertLine(TMyGraphics &Graphics, const TGPRectF &OutRect, const TGPRectF &LineRect,
                       TMusterType MusterType, bool FramePart, bool Reverse, TGPGraphicsPath *FrameMotif);
    // A plain motif's band: into FrameMotif when given, else filled with the motif's blend.
    void FillBand(TMyGraphics &Graphics, const TGPRectF &OutRect, const TGPRectF &Band,
                  TGPGraphicsPath *FrameMotif);
    bool DrawsBackground() const { return !FMuster || FHintergrund; }

    TLinienType FLinienType = ltHLinie;
    float FDicke = 50.0f;
    bool FHintergrund = true;
    TColorInfo FHFuellung{};
    bool FMuster = false;
    TMusterType FMusterType = mtKeins;
    TColorInfo FMFuellung{};
    int32_t FMDicke = 100;
    int32_t FMLaenge = 200;
    int32_t FMAbstand = 200;
};

// Lets the field list make, clone and copy line fields; called once at start-up.
void RegisterFeldLinie();
