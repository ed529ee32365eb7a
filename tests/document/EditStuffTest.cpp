#include "EditServices.h"

#include "DataField.h"
#include "FieldProps.h"
#include "GroupTestSupport.h"
#include "Hilfslinien.h"
#include "Optionen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Googletest takes ownership of the environment; registering it from a static initialiser puts it
// in place before the tests run.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new LayoutEnvironment);

const QString NoSelectionHint =
    QStringLiteral("Keine Objekte ausgewählt. Klicken oder Ziehen um Objekte auszuwählen.");

// The steps the editor records, as kind and text with the number of fields.
class TRecordingUndo : public TUndoRedo
{
public:
    struct TStep
    {
        std::string Kind;
        QString Text;
        size_t Fields;
    };
    // The single-field overloads record a count of 1 and the list overloads the list's size, so a
    // test sees how many fields a step covers whichever overload the command picks.
    void AddUndoNew(const QString &Text, TFeldBasis *, bool) override { Steps.push_back({"new", Text, 1}); }
    void AddUndoNew(const QString &Text, const std::vector<TFeldBasis *> &S, bool) override
    {
        Steps.push_back({"new", Text, S.size()});
    }
    void AddUndoChanged(const QString &Text, TFeldBasis *, bool) override
    {
        Steps.push_back({"changed", Text, 1});
    }
    void AddUndoChanged(const QString &Text, const std::vector<TFeldBasis *> &S, bool) override
    {
        Steps.push_back({"changed", Text, S.size()});
    }
    void AddUndoDeleted(const QString &Text, TFeldBasis *, bool) override
    {
        Steps.push_back({"deleted", Text, 1});
    }
    void AddUndoDeleted(const QString &Text, const std::vector<TFeldBasis *> &S, bool) override
    {
        Steps.push_back({"deleted", Text, S.size()});
    }
    std::vector<TStep> Steps;
};

// The base helper with the program's moving step noted instead of carried out: what it was
// asked and whether catching was on while it ran.
class TKeyStepHelper : public TEditHelper
{
public:
    using TEditHelper::ChangePos;
    using TEditHelper::ChangeSize;
    // The raster's catching is read here, inside the call, because the caller switches it back on
    // before it returns and a later look would miss the change.
    void ChangePos(float dx, float dy, bool ShiftKey, bool Undo, bool) override
    {
        Moves.push_back({dx, dy});
        ShiftSeen = ShiftKey;
        UndoSeen = Undo;
        CatchDuringStep = AktGitter && AktGitter->Einfangen();
    }
    void ChangeSize(float dx, float dy, bool) override { Sizes.push_back({dx, dy}); }
    std::vector<std::pair<float, float>> Moves;
    std::vector<std::pair<float, float>> Sizes;
    // The three flags start as the opposite of what the tests expect, so a step that never arrives
    // cannot pass.
    bool ShiftSeen = true;
    bool UndoSeen = false;
    bool CatchDuringStep = true;
};

// Each test gets an empty recorder and a helper with nothing selected or copied, on top of the
// layout the group fixture builds.
class EditStuffTest : public GroupFixture
{
protected:
    void SetUp() override
    {
        GroupFixture::SetUp();
        SetEditHelper(&FHelper);
        SetUndoRedo(&FUndo);
    }
    void TearDown() override
    {
        // Selection and copies are dropped while the fields still exist, before the base fixture
        // takes its layout down.
        FHelper.ClearSelBuffer();
        FHelper.ClearCopyBuffer();
        AktGitter = nullptr;
        // The options outlive a single test, so a changed step would carry over into the next one.
        Optionen().MoveSizeStep = 10.0;
        SetUndoRedo(nullptr);
        GroupFixture::TearDown();
    }
    // The first field goes in with the flag that replaces the old selection and the others are
    // added to it, so the order given is the selection order. An empty list changes nothing in the
    // selection.
    void Select(std::initializer_list<TFeldBasis *> Felder)
    {
        bool first = true;
        for (TFeldBasis *f : Felder) {
            FHelper.AddSelBuffer(f, first);
            first = false;
        }
        // The global current field is set by hand, as the commands and tests read it besides the
        // helper's own.
        AktFeld = FHelper.GetAktFeld();
    }

