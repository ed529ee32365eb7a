/*
 * Drives the bar that steps through the persons of a data source, and compares its list, its
 * buttons and its reports with the global state. A source is set up before the bar is built, as
 * the bar fills its list from the current company and person while it is constructed. Clicks then
 * change AktPerson or DatenquellenVorschau, and OnRecordChanged counts the changes made through
 * the bar.
 */
#include "DatenquelleBar.h"

#include "CZN_DatenFirmaDlg.h"
#include "DataComboBox.h"
#include "DatenquelleTestSupport.h"
#include "EditorTestSupport.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

struct TButtonStates
{
    bool First, Prev, Next, Last;
};

TButtonStates States(const TDatenquelleBar &Bar)
{
    return {Bar.TBDQFirst->isEnabled(), Bar.TBDQPrev->isEnabled(), Bar.TBDQNext->isEnabled(),
            Bar.TBDQLast->isEnabled()};
}

class DatenquelleBarTest : public ::testing::Test
{
protected:
    void MakeBar(bool WithPreviewToggle = true)
    {
        Bar = std::make_unique<TDatenquelleBar>(WithPreviewToggle);
        // Set after construction, so reports sent while the bar is being built are not counted.
        Bar->OnRecordChanged = [this] { ++Changes; };
    }

    std::unique_ptr<TDatenquelleBar> Bar;
    int Changes = 0;
};

TEST_F(DatenquelleBarTest, ButtonsFollowTheCurrentPerson)
{
    struct TCase
    {
        const char *Name;
        int Persons;
        int Current;
        TButtonStates Expected;
    };
    const TCase cases[] = {
        {"first of three", 3, 0, {false, false, true, true}},
        {"middle of three", 3, 1, {true, true, true, true}},
        {"last of three", 3, 2, {true, true, false, false}},
        {"only one", 1, 0, {false, false, false, false}},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        const std::pair<const char *, const char *> all[] = {{"Meier", "Anna"}, {"Schulz", "Bernd"}, {"Zander", "Carla"}};
        // Lives for one case only; its end frees the company before the next case sets up another.
        TTestDatenquelle quelle;
        for (int i = 0; i < c.Persons; ++i)
            TTestDatenquelle::Add(QString::fromUtf8(all[i].first), QString::fromUtf8(all[i].second));
        // The source was created empty and left no current person, so one is chosen here after the
        // persons were added.
        AktPerson = TTestDatenquelle::Person(c.Current);
        MakeBar();
        EXPECT_EQ(Bar->CBDQAuswahl->count(), c.Persons);
        EXPECT_EQ(Bar->CBDQAuswahl->currentIndex(), c.Current);
        // Building the bar must leave the current person alone, also where it is not the first.
        EXPECT_EQ(AktPerson, TTestDatenquelle::Person(c.Current));
        const TButtonStates s = States(*Bar);
        EXPECT_EQ(s.First, c.Expected.First);
        EXPECT_EQ(s.Prev, c.Expected.Prev);
        EXPECT_EQ(s.Next, c.Expected.Next);
        EXPECT_EQ(s.Last, c.Expected.Last);
        EXPECT_TRUE(Bar->CBDQAuswahl->isEnabled());
        EXPECT_TRUE(Bar->TBDQEdit->isEnabled());
        EXPECT_EQ(Changes, 0);
    }
}

TEST_F(DatenquelleBarTest, WithoutADataSourceEverythingIsOffAndEmpty)
{
    MakeBar();
    EXPECT_EQ(Bar->CBDQAuswahl->count(), 0);
    EXPECT_FALSE(Bar->CBDQAuswahl->isEnabled());
    EXPECT_FALSE(Bar->TBDQEditMode->isEnabled());
    EXPECT_FALSE(Bar->TBDQEdit->isEnabled());
    const TButtonStates s = States(*Bar);
    EXPECT_FALSE(s.First || s.Prev || s.Next || s.Last);
    EXPECT_EQ(AktPerson, nullptr);
}

TEST_F(DatenquelleBarTest, ACompanyWithoutPersonsOffersOnlyItsData)
{
    TTestDatenquelle quelle;
    MakeBar();
    EXPECT_FALSE(Bar->CBDQAuswahl->isEnabled());
    EXPECT_FALSE(Bar->TBDQEditMode->isEnabled());
    EXPECT_TRUE(Bar->TBDQEdit->isEnabled());
}

TEST_F(DatenquelleBarTest, StepsMoveTheCurrentPersonAndReportEach)
{
    TTestDatenquelle quelle({{"Meier", "Anna"}, {"Schulz", "Bernd"}, {"Zander", "Carla"}});
    MakeBar();
    struct TStep
    {
        // A pointer to member, so that the table names the buttons without depending on a certain
        // bar.
        QToolButton *TDatenquelleBar::*Button;
        int Expected;
    };
    const TStep steps[] = {{&TDatenquelleBar::TBDQNext, 1},
                           {&TDatenquelleBar::TBDQLast, 2},
                           {&TDatenquelleBar::TBDQPrev, 1},
                           {&TDatenquelleBar::TBDQFirst, 0}};
    int reports = 0;
    // The steps build on each other from person 0: 1, 2, 1, 0, with one report after each click.
    for (const TStep &step : steps) {
        ((*Bar).*step.Button)->click();
        ++reports;
        EXPECT_EQ(AktPerson, TTestDatenquelle::Person(step.Expected));
        EXPECT_EQ(Bar->CBDQAuswahl->currentIndex(), step.Expected);
        EXPECT_EQ(Changes, reports);
    }
}

