#include "EditTextPathFrm.h"

#include "../foundation/ui/HelpRecorder.h"
#include "DataComboBox.h"
#include "EditState.h"
#include "EditorTestSupport.h"
#include "Filer.h"
#include "LayoutView.h"
#include "MyButtonControls.h"
#include "SpeedButtons.h"
#include "Stream.h"
#include "TextInfo.h"
#include "ZovPanel.h"

#include <QTest>

namespace {

QByteArray TextInfoBytes(const TTextInfo &Info)
{
    TMemoryStream stream;
    TWriter writer(stream);
    Info.Write(writer);
    return stream.Bytes();
}

class CountingView : public ILayoutView
{
public:
    int32_t Zoom() const override { return 100; }
    TGPRectF VisibleRect() const override { return {0, 0, 1000, 1000}; }
    void Invalidate() override { ++Invalidated; }
    int Invalidated = 0;
};

class EditTextPathTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        LayoutModified = false;
        Info.SetTextRichtung(trGeschwungen);
        Info.SetTextPfadTyp(tptKurve);
        Info.SetCurvePts({{0, 0.5f}, {0.25f, 0.4f}, {0.5f, 0.5f}, {0.75f, 0.6f}, {1, 0.5f}});
        Window.OnHidden = [this] { ++Hidden; };
        Window.OnUebernommen = [this] { ++Uebernommen; };
    }
    void TearDown() override { LayoutModified = false; }

    TTextInfo Info;
    CountingView View;
    TFrmEditTextPath Window;
    int Hidden = 0;
    int Uebernommen = 0;
};

