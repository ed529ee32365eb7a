// The grid dialog: the ranges it allows, the values it stores in tenths of a millimetre, and the
// one step that "Übernehmen" records while "Verwerfen" records none.

#include "GitterlinienDlg.h"
#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "EditServices.h"
#include "Hilfslinien.h"
#include "NumInput.h"
#include "ZovPanel.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Checks TDlgGitterlinien against a TGitter that each test builds itself, without a document. Some
// tests only call LoadValues and read the limits of the fields; others call Run with a WhenShown
// function that changes values and closes the dialog. The grid holds tenths of a millimetre and
// the fields hold millimetres, so each expected value differs from the stored one by a factor of
// ten. The fixture's own undo history is installed for the length of a test and shows how many
// steps the dialog has recorded.
class GitterlinienDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The typed "0,5" is read as a number only under a locale with a decimal comma.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        SetUndoRedo(&FUndo);
    }
    void TearDown() override
    {
        FUndo.Clear();
        // Detached before the fixture is destroyed, since the installed pointer leads to its
        // member FUndo.
        SetUndoRedo(nullptr);
    }

    // A grid of 5 mm by 10 mm with a raster of 2 mm.
    static void Prepare(TGitter &G)
    {
        G.SetGitterX(50);
        G.SetGitterY(100);
        // The catch distances of 2 mm and 3 mm stay below half of the spacings, 2.5 mm and 5 mm,
        // so loading need not cut them down.
        G.SetFangDeltaX(20);
        G.SetFangDeltaY(30);
        G.SetRasterX(20);
        G.SetRasterY(20);
    }

    // Types Text into Field as a user does and leaves it.
    static void Type(TFloatInput *Field, const QString &Text)
    {
        QLineEdit *edit = Field->Edit();
        QWidget *window = edit->window();
        window->activateWindow();
        // Without an active window the edit would not get the focus and the keys would be lost.
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, Text);
        // Leaving the field completes the entry; the limits of the other fields are checked only
        // after that.
        QTest::keyClick(edit, Qt::Key_Tab);
    }

    TUndoRedo FUndo{100};
};

} // namespace

TEST_F(GitterlinienDlgTest, CatchDistancesReachHalfOfEachSpacing)
{
    TGitter grid(true);
    Prepare(grid);
    TDlgGitterlinien d;
    d.LoadValues(grid);
    // Half of the 5 mm spacing; for the other axis it is half of 10 mm.
    EXPECT_DOUBLE_EQ(d.FIFangDeltaX->Max(), 2.5);
    EXPECT_DOUBLE_EQ(d.FIFangDeltaY->Max(), 5.0);
    EXPECT_DOUBLE_EQ(d.FIFangDeltaX->Value(), 2.0);
    EXPECT_DOUBLE_EQ(d.FIFangDeltaY->Value(), 3.0);
    // Grid offsets lie one millimetre inside the spacing.
    EXPECT_DOUBLE_EQ(d.FIGVersatzX->Min(), -4.0);
    // 10 mm less 1 mm; on the X axis 5 mm less 1 mm gives 4 mm to either side.
    EXPECT_DOUBLE_EQ(d.FIGVersatzY->Max(), 9.0);
}

TEST_F(GitterlinienDlgTest, RasterOffsetsStayOneStepInsideTheSpacing)
{
    // Spacing in mm, largest offset in mm: never an inverted range, also below 1 mm.
    const std::vector<std::pair<double, double>> cases{
        {0.1, 0.0}, {0.5, 0.4}, {1.0, 0.9}, {2.0, 1.9}, {10.0, 9.9}};
    for (const auto &[spacing, limit] : cases) {
        SCOPED_TRACE(spacing);
        TGitter grid(true);
        // The table is in millimetres, the grid in tenths: 0.5 becomes 5.
        grid.SetRasterX(static_cast<float>(spacing * 10));
        grid.SetRasterY(static_cast<float>(spacing * 10));
        TDlgGitterlinien d;
        d.LoadValues(grid);
        // The limit is the spacing less 0.1 mm: 2.0 gives 1.9, and 0.1 gives 0.0, where both ends
        // meet. The tolerance absorbs the rounding of such differences.
        EXPECT_NEAR(d.FIRVersatzX->Max(), limit, 1e-9);
        EXPECT_NEAR(d.FIRVersatzX->Min(), -limit, 1e-9);
        EXPECT_LE(d.FIRVersatzY->Min(), d.FIRVersatzY->Max());
    }
}

