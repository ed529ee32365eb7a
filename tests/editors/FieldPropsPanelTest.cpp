/*
 * Tests the docked property panel from the selection of a field to the undo step. Selecting
 * through EditHelper makes the model show the sections for that kind of field and fill their
 * frames; typing changes the field, and a report then lets the model record a step in FUndo if the
 * field differs from the copy it holds. TProbePanel puts a simple probe in the place of the shadow
 * frame, so that fills and delayed reports can be watched. The fixture docks a new panel for each
 * test, and main sets the German locale that the typed and expected numbers rely on.
 */
#include "DockedPanelSupport.h"
#include "FieldSessionSupport.h"

#include "CZN_Eigenschaften.h"
#include "DataComboBox.h"
#include "DelayedReport.h"
#include "EditServices.h"
#include "EditState.h"
#include "EigenschaftenFra.h"
#include "ExtDlgControls.h"
#include "FeldFlaeche.h"
#include "FeldGruppe.h"
#include "FeldRahmen.h"
#include "Felder.h"
#include "FieldProps.h"
#include "Frame_Fuellung.h"
#include "Frame_Fuellung3.h"
#include "Frame_InnerFuellung.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjRahmen.h"
#include "Frame_Rahmen3.h"
#include "Frame_RahmenFuellung.h"
#include "Frame_Schatten.h"
#include "FuellungDlg.h"
#include "Fuellungen.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "LineStuff.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "NumInput.h"
#include "ScreenshotSupport.h"
#include "SpeedButtons.h"
#include "ZovPanel.h"
#include "ZovScrollBox.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLayout>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A property frame of the kind the panel hosts: one input whose typing goes into the field's
// horizontal offset at once (millimetres shown, tenths stored) and is reported after 500 ms.
class TFraProbe : public QWidget
{
public:
    TFraProbe()
    {
        // The height matters: SectionHeightsFollowTheFrameAndTheEnabledState expects an open
        // section of 234, which is these 200 plus 34 for the section itself.
        resize(400, 200);
        EdWert = new QLineEdit(this);
        EdWert->setGeometry(8, 8, 120, 22);
        FReport = new TDelayedReport(this, [this] {
            if (OnChanged)
                OnChanged();
        });
        // textEdited comes from typing and not from setText, so filling the input does not write
        // back to the field.
        QObject::connect(EdWert, &QLineEdit::textEdited, EdWert, [this](const QString &Text) {
            if (FUpdating || !FFeld)
                return;
            // Reads with the default locale, so "12,5" gives 12.5 mm and is stored as 125. Text
            // that is no number leaves the field alone but still starts the report.
            bool ok = false;
            const double mm = QLocale().toDouble(Text, &ok);
            if (ok)
                FFeld->SetPosX(static_cast<float>(mm * 10));
            // Started again with each keystroke, so a number typed in one go is reported once and
            // gives one step.
            FReport->Restart();
        });
    }
    // Delivers a waiting report in the destructor body, while OnChanged and the other members
    // still exist.
    ~TFraProbe() override { FReport->Flush(); }

    // Feld must not be null. Its offset is shown in millimetres with two decimals, so 400 appears
    // as "40,00". The count of fills lets a test prove that a collapsed panel leaves its frames
    // alone.
    void SetFeld(TFeldBasis *Feld)
    {
        ++Fills;
        FFeld = Feld;
        FUpdating = true;
        EdWert->setText(QLocale().toString(Feld->PosX() / 10, 'f', 2));
        FUpdating = false;
    }
    bool Pending() const { return FReport->Pending(); }

    QLineEdit *EdWert;
    std::function<void()> OnChanged;
    int Fills = 0;

private:
    // Borrowed from the layer; the probe neither owns nor deletes the field.
    TFeldBasis *FFeld = nullptr;
    TDelayedReport *FReport;
    bool FUpdating = false;
};

// The product model with the probe standing in for the shadow frame.
class TProbePanel : public TCZNFieldPropsPanel
{
public:
    // Set by CreateFrame and needed by WireFrames, so the frames have to be created before they
    // are wired.
    TFraProbe *Probe = nullptr;

protected:
    QWidget *CreateFrame(const QString &Name, QWidget *Owner) override
    {
        // Just this one name is replaced; the other frames are the real ones from the base class.
        if (Name != QStringLiteral("FraSchatten"))
            return TCZNFieldPropsPanel::CreateFrame(Name, Owner);
        Probe = new TFraProbe;
        return Probe;
    }
    void WireFrames() override
    {
        TCZNFieldPropsPanel::WireFrames();
        // The text becomes the part after the type name in the undo list, as in "Fläche
        // (Objektschatten geändert)".
        Probe->OnChanged = [this] { AddUndoStep(QStringLiteral("(Objektschatten geändert)")); };
        SetFiller(QStringLiteral("FraSchatten"), [this](TFeldBasis *Feld) { Probe->SetFeld(Feld); });
    }
};

class FieldPropsPanelTest : public fieldsession::FieldFixture
{
protected:
    void SetUp() override
    {
        FieldFixture::SetUp();
        // Needs the field session of the base fixture, which is why it comes second.
        DockPanel(FHelper, FHost, Panel, Model, 700);
    }

