/*
 * Checks the card layout from its sheet and cards through its stored record to its painting. A
 * layout refers to a sheet of the global catalogue, takes the card size from it and creates the
 * card areas on its front and back page once a card is asked for. The record tests write such a
 * layout, or build the bytes of an older form by hand, and read them into a fresh one under a set
 * load version. The painting tests draw into small bitmaps and probe single pixels worked out from
 * the sheet's measures. Catalogue, data source and edit state are globals, so the fixture resets
 * them around each test.
 */
#include "CZN_LayoutBlatt.h"

#include "CZN_Daten.h"
#include "LayoutTestSupport.h"
#include "LoadVersions.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <stdexcept>

namespace {

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new LayoutEnvironment);

// Extended floats of the sheet values.
#define F75 "05 00 00 00 00 00 00 00 96 05 40 "
#define F144 "05 00 00 00 00 00 00 00 90 06 40 "
#define F77 "05 00 00 00 00 00 00 00 9A 05 40 "

// The "ISO7810" sheet of the built-in catalogue in its layout form, version 2: number 3, maker 1
// "@Standard", DIN A4 (2), height 2970, width 2100, not folded, card 540 by 856, margins 75 and
// 144, 2 columns 100 apart, 5 rows 30 apart.
#define ISO_SHEET                                                                                             \
    "02 03 02 01 06 09 40 53 74 61 6E 64 61 72 64 06 07 49 53 4F 37 38 31 30 "                             \
    "02 02 03 9A 0B 03 34 08 " VF F540 F856 F75 F144 "02 02 " F100 "02 05 " F30
// The same sheet in the version-1 form: Integers only, no format and no folding.
#define ISO_SHEET_V1                                                                                          \
    "02 03 02 01 06 09 40 53 74 61 6E 64 61 72 64 06 07 49 53 4F 37 38 31 30 "                             \
    "03 9A 0B 03 34 08 03 1C 02 03 58 03 02 4B 03 90 00 02 02 02 64 02 05 02 1E "
#define EMPTY_STRING "12 00 00 00 00 "

class CZNLayout : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The catalogue is ended and started again so that sheets added by an earlier test are
        // gone. File names, the change flag and the current company are globals that reading a
        // layout can alter, so they too start from known values.
        ResetEditState();
        EndVisiBlattInfos();
        StartVisiBlattInfos();
        AddStdVisiBlaetter();
        VisiLayoutsDatei.clear();
        VisiLayoutsGeaendert = false;
        DatenquelleDatei.clear();
        FreeFirmenInfo(AktFirma);
    }
    void TearDown() override
    {
        // A test may leave its company in the global, so it is freed here as well as before the
        // next test.
        FreeFirmenInfo(AktFirma);
        DatenquelleDatei.clear();
    }

    static TVisiBlatt *Blatt(const QString &name)
    {
        // A name that is not in the catalogue is expected to come back as the default sheet, so
        // that result is reported together with the name. The check does not stop the test, which
        // goes on with the sheet returned.
        TVisiBlatt *b = KartenPool().FindBlatt(name, HerstellerListe().FindHersteller(QStringLiteral("@Standard")));
        EXPECT_NE(b, DefaultBlatt()) << name.toStdString();
        return b;
    }
    static QByteArray Record(const TLayoutBasis &l)
    {
        return WrittenBy([&](TWriter &w) { l._Write(w); });
    }
    static QByteArray BaseRecord(const TCZNLayout &l)
    {
        // The qualified call bypasses the override, so only the part written by the base class
        // comes out. A test can then spell out the card layout's own bytes and append this part
        // unchanged.
        return WrittenBy([&](TWriter &w) { l.TLayoutBasis::WriteLayout(w); });
    }
    // Reads a whole record into the layout; the answer of its reader.
    static bool Read(TLayoutBasis &l, const QByteArray &bytes, int64_t expectLeft = 0)
    {
        // Starts as false, so that a read that breaks off before the assignment counts as failed.
        bool ok = false;
        // ReadFrom answers with the number of bytes left unread. With the default of 0 the reader
        // has to use up the record exactly; a caller that appends further data passes that length
        // instead.
        EXPECT_EQ(ReadFrom(bytes, [&](TReader &r) { ok = l._Read(r); }), expectLeft);
        return ok;
    }
};

TEST_F(CZNLayout, NewLayoutHasTwoPagesAndNoCard)
{
    TCZNLayout l(nullptr);
    ASSERT_NE(l.Vorderseite(), nullptr);
    ASSERT_NE(l.Rueckseite(), nullptr);
    EXPECT_EQ(l.Vorderseite()->Name(), QStringLiteral("Komplettes Blatt"));
    EXPECT_EQ(l.Rueckseite()->Name(), QStringLiteral("Rückseite"));
    EXPECT_EQ(l.Vorderseite()->AnzahlBereiche(), 0);
    EXPECT_EQ(l.Rueckseite()->AnzahlBereiche(), 0);
    EXPECT_EQ(l.Visitenkarte(), nullptr);
    EXPECT_EQ(l.VisiBlatt(), DefaultBlatt());
    EXPECT_EQ(l.Unbedruckbar(), 15);
    EXPECT_TRUE(l.LetzteReihe());
    EXPECT_FALSE(l.BlattKippen());
    EXPECT_EQ(l.GetOrientation(), poPortrait);
    TPreviewTabs tabs;
    l.GetPreviewTabs(tabs);
    // Two pages exist, yet without a card even the tab of the whole sheet is missing.
    EXPECT_TRUE(tabs.empty());
}

