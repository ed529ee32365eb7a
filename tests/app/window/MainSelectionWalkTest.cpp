// Seeded random walks through what a user does with the selection in the real main window:
// clicks and Shift clicks on fields and on the empty card, the rubber band, layer headers, eyes
// and list lines, the overview's tree, Ctrl+Tab, the card side tabs, group and ungroup, paste,
// clipboard paste, duplicate, clone, a drawn field, moves by drag and by keys, Delete and Cut,
// a layer made, moved to and deleted, and undo and redo of any number of steps. After every step
// the fields held selected are those the card shows with handles, the current field is one of
// them, Delete, Cut and "Eigenschaften" are on exactly while something shows, the property panel
// shows the one held field (or none), and the active layer's list picks the held fields.
//
// ZV_WALK_STEPS sets how many steps the walk takes in all (ZV_WALK_LENGTH per sequence), and
// ZV_WALK_SEED the first seed; a failure names its seed and the shortest failing sequence found
// by dropping steps while it still fails, in the form the table of known sequences takes.

#include "MainWindowTestFixture.h"

#include "CZN_LayoutBlatt.h"
#include "EditServices.h"
#include "EditState.h"
#include "EigenschaftenFra.h"
#include "ExtClipbrd.h"
#include "FeldFlaecheDlg.h"
#include "FeldInspektor.h"
#include "FraLayer.h"
#include "Frame_DlgButtons.h"
#include "KlonenDlg.h"
#include "LayerLoeschenDlg.h"
#include "LayoutSeite.h"
#include "LayoutWindow.h"
#include "Preview.h"

#include <QAction>
#include <QDialog>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

#include <array>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

const auto *const Environment =
    ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment("selection-walk-test"));

using TIDs = std::set<int32_t>;

enum TWalkKind : uint8_t {
    wkClick,
    wkShiftClick,
    wkBand,
    wkHeader,
    wkEye,
    wkLine,
    wkTree,
    wkCtrlTab,
    wkSide,
    wkGroup,
    wkPaste,
    wkClipPaste,
    wkDuplicate,
    wkClone,
    wkDraw,
    wkDrag,
    wkKeys,
    wkDelete,
    wkCut,
    wkLayerNew,
    wkMoveTo,
    wkLayerDel,
    wkUndo,
    wkRedo,
    wkKinds
};

struct TWalkKindInfo
{
    const char *Name;
    int Weight;
};

constexpr std::array<TWalkKindInfo, wkKinds> KindInfo{{
    {"click", 8},     {"shiftclick", 4}, {"band", 2},   {"header", 4},   {"eye", 2},   {"line", 3},
    {"tree", 3},      {"ctrltab", 2},    {"side", 2},   {"group", 2},    {"paste", 2}, {"clippaste", 1},
    {"duplicate", 1}, {"clone", 1},      {"draw", 1},   {"drag", 2},     {"keys", 2},  {"delete", 2},
    {"cut", 1},       {"layernew", 1},   {"moveto", 2}, {"layerdel", 1}, {"undo", 5},  {"redo", 3},
}};

// One thing the user does; A and B choose among what the window offers at that moment.
struct TWalkStep
{
    TWalkKind Kind;
    uint32_t A;
    uint32_t B;
};

using TWalk = std::vector<TWalkStep>;

std::string Text(const TWalk &Walk)
{
    std::ostringstream out;
    for (size_t i = 0; i < Walk.size(); ++i)
        out << (i ? "; " : "") << KindInfo.at(Walk[i].Kind).Name << ' ' << Walk[i].A << ' ' << Walk[i].B;
    return out.str();
}

TWalk Parse(const std::string &Steps)
{
    TWalk walk;
    std::istringstream in(Steps);
    std::string item;
    while (std::getline(in, item, ';')) {
        std::istringstream one(item);
        std::string name;
        TWalkStep step{wkClick, 0, 0};
        one >> name >> step.A >> step.B;
        for (int k = 0; k < wkKinds; ++k)
            if (name == KindInfo.at(static_cast<size_t>(k)).Name)
                step.Kind = static_cast<TWalkKind>(k);
        walk.push_back(step);
    }
    return walk;
}

