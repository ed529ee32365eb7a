// New data sources created one after another while variable texts show on both card sides and the
// zoom thread renders the card: the program goes on with its window, the layout and its unsaved
// state, and the texts show the new person. ZV_DQ_ROUNDS runs the path more often.

#include "MainDatenquelle.h"

#include "CZN_Daten.h"
#include "CZN_FeldQRCode.h"
#include "CZN_FeldVarText.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_Main.h"
#include "DatenquelleBar.h"
#include "EigenschaftenFra.h"
#include "FieldProps.h"
#include "FieldPropsPanel.h"
#include "Frame_ObjVarText.h"
#include "DataSourceWindowTest.h"
#include "EditState.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "MainWindowTestFixture.h"
#include "MyFormText.h"
#include "MyTabCtrls.h"
#include "ZoomThread.h"
#include "ZoomThreadRig.h"
#include "ZoomTrackBar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QToolButton>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

const auto *const Environment =
    ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment("data-source-rounds-test"));

// Notes what would end the program without its window being closed: a quit request.
class QuitWatch : public QObject
{
public:
    QuitWatch() { qApp->installEventFilter(this); }
    ~QuitWatch() override { qApp->removeEventFilter(this); }
    int Quits = 0;

protected:
    bool eventFilter(QObject *Watched, QEvent *Event) override
    {
        if (Watched == qApp && Event->type() == QEvent::Quit)
            ++Quits;
        return false;
    }
};

class MainDataSourceRounds : public DataSourceWindowTest
{
protected:
    TFeldVarText *AddVarText(TLayoutSeite *Seite, TLayoutBereich *Bereich, float Y, const QString &Text)
    {
        TCZNFelder *felder = GetFelder();
        auto *f = static_cast<TFeldVarText *>(felder->Add(felder->CreateFeld(FeldTypeID(ftVarText))));
        f->SetBereich(Bereich);
        f->ChangeWinRect(50, Y, 500, 120);
        f->VarText()->SetText(Text, btjustLeft);
        f->SetIstNeu(false);
        f->EndChanging();
        Seite->Layers()->AktLayer()->AddFeld(f, nullptr);
        return f;
    }

    // Fields that the zoom thread renders: an area, and a vCard code that reads the data source.
    static void AddRenderedFields(TLayoutSeite *Seite, TLayoutBereich *Bereich)
    {
        AddFilledArea(Bereich, Seite->Layers()->AktLayer(), 600, 50, 200, 150, 0xFF3366CC);
        TCZNFelder *felder = GetFelder();
        auto *qr = static_cast<TFeldQRCode *>(felder->Add(felder->CreateFeld(FeldTypeID(ft2DBarcode))));
        qr->SetBereich(Bereich);
        qr->ChangeWinRect(600, 250, 250, 250);
        qr->SetInhalt(qriVCard);
        qr->SetIstNeu(false);
        qr->EndChanging();
        Seite->Layers()->AktLayer()->AddFeld(qr, nullptr);
    }

    // A zoom step on the zoom bar, painted, and the zoom thread's run started at once.
    void ZoomTo(int32_t Percent)
    {
        Window->ZoomBar()->SetPosition(Percent);
        Window->RepaintLayout();
        ASSERT_TRUE(ProcessUntil([] { return ZoomThread->TimerActive(); }));
        ZoomThread->TimerTick();
    }

    // "Neue Datenquelle anlegen" with File; in the company dialog the zoom thread's run ends, a
    // person is added and both dialogs are confirmed.
    bool NewSource(const QString &File, const QString &Nachname)
    {
        DatenquelleDateiDialog = [File](QWidget *, const TDatenquelleDateiDialog &) { return File; };
        bool company = false, person = false;
        WhenShown([&](QWidget *Modal) {
            company = Modal->objectName() == QStringLiteral("DlgDatenFirma");
            Modal->findChild<QLineEdit *>(QStringLiteral("EdtName"))->setText(QStringLiteral("Zovan GmbH"));
            ProcessUntil([] { return !ZoomThread->Busy(); });
            WhenShown([&](QWidget *Inner) {
                person = Inner->objectName() == QStringLiteral("DlgDatenPerson");
                Inner->findChild<QLineEdit *>(QStringLiteral("EdtNachname"))->setText(Nachname);
                Inner->findChild<QLineEdit *>(QStringLiteral("EdtVorname"))->setText(QStringLiteral("Ida"));
                Inner->findChild<QPushButton *>(QStringLiteral("BtnUebernehmen"))->click();
            });
            Modal->findChild<QPushButton *>(QStringLiteral("BtnPersNeu"))->click();
            Modal->findChild<QPushButton *>(QStringLiteral("BtnUebernehmen"))->click();
        });
        Act("AcDQNeu")->trigger();
        DatenquelleDateiDialog = nullptr;
        return company && person;
    }
};

