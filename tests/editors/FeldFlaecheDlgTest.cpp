#include "FeldFlaecheDlg.h"

#include "DataComboBox.h"
#include "DelayedReport.h"
#include "ExtDlgButtonKinds.h"
#include "FieldProps.h"
#include "FieldSessionSupport.h"
#include "Frame_DlgButtons.h"
#include "Frame_Einrastpunkt.h"
#include "Frame_Fuellung.h"
#include "Frame_Fuellung3.h"
#include "Frame_LageGroesse.h"
#include "Frame_Rahmen3.h"
#include "Frame_RahmenFuellung.h"
#include "Frame_Schatten.h"
#include "FuellungDlg.h"
#include "Fuellungen.h"
#include "LayoutView.h"
#include "LineStuff.h"
#include "MultiLineStuff.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "Optionen.h"
#include "ScreenshotSupport.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"

#include <QDir>
#include <QMenu>
#include <QScreen>
#include <QTest>

namespace {

using fieldsession::FieldFixture;
using fieldsession::WhenModal;

class CountingView : public ILayoutView
{
public:
    int32_t Zoom() const override { return 100; }
    TGPRectF VisibleRect() const override { return {0, 0, 1000, 1000}; }
    void Invalidate() override { ++Invalidated; }
    int Invalidated = 0;
};

class FeldFlaecheDlgTest : public FieldFixture
{
protected:
    void TearDown() override
    {
        TDlgFeldFlaeche::Done();
        Optionen().DlgAutoUpdate = true;
        FieldFixture::TearDown();
    }

    bool Run(TFeldFlaeche *Feld, int32_t PageIndex, std::function<void(TDlgFeldFlaeche *)> Action)
    {
        WhenModal<TDlgFeldFlaeche>([Action = std::move(Action)](TDlgFeldFlaeche *d) {
            Action(d);
            if (d->isVisible())
                d->reject();
        });
        return TDlgFeldFlaeche::Execute(Feld, &View, PageIndex);
    }

    static void Press(TCustomSpeedBtn *Button)
    {
        ASSERT_TRUE(Button->isEnabled());
        QTest::mouseClick(Button, Qt::LeftButton);
    }
    static void ChooseShadow(TDlgFeldFlaeche *d, int Art)
    {
        d->FraSchatten->CBSchattenArt->setCurrentIndex(Art);
        emit d->FraSchatten->CBSchattenArt->activated(Art);
    }
    QStringList Steps() const
    {
        QStringList steps;
        FUndo.FillUndoSteps(steps);
        return steps;
    }
    // A drawn, not yet recorded area field.
    TFeldFlaeche *NewArea()
    {
        TFeldFlaeche *f = Area(100, 100);
        f->SetIstNeu(true);
        return f;
    }

