/*
 * Builds the table of start and end steps that documents depend on, and registers the field kinds.
 * DocumentServiceSteps pairs each start function with the one that undoes it, and the rows stand
 * in start-up order. Starters that take an argument are wrapped in small local functions so that
 * they fit the table. The registration of the field kinds is itself the last row, after the field
 * modules have been started.
 */
#include "DocumentServices.h"

#include "BilderBasis.h"
#include "BilderPool.h"
#include "CZN_Daten.h"
#include "CZN_FeldQRCode.h"
#include "CZN_FeldText.h"
#include "CZN_FeldVarText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "DimensionLines.h"
#include "DzvCtrl.h"
#include "ExtClipbrd.h"
#include "FeldBild.h"
#include "FeldFlaeche.h"
#include "FeldForm.h"
#include "FeldGrafik.h"
#include "FeldGrafikText.h"
#include "FeldGruppe.h"
#include "FeldLinie.h"
#include "FeldMengenText.h"
#include "FeldNotizen.h"
#include "FeldObjekt.h"
#include "FeldRahmen.h"
#include "FeldShape.h"
#include "FelderBasis.h"
#include "FillTypes.h"
#include "FontStuff.h"
#include "Fuellungen.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "GifStuff.h"
#include "GraphicFonts.h"
#include "LayoutBasis.h"
#include "LayoutSeite.h"
#include "MyFormText.h"
#include "PatternTypes.h"
#include "QpkStuff.h"
#include "ShapeCatalogue1.h"
#include "ShapePreviews.h"
#include "StrukturMuster.h"

namespace {

// A step takes no argument, so this wrapper supplies the null pointer that StartCZNLayout expects.
void StartLayout()
{
    StartCZNLayout(nullptr);
}

void StartFelder()
{
    StartCZNFelder(nullptr);
}

} // namespace

// A kind without a call here is not registered by this step, so a new field kind needs its own
// line.
void RegisterFieldKinds()
{
    RegisterFeldFlaeche();
    RegisterFeldText();
    RegisterFeldGruppe();
    RegisterFeldBild();
    RegisterFeldLinie();
    RegisterFeldNotizen();
    RegisterFeldForm();
    RegisterFeldShape();
    RegisterFeldGrafik();
    RegisterFeldObjekt();
    RegisterFeldMengenText();
    RegisterFeldRahmen();
    RegisterFeldGrafikText();
    RegisterFeldVarText();
    RegisterFeldQRCode();
}

std::vector<TServiceStep> DocumentServiceSteps()
{
    // Row order is start-up order, so a new service goes below the ones it relies on.
    // NoServiceStep fills the half of a pair that has nothing to do: EndDaten has no matching
    // start, and RegisterFieldKinds has no matching end.
    return {
        {InitGdiPStuff, DoneGdiPStuff},
        {InitGifStuff, DoneGifStuff},
        {InitQpkStuff, DoneQpkStuff},
        {NoServiceStep, DoneFontStuff},
        {NoServiceStep, DoneExtClipboard},
        {InitDzvCtrl, DoneDzvCtrl},
        {RegisterShapeCatalogue1, NoServiceStep},
        {InitGdiPExtDraw, FinalGdiPExtDraw},
        {InitStrukturMuster, DoneStrukturMuster},
        {InitGPTextureStuff, DoneGPTextureStuff},
        {InitBilderPool, DoneBilderPool},
        {InitBilderBasis, DoneBilderBasis},
        {InitFillTypes, DoneFillTypes},
        {InitPatternTypes, DonePatternTypes},
        {InitFuellungen, DoneFuellungen},
        {InitMyFormText, DoneMyFormText},
        {InitGraphicFonts, DoneGraphicFonts},
        {StartVisiBlattInfos, EndVisiBlattInfos},
        {NoServiceStep, EndDaten},
        {StartDimensionLines, EndDimensionLines},
        {StartLayoutBasis, EndLayoutBasis},
        {StartLayoutSeite, EndLayoutSeite},
        {StartFelderBasis, EndFelderBasis},
        {StartLayout, EndCZNLayout},
        {StartFelder, EndCZNFelder},
        {RegisterFieldKinds, NoServiceStep},
    };
}
