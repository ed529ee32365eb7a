#include "MainBackup.h"

#include "CZN_Zentral.h"
#include "FileStuff.h"
#include "MainLayoutFile.h"
#include "MyIniFile.h"
#include "Optionen.h"

#include <QDir>

#include <algorithm>

void RegisterBackup()
{
    SetBackupSuffix(QStringLiteral("CZN"));
    TBackupSettings &s = BackupSettings();
    s.ProgramNumber = 37;
    s.VersionMajor = VersionMajor;
    s.VersionMinor = VersionMinor;
    s.BackupFileListHook = [](QStringList &Files) {
        QStringList mine;
        ListBackupFiles(mine);
        Files << mine;
    };
    // The sheet catalogue goes back to where the program reads it, whichever folder a backup took
    // it from: this program's catalogue folder, the options folder of earlier versions of it, or
    // the shared files folder of backups made elsewhere.
    const QString catalogue = SheetCatalogueFolder();
    for (const QString &folder : {QDir(catalogue).dirName(), QDir(DataFolder()).dirName()}) {
        const bool known = std::any_of(s.RestoreFolders.begin(), s.RestoreFolders.end(),
                                       [&folder](const TRestoreFolder &F) { return F.Folder == folder; });
        if (!folder.isEmpty() && !known)
            s.RestoreFolders.push_back({folder, {QStringLiteral("qpx4")}});
    }
    for (TRestoreFolder &folder : s.RestoreFolders)
        if (folder.Extensions.contains(QStringLiteral("qpx4")))
            folder.Target = catalogue;
    // Without an options file the defaults (and "/SAVE=") still hold.
    ReadAutoBackupSettings(TMyMemIniFile(QString()));
    SetAutoBackupReader([](const TMyMemIniFile &Ini) { ReadAutoBackupSettings(Ini); });
}

void ReadBackupRegistrySettings()
{
    ReadAutoBackupRegistrySettings();
    if (TMyMemIniFile *ini = OptionsFile())
        WriteAutoBackupSettings(*ini);
}

bool OpenBackupDialog(TDialogType Type)
{
    TBackupSettings &s = BackupSettings();
    s.RestoreDataFolder = Optionen().RootPath;
    s.RestoreSubDirs = 1;
    // The options store gets what the program holds, so that reading it after a restore of the
    // data alone gives back the same options.
    if (Type == dtRestore && OptionsFile())
        WriteOptions();
    return TDlgDatensicherung::Execute(Type, OptionsFile());
}
