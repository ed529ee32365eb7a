/*
 * Exercises a data source made of one company and its persons: looking up item names, composing
 * values, replacing placeholders, saving and loading. The code under test works on shared globals
 * such as AktFirma, AktPerson and DatenquelleDatei, so the fixture calls ResetEditState and
 * EndDaten before and after each test. MakeCompany fills the globals, and the tests then read them
 * through the functions or write them to files in a temporary folder. The file tests look at raw
 * bytes, at the error code of a load and at what stays in memory after a failure.
 */
#include "CZN_Daten.h"

#include "EditState.h"
#include "Exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

QByteArray ReadAll(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// ASSERT_TRUE needs a void function and leaves only this helper when it fails, so the calling test
// goes on. The file closes when f goes out of scope, before the caller loads it.
void WriteAll(const QString &fileName, const QByteArray &bytes)
{
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// An empty String: an empty wide string.
#define E "12 00 00 00 00 "

// The marks are built from their code points, so they do not depend on the encoding of the source.
// Here » opens a placeholder and « closes it.
const QString Raquo = QString(QChar(0x00BB));
const QString Laquo = QString(QChar(0x00AB));

QString Platzhalter(const char *name)
{
    return Raquo + QString::fromUtf8(name) + Laquo;
}

// Gives each test a temporary folder and no company at the start. Tests that need data call
// MakeCompany or load a file; AktFirma owns the company, while AktPerson only points to one of its
// persons.
class Daten : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        ResetEditState();
        EndDaten();
    }
    void TearDown() override
    {
        EndDaten();
        ResetEditState();
    }

    // A company with two persons; the first person becomes the current one.
    TPersonInfo *MakeCompany()
    {
        // An earlier company is freed by this assignment, so AktPerson has to be set again, as
        // done at the end.
        AktFirma = NewFirmenInfo();
        TFirmenInfo &f = *AktFirma;
        f.fiName = QStringLiteral("Zovan GmbH");
        f.fiStrasse = QStringLiteral("Hauptstraße 1");
        f.fiPostfach = QStringLiteral("Postfach 12");
        f.fiLand = QStringLiteral("D");
        f.fiPLZ = QStringLiteral("10115");
        f.fiOrt = QStringLiteral("Berlin");
        f.fiStammTel = QStringLiteral("030 1234-");
        f.fiZentraleTel = QStringLiteral("0");
        f.fiStammFax = QStringLiteral("030 1235-");
        f.fiZentraleFax = QStringLiteral("9");
        f.fiStammMail = QStringLiteral("zovan.de");
        f.fiZentraleMail = QStringLiteral("info");
        f.fiXing = QStringLiteral("xing/zovan");
        auto p = std::make_unique<TPersonInfo>();
        p->piNachname = QStringLiteral("Schmidt");
        p->piVorname = QStringLiteral("Anna");
        p->piDurchwahl = QStringLiteral("42");
        p->piFaxNummer = QStringLiteral("43");
        p->piMail = QStringLiteral("a.schmidt");
        p->piPrivStrasse = QStringLiteral("Gartenweg 3");
        p->piPrivPLZ = QStringLiteral("14467");
        p->piPrivOrt = QStringLiteral("Potsdam");
        p->piPrivHandy = QStringLiteral("0170 1");
        TPersonInfo *anna = p.get();
        f.fiPersonen.Add(p.release());
        auto q = std::make_unique<TPersonInfo>();
        q->piNachname = QStringLiteral("becker");
        q->piVorname = QStringLiteral("Jan");
        q->piTitel = QStringLiteral("Dr.");
        q->piPrivLand = QStringLiteral("A");
        q->piPrivPLZ = QStringLiteral("1010");
        q->piPrivOrt = QStringLiteral("Wien");
        f.fiPersonen.Add(q.release());
        AktPerson = anna;
        return anna;
    }
    // The index follows the order of the list, not of adding: the list is sorted by name ignoring
    // case, so after MakeCompany 0 is becker and 1 is Schmidt, although Schmidt was added first.
    TPersonInfo *Person(int i) const { return AktFirma->fiPersonen.Items(i); }
    QString Path(const char *name) const { return QDir(Dir.path()).filePath(QString::fromUtf8(name)); }

    QTemporaryDir Dir;
};