TEST_F(CZNLayout, CardTakesTheSheetsCardSize)
{
    TCZNLayout l(nullptr);
    l.SetVisitenkarte(true);
    TCZNBereich *karte = l.Visitenkarte();
    ASSERT_NE(karte, nullptr);
    EXPECT_EQ(karte->Breite(), 850);
    EXPECT_EQ(karte->Hoehe(), 550);
    EXPECT_EQ(karte->RandLinks(), 30);
    EXPECT_EQ(karte->RandUnten(), 30);
    EXPECT_EQ(karte->ImageIdx(), 34);
    EXPECT_EQ(karte->Name(), QStringLiteral("Visitenkarte"));
    EXPECT_EQ(karte->AnschnSeiten(), TAnschnSeiten::All());
    // The print rect adds the margin of 30 on both sides of the card: it starts at -30 and is 30 +
    // 850 + 30 = 910 wide.
    const TGPRectF print = karte->GetPrintRect();
    EXPECT_EQ(print.X, -30);
    EXPECT_EQ(print.Width, 910);
    // The back side is switched off, so making the card adds nothing to the back page.
    EXPECT_EQ(l.Rueckseite()->AnzahlBereiche(), 0);

    l.SetBlattKippen(true);
    l.Visitenkarte()->SetRandLinks(44);
    // Passing false does not take an existing card away. The same object stays, now measured for
    // the turned sheet: 850 by 550 has become 550 by 850.
    l.SetVisitenkarte(false);
    EXPECT_EQ(l.Visitenkarte(), karte);
    EXPECT_EQ(karte->Breite(), 550);
    EXPECT_EQ(karte->Hoehe(), 850);
    EXPECT_EQ(karte->RandLinks(), 44) << "a sheet change keeps the margins";
    EXPECT_EQ(l.GetOrientation(), poLandscape);
}

TEST_F(CZNLayout, PreviewTabsFollowBackSideAndFolding)
{
    struct Case
    {
        QString Sheet;
        bool Rueckseite;
        TPreviewTabs Tabs;
    };
    // A folded sheet gives four tabs even with the back side switched off, because its card has an
    // outer and an inner face. A flat sheet needs the back side for that.
    const Case cases[] = {
        {QStringLiteral("Standard"),
         false,
         {{QStringLiteral("Visitenkarte"), stVisiKarteVS}, {QStringLiteral("Komplettes Blatt"), stBlattVS}}},
        {QStringLiteral("Standard"),
         true,
         {{QStringLiteral("Visitenkarte (Vorderseite)"), stVisiKarteVS},
          {QStringLiteral("Visitenkarte (Rückseite)"), stVisiKarteRS},
          {QStringLiteral("Komplettes Blatt"), stBlattVS},
          {QStringLiteral("Rückseite"), stBlattRS}}},
        {QStringLiteral("Standard-Klapp"),
         false,
         {{QStringLiteral("Visitenkarte (Außenseite)"), stVisiKarteVS},
          {QStringLiteral("Visitenkarte (Innenseite)"), stVisiKarteRS},
          {QStringLiteral("Komplettes Blatt"), stBlattVS},
          {QStringLiteral("Rückseite"), stBlattRS}}},
    };
    for (const Case &c : cases) {
        TCZNLayout l(nullptr);
        l.SetVisiBlatt(Blatt(c.Sheet));
        // Sheet and back side are set before the card is made, since they decide how many areas it
        // gets and what these are called.
        l.SetVerwRueckseite(c.Rueckseite);
        l.SetVisitenkarte(true);
        TPreviewTabs tabs;
        l.GetPreviewTabs(tabs);
        EXPECT_EQ(tabs, c.Tabs) << c.Sheet.toStdString() << c.Rueckseite;
        TStringItems<TLayoutBereich> bereiche;
        l.FillBereiche(bereiche);
        // Each card face comes with one tab of its own and one for the page it lies on, so two
        // tabs mean one area and four tabs mean two.
        EXPECT_EQ(bereiche.size(), c.Tabs.size() / 2) << c.Sheet.toStdString();
    }
}

// Each card face carries the dialog icon of its kind, and the five kinds look different.
TEST_F(CZNLayout, CardFacesCarryTheIconOfTheirKind)
{
    struct Case
    {
        QString Sheet;
        bool Rueckseite;
    };
    const Case cases[] = {{QStringLiteral("Standard"), false},
                          {QStringLiteral("Standard"), true},
                          {QStringLiteral("Standard-Klapp"), false}};
    // Collected across all cases, so that a face is compared with those of the other sheets and
    // not just with its own counterpart.
    std::vector<QImage> seen;
    for (const Case &c : cases) {
        TCZNLayout l(nullptr);
        l.SetVisiBlatt(Blatt(c.Sheet));
        l.SetVerwRueckseite(c.Rueckseite);
        l.SetVisitenkarte(true);
        TStringItems<TLayoutBereich> bereiche;
        l.FillBereiche(bereiche);
        for (const auto &item : bereiche) {
            const QIcon &icon = item.Object->DlgIcon();
            ASSERT_FALSE(icon.isNull()) << item.Text.toStdString();
            // Size and pixel format are fixed so that the comparison depends on the picture alone.
            const QImage image = icon.pixmap(22, 22).toImage().convertToFormat(QImage::Format_ARGB32);
            for (const QImage &other : seen)
                EXPECT_NE(image, other) << item.Text.toStdString();
            seen.push_back(image);
        }
    }
    // One face for the plain card, two with a back side and two for the folded card.
    EXPECT_EQ(seen.size(), 5u);
}