    void TearDown() override
    {
        // The panel goes before the field session, so it never has to look at fields that are
        // already gone. FieldProps, which holds the open states of the sections, is released last.
        UndockPanel(FHelper, FHost, Model);
        FieldFixture::TearDown();
        DoneFieldProps();
    }

    // The sections in the panel, top first.
    std::vector<TFraEigenschaft *> Sections() const
    {
        std::vector<TFraEigenschaft *> shown;
        QLayout *column = Panel->SectionBox()->layout();
        // Layout items that are no sections, such as a stretch without a widget, fail the cast and
        // are left out; the order is that of the layout.
        for (int i = 0; i < column->count(); ++i)
            if (auto *section = qobject_cast<TFraEigenschaft *>(column->itemAt(i)->widget()))
                shown.push_back(section);
        return shown;
    }

    std::vector<QString> Captions() const
    {
        std::vector<QString> captions;
        // Open sections get " +" at the end, so one comparison checks order, caption and open
        // state together.
        for (const TFraEigenschaft *section : Sections())
            captions.push_back(section->Caption() + (section->IsOpen() ? QStringLiteral(" +") : QString()));
        return captions;
    }

    // A field anchored at the left margin line, 12 mm in, with fixed size, selected and shown
    // with its position section open.
    TFraLageGroesse *ShowLeftField(TFeldFlaeche *&Feld)
    {
        // The field is returned through Feld and the frame as the result. Offsets are tenths of a
        // millimetre: 120 shows as 12 mm and 50 as 5 mm.
        Feld = Area(0, 0);
        Feld->SetRelXPos(rxpRahmenLinks);
        Feld->SetRelYPos(rypRahmenOben);
        Feld->SetPosX(120);
        Feld->SetPosY(50);
        Feld->SetAutoWidth(false);
        Feld->SetAutoHeight(false);
        // Selected only after the setup, so the panel's copy starts with these values and the
        // setup does not count as a change.
        EditHelper().AddSelBuffer(Feld, true);
        Model->Section(QStringLiteral("FraLageGroesse"))->FrameOpen();
        // The host must be the active window, or the inputs would get no keyboard focus.
        FHost->activateWindow();
        QApplication::processEvents();
        return qobject_cast<TFraLageGroesse *>(Model->Frame(QStringLiteral("FraLageGroesse")));
    }
    static void Type(TFloatInput *Input, const QString &Text)
    {
        Input->Edit()->setFocus();
        QApplication::processEvents();
        // With everything selected, the typed text replaces the old value. The input keeps the
        // focus, so the tests follow with Leave or Return to have the value taken over.
        Input->Edit()->selectAll();
        QTest::keyClicks(Input->Edit(), Text);
    }
    static void Leave(TFloatInput *Input)
    {
        // Tab moves the focus on, which ends the input as a user would. Used without Type before
        // it, this checks that an untouched value records nothing.
        Input->Edit()->setFocus();
        QApplication::processEvents();
        QTest::keyClick(Input->Edit(), Qt::Key_Tab);
        QApplication::processEvents();
    }

    std::unique_ptr<TEditHelper> FHelper;
    std::unique_ptr<QWidget> FHost;
    // Borrowed, unlike the helper, the host and the model, which the fixture owns.
    TFraEigenschaften *Panel = nullptr;
    std::unique_ptr<TProbePanel> Model;
};

// Areas have four sections and groups two, but the position section is the same widget in both
// lists. Its open state belongs to the kind: closed for an area, open for a group, and closed
// again when an area follows.
TEST_F(FieldPropsPanelTest, EachKindShowsItsOwnListWithTheOneSharedPositionSection)
{
    TFeldFlaeche *a = Area(100, 100);
    TFeldFlaeche *b = Area(400, 100);
    EditHelper().AddSelBuffer(a, true);
    EXPECT_EQ(Captions(),
              (std::vector<QString>{QStringLiteral("Rahmen + Füllung +"), QStringLiteral("Objektschatten"),
                                    QStringLiteral("Lage + Größe"), QStringLiteral("Einrastpunkt")}));
    TFraEigenschaft *lage = Model->Section(QStringLiteral("FraLageGroesse"));
    ASSERT_EQ(Sections().size(), 4u);
    EXPECT_EQ(Sections()[2], lage);
    EXPECT_EQ(Panel->HeaderText(), QStringLiteral("Fläche (") + a->GetFeldName() + u')');
    EXPECT_EQ(Panel->ShownImageIndex(), a->TypImg22Idx());

    TFeldGruppe *gruppe = TFeldGruppe::Create({a, b});
    ASSERT_NE(gruppe, nullptr);
    EditHelper().AddSelBuffer(gruppe, true);
    EXPECT_EQ(Captions(),
              (std::vector<QString>{QStringLiteral("Lage + Größe +"), QStringLiteral("Einrastpunkt +")}));
    // Compares pointers, so a second section with the same caption would fail here.
    EXPECT_EQ(Sections()[0], lage);
    // The frame is shown exactly when its entry is open.
    EXPECT_TRUE(Model->Frame(QStringLiteral("FraLageGroesse"))->isVisibleTo(lage));

    // Back to an area: the same section, closed again under the area's entry.
    TFeldFlaeche *c = Area(100, 300);
    EditHelper().AddSelBuffer(c, true);
    EXPECT_EQ(Sections().size(), 4u);
    ASSERT_EQ(Sections().size(), 4u);
    EXPECT_EQ(Sections()[2], lage);
    EXPECT_FALSE(lage->IsOpen());
    EXPECT_FALSE(Model->Frame(QStringLiteral("FraLageGroesse"))->isVisibleTo(lage));
}

