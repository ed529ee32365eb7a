/*
 * Runs the dialog of line fields in modal sessions and checks that a discard leaves the field's
 * bytes alone and that applying records one undo step with the earlier state. Run registers the
 * action and then enters Execute, during which the action works the frames and presses a button.
 * ChangeEverything is the common edit of the discard and the apply test, so both judge the same
 * set of changes.
 */
#include "FeldLinieDlg.h"

#include "ObjFrameTestSupport.h"

#include "DataComboBox.h"
#include "FieldProps.h"
#include "Frame_DlgButtons.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjLinie.h"
#include "LayoutView.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"

#include <QMenu>

namespace {

using objframes::ObjFieldFixture;
using objframes::TypeAndLeave;

// Gives Execute a layout view with fixed zoom and area, so no real window is needed.
class CountingLineView : public ILayoutView
{
public:
    int32_t Zoom() const override { return 100; }
    TGPRectF VisibleRect() const override { return {0, 0, 1000, 1000}; }
    void Invalidate() override { ++Invalidated; }
    int Invalidated = 0;
};

class FeldLinieDlgTest : public ObjFieldFixture
{
protected:
    void TearDown() override
    {
        TDlgFeldLinie::Done();
        ObjFieldFixture::TearDown();
    }

    bool Run(TFeldLinie *Feld, int32_t PageIndex, std::function<void(TDlgFeldLinie *)> Action)
    {
        // Registered first, because Execute returns only when the dialog has closed.
        fieldsession::WhenModal<TDlgFeldLinie>([Action = std::move(Action)](TDlgFeldLinie *d) {
            Action(d);
            // Closes a dialog the action left open, for example after a failing ASSERT, as Execute
            // would otherwise not return.
            if (d->isVisible())
                d->reject();
        });
        return TDlgFeldLinie::Execute(Feld, &View, PageIndex);
    }
    // Every kind of change the line page makes.
    static void ChangeEverything(TDlgFeldLinie *d)
    {
        d->FraObjLinie->RBRahmen->click();
        // These clicks toggle, so the edit relies on a field that starts without a pattern and
        // with a background, as a freshly added one does.
        d->FraObjLinie->CBMuster->click();
        // The rows stand in the order of the pattern enum, so the enum value serves as the row
        // number.
        d->FraObjLinie->CBMusterType->setCurrentRow(mtRaute);
        d->FraObjLinie->CBOhneHintergrund->click();
        // Typed with a decimal comma; the field then holds ten times the number, so "3,5" becomes
        // 35.0.
        TypeAndLeave(d->FraObjLinie->FIDicke, QStringLiteral("3,5"));
    }

    CountingLineView View;
};

TEST_F(FeldLinieDlgTest, PagesCaptionAndHiddenDistanceRow)
{
    TFeldLinie *f = Add<TFeldLinie>(400, 60);
    Run(f, -1, [](TDlgFeldLinie *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Eigenschaften der Linie"));
        ASSERT_EQ(d->PageControl1->count(), 3);
        EXPECT_EQ(d->PageControl1->tabText(0), QStringLiteral("Eigenschaften der Linie"));
        EXPECT_EQ(d->PageControl1->tabText(1), QStringLiteral("Lage + Größe des Objektes"));
        EXPECT_EQ(d->PageControl1->tabText(2), QStringLiteral("Einrastpunkt"));
        EXPECT_TRUE(d->FraLageGroesse->PnAbstand->isHidden());
        EXPECT_EQ(d->FraLageGroesse->Feld(), d->OrgFeld());
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
    QMenu menu;
    menu.addAction(QStringLiteral("Zuletzt ausgewählte &Eigenschaft"));
    TDlgFeldLinie::FillPageMenu(&menu);
    // One entry of the caller plus three pages, so the last page is at action 3.
    ASSERT_EQ(menu.actions().size(), 4);
    EXPECT_EQ(menu.actions()[3]->text(), QStringLiteral("Einrastpunkt"));
}

TEST_F(FeldLinieDlgTest, DiscardLeavesTheFieldByteIdentical)
{
    TFeldLinie *f = Add<TFeldLinie>(400, 60);
    const QByteArray before = FieldRecordBytes(*f);
    EXPECT_FALSE(Run(f, 0, [f](TDlgFeldLinie *d) {
        ChangeEverything(d);
        // The edit acts on the field while the dialog is still open, so the byte comparison after
        // the discard tests a real restore.
        EXPECT_EQ(f->LinienType(), ltRahmen);
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    EXPECT_EQ(FieldRecordBytes(*f), before);
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(FeldLinieDlgTest, ApplyRecordsOneChangedStepHoldingTheStateBefore)
{
    TFeldLinie *f = Add<TFeldLinie>(400, 60);
    EXPECT_TRUE(Run(f, 0, [](TDlgFeldLinie *d) {
        ChangeEverything(d);
        QTest::mouseClick(d->FraDlgButtons->BtnUebernehmen, Qt::LeftButton);
    }));
    // The step is named after the line as it was: the field is a frame by now, but was a
    // horizontal line at the opening.
    EXPECT_EQ(UndoSteps(), QStringList{QStringLiteral("horiz. Linie geändert")});
    EXPECT_EQ(f->LinienType(), ltRahmen);
    EXPECT_TRUE(f->Muster());
    EXPECT_EQ(f->MusterType(), mtRaute);
    EXPECT_FALSE(f->Hintergrund());
    EXPECT_FLOAT_EQ(f->Dicke(), 35.0f);
    TFeldBasis *undone = FUndo.GetUndoFieldChanged();
    // Undo must write the old state into the same object and return it, so f stays usable below.
    ASSERT_EQ(undone, f);
    EXPECT_EQ(f->LinienType(), ltHLinie);
    EXPECT_FALSE(f->Muster());
}

TEST_F(FeldLinieDlgTest, Screenshot)
{
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "ZV_SCREENSHOT_DIR not set";
    TFeldLinie *f = Add<TFeldLinie>(400, 60);
    f->SetMuster(true);
    f->SetMusterType(mtOval);
    Run(f, 0, [](TDlgFeldLinie *d) {
        // Handles outstanding layout and paint events before the picture is taken.
        QApplication::processEvents();
        Screenshot(d, QStringLiteral("dialog-line.png"));
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
}

} // namespace

ZV_OBJ_FRAME_TEST_MAIN()
