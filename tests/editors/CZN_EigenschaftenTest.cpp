#include "DatenquelleTestSupport.h"
#include "ObjFrameTestSupport.h"
#include "SessionTestMain.h"

#include "CZN_Eigenschaften.h"
#include "CZN_FeldQRCode.h"
#include "CZN_FeldText.h"
#include "CZN_VCardInfos.h"
#include "DataComboBox.h"
#include "DatenquelleBar.h"
#include "DelayedReport.h"
#include "EigenschaftenFra.h"
#include "FieldProps.h"
#include "Frame_ObjQRCode.h"
#include "Frame_ObjText.h"
#include "Frame_VCardInfos.h"
#include "MyImgList.h"
#include "MyRichEdit.h"
#include "MyTabCtrls.h"
#include "PromptEditing.h"
#include "TextInfo.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

void RegisterDatenKinds()
{
    RegisterFeldFlaeche();
    RegisterFeldText();
    RegisterFeldQRCode();
}

const auto DatenSteps = [] {
    auto steps = docsession::Steps;
    for (docsession::TStep &step : steps)
        if (step.first == docsession::RegisterFieldKinds)
            step.first = RegisterDatenKinds;
    return steps;
}();

class CZNPanelTest : public objframes::ObjPanelFixture
{
protected:
    void SetUp() override
    {
        ObjPanelFixture::SetUp();
        Model->OnSerTextChanged = [this](QObject *) { ++SerTexts; };
    }

    TFieldPropGroup &VCardEntry() const { return *FieldProps().FFPG_VCardInfos; }
    TFraEigenschaft *VCardSection() const { return Model->Section(QStringLiteral("FraVCardInfos")); }

    TTestDatenquelle Quelle{{"Meier", "Anna"}, {"Schulz", "Bernd"}, {"Zander", "Carla"}};
    int SerTexts = 0;
};

TEST_F(CZNPanelTest, TypedDataTextIsOneStepAndRecordStepsNone)
{
    auto *feld = Add<TFeldText>();
    feld->SetFeldQuelle(fqData);
    auto *frame = ShowInPanel<TFraObjText>(feld, QStringLiteral("FraObjText"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->Feld(), feld);
    EXPECT_EQ(Model->Section(QStringLiteral("FraObjText"))->Caption(), QStringLiteral("Angezeigte Informationen"));
    EXPECT_EQ(frame->PCTextQuelle->currentIndex(), 1);
    frame->REText->setFocus();
    QTest::keyClicks(frame->REText, QStringLiteral("Hallo"));
    EXPECT_EQ(feld->DQText(), QStringLiteral("Hallo"));
    EXPECT_EQ(FUndo.UndoCount(), 0);
    // The report comes half a second after the last key.
    QTest::qWait(650);
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_TRUE(FUndo.GetUndoText().endsWith(QStringLiteral(" (Angezeigte Infos geändert)")));

    frame->TBDatenquelle2->TBDQNext->click();
    frame->TBDatenquelle2->TBDQEditMode->click();
    EXPECT_EQ(AktPerson, TTestDatenquelle::Person(1));
    EXPECT_TRUE(DatenquellenVorschau);
    EXPECT_EQ(SerTexts, 2);
    EXPECT_EQ(FUndo.UndoCount(), 1);

    // The main window steps on and tells the panel.
    AktPerson = TTestDatenquelle::Person(2);
    FieldProps().UpdateSeriendruck();
    EXPECT_EQ(frame->TBDatenquelle2->CBDQAuswahl->currentIndex(), 2);
    EXPECT_EQ(SerTexts, 2);
}

TEST_F(CZNPanelTest, TheFixedTextMemoFollowsTheAlignment)
{
    auto *feld = Add<TFeldText>();
    auto *frame = ShowInPanel<TFraObjText>(feld, QStringLiteral("FraObjText"));
    feld->TextInfo()->SetNeueAusricht(true);
    feld->TextInfo()->SetJustification(btjustRight);
    Model->UpdateTextAlignment();
    EXPECT_EQ(frame->MmFixText->Alignment(), Qt::AlignRight);
}

TEST_F(CZNPanelTest, QRCodeShownAndLeftAloneRecordsNothing)
{
    auto *feld = Add<TFeldQRCode>(300, 300);
    feld->SetInhalt(qriURL);
    feld->SetURL(QStringLiteral("zov.de"));
    auto *frame = ShowInPanel<TFraObjQRCode>(feld, QStringLiteral("FraObjQRCode"));
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->EdtUrl->text(), QStringLiteral("zov.de"));
    QTest::qWait(600);
    EXPECT_EQ(FUndo.UndoCount(), 0);
    frame->EdtUrl->setFocus();
    QTest::keyClicks(frame->EdtUrl, QStringLiteral("/a"));
    EXPECT_EQ(feld->URL(), QStringLiteral("zov.de/a"));
    frame->Timer1()->Flush();
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_TRUE(FUndo.GetUndoText().endsWith(QStringLiteral(" (QR-Code geändert)")));
}

