/*
 * Tests the catalogue of business card sheets: its file, the lists of makers and sheets read from
 * it, and the geometry and painting of one sheet. The lists and the changed flag are global, so
 * the fixture starts and ends them around each test and gives each test its own directory for the
 * file. Catalogue files are written as hex text and compared byte for byte or through the lists
 * they produce. The geometry tests work in tenths of a millimetre, and most painting tests scale
 * by 0.1, which makes one pixel a millimetre.
 */
#include "CZN_VisiBlattInfos.h"

#include "Exceptions.h"
#include "MyGDIPOBJ.h"
#include "Stream.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace {

// GDI+ has to run before the first TGPGraphics is made and until the last one is gone, so it is
// started and stopped once around all tests and not by the fixture.
class GdiplusEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { StartGdiplus(); }
    void TearDown() override { StopGdiplus(); }
};
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new GdiplusEnvironment);

// Spaces are dropped before decoding, so adjacent literals may meet with or without a space
// between them.
QByteArray Hex(const char *text)
{
    return QByteArray::fromHex(QByteArray(text).replace(' ', ""));
}

// An unreadable or absent file comes back as empty bytes, which then shows up as a difference in
// the comparison and not as a failure of its own.
QByteArray ReadAll(const QString &fileName)
{
    QFile f(fileName);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Replaces the content of an existing file. A failed ASSERT in here leaves only this helper; the
// calling test goes on with whatever the file held before.
void WriteAll(const QString &fileName, const QByteArray &bytes)
{
    QFile f(fileName);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// Extended floats: tag 05, 8 mantissa bytes with the explicit leading one, then sign and exponent.
#define F550 "05 00 00 00 00 00 00 80 89 08 40"
// Worked through: the exponent 0x4008 less the bias 0x3FFF is 9, and the mantissa 0xD480 followed
// by zeros means 54400 / 32768 = 1.66015625; times 512 that is 850.
#define F850 "05 00 00 00 00 00 00 80 D4 08 40"
#define F60 "05 00 00 00 00 00 00 00 F0 04 40"
#define F150 "05 00 00 00 00 00 00 00 96 06 40"
#define F100 "05 00 00 00 00 00 00 00 C8 05 40"
#define F25 "05 00 00 00 00 00 00 00 C8 03 40"
// The mantissa of 850 with the exponent one higher, hence twice the value.
#define F1700 "05 00 00 00 00 00 00 80 D4 09 40"
#define F200 "05 00 00 00 00 00 00 00 C8 06 40"
// Zero has no leading one: all bytes after the tag are 0.
#define F0 "05 00 00 00 00 00 00 00 00 00 00"
#define F540 "05 00 00 00 00 00 00 00 87 08 40"
#define F856 "05 00 00 00 00 00 00 00 D6 08 40"
#define F75 "05 00 00 00 00 00 00 00 96 05 40"
#define F144 "05 00 00 00 00 00 00 00 90 06 40"
#define F30 "05 00 00 00 00 00 00 00 F0 03 40"
#define F1712 "05 00 00 00 00 00 00 00 D6 09 40"
#define F194 "05 00 00 00 00 00 00 00 C2 06 40"

// Sheet number, maker 1, name, DIN A4 (2), height 2970, width 2100.
#define SHEET_HEAD(nr, name) "02 " nr " 02 01 " name " 02 02 03 9A 0B 03 34 08 "

// What a first start writes: magic, version 2, the maker block and the four built-in sheets.
// clang-format off
const char *const FirstStartFile =
    "06 07 40 40 51 50 58 40 40"                         // "@@QPX@@"
    "02 02"                                              // version 2
    "02 02 02 01 02 01 06 09 40 53 74 61 6E 64 61 72 64" // next maker 2, one maker: 1 "@Standard"
    "02 05 02 04"                                        // next sheet 5, four sheets
    SHEET_HEAD("01", "06 08 53 74 61 6E 64 61 72 64")    // "Standard"
    "08 " F550 F850 F60 F150 "02 02 " F100 "02 05 " F25
    SHEET_HEAD("02", "06 0E 53 74 61 6E 64 61 72 64 2D 4B 6C 61 70 70") // "Standard-Klapp"
    "09 " F550 F1700 F60 F200 "02 01 " F0 "02 05 " F25
    SHEET_HEAD("03", "06 07 49 53 4F 37 38 31 30")       // "ISO7810"
    "08 " F540 F856 F75 F144 "02 02 " F100 "02 05 " F30
    SHEET_HEAD("04", "06 0D 49 53 4F 37 38 31 30 2D 4B 6C 61 70 70") // "ISO7810-Klapp"
    "09 " F540 F1712 F75 F194 "02 01 " F0 "02 05 " F30;
// clang-format on

class VisiBlattInfos : public ::testing::Test
{
protected:
    // A fatal failure in here keeps the test body from running, while TearDown is still called.
    void SetUp() override
    {
        ASSERT_TRUE(Dir.isValid());
        StartVisiBlattInfos();
        // A plain global that outlives the lists, so a change made by one test would otherwise be
        // seen by the next.
        VisiLayoutsGeaendert = false;
    }
    void TearDown() override { EndVisiBlattInfos(); }

    // Plays a second start of the program: the lists are built afresh while the files in Dir stay,
    // so the next load meets what the last run wrote.
    static void Restart()
    {
        EndVisiBlattInfos();
        StartVisiBlattInfos();
    }
    QString Path(const char *name) const { return QDir(Dir.path()).filePath(QString::fromUtf8(name)); }
    // The current file name; the version 1 catalogue goes by the same name ending in .qpx.
    QString CatalogueFile() const { return Path("Visitenkarten-Layout.qpx4"); }

    // Googletest builds a new fixture for each test, so each begins with an empty directory, which
    // is removed along with its files when the fixture goes.
    QTemporaryDir Dir;
};

TEST_F(VisiBlattInfos, FirstStartWritesTheBuiltInCatalogue)
{
    ASSERT_EQ(LoadVisiLayouts(CatalogueFile()), 0);
    // After the paper size a sheet record holds the fold flag (08 no, 09 yes), card height, card
    // width, top margin, left margin, columns, gap between columns, rows and gap between rows.
    // Comparing as hex text makes a failure show the differing bytes.
    EXPECT_EQ(ReadAll(CatalogueFile()).toHex(' ').toStdString(),
              Hex(FirstStartFile).toHex(' ').toStdString());

    // Maker names are matched without regard to case: the list holds "@Standard".
    THerstellerInfo *standard = HerstellerListe().FindHersteller(QStringLiteral("@STANDARD"));
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(standard->hiIntNummer, 1);
    // Four sheets stand in the file; the fifth is the default sheet, which has index 0 in the pool
    // and is not written.
    ASSERT_EQ(KartenPool().Count(), 5);
    EXPECT_EQ(KartenPool().Items(0), DefaultBlatt());
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(KartenPool().Items(i)->IntNummer(), i);
        EXPECT_EQ(KartenPool().Items(i)->Hersteller(), standard);
    }
}

// An empty name used to trip over the older file name's chopped character.
TEST_F(VisiBlattInfos, EmptyNameRaisesAWriteErrorInsteadOfAborting)
{
    EXPECT_THROW(LoadVisiLayouts(QString()), Exception);
    // The throw comes after the four built-in sheets have joined the default sheet, and they stay
    // in the pool.
    EXPECT_EQ(KartenPool().Count(), 5);
}

TEST_F(VisiBlattInfos, ReloadRenumbersFromTheStoredNextNumber)
{
    ASSERT_EQ(LoadVisiLayouts(CatalogueFile()), 0);
    Restart();
    ASSERT_EQ(LoadVisiLayouts(CatalogueFile()), 0);

    EXPECT_EQ(VisiLayoutsVersion, 2);
    // This is the number the next new maker would get, not the highest in use: the one maker of
    // the file has number 1.
    EXPECT_EQ(HerstellerListe().MaxHerstNr(), 2);
    EXPECT_EQ(HerstellerListe().GetHersteller(1)->hiName, QStringLiteral("@Standard"));
    ASSERT_EQ(KartenPool().Count(), 5);
    // Sheets do not keep their stored numbers 1 to 4. They are numbered on from the stored next
    // number 5, so they become 5 to 8 and the next free number is 9. Layouts that refer to a sheet
    // by its old number therefore depend on the name.
    EXPECT_EQ(KartenPool().MaxVisiNr(), 9);
    const char16_t *names[] = {u"Standard", u"Standard-Klapp", u"ISO7810", u"ISO7810-Klapp"};
    for (int i = 0; i < 4; ++i) {
        const TVisiBlatt *blatt = KartenPool().Items(i + 1);
        EXPECT_EQ(blatt->IntNummer(), 5 + i);
        EXPECT_EQ(blatt->Bezeichnung(), QString::fromUtf16(names[i]));
        EXPECT_EQ(blatt->Hersteller()->hiIntNummer, 1);
    }
    const TVisiBlatt *iso = KartenPool().Items(3);
    EXPECT_EQ(iso->BlattFormat(), ssDIN_A4);
    EXPECT_FLOAT_EQ(iso->VKBreite(), 856);
    EXPECT_FLOAT_EQ(iso->VKHoehe(), 540);
    EXPECT_FLOAT_EQ(iso->RandLinks(), 144);
    EXPECT_FLOAT_EQ(iso->RandOben(), 75);
    EXPECT_FLOAT_EQ(iso->VertAbst(), 30);
    EXPECT_TRUE(KartenPool().Items(4)->Klappkarte());

    // Sheet 7 is now "ISO7810": asked for by number 7 with another name, the name wins.
    EXPECT_EQ(KartenPool().GetVisiBlatt(7, QStringLiteral("Standard")), KartenPool().Items(1));
    // Number and name point at the same sheet here; the name may differ in case.
    EXPECT_EQ(KartenPool().GetVisiBlatt(7, QStringLiteral("iso7810")), iso);
    // A name found nowhere gives the default sheet, although a sheet with number 7 exists.
    EXPECT_EQ(KartenPool().GetVisiBlatt(7, QStringLiteral("Unbekannt")), DefaultBlatt());
    EXPECT_EQ(KartenPool().GetVisiBlatt(0, QString()), DefaultBlatt());
}

TEST_F(VisiBlattInfos, OlderVersionOneCatalogueIsTakenOverWithTheBuiltInSheets)
{
    // Magic, version 1, next maker 2, maker 1 "Avery", next sheet 2, one sheet record of
    // version 1: number 1, maker 1, "Eins", height 2970, width 2100, card 550 by 850, top 60,
    // left 150, 2 columns, gap 100, 5 rows, gap 25 - all integers.
    const QByteArray older = Hex("06 07 40 40 51 50 58 40 40 02 01"
                                 "02 02 02 01 02 01 06 05 41 76 65 72 79"
                                 "02 02 02 01"
                                 "02 01 02 01 06 04 45 69 6E 73 03 9A 0B 03 34 08"
                                 "03 26 02 03 52 03 02 3C 02 96 02 02 02 64 02 05 02 19");
    WriteAll(Path("Visitenkarten-Layout.qpx"), older);

    // The name asked for does not exist, so the older file beside it is read, the built-in sheets
    // are added and the result is saved under the new name.
    ASSERT_EQ(LoadVisiLayouts(CatalogueFile()), 0);
    // The version of the file that was read, not that of the file written afterwards.
    EXPECT_EQ(VisiLayoutsVersion, 1);
    // The default sheet, "Eins" and the four built-in ones.
    ASSERT_EQ(KartenPool().Count(), 6);
    const TVisiBlatt *eins = KartenPool().Items(1);
    // The stored next sheet number was 2, so "Eins" changes from 1 to 2 and the built-in sheets
    // follow as 3 to 6.
    EXPECT_EQ(eins->IntNummer(), 2);
    EXPECT_EQ(eins->Hersteller()->hiName, QStringLiteral("Avery"));
    // Records of version 1 carry neither a paper format nor a fold flag, so the sheet keeps its
    // free size and counts as not folded.
    EXPECT_EQ(eins->BlattFormat(), ssUnknown);
    EXPECT_FALSE(eins->Klappkarte());
    EXPECT_FLOAT_EQ(eins->VKBreite(), 850.0f);
    EXPECT_FLOAT_EQ(eins->VKHoehe(), 550.0f);
    EXPECT_FLOAT_EQ(eins->VertAbst(), 25.0f);
    // What cards and gaps leave of the paper height, the top margin of 60 included: 2970 - 5 * 550
    // - 4 * 25 = 120.
    EXPECT_FLOAT_EQ(eins->RandUnten(), 120.0f);
    // The file knows only maker 1, so "@Standard" is added under the stored next maker number.
    EXPECT_EQ(HerstellerListe().FindHersteller(QStringLiteral("@Standard"))->hiIntNummer, 2);
    EXPECT_EQ(KartenPool().Items(5)->IntNummer(), 6);
    EXPECT_TRUE(QFile::exists(CatalogueFile()));
}

TEST_F(VisiBlattInfos, BadFilesGiveTheirCodeAndKeepWhatWasRead)
{
    struct Case
    {
        const char *what;
        const char *bytes;
        // 2 means not a catalogue, 3 a version that is too new, 4 a read error or a value out of
        // range, 0 success.
        int32_t code;
        // Sheets expected in the pool afterwards; 1 is the default sheet alone, which no failed
        // load may remove.
        int32_t sheets = 1;
    } cases[] = {
        {"no magic", "06 07 40 40 42 5A 54 40 40 02 02", 2},
        {"not even a string", "02 05", 2},
        {"version 3", "06 07 40 40 51 50 58 40 40 02 03", 3},
        {"ends in the maker block", "06 07 40 40 51 50 58 40 40 02 02 02 02 02 01 02 01", 4},
        {"negative maker count", "06 07 40 40 51 50 58 40 40 02 02 02 02 02 FF", 4},
        {"maker count beyond the file", "06 07 40 40 51 50 58 40 40 02 02 02 02 04 FF FF FF 7F", 4},
        {"next maker number at the top", "06 07 40 40 51 50 58 40 40 02 02 04 FF FF FF 7F 02 00", 4},
        {"maker number 0", "06 07 40 40 51 50 58 40 40 02 02 02 02 02 01 02 00 06 01 58", 4},
        {"next sheet number at the top", "06 07 40 40 51 50 58 40 40 02 02 02 01 02 00 04 FF FF FF 7F 02 00",
         4},
        {"paper format 18",
         "06 07 40 40 51 50 58 40 40 02 02 02 01 02 00 02 02 02 01"
         "02 01 02 00 06 01 58 02 12 02 00 02 00 08" F0 F0 F0 F0 "02 01" F0 "02 01" F0,
         4},
        {"a sound record",
         "06 07 40 40 51 50 58 40 40 02 02 02 01 02 00 02 02 02 01"
         "02 01 02 00 06 01 58 02 02 02 00 02 00 08" F0 F0 F0 F0 "02 01" F0 "02 01" F0,
         0, 2},
        {"negative columns",
         "06 07 40 40 51 50 58 40 40 02 02 02 01 02 00 02 02 02 01"
         "02 01 02 00 06 01 58 02 02 02 00 02 00 08" F0 F0 F0 F0 "02 FF" F0 "02 01" F0,
         4},
    };
    // The case "a sound record" differs from "paper format 18" only in the format byte, 02 for 12,
    // and from "negative columns" only in the column count, 01 for FF. That it loads shows that
    // the two others fail for just that byte and not for a slip in the rest of the record.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the makers and sheets of the case before would still be in the lists and
        // spoil the count.
        Restart();
        WriteAll(CatalogueFile(), Hex(c.bytes));
        EXPECT_EQ(LoadVisiLayouts(CatalogueFile()), c.code);
        EXPECT_EQ(KartenPool().Count(), c.sheets);
        EXPECT_EQ(DefaultBlatt()->IntNummer(), 0);
    }

    // A maker read before the damage stays.
    Restart();
    // Next maker 3 and two makers: number 1 "X" is accepted, then number 0 for "Y" is refused,
    // which ends the load with code 4.
    WriteAll(CatalogueFile(),
             Hex("06 07 40 40 51 50 58 40 40 02 02 02 03 02 02 02 01 06 01 58 02 00 06 01 59"));
    EXPECT_EQ(LoadVisiLayouts(CatalogueFile()), 4);
    EXPECT_EQ(HerstellerListe().GetHersteller(1)->hiName, QStringLiteral("X"));
}

