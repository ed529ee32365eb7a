// The dialog of QR-code fields: its pages, the vCard page and its menu items following the
// content, the font frame, and the logo's picture dialog standing in for the dialog.

#include "CZN_FeldQRCodeDlg.h"

#include "TextDialogSupport.h"

#include "BilderBasis.h"
#include "DelayedReport.h"
#include "EditorDialogs.h"
#include "ExtDlgControls.h"
#include "FeldBildDlg.h"
#include "Frame_Bild.h"
#include "Frame_DlgButtons.h"
#include "Frame_LageGroesse.h"
#include "Frame_ObjQRCode.h"
#include "Frame_Schrift.h"
#include "Frame_Text.h"
#include "Frame_TextInfos.h"
#include "MyButtonControls.h"
#include "MyTabCtrls.h"
#include "PromptEditing.h"
#include "SpeedButtons.h"

#include <QMenu>
#include <QTabBar>
#include <QTest>

namespace {

using textdialogs::TextDialogFixture;

class FeldQRCodeDlgTest : public TextDialogFixture
{
protected:
    void TearDown() override
    {
        SetPictureDialog(nullptr);
        TDlgFeldBild::Done();
        TDlgFeldQRCode::Done();
        TextDialogFixture::TearDown();
    }
    bool Run(TFeldQRCode *Feld, int32_t PageIndex, std::function<void(TDlgFeldQRCode *)> Action)
    {
        return TextDialogFixture::Run<TDlgFeldQRCode>(Feld, PageIndex, std::move(Action));
    }
    TFeldQRCode *Code(TQRInhalt Inhalt)
    {
        TFeldQRCode *f = Add<TFeldQRCode>();
        f->SetInhalt(Inhalt);
        return f;
    }
    static QStringList Items(const QMenu &Menu)
    {
        QStringList items;
        for (const QAction *item : Menu.actions())
            if (item->isVisible())
                items << QStringLiteral("%1=%2").arg(item->text()).arg(item->data().toInt());
        return items;
    }
};

TEST_F(FeldQRCodeDlgTest, PagesCaptionsAndHelpTopics)
{
    TFeldQRCode *f = Code(qriVCard);
    Run(f, 0, [](TDlgFeldQRCode *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Eigenschaften des QR-Codes:"));
        const std::vector<std::pair<QString, int32_t>> pages{
            {QStringLiteral("Eigenschaften des QR-Codes"), 63}, {QStringLiteral("vCard-Daten"), 122},
            {QStringLiteral("Logo"), 90},
            {QStringLiteral("Text + Schrift"), 115},            {QStringLiteral("Textformatierung"), 62},
            {QStringLiteral("Lage + Größe des Feldes"), 2},     {QStringLiteral("Einrastpunkt"), 113}};
        ASSERT_EQ(d->PageControl1->count(), static_cast<int>(pages.size()));
        for (int i = 0; i < d->PageControl1->count(); ++i) {
            EXPECT_EQ(d->PageControl1->tabText(i), pages[i].first);
            EXPECT_EQ(HelpContextOf(d->PageControl1->widget(i)), pages[i].second) << i;
        }
        EXPECT_TRUE(d->PageControl1->widget(3)->isAncestorOf(d->FraText));
        EXPECT_TRUE(d->PageControl1->widget(3)->isAncestorOf(d->FraSchrift));
        EXPECT_EQ(d->FraSchrift->DlgTitle(), QStringLiteral("Objektschrift auswählen:"));
        EXPECT_EQ(QString(d->FraText->MmText->Prompt()).replace(u'\n', u'\r'),
                  QStringLiteral("Geben Sie hier den Text ein,\rder über den QR-Code gelegt werden soll."));
    });
}

TEST_F(FeldQRCodeDlgTest, TheVCardPageAndItsItemsShowOnlyForVCardContent)
{
    const struct
    {
        TQRInhalt Inhalt;
        bool Shown;
    } cases[] = {{qriVCard, true}, {qriURL, false}, {qriWebsite, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Inhalt));
        TFeldQRCode *f = Code(c.Inhalt);
        Run(f, 0, [&c](TDlgFeldQRCode *d) {
            EXPECT_EQ(d->PageControl1->isTabVisible(1), c.Shown);
            QStringList shown;
            for (const QAction *item : d->PMTabSheets->actions())
                if (item->isVisible())
                    shown << item->text();
            EXPECT_EQ(shown.contains(QStringLiteral("vCard-Daten")), c.Shown);
            EXPECT_EQ(shown.size(), c.Shown ? 7 : 6);
        });

        // The field menu lists the page only for vCard content; each item carries its page index.
        QMenu menu;
        menu.addAction(QStringLiteral("Zuletzt ausgewählte &Eigenschaft"))->setData(-1);
        TDlgFeldQRCode::FillPageMenu(&menu, f);
        const QStringList items = Items(menu);
        EXPECT_EQ(items.contains(QStringLiteral("vCard-Daten=1")), c.Shown);
        EXPECT_TRUE(items.contains(QStringLiteral("Logo=2")));
        EXPECT_EQ(items.size(), c.Shown ? 8 : 7);
    }
}

