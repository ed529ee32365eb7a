/*
 * Checks the popup window that edits a TPatternFill: its size and place, the changes it makes to
 * the colour list, and how it lets go of its box and fill. A typical test creates a THost and a
 * fill, hands both to ShowAt, works the controls of the window's frame and reads the outcome from
 * its own fill, which the window changes directly. FrmPatternFill() gives the same window to all
 * tests, so a binding or a replaced colour dialog would carry over; the fixture's TearDown clears
 * both.
 */
#include "PatternFillFrm.h"

#include "ColorListGrid.h"
#include "ColorStuff.h"
#include "ColourBlendSupport.h"
#include "EditorDialogs.h"
#include "EditorTestSupport.h"
#include "ExpandBox.h"
#include "Frame_PatternFill.h"
#include "MyButtonControls.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "PatternFills.h"
#include "PatternFlower.h"

#include <QCursor>
#include <QDialog>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

constexpr ARGB Orchid = 0xFFDA70D6, Rose = 0xFFFFE4E1, Gold = 0xFFFFD700, Navy = 0xFF000080;

// A new fill may bring colours of its own, so the list is emptied before the given ones are added
// in order. An empty argument therefore gives a fill with no colours at all.
std::unique_ptr<TPatternFill> ColourList(std::vector<ARGB> Colors)
{
    auto fill = std::make_unique<TPatternFill>();
    while (fill->ColorCount() > 0)
        fill->DeleteColor(0);
    for (ARGB c : Colors)
        fill->AddColor(c);
    fill->SetFillType(pftMultiColor);
    return fill;
}

// A window that holds the box, placed so the box lies at Left on the primary screen.
struct THost
{
    explicit THost(int Left)
    {
        Window.setGeometry(Left, 100, 200, 60);
        Box = new TExpandBox(&Window);
        // The box starts 25 pixels right of the window's left edge: with Left 20 it spans x 45 to
        // 195.
        Box->setGeometry(25, 10, 150, 24);
        Window.show();
        QCursor::setPos(0, 0);
    }
    QWidget Window;
    TExpandBox *Box;
};

class PatternFillFrmTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        FrmPatternFill()->Unbind();
        SetColorAlphaDialog(nullptr);
    }
    TFrmPatternFill *Window() { return FrmPatternFill(); }
    TFraPatternFill *Frame() { return Window()->Frame(); }
};

TEST_F(PatternFillFrmTest, ClientHeightsFollowTheOfferedRows)
{
    struct TCase
    {
        bool MultiColor, RandomColors;
        const char *ExtColorText;
        int Height;
        bool RandomRow;
    };
    // Multi-colour alone gives 288. The random row adds 56 (344), the extra colour row 36 (324),
    // and both together 92 (380). Without multi-colour the other two options have no effect and
    // the height stays at 148.
    const TCase cases[] = {
        {false, true, "", 148, false}, {false, false, "Farbe", 148, false}, {true, false, "", 288, false},
        {true, true, "", 344, true},   {true, false, "Rand:", 324, false},  {true, true, "Rand:", 380, true},
    };
    THost host(20);
    auto fill = ColourList({Orchid, Rose});
    for (const TCase &c : cases) {
        Window()->ShowAt(host.Box, fill.get(), nullptr, c.MultiColor, c.RandomColors,
                         QString::fromUtf8(c.ExtColorText));
        EXPECT_EQ(Window()->height(), c.Height);
        EXPECT_EQ(Frame()->RBMehrfarbig->isVisible(), c.MultiColor);
        EXPECT_EQ(Frame()->RBZufaellig->isVisible(), c.RandomRow);
        // Comparing the first character with 0 tests for an empty caption. The extra colour row
        // needs a caption and multi-colour together.
        EXPECT_EQ(Frame()->PnExtColor->isVisible(), c.MultiColor && *c.ExtColorText != 0);
        Window()->Unbind();
    }
}

