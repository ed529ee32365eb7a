#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<QTranslator>> &QtTranslations_Installed()
{
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

} // namespace

bool InstallQtTranslations(const QLocale &System)
{
    RemoveQtTranslations();
    // The program speaks German whatever the system does; a German variant keeps its own words.
    const QLocale locale =
        System.language() == QLocale::German ? System : QLocale(QLocale::German, QLocale::Germany);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // "qt" is the catalogue that pulls in the modules' files ("qtbase" holds the dialogs);
    // systems that ship only the modules' files have "qtbase" alone.
    for (const char *name : {"qt", "qtbase"}) {
        auto translator = std::make_unique<QTranslator>();
        if (!translator->load(locale, QString::fromLatin1(name), QStringLiteral("_"), folder))
            continue;
        QCoreApplication::installTranslator(translator.get());
        QtTranslations_Installed().push_back(std::move(translator));
        return true;
    }
    return false;
}

void RemoveQtTranslations()
{
    for (const std::unique_ptr<QTranslator> &translator : QtTranslations_Installed())
        QCoreApplication::removeTranslator(translator.get());
    QtTranslations_Installed().clear();
}
