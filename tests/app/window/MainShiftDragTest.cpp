// Drags with Shift held in the running main window: each drag and each size change is one undo
// step, whichever of mouse button and Shift goes up first, and guide lines that run across or
// along the card catch the dragged field with Shift held as they do without it.

#include "CZN_Main.h"
#include "MainWindowTestFixture.h"
#include "ScreenshotSupport.h"

#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "EditServices.h"
#include "EditState.h"
#include "FelderBasis.h"
#include "Hilfslinien.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LayoutWindow.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTest>

#include <array>
#include <cmath>
#include <memory>

namespace {

const auto *const Environment =
    ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment("main-shift-drag-test"));

// The window with its own edit helper and undo history; grid catch and raster off.
class MainShiftDrag : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        FWindow = OpenMainWindow();
        ASSERT_TRUE(FWindow->StartStagesDone());
        FWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
        ASSERT_NE(AktGitter, nullptr);
        ASSERT_NE(AktEditSeite, nullptr);
        AktGitter->SetEinfangen(false);
        AktGitter->SetEinrasten(false);
    }
    void TearDown() override
    {
        CloseMainWindow(FWindow);
        ResetEditState();
    }

    void Press(int32_t X, int32_t Y, Qt::KeyboardModifiers M = {})
    {
        FWindow->LWPreviewLayoutMouseDown(Qt::LeftButton, M, X, Y);
    }
    void Move(int32_t X, int32_t Y, Qt::KeyboardModifiers M = {}) { FWindow->LWPreviewLayoutMouseMove(M, X, Y); }
    void Release(int32_t X, int32_t Y, Qt::KeyboardModifiers M = {})
    {
        FWindow->LWPreviewLayoutMouseUp(Qt::LeftButton, M, X, Y);
    }
    void Click(int32_t X, int32_t Y)
    {
        Press(X, Y);
        Release(X, Y);
    }
    // A key going down or up at the widget with the focus, as the keyboard sends it.
    void SendKey(QEvent::Type Type, int Key, Qt::KeyboardModifiers M)
    {
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : FWindow.get();
        QKeyEvent event(Type, Key, M);
        QApplication::sendEvent(target, &event);
    }
    // Shift or Ctrl held over Times strokes of the arrow key.
    void ArrowRun(Qt::Key Modifier, int Arrow, int Times)
    {
        const Qt::KeyboardModifiers held = Modifier == Qt::Key_Shift ? Qt::ShiftModifier : Qt::ControlModifier;
        SendKey(QEvent::KeyPress, Modifier, held);
        for (int i = 0; i < Times; ++i) {
            SendKey(QEvent::KeyPress, Arrow, held);
            SendKey(QEvent::KeyRelease, Arrow, held);
        }
        SendKey(QEvent::KeyRelease, Modifier, Qt::NoModifier);
    }
    // Where a move or size drag grabs the field: 40 units into its middle row, or its right handle.
    QPoint Grip(TFeldBasis *Feld, bool Sizing)
    {
        const TGPRectF r = Feld->WinRect();
        if (!Sizing)
            return {static_cast<int>(std::lround(r.X)) + 40, static_cast<int>(std::lround(r.Y + r.Height / 2))};
        Feld->UpdateMarks(1.0f);
        const TRect &m = Feld->Marks()[mpMiddleRight];
        return {(m.Left + m.Right) / 2, (m.Top + m.Bottom) / 2};
    }
    // The field alone selected, by a click on it, as a user makes it current again.
    void SelectByClick(TFeldBasis *Feld)
    {
        if (AktFeld == Feld && EditHelper().SelCount() == 1)
            return;
        const TGPRectF r = Feld->WinRect();
        Click(static_cast<int32_t>(std::lround(r.X + r.Width / 2)), static_cast<int32_t>(std::lround(r.Y + r.Height / 2)));
    }
    // A drag by By units to the right in steps of 3 units, with or without Shift.
    void DragRight(QPoint From, int32_t By, bool Shift, bool ShiftUpFirst)
    {
        const Qt::KeyboardModifiers m = Shift ? Qt::ShiftModifier : Qt::NoModifier;
        if (Shift)
            SendKey(QEvent::KeyPress, Qt::Key_Shift, m);
        Press(From.x(), From.y(), m);
        for (int32_t x = From.x() + 3; x < From.x() + By; x += 3)
            Move(x, From.y(), m);
        Move(From.x() + By, From.y(), m);
        if (Shift && ShiftUpFirst) {
            SendKey(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
            Move(From.x() + By, From.y());
            Release(From.x() + By, From.y());
            return;
        }
        Release(From.x() + By, From.y(), m);
        if (Shift)
            SendKey(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    }

    std::unique_ptr<TFrmMain> FWindow;
};

// A field's window rectangle, as GoogleTest compares and prints it.
std::array<float, 4> Box(const TFeldBasis *Feld)
{
    const TGPRectF r = Feld->WinRect();
    return {r.X, r.Y, r.Width, r.Height};
}

// What the second change after a Shift drag is.
enum class TSecond { Move, Size, CtrlArrows, ShiftArrows };

const char *Name(TSecond S)
{
    switch (S) {
    case TSecond::Move:
        return "plain drag";
    case TSecond::Size:
        return "plain size drag";
    case TSecond::CtrlArrows:
        return "Ctrl+Right run";
    case TSecond::ShiftArrows:
        return "Shift+Right run";
    }
    return "";
}

} // namespace

