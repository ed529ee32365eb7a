/*
 * Keeps the settings of a field's effect, copies and compares them, stores them as a fixed run of
 * seven values, and draws the effect around a given outline. Paint chooses the drawing by kind:
 * the drop shadow is one helper call that takes the angle itself, while glow and fade share
 * PaintOutlines and differ only in colour and share. PaintOutlines leaves its rotation and clip
 * set, so it has to run under the state guard that Paint opens.
 */
#include "FeldSchatten.h"
#include "GraphicsStateGuard.h"

#include "Filer.h"
#include "GdiPStuff.h"

TFeldSchatten::TFeldSchatten(const TFeldSchatten *Source)
{
    Assign(Source);
}

void TFeldSchatten::Assign(const TFeldSchatten *Source)
{
    // A null source changes nothing, so an object constructed from null keeps the defaults given
    // in the class.
    if (!Source || Source == this)
        return;
    FSchattenArt = Source->FSchattenArt;
    FSchattenRichtung = Source->FSchattenRichtung;
    FBreite = Source->FBreite;
    FSchattenFarbe = Source->FSchattenFarbe;
    FGluehFarbe = Source->FGluehFarbe;
    FVerlaufFarbe = Source->FVerlaufFarbe;
    FHarterSchatten = Source->FHarterSchatten;
}

bool TFeldSchatten::operator==(const TFeldSchatten &Other) const
{
    return FSchattenArt == Other.FSchattenArt && FSchattenRichtung == Other.FSchattenRichtung &&
           FBreite == Other.FBreite && FSchattenFarbe == Other.FSchattenFarbe &&
           FGluehFarbe == Other.FGluehFarbe && FVerlaufFarbe == Other.FVerlaufFarbe &&
           FHarterSchatten == Other.FHarterSchatten;
}

// Read takes the values back in this same order, so both must change together.
void TFeldSchatten::Write(TWriter &Writer) const
{
    Writer.WriteInteger(int32_t(FSchattenArt));
    Writer.WriteInteger(int32_t(FSchattenRichtung));
    Writer.WriteFloat(FBreite);
    // A colour is an unsigned 32-bit value: 0xFF0000FF is 4278190335, too large for int32_t, so
    // colours are stored as 64-bit integers and cast back in Read.
    Writer.WriteInteger(int64_t(FSchattenFarbe));
    Writer.WriteInteger(int64_t(FGluehFarbe));
    Writer.WriteInteger(int64_t(FVerlaufFarbe));
    Writer.WriteBoolean(FHarterSchatten);
}

void TFeldSchatten::Read(TReader &Reader)
{
    FSchattenArt = Reader.ReadOrdinal<TSchattenArt>(saVerlauf + 1);
    FSchattenRichtung = Reader.ReadOrdinal<TGPShadowDirection>(sdTopRight + 1);
    FBreite = Reader.ReadSingle(MaxStoredExtent);
    FSchattenFarbe = static_cast<ARGB>(Reader.ReadInt64());
    FGluehFarbe = static_cast<ARGB>(Reader.ReadInt64());
    FVerlaufFarbe = static_cast<ARGB>(Reader.ReadInt64());
    FHarterSchatten = Reader.ReadBoolean();
}

void TFeldSchatten::Paint(TMyGraphics *Graphics, const TGPGraphicsPath *Path, float Angle) const
{
    if (!Graphics || !Path)
        return;
    TGraphicsStateGuard guard(Graphics);
    switch (FSchattenArt) {
    case saSchatten:
        DrawRotatedShadow(Graphics, Path, FSchattenFarbe, Angle, FBreite, FSchattenRichtung,
                          !FHarterSchatten);
        break;
    case saGluehen:
        PaintOutlines(Graphics, Path, Angle, FGluehFarbe, 0.0f);
        break;
    case saVerlauf:
        PaintOutlines(Graphics, Path, Angle, FVerlaufFarbe, 0.2f);
        break;
    default:
        break;
    }
}

void TFeldSchatten::PaintOutlines(TMyGraphics *Graphics, const TGPGraphicsPath *Path, float Angle, ARGB Color,
                                  float Share) const
{
    // The turn must precede the clip, so that the excluded region turns together with the outline
    // drawn after it.
    if (Angle != 0)
        Graphics->RotateTransform(-Angle, MatrixOrderPrepend);
    // Glow and fade show only outside the field's own outline.
    TGPRegion inside(Path);
    Graphics->ExcludeClip(&inside);
    DrawMultiOutline(Graphics, Path, Color, FBreite, Share, true);
}
