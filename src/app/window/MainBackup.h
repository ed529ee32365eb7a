#pragma once

#include "BackupFrm.h"

// Hands the data backup what it needs of the program: the backup suffix, the program's number
// and version, the lister of the user's files and the reader of its settings in the options.
void RegisterBackup();
// The three backup commands: restores go to the user's data folder and its sub-folders.
void OpenBackupDialog(TDialogType Type);
