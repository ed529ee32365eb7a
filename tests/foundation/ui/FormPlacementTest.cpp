#include "FormPlacement.h"

#include "ExtDlgTestSupport.h"

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class FormPlacementTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        area = QGuiApplication::primaryScreen()->availableGeometry();
        screen = QGuiApplication::primaryScreen()->geometry();
    }
    void TearDown() override { SetMainForm(nullptr); }
    QRect area;
    QRect screen;
};

} // namespace

TEST_F(FormPlacementTest, ClampToScreensKeepsWindowsReachable)
{
    const int r = area.left() + area.width();
    const int b = area.top() + area.height();
    struct Case
    {
        const char *what;
        QRect in;
        QRect out;
    } const cases[] = {
        {"inside stays", QRect(area.left() + 10, area.top() + 20, 300, 200),
         QRect(area.left() + 10, area.top() + 20, 300, 200)},
        {"far off right and bottom", QRect(r + 5000, b + 4000, 300, 200), QRect(r - 300, b - 200, 300, 200)},
        {"far off left and top", QRect(-9000, -7000, 300, 200), QRect(area.left(), area.top(), 300, 200)},
        {"half off the right edge", QRect(r - 100, area.top() + 5, 300, 200),
         QRect(r - 300, area.top() + 5, 300, 200)},
        {"larger than the screen",
         QRect(area.left() - 50, area.top(), area.width() + 400, area.height() + 10), area},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ClampToScreens(c.in), c.out) << c.what;
}

TEST_F(FormPlacementTest, PlaceFormCentresOnTheChosenForm)
{
    QWidget main;
    main.setGeometry(100, 100, 400, 300);
    QWidget owner;
    owner.setGeometry(0, 0, 600, 400);
    QWidget dialog(&owner, Qt::Dialog);
    dialog.resize(200, 100);
    QWidget orphan(nullptr, Qt::Dialog);
    orphan.resize(200, 100);

    dialog.move(7, 7);
    PlaceForm(&dialog, poDefault);
    EXPECT_EQ(dialog.pos(), QPoint(7, 7));
    PlaceForm(&dialog, poParentCenter);
    EXPECT_EQ(dialog.pos(), QPoint(200, 150));
    PlaceForm(&dialog, poScreenCenter);
    EXPECT_EQ(dialog.pos(),
              QPoint(screen.left() + (screen.width() - 200) / 2, screen.top() + (screen.height() - 100) / 2));

    // Without a main form the application centre falls back to the screen.
    PlaceForm(&orphan, poAppCenter);
    EXPECT_EQ(orphan.pos(), dialog.pos());
    SetMainForm(&main);
    PlaceForm(&orphan, poAppCenter);
    EXPECT_EQ(orphan.pos(), QPoint(200, 200));
    for (TDlgPos pos : {poParentCenter, poActiveCenter}) {
        orphan.move(0, 0);
        PlaceForm(&orphan, pos);
        EXPECT_EQ(orphan.pos(), QPoint(200, 200)) << pos;
    }
}

TEST_F(FormPlacementTest, CenterFormUsesTheMainFormOnWideScreens)
{
    ASSERT_GE(screen.width(), 700);
    QWidget main;
    main.setGeometry(100, 100, 400, 300);
    QWidget fixed;
    fixed.setFixedSize(200, 100);
    CenterForm(&fixed);
    EXPECT_EQ(fixed.pos(),
              QPoint(screen.left() + (screen.width() - 200) / 2, screen.top() + (screen.height() - 100) / 2));
    EXPECT_EQ(fixed.size(), QSize(200, 100));

    QWidget sizeable;
    sizeable.resize(200, 100);
    CenterForm(&sizeable);
    EXPECT_EQ(sizeable.size(), area.size());

    SetMainForm(&main);
    CenterForm(&fixed);
    EXPECT_EQ(fixed.pos(), QPoint(200, 200));
}

TEST_F(FormPlacementTest, OwnerlessDialogsAndToolWindowsOpenOverTheShownMainForm)
{
    // Away from the screen's corner and its middle, so that neither default passes by chance.
    QWidget main;
    main.setGeometry(screen.left() + 40, screen.top() + 60, 500, 400);
    SetMainForm(&main);
    QWidget before(nullptr, Qt::Dialog);
    before.resize(120, 80);
    // While the main form is hidden, nothing is moved.
    before.show();
    const QPoint unplaced = before.pos();
    before.hide();
    main.show();
    const QPoint centred(main.geometry().left() + (500 - 120) / 2, main.geometry().top() + (400 - 80) / 2);
    EXPECT_NE(unplaced, centred);

    QDialog dialog;
    dialog.resize(120, 80);
    dialog.show();
    EXPECT_EQ(dialog.pos(), centred);
    QWidget tool(&main, Qt::Tool);
    tool.resize(120, 80);
    tool.show();
    EXPECT_EQ(tool.pos(), centred);


    // A position the code chose stays; so does a child window inside its owner.
    QWidget placed(nullptr, Qt::Dialog);
    placed.resize(120, 80);
    placed.move(screen.left() + 7, screen.top() + 9);
    placed.show();
    EXPECT_EQ(placed.pos(), QPoint(screen.left() + 7, screen.top() + 9));
    QWidget child(&main);
    child.setGeometry(3, 4, 50, 20);
    child.show();
    EXPECT_EQ(child.pos(), QPoint(3, 4));
}