// A catalogue file read anew (as after a restore) replaces the lists; the sheet a layout holds
// moves to the file's sheet a layout finds, or is added when the file lacks it. The former sheet
// stays readable, since undo steps may still point at it.
TEST_F(VisiBlattInfos, ReloadTakesTheFileAndCarriesTheSheetInUse)
{
    ASSERT_EQ(LoadVisiLayouts(CatalogueFile()), 0);
    // Taken before "Eigen" joins the pool, so these bytes describe a catalogue without it.
    const QByteArray file = ReadAll(CatalogueFile());
    // A copy takes over the measurements but not the name, so the name has to be set.
    auto eigen = std::make_unique<TVisiBlatt>(DefaultBlatt());
    eigen->SetBezeichnung(QStringLiteral("Eigen"));
    eigen->SetHersteller(HerstellerListe().AddHersteller(QStringLiteral("Avery")));
    // Differs from the default sheet, so that the comparison of the columns below can tell whether
    // the right sheet was carried over.
    eigen->SetSpalten(3);
    // The pool owns the sheet from here on; the pointer is kept only to name it in the cases.
    TVisiBlatt *const own = KartenPool().AddVisiBlatt(std::move(eigen));
    const struct
    {
        const char *What;
        // All three pointers are taken before the first reload. The second and third case thus
        // hand over sheets whose lists have already been replaced, which works only because former
        // sheets are kept alive.
        TVisiBlatt *InUse;
        const char16_t *Found;
        const char16_t *Maker;
    } cases[] = {{"the default sheet", DefaultBlatt(), u"", u"Eigene"},
                 {"a sheet of the file", KartenPool().Items(3), u"ISO7810", u"@Standard"},
                 {"a sheet the file lacks", own, u"Eigen", u"Avery"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        // The reload in the last case writes the added sheet into the file, so each case puts the
        // original bytes back first.
        WriteAll(CatalogueFile(), file);
        // Passed by reference and redirected by the reload; c.InUse keeps the former sheet for the
        // comparisons.
        TVisiBlatt *inUse = c.InUse;
        ASSERT_EQ(ReloadVisiLayouts(CatalogueFile(), inUse), 0);
        EXPECT_NE(inUse, c.InUse);
        EXPECT_EQ(inUse->Bezeichnung(), QString::fromUtf16(c.Found));
        // Compares pointers: the sheet must refer to the maker in the new list, not to one of the
        // same name from the former list. "Avery" is missing from the file and has to be added
        // with its sheet.
        EXPECT_EQ(inUse->Hersteller(), HerstellerListe().FindHersteller(QString::fromUtf16(c.Maker)));
        EXPECT_EQ(inUse->Spalten(), c.InUse->Spalten());
        // The sheet in use must belong to the new pool, either as its default sheet or as one of
        // the entries from index 1 on.
        bool listed = inUse == DefaultBlatt();
        for (int32_t i = 1; i < KartenPool().Count(); ++i)
            listed = listed || KartenPool().Items(i) == inUse;
        EXPECT_TRUE(listed);
        // Clear even after a sheet was added, since the reload has saved the file itself.
        EXPECT_FALSE(VisiLayoutsGeaendert);
        // Only the added sheet changes the file.
        EXPECT_EQ(ReadAll(CatalogueFile()).contains("Eigen"), c.InUse == own);
    }
}

// A damaged file read anew leaves the lists, the sheet in use and the file as they were.
TEST_F(VisiBlattInfos, ReloadOfABadFileKeepsTheFormerLists)
{
    ASSERT_EQ(LoadVisiLayouts(CatalogueFile()), 0);
    TVisiBlatt *const iso = KartenPool().Items(3);
    const struct
    {
        const char *What;
        const char *Bytes;
        int32_t Code;
    } cases[] = {{"no magic", "06 07 40 40 42 5A 54 40 40 02 02", 2},
                 {"version 3", "06 07 40 40 51 50 58 40 40 02 03", 3},
                 {"ends in the maker block", "06 07 40 40 51 50 58 40 40 02 02 02 02 02 01 02 01", 4}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.What);
        WriteAll(CatalogueFile(), Hex(c.Bytes));
        // Set anew for each case, because the reload may change the variable it is given.
        TVisiBlatt *inUse = iso;
        EXPECT_EQ(ReloadVisiLayouts(CatalogueFile(), inUse), c.Code);
        EXPECT_EQ(inUse, iso);
        EXPECT_EQ(KartenPool().Count(), 5);
        // The very same object, not an equal one read again: the former lists were not replaced
        // and rebuilt.
        EXPECT_EQ(KartenPool().Items(3), iso);
        EXPECT_EQ(HerstellerListe().MaxHerstNr(), 2);
        // A file that cannot be read is not overwritten with the lists in memory.
        EXPECT_EQ(ReadAll(CatalogueFile()), Hex(c.Bytes));
    }
}