TEST_F(CZNLayout, BackCardIsKeptWhenTheBackSideIsDropped)
{
    TCZNLayout l(nullptr);
    l.SetVerwRueckseite(true);
    l.SetVisitenkarte(true);
    ASSERT_EQ(l.Rueckseite()->AnzahlBereiche(), 1);
    auto *hinten = static_cast<TCZNBereich *>(l.Rueckseite()->GetBereiche(0));
    EXPECT_EQ(hinten->SeitenTyp(), stVisiKarteRS);
    EXPECT_EQ(hinten->ImageIdx(), 35);
    // The second call brings the areas up to date after the switch. The back area stays the same
    // object, so its settings survive, while the front card loses the addition to its name.
    l.SetVerwRueckseite(false);
    l.SetVisitenkarte(false);
    EXPECT_EQ(l.Rueckseite()->GetBereiche(0), hinten);
    EXPECT_EQ(l.Visitenkarte()->Name(), QStringLiteral("Visitenkarte"));
}

TEST_F(CZNLayout, CloneCopiesTheLayoutValuesOntoItsOwnPages)
{
    TCZNLayout l(nullptr);
    l.SetBreite(900);
    l.SetSchnittmFarbe(0xFF123456);
    l.SetVisitenkarte(true);
    const std::unique_ptr<TLayoutBasis> copy = l.Clone();
    // Clone answers with the base type; the cast proves that the copy is a full card layout and
    // not just its base part.
    auto *c = dynamic_cast<TCZNLayout *>(copy.get());
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->Breite(), 900);
    EXPECT_EQ(c->SchnittmFarbe(), 0xFF123456u);
    ASSERT_NE(c->Vorderseite(), nullptr);
    EXPECT_NE(c->Vorderseite(), l.Vorderseite());
    // The copy's pages have IDs of their own, so the two layouts cannot be mixed up by page ID.
    EXPECT_NE(c->Vorderseite()->SeitenID(), l.Vorderseite()->SeitenID());
    EXPECT_EQ(c->Visitenkarte(), nullptr) << "cards are not copied";
}

TEST_F(CZNLayout, OldAreaNumbersCountFromOne)
{
    TCZNLayout l(nullptr);
    l.SetVisitenkarte(true);
    // With a single card only number 1 is valid. The numbers on both sides of it throw instead of
    // answering null.
    EXPECT_EQ(l.GetBereichAlt(1), l.Visitenkarte());
    EXPECT_THROW(l.GetBereichAlt(0), EListError);
    EXPECT_THROW(l.GetBereichAlt(2), EListError);
}

TEST_F(CZNLayout, LastRowIsDroppedOnceFifteenPerCentCannotBePrinted)
{
    // Standard card height 550, 5 rows, no gap: the last row ends 2750 below the top margin.
    TVisiBlatt sheet;
    // The sheet lives on the stack and the layout only points at it, so it is declared before the
    // layout and outlives it.
    sheet.SetVertAbst(0);
    FakePrinter printer;
    printer.Height = 2970;
    printer.Bottom = 202; // printable down to 2768
    // Puts the fake in place of the real printer for the length of the test, which makes the
    // printable height independent of the machine.
    PrinterScope scope(&printer);
    TCZNLayout l(nullptr);
    l.SetVisiBlatt(&sheet);
    struct Case
    {
        float RandOben;
        bool LetzteReihe;
        bool Used;
    };
    // With a top margin of 100.5 the last row ends at 100.5 + 2750 = 2850.5, which is 82.5 beyond
    // the printable 2768 and exactly 15 % of 550. The limit itself already drops the row; 82 does
    // not. With LetzteReihe off the row stays in use whatever the overhang. A margin of 10 ends at
    // 2760 and fits.
    const Case cases[] = {
        {100.5f, true, false}, // overhang 82.5: exactly 15 %
        {100.0f, true, true},  // overhang 82
        {100.5f, false, true},
        {10.0f, true, true}, // no overhang
    };
    for (const Case &c : cases) {
        sheet.SetRandOben(c.RandOben);
        l.SetLetzteReihe(c.LetzteReihe);
        l.CheckLastRow();
        EXPECT_EQ(l.UseLastRow(), c.Used) << c.RandOben << c.LetzteReihe;
    }
    // Turned, the sheet's length runs along the printer's width.
    sheet.SetRandOben(100.5f);
    l.SetLetzteReihe(true);
    l.SetBlattKippen(true);
    // The row still ends at 2850.5, but now 2900 can be printed, so nothing hangs over.
    printer.Width = 2900 + 50; // printable to 2900
    l.CheckLastRow();
    EXPECT_TRUE(l.UseLastRow());
    // Turned back, the sheet has the overhang of 82.5 again that dropped the row in the first
    // case. The row staying in use is therefore due to the missing printer alone.
    printer.Count = 0;
    l.SetBlattKippen(false);
    l.CheckLastRow();
    EXPECT_TRUE(l.UseLastRow()) << "no printer, nothing to drop";
}

TEST_F(CZNLayout, RecordIsWrittenAsStored)
{
    TCZNLayout l(nullptr);
    l.SetVisiBlatt(Blatt(QStringLiteral("ISO7810")));
    l.SetVisitenkarte(true);
    // Behind the record's version and the sheet come BlattKippen, LetzteReihe, Unbedruckbar (15)
    // and VerwRueckseite, then a string. The base part is taken from the base class itself, so
    // this test pins down only the bytes in front of it.
    const QByteArray expected = Hex("02 02 " ISO_SHEET VF VT "02 0F " VF EMPTY_STRING) + BaseRecord(l);
    EXPECT_EQ(Record(l).toHex(' '), expected.toHex(' '));
}

TEST_F(CZNLayout, CardRecordCarriesKeineFuellung)
{
    TCZNLayout l(nullptr);
    l.SetVisiBlatt(Blatt(QStringLiteral("ISO7810")));
    l.SetVisitenkarte(true);
    // The one setting turned on here, so the single true value, at the end of the header, must be
    // its own. The header opens with the card's width and height, 856 and 540.
    l.Visitenkarte()->SetKeineFuellung(true);
    const QByteArray header = WrittenBy([&](TWriter &w) { l.Visitenkarte()->WriteHeader(w); });
    EXPECT_EQ(header.toHex(' '), Hex(F856 F540 F0 F0 VF VF VT).toHex(' '));
}

