/*
 * Checks the program-wide field list: how it numbers fields, writes and reads them in two record
 * layouts, builds them from type IDs and cleans up after freed ones. The fixture gives each test a
 * fresh list, registered kinds and an active layer, because reading an old record needs all three.
 * Records are spelled as hex text and passed through the list's _Read inside a load-version scope
 * that picks the layout. The list owns the fields; layers, selection and editor globals merely
 * point at them.
 */
#include "Felder.h"

#include "EditState.h"
#include "Exceptions.h"
#include "FieldListTestSupport.h"
#include "Layers.h"
#include "LayoutTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Runs at static initialisation, so the environment is registered before the tests start.
// GoogleTest takes ownership of the object; nothing here deletes it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new LayoutEnvironment);

#define T "09 "
#define F "08 "
// Type ID 0xFF04 of an area field, as a 32-bit integer.
#define FLAECHE "04 04 FF 00 00 "

class FelderTest : public ::testing::Test
{
protected:
    // The layer set must be current and have an active layer before a test reads an old record,
    // since such fields go onto the active layer.
    void SetUp() override
    {
        ResetEditState();
        StartCZNFelder(nullptr);
        RegisterTestKind(ftFlaeche);
        RegisterTestKind(ftText);
        FLayers = std::make_unique<TLayers>(nullptr, 1, nullptr);
        FLayers->MakeCurrent();
        FLayers->ActivateLayer(FLayers->Empty());
    }
    // The layers go while the list still owns the fields, which clears the fields' layer pointers.
    // The empty ftText kind drops what a test registered, such as the nesting kind below.
    void TearDown() override
    {
        FLayers.reset();
        EndCZNFelder();
        RegisterFeldKind(ftText, {});
        ResetEditState();
    }

    static std::vector<int32_t> IDs()
    {
        std::vector<int32_t> ids;
        for (const TFeldBasis *f : GetFelder()->List())
            ids.push_back(f->ID());
        return ids;
    }

    std::unique_ptr<TLayers> FLayers;
};

TEST_F(FelderTest, NumbersFollowTheHighestID)
{
    TCZNFelder &list = *GetFelder();
    EXPECT_EQ(list.GetNextID(), 1);
    AddTestFeld(3);
    TTestFeld *seven = AddTestFeld(7);
    EXPECT_EQ(list.GetNextID(), 8);
    list.Delete(seven);
    // Not a running counter: with 7 gone the highest ID is 3, so the next number falls from 8 back
    // to 4.
    EXPECT_EQ(list.GetNextID(), 4);

    // A free positive ID is kept even if it leaves a gap at 4. Zero and negative IDs ask for the
    // next number, here 6 and 7.
    EXPECT_EQ(AddTestFeld(5)->ID(), 5);
    EXPECT_EQ(AddTestFeld(0)->ID(), 6);
    EXPECT_EQ(AddTestFeld(-2)->ID(), 7);
    // A taken ID would make two fields answer to one number.
    EXPECT_EQ(AddTestFeld(5)->ID(), 8);
    EXPECT_EQ(IDs(), (std::vector<int32_t>{3, 5, 6, 7, 8}));
    EXPECT_EQ(list.Find(6)->ID(), 6);
    EXPECT_EQ(list.Find(4), nullptr);
}

TEST_F(FelderTest, RecordIsTheCountAndTheFieldsInIDOrder)
{
    AddTestFeld(7);
    AddTestFeld(3);
    // Count 2, then type and ID per field; 3 precedes 7 although 7 was added first. Tag 02 leads a
    // one-byte integer, 04 a four-byte one, low byte first.
    const QByteArray expected = Hex("02 02 " FLAECHE "02 03 " FLAECHE "02 07");
    EXPECT_EQ(WrittenBy([](TWriter &w) { GetFelder()->_Write(w); }).toHex(' '), expected.toHex(' '));

    GetFelder()->ClearList();
    TLoadVersionScope version(12, 32);
    EXPECT_EQ(ReadFrom(expected, [](TReader &r) { GetFelder()->_Read(r); }), 0);
    EXPECT_EQ(IDs(), (std::vector<int32_t>{3, 7}));
    // From sub-version 28 the layers are read later: no field is on one yet, though the kind's
    // constructor may have given it the active layer.
    for (const TFeldBasis *f : GetFelder()->List())
        EXPECT_EQ(f->Layer(), nullptr);
    EXPECT_EQ(FLayers->AktLayer()->Count(), 0);
}