    TKeyStepHelper FHelper;
    TRecordingUndo FUndo;
};

TEST_F(EditStuffTest, SelectionKeepsOrderMarksAndLetsGoOnce)
{
    TProbeFeld *a = Probe(0, 0, 100, 100);
    TProbeFeld *b = Probe(200, 0, 100, 100);
    TProbeFeld *c = Probe(400, 0, 100, 100, nullptr, true, ftText);
    Select({a, b, c});
    ASSERT_EQ(FHelper.SelCount(), 3);
    EXPECT_EQ(FHelper.GetSelItem(0), a);
    EXPECT_TRUE(a->Selected() && b->Selected() && c->Selected());
    // Adding a selected field again changes nothing.
    FHelper.AddSelBuffer(b, false);
    EXPECT_EQ(FHelper.SelCount(), 3);

    // Removing the first field makes the next one in order, b, the current field.
    FHelper.DelSelBuffer(a);
    EXPECT_EQ(AktFeld, b);
    EXPECT_FALSE(a->Selected());
    // The field is no longer selected, so a second removal leaves the count at 2.
    FHelper.DelSelBuffer(a);
    EXPECT_EQ(FHelper.SelCount(), 2);

    // Removes by kind: c is the only text field, so b stays.
    FHelper.DeSelBufferItems(ftText);
    EXPECT_EQ(FHelper.SelCount(), 1);
    EXPECT_FALSE(c->Selected());

    // The flag true starts a new selection, which unmarks b as well as removing it.
    FHelper.AddSelBuffer(c, true);
    EXPECT_EQ(FHelper.SelCount(), 1);
    EXPECT_FALSE(b->Selected());
}

// What the property panel was told last: the one field it shows, or none with "several" or
// "none".
class TPanelRecorder : public TFieldPropsView
{
public:
    // Each call resets the other value, so an answer left from an earlier step cannot be taken for
    // a new one.
    void ShowProps(TFeldBasis *Feld) override { Shown = Feld, Cleared = nullptr; }
    void ShowPropsClear(bool Grouped) override { Shown = nullptr, Cleared = Grouped ? "several" : "none"; }
    TFeldBasis *Shown = nullptr;
    const char *Cleared = nullptr;
};

// Whichever way the selection shrinks, the panel follows: the one field left is shown, several
// clear it. Taken down to one and cleared, then built up and taken down to one a second time.
TEST_F(EditStuffTest, ThePanelShowsTheOneFieldLeftWhenOthersAreDeselected)
{
    TPanelRecorder panel;
    SetFieldPropsView(&panel);
    TProbeFeld *a = Probe(0, 0, 100, 100);
    TProbeFeld *b = Probe(200, 0, 100, 100);
    TProbeFeld *c = Probe(400, 0, 100, 100);
    // The rows build on each other: each step changes the selection the previous one left, so
    // their order is part of the test. An empty text means the panel was not cleared but shows a
    // field.
    const struct
    {
        std::function<void()> Step;
        TFeldBasis *Shown;
        std::string Cleared;
    } steps[] = {
        {[&] { Select({a, b, c}); }, nullptr, "several"},
        {[&] { FHelper.DelSelBuffer(a); }, nullptr, "several"},
        {[&] { FHelper.DelSelBuffer(b); }, c, ""},
        {[&] { FHelper.ClearSelBuffer(); }, nullptr, "none"},
        {[&] { Select({b, a}); }, nullptr, "several"},
        {[&] { FHelper.DelSelBuffer(b); }, a, ""},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        steps[i].Step();
        EXPECT_EQ(panel.Shown, steps[i].Shown);
        // A null pointer cannot go into a std::string, so "not cleared" is compared as an empty
        // text.
        EXPECT_EQ(panel.Cleared ? panel.Cleared : "", steps[i].Cleared);
    }
    // The panel is a local; it must be unhooked before it goes away, since the fixture's own
    // clean-up clears the selection once more.
    SetFieldPropsView(nullptr);
}

