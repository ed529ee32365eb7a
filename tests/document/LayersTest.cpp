/*
 * Checks a list of layers and the fields stacked on them, from the stored bytes through
 * reordering, hit tests and painting to panels and undo steps. The fixture builds a new field list
 * and a layer list with one active layer for every test, and Stack fills that layer with numbered
 * fields. Many tests then run one operation and compare the IDs from bottom to top. The field
 * list, the current layer list and the paint log are shared beyond a single test, so setup and
 * teardown have to keep their order.
 */
#include "Layers.h"

#include "EditState.h"
#include "Exceptions.h"
#include "FieldListTestSupport.h"
#include "GdiPStuff.h"
#include "LayoutTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The initialiser runs before main, so the environment is registered when the tests start.
// GoogleTest takes ownership of it, which is why nothing deletes the pointer.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new LayoutEnvironment);

// A true and a false as one byte each in the record text. The trailing blank keeps the byte pairs
// apart when neighbouring literals are joined.
#define T "09 "
#define F "08 "

class LayersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        StartCZNFelder(nullptr);
        RegisterTestKind(ftFlaeche);
        RegisterTestKind(ftText);
        FLayers = std::make_unique<TLayers>(nullptr, 1, nullptr);
        FLayers->MakeCurrent();
        // Empty leaves a single standard layer and returns it for activation, so AktLayer is not
        // null when a test calls Stack.
        FLayers->ActivateLayer(FLayers->Empty());
        // The paint log is static and would otherwise still hold IDs from an earlier test.
        TTestFeld::Painted().clear();
    }
    void TearDown() override
    {
        // A layer detaches its fields when it is destroyed, so the layers go while the field list
        // still exists.
        FLayers.reset();
        EndCZNFelder();
        ResetEditState();
    }

    // Fields with IDs 1..n on the active layer, bottom first.
    std::vector<TTestFeld *> Stack(int n)
    {
        // felder[i] carries the ID i + 1. The case tables depend on this: they select by index but
        // expect IDs, so index 1 stands for ID 2.
        std::vector<TTestFeld *> felder;
        for (int i = 1; i <= n; ++i) {
            felder.push_back(AddTestFeld(i));
            FLayers->AktLayer()->AddFeld(felder.back(), nullptr);
        }
        return felder;
    }

    // Follows FelderList, whose first entry is the bottom field; the expected lists are written in
    // the same order.
    static std::vector<int32_t> IDs(const TLayer &Layer)
    {
        std::vector<int32_t> ids;
        for (const TFeldBasis *f : Layer.FelderList())
            ids.push_back(f->ID());
        return ids;
    }

    // The panel lines of Layer with the given fields selected.
    static TFeldLines Lines(const TLayer &Layer, const std::vector<TTestFeld *> &Selected)
    {
        // Lines are matched by field pointer, not by position, because the panel runs top first,
        // the reverse of the layer's own order.
        TFeldLines lines;
        Layer.FillListBox(lines);
        for (int32_t i = 0; i < lines.Count(); ++i)
            lines.SetSelected(i,
                              std::find(Selected.begin(), Selected.end(), lines.Feld(i)) != Selected.end());
        return lines;
    }

    std::unique_ptr<TLayers> FLayers;
};

TEST_F(LayersTest, EmptyListHoldsOneActiveStandardLayer)
{
    ASSERT_EQ(FLayers->Count(), 1);
    TLayer *layer = FLayers->AktLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->Name(), "Standard");
    EXPECT_EQ(layer->LayerID(), 1);
    EXPECT_TRUE(layer->Sichtbar());
    EXPECT_TRUE(layer->Druckbar());
    EXPECT_EQ(layer->FrameHeight(), 160);
    EXPECT_FALSE(layer->FrameClosed());
    EXPECT_TRUE(layer->Active());
    EXPECT_EQ(GetAktLayer(), layer);
}

