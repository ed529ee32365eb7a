// The main window's text-path and text-rectangle modes with their tool windows, on a running
// window: switching on and off, the lock, the point buttons under the keys, a point added by a
// click, confirming and discarding, and the panel keeping a confirmed edit.

#include "CZN_Main.h"
#include "MainWindowTestFixture.h"
#include "RealMouse.h"
#include "ScreenshotSupport.h"

#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "DataComboBox.h"
#include "EditServices.h"
#include "EditState.h"
#include "EditTextPathFrm.h"
#include "EditTextRectFrm.h"
#include "EigenschaftenFra.h"
#include "FeldGrafikText.h"
#include "FeldShape.h"
#include "Felder.h"
#include "Filer.h"
#include "Frame_SchriftEffekte.h"
#include "Frame_TextInfos.h"
#include "GdiPExtPolygons.h"
#include "ImageButtons.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LayoutWindow.h"
#include "MyButtonControls.h"
#include "PaintingStuff.h"
#include "Preview.h"
#include "SchriftInfo.h"
#include "ScrollBar95.h"
#include "SpeedButtons.h"
#include "Stream.h"
#include "TextInfo.h"

#include <QAction>
#include <QLabel>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QWheelEvent>

#include <memory>

namespace {

const auto *const Environment =
    ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment("text-edit-test", QSize(1600, 1000)));

QByteArray TextInfoBytes(const TTextInfo &Info)
{
    TMemoryStream stream;
    TWriter writer(stream);
    Info.Write(writer);
    return stream.Bytes();
}

class MainTextEdit : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        Window = OpenMainWindow();
        ASSERT_TRUE(Window->StartStagesDone());
        LayoutModified = false;
    }
    void TearDown() override
    {
        if (Window && Window->TextPathWindow()->Editing())
            Window->TextPathWindow()->Verwerfen();
        if (Window && Window->TextRectWindow()->Editing())
            Window->TextRectWindow()->Verwerfen();
        CloseMainWindow(Window);
        ResetEditState();
    }

    QAction *Act(const char *Name) const { return Window->Action(QString::fromLatin1(Name)); }

    template <class T> T *AddField(TFeldType Kind, float X, float Y, float W, float H)
    {
        TCZNFelder *felder = GetFelder();
        auto *feld = static_cast<T *>(felder->Add(felder->CreateFeld(FeldTypeID(Kind))));
        feld->SetBereich(GetLayout()->GetBereich(0));
        feld->ChangeWinRect(X, Y, W, H);
        feld->SetIstNeu(false);
        feld->EndChanging();
        GetLayout()->Vorderseite()->Layers()->AktLayer()->AddFeld(feld, nullptr);
        Window->ChangeFeld(feld, true, true, false);
        Window->CheckItems();
        return feld;
    }

    // A text on a straight five-point curve across its middle.
    TFeldText *CurvedText()
    {
        auto *text = AddField<TFeldText>(ftText, 100, 100, 600, 200);
        text->SetText(QStringLiteral("Geschwungen"));
        TTextInfo *info = text->TextInfo();
        info->SetTextRichtung(trGeschwungen);
        info->SetTextPfadTyp(tptKurve);
        info->SetCurvePts({{0, 0.5f}, {0.25f, 0.5f}, {0.5f, 0.5f}, {0.75f, 0.5f}, {1, 0.5f}});
        Window->CheckItems();
        return text;
    }

    std::unique_ptr<TFrmMain> Window;
};

