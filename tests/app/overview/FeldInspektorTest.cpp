// The object overview with its layer panels on the front page of a card: new and renamed layers,
// deleting a layer onto another one, dragging fields between layer lists, hiding a layer, and
// each of these taken back by the undo history.

#include "FeldInspektor.h"
#include "../AppDocumentSupport.h"
#include "AccelShown.h"
#include "FraLayer.h"
#include "CountingLayerPanel.h"
#include "FormatLabel.h"
#include "LayerLoeschenDlg.h"
#include "ZovScrollBox.h"

#include <QApplication>
#include <QComboBox>
#include <QDropEvent>
#include <QMimeData>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using namespace undotest;

namespace {

// Works the object overview, TFeldInspektorWindow, and the TFraLayerPanel of each layer on a
// card's front page, by clicking buttons, answering dialogs and sending mouse and drop events. A
// click changes the layers and records an undo step; the tests then compare the layers, the panels
// and the history, and often take the step back with ApplyUndo. Layers and fields are counted from
// the bottom up, whereas the panels and their lists show the top one first, so indexes are
// reversed between the two. The window has to exist before the layout is started, as the layers
// get their panels from it.
class FeldInspektorTest : public UndoFixture
{
protected:
    void SetUp() override
    {
        // The layers get their panels from the overview: it exists before the layout.
        FWindow = std::make_unique<TFeldInspektorWindow>();
        // A fixed size keeps the geometry tests repeatable: one panel of 160 pixels fits into the
        // box, six do not.
        FWindow->resize(260, 600);
        // A layout is already running when a test begins; it is ended and started again so that
        // its layers are made while the window exists.
        EndCZNLayout();
        StartCZNLayout(nullptr);
        UndoFixture::SetUp();
        Layers()->MakeCurrent();
        // The buttons and the helpers that add fields work on the current layer, so there has to
        // be one.
        if (!Layers()->AktLayer())
            Layers()->ActivateLayer(Layers()->GetLayer(0));
        // Brings the buttons in line with the layer made current just above.
        FWindow->CheckLayerBtns();
    }
    void TearDown() override
    {
        // The base goes first, while the window that its panels refer to still exists.
        UndoFixture::TearDown();
        FWindow.reset();
        EndCZNLayout();
        // Leaves a running layout behind, which the next SetUp ends in its turn.
        StartCZNLayout(nullptr);
    }

    TLayers *Layers() const { return GetLayout()->Vorderseite()->Layers(); }
    static TFraLayerPanel *Panel(const TLayer *Layer)
    {
        // Gives null if the layer has no frame or one of another kind, which is why several tests
        // check the result first.
        return dynamic_cast<TFraLayerPanel *>(Layer->Frame());
    }
    std::vector<QString> ShownNames() const
    {
        std::vector<QString> names;
        for (auto *panel : FWindow->SBEbenen->widget()->findChildren<TFraLayerPanel *>())
            if (panel->isVisibleTo(FWindow->SBEbenen->widget()))
                names.push_back(panel->TxtName->text());
        return names;
    }
    // The panels from the top of the box down.
    std::vector<QString> StackedNames() const
    {
        // The box stacks the panels in its layout's order, the top layer first.
        std::vector<QString> names;
        // Goes by the layout's order, since the order of child objects need not be the order on
        // the screen. Entries that are not panels, such as spacers, fail the cast and are skipped.
        QLayout *box = FWindow->SBEbenen->widget()->layout();
        for (int i = 0; i < box->count(); ++i)
            if (auto *panel = qobject_cast<TFraLayerPanel *>(box->itemAt(i)->widget()))
                names.push_back(panel->TxtName->text());
        return names;
    }
    // The flag chooses the direction: false takes the last step back, true in ApplyRedo carries it
    // out again. A failed ASSERT leaves only this helper, so the test itself goes on.
    void ApplyUndo() { ASSERT_TRUE(FUndo.ApplyLayerStep(FUndo.GetUndoAction(), false)); }
    void ApplyRedo() { ASSERT_TRUE(FUndo.ApplyLayerStep(FUndo.GetRedoAction(), true)); }

    std::unique_ptr<TFeldInspektorWindow> FWindow;
};

} // namespace

