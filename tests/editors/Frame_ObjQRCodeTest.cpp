/*
 * Checks the frame that edits a QR code field: what it shows for each kind of content, and how
 * input reaches the field and is reported. SetInfos ties the frame to a field; after that, input
 * is written to the field at once and the frame's callbacks raise the fixture's counters. Typing
 * an address is reported late, through Timer1, while choosing from a list is reported immediately.
 * The program runs with its own list of session steps, which registers the field kinds used here.
 */
#include "DatenquelleTestSupport.h"
#include "ObjFrameTestSupport.h"
#include "SessionTestMain.h"

#include "CZN_FeldQRCode.h"
#include "ColorStuff.h"
#include "DataComboBox.h"
#include "DelayedReport.h"
#include "EditorDialogs.h"
#include "Frame_ObjQRCode.h"
#include "InfoLabel.h"
#include "NumInput.h"

#include <QLineEdit>
#include <QStackedWidget>
#include "ScreenshotSupport.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

void RegisterQRKinds()
{
    RegisterFeldFlaeche();
    RegisterFeldQRCode();
}

// Copies the shared session steps and swaps only the one that registers the field kinds; the other
// steps and their order stay as they are.
const auto QRSteps = [] {
    auto steps = docsession::Steps;
    for (docsession::TStep &step : steps)
        if (step.first == docsession::RegisterFieldKinds)
            step.first = RegisterQRKinds;
    return steps;
}();

// Gives each test a fresh QR code field and a visible frame, and counts the three kinds of report.
// The frame is not tied to the field yet: each test calls SetInfos itself, after preparing the
// field.
class ObjQRCodeTest : public objframes::ObjFieldFixture
{
protected:
    void SetUp() override
    {
        ObjFieldFixture::SetUp();
        Feld = Add<TFeldQRCode>(300, 300);
        Frame.OnChanged = [this](QObject *Sender) {
            EXPECT_EQ(Sender, &Frame);
            ++Changes;
        };
        Frame.OnInhaltChanged = [this](QObject *) { ++InhaltChanges; };
        Frame.OnInputChanged = [this](QObject *) { ++Inputs; };
        // Shown and activated because isVisible and the keyboard focus depend on it.
        Frame.show();
        Frame.activateWindow();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Drops a report that is still waiting, so that it cannot arrive while the fixture is
        // being taken down.
        Frame.Timer1()->Cancel();
        SetColorDialog(nullptr);
        ObjFieldFixture::TearDown();
    }

    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the
    // signal is sent by hand.
    void Choose(TDataComboBox *List, int Index)
    {
        List->setCurrentIndex(Index);
        emit List->activated(Index);
    }

    TFeldQRCode *Feld = nullptr;
    TFraObjQRCode Frame;
    int Changes = 0;
    int InhaltChanges = 0;
    int Inputs = 0;
};

TEST_F(ObjQRCodeTest, CompanyWebsiteShowsItsAddressAndTheUrlKindTheEdit)
{
    TTestDatenquelle quelle({{"Meier", "Anna"}});
    Feld->SetURL(QStringLiteral("https://eigene.example"));
    Feld->SetInhalt(qriWebsite);
    Frame.SetInfos(Feld);
    EXPECT_EQ(Frame.CBInhalt->currentText(), QStringLiteral("URL zur Firmen-Website"));
    // Page 1 holds the fixed text and page 0 the address edit.
    EXPECT_EQ(Frame.PCText->currentIndex(), 1);
    EXPECT_EQ(Frame.TxtDaten->Caption(), QStringLiteral("www.muster.de"));
    EXPECT_FALSE(Frame.EdtUrl->isVisible());

    Choose(Frame.CBInhalt, qriURL);
    EXPECT_EQ(Feld->Inhalt(), qriURL);
    EXPECT_EQ(Frame.PCText->currentIndex(), 0);
    EXPECT_TRUE(Frame.EdtUrl->isVisible());
    // The address was kept in the field while the website kind was showing another one.
    EXPECT_EQ(Frame.EdtUrl->text(), QStringLiteral("https://eigene.example"));
    // A choice from the list raises both counters at once and leaves nothing waiting in the timer.
    EXPECT_EQ(InhaltChanges, 1);
    EXPECT_EQ(Changes, 1);
    EXPECT_FALSE(Frame.Timer1()->Pending());

    Choose(Frame.CBInhalt, qriVCard);
    EXPECT_EQ(Frame.TxtDaten->Caption(), QStringLiteral("(siehe Registerkarte/Bereich \"vCard-Daten\")"));
    Choose(Frame.CBInhalt, qriFacebook);
    EXPECT_EQ(Frame.TxtDaten->Caption(), QStringLiteral("facebook.com/muster"));
    EXPECT_EQ(InhaltChanges, 3);
}