TEST_F(CZNLayout, RecordReadsBackAndNeverUsesTheLayoutBleed)
{
    TCZNLayout source(nullptr);
    source.SetVisiBlatt(Blatt(QStringLiteral("ISO7810")));
    source.SetBlattKippen(true);
    // The values differ from those of a new layout (15 here, 30 for the margin below), so a value
    // the reader skipped could not pass for one it had read.
    source.SetUnbedruckbar(20);
    source.SetVerwRueckseite(true);
    source.SetVisitenkarte(true);
    source.SetAnschnitte(true);
    source.Visitenkarte()->SetRandLinks(77);
    source.Visitenkarte()->SetKeineFuellung(true);
    static_cast<TLayoutBereich *>(source.Rueckseite()->GetBereiche(0))->SetRandOben(66);
    const QByteArray record = Record(source);

    // Reading depends on the file version in force, which a record does not carry itself. The
    // scope sets it for the reads that follow.
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    TCZNLayout l(nullptr);
    ASSERT_TRUE(Read(l, record));
    // The same sheet object proves that the stored sheet was recognised in the catalogue. Nothing
    // was added, so the change flag stays down.
    EXPECT_EQ(l.VisiBlatt(), Blatt(QStringLiteral("ISO7810")));
    EXPECT_FALSE(VisiLayoutsGeaendert);
    EXPECT_TRUE(l.BlattKippen());
    EXPECT_EQ(l.Unbedruckbar(), 20);
    EXPECT_TRUE(l.VerwRueckseite());
    // The source had this switched on, but a layout that has been read always has it off.
    EXPECT_FALSE(l.Anschnitte());
    // The sheet is turned, so the card's width is the sheet's card height of 540.
    EXPECT_EQ(l.Visitenkarte()->Breite(), 540);
    EXPECT_EQ(l.Visitenkarte()->RandLinks(), 77);
    EXPECT_TRUE(l.Visitenkarte()->KeineFuellung());
    EXPECT_EQ(l.Visitenkarte()->Name(), QStringLiteral("Visitenkarte (Vorderseite)"));
    ASSERT_EQ(l.Rueckseite()->AnzahlBereiche(), 1);
    EXPECT_EQ(l.Rueckseite()->GetBereiche(0)->RandOben(), 66);
}

TEST_F(CZNLayout, BackCardSavedWithoutBackSideReadsInAFreshRun)
{
    TCZNLayout source(nullptr);
    source.SetVerwRueckseite(true);
    source.SetVisitenkarte(true);
    source.Rueckseite()->GetBereiche(0)->SetRandLinks(77);
    // Switching the back side off leaves the back card in place, so the record holds an area that
    // a fresh layout with the same settings does not have. The reader has to create it.
    source.SetVerwRueckseite(false);
    // The two extra bytes stand for the data behind the layout. Expecting exactly 2 unread bytes
    // later shows that the reader stops at the right place.
    const QByteArray record = Record(source) + Hex("02 00"); // the field list's count follows

    for (const int32_t sub : {27, 32}) {
        TLoadVersionScope scope(12, sub);
        // The older generation has no grid and guide lines: the record holds the page values only.
        const QByteArray bytes = sub < 28 ? [&] {
            TCZNLayout old(nullptr);
            old.SetVerwRueckseite(true);
            old.SetVisitenkarte(true);
            old.Rueckseite()->GetBereiche(0)->SetRandLinks(77);
            old.SetVerwRueckseite(false);
            QByteArray b = WrittenBy([&](TWriter &w) {
                // Written by hand in the order the reader expects: record version, sheet, the card
                // layout's own values, then the base values from the size onward, and the two
                // pages last.
                w.WriteInteger(2);
                old.VisiBlatt()->_Write(w, true);
                w.WriteBoolean(false);
                w.WriteBoolean(true);
                w.WriteInteger(15);
                w.WriteBoolean(false);
                w.WriteString(QString());
                w.WriteFloat(old.Breite());
                w.WriteFloat(old.Hoehe());
                old.FontInfo()->Write(w);
                w.WriteBoolean(false);
                for (int i = 0; i < 4; ++i)
                    w.WriteFloat(50.0);
                w.WriteBoolean(true);
                w.WriteBoolean(true);
                w.WriteString(QString());
                w.WriteInteger(0);
                w.WriteInteger(0);
                w.WriteBoolean(true);
                w.WriteInteger(int64_t(0xFFC0C0C0));
                // The qualified call leaves out what the page's own override would add, so only
                // the page values of the older form are written.
                for (int s = 0; s < 2; ++s)
                    old.GetSeite(s)->TLayoutBasisSeite::_Write(w);
            });
            return b + Hex("02 00");
        }()
                                          : record;
        TCZNLayout l(nullptr);
        // A new layout has no back area, so the one found after reading can only come from the
        // record.
        ASSERT_EQ(l.Rueckseite()->AnzahlBereiche(), 0);
        EXPECT_TRUE(Read(l, bytes, 2)) << sub;
        ASSERT_EQ(l.Rueckseite()->AnzahlBereiche(), 1) << sub;
        auto *hinten = static_cast<TCZNBereich *>(l.Rueckseite()->GetBereiche(0));
        // The margin of 77 instead of the usual 30 shows that the area was filled from the record
        // and not merely created.
        EXPECT_EQ(hinten->RandLinks(), 77) << sub;
        EXPECT_EQ(hinten->SeitenTyp(), stVisiKarteRS) << sub;
        EXPECT_EQ(hinten->Name(), QStringLiteral("Visitenkarte (Rückseite)")) << sub;
        EXPECT_EQ(l.Vorderseite()->AnzahlBereiche(), 1) << sub;
    }
}

