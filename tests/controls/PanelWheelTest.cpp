#include "PanelWheel.h"

#include "ControlTestMain.h"
#include "ControlsStartup.h"
#include "DataComboBox.h"
#include "FormPlacement.h"
#include "NumInput.h"
#include "ZoomTrackBar.h"
#include "ZovGrids.h"
#include "ZovScrollBox.h"

#include "../support/RealKeyboard.h"
#include "../support/RealMouse.h"
#include "../support/WheelNotch.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <functional>
#include <memory>

namespace {

// One notch towards the user (the content moves up) over the middle of Control.
void Notch(QWidget *Control)
{
    wheelnotch::Notch(Control);
}

// A control the wheel would turn, and the value the wheel changes in it.
struct TWheelControl
{
    const char *Name;
    int Height;
    std::function<QWidget *(QWidget *Parent)> Make;
    std::function<int(QWidget *)> Value;
};

void PrintTo(const TWheelControl &Control, std::ostream *Out)
{
    *Out << Control.Name;
}

TDataComboBox *ChoiceBox(QWidget *Parent)
{
    auto *box = new TDataComboBox(Parent);
    for (int i = 0; i < 5; ++i)
        box->AddValue(QStringLiteral("Wahl %1").arg(i), i);
    box->setCurrentIndex(2);
    return box;
}

const TWheelControl Controls[] = {
    {"drop-down box", 24, [](QWidget *P) -> QWidget * { return ChoiceBox(P); },
     [](QWidget *C) { return static_cast<QComboBox *>(C)->currentIndex(); }},
    {"slider", 24,
     [](QWidget *P) -> QWidget * {
         auto *slider = new QSlider(Qt::Horizontal, P);
         slider->setRange(0, 100);
         slider->setValue(50);
         return slider;
     },
     [](QWidget *C) { return static_cast<QSlider *>(C)->value(); }},
    {"spin box", 24,
     [](QWidget *P) -> QWidget * {
         auto *spin = new QSpinBox(P);
         spin->setRange(0, 100);
         spin->setValue(50);
         return spin;
     },
     [](QWidget *C) { return static_cast<QSpinBox *>(C)->value(); }},
    {"list box", 120,
     [](QWidget *P) -> QWidget * {
         auto *list = new TMyListBox(P);
         for (int i = 0; i < 40; ++i)
             list->addItem(QStringLiteral("Zeile %1").arg(i));
         list->setCurrentRow(3);
         return list;
     },
     [](QWidget *C) { return static_cast<QListWidget *>(C)->verticalScrollBar()->value(); }},
    {"bitmap grid", 120,
     [](QWidget *P) -> QWidget * {
         auto *grid = new TBitmapGrid(P);
         std::vector<int32_t> values(40);
         for (int i = 0; i < 40; ++i)
             values[size_t(i)] = i;
         grid->Fill(values);
         return grid;
     },
     [](QWidget *C) { return static_cast<QTableWidget *>(C)->verticalScrollBar()->value(); }},
};

// A 200-pixel high panel over 900 pixels of content, the control near its top.
struct TPanel
{
    std::unique_ptr<QScrollArea> Box;
    QWidget *Control = nullptr;

    TPanel(const TWheelControl &Kind, std::unique_ptr<QScrollArea> Area) : Box(std::move(Area))
    {
        Box->resize(260, 200);
        auto *content = new QWidget;
        content->resize(240, 900);
        Control = Kind.Make(content);
        Control->setGeometry(10, 20, 200, Kind.Height);
        Box->setWidget(content);
        Box->show();
    }
    int Scrolled() const { return Box->verticalScrollBar()->value(); }
};

class PanelWheel : public ::testing::TestWithParam<TWheelControl>
{
};

// Over a control without the focus the notch scrolls the panel and leaves the value; twice, as a
// user scrolls on. With the focus the control takes the notch.
TEST_P(PanelWheel, AControlWithoutTheFocusLeavesTheNotchToThePanel)
{
    const TWheelControl &kind = GetParam();
    TPanel panel(kind, std::make_unique<TZovScrollBox>());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.Box.get()));
    panel.Box->setFocus();
    const int value = kind.Value(panel.Control);
    Notch(panel.Control);
    EXPECT_EQ(kind.Value(panel.Control), value);
    const int once = panel.Scrolled();
    EXPECT_GT(once, 0);
    Notch(panel.Control);
    EXPECT_EQ(kind.Value(panel.Control), value);
    EXPECT_GT(panel.Scrolled(), once);

    panel.Control->setFocus();
    ASSERT_TRUE(panel.Control->hasFocus());
    const int scrolled = panel.Scrolled();
    Notch(panel.Control);
    EXPECT_NE(kind.Value(panel.Control), value);
    EXPECT_EQ(panel.Scrolled(), scrolled);
}