TEST_F(VisiBlattInfos, MessagesOfTheLoadCodes)
{
    WriteAll(CatalogueFile(), Hex("06 07 40 40 51 50 58 40 40 02 03"));
    // The text for code 3 quotes a version number, so a file with that version is loaded first.
    // The other codes are asked for without a matching load.
    ASSERT_EQ(LoadVisiLayouts(CatalogueFile()), 3);
    EXPECT_EQ(
        GetVisiLayoutFehlerText(3, CatalogueFile()),
        QStringLiteral("Datei hat eine Versions-Nummer von 3,\rdieses Programm kann aber nur Datei bis zur "
                       "Version 2 verarbeiten."));
    EXPECT_EQ(GetVisiLayoutFehlerText(1, QStringLiteral("a.qpx4")),
              QStringLiteral("Die Datei \"a.qpx4\"\rkonnte nicht gefunden werden."));
    EXPECT_EQ(GetVisiLayoutFehlerText(2, QString()),
              QStringLiteral("Datei ist keine Visikarten-Layout-Datei"));
    EXPECT_EQ(GetVisiLayoutFehlerText(4, QString()),
              QStringLiteral("Lesefehler!\rEs könnte sein, dass die Datei beschädigt ist."));
    EXPECT_TRUE(GetVisiLayoutFehlerText(0, QString()).isEmpty());
}

