#include "ProgramSession.h"

#include "BilderPool.h"
#include "CZN_Daten.h"
#include "CZN_Felder.h"
#include "CZN_FeldText.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "ColorDlg.h"
#include "ControlsStartup.h"
#include "DimensionLines.h"
#include "DzvCtrl.h"
#include "ExtClipbrd.h"
#include "FeldFlaeche.h"
#include "FeldBild.h"
#include "FeldGruppe.h"
#include "FeldLinie.h"
#include "FeldNotizen.h"
#include "FelderBasis.h"
#include "FillTypes.h"
#include "FontStuff.h"
#include "Fuellungen.h"
#include "GPTextureStuff.h"
#include "GdiPStuff.h"
#include "LayoutBasis.h"
#include "LayoutSeite.h"
#include "ShapeCatalogue1.h"
#include "ShapePreviews.h"
#include "StrukturMuster.h"
#include "BilderBasis.h"

#include <array>
#include <utility>

namespace {
using TStep = std::pair<void (*)(), void (*)()>;

void StartLayout() { StartCZNLayout(nullptr); }
void StartFelder() { StartCZNFelder(nullptr); }
void RegisterFieldKinds()
{
    RegisterFeldFlaeche();
    RegisterFeldText();
    RegisterFeldGruppe();
    RegisterFeldBild();
    RegisterFeldLinie();
    RegisterFeldNotizen();
}
void Nothing() {}
void StartColorDlg()
{
    HelpCtxStandard = 17;
    HelpCtxErweitert = 12;
    HelpCtxFarbkreis = 206;
    InitColorDlg();
}

// Lower services first: drawing, then tiles, pictures and fills, then the document and its fields.
const std::array Steps{
    TStep{InitGdiPStuff, DoneGdiPStuff},
    TStep{Nothing, DoneFontStuff},
    TStep{Nothing, DoneExtClipboard},
    TStep{InitDzvCtrl, DoneDzvCtrl},
    TStep{InitControls, DoneControls},
    TStep{StartColorDlg, DoneColorDlg},
    TStep{RegisterShapeCatalogue1, Nothing},
    TStep{InitGdiPExtDraw, FinalGdiPExtDraw},
    TStep{InitStrukturMuster, DoneStrukturMuster},
    TStep{InitGPTextureStuff, DoneGPTextureStuff},
    TStep{InitBilderPool, DoneBilderPool},
    TStep{Nothing, DoneBilderBasis},
    TStep{InitFillTypes, DoneFillTypes},
    TStep{InitFuellungen, DoneFuellungen},
    TStep{StartVisiBlattInfos, EndVisiBlattInfos},
    TStep{Nothing, EndDaten},
    TStep{StartDimensionLines, EndDimensionLines},
    TStep{StartLayoutBasis, EndLayoutBasis},
    TStep{StartLayoutSeite, EndLayoutSeite},
    TStep{StartFelderBasis, EndFelderBasis},
    TStep{StartLayout, EndCZNLayout},
    TStep{StartFelder, EndCZNFelder},
    TStep{RegisterFieldKinds, Nothing},
    TStep{LoadTileLibraries, Nothing},
};
} // namespace

TProgramSession::TProgramSession()
{
    try {
        for (const TStep &step : Steps) {
            step.first();
            ++FStarted;
        }
    } catch (...) {
        Stop();
        throw;
    }
}

TProgramSession::~TProgramSession() { Stop(); }

void TProgramSession::Stop()
{
    while (FStarted > 0)
        Steps[--FStarted].second();
}