// A plain scroll area with the guard behaves as the scroll box does.
TEST_P(PanelWheel, APlainScrollAreaWithTheGuardScrollsInsteadOfTheControl)
{
    const TWheelControl &kind = GetParam();
    auto area = std::make_unique<QScrollArea>();
    GuardPanelWheel(area.get());
    TPanel panel(kind, std::move(area));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(panel.Box.get()));
    panel.Box->setFocus();
    const int value = kind.Value(panel.Control);
    Notch(panel.Control);
    EXPECT_EQ(kind.Value(panel.Control), value);
    EXPECT_GT(panel.Scrolled(), 0);
}

// Outside a panel the control keeps the platform's wheel.
TEST_P(PanelWheel, AControlOutsideAPanelKeepsItsWheel)
{
    const TWheelControl &kind = GetParam();
    QWidget window;
    window.resize(260, 200);
    QWidget *control = kind.Make(&window);
    control->setGeometry(10, 20, 200, kind.Height);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int value = kind.Value(control);
    Notch(control);
    EXPECT_NE(kind.Value(control), value);
}

INSTANTIATE_TEST_SUITE_P(Controls, PanelWheel, ::testing::ValuesIn(Controls), [](const auto &Info) {
    std::string name = Info.param.Name;
    for (char &c : name)
        if (c == ' ' || c == '-')
            c = '_';
    return name;
});

// A scroll box inside a scroll box: a notch over a control of the inner one scrolls the inner
// box, not the outer one.
TEST(PanelWheelTest, TheInnerOfTwoBoxesScrollsFirst)
{
    TZovScrollBox outer;
    outer.resize(260, 200);
    auto *content = new QWidget;
    content->resize(240, 900);
    auto *inner = new TZovScrollBox(content);
    inner->setGeometry(10, 10, 220, 120);
    auto *innerContent = new QWidget;
    innerContent->resize(200, 200);
    TDataComboBox *choice = ChoiceBox(innerContent);
    choice->setGeometry(10, 10, 150, 24);
    inner->setWidget(innerContent);
    outer.setWidget(content);
    outer.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&outer));
    outer.setFocus();
    const int room = inner->verticalScrollBar()->maximum();
    ASSERT_GT(room, 0);
    Notch(choice);
    EXPECT_EQ(choice->currentIndex(), 2);
    EXPECT_GT(inner->verticalScrollBar()->value(), 0);
    EXPECT_EQ(outer.verticalScrollBar()->value(), 0);
    Notch(inner->verticalScrollBar());
    EXPECT_EQ(inner->verticalScrollBar()->value(), room);
    EXPECT_EQ(outer.verticalScrollBar()->value(), 0);
}

// The content of Box, 200 pixels high, over 900 pixels.
QWidget *PanelContent(TZovScrollBox &Box)
{
    Box.resize(260, 200);
    auto *content = new QWidget;
    content->resize(240, 900);
    Box.setWidget(content);
    return content;
}

// The zoom bar keeps its wheel inside a panel: a notch moves it by its page, with the focus or
// without, and the panel stays.
TEST(PanelWheelTest, TheZoomBarKeepsItsWheel)
{
    TZovScrollBox box;
    auto *zoom = new TZoomTrackBar(PanelContent(box));
    zoom->setGeometry(10, 20, 200, 41);
    zoom->SetMin(100);
    zoom->SetMax(400);
    zoom->SetPageSize(50);
    zoom->SetPosition(200);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.setFocus();
    Notch(zoom->TrackBar());
    EXPECT_EQ(zoom->Position(), 250);
    EXPECT_EQ(box.verticalScrollBar()->value(), 0);
}