TEST_F(VisiBlattInfos, FailedSaveRaisesAndKeepsTheOldFile)
{
    ASSERT_EQ(LoadVisiLayouts(CatalogueFile()), 0);
    const QByteArray before = ReadAll(CatalogueFile());
    // The directory "fehlt" does not exist and is not created by the save.
    EXPECT_THROW(SaveVisiLayouts(Path("fehlt/Visitenkarten-Layout.qpx4")), EStreamError);

    // A save over the file replaces it whole.
    HerstellerListe().AddHersteller(QStringLiteral("Zweckform"));
    SaveVisiLayouts(CatalogueFile());
    const QByteArray after = ReadAll(CatalogueFile());
    // The new maker takes 13 bytes: 2 for its number, 2 for tag and length of the string and 9 for
    // the letters of "Zweckform". The counters before it change but still fit in one byte each.
    EXPECT_EQ(after.size(), before.size() + 13);
    // The catalogue is the only file in the directory, so neither save has left a temporary one
    // behind.
    EXPECT_TRUE(QDir(Dir.path()).entryList(QDir::Files).size() == 1);
}

TEST_F(VisiBlattInfos, LayoutFormFindsOrAddsTheMaker)
{
    AddStdVisiBlaetter();
    struct Case
    {
        const char *what;
        // Number and name as they stand in the layout. The name decides: number 1 belongs to
        // "@Standard", yet with the name "Eigene" the sheet gets the maker "Eigene".
        int32_t nr;
        const char *name;
        const char *expectName;
        bool added;
    } cases[] = {
        {"number and name agree", 1, "@standard", "@Standard", false},
        {"number of another maker", 1, "Eigene", "Eigene", false},
        {"maker 0 is looked up by name", 0, "@Standard", "@Standard", false},
        {"unknown maker", 1, "Sigel", "Sigel", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        VisiLayoutsGeaendert = false;
        const int32_t before = HerstellerListe().Count();
        TVisiBlatt source(KartenPool().Items(3));
        // A maker of its own that is in no list, so any pair of number and name can be written. It
        // has to outlive the write, as the sheet only points to it.
        THerstellerInfo stored{c.nr, QString::fromUtf8(c.name)};
        source.SetHersteller(&stored);
        TMemoryStream stream;
        {
            // The scope ends the writer before the stream is rewound, so nothing it might still
            // hold back is missing when reading starts.
            TWriter writer(stream);
            source._Write(writer, true);
        }
        stream.SetPosition(0);
        TReader reader(stream);
        TVisiBlatt read;
        // The flag must match the one given to _Write, since the layout form stores the maker
        // differently from the catalogue; 2 is the version of the record.
        read._Read(reader, 2, true);
        EXPECT_EQ(read.Hersteller()->hiName, QString::fromUtf8(c.expectName));
        // Set only when a maker was added, because only then do the lists differ from the
        // catalogue file.
        EXPECT_EQ(VisiLayoutsGeaendert, c.added);
        EXPECT_EQ(HerstellerListe().Count(), before + (c.added ? 1 : 0));
        EXPECT_FLOAT_EQ(read.VKBreite(), 856);
        // The read takes exactly what the write produced; one byte more or less would shift all
        // that follows the sheet in a layout.
        EXPECT_EQ(stream.Position(), stream.Size());
    }
    // The unknown maker did not keep the 1 from the layout, which is taken, but got the next free
    // number.
    EXPECT_EQ(HerstellerListe().FindHersteller(QStringLiteral("SIGEL"))->hiIntNummer, 2);
}

TEST_F(VisiBlattInfos, MakersAndSheetsByNameAndMaker)
{
    AddStdVisiBlaetter();
    THerstellerInfo *standard = HerstellerListe().GetHersteller(1);
    // An unknown number falls back to the own maker, while an unknown name gives null, so only
    // callers of FindHersteller have to check.
    EXPECT_EQ(HerstellerListe().GetHersteller(42), EigenerHersteller());
    EXPECT_EQ(HerstellerListe().FindHersteller(QStringLiteral("nobody")), nullptr);

    TStringItems<THerstellerInfo> makers;
    HerstellerListe().FillStrings(makers);
    ASSERT_EQ(makers.size(), 2u);
    EXPECT_EQ(makers[0].Text, QStringLiteral("Eigene"));
    EXPECT_EQ(makers[1].Object, standard);

    TStringItems<TVisiBlatt> sheets;
    KartenPool().FillStrings(sheets, standard);
    ASSERT_EQ(sheets.size(), 4u);
    EXPECT_EQ(sheets[2].Text, QStringLiteral("ISO7810"));
    // The list still holds four entries from the call before and must be emptied first. The
    // default sheet has this maker too but is not offered.
    KartenPool().FillStrings(sheets, EigenerHersteller());
    EXPECT_TRUE(sheets.empty());

    EXPECT_EQ(KartenPool().FindBlatt(QStringLiteral("iso7810-klapp"), standard), KartenPool().Items(4));
    // Name and maker must both fit; otherwise the default sheet is returned, not null.
    EXPECT_EQ(KartenPool().FindBlatt(QStringLiteral("ISO7810"), EigenerHersteller()), DefaultBlatt());
}

TEST_F(VisiBlattInfos, MarginsLastRowAndPageSizeTexts)
{
    const TVisiBlatt defaultBlatt;
    // Like the lower margin this is all that the cards leave across the paper, left margin
    // included.
    EXPECT_FLOAT_EQ(defaultBlatt.RandRechts(), 300);
    EXPECT_FLOAT_EQ(defaultBlatt.RandUnten(), 220);
    EXPECT_EQ(defaultBlatt.Hersteller(), EigenerHersteller());

    struct Case
    {
        // Index into StdVisiBlaetter: 0 "Standard", 1 "Standard-Klapp", 2 "ISO7810", 3
        // "ISO7810-Klapp".
        int row;
        float randRechts, randUnten, lastRowBottom;
    } cases[] = {{0, 300, 120, 2910}, {1, 400, 120, 2910}, {2, 288, 150, 2895}, {3, 388, 150, 2895}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        TVisiBlatt blatt(EigenerHersteller(), StdVisiBlaetter[c.row]);
        // Works out the figures of the last row, which are 0 until then. For row 0 its bottom is
        // 60 + 5 * 550 + 4 * 25 = 2910.
        blatt.GetLastRowInfos();
        EXPECT_FLOAT_EQ(blatt.RandRechts(), c.randRechts);
        EXPECT_FLOAT_EQ(blatt.RandUnten(), c.randUnten);
        EXPECT_FLOAT_EQ(blatt.LastRowBottom(), c.lastRowBottom);
        EXPECT_FLOAT_EQ(blatt.LastRowHeight(), StdVisiBlaetter[c.row].svbVKHoehe);
        // Both margins of each direction and the cards fill the paper.
        EXPECT_FLOAT_EQ(blatt.RandRechts() + blatt.Spalten() * blatt.VKBreite() +
                            (blatt.Spalten() - 1) * blatt.HorzAbst(),
                        2100);
        // The upper margin counts twice, so this holds only for sheets whose rows are centred on
        // the paper: 2 * 75 + 5 * 540 + 4 * 30 = 2970 for "ISO7810".
        EXPECT_FLOAT_EQ(2 * blatt.RandOben() + blatt.Reihen() * blatt.VKHoehe() +
                            (blatt.Reihen() - 1) * blatt.VertAbst(),
                        2970);
    }

    TVisiBlatt blatt;
    EXPECT_EQ(blatt.GetSeitenGroesse(), QStringLiteral("DIN A4 (210 \u00D7 297 mm)"));
    blatt.SetBlattFormat(ssDIN_A3P);
    EXPECT_EQ(blatt.GetSeitenGroesse(), QStringLiteral("DIN A3+ (305 \u00D7 457 mm)"));
    blatt.SetBlattFormat(ssUnknown);
    // A free size is given as height by width and without a name, whereas the named formats put
    // the width first.
    EXPECT_EQ(blatt.GetSeitenGroesse(), QStringLiteral("297 \u00D7 210 mm"));
    blatt.SetBlattBreite(1055);
    // 105.5 mm is shown rounded to whole millimetres, as 106.
    EXPECT_EQ(blatt.GetSeitenGroesse(), QStringLiteral("297 \u00D7 106 mm"));
    // The free size counts only without a format.
    EXPECT_EQ(blatt.AktBlattBreite(), 1055);
    blatt.SetBlattFormat(ssDIN_A5);
    EXPECT_EQ(blatt.AktBlattBreite(), 1480);
    EXPECT_EQ(blatt.AktBlattHoehe(), 2100);
}

TEST_F(VisiBlattInfos, CopyLeavesNumberNameAndLastRowBehind)
{
    TVisiBlatt source(EigenerHersteller(), StdVisiBlaetter[3]);
    source.SetIntNummer(7);
    // Fills the last row of the source, so that the 0 in the copy shows that it was left behind
    // and not just never set.
    source.GetLastRowInfos();
    const TVisiBlatt copy(&source);
    EXPECT_EQ(copy.IntNummer(), 0);
    EXPECT_TRUE(copy.Bezeichnung().isEmpty());
    EXPECT_FLOAT_EQ(copy.LastRowBottom(), 0);
    EXPECT_TRUE(copy.Klappkarte());
    EXPECT_FLOAT_EQ(copy.VKBreite(), 1712);
    EXPECT_FLOAT_EQ(copy.RandRechts(), 388);
    // A null source is allowed and gives the measurements of the default sheet.
    const TVisiBlatt fromNothing(nullptr);
    EXPECT_FLOAT_EQ(fromNothing.RandOben(), 100);
}

// A printer with settable figures in tenths of a millimetre. Untouched it has an A4 sheet that can
// be printed up to every edge.
class FakePrinter : public IPrinterFigures
{
public:
    int32_t Count = 1;
    int32_t Width = 2100;
    int32_t Height = 2970;
    int32_t Left = 0;
    int32_t Bottom = 0;
    int32_t PrinterCount() const override { return Count; }
    QString GetPrinterName() const override { return QStringLiteral("Testdrucker"); }
    int32_t SheetWidth() const override { return Width; }
    int32_t SheetHeight() const override { return Height; }
    int32_t LogOffsetLeft() const override { return Left; }
    int32_t LogOffsetTop() const override { return 0; }
    int32_t LogOffsetRight() const override { return 0; }
    int32_t LogOffsetBottom() const override { return Bottom; }
};

TEST_F(VisiBlattInfos, LastRowIsDroppedOnceItsShareBeyondThePrintableAreaReachesTheLimit)
{
    // "Standard": the last row ends at 2910 and is 550 high. A top margin of 60.5 moves it to
    // 2910.5, which with a bottom offset of 142 (printable to 2828) overhangs by 82.5 = 15 %.
    struct Case
    {
        float randOben;
        int32_t bottom;
        int32_t count;
        bool used;
    } cases[] = {
        {60.5f, 142, 1, false}, {60, 142, 1, true}, {60, 60, 1, true},
        {60, 400, 1, false},    {60, 400, 0, true},
    };
    // With a margin of 60 the overhang is 82 of 550, 14.9 %, so the row is still used. A bottom
    // offset of 60 ends exactly at 2910 and cuts nothing off; one of 400 cuts off 340, about 62 %.
    // With a printer count of 0 there is no limit and the row is kept.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bottom);
        TVisiBlatt blatt(EigenerHersteller(), StdVisiBlaetter[0]);
        blatt.SetRandOben(c.randOben);
        blatt.GetLastRowInfos();
        FakePrinter printer;
        printer.Bottom = c.bottom;
        printer.Count = c.count;
        EXPECT_EQ(LastRowUsable(blatt, false, 15, &printer), c.used);
    }
    // Turned, the paper width and the left offset limit the last row.
    TVisiBlatt blatt(EigenerHersteller(), StdVisiBlaetter[0]);
    blatt.GetLastRowInfos();
    FakePrinter printer;
    printer.Width = 2970;
    printer.Left = 142;
    // Printable are 2970 - 142 = 2828 units, so the row ending at 2910 again loses 82 of 550 and
    // stays below 15 %. With an offset of 300 it loses 240, about 44 %.
    EXPECT_TRUE(LastRowUsable(blatt, true, 15, &printer));
    printer.Left = 300;
    EXPECT_FALSE(LastRowUsable(blatt, true, 15, &printer));
    // Without printer figures there is nothing to measure against, so the row counts as usable.
    EXPECT_TRUE(LastRowUsable(blatt, true, 15, nullptr));
}

