// The layout check's rules on small windows built to break one rule each: what it reports is
// what a user sees wrong there, and a window placed well gives nothing.

#include "ControlTestMain.h"
#include "LayoutCheck.h"
#include "MyButtonControls.h"
#include "ZovPanel.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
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

} // namespace

ZV_CONTROL_TEST_MAIN()
