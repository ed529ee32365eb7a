#pragma once

#include "ServiceSteps.h"

#include <vector>

// Makes every field kind known to the field list, so that layouts can read them.
void RegisterFieldKinds();

// What documents need, in start-up order: drawing, then tiles, pictures and fills, then the
// document and its field kinds. The drawing layer itself is started before.
std::vector<TServiceStep> DocumentServiceSteps();
