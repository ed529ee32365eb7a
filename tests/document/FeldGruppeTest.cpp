/*
 * Checks field groups from two sides: the byte records they are written to and read from, and the
 * behaviour of live groups in the global field list. The record tests assemble hex text from the
 * macros and helpers below, read it under a chosen sub-version and inspect the members, or compare
 * written bytes with that text. The other tests put probes on the fixture's layer, group them with
 * Create and check order, geometry, ownership and painting. The state in between is the list
 * behind GetFelder(), so expected IDs and counts depend on what a test has already added to it.
 */
#include "FeldGruppe.h"

#include "Exceptions.h"
#include "GdiPStuff.h"
#include "GroupTestSupport.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace {

// Registered during static initialisation, so its set-up runs before the first test. googletest
// takes ownership of the object, which is why nothing deletes it here.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new LayoutEnvironment);

// Group type ID 0xFF00 and probe type ID 0xFF04 (the area kind).
#define GRUPPE "04 00 FF 00 00 "
#define PROBE "04 04 FF 00 00 "
// Shadow record with its defaults: none, bottom right, 2 mm, three colours as 64-bit integers, soft.
#define SCHATTEN                                                                                             \
    "02 00 02 00 " F20 "13 80 80 80 CC 00 00 00 00 13 C0 C0 C0 CC 00 00 00 00 13 FF 00 00 FF 00 00 00 "      \
    "00 " VF
// Base record of a field without area at 0, 0 with size 0, behind its ID: from the missing area
// to the snap point.
#define BASE_NO_AREA "02 FF " F0 F0 F0 F0 VF VF "02 00 02 00 " F0 VT SCHATTEN VF
#define SNAP "02 00 02 00 "

// Id enters the hex text unconverted, so it must be two hex digits: "07" gives the tagged byte 02
// 07.
std::string Probe32(const char *Id)
{
    return std::string(PROBE "02 ") + Id + " " F0 F0 F0 F0;
}

// A group record of sub-version 32 with the given ID and member list (hex).
std::string Group32(const char *Id, const char *Members)
{
    // The mark right behind the snap point exists in sub-version 32 but not in 28. Members is a
    // run of entries, each a mark and a tagged ID, and the closing mark ends the run.
    return std::string(GRUPPE "02 ") + Id + " " BASE_NO_AREA SNAP VT + Members + VF;
}

class FeldGruppeTest : public GroupFixture
{
protected:
    // The version scope has to be alive while the list reads, because the record layout depends on
    // the sub-version it sets.
    static void ReadList(const std::string &Bytes, int32_t SubVersion)
    {
        TLoadVersionScope versions(12, SubVersion);
        ReadFrom(Hex(Bytes.c_str()), [](TReader &Reader) { GetFelder()->_Read(Reader); });
    }
    // Puts the record count in front as one tagged byte. The fixed leading 0 limits Count to a
    // single digit: 3 becomes "02 03 ".
    static std::string Listed(int Count, const std::string &Records)
    {
        return "02 0" + std::to_string(Count) + " " + Records;
    }
};

TEST_F(FeldGruppeTest, RecordNamesMembersByIDInZOrder)
{
    auto group = std::make_unique<TFeldGruppe>(nullptr);
    group->SetID(3);
    // Declared after the group and therefore destroyed before it, so the group is still alive when
    // its members go.
    TProbeFeld seven(ftFlaeche), nine(ftFlaeche);
    seven.SetID(7);
    nine.SetID(9);
    group->AddFeld(&seven);
    group->AddFeld(&nine);
    const QByteArray written = WrittenBy([&](TWriter &W) { group->_Write(W); });
    // Of the two marks behind the snap point, the first belongs to the group record and the second
    // opens the entry for ID 7. Comparing as spaced hex makes a mismatch readable byte by byte.
    EXPECT_EQ(written.toHex(' '),
              Hex(GRUPPE "02 03 " BASE_NO_AREA SNAP VT VT "02 07 " VT "02 09 " VF).toHex(' '));
}

TEST_F(FeldGruppeTest, ReadsMemberIDsOfEveryGenerationFromTwentyEight)
{
    for (int32_t sub : {28, 32}) {
        SCOPED_TRACE(sub);
        // The text starts at the group's own ID, since _Read begins behind the type ID.
        // Sub-version 28 lacks one mark after the snap point; reading it with the newer layout
        // would shift the whole member list.
        const std::string hex =
            std::string("02 03 " BASE_NO_AREA SNAP) + (sub >= 32 ? VT : "") + VT "02 07 " VT "02 09 " VF;
        TFeldGruppe group(nullptr);
        TLoadVersionScope versions(12, sub);
        EXPECT_EQ(ReadFrom(Hex(hex.c_str()), [&](TReader &R) { group._Read(R); }), 0);
        EXPECT_EQ(group.ID(), 3);
        // The group is read on its own here, so its members remain bare IDs until a list can
        // resolve them.
        EXPECT_EQ(group.PendingIDs(), (std::vector<int32_t>{7, 9}));
    }
}

