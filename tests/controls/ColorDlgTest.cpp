#include "ColorDlg.h"

#include "../foundation/ui/HelpRecorder.h"
#include "ColorCtrls.h"
#include "ControlColors.h"
#include "ControlTestMain.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "UserColors.h"
#include "ZoomTrackBar.h"
#include "ZovPanel.h"

#include "../support/RealKeyboard.h"

#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>

namespace {

using TAction = std::function<void(TDlgColors *)>;

// Runs Action on the dialog once it is shown modally; a dialog the action left open is cancelled.
void WhileOpen(TAction Action)
{
    QTimer::singleShot(0, [Action] {
        TDlgColors *d = DlgColors();
        if (!d)
            return;
        EXPECT_TRUE(d->isModal());
        Action(d);
        if (DlgColors() && DlgColors()->isVisible())
            DlgColors()->reject();
    });
}

void Press(TImgButton *Button)
{
    Button->click();
}

struct TExecuteCase
{
    const char *Name;
    // Which form: 0 TColor with Transparent, 1 TColor with opacity, 2 ARGB.
    int Form;
    uint32_t Color;
    bool Transparent;
    uint8_t Alpha;
    TAction Action;
    bool Result;
    uint32_t ColorAfter;
    uint8_t AlphaAfter;
};

TEST(ColorDlgTest, ExecuteForms)
{
    const auto cancel = [](TDlgColors *d) { Press(d->CancelButton()); };
    const TExecuteCase cases[] = {
        {"clNone opens black on cell -/A", 0, clNone, false, 255,
         [](TDlgColors *d) {
             EXPECT_EQ(d->AktColor(), 0xFF000000u);
             EXPECT_EQ(d->IdxX(), 0);
             EXPECT_EQ(d->IdxY(), 10);
             EXPECT_EQ(d->PageControl()->currentIndex(), 0);
             EXPECT_EQ(d->ExtraArea()->currentIndex(), 0);
             Press(d->CancelButton());
         },
         false, clNone, 255},
        {"transparent", 0, 0x10FFFFFF, true, 255,
         [](TDlgColors *d) {
             EXPECT_TRUE(d->TransparentBox()->Checked());
             EXPECT_FALSE(d->PageControl()->isTabVisible(1));
             EXPECT_FALSE(d->PageControl()->isTabVisible(2));
             EXPECT_EQ(d->ColorPanel()->Caption(), QStringLiteral("Transparent"));
             Press(d->OKButton());
         },
         true, 0x10FFFFFF, 255},
        {"argb half red", 2, 0x80FF0000, false, 0,
         [](TDlgColors *d) {
             EXPECT_EQ(d->OpacityBar()->Position(), 50);
             EXPECT_EQ(d->IdxX(), 2);
             EXPECT_EQ(d->IdxY(), 0);
             Press(d->NoColorButton());
         },
         true, 0, 0},
        {"no colour on the TColor form", 0, 0x0000FF, false, 255,
         [](TDlgColors *d) { Press(d->NoColorButton()); }, false, 0x0000FF, 255},
        {"no colour on the opacity form", 1, 0x0000FF, false, 77,
         [](TDlgColors *d) { Press(d->NoColorButton()); }, false, 0x0000FF, 77},
        {"unnamed colour opens Erweitert", 0, 0x030201, false, 255,
         [](TDlgColors *d) {
             EXPECT_EQ(d->PageControl()->currentIndex(), 1);
             EXPECT_EQ(d->ColorPanel()->Caption(), QStringLiteral("<Ohne Namen>"));
             Press(d->OKButton());
         },
         true, 0x030201, 255},
        {"opacity 200 kept", 1, 0x00FF00, false, 200, [](TDlgColors *d) { Press(d->OKButton()); }, true,
         0x00FF00, 200},
        {"argb alpha 200 kept", 2, 0xC800FF00, false, 0, [](TDlgColors *d) { Press(d->OKButton()); }, true,
         0xC800FF00, 0},
        {"bar moved to 40", 2, 0xC800FF00, false, 0,
         [](TDlgColors *d) {
             QSlider *s = d->OpacityBar()->TrackBar();
             s->setSliderDown(true);
             s->setSliderPosition(40);
             s->setSliderDown(false);
             Press(d->OKButton());
         },
         true, 0x6600FF00, 0},
        {"cancel", 2, 0xC800FF00, false, 0, cancel, false, 0xC800FF00, 0},
    };
    for (const auto &c : cases) {
        WhileOpen(c.Action);
        uint32_t color = c.Color;
        uint8_t alpha = c.Alpha;
        bool result = false;
        if (c.Form == 0)
            result = TDlgColors::Execute(color, c.Transparent);
        else if (c.Form == 1)
            result = TDlgColors::Execute(color, alpha);
        else
            result = TDlgColors::Execute(color);
        EXPECT_EQ(result, c.Result) << c.Name;
        EXPECT_EQ(color, c.ColorAfter) << c.Name;
        EXPECT_EQ(alpha, c.AlphaAfter) << c.Name;
        EXPECT_EQ(DlgColors(), nullptr) << c.Name;
    }
}

// F1 asks for the help page of the shown page, on the page and elsewhere in the dialog.
TEST(ColorDlgTest, F1AsksForTheShownPagesHelp)
{
    HelpCtxStandard = 17;
    HelpCtxErweitert = 12;
    HelpCtxFarbkreis = 206;
    THelpRecorder help({17, 12, 206});
    WhileOpen([](TDlgColors *d) {
        for (int page : {0, 1, 2}) {
            d->PageControl()->setCurrentIndex(page);
            QTest::keyClick(d->PageControl()->currentWidget(), Qt::Key_F1);
            QTest::keyClick(d->OKButton(), Qt::Key_F1);
        }
        Press(d->CancelButton());
    });
    TColor c = clNone;
    EXPECT_FALSE(TDlgColors::Execute(c, false));
    EXPECT_EQ(help.Shown(), (std::vector<int>{17, 17, 12, 12, 206, 206}));
    HelpCtxStandard = HelpCtxErweitert = HelpCtxFarbkreis = 0;
}

TEST(ColorDlgTest, KeysSelectCells)
{
    WhileOpen([](TDlgColors *d) {
        QTest::keyClick(d, 'c');
        QTest::keyClick(d, '5');
        EXPECT_EQ(GpColorToTColor(d->AktColor()), 0x00FF7Fu);
        QTest::keyClick(d, '-');
        EXPECT_EQ(GpColorToTColor(d->AktColor()), 0x555555u);
        for (int i = 0; i < 5; ++i)
            QTest::keyClick(d, Qt::Key_Left);
        EXPECT_EQ(d->IdxX(), 0);
        for (int i = 0; i < 3; ++i)
            QTest::keyClick(d, Qt::Key_Down);
        EXPECT_EQ(d->IdxY(), 10);
        QTest::keyClick(d, Qt::Key_Up);
        EXPECT_EQ(d->IdxY(), 9);
        EXPECT_EQ(GpColorToTColor(d->AktColor()), StandardColor(0, 9));
        Press(d->CancelButton());
    });
    TColor c = clNone;
    EXPECT_FALSE(TDlgColors::Execute(c, false));
}

// Keys typed on the real keyboard reach the standard grid whichever control has the focus: the
// dialog sees them first. Twice, as the dialog is opened again.
TEST(ColorDlgXcbTest, TypedKeysSelectCellsWhereverTheFocusIs)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "keys pressed on an X server reach only the xcb platform's windows";
    realkeys::TKeyboard keyboard;
    ASSERT_TRUE(keyboard.IsOpen());
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        WhileOpen([&keyboard](TDlgColors *d) {
            d->activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(d));
            d->OKButton()->setFocus();
            QTest::qWait(20);
            keyboard.Click(XK_c);
            keyboard.Click(XK_5);
            QTest::qWait(50);
            EXPECT_EQ(GpColorToTColor(d->AktColor()), 0x00FF7Fu);
            keyboard.Click(XK_minus);
            QTest::qWait(50);
            EXPECT_EQ(GpColorToTColor(d->AktColor()), 0x555555u);
            keyboard.Click(XK_Left);
            keyboard.Click(XK_Up);
            QTest::qWait(50);
            EXPECT_EQ(d->IdxX(), 1);
            EXPECT_EQ(d->IdxY(), 9);
            EXPECT_EQ(QApplication::focusWidget(), d->OKButton()) << "the arrows moved no focus";
            Press(d->CancelButton());
        });
        TColor c = clNone;
        EXPECT_FALSE(TDlgColors::Execute(c, false));
    }
}