// Fields are added as 7, then 3, so that a record sorted by ID would fail the comparison.
TEST_F(LayersTest, LayerRecordIsByteExactAndReadsBack)
{
    TTestFeld *f3 = AddTestFeld(3);
    TTestFeld *f7 = AddTestFeld(7);
    TLayer *logo = FLayers->AddNewLayer(2, "Logo");
    logo->SetSichtbar(false);
    logo->SetDruckbar(false);
    logo->SetFrameHeight(90);
    logo->SetFrameClosed(true);
    logo->AddFeld(f7, nullptr);
    logo->AddFeld(f3, nullptr);

    // Marker true, ID 2, the name with its length 4, not visible, not printable, height 0x5A = 90,
    // frame closed. Then each field ID follows a true of its own, and a final false ends the field
    // list.
    const QByteArray expected = Hex(T "02 02"
                                      "06 04 4C 6F 67 6F" F F "02 5A" T T "02 07" T "02 03" F);
    EXPECT_EQ(WrittenBy([&](TWriter &w) { logo->Write(w); }).toHex(' '), expected.toHex(' '));

    // Deleting with a second layer hands the fields over to that layer. They must be taken off it
    // again, because reading refuses a field that another layer still holds.
    FLayers->DeleteLayer(logo, FLayers->Find(1));
    ASSERT_EQ(f3->Layer(), FLayers->Find(1));
    FLayers->Find(1)->DelFeld(f3);
    FLayers->Find(1)->DelFeld(f7);

    std::unique_ptr<TLayer> read;
    const int64_t left = ReadFrom(expected, [&](TReader &r) {
        // The leading true belongs to the list around the layer; the reading constructor starts at
        // the ID, so the caller consumes the marker first.
        EXPECT_TRUE(r.ReadBoolean());
        read = std::make_unique<TLayer>(nullptr, r);
    });
    EXPECT_EQ(left, 0);
    EXPECT_EQ(read->LayerID(), 2);
    EXPECT_EQ(read->Name(), "Logo");
    EXPECT_FALSE(read->Sichtbar());
    EXPECT_FALSE(read->Druckbar());
    EXPECT_EQ(read->FrameHeight(), 90);
    EXPECT_TRUE(read->FrameClosed());
    EXPECT_EQ(IDs(*read), (std::vector<int32_t>{7, 3}));
    EXPECT_EQ(f7->Layer(), read.get());
    // Destroying the layer has to clear the back pointer, otherwise the field would point to freed
    // memory.
    read.reset();
    EXPECT_EQ(f7->Layer(), nullptr);
}

