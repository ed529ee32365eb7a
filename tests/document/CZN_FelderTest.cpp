/*
 * Checks that the field list, the areas of the two pages and the layers stay in step when fields
 * are deleted, moved, written and read back. The field list and the layout are globals that SetUp
 * starts and TearDown ends, while a layer holds plain pointers to fields of that list. The tests
 * therefore change one side and then look at the other, mostly by comparing the field IDs left in
 * a layer.
 */
#include "CZN_Felder.h"

#include "EditState.h"
#include "Exceptions.h"
#include "FieldListTestSupport.h"
#include "Layers.h"
#include "LayoutTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// The test framework takes ownership of the environment and sets it up once before the first test;
// the constant only makes the registration run at program start.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new LayoutEnvironment);

#define T "09 "
#define F "08 "

// A card layout with its back card, two fields on the front and three on the back.
class CZNFelderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        EndVisiBlattInfos();
        StartVisiBlattInfos();
        AddStdVisiBlaetter();
        StartCZNLayout(nullptr);
        StartCZNFelder(nullptr);
        RegisterTestKind(ftFlaeche);
        TCZNLayout *layout = GetLayout();
        // The back side must be on before the card is made, because only then does the back page
        // get the area fetched below.
        layout->SetVerwRueckseite(true);
        layout->SetVisitenkarte(true);
        FFront = layout->GetVisitenkarte();
        FBack = static_cast<TCZNBereich *>(layout->Rueckseite()->GetBereiche(0));
        FFrontLayer = layout->Vorderseite()->Layers()->AktLayer();
        FBackLayer = layout->Rueckseite()->Layers()->AktLayer();
        layout->Vorderseite()->Layers()->MakeCurrent();
        // Fields 1 and 2 go to the front, 3 to 5 to the back. Area and layer are separate links
        // and both have to be set.
        for (int32_t id = 1; id <= 5; ++id) {
            TTestFeld *f = AddTestFeld(id);
            f->SetArea(id <= 2 ? static_cast<TLayoutBereich *>(FFront) : FBack);
            (id <= 2 ? FFrontLayer : FBackLayer)->AddFeld(f, nullptr);
        }
    }
    void TearDown() override
    {
        // The pages and layers point at the fields, so the layout ends before the field list does.
        EndCZNLayout();
        EndCZNFelder();
        ResetEditState();
    }

    static std::vector<int32_t> IDs(const TLayer &Layer)
    {
        std::vector<int32_t> ids;
        for (const TFeldBasis *f : Layer.FelderList())
            ids.push_back(f->ID());
        return ids;
    }

    // Borrowed from the global layout and looked up anew for each test, never deleted here.
    TCZNBereich *FFront = nullptr;
    TCZNBereich *FBack = nullptr;
    TLayer *FFrontLayer = nullptr;
    TLayer *FBackLayer = nullptr;
};

TEST_F(CZNFelderTest, DeletingTheBackFieldsLeavesNoLayerHoldingThem)
{
    TCZNFelder &list = *GetFelder();
    ASSERT_TRUE(list.FelderAufSeite(stVisiKarteRS));
    EXPECT_EQ(list.GetFelderAufSeite(GetLayout()->Rueckseite()).size(), 3u);
    list.DeleteAufSeite(stVisiKarteRS);
    // Three of the five fields were on the back, so two remain.
    ASSERT_EQ(list.Count(), 2);
    EXPECT_EQ(list.Items(0)->ID(), 1);
    EXPECT_FALSE(list.FelderAufSeite(stVisiKarteRS));
    EXPECT_EQ(FBackLayer->Count(), 0);
    EXPECT_EQ(IDs(*FFrontLayer), (std::vector<int32_t>{1, 2}));
    // Painting and writing the back page reach no freed field.
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    TMyGraphics graphics(&image, true, true);
    // The record of painted fields is shared, so it is cleared to count this one paint call alone.
    TTestFeld::Painted().clear();
    GetLayout()->Rueckseite()->Layers()->Paint(graphics);
    EXPECT_TRUE(TTestFeld::Painted().empty());
    EXPECT_EQ(WrittenBy([&](TWriter &w) { GetLayout()->Rueckseite()->WriteLayer(w); }).toHex(' '),
              Hex(T "02 01 06 08 53 74 61 6E 64 61 72 64" T T "03 A0 00" F F F "02 01").toHex(' '));
}

TEST_F(CZNFelderTest, MovedBackFieldsGoToTheFrontCardAndItsActiveLayer)
{
    GetFelder()->MoveToFrontPage();
    EXPECT_FALSE(GetFelder()->FelderAufSeite(stVisiKarteRS));
    EXPECT_EQ(FBackLayer->Count(), 0);
    // The moved fields line up behind those already there and keep their order.
    EXPECT_EQ(IDs(*FFrontLayer), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    for (const TFeldBasis *f : GetFelder()->List()) {
        EXPECT_EQ(f->Bereich(), FFront);
        EXPECT_EQ(f->Layer(), FFrontLayer);
    }
    // The back page's layers go with the rebuild of the pages; the fields keep theirs.
    GetLayout()->Rueckseite()->EmptyLayer();
    EXPECT_EQ(GetFelder()->Find(4)->Layer(), FFrontLayer);
}

TEST_F(CZNFelderTest, PagesStoreTheirLayersAndTheActiveLayer)
{
    TLayoutSeite *front = GetLayout()->Vorderseite();
    // A hidden second layer that is also the active one differs from the first layer in each value
    // checked after reading.
    TLayer *logo = front->Layers()->AddNewLayer(2, "Logo");
    logo->SetSichtbar(false);
    front->Layers()->ActivateLayer(logo);
    const QByteArray bytes = WrittenBy([&](TWriter &w) { front->WriteLayer(w); });
    EXPECT_EQ(bytes.right(2).toHex(' '), Hex("02 02").toHex(' '));

    // The layers find their fields by ID, so fields 1 and 2 must exist again before the record is
    // read.
    GetFelder()->ClearList();
    for (int32_t id = 1; id <= 2; ++id)
        AddTestFeld(id);
    ReadFrom(bytes, [&](TReader &r) { front->ReadLayer(r); });
    TLayers *layers = front->Layers();
    // The page already had two layers, so a count of two shows that reading replaces them instead
    // of adding to them.
    ASSERT_EQ(layers->Count(), 2);
    EXPECT_EQ(layers->AktLayer(), layers->Find(2));
    EXPECT_EQ(front->AnzLayer(), 2);
    EXPECT_FALSE(layers->Find(2)->Sichtbar());
    EXPECT_EQ(IDs(*layers->Find(1)), (std::vector<int32_t>{1, 2}));

    // A stored active layer that the page does not have: the bottom layer becomes active.
    QByteArray damaged = bytes;
    // Only the closing Integer is exchanged: number 9 matches neither layer 1 nor layer 2.
    damaged.chop(2);
    damaged += Hex("02 09");
    ReadFrom(damaged, [&](TReader &r) { front->ReadLayer(r); });
    EXPECT_EQ(front->Layers()->AktLayer(), front->Layers()->GetLayer(0));
}

TEST_F(CZNFelderTest, DeletingThePageFieldsEmptiesItsLayers)
{
    GetLayout()->Rueckseite()->DelFelder();
    EXPECT_EQ(GetFelder()->Count(), 2);
    EXPECT_EQ(FBackLayer->Count(), 0);
    // The page has no fields left to move, so the front layer stays at its own two.
    GetLayout()->Rueckseite()->MoveFelderTo(FFrontLayer);
    EXPECT_EQ(FFrontLayer->Count(), 2);
}

} // namespace