TEST(ColorDlgTest, ColorFieldCircleAndNumbers)
{
    WhileOpen([](TDlgColors *d) {
        d->PageControl()->setCurrentIndex(1);
        QTest::mouseClick(d->ColorSpace(), Qt::LeftButton, {}, QPoint(128, 64));
        EXPECT_EQ(d->ColorH(), 181);
        EXPECT_EQ(d->ColorS(), 50);
        EXPECT_EQ(d->ColorV(), 100);
        EXPECT_EQ(d->ColorA(), 200) << "the opacity stays";
        // The marker stands where the pick was: black at (128, 64 - 5).
        const QImage img = d->ColorSpace()->grab().toImage();
        EXPECT_LT(img.pixelColor(128, 64 - 5).lightness(), 60);
        QTest::mouseClick(d->ColorSpace(), Qt::LeftButton, {}, QPoint(0, 200));
        EXPECT_EQ(d->ColorS(), 100);
        EXPECT_EQ(d->ColorV(), 44);

        d->PageControl()->setCurrentIndex(2);
        TColorCircle *circle = d->Circle();
        const TGPPointF c = circle->Center();
        QTest::mouseClick(circle->PaintBox(), Qt::LeftButton, {},
                          QPoint(int(c.X), int(c.Y - circle->InnenRadius() - 7)));
        EXPECT_EQ(d->ColorH(), 90);
        EXPECT_EQ(d->ColorA(), 255) << "the circle gives opaque colours";

        const int typed[3] = {255, 0, 0};
        for (int i = 0; i < 3; ++i) {
            QLineEdit *edit = d->ValueInput(3 + i)->findChild<QLineEdit *>();
            ASSERT_NE(edit, nullptr);
            // Focus as the user gives it by tabbing in and out (the offscreen window is never active).
            QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &in);
            edit->selectAll();
            QTest::keyClicks(edit, QString::number(typed[i]));
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(edit, &out);
        }
        EXPECT_EQ(d->ColorH(), 0);
        EXPECT_EQ(d->ColorS(), 100);
        EXPECT_EQ(d->ColorV(), 100);
        Press(d->CancelButton());
    });
    TColor color = 0x0000FF;
    uint8_t alpha = 200;
    EXPECT_FALSE(TDlgColors::Execute(color, alpha));
}