TEST_F(LayersTest, ReadingSkipsUnknownIDsButRefusesFieldsListedTwice)
{
    AddTestFeld(3);
    AddTestFeld(7);
    struct Case
    {
        const char *Name;
        const char *Fields;
        bool Fails;
    };
    // Field 9 does not exist and is passed over, which leaves only 3. In the second record 3 comes
    // back after 7, and that makes the whole layer unreadable.
    const Case cases[] = {
        {"unknown ID skipped", T "02 09" T "02 03", false},
        {"repeated in the layer", T "02 03" T "02 07" T "02 03", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The field part is known only at run time, so the joined literal before it needs a
        // std::string for the appending.
        const QByteArray bytes = Hex((std::string(T "02 05 06 01 41" T T "02 5A" F) + c.Fields + F).c_str());
        std::unique_ptr<TLayer> layer;
        const auto read = [&] {
            ReadFrom(bytes, [&](TReader &r) {
                r.ReadBoolean();
                layer = std::make_unique<TLayer>(nullptr, r);
            });
        };
        if (c.Fails) {
            EXPECT_THROW(read(), EReadError);
        } else {
            read();
            EXPECT_EQ(IDs(*layer), (std::vector<int32_t>{3}));
        }
        // After a failed read the pointer is still null and the reset does nothing. The loop below
        // then proves that fields taken before the error were let go again.
        layer.reset();
        for (const TFeldBasis *f : GetFelder()->List())
            EXPECT_EQ(f->Layer(), nullptr);
    }
}

TEST_F(LayersTest, AGroupMemberListedOnALayerIsAReadError)
{
    TTestFeld *gruppe = AddTestFeld(1);
    // Field 3 belongs to the group field 1. A grouped field may not be listed on a layer by
    // itself, even though its ID is known.
    AddTestFeld(3)->SetGruppe(gruppe);
    const QByteArray layer = Hex(T "02 05 06 01 41" T T "02 5A" F T "02 03" F);
    EXPECT_THROW(ReadFrom(layer,
                          [&](TReader &r) {
                              r.ReadBoolean();
                              TLayer read(nullptr, r);
                          }),
                 EReadError);
    EXPECT_EQ(GetFelder()->Find(3)->Layer(), nullptr);
}

TEST_F(LayersTest, AFieldHeldByAnotherLayerIsAReadError)
{
    AddTestFeld(3);
    // Two complete layer records, A with ID 1 and B with ID 2, both listing field 3. The last
    // false ends the layer list, the one before it the fields of B.
    const QByteArray list =
        Hex(T "02 01 06 01 41" T T "02 5A" F T "02 03" F T "02 02 06 01 42" T T "02 5A" F T "02 03" F F);
    EXPECT_THROW(ReadFrom(list, [&](TReader &r) { FLayers->Read(r); }), EReadError);
    // The list may still hold the layer read before the error, so it is cleared before the field
    // is checked for a leftover owner.
    FLayers->Clear();
    EXPECT_EQ(GetFelder()->Find(3)->Layer(), nullptr);
}

TEST_F(LayersTest, LayerListRecordWithActiveLayerReadsBack)
{
    TLayer *logo = FLayers->AddNewLayer(2, "Logo");
    logo->SetSichtbar(false);
    // 160 does not fit a signed byte: a 16-bit integer.
    const QByteArray expected = Hex(T "02 01 06 08 53 74 61 6E 64 61 72 64" T T "03 A0 00" F F T
                                      "02 02 06 04 4C 6F 67 6F" F T "03 A0 00" F F F);
    EXPECT_EQ(WrittenBy([&](TWriter &w) { FLayers->Write(w); }).toHex(' '), expected.toHex(' '));

    const QByteArray bytes = WrittenBy([&](TWriter &w) { FLayers->Write(w); });
    TLayers other(nullptr, 2, nullptr);
    ReadFrom(bytes, [&](TReader &r) { other.Read(r); });
    // Reading activates nothing, so whoever loads a list has to choose the active layer
    // afterwards.
    EXPECT_EQ(other.AktLayer(), nullptr);
    ASSERT_EQ(other.Count(), 2);
    EXPECT_EQ(other.GetLayer(0)->Name(), "Standard");
    EXPECT_EQ(other.GetLayer(1)->Name(), "Logo");
    EXPECT_FALSE(other.GetLayer(1)->Sichtbar());
    // Find takes the layer ID, GetLayer the position; ID 2 sits at position 1 here.
    EXPECT_EQ(other.Find(2), other.GetLayer(1));
}

TEST_F(LayersTest, MoveFelderInsertsTheSelectedLinesAtTheIndexCountedBefore)
{
    // F0..F5 carry the IDs 1..6; the drop index counts the places before the fields are taken.
    struct Case
    {
        std::vector<int> Selected;
        int32_t InsertIdx;
        std::vector<int32_t> Expected;
    };
    // First case: four places lie before index 4, two of them are the taken IDs 2 and 3, so the
    // block goes in at 4 - 2 = 2, behind 1 and 4. Scattered fields come out as one block in their
    // old order, and -1 puts them on top.
    const Case cases[] = {
        {{1, 2}, 4, {1, 4, 2, 3, 5, 6}},
        {{0, 1, 2}, 4, {4, 1, 2, 3, 5, 6}},
        // Onto their own top line: nothing moves.
        {{3, 4}, 5, {1, 2, 3, 4, 5, 6}},
        {{4}, 4, {1, 2, 3, 4, 5, 6}},
        {{0, 5}, 3, {2, 3, 1, 6, 4, 5}},
        {{1, 3}, 0, {2, 4, 1, 3, 5, 6}},
        {{0, 2}, 6, {2, 4, 5, 6, 1, 3}},
        {{1, 2}, -1, {1, 4, 5, 6, 2, 3}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.InsertIdx);
        FLayers->AktLayer()->DelFelder();
        const std::vector<TTestFeld *> f = Stack(6);
        std::vector<TTestFeld *> sel;
        for (int i : c.Selected)
            sel.push_back(f[static_cast<size_t>(i)]);
        TLayer *layer = FLayers->AktLayer();
        layer->MoveFelder(Lines(*layer, sel), c.InsertIdx);
        EXPECT_EQ(IDs(*layer), c.Expected);
        TFeldLines panel;
        layer->FillListBox(panel);
        EXPECT_EQ(panel.Feld(0)->ID(), c.Expected.back());
        EXPECT_EQ(panel.Feld(5)->ID(), c.Expected.front());
    }
}

TEST_F(LayersTest, MoveUpAndDownKeepSelectedNeighboursTogether)
{
    struct Case
    {
        bool Up;
        std::vector<int> Selected;
        std::vector<int32_t> Expected;
    };
    // Moving up 1, 2 and 4 in 1..5 lets the pair 1, 2 pass 3 and lets 4 pass 5, which gives 3, 1,
    // 2, 5, 4. A block already at the end it moves towards stays as it is and must not swap within
    // itself.
    const Case cases[] = {
        {true, {0, 1, 3}, {3, 1, 2, 5, 4}},
        {true, {3, 4}, {1, 2, 3, 4, 5}},
        {false, {0, 1, 3}, {1, 2, 4, 3, 5}},
        {false, {2, 4}, {1, 3, 2, 5, 4}},
    };
    for (const Case &c : cases) {
        FLayers->AktLayer()->DelFelder();
        const std::vector<TTestFeld *> f = Stack(5);
        std::vector<TTestFeld *> sel;
        for (int i : c.Selected)
            sel.push_back(f[static_cast<size_t>(i)]);
        TLayer *layer = FLayers->AktLayer();
        if (c.Up)
            layer->MoveUp(Lines(*layer, sel));
        else
            layer->MoveDown(Lines(*layer, sel));
        EXPECT_EQ(IDs(*layer), c.Expected);
    }
}

// All three fields cover the same square, so only the stacking order decides. Without a current
// field the top one answers, with one the next below it, and from the bottom the search wraps to
// the top.
TEST_F(LayersTest, HitTestsCycleDownwardsThroughStackedFields)
{
    const std::vector<TTestFeld *> f = Stack(3);
    for (TTestFeld *feld : f)
        feld->SetHitRect(TGPRectF{0, 0, 100, 100});
    TLayer *layer = FLayers->AktLayer();
    TFeldBasis *a = f[0], *b = f[1], *c = f[2];
    EXPECT_EQ(layer->IsHit(50, 50, nullptr), c);
    EXPECT_EQ(layer->IsHit(50, 50, c), b);
    // HitAktFeld names c, the field passed in, and not b, which was returned. A miss sets it back
    // to null.
    EXPECT_EQ(HitAktFeld, c);
    EXPECT_EQ(layer->IsHit(50, 50, b), a);
    EXPECT_EQ(layer->IsHit(50, 50, a), c);
    EXPECT_EQ(layer->IsHit(500, 500, a), nullptr);
    EXPECT_EQ(HitAktFeld, nullptr);
}

// Taken are 1 and 3, so the next names get 2 and then 4. IDs follow another rule: the highest is
// 7, so the new layer gets 8 and the gaps stay unused.
TEST_F(LayersTest, NewLayerNamesTakeTheSmallestFreeNumberWithoutRegardToCase)
{
    FLayers->AddNewLayer(7, "Ebene 1");
    FLayers->AddNewLayer(4, "ebene 3");
    EXPECT_EQ(FLayers->GetNextID(), 8);
    TLayer *second = FLayers->AddNewLayer();
    EXPECT_EQ(second->Name(), "Ebene 2");
    EXPECT_EQ(second->LayerID(), 8);
    EXPECT_EQ(FLayers->AddNewLayer()->Name(), "Ebene 4");
    // The second argument is left out of the search, so a layer does not collide with its own
    // name.
    EXPECT_TRUE(FLayers->NameExists("EBENE 3", second));
    EXPECT_FALSE(FLayers->NameExists("Ebene 2", second));
    EXPECT_TRUE(FLayers->IsTopLayer(FLayers->Find("ebene 4")));
}

TEST_F(LayersTest, NextLayerIDFollowsTheHighest)
{
    FLayers->AddNewLayer(4, "B");
    FLayers->AddNewLayer(2, "C");
    // The result is 4 + 1, although ID 2 was added last.
    EXPECT_EQ(FLayers->GetNextID(), 5);
    // A position beyond the end is cut to the top; position 0 is the bottom.
    FLayers->InsertNewLayer(9, 99, "D");
    EXPECT_TRUE(FLayers->IsTopLayer(FLayers->Find(9)));
    FLayers->InsertNewLayer(10, 0, "E");
    EXPECT_TRUE(FLayers->IsBottomLayer(FLayers->Find(10)));
}

TEST_F(LayersTest, DeletingTheActiveLayerActivatesANeighbourAndKeepsItsFields)
{
    TLayer *bottom = FLayers->AktLayer();
    TLayer *middle = FLayers->AddNewLayer();
    TLayer *top = FLayers->AddNewLayer();
    FLayers->ActivateLayer(top);
    TTestFeld *left = AddTestFeld(1);
    top->AddFeld(left, nullptr);
    FLayers->DeleteLayer(top);
    EXPECT_EQ(FLayers->AktLayer(), middle);
    EXPECT_TRUE(LayoutModified);
    // The field the caller left behind went with the new active layer, not with the freed one.
    EXPECT_EQ(left->Layer(), middle);
    EXPECT_EQ(middle->IndexOf(left), 0);

    FLayers->ActivateLayer(bottom);
    FLayers->DeleteLayer(bottom);
    EXPECT_EQ(FLayers->AktLayer(), middle);
    // The list does not become empty: after its last layer is deleted it still counts one.
    FLayers->DeleteLayer(middle);
    EXPECT_EQ(FLayers->Count(), 1);
}

TEST_F(LayersTest, StatusTextCountsTheFields)
{
    Stack(3);
    EXPECT_EQ(FLayers->AktLayer()->StatusText(), "Layer ~Standard~ mit 3 Objekten ausgewählt.");
}

TEST_F(LayersTest, PaintingHonoursVisibilityPrintabilityKindsAndTheCurrentField)
{
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    TMyGraphics graphics(&image, true, true);
    const std::vector<TTestFeld *> f = Stack(5);
    // Added without an ID of its own, the text field gets 6, the next after 1 to 5.
    auto *text = static_cast<TTestFeld *>(GetFelder()->Add(std::make_unique<TTestFeld>(ftText)));
    FLayers->AktLayer()->AddFeld(text, nullptr);
    TLayer *layer = FLayers->AktLayer();
    std::vector<int32_t> &painted = TTestFeld::Painted();

    FLayers->Paint(graphics, nullptr, TFeldTypes{ftText});
    EXPECT_EQ(painted, (std::vector<int32_t>{6}));

    painted.clear();
    // Printability counts only in output mode. With the mode off, the same unprintable layer
    // paints all six fields.
    OutputMode = true;
    layer->SetDruckbar(false);
    FLayers->Paint(graphics);
    EXPECT_TRUE(painted.empty());
    OutputMode = false;
    FLayers->Paint(graphics);
    EXPECT_EQ(painted.size(), 6u);

    painted.clear();
    layer->SetSichtbar(false);
    FLayers->Paint(graphics);
    EXPECT_TRUE(painted.empty());
    layer->SetSichtbar(true);

    // The current field has ID 3 and splits the stack: below it lie 1 and 2, above it 4 to 6.
    // Neither call paints the field itself.
    AktFeld = f[2];
    FLayers->PaintBackground(graphics, nullptr);
    EXPECT_EQ(painted, (std::vector<int32_t>{1, 2}));
    painted.clear();
    FLayers->PaintForeground(graphics, nullptr);
    EXPECT_EQ(painted, (std::vector<int32_t>{4, 5, 6}));
}

TEST_F(LayersTest, ZoomListTakesEveryFieldOnce)
{
    const std::vector<TTestFeld *> f = Stack(3);
    TZoomList queue;
    FLayers->FillZoomList(queue);
    // The second call finds the fields already queued and adds none, and the bottom field stays
    // first.
    FLayers->FillZoomList(queue);
    EXPECT_EQ(queue.Count(), 3);
    EXPECT_EQ(queue.Get(), f[0]);
}

TEST_F(LayersTest, MovingAllFieldsOntoAnotherLayerKeepsTheirOrder)
{
    const std::vector<TTestFeld *> f = Stack(3);
    TLayer *from = FLayers->AktLayer();
    TLayer *to = FLayers->AddNewLayer();
    TTestFeld *own = AddTestFeld(9);
    to->AddFeld(own, nullptr);
    to->MoveFelder(from, false);
    // The moved fields go below the field 9 that was there already, so the target's own field
    // stays on top.
    EXPECT_EQ(IDs(*to), (std::vector<int32_t>{1, 2, 3, 9}));
    EXPECT_EQ(from->Count(), 0);
    EXPECT_EQ(f[0]->Layer(), to);
}

} // namespace