TWalk RandomWalk(uint32_t Seed, int32_t Length)
{
    std::mt19937 random(Seed);
    std::vector<int> weights;
    for (const TWalkKindInfo &info : KindInfo)
        weights.push_back(info.Weight);
    std::discrete_distribution<int> kind(weights.begin(), weights.end());
    TWalk walk;
    for (int32_t i = 0; i < Length; ++i)
        walk.push_back({static_cast<TWalkKind>(kind(random)), static_cast<uint32_t>(random() % 1000),
                        static_cast<uint32_t>(random() % 1000)});
    return walk;
}

int32_t EnvNumber(const char *Name, int32_t Default)
{
    bool ok = false;
    const int32_t value = qEnvironmentVariableIntValue(Name, &ok);
    return ok && value > 0 ? value : Default;
}

class SelectionWalk : public ::testing::Test
{
protected:
    void TearDown() override { Close(); }

    // A card with a back, three fields on each side's "Standard"; the front is shown, the
    // property panel open, the overview at its layers.
    void Open()
    {
        ResetEditState();
        FWindow = OpenMainWindow();
        ASSERT_TRUE(FWindow->StartStagesDone());
        ASSERT_TRUE(ShowWithBackSide(*FWindow));
        TCZNLayout *layout = GetLayout();
        const ARGB light = 0xFFFFD890;
        for (int32_t side = 0; side < 2; ++side) {
            TLayer *standard = (side ? layout->Rueckseite() : layout->Vorderseite())->Layers()->AktLayer();
            for (int32_t i = 0; i < 3; ++i)
                AddFilledArea(layout->GetBereich(side, 0), standard, 60.0f + 250.0f * i, 80.0f + 120.0f * i,
                              150, 100, light);
        }
        Overview()->PageControl1->setCurrentWidget(Overview()->TSEbenen);
        FraEigenschaften()->Expand();
        ShowView(1);
        ShowView(0);
        FAnswerer = std::make_unique<QTimer>();
        QObject::connect(FAnswerer.get(), &QTimer::timeout, [this] { AnswerModal(); });
        FAnswerer->start(5);
    }
    void Close()
    {
        FAnswerer.reset();
        if (FWindow)
            CloseMainWindow(FWindow);
        ResetEditState();
    }