TEST_F(Daten, DisplayNamesAndTheirItems)
{
    // The lookup wants the exact name, capitals included: "Telefon" is found, "telefon" gives
    // bztKeine, as do an empty and an unknown name.
    struct Case
    {
        const char *name;
        TVKDatenTyp typ;
    } cases[] = {
        {"Telefon", bztPTel},
        {"Firma: Telefon", bztFTel},
        {"Firma: \"PLZ Ort\"", bztFPLZOrt},
        {"Firma: \"Land-PLZ Ort\"", bztFOrtsZeile},
        {"Privat: \"Land PLZ Ort\"", bztPPrivOrtsZeile},
        {"Firma: Straße", bztFStrasse},
        {"Privat: E-Mail", bztPPrivMail},
        {"Postion", bztPPosition},
        {"postion", bztKeine},
        {"telefon", bztKeine},
        {"", bztKeine},
        {"Faxnummer", bztKeine},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GetDatenTyp(QString::fromUtf8(c.name)), c.typ);
    }
    // Names and numbers must map one to one from 1 to LastPrivatTyp: if two items shared a name,
    // one of them would fail here.
    for (int typ = 1; typ <= LastPrivatTyp; ++typ)
        EXPECT_EQ(GetDatenTyp(GetDatenTypName(typ)), typ);
    // The mark is joined from two literals because two question marks followed by > would form a
    // trigraph, which older C++ standards turn into a closing brace.
    EXPECT_EQ(GetDatenTypName(-1), QStringLiteral("<??") + QStringLiteral("?>"));
    EXPECT_EQ(GetDatenTypName(44), QStringLiteral("<??") + QStringLiteral("?>"));
    EXPECT_TRUE(GetDatenTypName(bztKeine).isEmpty());
}

TEST_F(Daten, ComposedValues)
{
    MakeCompany();
    TPersonInfo *becker = Person(0);
    TPersonInfo *schmidt = Person(1);
    const QString unknown = QStringLiteral("<??") + QStringLiteral("?>");
    // Each case names a person or none, an item and its composed value. Telephone numbers join a
    // stem and an extension: "030 1234-" with "0" for the company, with "42" for Schmidt. An
    // address line starts with the country only where one is set: "D-10115 Berlin", but "14467
    // Potsdam". A missing street leaves the line break standing, as in becker's private address.
    struct Case
    {
        TPersonInfo *person;
        int typ;
        QString value;
    } cases[] = {
        {nullptr, bztFPLZOrt, QStringLiteral("10115 Berlin")},
        {nullptr, bztFOrtsZeile, QStringLiteral("D-10115 Berlin")},
        {nullptr, bztFStrAdresse, QStringLiteral("Hauptstraße 1\r\rD-10115 Berlin")},
        {nullptr, bztFPFAdresse, QStringLiteral("Postfach 12\r\rD-10115 Berlin")},
        {nullptr, bztFTel, QStringLiteral("030 1234-0")},
        {nullptr, bztFFax, QStringLiteral("030 1235-9")},
        {nullptr, bztFMail, QStringLiteral("info@zovan.de")},
        {nullptr, bztFXing, QStringLiteral("xing/zovan")},
        {nullptr, bztPNachname, QString()},
        {schmidt, bztPName, QStringLiteral("Anna Schmidt")},
        {schmidt, bztPTitelName, QStringLiteral("Anna Schmidt")},
        {becker, bztPTitelName, QStringLiteral("Dr. Jan becker")},
        {schmidt, bztPTel, QStringLiteral("030 1234-42")},
        {schmidt, bztPFax, QStringLiteral("030 1235-43")},
        {schmidt, bztPMail, QStringLiteral("a.schmidt@zovan.de")},
        {schmidt, bztPPrivOrtsZeile, QStringLiteral("14467 Potsdam")},
        {becker, bztPPrivOrtsZeile, QStringLiteral("A-1010 Wien")},
        {schmidt, bztPPrivAdresse, QStringLiteral("Gartenweg 3\r\r14467 Potsdam")},
        {becker, bztPPrivAdresse, QStringLiteral("\r\rA-1010 Wien")},
        {schmidt, bztPPrivHandy, QStringLiteral("0170 1")},
        {schmidt, bztKeine, QString()},
        {schmidt, 44, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typ);
        EXPECT_EQ(GetDatenTypWert(AktFirma.get(), c.person, c.typ), c.value);
    }
    // The two narrower functions answer an item of the other kind with the unknown mark, where
    // GetDatenTypWert accepts both kinds. Without a company all three give an empty text.
    EXPECT_EQ(GetFirmenWert(AktFirma.get(), bztPTel), unknown);
    EXPECT_EQ(GetPersonenWert(AktFirma.get(), schmidt, bztFTel), unknown);
    EXPECT_TRUE(GetFirmenWert(nullptr, bztFName).isEmpty());
    EXPECT_TRUE(GetPersonenWert(nullptr, schmidt, bztPName).isEmpty());
    EXPECT_TRUE(GetDatenTypWert(nullptr, schmidt, bztPName).isEmpty());
    // These take no company or person and use AktFirma and AktPerson; that is why Anna is the
    // answer.
    EXPECT_EQ(GetDatenWert(bztPVorname), QStringLiteral("Anna"));
    EXPECT_EQ(GetPlatzhalterWert(QStringLiteral("Firma: Name")), QStringLiteral("Zovan GmbH"));
}