TEST_F(CZNLayout, OlderFileVersionsReadTheirCardValues)
{
    struct Case
    {
        int32_t Version;
        QByteArray Values;
        bool VerwRueckseite;
    };
    // Each record stores a turned sheet, no LetzteReihe and 12 for Unbedruckbar. Version 10 has no
    // back side flag, so false is expected. Version 11 adds a float and the flag. Version 12 puts
    // a record version in front and uses the newer form of the sheet.
    const Case cases[] = {
        {10, Hex(ISO_SHEET_V1 VT VF "02 0C " EMPTY_STRING), false},
        {11, Hex(ISO_SHEET_V1 VT VF "02 0C " F77 VT EMPTY_STRING), true},
        {12, Hex("02 02 " ISO_SHEET VT VF "02 0C " VT EMPTY_STRING), true},
    };
    for (const Case &c : cases) {
        TCZNLayout base(nullptr);
        base.SetVisiBlatt(Blatt(QStringLiteral("ISO7810")));
        // The pages written below must hold the areas that belong to the flag in the record, so
        // the writing layout gets the same setting.
        base.SetVerwRueckseite(c.VerwRueckseite);
        base.SetVisitenkarte(true);
        TLoadVersionScope scope(c.Version, 27);
        const QByteArray bytes = c.Values + WrittenBy([&](TWriter &w) {
                                     w.WriteFloat(base.Breite());
                                     w.WriteFloat(base.Hoehe());
                                     base.FontInfo()->Write(w);
                                     w.WriteBoolean(false);
                                     for (int i = 0; i < 4; ++i)
                                         w.WriteFloat(50.0);
                                     w.WriteBoolean(true);
                                     w.WriteBoolean(true);
                                     w.WriteString(QString());
                                     w.WriteInteger(0);
                                     w.WriteInteger(0);
                                     w.WriteBoolean(true);
                                     w.WriteInteger(int64_t(0xFFC0C0C0));
                                     for (int s = 0; s < 2; ++s)
                                         base.GetSeite(s)->TLayoutBasisSeite::_Write(w);
                                 });
        TCZNLayout l(nullptr);
        EXPECT_TRUE(Read(l, bytes)) << c.Version;
        // The version 1 form lacks paper format and folding, and still has to lead to the same
        // catalogue sheet and not to a second one.
        EXPECT_EQ(l.VisiBlatt(), Blatt(QStringLiteral("ISO7810"))) << c.Version;
        EXPECT_TRUE(l.BlattKippen()) << c.Version;
        EXPECT_FALSE(l.LetzteReihe()) << c.Version;
        EXPECT_EQ(l.Unbedruckbar(), 12) << c.Version;
        EXPECT_EQ(l.VerwRueckseite(), c.VerwRueckseite) << c.Version;
    }
}

TEST_F(CZNLayout, UnknownSheetJoinsTheCatalogue)
{
    QTemporaryDir dir;
    // The catalogue takes ownership and answers with a plain pointer, which is good only until the
    // catalogue is ended.
    TVisiBlatt *eigen = KartenPool().AddVisiBlatt(std::make_unique<TVisiBlatt>());
    eigen->SetBezeichnung(QStringLiteral("Eigenes Blatt"));
    eigen->SetVKBreite(800);
    TCZNLayout source(nullptr);
    source.SetVisiBlatt(eigen);
    source.SetVisitenkarte(true);
    // Taken while the sheet is still in the catalogue; the restart below drops it, and the record
    // is then the only place that knows it.
    const QByteArray record = Record(source);

    // A run whose catalogue lacks the sheet; a catalogue file that cannot be written does not
    // fail the layout.
    EndVisiBlattInfos();
    StartVisiBlattInfos();
    AddStdVisiBlaetter();
    const int32_t before = KartenPool().Count();
    // The folder in this path does not exist, so saving the catalogue has to fail.
    VisiLayoutsDatei = dir.filePath(QStringLiteral("fehlt/Visitenkarten-Layout.qpx4"));
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    {
        TCZNLayout l(nullptr);
        ASSERT_TRUE(Read(l, record));
        // The sheet has joined the catalogue in memory although the file could not be written. The
        // flag stays up because the change is still unsaved.
        EXPECT_EQ(KartenPool().Count(), before + 1);
        EXPECT_EQ(l.VisiBlatt()->Bezeichnung(), QStringLiteral("Eigenes Blatt"));
        EXPECT_EQ(l.Visitenkarte()->Breite(), 800);
        EXPECT_TRUE(VisiLayoutsGeaendert);
    }
    // Known by now: found, not added again; the catalogue file is written.
    VisiLayoutsDatei = dir.filePath(QStringLiteral("Visitenkarten-Layout.qpx4"));
    TCZNLayout l(nullptr);
    ASSERT_TRUE(Read(l, record));
    EXPECT_EQ(KartenPool().Count(), before + 1);
    // Nothing was added this time, so no save was started and no file appears, although the path
    // could now be written.
    EXPECT_FALSE(QFile::exists(VisiLayoutsDatei));

    // The sheet is unknown once more, this time with a path that can be written, so adding it also
    // saves the file and lowers the flag.
    EndVisiBlattInfos();
    StartVisiBlattInfos();
    AddStdVisiBlaetter();
    VisiLayoutsDatei = dir.filePath(QStringLiteral("Visitenkarten-Layout.qpx4"));
    TCZNLayout again(nullptr);
    ASSERT_TRUE(Read(again, record));
    EXPECT_TRUE(QFile::exists(VisiLayoutsDatei));
    EXPECT_FALSE(VisiLayoutsGeaendert);
}

