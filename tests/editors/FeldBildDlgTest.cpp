#include "FeldBildDlg.h"

#include "PanelKindsSupport.h"

#include "BilderBasis.h"
#include "Filer.h"
#include "Frame_Bild.h"
#include "Frame_BildAusrichtung.h"
#include "Frame_DlgButtons.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "ScreenshotSupport.h"
#include "SpeedButtons.h"
#include "Stream.h"

#include <QDialog>
#include <QMenu>
#include <QTabBar>

namespace {

using panelkinds::CountingView;
using panelkinds::KindsFixture;
using fieldsession::WhenModal;

QByteArray PictureBytes(TBildInfo &Info)
{
    TMemoryStream stream;
    TWriter writer(stream);
    Info.Write(writer);
    return stream.Bytes();
}

class FeldBildDlgTest : public KindsFixture
{
protected:
    void TearDown() override
    {
        TDlgFeldBild::Done();
        KindsFixture::TearDown();
    }

    bool Run(TFeldBild *Feld, int32_t PageIndex, std::function<void(TDlgFeldBild *)> Action)
    {
        WhenModal<TDlgFeldBild>([Action = std::move(Action)](TDlgFeldBild *d) {
            Action(d);
            if (d->isVisible())
                d->reject();
        });
        return TDlgFeldBild::Execute(Feld, &View, PageIndex);
    }

    CountingView View;
};

TEST_F(FeldBildDlgTest, PagesAndCaption)
{
    TFeldBild *f = Picture();
    Run(f, -1, [f](TDlgFeldBild *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Eigenschaften des Bildes:"));
        const QString captions[] = {QStringLiteral("Eigenschaften des Bildes"), QStringLiteral("Ausrichtung"),
                                    QStringLiteral("Bildschatten"), QStringLiteral("Lage + Größe des Objektes"),
                                    QStringLiteral("Einrastpunkt")};
        ASSERT_EQ(d->PageControl1->count(), 5);
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(d->PageControl1->tabText(i), captions[i]);
        EXPECT_EQ(d->FraBild->BildInfo(), f->BildInfo());
        Screenshot(d, QStringLiteral("picture-dialog.png"));
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
    QMenu menu;
    menu.addAction(QStringLiteral("Zuletzt ausgewählte &Eigenschaft"));
    TDlgFeldBild::FillPageMenu(&menu);
    ASSERT_EQ(menu.actions().size(), 6);
    EXPECT_EQ(menu.actions()[2]->text(), QStringLiteral("Ausrichtung"));
    EXPECT_EQ(menu.actions()[2]->data().toInt(), 1);
}

TEST_F(FeldBildDlgTest, ANewFieldAsksForItsPictureFirstAndDiscardingRecordsNothing)
{
    TFeldBild *f = Picture();
    f->SetIstNeu(true);
    bool dialogShownBefore = true;
    int calls = 0;
    SetPictureDialog([&](TBildBasis &, bool Feld, bool) {
        ++calls;
        EXPECT_TRUE(Feld);
        dialogShownBefore = TDlgFeldBild::Instance()->isVisible();
        return true;
    });
    EXPECT_FALSE(Run(f, -1, [&](TDlgFeldBild *d) {
        EXPECT_EQ(calls, 1);
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(dialogShownBefore);
    EXPECT_TRUE(f->IstNeu());
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(FeldBildDlgTest, AnExistingFieldChangedAndDiscardedIsByteIdentical)
{
    TFeldBild *f = Picture();
    const QByteArray before = FieldRecordBytes(*f);
    int calls = 0;
    SetPictureDialog([&](TBildBasis &, bool, bool) { return ++calls, false; });
    EXPECT_FALSE(Run(f, 0, [&](TDlgFeldBild *d) {
        EXPECT_FALSE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        // A cancelled picture dialog leaves the strip as it was.
        d->FraBild->BtnBild->click();
        EXPECT_FALSE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        d->FraBild->CBVignette->click();
        EXPECT_TRUE(f->BildInfo()->Vignette());
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isEnabled());
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(FieldRecordBytes(*f), before);
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(FeldBildDlgTest, ApplyRecordsOneChangedStep)
{
    TFeldBild *f = Picture();
    EXPECT_TRUE(Run(f, 0, [&](TDlgFeldBild *d) {
        d->FraBild->CBVignette->click();
        d->PageControl1->setCurrentIndex(1);
        d->FraBildAusrichtung->RBHorz[0]->click();
        d->FraDlgButtons->BtnUebernehmen->Click();
    }));
    EXPECT_EQ(Steps(), QStringList{QStringLiteral("Bild geändert")});
    EXPECT_TRUE(f->BildInfo()->Vignette());
    EXPECT_EQ(f->HAlign(), raNear);
    EXPECT_TRUE(LayoutModified);
}

TEST_F(FeldBildDlgTest, LogoModeStandsInForItsParentAndDiscardingRestoresTheLogo)
{
    TBildInfo logo;
    logo.SetTransparenz(10);
    const QByteArray before = PictureBytes(logo);
    QDialog parent;
    parent.setWindowTitle(QStringLiteral("Eigenschaften des QR-Codes:"));
    parent.resize(300, 200);
    parent.move(20, 30);
    parent.show();
    int changed = 0;
    int pictureCalls = 0;
    SetPictureDialog([&](TBildBasis &, bool Feld, bool) {
        ++pictureCalls;
        EXPECT_FALSE(Feld);
        return false;
    });
    bool parentHidden = false;
    WhenModal<TDlgFeldBild>([&](TDlgFeldBild *d) {
        parentHidden = !parent.isVisible();
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Eigenschaften des Logos:"));
        EXPECT_EQ(d->pos(), QPoint(20, 30));
        EXPECT_FALSE(d->PageControl1->tabBar()->isVisibleTo(d));
        EXPECT_EQ(d->PageControl1->currentIndex(), 0);
        EXPECT_FALSE(d->FraDlgButtons->BtnZuweisen->isVisibleTo(d));
        EXPECT_FALSE(d->FraDlgButtons->BtnReset->isVisibleTo(d));
        EXPECT_FALSE(d->FraDlgButtons->BtnVorschau->isVisibleTo(d));
        EXPECT_TRUE(d->FraDlgButtons->BtnUebernehmen->isVisibleTo(d));
        const int before = changed;
        d->FraBild->CBVignette->click();
        EXPECT_TRUE(logo.Vignette());
        EXPECT_EQ(changed, before + 1);
        d->move(40, 50);
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
    EXPECT_FALSE(TDlgFeldBild::Execute(&logo, &View, &parent, [&] { ++changed; }));
    EXPECT_TRUE(parentHidden);
    // The logo holds no picture: the picture dialog came at once.
    EXPECT_EQ(pictureCalls, 1);
    EXPECT_EQ(PictureBytes(logo), before);
    EXPECT_GE(changed, 3);
    EXPECT_TRUE(parent.isVisible());
    EXPECT_EQ(parent.pos(), QPoint(40, 50));
    EXPECT_EQ(FUndo.UndoCount(), 0);

    // The next field opening is a picture dialog again, with all its pages.
    TFeldBild *f = Picture();
    Run(f, -1, [](TDlgFeldBild *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Eigenschaften des Bildes:"));
        EXPECT_TRUE(d->PageControl1->tabBar()->isVisibleTo(d));
        EXPECT_TRUE(d->FraDlgButtons->BtnZuweisen->isVisibleTo(d));
        EXPECT_EQ(d->PageControl1->currentIndex(), 0);
        d->FraDlgButtons->BtnVerwerfen->Click();
    });
}

} // namespace

ZV_PANEL_KINDS_TEST_MAIN()