TEST(ColorDlgTest, TheSliderPicksAtThePressAndMarksItWithATwoRowBar)
{
    WhileOpen([](TDlgColors *d) {
        d->PageControl()->setCurrentIndex(1);
        const struct
        {
            int Y;
            int S, V;
            int BarY;
        } presses[] = {
            // Upper half: S = Round(2Y / 255 x 100); the bar at Round(S / 100 x 255) div 2 + 2.
            {50, 39, 100, 51},
            // Lower half: V = Round((255 - (2Y - 256)) / 255 x 100); the bar at
            // (255 - Round(V / 100 x 255)) div 2 + 130.
            {200, 100, 44, 201},
        };
        const QColor light = QtColor(clBtnHighlight), dark = QtColor(clBtnShadow);
        for (const auto &p : presses) {
            QTest::mousePress(d->Slider(), Qt::LeftButton, {}, QPoint(10, p.Y));
            QTest::mouseRelease(d->Slider(), Qt::LeftButton, {}, QPoint(10, p.Y));
            EXPECT_EQ(d->ColorH(), 0);
            EXPECT_EQ(d->ColorS(), p.S) << "pressed at " << p.Y;
            EXPECT_EQ(d->ColorV(), p.V) << "pressed at " << p.Y;
            // A raised frame around (1, y - 1, 20, y + 1): light above, shadow below and right.
            const QImage img = d->Slider()->grab().toImage();
            const int y = p.BarY;
            EXPECT_EQ(img.pixelColor(1, y - 1), light);
            EXPECT_EQ(img.pixelColor(10, y - 1), light);
            EXPECT_EQ(img.pixelColor(19, y - 1), dark);
            EXPECT_EQ(img.pixelColor(10, y), dark);
            EXPECT_EQ(img.pixelColor(19, y), dark);
            EXPECT_EQ(img.pixelColor(20, y - 1), QColor(Qt::white)) << "the frame ends at column 19";
            EXPECT_NE(img.pixelColor(10, y + 1), dark) << "the strip shows below the bar";
            EXPECT_NE(img.pixelColor(20, y + 1), dark);
        }
        Press(d->CancelButton());
    });
    TColor color = 0x0000FF;
    uint8_t alpha = 200;
    EXPECT_FALSE(TDlgColors::Execute(color, alpha));
}

