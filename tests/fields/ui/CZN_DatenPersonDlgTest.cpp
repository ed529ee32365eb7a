/*
 * Opens the person dialog and works it through its real controls: it checks and fills the fields,
 * presses a button and compares the person record afterwards. The table Felder ties control names
 * to record fields, and Wert gives each a text for round 0 (the start) and round 1 (the edit), so
 * one loop can check them all. WhenShown takes the steps before Execute is called, because Execute
 * answers only after one of those steps has clicked a button.
 */
#include "CZN_DatenPersonDlg.h"

#include "../../controls/ControlTestMain.h"
#include "../../foundation/ui/ExtDlgTestSupport.h"

#include "CZN_Daten.h"
#include "InfoLabel.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Every control with the person's field it shows.
const std::pair<const char *, QString TPersonInfo::*> Felder[] = {
    {"EdtTitel", &TPersonInfo::piTitel},       {"EdtVorname", &TPersonInfo::piVorname},
    {"EdtNachname", &TPersonInfo::piNachname}, {"EdtPosition", &TPersonInfo::piPosition},
    {"EdtBereich", &TPersonInfo::piBereich},   {"EdtAbteilung", &TPersonInfo::piAbteilung},
    {"EdtPersTel", &TPersonInfo::piDurchwahl}, {"EdtPersFax", &TPersonInfo::piFaxNummer},
    {"EdtPersEMail", &TPersonInfo::piMail},    {"EdtHandy", &TPersonInfo::piHandy},
    {"EdtXing", &TPersonInfo::piXing},         {"EdtTwitter", &TPersonInfo::piTwitter},
    {"EdtICQ", &TPersonInfo::piICQ},           {"EdtPrivStrasse", &TPersonInfo::piPrivStrasse},
    {"EdtPrivLand", &TPersonInfo::piPrivLand}, {"NEPrivPLZ", &TPersonInfo::piPrivPLZ},
    {"EdtPrivOrt", &TPersonInfo::piPrivOrt},   {"EdtPrivTel", &TPersonInfo::piPrivTel},
    {"EdtPrivFax", &TPersonInfo::piPrivFax},   {"EdtPrivHandy", &TPersonInfo::piPrivHandy},
    {"EdtPrivMail", &TPersonInfo::piPrivMail},
};

// Looks the control up by object name. One that is missing or is no QLineEdit fails the test under
// its name.
QLineEdit *Edit(QWidget *Dlg, const char *Name)
{
    auto *e = Dlg->findChild<QLineEdit *>(QLatin1String(Name));
    EXPECT_NE(e, nullptr) << Name;
    return e;
}

// A value of its own for each field; the postcode is digits.
QString Wert(const char *Name, int Runde)
{
    // Round 0 gives 01067 and round 1 gives 01068. Other fields get their control's name, such as
    // EdtTitel-0, so two swapped fields would show.
    if (QLatin1String(Name) == QLatin1String("NEPrivPLZ"))
        return QStringLiteral("0%1").arg(1067 + Runde);
    return QStringLiteral("%1-%2").arg(QLatin1String(Name)).arg(Runde);
}

TEST(DatenPersonDlg, ShowsEveryFieldAndTheCompanysNumbersAndStoresOnlyOnUebernehmen)
{
    TFirmenInfo firma;
    firma.fiStammTel = QStringLiteral("0351 4711");
    firma.fiStammFax = QStringLiteral("0351 4712");
    firma.fiStammMail = QStringLiteral("muster.de");
    TPersonInfo person;
    for (const auto &[name, feld] : Felder)
        person.*feld = Wert(name, 0);

    // Verwerfen comes first: it leaves the person at round 0, which the second pass needs as its
    // start. The other way round, the person would already hold the round 1 values when the
    // discard is checked.
    for (const char *button : {"BtnVerwerfen", "BtnUebernehmen"}) {
        SCOPED_TRACE(button);
        WhenShown([&](QWidget *dlg) {
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Datenquelle: Personen ändern / eingeben ..."));
            auto *tel = dlg->findChild<TInfoLabel *>(QStringLiteral("TxtStammTel"));
            auto *fax = dlg->findChild<TInfoLabel *>(QStringLiteral("TxtStammFax"));
            auto *mail = dlg->findChild<TInfoLabel *>(QStringLiteral("TxtStammMail"));
            EXPECT_TRUE(tel && fax && mail);
            if (tel && fax && mail) {
                EXPECT_EQ(tel->text(), firma.fiStammTel);
                EXPECT_EQ(fax->text(), firma.fiStammFax);
                // The company stores the bare domain; the dialog puts the @ in front.
                EXPECT_EQ(mail->text(), QStringLiteral("@muster.de"));
                EXPECT_TRUE(tel->alignment() & Qt::AlignRight);
            }
            if (qEnvironmentVariableIsSet("ZV_SAVE_PICTURES"))
                dlg->grab().save(QStringLiteral("/tmp/DlgDatenPerson.png"));
            for (const auto &[name, feld] : Felder) {
                EXPECT_EQ(Edit(dlg, name)->text(), person.*feld) << name;
                Edit(dlg, name)->setText(Wert(name, 1));
            }
            dlg->findChild<QPushButton *>(QLatin1String(button))->click();
        });
        const bool ok = TDlgDatenPerson::Execute(&firma, &person);
        EXPECT_EQ(ok, QLatin1String(button) == QLatin1String("BtnUebernehmen"));
        for (const auto &[name, feld] : Felder)
            EXPECT_EQ(person.*feld, Wert(name, ok ? 1 : 0)) << name;
    }
}

TEST(DatenPersonDlg, PostcodeTakesFiveDigitsAndKeepsItsLeadingZero)
{
    TPersonInfo person;
    WhenShown([](QWidget *dlg) {
        QLineEdit *plz = Edit(dlg, "NEPrivPLZ");
        plz->setFocus();
        // Letters, dash and blank are refused, which leaves 0106789; the field is full after
        // 01067, so 8 and 9 are dropped.
        QTest::keyClicks(plz, QStringLiteral("0a1-0 67x89"));
        EXPECT_EQ(plz->text(), QStringLiteral("01067"));
        // Leaving the field must not turn the text into a number, which would show 1067.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QCoreApplication::sendEvent(plz, &out);
        EXPECT_EQ(plz->text(), QStringLiteral("01067"));
        dlg->findChild<QPushButton *>(QStringLiteral("BtnUebernehmen"))->click();
    });
    // The dialog also has to run without a company.
    ASSERT_TRUE(TDlgDatenPerson::Execute(nullptr, &person));
    EXPECT_EQ(person.piPrivPLZ, QStringLiteral("01067"));
}

} // namespace

ZV_CONTROL_TEST_MAIN()
