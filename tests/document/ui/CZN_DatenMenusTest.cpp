#include "CZN_DatenMenus.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

QApplication &App()
{
    static int argc = 1;
    static char name[] = "zv-test";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

TEST(DatenMenus, EachMenuListsItsGroupAndReportsTheTag)
{
    App();
    struct Case
    {
        void (*fill)(QMenu *, const TDatenMenuClick &);
        int first, last;
        const char *firstCaption;
    } cases[] = {
        {FillFirmaMenu, 1, 18, "Firma: Name"},
        {FillPersonMenu, 19, 33, "Nachname"},
        {FillPrivatMenu, 34, 43, "Privat: Strasse"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.first);
        QMenu menu;
        menu.addAction(QStringLiteral("alt"));
        int clicked = -1;
        c.fill(&menu, [&clicked](int tag) { clicked = tag; });
        // Filling twice must not double the items.
        c.fill(&menu, [&clicked](int tag) { clicked = tag; });
        const QList<QAction *> actions = menu.actions();
        ASSERT_EQ(actions.size(), c.last - c.first + 1);
        EXPECT_EQ(actions.front()->text(), QString::fromUtf8(c.firstCaption));
        for (int i = 0; i < actions.size(); ++i)
            EXPECT_EQ(actions[i]->data().toInt(), c.first + i);
        actions.back()->trigger();
        EXPECT_EQ(clicked, c.last);
    }
}

} // namespace
