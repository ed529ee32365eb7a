#pragma once

// Flower outlines that shapes of several outlines build on.

#include "CatalogueMilli.h"

namespace catalogue {

// The sixteen narrow petals of the daisy, from the tip of the bottom petal on.
TMilliPath Blume10Petals();

} // namespace catalogue
