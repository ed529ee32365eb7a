// Hint texts from the pool, hints mirrored in the status line, and the arrow keys that size
// (Shift) or move (Ctrl) the selection.

#include "DMZentral.h"

#include "EditServices.h"
#include "EditState.h"
#include "FakeMainWindowView.h"
#include "Zentral.h"

#include <QApplication>
#include <QKeyEvent>
#include <QStatusTipEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(TextPoolTest, HintsFromThePoolAndLineBreaks)
{
    struct Case
    {
        const char *Hint;
        const char *Shown;
    };
    const Case cases[] = {
        {"#Zurück", "Aktuelles Fenster verlassen\nZurück zum vorherigen Fenster"},
        {"#ZURÜCK", "Aktuelles Fenster verlassen\nZurück zum vorherigen Fenster"},
        {"#Ende", "Programm beenden!"},
        {"#NavKasPraeLast", "Zeigt das Medium mit der höchsten Nummer\ninnerhalb des angezeigten Präfix an."},
        {"#Unbekannt", "<?\?\?>"},
        {"Erste Zeile~zweite Zeile", "Erste Zeile\nzweite Zeile"},
        {"Ohne Umbruch", "Ohne Umbruch"},
        {"", ""},
    };
    for (const Case &c : cases) {
        QString hint = QString::fromUtf8(c.Hint);
        // ShowHint replaces the text in place, so every case starts from a fresh QString.
        TextPool().ShowHint(hint);
        EXPECT_EQ(hint, QString::fromUtf8(c.Shown)) << c.Hint;
    }
    // GetText hands the text back directly; the id is found in lower case here too.
    EXPECT_EQ(TextPool().GetText(QStringLiteral("#btnok")),
              QStringLiteral("Übernimmt die Änderungen/Eingaben"));
}

// Ids that differ only in case are one entry, and the first text wins: after #A with eins, adding
// #a with zwei changes nothing, and both spellings give eins.
TEST(TextPoolTest, FirstTextOfAnIdStays)
{
    // A pool of the test's own, so these entries do not end up in the shared one behind
    // TextPool().
    TTextPool pool;
    pool.AddText(QStringLiteral("#A"), QStringLiteral("eins"));
    pool.AddText(QStringLiteral("#a"), QStringLiteral("zwei"));
    EXPECT_EQ(pool.GetText(QStringLiteral("#A")), QStringLiteral("eins"));
    EXPECT_EQ(pool.GetText(QStringLiteral("#a")), QStringLiteral("eins"));
    EXPECT_EQ(pool.GetText(QStringLiteral("#B")), QStringLiteral("<?\?\?>"));
}

// One key event as the window gets it (QTest would press the modifiers as keys of their own).
void SendKey(QWidget *Widget, QEvent::Type Type, int Key, Qt::KeyboardModifiers Mods)
{
    // sendEvent delivers before it returns and does not take ownership, so the event can live on
    // the stack and the caller can check the result at once.
    QKeyEvent event(Type, Key, Mods);
    QApplication::sendEvent(Widget, &event);
}

// Stands in for the edit helper and writes down what it is asked to do, in order and as text, so
// that a test can compare whole lists. ChangeSize(-1, 0) is noted as Size(-1,0).
class TFakeEditHelper : public TEditHelper
{
public:
    int32_t SelCount() const override { return Selected; }
    void ChangePos(int32_t DirX, int32_t DirY) override
    {
        Calls << QStringLiteral("Pos(%1,%2)").arg(DirX).arg(DirY);
    }
    void ChangeSize(int32_t DirX, int32_t DirY) override
    {
        Calls << QStringLiteral("Size(%1,%2)").arg(DirX).arg(DirY);
    }
    void UpdateStatus() override { Calls << QStringLiteral("UpdateStatus"); }

    // One object counts as selected unless a test says otherwise; with 0 the arrow keys are left
    // to the window.
    int32_t Selected = 1;
    QStringList Calls;
};

// Notes the keys that reach it.
class TKeyWidget : public QWidget
{
public:
    // An entry here means that nobody took the key before the window's own handlers; an empty list
    // means it was swallowed.
    QStringList Keys;

protected:
    void keyPressEvent(QKeyEvent *Event) override { Keys << QStringLiteral("down %1").arg(Event->key()); }
    void keyReleaseEvent(QKeyEvent *Event) override { Keys << QStringLiteral("up %1").arg(Event->key()); }
};

// Links the fakes so that a TDMZentral built on View reacts to events sent to Window. The tests
// build it in their bodies, after SetUp has set the parent, and as a local it is gone before the
// fixture's members are.
class DMZentralTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The undo flags are globals, so every test begins by resetting the edit state instead of
        // inheriting it from the test before.
        ResetEditState();
        SetEditHelper(&Helper);
        View.Parent = &Window;
    }
    // The registered pointer refers to a member of the fixture, so it is taken back before Helper
    // is destroyed.
    void TearDown() override { SetEditHelper(nullptr); }

    TFakeEditHelper Helper;
    TKeyWidget Window;
    TFakeMainWindowView View;
};

