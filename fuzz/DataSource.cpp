// The data-source file: company and persons read, then saved again.

#include "FuzzTarget.h"

#include "CZN_Daten.h"

ZV_FUZZ_TARGET(DataSource)
{
    StartFuzzSession();
    const QString path = FuzzFile(QStringLiteral("Daten.vkd"), FuzzBytes(Data, Size));
    ExpectOwnErrors([&] {
        if (LoadDatenquelle(path) == 0)
            SaveDatenquelle(path + QStringLiteral(".out"));
    });
    EndDaten();
    return 0;
}