TEST_F(FeldQRCodeDlgTest, SwitchingTheContentAwayFromTheActiveVCardPageMovesToTheFirstPage)
{
    TFeldQRCode *f = Code(qriVCard);
    Run(f, 1, [f](TDlgFeldQRCode *d) {
        ASSERT_EQ(d->PageControl1->currentIndex(), 1);
        f->SetInhalt(qriURL);
        d->FraObjQRCode->OnInhaltChanged(d->FraObjQRCode);
        EXPECT_FALSE(d->PageControl1->isTabVisible(1));
        EXPECT_EQ(d->PageControl1->currentIndex(), 0);
        EXPECT_EQ(HelpContextOf(d), 63);

        f->SetInhalt(qriVCard);
        d->FraObjQRCode->OnInhaltChanged(d->FraObjQRCode);
        EXPECT_TRUE(d->PageControl1->isTabVisible(1));
        EXPECT_EQ(d->PageControl1->currentIndex(), 0);
    });
}

// A URL code hides the "vCard-Daten" page's tab: Ctrl+Tab and Ctrl+Shift+Tab pass it by both
// ways and round the end, and the dialog's help follows the page reached; in two rounds.
TEST_F(FeldQRCodeDlgTest, CtrlTabPassesTheHiddenVCardPage)
{
    TFeldQRCode *f = Code(qriURL);
    Run(f, 0, [](TDlgFeldQRCode *d) {
        TMyPageControl *pages = d->PageControl1;
        ASSERT_FALSE(pages->isTabVisible(1));
        const auto press = [pages](Qt::Key Key, Qt::KeyboardModifiers Held) {
            QTest::keyClick(pages->currentWidget(), Key, Held);
            return pages->currentIndex();
        };
        const Qt::KeyboardModifiers back = Qt::ControlModifier | Qt::ShiftModifier;
        for (int round = 0; round < 2; ++round) {
            SCOPED_TRACE(round);
            EXPECT_EQ(press(Qt::Key_Tab, Qt::ControlModifier), 2);
            EXPECT_EQ(HelpContextOf(d), 90);
            EXPECT_EQ(press(Qt::Key_Backtab, back), 0);
            EXPECT_EQ(HelpContextOf(d), 63);
            EXPECT_EQ(press(Qt::Key_Backtab, back), 6);
            EXPECT_EQ(press(Qt::Key_Tab, Qt::ControlModifier), 0);
        }
    });
}

// The logo frame lets the picture dialog stand in for this dialog while it edits the logo.
TEST_F(FeldQRCodeDlgTest, TheLogosPictureDialogHidesTheDialogWhichGoesOnWhereThatClosed)
{
    TFeldQRCode *f = Code(qriURL);
    SetPictureDialog([](TBildBasis &, bool, bool) { return false; });
    bool hidden = false;
    bool stillOpen = false;
    QPoint back;
    fieldsession::WhenModal<TDlgFeldQRCode>([&](TDlgFeldQRCode *d) {
        d->move(30, 40);
        fieldsession::WhenModal<TDlgFeldBild>([&](TDlgFeldBild *b) {
            hidden = !d->isVisible();
            EXPECT_EQ(b->windowTitle(), QStringLiteral("Eigenschaften des Logos:"));
            b->move(60, 70);
            b->FraDlgButtons->BtnVerwerfen->Click();
        });
        TDlgFeldBild::Execute(f->Logo(), &View, d, [f] { f->UpdateLogo(); });
        // Once the logo dialog is gone the dialog is still the one to answer, at its place.
        fieldsession::WhenModal<TDlgFeldQRCode>([&, d](TDlgFeldQRCode *again) {
            stillOpen = again == d;
            back = again->pos();
            again->FraDlgButtons->BtnVerwerfen->Click();
        });
    });
    EXPECT_FALSE(TDlgFeldQRCode::Execute(f, &View, 2));
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(back, QPoint(60, 70));
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

TEST_F(FeldQRCodeDlgTest, DiscardRestoresTheRecordAndApplyRecordsOneStep)
{
    TFeldQRCode *f = Code(qriWebsite);
    const QByteArray before = FieldRecordBytes(*f);
    EXPECT_FALSE(Run(f, 3, [](TDlgFeldQRCode *d) {
        QTest::keyClicks(d->FraText->MmText, QStringLiteral("Scan mich"));
        d->FraSchrift->RBFontDefined->click();
        d->FraDlgButtons->BtnVerwerfen->Click();
    }));
    QTest::qWait(600);
    EXPECT_EQ(FieldRecordBytes(*f), before);
    EXPECT_EQ(FUndo.UndoCount(), 0);

    EXPECT_TRUE(Run(f, 3, [](TDlgFeldQRCode *d) {
        QTest::keyClicks(d->FraText->MmText, QStringLiteral("Scan mich"));
        // Half a second after the last key the typing is reported.
        d->FraText->Timer1()->Flush();
        QTest::mouseClick(d->FraDlgButtons->BtnUebernehmen, Qt::LeftButton);
    }));
    EXPECT_EQ(f->Text(), QStringLiteral("Scan mich"));
    ASSERT_EQ(FUndo.UndoCount(), 1);
    FUndo.GetUndoFieldChanged();
    EXPECT_EQ(FieldRecordBytes(*f), before);
}

TEST_F(FeldQRCodeDlgTest, Screenshot)
{
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "ZV_SCREENSHOT_DIR not set";
    TFeldQRCode *f = Code(qriVCard);
    Run(f, 0, [](TDlgFeldQRCode *d) {
        QApplication::processEvents();
        Screenshot(d, QStringLiteral("dialog-qrcode.png"));
        d->PageControl1->setCurrentIndex(3);
        QApplication::processEvents();
        Screenshot(d, QStringLiteral("dialog-qrcode-text.png"));
    });
}

} // namespace

ZV_TEXT_DIALOG_TEST_MAIN()