    // The dialogs a step opens: confirmed, the layer dialog as the step chose.
    void AnswerModal()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        if (auto *del = qobject_cast<TDlgLayerLoeschen *>(modal)) {
            (FDeleteFields ? del->RBObjekteLoeschen : del->RBObjekteVerschieben)->setChecked(true);
            del->BtnOK->click();
        } else if (auto *clone = qobject_cast<TDlgKlonen *>(modal)) {
            clone->done(mrOk);
        } else if (auto *area = qobject_cast<TDlgFeldFlaeche *>(modal)) {
            TFraDlgButtons *strip = area->FraDlgButtons;
            (strip->BtnUebernehmen->isEnabled() ? strip->BtnUebernehmen : strip->BtnVerwerfen)->Click();
        } else if (const std::vector<QPushButton *> buttons = ButtonsOf(modal); !buttons.empty()) {
            buttons.front()->click();
        } else {
            modal->close();
        }
    }

    TFeldInspektorWindow *Overview() const { return FWindow->findChild<TFeldInspektorWindow *>(); }
    static TFraLayerPanel *Panel(TLayer *Layer) { return dynamic_cast<TFraLayerPanel *>(Layer->Frame()); }
    bool Run(const char *Name) { return FWindow->RunAction(QString::fromUtf8(Name)); }
    void ShowView(int32_t View)
    {
        FWindow->Tabs()->setCurrentIndex(FWindow->TabOfView(View));
        QApplication::processEvents();
    }
    void Key(int Key, QEvent::Type Type, Qt::KeyboardModifiers Shift = {})
    {
        QKeyEvent event(Type, Key, Shift);
        QApplication::sendEvent(FWindow.get(), &event);
        QApplication::processEvents();
    }
    void Press(int Which, Qt::KeyboardModifiers Shift = {})
    {
        Key(Which, QEvent::KeyPress, Shift);
        Key(Which, QEvent::KeyRelease, Shift);
    }

    // The fields on layers of the shown page, each layer bottom up; a group's members are not.
    static std::vector<TFeldBasis *> PageFields()
    {
        std::vector<TFeldBasis *> fields;
        if (TLayers *layers = GetAktLayers())
            for (int32_t l = 0; l < layers->Count(); ++l)
                for (int32_t i = 0; i < layers->Layer(l)->Count(); ++i)
                    fields.push_back(layers->Layer(l)->Felder(i));
        return fields;
    }
    static TLayer *LayerOf(uint32_t Choice)
    {
        TLayers *layers = GetAktLayers();
        return layers && layers->Count() ? layers->Layer(static_cast<int32_t>(Choice % layers->Count()))
                                         : nullptr;
    }
    static QPoint Middle(const TFeldBasis *Feld)
    {
        const TGPRectF r = Feld->WinRect();
        return {static_cast<int>(r.X + r.Width / 2), static_cast<int>(r.Y + r.Height / 2)};
    }

    void ClickAt(QPoint At, Qt::KeyboardModifiers Shift)
    {
        if (Shift)
            Key(Qt::Key_Shift, QEvent::KeyPress, Shift);
        FWindow->LWPreviewLayoutMouseDown(Qt::LeftButton, Shift, At.x(), At.y());
        FWindow->LWPreviewLayoutMouseUp(Qt::LeftButton, Shift, At.x(), At.y());
        if (Shift)
            Key(Qt::Key_Shift, QEvent::KeyRelease);
    }
    void Drag(QPoint From, QPoint To)
    {
        FWindow->LWPreviewLayoutMouseDown(Qt::LeftButton, {}, From.x(), From.y());
        for (int i = 1; i <= 3; ++i)
            FWindow->LWPreviewLayoutMouseMove({}, From.x() + (To.x() - From.x()) * i / 3,
                                              From.y() + (To.y() - From.y()) * i / 3);
        FWindow->LWPreviewLayoutMouseUp(Qt::LeftButton, {}, To.x(), To.y());
    }
    void ClickField(const TWalkStep &Step, Qt::KeyboardModifiers Shift)
    {
        const std::vector<TFeldBasis *> fields = PageFields();
        const size_t pick = Step.A % (fields.size() + 1);
        ClickAt(pick < fields.size() ? Middle(fields[pick]) : QPoint(20, 530), Shift);
    }
    void PickLine(const TWalkStep &Step)
    {
        TLayer *layer = LayerOf(Step.A);
        TFraLayerPanel *panel = layer ? Panel(layer) : nullptr;
        if (!panel || panel->LBFelder->count() == 0)
            return;
        QListWidgetItem *item = panel->LBFelder->item(static_cast<int>(Step.B % panel->LBFelder->count()));
        const Qt::KeyboardModifiers shift = Step.B % 3 == 0 ? Qt::ControlModifier : Qt::NoModifier;
        QTest::mouseClick(panel->LBFelder->viewport(), Qt::LeftButton, shift,
                          panel->LBFelder->visualItemRect(item).center());
    }
    void PickInTree(const TWalkStep &Step)
    {
        const std::vector<TFeldBasis *> fields = PageFields();
        if (fields.empty() || !Overview()->FTVFelder->OnFeldClick)
            return;
        Overview()->FTVFelder->OnFeldClick(fields[Step.A % fields.size()],
                                           Step.B % 3 == 0 ? Qt::ShiftModifier : Qt::NoModifier);
    }
    // "Nach Ebene verschieben" of the active layer's list, to another layer of the page.
    void MoveToLayer(const TWalkStep &Step)
    {
        TLayer *layer = GetAktLayer();
        TFraLayerPanel *panel = layer ? Panel(layer) : nullptr;
        if (!panel || panel->LBFelder->selectedItems().isEmpty())
            return;
        panel->UpdateFieldMenu();
        for (QAction *item : panel->FieldMenu()->actions())
            if (item->menu() && item->text() == QStringLiteral("Nach Ebene verschieben")) {
                const QList<QAction *> targets = item->menu()->actions();
                if (!targets.isEmpty() && item->isEnabled())
                    targets.at(static_cast<qsizetype>(Step.B % targets.size()))->trigger();
            }
    }
    void Do(const TWalkStep &Step)
    {
        switch (Step.Kind) {
        case wkClick:
            ClickField(Step, {});
            break;
        case wkShiftClick:
            ClickField(Step, Qt::ShiftModifier);
            break;
        case wkBand:
            Drag(QPoint(static_cast<int>(Step.A % 40), static_cast<int>(Step.B % 40)),
                 QPoint(200 + static_cast<int>(Step.A % 700), 150 + static_cast<int>(Step.B % 450)));
            break;
        case wkHeader:
            if (TLayer *layer = LayerOf(Step.A))
                QTest::mouseClick(Panel(layer)->PnLayer, Qt::LeftButton, {}, QPoint(5, 5));
            break;
        case wkEye:
            if (TLayer *layer = LayerOf(Step.A))
                Panel(layer)->BtnSichtbar->click();
            break;
        case wkLine:
            PickLine(Step);
            break;
        case wkTree:
            PickInTree(Step);
            break;
        case wkCtrlTab:
            Press(Step.A % 2 ? Qt::Key_Backtab : Qt::Key_Tab,
                  Step.A % 2 ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
            break;
        case wkSide:
            ShowView(static_cast<int32_t>(Step.A % 2));
            break;
        case wkGroup:
            Run("AcGruppeGruppiert");
            break;
        case wkPaste:
            Run("AcEditCopy");
            Run("AcEditPaste");
            break;
        case wkClipPaste:
            Run("AcEditClipCopy");
            Run("AcEditClipPaste");
            break;
        case wkDuplicate:
            Run("AcEditDuplicate");
            break;
        case wkClone:
            Run("AcEditClone");
            break;
        case wkDraw:
            if (Run("AcFelderFlaeche")) {
                const QPoint from(static_cast<int>(20 + Step.A % 600), static_cast<int>(20 + Step.B % 400));
                Drag(from, from + QPoint(120, 80));
                // Its dialog folded the panel away; the user opens it again.
                FraEigenschaften()->Expand();
            }
            break;
        case wkDrag:
            if (AktFeld && AktFeld->Bereich() == AktEditBereich) {
                const QPoint from = Middle(AktFeld);
                Drag(from,
                     from + QPoint(static_cast<int>(Step.A % 61) - 30, static_cast<int>(Step.B % 61) - 30));
            }
            break;
        case wkKeys: {
            static constexpr std::array<int, 4> arrows{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
            Key(Qt::Key_Control, QEvent::KeyPress, Qt::ControlModifier);
            Press(arrows.at(Step.A % 4), Qt::ControlModifier);
            Key(Qt::Key_Control, QEvent::KeyRelease);
            break;
        }
        case wkDelete:
            FWindow->LayoutWindow()->Preview()->setFocus();
            Press(Qt::Key_Delete);
            break;
        case wkCut:
            Run("AcEditCut");
            break;
        case wkLayerNew:
            Overview()->BtnLayerNew->click();
            break;
        case wkMoveTo:
            MoveToLayer(Step);
            break;
        case wkLayerDel:
            FDeleteFields = Step.A % 2 == 1;
            if (Overview()->BtnLayerDel->isEnabled())
                Overview()->BtnLayerDel->click();
            break;
        case wkUndo:
        case wkRedo:
            for (uint32_t i = 0; i <= Step.A % 5; ++i)
                Run(Step.Kind == wkUndo ? "AcEditUndo" : "AcEditRedo");
            break;
        case wkKinds:
            break;
        }
        QApplication::processEvents();
    }

    // Empty when the window is as it should be; else what is wrong.
    std::string Broken() const
    {
        TIDs held;
        for (const TFeldBasis *feld : EditHelper().Selection())
            held.insert(feld->ID());
        // The card paints the handles of the selected fields of its active layer, when that
        // layer is shown, on the card area in view.
        TIDs shown;
        TIDs marked;
        const TLayer *active = GetAktLayer();
        for (TFeldBasis *feld : PageFields()) {
            if (!feld->Selected())
                continue;
            marked.insert(feld->ID());
            if (feld->Layer() == active && active->Sichtbar() && AktEditBereich &&
                AktEditBereich->InBereich(feld->Bereich()))
                shown.insert(feld->ID());
        }
        std::ostringstream out;
        const auto ids = [](const TIDs &Set) {
            std::string s = "{";
            for (int32_t id : Set)
                s += std::to_string(id) + " ";
            return s + "}";
        };
        if (held != shown || marked != shown)
            out << "held " << ids(held) << ", marked " << ids(marked) << ", shown " << ids(shown) << "; ";
        if (shown.empty() ? AktFeld != nullptr : !(AktFeld && shown.count(AktFeld->ID())))
            out << "AktFeld " << (AktFeld ? AktFeld->ID() : 0) << "; ";
        // "Eigenschaften" has no dialog for a group.
        const bool group = AktFeld && AktFeld->FeldType() == ftGruppe;
        for (const char *name : {"AcEditDelete", "AcEditCut", "AcFelderEigenschaft"}) {
            const bool on = !shown.empty() && (!group || std::string(name) != "AcFelderEigenschaft");
            if (FWindow->Action(QString::fromUtf8(name))->isEnabled() != on)
                out << name << (on ? " off" : " on") << "; ";
        }
        const TFraEigenschaften *panel = FraEigenschaften();
        const TFeldBasis *inPanel = panel ? panel->Feld() : nullptr;
        if (panel && panel->Shown() &&
            (inPanel != (held.size() == 1 ? EditHelper().Selection().front() : nullptr) ||
             panel->Grouped() != (held.size() > 1)))
            out << "panel " << (inPanel ? inPanel->ID() : 0) << (panel && panel->Grouped() ? " grouped" : "")
                << "; ";
        if (active && Panel(const_cast<TLayer *>(active))) {
            TIDs lines;
            const QListWidget *list = Panel(const_cast<TLayer *>(active))->LBFelder;
            for (int i = 0; i < list->count(); ++i)
                if (list->item(i)->isSelected())
                    lines.insert(active->Felder(active->Count() - 1 - i)->ID());
            if (lines != held)
                out << "lines " << ids(lines) << "; ";
        }
        return out.str();
    }

    // Runs Walk in a fresh window; the index of the first step after which it is broken (and
    // what is wrong), or -1.
    int32_t Replay(const TWalk &Walk, std::string &Wrong)
    {
        Open();
        int32_t failed = -1;
        if (!FWindow)
            return failed;
        Wrong = Broken();
        for (size_t i = 0; Wrong.empty() && i < Walk.size(); ++i) {
            Do(Walk[i]);
            Wrong = Broken();
            if (!Wrong.empty())
                failed = static_cast<int32_t>(i);
        }
        Close();
        return failed;
    }

    // The failing walk cut after its failing step, then without every run of steps whose removal
    // keeps it failing, halving the runs down to single steps.
    TWalk Shrink(TWalk Walk, int32_t Failed, std::string &Wrong)
    {
        Walk.resize(static_cast<size_t>(Failed) + 1);
        int32_t replays = EnvNumber("ZV_WALK_REPLAYS", 80);
        for (size_t chunk = std::max<size_t>(Walk.size() / 2, 1); chunk >= 1 && replays > 0; chunk /= 2) {
            for (size_t at = 0; at + chunk <= Walk.size() && replays > 0 && Walk.size() > 1;) {
                TWalk shorter(Walk.begin(), Walk.begin() + static_cast<std::ptrdiff_t>(at));
                shorter.insert(shorter.end(), Walk.begin() + static_cast<std::ptrdiff_t>(at + chunk),
                               Walk.end());
                std::string wrong;
                --replays;
                if (const int32_t failed = Replay(shorter, wrong); failed >= 0) {
                    shorter.resize(static_cast<size_t>(failed) + 1);
                    Walk = shorter;
                    Wrong = wrong;
                } else {
                    at += chunk;
                }
            }
            if (chunk == 1)
                break;
        }
        return Walk;
    }

    std::unique_ptr<TFrmMain> FWindow;
    std::unique_ptr<QTimer> FAnswerer;
    bool FDeleteFields = false;
};

} // namespace

