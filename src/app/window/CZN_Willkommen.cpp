#include "CZN_Willkommen.h"

bool ExecuteWillkommen(const QString &, int32_t &ProgStart)
{
    ProgStart = 2;
    return true;
}