// Each property frame carries its own help topic, so F1 in its section shows it.
TEST_F(FieldPropsPanelTest, FramesCarryTheirHelpTopics)
{
    const std::pair<const char *, int32_t> frames[] = {
        {"FraLageGroesse", 2},       {"FraSchriftEffekte", 98},  {"FraObjMengentext", 259},
        {"FraBildAusrichtung", 213}, {"FraObjForm", 114},        {"FraObjLinie", 25},
        {"FraObjGrafik", 59},        {"FraObjObjekt", 6},        {"FraObjShape", 42},
        {"FraObjGrafikText", 41},    {"FraEinrastpunkt", 113},   {"FraSchrift", 8},
        {"FraTextInfos", 62},        {"FraTextFormatierung", 62}};
    // No field is selected, so the model must be able to hand out the frames without one. The
    // trace names the frame when a check fails.
    for (const auto &[name, topic] : frames) {
        SCOPED_TRACE(name);
        const QWidget *frame = Model->Frame(QString::fromLatin1(name));
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(HelpContextOf(frame), topic);
    }
    // This panel shows a probe in the shadow's place; the shadow frame itself carries its topic.
    const TFraSchatten schatten;
    EXPECT_EQ(HelpContextOf(&schatten), 255);
}

TEST_F(FieldPropsPanelTest, SeveralOrNoSelectedFieldsClearTheHeader)
{
    TFeldFlaeche *a = Area(100, 100);
    TFeldFlaeche *b = Area(400, 100);
    EditHelper().AddSelBuffer(a, true);
    // The second argument decides: true replaces the selection, false adds to it, so two fields
    // are selected now.
    EditHelper().AddSelBuffer(b, false);
    EXPECT_EQ(Panel->HeaderText(), QStringLiteral("(Mehrere Objekte ausgewählt)"));
    EXPECT_EQ(Panel->ShownImageIndex(), TFraEigenschaften::GroupedImage);
    EXPECT_EQ(TFraEigenschaften::GroupedImage, 82);
    EXPECT_TRUE(Sections().empty());
    // With several fields there is no current one, so no edit could be assigned to a field.
    EXPECT_EQ(Model->AktFeld(), nullptr);

    EditHelper().ClearSelBuffer();
    EXPECT_EQ(Panel->HeaderText(), QStringLiteral("(Kein Objekt ausgewählt)"));
    EXPECT_EQ(Panel->ShownImageIndex(), -1);
    EXPECT_TRUE(Sections().empty());
}

TEST_F(FieldPropsPanelTest, ACollapsedPanelFillsNothingUntilExpanded)
{
    TFeldFlaeche *a = Area(100, 100);
    Panel->Collapse();
    EXPECT_EQ(FHost->width(), TFraEigenschaften::CollapsedWidth);
    // Read after collapsing, so fills from docking or from the collapse itself do not count.
    const int fills = Model->Probe->Fills;
    EditHelper().AddSelBuffer(a, true);
    EXPECT_EQ(Model->Probe->Fills, fills);
    EXPECT_TRUE(Sections().empty());
    EXPECT_EQ(Model->AktFeld(), nullptr);

    Panel->Expand();
    // Expanding catches up with the selection made meanwhile, by exactly one fill.
    EXPECT_EQ(Model->Probe->Fills, fills + 1);
    EXPECT_EQ(Model->AktFeld(), a);
    EXPECT_EQ(Sections().size(), 4u);
    EXPECT_GE(FHost->width(), TFraEigenschaften::ExpandedWidth);
}