TEST_F(FeldGruppeTest, LinkedAfterTheListIsRead)
{
    // The group names 9 before 7, the reverse of their order in the list, to show that the member
    // order comes from the group's record. ID 5 has no record at all.
    ReadList(Listed(3, Probe32("07") + Probe32("09") + Group32("03", VT "02 09 " VT "02 07 " VT "02 05 ")),
             32);
    auto *group = dynamic_cast<TFeldGruppe *>(GetFelder()->Find(3));
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->Count(), 2) << "unknown ID 5 is dropped";
    EXPECT_EQ(group->GetFeld(0)->ID(), 9);
    EXPECT_EQ(group->GetFeld(1)->ID(), 7);
    EXPECT_EQ(group->GetFeld(0)->Gruppe(), group);
    EXPECT_EQ(group->GetFeld(1)->Gruppe(), group);
    EXPECT_TRUE(group->PendingIDs().empty());
}

TEST_F(FeldGruppeTest, OldRecordNestsItsMembers)
{
    // Sub-version 20: no ID, no snap point; count and the member records follow the base record.
    const std::string group = GRUPPE BASE_NO_AREA "02 02 " PROBE F100 F50 F40 F30 PROBE F10 F20 F30 F40;
    // The list count is 1 because nested members are not counted at the top level. After reading,
    // the list nevertheless holds three fields: the members with IDs 1 and 2, then the group at
    // index 2 with ID 3.
    ReadList("02 01 " + group, 20);
    ASSERT_EQ(GetFelder()->Count(), 3);
    auto *read = dynamic_cast<TFeldGruppe *>(GetFelder()->Items(2));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->ID(), 3) << "the group follows the IDs its members took";
    ASSERT_EQ(read->Count(), 2);
    EXPECT_EQ(read->GetFeld(0)->ID(), 1);
    EXPECT_EQ(read->GetFeld(0)->PosX(), 100.0f);
    EXPECT_EQ(read->GetFeld(1)->ID(), 2);
    EXPECT_EQ(read->GetFeld(1)->Gruppe(), read);
}

// A field may belong to one group at most and groups may not form a cycle. A record that breaks
// either rule is refused with a read error instead of being repaired.
TEST_F(FeldGruppeTest, MemberHeldTwiceIsOneReadError)
{
    const struct
    {
        const char *Name;
        std::string Records;
        // Must equal the number of records in the case, as it becomes the count in front of the
        // list.
        int Count;
    } cases[] = {
        {"ID twice in one group", Probe32("07") + Group32("03", VT "02 07 " VT "02 07 "), 2},
        {"ID in two groups", Probe32("07") + Group32("03", VT "02 07 ") + Group32("04", VT "02 07 "), 3},
        {"group in itself", Group32("03", VT "02 03 "), 1},
        {"groups in each other", Group32("03", VT "02 04 ") + Group32("04", VT "02 03 "), 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(ReadList(Listed(c.Count, c.Records), 32), EReadError);
        // Drops whatever the aborted read has left, so that the next case can use the same IDs
        // again.
        GetFelder()->ClearList();
    }
}

TEST_F(FeldGruppeTest, GroupingPlacesTheGroupAndStoresMembersAbsolute)
{
    TProbeFeld *bottom = Probe(0, 0, 10, 10);
    TProbeFeld *a = Probe(90, 90, 50, 20);
    TProbeFeld *b = Probe(110, 140, 30, 30);
    TProbeFeld *elsewhere = Probe(0, 0, 10, 10, FOther.get());
    TProbeFeld *top = Probe(0, 0, 10, 10);
    // The parent lies 10 units in, so position 90 is 100 in absolute terms. The positions below
    // are checked without that offset.
    ASSERT_EQ(a->AbsPosX(), 100.0f);

    // Passed as b before a, yet a becomes member 0: members follow their stacking order, not the
    // argument order. The field created with FOther is left out, so two of the three are grouped.
    TFeldGruppe *group = TFeldGruppe::Create({b, a, elsewhere});
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->PosX(), 90.0f);
    EXPECT_EQ(group->PosY(), 90.0f);
    // The group is the bounding box of its members: x runs from 90 to 140 in both, y from 90 (top
    // of a) to 170 (bottom of b), hence 50 by 80.
    EXPECT_EQ(group->Width(), 50.0f);
    EXPECT_EQ(group->Height(), 80.0f);
    EXPECT_EQ(group->GetTypName(), QStringLiteral("Gruppe (2 Objekte)"));
    // The group takes over its members' place in the stacking order, and the members leave the
    // layer's own list.
    EXPECT_EQ(Layer()->FelderList(), (std::vector<TFeldBasis *>{bottom, group, elsewhere, top}));
    ASSERT_EQ(group->Count(), 2);
    EXPECT_EQ(group->GetFeld(0), a);
    EXPECT_EQ(a->PosX(), 90.0f);
    EXPECT_EQ(b->PosX(), 110.0f);
    EXPECT_EQ(b->PosY(), 140.0f);
    EXPECT_EQ(b->RelXPos(), rxpAbsolut);
    EXPECT_EQ(a->Gruppe(), group);
    EXPECT_EQ(elsewhere->Gruppe(), nullptr);
    EXPECT_EQ(GetFelder()->Find(group->ID()), group);
}

