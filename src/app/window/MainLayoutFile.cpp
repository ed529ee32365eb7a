#include "MainLayoutFile.h"

#include "MainWindowView.h"

TMainLayoutFile::TMainLayoutFile(TMainWindowView &View) : FView(View) {}

bool TMainLayoutFile::ReadLayoutFile(TStream &, const QString &, bool) { return false; }
bool TMainLayoutFile::LoadLayoutFile(const QString &, bool) { return false; }
bool TMainLayoutFile::OpenLayoutFile(const QString &) { return false; }
bool TMainLayoutFile::WriteLayoutFile(bool) { return false; }
bool TMainLayoutFile::CheckSaveChanges() { return true; }
void TMainLayoutFile::ClearDocument() {}

void CheckDataFolders() {}
