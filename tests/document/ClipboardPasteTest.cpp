/*
 * Tests pasting layout fields from a binary envelope, and writing that envelope. The hex macros
 * spell out envelopes: each record follows a true, and a false closes the list. Most tests hand
 * such bytes to the reader through Paste, while the last few go through the clipboard. The checks
 * then look at the state the paste shares with the editor: field list, layer, selection, undo
 * steps, modified flag and load version. Two layout fields exist before each test, so expected
 * counts and new IDs build on 2.
 */
#include "ClipboardPaste.h"

#include "Exceptions.h"
#include "ExtClipbrd.h"
#include "GroupTestSupport.h"
#include "Stream.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Registered during static initialisation because GoogleTest needs its environments before the
// tests run; GoogleTest takes ownership of the object, so it is not deleted here.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new LayoutEnvironment);

#define GRUPPE "04 00 FF 00 00 "
#define PROBE "04 04 FF 00 00 "
#define UNBEKANNT "04 02 FF 00 00 "
#define SCHATTEN                                                                                             \
    "02 00 02 00 " F20 "13 80 80 80 CC 00 00 00 00 13 C0 C0 C0 CC 00 00 00 00 13 FF 00 00 FF 00 00 00 "      \
    "00 " VF
// The base record of a group without area at 0, 0 with size 0, behind its ID.
#define BASE_NO_AREA "02 FF " F0 F0 F0 F0 VF VF "02 00 02 00 " F0 VT SCHATTEN VF "02 00 02 00 " VT

// A probe field record behind its leading true: stored ID 5 at (100, 50), 40 x 30.
#define PROBE_5 VT PROBE "02 05 " F100 F50 F40 F30
// Position and size differ between PROBE_7 and PROBE_9, so a member's PosX (10 or 20) tells which
// record it came from.
#define PROBE_7 VT PROBE "02 07 " F10 F20 F30 F40
#define PROBE_9 VT PROBE "02 09 " F20 F10 F40 F30

// Id is one hex byte, Members a run of true-plus-ID pairs. The VF added here ends the member list
// only: the caller still appends the member records and the false that closes the envelope.
std::string Group(const char *Id, const char *Members)
{
    return std::string(VT GRUPPE "02 ") + Id + " " BASE_NO_AREA + Members + VF;
}

// Writing leaves the position behind the last byte, so it goes back to 0; otherwise a reader would
// start at the end.
TMemoryStream StreamOf(const std::string &Bytes)
{
    const QByteArray bytes = Hex(Bytes.c_str());
    TMemoryStream stream;
    stream.WriteBuffer(bytes.constData(), bytes.size());
    stream.SetPosition(0);
    return stream;
}

class ClipboardPasteTest : public GroupFixture
{
protected:
    // The two fields receive IDs 1 and 2, which makes 3 the first number free for a pasted field.
    void SetUp() override
    {
        GroupFixture::SetUp();
        FOld1 = Probe(0, 0, 10, 10);
        FOld2 = Probe(20, 0, 10, 10);
    }
    // The clipboard outlives a single test, so it is emptied to keep one test's formats from
    // reaching the next.
    void TearDown() override
    {
        ExtClipboard()->Clear();
        GroupFixture::TearDown();
    }

    // Feeds the envelope reader directly, bypassing the clipboard and its choice of format.
    bool Paste(const std::string &Bytes)
    {
        TMemoryStream stream = StreamOf(Bytes);
        return PasteFieldEnvelope(*GetFelder(), stream, FBereich.get());
    }

    static void PutOnClipboard(const QString &Format, const std::string &Bytes)
    {
        const QByteArray bytes = Hex(Bytes.c_str());
        ExtClipboard()->AddBuffer(RegisterClipboardFormat(Format), bytes.constData(), int32_t(bytes.size()));
    }

    TProbeFeld *FOld1 = nullptr;
    TProbeFeld *FOld2 = nullptr;
};

TEST_F(ClipboardPasteTest, OneFieldLandsOnTopNumberedAnewAndSelected)
{
    TLoadVersionScope loading(11, 11);
    // Stored ID 5 becomes 3, the next free number. The two bytes behind the closing false must be
    // left unread, and the surrounding load version 11 must not reach the field, which sees 32.
    ASSERT_TRUE(Paste(PROBE_5 VF "FF FF"));
    ASSERT_EQ(GetFelder()->Count(), 3);
    TFeldBasis *pasted = Layer()->Last();
    EXPECT_EQ(pasted->ID(), 3);
    EXPECT_EQ(pasted->PosX(), 100.0f);
    EXPECT_EQ(pasted->Width(), 40.0f);
    EXPECT_EQ(pasted->Bereich(), FBereich.get());
    EXPECT_EQ(FEditor.Selection, std::vector<TFeldBasis *>{pasted});
    EXPECT_EQ(FEditor.Clears, 1);
    EXPECT_EQ(FEditor.UndoSteps, 1);
    EXPECT_TRUE(LayoutModified);
    EXPECT_TRUE(TProbeFeld::ReadWithEmbedding()) << "pictures are taken into the pool while reading";
    EXPECT_EQ(TProbeFeld::ReadAtSubVersion(), 32);
    EXPECT_FALSE(ClipboardEmbedPictures);
}

