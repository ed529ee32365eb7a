// The main window with its property panel open, and every dialog, at a font 1.25 and 1.5 times
// the default on screens of 1600 x 1000 and 1920 x 1080 (and 1.25 times on a laptop's 1366 x 768):
// every control can be reached (it lies inside its window and the screen, or a scroll box
// scrolls to it), no window is larger than the screen, and the card view keeps room for the card
// with rulers whose labels stand apart. The main window also at the least size it allows, with
// its property panel open on every group: its columns stand side by side, none over another, and
// its status line shows whole. Small screens are looked at again under a window manager, whose
// title bars and frames take their share of the screen.
//
// The larger font is set as users set it, through QT_FONT_DPI, which Qt reads once as it starts:
// every scale runs in a process of its own, this program started again with the scale and the
// screen in its environment. The runs under a window manager need an X server of that screen's
// size with a window manager on it, named by ZV_WM_DISPLAY_<width>x<height> (the test command
// starts them); without it they are skipped.

#include "CZN_Main.h"
#include "LayoutCheck.h"
#include "MainWindowTestFixture.h"
#include "ProgramWindows.h"

#include "CZN_DruckExportFrm.h"
#include "CZN_VisiBlattInfos.h"
#include "ColorDlg.h"
#include "EditState.h"
#include "EigenschaftenFra.h"
#include "FuellungDlg.h"
#include "Fuellungen.h"
#include "LayoutWindow.h"
#include "ScreenshotSupport.h"
#include "SpeedButtons.h"
#include "Zentral.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include <algorithm>
#include <iostream>