TEST_F(ObjQRCodeTest, EachKeyStoresTheAddressAndOneReportFollows)
{
    Frame.SetInfos(Feld);
    Frame.EdtUrl->setFocus();
    QString typed;
    // The field follows every key, "z", "zo", "zov" and so on, while the report keeps waiting.
    // After all six keys Changes is still 0.
    for (const QChar c : QStringLiteral("zov.de")) {
        QTest::keyClicks(Frame.EdtUrl, QString(c));
        typed += c;
        EXPECT_EQ(Feld->URL(), typed);
        EXPECT_TRUE(Frame.Timer1()->Pending());
    }
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Frame.Timer1()->Interval(), 500);
    // Sends the waiting report now instead of after 500 ms; the six keys together give one.
    Frame.Timer1()->Flush();
    EXPECT_EQ(Changes, 1);
}

TEST_F(ObjQRCodeTest, ShowingAFieldAndWaitingReportsNothing)
{
    Feld->SetURL(QStringLiteral("zov.de"));
    const QByteArray before = FieldRecordBytes(*Feld);
    Frame.SetInfos(Feld);
    EXPECT_FALSE(Frame.Timer1()->Pending());
    // Longer than the 500 ms of the timer, so a report started by mistake would have arrived by
    // now.
    QTest::qWait(600);
    EXPECT_EQ(Changes, 0);
    EXPECT_EQ(Inputs, 0);
    EXPECT_EQ(FieldRecordBytes(*Feld), before);
}

TEST_F(ObjQRCodeTest, DistancesAreStoredInWholeTenths)
{
    Frame.SetInfos(Feld);
    // The field stores tenths of the typed number, without a fraction: "2,35" is 23.5 tenths and
    // becomes 24, "0,5" becomes 5 and "100" becomes 1000.
    const struct
    {
        TFloatInput *Input;
        QString Typed;
        float Stored;
    } cases[] = {{Frame.FIHorzAbstand, QStringLiteral("2,35"), 24.0f},
                 {Frame.FIVertAbstand, QStringLiteral("0,5"), 5.0f},
                 {Frame.FIHorzAbstand, QStringLiteral("100"), 1000.0f}};
    int changes = 0;
    for (const auto &c : cases) {
        objframes::TypeAndLeave(c.Input, c.Typed);
        ++changes;
        const float stored = c.Input == Frame.FIHorzAbstand ? Feld->HorzAbstand() : Feld->VertAbstand();
        EXPECT_FLOAT_EQ(stored, c.Stored) << c.Typed.toStdString();
        // Typing and leaving may each report; the panel records a step only for a change.
        EXPECT_GE(Changes, changes);
    }
    EXPECT_GT(Inputs, 0);
}

TEST_F(ObjQRCodeTest, AlignmentsAndColoursStoreTheirValues)
{
    Frame.SetInfos(Feld);
    Choose(Frame.CBHAlign, 2);
    EXPECT_EQ(Feld->HAlign(), TZintHAlign::haRight);
    Choose(Frame.CBVAlign, 0);
    EXPECT_EQ(Feld->VAlign(), TZintVAlign::vaTop);
    EXPECT_EQ(Changes, 2);
    int asked = 0;
    SetColorDialog([&](TColor &Color) {
        ++asked;
        // The colour bytes are turned round and an opaque alpha is put in front: 33, 66, 99 here
        // becomes FF, 99, 66, 33 in the field.
        Color = 0x00336699;
        return true;
    });
    Frame.CBBarColor->BtnClick();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Feld->BarColor(), 0xFF996633u);
    Frame.CBBackColor->BtnClick();
    EXPECT_EQ(Feld->BackColor(), 0xFF996633u);
    // Two reports from the alignments and one from each colour.
    EXPECT_EQ(Changes, 4);
}

TEST_F(ObjQRCodeTest, Screenshot)
{
    // Runs only when screenshots are wanted, since its result is pictures and not checks.
    if (!ScreenshotsWanted())
        GTEST_SKIP() << "no screenshot folder";
    Feld->SetURL(QStringLiteral("https://www.zovan.example/karte"));
    Feld->SetHorzAbstand(24);
    Frame.SetInfos(Feld);
    QApplication::processEvents();
    Screenshot(&Frame, QStringLiteral("qrcode_url.png"));
    TTestDatenquelle quelle({{"Meier", "Anna"}});
    Choose(Frame.CBInhalt, qriWebsite);
    QApplication::processEvents();
    Screenshot(&Frame, QStringLiteral("qrcode_website.png"));
}

} // namespace

int main(int argc, char **argv)
{
    // QRSteps has to be passed here so that the QR code kind is registered for the session.
    return sessionmain::RunTests(argc, argv, QRSteps);
}