TEST_F(PatternFillFrmTest, OpensUnderTheBoxAndEndsAtItsRightEdgeNearTheScreenEdge)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    auto fill = ColourList({Orchid, Rose});
    {
        THost host(screen.x() + 10);
        Window()->ShowAt(host.Box, fill.get(), nullptr, false, false, QString());
        const QPoint boxBottomLeft = host.Box->mapToGlobal(QPoint(0, host.Box->height()));
        EXPECT_EQ(Window()->pos(), boxBottomLeft);
        Window()->Unbind();
    }
    {
        // Only 175 pixels remain between the left edge of the box and the screen edge, too few for
        // the window, so it is aligned with the right edge of the box instead.
        THost host(screen.x() + screen.width() - 200);
        Window()->ShowAt(host.Box, fill.get(), nullptr, false, false, QString());
        const QPoint boxBottomRight = host.Box->mapToGlobal(QPoint(host.Box->width(), host.Box->height()));
        EXPECT_EQ(Window()->x() + Window()->width(), boxBottomRight.x());
        EXPECT_EQ(Window()->y(), boxBottomRight.y());
    }
}

TEST_F(PatternFillFrmTest, InsertedColourBecomesCurrent)
{
    THost host(20);
    auto fill = ColourList({Orchid, Rose, Gold});
    int reports = 0;
    Window()->ShowAt(
        host.Box, fill.get(), [&](QObject *) { ++reports; }, true, true, QString());
    TColorListGrid *grid = Frame()->DGColors;
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->CellRect(2, TColorListGrid::SwatchRow).center());
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(Frame()->CBCurrentColor->GPColor(), Gold);
    // Answers in place of the modal dialog. TColor keeps red in its lowest byte and ARGB keeps
    // blue there, so 0x0000FF with alpha 128 (0x80) arrives in the fill as 0x80FF0000.
    SetColorAlphaDialog([](TColor &Color, uint8_t &Alpha) {
        Color = 0x0000FF;
        Alpha = 128;
        return true;
    });
    // The new colour goes in at the current column, 2, and pushes Gold to 3. The column number
    // stays the same but now stands for the inserted colour.
    Frame()->BtnColorInsert->click();
    ASSERT_EQ(fill->ColorCount(), 4);
    EXPECT_EQ(fill->GetFillColors(2), 0x80FF0000u);
    EXPECT_EQ(fill->GetFillColors(3), Gold);
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(grid->ColCount(), 4);
    EXPECT_EQ(Frame()->CBCurrentColor->GPColor(), 0x80FF0000u);
    // Only the insertion is reported; picking a column beforehand changes nothing in the fill.
    EXPECT_EQ(reports, 1);
}

TEST_F(PatternFillFrmTest, DeleteKeepsAtLeastTwoColours)
{
    THost host(20);
    auto fill = ColourList({Orchid, Rose, Gold});
    Window()->ShowAt(host.Box, fill.get(), nullptr, true, false, QString());
    EXPECT_TRUE(Frame()->BtnColorDelete->isEnabled());
    EXPECT_EQ(Frame()->BtnColorDelete->toolTip(), QStringLiteral("Entfernt die aktuelle Farbe"));
    // The first colour is current after opening, so Orchid goes and Rose moves up to index 0 and
    // becomes current. With two colours left the button switches itself off.
    Frame()->BtnColorDelete->click();
    EXPECT_EQ(fill->ColorCount(), 2);
    EXPECT_EQ(fill->GetFillColors(0), Rose);
    EXPECT_EQ(Frame()->CBCurrentColor->GPColor(), Rose);
    EXPECT_FALSE(Frame()->BtnColorDelete->isEnabled());
}

TEST_F(PatternFillFrmTest, EmptyColourListShowsNoCurrentColourAndInsertAppends)
{
    THost host(20);
    auto fill = ColourList({});
    Window()->ShowAt(host.Box, fill.get(), nullptr, true, false, QString());
    EXPECT_EQ(Frame()->CBCurrentColor->GPColor(), 0u);
    EXPECT_FALSE(Frame()->BtnColorDelete->isEnabled());
    EXPECT_EQ(Frame()->DGColors->Col(), -1);
    SetColorAlphaDialog([](TColor &Color, uint8_t &Alpha) {
        // Green is the middle byte in both colour layouts, so this value reads the same in the
        // fill, with the alpha of 255 in front.
        Color = 0x008000;
        Alpha = 255;
        return true;
    });
    Frame()->BtnColorInsert->click();
    ASSERT_EQ(fill->ColorCount(), 1);
    EXPECT_EQ(fill->GetFillColors(0), 0xFF008000u);
    EXPECT_EQ(Frame()->DGColors->Col(), 0);
    // A single colour is still below the minimum of two, so there is nothing to delete yet.
    EXPECT_FALSE(Frame()->BtnColorDelete->isEnabled());
}