// An arrow is taken only with Shift or Ctrl held, something selected and the view active. If one
// of these is lacking, the key must arrive at the window and neither helper nor view may be
// called.
TEST_F(DMZentralTest, ShiftSizesCtrlMovesOnlyWithASelection)
{
    const TDMZentral dm(View);
    struct Case
    {
        int Key;
        Qt::KeyboardModifiers Mods;
        int32_t Selected;
        bool Active;
        const char *Call; // empty: the key reaches the window
    };
    // The first row holds both modifiers down: Shift wins, so the selection is sized and not
    // moved. Left and up count as -1, right and down as 1.
    const Case cases[] = {
        {Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier, 1, true, "Size(-1,0)"},
        {Qt::Key_Right, Qt::ShiftModifier, 2, true, "Size(1,0)"},
        {Qt::Key_Up, Qt::ShiftModifier, 1, true, "Size(0,-1)"},
        {Qt::Key_Down, Qt::ControlModifier, 1, true, "Pos(0,1)"},
        {Qt::Key_Left, Qt::ControlModifier, 1, true, "Pos(-1,0)"},
        {Qt::Key_Left, Qt::NoModifier, 1, true, ""},
        {Qt::Key_A, Qt::ControlModifier, 1, true, ""},
        {Qt::Key_Left, Qt::ControlModifier, 0, true, ""},
        {Qt::Key_Left, Qt::ShiftModifier, 0, true, ""},
        {Qt::Key_Left, Qt::ControlModifier, 1, false, ""},
    };
    for (const Case &c : cases) {
        Helper.Selected = c.Selected;
        Helper.Calls.clear();
        View.Active = c.Active;
        View.Calls.clear();
        Window.Keys.clear();
        SendKey(&Window, QEvent::KeyPress, c.Key, c.Mods);
        const QString call = QString::fromUtf8(c.Call);
        if (call.isEmpty()) {
            EXPECT_TRUE(Helper.Calls.isEmpty()) << c.Key;
            EXPECT_EQ(Window.Keys, QStringList{QStringLiteral("down %1").arg(c.Key)}) << c.Key;
            EXPECT_TRUE(View.Calls.isEmpty()) << c.Key;
        } else {
            EXPECT_EQ(Helper.Calls, QStringList{call}) << c.Call;
            EXPECT_TRUE(Window.Keys.isEmpty()) << c.Call << ": the key is taken";
            // A taken key refreshes the view once, in exactly this order.
            EXPECT_EQ(View.Calls, (QStringList{"ShowFeldInfos", "CheckItems", "SetPreviewUpdate(1)"}))
                << c.Call;
        }
    }
}

TEST_F(DMZentralTest, ReleasingTheModifierEndsTheUndoRun)
{
    TDMZentral dm(View);
    // The fake helper never sets the undo flags, so the test sets them by hand and watches when
    // they are cleared.
    SizeUndoDone = true;
    MoveUndoDone = true;
    SendKey(&Window, QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(dm.KeySizeChange());
    // The arrow let go while Shift is held is swallowed; the run goes on.
    SendKey(&Window, QEvent::KeyRelease, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_TRUE(Window.Keys.isEmpty());
    EXPECT_TRUE(SizeUndoDone);
    // The release of Shift is sent without modifiers, so the end of the run has to be recognised
    // by the key itself.
    SendKey(&Window, QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_FALSE(SizeUndoDone);
    EXPECT_FALSE(dm.KeySizeChange());
    EXPECT_TRUE(MoveUndoDone) << "no move happened";
    // MoveUndoDone was set without any move by key, so letting go of Ctrl must leave it alone.
    // After the real Ctrl+Up below, the same release clears it.
    SendKey(&Window, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    EXPECT_TRUE(MoveUndoDone);

    SendKey(&Window, QEvent::KeyPress, Qt::Key_Up, Qt::ControlModifier);
    EXPECT_TRUE(dm.KeyPosChange());
    SendKey(&Window, QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    EXPECT_FALSE(MoveUndoDone);
    EXPECT_FALSE(dm.KeyPosChange());

    // The selection gone while Shift is held (Shift+click on the field): the run ends all the same.
    SendKey(&Window, QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
    // The earlier release cleared the flag, so it is set again for this run.
    SizeUndoDone = true;
    Helper.Selected = 0;
    SendKey(&Window, QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    EXPECT_FALSE(SizeUndoDone);
    EXPECT_FALSE(dm.KeySizeChange());
}

// The status line has one row, so the line break in the hint, here CR and LF together, becomes a
// single space. An empty hint makes the helper write the status instead, and hints sent to another
// window change nothing.
TEST_F(DMZentralTest, HintsOfTheMainWindowGoToTheStatusLine)
{
    const TDMZentral dm(View);
    QStatusTipEvent tip(QStringLiteral("Öffnet eine Datei\r\nmit Vorschau"));
    QApplication::sendEvent(&Window, &tip);
    EXPECT_EQ(StatusText(), QStringLiteral("Öffnet eine Datei mit Vorschau"));
    // Braces are needed: with parentheses this line would declare a function, not an event.
    QStatusTipEvent empty{QString()};
    QApplication::sendEvent(&Window, &empty);
    EXPECT_EQ(Helper.Calls, QStringList{QStringLiteral("UpdateStatus")}) << "the selection describes itself";
    QWidget other;
    QStatusTipEvent foreign(QStringLiteral("Anderes Fenster"));
    QApplication::sendEvent(&other, &foreign);
    EXPECT_EQ(StatusText(), QStringLiteral("Öffnet eine Datei mit Vorschau"));
}

// Once the module is destroyed at the end of the inner block, Ctrl+Left must reach the window like
// an ordinary key, although a selection exists and the helper is still registered.
TEST_F(DMZentralTest, FreedModuleTakesNoKeys)
{
    {
        const TDMZentral dm(View);
    }
    SendKey(&Window, QEvent::KeyPress, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_TRUE(Helper.Calls.isEmpty());
    EXPECT_EQ(Window.Keys.size(), 1);
}

} // namespace

// Widgets need a QApplication, so the tests bring their own main. The platform must be chosen
// before that object is built.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Also true when the variable is not set at all; a platform given from outside is kept,
    // otherwise the tests run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