TEST_F(VisiBlattInfos, ClipRectsOfAllCardsTileThePaper)
{
    // With an allowance wider than every gap each card takes half of the gaps around it and
    // the margins up to the paper edge, so the clip rectangles cover the paper exactly once.
    for (bool gekippt : {false, true}) {
        for (const TStdVisiBlatt &row : StdVisiBlaetter) {
            SCOPED_TRACE(QString::fromUtf16(row.svbBezeichnung).toStdString() + (gekippt ? " turned" : ""));
            const TVisiBlatt blatt(EigenerHersteller(), row);
            const float w = blatt.AktBlattBreite();
            const float h = blatt.AktBlattHoehe();
            // Turned, the paper swaps width and height, while the sheet's own figures stay as they
            // are.
            const TGPRectF paper = gekippt ? TGPRectF{0, 0, h, w} : TGPRectF{0, 0, w, h};
            double area = 0;
            for (int c = 0; c < blatt.Spalten(); ++c) {
                for (int r = 0; r < blatt.Reihen(); ++r) {
                    // Turned, columns run down the paper and rows from right to left.
                    const float x = c * (blatt.VKBreite() + blatt.HorzAbst()) + blatt.RandLinks();
                    const float y = r * (blatt.VKHoehe() + blatt.VertAbst()) + blatt.RandOben();
                    // The first row of a turned sheet lies at the right: for "Standard" its cards
                    // start at 2970 - 60 - 550 = 2360, and their height becomes the width.
                    const TGPRectF card =
                        gekippt ? TGPRectF{h - y - blatt.VKHoehe(), x, blatt.VKHoehe(), blatt.VKBreite()}
                                : TGPRectF{x, y, blatt.VKBreite(), blatt.VKHoehe()};
                    TGPRectF fill{}, clip{};
                    blatt.GetAllRects(c, r, fill, clip, card, paper, gekippt, 1000);
                    EXPECT_GE(clip.X, 0);
                    EXPECT_GE(clip.Y, 0);
                    EXPECT_LE(clip.X + clip.Width, paper.Width);
                    EXPECT_LE(clip.Y + clip.Height, paper.Height);
                    // Unlike the clip rectangle, the fill is not held back by neighbours or the
                    // paper edge: it grows by the whole allowance on both sides.
                    EXPECT_FLOAT_EQ(fill.Width, card.Width + 2000);
                    area += double(clip.Width) * clip.Height;
                }
            }
            // Within one square unit of 2100 * 2970 = 6237000, so even a strip one unit wide that
            // is missed or covered twice would show.
            EXPECT_NEAR(area, double(w) * h, 1.0);
        }
    }
}

