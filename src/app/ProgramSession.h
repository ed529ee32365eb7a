#pragma once

#include "ServiceSteps.h"

// Starts the program-wide services in the order they depend on each other and stops them in
// reverse, also when start-up fails half-way. Made after the application object, freed before it.
class TProgramSession
{
public:
    TProgramSession();

private:
    TServiceSteps FSteps;
};
