// The layout check's rules on small windows built to break one rule each: what it reports is
// what a user sees wrong there, and a window placed well gives nothing.

#include "ControlTestMain.h"
#include "LayoutCheck.h"
#include "MyButtonControls.h"
#include "ZovGrids.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

using layoutcheck::TFinding;

struct TRuleCase
{
    const char *Name;
    // Builds the window's controls into Form.
    std::function<void(QWidget *Form)> Build;
    // The rule expected, or empty for none.
    QString Rule;
};

std::vector<TFinding> Check(const TRuleCase &Case)
{
    QWidget form;
    form.resize(300, 200);
    Case.Build(&form);
    form.show();
    QTest::qWait(10);
    std::vector<TFinding> found;
    layoutcheck::VisitPages(&form, true, found);
    return found;
}

QLineEdit *Edit(QWidget *Parent, QRect Geometry)
{
    auto *edit = new QLineEdit(Parent);
    edit->setGeometry(Geometry);
    return edit;
}

TEST(LayoutCheckRules, EachRuleFindsWhatItIsMadeFor)
{
    const TRuleCase cases[] = {
        {"well placed",
         [](QWidget *F) {
             auto *group = new QGroupBox(QStringLiteral("Rahmen:"), F);
             group->setGeometry(10, 10, 200, 100);
             Edit(group, {10, 30, 100, 24});
             (new QLabel(QStringLiteral("Breite:"), F))->setGeometry(10, 120, 80, 20);
             Edit(F, {90, 118, 100, 24});
         },
         {}},
        {"edit past the bottom", [](QWidget *F) { Edit(F, {10, 180, 100, 24}); }, QStringLiteral("outside")},
        {"label text cut by its parent",
         [](QWidget *F) {
             auto *panel = new QWidget(F);
             panel->setGeometry(0, 0, 120, 40);
             (new QLabel(QStringLiteral("% der kleinsten Flächenseite"), panel))->setGeometry(60, 10, 200, 20);
         },
         QStringLiteral("outside")},
        {"wide label with short text", [](QWidget *F) { (new QLabel(QStringLiteral("Ja"), F))->setGeometry(250, 10, 200, 20); },
         {}},
        {"edits a row apart by less than their height",
         [](QWidget *F) {
             Edit(F, {10, 10, 100, 30});
             Edit(F, {10, 38, 100, 30});
         },
         QStringLiteral("overlaps")},
        {"label text running into the edit beside it",
         [](QWidget *F) {
             (new QLabel(QStringLiteral("Hintergrundfarbe:"), F))->setGeometry(10, 10, 150, 20);
             Edit(F, {40, 8, 100, 24});
         },
         QStringLiteral("overlaps")},
        {"edit on a group box's bottom line",
         [](QWidget *F) {
             auto *group = new TZovGroupBox(QStringLiteral("Vorschau"), F);
             group->setGeometry(10, 10, 200, 100);
             Edit(group, {10, 76, 100, 24});
         },
         QStringLiteral("on frame line")},
        {"edit on a check panel's right line",
         [](QWidget *F) {
             auto *panel = new TZovCheckPanel(F);
             panel->SetCaption(QStringLiteral("Drehung"));
             panel->setGeometry(10, 10, 200, 100);
             Edit(panel, {150, 40, 50, 24});
         },
         QStringLiteral("on frame line")},
        {"check panel with its caption box",
         [](QWidget *F) {
             auto *panel = new TZovCheckPanel(F);
             panel->SetCaption(QStringLiteral("Drehung"));
             panel->setGeometry(10, 10, 200, 100);
             Edit(panel, {10, 40, 60, 24});
         },
         {}},
        {"page of a hidden page control",
         [](QWidget *F) {
             auto *stack = new QStackedWidget(F);
             stack->setGeometry(0, 0, 300, 100);
             stack->addWidget(new QWidget);
             auto *second = new QWidget;
             Edit(second, {250, 10, 100, 24});
             stack->addWidget(second);
         },
         QStringLiteral("outside")},
        // A state the window reaches by one choice of its user.
        {"edit past the right side shown by a check box",
         [](QWidget *F) {
             auto *box = new QCheckBox(QStringLiteral("Erweitert"), F);
             box->setGeometry(10, 10, 120, 22);
             QLineEdit *edit = Edit(F, {250, 40, 100, 24});
             edit->hide();
             QObject::connect(box, &QCheckBox::toggled, edit, &QWidget::setVisible);
         },
         QStringLiteral("outside")},
        {"edits overlapping after the second entry of a list",
         [](QWidget *F) {
             auto *list = new QComboBox(F);
             list->addItems({QStringLiteral("Kurz"), QStringLiteral("Lang")});
             list->setGeometry(10, 10, 120, 24);
             Edit(F, {10, 50, 100, 24});
             QLineEdit *edit = Edit(F, {10, 90, 100, 24});
             QObject::connect(list, &QComboBox::activated, edit, [edit](int Index) { edit->move(10, Index ? 60 : 90); });
         },
         QStringLiteral("overlaps")},
        {"edit on a group's line after a radio button",
         [](QWidget *F) {
             auto *first = new QRadioButton(QStringLiteral("Oben"), F);
             first->setGeometry(10, 10, 120, 22);
             first->setChecked(true);
             auto *second = new QRadioButton(QStringLiteral("Unten"), F);
             second->setGeometry(10, 34, 120, 22);
             auto *group = new TZovGroupBox(QStringLiteral("Werte"), F);
             group->setGeometry(10, 60, 200, 100);
             QLineEdit *edit = Edit(group, {10, 30, 100, 24});
             QObject::connect(second, &QRadioButton::toggled, edit, [edit](bool On) { edit->move(10, On ? 86 : 30); });
         },
         QStringLiteral("on frame line")},
        {"edit past the bottom after the last entry of a picture grid",
         [](QWidget *F) {
             auto *grid = new TBitmapGrid(F);
             grid->setGeometry(10, 10, 220, 60);
             grid->Fill({1, 2, 3});
             grid->SetItemIndex(0);
             QLineEdit *edit = Edit(F, {10, 100, 100, 24});
             grid->OnSelectCell = [edit](TBitmapGrid *, int, int, int Data) { edit->move(10, Data == 3 ? 190 : 100); };
         },
         QStringLiteral("outside")},
    };
    for (const TRuleCase &c : cases) {
        const std::vector<TFinding> found = Check(c);
        QStringList rules;
        for (const TFinding &f : found)
            rules << f.Rule + QStringLiteral(": ") + f.Widget + QStringLiteral(" ~ ") + f.Other + u' ' + f.Detail;
        if (c.Rule.isEmpty())
            EXPECT_TRUE(found.empty()) << c.Name << ": " << rules.join(u'\n').toStdString();
        else
            EXPECT_TRUE(std::any_of(found.begin(), found.end(), [&c](const TFinding &F) { return F.Rule == c.Rule; }))
                << c.Name << ": " << rules.join(u'\n').toStdString();
    }
}