TEST_F(CZNLayout, DamagedRecordsAreOneReadError)
{
    TCZNLayout source(nullptr);
    source.SetVisitenkarte(true);
    const QByteArray record = Record(source);
    QByteArray extraKind = record;
    // Puts an extra entry in front of the last byte and repeats that byte behind it, so the record
    // still ends as before and only the entry is wrong.
    extraKind.insert(record.size() - 1, Hex(VT "02 01") + record.mid(record.size() - 1));
    QByteArray badFormat = record;
    // The sheet's paper format follows number, maker number, maker name and name.
    const QByteArray sheetStart = Hex("02 02 02 00 02 00 06 06 45 69 67 65 6E 65 " EMPTY_STRING);
    // The offset changed below is counted from this prefix. If the prefix no longer fits, the test
    // stops here and does not damage some other byte.
    ASSERT_TRUE(record.startsWith(sheetStart)) << record.left(40).toHex(' ').toStdString();
    // One byte further on, past the kind byte, lies the value of the paper format; 40 is not
    // accepted as one.
    badFormat[sheetStart.size() + 1] = char(40);
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    for (const QByteArray &bytes : {extraKind, badFormat, record.left(record.size() - 20)}) {
        TCZNLayout l(nullptr);
        // Starts as true, so the false expected below must come from the reader itself. The number
        // of unread bytes is not checked, because damaged data may end the reading anywhere.
        bool ok = true;
        ReadFrom(bytes, [&](TReader &r) { ok = l._Read(r); });
        EXPECT_FALSE(ok);
    }
}

TEST_F(CZNLayout, DataSourceNamedInALayoutIsLoadedOnlyFromARegularFile)
{
    QTemporaryDir dir;
    AktFirma = NewFirmenInfo();
    AktFirma->fiName = QStringLiteral("Muster GmbH");
    auto person = std::make_unique<TPersonInfo>();
    person->piNachname = QStringLiteral("Schmidt");
    // The pointer is taken before release hands the person over to the company's list, which owns
    // it from then on.
    AktPerson = person.get();
    AktFirma->fiPersonen.Add(person.release());
    const QString file = dir.filePath(QStringLiteral("firma.bzt"));
    SaveDatenquelle(file);
    // Set after saving, so that a name kept and a name taken from the record can be told apart.
    DatenquelleDatei = QStringLiteral("vorher.bzt");
    TPersonInfo *before = AktPerson;

    // The name is written from the global, so it is exchanged for the length of the writing and
    // then put back. Otherwise the checks would see the name set here and not the result of
    // reading.
    const auto recordNaming = [](const QString &name) {
        TCZNLayout source(nullptr);
        source.SetVisitenkarte(true);
        const QString keep = DatenquelleDatei;
        DatenquelleDatei = name;
        QByteArray r = WrittenBy([&](TWriter &w) { source._Write(w); });
        DatenquelleDatei = keep;
        return r;
    };
    TLoadVersionScope scope(CurrentLayoutVersion, CurrentLayoutSubVersion);
    // A folder and a missing file are both passed over. The layout still counts as read, and
    // person and file name stay as they were.
    for (const QString &name : {dir.path(), dir.filePath(QStringLiteral("fehlt.bzt"))}) {
        TCZNLayout l(nullptr);
        EXPECT_TRUE(Read(l, recordNaming(name))) << name.toStdString();
        // Compares the pointer: loading would have replaced the person object, even with equal
        // contents.
        EXPECT_EQ(AktPerson, before);
        EXPECT_EQ(DatenquelleDatei, QStringLiteral("vorher.bzt"));
    }
    TCZNLayout l(nullptr);
    EXPECT_TRUE(Read(l, recordNaming(file)));
    EXPECT_EQ(DatenquelleDatei, file);
    EXPECT_EQ(AktFirma->fiName, QStringLiteral("Muster GmbH"));
}

// ---- Painting ----

struct Canvas
{
    Canvas(int w, int h) : Bitmap(w, h, PixelFormat32bppARGB), Graphics(&Bitmap) { Graphics.Clear(0xFFFFFFFF); }
    ARGB Pixel(int x, int y)
    {
        ARGB c = 0;
        Bitmap.GetPixel(x, y, c);
        return c;
    }
    bool IsWhite(int x, int y) { return Pixel(x, y) == 0xFFFFFFFF; }
    // All three colour channels must be below half. The blue card filling has full blue and so
    // does not count as dark, which keeps it apart from the cut marks.
    bool IsDark(int x, int y)
    {
        const ARGB c = Pixel(x, y);
        return ((c >> 16) & 0xFF) < 128 && ((c >> 8) & 0xFF) < 128 && (c & 0xFF) < 128;
    }
    // Declared before Graphics, which is built on its address; members are set up in this order.
    TGPBitmap Bitmap;
    TMyGraphics Graphics;
};

