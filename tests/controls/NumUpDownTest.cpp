/*
 * Tests the number field that joins an edit and a pair of buttons, and the button part on its own.
 * The two parts share one number: the buttons read their position from the edit's text and write
 * the new value back, while the field passes on mouse and key events and lays out both parts.
 * Tests that need keyboard focus show the window and wait until it is active before sending keys.
 */
#include "NumUpDown.h"

#include "ControlTestMain.h"

#include <QTest>

namespace {

TEST(NumUpDownTest, GroupedTextAndButtons)
{
    TNumUpDown field;
    field.SetMax(100000);
    field.SetValue(1234);
    EXPECT_EQ(field.Text(), QStringLiteral("1.234"));
    EXPECT_EQ(field.UpDown()->Position(), 1234) << "read from the grouped text";
    field.SetIncrement(10);
    field.UpDown()->ClickUp();
    EXPECT_EQ(field.Value(), 1244);
    field.show();
    field.NumEdit()->setFocus();
    // This second click happens with the edit focused: 1244 + 10 = 1254, and after the End key the
    // text has no grouping dot, unlike the "1.234" above.
    field.UpDown()->ClickUp();
    QTest::keyClick(field.NumEdit(), Qt::Key_End);
    EXPECT_EQ(field.Text(), QStringLiteral("1254")) << "after the buttons the number is edited plain";
}

TEST(NumUpDownTest, BuddyOnlyOnTheSameParent)
{
    QWidget a, b;
    auto *edit = new TNumEdit(&a);
    auto *upDown = new TMyUpDown(&b);
    // The edit and the buttons have different parents, so the association is refused and the
    // pointer stays null.
    upDown->SetAssociate(edit);
    EXPECT_EQ(upDown->Associate(), nullptr);
}

TEST(NumUpDownTest, WrapAndDirection)
{
    TMyUpDown upDown;
    upDown.SetWrap(true);
    // 100 is the default Max, so the next step up wraps to 0. The handler runs before the change
    // and is told updNone for the wrapping step; the following step from 0 to 1 is an ordinary
    // updUp.
    upDown.SetPosition(100);
    TUpDownDirection direction = updNone;
    upDown.OnChangingEx = [&direction](QObject *, bool &, int32_t, TUpDownDirection D) { direction = D; };
    upDown.ClickUp();
    EXPECT_EQ(upDown.Position(), 0);
    EXPECT_EQ(direction, updNone) << "past Max upwards";
    upDown.ClickUp();
    EXPECT_EQ(direction, updUp);
}

TEST(NumUpDownTest, EmptyTextStays)
{
    TNumUpDown field;
    field.SetValue(5);
    // An empty text has no number for the buttons to follow, so the link is dropped rather than
    // the text being filled with a value. SetValue still writes to the edit afterwards.
    field.SetText(QString());
    EXPECT_TRUE(field.Text().isEmpty());
    EXPECT_EQ(field.UpDown()->Associate(), nullptr) << "the up-down gives up its buddy";
    field.SetValue(7);
    EXPECT_EQ(field.Text(), QStringLiteral("7"));
}

TEST(NumUpDownTest, BorderStyleFramesEditAndButtons)
{
    TNumUpDown field;
    field.resize(62, 22);
    field.show();
    EXPECT_EQ(field.BorderStyle(), TBorderStyle::bsSingle);
    // One pixel of frame on each side leaves 60x20 of the 62x22 field. QRect::right() is left +
    // width - 1, so the buttons end at 60 with the frame and at 61 without it.
    EXPECT_EQ(field.NumEdit()->geometry(), QRect(1, 1, 60 - field.UpDown()->width(), 20))
        << "inside the frame the control draws";
    EXPECT_EQ(field.UpDown()->geometry().right(), 60);
    field.SetBorderStyle(TBorderStyle::bsNone);
    EXPECT_EQ(field.NumEdit()->geometry(), QRect(0, 0, 62 - field.UpDown()->width(), 22));
    EXPECT_EQ(field.UpDown()->geometry().right(), 61);

    QImage framed(field.size(), QImage::Format_RGB32), plain(field.size(), QImage::Format_RGB32);
    // The style is still bsNone here, so the plain picture has to be taken before the frame is
    // switched back on.
    field.render(&plain);
    field.SetBorderStyle(TBorderStyle::bsSingle);
    field.render(&framed);
    EXPECT_NE(framed.pixel(0, 11), plain.pixel(0, 11)) << "a frame line on the left edge";
}

TEST(NumUpDownTest, MouseOfThePartsReachesTheField)
{
    QWidget window;
    auto *field = new TNumUpDown(&window);
    field->setGeometry(10, 10, 62, 22);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QList<QPoint> downs;
    field->OnMouseDown = [&](QObject *, Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
        downs << QPoint(X, Y);
    };
    QTest::mousePress(field->NumEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(field->NumEdit(), Qt::LeftButton, {}, QPoint(5, 5));
    TSpinBtn *button = field->UpDown()->BtnUp();
    QTest::mousePress(button, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(2, 2));
    // Presses are sent in each part's own coordinates, and the field must report them in its own,
    // hence mapTo.
    EXPECT_EQ(downs, QList<QPoint>(
                         {field->NumEdit()->mapTo(field, QPoint(5, 5)), button->mapTo(field, QPoint(2, 2))}));
    EXPECT_EQ(field->Value(), 1) << "the button still did its own work";
}

TEST(NumUpDownTest, KeysAndReturn)
{
    QWidget window;
    auto *field = new TNumUpDown(&window);
    field->setGeometry(10, 10, 80, 22);
    field->SetMin(1);
    field->SetMax(99);
    field->SetAutoRange(true);
    field->SetAcceptReturn(true);
    // Escape later returns to this value set by the program, after PageUp has jumped to Max 99.
    field->SetValue(5);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    field->SetFocus();
    QList<int> downs, ups;
    QString pressed;
    field->OnKeyDown = [&](int &Key, Qt::KeyboardModifiers) { downs << Key; };
    field->OnKeyUp = [&](int &Key, Qt::KeyboardModifiers) { ups << Key; };
    field->OnKeyPress = [&](QChar &Key) { pressed += Key; };
    QTest::keyClick(field->NumEdit(), Qt::Key_PageUp);
    EXPECT_EQ(field->Value(), 99);
    QTest::keyClick(field->NumEdit(), Qt::Key_Escape);
    EXPECT_EQ(field->Value(), 5);
    EXPECT_EQ(downs, QList<int>({Qt::Key_PageUp})) << "Escape is the field's own";
    // Selecting first makes the typed 0 replace the 5 instead of joining it. 0 lies below Min 1,
    // so the check run by Return, with AutoRange on, puts in the bound 1.
    field->SelectAll();
    QTest::keyClicks(field->NumEdit(), QStringLiteral("0"));
    EXPECT_EQ(pressed, QStringLiteral("0"));
    QTest::keyClick(field->NumEdit(), Qt::Key_Return);
    EXPECT_TRUE(ups.contains(Qt::Key_Return));
    EXPECT_EQ(field->Text(), QStringLiteral("1")) << "Return runs the leaving check";
}

TEST(NumUpDownTest, ButtonsHiddenAndNoEditing)
{
    TNumUpDown field;
    field.resize(62, 22);
    field.show();
    field.SetShowButtons(false);
    EXPECT_FALSE(field.UpDown()->isVisible());
    EXPECT_EQ(field.NumEdit()->width(), 60) << "the edit spans the field inside the border";
    field.SetShowButtons(true);
    EXPECT_EQ(field.NumEdit()->width(), 60 - field.UpDown()->width());
    field.SetNoEditing(true);
    EXPECT_TRUE(field.NumEdit()->isReadOnly());
    // Setting and clearing read-only must not reopen the edit, because NoEditing holds it
    // read-only by itself. The buttons are enabled again.
    field.SetReadOnly(true);
    field.SetReadOnly(false);
    EXPECT_TRUE(field.NumEdit()->isReadOnly()) << "still no editing";
    EXPECT_TRUE(field.UpDown()->isEnabled()) << "the buttons still work";
    int changes = 0;
    // Attached only now, so that nothing done during the setup is counted.
    field.OnChange = [&changes] { ++changes; };
    bool asked = false;
    // The bool reference is left as it came, which lets the step go ahead and OnChange fire.
    field.OnChangingEx = [&asked](QObject *, bool &, int32_t, TUpDownDirection) { asked = true; };
    field.UpDown()->ClickUp();
    EXPECT_TRUE(asked);
    EXPECT_EQ(changes, 1) << "one change per click";
}

} // namespace

ZV_CONTROL_TEST_MAIN()