TEST_F(MainTextEdit, ThePathModeLocksTheWindowUntilItsToolWindowCloses)
{
    CurvedText();
    ASSERT_TRUE(Act("AcEditTextPath")->isEnabled());
    EXPECT_FALSE(Act("AcEditTextRect")->isEnabled());
    ASSERT_TRUE(Act("AcEditDelete")->isEnabled());
    Act("AcEditTextPath")->trigger();
    TFrmEditTextPath *tool = Window->TextPathWindow();
    EXPECT_TRUE(tool->isVisible());
    EXPECT_TRUE(Act("AcEditTextPath")->isChecked());
    EXPECT_TRUE(TextPathEditing);
    EXPECT_TRUE(Window->MainLocked());
    EXPECT_FALSE(Act("AcEditDelete")->isEnabled());
    for (QAction *menu : Window->menuBar()->actions())
        EXPECT_FALSE(menu->isEnabled()) << menu->text().toStdString();

    // The keys of either window drive the point buttons.
    QTest::keyPress(Window.get(), Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(tool->AddPointDown());
    QTest::keyRelease(Window.get(), Qt::Key_Shift, Qt::NoModifier);
    EXPECT_FALSE(tool->AddPointDown());
    QTest::keyPress(tool, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(tool->DelPointDown());
    EXPECT_FALSE(tool->AddPointDown());
    QTest::keyRelease(tool, Qt::Key_Control, Qt::NoModifier);
    EXPECT_FALSE(tool->DelPointDown());

    // Alt+F4 on the tool window discards and ends the mode.
    tool->close();
    EXPECT_FALSE(tool->isVisible());
    EXPECT_FALSE(Act("AcEditTextPath")->isChecked());
    EXPECT_FALSE(TextPathEditing);
    EXPECT_FALSE(Window->MainLocked());
    EXPECT_TRUE(Act("AcEditDelete")->isEnabled());
    for (QAction *menu : Window->menuBar()->actions())
        EXPECT_TRUE(menu->isEnabled());
}

TEST_F(MainTextEdit, AClickWithTheAddButtonDownAddsAPointAndTheFirstItemCountsIt)
{
    // The field is never painted here: the hover must find the curve from the field's place alone.
    TFeldText *text = CurvedText();
    Act("AcEditTextPath")->trigger();
    TFrmEditTextPath *tool = Window->TextPathWindow();
    ASSERT_EQ(tool->CBTextPfadTyp->itemText(0), QStringLiteral("Eine Kurve mit 5 Verlaufspunkten"));
    tool->BtnPointAdd->SetDown(true);
    // Zoomed in, so that the click lies well beside the handles of the points around it.
    Window->SetZoom(400);
    const int32_t x = static_cast<int32_t>(text->PosX() + GetLayout()->GetBereich(0)->PaintRect().X) + 220;
    const int32_t y = static_cast<int32_t>(text->PosY() + GetLayout()->GetBereich(0)->PaintRect().Y) + 100;
    Window->LWPreviewLayoutMouseMove(Qt::NoModifier, x, y);
    Window->LWPreviewLayoutMouseDown(Qt::LeftButton, Qt::NoModifier, x, y);
    Window->LWPreviewLayoutMouseUp(Qt::LeftButton, Qt::NoModifier, x, y);
    EXPECT_EQ(text->TextInfo()->CurvePts().size(), 6u);
    EXPECT_EQ(tool->CBTextPfadTyp->itemText(0), QStringLiteral("Eine Kurve mit 6 Verlaufspunkten"));
    EXPECT_FALSE(tool->AddPointDown());
}

TEST_F(MainTextEdit, DiscardingRestoresThePathByteForByte)
{
    TFeldText *text = CurvedText();
    const QByteArray before = TextInfoBytes(*text->TextInfo());
    Act("AcEditTextPath")->trigger();
    TFrmEditTextPath *tool = Window->TextPathWindow();
    text->TextInfo()->PointMove({20, 80}, TGPRectF{0, 0, 100, 100}, 2);
    tool->CBTextPfadTyp->setCurrentIndex(2);
    tool->CBTextPfadTyp->OnChange();
    ASSERT_NE(TextInfoBytes(*text->TextInfo()), before);
    tool->BtnVerwerfen->OnClick();
    EXPECT_EQ(TextInfoBytes(*text->TextInfo()), before);
    EXPECT_FALSE(LayoutModified);
    EXPECT_FALSE(Act("AcEditTextPath")->isChecked());
}

TEST_F(MainTextEdit, AConfirmedPathSurvivesUndoingTheNextPanelChange)
{
    FraEigenschaften()->Expand();
    TFeldText *text = CurvedText();
    const int32_t id = text->ID();
    Act("AcEditTextPath")->trigger();
    TFrmEditTextPath *tool = Window->TextPathWindow();
    tool->CBTextPfadTyp->setCurrentIndex(2);
    tool->CBTextPfadTyp->OnChange();
    tool->BtnUebernehmen->OnClick();
    EXPECT_TRUE(LayoutModified);
    EXPECT_FALSE(Act("AcEditTextPath")->isChecked());
    EXPECT_FALSE(Window->MainLocked());
    EXPECT_FALSE(TextPathEditing);

    auto *effekte = FraEigenschaften()->findChild<TFraSchriftEffekte *>();
    ASSERT_NE(effekte, nullptr);
    ASSERT_EQ(effekte->Info(), text->SchriftInfo());
    effekte->RBSchatten->click();
    EXPECT_EQ(text->SchriftInfo()->TextEffekt(), teSchatten);
    Act("AcEditUndo")->trigger();
    auto *after = dynamic_cast<TFeldText *>(GetFelder()->Find(id));
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->SchriftInfo()->TextEffekt(), teOhne);
    EXPECT_EQ(after->TextInfo()->TextPfadTyp(), tptBezier4);
}

// The panel's text layout turns a plain text into one on a Bézier path and back: "Textpfad
// bearbeiten" follows at once, without another click on the field; twice alike.
TEST_F(MainTextEdit, ThePathKindChosenInThePanelSwitchesTheTextPathCommand)
{
    FraEigenschaften()->Expand();
    auto *text = AddField<TFeldText>(ftText, 100, 100, 600, 200);
    ASSERT_FALSE(Act("AcEditTextPath")->isEnabled());
    auto *infos = FraEigenschaften()->findChild<TFraTextInfos *>();
    ASSERT_NE(infos, nullptr);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        infos->RBRichtGeschwungen->click();
        const int bezier =
            infos->CBTextPfadTyp->findText(QStringLiteral("Einer Bézierkurve mit einem Stützpunkt"));
        ASSERT_GE(bezier, 0);
        infos->CBTextPfadTyp->setCurrentIndex(bezier);
        emit infos->CBTextPfadTyp->activated(bezier);
        QApplication::processEvents();
        ASSERT_EQ(text->TextInfo()->TextPfadTyp(), tptBezier3);
        EXPECT_TRUE(Act("AcEditTextPath")->isEnabled());
        infos->RBRichtNormal->click();
        QApplication::processEvents();
        ASSERT_EQ(text->TextInfo()->TextRichtung(), trNormal);
        EXPECT_FALSE(Act("AcEditTextPath")->isEnabled());
    }
}

