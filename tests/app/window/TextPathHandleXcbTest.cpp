// A graphic text's path point under the real mouse on an X server: the pointer shows the point
// cursor over the drawn handle and the plain one just beside it, at 100 % and at 400 %.

#include "CZN_Main.h"
#include "MainWindowTestFixture.h"
#include "RealMouse.h"
#include "ScreenshotSupport.h"

#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "EditState.h"
#include "EditTextPathFrm.h"
#include "FeldGrafikText.h"
#include "Felder.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LayoutWindow.h"
#include "Preview.h"
#include "TextInfo.h"

#include <QAction>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>

namespace {

// Finds the drawn path point by its pixels and checks which cursor the preview shows as the real
// pointer visits places around it. The environment is registered during static initialization; the
// fixture then opens a main window for each test and closes it afterwards. The test puts a curved
// graphic text on the card, makes it current and starts path editing through the command. At each
// zoom it grabs the preview, measures the disc and moves the mouse relative to it, so zooming and
// repainting must be over before the grab.
const auto *const Environment =
    ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment("text-path-handle-xcb-test"));

class TextPathHandleXcbTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        Window = OpenMainWindow();
        ASSERT_TRUE(Window->StartStagesDone());
    }
    void TearDown() override
    {
        // Path editing is still on when the test ends, and is dropped before its window closes.
        if (Window && Window->TextPathWindow()->Editing())
            Window->TextPathWindow()->Verwerfen();
        CloseMainWindow(Window);
        ResetEditState();
        // This flag is no member of the fixture, so the field added here would leave it set for
        // later code.
        LayoutModified = false;
    }
    std::unique_ptr<TFrmMain> Window;
};

// The bounds of the black pixels in the middle third of the picture: the inner point's disc.
QRect InnerDisc(const QImage &Image)
{
    // A null QRect united with a pixel gives that pixel, so the first hit starts the bounds; no
    // hit leaves it empty.
    QRect found;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = Image.width() / 3; x < 2 * Image.width() / 3; ++x) {
            const QRgb c = Image.pixel(x, y);
            // Antialiased rim pixels of 40 or more are left out.
            if (qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40)
                found = found.united(QRect(x, y, 1, 1));
        }
    return found;
}

TEST_F(TextPathHandleXcbTest, APointIsGrabbedOnItsHandleAndNotBeside)
{
    // Skips before the mouse is opened.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the real pointer reaches only the xcb platform's windows";
    realkeys::TMouse mouse;
    ASSERT_TRUE(mouse.IsOpen());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Keeps a 10 px margin: a screen 1000 wide gives a window 980 wide.
    Window->setGeometry(screen.x() + 10, screen.y() + 10, std::min(1200, screen.width() - 20),
                        std::min(900, screen.height() - 20));
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));

    TLayoutBereich *card = GetLayout()->GetBereich(0);
    TCZNFelder *felder = GetFelder();
    auto *text = static_cast<TFeldGrafikText *>(felder->Add(felder->CreateFeld(FeldTypeID(ftGrafikText))));
    text->SetBereich(card);
    text->ChangeWinRect(0.1f * card->Breite(), 0.2f * card->Hoehe(), 0.8f * card->Breite(), 0.6f * card->Hoehe());
    text->SetIstNeu(false);
    text->EndChanging();
    text->TextInfo()->SetTextRichtung(trGeschwungen);
    text->TextInfo()->SetTextPfadTyp(tptKurve);
    // The middle point is the one InnerDisc looks for; the other two lie at the ends.
    text->TextInfo()->SetCurvePts({{0, 0.5f}, {0.5f, 0.2f}, {1, 0.5f}});
    GetLayout()->Vorderseite()->Layers()->AktLayer()->AddFeld(text, nullptr);
    Window->ChangeFeld(text, true, true, false);
    Window->CheckItems();
    Window->Action(QStringLiteral("AcEditTextPath"))->trigger();
    ASSERT_TRUE(TextPathEditing);

    TPreview *preview = Window->LayoutWindow()->Preview();
    for (const int32_t zoom : {100, 400}) {
        SCOPED_TRACE(zoom);
        Window->SetZoom(zoom);
        QTest::qWait(300);
        // The card in view: at 400 % the inner point may lie off the visible part.
        const QImage shot = preview->grab().toImage();
        Screenshot(preview, QStringLiteral("text-path-handle-%1.png").arg(zoom));
        const QRect disc = InnerDisc(shot);
        // Without a disc the probe offsets below would mean nothing.
        ASSERT_FALSE(disc.isEmpty());
        const QPoint c = disc.center();
        // A disc 11 px wide gives half 5 and probes at 0, 4, 8 and 13 px.
        const int half = disc.width() / 2;
        struct TProbe
        {
            int Dx;
            bool Grabbed;
        } probes[] = {{0, true}, {half - 1, true}, {half + 3, false}, {half + 8, false}};
        for (const TProbe &p : probes) {
            // Pixels of the grab serve as widget coordinates, which holds at a device pixel ratio
            // of 1.
            mouse.MoveTo(preview->mapToGlobal(c + QPoint(p.Dx, -half / 2)));
            // The pointer's motion has to arrive as an event before the cursor changes.
            QTest::qWait(150);
            // Qt reports BitmapCursor for a cursor made from a picture, standard cursors have
            // shapes of their own.
            const bool grabbed = preview->cursor().shape() == Qt::BitmapCursor;
            EXPECT_EQ(grabbed, p.Grabbed) << "disc " << disc.width() << " px, " << p.Dx << " px right of its middle";
            std::printf("zoom %d: disc %dx%d px, pointer %d px right of its middle: %s\n", zoom, disc.width(),
                        disc.height(), p.Dx, grabbed ? "point cursor" : "plain cursor");
        }
    }
}

} // namespace
