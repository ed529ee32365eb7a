#pragma once

// Qt's own texts (file, printer and colour dialogs, standard buttons) in German, from the Qt
// translations installed with the system.

#include <QLocale>

// Installs the translations of Qt for System when it is a German locale, else for German; answers
// whether they were found. Needs the application object; a second call replaces the first.
bool InstallQtTranslations(const QLocale &System = QLocale::system());
void RemoveQtTranslations();