// A field dragged or sized with Shift held, the mouse or Shift let go first; then selected again
// and changed a second time without Shift (a drag, a size drag, or a held arrow-key run). Each of
// the two changes is one step: one "Rückgängig" takes back only the second.
TEST_F(MainShiftDrag, AChangeAfterAShiftDragIsAStepOfItsOwn)
{
    int32_t place = 0;
    for (const bool shiftSizes : {false, true})
        for (const bool shiftUpFirst : {false, true})
            for (const TSecond second : {TSecond::Move, TSecond::Size, TSecond::CtrlArrows, TSecond::ShiftArrows}) {
                SCOPED_TRACE(testing::Message() << (shiftSizes ? "Shift size drag" : "Shift drag") << ", "
                                                << (shiftUpFirst ? "Shift" : "mouse") << " up first, then "
                                                << Name(second));
                // Each case its own field, side by side in rows, so no click meets another.
                const float x = 50.0f + 200.0f * static_cast<float>(place % 4);
                const float y = 40.0f + 120.0f * static_cast<float>(place / 4);
                ++place;
                TFeldBasis *feld = AddWindowArea(GetAktLayer(), x, y, 100, 60);
                SelectByClick(feld);
                ASSERT_EQ(AktFeld, feld);
                const int32_t steps = UndoRedo().UndoCount();

                DragRight(Grip(feld, shiftSizes), 30, true, shiftUpFirst);
                const std::array<float, 4> first = Box(feld);
                ASSERT_EQ(first, (std::array<float, 4>{shiftSizes ? x : x + 30, y, shiftSizes ? 130.0f : 100.0f, 60}));
                ASSERT_EQ(UndoRedo().UndoCount(), steps + 1);

                SelectByClick(feld);
                ASSERT_EQ(AktFeld, feld);
                switch (second) {
                case TSecond::Move:
                case TSecond::Size:
                    DragRight(Grip(feld, second == TSecond::Size), 30, false, false);
                    break;
                case TSecond::CtrlArrows:
                    ArrowRun(Qt::Key_Control, Qt::Key_Right, 3);
                    break;
                case TSecond::ShiftArrows:
                    ArrowRun(Qt::Key_Shift, Qt::Key_Right, 3);
                    break;
                }
                EXPECT_NE(Box(feld), first);
                EXPECT_EQ(UndoRedo().UndoCount(), steps + 2);

                FWindow->RunAction(QStringLiteral("AcEditUndo"));
                EXPECT_EQ(Box(feld), first);
                FWindow->RunAction(QStringLiteral("AcEditUndo"));
                EXPECT_EQ(Box(feld), (std::array<float, 4>{x, y, 100, 60}));
            }
}