// A long layout keeps the status window's bar moving: one step per field record.
TEST_F(FelderTest, ReadingStepsTheProgressLineOncePerRecord)
{
    constexpr int32_t Count = 200;
    TMemoryStream stream;
    {
        TWriter w(stream);
        w.WriteInteger(Count);
        for (int32_t id = 1; id <= Count; ++id) {
            w.WriteInteger(FeldTypeID(ftFlaeche));
            w.WriteInteger(id);
        }
    }
    // The second pass reads into a list that already holds 200 fields. The count staying at 200
    // shows that _Read replaces the contents instead of appending.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        RecordingProgressLine line;
        TLoadVersionScope version(12, 32);
        EXPECT_EQ(ReadFrom(stream.Bytes(), [](TReader &r) { GetFelder()->_Read(r); }), 0);
        EXPECT_EQ(GetFelder()->Count(), Count);
        EXPECT_EQ(line.Steps, Count);
    }
}

TEST_F(FelderTest, OldRecordsPutEveryFieldOnTheActiveLayerInFileOrder)
{
    TLoadVersionScope version(12, 27);
    // Below sub-version 28 the record holds no IDs: three bare type IDs follow the count, and each
    // field asks the list for the next number.
    ReadFrom(Hex("02 03 " FLAECHE FLAECHE FLAECHE), [](TReader &r) { GetFelder()->_Read(r); });
    EXPECT_EQ(IDs(), (std::vector<int32_t>{1, 2, 3}));
    TLayer *layer = FLayers->AktLayer();
    ASSERT_EQ(layer->Count(), 3);
    EXPECT_EQ(layer->Last()->ID(), 3);
    EXPECT_EQ(layer->First()->Layer(), layer);
}

