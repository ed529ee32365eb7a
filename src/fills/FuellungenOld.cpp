#include "Fuellungen.h"

#include "BilderBasis.h"
#include "Filer.h"
#include "LoadVersions.h"

// Records of sub-versions 3 to 12 held only the background, with the values of every kind
// stored whatever kind was chosen.
void TFillInfo::ReadV12(TReader &Reader, TFillReadType DoFillRead)
{
    if (DoFillRead == frtReadFirst)
        FDoFill = Reader.ReadBoolean();
    const TFillType fillType = ConvertOldFillType(Reader.ReadInteger());
    TColorInfo colorInfo;
    if (LoadSubVersion < 10)
        ReadColorInfoV3(Reader, colorInfo);
    else
        ReadColorInfoV10(Reader, colorInfo);
    const QString musterName = Reader.ReadString();
    THatchInfo hatchInfo;
    if (LoadSubVersion >= 10)
        ReadHatchInfo(Reader, hatchInfo);
    // A fill's picture carries no vignette values.
    TBild bild;
    bild._Read(Reader, LoadSubVersion, false);

    switch (fillType) {
    case ftImage:
        FFillBG = TFillPtr(new TFillImage(bild));
        break;
    case ftBlending:
        FFillBG = TFillPtr(new TFillBlending(colorInfo));
        break;
    case ftTexture:
        FFillBG = TFillPtr(new TFillTexture(musterName));
        break;
    case ftHatched:
        FFillBG = TFillPtr(new TFillHatch(hatchInfo));
        break;
    case ftNone:
        FFillBG = TFillPtr(EmptyFill());
        break;
    }
    if (DoFillRead == frtReadLast)
        FDoFill = Reader.ReadBoolean();
}