namespace {

// The screen a child process of this program runs on: ZV_FONT_SCALE_SCREEN as "1600x1000".
QSize ChildScreen()
{
    const QStringList parts = qEnvironmentVariable("ZV_FONT_SCALE_SCREEN").split(u'x');
    if (parts.size() != 2)
        return {1600, 1000};
    return {parts[0].toInt(), parts[1].toInt()};
}

bool InChild()
{
    return !qEnvironmentVariableIsEmpty("ZV_FONT_SCALE_SCREEN");
}

bool UnderWindowManager()
{
    return qgetenv("QT_QPA_PLATFORM") == "xcb";
}

// Waits until the window system placed Window at Size; under a window manager until its frame
// is there too.
void AwaitPlaced(QWidget *Window, QSize Size)
{
    for (int i = 0; i < 200; ++i) {
        const QWindow *handle = Window->windowHandle();
        const bool framed = !UnderWindowManager() || (handle && !handle->frameMargins().isNull());
        if (Window->isVisible() && Window->size() == Size && framed)
            break;
        QTest::qWait(10);
    }
    QTest::qWait(30);
}

const auto *const Environment =
    ::testing::AddGlobalTestEnvironment(new NewcomerEnvironment("font-scale-test", ChildScreen()));

// What a user operates.
bool IsControl(const QWidget *W)
{
    return qobject_cast<const QAbstractButton *>(W) || qobject_cast<const QAbstractSpinBox *>(W) ||
           qobject_cast<const QComboBox *>(W) || qobject_cast<const QLineEdit *>(W) ||
           qobject_cast<const QAbstractSlider *>(W) || qobject_cast<const QTabBar *>(W) ||
           qobject_cast<const QAbstractItemView *>(W) || qobject_cast<const TCustomSpeedBtn *>(W);
}

// The part of W a user can bring into sight, in screen coordinates: W cut by every parent and the
// screen, except where a scroll box scrolls its page to it.
QRect ReachablePart(const QWidget *W, const QRect &Screen)
{
    QRect r = W->rect().translated(W->pos());
    for (const QWidget *child = W, *parent = W->parentWidget(); parent && !child->isWindow();
         child = parent, parent = parent->parentWidget()) {
        if (layoutcheck::IsScrolledPage(child)) {
            const auto *area = static_cast<const QAbstractScrollArea *>(parent->parentWidget());
            // Scrolled to it, the page shows it whole or, when it is larger, from its start.
            if (area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                r.moveLeft(std::clamp(r.left(), 0, std::max(0, parent->width() - r.width())));
            if (area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
                r.moveTop(std::clamp(r.top(), 0, std::max(0, parent->height() - r.height())));
        }
        r &= parent->rect();
        if (r.isEmpty())
            return {};
        if (!parent->isWindow())
            r.translate(parent->pos());
    }
    return QRect(W->window()->mapToGlobal(r.topLeft()), r.size()) & Screen;
}

// The controls of Window that a user cannot reach: whole, or for a larger one at least a
// square of 12 pixels (a list or an input field cut at its end is still usable); and the
// window itself when it is larger than the screen.
QStringList Unreachable(QWidget *Window, const QString &Name)
{
    const QRect screen = Window->screen()->availableGeometry();
    QStringList out;
    // Larger than the screen; one placed a little past its edge shows in the controls cut there.
    const QRect frame = Window->frameGeometry();
    if (frame.width() > screen.width() || frame.height() > screen.height())
        out << QStringLiteral("%1 is larger than the screen: %2 in %3")
                   .arg(Name, layoutcheck::Rect(frame), layoutcheck::Rect(screen));
    for (QWidget *w : Window->findChildren<QWidget *>()) {
        if (!IsControl(w) || !layoutcheck::Shown(w) || w->window() != Window)
            continue;
        const QRect part = ReachablePart(w, screen);
        const int needW = std::min(w->width(), 12), needH = std::min(w->height(), 12);
        if (part.width() < needW || part.height() < needH)
            out << QStringLiteral("%1: %2 %3 shows %4")
                       .arg(Name, layoutcheck::PathOf(w), layoutcheck::Rect(w->geometry()),
                            layoutcheck::Rect(part));
    }
    return out;
}

// The main window's columns side by side, none painted over another or past the window, and the
// card view at least CardViewLeastWidth wide.
QStringList ColumnsApart(TFrmMain &Window, const QString &Name)
{
    QStringList out;
    QWidget *row = Window.centralWidget();
    std::vector<layoutcheck::TFinding> found;
    const std::set<QWidget *> parents{row};
    layoutcheck::CheckControls(row, found, &parents);
    for (const layoutcheck::TFinding &f : found)
        out << QStringLiteral("%1: %2 %3 %4: %5").arg(Name, f.Rule, f.Widget, f.Other, f.Detail);
    for (QWidget *column : layoutcheck::ShownChildren(row))
        if (!row->rect().contains(column->geometry()))
            out << QStringLiteral("%1: %2 %3 reaches past the window's %4")
                       .arg(Name, layoutcheck::PathOf(column), layoutcheck::Rect(column->geometry()),
                            layoutcheck::Rect(row->rect()));
    if (const QWidget *view = Window.findChild<QWidget *>(QStringLiteral("PnLayout"));
        view->width() < TFrmMain::CardViewLeastWidth)
        out << QStringLiteral("%1: the card view is %2 pixels wide").arg(Name).arg(view->width());
    return out;
}

// The status line below the left column shows its whole text: in sight and with the lines the
// text needs.
QStringList StatusLineWhole(TFrmMain &Window, const QString &Name)
{
    auto *status = Window.findChild<QWidget *>(QStringLiteral("PnStatus"));
    const QRect seen = status->visibleRegion().boundingRect();
    const int needs = StatusTextHeight(status->font(), status->width(), StatusText());
    if (seen == status->rect() && status->height() >= needs && !StatusText().isEmpty())
        return {};
    return {QStringLiteral("%1: the status line \"%2\" shows %3 of %4, needs %5 pixels")
                .arg(Name, StatusText(), layoutcheck::Rect(seen), layoutcheck::Rect(status->rect()))
                .arg(needs)};
}

// Looks at the window on every page, as a user switches through them.
QStringList UnreachableOnEveryPage(QWidget *Window, const QString &Name)
{
    QStringList out;
    int shown = 0;
    layoutcheck::ForEachPage(Window, true, [&](QWidget *) {
        out << Unreachable(Window, shown++ ? QStringLiteral("%1 (Seite %2)").arg(Name).arg(shown - 1) : Name);
    });
    out.removeDuplicates();
    return out;
}

// One scale on one screen; run only as a child of the cases below.
class FontScaleAtOneScale : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!InChild())
            GTEST_SKIP() << "runs in a child process with its font scale";
        // The window opens as on a first start: no stored placement, its own size.
        ResetEditState();
        Window = OpenMainWindow();
        ASSERT_TRUE(Window->StartStagesDone());
        const QSize opening = Window->size();
        Window->show();
        AwaitPlaced(Window.get(), opening);
        // In device pixels, which a scaled font's screen counts to within one.
        const QScreen *screen = Window->screen();
        const QSizeF device = QSizeF(screen->geometry().size()) * screen->devicePixelRatio();
        ASSERT_NEAR(device.width(), ChildScreen().width(), 1.0) << "the screen this run is for";
        ASSERT_NEAR(device.height(), ChildScreen().height(), 1.0) << "the screen this run is for";
    }
    void TearDown() override
    {
        if (Window)
            CloseMainWindow(Window);
    }