TEST_F(FelderTest, UnknownAndUnbuiltKindsAreReadErrors)
{
    TLoadVersionScope version(12, 32);
    struct Case
    {
        const char *Name;
        const char *SecondType;
    };
    const Case cases[] = {
        {"no class in this program (0xFF02)", "04 02 FF 00 00"},
        {"not a type ID", "02 05"},
        {"kind not built yet (0xFF03)", "04 03 FF 00 00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The bad type comes second, after a good field with ID 1. That field stays in the list
        // when the error is thrown; the next case can use ID 1 again because reading starts by
        // emptying the list.
        const QByteArray bytes =
            Hex((std::string("02 02 " FLAECHE "02 01 ") + c.SecondType + " 02 02").c_str());
        try {
            ReadFrom(bytes, [](TReader &r) { GetFelder()->_Read(r); });
            ADD_FAILURE() << "no read error";
        } catch (const EReadError &e) {
            EXPECT_EQ(e.Message(), "Unbekannter Feldtyp!");
        }
        EXPECT_EQ(IDs(), (std::vector<int32_t>{1}));
    }
}

TEST_F(FelderTest, AnIDStoredTwiceIsAReadError)
{
    TLoadVersionScope version(12, 32);
    // Add would renumber a taken ID, but reading refuses the second 4 and leaves the first field
    // in the list.
    EXPECT_THROW(
        ReadFrom(Hex("02 02 " FLAECHE "02 04 " FLAECHE "02 04"), [](TReader &r) { GetFelder()->_Read(r); }),
        EReadError);
    EXPECT_EQ(IDs(), (std::vector<int32_t>{4}));
}

TEST_F(FelderTest, OldRecordsNumberAFieldWhoseNumberWasTakenMeanwhileAnew)
{
    // A kind that, like an old group, lets a field enter the list while its own record is read.
    TFeldKind nesting;
    nesting.Create = [](ILayoutView *) {
        struct TNesting : TTestFeld
        {
            TNesting() : TTestFeld(ftText) {}
            void _Read(TReader &Reader) override
            {
                // The outer field takes number 1 here while it is not in the list yet.
                // AddTestFeld(0) then gets 1 as well and enters first, so the outer field finds
                // its number taken and becomes 2.
                TTestFeld::_Read(Reader);
                AddTestFeld(0);
            }
        };
        return std::make_unique<TNesting>();
    };
    RegisterFeldKind(ftText, nesting);
    TLoadVersionScope version(12, 27);
    ReadFrom(Hex("02 01 04 01 FF 00 00"), [](TReader &r) { GetFelder()->_Read(r); });
    EXPECT_EQ(IDs(), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(GetFelder()->Find(2)->FeldType(), ftText);
}

TEST_F(FelderTest, FactoryAnswersByTypeID)
{
    TCZNFelder &list = *GetFelder();
    EXPECT_EQ(list.CreateFeld(0xFF04)->FeldType(), ftFlaeche);
    EXPECT_EQ(list.CreateFeld(0xFF01)->FeldType(), ftText);
    // The plain list knows the shared kinds only; plain text is this product's.
    TFelder plain(nullptr);
    EXPECT_EQ(plain.CreateFeld(0xFF04)->FeldType(), ftFlaeche);
    EXPECT_THROW(plain.CreateFeld(0xFF01), EReadError);
    // Cloning a kind this list doesn't know gives nullptr, whereas creating one throws.
    EXPECT_EQ(plain.CloneFeld(list.CreateFeld(0xFF01).get()), nullptr);
    EXPECT_EQ(list.CloneFeld(nullptr), nullptr);
    // IDs from anywhere in the integer range: only the kinds' own map to a kind.
    for (const int32_t id : {INT32_MIN, INT32_MIN + 1, -1, 0, FeldTypeID(ftKeins),
                             FeldTypeID(ftKeins) + FeldTypeCount, INT32_MAX})
        EXPECT_EQ(FeldTypeOfID(id), ftKeins) << id;
    EXPECT_THROW(list.CreateFeld(INT32_MIN), EReadError);

    TTestFeld *f = AddTestFeld(5);
    f->SetPosX(100);
    // A copy carries ID 0, so the list numbers it when it is added, and lies at 100 + 50 = 150. A
    // clone keeps ID 5.
    const std::unique_ptr<TFeldBasis> copy = list.CopyFeld(f, 50, 0);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_FLOAT_EQ(copy->PosX(), 150);
    EXPECT_EQ(list.CloneFeld(f)->ID(), 5);
}

TEST_F(FelderTest, CloneAndAddPutsASnapshotBackUnderItsID)
{
    TCZNFelder &list = *GetFelder();
    TTestFeld *f = AddTestFeld(4);
    FLayers->AktLayer()->AddFeld(f, nullptr);
    std::unique_ptr<TFeldBasis> snapshot = list.CloneFeld(f);
    // Ownership passes to the caller, so f stays valid through cut and ID 4 becomes free for the
    // snapshot's clone.
    std::unique_ptr<TFeldBasis> cut = list.FindAndRemove(4);
    ASSERT_EQ(cut.get(), f);
    EXPECT_EQ(list.FindAndRemove(4), nullptr);
    // The removed field leaves its layer with it.
    EXPECT_EQ(FLayers->AktLayer()->Count(), 0);
    EXPECT_EQ(list.CloneAndAddFeld(snapshot.get())->ID(), 4);
    EXPECT_EQ(list.Count(), 1);
}

TEST_F(FelderTest, FreedFieldsLeaveEveryLayerTheSelectionRecordAndTheEditor)
{
    TCZNFelder &list = *GetFelder();
    TLayer *other = FLayers->AddNewLayer();
    TTestFeld *a = AddTestFeld(1);
    TTestFeld *b = AddTestFeld(2);
    FLayers->AktLayer()->AddFeld(a, nullptr);
    other->AddFeld(b, nullptr);
    // b is now referred to by an inactive layer, that layer's selection and both editor globals;
    // Delete has to clear them all.
    other->SelFelder().push_back(b);
    AktFeld = b;
    HitAktFeld = b;
    std::vector<TFeldBasis *> freed;
    const int32_t hook = TFelder::AddBeforeFree([&](TFeldBasis *f) { freed.push_back(f); });

    list.Delete(b);
    EXPECT_EQ(other->Count(), 0);
    EXPECT_TRUE(other->SelFelder().empty());
    EXPECT_EQ(AktFeld, nullptr);
    EXPECT_EQ(HitAktFeld, nullptr);
    EXPECT_EQ(freed, (std::vector<TFeldBasis *>{b}));

    list.ClearList();
    EXPECT_EQ(FLayers->AktLayer()->Count(), 0);
    EXPECT_EQ(freed.size(), 2u);
    EXPECT_FALSE(FelderClearing);
    // The hook captures the local vector by reference, so it must be removed before the test ends,
    // or a later free would write into a dead object.
    TFelder::RemoveBeforeFree(hook);
    GetFelder()->Delete(AddTestFeld(9));
    EXPECT_EQ(freed.size(), 2u);
}

TEST_F(FelderTest, FieldsOutliveTheirLayersWithoutAReference)
{
    TTestFeld *f = AddTestFeld(1);
    {
        TLayers pageLayers(nullptr, 2, nullptr);
        pageLayers.Empty()->AddFeld(f, nullptr);
        EXPECT_NE(f->Layer(), nullptr);
    }
    // A pointer left behind here would make the following Delete reach into a destroyed layer.
    EXPECT_EQ(f->Layer(), nullptr);
    GetFelder()->Delete(f);
    EXPECT_EQ(GetFelder()->Count(), 0);
}

TEST_F(FelderTest, DataSourceUseIsAskedOfEveryField)
{
    EXPECT_FALSE(GetFelder()->UseDatenquelle());
    AddTestFeld(1);
    EXPECT_FALSE(GetFelder()->UseDatenquelle());
}

} // namespace