TEST_F(CZNPanelTest, VCardSectionIsUsableExactlyForVCardContent)
{
    auto *feld = Add<TFeldQRCode>(300, 300);
    feld->SetInhalt(qriVCard);
    auto *frame = ShowInPanel<TFraObjQRCode>(feld, QStringLiteral("FraObjQRCode"));
    ASSERT_TRUE(VCardSection()->Enabled());
    EXPECT_TRUE(VCardEntry().Enabled);
    VCardSection()->FrameOpen();
    ASSERT_TRUE(VCardSection()->IsOpen());

    frame->CBInhalt->setCurrentIndex(qriURL);
    emit frame->CBInhalt->activated(qriURL);
    EXPECT_FALSE(VCardSection()->Enabled());
    EXPECT_FALSE(VCardSection()->IsOpen());
    EXPECT_FALSE(VCardEntry().Enabled);
    EXPECT_EQ(FUndo.UndoCount(), 1);

    frame->CBInhalt->setCurrentIndex(qriVCard);
    emit frame->CBInhalt->activated(qriVCard);
    EXPECT_TRUE(VCardSection()->Enabled());
    EXPECT_TRUE(VCardSection()->IsOpen());

    // Another QR code with an address shows the section off and closed.
    auto *url = Add<TFeldQRCode>(300, 300);
    ShowOther(url);
    EXPECT_FALSE(VCardSection()->Enabled());
    EXPECT_FALSE(VCardSection()->IsOpen());
    ShowOther(feld);
    EXPECT_TRUE(VCardSection()->Enabled());
}

TEST_F(CZNPanelTest, VCardOverridesAreStepsAndRecordStepsNot)
{
    auto *feld = Add<TFeldQRCode>(300, 300);
    feld->SetInhalt(qriVCard);
    feld->VCardInfos()->Info_FName()->SetAltText(QStringLiteral("  Muster  "));
    ShowInPanel<TFraObjQRCode>(feld, QStringLiteral("FraObjQRCode"));
    VCardSection()->FrameOpen();
    auto *vcard = qobject_cast<TFraVCardInfos *>(Model->Frame(QStringLiteral("FraVCardInfos")));
    ASSERT_NE(vcard, nullptr);
    EXPECT_EQ(vcard->Edit(bztFName)->text(), QStringLiteral("  Muster  "));
    QTest::qWait(600);
    EXPECT_EQ(FUndo.UndoCount(), 0);
    EXPECT_EQ(feld->VCardInfos()->Info_FName()->AltText(), QStringLiteral("  Muster  "));

    vcard->TBDatenquelle->TBDQNext->click();
    EXPECT_TRUE(feld->GetQRText().contains(QStringLiteral("Bernd")));
    EXPECT_EQ(vcard->Edit(bztPVorname)->Prompt(), QStringLiteral("Bernd"));
    EXPECT_EQ(FUndo.UndoCount(), 0);
    EXPECT_EQ(SerTexts, 1);

    vcard->Edit(bztFZusatz)->setText(QStringLiteral("Zweig"));
    vcard->Timer1()->Flush();
    ASSERT_EQ(FUndo.UndoCount(), 1);
    EXPECT_TRUE(FUndo.GetUndoText().endsWith(QStringLiteral(" (QR-Code geändert)")));
}

} // namespace

int main(int argc, char **argv)
{
    return sessionmain::RunTests(argc, argv, DatenSteps);
}