TEST_F(EditStuffTest, TextsDescribeTheSelection)
{
    TProbeFeld *a = Probe(0, 0, 100, 100);
    TProbeFeld *b = Probe(200, 0, 100, 100, nullptr, true, ftText);
    TProbeFeld *c = Probe(400, 0, 100, 100);
    EXPECT_EQ(FHelper.AnzahlObjekte(), QStringLiteral("Keine Objekte"));
    EXPECT_EQ(FHelper.SelectedObjekte(), QStringLiteral("Keine Objekte"));
    Select({a});
    // A single field is counted in words and named by its kind; from two on, the number is given.
    EXPECT_EQ(FHelper.AnzahlObjekte(), QStringLiteral("~Ein~ Objekt"));
    EXPECT_EQ(FHelper.SelectedObjekte(), QStringLiteral("Objekt ~Fläche~"));
    Select({a, b, c});
    EXPECT_EQ(FHelper.AnzahlObjekte(), QStringLiteral("~3~ Objekte"));
    // Counted by kind, not in selection order: the text comes first although an area field was
    // selected before it.
    EXPECT_EQ(FHelper.GetSelected(), (QStringList{QStringLiteral("Text: 1"), QStringLiteral("Fläche: 2")}));
}

// The number only decides whether the text is given; the text itself comes back unchanged, so
// "Zwölf" with value 1 does not turn into "1". The edges are 0, which yields nothing, and 1, which
// is enough.
TEST(EditStuffValueTest, ADataFieldGivesItsTextOnlyWhenItsValueIsAboveZero)
{
    const struct
    {
        QString Text;
        int32_t Value;
        QString Wert;
    } cases[] = {
        {QStringLiteral("12"), 12, QStringLiteral("12")},
        {QStringLiteral("Zwölf"), 1, QStringLiteral("Zwölf")},
        {QStringLiteral("2147483647"), INT32_MAX, QStringLiteral("2147483647")},
        {QStringLiteral("0"), 0, QString()},
        {QStringLiteral("-3"), -3, QString()},
        {QStringLiteral("leer"), INT32_MIN, QString()},
        {QString(), 5, QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Text.toStdString());
        // Qt treats a null and an empty string as equal, so this does not tell which of the two
        // comes back.
        EXPECT_EQ(TEditHelper::GetWert(TField(c.Text, c.Value)), c.Wert);
    }
}

TEST_F(EditStuffTest, AFieldFreedByTheListLeavesTheSelection)
{
    TProbeFeld *a = Probe(0, 0, 100, 100);
    TProbeFeld *b = Probe(200, 0, 100, 100);
    Select({a, b});
    // The list frees the field, so a may not be followed from here on; the selection must have
    // dropped it by itself.
    GetFelder()->Delete(a);
    ASSERT_EQ(FHelper.SelCount(), 1);
    EXPECT_EQ(FHelper.GetSelItem(0), b);
}

