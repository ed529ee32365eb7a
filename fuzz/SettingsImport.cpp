// Settings exported from the registry, imported into a fresh options file and read back.

#include "FuzzTarget.h"

#include "Optionen.h"

ZV_FUZZ_TARGET(SettingsImport)
{
    StartFuzzSession();
    const QString exported = FuzzFile(QStringLiteral("export.reg"), FuzzBytes(Data, Size));
    const QString options = FuzzFile(QStringLiteral("CZN.opt"), QByteArray());
    OpenOptionsFile(options);
    ExpectOwnErrors([&] {
        ImportSettingsFile(exported);
        WriteOptions();
    });
    CloseOptionsFile();
    return 0;
}