TEST_F(FeldInspektorTest, NewLayersTakeTheSmallestFreeNumberAndGoOnTop)
{
    // Takes the number 2 in lower case, added without the button, to show that names are compared
    // without regard to case and that this way records no step.
    Layers()->AddNewLayer(Layers()->GetNextID(), QStringLiteral("ebene 2"));
    Layers()->ShowLayers();
    FWindow->BtnLayerNew->click();
    FWindow->BtnLayerNew->click();
    ASSERT_EQ(Layers()->Count(), 4);
    // "Standard" and "ebene 2" hold the indexes 0 and 1. The first click finds 1 free; the second
    // finds 1 and 2 taken and uses 3.
    EXPECT_EQ(Layers()->GetLayer(2)->Name(), QStringLiteral("Ebene 1"));
    EXPECT_EQ(Layers()->GetLayer(3)->Name(), QStringLiteral("Ebene 3"));
    EXPECT_EQ(Layers()->AktLayer(), Layers()->GetLayer(3));
    EXPECT_EQ(StackedNames(), (std::vector<QString>{"Ebene 3", "Ebene 1", "ebene 2", "Standard"}));
    // Only the two clicks count.
    EXPECT_EQ(FUndo.UndoCount(), 2);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Ebene \"Ebene 3\" neu"));
    // The top layer cannot go higher; the bottom one can be reached.
    EXPECT_FALSE(FWindow->BtnLayerUp->isEnabled());
    EXPECT_FALSE(FWindow->BtnLayerTop->isEnabled());
    EXPECT_TRUE(FWindow->BtnLayerDown->isEnabled());
    EXPECT_TRUE(FWindow->BtnLayerDel->isEnabled());

    ApplyUndo();
    EXPECT_EQ(Layers()->Count(), 3);
    // Taking back the new layer also makes the layer current that was so before it.
    EXPECT_EQ(Layers()->AktLayer()->Name(), QStringLiteral("Ebene 1"));
    EXPECT_EQ(StackedNames(), (std::vector<QString>{"Ebene 1", "ebene 2", "Standard"}));
    ApplyRedo();
    EXPECT_EQ(Layers()->Count(), 4);
    EXPECT_EQ(Layers()->AktLayer()->Name(), QStringLiteral("Ebene 3"));
}

TEST_F(FeldInspektorTest, WithOneLayerDeletingIsOffAndTheLayerMenusAreEmpty)
{
    ASSERT_EQ(Layers()->Count(), 1);
    EXPECT_FALSE(FWindow->BtnLayerDel->isEnabled());
    EXPECT_FALSE(FWindow->BtnLayerUp->isEnabled());
    EXPECT_FALSE(FWindow->BtnLayerDown->isEnabled());
    // The field menu works on selected lines, so the list needs at least one field.
    Area(10, 10);
    TFraLayerPanel *panel = Panel(Layer());
    ASSERT_NE(panel, nullptr);
    panel->LBFelder->item(0)->setSelected(true);
    // Fills the menu for the present selection, as it is not built by the selection alone.
    panel->UpdateFieldMenu();
    // The submenus offer the other layers as targets; with a single layer there is none.
    for (QMenu *sub : panel->FieldMenu()->findChildren<QMenu *>()) {
        EXPECT_FALSE(sub->isEnabled()) << sub->title().toStdString();
        EXPECT_TRUE(sub->actions().isEmpty());
    }
}

TEST_F(FeldInspektorTest, ADuplicateNameIsRefusedAndAskedForAgain)
{
    // Brings in the name that the rename below collides with.
    Layers()->AddNewLayer(Layers()->GetNextID(), QStringLiteral("Hintergrund"));
    TLayer *standard = Layer();
    int step = 0;
    QString offered;
    // Input box: the other layer's name; "Doppelter Name!": OK; input box again: cancel.
    std::function<void(QWidget *)> answer = [&](QWidget *Form) {
        // The counter tells which of the three dialogs is open, because the same function answers
        // them all.
        ++step;
        if (step == 1) {
            Form->findChild<QLineEdit *>(QStringLiteral("Edit"))->setText(QStringLiteral("HINTERGRUND"));
            // The function arms itself again before it clicks: the click opens the next modal
            // dialog and returns only after that one has closed.
            WhenShown(answer);
            Form->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
        } else if (step == 2) {
            EXPECT_EQ(Form->windowTitle(), QStringLiteral("Doppelter Name!"));
            WhenShown(answer);
            for (QPushButton *button : Form->findChildren<QPushButton *>())
                if (button->text().remove(u'&') == QStringLiteral("OK"))
                    button->click();
        } else {
            // The box comes back with the refused text, so the user can correct it instead of
            // starting afresh.
            offered = Form->findChild<QLineEdit *>(QStringLiteral("Edit"))->text();
            Form->findChild<QPushButton *>(QStringLiteral("BtnCancel"))->click();
        }
    };
    WhenShown(answer);
    FWindow->BtnLayerEdit->click();
    // Exactly three dialogs: the input, the message and the input again.
    EXPECT_EQ(step, 3);
    EXPECT_EQ(offered, QStringLiteral("HINTERGRUND"));
    EXPECT_EQ(standard->Name(), QStringLiteral("Standard"));
    // A refused and then cancelled renaming leaves no step.
    EXPECT_EQ(FUndo.UndoCount(), 0);

    // A free name is taken, with one step whose text names the old name once.
    WhenShown([](QWidget *Form) {
        Form->findChild<QLineEdit *>(QStringLiteral("Edit"))->setText(QStringLiteral("Vorne"));
        Form->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
    });
    FWindow->BtnLayerEdit->click();
    EXPECT_EQ(standard->Name(), QStringLiteral("Vorne"));
    EXPECT_EQ(Panel(standard)->TxtName->text(), QStringLiteral("Vorne"));
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Ebene \"Standard\": Name geändert"));
    ApplyUndo();
    // The undo has to reach the label on the panel as well as the name in the layer.
    EXPECT_EQ(Panel(standard)->TxtName->text(), QStringLiteral("Standard"));
}