TEST_F(PatternFillFrmTest, DraggingHeaderOneToThreeReordersAndReportsOnce)
{
    THost host(20);
    auto fill = ColourList({Orchid, Rose, Gold, Navy});
    int reports = 0;
    Window()->ShowAt(
        host.Box, fill.get(), [&](QObject *) { ++reports; }, true, false, QString());
    TColorListGrid *grid = Frame()->DGColors;
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {},
                      grid->CellRect(0, TColorListGrid::HeaderRow).center());
    // The grid counts columns from 0, so headers one and three are columns 0 and 2. Orchid moves
    // to index 2, Rose and Gold each shift down by one, and Navy behind the target stays put.
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {},
                        grid->CellRect(2, TColorListGrid::HeaderRow).center());
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(fill->GetFillColors(0), Rose);
    EXPECT_EQ(fill->GetFillColors(1), Gold);
    EXPECT_EQ(fill->GetFillColors(2), Orchid);
    EXPECT_EQ(fill->GetFillColors(3), Navy);
}

// The element fill's blend sits without a frame each time the window opens.
TEST_F(PatternFillFrmTest, ColourBlendShowsNoFrame)
{
    THost host(20);
    auto fill = std::make_unique<TPatternFill>();
    // The second round catches a frame that only comes back when the window is shown again.
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        Window()->ShowAt(host.Box, fill.get(), nullptr, false, false, QString());
        ASSERT_TRUE(Frame()->CBFarbe->isVisible());
        EXPECT_EQ(ExpectColourBlendsUnframed(*Window()), 1);
        Window()->Unbind();
    }
}

TEST_F(PatternFillFrmTest, ActivatingAnotherWindowHidesItAndClosesTheBox)
{
    THost host(20);
    auto fill = ColourList({Orchid, Rose});
    host.Box->OnOpen = [&](QWidget *) {
        Window()->ShowAt(host.Box, fill.get(), nullptr, true, false, QString());
    };
    host.Box->Click();
    ASSERT_TRUE(host.Box->Opened());
    ASSERT_TRUE(Window()->isVisible());
    // Activation arrives asynchronously. The window must really have the focus first, or
    // activating the host would not take it away and nothing would trigger the hiding.
    QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow() == Window()->windowHandle(), 2000);
    host.Window.activateWindow();
    QTRY_VERIFY_WITH_TIMEOUT(!Window()->isVisible(), 2000);
    EXPECT_FALSE(host.Box->Opened());
}

TEST_F(PatternFillFrmTest, ClosingTheFillDialogWhileItShowsUnbindsIt)
{
    TFillInfo fill(0xFFFFFFFFu, true, frtReadFirst);
    TPatternFlower flower;
    fill.SetPattern(&flower);
    // Execute blocks until the dialog closes, so the steps to run inside it are registered
    // beforehand.
    WhenModal<TDlgFuellung>([](TDlgFuellung *d) {
        auto *box = new TExpandBox(d->TSOhneMuster);
        box->setGeometry(10, 10, 150, 24);
        box->show();
        TElementFillBox options;
        // The fill is looked up when it is asked for, and it belongs to the dialog's working
        // pattern, not to the flower declared above.
        options.Fill = [d] {
            return static_cast<TPatternFlower *>(d->WorkingPattern(ptFlower))->CenterFill();
        };
        options.MultiColor = true;
        options.RandomColors = true;
        d->BindElementFillBox(box, options);
        box->Click();
        EXPECT_TRUE(FrmPatternFill()->isVisible());
        EXPECT_NE(FrmPatternFill()->Frame()->PatternFill(), nullptr);
        // Cancels while the popup is still open on a fill that belongs to the dialog. The checks
        // after Execute expect the popup hidden and without fill or control.
        d->BtnCancel->click();
    });
    EXPECT_FALSE(TDlgFuellung::Execute(fill, nullptr));
    EXPECT_FALSE(FrmPatternFill()->isVisible());
    EXPECT_EQ(FrmPatternFill()->Frame()->PatternFill(), nullptr);
    EXPECT_EQ(FrmPatternFill()->Control(), nullptr);
    // A change in the window now touches nothing that is gone.
    FrmPatternFill()->Frame()->RBKeine->click();
    // The dialog object can still be reached after it closes, so the box added by this test would
    // stay on its page for later tests unless it is deleted here.
    qDeleteAll(DlgFuellung()->TSOhneMuster->findChildren<TExpandBox *>());
}

} // namespace

ZV_EDITOR_TEST_MAIN()