// A shape lays its text out in its own text rectangle, well inside the field: a path point is
// found there, so a click with the delete button down removes it.
TEST_F(MainTextEdit, AShapesPathPointIsFoundOnItsTextRectangle)
{
    auto *shape = AddField<TFeldShape>(ftShape, 100, 100, 500, 300);
    TGPExtPolygons *polygons = shape->OFPolygons();
    polygons->SetTextRect(TGPRectF{0.2f, 0.25f, 0.5f, 0.4f});
    polygons->SetStandardTR(false);
    shape->SetText(QStringLiteral("Geschwungen"));
    TTextInfo *info = shape->TextInfo();
    info->SetTextRichtung(trGeschwungen);
    info->SetTextPfadTyp(tptKurve);
    info->SetCurvePts({{0, 0}, {0.5f, 0}, {0.75f, 1}, {1, 0}});
    Window->CheckItems();
    Act("AcEditTextPath")->trigger();
    TFrmEditTextPath *tool = Window->TextPathWindow();
    ASSERT_TRUE(tool->Editing());
    tool->BtnPointDel->SetDown(true);
    // The second point: halfway across the text rectangle at its top, which lies a fifth in and a
    // quarter down the field, less the outline and the 1 mm distance (about 225 and 85 units from
    // the field's corner); on the field's own inner rectangle it would lie near 250 and 10.
    const TGPRectF page = GetLayout()->GetBereich(0)->PaintRect();
    const int32_t x = static_cast<int32_t>(shape->PosX() + page.X) + 225;
    const int32_t y = static_cast<int32_t>(shape->PosY() + page.Y) + 85;
    Window->LWPreviewLayoutMouseMove(Qt::NoModifier, x, y);
    Window->LWPreviewLayoutMouseDown(Qt::LeftButton, Qt::NoModifier, x, y);
    Window->LWPreviewLayoutMouseUp(Qt::LeftButton, Qt::NoModifier, x, y);
    ASSERT_EQ(info->CurvePts().size(), 3u);
    EXPECT_FLOAT_EQ(info->CurvePts()[1].X, 0.75f);
}