// Each choice is taken back: the window is left as its user left it.
TEST(LayoutCheckRules, ChoicesAreTakenBack)
{
    QWidget form;
    form.resize(300, 200);
    auto *box = new QCheckBox(QStringLiteral("Erweitert"), &form);
    box->setGeometry(10, 10, 120, 22);
    auto *list = new QComboBox(&form);
    list->addItems({QStringLiteral("Kurz"), QStringLiteral("Mittel"), QStringLiteral("Lang")});
    list->setGeometry(10, 40, 120, 24);
    list->setCurrentIndex(1);
    auto *first = new QRadioButton(QStringLiteral("Oben"), &form);
    first->setGeometry(10, 70, 120, 22);
    auto *second = new QRadioButton(QStringLiteral("Unten"), &form);
    second->setGeometry(10, 94, 120, 22);
    second->setChecked(true);
    // A pair the form keeps apart by hand, as the shape adjustments do.
    auto *same = new QRadioButton(QStringLiteral("Gleich"), &form);
    same->setGeometry(150, 70, 120, 22);
    same->setAutoExclusive(false);
    same->setChecked(true);
    auto *differ = new QRadioButton(QStringLiteral("Verschieden"), &form);
    differ->setGeometry(150, 94, 120, 22);
    differ->setAutoExclusive(false);
    QObject::connect(same, &QRadioButton::clicked, differ, [differ] { differ->setChecked(false); });
    QObject::connect(differ, &QRadioButton::clicked, same, [same] { same->setChecked(false); });
    auto *grid = new TBitmapGrid(&form);
    grid->setGeometry(10, 120, 220, 60);
    grid->Fill({1, 2, 3});
    grid->SetItemIndex(1);
    int activated = 0;
    QObject::connect(list, &QComboBox::activated, [&activated] { ++activated; });
    form.show();
    QTest::qWait(10);
    std::vector<TFinding> found;
    layoutcheck::VisitPages(&form, true, found);
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(list->currentIndex(), 1);
    EXPECT_EQ(activated, 3);
    EXPECT_TRUE(second->isChecked());
    EXPECT_FALSE(first->isChecked());
    EXPECT_TRUE(same->isChecked());
    EXPECT_FALSE(differ->isChecked());
    EXPECT_EQ(grid->ItemIndex(), 1);
}

} // namespace

ZV_CONTROL_TEST_MAIN()
