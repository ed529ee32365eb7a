// The sheet catalogue file: makers and sheets read over the built-in ones, then saved again.

#include "FuzzLayout.h"
#include "FuzzTarget.h"

#include "CZN_VisiBlattInfos.h"

ZV_FUZZ_TARGET(SheetCatalogue)
{
    StartFuzzSession();
    const QString path = FuzzFile(QStringLiteral("Visitenkarten.vkl"), FuzzBytes(Data, Size));
    ExpectOwnErrors([&] {
        if (LoadVisiLayouts(path) == 0)
            SaveVisiLayouts(path + QStringLiteral(".out"));
    });
    // The layout points at a sheet of the catalogue: it goes first and comes back last.
    GetFelder()->ClearList();
    EndCZNLayout();
    EndVisiBlattInfos();
    StartVisiBlattInfos();
    StartCZNLayout(nullptr);
    ResetEditState();
    return 0;
}