// A number field steps its value by its arrows and keys, never by the wheel: a notch over it
// scrolls its panel, whether it has the focus or not.
TEST(PanelWheelTest, ANumberFieldLeavesEveryNotchToThePanel)
{
    TZovScrollBox box;
    auto *number = new TIntInput(PanelContent(box));
    number->setGeometry(10, 20, 80, 24);
    number->SetMax(100);
    number->SetValue(50);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    for (const bool focused : {false, true}) {
        if (focused)
            number->setFocus();
        else
            box.setFocus();
        const int scrolled = box.verticalScrollBar()->value();
        Notch(number);
        EXPECT_EQ(number->Value(), 50) << (focused ? "focused" : "without the focus");
        EXPECT_GT(box.verticalScrollBar()->value(), scrolled) << (focused ? "focused" : "without the focus");
    }
}

// A dialog larger than its screen scrolls its contents in a box with the panels' wheel rule: a
// notch over its tab strip scrolls the box and leaves the page; at each showing.
TEST(PanelWheelTest, ADialogShrunkToTheScreenScrollsByTheWheelOverItsTabs)
{
    InitControls();
    QWidget main;
    main.setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(50, 50, -50, -50));
    SetMainForm(&main);
    main.show();
    QDialog dialog(&main);
    auto *column = new QVBoxLayout(&dialog);
    auto *pages = new QTabWidget(&dialog);
    for (const char *name : {"Grafiken", "Zuordnung", "Vorschau"}) {
        auto *page = new QWidget;
        page->setMinimumSize(300, QGuiApplication::primaryScreen()->availableGeometry().height() + 300);
        pages->addTab(page, QString::fromLatin1(name));
    }
    column->addWidget(pages);
    for (int round = 0; round < 2; ++round) {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto *scroll = dialog.findChild<QScrollArea *>(QStringLiteral("FormScrollBox"));
        ASSERT_NE(scroll, nullptr);
        EXPECT_TRUE(PanelWheelGuarded(scroll));
        scroll->verticalScrollBar()->setValue(0);
        dialog.setFocus();
        pages->setCurrentIndex(1);
        Notch(pages->tabBar());
        EXPECT_EQ(pages->currentIndex(), 1) << "round " << round;
        EXPECT_GT(scroll->verticalScrollBar()->value(), 0) << "round " << round;
        dialog.hide();
    }
    SetMainForm(nullptr);
    DoneControls();
}

// With the real wheel of the X server: the notch over a drop-down box that was never clicked
// gives it no focus, leaves its choice and scrolls the panel; after a click it takes the wheel.
TEST(PanelWheelXcbTest, TheRealWheelScrollsThePanelUntilTheBoxIsClicked)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the wheel of an X server reaches only the xcb platform's windows";
    realkeys::TMouse mouse;
    ASSERT_TRUE(mouse.IsOpen());
    TPanel panel(Controls[0], std::make_unique<TZovScrollBox>());
    panel.Box->move(100, 100);
    panel.Box->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(panel.Box.get()));
    QTest::qWait(100);
    auto *choice = static_cast<QComboBox *>(panel.Control);
    mouse.MoveTo(choice->mapToGlobal(QPoint(40, choice->height() / 2)));
    QTest::qWait(100);
    mouse.Wheel(-1);
    QTest::qWait(200);
    EXPECT_EQ(choice->currentIndex(), 2);
    EXPECT_FALSE(choice->hasFocus());
    const int once = panel.Scrolled();
    EXPECT_GT(once, 0);

    // The content moved under the pointer; the next notch lands on whatever is there now.
    mouse.Wheel(1);
    QTest::qWait(200);
    EXPECT_EQ(choice->currentIndex(), 2);
    EXPECT_FALSE(choice->hasFocus());
    EXPECT_LT(panel.Scrolled(), once);

    panel.Box->verticalScrollBar()->setValue(0);
    QTest::qWait(50);
    const QPoint onChoice = choice->mapToGlobal(QPoint(40, choice->height() / 2));
    mouse.Click(onChoice);
    QTest::qWait(200);
    // The click opened the list; Escape closes it and keeps the focus on the box.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTest::qWait(100);
    ASSERT_TRUE(choice->hasFocus());
    mouse.MoveTo(onChoice);
    mouse.Wheel(-1);
    QTest::qWait(200);
    EXPECT_EQ(choice->currentIndex(), 3);
    EXPECT_EQ(panel.Scrolled(), 0);
}

} // namespace

ZV_CONTROL_TEST_MAIN()