// An envelope holding only the closing false still counts as a paste: it returns true and replaces
// the selection with nothing.
TEST_F(ClipboardPasteTest, EmptyEnvelopeClearsTheSelectionAndRecordsAStep)
{
    FEditor.Selection = {FOld1};
    ASSERT_TRUE(Paste(VF));
    EXPECT_TRUE(FEditor.Selection.empty());
    EXPECT_EQ(FEditor.UndoSteps, 1);
    EXPECT_EQ(GetFelder()->Count(), 2);
}

TEST_F(ClipboardPasteTest, GroupBringsItsMembers)
{
    // The group's member list precedes the member records, so IDs 7 and 9 can be resolved only
    // after those are read. Two old fields, the group and two members give 5; the group becomes 3,
    // its members 4 and 5.
    ASSERT_TRUE(Paste(Group("03", VT "02 07 " VT "02 09 ") + PROBE_7 PROBE_9 VF));
    ASSERT_EQ(GetFelder()->Count(), 5);
    auto *group = dynamic_cast<TFeldGruppe *>(Layer()->Last());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(Layer()->Count(), 3) << "members stay off the layer";
    EXPECT_EQ(FEditor.Selection, std::vector<TFeldBasis *>{group});
    ASSERT_EQ(group->Count(), 2);
    TFeldBasis *first = group->GetFeld(0);
    EXPECT_EQ(first->PosX(), 10.0f);
    EXPECT_EQ(first->Gruppe(), group);
    EXPECT_EQ(first->Bereich(), FBereich.get());
    EXPECT_EQ(group->GetFeld(1)->PosX(), 20.0f);
    EXPECT_EQ(GetFelder()->Find(first->ID()), first);
    EXPECT_EQ(first->ID(), 4) << "numbered anew, in clipboard order";
    const QByteArray written = WrittenBy([&](TWriter &W) { group->_Write(W); });
    EXPECT_TRUE(written.endsWith(Hex(VT "02 04 " VT "02 05 " VF)));
}

// Stored IDs are looked up among the pasted records only. An ID without a record is dropped
// silently, leaving an empty group rather than an error.
TEST_F(ClipboardPasteTest, GroupNeverTakesFieldsOfTheLayout)
{
    // The members named by IDs 1 and 2 are not in the envelope; the layout's fields 1 and 2 stay.
    ASSERT_TRUE(Paste(Group("03", VT "02 01 " VT "02 02 ") + VF));
    auto *group = dynamic_cast<TFeldGruppe *>(Layer()->Last());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->Count(), 0);
    EXPECT_EQ(FOld1->Gruppe(), nullptr);
    EXPECT_EQ(Layer()->IndexOf(FOld2), 1);
}

TEST_F(ClipboardPasteTest, DamagedEnvelopeTakesEverythingBack)
{
    // Several cases fail only after a good record has been read, so fields already created must be
    // removed again. In the first, both records are sound and just the closing false is absent.
    const struct
    {
        const char *Name;
        std::string Bytes;
    } cases[] = {
        {"ends without its false", PROBE_5 PROBE_7},
        {"unknown kind", PROBE_5 VT UNBEKANNT "02 01 " VF},
        {"member named twice", Group("03", VT "02 07 " VT "02 07 ") + PROBE_7 VF},
        {"one stored ID twice", PROBE_7 PROBE_7 VF},
        {"value of the wrong kind", VT PROBE "06 01 41 " VF},
        {"kind ID at the bottom of the integer range", VT "04 00 00 00 80 "},
    };
    const std::vector<TFeldBasis *> before = GetFelder()->List();
    const std::vector<TFeldBasis *> onLayer = Layer()->FelderList();
    FEditor.Selection = {FOld2};
    // Version 11 differs from the 32 used while pasting, so the check in the loop shows it is
    // restored even when reading throws.
    TLoadVersionScope loading(11, 11);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_THROW(Paste(c.Bytes), EReadError);
        EXPECT_EQ(GetFelder()->List(), before);
        EXPECT_EQ(Layer()->FelderList(), onLayer);
        EXPECT_EQ(FEditor.Selection, std::vector<TFeldBasis *>{FOld2});
        EXPECT_EQ(FEditor.UndoSteps, 0);
        EXPECT_FALSE(LayoutModified);
        EXPECT_FALSE(ClipboardEmbedPictures);
        EXPECT_EQ(LoadSubVersion, 11);
    }
}

