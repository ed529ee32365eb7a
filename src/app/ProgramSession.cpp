#include "ProgramSession.h"

#include "ControlsStartup.h"
#include "DocumentServices.h"
#include "ZentralStartup.h"

namespace {

std::vector<TServiceStep> ProgramSteps()
{
    std::vector<TServiceStep> steps = DocumentServiceSteps();
    steps.emplace_back(InitControls, DoneControls);
    // The shared folders, the tile libraries over them, cursors, fonts and the clipboard format.
    steps.emplace_back(InitZentral, DoneZentral);
    return steps;
}

} // namespace

TProgramSession::TProgramSession() : FSteps(ProgramSteps()) {}