TEST_F(FeldGruppeTest, CountsNestedMembers)
{
    TProbeFeld *plain = Probe(0, 0, 10, 10);
    TFeldGruppe *inner =
        TFeldGruppe::Create({Probe(20, 0, 10, 10), Probe(40, 0, 10, 10), Probe(60, 0, 10, 10)});
    TFeldGruppe *outer = TFeldGruppe::Create({plain, inner});
    ASSERT_NE(outer, nullptr);
    // The deep count adds up plain fields, 1 + 3 = 4, and leaves out the inner group itself; the
    // flat count takes that group as one member.
    EXPECT_EQ(outer->AnzFelder(true), 4);
    EXPECT_EQ(outer->AnzFelder(false), 2);
    EXPECT_EQ(inner->Gruppe(), outer);
    EXPECT_EQ(Layer()->Count(), 1);
}

TEST_F(FeldGruppeTest, EndOfResizeScalesMembersRoundingHalvesToEven)
{
    TProbeFeld *wide = Probe(100, 100, 64, 30);
    // Width 21 is chosen to land on a half. Growing from 64 to 160 is a factor of 2.5, and 21 *
    // 2.5 = 52.5 rounds to the even 52, where rounding up would give 53. The offset of 8 becomes
    // 20, so the left edge ends at 120.
    TProbeFeld *narrow = Probe(108, 100, 21, 30);
    TFeldGruppe *group = TFeldGruppe::Create({wide, narrow});
    ASSERT_EQ(group->Width(), 64.0f);

    group->ChangeSize(96, 0, {stRight}, false);
    EXPECT_EQ(group->OldWidth(), 64.0f);
    // Until EndChanging, the group keeps its starting width in OldWidth, and the window rectangle
    // already shows the scaled place: parent offset 10, group at 100, member offset 20.
    EXPECT_NEAR(narrow->WinRect().X, 10 + 100 + 20, 0.01) << "members follow live";
    group->EndChanging();
    EXPECT_EQ(group->Width(), 160.0f);
    EXPECT_EQ(group->PosX(), 100.0f);
    EXPECT_EQ(narrow->Width(), 52.0f);
    EXPECT_EQ(narrow->PosX(), 120.0f);
    EXPECT_EQ(wide->Width(), 160.0f);
    // Zero again once the change has ended, so a later resize starts from a fresh width.
    EXPECT_EQ(group->OldWidth(), 0.0f);
    EXPECT_EQ(narrow->Height(), 30.0f);
}

TEST_F(FeldGruppeTest, MovingTheGroupMovesItsMembers)
{
    TProbeFeld *a = Probe(100, 100, 50, 20);
    TProbeFeld *b = Probe(200, 150, 30, 30);
    TFeldGruppe *group = TFeldGruppe::Create({a, b});
    // Members store absolute positions, so the group has to pass on its own shift: 100 to 150 adds
    // 50 to both.
    group->SetPosX(150);
    EXPECT_EQ(a->PosX(), 150.0f);
    EXPECT_EQ(b->PosX(), 250.0f);
    group->SetPosY(90);
    EXPECT_EQ(a->PosY(), 90.0f);
    EXPECT_EQ(b->PosY(), 140.0f);

    group->ChangePos(10, -5, false);
    group->EndChanging();
    EXPECT_EQ(a->PosX(), 160.0f);
    EXPECT_EQ(b->PosY(), 135.0f);
    EXPECT_EQ(group->PosX(), 160.0f);

    // Setting the width scales members at once, without EndChanging. The group spans 160 to 290;
    // doubling 130 turns b's offset of 100 into 200, so b moves from 260 to 360 and grows from 30
    // to 60.
    group->SetWidth(group->Width() * 2);
    EXPECT_EQ(a->PosX(), 160.0f);
    EXPECT_EQ(b->PosX(), 360.0f);
    EXPECT_EQ(b->Width(), 60.0f);
}