TEST_F(FieldPropsPanelTest, TheWidenedStripStaysInsideItsRowAtOnce)
{
    // Docked as the main window docks it: at the right end of a row whose neighbour stretches.
    QWidget row;
    auto *columns = new QHBoxLayout(&row);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(new QWidget(&row), 1);
    columns->addWidget(FHost.get());
    // The row would delete the host as its child although FHost owns it. Declared after the row,
    // this guard is destroyed before it and takes the host out, also when an ASSERT leaves the
    // test early.
    struct TGiveBack
    {
        QWidget *Host;
        ~TGiveBack() { Host->setParent(nullptr); }
    } giveBack{FHost.get()};
    row.resize(900, 300);
    row.show();
    FHost->show();
    TFeldFlaeche *a = Area(100, 100);
    EditHelper().AddSelBuffer(a, true);
    // With all sections open the content is taller than the 300 of the row, which brings up the
    // scroll bar the test needs.
    for (TFraEigenschaft *section : Sections())
        section->FrameOpen();
    QTest::qWait(20);
    ASSERT_TRUE(Panel->SBEigenschaften->verticalScrollBar()->isVisible());
    Panel->Collapse();
    QTest::qWait(20);
    // QRect counts the right edge as left + width - 1, so a strip flush with the 900 wide row ends
    // at 899.
    ASSERT_EQ(FHost->geometry().right(), row.width() - 1);

    // Widened by the panel and its scroll bar, the strip stands in the row before the row's
    // next layout pass, and with it the collapse button.
    Panel->Expand();
    // No events are processed between Expand and these checks; a wait here would let the row's
    // layout hide a late correction.
    EXPECT_GT(FHost->width(), TFraEigenschaften::ExpandedWidth);
    EXPECT_EQ(FHost->geometry().right(), row.width() - 1);
    const QRect button(Panel->BtnClose->mapTo(&row, QPoint(0, 0)), Panel->BtnClose->size());
    EXPECT_TRUE(row.rect().contains(button)) << button.x() << " + " << button.width();
}

TEST_F(FieldPropsPanelTest, ANotesFieldShowsItsHeaderAndNoSections)
{
    TFeldFlaeche *a = Area(100, 100);
    // The type is changed before the selection, so the panel meets a kind that has a header but no
    // sections.
    a->SetFeldType(ftNotizen);
    EditHelper().AddSelBuffer(a, true);
    EXPECT_EQ(Panel->HeaderText(), a->GetTypName() + QStringLiteral(" (") + a->GetFeldName() + u')');
    EXPECT_TRUE(Sections().empty());
    EXPECT_EQ(Model->Aktuell(), nullptr);
}

TEST_F(FieldPropsPanelTest, OpenStatesBelongToTheEntriesOfEachKind)
{
    TFeldFlaeche *a = Area(100, 100);
    EditHelper().AddSelBuffer(a, true);
    TFraEigenschaft *rahmen = Sections()[0];
    TFraEigenschaft *lage = Sections()[2];
    // Two ways to switch a section: a double click on the caption closes the open first one, and
    // the button opens the closed third one. The entry indexes 0 and 2 match the section order.
    QTest::mouseDClick(rahmen->PnCaption, Qt::LeftButton);
    lage->BtnOpenClose->Click();
    EXPECT_FALSE(FieldProps().FPropGrp_Flaeche.Items(0).Open);
    EXPECT_TRUE(FieldProps().FPropGrp_Flaeche.Items(2).Open);
    // The same frames under other kinds keep their states.
    EXPECT_FALSE(FieldProps().FPropGrp_Grafik.Find(QStringLiteral("FraRahmenFuellung"))->Open);
    EXPECT_FALSE(FieldProps().FPropGrp_Bild.Find(QStringLiteral("FraLageGroesse"))->Open);
    EXPECT_TRUE(FieldProps().FPropGrp_Gruppe.Find(QStringLiteral("FraLageGroesse"))->Open);

    // Shown again, the area keeps what the user chose.
    EditHelper().ClearSelBuffer();
    EditHelper().AddSelBuffer(a, true);
    EXPECT_EQ(Captions(),
              (std::vector<QString>{QStringLiteral("Rahmen + Füllung"), QStringLiteral("Objektschatten"),
                                    QStringLiteral("Lage + Größe +"), QStringLiteral("Einrastpunkt")}));
}

// A closed section is 22 high and an open one 234 with the probe inside. Opening or closing twice
// changes nothing.
TEST_F(FieldPropsPanelTest, SectionHeightsFollowTheFrameAndTheEnabledState)
{
    TFeldFlaeche *a = Area(100, 100);
    EditHelper().AddSelBuffer(a, true);
    TFraEigenschaft *schatten = Model->Section(QStringLiteral("FraSchatten"));
    ASSERT_EQ(Model->Probe->height(), 200);
    EXPECT_EQ(schatten->height(), 22);
    schatten->FrameClose();
    EXPECT_EQ(schatten->height(), 22);
    schatten->FrameOpen();
    EXPECT_EQ(schatten->height(), 234);
    EXPECT_TRUE(Model->Probe->isVisibleTo(schatten));
    schatten->FrameOpen();
    EXPECT_EQ(schatten->height(), 234);

    // Disabling folds the section up but does not forget that it was open, so enabling brings back
    // 234. If it was closed first, it stays at 22.
    schatten->SetEnabled(false);
    EXPECT_EQ(schatten->height(), 22);
    schatten->SetEnabled(true);
    EXPECT_EQ(schatten->height(), 234);
    schatten->FrameClose();
    schatten->SetEnabled(false);
    schatten->SetEnabled(true);
    EXPECT_EQ(schatten->height(), 22);
}

