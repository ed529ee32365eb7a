// The undo records: where a field record places its field, and group records to any depth.

#include "UndoSessionSupport.h"

using namespace undotest;

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SessionEnvironment("undo-test"));

class UndoItemsTest : public UndoFixture
{
};

TEST_F(UndoItemsTest, AFieldRecordKnowsItsLayerAndZIndex)
{
    Area(10, 10);
    TFeldFlaeche *f = Area(20, 20);
    Area(30, 30);
    const std::unique_ptr<TUndoField> record = CreateUndoField(uaFieldChanged, QStringLiteral("geändert"), f);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->LayerID(), Layer()->LayerID());
    EXPECT_EQ(record->LayerIdx(), 1);
    EXPECT_EQ(record->FeldID(), f->ID());
    EXPECT_NE(record->Feld(), f);
    EXPECT_EQ(record->GetField(), f);

    // Without a layer both stay 0.
    auto loose = std::make_unique<TFeldFlaeche>(GetLayout()->Visitenkarte(), nullptr, 5, 5);
    TFeldBasis *off = GetFelder()->Add(std::move(loose));
    // Naming a layer it is not on: z index -1.
    off->SetLayer(Layer());
    EXPECT_EQ(CreateUndoField(uaFieldNew, QString(), off)->LayerIdx(), -1);
    off->SetLayer(nullptr);
    const std::unique_ptr<TUndoField> none = CreateUndoField(uaFieldNew, QString(), off);
    EXPECT_EQ(none->LayerID(), 0);
    EXPECT_EQ(none->LayerIdx(), 0);
}

TEST_F(UndoItemsTest, AGroupOfGroupsComesBackWholeUnderItsIDs)
{
    TFeldFlaeche *a = Area(10, 10);
    TFeldFlaeche *b = Area(100, 10);
    TFeldFlaeche *c = Area(10, 200);
    TFeldGruppe *inner = TFeldGruppe::Create({a, b});
    ASSERT_NE(inner, nullptr);
    TFeldGruppe *outer = TFeldGruppe::Create({inner, c});
    ASSERT_NE(outer, nullptr);
    const std::vector<int32_t> all{outer->ID(), inner->ID(), a->ID(), b->ID(), c->ID()};
    const std::vector<int32_t> innerMembers = IDs(inner->Members());
    const std::vector<int32_t> outerMembers = IDs(outer->Members());

    TUndoFieldGroup record(uaFldGroupDeleted, QStringLiteral("gelöscht"), outer);
    ASSERT_EQ(record.Count(), 2);
    auto *innerRecord = dynamic_cast<TUndoFieldGroup *>(record.Felder(0));
    ASSERT_NE(innerRecord, nullptr);
    EXPECT_EQ(innerRecord->Count(), 2);
    // Member records carry the holder's kind and no text of their own.
    EXPECT_EQ(innerRecord->Action(), uaFldGroupDeleted);
    EXPECT_TRUE(innerRecord->Text().isEmpty());
    EXPECT_TRUE(record.Felder(1)->Text().isEmpty());

    record.DeleteField();
    EXPECT_EQ(GetFelder()->Count(), 0);

    auto *back = dynamic_cast<TFeldGruppe *>(record.CloneField());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(GetFelder()->Count(), 5);
    for (int32_t id : all)
        EXPECT_NE(GetFelder()->Find(id), nullptr) << id;
    EXPECT_EQ(IDs(back->Members()), outerMembers);
    auto *innerBack = dynamic_cast<TFeldGruppe *>(GetFelder()->Find(all[1]));
    ASSERT_NE(innerBack, nullptr);
    EXPECT_EQ(IDs(innerBack->Members()), innerMembers);
    EXPECT_EQ(innerBack->Gruppe(), back);
}

TEST_F(UndoItemsTest, GetFieldOfAGroupRecordGivesExactlyTheRecordedMembers)
{
    TFeldFlaeche *a = Area(10, 10);
    TFeldFlaeche *b = Area(100, 10);
    TFeldFlaeche *c = Area(10, 200);
    TFeldGruppe *g = TFeldGruppe::Create({a, b});
    ASSERT_NE(g, nullptr);
    TUndoFieldGroup record(uaFldGroupChanged, QString(), g);
    // The live group lost a member and gained another meanwhile.
    g->ClearFelder();
    g->AddFeld(c);
    g->AddFeld(b);
    EXPECT_EQ(record.GetField(), g);
    EXPECT_EQ(IDs(g->Members()), (std::vector<int32_t>{a->ID(), b->ID()}));
}

TEST_F(UndoItemsTest, ASelectionRecordKeepsZOrderWhateverTheSelectionOrder)
{
    std::vector<TFeldBasis *> f;
    for (int i = 0; i < 4; ++i)
        f.push_back(Area(10.0f * i, 10));
    TUndoGroup group(uaSelGroupChanged, QStringLiteral("verschoben"), {f[3], f[0], f[2]});
    ASSERT_EQ(group.Count(), 3);
    EXPECT_EQ(group.Items(0)->FeldID(), f[0]->ID());
    EXPECT_EQ(group.Items(1)->FeldID(), f[2]->ID());
    EXPECT_EQ(group.Items(2)->FeldID(), f[3]->ID());
    TUndoFields fields(uaFieldsChanged, QString(), {f[3], f[0]});
    EXPECT_EQ(fields.Items(0)->FeldID(), f[3]->ID());
}

} // namespace