TEST_F(CZNLayout, ISO7810SheetPaintsItsCardsAndCutMarks)
{
    TCZNLayout l(nullptr);
    l.SetVisiBlatt(Blatt(QStringLiteral("ISO7810")));
    l.SetVisitenkarte(true);
    TCZNBereich *karte = l.Visitenkarte();
    karte->Fuellung()->Reset(0xFF0000FF, true);
    const TVisiBlatt &b = *l.VisiBlatt();

    // The cards and the margins on both sides fill the paper exactly.
    const float right = b.RandLinks() + b.Spalten() * karte->Breite() + (b.Spalten() - 1) * b.HorzAbst();
    const float bottom = b.RandOben() + b.Reihen() * karte->Hoehe() + (b.Reihen() - 1) * b.VertAbst();
    EXPECT_EQ(right + b.RandLinks(), b.AktBlattBreite());
    EXPECT_EQ(bottom + b.RandOben(), b.AktBlattHoehe());
    // Both values hold twice the margin of the opposite side, 288 and 150 here, and not the bare
    // distance to the paper's edge.
    EXPECT_EQ(b.RandRechts(), 2 * b.RandLinks());
    EXPECT_EQ(b.RandUnten(), 2 * b.RandOben());

    // One pixel per 5 layout units (0.5 mm).
    Canvas c(420, 594);
    c.Graphics.ScaleTransform(0.2f, 0.2f);
    for (int32_t reihe = 0; reihe < b.Reihen(); ++reihe)
        for (int32_t spalte = 0; spalte < b.Spalten(); ++spalte) {
            const float x = b.RandLinks() + spalte * (karte->Breite() + b.HorzAbst());
            const float y = b.RandOben() + reihe * (karte->Hoehe() + b.VertAbst());
            // The card paints in its own coordinates from 0, so the origin is moved to it. The cut
            // marks take sheet coordinates, so the move must be undone before they are drawn.
            const GraphicsState state = c.Graphics.Save();
            c.Graphics.TranslateTransform(x, y);
            karte->PaintHintergrund(c.Graphics, karte->PaintRect());
            c.Graphics.Restore(state);
            b.PaintSMarkenAussen(c.Graphics, GpRectF(x, y, karte->Breite(), karte->Hoehe()), false, spalte, reihe,
                                 30, 10, 0);
        }
    // Pixels times 5 give layout units: (114, 69) is (570, 345), close to the middle of the first
    // card, and (314, 560) is (1570, 2800) in the second column of the fifth row.
    EXPECT_EQ(c.Pixel(114, 69), 0xFF0000FFu) << "inside the first card";
    EXPECT_EQ(c.Pixel(314, 560), 0xFF0000FFu) << "inside the last card";
    EXPECT_TRUE(c.IsWhite(210, 69)) << "between the columns";
    EXPECT_TRUE(c.IsWhite(5, 69)) << "left margin";
    // First card (144, 75)-(1000, 615): left marks at y = 75 from 64 to 114; top marks at x = 144
    // from -5 to 45; right marks toward the next column from 1030 to 1060 (gap 100 - 60 - 10).
    EXPECT_TRUE(c.IsDark(18, 15));
    EXPECT_TRUE(c.IsWhite(26, 20)) << "the trim allowance stays free";
    EXPECT_TRUE(c.IsDark(29, 5));
    EXPECT_TRUE(c.IsDark(209, 15));
    EXPECT_TRUE(c.IsWhite(214, 20));
    // Between the rows (gap 30) there is no room for marks.
    EXPECT_TRUE(c.IsWhite(27, 126));
}

TEST_F(CZNLayout, CardBackgroundCoversTheTrimAndIsLeftOutWhenNotPrinted)
{
    TCZNLayout l(nullptr);
    l.SetVisitenkarte(true);
    TCZNBereich *karte = l.Visitenkarte();
    karte->Fuellung()->Reset(0xFF0000FF, true);
    // Set before the first painting, so that part also shows that the setting does not affect
    // painting outside of output.
    karte->SetKeineFuellung(true);
    {
        Canvas c(100, 70);
        c.Graphics.ScaleTransform(0.1f, 0.1f);
        // Follows the scaling, so 30 layout units move the origin by 3 pixels and bring the whole
        // print rect onto the canvas.
        c.Graphics.TranslateTransform(30, 30);
        karte->PaintHintergrund(c.Graphics);
        EXPECT_EQ(c.Pixel(1, 1), 0xFF0000FFu) << "the print rect starts 30 before the card";
        // The print rect of 910 by 610 covers 91 by 61 pixels, which makes this its last pixel at
        // the lower right.
        EXPECT_EQ(c.Pixel(90, 60), 0xFF0000FFu);
    }
    // Now the same card is painted as for output, and KeineFuellung takes effect. This canvas is
    // not scaled, so the probed point lies 10 units inside the card.
    OutputMode = true;
    Canvas c(100, 70);
    karte->PaintHintergrund(c.Graphics);
    EXPECT_TRUE(c.IsWhite(10, 10));
}

TEST_F(CZNLayout, LastRowCardsAreCrossedOut)
{
    TCZNLayout l(nullptr);
    l.SetVisiBlatt(Blatt(QStringLiteral("Standard")));
    // The last row: y from 60 + 4 x 575 = 2360 to 2910; first column x from 150 to 1000.
    Canvas c(1000, 600);
    // Grey instead of white, so that the white laid over the cards can be told from untouched
    // paper.
    c.Graphics.Clear(0xFF808080);
    // One pixel per unit, moved up by 2350: the last row now runs from y = 10 to 560.
    c.Graphics.TranslateTransform(0, -2350);
    l.PaintLastRowMarked(c.Graphics);
    // Takes in softened edge pixels too. White fails on its green channel and the grey ground on
    // its red one.
    const auto isRed = [&](int x, int y) {
        const ARGB p = c.Pixel(x, y);
        return ((p >> 16) & 0xFF) > 200 && ((p >> 8) & 0xFF) < 80;
    };
    // The middle of the first card: 150 + 850 / 2 = 575 across and 10 + 550 / 2 = 285 down.
    EXPECT_TRUE(isRed(575, 285)) << "the crossing of the diagonals";
    EXPECT_TRUE(c.IsWhite(300, 200)) << "white inside";
    // Only 5 units inside the card's left edge at 150, so it still shows the ground.
    EXPECT_EQ(c.Pixel(155, 100), 0xFF808080u) << "the 10 at the edge stays";
    EXPECT_EQ(c.Pixel(575, 5), 0xFF808080u) << "the row above stays";
}