namespace {

TEST_F(LayersTest, PanelsArePlacedFromTheTopLayerDown)
{
    TFakeInspektor inspektor;
    // The scope is declared after the fake, so it is destroyed first and the fake outlives its
    // use.
    InspektorScope scope(&inspektor);
    TLayer *bottom = FLayers->AktLayer();
    TLayer *middle = FLayers->AddNewLayer();
    TLayer *top = FLayers->AddNewLayer();
    bottom->SetFrameHeight(20);
    middle->SetFrameHeight(90);
    top->SetFrameHeight(160);
    FLayers->ShowLayers();
    ASSERT_EQ(inspektor.Placed.size(), 3u);
    // Each offset is the sum of the heights above: 0 for the top panel, 160 for the middle and 160
    // + 90 = 250 for the bottom one.
    EXPECT_EQ(inspektor.Placed[0], std::make_pair(top->Frame(), 0));
    EXPECT_EQ(inspektor.Placed[1], std::make_pair(middle->Frame(), 160));
    EXPECT_EQ(inspektor.Placed[2], std::make_pair(bottom->Frame(), 250));
    FLayers->HideLayers();
    EXPECT_TRUE(inspektor.Placed.empty());
}

TEST_F(LayersTest, FieldTreeGroupsFieldsUnderSortedKindNodes)
{
    TFakeInspektor inspektor;
    InspektorScope scope(&inspektor);
    const std::vector<TTestFeld *> f = Stack(2);
    auto *text = static_cast<TTestFeld *>(GetFelder()->Add(std::make_unique<TTestFeld>(ftText)));
    FLayers->AktLayer()->AddFeld(text, nullptr);
    FLayers->FillInspektorTree();
    // The nodes have a fixed order of kinds, neither alphabetical nor by time of creation. Asking
    // for Shapes after Rahmen still places it in front, and a kind without a node answers null.
    EXPECT_EQ(inspektor.Tree.TopTexts(), (std::vector<QString>{"Texte", "Flächen"}));
    GetFelder()->GetTypeNode(ftDynRahmen);
    GetFelder()->GetTypeNode(ftShape);
    EXPECT_EQ(inspektor.Tree.TopTexts(), (std::vector<QString>{"Texte", "Flächen", "Shapes", "Rahmen"}));
    EXPECT_EQ(GetFelder()->GetTypeNode(ftNotizen), nullptr);

    // The kind node goes with its last field.
    GetFelder()->Delete(text);
    EXPECT_EQ(inspektor.Tree.TopTexts(), (std::vector<QString>{"Flächen", "Shapes", "Rahmen"}));
    // One area field is left, so its node stays. Shapes and Rahmen never held a field and stay as
    // well.
    GetFelder()->Delete(f[0]);
    EXPECT_EQ(inspektor.Tree.TopTexts(), (std::vector<QString>{"Flächen", "Shapes", "Rahmen"}));
}

} // namespace

