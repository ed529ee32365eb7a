/*
 * Checks the base layer of a page layout: a layout owns sheets, a sheet owns pages, a page owns
 * areas, and each level adds its part to one stored record. The tests compare the written bytes,
 * read them back under a chosen load version and also feed in the forms of older generations.
 * Others cover geometry, bleed, fonts and the painting, which is checked pixel by pixel on a small
 * white bitmap. Edit state, printer and load version are set outside the layout, so they have to
 * be in place before the call that depends on them.
 */
#include "LayoutBasis.h"

#include "LayoutTestSupport.h"
#include "LoadVersions.h"

#include <QImage>

namespace {

// Registered during static initialisation, before the tests run; GoogleTest owns and deletes the
// environment.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new LayoutEnvironment);

// A layout that can be instantiated for the tests. No test here clones it or asks for an old area,
// so both of these answer null.
class TestLayout : public TLayoutBasis
{
public:
    std::unique_ptr<TLayoutBasis> Clone() const override { return nullptr; }
    TLayoutBereich *GetBereichAlt(int32_t) const override { return nullptr; }
    // Pages of this layout make a plain area for a record they lack, when asked to.
    std::unique_ptr<TLayoutBereich> CreateStoredBereich(TLayoutBasisSeite *Seite, int32_t) override
    {
        if (!MakeStored)
            return nullptr;
        // The area is created for the page that asks, and the returned pointer passes its
        // ownership on.
        return std::make_unique<TLayoutBereich>(0, QStringLiteral("neu"), QString(), 0, Seite);
    }
    // Off by default, so a page without areas normally gets none from the record; one test
    // switches it on to compare both outcomes.
    bool MakeStored = false;
};

// A page of the base kind with the layer operations of a concrete page, so sheet kinds can
// clear it.
class TestSeite : public TLayoutBasisSeite
{
public:
    using TLayoutBasisSeite::TLayoutBasisSeite;
    // The base version raises EAbstractError, so a page that a sheet may clear needs an override,
    // even one that does nothing.
    void DelFelder() override {}
};

// Uses the fill's own writer. Expected records built with it check where the fill stands in the
// record and not how a fill is encoded.
QByteArray FillRecord(const TFillInfo &fill)
{
    return WrittenBy([&](TWriter &w) { fill.Write(w); });
}

QByteArray FontRecord(const TFontInfo &font)
{
    return WrittenBy([&](TWriter &w) { font.Write(w); });
}

class LayoutBasis : public ::testing::Test
{
protected:
    void SetUp() override { ResetEditState(); }

    // The number of pages present becomes the new index, so pages are numbered from 0 without
    // gaps. The sheet owns the page, and the returned pointer is valid only as long as the page
    // stays there.
    TLayoutBasisSeite *AddSeite(const QString &name = QStringLiteral("Seite"))
    {
        return blatt->AddSeite(std::make_unique<TestSeite>(&layout, name, blatt->AnzahlSeiten(), blatt));
    }
    // The page sorts the new area in by its kind, so the area added last is not necessarily the
    // last one in the list.
    TLayoutBereich *AddBereich(TLayoutBasisSeite *seite, TBereichTyp typ = 0, const QString &name = QString())
    {
        return seite->AddBereich(std::make_unique<TLayoutBereich>(typ, name, QString(), 0, seite));
    }
    QByteArray AreaRecord(const TLayoutBereich &b)
    {
        return WrittenBy([&](TWriter &w) { b._Write(w); });
    }