TEST_F(FieldPropsPanelTest, AStepIsRecordedOnlyWhenTheFieldChanged)
{
    TFeldFlaeche *a = Area(100, 100);
    EditHelper().AddSelBuffer(a, true);
    TFraProbe *probe = Model->Probe;
    probe->EdWert->selectAll();
    QTest::keyClicks(probe->EdWert, QStringLiteral("12,5"));
    // The field follows the typing at once, while the step waits for the report: 12,5 mm is stored
    // as 125 and the undo list is still empty.
    EXPECT_FLOAT_EQ(a->PosX(), 125.0F);
    EXPECT_EQ(FUndo.UndoCount(), 0);
    FlushDelayedReports(probe);
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Fläche (Objektschatten geändert)"));
    EXPECT_TRUE(LayoutModified);

    // A report without a change (an input left without typing, or one change reported twice)
    // records nothing and keeps what can be redone.
    probe->OnChanged();
    EXPECT_EQ(FUndo.UndoCount(), 1);
    // Undoing sets the offset back from 125 to 100 in the field itself.
    ASSERT_NE(FUndo.GetUndoFieldChanged(), nullptr);
    EXPECT_FLOAT_EQ(a->PosX(), 100.0F);
    // Needed before the next report: the panel's copy must take over the undone value, or the
    // difference between 125 and 100 would look like a new change. A new step would also drop the
    // one that can be redone.
    FieldProps().UpdateProps();
    EXPECT_EQ(FUndo.RedoCount(), 1);
    probe->OnChanged();
    EXPECT_EQ(FUndo.UndoCount(), 0);
    EXPECT_EQ(FUndo.RedoCount(), 1);
}

// Switching the tab of the frame kinds changes the field and is recorded at once, without a
// delayed report to flush.
TEST_F(FieldPropsPanelTest, AFrameKindPickedInThePanelIsOneStep)
{
    RegisterFeldRahmen();
    auto owned = std::make_unique<TFeldRahmen>(Card(), nullptr, 100, 100);
    TFeldRahmen *f = owned.get();
    f->SetWidth(400);
    f->SetHeight(300);
    f->SetIstNeu(false);
    f->EndChanging();
    Layer()->AddFeld(std::move(owned), nullptr);
    EditHelper().AddSelBuffer(f, true);
    QApplication::processEvents();
    auto *rahmen = qobject_cast<TFraObjRahmen *>(Model->Frame(QStringLiteral("FraObjRahmen")));
    ASSERT_NE(rahmen, nullptr);
    EXPECT_EQ(rahmen->Feld(), f);
    // Filling the frame also sets its tab; that must not count as a choice by the user.
    EXPECT_EQ(FUndo.UndoCount(), 0);
    rahmen->PCRahmen->setCurrentIndex(3);
    EXPECT_EQ(f->RahmenType(), rtMuster);
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_TRUE(FUndo.GetUndoText().endsWith(QStringLiteral("(Rahmenart geändert)"))) << FUndo.GetUndoText().toStdString();
    // The panel lets go of the frame field before the fixture is taken down.
    EditHelper().ClearSelBuffer();
}

TEST_F(FieldPropsPanelTest, TwoChangesGiveTwoStepsAndUndoingTheSecondKeepsTheFirst)
{
    TFeldFlaeche *a = Area(100, 100);
    EditHelper().AddSelBuffer(a, true);
    TFraProbe *probe = Model->Probe;
    for (const char *value : {"20", "30"}) {
        probe->EdWert->selectAll();
        QTest::keyClicks(probe->EdWert, QString::fromLatin1(value));
        // Flushing after each value ends one step before the next begins. The copy then stands at
        // 200, so undoing the second step leads from 300 to 200 and not to the first 100.
        FlushDelayedReports(probe);
    }
    ASSERT_EQ(FUndo.UndoCount(), 2);
    EXPECT_EQ(FUndo.GetUndoFieldChanged(), a);
    EXPECT_FLOAT_EQ(a->PosX(), 200.0F);
}

TEST_F(FieldPropsPanelTest, ThePendingReportLandsOnTheFieldItWasTypedInto)
{
    TFeldFlaeche *a = Area(100, 100);
    TFeldFlaeche *b = Area(400, 100);
    EditHelper().AddSelBuffer(a, true);
    TFraProbe *probe = Model->Probe;
    probe->EdWert->selectAll();
    QTest::keyClicks(probe->EdWert, QStringLiteral("30"));
    // Makes sure that the report is really waiting, otherwise the change of selection would test
    // nothing.
    ASSERT_TRUE(probe->Pending());

    // Well within the 500 ms the user clicks the other field.
    EditHelper().AddSelBuffer(b, true);
    // Changing the selection delivers the report first and fills the probe afterwards; the other
    // way round, the step would go to the wrong field. The probe then shows 400 as "40,00".
    EXPECT_FALSE(probe->Pending());
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_EQ(Model->AktFeld(), b);
    EXPECT_EQ(probe->EdWert->text(), QStringLiteral("40,00"));
    // Longer than the 500 ms of the probe, so a second delivery of the same report would be seen.
    QTest::qWait(600);
    EXPECT_EQ(FUndo.UndoCount(), 1);

    EXPECT_EQ(FUndo.GetUndoFieldChanged(), a);
    EXPECT_FLOAT_EQ(a->PosX(), 100.0F);
    EXPECT_FLOAT_EQ(b->PosX(), 400.0F);
}