// A layer named with "&" shows its name as it stands in both layer menus of a field and in the
// message that refuses the name a second time, each looked at twice.
TEST_F(FeldInspektorTest, ALayerNamedWithAnAmpersandShowsAsItStandsInMenusAndMessages)
{
    // In menu texts Qt takes a single "&" as the mark of a shortcut key, so a name has to be
    // prepared before it is shown as it stands.
    const QString name = QStringLiteral("Weiß & Söhne");
    Layers()->AddNewLayer(Layers()->GetNextID(), name);
    Layers()->ShowLayers();
    TLayer *standard = Layer();
    Area(10, 10);
    TFraLayerPanel *panel = Panel(standard);
    ASSERT_NE(panel, nullptr);
    panel->LBFelder->item(0)->setSelected(true);
    // The second round would show a name prepared twice or entries left over from the first
    // filling.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        panel->UpdateFieldMenu();
        int menus = 0;
        for (QMenu *sub : panel->FieldMenu()->findChildren<QMenu *>()) {
            SCOPED_TRACE(sub->title().toStdString());
            // Only the other layer is offered, so a second entry would mean that the old ones were
            // kept.
            ASSERT_EQ(sub->actions().size(), 1);
            EXPECT_EQ(AccelShown(sub->actions().front()->text()), name);
            ++menus;
        }
        EXPECT_EQ(menus, 2);

        // The other layer's name typed for "Standard": the message names it, then cancelled.
        QString shown;
        // The inner function is armed inside the outer one, before OK is clicked, because the
        // message opens during that click.
        WhenShown([&](QWidget *Input) {
            Input->findChild<QLineEdit *>(QStringLiteral("Edit"))->setText(name);
            WhenShown([&](QWidget *Message) {
                // The wording is read from the accessible name of the message's text widget.
                shown = Message->findChild<QWidget *>(QStringLiteral("Info"))->accessibleName();
                for (QPushButton *button : Message->findChildren<QPushButton *>())
                    if (button->text().remove(u'&') == QStringLiteral("Abbrechen"))
                        button->click();
            });
            Input->findChild<QPushButton *>(QStringLiteral("BtnOK"))->click();
        });
        FWindow->BtnLayerEdit->click();
        // Looks for the name in quotation marks with the full stop after it, so a doubled or
        // missing "&" is noticed.
        EXPECT_TRUE(shown.contains(u'"' + name + QStringLiteral("\"."))) << shown.toStdString();
        // After the cancel the old name stands, and the next round starts from the same state.
        EXPECT_EQ(standard->Name(), QStringLiteral("Standard"));
    }
}