    static std::function<void(QWidget *)> Collect(QStringList &Out)
    {
        return [&Out](QWidget *Modal) {
            QTest::qWait(20);
            const QString name = QString::fromLatin1(Modal->metaObject()->className());
            Screenshot(Modal, QStringLiteral("fontscale-%1.png").arg(name));
            Out << UnreachableOnEveryPage(Modal, name);
        };
    }

    std::unique_ptr<TFrmMain> Window;
};

TEST_F(FontScaleAtOneScale, TheMainWindowWithItsPropertyPanelOpen)
{
    QStringList out = Unreachable(Window.get(), QStringLiteral("Hauptfenster"));
    FraEigenschaften()->Expand();
    for (TFeldType kind : DialogKinds) {
        ShowInEveryPanelSection(*Window, kind);
        out << Unreachable(Window.get(), QStringLiteral("Hauptfenster mit Eigenschaften %1").arg(int(kind)));
    }
    Screenshot(Window.get(), QStringLiteral("fontscale-main.png"));
    out.removeDuplicates();
    EXPECT_TRUE(out.isEmpty()) << out.join(u'\n').toStdString();

    // The card view keeps room for the card, and its rulers' labels stand apart.
    TLayoutWindow *layout = Window->LayoutWindow();
    ASSERT_NE(layout, nullptr);
    EXPECT_GE(layout->width(), TFrmMain::CardViewLeastWidth);
    const QFontMetrics metrics(layout->font());
    const TLayoutWindow::TRulerSteps across = layout->HorzSteps(), down = layout->VertSteps();
    const double pixelsAcross = across.Label * layout->Preview()->ScaleX() * layout->Zoom() / 100.0;
    const double pixelsDown = down.Label * layout->Preview()->ScaleY() * layout->Zoom() / 100.0;
    // Two labels of two digits with a space between them; a line of text apart.
    EXPECT_GE(pixelsAcross, metrics.horizontalAdvance(QStringLiteral("00 ")))
        << "labels every " << across.Label;
    EXPECT_GE(pixelsDown, metrics.height()) << "labels every " << down.Label;
}

TEST_F(FontScaleAtOneScale, TheStatusLineShowsWholeAtTheOpeningSize)
{
    const QStringList out = StatusLineWhole(*Window, QStringLiteral("Hauptfenster"));
    EXPECT_TRUE(out.isEmpty()) << out.join(u'\n').toStdString();
}

TEST_F(FontScaleAtOneScale, TheMainWindowAtItsLeastSizeWithEveryGroupOfItsPanel)
{
    const QSize least = Window->minimumSize();
    Window->resize(least);
    AwaitPlaced(Window.get(), least);
    ASSERT_EQ(Window->size(), least);
    QStringList out;
    FraEigenschaften()->Expand();
    QTest::qWait(20);
    out << ColumnsApart(*Window, QStringLiteral("Eigenschaften zu"));
    for (TFeldType kind : DialogKinds) {
        ShowInEveryPanelSection(*Window, kind);
        const QString name = QStringLiteral("Eigenschaften %1").arg(int(kind));
        out << Unreachable(Window.get(), name) << ColumnsApart(*Window, name)
            << StatusLineWhole(*Window, name);
    }
    Screenshot(Window.get(), QStringLiteral("fontscale-main-least.png"));
    out.removeDuplicates();
    EXPECT_TRUE(out.isEmpty()) << "at " << least.width() << " x " << least.height() << ":\n"
                               << out.join(u'\n').toStdString();
}

