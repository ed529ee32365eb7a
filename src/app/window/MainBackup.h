#pragma once

#include "BackupFrm.h"

// Hands the data backup what it needs of the program: the backup suffix, the program's number
// and version, the lister of the user's files and the reader of its settings in the options.
void RegisterBackup();
// A first start without options file takes the settings from the registry into the options.
void ReadBackupRegistrySettings();
// The three backup commands: restores go to the user's data folder and its sub-folders. True when
// the dialog ended with its command done (a restore: the files are back and are to be read anew).
bool OpenBackupDialog(TDialogType Type);