TEST_F(FeldInspektorTest, ADeletedLayersFieldsLandAboveOrBelowTheTargetsOwn)
{
    for (const bool deleteUpper : {true, false}) {
        SCOPED_TRACE(deleteUpper);
        // Gives each direction a document of its own. The calls stay balanced: the SetUp before
        // the test is matched here, and the SetUp below by the TearDown after the test. Pointers
        // from the first round are invalid afterwards.
        TearDown();
        SetUp();
        TLayer *lower = Layer();
        TFeldFlaeche *a = Area(10, 10);
        TFeldFlaeche *b = Area(40, 10);
        // The new layer becomes current, so the field made next lands on it.
        FWindow->BtnLayerNew->click();
        TLayer *upper = Layer();
        TFeldFlaeche *c = Area(70, 10);
        TLayer *gone = deleteUpper ? upper : lower;
        TLayer *target = deleteUpper ? lower : upper;
        // The delete button acts on the current layer, which would otherwise be the upper one in
        // both rounds.
        Layers()->ActivateLayer(gone);
        // Taken after the activation, so that the comparison after the undo covers nothing but the
        // deletion.
        const QByteArray before = WriteDocument();
        WhenShown([&](QWidget *Form) {
            auto *dialog = qobject_cast<TDlgLayerLoeschen *>(Form);
            ASSERT_NE(dialog, nullptr);
            // The count goes through the dialog's format label, filled anew for each deletion.
            auto *text = dialog->findChild<TFormatLabel *>(QStringLiteral("FLText"));
            EXPECT_NE(text, nullptr);
            // The label must name the number of fields on the layer to go: one for the upper
            // layer, two for the lower.
            EXPECT_EQ(text ? text->text() : QString(),
                      QStringLiteral("Auf der Ebene, die Sie löschen wollen, befinden sich noch %1 Objekte.\n"
                                     "Was soll mit diesen Objekten beim Löschen passieren?")
                          .arg(gone->Count()));
            EXPECT_TRUE(dialog->RBObjekteVerschieben->isChecked());
            // With two layers only one target is left, and it is already chosen.
            EXPECT_EQ(dialog->CBLayer->currentText(), target->Name());
            dialog->BtnOK->click();
        });
        FWindow->BtnLayerDel->click();
        ASSERT_EQ(Layers()->Count(), 1);
        // Both directions end in the same order: c from the upper layer goes above a and b, while
        // a and b from the lower one go beneath c.
        EXPECT_EQ(LayerIDs(target), (std::vector<int32_t>{a->ID(), b->ID(), c->ID()}));
        EXPECT_EQ(Layers()->AktLayer(), target);
        EXPECT_FALSE(FWindow->BtnLayerDel->isEnabled());
        EXPECT_EQ(StackedNames().size(), 1u);
        EXPECT_EQ(FUndo.GetUndoAction(), uaLayerDelMoved);
        ApplyUndo();
        // The whole written document is compared, so that order, layers and fields all have to be
        // back.
        EXPECT_EQ(WriteDocument(), before);
        EXPECT_EQ(StackedNames().size(), 2u);
    }
}

// The question of "Ebene löschen ..." gives each sentence a line of its own, also with a count of
// three digits: the label shows two rows of writing.
TEST_F(FeldInspektorTest, TheDeleteQuestionGivesEachSentenceItsLine)
{
    TDlgLayerLoeschen dialog;
    auto *text = dialog.findChild<TFormatLabel *>(QStringLiteral("FLText"));
    ASSERT_NE(text, nullptr);
    for (const int32_t count : {1, 100}) {
        SCOPED_TRACE(count);
        text->Values({count});
        // Grabbing draws the label into a picture without the dialog being shown.
        const QImage shot = text->grab().toImage();
        int rows = 0;
        bool inRow = false;
        // Goes down the picture by pixel lines. A row of writing begins at a line with ink that
        // follows one without, and ends at the next empty line, so blank, ink, ink, blank, ink
        // counts as two.
        for (int y = 0; y < shot.height(); ++y) {
            bool ink = false;
            for (int x = 0; x < shot.width() && !ink; ++x)
                ink = qGray(shot.pixel(x, y)) < 128;
            if (ink && !inRow)
                ++rows;
            inRow = ink;
        }
        EXPECT_EQ(rows, 2);
    }
}

TEST_F(FeldInspektorTest, DeletingALayerWithItsFieldsIsUndone)
{
    Area(10, 10);
    FWindow->BtnLayerNew->click();
    TFeldFlaeche *c = Area(70, 10);
    // The field goes with its layer, so afterwards only its ID may be used.
    const int32_t id = c->ID();
    const QByteArray before = WriteDocument();
    WhenShown([](QWidget *Form) {
        auto *dialog = qobject_cast<TDlgLayerLoeschen *>(Form);
        // Chooses deletion; by default the dialog would move the fields to the other layer.
        dialog->RBObjekteLoeschen->setChecked(true);
        dialog->BtnOK->click();
    });
    FWindow->BtnLayerDel->click();
    EXPECT_EQ(Layers()->Count(), 1);
    EXPECT_EQ(GetFelder()->Find(id), nullptr);
    // This way of deleting has its own action, apart from uaLayerDelMoved, because the fields have
    // to be brought back and not only moved back.
    EXPECT_EQ(FUndo.GetUndoAction(), uaLayerDeleted);
    ApplyUndo();
    EXPECT_EQ(WriteDocument(), before);
    ApplyRedo();
    // The redo has to remove the field again after the undo has put it back under its old ID.
    EXPECT_EQ(GetFelder()->Find(id), nullptr);
}