// OLE object fields travel too (a cut and paste must not lose them); a kind without data beside
// its record writes its record alone.
TEST_F(ClipboardPasteTest, EnvelopeCarriesObjectFieldsAndMembers)
{
    TProbeFeld ole(ftObjekt);
    TProbeFeld plain(ftFlaeche);
    plain.SetID(5);
    plain.Place(FBereich.get(), 100, 50, 40, 30);
    const QByteArray bytes = WrittenBy([&](TWriter &W) { WriteFieldEnvelope(W, {&ole, &plain}); });
    const QByteArray oleRecord = WrittenBy([&](TWriter &W) { ole._Write(W); });
    EXPECT_EQ(bytes.toHex(' '), (Hex(VT) + oleRecord + Hex(PROBE_5 VF)).toHex(' '));

    // FOld1 is both requested and a member. The expected tail has it once, followed by FOld2 and
    // the closing false, so it is not repeated after the members; a stored ID occurring twice
    // would make the paste throw.
    TFeldGruppe *group = TFeldGruppe::Create({FOld1, FOld2});
    const QByteArray withGroup = WrittenBy([&](TWriter &W) { WriteFieldEnvelope(W, {group, FOld1}); });
    EXPECT_TRUE(withGroup.endsWith(Hex(VT PROBE "02 01 " F0 F0 F10 F10 VT PROBE "02 02 " F20 F0 F10 F10 VF)));
}

TEST_F(ClipboardPasteTest, CopiedGroupPastesTwiceAsTwoIndependentGroups)
{
    TFeldGruppe *group = TFeldGruppe::Create({FOld1, FOld2});
    TMemoryStream stream;
    TWriter writer(stream);
    WriteFieldEnvelope(writer, {group});
    ExtClipboard()->SetMemoryStream(RegisterClipboardFormat(QWNFieldFormat()), stream);

    ASSERT_TRUE(ClipboardPaste(*GetFelder(), FBereich.get()));
    ASSERT_TRUE(ClipboardPaste(*GetFelder(), FBereich.get()));
    ASSERT_EQ(Layer()->Count(), 3);
    auto *one = dynamic_cast<TFeldGruppe *>(Layer()->GetFeld(1));
    auto *two = dynamic_cast<TFeldGruppe *>(Layer()->GetFeld(2));
    ASSERT_TRUE(one && two);
    ASSERT_EQ(one->Count(), 2);
    ASSERT_EQ(two->Count(), 2);
    EXPECT_EQ(group->Count(), 2);
    // Two fields plus their group make 3, and each paste adds another 3, giving 9.
    EXPECT_EQ(GetFelder()->Count(), 9);
    EXPECT_NE(one->GetFeld(0)->ID(), two->GetFeld(0)->ID());
    EXPECT_NE(one->GetFeld(0), FOld1);
    EXPECT_EQ(two->GetFeld(1)->PosX(), FOld2->PosX());
    EXPECT_EQ(FOld1->Gruppe(), group);
}

TEST_F(ClipboardPasteTest, ReadsTheSharedFormatFirst)
{
    const std::string shared = VT PROBE "02 05 " F100 F0 F10 F10 VF;
    const std::string own = VT PROBE "02 05 " F2000 F0 F10 F10 VF;
    // Both formats go on within one Open and Close so they are present together. The own format is
    // added first, so its place in the order cannot explain why the shared one is read; PosX 100
    // or 2000 shows which was used.
    ExtClipboard()->Open();
    PutOnClipboard(CZNFieldFormat(), own);
    PutOnClipboard(QWNFieldFormat(), shared);
    ExtClipboard()->Close();
    ASSERT_TRUE(ClipboardPaste(*GetFelder(), FBereich.get()));
    EXPECT_EQ(Layer()->Last()->PosX(), 100.0f);

    ExtClipboard()->Clear();
    PutOnClipboard(CZNFieldFormat(), own);
    ASSERT_TRUE(ClipboardPaste(*GetFelder(), FBereich.get()));
    EXPECT_EQ(Layer()->Last()->PosX(), 2000.0f);
}

// Unlike an empty envelope, a clipboard without a known format returns false before the selection
// is touched.
TEST_F(ClipboardPasteTest, NothingChangesWithoutAFieldFormat)
{
    ExtClipboard()->SetAsText(QStringLiteral("Text"));
    FEditor.Selection = {FOld1};
    EXPECT_FALSE(ClipboardPaste(*GetFelder(), FBereich.get()));
    EXPECT_EQ(FEditor.Selection, std::vector<TFeldBasis *>{FOld1});
    EXPECT_EQ(FEditor.Clears, 0);
    EXPECT_EQ(GetFelder()->Count(), 2);
    EXPECT_FALSE(LayoutModified);
}

} // namespace
