/*
 * Runs the dialog for OLE object fields modally on fields built from a small hand-made object.
 * Each session goes through Run, which queues an action for the modal dialog and returns what
 * Execute reports. The actions press buttons in the dialog's frames, and the tests then look at
 * the field, the undo list and the position at the next opening. Edits reach the field while the
 * dialog is still open, so a discarded session has to put the old content back.
 */
#include "FeldObjektDlg.h"

#include "PanelKindsSupport.h"

#include "../fields/OleCompoundBytes.h"

#include "Frame_DlgButtons.h"
#include "Frame_ObjObjekt.h"
#include "Frame_RahmenFuellung.h"
#include "ImageButtons.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "ScreenshotSupport.h"
#include "SpeedButtons.h"

#include <QMenu>

namespace {

using fieldsession::WhenModal;
using panelkinds::CountingView;
using panelkinds::KindsFixture;

QByteArray TestObject()
{
    // Builds the CompObj stream: 28 zero bytes, then strings that each follow their length. The
    // lengths count the closing NUL, so "Testobjekt" has 11 and "Test.Objekt.1" has 14; the 0
    // between them stands for an empty entry. A changed text needs its length changed in both
    // places.
    QByteArray compObj(28, '\0');
    mfbytes::Put32(compObj, 11);
    compObj += QByteArray("Testobjekt", 11);
    mfbytes::Put32(compObj, 0);
    mfbytes::Put32(compObj, 14);
    compObj += QByteArray("Test.Objekt.1", 14);
    // The name is split into two literals because C is a hex digit: written in one piece, the
    // escape would swallow the first letter of CompObj.
    return olebytes::Container(olebytes::CompoundFile({{QByteArray("\x01"
                                                                   "CompObj"),
                                                        compObj}}));
}

class FeldObjektDlgTest : public KindsFixture
{
protected:
    void TearDown() override
    {
        TDlgFeldObjekt::Done();
        KindsFixture::TearDown();
    }

    // The action is queued before Execute, which does not return until the dialog closes. A dialog
    // the action leaves open is rejected, so a failed check cannot hang the test.
    bool Run(TFeldObjekt *Feld, std::function<void(TDlgFeldObjekt *)> Action)
    {
        WhenModal<TDlgFeldObjekt>([Action = std::move(Action)](TDlgFeldObjekt *d) {
            Action(d);
            if (d->isVisible())
                d->reject();
        });
        return TDlgFeldObjekt::Execute(Feld, &View, -1);
    }

    CountingView View;
};

TEST_F(FeldObjektDlgTest, EachOpeningIsANewDialogTitledByTheObjectFrame)
{
    TFeldObjekt *f = Ole(TestObject());
    std::vector<const void *> instances;
    for (int i = 0; i < 2; ++i)
        Run(f, [&](TDlgFeldObjekt *d) {
            // One entry per opening; the size check below shows that the action ran both times.
            instances.push_back(d);
            EXPECT_EQ(TDlgFeldObjekt::Current(), d);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Informationen zum Objekt (OLE): Test.Objekt.1"));
            const QString captions[] = {QStringLiteral("Eigenschaften des Objektes"),
                                        QStringLiteral("Rahmen + Füllung"), QStringLiteral("Objektschatten"),
                                        QStringLiteral("Lage + Größe des Objektes"),
                                        QStringLiteral("Einrastpunkt")};
            EXPECT_EQ(d->PageControl1->count(), 5);
            // The second bound keeps the index inside captions, since the count check above does
            // not stop the test.
            for (int p = 0; p < d->PageControl1->count() && p < 5; ++p)
                EXPECT_EQ(d->PageControl1->tabText(p), captions[p]);
            EXPECT_EQ(d->FraRahmenFuellung->Feld(), f);
            EXPECT_EQ(d->FraObjObjekt->Feld(), f);
            if (i == 0)
                Screenshot(d, QStringLiteral("ole-dialog.png"));
            d->FraDlgButtons->BtnVerwerfen->Click();
        });
    ASSERT_EQ(instances.size(), 2u);
    EXPECT_EQ(TDlgFeldObjekt::Current(), nullptr);

    QMenu menu;
    menu.addAction(QStringLiteral("Zuletzt ausgewählte &Eigenschaft"));
    TDlgFeldObjekt::FillPageMenu(&menu);
    // The entry already in the menu stays first and the five pages follow, which makes six, with
    // the last page at index 5.
    ASSERT_EQ(menu.actions().size(), 6);
    EXPECT_EQ(menu.actions()[5]->text(), QStringLiteral("Einrastpunkt"));
}

TEST_F(FeldObjektDlgTest, ClosedAtTheLeftEdgeTheNextOpensCentredElseWhereItWasClosed)
{
    TFeldObjekt *f = Ole(TestObject());
    QPoint centred;
    Run(f, [&](TDlgFeldObjekt *d) {
        centred = d->pos();
        // Only x differs between the two moves: -20 makes the next opening centred again, while 30
        // is kept for the third.
        d->move(-20, 40);
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
    QPoint second;
    Run(f, [&](TDlgFeldObjekt *d) {
        second = d->pos();
        d->move(30, 40);
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
    EXPECT_EQ(second, centred);
    QPoint third;
    Run(f, [&](TDlgFeldObjekt *d) {
        third = d->pos();
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
    EXPECT_EQ(third, QPoint(30, 40));
}

TEST_F(FeldObjektDlgTest, RemovingEnablesTheStripAndDiscardingBringsTheObjectBack)
{
    const QByteArray object = TestObject();
    TFeldObjekt *f = Ole(object);
    EXPECT_FALSE(Run(f, [&](TDlgFeldObjekt *d) {
        EXPECT_FALSE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        // Removal acts on the field at once, and the title loses its last part with the object.
        d->FraObjObjekt->BtnEntfernen->click();
        EXPECT_FALSE(f->HasObject());
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Informationen zum Objekt (OLE): "));
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    // The object is back byte for byte and no undo step remains.
    EXPECT_EQ(f->Object(), object);
    EXPECT_EQ(FUndo.UndoCount(), 0);

    EXPECT_TRUE(Run(f, [&](TDlgFeldObjekt *d) {
        d->FraObjObjekt->RBAusfuellend->click();
        d->FraDlgButtons->BtnUebernehmen->Click();
    }));
    EXPECT_TRUE(f->Stretch());
    EXPECT_EQ(Steps(), QStringList{QStringLiteral("Objekt (OLE) geändert")});
}

} // namespace

ZV_PANEL_KINDS_TEST_MAIN()
