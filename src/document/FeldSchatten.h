#pragma once

// The shadow effect of one field: a drop shadow, a glow or a coloured fade around the
// field's outline. Every field owns one and stores it inside its base record.

#include "GdiPEffects.h"
#include "MyGDIPOBJ.h"

#include <cstdint>

class TMyGraphics;
class TReader;
class TWriter;

enum TSchattenArt : uint8_t { saKeine, saSchatten, saGluehen, saVerlauf };

class TFeldSchatten
{
public:
    TFeldSchatten() = default;
    explicit TFeldSchatten(const TFeldSchatten *Source);
    TFeldSchatten(const TFeldSchatten &) = delete;
    TFeldSchatten &operator=(const TFeldSchatten &) = delete;

    void Assign(const TFeldSchatten *Source);
    bool operator==(const TFeldSchatten &Other) const;

    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    // Path in the field's unturned frame; Angle is the field's turn in degrees.
    void Paint(TMyGraphics *Graphics, const TGPGraphicsPath *Path, float Angle) const;

    TSchattenArt SchattenArt() const { return FSchattenArt; }
    void SetSchattenArt(TSchattenArt Value) { FSchattenArt = Value; }
    TGPShadowDirection SchattenRichtung() const { return FSchattenRichtung; }
    void SetSchattenRichtung(TGPShadowDirection Value) { FSchattenRichtung = Value; }
    // Layout units (tenths of a millimetre).
    float Breite() const { return FBreite; }
    void SetBreite(float Value) { FBreite = Value; }
    ARGB SchattenFarbe() const { return FSchattenFarbe; }
    void SetSchattenFarbe(ARGB Value) { FSchattenFarbe = Value; }
    ARGB GluehFarbe() const { return FGluehFarbe; }
    void SetGluehFarbe(ARGB Value) { FGluehFarbe = Value; }
    ARGB VerlaufFarbe() const { return FVerlaufFarbe; }
    void SetVerlaufFarbe(ARGB Value) { FVerlaufFarbe = Value; }
    bool HarterSchatten() const { return FHarterSchatten; }
    void SetHarterSchatten(bool Value) { FHarterSchatten = Value; }

private:
    void PaintOutlines(TMyGraphics *Graphics, const TGPGraphicsPath *Path, float Angle, ARGB Color,
                       float Share) const;

    TSchattenArt FSchattenArt = saKeine;
    TGPShadowDirection FSchattenRichtung = sdBottomRight;
    float FBreite = 20.0f;
    ARGB FSchattenFarbe = 0xCC808080;
    ARGB FGluehFarbe = 0xCCC0C0C0;
    ARGB FVerlaufFarbe = 0xFF0000FF;
    bool FHarterSchatten = false;
};
