#pragma once

#include "GdiPlusFlatTypes.h"
