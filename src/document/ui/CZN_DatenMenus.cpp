#include "CZN_DatenMenus.h"

#include "CZN_Daten.h"

#include <QAction>
#include <QMenu>

namespace {

void FillMenu(QMenu *Menu, const TDatenMenuEintraege &Eintraege, const TDatenMenuClick &OnClick)
{
    if (!Menu)
        return;
    Menu->clear();
    for (const TDatenMenuEintrag &eintrag : Eintraege) {
        QAction *action = Menu->addAction(eintrag.Caption);
        action->setData(eintrag.Tag);
        if (OnClick)
            QObject::connect(action, &QAction::triggered, Menu,
                             [OnClick, tag = eintrag.Tag] { OnClick(tag); });
    }
}

} // namespace

void FillFirmaMenu(QMenu *Menu, const TDatenMenuClick &OnClick)
{
    FillMenu(Menu, FirmaMenuEintraege(), OnClick);
}

void FillPersonMenu(QMenu *Menu, const TDatenMenuClick &OnClick)
{
    FillMenu(Menu, PersonMenuEintraege(), OnClick);
}

void FillPrivatMenu(QMenu *Menu, const TDatenMenuClick &OnClick)
{
    FillMenu(Menu, PrivatMenuEintraege(), OnClick);
}