TEST_F(FieldPropsPanelTest, ShowingTheSameFieldAgainRefreshesTheCopyAndKeepsTheSections)
{
    TFeldFlaeche *a = Area(100, 100);
    EditHelper().AddSelBuffer(a, true);
    TFraEigenschaft *lage = Model->Section(QStringLiteral("FraLageGroesse"));
    int parentChanges = 0;
    // Counts how often the section gets a new parent, which would show that the list was built
    // again. It returns false, so the events still reach the section.
    struct TParentWatch : QObject
    {
        int *Count;
        explicit TParentWatch(int *C) : Count(C) {}
        bool eventFilter(QObject *, QEvent *Event) override
        {
            if (Event->type() == QEvent::ParentChange)
                ++*Count;
            return false;
        }
    } watch(&parentChanges);
    lage->installEventFilter(&watch);

    // Changed outside the panel. The copy must move along to 250, or the next report would record
    // this change as its own.
    a->SetPosX(250);
    FieldProps().ShowProps(a);
    EXPECT_EQ(parentChanges, 0);
    EXPECT_EQ(Sections().size(), 4u);
    EXPECT_FLOAT_EQ(Model->OldFeld()->PosX(), 250.0F);
    lage->removeEventFilter(&watch);
}

TEST_F(FieldPropsPanelTest, AFieldFreedWhileShownTakesItsPendingTypingAlong)
{
    TFeldFlaeche *a = Area(100, 100);
    EditHelper().AddSelBuffer(a, true);
    TFraProbe *probe = Model->Probe;
    probe->EdWert->selectAll();
    QTest::keyClicks(probe->EdWert, QStringLiteral("30"));
    // The field is taken out of the selection before it is deleted, with the typed value still
    // unreported.
    EditHelper().DelSelBuffer(a);
    GetFelder()->Delete(a);
    EXPECT_EQ(Model->AktFeld(), nullptr);
    EXPECT_EQ(Panel->HeaderText(), QStringLiteral("(Kein Objekt ausgewählt)"));
    // Waits past the 500 ms: a report that was still running would now refer to a deleted field.
    QTest::qWait(600);
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(FieldPropsPanelTest, FixiertChangesTheLayoutWithoutAStep)
{
    TFeldFlaeche *a = Area(100, 100);
    EditHelper().AddSelBuffer(a, true);
    // Cleared after the setup, so the check below sees only the effect of the fixed flag.
    LayoutModified = false;
    a->SetFixiert(true);
    Model->FixiertChanged();
    EXPECT_TRUE(LayoutModified);
    EXPECT_EQ(FUndo.UndoCount(), 0);

    // The next change's step does not take the flag back.
    TFraProbe *probe = Model->Probe;
    probe->EdWert->selectAll();
    QTest::keyClicks(probe->EdWert, QStringLiteral("20"));
    FlushDelayedReports(probe);
    // Undoing restores the field from an earlier copy. The flag survives only if that copy already
    // holds it, although setting it made no step.
    ASSERT_EQ(FUndo.GetUndoFieldChanged(), a);
    EXPECT_TRUE(a->Fixiert());
}

TEST_F(FieldPropsPanelTest, ATypedPositionIsOneStepAndUnchangedInputsRecordNothing)
{
    TFeldFlaeche *a = nullptr;
    TFraLageGroesse *lage = ShowLeftField(a);
    ASSERT_NE(lage, nullptr);
    // Typed in millimetres: 12,5 becomes 125 in the field, and leaving the input makes the step.
    Type(lage->FIPosX, QStringLiteral("12,5"));
    Leave(lage->FIPosX);
    EXPECT_FLOAT_EQ(a->PosX(), 125.0F);
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Fläche (Lage geändert)"));

    // Undone, then tabbing through inputs whose values stay: nothing recorded, redo kept.
    ASSERT_EQ(FUndo.GetUndoFieldChanged(), a);
    // Fills the inputs with the undone 120 again, so that tabbing through them does not bring back
    // the 12,5 typed earlier.
    FieldProps().UpdateProps();
    EXPECT_FLOAT_EQ(a->PosX(), 120.0F);
    for (TFloatInput *input : {lage->FIPosX, lage->FIPosY, lage->FIWidth, lage->FIHeight, lage->FIAbstand})
        Leave(input);
    EXPECT_EQ(FUndo.UndoCount(), 0);
    EXPECT_EQ(FUndo.RedoCount(), 1);
}

// The main window's current-object box is told of every position, size and turn typed here.
TEST_F(FieldPropsPanelTest, TypedPositionSizeAndTurnAreReportedToTheObjectBox)
{
    TFeldFlaeche *a = nullptr;
    TFraLageGroesse *lage = ShowLeftField(a);
    ASSERT_NE(lage, nullptr);
    // One report is expected per change: position, width and the button for 90 degrees make 1, 2
    // and 3.
    int reports = 0;
    Model->OnLageGroesseChanged = [&] { ++reports; };
    Type(lage->FIPosX, QStringLiteral("12,5"));
    Leave(lage->FIPosX);
    EXPECT_EQ(reports, 1);
    Type(lage->FIWidth, QStringLiteral("30"));
    Leave(lage->FIWidth);
    EXPECT_EQ(reports, 2);
    lage->BtnGrad090->Click();
    EXPECT_EQ(reports, 3);
    // The callback refers to a local counter, while the model lives on until the fixture is taken
    // down.
    Model->OnLageGroesseChanged = nullptr;
}

// Return in a number field writes the value at once, as one step, and the field keeps the
// focus; Escape then goes back to the value Return wrote, and leaving records nothing more.
TEST_F(FieldPropsPanelTest, ReturnInANumberFieldWritesTheFieldBeforeTheFocusLeaves)
{
    TFeldFlaeche *a = nullptr;
    TFraLageGroesse *lage = ShowLeftField(a);
    ASSERT_NE(lage, nullptr);
    Type(lage->FIWidth, QStringLiteral("12,5"));
    QTest::keyClick(lage->FIWidth->Edit(), Qt::Key_Return);
    EXPECT_TRUE(lage->FIWidth->Edit()->hasFocus());
    EXPECT_FLOAT_EQ(a->Width(), 125.0F);
    ASSERT_EQ(FUndo.UndoCount(), 1);
    // This is the value Escape returns to; Return has moved it from the old width to 12.5.
    EXPECT_DOUBLE_EQ(lage->FIWidth->OrgValue(), 12.5);

    // The 30 is never taken over: Escape puts 12.5 back, so leaving finds no change and the single
    // step stays.
    Type(lage->FIWidth, QStringLiteral("30"));
    QTest::keyClick(lage->FIWidth->Edit(), Qt::Key_Escape);
    EXPECT_DOUBLE_EQ(lage->FIWidth->Value(), 12.5);
    Leave(lage->FIWidth);
    EXPECT_FLOAT_EQ(a->Width(), 125.0F);
    EXPECT_EQ(FUndo.UndoCount(), 1);
}

// "Automatisch" chosen, then an offset typed: the frame turns to "Fest:" and the field with it,
// so the width no longer follows the margins and the next refresh still shows "Fest:".
TEST_F(FieldPropsPanelTest, AnOffsetTypedForAnAutomaticWidthFixesTheFieldsWidth)
{
    TFeldFlaeche *a = nullptr;
    TFraLageGroesse *lage = ShowLeftField(a);
    ASSERT_NE(lage, nullptr);
    lage->RBAutoBreite->click();
    ASSERT_TRUE(a->AutoWidth());
    // Kept to show that the field holds on to its automatic width when it becomes fixed, and does
    // not jump back to an older one.
    const float width = a->Width();
    Type(lage->FIPosX, QStringLiteral("3"));
    Leave(lage->FIPosX);
    EXPECT_TRUE(lage->RBFesteBreite->isChecked());
    EXPECT_FALSE(a->AutoWidth());
    EXPECT_FLOAT_EQ(a->Width(), width);
    // Fills the frame from the field again. Had only the buttons changed and not the field,
    // "Automatisch" would be checked here.
    FieldProps().UpdateProps();
    EXPECT_TRUE(lage->RBFesteBreite->isChecked());
    EXPECT_FALSE(lage->RBAutoBreite->isChecked());
}

TEST_F(FieldPropsPanelTest, APresetAngleWhereTheFieldStandsRecordsNoStep)
{
    TFeldFlaeche *a = nullptr;
    TFraLageGroesse *lage = ShowLeftField(a);
    // The preset for 270 degrees is stored as -90, which is the same turn (270 - 360). The second
    // click therefore meets an equal value and records nothing.
    lage->BtnGrad270->Click();
    EXPECT_FLOAT_EQ(a->FldAngle(), -90.0F);
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Fläche (Drehung geändert)"));

    lage->BtnGrad270->Click();
    EXPECT_DOUBLE_EQ(lage->FIDrehung->Value(), -90.0);
    EXPECT_EQ(FUndo.UndoCount(), 1);
}

TEST_F(FieldPropsPanelTest, AutomaticWidthOfALeftAnchoredFieldCentresItAtZero)
{
    TFeldFlaeche *a = nullptr;
    TFraLageGroesse *lage = ShowLeftField(a);
    lage->RBAutoBreite->click();
    // An automatic width moves the anchor from the left margin to the middle and the offset from
    // 120 to 0. These changes belong together and make one step.
    EXPECT_EQ(lage->CBRelHPos->Value(), rxpRahmenMitte);
    EXPECT_EQ(lage->FIPosX->Edit()->text(), QStringLiteral("0,00"));
    EXPECT_EQ(a->RelXPos(), rxpRahmenMitte);
    EXPECT_FLOAT_EQ(a->PosX(), 0.0F);
    EXPECT_TRUE(a->AutoWidth());
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Fläche (Größe geändert)"));
}

TEST_F(FieldPropsPanelTest, FixiertTickedInThePanelChangesTheLayoutWithoutAStep)
{
    TFeldFlaeche *a = nullptr;
    TFraLageGroesse *lage = ShowLeftField(a);
    // Reset after the field was set up, because the test is about what the check box alone does.
    LayoutModified = false;
    lage->CBFixiert->click();
    EXPECT_TRUE(a->Fixiert());
    EXPECT_TRUE(LayoutModified);
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(FieldPropsPanelTest, MovingWithTheMouseRefreshesThePositionFrame)
{
    TFeldFlaeche *a = nullptr;
    TFraLageGroesse *lage = ShowLeftField(a);
    // Moves the field from code as a drag would. The refresh only has to show 300 as "30,00"; it
    // must not record a step of its own.
    a->SetPosX(300);
    FieldProps().UpdateLageGroesse();
    EXPECT_EQ(lage->FIPosX->Edit()->text(), QStringLiteral("30,00"));
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(FieldPropsPanelTest, OutlineFillAndTurningAreOneStepEach)
{
    TFeldFlaeche *a = Area(100, 100);
    // Outline, filled gaps and hatch are set before the selection, so they belong to the panel's
    // starting copy and make no steps.
    a->SetDoOuterFill(true);
    a->OuterFill()->SetDashStyle(edsDash21);
    a->OuterFill()->FillSpaces()->SetDoFill(true);
    a->OuterFill()->FillSpaces()->SetFillType(ftHatched);
    a->InnerFill()->ChangeBGTo(TFillHatch(HatchStyleDiagonalCross, 0xFF2050A0u, 0xFFF0E0B0u));
    EditHelper().AddSelBuffer(a, true);
    auto *frame = qobject_cast<TFraRahmenFuellung *>(Model->Frame(QStringLiteral("FraRahmenFuellung")));
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->Feld(), a);
    ASSERT_TRUE(Model->Section(QStringLiteral("FraRahmenFuellung"))->IsOpen());
    FHost->activateWindow();
    QApplication::processEvents();
    Screenshot(FHost.get(), QStringLiteral("panel-rahmen-fuellung.png"));
    EXPECT_EQ(FUndo.UndoCount(), 0);

    Type(frame->FraRahmen->FIDicke, QStringLiteral("2,5"));
    Leave(frame->FraRahmen->FIDicke);
    EXPECT_EQ(a->OuterFill()->LineWidth(), 25.0f);
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Fläche (Rahmen geändert)"));

    // The answer is queued before the click, because the button opens the fill dialog modally.
    // Cancelling must leave the undo count at 1.
    fieldsession::WhenModal<TDlgFuellung>([](TDlgFuellung *d) { d->BtnCancel->click(); });
    frame->FraFuellung->BtnFuellung->Click();
    EXPECT_EQ(FUndo.UndoCount(), 1);
    fieldsession::WhenModal<TDlgFuellung>([](TDlgFuellung *d) {
        d->FraBGFuellung->RBFarbe->click();
        d->BtnOK->click();
    });
    frame->FraFuellung->BtnFuellung->Click();
    ASSERT_EQ(FUndo.UndoCount(), 2);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Fläche (Füllung geändert)"));

    // Third kind of change in the same session: outline, fill and turning each have their own step
    // and text.
    frame->CBMitDrehen->click();
    ASSERT_EQ(FUndo.UndoCount(), 3);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Fläche (Drehung der Füllung / des Rahmens geändert)"));
    DoneDlgFuellung();
}

TEST_F(FieldPropsPanelTest, TheInnerFillOfAFrameFieldIsOneStep)
{
    RegisterFeldRahmen();
    auto owned = std::make_unique<TFeldRahmen>(Card(), nullptr, 100.0f, 100.0f);
    TFeldRahmen *r = owned.get();
    r->SetWidth(300);
    r->SetHeight(200);
    r->SetIstNeu(false);
    r->EndChanging();
    Layer()->AddFeld(std::move(owned), nullptr);
    EditHelper().AddSelBuffer(r, true);
    auto *frame = qobject_cast<TFraInnereFuellung *>(Model->Frame(QStringLiteral("FraInnereFuellung")));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Feld(), r);
    // Remembered first, so the test checks the switch itself and does not depend on how a new
    // frame field is filled.
    const bool filled = r->InnerFill()->DoFill();
    frame->FraFuellung->CPFuellung->CheckBox()->click();
    EXPECT_NE(r->InnerFill()->DoFill(), filled);
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_TRUE(FUndo.GetUndoText().endsWith(QStringLiteral("(innere Füllung geändert)")))
        << FUndo.GetUndoText().toStdString();
    // Selection, undo list and field list are emptied before the registration of the kind is
    // cleared, so no frame field remains that would still need it.
    EditHelper().ClearSelBuffer();
    FUndo.Clear();
    GetFelder()->ClearList();
    RegisterFeldKind(ftDynRahmen, {});
}

} // namespace

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Must be set before QApplication is created. A platform chosen from outside is kept,
    // otherwise the tests run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The tests type "12,5" and expect texts such as "40,00", so the default locale must not
    // depend on the machine.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication app(argc, argv);
    // Each step is a pair: the first parts run in order before the tests, the second parts in
    // reverse order after them, while the application object still exists.
    for (const docsession::TStep &step : docsession::Steps)
        step.first();
    const int result = RUN_ALL_TESTS();
    for (auto it = docsession::Steps.rbegin(); it != docsession::Steps.rend(); ++it)
        it->second();
    return result;
}
