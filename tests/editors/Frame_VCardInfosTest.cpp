#include "Frame_VCardInfos.h"

#include "CZN_VCardInfos.h"
#include "CategoryPanelGroup.h"
#include "DataComboBox.h"
#include "DatenquelleBar.h"
#include "DatenquelleTestSupport.h"
#include "DelayedReport.h"
#include "EditorTestSupport.h"
#include "Filer.h"
#include "MyButtonControls.h"
#include "PromptEditing.h"
#include "Stream.h"
#include "ZovPanel.h"

#include "ScreenshotSupport.h"

#include <QTest>
#include <QToolButton>

namespace {

QByteArray Written(const TVCardInfos &Infos)
{
    TMemoryStream stream;
    TWriter writer(stream);
    Infos.Write(writer);
    return stream.Bytes();
}

class VCardInfosTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame.OnInfosChanged = [this](QObject *Sender) {
            EXPECT_EQ(Sender, &Frame);
            ++Changes;
        };
        Frame.OnSerChanged = [this](QObject *) { ++SerChanges; };
        Frame.show();
    }
    void TearDown() override { Frame.Timer1()->Cancel(); }

    TTestDatenquelle Quelle{{"Meier", "Anna"}, {"Schulz", "Bernd"}, {"Zander", "Carla"}};
    TVCardInfos Infos;
    TFraVCardInfos Frame;
    int Changes = 0;
    int SerChanges = 0;
};

TEST_F(VCardInfosTest, ShowingOverridesWithBlanksChangesAndReportsNothing)
{
    Infos.Info_FName()->SetAltText(QStringLiteral("  Muster AG  "));
    Infos.Info_FStrasse()->SetVerwenden(false);
    Infos.Info_PPrivOrt()->SetVerwenden(true);
    const QByteArray before = Written(Infos);
    Frame.SetInfos(&Infos);
    EXPECT_EQ(Frame.Edit(bztFName)->text(), QStringLiteral("  Muster AG  "));
    EXPECT_FALSE(Frame.Timer1()->Pending());
    EXPECT_EQ(Written(Infos), before);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(SerChanges, 0);
}

TEST_F(VCardInfosTest, AnOverrideIsStoredWithoutOuterBlanksAndReportedOnce)
{
    Frame.SetInfos(&Infos);
    Frame.Edit(bztFZusatz)->setText(QStringLiteral("  Wort  "));
    EXPECT_EQ(Infos.Info_FZusatz()->AltText(), QStringLiteral("Wort"));
    EXPECT_TRUE(Frame.Timer1()->Pending());
    EXPECT_EQ(Changes, 0);
    Frame.Timer1()->Flush();
    EXPECT_EQ(Changes, 1);
}

TEST_F(VCardInfosTest, StreetAndPostfachKeepOneChecked)
{
    Infos.Info_FOrt()->SetVerwenden(true);
    Infos.Info_FStrasse()->SetVerwenden(true);
    Infos.Info_FPostfach()->SetVerwenden(true);
    Frame.SetInfos(&Infos);
    ASSERT_TRUE(Frame.PnFirmaAdresse->Checked());
    TMyCheckBox *strasse = Frame.Check(bztFStrasse);
    TMyCheckBox *postfach = Frame.Check(bztFPostfach);
    EXPECT_TRUE(strasse->isEnabled());
    EXPECT_TRUE(postfach->isEnabled());
    strasse->click();
    EXPECT_FALSE(Infos.Info_FStrasse()->Verwenden());
    EXPECT_FALSE(Frame.Edit(bztFStrasse)->isEnabled());
    EXPECT_FALSE(postfach->isEnabled());
    EXPECT_TRUE(postfach->isChecked());
    EXPECT_EQ(Changes, 1);
}

TEST_F(VCardInfosTest, RowsShowTheirOwnItems)
{
    Frame.SetInfos(&Infos);
    TPromptEdit *privMail = Frame.Edit(bztPPrivMail);
    ASSERT_NE(privMail, nullptr);
    EXPECT_EQ(privMail->objectName(), QStringLiteral("Edt43"));
    EXPECT_EQ(privMail->Prompt(), QStringLiteral("anna@privat.de"));
    EXPECT_TRUE(privMail->PromptFocused());
    EXPECT_EQ(Frame.Edit(bztPVorname)->Prompt(), QStringLiteral("Anna"));
    EXPECT_TRUE(Frame.Edit(bztPVorname)->isEnabled());
    EXPECT_EQ(Frame.Check(bztPVorname), nullptr);
    EXPECT_EQ(Frame.Edit(bztFPLZ)->Prompt(), QStringLiteral("01067"));
}