TEST_F(MainTextEdit, TheRectangleModeRestoresOrKeepsTheShapesTextRectangle)
{
    auto *shape = AddField<TFeldShape>(ftShape, 100, 100, 500, 300);
    ASSERT_TRUE(Act("AcEditTextRect")->isEnabled());
    TGPExtPolygons *polygons = shape->OFPolygons();
    polygons->SetTextRect(TGPRectF{0.2f, 0.25f, 0.5f, 0.4f});
    polygons->SetStandardTR(false);
    Act("AcEditTextRect")->trigger();
    TFrmEditTextRect *tool = Window->TextRectWindow();
    ASSERT_TRUE(tool->isVisible());
    EXPECT_TRUE(TextRectEditing);
    EXPECT_TRUE(Window->MainLocked());
    EXPECT_FALSE(tool->LbFormName->isVisible());
    polygons->SetTextRect(TGPRectF{0.1f, 0.1f, 0.3f, 0.3f});
    tool->BtnFeldRand->OnClick();
    tool->BtnVerwerfen->OnClick();
    EXPECT_FLOAT_EQ(polygons->TextRect().X, 0.2f);
    EXPECT_FLOAT_EQ(polygons->TextRect().Width, 0.5f);
    EXPECT_FALSE(polygons->StandardTR());
    EXPECT_FALSE(TextRectEditing);
    EXPECT_FALSE(Act("AcEditTextRect")->isChecked());

    Act("AcEditTextRect")->trigger();
    tool->BtnStandard->OnClick();
    tool->BtnUebernehmen->OnClick();
    EXPECT_TRUE(polygons->StandardTR());
    EXPECT_TRUE(LayoutModified);
    EXPECT_FALSE(Window->MainLocked());
}

// While a text rectangle is edited the card shows as a grey picture; scrolling or resizing the
// layout window must show the new view in it, as a picture made anew does.
TEST_F(MainTextEdit, ScrollingAndResizingShowTheNewViewBehindATextRectangle)
{
    Window->setGeometry(0, 0, 900, 700);
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    auto *shape = AddField<TFeldShape>(ftShape, 100, 100, 500, 300);
    AddFilledArea(GetLayout()->GetBereich(0), GetLayout()->Vorderseite()->Layers()->AktLayer(), 150, 150, 300,
                  200, 0xFF2040C0);
    Window->ChangeFeld(shape, true, true, false);
    Window->SetZoom(400);
    Act("AcEditTextRect")->trigger();
    ASSERT_TRUE(TextRectEditing);
    TLayoutWindow *lw = Window->LayoutWindow();
    TPreview *view = lw->Preview();
    const auto shown = [&] { return view->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    const auto madeAnew = [&] {
        ClearEditBGBitmap(Painter.get());
        return shown();
    };
    const auto wheel = [&](int Steps) {
        for (int i = 0; i < Steps; ++i) {
            const QPointF at(lw->width() / 2.0, lw->height() / 2.0);
            QWheelEvent event(at, lw->mapToGlobal(at), {}, {0, -120}, Qt::NoButton, Qt::ControlModifier,
                              Qt::NoScrollPhase, false);
            // Where the page's unhandled wheel ends; a synthetic event does not travel there.
            QApplication::sendEvent(lw, &event);
        }
    };
    shown();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const int32_t before = lw->VertScrollBar()->Position();
        wheel(5);
        EXPECT_NE(lw->VertScrollBar()->Position(), before);
        const QImage scrolled = shown();
        EXPECT_TRUE(scrolled == madeAnew());

        Window->resize(Window->width() + 300, Window->height() + 200);
        QTest::qWait(50);
        const QImage resized = shown();
        EXPECT_TRUE(resized == madeAnew());
    }
}

TEST_F(MainTextEdit, ScreenshotsOfTheToolWindowsOverTheCard)
{
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "no screenshot folder";
    Window->setGeometry(0, 0, 1280, 860);
    Window->show();
    QTest::qWait(200);
    CurvedText();
    Act("AcEditTextPath")->trigger();
    QTest::qWait(300);
    Window->RepaintLayout();
    QTest::qWait(300);
    Screenshot(Window->TextPathWindow(), QStringLiteral("textpfad-fenster.png"));
    Screenshot(Window.get(), QStringLiteral("textpfad-hauptfenster.png"));
    ScreenScreenshot(QStringLiteral("textpfad-ueber-karte.png"));
    Window->TextPathWindow()->Verwerfen();
    AddField<TFeldShape>(ftShape, 800, 150, 500, 300);
    Act("AcEditTextRect")->trigger();
    QTest::qWait(300);
    Window->RepaintLayout();
    QTest::qWait(300);
    Screenshot(Window->TextRectWindow(), QStringLiteral("textrechteck-fenster.png"));
    Screenshot(Window.get(), QStringLiteral("textrechteck-hauptfenster.png"));
    ScreenScreenshot(QStringLiteral("textrechteck-ueber-karte.png"));
    Window->TextRectWindow()->Verwerfen();
    Window->hide();
}