TEST_F(VisiBlattInfos, ClipRectGrowsByHalfTheGapAtMost)
{
    // Towards a neighbour the clip grows by the allowance or half the gap, 50 across and 15 down,
    // whichever is less; towards the paper edge by the allowance, but not past the edge. In the
    // third case 1100 - 50 = 1050, and the right side stops at 2100, which leaves a width of 1050.
    const TVisiBlatt blatt(EigenerHersteller(), StdVisiBlaetter[2]); // gaps 100 and 30
    const TGPRectF paper{0, 0, 2100, 2970};
    struct Case
    {
        int c, r;
        TGPRectF card;
        float zugabe;
        TGPRectF clip;
    } cases[] = {
        // Top-left card: paper edge on the left and top, neighbours right (50) and below (15).
        {0, 0, {144, 75, 856, 540}, 30, {114, 45, 856 + 30 + 30, 540 + 30 + 15}},
        // Middle right card: paper edge right, 15 up and down.
        {1, 2, {1100, 1215, 856, 540}, 30, {1070, 1200, 856 + 60, 540 + 30}},
        // Bottom-right card close to the edge: clamped to the paper.
        {1, 4, {1100, 2355, 856, 540}, 700, {1050, 2340, 1050, 630}},
        // No allowance: the card itself.
        {0, 0, {144, 75, 856, 540}, 0, {144, 75, 856, 540}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.r);
        TGPRectF fill{}, clip{};
        blatt.GetAllRects(c.c, c.r, fill, clip, c.card, paper, false, c.zugabe);
        EXPECT_FLOAT_EQ(clip.X, c.clip.X);
        EXPECT_FLOAT_EQ(clip.Y, c.clip.Y);
        EXPECT_FLOAT_EQ(clip.Width, c.clip.Width);
        EXPECT_FLOAT_EQ(clip.Height, c.clip.Height);
        EXPECT_FLOAT_EQ(fill.X, c.card.X - c.zugabe);
        EXPECT_FLOAT_EQ(fill.Height, c.card.Height + 2 * c.zugabe);
    }
}

