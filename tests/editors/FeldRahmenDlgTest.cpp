/*
 * Runs the property dialog of frame fields on a field that already lies on the layer, and compares
 * the field's written record before and after. Run opens the dialog modally with a queued action,
 * and the action edits through the dialog's pages. The pages work on the field itself, so
 * discarding must restore each stored value, while applying must leave exactly one undo step that
 * leads back to the old record.
 */
#include "FeldRahmenDlg.h"

#include "ExtDlgControls.h"
#include "FeldRahmen.h"
#include "FieldSessionSupport.h"
#include "Filer.h"
#include "Frame_DlgButtons.h"
#include "Frame_Einrastpunkt.h"
#include "Frame_InnerFuellung.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjRahmen.h"
#include "Layers.h"
#include "LayoutView.h"
#include "MyButtonControls.h"
#include "MyImgList.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "Optionen.h"
#include "SpeedButtons.h"
#include "Stream.h"
#include "ZovPanel.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

using fieldsession::FieldFixture;
using fieldsession::WhenModal;

// A view with fixed zoom and a fixed visible area, so that the dialog runs without a real layout
// window.
class FrameCountingView : public ILayoutView
{
public:
    int32_t Zoom() const override { return 100; }
    TGPRectF VisibleRect() const override { return {0, 0, 1000, 1000}; }
    void Invalidate() override { ++Invalidated; }
    int Invalidated = 0;
};

QByteArray RecordOf(const TFeldRahmen &Feld)
{
    TMemoryStream stream;
    {
        // The inner block ends the writer before the bytes are read, so anything it still writes
        // on destruction is included.
        TWriter writer(stream);
        Feld._Write(writer);
    }
    return stream.Bytes();
}

class FeldRahmenDlgTest : public FieldFixture
{
protected:
    void SetUp() override
    {
        FieldFixture::SetUp();
        RegisterFeldRahmen();
    }
    void TearDown() override
    {
        // The dialog class is shut down before the field session it worked on, and the option is
        // set to true so that the next test starts from a known value.
        TDlgFeldRahmen::Done();
        Optionen().DlgAutoUpdate = true;
        FieldFixture::TearDown();
    }

    TFeldRahmen *FrameField()
    {
        auto owned = std::make_unique<TFeldRahmen>(Card(), nullptr, 100, 100);
        // The raw pointer is taken before the move; from then on the layer owns the field and the
        // tests only borrow it.
        TFeldRahmen *f = owned.get();
        f->SetWidth(400);
        f->SetHeight(300);
        // Marks the field as an existing one, so the dialog is tested as a change and not as the
        // creation of a field.
        f->SetIstNeu(false);
        f->EndChanging();
        Layer()->AddFeld(std::move(owned), nullptr);
        return f;
    }
    // Execute blocks until the dialog closes, so the action has to be queued first. Whatever it
    // leaves open is rejected and counts as discarded.
    bool Run(TFeldRahmen *Feld, int32_t PageIndex, std::function<void(TDlgFeldRahmen *)> Action)
    {
        WhenModal<TDlgFeldRahmen>([Action = std::move(Action)](TDlgFeldRahmen *d) {
            Action(d);
            if (d->isVisible())
                d->reject();
        });
        return TDlgFeldRahmen::Execute(Feld, &View, PageIndex);
    }
    QStringList Steps() const
    {
        QStringList steps;
        FUndo.FillUndoSteps(steps);
        return steps;
    }
    // Changes on every page: a line added and the kind switched, the inner fill reported, the
    // position and the distance typed, the snap point moved.
    static void EditEveryPage(TDlgFeldRahmen *d)
    {
        d->PageControl1->setCurrentIndex(0);
        d->FraObjRahmen->BtnLRHinzufuegen->click();
        d->FraObjRahmen->PCRahmen->setCurrentIndex(1);
        d->PageControl1->setCurrentIndex(1);
        // No fill is really changed here, only the report is sent. The check matters because
        // calling an empty std::function throws.
        if (d->FraInnereFuellung->OnChanged)
            d->FraInnereFuellung->OnChanged(d->FraInnereFuellung);
        d->PageControl1->setCurrentIndex(2);
        d->FraLageGroesse->FIPosX->SetValue(25.0);
        // The value is set from code, so the test calls the handlers for position and distance
        // itself.
        d->FraLageGroesse->OnLageChanged(d->FraLageGroesse);
        d->FraLageGroesse->OnAbstandChanged(d->FraLageGroesse, 30.0f);
        d->PageControl1->setCurrentIndex(3);
        d->FraEinrastpunkt->RBUnten->click();
    }