TEST_F(DatenquelleBarTest, ChoosingInTheListMakesTheCurrentPerson)
{
    TTestDatenquelle quelle({{"Meier", "Anna"}, {"Schulz", "Bernd"}, {"Zander", "Carla"}});
    MakeBar();
    Bar->CBDQAuswahl->setCurrentIndex(2);
    // setCurrentIndex only moves the box; the bar reacts to activated, which Qt sends for choices
    // by the user.
    emit Bar->CBDQAuswahl->activated(2);
    EXPECT_EQ(AktPerson, TTestDatenquelle::Person(2));
    EXPECT_FALSE(Bar->TBDQNext->isEnabled());
    EXPECT_EQ(Changes, 1);
}

TEST_F(DatenquelleBarTest, SelectCurrentFollowsAStepOfTheMainWindow)
{
    TTestDatenquelle quelle({{"Meier", "Anna"}, {"Schulz", "Bernd"}, {"Zander", "Carla"}});
    MakeBar();
    AktPerson = TTestDatenquelle::Person(2);
    DatenquellenVorschau = true;
    // Both globals were changed behind the bar's back; SelectCurrent reads them again and reports
    // nothing, as the change did not come from the bar.
    Bar->SelectCurrent();
    EXPECT_EQ(Bar->CBDQAuswahl->currentIndex(), 2);
    EXPECT_FALSE(Bar->TBDQLast->isEnabled());
    EXPECT_TRUE(Bar->TBDQEditMode->isChecked());
    EXPECT_EQ(Changes, 0);
}

TEST_F(DatenquelleBarTest, PreviewToggleFollowsAndSetsThePreview)
{
    TTestDatenquelle quelle({{"Meier", "Anna"}});
    DatenquellenVorschau = true;
    MakeBar();
    EXPECT_TRUE(Bar->TBDQEditMode->isVisible() || !Bar->isVisible());
    EXPECT_TRUE(Bar->TBDQEditMode->isChecked());
    // The preview started on, so the first click turns it off and the second on again, each with a
    // report.
    Bar->TBDQEditMode->click();
    EXPECT_FALSE(DatenquellenVorschau);
    EXPECT_EQ(Changes, 1);
    Bar->TBDQEditMode->click();
    EXPECT_TRUE(DatenquellenVorschau);
    EXPECT_EQ(Changes, 2);
}

TEST_F(DatenquelleBarTest, WithoutPreviewToggleTheSwitchIsHidden)
{
    TTestDatenquelle quelle({{"Meier", "Anna"}});
    MakeBar(false);
    // Children of a hidden parent are never visible, so without showing the bar the check on the
    // switch would prove nothing.
    Bar->show();
    EXPECT_FALSE(Bar->TBDQEditMode->isVisible());
    EXPECT_TRUE(Bar->TBDQFirst->isVisible());
}

TEST_F(DatenquelleBarTest, ConfirmedCompanyDataRefillsTheList)
{
    TTestDatenquelle quelle({{"Meier", "Anna"}, {"Schulz", "Bernd"}});
    MakeBar();
    // Arranged before the click on TBDQEdit, because the dialog runs modally and that click
    // returns only once it is closed.
    WhenModal<TDlgDatenFirma>([](TDlgDatenFirma *Dlg) {
        // A person added meanwhile, and another one chosen in the dialog.
        TTestDatenquelle::Add(QStringLiteral("Zander"), QStringLiteral("Carla"));
        // Fills the dialog again with the added person in the company and Person(1) chosen, so
        // confirming has both a longer list and another current person to hand back.
        Dlg->Fill(AktFirma.get(), TTestDatenquelle::Person(1));
        Dlg->findChild<QPushButton *>(QStringLiteral("BtnUebernehmen"))->click();
    });
    Bar->TBDQEdit->click();
    EXPECT_EQ(Bar->CBDQAuswahl->count(), 3);
    EXPECT_EQ(AktPerson, TTestDatenquelle::Person(1));
    EXPECT_EQ(Bar->CBDQAuswahl->currentIndex(), 1);
    EXPECT_EQ(Changes, 1);
}

TEST_F(DatenquelleBarTest, DiscardedCompanyDataReportsNothing)
{
    TTestDatenquelle quelle({{"Meier", "Anna"}, {"Schulz", "Bernd"}});
    MakeBar();
    WhenModal<TDlgDatenFirma>([](TDlgDatenFirma *Dlg) { Dlg->reject(); });
    Bar->TBDQEdit->click();
    // The first person stays current, as the rejected dialog hands nothing back.
    EXPECT_EQ(AktPerson, TTestDatenquelle::Person(0));
    EXPECT_EQ(Changes, 0);
}

} // namespace

ZV_EDITOR_TEST_MAIN()