TEST(ColorDlgTest, NumberRowHints)
{
    struct THintCase
    {
        const char *Label;
        const char *Slider;
        const char *Input;
    };
    const THintCase cases[6] = {
        {"Farbton (Hue)", "Farbton (Hue)", "Farbton (Hue)"},
        {"Sättigung (Saturation)", "Sättigung (Saturation)", "Sättigung (Saturation)"},
        {"Intensität (Value)", "Intensität (Value)", "Intensität (Value)"},
        {"Rotanteil", "Rotanteil", "Rotanteil"},
        {"Grünanteil", "Grünanteil", "Grünanteil"},
        {"Blauanteil", "Blauanteil", "Blaunateil"},
    };
    // Twice: the dialog is reopened as the user opens it again.
    for (int round = 0; round < 2; ++round) {
        WhileOpen([&cases](TDlgColors *d) {
            d->PageControl()->setCurrentIndex(2);
            for (int i = 0; i < 6; ++i) {
                SCOPED_TRACE(cases[i].Input);
                EXPECT_EQ(d->ValueSlider(i)->toolTip(), QString::fromUtf8(cases[i].Slider));
                EXPECT_EQ(d->ValueInput(i)->toolTip(), QString::fromUtf8(cases[i].Input));
                // The row's label sits left of its slider at the same height.
                QWidget *row = d->ValueSlider(i)->parentWidget();
                const QWidget *label = nullptr;
                for (auto *l : row->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
                    if (qAbs(l->y() - (d->ValueSlider(i)->y() + 4)) <= 1)
                        label = l;
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->toolTip(), QString::fromUtf8(cases[i].Label));
            }
            Press(d->CancelButton());
        });
        TColor color = 0x0000FF;
        EXPECT_FALSE(TDlgColors::Execute(color, false));
    }
}

TEST(ColorDlgTest, UserColorList)
{
    UserColors() = DefaultUserColors();
    const auto pick = [](TColor Color) {
        WhileOpen([](TDlgColors *d) { Press(d->OKButton()); });
        TColor c = Color;
        EXPECT_TRUE(TDlgColors::Execute(c, false));
    };
    pick(0x123456);
    EXPECT_EQ(UserColors().front(), 0xFF563412u);
    pick(0x123456);
    EXPECT_EQ(std::count(UserColors().begin(), UserColors().end(), 0xFF563412u), 1);
    const size_t before = UserColors().size();
    WhileOpen([](TDlgColors *d) { Press(d->CancelButton()); });
    TColor c = 0x654321;
    EXPECT_FALSE(TDlgColors::Execute(c, false));
    EXPECT_EQ(UserColors().size(), before);

    // A panel click takes colour and opacity.
    UserColors().insert(UserColors().begin(), 0x40112233);
    WhileOpen([](TDlgColors *d) {
        auto panels = d->UsedColors()->findChildren<TZovPanel *>();
        ASSERT_FALSE(panels.isEmpty());
        QTest::mouseClick(panels.front(), Qt::LeftButton, {}, QPoint(10, 10));
        EXPECT_EQ(d->AktColor(), 0x40112233u);
        EXPECT_EQ(d->ColorA(), 0x40);
        Press(d->CancelButton());
    });
    ARGB a = 0xFF000000;
    EXPECT_FALSE(TDlgColors::Execute(a));
}

TEST(ColorDlgTest, PipettePicksAGridCell)
{
    WhileOpen([](TDlgColors *d) {
        d->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(d));
        d->PageControl()->setCurrentIndex(1);
        Press(d->PipetteButton());
        d->PageControl()->setCurrentIndex(0);
        QCoreApplication::processEvents();
        // Cell A/0 (dark red, 0x000080).
        const QPoint cell = d->CellCenter(0, 0);
        QTest::mouseMove(d->Grid(), cell);
        QMouseEvent move(QEvent::MouseMove, QPointF(cell), d->Grid()->mapToGlobal(QPointF(cell)),
                         Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(d->Grid(), &move);
        QTest::mousePress(d->Grid(), Qt::LeftButton, {}, cell);
        QTest::mouseRelease(d->Grid(), Qt::LeftButton, {}, cell);
        EXPECT_EQ(GpColorToTColor(d->AktColor()), 0x000080u);
        EXPECT_EQ(d->IdxX(), 0);
        EXPECT_EQ(d->IdxY(), 0);
        Press(d->CancelButton());
    });
    TColor c = 0xFFFFFF;
    EXPECT_FALSE(TDlgColors::Execute(c, false));
}

TEST(ColorDlgTest, ColorSpacePicture)
{
    const QImage &img = ColorSpaceBitmap();
    ASSERT_EQ(img.size(), QSize(256, 256));
    const struct
    {
        int X, Y;
        QColor Expected;
    } probes[] = {
        {0, 0, Qt::white},
        {0, 127, QColor(255, 2, 2)},
        {85, 127, QColor(2, 255, 2)},
        {170, 127, QColor(2, 2, 255)},
        {0, 255, QColor(2, 0, 0)},
        {128, 64, QColor(127, 255, 255)},
    };
    for (const auto &p : probes) {
        const QColor c = img.pixelColor(p.X, p.Y);
        EXPECT_NEAR(c.red(), p.Expected.red(), 6) << p.X << "," << p.Y;
        EXPECT_NEAR(c.green(), p.Expected.green(), 6) << p.X << "," << p.Y;
        EXPECT_NEAR(c.blue(), p.Expected.blue(), 6) << p.X << "," << p.Y;
    }
}

} // namespace

ZV_CONTROL_TEST_MAIN()