    CountingView View;
};

TEST_F(FeldFlaecheDlgTest, PagesCaptionAndHiddenDistanceRow)
{
    TFeldFlaeche *f = Area(100, 100);
    Run(f, -1, [](TDlgFeldFlaeche *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Eigenschaften der Fläche"));
        ASSERT_EQ(d->PageControl1->count(), 4);
        EXPECT_EQ(d->PageControl1->tabText(0), QStringLiteral("Rahmen + Füllung"));
        EXPECT_EQ(d->PageControl1->tabText(1), QStringLiteral("Objektschatten"));
        EXPECT_EQ(d->PageControl1->tabText(2), QStringLiteral("Lage + Größe der Fläche"));
        EXPECT_EQ(d->PageControl1->tabText(3), QStringLiteral("Einrastpunkt"));
        EXPECT_FALSE(d->FraLageGroesse->PnAbstand->isVisible());
        EXPECT_TRUE(d->FraLageGroesse->GBPosition->isVisibleTo(d->FraLageGroesse));
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
}

TEST_F(FeldFlaecheDlgTest, NewFieldDiscardedIsRestoredWithoutAStep)
{
    TFeldFlaeche *f = NewArea();
    const float before = f->PosX();
    EXPECT_FALSE(Run(f, 2, [](TDlgFeldFlaeche *d) {
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        d->FraLageGroesse->FIPosX->SetValue(25.0);
        d->FraLageGroesse->OnLageChanged(d->FraLageGroesse);
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    EXPECT_FLOAT_EQ(f->PosX(), before);
    EXPECT_TRUE(f->IstNeu());
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(FeldFlaecheDlgTest, CloseButtonDiscardsToo)
{
    TFeldFlaeche *f = NewArea();
    EXPECT_FALSE(Run(f, -1, [](TDlgFeldFlaeche *d) {
        ChooseShadow(d, saGluehen);
        d->close();
    }));
    EXPECT_EQ(f->Schatten()->SchattenArt(), saKeine);
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(FeldFlaecheDlgTest, NewFieldConfirmedUnchangedRecordsOneStepNeu)
{
    TFeldFlaeche *f = NewArea();
    EXPECT_TRUE(Run(f, -1, [](TDlgFeldFlaeche *d) { Press(d->FraDlgButtons->BtnUebernehmen); }));
    EXPECT_EQ(Steps(), QStringList{QStringLiteral("Fläche neu")});
    EXPECT_FALSE(f->IstNeu());
    EXPECT_TRUE(LayoutModified);
}

TEST_F(FeldFlaecheDlgTest, ExistingFieldApplyWaitsForTheFirstChangeAndResetDisablesItAgain)
{
    TFeldFlaeche *f = Area(100, 100);
    EXPECT_FALSE(Run(f, 1, [f](TDlgFeldFlaeche *d) {
        EXPECT_FALSE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        EXPECT_FALSE(d->FraDlgButtons->BtnZuweisen->isEnabled());
        EXPECT_TRUE(d->FraDlgButtons->BtnVerwerfen->isEnabled());
        ChooseShadow(d, saSchatten);
        EXPECT_EQ(f->Schatten()->SchattenArt(), saSchatten);
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        Press(d->FraDlgButtons->BtnReset);
        EXPECT_EQ(f->Schatten()->SchattenArt(), saKeine);
        EXPECT_EQ(d->FraSchatten->CBSchattenArt->currentIndex(), int(saKeine));
        EXPECT_FALSE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    EXPECT_GT(View.Invalidated, 0);
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

// "Zuweisen" records its own step: "Übernehmen" is greyed after it until the next change, so a
// user who applies and then closes would otherwise have nothing to undo.
TEST_F(FeldFlaecheDlgTest, AssignThenDiscardKeepsTheAssignedStateAsItsOwnStep)
{
    TFeldFlaeche *f = NewArea();
    EXPECT_FALSE(Run(f, -1, [](TDlgFeldFlaeche *d) {
        ChooseShadow(d, saVerlauf);
        Press(d->FraDlgButtons->BtnZuweisen);
        EXPECT_FALSE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        ChooseShadow(d, saGluehen);
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    EXPECT_EQ(f->Schatten()->SchattenArt(), saVerlauf);
    EXPECT_FALSE(f->IstNeu());
    EXPECT_EQ(Steps(), QStringList{QStringLiteral("Fläche neu")});
    EXPECT_TRUE(LayoutModified);

    TFeldFlaeche *g = Area(100, 100);
    EXPECT_FALSE(Run(g, -1, [](TDlgFeldFlaeche *d) {
        ChooseShadow(d, saSchatten);
        Press(d->FraDlgButtons->BtnZuweisen);
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    EXPECT_EQ(g->Schatten()->SchattenArt(), saSchatten);
    EXPECT_EQ(Steps().size(), 2);
    TFeldBasis *undone = FUndo.GetUndoFieldChanged();
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->Schatten()->SchattenArt(), saKeine);
}

TEST_F(FeldFlaecheDlgTest, AssignChangeApplyRecordsAStepForEachHoldingTheStateBeforeIt)
{
    TFeldFlaeche *f = Area(100, 100);
    EXPECT_TRUE(Run(f, -1, [](TDlgFeldFlaeche *d) {
        ChooseShadow(d, saSchatten);
        Press(d->FraDlgButtons->BtnZuweisen);
        ChooseShadow(d, saGluehen);
        Press(d->FraDlgButtons->BtnUebernehmen);
    }));
    EXPECT_EQ(Steps(), (QStringList{QStringLiteral("Fläche geändert"), QStringLiteral("Fläche geändert")}));
    EXPECT_EQ(f->Schatten()->SchattenArt(), saGluehen);
    TFeldBasis *undone = FUndo.GetUndoFieldChanged();
    ASSERT_NE(undone, nullptr);
    EXPECT_EQ(undone->Schatten()->SchattenArt(), saSchatten);
}

TEST_F(FeldFlaecheDlgTest, PositionTypedInTheDialogIsWrittenLive)
{
    TFeldFlaeche *f = Area(100, 100);
    f->SetRelXPos(rxpRahmenLinks);
    EXPECT_TRUE(Run(f, 2, [f](TDlgFeldFlaeche *d) {
        TFloatInput *input = d->FraLageGroesse->FIPosX;
        input->Edit()->setFocus();
        QApplication::processEvents();
        input->Edit()->selectAll();
        QTest::keyClicks(input->Edit(), QStringLiteral("7,5"));
        // "Übernehmen" takes the typed value before it closes.
        Press(d->FraDlgButtons->BtnUebernehmen);
        EXPECT_FLOAT_EQ(f->PosX(), 75.0f);
    }));
    EXPECT_FLOAT_EQ(f->PosX(), 75.0f);
    EXPECT_EQ(Steps(), QStringList{QStringLiteral("Fläche geändert")});
}

TEST_F(FeldFlaecheDlgTest, WithoutAutoUpdateThePreviewWaitsForVorschau)
{
    Optionen().DlgAutoUpdate = false;
    TFeldFlaeche *f = Area(100, 100);
    Run(f, -1, [this](TDlgFeldFlaeche *d) {
        EXPECT_FALSE(d->FraDlgButtons->BtnVorschau->isEnabled());
        const int before = View.Invalidated;
        ChooseShadow(d, saSchatten);
        EXPECT_EQ(View.Invalidated, before);
        EXPECT_TRUE(d->FraDlgButtons->BtnVorschau->isEnabled());
        Press(d->FraDlgButtons->BtnVorschau);
        EXPECT_EQ(View.Invalidated, before + 1);
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
}

TEST_F(FeldFlaecheDlgTest, MinusOneShowsThePageOfTheLastClose)
{
    TFeldFlaeche *f = Area(100, 100);
    TFeldFlaeche *g = Area(300, 100);
    Run(f, 3, [](TDlgFeldFlaeche *d) {
        EXPECT_EQ(d->PageControl1->currentIndex(), 3);
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
    Run(g, -1, [](TDlgFeldFlaeche *d) {
        EXPECT_EQ(d->PageControl1->currentIndex(), 3);
        d->PageControl1->setCurrentIndex(1);
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
    Run(f, -1, [](TDlgFeldFlaeche *d) {
        EXPECT_EQ(d->PageControl1->currentIndex(), 1);
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
}

TEST_F(FeldFlaecheDlgTest, PageMenuKeepsItsFirstItemAndTagsThePages)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Zuletzt ausgewählte &Eigenschaft"))->setData(-1);
    menu.addAction(QStringLiteral("alt"));
    TDlgFeldFlaeche::FillPageMenu(&menu);
    const QList<QAction *> items = menu.actions();
    ASSERT_EQ(items.size(), 5);
    EXPECT_EQ(items[0]->data().toInt(), -1);
    EXPECT_EQ(items[3]->text(), QStringLiteral("Lage + Größe der Fläche"));
    for (int i = 1; i < 5; ++i)
        EXPECT_EQ(items[i]->data().toInt(), i - 1);
}

TEST_F(FeldFlaecheDlgTest, SnapPointEnablesTheStripWithoutRepainting)
{
    TFeldFlaeche *f = Area(100, 100);
    Run(f, 3, [this, f](TDlgFeldFlaeche *d) {
        const int before = View.Invalidated;
        d->FraEinrastpunkt->RBRechts->click();
        EXPECT_EQ(f->SnapHPos(), shpRight);
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        EXPECT_EQ(View.Invalidated, before);
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
    EXPECT_EQ(f->SnapHPos(), shpLeft);
}

TEST_F(FeldFlaecheDlgTest, PendingDelayedReportIsDroppedOnDiscardAndFlushedOnApply)
{
    TFeldFlaeche *f = Area(100, 100);
    int reports = 0;
    const auto typeInto = [&reports, f](TDlgFeldFlaeche *d) {
        // A frame that stores at once and reports 500 ms later, as text inputs do.
        auto *frame = new QWidget(d->PageControl1->widget(0));
        auto *report = new TDelayedReport(frame, [&reports] { ++reports; });
        f->SetSnapVPos(svpBottom);
        report->Restart();
        return frame;
    };
    QWidget *frame = nullptr;
    Run(f, 0, [&](TDlgFeldFlaeche *d) {
        frame = typeInto(d);
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
    QTest::qWait(700);
    EXPECT_EQ(reports, 0);
    EXPECT_EQ(f->SnapVPos(), svpTop);
    delete frame;

    Run(f, 0, [&](TDlgFeldFlaeche *d) {
        frame = typeInto(d);
        d->FraDlgButtons->SetEnabled(true);
        Press(d->FraDlgButtons->BtnUebernehmen);
    });
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(f->SnapVPos(), svpBottom);
    delete frame;
}

TEST_F(FeldFlaecheDlgTest, RememberedPositionComesBackOnAScreen)
{
    TFeldFlaeche *f = Area(100, 100);
    Run(f, -1, [](TDlgFeldFlaeche *d) {
        d->move(30000, 20000);
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
    Run(f, -1, [](TDlgFeldFlaeche *d) {
        const QRect screen = d->screen()->geometry();
        EXPECT_TRUE(screen.intersects(d->frameGeometry())) << d->x() << "," << d->y();
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
}

TEST(DlgButtonsCorners, CountFromTheWorkAreaOrigin)
{
    const QRect work(100, 40, 1000, 700);
    const QSize outer(300, 200);
    struct Case
    {
        TDlgCorner Corner;
        QPoint Expected;
    } cases[] = {{dcTopLeft, {100, 40}},
                 {dcTopRight, {800, 40}},
                 {dcBottomLeft, {100, 540}},
                 {dcBottomRight, {800, 540}}};
    for (const Case &c : cases)
        EXPECT_EQ(CornerPosition(work, outer, c.Corner), c.Expected) << int(c.Corner);
}

TEST_F(FeldFlaecheDlgTest, OutlineAndFillEditsAreLiveAndDiscardedWithVerwerfen)
{
    TFeldFlaeche *f = Area(100, 100);
    f->SetDoOuterFill(true);
    TLineInfo *line = f->OuterFill();
    line->SetDashStyle(edsDash32);
    line->SetLineWidth(15);
    line->FillSpaces()->SetDoFill(true);
    line->FillSpaces()->SetFillType(ftHatched);
    f->InnerFill()->ChangeBGTo(TFillHatch(HatchStyleDiagonalCross, 0xFF2050A0u, 0xFFF0E0B0u));
    const QByteArray before = FieldRecordBytes(*f);
    EXPECT_FALSE(Run(f, 0, [f, line](TDlgFeldFlaeche *d) {
        EXPECT_EQ(d->PageControl1->currentIndex(), 0);
        TFraRahmenFuellung *frame = d->FraRahmenFuellung;
        EXPECT_EQ(frame->Feld(), f);
        EXPECT_TRUE(frame->isVisible());
        Screenshot(d, QStringLiteral("dialog-rahmen-fuellung.png"));
        // Straight into the field, and the strip becomes available.
        frame->FraRahmen->BtnLinePosOuter->Click();
        EXPECT_EQ(line->LineAlignment(), laOuter);
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        frame->FraRahmen->TSMultiLines->ToggleClickCheck();
        frame->FraRahmen->ImgButton1->click();
        EXPECT_EQ(line->MultiLines()->Count(), 2);
        WhenModal<TDlgFuellung>([](TDlgFuellung *dlg) {
            dlg->FraBGFuellung->RBFarbe->click();
            dlg->BtnOK->click();
        });
        frame->FraFuellung->BtnFuellung->Click();
        EXPECT_EQ(f->InnerFill()->FillBG()->FillType(), ftBlending);
        frame->FraFuellung->CPFuellung->CheckBox()->click();
        EXPECT_FALSE(f->InnerFill()->DoFill());
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    EXPECT_EQ(FieldRecordBytes(*f), before);
    EXPECT_EQ(FUndo.UndoCount(), 0);
    DoneDlgFuellung();
}

} // namespace

ZV_FIELD_SESSION_TEST_MAIN()