// The first selected field is the reference and stays put. With its centre at 200, a field 50 wide
// is centred at 200 - 25 = 175; with its right edge at 300, it is right aligned at 250. Downwards
// the same sums give 150 - 20 = 130 and 200 - 40 = 160. The two size commands leave the position
// alone.
TEST_F(EditStuffTest, AlignmentMovesEveryFieldButTheFirstInOneStep)
{
    struct TCase
    {
        const char *Name;
        // A pointer to the member function, so one loop can run all eight commands.
        void (TEditHelper::*Command)();
        const char *Text;
        float X, Y, W, H; // expected bounds of the second field
    };
    // The first field lies at (100, 100) 200 x 100, the second at (400, 300) 50 x 40.
    const TCase cases[] = {
        {"left", &TEditHelper::GruppeHLeft, "Linksbündig ausrichten", 100, 300, 50, 40},
        {"hcenter", &TEditHelper::GruppeHCenter, "Horz. zentrieren", 175, 300, 50, 40},
        {"right", &TEditHelper::GruppeHRight, "Rechtsbündig ausrichten", 250, 300, 50, 40},
        {"top", &TEditHelper::GruppeVTop, "Nach oben ausrichten", 400, 100, 50, 40},
        {"vcenter", &TEditHelper::GruppeVCenter, "Vert. zentrieren", 400, 130, 50, 40},
        {"bottom", &TEditHelper::GruppeVBottom, "Nach unten ausrichten", 400, 160, 50, 40},
        {"width", &TEditHelper::GruppeBreite, "Gleiche Breite", 400, 300, 200, 40},
        {"height", &TEditHelper::GruppeHoehe, "Gleiche Höhe", 400, 300, 50, 100},
    };
    for (const TCase &c : cases) {
        SCOPED_TRACE(c.Name);
        FUndo.Steps.clear();
        TProbeFeld *first = Probe(100, 100, 200, 100);
        TProbeFeld *second = Probe(400, 300, 50, 40);
        // The alignment edge need not equal the position given to the probe; the difference is
        // measured before the command and taken off again afterwards.
        const float x0 = second->AlignLeft() - 400;
        const float y0 = second->AlignTop() - 300;
        Select({first, second});
        (FHelper.*c.Command)();
        ASSERT_EQ(FUndo.Steps.size(), 1u);
        EXPECT_EQ(FUndo.Steps[0].Kind, "changed");
        EXPECT_EQ(FUndo.Steps[0].Text, QString::fromUtf8(c.Text));
        // The undo step lists the reference field too, although only the second one changes.
        EXPECT_EQ(FUndo.Steps[0].Fields, 2u);
        EXPECT_FLOAT_EQ(second->AlignLeft() - x0, c.X);
        EXPECT_FLOAT_EQ(second->AlignTop() - y0, c.Y);
        EXPECT_FLOAT_EQ(second->AlignWidth(), c.W);
        EXPECT_FLOAT_EQ(second->AlignHeight(), c.H);
        EXPECT_FLOAT_EQ(first->AlignLeft() - x0, 100);
        // The selection is let go before the list frees the fields it refers to; the next case
        // then starts with an empty layout.
        FHelper.ClearSelBuffer();
        GetFelder()->ClearList();
    }
}

TEST_F(EditStuffTest, SameDistanceSpreadsFromTheFirstSortedToTheLastRightEdge)
{
    // Selected right to left: the sort by position puts the left one first.
    TProbeFeld *right = Probe(500, 0, 100, 50);
    TProbeFeld *left = Probe(0, 0, 200, 50);
    TProbeFeld *middle = Probe(300, 0, 50, 50);
    // Taken in this order, the right field would count as the first; the two outer fields keeping
    // their edges shows that position decides.
    Select({right, left, middle});
    const float l = left->AlignLeft();
    const float r = right->AlignRight();
    // The span runs from 0 to 600 and the fields take 200 + 50 + 100 = 350 of it, so the middle
    // one moves from 300 to 325.
    FHelper.GruppeHSame();
    EXPECT_FLOAT_EQ(left->AlignLeft(), l);
    EXPECT_FLOAT_EQ(right->AlignRight(), r);
    // Gap: (600 - 350) / 2 = 125 between neighbours.
    EXPECT_FLOAT_EQ(middle->AlignLeft(), l + 200 + 125);
    ASSERT_EQ(FUndo.Steps.size(), 1u);
    EXPECT_EQ(FUndo.Steps[0].Text, QStringLiteral("Gleicher horz. Abstand"));
}

// A fourth field is left unselected, so the counts also show that the command takes nothing beyond
// the selection.
TEST_F(EditStuffTest, DeleteRecordsOneStepAndFreesTheSelection)
{
    TProbeFeld *a = Probe(0, 0, 100, 100);
    TProbeFeld *b = Probe(200, 0, 100, 100);
    TProbeFeld *c = Probe(400, 0, 100, 100);
    Probe(600, 0, 100, 100);
    Select({a, b, c});
    FHelper.EditDelete();
    // Three fields, but a single step, so one undo covers the whole command.
    ASSERT_EQ(FUndo.Steps.size(), 1u);
    EXPECT_EQ(FUndo.Steps[0].Kind, "deleted");
    EXPECT_EQ(FUndo.Steps[0].Text, QStringLiteral("löschen"));
    EXPECT_EQ(FUndo.Steps[0].Fields, 3u);
    EXPECT_EQ(GetFelder()->Count(), 1);
    EXPECT_EQ(Layer()->Count(), 1);
    EXPECT_EQ(FHelper.SelCount(), 0);
    EXPECT_EQ(AktFeld, nullptr);
    EXPECT_TRUE(LayoutModified);
}