namespace {

TEST_F(LayersTest, StepsInsertionsCopiesAndRestoredOrders)
{
    const std::vector<TTestFeld *> f = Stack(3);
    TLayer *layer = FLayers->AktLayer();
    // Stepping wraps at both ends, and null starts at the bottom for Next and at the top for Prev.
    EXPECT_EQ(layer->Next(f[2]), f[0]);
    EXPECT_EQ(layer->Prev(f[0]), f[2]);
    EXPECT_EQ(layer->Next(nullptr), f[0]);
    EXPECT_EQ(layer->Prev(nullptr), f[2]);

    TTestFeld *extra = AddTestFeld(9);
    layer->InsertFeld(extra, 99);
    EXPECT_EQ(layer->Last(), extra);
    // The field is on the layer already, so this moves it instead of adding it twice.
    layer->InsertFeld(extra, 0);
    EXPECT_EQ(IDs(*layer), (std::vector<int32_t>{9, 1, 2, 3}));

    layer->UpdateFelderSort({3, 2, 1, 9});
    EXPECT_EQ(IDs(*layer), (std::vector<int32_t>{3, 2, 1, 9}));
    // The list sets the membership as well as the order: 3 and 9 leave the layer, and the unknown
    // 77 is ignored. The fields removed here stay in the field list.
    layer->UpdateFelder({2, 77, 1});
    EXPECT_EQ(IDs(*layer), (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(extra->Layer(), nullptr);

    TLayer *copies = FLayers->AddNewLayer();
    copies->CopyFields(layer);
    // Copies are new fields numbered on from the highest ID, 9. With 1, 2, 3 and 9 still there,
    // the total becomes six.
    EXPECT_EQ(IDs(*copies), (std::vector<int32_t>{10, 11}));
    EXPECT_EQ(GetFelder()->Count(), 6);
}

} // namespace

namespace {

class CountingUndo : public TUndoRedo
{
public:
    // Stores only the page and the layer of a step; no field state is kept, since the test needs
    // no real undo.
    void AddUndoLayerFields(int32_t SeitenID, TLayer *Layer, bool ClearRedo) override
    {
        Steps.push_back({SeitenID, Layer});
        (void)ClearRedo;
    }
    std::vector<std::pair<int32_t, TLayer *>> Steps;
};

TEST_F(LayersTest, OrderCommandsRecordOneUndoStepEach)
{
    CountingUndo undo;
    SetUndoRedo(&undo);
    const std::vector<TTestFeld *> f = Stack(3);
    TLayer *layer = FLayers->AktLayer();
    // These three calls would move a field past the end it already lies at, so they record
    // nothing.
    layer->MoveToFirst(f[0]);
    layer->MoveToPrev(f[0]);
    layer->MoveToNext(f[2]);
    EXPECT_TRUE(undo.Steps.empty());
    // MoveToLast records its step even though the field is on top already, which makes it the
    // first of the five counted below.
    layer->MoveToLast(f[2]);
    EXPECT_EQ(undo.Steps.size(), 1u);
    layer->MoveToFirst(f[2]);
    EXPECT_EQ(IDs(*layer), (std::vector<int32_t>{3, 1, 2}));
    layer->MoveToNext(f[2]);
    EXPECT_EQ(IDs(*layer), (std::vector<int32_t>{1, 3, 2}));
    layer->MoveToPrev(f[1]);
    EXPECT_EQ(IDs(*layer), (std::vector<int32_t>{1, 2, 3}));
    layer->MoveToLast(f[0]);
    EXPECT_EQ(IDs(*layer), (std::vector<int32_t>{2, 3, 1}));
    EXPECT_EQ(undo.Steps.size(), 5u);
    EXPECT_EQ(undo.Steps.front(), std::make_pair(1, layer));
    // The undo object lives on the stack, so the global pointer has to be cleared before the test
    // returns.
    SetUndoRedo(nullptr);

    // No layer has the ID 99, so the active layer stays.
    FLayers->ActivateLayer(99);
    EXPECT_EQ(FLayers->AktLayer(), layer);
}

} // namespace

namespace {

// Only fields 0 and 2 are selected, so field 1 in between must stay without a picture.
TEST_F(LayersTest, MovePicturesAreMadeForTheSelectedFieldsOfAVisibleLayerAndAlwaysFreed)
{
    const std::vector<TTestFeld *> felder = Stack(3);
    felder[0]->SetSelected(true);
    felder[2]->SetSelected(true);
    QImage image(50, 50, QImage::Format_ARGB32_Premultiplied);
    TMyGraphics g(&image, false, true);
    TLayer *layer = FLayers->AktLayer();
    layer->CreateMoveBitmaps(g);
    EXPECT_NE(felder[0]->MoveBitmap(), nullptr);
    EXPECT_EQ(felder[1]->MoveBitmap(), nullptr);
    EXPECT_NE(felder[2]->MoveBitmap(), nullptr);
    // Hidden, the layer makes none, but what it made before still goes.
    layer->SetSichtbar(false);
    layer->FreeMoveBitmaps();
    EXPECT_EQ(felder[0]->MoveBitmap(), nullptr);
    EXPECT_EQ(felder[2]->MoveBitmap(), nullptr);
    layer->CreateMoveBitmaps(g);
    EXPECT_EQ(felder[0]->MoveBitmap(), nullptr);
}

} // namespace