TEST_F(FormPlacementTest, PlacedWindowsOpenInsideTheScreenEveryTime)
{
    QWidget main;
    main.setGeometry(area);
    SetMainForm(&main);
    main.show();
    const auto inside = [this](const QWidget &W) {
        return area.contains(W.frameGeometry()) ? ::testing::AssertionSuccess()
                                                : ::testing::AssertionFailure()
                                                      << W.frameGeometry().x() << "," << W.frameGeometry().y() << " "
                                                      << W.width() << " x " << W.height();
    };
    // Centred while it is built, before its contents gave it its size.
    QDialog built(&main);
    auto *layout = new QVBoxLayout(&built);
    auto *contents = new QWidget(&built);
    contents->setMinimumSize(area.width() / 2, area.height() * 4 / 5);
    layout->addWidget(contents);
    CenterForm(&built);
    // Placed by hand past the bottom right corner, and one larger than the screen.
    QDialog low(&main);
    low.resize(300, 200);
    low.move(area.right() - 100, area.bottom() - 50);
    QWidget tall(nullptr, Qt::Dialog);
    tall.resize(200, area.height() + 300);
    tall.move(area.left() + 10, area.top() + 10);
    for (int round = 0; round < 2; ++round) {
        for (QWidget *w : std::initializer_list<QWidget *>{&built, &low, &tall}) {
            w->show();
            EXPECT_TRUE(inside(*w)) << w->metaObject()->className() << " round " << round;
            w->hide();
        }
    }
    // Centred on the main form still, at the size it shows at (its layout settles it by a few pixels).
    built.show();
    EXPECT_LE((built.geometry().center() - main.geometry().center()).manhattanLength(), 10);
}

TEST_F(FormPlacementTest, ADialogLargerThanTheScreenScrollsToEveryControlInsideIt)
{
    QWidget main;
    main.setGeometry(area);
    SetMainForm(&main);
    main.show();
    // One whose layout needs more than the screen's height, with its button below; one of a
    // fixed size wider than the screen, with a button placed by hand at its right end.
    QDialog laidOut(&main);
    auto *layout = new QVBoxLayout(&laidOut);
    auto *contents = new QWidget(&laidOut);
    contents->setMinimumSize(area.width() / 2, area.height() + 200);
    layout->addWidget(contents);
    auto *ok = new QPushButton(QStringLiteral("OK"), &laidOut);
    layout->addWidget(ok);
    QDialog wide(&main);
    wide.setFixedSize(area.width() + 300, 200);
    auto *help = new QPushButton(QStringLiteral("Hilfe"), &wide);
    help->setGeometry(area.width() + 200, 150, 80, 24);
    const std::pair<QDialog *, QWidget *> cases[] = {{&laidOut, ok}, {&wide, help}};
    for (int round = 0; round < 2; ++round) {
        for (const auto &[dialog, control] : cases) {
            dialog->show();
            QApplication::processEvents();
            EXPECT_TRUE(area.contains(dialog->frameGeometry()))
                << "round " << round << ": " << dialog->width() << " x " << dialog->height();
            auto *box = dialog->findChild<QScrollArea *>();
            ASSERT_NE(box, nullptr) << "round " << round;
            box->ensureWidgetVisible(control);
            QApplication::processEvents();
            const QRect shown(control->mapTo(dialog, QPoint(0, 0)), control->size());
            EXPECT_TRUE(dialog->rect().contains(shown)) << "round " << round << ": " << shown.x() << ", " << shown.y();
            EXPECT_TRUE(control->isVisibleTo(dialog));
            dialog->hide();
        }
    }
}

TEST(FormPlacementFirstStart, AMainFormWithoutStoredPlacementFillsMostOfTheScreen)
{
    const struct
    {
        const char *What;
        QRect Available;
        QSize Minimum;
        QSize Size;
    } cases[] = {
        {"a common screen", QRect(0, 0, 1600, 1000), QSize(994, 570), QSize(1440, 900)},
        {"a screen with a panel at the top", QRect(0, 32, 1920, 1048), QSize(760, 570), QSize(1728, 943)},
        {"a second screen to the left", QRect(-1280, 0, 1280, 1024), QSize(760, 570), QSize(1152, 921)},
        {"a small screen keeps the minimum width", QRect(0, 0, 1024, 768), QSize(994, 570), QSize(994, 691)},
        {"a screen smaller than the minimum", QRect(0, 0, 800, 600), QSize(994, 570), QSize(994, 570)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FirstStartSize(c.Available, c.Minimum), c.Size) << c.What;
}

ZV_DIALOG_TEST_MAIN()
