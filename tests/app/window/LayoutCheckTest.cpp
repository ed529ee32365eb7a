// Every window of the program, opened as its user meets it, on every page: no control paints
// outside its parent, on the line of the group frame it stands in, or where a sibling paints,
// except the placements listed below with their reason.

#include "CZN_Main.h"
#include "LayoutCheck.h"
#include "MainWindowTestFixture.h"
#include "ProgramWindows.h"

#include "CZN_DruckExportFrm.h"
#include "CZN_VisiBlattInfos.h"
#include "CaptionFit.h"
#include "ColorDlg.h"
#include "EditState.h"
#include "EigenschaftenFra.h"
#include "FuellungDlg.h"
#include "Fuellungen.h"
#include "PatternStripes.h"
#include "PatternTartan.h"
#include "PatternThreads.h"
#include "PatternVichy.h"
#include "ScreenshotSupport.h"

#include <QTest>

#include <iostream>

namespace {

using layoutcheck::TFinding;
using layoutcheck::TIntended;
using layoutcheck::TLayoutReport;

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new NewcomerEnvironment("layout-check-test"));

// Placements that are meant so, each with its reason.
const std::vector<TIntended> &Intended()
{
    static const std::vector<TIntended> intended{
        // The toolkit's tab strip sets its two scroll arrows one column into each other, so
        // that their borders make one line.
        {"ScrollLeftButton ~ .*ScrollRightButton$", "the tab strip's scroll arrows share their border"},
        // The shadow kind's list is drawn over its group's blank caption, outside the group so
        // that it stays usable while the group is disabled.
        {"FraSchatten/GBSchattenArt ~ .*FraSchatten/CBSchattenArt$|FraSchatten/TZovGroupBox\\[0\\] ~ .*FraSchatten/TDataComboBox\\[0\\]$",
         "the shadow kind list stands for its group's caption"},
        // The fill frame's "..." button stands over the preview's top left corner by design.
        {"TZovCheckPanel\\[0\\]/TDlgPaintBox\\[0\\] ~ .*TZovCheckPanel\\[0\\]/BtnFuellung$",
         "the fill frame's button stands over its preview"},
    };
    return intended;
}

// Every finding left is a fault.
void Expect(const TLayoutReport &Report)
{
    for (const TFinding &f : Report.Findings)
        ADD_FAILURE() << f.Key().toStdString() << ": " << f.Detail.toStdString();
    std::cout << "windows looked at: " << Report.Windows.size() << ", findings: " << Report.Findings.size()
              << std::endl;
}

class LayoutCheck : public NewcomerWindowTest
{
protected:

    // Looks at the window a modal command opens, then closes it.
    static std::function<void(QWidget *)> LookAtModal(TLayoutReport &Report)
    {
        return [&Report](QWidget *Modal) {
            QTest::qWait(20);
            const QString name = QString::fromLatin1(Modal->metaObject()->className());
            Screenshot(Modal, QStringLiteral("layout-%1.png").arg(name));
            Report.Look(Modal, name);
        };
    }

};

TEST_F(LayoutCheck, TheMainWindowAndEveryGroupOfItsPropertyPanel)
{
    TLayoutReport report(Intended());
    // A choice in the panel may open a window: it is looked at and closed.
    ModalWatcher watcher(LookAtModal(report));
    report.Look(Window.get(), QStringLiteral("Hauptfenster"));
    FraEigenschaften()->Expand();
    for (TFeldType kind : DialogKinds) {
        ShowInEveryPanelSection(*Window, kind);
        report.Look(FraEigenschaften(), QStringLiteral("Eigenschaften"));
    }
    Expect(report);
}

// At the least size the window allows the property panel is at its narrowest: its header and
// every group keep their controls apart there too.
TEST_F(LayoutCheck, TheMainWindowAtItsLeastSizeAndEveryGroupOfItsPropertyPanel)
{
    TLayoutReport report(Intended());
    ModalWatcher watcher(LookAtModal(report));
    FraEigenschaften()->Expand();
    QTest::qWait(20);
    Window->resize(Window->minimumSize());
    QTest::qWait(20);
    report.Look(Window.get(), QStringLiteral("Hauptfenster"));
    for (TFeldType kind : DialogKinds) {
        ShowInEveryPanelSection(*Window, kind);
        report.Look(FraEigenschaften(), QStringLiteral("Eigenschaften"));
    }
    Expect(report);
}