// Compares the three colour channels one by one and ignores alpha. The wide default leaves room
// for pixels that a line covers only in part.
bool Near(QRgb pixel, QRgb expected, int tolerance = 40)
{
    return std::abs(qRed(pixel) - qRed(expected)) <= tolerance &&
           std::abs(qGreen(pixel) - qGreen(expected)) <= tolerance &&
           std::abs(qBlue(pixel) - qBlue(expected)) <= tolerance;
}

// Only 15 away from White in the blue channel, so with the default tolerance Near takes the two
// for the same.
constexpr QRgb Paper = 0xFFFFFFF0;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb White = 0xFFFFFFFF;

TEST_F(VisiBlattInfos, OuterCutMarksOfAnIso7810Sheet)
{
    // The A4 sheet at one pixel per millimetre; marks 2 mm thick so they cover whole pixels.
    const TVisiBlatt blatt(EigenerHersteller(), StdVisiBlaetter[2]);
    QImage image(210, 297, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    {
        // The graphics object lives in a block of its own, so drawing has ended before pixels are
        // read.
        TGPGraphics graphics(&image);
        graphics.ScaleTransform(0.1f, 0.1f);
        // Comes first, as it lays the paper colour over the transparent image and would cover
        // marks drawn earlier.
        blatt.PaintSheet(graphics, false);
        for (int c = 0; c < blatt.Spalten(); ++c)
            for (int r = 0; r < blatt.Reihen(); ++r) {
                const TGPRectF card{c * (blatt.VKBreite() + blatt.HorzAbst()) + blatt.RandLinks(),
                                    r * (blatt.VKHoehe() + blatt.VertAbst()) + blatt.RandOben(),
                                    blatt.VKBreite(), blatt.VKHoehe()};
                // Called for each card, since column and row decide which sides border on the
                // paper edge and which on a neighbour. 30 is the allowance, 20 the thickness of
                // the marks.
                blatt.PaintSMarkenAussen(graphics, card, false, c, r, 30, 20, 0x000000);
            }
    }
    struct Probe
    {
        // In pixels, each covering ten units. The first card starts at 144; the allowance of 30
        // ends at 114 and the mark reaches from there to 64. Pixel 9, units 90 to 100, is
        // therefore black, while 3 and 12 show paper.
        int x, y;
        QRgb color;
        const char *what;
    } probes[] = {
        {9, 7, Black, "left mark of the first card, 6.4 to 11.4 mm"},
        {3, 7, Paper, "left of the left mark"},
        {12, 7, Paper, "between the left mark and the card"},
        {14, 2, Black, "top mark above the first card's left edge"},
        {14, 6, Paper, "between the top mark and the card"},
        {104, 7, Black, "marks of length 3 mm between the columns"},
        {101, 7, Paper, "the allowance right of the first card"},
        {108, 7, Paper, "the allowance left of the second card"},
        {14, 63, Paper, "no marks in the 3 mm gap between rows"},
        {14, 293, Black, "bottom mark below the last row"},
        {50, 30, Paper, "inside a card"},
    };
    for (const Probe &p : probes)
        EXPECT_TRUE(Near(image.pixel(p.x, p.y), p.color))
            << p.what << ": " << std::hex << image.pixel(p.x, p.y);
}

TEST_F(VisiBlattInfos, InnerCutMarksAreQuarterLegsOfAtMostFiveMillimetres)
{
    const TVisiBlatt blatt;
    struct Case
    {
        float w, h;
        // A leg is a quarter of its side but 50 at most: 120 / 4 = 30 and 80 / 4 = 20, while 850 /
        // 4 and 550 / 4 both exceed the limit.
        int legH, legV;
    } cases[] = {{120, 80, 30, 20}, {850, 550, 50, 50}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.w);
        // Leaves 10 pixels free around the card; with no scaling one unit is one pixel.
        QImage image(int(c.w) + 20, int(c.h) + 20, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            TGPGraphics graphics(&image);
            blatt.PaintSMarkenInnen(graphics, TGPRectF{10, 10, c.w, c.h}, 0x000000, 3);
        }
        const int r = 10 + int(c.w);
        const int b = 10 + int(c.h);
        // Each corner: the last pixel of each leg is black, the next beyond it white.
        EXPECT_TRUE(Near(image.pixel(10 + c.legH - 2, 10), Black));
        EXPECT_TRUE(Near(image.pixel(10 + c.legH + 2, 10), White));
        EXPECT_TRUE(Near(image.pixel(10, 10 + c.legV - 2), Black));
        EXPECT_TRUE(Near(image.pixel(10, 10 + c.legV + 2), White));
        EXPECT_TRUE(Near(image.pixel(r - c.legH + 2, b), Black));
        EXPECT_TRUE(Near(image.pixel(r - c.legH - 2, b), White));
        EXPECT_TRUE(Near(image.pixel(r, b - c.legV + 2), Black));
        EXPECT_TRUE(Near(image.pixel(r, b - c.legV - 2), White));
        // The middle of the upper edge stays free, so the marks are corners and not a frame.
        EXPECT_TRUE(Near(image.pixel(10 + int(c.w) / 2, 10), White));
    }
}