TEST_F(FontScaleAtOneScale, EveryDialog)
{
    QStringList out;
    ModalWatcher watcher(Collect(out));
    OpenEveryFieldDialog(*Window);
    TFillInfo fill(0xFFFFFFFFu, true, frtReadFirst);
    TDlgFuellung::Execute(fill, nullptr);
    TColor colour = 0;
    TDlgColors::Execute(colour, false);
    OpenSheetPrintGridAndGuideDialogs(*Window);
    EXPECT_GE(watcher.Seen, 17);
    // Each shown twice: the second showing keeps to the screen as the first.
    for (const auto &[name, make] : OtherForms(Window.get())) {
        std::unique_ptr<QWidget> form = make();
        for (int round = 0; round < 2; ++round) {
            form->show();
            QTest::qWait(20);
            Screenshot(form.get(), QStringLiteral("fontscale-%1.png").arg(QString::fromLatin1(name)));
            out << UnreachableOnEveryPage(form.get(), QString::fromLatin1(name));
            form->hide();
        }
    }
    out.removeDuplicates();
    EXPECT_TRUE(out.isEmpty()) << out.join(u'\n').toStdString();
}

// What a run looks at.
enum TRunScope {
    rsEverything,
    rsMainWindow,
};

struct TScale
{
    int Dpi;
    QSize Screen;
    bool WindowManager = false;
    TRunScope Scope = rsEverything;
};

QString ScreenName(QSize Screen)
{
    return QStringLiteral("%1x%2").arg(Screen.width()).arg(Screen.height());
}

void PrintTo(const TScale &Scale, std::ostream *Out)
{
    *Out << Scale.Dpi << " dpi on " << Scale.Screen.width() << " x " << Scale.Screen.height()
         << (Scale.WindowManager ? " under a window manager" : "");
}

class FontScale : public ::testing::TestWithParam<TScale>
{
};

TEST_P(FontScale, EveryControlIsReachableAndNoWindowIsLargerThanTheScreen)
{
    if (InChild())
        GTEST_SKIP();
    const TScale scale = GetParam();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (scale.WindowManager) {
        const QString display = qEnvironmentVariable(qPrintable("ZV_WM_DISPLAY_" + ScreenName(scale.Screen)));
        if (display.isEmpty())
            GTEST_SKIP() << "no X server of " << ScreenName(scale.Screen).toStdString()
                         << " with a window manager";
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("DISPLAY"), display);
    } else {
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    }
    env.insert(QStringLiteral("QT_FONT_DPI"), QString::number(scale.Dpi));
    env.insert(QStringLiteral("ZV_FONT_SCALE_SCREEN"), ScreenName(scale.Screen));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    const bool everything = scale.Scope == rsEverything;
    child.start(QCoreApplication::applicationFilePath(),
                {everything ? QStringLiteral("--gtest_filter=FontScaleAtOneScale.*")
                            : QStringLiteral("--gtest_filter=FontScaleAtOneScale.*-*EveryDialog")});
    ASSERT_TRUE(child.waitForFinished(-1));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(everything ? "[  PASSED  ] 4 tests" : "[  PASSED  ] 3 tests"))
        << output.toStdString();
}

std::string ScaleName(const ::testing::TestParamInfo<TScale> &Info)
{
    return QStringLiteral("Dpi%1On%2%3")
        .arg(Info.param.Dpi)
        .arg(ScreenName(Info.param.Screen),
             Info.param.WindowManager ? QStringLiteral("UnderWindowManager") : QString())
        .toStdString();
}

INSTANTIATE_TEST_SUITE_P(ScalesAndScreens, FontScale,
                         ::testing::Values(TScale{120, {1600, 1000}}, TScale{144, {1600, 1000}},
                                           TScale{120, {1920, 1080}}, TScale{144, {1920, 1080}},
                                           // A laptop's screen, where several dialogs need more
                                           // than its height.
                                           TScale{120, {1366, 768}},
                                           // The smallest screens the main window is made for.
                                           TScale{96, {800, 600}, false, rsMainWindow},
                                           TScale{96, {1024, 768}, false, rsMainWindow}),
                         ScaleName);

// Small screens with title bars and frames; the test command runs these apart, each screen on
// an X server of its own.
INSTANTIATE_TEST_SUITE_P(SmallScreens, FontScale,
                         ::testing::Values(TScale{96, {1024, 768}, true}, TScale{120, {1024, 768}, true},
                                           TScale{96, {1366, 768}, true}, TScale{120, {1366, 768}, true}),
                         ScaleName);

} // namespace
