#include "ProgramSession.h"

#include "CaptionFit.h"
#include "ColorDlg.h"
#include "ControlsStartup.h"
#include "DocumentServices.h"
#include "DzvCtrlDesktop.h"
#include "FieldProps.h"
#include "Frame_Bild.h"
#include "GraphicFontDlg.h"
#include "LayoutFile.h"
#include "QtTranslations.h"
#include "UserColors.h"
#include "ZentralStartup.h"

namespace {

void StartColorDlg()
{
    HelpCtxStandard = 17;
    HelpCtxErweitert = 12;
    HelpCtxFarbkreis = 206;
    InitColorDlg();
}

// Layout files carry the user colours and the panel's open sections.
void HookLayoutFileBlocks()
{
    SetDocumentColorsRecord({ReadUserColors, WriteUserColors});
    FieldProps();
}

void UnhookLayoutFileBlocks()
{
    SetDocumentColorsRecord({});
    DoneFieldProps();
}

std::vector<TServiceStep> ProgramSteps()
{
    // Qt's own dialogs speak German from the first question on.
    std::vector<TServiceStep> steps;
    steps.emplace_back([] { InstallQtTranslations(); }, RemoveQtTranslations);
    const std::vector<TServiceStep> document = DocumentServiceSteps();
    steps.insert(steps.end(), document.begin(), document.end());
    // Help pages open in the desktop's viewer; a request that finds none says so.
    steps.emplace_back(InstallDesktopHelpViewer, RemoveDesktopHelpViewer);
    steps.emplace_back(InitControls, DoneControls);
    // Captions designed for a smaller font than the user's grow into free room or shrink.
    steps.emplace_back(FitCaptionsOnShow, [] {});
    // The shared folders, the tile libraries over them, cursors, fonts and the clipboard format.
    steps.emplace_back(InitZentral, DoneZentral);
    // The colour-space picture and the user colours, read now and written at the end.
    steps.emplace_back(StartColorDlg, DoneColorDlg);
    // A layout naming a picture font this computer lacks asks for a replacement.
    steps.emplace_back(InstallGraphicFontDlg, UninstallGraphicFontDlg);
    steps.emplace_back(HookLayoutFileBlocks, UnhookLayoutFileBlocks);
    // The shared previews of the vignette list go before the drawing layer stops.
    steps.emplace_back([] {}, DoneFraBild);
    return steps;
}

} // namespace

TProgramSession::TProgramSession() : FSteps(ProgramSteps()) {}