TEST_F(CZNLayout, FoldLineRunsDownTheMiddleOfAFoldedCard)
{
    const auto draw = [](TCZNLayout &l) {
        QImage image(1000, 400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(0.5, 0.5);
        // The edited area is a global that must name the card while the line is painted. It is
        // cleared again because the layout belongs to the caller and may be gone before the next
        // use.
        AktEditBereich = l.Visitenkarte();
        l.PaintFalzlinie(painter);
        AktEditBereich = nullptr;
        return image;
    };
    // Navy, possibly softened by the half-pixel pen of this scale.
    const auto navyPixels = [](const QImage &image, int x) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y) {
            const QRgb p = image.pixel(x, y);
            // Softening lightens all channels, so the test asks for blue well above red with red
            // and green equal and not for one exact colour.
            n += qBlue(p) > qRed(p) + 40 && qRed(p) == qGreen(p) ? 1 : 0;
        }
        return n;
    };
    TCZNLayout folded(nullptr);
    folded.SetVisiBlatt(Blatt(QStringLiteral("Standard-Klapp")));
    folded.SetVisitenkarte(true);
    // Print rect (-30, -30, 1760, 610) moved by 30: the line at x = 880 from 0 to 610.
    const QImage image = draw(folded);
    // At half scale x = 880 falls on pixel 440, and the print rect is 305 pixels high. More than
    // 100 coloured pixels make it a line and not a stray spot; ten pixels to the side there is
    // none.
    EXPECT_GT(navyPixels(image, 440), 100);
    EXPECT_EQ(navyPixels(image, 430), 0);
    // Pixel 320 is y = 640, past the end at 610.
    EXPECT_EQ(image.pixel(440, 320), qRgb(255, 255, 255)) << "ends at the print rect's bottom";

    TCZNLayout flat(nullptr);
    flat.SetVisitenkarte(true);
    EXPECT_EQ(navyPixels(draw(flat), 440), 0) << "only folded cards have a fold";
}

TEST_F(CZNLayout, PreviewIsACardPictureOfHalfAPixelPerUnit)
{
    // The preview is written from the global layout, which the fixture does not start, so the test
    // starts and ends it itself.
    StartCZNLayout(nullptr);
    GetLayout()->SetVisiBlatt(Blatt(QStringLiteral("ISO7810")));
    GetLayout()->SetVisitenkarte(true);
    bool raisedWhilePainting = false;
    const QByteArray bytes = WrittenBy([&](TWriter &w) {
        WriteLayoutPreview(w, [&](TMyGraphics &g) {
            // The flag can be seen only from inside the painter, so its state is kept for the
            // check after the call.
            raisedWhilePainting = PreviewRendering;
            TGPSolidBrush brush(0xFFFF0000);
            g.FillRectangle(&brush, GpRectF(0, 0, 200, 100));
            TGPSolidBrush uneven(0xFF123456);
            g.FillRectangle(&uneven, GpRectF(400, 400, 200, 100));
        });
    });
    EXPECT_TRUE(raisedWhilePainting);
    EXPECT_FALSE(PreviewRendering);
    std::unique_ptr<TGPBitmap> bitmap;
    EXPECT_EQ(ReadFrom(bytes,
                       [&](TReader &r) {
                           // A failed ASSERT leaves only this lambda, so the bitmap is checked
                           // once more outside before it is used.
                           ASSERT_TRUE(r.ReadBoolean());
                           bitmap = ReadBinaryBitmap(r);
                       }),
              0);
    ASSERT_NE(bitmap, nullptr);
    // Half the card's 856 by 540.
    EXPECT_EQ(bitmap->GetWidth(), 428u);
    EXPECT_EQ(bitmap->GetHeight(), 270u);
    ARGB p = 0;
    // At half size the red rectangle covers pixels 0 to 100 by 0 to 50, and this is its middle.
    // The next point lies between the two rectangles, where the ground has to be white.
    bitmap->GetPixel(50, 25, p);
    EXPECT_EQ(p, 0xFFFF0000u);
    bitmap->GetPixel(150, 100, p);
    EXPECT_EQ(p, 0xFFFFFFFFu);
    // Full colour: a colour between the steps of fewer bits comes out as it was painted.
    bitmap->GetPixel(250, 225, p);
    EXPECT_EQ(p, 0xFF123456u);
    // Behind true and the binary value's kind and size: the PNG signature and its header chunk,
    // 428 by 270 pixels, 8 bits a channel, colour type 2 (RGB without alpha).
    EXPECT_EQ(bytes.left(2).toHex(' '), Hex(VT "0A").toHex(' '));
    // Starts at byte 6: one byte for the Boolean, one for the kind and four for the size come
    // before it.
    EXPECT_EQ(bytes.mid(6, 26).toHex(' '), Hex("89 50 4E 47 0D 0A 1A 0A 00 00 00 0D 49 48 44 52 "
                                               "00 00 01 AC 00 00 01 0E 08 02")
                                               .toHex(' '));
    // A reader that does not need the picture skips it.
    EXPECT_EQ(ReadFrom(bytes, [](TReader &r) { SkipLayoutPreview(r); }), 0);

    // A failing painter still lowers the flag.
    EXPECT_THROW(WrittenBy([](TWriter &w) {
                     WriteLayoutPreview(w, [](TMyGraphics &) { throw std::runtime_error("Malfehler"); });
                 }),
                 std::runtime_error);
    EXPECT_FALSE(PreviewRendering);
    EndCZNLayout();

    // Without a card there is no picture.
    StartCZNLayout(nullptr);
    // The painter may be null here because it is not called without a card. The record is then a
    // single false, the same Boolean that a reader checks before it asks for the picture.
    EXPECT_EQ(WrittenBy([](TWriter &w) { WriteLayoutPreview(w, nullptr); }), Hex(VF));
    EndCZNLayout();
    EXPECT_EQ(GetLayout(), nullptr);
}

} // namespace