// Shift held throughout: a run of Shift+Right widens the field, then the mouse sizes it at its
// right handle. The run and the drag are two steps.
TEST_F(MainShiftDrag, AShiftArrowRunAndAShiftSizeDragAreTwoSteps)
{
    TFeldBasis *feld = AddWindowArea(GetAktLayer(), 300, 100, 100, 60);
    SelectByClick(feld);
    ASSERT_EQ(AktFeld, feld);
    const int32_t steps = UndoRedo().UndoCount();
    SendKey(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    for (int i = 0; i < 2; ++i) {
        SendKey(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
        SendKey(QEvent::KeyRelease, Qt::Key_Right, Qt::ShiftModifier);
    }
    ASSERT_EQ(feld->WinRect().Width, 120);
    const QPoint grip = Grip(feld, true);
    Press(grip.x(), grip.y(), Qt::ShiftModifier);
    for (int32_t by = 3; by <= 30; by += 3)
        Move(grip.x() + by, grip.y(), Qt::ShiftModifier);
    Release(grip.x() + 30, grip.y(), Qt::ShiftModifier);
    SendKey(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    ASSERT_EQ(feld->WinRect().Width, 150);
    EXPECT_EQ(UndoRedo().UndoCount(), steps + 2);
    FWindow->RunAction(QStringLiteral("AcEditUndo"));
    EXPECT_EQ(feld->WinRect().Width, 120);
}

// A field the fixture puts somewhere stays there once the window has processed its events and
// laid out its fields again (a zoom step), and a drag from there starts where it shows.
TEST_F(MainShiftDrag, AFieldTheFixturePlacesStaysWhereItWasPut)
{
    TFeldBasis *feld = AddWindowArea(GetAktLayer(), 100, 100, 200, 100);
    PlaceWindowField(feld, 300, 200, 150, 80);
    FWindow->RepaintLayout();
    QTest::qWait(50);
    FWindow->LayoutWindow()->SetZoom(200);
    FWindow->LayoutWindow()->SetZoom(100);
    QTest::qWait(50);
    EXPECT_EQ(Box(feld), (std::array<float, 4>{300, 200, 150, 80}));
    SelectByClick(feld);
    ASSERT_EQ(AktFeld, feld);
    DragRight(Grip(feld, false), 30, false, false);
    EXPECT_EQ(Box(feld), (std::array<float, 4>{330, 200, 150, 80}));
}

// Sized with Shift past its opposite edge, a field ends its change as it does without Shift:
// the same rectangle, turned the right way round, whatever the Shift release does to the
// selection.
TEST_F(MainShiftDrag, AShiftSizeDragPastTheOppositeEdgeEndsLikeAPlainOne)
{
    std::vector<std::array<float, 4>> ends;
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "Shift" : "no Shift");
        TFeldBasis *feld = AddWindowArea(GetAktLayer(), 300, shift ? 300 : 100, 100, 60);
        SelectByClick(feld);
        ASSERT_EQ(AktFeld, feld);
        const QPoint grip = Grip(feld, true);
        const Qt::KeyboardModifiers m = shift ? Qt::ShiftModifier : Qt::NoModifier;
        Press(grip.x(), grip.y(), m);
        for (int32_t by = -10; by >= -150; by -= 10)
            Move(grip.x() + by, grip.y(), m);
        Release(grip.x() - 150, grip.y(), m);
        QTest::qWait(20);
        std::array<float, 4> box = Box(feld);
        box[1] -= shift ? 300 : 100;
        ends.push_back(box);
        EXPECT_GT(box[2], 0);
    }
    EXPECT_EQ(ends[1], ends[0]);
}

// A guide line across the drag, the raster on, catch distance 2 mm (20 units), a field 150 x 100
// dragged through the line and back in steps of 2 or 3 units (0.27 mm, a pixel at 200 %), with
// and without Shift, in both guide-line modes. While the pointer has a point the line catches
// within the catch distance, that point of the field stays on the line; Shift only lets the
// field go past the raster elsewhere. Vertical lines catch the left edge, the middle and the
// right edge, horizontal ones the top, the middle and the bottom; the snap-point mode only the
// snap point (the top left corner).
TEST_F(MainShiftDrag, GuideLinesAcrossTheDragCatchTheFieldAlsoWithShiftHeld)
{
    TFuehrungslinien *linien = AktEditSeite->FLinien();
    AktGitter->SetSichtbar(true);
    AktGitter->SetEinrasten(true);
    linien->SetSichtbar(true);
    linien->SetFangDelta(20);
    const float width = 150, height = 100;
    int32_t place = 0;
    for (const bool vertical : {true, false})
        for (const bool snapPoint : {false, true})
            for (const bool shift : {true, false}) {
                SCOPED_TRACE(testing::Message() << (vertical ? "vertical" : "horizontal") << " line, "
                                                << (snapPoint ? "snap point" : "nine points") << ", "
                                                << (shift ? "Shift" : "no Shift"));
                linien->SetObjRastPunkt(snapPoint);
                TFeldBasis *feld = AddWindowArea(GetAktLayer(), 100, 100, width, height);
                const TGPRectF grid = feld->Bereich()->GetGitterRect();
                // Off the raster, 300 units ahead of the field's leading corner.
                const float line = vertical ? grid.X + 623 : grid.Y + 423;
                // Each case in a row of its own beside the others.
                const float across = 20.0f + (vertical ? 110.0f : 200.0f) * static_cast<float>(place++ % 4);
                PlaceWindowField(feld, vertical ? line - 300 : grid.X + across, vertical ? grid.Y + across : line - 300,
                                 width, height);
                const float shown = vertical ? (AktEditBereich ? AktEditBereich->OffsetX() : 0)
                                             : (AktEditBereich ? AktEditBereich->OffsetY() : 0);
                TFuehrungslinie *linie = vertical
                                             ? linien->CreateNewLine(AktEditSeite->SeitenID(), line + shown, 100, 90)
                                             : linien->CreateNewLine(AktEditSeite->SeitenID(), 100, line + shown, 0);
                ASSERT_NE(linie, nullptr);
                const std::vector<float> points =
                    snapPoint ? std::vector<float>{0}
                              : std::vector<float>{0, (vertical ? width : height) / 2, vertical ? width : height};
                const auto along = [&] { return vertical ? feld->RotBounds().X : feld->RotBounds().Y; };
                for (const int32_t dir : {1, -1}) {
                    SCOPED_TRACE(dir > 0 ? "through the line" : "back");
                    SelectByClick(feld);
                    ASSERT_EQ(AktFeld, feld);
                    const TGPRectF r = feld->WinRect();
                    // Grabbed near its back edge, away from the line, which a press on it would take.
                    const QPoint from = vertical ? QPoint(static_cast<int>(std::lround(r.X)) + 40,
                                                          static_cast<int>(std::lround(r.Y + r.Height / 2)))
                                                 : QPoint(static_cast<int>(std::lround(r.X + r.Width / 2)),
                                                          static_cast<int>(std::lround(r.Y)) + 30);
                    const Qt::KeyboardModifiers m = shift ? Qt::ShiftModifier : Qt::NoModifier;
                    const float start = along();
                    Press(from.x(), from.y(), m);
                    int32_t by = 0;
                    int32_t held = 0;
                    for (int32_t i = 0; std::abs(by) < 420; ++i) {
                        by += dir * (i % 3 == 2 ? 2 : 3);
                        Move(from.x() + (vertical ? by : 0), from.y() + (vertical ? 0 : by), m);
                        if (std::abs(by) <= 5)
                            continue; // not a drag yet
                        const float pointer = start + static_cast<float>(by);
                        const float at = along();
                        bool reach = false;
                        bool far = true;
                        for (const float p : points) {
                            reach = reach || std::abs(pointer + p - line) <= 19.5f;
                            far = far && std::abs(pointer + p - line) > 20.5f;
                        }
                        bool onLine = false;
                        for (const float p : points)
                            onLine = onLine || std::abs(at + p - line) < 0.01f;
                        held += onLine && at != pointer;
                        // Without Shift the raster decides where the field stands off the line, and
                        // may have taken it past the line, which does not pull it back.
                        if (shift && ((reach && !onLine) || (far && at != pointer))) {
                            ADD_FAILURE() << "pointer at " << pointer - line << ", field at " << at - line
                                          << " from the line";
                            break;
                        }
                    }
                    Release(from.x() + (vertical ? by : 0), from.y() + (vertical ? 0 : by), m);
                    // With Shift each point the line catches holds the field over about 40 units
                    // of the way.
                    EXPECT_GE(held, shift ? static_cast<int32_t>(points.size()) * 12 : 1);
                }
                linien->DelLinie(linie);
            }
    linien->SetSichtbar(false);
}

#include "RealMouse.h"

namespace {

// The window wholly on the screen of the X server, active, with its mouse and keyboard.
class MainShiftDragXcbTest : public MainShiftDrag
{
protected:
    void SetUp() override
    {
        MainShiftDrag::SetUp();
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "the mouse and keys of an X server reach only the xcb platform's windows";
        ASSERT_TRUE(Mouse.IsOpen());
        ASSERT_TRUE(Keyboard.IsOpen());
        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        FWindow->setGeometry(screen.x() + 10, screen.y() + 10, std::min(1400, screen.width() - 20),
                             std::min(900, screen.height() - 20));
        FWindow->show();
        FWindow->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
        QTest::qWait(200);
    }
    // The screen point that shows the layout point (X, Y).
    QPoint Global(float X, float Y) const
    {
        TLayoutWindow *lw = FWindow->LayoutWindow();
        return lw->Preview()->mapToGlobal(PixelOf(lw, X, Y));
    }

    realkeys::TMouse Mouse;
    realkeys::TKeyboard Keyboard;
};

} // namespace

// With the mouse and the keyboard of the X server: a field dragged (or sized at its right handle)
// with Shift held, let go of the mouse or of Shift first, clicked again and dragged without
// Shift; one Ctrl+Z takes back the second drag alone, a second one the Shift drag.
TEST_F(MainShiftDragXcbTest, AShiftDragAndAPlainDragAreTwoUndoSteps)
{
    realkeys::TMouse &mouse = Mouse;
    realkeys::TKeyboard &keyboard = Keyboard;
    const auto global = [this](float X, float Y) { return Global(X, Y); };
    // A drag of 12 steps of 4 pixels to the right.
    const auto drag = [&](QPoint From) {
        mouse.MoveTo(From);
        mouse.Button(true);
        for (int i = 1; i <= 12; ++i)
            mouse.MoveTo(From + QPoint(4 * i, 0));
        QTest::qWait(100);
        return From + QPoint(48, 0);
    };
    int32_t place = 0;
    for (const bool sizing : {false, true})
        for (const bool shiftUpFirst : {false, true}) {
            SCOPED_TRACE(testing::Message() << (sizing ? "Shift size drag" : "Shift drag") << ", "
                                            << (shiftUpFirst ? "Shift" : "mouse") << " up first");
            const float y = 60.0f + 110.0f * static_cast<float>(place++);
            TFeldBasis *feld = AddWindowArea(GetAktLayer(), 150, y, 150, 70);
            FWindow->RepaintLayout();
            QTest::qWait(100);
            const auto middle = [&] {
                const TGPRectF r = feld->WinRect();
                return global(r.X + r.Width / 2, r.Y + r.Height / 2);
            };
            const auto grip = [&] {
                const TGPRectF r = feld->WinRect();
                const TRect &m = feld->Marks()[mpMiddleRight];
                return sizing ? global((m.Left + m.Right) / 2.0f, (m.Top + m.Bottom) / 2.0f)
                              : global(r.X + 30, r.Y + r.Height / 2);
            };
            mouse.Click(middle());
            QTest::qWait(200);
            ASSERT_EQ(AktFeld, feld);
            const std::array<float, 4> before = Box(feld);
            const int32_t steps = UndoRedo().UndoCount();

            keyboard.Key(XK_Shift_L, true);
            QTest::qWait(50);
            drag(grip());
            if (shiftUpFirst) {
                keyboard.Key(XK_Shift_L, false);
                QTest::qWait(50);
                mouse.Button(false);
            } else {
                mouse.Button(false);
                QTest::qWait(50);
                keyboard.Key(XK_Shift_L, false);
            }
            QTest::qWait(200);
            const std::array<float, 4> shifted = Box(feld);
            ScreenScreenshot(QStringLiteral("undo-%1-after-shift-drag.png").arg(place));
            ASSERT_NE(shifted, before);
            ASSERT_EQ(UndoRedo().UndoCount(), steps + 1);

            if (AktFeld != feld) {
                mouse.Click(middle());
                // The drag's press must not make a double click of it.
                QTest::qWait(QApplication::doubleClickInterval() + 100);
            }
            ASSERT_EQ(AktFeld, feld);
            drag(grip());
            mouse.Button(false);
            QTest::qWait(200);
            EXPECT_NE(Box(feld), shifted);
            EXPECT_EQ(UndoRedo().UndoCount(), steps + 2);
            ScreenScreenshot(QStringLiteral("undo-%1-after-plain-drag.png").arg(place));

            keyboard.Key(XK_Control_L, true);
            keyboard.Click(XK_z);
            keyboard.Key(XK_Control_L, false);
            QTest::qWait(200);
            EXPECT_EQ(Box(feld), shifted);
            ScreenScreenshot(QStringLiteral("undo-%1-after-one-undo.png").arg(place));
            keyboard.Key(XK_Control_L, true);
            keyboard.Click(XK_z);
            keyboard.Key(XK_Control_L, false);
            QTest::qWait(200);
            EXPECT_EQ(Box(feld), before);
        }
}

// At 200 % with the mouse of the X server, moved a pixel at a time with Shift held and without:
// a vertical guide line at 62.3 mm on the card, the raster on, catch distance 2 mm, nine-point
// mode. The line holds the field's left edge while the pointer has the edge within 2 mm of it on
// either side, with Shift as long as without.
TEST_F(MainShiftDragXcbTest, AVerticalGuideLineCatchesAShiftDragAt200Percent)
{
    realkeys::TMouse &mouse = Mouse;
    realkeys::TKeyboard &keyboard = Keyboard;
    FWindow->SetZoom(200);
    QTest::qWait(200);
    TLayoutWindow *lw = FWindow->LayoutWindow();
    ASSERT_EQ(lw->Zoom(), 200);
    TFuehrungslinien *linien = AktEditSeite->FLinien();
    AktGitter->SetSichtbar(true);
    AktGitter->SetEinrasten(true);
    linien->SetSichtbar(true);
    linien->SetFangDelta(20);
    linien->SetObjRastPunkt(false);
    const TGPRectF card = AktEditBereich->PaintRect();
    const float shown = AktEditBereich->OffsetX();
    TFuehrungslinie *linie = linien->CreateNewLine(AktEditSeite->SeitenID(), 623 + shown, 100, 90);
    ASSERT_NE(linie, nullptr);
    const float line = card.X + 623;
    TFeldBasis *feld = AddWindowArea(GetAktLayer(), card.X + 450, card.Y + 100, 100, 80);
    const auto global = [this](float X, float Y) { return Global(X, Y); };
    std::vector<int32_t> held;
    for (const bool shift : {true, false}) {
        SCOPED_TRACE(shift ? "Shift" : "no Shift");
        PlaceWindowField(feld, card.X + 450, card.Y + 100, 100, 80);
        FWindow->RepaintLayout();
        QTest::qWait(100);
        const QPoint grab = global(card.X + 470, card.Y + 140);
        mouse.Click(grab);
        // The press of the drag comes after the double-click time, so it starts no double click.
        QTest::qWait(QApplication::doubleClickInterval() + 100);
        ASSERT_EQ(AktFeld, feld);
        if (shift)
            keyboard.Key(XK_Shift_L, true);
        mouse.MoveTo(grab);
        mouse.Button(true);
        QTest::qWait(50);
        int32_t onLine = 0;
        for (int px = 1; px <= 200; ++px) {
            mouse.MoveTo(grab + QPoint(px, 0));
            QTest::qWait(5);
            if (std::abs(feld->RotBounds().X - line) < 0.01f && ++onLine == 20)
                ScreenScreenshot(QStringLiteral("shift-drag-guide-line-%1.png").arg(shift ? "shift" : "plain"));
        }
        mouse.Button(false);
        if (shift)
            keyboard.Key(XK_Shift_L, false);
        QTest::qWait(200);
        EXPECT_GT(feld->RotBounds().X, line + 20) << "let go past the catch distance";
        held.push_back(onLine);
    }
    // The 4 mm of the way are 23 pixels here; the raster without Shift may take a pixel more or
    // less of them.
    ASSERT_EQ(held.size(), 2u);
    EXPECT_GE(held[0], 20);
    EXPECT_NEAR(held[0], held[1], 2);
    linien->DelLinie(linie);
    linien->SetSichtbar(false);
}