TEST_F(FeldGruppeTest, NeverUsesAFreedOrMovedMember)
{
    TProbeFeld *a = Probe(0, 0, 10, 10);
    TProbeFeld *b = Probe(20, 0, 10, 10);
    TProbeFeld *c = Probe(40, 0, 10, 10);
    TFeldGruppe *group = TFeldGruppe::Create({a, b, c});
    // Deleting through the list must also take the field out of its group, or the group would keep
    // a dangling pointer.
    GetFelder()->Delete(a);
    ASSERT_EQ(group->Count(), 2);
    EXPECT_EQ(group->GetFeld(0), b);

    // Remove hands ownership to the caller. The group has to let go of b at this point, since the
    // caller may free it at any time, as happens two lines on.
    std::unique_ptr<TFeldBasis> cut = GetFelder()->Remove(b);
    EXPECT_EQ(group->Count(), 1);
    cut.reset();

    TFeldGruppe *other = TFeldGruppe::Create({Probe(60, 0, 10, 10)});
    // Adding a field that already has a group moves it, leaving the first group empty but still
    // valid.
    other->AddFeld(c);
    EXPECT_EQ(group->Count(), 0);
    EXPECT_EQ(other->Count(), 2);
    const QByteArray written = WrittenBy([&](TWriter &W) { group->_Write(W); });
    EXPECT_TRUE(written.endsWith(Hex(SNAP VT VF))) << "no member IDs left";
}

TEST_F(FeldGruppeTest, DeletingTheGroupDeletesItsMembers)
{
    TProbeFeld *keep = Probe(0, 0, 10, 10);
    TFeldGruppe *group = TFeldGruppe::Create({Probe(20, 0, 10, 10), Probe(40, 0, 10, 10)});
    ASSERT_EQ(GetFelder()->Count(), 4);
    GetFelder()->Delete(group);
    EXPECT_EQ(GetFelder()->List(), (std::vector<TFeldBasis *>{keep}));

    // The list holds the group and its members side by side, so clearing it meets fields that
    // deleting the group also deletes.
    TFeldGruppe::Create({Probe(20, 0, 10, 10), Probe(40, 0, 10, 10)});
    GetFelder()->ClearList();
    EXPECT_EQ(GetFelder()->Count(), 0);
}

TEST_F(FeldGruppeTest, UngroupingPutsMembersBackAtTheGroupsPlace)
{
    TProbeFeld *bottom = Probe(0, 0, 10, 10);
    TProbeFeld *a = Probe(20, 0, 10, 10);
    TProbeFeld *b = Probe(40, 0, 10, 10);
    TProbeFeld *top = Probe(60, 0, 10, 10);
    TFeldGruppe *group = TFeldGruppe::Create({a, b});
    // Returns the first freed member. The members go in just below the group, which stays in the
    // list without members and is not deleted by this call; they also become the editor's
    // selection.
    EXPECT_EQ(group->MoveObjects(), a);
    EXPECT_EQ(group->Count(), 0);
    EXPECT_EQ(Layer()->FelderList(), (std::vector<TFeldBasis *>{bottom, a, b, group, top}));
    EXPECT_EQ(a->Gruppe(), nullptr);
    EXPECT_EQ(FEditor.Selection, (std::vector<TFeldBasis *>{a, b}));
}