TEST_F(FeldInspektorTest, FieldsDraggedOntoAnotherListLandWhereDropped)
{
    TLayer *lower = Layer();
    TFeldFlaeche *a = Area(10, 10);
    TFeldFlaeche *b = Area(40, 10);
    FWindow->BtnLayerNew->click();
    TLayer *upper = Layer();
    TFeldFlaeche *c = Area(70, 10);
    TFeldFlaeche *d = Area(100, 10);
    FWindow->show();
    // The lists need a place on the screen, with their page in front, before positions in them can
    // be asked for.
    FWindow->PageControl1->setCurrentWidget(FWindow->TSEbenen);
    TFraLayerPanel *from = Panel(lower);
    TFraLayerPanel *to = Panel(upper);
    // The list shows the top field first: a drop on its first line puts the fields on top, one
    // below its last line at the bottom.
    const QRect first = to->LBFelder->visualItemRect(to->LBFelder->item(0));
    // A drop index counts fields from the bottom: above the two fields c and d it is 2, beneath
    // them 0.
    EXPECT_EQ(to->LBFelder->DropIndex(first.center()), 2);
    EXPECT_EQ(to->LBFelder->DropIndex(QPoint(5, to->LBFelder->viewport()->height() - 2)), 0);

    // The lines are dragged out of the list of the current layer.
    Layers()->ActivateLayer(lower);
    from->LBFelder->item(1)->setSelected(true); // a, the lower field
    const QByteArray before = WriteDocument();
    // Called directly with the source panel and the index, which leaves out the drag itself.
    to->DropLines(from, to->LBFelder->DropIndex(first.center()));
    // Dropped at index 2, a stands after c and d, and the last place is the top.
    EXPECT_EQ(LayerIDs(upper), (std::vector<int32_t>{c->ID(), d->ID(), a->ID()}));
    EXPECT_EQ(LayerIDs(lower), (std::vector<int32_t>{b->ID()}));
    EXPECT_EQ(to->LBFelder->count(), 3);
    EXPECT_EQ(from->LBFelder->count(), 1);
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Ebene \"Standard\": Objekte nach \"Ebene 1\" verschoben"));
    ApplyUndo();
    EXPECT_EQ(WriteDocument(), before);
    // The undo must refill the panels' lists too, not just the layers.
    EXPECT_EQ(from->LBFelder->count(), 2);
}

// The list's drop handler, reached as a finished drag reaches it.
struct DropTarget : TLayerFeldList
{
    using TLayerFeldList::dropEvent;
};

TEST_F(FeldInspektorTest, LinesDraggedWithinTheirListLandWhereDropped)
{
    // Holds the IDs from the bottom up, so that the cases below can name fields by their position
    // 0 to 5.
    std::vector<int32_t> f;
    for (int i = 0; i < 6; ++i)
        f.push_back(Area(10.0f + 30.0f * float(i), 10)->ID());
    FWindow->show();
    FWindow->PageControl1->setCurrentWidget(FWindow->TSEbenen);
    TFraLayerPanel *panel = Panel(Layer());
    TLayerFeldList *list = panel->LBFelder;
    ASSERT_EQ(list->count(), 6);
    // The list shows F5 first; a drop on a line puts the fields just above that line's field.
    struct Case
    {
        std::vector<int> Selected;
        // A line of the list, counted from the top, unlike the two other members.
        int DropLine;
        std::vector<int> Expected;
    };
    const Case cases[] = {
        {{1, 2}, 2, {0, 3, 1, 2, 4, 5}},
        {{0, 1, 2}, 2, {3, 0, 1, 2, 4, 5}},
        {{3, 4}, 1, {0, 1, 2, 3, 4, 5}},
    };
    const std::vector<int32_t> before = LayerIDs(Layer());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.DropLine);
        // Lines still selected from the case before would be dragged along.
        list->clearSelection();
        for (int z : c.Selected)
            list->item(5 - z)->setSelected(true);
        // What a drag carries, made by the list itself; dropped on the line's middle.
        std::unique_ptr<QMimeData> data(list->model()->mimeData(list->selectionModel()->selectedIndexes()));
        ASSERT_TRUE(data);
        // The handler is called below through a member pointer. The using declaration in
        // DropTarget makes the name reachable from outside, while the pointer still belongs to the
        // base class and so fits the list without a cast.
        QDropEvent drop(QPointF(list->visualItemRect(list->item(c.DropLine)).center()), Qt::MoveAction, data.get(),
                        Qt::LeftButton, Qt::NoModifier);
        // Handed to the list as the platform's drag hands it over at the end.
        (list->*&DropTarget::dropEvent)(&drop);
        EXPECT_TRUE(drop.isAccepted());
        std::vector<int32_t> expected;
        // Turns the positions of the table into the IDs that the layer reports.
        for (int z : c.Expected)
            expected.push_back(f[static_cast<size_t>(z)]);
        EXPECT_EQ(LayerIDs(Layer()), expected);
        EXPECT_EQ(list->count(), 6);
        // Puts the first order back, so each case starts from the same one.
        ApplyUndo();
        EXPECT_EQ(LayerIDs(Layer()), before);
    }
}