TEST_F(EditTextPathTest, ShowsTheFiveKindsWithTheCurvesPointCount)
{
    Window.ShowForm(&Info, &View);
    ASSERT_EQ(Window.CBTextPfadTyp->count(), 5);
    const QStringList expected{QStringLiteral("Eine Kurve mit 5 Verlaufspunkten"),
                               QStringLiteral("Einer Bézierkurve mit einem Stützpunkt"),
                               QStringLiteral("Einer Bézierkurve mit zwei Stützpunkten"),
                               QStringLiteral("Zweier Bézierkurven mit je einem Stützpunkt"),
                               QStringLiteral("Zweier Bézierkurven mit je zwei Stützpunkten")};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(Window.CBTextPfadTyp->itemText(i), expected[i]);
    EXPECT_EQ(Window.CBTextPfadTyp->currentIndex(), 0);
    EXPECT_TRUE(Window.CBRotateChars->Checked());
    EXPECT_TRUE(Window.PnAnkerpunkte->Enabled());
    EXPECT_FALSE(Window.AddPointDown());
    EXPECT_FALSE(Window.DelPointDown());
    EXPECT_EQ(Window.windowTitle(), QStringLiteral("Verlauf des geschwungenen Textes bearbeiten:"));
    EXPECT_TRUE(Window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(Window.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // A point added in the layout: the first item counts it.
    Info.PointAdd({40, 50}, TGPRectF{0, 0, 100, 100});
    Window.PointDone(true);
    EXPECT_EQ(Window.CBTextPfadTyp->itemText(0), QStringLiteral("Eine Kurve mit 6 Verlaufspunkten"));
}

TEST_F(EditTextPathTest, ShiftAndCtrlPressAndReleaseThePointButtons)
{
    Window.ShowForm(&Info, &View);
    QApplication::processEvents();
    int cursorUpdates = 0;
    Window.OnUpdateCursor = [&] { ++cursorUpdates; };
    struct TCase
    {
        bool Press;
        Qt::Key Key;
        Qt::KeyboardModifiers Modifiers;
        bool Add, Del;
    } cases[] = {
        {true, Qt::Key_Shift, Qt::ShiftModifier, true, false},
        {false, Qt::Key_Shift, Qt::NoModifier, false, false},
        {true, Qt::Key_Control, Qt::ControlModifier, false, true},
        {true, Qt::Key_Shift, Qt::ShiftModifier, true, false},
        {false, Qt::Key_Shift, Qt::NoModifier, false, false},
        {true, Qt::Key_Control, Qt::ControlModifier, false, true},
        {false, Qt::Key_Control, Qt::NoModifier, false, false},
    };
    int step = 0;
    for (const TCase &c : cases) {
        SCOPED_TRACE(step++);
        if (c.Press)
            QTest::keyPress(&Window, c.Key, c.Modifiers);
        else
            QTest::keyRelease(&Window, c.Key, c.Modifiers);
        EXPECT_EQ(Window.AddPointDown(), c.Add);
        EXPECT_EQ(Window.DelPointDown(), c.Del);
    }
    EXPECT_GE(cursorUpdates, 6);
}

TEST_F(EditTextPathTest, ABezierKindDisablesThePointButtons)
{
    Window.ShowForm(&Info, &View);
    Window.CBTextPfadTyp->setCurrentIndex(1);
    Window.CBTextPfadTyp->OnChange();
    EXPECT_EQ(Info.TextPfadTyp(), tptBezier3);
    EXPECT_FALSE(Window.PnAnkerpunkte->Enabled());
    EXPECT_FALSE(Window.BtnPointAdd->isEnabled());
    EXPECT_FALSE(Window.BtnPointDel->isEnabled());
    EXPECT_GE(View.Invalidated, 1);
    // The keys still press and release them; the fields add and delete only on a free curve.
    QTest::keyPress(&Window, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_TRUE(Window.AddPointDown());
    QTest::keyRelease(&Window, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_FALSE(Window.AddPointDown());
    QTest::keyPress(&Window, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_TRUE(Window.DelPointDown());
    QTest::keyRelease(&Window, Qt::Key_Control, Qt::NoModifier);
    EXPECT_FALSE(Window.DelPointDown());
}

TEST_F(EditTextPathTest, DiscardingRestoresTheRecordByteForByte)
{
    Info.SetRotateChars(false);
    const QByteArray before = TextInfoBytes(Info);
    Window.ShowForm(&Info, &View);
    Info.PointMove({30, 10}, TGPRectF{0, 0, 100, 100}, 1);
    Info.PointAdd({60, 55}, TGPRectF{0, 0, 100, 100});
    Window.CBTextPfadTyp->setCurrentIndex(3);
    Window.CBTextPfadTyp->OnChange();
    Window.CBRotateChars->click();
    ASSERT_NE(TextInfoBytes(Info), before);
    Window.BtnVerwerfen->OnClick();
    EXPECT_EQ(TextInfoBytes(Info), before);
    EXPECT_FALSE(Window.isVisible());
    EXPECT_EQ(Hidden, 1);
    EXPECT_EQ(Uebernommen, 0);
    EXPECT_FALSE(LayoutModified);
}

TEST_F(EditTextPathTest, ACloseFromTheWindowManagerDiscards)
{
    const QByteArray before = TextInfoBytes(Info);
    Window.ShowForm(&Info, &View);
    Window.CBTextPfadTyp->setCurrentIndex(4);
    Window.CBTextPfadTyp->OnChange();
    Window.close();
    EXPECT_EQ(TextInfoBytes(Info), before);
    EXPECT_EQ(Hidden, 1);
    EXPECT_FALSE(Window.Editing());
}

TEST_F(EditTextPathTest, ConfirmingKeepsTheEditAndMarksTheLayout)
{
    Window.ShowForm(&Info, &View);
    Window.CBTextPfadTyp->setCurrentIndex(2);
    Window.CBTextPfadTyp->OnChange();
    Window.BtnUebernehmen->OnClick();
    EXPECT_EQ(Info.TextPfadTyp(), tptBezier4);
    EXPECT_TRUE(LayoutModified);
    EXPECT_EQ(Uebernommen, 1);
    EXPECT_EQ(Hidden, 1);
    EXPECT_FALSE(Window.isVisible());
    // Closing afterwards changes nothing.
    Window.close();
    EXPECT_EQ(Info.TextPfadTyp(), tptBezier4);
    EXPECT_EQ(Hidden, 1);
}

// F1 anywhere in the window asks for the page of its "Hilfe" button.
TEST_F(EditTextPathTest, F1AsksForTheWindowsHelpPage)
{
    THelpRecorder help({121});
    QTest::keyClick(Window.BtnHilfe, Qt::Key_F1);
    QTest::keyClick(&Window, Qt::Key_F1);
    EXPECT_EQ(help.Shown(), (std::vector<int>{121, 121}));
}

} // namespace

ZV_EDITOR_TEST_MAIN()
