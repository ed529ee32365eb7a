// The text-path and text-rectangle tool windows open at the main window's client point
// (412, 0): below its menu bar, each time they are shown.

#include "CZN_Main.h"
#include "MainWindowTestFixture.h"

#include "CZN_FeldText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "EditState.h"
#include "EditTextPathFrm.h"
#include "EditTextRectFrm.h"
#include "FeldShape.h"
#include "Felder.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "TextInfo.h"

#include <QAction>
#include <QMenuBar>

namespace {

// Opens each tool window twice through its command and compares its position with a point computed
// afresh from the main window. AddField supplies the current field that the command works on,
// first a curved text, then a shape. Verwerfen ends the editing after each round, so the second
// round tests a window that has been shown before. The fixture drops any editing a failed
// assertion left open before it closes the main window.
const auto *const Environment =
    ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment("text-tool-placement-test"));

class TextToolPlacement : public ::testing::Test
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
        if (Window && Window->TextPathWindow()->Editing())
            Window->TextPathWindow()->Verwerfen();
        if (Window && Window->TextRectWindow()->Editing())
            Window->TextRectWindow()->Verwerfen();
        CloseMainWindow(Window);
        ResetEditState();
        LayoutModified = false;
    }

    // T must be the class that CreateFeld makes for Kind, as the cast is unchecked. The field is
    // finished and put on the active layer before it becomes current.
    template <class T> T *AddField(TFeldType Kind)
    {
        TCZNFelder *felder = GetFelder();
        auto *feld = static_cast<T *>(felder->Add(felder->CreateFeld(FeldTypeID(Kind))));
        feld->SetBereich(GetLayout()->GetBereich(0));
        feld->ChangeWinRect(100, 100, 500, 200);
        feld->SetIstNeu(false);
        feld->EndChanging();
        GetLayout()->Vorderseite()->Layers()->AktLayer()->AddFeld(feld, nullptr);
        Window->ChangeFeld(feld, true, true, false);
        Window->CheckItems();
        return feld;
    }

    // The client point (412, 0) on the screen: the client area begins below the menu bar.
    QPoint Expected() const
    {
        const QMenuBar *menu = Window->menuBar();
        // A menu bar without height would make the position check prove nothing about lying below
        // it.
        EXPECT_GT(menu->height(), 0);
        // QRect::bottom() is the last row inside: a bar of 22 px at the top has bottom 21, so the
        // client area starts at 22.
        return Window->mapToGlobal(QPoint(412, menu->geometry().bottom() + 1));
    }

    std::unique_ptr<TFrmMain> Window;
};

TEST_F(TextToolPlacement, BothToolWindowsOpenBelowTheMenuBar)
{
    auto *text = AddField<TFeldText>(ftText);
    text->SetText(QStringLiteral("Bogen"));
    text->TextInfo()->SetTextRichtung(trGeschwungen);
    text->TextInfo()->SetTextPfadTyp(tptKurve);
    // AddField ran CheckItems while the text was still straight; the window has to see the curve
    // before the command is triggered.
    Window->CheckItems();
    TFrmEditTextPath *path = Window->TextPathWindow();
    for (int round = 0; round < 2; ++round) {
        Window->Action(QStringLiteral("AcEditTextPath"))->trigger();
        ASSERT_TRUE(path->isVisible()) << round;
        EXPECT_EQ(path->pos(), Expected()) << round;
        path->Verwerfen();
    }

    // The new shape replaces the text as the current field.
    auto *shape = AddField<TFeldShape>(ftShape);
    (void)shape;
    TFrmEditTextRect *rect = Window->TextRectWindow();
    for (int round = 0; round < 2; ++round) {
        Window->Action(QStringLiteral("AcEditTextRect"))->trigger();
        ASSERT_TRUE(rect->isVisible()) << round;
        EXPECT_EQ(rect->pos(), Expected()) << round;
        rect->Verwerfen();
    }
}

} // namespace
