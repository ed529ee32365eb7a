/*
 * Walks start-up steps forward and undoes them backward with one counter, FStarted.
 */
#include "ServiceSteps.h"

TServiceSteps::TServiceSteps(std::vector<TServiceStep> Steps) : FSteps(std::move(Steps))
{
    try {
        for (const TServiceStep &step : FSteps) {
            step.first();
            ++FStarted;
        }
    } catch (...) {
        // A constructor that throws never reaches its destructor, so the undo runs here.
        Stop();
        throw;
    }
}

TServiceSteps::~TServiceSteps()
{
    Stop();
}

void TServiceSteps::Stop()
{
    while (FStarted > 0)
        FSteps[--FStarted].second();
}

void NoServiceStep() {}