TEST_F(SelectionWalk, WhatIsHeldIsWhatShowsAfterEveryStep)
{
    const auto first = static_cast<uint32_t>(EnvNumber("ZV_WALK_SEED", 1));
    const int32_t length = EnvNumber("ZV_WALK_LENGTH", 100);
    const int32_t steps = EnvNumber("ZV_WALK_STEPS", 2000);
    for (uint32_t seed = first; seed < first + static_cast<uint32_t>((steps + length - 1) / length); ++seed) {
        const TWalk walk = RandomWalk(seed, length);
        std::string wrong;
        const int32_t failed = Replay(walk, wrong);
        if (failed < 0)
            continue;
        const TWalk shortest = Shrink(walk, failed, wrong);
        ADD_FAILURE() << "seed " << seed << ", step " << failed << ": " << wrong << "\nshortest: \""
                      << Text(shortest) << "\"";
    }
}

// Walks that once went wrong.
TEST_F(SelectionWalk, KnownSequencesKeepWhatIsHeldShown)
{
    const char *const walks[] = {
        // A field deleted on "Standard", "Ebene 1" made active, the deletion undone.
        "layernew 0 0; header 0 0; click 0 0; delete 0 0; header 1 0; undo 0 0",
        // Two fields cut: the panel no longer says several are selected.
        "click 252 190; shiftclick 353 891; cut 304 427",
        // A layer's header, and a pick in the tree of a field on a layer not active, bring back
        // the layer's selection into the panel and the list.
        "click 260 650; layernew 525 655; header 850 362",
        "shiftclick 754 161; layernew 485 325; tree 626 959",
        // Layer steps undone and redone while the other side is shown.
        "click 788 928; layernew 392 876; side 141 852; undo 2 871",
        "tree 342 233; delete 756 857; side 31 481; eye 882 415; side 408 415; undo 1 9",
        "layernew 497 863; undo 1 305; line 2 145; side 867 60; redo 1 350; header 148 312",
        "eye 248 154; line 522 685; delete 972 817; redo 1 566; side 681 383; band 698 305; undo 1 63; "
        "clippaste 876 161; cut 132 664; undo 0 382",
        "side 17 339; layernew 350 860; layernew 836 874; line 135 59; layernew 343 30; tree 250 549; paste "
        "963 438; paste 586 992; undo 2 542; click 52 134; side 874 136; undo 2 883",
        "eye 713 264; layernew 261 636; layernew 395 728; clippaste 976 982; eye 165 807; moveto 50 991; "
        "header 516 760; band 58 390; side 765 913; eye 556 44; undo 1 524",
        "side 291 109; eye 636 504; layernew 242 680; eye 34 871; header 458 953; side 844 191; undo 0 "
        "304; clippaste 818 740; undo 2 546; redo 2 889",
    };
    for (const char *steps : walks) {
        std::string wrong;
        EXPECT_LT(Replay(Parse(steps), wrong), 0) << steps << ": " << wrong;
    }
}

