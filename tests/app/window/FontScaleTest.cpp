// The main window with its property panel open, and every dialog, at a font 1.25 and 1.5 times
// the default on screens of 1600 x 1000 and 1920 x 1080 (and 1.25 times on a laptop's 1366 x 768):
// every control can be reached (it lies inside its window and the screen, or a scroll box
// scrolls to it), no window is larger than the screen, and the card view keeps room for the card
// with rulers whose labels stand apart.
//
// The larger font is set as users set it, through QT_FONT_DPI, which Qt reads once as it starts:
// every scale runs in a process of its own, this program started again with the scale and the
// screen in its environment.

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

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QScreen>
#include <QTabBar>
#include <QTest>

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
        Window->show();
        QTest::qWait(50);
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

struct TScale
{
    int Dpi;
    QSize Screen;
};

void PrintTo(const TScale &Scale, std::ostream *Out)
{
    *Out << Scale.Dpi << " dpi on " << Scale.Screen.width() << " x " << Scale.Screen.height();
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
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_FONT_DPI"), QString::number(scale.Dpi));
    env.insert(QStringLiteral("ZV_FONT_SCALE_SCREEN"),
               QStringLiteral("%1x%2").arg(scale.Screen.width()).arg(scale.Screen.height()));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=FontScaleAtOneScale.*")});
    ASSERT_TRUE(child.waitForFinished(-1));
    const QByteArray output = child.readAll();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 2 tests")) << output.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ScalesAndScreens, FontScale,
                         ::testing::Values(TScale{120, {1600, 1000}}, TScale{144, {1600, 1000}},
                                           TScale{120, {1920, 1080}}, TScale{144, {1920, 1080}},
                                           // A laptop's screen, where several dialogs need more
                                           // than its height.
                                           TScale{120, {1366, 768}}),
                         [](const ::testing::TestParamInfo<TScale> &Info) {
                             return QStringLiteral("Dpi%1On%2x%3")
                                 .arg(Info.param.Dpi)
                                 .arg(Info.param.Screen.width())
                                 .arg(Info.param.Screen.height())
                                 .toStdString();
                         });

} // namespace