TEST_F(LayoutCheck, EveryFieldDialogOnEveryPage)
{
    TLayoutReport report(Intended());
    ModalWatcher watcher(LookAtModal(report));
    OpenEveryFieldDialog(*Window);
    EXPECT_GE(watcher.Seen, 11);
    Expect(report);
}

TEST_F(LayoutCheck, TheFillAndColourDialogsOnEveryPage)
{
    TLayoutReport report(Intended());
    ModalWatcher watcher(LookAtModal(report));
    TFillInfo fill(0xFFFFFFFFu, true, frtReadFirst);
    TDlgFuellung::Execute(fill, nullptr);
    TColor colour = 0;
    TDlgColors::Execute(colour, false);
    uint8_t opacity = 255;
    TDlgColors::Execute(colour, opacity);
    EXPECT_EQ(watcher.Seen, 3);
    Expect(report);
}

// The list patterns with several members, whose pages then show the controls that move and
// delete a member.
std::vector<std::unique_ptr<TPatternBasic>> PatternsOfSeveralMembers()
{
    std::vector<std::unique_ptr<TPatternBasic>> patterns;
    auto stripes = std::make_unique<TPatternStripes>();
    auto vichy = std::make_unique<TPatternVichy>();
    vichy->SetVichyMuster(pvmKaros);
    auto threads = std::make_unique<TPatternThreads>();
    auto tartan = std::make_unique<TPatternTartan>();
    for (const ARGB colour : {0xFFFF0000u, 0xFF0000FFu}) {
        stripes->AddStripe(std::make_unique<TPatternStripe>());
        vichy->AddStripeH(std::make_unique<TPatternWebStripe>(colour));
        vichy->AddStripeV(std::make_unique<TPatternWebStripe>(colour));
        threads->AddFarbe(colour);
        tartan->AddBand(std::make_unique<TPatternTartanBand>(colour));
    }
    patterns.push_back(std::move(stripes));
    patterns.push_back(std::move(vichy));
    patterns.push_back(std::move(threads));
    patterns.push_back(std::move(tartan));
    return patterns;
}

TEST_F(LayoutCheck, TheFillDialogsListPagesWithSeveralMembers)
{
    TLayoutReport report(Intended());
    ModalWatcher watcher([&report](QWidget *Modal) {
        QTest::qWait(20);
        if (auto *dialog = qobject_cast<TDlgFuellung *>(Modal))
            report.Look(dialog->PCMuster->currentWidget(), QStringLiteral("TDlgFuellung"));
    });
    for (const std::unique_ptr<TPatternBasic> &pattern : PatternsOfSeveralMembers()) {
        TFillInfo fill(0xFFFFFFFFu, true, frtReadFirst);
        fill.SetPattern(pattern.get());
        TDlgFuellung::Execute(fill, nullptr);
    }
    EXPECT_EQ(watcher.Seen, 4);
    Expect(report);
}

TEST_F(LayoutCheck, TheSheetPrintGridAndGuideDialogs)
{
    TLayoutReport report(Intended());
    ModalWatcher watcher(LookAtModal(report));
    OpenSheetPrintGridAndGuideDialogs(*Window);
    EXPECT_GE(watcher.Seen, 6);
    Expect(report);
}

TEST_F(LayoutCheck, EveryOtherWindowOnEveryPage)
{
    TLayoutReport report(Intended());
    ModalWatcher watcher(LookAtModal(report));
    for (const auto &[name, make] : OtherForms(Window.get())) {
        std::unique_ptr<QWidget> form = make();
        form->show();
        QTest::qWait(20);
        Screenshot(form.get(), QStringLiteral("layout-%1.png").arg(QString::fromLatin1(name)));
        report.Look(form.get(), QString::fromLatin1(name));
        form->hide();
    }
    Expect(report);
}

} // namespace