TEST_F(FeldInspektorTest, TheFieldListWritesInArialOfTwelvePixelsOnEighteenPixelLines)
{
    Area(10, 10);
    Area(40, 10);
    FWindow->show();
    FWindow->PageControl1->setCurrentWidget(FWindow->TSEbenen);
    TLayerFeldList *list = Panel(Layer())->LBFelder;
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->font().family(), QStringLiteral("Arial"));
    // A size in pixels does not change with the screen's resolution; a font set in points would
    // report -1 here.
    EXPECT_EQ(list->font().pixelSize(), 12);
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->visualItemRect(list->item(i)).height(), 18) << i;
}

// The overview's tabs are 30 pixels high; a layer's name stands in Arial in a label 22 pixels
// high, in the middle of its header.
TEST_F(FeldInspektorTest, TheTabsAreThirtyPixelsHighAndTheLayerNameLabelTwentyTwo)
{
    FWindow->show();
    FWindow->PageControl1->setCurrentWidget(FWindow->TSEbenen);
    // The sizes are settled only when the pending layout events have run.
    QApplication::processEvents();
    QTabBar *tabs = FWindow->PageControl1->tabBar();
    ASSERT_EQ(tabs->count(), 2);
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_EQ(tabs->tabRect(i).height(), 30) << i;
    // The bar is as high as its tabs, with no margin above or below.
    EXPECT_EQ(tabs->height(), 30);
    TFraLayerPanel *panel = Panel(Layer());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->TxtName->font().family(), QStringLiteral("Arial"));
    EXPECT_EQ(panel->TxtName->height(), 22);
    // Halving whole pixels can be off by one, hence the tolerance.
    EXPECT_NEAR(panel->TxtName->geometry().center().y(), panel->PnLayer->height() / 2, 1);
}

TEST_F(FeldInspektorTest, TheEyeButtonHidesTheLayerWithAStepAndTheProgramsChangeRecordsNone)
{
    TFraLayerPanel *panel = Panel(Layer());
    ASSERT_NE(panel, nullptr);
    panel->BtnSichtbar->click();
    EXPECT_FALSE(Layer()->Sichtbar());
    // Pressed means hidden: the button's state is the reverse of Sichtbar, and likewise of
    // Druckbar for the other button.
    EXPECT_TRUE(panel->BtnSichtbar->isChecked());
    EXPECT_EQ(FUndo.GetUndoText(), QStringLiteral("Ebene \"Standard\": Sichtbarkeit geändert"));
    panel->BtnDruckbar->click();
    EXPECT_FALSE(Layer()->Druckbar());
    EXPECT_EQ(FUndo.UndoCount(), 2);
    // Steps come back in reverse order, first the printing and then the visibility.
    ApplyUndo();
    ApplyUndo();
    EXPECT_TRUE(Layer()->Sichtbar());
    EXPECT_TRUE(Layer()->Druckbar());
    EXPECT_FALSE(panel->BtnSichtbar->isChecked());
    EXPECT_FALSE(panel->BtnDruckbar->isChecked());
    // The undo changed the layer and both buttons without recording steps of its own.
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(FeldInspektorTest, APanelIsNeverDraggedLowerThanEightyPixels)
{
    TFraLayerPanel *panel = Panel(Layer());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->height(), 160);
    // The argument is the change in height: 160 - 70 = 90.
    panel->DragHeight(-70);
    EXPECT_EQ(panel->height(), 90);
    // The height is also kept in the layer, not just in the widget.
    EXPECT_EQ(Layer()->FrameHeight(), 90);
    // 90 - 11 = 79 would fall below 80. The whole drag is refused; the panel does not stop at 80.
    panel->DragHeight(-11);
    EXPECT_EQ(panel->height(), 90);
    panel->SetClosed(true);
    EXPECT_EQ(panel->height(), TFraLayerPanel::ClosedHeight);
    EXPECT_TRUE(Layer()->FrameClosed());
    // Opening brings back the height from before the closing, so ClosedHeight must not overwrite
    // it.
    panel->SetClosed(false);
    EXPECT_EQ(panel->height(), 90);
}