TEST_F(VisiBlattInfos, FrameClipsToTheCardAndItsShareOfTheGaps)
{
    const TVisiBlatt blatt(EigenerHersteller(), StdVisiBlaetter[2]);
    QImage image(210, 297, QImage::Format_ARGB32);
    image.fill(Qt::black);
    // Filled in by PaintFrame, which also leaves its clip set on the graphics object for whatever
    // is painted next.
    TGPRectF fill{};
    {
        TGPGraphics graphics(&image);
        graphics.ScaleTransform(0.1f, 0.1f);
        // The second card of the first row; then the whole sheet is filled through its clip.
        blatt.PaintFrame(graphics, 1, 0, fill, TGPRectF{1100, 75, 856, 540}, TGPRectF{0, 0, 2100, 2970}, true,
                         false, 30);
        TGPSolidBrush red(0xFFFF0000);
        graphics.FillRectangle(&red, TGPRectF{0, 0, 2100, 2970});
    }
    EXPECT_FLOAT_EQ(fill.X, 1070);
    // Clip: 1070 to 1986 across (30 into the gap and towards the paper edge), 45 to 630 down.
    struct Probe
    {
        // The probes sit in pairs on either side of each edge: pixel 106 ends at unit 1070 and
        // stays black, 108 is the first one tested inside. Likewise 197 and 199 enclose 1986, 3
        // and 5 enclose 45, and 62 and 64 enclose 630.
        int x, y;
        QRgb color;
    } probes[] = {{106, 10, Black}, {108, 10, 0xFFFF0000}, {197, 10, 0xFFFF0000}, {199, 10, Black},
                  {150, 3, Black},  {150, 5, 0xFFFF0000},  {150, 62, 0xFFFF0000}, {150, 64, Black}};
    for (const Probe &p : probes)
        EXPECT_TRUE(Near(image.pixel(p.x, p.y), p.color))
            << p.x << "," << p.y << ": " << std::hex << image.pixel(p.x, p.y);
}

// An A4 printer that cannot reach the left 10 mm and the bottom 20 mm, but prints up to the top
// and right edges.
class MarginPrinter : public IPrinterFigures
{
public:
    int32_t PrinterCount() const override { return 1; }
    QString GetPrinterName() const override { return QString(); }
    int32_t SheetWidth() const override { return 2100; }
    int32_t SheetHeight() const override { return 2970; }
    int32_t LogOffsetLeft() const override { return 100; }
    int32_t LogOffsetTop() const override { return 0; }
    int32_t LogOffsetRight() const override { return 0; }
    int32_t LogOffsetBottom() const override { return 200; }
};

TEST_F(VisiBlattInfos, UnprintableMarginsAreHatched)
{
    const TVisiBlatt blatt;
    MarginPrinter printer;
    // A global pointer to a local object: it has to be set back to null before the test returns,
    // or later tests would reach a printer that is gone.
    SetPrinterFigures(&printer);
    QImage image(210, 297, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The painter must be destroyed before the image is read, hence the block.
        QPainter painter(&image);
        painter.scale(0.1, 0.1);
        blatt.PaintDruckbereich(painter, false);
    }
    SetPrinterFigures(nullptr);
    // The hatch is sparse: count yellow pixels in blocks of the bands and of the middle.
    const auto yellowIn = [&image](int x0, int y0, int w, int h) {
        int n = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                n += Near(image.pixel(x, y), 0xFFFFFF00, 10) ? 1 : 0;
        return n;
    };
    // At one pixel per millimetre the left band covers columns 0 to 9 and the lower band starts at
    // row 277. The last block takes in the top and right edges, where the offset is 0, and must
    // hold no yellow at all.
    EXPECT_GT(yellowIn(0, 100, 10, 20), 0);
    EXPECT_GT(yellowIn(100, 278, 20, 19), 0);
    EXPECT_EQ(yellowIn(11, 0, 199, 276), 0);
}

} // namespace