TEST_F(VCardInfosTest, NextPersonUpdatesEveryPromptAndTheVCard)
{
    Frame.SetInfos(&Infos);
    ASSERT_EQ(Frame.TBDatenquelle->CBDQAuswahl->count(), 3);
    EXPECT_FALSE(Frame.TBDatenquelle->TBDQEditMode->isVisibleTo(&Frame));
    Frame.TBDatenquelle->TBDQNext->click();
    EXPECT_EQ(AktPerson, TTestDatenquelle::Person(1));
    EXPECT_EQ(Frame.Edit(bztPVorname)->Prompt(), QStringLiteral("Bernd"));
    EXPECT_EQ(Frame.Edit(bztPNachname)->Prompt(), QStringLiteral("Schulz"));
    EXPECT_EQ(Frame.Edit(bztPPrivMail)->Prompt(), QStringLiteral("bernd@privat.de"));
    EXPECT_TRUE(Infos.GetInfos().contains(QStringLiteral("Bernd")));
    EXPECT_EQ(Changes, 1);
    EXPECT_EQ(SerChanges, 1);
    // A step of the main window.
    AktPerson = TTestDatenquelle::Person(2);
    Frame.UpdateSeriendruck();
    EXPECT_EQ(Frame.TBDatenquelle->CBDQAuswahl->currentIndex(), 2);
    EXPECT_EQ(Frame.Edit(bztPVorname)->Prompt(), QStringLiteral("Carla"));
    EXPECT_EQ(Changes, 1);
}

// The company panel, with its address inside, is the taller of the two middle ones.
TEST_F(VCardInfosTest, CategoriesHaveTheirHeights)
{
    const struct
    {
        TCategoryPanel *Panel;
        const char *Caption;
        int Height;
        bool Collapsed;
    } panels[] = {{Frame.CPName, "Name:", 104, false},
                  {Frame.CPFirma, "Firmen-Informationen:", 261, true},
                  {Frame.CPGeschaeft, "Geschäftliche Informationen:", 241, true},
                  {Frame.CPPrivat, "Private Informationen:", 262, true}};
    for (const auto &p : panels) {
        SCOPED_TRACE(p.Caption);
        EXPECT_EQ(p.Panel->CaptionBar()->text(), QString::fromUtf8(p.Caption));
        EXPECT_EQ(p.Panel->ExpandedHeight(), p.Height);
        EXPECT_EQ(p.Panel->Collapsed(), p.Collapsed);
        p.Panel->CaptionBar()->click();
        EXPECT_EQ(p.Panel->height(), p.Collapsed ? p.Height : TCategoryPanel::CaptionHeight);
        // The open panel shows all of its rows.
        for (const QWidget *child : p.Panel->Content()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            EXPECT_LE(TCategoryPanel::CaptionHeight + child->geometry().bottom() + 1, p.Height)
                << child->objectName().toStdString();
    }
}

// The edits inside an address panel stand in one column with the edits of their category.
TEST_F(VCardInfosTest, EveryCategoryKeepsItsEditsInOneColumn)
{
    for (const TCategoryPanel *panel : {Frame.CPName, Frame.CPFirma, Frame.CPGeschaeft, Frame.CPPrivat}) {
        SCOPED_TRACE(panel->CaptionBar()->text().toStdString());
        QWidget *content = panel->Content();
        const QList<TPromptEdit *> edits = content->findChildren<TPromptEdit *>();
        ASSERT_FALSE(edits.isEmpty());
        const QRect first(edits.front()->mapTo(content, QPoint(0, 0)), edits.front()->size());
        for (const TPromptEdit *edit : edits) {
            const QRect r(edit->mapTo(content, QPoint(0, 0)), edit->size());
            EXPECT_EQ(r.left(), first.left()) << edit->objectName().toStdString();
            EXPECT_EQ(r.right(), first.right()) << edit->objectName().toStdString();
        }
    }
}

TEST_F(VCardInfosTest, Screenshot)
{
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "no screenshot folder";
    Infos.Info_FOrt()->SetVerwenden(true);
    Infos.Info_FName()->SetAltText(QStringLiteral("Muster AG"));
    Frame.SetInfos(&Infos);
    Frame.CPFirma->SetCollapsed(false);
    Frame.resize(400, 480);
    QApplication::processEvents();
    Screenshot(&Frame, QStringLiteral("vcard.png"));
}

} // namespace

ZV_EDITOR_TEST_MAIN()
