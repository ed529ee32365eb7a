#include "MyButtonControls.h"

#include "../foundation/ui/ExtDlgTestSupport.h"

#include <QHelpEvent>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

namespace {

TEST(MyButtonControlsTest, MultilineCheckBoxFiresOnClickOnlyForTheUser)
{
    TMultilineCheckBox box;
    box.setText(QStringLiteral("Transparent, d.h. der Hintergrund scheint durch"));
    box.resize(200, 40);
    int clicks = 0;
    box.OnClick = [&clicks] { ++clicks; };
    box.SetChecked(true);
    EXPECT_TRUE(box.Checked());
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(150, 20));
    EXPECT_FALSE(box.Checked()) << "a click on the caption toggles too";
    EXPECT_EQ(clicks, 1);

    TMyCheckBox plain;
    int plainClicks = 0;
    plain.OnClick = [&plainClicks] { ++plainClicks; };
    plain.SetChecked(true);
    EXPECT_EQ(plainClicks, 1) << "a plain box reports every change of state";
}

TEST(MyButtonControlsTest, DontUncheckKeepsTheState)
{
    for (bool checked : {true, false}) {
        TMultilineCheckBox box;
        box.setText(QStringLiteral("Musterlänge dynamisch ausgleichen"));
        box.resize(200, 30);
        box.SetChecked(checked);
        box.SetDontUncheck(true);
        int clicks = 0;
        box.OnClick = [&clicks] { ++clicks; };
        QTest::mouseClick(&box, Qt::LeftButton, {}, QPoint(8, 15));
        EXPECT_EQ(box.Checked(), checked);
        EXPECT_EQ(clicks, 0);
    }
}

TEST(MyButtonControlsTest, LongCaptionsWrap)
{
    TMultilineCheckBox box;
    box.setText(QStringLiteral("Transparent, d.h. der Hintergrund scheint durch, auch bei sehr langen Texten"));
    TMultilineRadioButton radio;
    radio.setText(box.text());
    EXPECT_GT(box.heightForWidth(90), box.heightForWidth(900));
    EXPECT_GT(radio.heightForWidth(90), radio.heightForWidth(900));
}

TEST(MyButtonControlsTest, HintCanBeRewrittenOrDropped)
{
    struct Case { QString Handed; QString Shown; };
    for (const Case &c : {Case{QStringLiteral("Neuer Hinweis"), QStringLiteral("Neuer Hinweis")}, Case{QString(), QString()}}) {
        QWidget form;
        auto *box = new TMyCheckBox(&form);
        box->setToolTip(QStringLiteral("Alt"));
        QString seen;
        box->OnGetHintStr = [&](QWidget *, QString &Hint) {
            seen = Hint;
            Hint = c.Handed;
        };
        form.show();
        QHelpEvent help(QEvent::ToolTip, QPoint(2, 2), box->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(box, &help);
        EXPECT_EQ(seen, "Alt");
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), c.Shown);
        QToolTip::hideText();
    }
}

TEST(MyButtonControlsTest, ShowingAFormLeavesItsFirstRadioButtonUnchecked)
{
    QWidget form;
    auto *layout = new QVBoxLayout(&form);
    auto *first = new TMyRadioButton(&form);
    first->setText(QStringLiteral("Originalgröße"));
    auto *second = new TMyRadioButton(&form);
    second->setText(QStringLiteral("Höhe wie Ausgabebereich"));
    layout->addWidget(first);
    layout->addWidget(second);
    first->setFocus();
    form.show();
    QApplication::processEvents();
    EXPECT_FALSE(first->Checked());
    EXPECT_FALSE(second->Checked());
    second->SetChecked(true);
    EXPECT_TRUE(second->Checked());
}

TEST(MyButtonControlsTest, ARadioButtonCheckedFromCodeRunsItsClickHandler)
{
    QWidget form;
    auto *first = new TMyRadioButton(&form);
    auto *second = new TMyRadioButton(&form);
    first->setChecked(true);
    int firstClicks = 0;
    int secondClicks = 0;
    first->OnClick = [&] { ++firstClicks; };
    second->OnClick = [&] { ++secondClicks; };
    second->SetChecked(true);
    EXPECT_TRUE(second->isChecked());
    EXPECT_FALSE(first->isChecked());
    EXPECT_EQ(secondClicks, 1);
    // Already checked: no click; the one unchecked by it gets none either.
    second->SetChecked(true);
    EXPECT_EQ(secondClicks, 1);
    EXPECT_EQ(firstClicks, 0);
}

TEST(MyButtonControlsTest, RadioGroupHoldsItsItems)
{
    TMyRadioGroup group;
    group.SetItems({QStringLiteral("&Deaktiviert"), QStringLiteral("beim Programm&start"), QStringLiteral("beim Programm&ende")});
    int clicks = 0;
    group.OnClick = [&clicks] { ++clicks; };
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(1);
    EXPECT_EQ(group.ItemIndex(), 1);
    group.Button(2)->click();
    EXPECT_EQ(group.ItemIndex(), 2);
    EXPECT_FALSE(group.Button(1)->isChecked());
    EXPECT_EQ(clicks, 1);
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetColumns(2);
    EXPECT_EQ(group.Button(2)->text(), "beim Programm&ende");
}

} // namespace

ZV_DIALOG_TEST_MAIN()