// The layer box scrolls by dragging with the right mouse button, pressed on the active panel's
// header: the panels follow the mouse. While they fit there is nothing to scroll.
TEST_F(FeldInspektorTest, ARightButtonDragOverThePanelsScrollsTheLayerBox)
{
    // The cast is needed for IsMoving, which the check after each drag asks for.
    auto *box = qobject_cast<TZovScrollBox *>(FWindow->SBEbenen);
    ASSERT_NE(box, nullptr);
    FWindow->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(FWindow.get()));
    const auto rightDrag = [&](QWidget *On, QPoint From, int Dx, int Dy) {
        // Sends the event straight to the widget and returns once it is handled. As in real mouse
        // events, a move names no button of its own and carries the right one only as held.
        const auto send = [On](QEvent::Type Type, QPoint At, Qt::MouseButton Button, Qt::MouseButtons Held) {
            QMouseEvent e(Type, At, On->mapToGlobal(At), Button, Held, Qt::NoModifier);
            QApplication::sendEvent(On, &e);
        };
        send(QEvent::MouseButtonPress, From, Qt::RightButton, Qt::RightButton);
        // Goes by way of the halfway point, so that the scrolling has to add up over several
        // moves.
        send(QEvent::MouseMove, From + QPoint(Dx / 2, Dy / 2), Qt::NoButton, Qt::RightButton);
        send(QEvent::MouseMove, From + QPoint(Dx, Dy), Qt::NoButton, Qt::RightButton);
        send(QEvent::MouseButtonRelease, From + QPoint(Dx, Dy), Qt::RightButton, Qt::NoButton);
    };
    QScrollBar *bar = box->verticalScrollBar();
    // An upward drag would scroll down if there were anything below.
    rightDrag(Panel(Layer())->TxtName, QPoint(5, 5), 0, -50);
    EXPECT_EQ(bar->value(), 0) << "one panel fits";

    for (int i = 0; i < 5; ++i)
        FWindow->BtnLayerNew->click();
    QApplication::processEvents();
    // The drags go up to 50 pixels; the range must leave room for them, or the value would be cut
    // off at its end.
    ASSERT_GT(bar->maximum(), 100);
    // A header the user sees: in the middle of the box.
    const auto shownHeader = [&]() -> QLabel * {
        for (int32_t i = 0; i < Layers()->Count(); ++i) {
            QLabel *name = Panel(Layers()->GetLayer(i))->TxtName;
            // Positions are compared in the viewport, as that is the part the user sees.
            const QPoint at = name->mapTo(box->viewport(), QPoint(5, 5));
            // At least 60 pixels from either edge, more than the longest drag.
            if (at.y() > 60 && at.y() < box->viewport()->height() - 60)
                return name;
        }
        return nullptr;
    };
    for (const int dy : {-50, -30, 40}) {
        // Looked up anew each time, since the previous drag has moved the headers.
        QLabel *header = shownHeader();
        ASSERT_NE(header, nullptr);
        // The layer is clicked first: making it active scrolls its panel into view.
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(5, 5));
        // Read only after the click, which may have scrolled the box already.
        const int before = bar->value();
        rightDrag(header, QPoint(5, 5), 7, dy);
        // Dragging up by 50 raises the value by 50, as the contents follow the mouse. The 7 pixels
        // to the side have no effect on it.
        EXPECT_EQ(bar->value(), before - dy) << dy;
        EXPECT_FALSE(box->IsMoving());
    }
}

TEST_F(FeldInspektorTest, TheTreeListsTheFieldsByKindAndSelectsOnClick)
{
    TFeldFlaeche *a = Area(10, 10);
    // The tree is filled on request, with one branch for each kind of field that occurs.
    Layers()->FillInspektorTree();
    ASSERT_EQ(FWindow->FTVFelder->topLevelItemCount(), 1);
    EXPECT_EQ(FWindow->FTVFelder->topLevelItem(0)->text(0), QStringLiteral("Flächen"));
    ASSERT_EQ(FWindow->FTVFelder->topLevelItem(0)->childCount(), 1);
    TFeldBasis *selected = nullptr;
    bool cleared = false;
    // Takes the place of the program's own reaction and only notes what the tree reports.
    FWindow->OnSelectField = [&](TFeldBasis *Feld, bool Clear, bool) {
        selected = Feld;
        cleared = Clear;
    };
    // Without a modifier key, a click asks for the earlier selection to be cleared.
    FWindow->FTVFelder->OnFeldClick(a, Qt::NoModifier);
    EXPECT_EQ(selected, a);
    EXPECT_TRUE(cleared);
    FWindow->ClearAll();
    EXPECT_EQ(FWindow->FTVFelder->topLevelItemCount(), 0);
    // The field points to its tree node; that pointer must be reset when the nodes go, or it would
    // lead to a deleted one.
    EXPECT_EQ(a->InspektorNode(), nullptr);
}