TEST_F(FeldGruppeTest, CopyCopiesMembersIntoTheList)
{
    TProbeFeld *a = Probe(20, 0, 10, 10);
    TProbeFeld *b = Probe(40, 0, 10, 10);
    TFeldGruppe *group = TFeldGruppe::Create({a, b});
    std::unique_ptr<TFeldBasis> copy = GetFelder()->CopyFeld(group, 20, 20);
    auto *copied = dynamic_cast<TFeldGruppe *>(copy.get());
    ASSERT_NE(copied, nullptr);
    // The copied group has no ID and is not yet in the list, but its member copies are: two
    // originals, their group and two copies make five.
    EXPECT_EQ(copied->ID(), 0);
    EXPECT_EQ(copied->PosX(), group->PosX() + 20);
    ASSERT_EQ(copied->Count(), 2);
    EXPECT_NE(copied->GetFeld(0), a);
    EXPECT_EQ(copied->GetFeld(0)->PosX(), 40.0f);
    EXPECT_EQ(copied->GetFeld(1)->Gruppe(), copied);
    EXPECT_EQ(GetFelder()->Count(), 5);
    TFeldBasis *added = GetFelder()->Add(std::move(copy));
    EXPECT_EQ(dynamic_cast<TFeldGruppe *>(added)->Count(), 2);

    std::unique_ptr<TFeldBasis> clone = GetFelder()->CloneFeld(group);
    EXPECT_EQ(clone->ID(), group->ID());
    // A clone keeps the ID of its source and carries no members, unlike a copy, so the originals
    // stay with their group.
    EXPECT_EQ(dynamic_cast<TFeldGruppe *>(clone.get())->Count(), 0);
}

TEST_F(FeldGruppeTest, PaintsMembersInZOrder)
{
    TProbeFeld *a = Probe(20, 0, 10, 10);
    TProbeFeld *b = Probe(40, 0, 10, 10);
    TFeldGruppe *group = TFeldGruppe::Create({b, a});
    QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
    TMyGraphics graphics(&image, true, true);
    // The record of painted IDs is static and would otherwise still hold entries from earlier
    // painting.
    TProbeFeld::Painted().clear();
    group->Paint(graphics);
    group->PaintOnBitmap(graphics);
    EXPECT_EQ(TProbeFeld::Painted(), (std::vector<int32_t>{a->ID(), b->ID(), a->ID(), b->ID()}));
}

TEST_F(FeldGruppeTest, PrintRecordCarriesTheMembers)
{
    TFeldGruppe *group = TFeldGruppe::Create({Probe(20, 0, 10, 10), Probe(40, 5, 10, 10)});
    const QByteArray bytes = WrittenBy([&](TWriter &W) { group->_WritePrint(W); });
    auto owned = std::make_unique<TFeldGruppe>(nullptr);
    // Kept because the unique_ptr is moved into the list below; the object itself stays at the
    // same address.
    TFeldGruppe *read = owned.get();
    // Behind the type ID, which the list reads.
    EXPECT_EQ(ReadFrom(bytes.mid(5), [&](TReader &R) { read->_ReadPrint(R); }), 0);
    GetFelder()->Add(std::move(owned));
    ASSERT_EQ(read->Count(), 2);
    EXPECT_EQ(read->GetFeld(1)->PosY(), 5.0f);
    EXPECT_EQ(read->GetFeld(1)->Gruppe(), read);
    EXPECT_NE(read->GetFeld(1), group->GetFeld(1));
}

TEST_F(FeldGruppeTest, ListWrittenAndReadBackKeepsGroupsAndMembers)
{
    TFeldGruppe *inner = TFeldGruppe::Create({Probe(20, 0, 10, 10), Probe(40, 5, 10, 10)});
    // The new probe and the inner group become members of an outer one, so the round trip covers
    // nesting as well.
    TFeldGruppe::Create({Probe(0, 0, 10, 10), inner});
    const QByteArray bytes = WrittenBy([](TWriter &W) { GetFelder()->_Write(W); });
    // One row per group, its ID followed by its members' IDs in order. Numbers are kept rather
    // than pointers, since the read replaces the fields.
    std::vector<std::vector<int32_t>> before;
    for (const TFeldBasis *f : GetFelder()->List())
        if (const auto *g = dynamic_cast<const TFeldGruppe *>(f)) {
            before.push_back({g->ID()});
            for (const TFeldBasis *m : g->Members())
                before.back().push_back(m->ID());
        }

    TLoadVersionScope versions(12, 32);
    EXPECT_EQ(ReadFrom(bytes, [](TReader &R) { GetFelder()->_Read(R); }), 0);
    std::vector<std::vector<int32_t>> after;
    for (const TFeldBasis *f : GetFelder()->List())
        if (const auto *g = dynamic_cast<const TFeldGruppe *>(f)) {
            after.push_back({g->ID()});
            for (const TFeldBasis *m : g->Members()) {
                after.back().push_back(m->ID());
                EXPECT_EQ(m->Gruppe(), g);
            }
        }
    EXPECT_EQ(after, before);
    // Two groups and not four: reading replaces the old content instead of appending to it.
    EXPECT_EQ(after.size(), 2u);
    EXPECT_EQ(GetFelder()->Find(2)->PosY(), 5.0f);
}

} // namespace