// "Neuer Rahmen" dragged from an empty spot out beyond the card, also right after a double click
// whose dialog took the click's release: once it is released, no dotted frame stays on the sheet
// beside the card; twice alike.
TEST_F(SelectionWalk, ANewFrameDraggedOutsideTheCardLeavesNoDottedFrame)
{
    Open();
    TLayoutWindow *window = FWindow->LayoutWindow();
    // Dark pixels right of the card, where no field lies.
    const auto besideTheCard = [window] {
        window->Preview()->repaint();
        const QImage shot = window->Preview()->grab().toImage();
        int32_t dark = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = PixelOf(window, 880, 0).x(); x < shot.width(); ++x)
                dark += qGray(shot.pixel(x, y)) < 100 ? 1 : 0;
        return dark;
    };
    const int32_t before = besideTheCard();
    for (const bool afterDoubleClick : {false, true, false, true}) {
        SCOPED_TRACE(afterDoubleClick);
        if (afterDoubleClick) {
            const QPoint on = Middle(PageFields().front());
            FWindow->LWPreviewLayoutMouseDown(Qt::LeftButton, {}, on.x(), on.y());
            FWindow->LWPreviewLayoutMouseUp(Qt::LeftButton, {}, on.x(), on.y());
            FWindow->LWPreviewLayoutDblClick();
            QApplication::processEvents();
        }
        ASSERT_TRUE(Run("AcFelderRahmen"));
        Drag(QPoint(780, 480), QPoint(1100, 800));
        QApplication::processEvents();
        EXPECT_EQ(besideTheCard(), before);
        Run("AcFelderPfeil");
        ClickAt(QPoint(20, 530), {});
    }
}
