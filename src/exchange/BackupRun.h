#pragma once

// Writing a backup archive of the user's data and restoring one. What the user sees (progress,
// disk requests, messages) goes through TBackupUi, so the work itself runs without windows.

#include "ZipCompress.h"

#include <QString>

class TMyMemIniFile;
struct TRestoreFolder;

class TBackupUi
{
public:
    virtual ~TBackupUi() = default;
    virtual void ShowProgress(bool /*Restore*/, const QString &/*File*/) {}
    virtual void HideProgress() {}
    virtual void Progress(bool /*Restore*/, const QString &/*Name*/, int /*Completion*/) {}
    // false: the user cancelled the disk request.
    virtual bool NewDisk(int32_t /*Disk*/, const QString &/*Path*/, bool /*Again*/) { return false; }
    virtual void RestoreError(const QString &/*File*/, const QString &/*Reason*/) {}
    virtual void ProgIdentError() {}
    virtual void MajorError(int32_t /*Major*/, const QString &/*Minor*/) {}
    virtual bool MinorQuestion(int32_t /*Major*/, const QString &/*Minor*/) { return false; }
    // A plain message box of the archive.
    virtual void PlainMessage(const QString &/*Text*/) {}
};

// The temporary archive a backup to Ziel is written into before it takes Ziel's place.
QString BackupWorkFile(const QString &Ziel, bool Removable, const QString &PrivateFolder);
// Whether Path lies on a drive whose disk says it is removable.
bool IsRemovableDrive(const QString &Path);

class TBackupRun
{
public:
    explicit TBackupRun(TBackupUi &Ui) : FUi(Ui) {}

    // Writes the archive for ZielDatei, showing ZeigeDatei; true when it took its place. Errors of
    // the archive pass on after the half-written archive is removed.
    bool DoBackup(const QString &ZielDatei, const QString &ZeigeDatei, TCompressionLevel ComprLevel,
                  bool Stumm);
    // Restores the data and/or the options store's file from File; true when everything was
    // restored. Every failure has been shown through the UI when it answers false.
    bool RestoreBackup(const QString &File, bool Data, bool Options, TMyMemIniFile *Ini);
    // The automatic backup with its generations; true when it was made.
    bool RunAutoBackup(TMyMemIniFile *Ini);

    bool Abbruch() const { return FAbbruch; }

private:
    void Connect(TQarvCompress &Zip, bool Restore, bool Silent);
    bool CheckBackupInfo(TQarvCompress &Zip, const QString &File, const QString &Folder);
    // false (and shown) when the options entry was refused or the user stopped.
    bool OptionsExtracted(TQarvCompress &Zip, const QString &Name);
    void RestoreOptions(TQarvCompress &Zip, int32_t Entry, TMyMemIniFile &Ini, const QString &Folder);
    void RestoreData(TQarvCompress &Zip, int32_t First, QStringList &Refused);

    TBackupUi &FUi;
    bool FAbbruch = false;
};

// Whether a restored data file may go to Folder (the name of the folder it came from) under its
// name: only the folders and extensions a backup takes.
bool IsBackupDataName(const QString &Folder, const QString &Name, bool CheckFolder);
// The restore folder such a file belongs to; nullptr when it may not be restored.
const TRestoreFolder *BackupDataFolder(const QString &Folder, const QString &Name, bool CheckFolder);