TEST_F(GitterlinienDlgTest, ATypedSpacingMovesTheLimitsOfItsAxis)
{
    TGitter grid(true);
    Prepare(grid);
    TDlgGitterlinien d;
    d.LoadValues(grid);
    // Shown without Run, because Type needs a window that can become active.
    d.show();
    d.activateWindow();
    Type(d.FIGitterX, QStringLiteral("8"));
    EXPECT_DOUBLE_EQ(d.FIGitterX->Value(), 8.0);
    // A spacing of 8 mm allows 8 / 2 = 4 mm for catching and 8 - 1 = 7 mm for the offset.
    EXPECT_DOUBLE_EQ(d.FIFangDeltaX->Max(), 4.0);
    EXPECT_DOUBLE_EQ(d.FIGVersatzX->Max(), 7.0);
    // The other axis keeps its limits.
    EXPECT_DOUBLE_EQ(d.FIFangDeltaY->Max(), 5.0);
    Type(d.FIRasterY, QStringLiteral("0,5"));
    EXPECT_NEAR(d.FIRVersatzY->Max(), 0.4, 1e-9);
}

TEST_F(GitterlinienDlgTest, UebernehmenStoresTenthsOfAMillimetreWithOneStep)
{
    TGitter grid(true);
    Prepare(grid);
    TDlgGitterlinien d;
    WhenShown([&d](QWidget *) {
        // The fields are set in millimetres: 5 is stored as 50, 0.5 as 5 and 0.2 as 2.
        d.FIGitterY->SetValue(5);
        d.FIRasterX->SetValue(0.5);
        d.FIRVersatzX->SetValue(0.2);
        d.CBeinrasten->setChecked(true);
        d.CPEinfangen->SetChecked(true);
        if (const QString dir = qEnvironmentVariable("ZV_SCREENS"); !dir.isEmpty())
            d.grab().save(dir + QStringLiteral("/grid-dialog.png"));
        d.BtnUebernehmen->click();
    });
    ASSERT_TRUE(d.Run(grid, 7));
    EXPECT_EQ(grid.GitterY(), 50.0f);
    // The X spacing was not touched and must come through the dialog's conversion unchanged.
    EXPECT_EQ(grid.GitterX(), 50.0f);
    EXPECT_FLOAT_EQ(grid.RasterX(), 5.0f);
    EXPECT_FLOAT_EQ(grid.RVersatzX(), 2.0f);
    EXPECT_TRUE(grid.Einrasten());
    EXPECT_TRUE(grid.Einfangen());
    // Five changed values together make one step.
    EXPECT_EQ(FUndo.UndoCount(), 1);
    EXPECT_EQ(FUndo.GetUndoAction(), uaGridChanged);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Gitterlinien/Raster verändert"));
}

TEST_F(GitterlinienDlgTest, VerwerfenLeavesTheGridAndRecordsNothing)
{
    TGitter grid(true);
    Prepare(grid);
    // A copy of its own to compare with, as the dialog works on the grid itself.
    auto before = grid.Clone();
    TDlgGitterlinien d;
    WhenShown([&d](QWidget *) {
        d.FIGitterX->SetValue(20);
        d.CBSichtbar->setChecked(false);
        d.BtnVerwerfen->click();
    });
    // The function changed the spacing and the visibility in the dialog; neither may have reached
    // the grid.
    EXPECT_FALSE(d.Run(grid, 7));
    EXPECT_EQ(grid.GitterX(), before->GitterX());
    EXPECT_TRUE(grid.Sichtbar());
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

ZV_DIALOG_TEST_MAIN()