TEST_F(Daten, PersonsSortIgnoringCaseAndShowTheirName)
{
    MakeCompany();
    // As far as the name goes, the added person differs from Anna Schmidt only in capitals. becker
    // comes first although by character code the S (83) would stand before the b (98).
    auto p = std::make_unique<TPersonInfo>();
    p->piNachname = QStringLiteral("Schmidt");
    p->piVorname = QStringLiteral("anna");
    p->piBereich = QStringLiteral("Vertrieb");
    p->piAbteilung = QStringLiteral("Nord");
    AktFirma->fiPersonen.Add(p.release());

    TStringItems<TPersonInfo> lines;
    AktFirma->fiPersonen.FillStrings(lines, nullptr, true);
    ASSERT_EQ(lines.size(), 3u);
    // The blank after the first name stays even when neither area nor department follows.
    EXPECT_EQ(lines[0].Text, QStringLiteral("becker, Jan "));
    EXPECT_EQ(lines[1].Text, QStringLiteral("Schmidt, Anna "));
    EXPECT_EQ(lines[2].Text, QStringLiteral("Schmidt, anna Vertrieb / Nord"));
}

// Area and department are free text of several words: the list keeps them apart.
TEST_F(Daten, PersonListKeepsAreaAndDepartmentApart)
{
    const struct
    {
        const char *Bereich;
        const char *Abteilung;
        const char *Text;
    } cases[] = {
        {"Vertrieb Süd", "Leitung", "Kern, Eva Vertrieb Süd / Leitung"},
        {"Außendienst", "Nord", "Kern, Eva Außendienst / Nord"},
        {"Außendienst", "", "Kern, Eva Außendienst"},
        {"", "Nord", "Kern, Eva Nord"},
        {"", "", "Kern, Eva "},
    };
    for (const auto &c : cases) {
        AktFirma = NewFirmenInfo();
        auto p = std::make_unique<TPersonInfo>();
        p->piNachname = QStringLiteral("Kern");
        p->piVorname = QStringLiteral("Eva");
        p->piBereich = QString::fromUtf8(c.Bereich);
        p->piAbteilung = QString::fromUtf8(c.Abteilung);
        AktFirma->fiPersonen.Add(p.release());
        TStringItems<TPersonInfo> lines;
        AktFirma->fiPersonen.FillStrings(lines, nullptr, true);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].Text, QString::fromUtf8(c.Text));
        FreeFirmenInfo(AktFirma);
    }
}