// The text-path and text-rectangle tool windows open at the main window's client point
// (412, 0): below its menu bar, each time they are shown.
TEST_F(MainTextEdit, BothToolWindowsOpenBelowTheMenuBar)
{
    const QMenuBar *menu = Window->menuBar();
    ASSERT_GT(menu->height(), 0);
    const auto expected = [&] { return Window->mapToGlobal(QPoint(412, menu->geometry().bottom() + 1)); };
    CurvedText();
    TFrmEditTextPath *path = Window->TextPathWindow();
    for (int round = 0; round < 2; ++round) {
        Act("AcEditTextPath")->trigger();
        ASSERT_TRUE(path->isVisible()) << round;
        EXPECT_EQ(path->pos(), expected()) << round;
        path->Verwerfen();
    }
    AddField<TFeldShape>(ftShape, 100, 100, 500, 300);
    TFrmEditTextRect *rect = Window->TextRectWindow();
    for (int round = 0; round < 2; ++round) {
        Act("AcEditTextRect")->trigger();
        ASSERT_TRUE(rect->isVisible()) << round;
        EXPECT_EQ(rect->pos(), expected()) << round;
        rect->Verwerfen();
    }
}

class MainTextEditXcbTest : public MainTextEdit
{
};

// The bounds of the black pixels in the middle third of the picture: the inner point's disc.
QRect InnerDisc(const QImage &Image)
{
    QRect found;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = Image.width() / 3; x < 2 * Image.width() / 3; ++x) {
            const QRgb c = Image.pixel(x, y);
            if (qRed(c) < 40 && qGreen(c) < 40 && qBlue(c) < 40)
                found = found.united(QRect(x, y, 1, 1));
        }
    return found;
}

// A graphic text's path point under the real mouse on an X server: the pointer shows the point
// cursor over the drawn handle and the plain one just beside it, at 100 % and at 400 %.
TEST_F(MainTextEditXcbTest, AGraphicTextsPointIsGrabbedOnItsHandleAndNotBeside)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "the real pointer reaches only the xcb platform's windows";
    realkeys::TMouse mouse;
    ASSERT_TRUE(mouse.IsOpen());
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    Window->setGeometry(screen.x() + 10, screen.y() + 10, std::min(1200, screen.width() - 20),
                        std::min(900, screen.height() - 20));
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));

    TLayoutBereich *card = GetLayout()->GetBereich(0);
    auto *text = AddField<TFeldGrafikText>(ftGrafikText, 0.1f * card->Breite(), 0.2f * card->Hoehe(),
                                           0.8f * card->Breite(), 0.6f * card->Hoehe());
    text->TextInfo()->SetTextRichtung(trGeschwungen);
    text->TextInfo()->SetTextPfadTyp(tptKurve);
    text->TextInfo()->SetCurvePts({{0, 0.5f}, {0.5f, 0.2f}, {1, 0.5f}});
    Window->CheckItems();
    Act("AcEditTextPath")->trigger();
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
        ASSERT_FALSE(disc.isEmpty());
        const QPoint c = disc.center();
        const int half = disc.width() / 2;
        struct TProbe
        {
            int Dx;
            bool Grabbed;
        } probes[] = {{0, true}, {half - 1, true}, {half + 3, false}, {half + 8, false}};
        for (const TProbe &p : probes) {
            mouse.MoveTo(preview->mapToGlobal(c + QPoint(p.Dx, -half / 2)));
            QTest::qWait(150);
            const bool grabbed = preview->cursor().shape() == Qt::BitmapCursor;
            EXPECT_EQ(grabbed, p.Grabbed) << "disc " << disc.width() << " px, " << p.Dx << " px right of its middle";
        }
    }
}

} // namespace