    FrameCountingView View;
};

TEST_F(FeldRahmenDlgTest, FourPagesAndTheDistanceRowWithItsOwnLabel)
{
    TFeldRahmen *f = FrameField();
    Run(f, -1, [](TDlgFeldRahmen *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Eigenschaften des Rahmen-Objektes:"));
        ASSERT_EQ(d->PageControl1->count(), 4);
        EXPECT_EQ(d->PageControl1->tabText(0), QStringLiteral("Eigenschaften des Rahmens"));
        EXPECT_EQ(d->PageControl1->tabText(1), QStringLiteral("Füllung des inneren Bereiches"));
        EXPECT_EQ(d->PageControl1->tabText(2), QStringLiteral("Lage + Größe des Rahmens"));
        EXPECT_EQ(d->PageControl1->tabText(3), QStringLiteral("Einrastpunkt"));
        EXPECT_EQ(d->FraObjRahmen->Feld(), d->OrgFeld());
        EXPECT_EQ(d->FraInnereFuellung->Feld(), d->OrgFeld());
        // Asks for visibility relative to the frame, because the page holding it need not be the
        // current tab.
        EXPECT_TRUE(d->FraLageGroesse->PnAbstand->isVisibleTo(d->FraLageGroesse));
        EXPECT_EQ(d->FraLageGroesse->LbAbstand->text(), QStringLiteral("Abstand des Rahmens zum Rand:"));
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
}

// Comparing whole records covers every stored property at once, including those that no single
// check here names.
TEST_F(FeldRahmenDlgTest, VerwerfenAfterEditsOnEveryPageLeavesTheRecord)
{
    TFeldRahmen *f = FrameField();
    const QByteArray before = RecordOf(*f);
    EXPECT_FALSE(Run(f, 0, [f](TDlgFeldRahmen *d) {
        EditEveryPage(d);
        // Checked while the dialog is open: the edits must have reached the field, otherwise the
        // equal records after discarding would prove nothing.
        EXPECT_EQ(f->RahmenType(), rtBild);
        EXPECT_EQ(f->LinienInfos().size(), 4u);
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    EXPECT_EQ(RecordOf(*f), before);
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(FeldRahmenDlgTest, UebernehmenRecordsOneChangedStep)
{
    TFeldRahmen *f = FrameField();
    const QByteArray before = RecordOf(*f);
    EXPECT_TRUE(Run(f, 0, [](TDlgFeldRahmen *d) {
        EXPECT_FALSE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        // Tab 3 of the frame kinds stands for rtMuster, as tab 1 stands for rtBild in
        // EditEveryPage. Switching the tab alone changes the field and enables the apply button.
        d->FraObjRahmen->PCRahmen->setCurrentIndex(3);
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        d->FraDlgButtons->BtnUebernehmen->Click();
    }));
    EXPECT_EQ(f->RahmenType(), rtMuster);
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_EQ(Steps().size(), 1);
    // Takes the step back and returns the field concerned, whose record must match the one written
    // before the dialog opened.
    TFeldBasis *undone = FUndo.GetUndoFieldChanged();
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(RecordOf(*dynamic_cast<TFeldRahmen *>(undone)), before);
}

TEST_F(FeldRahmenDlgTest, TheFramePageTakesTheHelpContextOfTheFrameKind)
{
    TFeldRahmen *f = FrameField();
    Run(f, 0, [](TDlgFeldRahmen *d) {
        d->FraObjRahmen->PCRahmen->setCurrentIndex(2);
        // The topic must arrive at the page and at the dialog as well, so that help is the same
        // from either.
        EXPECT_EQ(HelpContextOf(d->TSRahmen), 171);
        EXPECT_EQ(HelpContextOf(d), 171);
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