    TestLayout layout;
    // Initialised from the layout and owned by it, so this member has to stay declared after
    // layout.
    TLayoutBlatt *blatt = layout.AddBlattArt(0);
};

TEST_F(LayoutBasis, NewLayoutHasItsDefaults)
{
    FakePrinter printer;
    // The printer name is taken when a layout is constructed. The fixture's layout already exists
    // at this point, so a second one is made under the fake printer.
    PrinterScope scope(&printer);
    TestLayout l;
    EXPECT_TRUE(l.IsDefault());
    EXPECT_EQ(l.AnzahlBlattArten(), 0);
    EXPECT_FALSE(l.Anschnitte());
    EXPECT_EQ(l.AnschnLinks(), 50.0f);
    EXPECT_EQ(l.AnschnUnten(), 50.0f);
    EXPECT_TRUE(l.AddAnschnitte());
    EXPECT_TRUE(l.Schnittmarken());
    EXPECT_EQ(l.SchnittmFarbe(), 0xFFC0C0C0u);
    EXPECT_TRUE(l.AvailSheetSizes());
    EXPECT_EQ(l.SelDrucker(), QStringLiteral("Testdrucker"));
    EXPECT_EQ(l.SelBlattFormat(), ssUnknown);
}

TEST_F(LayoutBasis, SelBlattFormatChangesBothFormatsOnlyOnAChange)
{
    layout.SetAktBlattFormat(ssDIN_A3);
    // The chosen format is ssUnknown from the start, so this is no change and the current format
    // keeps A3. The next call does change it and sets both.
    layout.SetSelBlattFormat(ssUnknown);
    EXPECT_EQ(layout.AktBlattFormat(), ssDIN_A3);
    layout.SetSelBlattFormat(ssDIN_A4);
    EXPECT_EQ(layout.SelBlattFormat(), ssDIN_A4);
    EXPECT_EQ(layout.AktBlattFormat(), ssDIN_A4);
}

TEST_F(LayoutBasis, PrintRectsFollowTheBleed)
{
    layout.SetBreite(1000);
    layout.SetHoehe(2000);
    EXPECT_EQ(layout.DruckBreite(), 1000);
    // The stored bleed values default to 50, but without the bleed switch the layout answers 0.
    EXPECT_EQ(layout.GetAnschnittLinks(), 0);
    layout.SetAnschnitte(true);
    layout.SetAnschnLinks(10);
    layout.SetAnschnRechts(20);
    layout.SetAnschnOben(30);
    layout.SetAnschnUnten(40);
    // 1000 - 10 - 20 = 970 across and 2000 - 30 - 40 = 1930 down; the rect starts at the left and
    // top bleed.
    EXPECT_EQ(layout.DruckBreite(), 970);
    EXPECT_EQ(layout.DruckHoehe(), 1930);
    const TGPRectF r = layout.GetBlattRect();
    EXPECT_EQ(r.X, 10);
    EXPECT_EQ(r.Y, 30);
    EXPECT_EQ(r.Width, 970);
    EXPECT_EQ(r.Height, 1930);
    // Half of the full height 2000. The bleed is not taken into account here.
    EXPECT_EQ(layout.SeitenHaelfteUnten().Y, 1000);
    EXPECT_EQ(layout.GetAnschnittUnten(), 40);
}

// Trimming takes the bleed only from the sides named in the set, and when turned each side's value
// is applied at the opposite edge.
TEST_F(LayoutBasis, RemoveAnschnitte)
{
    const TGPRectF start = GpRectF(0, 0, 1000, 2000);
    TGPRectF r = start;
    layout.RemoveAnschnitte(r, TAnschnSeiten::All(), false);
    EXPECT_EQ(r.X, start.X);
    EXPECT_EQ(r.Width, start.Width);

    layout.SetAnschnitte(true);
    layout.SetAnschnLinks(10);
    layout.SetAnschnRechts(20);
    layout.SetAnschnOben(30);
    layout.SetAnschnUnten(40);
    struct Case
    {
        TAnschnSeiten Seiten;
        bool Gedreht;
        TGPRectF Expected;
    };
    // For a turned rect the left bleed of 10 comes off the right edge, so X stays 0 and the width
    // drops to 990. With right and bottom named, 20 comes off at the left and 40 at the top, which
    // gives (20, 40, 980, 1960).
    const Case cases[] = {
        {TAnschnSeiten::All(), false, GpRectF(10, 30, 970, 1930)},
        {TAnschnSeiten::All(), true, GpRectF(20, 40, 970, 1930)},
        {{asLinks}, false, GpRectF(10, 0, 990, 2000)},
        {{asLinks}, true, GpRectF(0, 0, 990, 2000)},
        {{asRechts, asUnten}, true, GpRectF(20, 40, 980, 1960)},
    };
    for (const Case &c : cases) {
        r = start;
        layout.RemoveAnschnitte(r, c.Seiten, c.Gedreht);
        // The side bits and the turn flag go into the message, since the cases carry no name.
        EXPECT_EQ(r.X, c.Expected.X) << int(c.Seiten.Bits()) << c.Gedreht;
        EXPECT_EQ(r.Y, c.Expected.Y) << int(c.Seiten.Bits()) << c.Gedreht;
        EXPECT_EQ(r.Width, c.Expected.Width) << int(c.Seiten.Bits()) << c.Gedreht;
        EXPECT_EQ(r.Height, c.Expected.Height) << int(c.Seiten.Bits()) << c.Gedreht;
    }
}

// The kinds arrive as 0, 5, 3 and are kept as 0, 3, 5, so c stands between a and b.
TEST_F(LayoutBasis, AreasAreKeptInKindOrder)
{
    TLayoutBasisSeite *seite = AddSeite();
    AddBereich(seite, 0, QStringLiteral("a"));
    AddBereich(seite, 5, QStringLiteral("b"));
    AddBereich(seite, 3, QStringLiteral("c"));
    ASSERT_EQ(seite->AnzahlBereiche(), 3);
    EXPECT_EQ(seite->GetBereiche(1)->Name(), QStringLiteral("c"));
    // Index 3 is one past the end. Too high and negative both answer null instead of raising.
    EXPECT_EQ(seite->GetBereiche(3), nullptr);
    EXPECT_EQ(seite->GetBereiche(-1), nullptr);
    TStringItems<TLayoutBereich> strings;
    layout.FillBereiche(0, strings);
    ASSERT_EQ(strings.size(), 3u);
    EXPECT_EQ(strings[2].Text, QStringLiteral("b"));
    EXPECT_EQ(strings[2].Object, seite->GetBereiche(2));
}

TEST_F(LayoutBasis, IndexAccessOutsideAnswersNilOrRaises)
{
    TLayoutBasisSeite *seite = AddSeite();
    // On an empty page there is not even a first area to fall back on, so the search by position
    // raises. The layout's own index access answers null in the same state.
    EXPECT_THROW(seite->GetBereich(1.0f, 1.0f), EListError);
    EXPECT_THROW(blatt->GetBereich(0), EListError);
    EXPECT_EQ(layout.GetBereich(0), nullptr);
    EXPECT_EQ(layout.GetBereich(5, 0), nullptr);
    EXPECT_EQ(layout.GetBereich(3, 0, 0), nullptr);
    EXPECT_EQ(layout.GetSeite(-1), nullptr);
    TLayoutBereich *a = AddBereich(seite);
    // Size 100 by 50 at offset 200, so this area covers 200 to 300 across, while the next one
    // covers 0 to 100.
    a->ChangeSize(100, 50, 200, 0);
    TLayoutBereich *b = AddBereich(seite);
    b->ChangeSize(100, 50);
    EXPECT_EQ(layout.GetBereich(0), seite->GetBereiche(0));
    EXPECT_EQ(seite->GetBereich(250, 50), a) << "edges count as inside";
    EXPECT_EQ(seite->GetBereich(100, 0), b);
    // The point lies in neither area, and the first area in the list is the answer.
    EXPECT_EQ(seite->GetBereich(1000, 1000), seite->GetBereiche(0));
}

// The page is built from the base class directly, because TestSeite already overrides DelFelder
// and would hide that error.
TEST_F(LayoutBasis, BasePageHasNoLayerOperations)
{
    TLayoutBasisSeite seite(&layout, QString(), 0, blatt);
    EXPECT_EQ(seite.AnzLayer(), 0);
    EXPECT_THROW(seite.Clone(), EAbstractError);
    EXPECT_THROW(seite.DelFelder(), EAbstractError);
    EXPECT_THROW(seite.EmptyLayer(), EAbstractError);
    EXPECT_THROW(seite.MoveFelderTo(nullptr), EAbstractError);
    TMemoryStream stream;
    TWriter writer(stream);
    EXPECT_THROW(seite.WriteLayer(writer), EAbstractError);
}

TEST_F(LayoutBasis, DelSeiteHandsThePageBackAndRenumbers)
{
    TLayoutBasisSeite *s0 = AddSeite();
    TLayoutBasisSeite *s1 = AddSeite();
    TLayoutBasisSeite *s2 = AddSeite();
    // The returned pointer takes over the ownership, so s0 stays alive and can be passed again
    // below as a page the sheet no longer has.
    std::unique_ptr<TLayoutBasisSeite> taken = blatt->DelSeite(s0);
    EXPECT_EQ(taken.get(), s0);
    EXPECT_EQ(blatt->AnzahlSeiten(), 2);
    EXPECT_EQ(s1->Index(), 0);
    EXPECT_EQ(s2->Index(), 1);
    EXPECT_EQ(blatt->DelSeite(nullptr), nullptr);
    EXPECT_EQ(blatt->DelSeite(s0), nullptr);
    // Keeps the first page and drops the rest: s1 moved to the front when s0 was taken out.
    blatt->ClearSeiten(1);
    EXPECT_EQ(blatt->AnzahlSeiten(), 1);
    EXPECT_EQ(blatt->Seiten(0), s1);
}

TEST_F(LayoutBasis, AreaGeometry)
{
    TLayoutBasisSeite *seite = AddSeite();
    TLayoutBereich *b = AddBereich(seite);

    // Turned, the size swaps to 550 by 850 and the margins swap with it: 30 goes to the top and
    // bottom, 20 to the left and right.
    const TGPSizeF size = b->SetDefault(850, 550, 30, 20, true);
    EXPECT_EQ(size.Width, 550);
    EXPECT_EQ(size.Height, 850);
    EXPECT_EQ(b->Breite(), 550);
    EXPECT_EQ(b->Hoehe(), 850);
    EXPECT_EQ(b->RandLinks(), 20);
    EXPECT_EQ(b->RandRechts(), 20);
    EXPECT_EQ(b->RandOben(), 30);
    EXPECT_EQ(b->RandUnten(), 30);

    b->SetDefault(1000, 500, 0, 0);
    // The offset moves both rects to 100. MoveToOffset then adds it a second time for the paint
    // rect, and MoveBack takes it off again.
    b->SetOffsetX(100);
    EXPECT_EQ(b->BereichRect().X, 100);
    EXPECT_EQ(b->PaintRect().X, 100);
    b->MoveToOffset();
    EXPECT_EQ(b->PaintRect().X, 200);
    b->MoveBack();
    EXPECT_EQ(b->PaintRect().X, 100);

    // Outer rect = paint rect; the window rect is moved only over the left and top edges.
    TGPRectF win = GpRectF(80, 10, 50, 50);
    b->CorrectFieldPos(win);
    EXPECT_EQ(win.X, 100);
    EXPECT_EQ(win.Y, 10);
    // The area ends at 1100 across and 500 down, and this window passes both edges. It is neither
    // moved nor cut.
    win = GpRectF(1050, 400, 200, 200);
    b->CorrectFieldPos(win);
    EXPECT_EQ(win.X, 1050);
    EXPECT_EQ(win.Width, 200);

    b->SetRandLinks(10);
    b->SetRandRechts(20);
    b->SetRandOben(30);
    b->SetRandUnten(40);
    // X is the offset 100 plus the left margin 10. The width is 1000 - 10 - 20 = 970 and the
    // height 500 - 30 - 40 = 430.
    const TGPRectF inner = b->InnerRect();
    EXPECT_EQ(inner.X, 110);
    EXPECT_EQ(inner.Y, 30);
    EXPECT_EQ(inner.Width, 970);
    EXPECT_EQ(inner.Height, 430);
}

// The pointers are compared, so this checks which object supplies the font: the layout first, the
// page once it no longer inherits, and the area after it gets a font of its own.
TEST_F(LayoutBasis, FontsInheritFromPageAndLayout)
{
    TLayoutBasisSeite *seite = AddSeite();
    TLayoutBereich *b = AddBereich(seite);
    EXPECT_EQ(b->CurrentFontInfo(), layout.FontInfo());
    seite->SetUseParentFont(false);
    EXPECT_EQ(b->CurrentFontInfo(), seite->FontInfo());
    TGPFontInfo font(QStringLiteral("Courier New"), 12, 0xFF112233);
    // Setting a font also ends the inheriting, otherwise the new values would have no effect on
    // CurrentFontInfo.
    b->SetFontInfo(&font);
    EXPECT_FALSE(b->UseParentFont());
    EXPECT_EQ(b->CurrentFontInfo(), b->DefinedFontInfo());
    EXPECT_EQ(b->CurrentFontInfo()->Color(), 0xFF112233u);
}

TEST_F(LayoutBasis, AreaRecordIsWrittenAsStored)
{
    TLayoutBasisSeite *seite = AddSeite();
    TLayoutBereich *b = AddBereich(seite);
    b->SetDefault(850, 550, 30, 20);
    // Left and right now differ, so a record with the two swapped would not match.
    b->SetRandRechts(40);
    b->SetRueckseite(true);
    b->SetUseParentFont(false);
    const QByteArray expected = Hex(F850 F550 F0 F0 VF VT // header: size, two zeros, turned, back
                                    F30 F40 F20 F20       // margins left, right, top, bottom
                                    VF) +                 // UseParentFont
                                FillRecord(*b->Fuellung()) + FontRecord(*b->DefinedFontInfo());
    EXPECT_EQ(AreaRecord(*b).toHex(' '), expected.toHex(' '));
}

TEST_F(LayoutBasis, AreaRecordReadsBackAndDropsTheHeaderZeros)
{
    TLayoutBasisSeite *seite = AddSeite();
    TLayoutBereich *source = AddBereich(seite);
    source->SetDefault(850, 550, 30, 20);
    source->Fuellung()->SetDoFill(true);
    source->DefinedFontInfo()->SetSize(14);
    // The two places behind the size are read and dropped whatever they hold.
    const QByteArray record = Hex(F850 F550 F10 F20 VT VF F30 F30 F20 F20 VF) + FillRecord(*source->Fuellung()) +
                              FontRecord(*source->DefinedFontInfo());
    // _Read gets no version as an argument; it takes the one in force, so the scope has to exist
    // before the read and last until it is done.
    TLoadVersionScope scope(12, 32);
    TLayoutBereich *b = AddBereich(seite);
    // ReadFrom answers the bytes left over, and 0 means the reader stopped exactly at the end of
    // the record.
    EXPECT_EQ(ReadFrom(record, [&](TReader &r) { b->_Read(r); }), 0);
    EXPECT_EQ(b->Breite(), 850);
    EXPECT_EQ(b->Hoehe(), 550);
    EXPECT_EQ(b->PaintRect().Width, 850);
    EXPECT_TRUE(b->Gedreht());
    EXPECT_FALSE(b->Rueckseite());
    EXPECT_EQ(b->RandLinks(), 30);
    EXPECT_EQ(b->RandOben(), 20);
    EXPECT_FALSE(b->UseParentFont());
    EXPECT_TRUE(b->Fuellung()->DoFill());
    EXPECT_EQ(b->DefinedFontInfo()->Size(), 14);
}

TEST_F(LayoutBasis, PageRecordHoldsNoCountAndReadsOneRecordPerArea)
{
    TLayoutBasisSeite *seite = AddSeite();
    AddBereich(seite)->SetDefault(100, 100, 0, 0);
    // An area of the same kind goes in front of those already there.
    AddBereich(seite)->SetDefault(200, 100, 0, 0);
    // The order matters below: the area added second, 200 wide, is written first.
    ASSERT_EQ(seite->GetBereiche(0)->Breite(), 200);
    const QByteArray record = WrittenBy([&](TWriter &w) { seite->_Write(w); });
    // Fill, font and one Boolean of the page, directly followed by the areas. Nothing in between
    // says how many areas there are.
    const QByteArray expected = FillRecord(*seite->Fuellung()) + FontRecord(*seite->FontInfo()) + Hex(VT) +
                                AreaRecord(*seite->GetBereiche(0)) + AreaRecord(*seite->GetBereiche(1));
    EXPECT_EQ(record.toHex(' '), expected.toHex(' '));

    TLoadVersionScope scope(12, 27);
    // The reading page gets its two areas beforehand, since the record gives no count to create
    // them by.
    TLayoutBasisSeite *leser = AddSeite();
    AddBereich(leser);
    AddBereich(leser);
    // Behind the page a Boolean follows in every generation; it is not read.
    EXPECT_EQ(ReadFrom(record + Hex(VF), [&](TReader &r) { leser->_Read(r); }), 1);
    EXPECT_EQ(leser->GetBereiche(0)->Breite(), 200);
    EXPECT_EQ(leser->GetBereiche(1)->Breite(), 100);
}

// A page without areas that is the last one asks the layout to create an area for the record it
// finds. The same bytes are read twice here, with the layout refusing first and agreeing
// afterwards.
TEST_F(LayoutBasis, LastPageMakesTheAreasItsRecordHolds)
{
    TLayoutBasisSeite *seite = AddSeite();
    TLayoutBereich *a = AddBereich(seite);
    a->SetDefault(300, 200, 0, 0);
    const QByteArray record = WrittenBy([&](TWriter &w) { seite->_Write(w); });

    TLoadVersionScope scope(12, 32);
    TestLayout other;
    TLayoutBlatt *otherBlatt = other.AddBlattArt(0);
    TLayoutBasisSeite *leer = otherBlatt->AddSeite(std::make_unique<TestSeite>(&other, QString(), 0, otherBlatt));
    // A layout that makes no area leaves the record unread.
    EXPECT_GT(ReadFrom(record + Hex(VF), [&](TReader &r) { leer->_Read(r); }), 1);
    EXPECT_EQ(leer->AnzahlBereiche(), 0);
    // Now the area is created and its record consumed, so only the Boolean behind the page is
    // left.
    other.MakeStored = true;
    EXPECT_EQ(ReadFrom(record + Hex(VF), [&](TReader &r) { leer->_Read(r); }), 1);
    ASSERT_EQ(leer->AnzahlBereiche(), 1);
    EXPECT_EQ(leer->GetBereiche(0)->Breite(), 300);
    EXPECT_EQ(leer->GetBereiche(0)->Seite(), leer);
}

// Old area records: Integer margins, an old fill kind with its colours, texture name and hatch,
// the oldest font form and a picture record of that generation.
#define OLD_HEADER F850 F550 F0 F0 VF VF
// 0x1E is 30 for left and right, 0x14 is 20 for top and bottom, each with the leading 02 of a
// one-byte integer.
#define OLD_MARGINS "02 1E 02 1E 02 14 02 14 "
// Red and blue as platform colours, both opaque, style bfHorz (4).
#define OLD_COLOURS_V10 "03 FF 00 04 00 00 FF 00 03 FF 00 03 FF 00 02 04 "
// The first value, 5, is the hatch style the test expects back.
#define OLD_HATCH "02 05 02 00 03 FF 00 04 FF FF FF 00 03 FF 00 "
// "Arial", 12 points, black, bold, not italic.
#define OLD_FONT "06 05 41 72 69 61 6C 02 0C 02 00 " VT VF
// Sub-version 10: not in the layout, no path or file, then size, stripes, frame, fill, part,
// transparency and effect.
#define OLD_PICTURE_V10                                                                                       \
    VF "06 00 06 00 02 00 " VF "02 00 " VF "02 00 02 00 " VF "02 00 " VT "02 00 02 00 02 00 02 00 " VF VT    \
       "02 00 02 00 02 32 "
// Sub-version 2: no layout flag, nothing from the part on.
#define OLD_PICTURE_V2 "06 00 06 00 02 00 " VF "02 00 " VF "02 00 02 00 " VF "02 00 "

TEST_F(LayoutBasis, OldAreaRecordsTranslateTheirFillKind)
{
    struct Case
    {
        int32_t Kind;
        TFillType Expected;
    };
    // Kinds 0, 1 and 4 stand for no fill, a blend and a hatch. Kind 9 is unknown and has to end as
    // no fill, not as an error.
    const Case cases[] = {{0, ftNone}, {1, ftBlending}, {4, ftHatched}, {9, ftNone}};
    TLayoutBasisSeite *seite = AddSeite();
    for (const Case &c : cases) {
        // The kind varies by case, so it is put in as a raw byte behind its 02 prefix, between the
        // fixed parts.
        const QByteArray record =
            Hex(OLD_HEADER OLD_MARGINS) + Hex("02") + QByteArray(1, char(c.Kind)) +
            Hex(OLD_COLOURS_V10 "06 00 " VF OLD_HATCH OLD_FONT OLD_PICTURE_V10);
        TLoadVersionScope scope(10, 10);
        TLayoutBereich *b = AddBereich(seite);
        EXPECT_EQ(ReadFrom(record, [&](TReader &r) { b->_Read(r); }), 0) << c.Kind;
        EXPECT_EQ(b->Breite(), 850);
        EXPECT_EQ(b->RandLinks(), 30);
        EXPECT_EQ(b->RandUnten(), 20);
        EXPECT_FALSE(b->UseParentFont());
        EXPECT_EQ(b->DefinedFontInfo()->Name(), QStringLiteral("Arial"));
        EXPECT_EQ(b->DefinedFontInfo()->Size(), 12);
        EXPECT_TRUE(b->DefinedFontInfo()->Bold());
        EXPECT_EQ(b->Fuellung()->FillBG()->FillType(), c.Expected) << c.Kind;
        // The fill switch follows the translated kind: it is on for the blend and the hatch and
        // off for both cases without a fill.
        EXPECT_EQ(b->Fuellung()->DoFill(), c.Expected != ftNone) << c.Kind;
        if (c.Expected == ftBlending) {
            const auto *blend = dynamic_cast<const TFillBlending *>(b->Fuellung()->FillBG());
            ASSERT_NE(blend, nullptr);
            // Platform colours keep red in the low byte, so FF 00 is red and becomes 0xFFFF0000,
            // while 00 00 FF 00 is blue and becomes 0xFF0000FF.
            EXPECT_EQ(blend->BlendInfo().Color1(), 0xFFFF0000u);
            EXPECT_EQ(blend->BlendInfo().Color2(), 0xFF0000FFu);
        }
        if (c.Expected == ftHatched) {
            const auto *hatch = dynamic_cast<const TFillHatch *>(b->Fuellung()->FillBG());
            ASSERT_NE(hatch, nullptr);
            EXPECT_EQ(hatch->HatchInfo().HatchStyle(), 5);
        }
    }
}

TEST_F(LayoutBasis, OldestAreaRecordHasNoHeader)
{
    TLayoutBasisSeite *seite = AddSeite();
    TLayoutBereich *b = AddBereich(seite);
    // This generation stores no size, so the area gets one beforehand and has to keep it through
    // the read.
    b->ChangeSize(850, 550);
    // Margins, DoFill, colours red and blue with an old style, no picture, parent font.
    const QByteArray record =
        Hex(OLD_MARGINS VT "03 FF 00 04 00 00 FF 00 02 00 " VF VT OLD_FONT OLD_PICTURE_V2);
    // Under version 2 the reader expects no header and starts with the margins.
    TLoadVersionScope scope(2, 2);
    EXPECT_EQ(ReadFrom(record, [&](TReader &r) { b->_Read(r); }), 0);
    EXPECT_EQ(b->Breite(), 850);
    EXPECT_EQ(b->RandOben(), 20);
    EXPECT_TRUE(b->UseParentFont());
    EXPECT_TRUE(b->Fuellung()->DoFill());
    ASSERT_EQ(b->Fuellung()->FillBG()->FillType(), ftBlending);
    EXPECT_EQ(dynamic_cast<const TFillBlending *>(b->Fuellung()->FillBG())->BlendInfo().Color1(), 0xFFFF0000u);
}

TEST_F(LayoutBasis, OldLayoutRecordIsOneAreaRecordPerArea)
{
    TLayoutBasisSeite *seite = AddSeite();
    TLayoutBereich *b = AddBereich(seite);
    const QByteArray area = Hex(OLD_HEADER OLD_MARGINS "02 01 " OLD_COLOURS_V10 "06 00 " VF OLD_HATCH OLD_FONT
                                    OLD_PICTURE_V10);
    TLoadVersionScope scope(10, 10);
    bool ok = false;
    // Two equal records are consumed although the page has one area. Layout, page and area all
    // take values from them: the layout its size and font, the page its fill and font, the area
    // its margins and fill.
    EXPECT_EQ(ReadFrom(area + area, [&](TReader &r) { ok = layout._Read(r); }), 0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(layout.Breite(), 850);
    EXPECT_EQ(layout.Hoehe(), 550);
    EXPECT_EQ(layout.FontInfo()->Size(), 12);
    EXPECT_TRUE(seite->Fuellung()->DoFill());
    EXPECT_EQ(seite->Fuellung()->FillBG()->FillType(), ftBlending);
    EXPECT_EQ(seite->FontInfo()->Name(), QStringLiteral("Arial"));
    EXPECT_EQ(b->RandLinks(), 30);
    EXPECT_EQ(b->Fuellung()->FillBG()->FillType(), ftBlending);
}

// Adds a layout of known size with one page and one area, so that a complete layout record can be
// written and taken apart.
class LayoutRecord : public LayoutBasis
{
protected:
    void SetUp() override
    {
        LayoutBasis::SetUp();
        layout.SetBreite(1000);
        layout.SetHoehe(2000);
        // A short fixed name replaces the one taken from the printer, which keeps the bytes
        // predictable.
        layout.SetSelDrucker(QStringLiteral("P"));
        seite = AddSeite();
        AddBereich(seite)->SetDefault(100, 50, 0, 0);
    }
    QByteArray Record() const
    {
        return WrittenBy([&](TWriter &w) { layout._Write(w); });
    }
    // The page's part alone, for finding it inside the full record or for putting it behind the
    // values of an older form.
    QByteArray PageRecord() const
    {
        return WrittenBy([&](TWriter &w) { seite->_Write(w); });
    }
    QByteArray LayoutFont() const { return FontRecord(*layout.FontInfo()); }

    TLayoutBasisSeite *seite = nullptr;
};

TEST_F(LayoutRecord, IsWrittenAsStored)
{
    layout.SetSelBlattFormat(ssDIN_A4);
    // The colour 0xFFC0C0C0 is larger than a signed 32-bit integer can hold, hence the eight
    // bytes, low byte first. A true and the kind number introduce a sheet kind, and the last false
    // says that no other follows.
    const QByteArray expected = Hex(F1000 F2000) + LayoutFont() +
                                Hex(VF F50 F50 F50 F50 VT // no bleed, four bleed values, add bleed
                                    VT "06 01 50 "        // available sheet sizes, printer "P"
                                    "02 02 02 02 " VT     // chosen and current format DIN A4, cut marks
                                    "13 C0 C0 C0 FF 00 00 00 00 " // cut-mark colour as an 8-byte integer
                                    VT "02 00 ") +        // sheet kind 0
                                PageRecord() + Hex(VF);
    EXPECT_EQ(Record().toHex(' '), expected.toHex(' '));
}

// The integer form depends on the value: 0x00C0C0C0 needs four bytes, 0x7F is the largest that
// fits a signed byte.
TEST_F(LayoutRecord, SmallColourTakesTheShortestIntegerKind)
{
    layout.SetSchnittmFarbe(0x00C0C0C0);
    // The cut-mark switch before and the sheet-kind marker behind are part of the pattern, so the
    // colour is found only in its proper place.
    const QByteArray colour = Hex(VT "04 C0 C0 C0 00 " VT "02 00 ");
    EXPECT_TRUE(Record().contains(colour));
    layout.SetSchnittmFarbe(0x7F);
    EXPECT_TRUE(Record().contains(Hex(VT "02 7F " VT "02 00 ")));
}

TEST_F(LayoutRecord, ReadsBackEveryValue)
{
    // The switches are set against their defaults, so a value that was skipped while reading would
    // be noticed.
    layout.SetAnschnitte(true);
    layout.SetAnschnLinks(10);
    layout.SetAddAnschnitte(false);
    layout.SetAvailSheetSizes(false);
    layout.SetSelBlattFormat(ssDIN_A3);
    layout.SetSchnittmarken(false);
    const QByteArray record = Record();
    TLoadVersionScope scope(12, 32);
    TestLayout leser;
    // The reading layout needs the same sheet, page and area first; the record fills them and does
    // not build the sheet.
    TLayoutBlatt *b = leser.AddBlattArt(0);
    TLayoutBasisSeite *s = b->AddSeite(std::make_unique<TestSeite>(&leser, QString(), 0, b));
    s->AddBereich(std::make_unique<TLayoutBereich>(0, QString(), QString(), 0, s));
    bool ok = false;
    EXPECT_EQ(ReadFrom(record, [&](TReader &r) { ok = leser._Read(r); }), 0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(leser.Breite(), 1000);
    EXPECT_EQ(leser.Hoehe(), 2000);
    EXPECT_TRUE(leser.Anschnitte());
    EXPECT_EQ(leser.AnschnLinks(), 10);
    EXPECT_FALSE(leser.AddAnschnitte());
    EXPECT_FALSE(leser.AvailSheetSizes());
    EXPECT_EQ(leser.SelDrucker(), QStringLiteral("P"));
    EXPECT_EQ(leser.SelBlattFormat(), ssDIN_A3);
    EXPECT_EQ(leser.AktBlattFormat(), ssDIN_A3);
    EXPECT_FALSE(leser.Schnittmarken());
    EXPECT_EQ(leser.SchnittmFarbe(), 0xFFC0C0C0u);
    EXPECT_EQ(s->GetBereiche(0)->Breite(), 100);
}

// The layout values of older generations, each followed by the page record (no sheet-kind
// markers before 28).
TEST_F(LayoutRecord, OlderGenerationsReadWhatTheyHold)
{
    struct Case
    {
        int32_t SubVersion;
        QByteArray Values;
        bool Anschnitte;
        bool AddAnschnitte;
        bool AvailSheetSizes;
        QString SelDrucker;
    };
    const QByteArray head = Hex(F1000 F2000) + LayoutFont();
    // Each generation appends to the one before: 20 adds the bleed and its four values, 21 the
    // add-bleed switch, 26 printer, formats and cut marks. The sheet-size switch is stored only
    // from 27 on. Without it, 26 ends with false, while the earlier ones keep the default true.
    const Case cases[] = {
        {13, head, false, true, true, QString()},
        {20, head + Hex(VT F10 F10 F10 F10), true, true, true, QString()},
        {21, head + Hex(VT F10 F10 F10 F10 VF), true, false, true, QString()},
        {26, head + Hex(VT F10 F10 F10 F10 VF "06 01 51 02 02 02 02 " VT "02 01 "), true, false, false,
         QStringLiteral("Q")},
        {27, head + Hex(VT F10 F10 F10 F10 VF VT "06 01 51 02 02 02 02 " VT "02 01 "), true, false, true,
         QStringLiteral("Q")},
    };
    for (const Case &c : cases) {
        // The main version stops at 12 while the sub-version goes on counting, so all five cases
        // run under 12.
        TLoadVersionScope scope(c.SubVersion > 12 ? 12 : c.SubVersion, c.SubVersion);
        TestLayout leser;
        // Emptied first, so a name found after the read can only come from the record.
        leser.SetSelDrucker(QString());
        TLayoutBlatt *b = leser.AddBlattArt(0);
        TLayoutBasisSeite *s = b->AddSeite(std::make_unique<TestSeite>(&leser, QString(), 0, b));
        s->AddBereich(std::make_unique<TLayoutBereich>(0, QString(), QString(), 0, s));
        bool ok = false;
        // The page follows the values directly, with no marker before it and no closing false.
        EXPECT_EQ(ReadFrom(c.Values + PageRecord(), [&](TReader &r) { ok = leser._Read(r); }), 0) << c.SubVersion;
        EXPECT_TRUE(ok) << c.SubVersion;
        EXPECT_EQ(leser.Anschnitte(), c.Anschnitte) << c.SubVersion;
        EXPECT_EQ(leser.AddAnschnitte(), c.AddAnschnitte) << c.SubVersion;
        EXPECT_EQ(leser.AvailSheetSizes(), c.AvailSheetSizes) << c.SubVersion;
        EXPECT_EQ(leser.SelDrucker(), c.SelDrucker) << c.SubVersion;
        EXPECT_EQ(s->GetBereiche(0)->Breite(), 100) << c.SubVersion;
    }
}

TEST_F(LayoutRecord, DamagedRecordsAreOneReadError)
{
    const QByteArray record = Record();
    // Counted from the end: one byte for the closing false, the page record, and before it the
    // three bytes of the marker. The check below makes sure the later edits hit the right bytes.
    const qsizetype markerAt = record.size() - PageRecord().size() - 4;
    ASSERT_EQ(record.mid(markerAt, 3), Hex(VT "02 00"));
    QByteArray secondKind = record;
    // Goes in just before the closing false: a second sheet kind, 1, with a valid page, for a
    // layout that has only one.
    secondKind.insert(record.size() - 1, Hex(VT "02 01") + PageRecord());
    QByteArray badNumber = record;
    badNumber[markerAt + 2] = char(9);
    QByteArray badFormat = record;
    // The formats stand directly behind the printer name. The first byte there is the integer
    // prefix, so the one after it is changed to 99.
    const qsizetype formatAt = record.indexOf(Hex("06 01 50")) + 3;
    badFormat[formatAt + 1] = char(99);
    // The last two are a record cut off in the middle and one with no bytes at all.
    const QByteArray cases[] = {secondKind, badNumber, badFormat, record.left(record.size() / 2), QByteArray()};
    TLoadVersionScope scope(12, 32);
    for (const QByteArray &bytes : cases) {
        TestLayout leser;
        TLayoutBlatt *b = leser.AddBlattArt(0);
        TLayoutBasisSeite *s = b->AddSeite(std::make_unique<TestSeite>(&leser, QString(), 0, b));
        s->AddBereich(std::make_unique<TLayoutBereich>(0, QString(), QString(), 0, s));
        // Starts as true, so the false has to come from _Read. It also has to catch the read error
        // itself, because an exception would end the test as failed.
        bool ok = true;
        ReadFrom(bytes, [&](TReader &r) { ok = leser._Read(r); });
        EXPECT_FALSE(ok) << bytes.toHex(' ').toStdString();
    }
}

TEST_F(LayoutRecord, AssignCopiesTheLayoutValuesOnly)
{
    layout.SetAnschnitte(true);
    layout.SetSchnittmFarbe(0xFF102030);
    layout.Raender()->AddRectangle(GpRectF(0, 0, 10, 10));
    TestLayout copy;
    copy.Assign(&layout);
    EXPECT_EQ(copy.Breite(), 1000);
    EXPECT_TRUE(copy.Anschnitte());
    EXPECT_EQ(copy.SchnittmFarbe(), 0xFF102030u);
    // The rectangle's path has four points, so the edge path is carried over with the values,
    // whereas the sheets are not.
    EXPECT_EQ(copy.Raender()->GetPointCount(), 4);
    EXPECT_EQ(copy.AnzahlBlattArten(), 0);
}

// ---- Painting ----

struct Canvas
{
    explicit Canvas(int w, int h) : Bitmap(w, h, PixelFormat32bppARGB), Graphics(&Bitmap)
    {
        // Opaque white is the reference for IsWhite: whatever differs from it was painted.
        Graphics.Clear(0xFFFFFFFF);
    }
    ARGB Pixel(int x, int y)
    {
        // Preset to transparent black, so a pixel that could not be read does not count as white.
        ARGB c = 0;
        Bitmap.GetPixel(x, y, c);
        return c;
    }
    bool IsWhite(int x, int y) { return Pixel(x, y) == 0xFFFFFFFF; }
    // Reddish: a mostly red pixel, as antialiasing may soften it.
    bool IsRed(int x, int y)
    {
        const ARGB c = Pixel(x, y);
        // Red over white passes once it covers a bit more than half of the pixel: at 50 per cent
        // green and blue are still about 128, above the limit of 120.
        return ((c >> 16) & 0xFF) > 150 && ((c >> 8) & 0xFF) < 120 && (c & 0xFF) < 120;
    }
    // Declared before Graphics because members are built in this order, and Graphics is
    // constructed on the finished bitmap.
    TGPBitmap Bitmap;
    TMyGraphics Graphics;
};

TEST_F(LayoutBasis, MarginLinesOnlyWhereTheMarginIsAboveZero)
{
    TLayoutBasisSeite *seite = AddSeite();
    TLayoutBereich *b = AddBereich(seite);
    b->SetDefault(100, 60, 0, 0);
    b->SetRandLinks(10);
    b->SetRandUnten(15);
    Canvas c(100, 60);
    b->PaintMarkierungen(c.Graphics, false, false);
    int left = 0;
    int top = 0;
    int bottom = 0;
    // The pixels are counted and one is enough, so a line with gaps passes as well.
    for (int y = 0; y < 60; ++y)
        left += c.IsRed(10, y) ? 1 : 0;
    // Starts at 20 to stay clear of the left line at 10. The bottom line is expected at 60 - 15 =
    // 45.
    for (int x = 20; x < 100; ++x) {
        top += c.IsRed(x, 0) ? 1 : 0;
        bottom += c.IsRed(x, 45) ? 1 : 0;
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(bottom, 0);
    EXPECT_EQ(top, 0);
    // The right margin is 0, so its edge must stay without a line. The loop ends at 40, above the
    // bottom line.
    for (int y = 0; y < 40; ++y)
        EXPECT_FALSE(c.IsRed(99, y)) << y;
}

TEST_F(LayoutBasis, TurnedMarginLinesStartFromTheOppositeEdges)
{
    TLayoutBasisSeite *seite = AddSeite();
    TLayoutBereich *b = AddBereich(seite);
    b->SetDefault(100, 60, 0, 0);
    b->SetRandLinks(10);
    Canvas c(100, 60);
    b->PaintMarkierungen(c.Graphics, false, true);
    int right = 0;
    // The left margin of 10 is measured from the right edge when turned: 100 - 10 = 90.
    for (int y = 0; y < 60; ++y)
        right += c.IsRed(90, y) ? 1 : 0;
    EXPECT_GT(right, 0);
}

TEST_F(LayoutBasis, DraftViewPaintsNoPageBackground)
{
    TLayoutBasisSeite *seite = AddSeite();
    seite->ChangeSize(40, 40);
    seite->Fuellung()->Reset(0xFF0000FF, true);
    TLayoutBereich *b = AddBereich(seite);
    b->SetDefault(20, 20, 0, 0);
    b->Fuellung()->Reset(0xFFFF0000, true);
    {
        Canvas c(40, 40);
        seite->PaintHintergrund(c.Graphics);
        // The area covers only the first 20 by 20, so (30, 30) shows the page's blue and (10, 10)
        // the area's red.
        EXPECT_EQ(c.Pixel(30, 30), 0xFF0000FFu);
        EXPECT_EQ(c.Pixel(10, 10), 0xFFFF0000u);
    }
    // In draft view the page's fill and the area's fill are both left out, and so is the page part
    // behind a single area.
    DraftView = true;
    Canvas c(40, 40);
    seite->PaintHintergrund(c.Graphics);
    EXPECT_TRUE(c.IsWhite(30, 30));
    EXPECT_TRUE(c.IsWhite(10, 10));
    seite->PaintHintergrund(c.Graphics, b);
    EXPECT_TRUE(c.IsWhite(10, 10));
}

TEST_F(LayoutBasis, PageBackgroundBehindAnAreaIsThePartAtItsOffset)
{
    TLayoutBasisSeite *seite = AddSeite();
    seite->ChangeSize(40, 40);
    seite->Fuellung()->Reset(bfHorz, 0xFF000000, 0xFFFFFFFF, true);
    TLayoutBereich *b = AddBereich(seite);
    // The area is 10 by 10 and starts at 30 on the page, so its point (5, 5) has to show what the
    // page shows at (35, 5).
    b->SetValues(10, 10, 30, 0);
    Canvas reference(40, 40);
    seite->PaintHintergrund(reference.Graphics, seite->FillRect());
    Canvas c(40, 40);
    seite->PaintHintergrund(c.Graphics, b);
    const ARGB got = c.Pixel(5, 5);
    const ARGB want = reference.Pixel(35, 5);
    // The three colour channels may differ by 3, which leaves room for rounding in the blend.
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(int((got >> shift) & 0xFF), int((want >> shift) & 0xFF), 3) << shift;
    EXPECT_TRUE(c.IsWhite(15, 5)) << "clipped to the area";
}

TEST_F(LayoutBasis, FlippedAreaIsTurnedOnTheSheetAndUprightWhileEdited)
{
    TLayoutBasisSeite *seite = AddSeite();
    TLayoutBereich *b = AddBereich(seite);
    b->SetDefault(40, 20, 0, 0);
    b->SetFlipShow(true);
    // Paints only the upper left corner, so the place where the red ends up shows whether the area
    // was turned.
    const TPaintProc corner = [](TMyGraphics &g) {
        TGPSolidBrush brush(0xFFFF0000);
        g.FillRectangle(&brush, GpRectF(0, 0, 10, 5));
    };
    Canvas turned(40, 20);
    b->PaintFliped(turned.Graphics, corner);
    EXPECT_TRUE(turned.IsWhite(2, 2));
    // Turned by 180 degrees, the 10 by 5 corner lands at 30 to 40 across and 15 to 20 down.
    EXPECT_TRUE(turned.IsRed(37, 17));
    TGPMatrix m;
    turned.Graphics.GetTransform(&m);
    EXPECT_EQ(m.OffsetX(), 0.0f) << "transform restored";

    // The area under edit is painted as it is typed, so the same call leaves the corner where it
    // was.
    AktEditBereich = b;
    Canvas upright(40, 20);
    b->PaintFliped(upright.Graphics, corner);
    EXPECT_TRUE(upright.IsRed(2, 2));
    EXPECT_TRUE(upright.IsWhite(37, 17));
}

TEST_F(LayoutBasis, BleedLinesOnlyWithBleed)
{
    TLayoutBasisSeite *seite = AddSeite();
    TLayoutBereich *b = AddBereich(seite);
    b->SetDefault(100, 60, 0, 0);
    b->SetAnschnSeiten(TAnschnSeiten::All());
    // The value is set while the bleed is still off, which shows that the switch decides and not
    // the size.
    layout.SetAnschnLinks(20);
    Canvas off(100, 60);
    b->PaintAnschnitte(off.Graphics);
    for (int y = 0; y < 60; y += 5)
        EXPECT_TRUE(off.IsWhite(20, y)) << y;
    layout.SetAnschnitte(true);
    Canvas on(100, 60);
    b->PaintAnschnitte(on.Graphics);
    int changed = 0;
    for (int y = 0; y < 60; ++y)
        changed += on.IsWhite(20, y) ? 0 : 1;
    // With bleed the line covers all 60 rows of column 20 without a gap.
    EXPECT_EQ(changed, 60);
}

TEST_F(LayoutBasis, UnprintableMarginsAreHatched)
{
    FakePrinter printer;
    printer.Width = 100;
    printer.Height = 60;
    // Only the left side is unprintable, so hatching anywhere else points to a wrong side.
    printer.Left = 10;
    printer.Top = 0;
    printer.Right = 0;
    printer.Bottom = 0;
    PrinterScope scope(&printer);
    TLayoutBasisSeite *seite = AddSeite();
    TLayoutBereich *b = AddBereich(seite);
    b->SetDefault(100, 60, 0, 0);
    // Counts the pixels that are not white in the columns from x0 up to but not including x1.
    const auto hatched = [](Canvas &c, int x0, int x1) {
        int n = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = x0; x < x1; ++x)
                n += c.IsWhite(x, y) ? 0 : 1;
        return n;
    };
    Canvas upright(100, 60);
    b->PaintDruckbereich(upright.Graphics);
    EXPECT_GT(hatched(upright, 0, 10), 0);
    EXPECT_EQ(hatched(upright, 10, 100), 0);
    // Printed turned, the printer's left margin lies at the area's right edge.
    b->SetFlipPrint(true);
    Canvas turned(100, 60);
    b->PaintDruckbereich(turned.Graphics);
    EXPECT_EQ(hatched(turned, 0, 90), 0);
    EXPECT_GT(hatched(turned, 90, 100), 0);
}

TEST_F(LayoutBasis, CutMarksWithBleedLieOutsideAtTheTrimLines)
{
    layout.SetAnschnitte(true);
    layout.SetAnschnLinks(20);
    layout.SetAnschnRechts(20);
    layout.SetAnschnOben(20);
    layout.SetAnschnUnten(20);
    layout.SetSchnittmFarbe(0xFF000000);
    Canvas c(300, 300);
    // The trim lines lie 20 inside the rect, at 100 + 20 = 120 and 200 - 20 = 180. The marks stand
    // outside the rect in line with them, and its middle stays empty.
    layout.PrintSchnittmarken(c.Graphics, GpRectF(100, 100, 100, 100), false);
    EXPECT_FALSE(c.IsWhite(120, 70)) << "above, at the left trim line";
    EXPECT_FALSE(c.IsWhite(180, 230)) << "below, at the right trim line";
    EXPECT_FALSE(c.IsWhite(70, 120));
    EXPECT_FALSE(c.IsWhite(230, 180));
    EXPECT_TRUE(c.IsWhite(150, 150));
    EXPECT_TRUE(c.IsWhite(120, 40)) << "marks are 50 long";
}

TEST_F(LayoutBasis, CutMarksGoInsideWhereThePrintableRoomIsShort)
{
    FakePrinter printer;
    printer.Width = 400;
    printer.Height = 400;
    printer.Left = printer.Top = printer.Right = printer.Bottom = 80;
    PrinterScope scope(&printer);
    layout.SetSchnittmFarbe(0xFF000000);
    // Printable rect (80, 80, 320, 320): the left and bottom edges have 20 of room, the others 120.
    Canvas c(400, 400);
    // An outside mark reaches 60 away from the edge, a gap of 10 and a length of 50. The 20 of
    // room at the left and bottom cannot hold that, so those marks turn inwards.
    layout.PrintSchnittmarken(c.Graphics, GpRectF(100, 200, 100, 100), false);
    EXPECT_FALSE(c.IsWhite(125, 200)) << "left marks inside, from L to L + 50";
    EXPECT_TRUE(c.IsWhite(70, 200));
    EXPECT_FALSE(c.IsWhite(230, 200)) << "right marks outside, from R + 10 to R + 60";
    EXPECT_TRUE(c.IsWhite(205, 200));
    EXPECT_FALSE(c.IsWhite(100, 170)) << "top marks outside";
    EXPECT_FALSE(c.IsWhite(200, 275)) << "bottom marks inside, from B - 50 to B";
    EXPECT_TRUE(c.IsWhite(200, 330));

    // Not centred, a side closer than 5 to the printable edge gets no marks.
    Canvas edge(400, 400);
    // The left edge is 83 - 80 = 3 from the printable edge, under the limit of 5, so the inside
    // mark that would cover x = 100 is missing. With the centred flag the same rect gets it.
    layout.PrintSchnittmarken(edge.Graphics, GpRectF(83, 200, 100, 100), false);
    EXPECT_TRUE(edge.IsWhite(100, 200));
    Canvas centred(400, 400);
    layout.PrintSchnittmarken(centred.Graphics, GpRectF(83, 200, 100, 100), true);
    EXPECT_FALSE(centred.IsWhite(100, 200));
}

TEST(SkipLayoutPreview, SkipsThePictureValueOnlyWhenPresent)
{
    EXPECT_EQ(ReadFrom(Hex(VF "02 07"), [](TReader &r) { SkipLayoutPreview(r); }), 2);
    // A true announces the picture value: its type byte, a four-byte length of 3, low byte first,
    // and three data bytes. In both cases the two bytes of the next value must be left for the
    // caller.
    EXPECT_EQ(ReadFrom(Hex(VT "0A 03 00 00 00 01 02 03 02 07"), [](TReader &r) { SkipLayoutPreview(r); }), 2);
}

} // namespace
