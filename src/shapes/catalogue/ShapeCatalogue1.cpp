#include "ShapeCatalogue1.h"

#include "CatalogueTable.h"

void RegisterShapeCatalogue1()
{
    catalogue::RegisterParametricOutlines();
    catalogue::RegisterBasicOutlines();
    catalogue::RegisterBandOutlines();
    catalogue::RegisterCurvedOutlines();
    catalogue::RegisterCrossOutlines();
    catalogue::RegisterTriangleOutlines();
    catalogue::RegisterSuitHeartOutlines();
    catalogue::RegisterArrowConeOutlines();
    catalogue::RegisterBubbleShieldOutlines();
    catalogue::RegisterButterflyEggOutlines();
    catalogue::RegisterFlowerOutlines();
    catalogue::RegisterSpeechBubbleOutlines();
    catalogue::RegisterCrossAndSickleOutlines();
    catalogue::RegisterBulbAndLensOutlines();
    catalogue::RegisterArrowAndMarkOutlines();
    catalogue::RegisterGlassAndPlaneOutlines();
    catalogue::RegisterMoonAndLilyOutlines();
    catalogue::RegisterSnowflakeOutlines();
    catalogue::RegisterTwigCandleCartoucheOutlines();
    catalogue::RegisterFormOutlines();
    catalogue::RegisterSunGalaxyOutlines();
    catalogue::RegisterFrameBadgeOutlines();
    catalogue::RegisterCornerPlaqueOutlines();
    catalogue::RegisterOrnatePlaqueOutlines();
    catalogue::RegisterPlaneBraceOutlines();
    catalogue::RegisterDecorativeStarOutlines();
    catalogue::RegisterSymbolShapes();
    catalogue::RegisterSmileyTreeFlowerShapes();
    catalogue::RegisterEmblemShapes();
    catalogue::RegisterWheelPlanetFruitShapes();
    catalogue::RegisterHookAnchorBombShapes();
    catalogue::RegisterSkullSunsCrossShapes();
    catalogue::RegisterShipWheelLoopedSquareShapes();
    catalogue::RegisterFlourishShapes01To08();
    catalogue::RegisterFlourishShapes09To16();
    catalogue::RegisterQuestionMarkCloudShapes();
    catalogue::RegisterLozengePinwheelOvalShapes();
}
