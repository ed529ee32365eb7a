#include "DMZentral.h"

#include "MainWindowView.h"

void TTextPool::AddText(const QString &, const QString &) {}
QString TTextPool::GetText(const QString &) const { return QStringLiteral("<???>"); }
void TTextPool::ShowHint(QString &) const {}

TTextPool &TextPool()
{
    static TTextPool pool;
    return pool;
}

TDMZentral::TDMZentral(TMainWindowView &Main, QObject *Parent) : QObject(Parent), FMain(Main) {}
TDMZentral::~TDMZentral() = default;