// The status line names what is selected; once Delete or Cut has taken it, it names nothing.
TEST_F(EditStuffTest, DeleteAndCutLeaveTheNoSelectionHintInTheStatusLine)
{
    // Keeps only the latest text, which is what the status line would be showing.
    struct TStatusHooks : TMainWindowHooks
    {
        void SetStatusText(const QString &Text) override { Status = Text; }
        QString Status;
    } hooks;
    SetMainWindowHooks(&hooks);
    const struct
    {
        const char *Name;
        std::function<void(TEditHelper &)> Command;
    } cases[] = {
        {"Delete", [](TEditHelper &H) { H.EditDelete(); }},
        {"Cut", [](TEditHelper &H) { H.EditCut(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case needs a new field, as the command before has removed the last one.
        Select({Probe(0, 0, 100, 100)});
        // Puts a text about the selection into the status line first; otherwise the hint could be
        // a leftover and the later comparison would prove nothing.
        FHelper.UpdateStatus();
        EXPECT_NE(hooks.Status, NoSelectionHint);
        c.Command(FHelper);
        EXPECT_EQ(hooks.Status.toStdString(), NoSelectionHint.toStdString());
    }
    // The hooks object is local and has to be taken out before the test ends.
    SetMainWindowHooks(nullptr);
}

TEST_F(EditStuffTest, CutKeepsTheFieldsForPastingAndPasteRepeats)
{
    TProbeFeld *a = Probe(100, 100, 100, 100);
    Select({a});
    FHelper.EditCut();
    ASSERT_EQ(FUndo.Steps.size(), 1u);
    EXPECT_EQ(FUndo.Steps[0].Text, QStringLiteral("ausschneiden"));
    EXPECT_EQ(GetFelder()->Count(), 0);
    // The field has left the layout, but its copy waits in the buffer.
    EXPECT_EQ(FHelper.CopyCount(), 1);

    // Pasting does not use the buffer up, so the second call works from the same copy.
    FHelper.EditPaste(nullptr);
    FHelper.EditPaste(nullptr);
    ASSERT_EQ(GetFelder()->Count(), 2);
    // One step for the cut and one for each paste.
    ASSERT_EQ(FUndo.Steps.size(), 3u);
    EXPECT_EQ(FUndo.Steps[1].Kind, "new");
    EXPECT_EQ(FUndo.Steps[1].Text, QStringLiteral("einfügen"));
    EXPECT_EQ(Layer()->Count(), 2);
    // Each paste replaces the selection, so only the latest copy is selected.
    EXPECT_EQ(FHelper.SelCount(), 1);
    EXPECT_EQ(AktFeld, Layer()->Last());
    // Two pastes, two fields with IDs of their own.
    EXPECT_NE(Layer()->First()->ID(), Layer()->Last()->ID());
}

// Both copies move by the same 20 units, so their distance is kept: 100 and 300 become 120 and
// 320. The originals lose their selection.
TEST_F(EditStuffTest, DuplicateCopiesTwentyUnitsAwayAndSelectsTheCopies)
{
    TProbeFeld *a = Probe(100, 100, 100, 100);
    TProbeFeld *b = Probe(300, 100, 100, 100);
    Select({a, b});
    FHelper.EditDuplicate();
    ASSERT_EQ(GetFelder()->Count(), 4);
    ASSERT_EQ(FUndo.Steps.size(), 1u);
    EXPECT_EQ(FUndo.Steps[0].Text, QStringLiteral("duplizieren"));
    EXPECT_EQ(FUndo.Steps[0].Fields, 2u);
    ASSERT_EQ(FHelper.SelCount(), 2);
    EXPECT_FLOAT_EQ(FHelper.GetSelItem(0)->PosX(), 120);
    EXPECT_FLOAT_EQ(FHelper.GetSelItem(0)->PosY(), 120);
    EXPECT_FLOAT_EQ(FHelper.GetSelItem(1)->PosX(), 320);
    EXPECT_FALSE(a->Selected());
}

// A row of clones stops where the next copy with its gap would reach the area's edge: across, a
// copy whose gap ends exactly on the right edge is not made; down, it is. Asked for five, the
// helper says that fewer fitted and how many were made.
TEST_F(EditStuffTest, ClonesStopAtTheEdgeOneEarlierAcrossThanDown)
{
    struct Case
    {
        bool Horizontal;
        int32_t Made;
    };
    for (const Case c : {Case{true, 2}, Case{false, 3}}) {
        SCOPED_TRACE(c.Horizontal ? "across" : "down");
        // The fixture is rebuilt for each direction so that the layer starts empty and its count
        // is 1 plus the clones; the test framework's own final TearDown pairs with the last SetUp
        // here.
        TearDown();
        SetUp();
        const TGPRectF area = FBereich->BereichRect();
        // Field 100 by 100 with a gap of 10: the third copy ends 10 before the edge.
        const float start = (c.Horizontal ? area.X + area.Width : area.Y + area.Height) - 4 * 110.0f;
        TProbeFeld *f = c.Horizontal ? Probe(start, area.Y, 100, 100) : Probe(area.X, start, 100, 100);
        Select({f});
        FUndo.Steps.clear();
        int32_t kopiert = 0;
        // True means that fewer copies were made than asked for; the last argument receives the
        // number made.
        EXPECT_TRUE(FHelper.EditClone(5, 10, c.Horizontal, kopiert));
        EXPECT_EQ(kopiert, c.Made);
        ASSERT_EQ(FUndo.Steps.size(), 1u);
        EXPECT_EQ(FUndo.Steps[0].Text, QStringLiteral("klonen"));
        EXPECT_EQ(FUndo.Steps[0].Fields, static_cast<size_t>(c.Made));
        ASSERT_EQ(Layer()->Count(), 1 + c.Made);
        const TFeldBasis *last = Layer()->Last();
        // The last copy lies a whole number of steps from the original: 220 across, 330 down.
        EXPECT_FLOAT_EQ(c.Horizontal ? last->PosX() : last->PosY(),
                        start + 110.0f * static_cast<float>(c.Made));
        // One copy of the field fits: no note.
        Select({f});
        // The count is set anew by each call, so the earlier 2 or 3 does not remain.
        EXPECT_FALSE(FHelper.EditClone(1, 10, c.Horizontal, kopiert));
        EXPECT_EQ(kopiert, 1);
    }
}

// No raster is active here, so the distance is simply the direction times the step from the
// options, including steps below 1.
TEST_F(EditStuffTest, ArrowKeysStepByTheOptionsStepWithoutRaster)
{
    const struct
    {
        double Step;
        int32_t DirX, DirY;
        float dx, dy;
    } cases[] = {{10.0, 1, 0, 10, 0}, {10.0, 0, -1, 0, -10}, {1.0, -1, 0, -1, 0}, {0.1, 0, 1, 0, 0.1f}};
    TProbeFeld *a = Probe(100, 100, 100, 100);
    Select({a});
    for (const auto &c : cases) {
        FHelper.Moves.clear();
        Optionen().MoveSizeStep = c.Step;
        // The call with whole-number directions is the base helper's; it works out the distance
        // and hands it to the recording override.
        FHelper.ChangePos(c.DirX, c.DirY);
        ASSERT_EQ(FHelper.Moves.size(), 1u);
        EXPECT_FLOAT_EQ(FHelper.Moves[0].first, c.dx);
        EXPECT_FLOAT_EQ(FHelper.Moves[0].second, c.dy);
    }
    // The flags come from the last case: an arrow key moves without Shift and asks for an undo
    // step.
    EXPECT_FALSE(FHelper.ShiftSeen);
    EXPECT_TRUE(FHelper.UndoSeen);
}

// With a raster of 50 and the snap position 20 past a line, the way right is 50 - 20 = 30 and the
// way left is 20. Exactly on a line, both would be a full 50, so a key press always gets
// somewhere.
TEST_F(EditStuffTest, ArrowKeyReachesTheNextRasterLineWithCatchingOffAndCatchingIsBackAfterwards)
{
    TGitter gitter(true);
    gitter.SetEinrasten(true);
    gitter.SetEinfangen(true);
    AktGitter = &gitter;
    // The snap position (the left edge of the bounds) lies 20 units right of a raster line.
    TProbeFeld *a = Probe(0, 0, 100, 100);
    const float snap = a->GetSnapPosX();
    const float m = FloatMod(snap, 50);
    Select({a});
    FHelper.ChangePos(1, 0);
    FHelper.ChangePos(-1, 0);
    // The recording helper does not move the field, so both distances are measured from the same
    // place.
    ASSERT_EQ(FHelper.Moves.size(), 2u);
    EXPECT_FLOAT_EQ(FHelper.Moves[0].first, m == 0 ? 50 : 50 - m);
    EXPECT_FLOAT_EQ(FHelper.Moves[1].first, m == 0 ? -50 : -m);
    // Catching was off during the step, which keeps it from pulling the field elsewhere, and it is
    // on again once the call is over.
    EXPECT_FALSE(FHelper.CatchDuringStep);
    EXPECT_TRUE(gitter.Einfangen());

    // Sizing measures from the right edge of the bounds.
    FHelper.ChangeSize(1, 0);
    ASSERT_EQ(FHelper.Sizes.size(), 1u);
    // The edge that moves when sizing is the right one, so its own remainder decides, not that of
    // the snap position.
    const float mr = FloatMod(a->RotBounds().X + a->RotBounds().Width, 50);
    EXPECT_FLOAT_EQ(FHelper.Sizes[0].first, mr == 0 ? 50 : 50 - mr);
}

TEST_F(EditStuffTest, ClearingTheCopyBufferLeavesNothingToPaste)
{
    TProbeFeld *a = Probe(100, 100, 100, 100);
    Select({a});
    FHelper.EditCopy();
    EXPECT_EQ(FHelper.CopyCount(), 1);
    FHelper.ClearCopyBuffer();
    EXPECT_EQ(FHelper.CopyCount(), 0);
    FHelper.EditPaste(nullptr);
    // Only the original is left: pasting from an empty buffer adds no field and records no empty
    // undo step.
    EXPECT_EQ(GetFelder()->Count(), 1);
    EXPECT_TRUE(FUndo.Steps.empty());
}

TEST_F(EditStuffTest, ACopiedGroupEntersTheFieldListOnlyWhenPasted)
{
    TProbeFeld *a = Probe(100, 100, 100, 100);
    TProbeFeld *b = Probe(300, 100, 100, 100);
    TFeldGruppe *group = TFeldGruppe::Create({a, b});
    ASSERT_NE(group, nullptr);
    Select({group});
    // Taken with the group already made, so the later differences come from copying and pasting
    // alone.
    const int32_t before = GetFelder()->Count();
    FHelper.EditCopy();
    // The copy waits as records: no member copies in the list, nothing to save with the layout.
    EXPECT_EQ(GetFelder()->Count(), before);
    FHelper.EditPaste(nullptr);
    // Three more entries: the new group and its two members, which stand in the field list
    // themselves.
    ASSERT_EQ(GetFelder()->Count(), before + 3);
    auto *pasted = dynamic_cast<TFeldGruppe *>(Layer()->Last());
    ASSERT_NE(pasted, nullptr);
    ASSERT_NE(pasted, group);
    ASSERT_EQ(pasted->Count(), 2);
    for (TFeldBasis *member : pasted->Members()) {
        EXPECT_NE(member, a);
        EXPECT_NE(member, b);
        // Looking the ID up gives back this very member, so the pasted members do not share an ID
        // with the originals still in the list.
        EXPECT_EQ(GetFelder()->Find(member->ID()), member);
    }
    // The group counts as one selected field; its members are not selected beside it.
    EXPECT_EQ(FHelper.SelCount(), 1);
    EXPECT_EQ(FHelper.GetSelItem(0), pasted);
}

} // namespace