TEST_F(FeldInspektorTest, TheActivePanelIsHighlightedAndAHiddenLayerShowsACrossedEye)
{
    TLayer *lower = Layer();
    Area(10, 10);
    Area(40, 30);
    FWindow->BtnLayerNew->click();
    TLayer *upper = Layer();
    Area(70, 10);
    // Hides the lower layer, while the upper one stays current because it was made last.
    Panel(lower)->BtnSichtbar->click();
    FWindow->show();
    FWindow->PageControl1->setCurrentWidget(FWindow->TSEbenen);
    QApplication::processEvents();
    const QImage shot = FWindow->grab().toImage();
    if (const QString dir = qEnvironmentVariable("ZV_SCREENS"); !dir.isEmpty())
        shot.save(dir + QStringLiteral("/overview-two-layers.png"));

    // Translates a point of a widget into the window and reads its colour from a fresh picture of
    // the whole window, so that whatever is drawn on top counts as well.
    const auto pixelOf = [this](QWidget *W, QPoint P) {
        return QColor(FWindow->grab().toImage().pixel(W->mapTo(FWindow.get(), P)));
    };
    TFraLayerPanel *active = Panel(upper);
    TFraLayerPanel *other = Panel(lower);
    const QColor highlight = active->palette().color(QPalette::Highlight);
    // The same spot on both headers, near the right end and just below the top edge.
    const QPoint headerSpot(active->PnLayer->width() - 24, 4);
    const QColor activeHeader = pixelOf(active->PnLayer, headerSpot);
    const QColor otherHeader = pixelOf(other->PnLayer, headerSpot);
    // The three channels together may differ by 12, which allows small deviations in drawing but
    // not another colour.
    EXPECT_LE(std::abs(activeHeader.red() - highlight.red()) +
                  std::abs(activeHeader.green() - highlight.green()) +
                  std::abs(activeHeader.blue() - highlight.blue()),
              12);
    EXPECT_NE(otherHeader.rgb(), activeHeader.rgb());
    // The cross runs through the middle of the eye picture.
    const QColor crossed = pixelOf(other->BtnSichtbar, other->BtnSichtbar->rect().center());
    // Much red and little green mark the cross; the open eye below has to be dark at the same
    // place.
    EXPECT_GT(crossed.red(), 150);
    EXPECT_LT(crossed.green(), 90);
    const QColor open = pixelOf(active->BtnSichtbar, active->BtnSichtbar->rect().center());
    EXPECT_LT(open.red(), 120);
}

TEST_F(FeldInspektorTest, FillingTheTreeRefreshesEachPanelOnceAndThePanelsListEveryField)
{
    TLayer *lower = Layer();
    for (int i = 0; i < 3; ++i)
        Area(10.0f * i, 5, 8, 8);
    // Shared with the panel, which still counts after the test body has ended.
    const auto refreshes = std::make_shared<int>(0);
    TFeldInspektorWindow *window = FWindow.get();
    // In force for the next new layer only; the maker set after the click gives plain panels
    // again. Both capture the window pointer and not the fixture.
    SetFraLayerMaker([window, refreshes] { return std::make_unique<TCountingPanel>(window, refreshes); });
    FWindow->BtnLayerNew->click();
    SetFraLayerMaker([window] { return std::make_unique<TFraLayerPanel>(window); });
    TLayer *many = Layer();
    ASSERT_NE(many, lower);
    // With so many fields, a refresh for each one would show plainly in the count.
    constexpr int Count = 150;
    // Twenty fields to a row, 10 units apart: number 20 starts the second row at 0, 10.
    for (int i = 0; i < Count; ++i)
        Area(10.0f * (i % 20), 10.0f * (i / 20), 8, 8);

    // The second fill is that of a second open: the lists start out emptied.
    for (int pass = 0; pass < 2; ++pass) {
        if (pass > 0) {
            Panel(lower)->LBFelder->clear();
            Panel(many)->LBFelder->clear();
        }
        *refreshes = 0;
        // The panel may refresh once after all its fields are in, not once for each.
        Layers()->FillInspektorTree();
        EXPECT_EQ(*refreshes, 1) << pass;
        for (TLayer *layer : {lower, many}) {
            const QListWidget *list = Panel(layer)->LBFelder;
            const int n = layer->Count();
            ASSERT_EQ(list->count(), n) << pass;
            for (int i = 0; i < n; ++i)
                EXPECT_EQ(list->item(i)->text(), layer->Felder(n - 1 - i)->GetFeldName()) << pass << ' ' << i;
        }
        ASSERT_EQ(FWindow->FTVFelder->topLevelItemCount(), 1);
        // The 150 fields and the three of the lower layer; the second pass must not add them a
        // second time.
        EXPECT_EQ(FWindow->FTVFelder->topLevelItem(0)->childCount(), Count + 3) << pass;
    }

    // A single field still refreshes its panel at once.
    *refreshes = 0;
    // Outside a filling nothing is gathered up, so the change shows without waiting.
    many->Felder(0)->UpdateInspektorNode();
    EXPECT_EQ(*refreshes, 1);
}

ZV_APP_DOCUMENT_TEST_MAIN()