TEST_F(MainDataSourceRounds, NewSourcesWhileVariableTextsShowKeepTheWindowAndTheLayout)
{
    const int rounds = qEnvironmentVariableIsSet("ZV_DQ_ROUNDS") ? qEnvironmentVariableIntValue("ZV_DQ_ROUNDS") : 3;
    TCZNLayout *layout = GetLayout();
    layout->SetVerwRueckseite(true);
    layout->SetVisitenkarte(false);
    Window->RebuildTabs();
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    std::vector<TFeldVarText *> texts;
    for (int side = 0; side < 2; ++side) {
        TLayoutSeite *seite = side ? layout->Rueckseite() : layout->Vorderseite();
        TLayoutBereich *bereich = layout->GetBereich(side, 0);
        texts.push_back(AddVarText(seite, bereich, 50, QStringLiteral("\u00BBNachname\u00AB")));
        texts.push_back(AddVarText(seite, bereich, 200, QStringLiteral("\u00BBVorname\u00AB \u00BBNachname\u00AB")));
        AddRenderedFields(seite, bereich);
    }
    LayoutModified = true;
    QuitWatch watch;
    for (int i = 0; i < rounds; ++i) {
        // Both card sides in turn, the preview on from the second round.
        Window->Tabs()->setCurrentIndex(i % 2);
        ASSERT_NO_FATAL_FAILURE(ZoomTo(i % 2 ? 200 : 150));
        if (i == 1)
            Act("AcDQEditModus")->setChecked(true);
        const QString nachname = QStringLiteral("Bauer%1").arg(i);
        const QString file = QDir(Folder.path()).filePath(QStringLiteral("Neu%1.bzt").arg(i));
        ASSERT_TRUE(NewSource(file, nachname)) << i;
        ASSERT_TRUE(ProcessUntil([] { return !ZoomThread->Busy(); })) << i;

        EXPECT_TRUE(Window->isVisible()) << i;
        EXPECT_EQ(watch.Quits, 0) << i;
        EXPECT_TRUE(LayoutModified) << i;
        EXPECT_EQ(DatenquelleDatei, file);
        EXPECT_TRUE(QFile::exists(file)) << i;
        ASSERT_NE(AktFirma, nullptr);
        ASSERT_EQ(AktFirma->fiPersonen.Count(), 1) << i;
        EXPECT_EQ(AktPerson, AktFirma->fiPersonen.Items(0)) << i;
        EXPECT_EQ(Window->DQRecordBox()->currentText().trimmed(), nachname + QStringLiteral(", Ida")) << i;
        for (TFeldVarText *text : texts)
            EXPECT_EQ(GetFelder()->Find(text->ID()), text) << i;
        if (DatenquellenVorschau) {
            // What the texts paint: the new person's name in place of the placeholder.
            const auto *var = dynamic_cast<const TMyFormTextVariable *>(texts[0]->VarText()->GetPara(0)->GetPart(0));
            ASSERT_NE(var, nullptr);
            EXPECT_EQ(GetPlatzhalterWert(var->VarName()), nachname) << i;
        }
    }
}

// The property panel's record bar of a variable text lists the persons of the attached source:
// after a new source whose company dialog is discarded it lists none, not those of the source
// just let go, so no step there can make a freed person the current one.
TEST_F(MainDataSourceRounds, ADiscardedNewSourceLeavesNoFormerPersonInThePanelsRecordBar)
{
    TCZNLayout *layout = GetLayout();
    Window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
    TFeldVarText *feld = AddVarText(layout->Vorderseite(), layout->GetBereich(0, 0), 50,
                                    QStringLiteral("\u00BBVorname\u00AB \u00BBNachname\u00AB"));
    TFraEigenschaften *panel = FraEigenschaften();
    ASSERT_NE(panel, nullptr);
    auto *props = dynamic_cast<TFieldPropsPanel *>(&FieldPropsView());
    ASSERT_NE(props, nullptr);
    panel->Expand();
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(NewSource(QDir(Folder.path()).filePath(QStringLiteral("Alt%1.bzt").arg(i)),
                              QStringLiteral("Bauer%1").arg(i)));
        Window->ChangeFeld(feld, true, false, false);
        props->ShowProps(feld);
        auto *frame = qobject_cast<TFraObjVarText *>(props->Frame(QStringLiteral("FraObjVarText")));
        ASSERT_NE(frame, nullptr);
        TDatenquelleBar *bar = frame->TBDatenquelle2;
        ASSERT_EQ(bar->CBDQAuswahl->count(), 1) << i;

        const QString neu = QDir(Folder.path()).filePath(QStringLiteral("Neu%1.bzt").arg(i));
        DatenquelleDateiDialog = [neu](QWidget *, const TDatenquelleDateiDialog &) { return neu; };
        WhenShown([](QWidget *Modal) { qobject_cast<QDialog *>(Modal)->reject(); });
        Act("AcDQNeu")->trigger();
        DatenquelleDateiDialog = nullptr;

        EXPECT_EQ(DatenquelleDatei, neu);
        ASSERT_NE(AktFirma, nullptr);
        EXPECT_EQ(AktFirma->fiPersonen.Count(), 0);
        EXPECT_EQ(bar->CBDQAuswahl->count(), 0) << i;
        EXPECT_FALSE(bar->TBDQNext->isEnabled()) << i;
        EXPECT_FALSE(bar->TBDQLast->isEnabled()) << i;
        EXPECT_EQ(AktPerson, nullptr) << i;
    }
    panel->Collapse();
}

} // namespace