TEST_F(Daten, PlaceholdersAreReplaced)
{
    const QString unchanged = QStringLiteral("Tel. ") + Platzhalter("Telefon");
    // Without a company the text comes back whole; with one, placeholders that have no value
    // disappear, as the cases below show.
    EXPECT_EQ(ErsetzePlatzhalter(unchanged, nullptr), unchanged);

    TPersonInfo *anna = MakeCompany();
    // What decides is the next « after a ». An unknown or empty name is cut out with its marks, as
    // "a»Unbekannt«b" becomes "ab"; an opening mark never closed and a closing mark never opened
    // stay. In "»»Vorname«" the second » belongs to the name, which is then unknown.
    struct Case
    {
        QString text;
        QString result;
    } cases[] = {
        {QStringLiteral("Tel. ") + Platzhalter("Telefon") + QStringLiteral("!"),
         QStringLiteral("Tel. 030 1234-42!")},
        {Platzhalter("Vorname") + QStringLiteral(" ") + Platzhalter("Nachname"),
         QStringLiteral("Anna Schmidt")},
        {QStringLiteral("a") + Platzhalter("Unbekannt") + QStringLiteral("b"), QStringLiteral("ab")},
        {QStringLiteral("x ") + Raquo + QStringLiteral("Vorname"),
         QStringLiteral("x ") + Raquo + QStringLiteral("Vorname")},
        {Platzhalter("Vorname") + Raquo + QStringLiteral("Nachname"),
         QStringLiteral("Anna") + Raquo + QStringLiteral("Nachname")},
        {Raquo + Raquo + QStringLiteral("Vorname") + Laquo, QString()},
        {Laquo + QStringLiteral("Vorname") + Laquo, Laquo + QStringLiteral("Vorname") + Laquo},
        {Platzhalter(""), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(ErsetzePlatzhalter(c.text, anna), c.result);
    }
    // Company items need no person.
    EXPECT_EQ(ErsetzePlatzhalter(Platzhalter("Firma: E-Mail"), nullptr), QStringLiteral("info@zovan.de"));
    EXPECT_EQ(ErsetzePlatzhalter(Platzhalter("Vorname"), nullptr), QString());
}

TEST_F(Daten, ShownTextFollowsPreviewAndOutput)
{
    // On screen without preview the placeholder itself is shown; with a company, preview or output
    // puts the value in its place. An empty result shows the mark on screen and nothing in output.
    const QString text = Platzhalter("Vorname");
    EXPECT_EQ(GetDatenText(QString()), QStringLiteral("<<?DaQuelle?>>"));
    OutputMode = true;
    EXPECT_EQ(GetDatenText(QString()), QString());
    EXPECT_EQ(GetDatenText(text), text);
    // OutputMode is global, so it goes back before the screen checks that follow.
    OutputMode = false;

    MakeCompany();
    EXPECT_EQ(GetDatenText(text), text);
    DatenquellenVorschau = true;
    EXPECT_EQ(GetDatenText(text), QStringLiteral("Anna"));
    EXPECT_EQ(GetDatenText(Platzhalter("Titel")), QStringLiteral("<<?DaQuelle?>>"));
    DatenquellenVorschau = false;
    OutputMode = true;
    EXPECT_EQ(GetDatenText(text), QStringLiteral("Anna"));
    EXPECT_EQ(GetDatenText(Platzhalter("Titel")), QString());
}

TEST_F(Daten, PlaceholderRangesForTheRichEdit)
{
    // A range is start and length, both marks counted: in "a»Vorname«b" it starts at 1 and is 7 +
    // 2 = 9 long. An opening mark runs to the next closing one, even across a further ». In the
    // third case the range from 5 thus has "»Titel " with 7 and "»Fax«" with 5, together 12.
    struct Case
    {
        QString text;
        std::vector<TPlatzhalterBereich> ranges;
    } cases[] = {
        {QStringLiteral("a") + Platzhalter("Vorname") + QStringLiteral("b"), {{1, 9}}},
        // The CR LF before the second placeholder counts as one character.
        {Platzhalter("Fax") + QStringLiteral("\r\n") + Platzhalter("Titel"), {{0, 5}, {6, 7}}},
        {Platzhalter("Fax") + Raquo + QStringLiteral("Titel ") + Platzhalter("Fax"), {{0, 5}, {5, 12}}},
        {Platzhalter("Fax") + QStringLiteral(" ") + Raquo + QStringLiteral("Titel"), {{0, 5}}},
        {Laquo + QStringLiteral("Fax"), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(DatenPlatzhalterBereiche(c.text), c.ranges);
    }
}

TEST_F(Daten, InsertionMenusListTheirItems)
{
    const TDatenMenuEintraege firma = FirmaMenuEintraege();
    const TDatenMenuEintraege person = PersonMenuEintraege();
    const TDatenMenuEintraege privat = PrivatMenuEintraege();
    // The numbers run on through the three menus without a gap: 1 to 18, 19 to 33 and 34 to 43,
    // which makes 18 + 15 + 10 = 43 items.
    ASSERT_EQ(firma.size(), 18u);
    ASSERT_EQ(person.size(), 15u);
    ASSERT_EQ(privat.size(), 10u);
    EXPECT_EQ(firma.front(), (TDatenMenuEintrag{QStringLiteral("Firma: Name"), 1}));
    EXPECT_EQ(firma.back(), (TDatenMenuEintrag{QStringLiteral("Firma: XING-Seite"), 18}));
    EXPECT_EQ(person.front(), (TDatenMenuEintrag{QStringLiteral("Nachname"), 19}));
    EXPECT_EQ(person.back(), (TDatenMenuEintrag{QStringLiteral("ICQ-Nummer"), 33}));
    EXPECT_EQ(privat.front(), (TDatenMenuEintrag{QStringLiteral("Privat: Strasse"), 34}));
    EXPECT_EQ(privat.back(), (TDatenMenuEintrag{QStringLiteral("Privat: E-Mail"), 43}));
}

TEST_F(Daten, FileRoundTrips)
{
    MakeCompany();
    // The ICQ number and the private land are fields that a version 1 file lacks, so the round
    // trip covers newer fields too.
    Person(1)->piICQ = QStringLiteral("12345");
    Person(1)->piPrivLand = QStringLiteral("Österreich");
    AktFirma->fiGoogle = QStringLiteral("g+");
    const QString file = Path("firma.bzt");
    SaveDatenquelle(file);
    // Memory is emptied first, so what is checked below can only come from the file.
    EndDaten();

    ASSERT_EQ(LoadDatenquelle(file), 0);
    EXPECT_EQ(DatenquelleVersion, 2);
    ASSERT_NE(AktFirma, nullptr);
    // A load selects no person, even though Schmidt was current when the file was saved.
    EXPECT_EQ(AktPerson, nullptr);
    EXPECT_EQ(AktFirma->fiName, QStringLiteral("Zovan GmbH"));
    EXPECT_EQ(AktFirma->fiStrasse, QStringLiteral("Hauptstraße 1"));
    EXPECT_EQ(AktFirma->fiGoogle, QStringLiteral("g+"));
    EXPECT_EQ(AktFirma->fiXing, QStringLiteral("xing/zovan"));
    ASSERT_EQ(AktFirma->fiPersonen.Count(), 2);
    EXPECT_EQ(Person(0)->piTitel, QStringLiteral("Dr."));
    EXPECT_EQ(Person(1)->piMail, QStringLiteral("a.schmidt"));
    EXPECT_EQ(Person(1)->piICQ, QStringLiteral("12345"));
    EXPECT_EQ(Person(1)->piPrivLand, QStringLiteral("Österreich"));
    EXPECT_EQ(Person(1)->piPrivHandy, QStringLiteral("0170 1"));
    EXPECT_EQ(Person(1)->piPrivOrt, QStringLiteral("Potsdam"));
}

TEST_F(Daten, VersionOneFileReadsAndIsWrittenAsVersionTwo)
{
    // Version 1: 14 company Strings ("A", 12 empty, "W"), one person of 15 Strings: "N", "V",
    // four empty, "7", empty, "M", then the private "S", "P", "O", empty, empty, "Q".
    const char *versionOne =
        "06 07 40 40 42 5A 54 40 40 02 01"
        "06 01 41 06 00 06 00 06 00 06 00 06 00 06 00 06 00 06 00 06 00 06 00 06 00 06 00"
        "06 01 57"
        "02 01"
        "06 01 4E 06 01 56 06 00 06 00 06 00 06 00 06 01 37 06 00 06 01 4D"
        "06 01 53 06 01 50 06 01 4F 06 00 06 00 06 01 51";
    // Version 2: the 17 company Strings, then 21 person Strings with mobile, XING, Twitter,
    // ICQ, private land and private mobile empty.
    // clang-format off
    const char *versionTwo = "06 07 40 40 42 5A 54 40 40 02 02"
                             "06 01 41 " E E E E E E E E E E E E "06 01 57 " E E E
                             "02 01"
                             "06 01 4E 06 01 56 " E E E E "06 01 37 " E "06 01 4D " E E E E
                             "06 01 53 " E "06 01 50 06 01 4F " E E E "06 01 51";
    // clang-format on
    const QString file = Path("alt.bzt");
    // The old layout goes in through the load and, under the same file name, out again through the
    // save. The company Strings fill the first 14 fields; the person's 15 go to their fields by
    // meaning, not by position, so the private "P" lands in piPrivPLZ and piPrivLand stays empty.
    WriteAll(file, Hex(versionOne));
    ASSERT_EQ(LoadDatenquelle(file), 0);
    EXPECT_EQ(DatenquelleVersion, 1);
    EXPECT_EQ(AktFirma->fiName, QStringLiteral("A"));
    EXPECT_EQ(AktFirma->fiInternetAdr, QStringLiteral("W"));
    ASSERT_EQ(AktFirma->fiPersonen.Count(), 1);
    const TPersonInfo &p = *Person(0);
    EXPECT_EQ(p.piDurchwahl, QStringLiteral("7"));
    EXPECT_EQ(p.piMail, QStringLiteral("M"));
    EXPECT_TRUE(p.piHandy.isEmpty());
    EXPECT_EQ(p.piPrivStrasse, QStringLiteral("S"));
    EXPECT_TRUE(p.piPrivLand.isEmpty());
    EXPECT_EQ(p.piPrivPLZ, QStringLiteral("P"));
    EXPECT_EQ(p.piPrivOrt, QStringLiteral("O"));
    EXPECT_EQ(p.piPrivMail, QStringLiteral("Q"));

    SaveDatenquelle(file);
    EXPECT_EQ(ReadAll(file).toHex(' ').toStdString(), Hex(versionTwo).toHex(' ').toStdString());
}

TEST_F(Daten, FailedLoadsKeepCompanyAndPerson)
{
    // The addresses are kept, not the values: after a failed load the very same objects must still
    // be there, so a load may put its result into AktFirma only when it has succeeded.
    MakeCompany();
    TFirmenInfo *firma = AktFirma.get();
    TPersonInfo *person = AktPerson;
    // Code 2 means that the file is no data source, 3 a version above 2, 4 a file that breaks off
    // or holds an impossible count; 1, checked after the loop, means a missing file. Both count
    // cases carry the 14 company Strings of version 1 first, so that reading gets as far as the
    // count.
    struct Case
    {
        const char *what;
        const char *bytes;
        int32_t code;
    } cases[] = {
        {"other magic", "06 07 40 40 51 50 58 40 40 02 02", 2},
        {"no string first", "02 02", 2},
        {"empty file", "", 2},
        {"version 3", "06 07 40 40 42 5A 54 40 40 02 03", 3},
        {"version missing", "06 07 40 40 42 5A 54 40 40", 4},
        {"ends inside the company", "06 07 40 40 42 5A 54 40 40 02 02 06 01 41", 4},
        {"person count beyond the file",
         "06 07 40 40 42 5A 54 40 40 02 01 06 00 06 00 06 00 06 00 06 00 06 00 06 00 06 00 06 00 06 00 06 00 "
         "06 00"
         "06 00 06 00 04 FF FF FF 7F",
         4},
        {"negative person count",
         "06 07 40 40 42 5A 54 40 40 02 01 06 00 06 00 06 00 06 00 06 00 06 00 06 00 06 00 06 00 06 00 06 00 "
         "06 00"
         "06 00 06 00 02 FF",
         4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = Path("kaputt.bzt");
        WriteAll(file, Hex(c.bytes));
        EXPECT_EQ(LoadDatenquelle(file), c.code);
        EXPECT_EQ(AktFirma.get(), firma);
        EXPECT_EQ(AktPerson, person);
    }
    EXPECT_EQ(LoadDatenquelle(Path("fehlt.bzt")), 1);
    EXPECT_NE(LoadDatenquelle(Dir.path()), 0);
    EXPECT_EQ(AktPerson, person);

    WriteAll(Path("v3.bzt"), Hex("06 07 40 40 42 5A 54 40 40 02 03"));
    ASSERT_EQ(LoadDatenquelle(Path("v3.bzt")), 3);
    EXPECT_EQ(
        GetDatenquelleFehlerText(3, Path("v3.bzt")),
        QStringLiteral("Datei hat eine Versions-Nummer von 3,\rdieses Programm kann aber nur Datei bis zur "
                       "Version 2 verarbeiten."));
    EXPECT_EQ(GetDatenquelleFehlerText(1, QStringLiteral("x.bzt")),
              QStringLiteral("Die Datei \"x.bzt\"\rkonnte nicht gefunden werden."));
    EXPECT_EQ(GetDatenquelleFehlerText(2, QString()), QStringLiteral("Datei ist keine Datenquellen-Datei"));
    EXPECT_EQ(GetDatenquelleFehlerText(4, QString()),
              QStringLiteral("Lesefehler!\rEs könnte sein, dass die Datei beschädigt ist."));
}

TEST_F(Daten, SavingNeedsACompanyAndReplacesTheFileWhole)
{
    const QString file = Path("firma.bzt");
    // Without a company the save throws before any file appears.
    EXPECT_THROW(SaveDatenquelle(file), EWriteError);
    EXPECT_FALSE(QFile::exists(file));

    MakeCompany();
    SaveDatenquelle(file);
    const QByteArray before = ReadAll(file);
    EXPECT_THROW(SaveDatenquelle(Path("fehlt/firma.bzt")), EStreamError);
    // An empty String takes 5 bytes, "Z" takes 3.
    AktFirma->fiZusatz = QStringLiteral("Z");
    SaveDatenquelle(file);
    // The added text was empty before, so the file shrinks by 5 - 3 = 2 bytes; bytes left over
    // from the longer file would show up here.
    EXPECT_EQ(ReadAll(file).size(), before.size() - 2);
    // No helper file may stay behind after a save.
    EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files).size(), 1);
}

TEST_F(Daten, LayoutLoadsOnlyARegularFile)
{
    MakeCompany();
    const QString file = Path("firma.bzt");
    SaveDatenquelle(file);
    // A known name is planted, so the loop can tell that a refused load leaves the old one.
    DatenquelleDatei = QStringLiteral("vorher.bzt");
    TPersonInfo *person = AktPerson;

    for (const QString &name : {QString(), Dir.path(), Path("fehlt.bzt")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_FALSE(LoadLayoutDatenquelle(name));
        EXPECT_EQ(DatenquelleDatei, QStringLiteral("vorher.bzt"));
        EXPECT_EQ(AktPerson, person);
    }
    EXPECT_TRUE(LoadLayoutDatenquelle(file));
    EXPECT_EQ(DatenquelleDatei, file);
    EXPECT_EQ(AktFirma->fiPersonen.Count(), 2);
}

TEST_F(Daten, FreeingAndDeletingClearTheCurrentPerson)
{
    TPersonInfo *anna = MakeCompany();
    // Person(0) is becker, not the current person, so AktPerson must survive this; deleting Anna
    // then clears it.
    DeletePerson(AktFirma.get(), Person(0));
    EXPECT_EQ(AktPerson, anna);
    DeletePerson(AktFirma.get(), anna);
    EXPECT_EQ(AktPerson, nullptr);
    EXPECT_EQ(AktFirma->fiPersonen.Count(), 0);
    DeletePerson(AktFirma.get(), nullptr);

    MakeCompany();
    std::unique_ptr<TFirmenInfo> none;
    // Even an empty pointer clears AktPerson, whatever company that person belonged to; AktFirma
    // is a separate pointer and stays.
    FreeFirmenInfo(none);
    EXPECT_EQ(AktPerson, nullptr);
    EXPECT_NE(AktFirma, nullptr);
    DatenquelleDatei = QStringLiteral("a.bzt");
    EndDaten();
    EXPECT_EQ(AktFirma, nullptr);
    EXPECT_TRUE(DatenquelleDatei.isEmpty());
}

} // namespace
