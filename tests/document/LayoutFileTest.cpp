// The layout file's top level: header gates from hand-built bytes, the blocks the writer puts
// out, safe saving with and without the backup copy, and what a refused or damaged file leaves.

#include "LayoutFile.h"

#include "BilderPool.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_VisiBlattInfos.h"
#include "CatalogueCardSupport.h"
#include "DocumentServices.h"
#include "EditState.h"
#include "FeldFlaeche.h"
#include "FieldProps.h"
#include "Filer.h"
#include "Fuellungen.h"
#include "GPTextureStuff.h"
#include "Layers.h"
#include "LayoutDocumentBytes.h"
#include "LayoutSeite.h"
#include "LoadVersions.h"
#include "MyGDIPOBJ.h"
#include "Stream.h"
#include "StrukturMuster.h"
#include "UserColors.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Holds what the whole test run shares: the Qt application, GDI+, the document service steps and
// the hook that stores the user colours with a document. SetUp runs once before the first test and
// TearDown once after the last, so single tests rely on these being there and reset only the
// document state themselves.
class SessionEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // QGuiApplication keeps references to argc and argv for its whole life, so these are
        // static; locals would dangle as soon as SetUp returned.
        static int argc = 1;
        static char name[] = "layout-file-test";
        static char *argv[] = {name, nullptr};
        FApp = std::make_unique<QGuiApplication>(argc, argv);
        StartGdiplus();
        FSteps = std::make_unique<TServiceSteps>(DocumentServiceSteps());
        SetDocumentColorsRecord({ReadUserColors, WriteUserColors});
    }
    // Takes things down in the reverse order of SetUp: the colour hook first, then the field
    // properties and the service steps, then GDI+, and the application last.
    void TearDown() override
    {
        SetDocumentColorsRecord({});
        DoneFieldProps();
        FSteps.reset();
        StopGdiplus();
        FApp.reset();
    }

private:
    std::unique_ptr<QGuiApplication> FApp;
    std::unique_ptr<TServiceSteps> FSteps;
};

// The initializer runs before main, which registers the environment before the tests start.
// GoogleTest takes ownership of the object and deletes it, so nothing here may free it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new SessionEnvironment);

// Turns spaced hex text into bytes, so "02 0c" gives the two bytes 0x02 0x0C. Empty text gives an
// empty array, which the case tables use for "nothing follows".
QByteArray Hex(const char *Text)
{
    return QByteArray::fromHex(QByteArray(Text).replace(' ', ""));
}

// "@@CZN-BZR@@" as a short string value.
const char *const Magic = "06 0b 40 40 43 5a 4e 2d 42 5a 52 40 40";

QByteArray FileBytes(const QString &Path)
{
    QFile f(Path);
    // The marker text keeps a file that cannot be opened distinct from an empty one, so a
    // comparison with expected content fails visibly instead of matching an empty array.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Replaces the whole content; the file is flushed and closed when f goes out of scope. A failed
// ASSERT leaves only this helper, and the calling test carries on with the failure recorded.
void PutFile(const QString &Path, const QByteArray &Bytes)
{
    QFile f(Path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(Bytes);
}

TLayoutReadResult ReadBytes(const QByteArray &Bytes)
{
    TMemoryStream stream;
    stream.WriteBuffer(Bytes.constData(), Bytes.size());
    // Rewinds to the first byte just written, so that the reader begins at the header.
    stream.SetPosition(0);
    return ReadLayoutStream(stream);
}

// Gives each test a document with one area field on the card and an empty temporary folder. Saves
// go to Base, which has no extension: SaveLayoutFile adds .bzr for the layout and .bzbak for the
// backup.
class LayoutFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        FailLayoutSaveStep = nullptr;
        UserColors() = DefaultUserColors();
        // The field at 100/80, 300 wide and 120 high, is item 0 of the field list; the tests
        // recolour it or change its width to make two documents differ.
        AddCardArea(UseCatalogueCard()->AktLayer(), 100, 80, 300, 120);
        ASSERT_TRUE(Dir.isValid());
        Base = Dir.filePath(QStringLiteral("Karte"));
    }
    void TearDown() override
    {
        // The hook goes first, so a simulated failure cannot reach a later test. After that the
        // document is released and the layout ended and started anew without a sheet.
        FailLayoutSaveStep = nullptr;
        ReleaseLayoutDocument();
        EndCZNLayout();
        StartCZNLayout(nullptr);
        ResetEditState();
    }

    QTemporaryDir Dir;
    QString Base;
};

TEST_F(LayoutFile, WrittenHeaderColoursAndPanelStates)
{
    TMemoryStream stream;
    WriteLayoutStream(stream);
    const QByteArray bytes = stream.Bytes();
    // Magic, version 12, sub-version 32.
    ASSERT_TRUE(bytes.startsWith(Hex(Magic) + Hex("02 0c 02 20"))) << bytes.left(24).toHex(' ').data();
    // The preview: true, then a binary value holding a PNG.
    ASSERT_EQ(bytes.mid(17, 2), Hex("09 0a"));
    // Fixed offsets: the magic takes 13 bytes (tag, length, 11 characters) and the two versions 4,
    // so the preview's Boolean is at 17 and the binary tag at 18. The four length bytes follow at
    // 19, low byte first, and the PNG starts at 23.
    const uint32_t size = qFromLittleEndian<uint32_t>(bytes.constData() + 19);
    ASSERT_EQ(bytes.mid(23, 8), Hex("89 50 4e 47 0d 0a 1a 0a"));
    // The default colours: count 14, opaque black, the twelve hues, opaque white (-1).
    const QByteArray colours = bytes.mid(23 + static_cast<qsizetype>(size));
    // Each colour is written as a signed number in the smallest size that holds it. Black,
    // 0xFF000000, needs tag 04 and four bytes, 00 00 00 ff; the first hue, red 0xFFFF0000, gives
    // 04 00 00 ff ff. With the two count bytes that makes 12 bytes.
    EXPECT_TRUE(colours.startsWith(Hex("02 0e 04 00 00 00 ff 04 00 00 ff ff")))
        << colours.left(12).toHex(' ').data();
    // Orange (0xFFFF8000) and yellow (0xFFFFFF00) fit 16 bits.
    EXPECT_EQ(colours.mid(12, 6), Hex("03 00 80 03 00 ff"));
    // White is the last of the 14 colours. Before it come the two count bytes, eleven colours of 5
    // bytes and two of 3 bytes (orange and yellow): 2 + 55 + 6 = 63.
    const qsizetype white = 2 + 5 * 11 + 3 * 2;
    // White as -1 fits one byte, 02 ff. The 09 after it is the true that opens a list with
    // entries; an empty list would give 08.
    EXPECT_EQ(colours.mid(white, 3), Hex("02 ff 09")) << "white, then the first panel list begins";
}

TEST_F(LayoutFile, PreviewShowsTheCardAtHalfSize)
{
    // Opaque blue stands out from the white card, so the pixel checks can tell the field from its
    // surroundings. The cast relies on item 0 being the area field added in SetUp.
    static_cast<TFeldFlaeche *>(GetFelder()->Items(0))->InnerFill()->SetBGColor(0xFF0000FF);
    TMemoryStream stream;
    WriteLayoutStream(stream);
    const QByteArray bytes = stream.Bytes();
    const uint32_t size = qFromLittleEndian<uint32_t>(bytes.constData() + 19);
    const QImage preview = QImage::fromData(bytes.mid(23, static_cast<qsizetype>(size)), "PNG");
    ASSERT_FALSE(preview.isNull());
    const TLayoutBereich *karte = GetLayout()->Visitenkarte();
    EXPECT_EQ(preview.width(), qRound(karte->Breite() / 2));
    EXPECT_EQ(preview.height(), qRound(karte->Hoehe() / 2));
    // The field spans 100..400 x 80..200 layout units: 50..200 x 40..100 pixels.
    const QColor inside = preview.pixelColor(125, 70);
    EXPECT_LT(inside.red(), 40);
    EXPECT_LT(inside.green(), 40);
    EXPECT_GT(inside.blue(), 215);
    const QColor outside = preview.pixelColor(preview.width() - 10, preview.height() - 10);
    EXPECT_GT(outside.red(), 240);
    EXPECT_GT(outside.green(), 240);
    EXPECT_GT(outside.blue(), 240);
}

TEST_F(LayoutFile, HeaderGatesChooseTheBlocks)
{
    // After each header the reader meets a string where the layout record's first value belongs,
    // which the layout record refuses ("Falsche Layout-Version"). A block read where there is
    // none would meet that string first and raise instead ("Fehler in Layout-Datei!").
    const QByteArray refused = Hex("06 01 58");
    struct Case
    {
        const char *Header;
        const char *Blocks;
        TLayoutReadResult Expected;
    };
    // In the block bytes 08 is a false or an empty list and "02 00" a colour count of zero. The
    // 12/28 case has 18 times 08: four for preview, textures, pictures and structures, and
    // fourteen for the panel lists.
    const Case cases[] = {
        // Version 10 has no sub-version: straight to the layout record.
        {"02 0a", "", lrLesefehler},
        // 11/20: preview (none) and textures (empty list) only.
        {"02 0b 02 14", "08 08", lrLesefehler},
        // 11/20 with colours in front of the textures: the colour count is taken as the
        // textures' Boolean and raises.
        {"02 0b 02 14", "08 02 00 08", lrDateiFehler},
        // 12/21: preview, textures and pictures; 12/25 adds the structures, so three
        // Booleans are one short there.
        {"02 0c 02 15", "08 08 08", lrLesefehler},
        {"02 0c 02 19", "08 08 08 08", lrLesefehler},
        {"02 0c 02 19", "08 08 08", lrDateiFehler},
        // 12/28: panel states (fourteen empty lists), no colours.
        {"02 0c 02 1c", "08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08", lrLesefehler},
        // 12/29: colours too.
        {"02 0c 02 1d", "08 02 00 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08 08", lrLesefehler},
    };
    for (const Case &c : cases) {
        const QByteArray bytes = Hex(Magic) + Hex(c.Header) + Hex(c.Blocks) + refused;
        // Taken anew for each case, so the comparison after the read covers just that read.
        const QByteArray before = WriteDocument();
        EXPECT_EQ(ReadBytes(bytes), c.Expected) << c.Header << " / " << c.Blocks;
        EXPECT_EQ(WriteDocument(), before) << "a failed read leaves the open document";
        // Runs the fixture's set-up again, so the next case starts from a newly prepared document.
        SetUp();
    }
}

TEST_F(LayoutFile, RefusedFilesLeaveTheOpenLayout)
{
    // Set beforehand so that a refused read which cleared the flag would show up.
    LayoutModified = true;
    const QByteArray before = WriteDocument();
    struct Case
    {
        const char *Bytes;
        TLayoutReadResult Expected;
    };
    // The newest accepted header is 12/32. For 13 the sub-version is still read before the version
    // is judged, which is why "02 0d" alone is a header error and not a newer version.
    const Case cases[] = {
        {"02 0c 02 21", lrNeuereVersion}, // 12/33
        {"02 0d 02 20", lrNeuereVersion}, // 13
        {"02 0d", lrKopfFehler},          // 13 without its sub-version
        {"", lrKopfFehler},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ReadBytes(Hex(Magic) + Hex(c.Bytes)), c.Expected) << c.Bytes;
        EXPECT_TRUE(LayoutReadKeptDocument(c.Expected));
        EXPECT_EQ(WriteDocument(), before) << c.Bytes;
        EXPECT_TRUE(LayoutModified);
    }
    // The last character of the magic is 41 instead of 40, so one wrong byte is enough to refuse
    // the file, although a valid version number follows.
    EXPECT_EQ(ReadBytes(Hex("06 0b 40 40 43 5a 4e 2d 42 5a 52 40 41 02 0c")), lrKeineLayoutDatei);
    EXPECT_EQ(ReadBytes(Hex("ff ff ff")), lrKeineLayoutDatei);
    EXPECT_EQ(WriteDocument(), before);
    EXPECT_EQ(LayoutReadMessageTitle(lrNeuereVersion), QStringLiteral("Falsche Layout-Version"));
    EXPECT_EQ(LayoutReadMessageTitle(lrKeineLayoutDatei), QStringLiteral("Falsche Layout-Version"));

    EXPECT_EQ(ReadLayoutFile(Dir.filePath(QStringLiteral("fehlt.bzr"))), lrNichtGeoeffnet);
    EXPECT_EQ(WriteDocument(), before);
}

// A file cut anywhere after its header leaves the document as it was: fields, pictures, colours,
// the panel's sections, textures and structures, and the changes flag.
TEST_F(LayoutFile, DamagedBodyLeavesTheDocumentAsItWas)
{
    UserColors() = {0xFF123456, 0x80FF0000};
    FieldProps().FPropGrp_Linie.Items(1).Open = true;
    TMemoryStream stream;
    WriteLayoutStream(stream);
    const QByteArray whole = stream.Bytes();
    // The open document now differs from the written one in its colours and in the panel section.
    // A read that took over part of the cut file would therefore be seen in the checks below.
    UserColors() = {0xFF654321};
    FieldProps().FPropGrp_Linie.Items(1).Open = false;
    const QByteArray before = WriteDocument();
    const int32_t fields = GetFelder()->Count();
    const int32_t textures = TextureLibrary()->Count();
    const int32_t structures = StructureLibrary()->Count();
    for (int32_t i = 1; i <= 20; ++i) {
        // Spreads 20 cuts over the body, all behind the 17 header bytes. For a file of 2021 bytes
        // they fall at 120, 220 and so on up to 2020; the last cut always lacks just the final
        // byte.
        const qsizetype at = 20 + (whole.size() - 21) * i / 20;
        LayoutModified = true;
        QString error;
        TMemoryStream cut;
        cut.WriteBuffer(whole.constData(), at);
        cut.SetPosition(0);
        const TLayoutReadResult result = ReadLayoutStream(cut, {}, &error);
        EXPECT_NE(result, lrGelesen) << at;
        EXPECT_TRUE(LayoutReadKeptDocument(result)) << at;
        // Only this result has to come with an error text; a cut may also end in another result,
        // which is accepted as long as the document was kept.
        if (result == lrDateiFehler) {
            EXPECT_FALSE(error.isEmpty()) << at;
        }
        EXPECT_EQ(GetFelder()->Count(), fields) << at;
        EXPECT_EQ(TextureLibrary()->Count(), textures) << at;
        EXPECT_EQ(StructureLibrary()->Count(), structures) << at;
        EXPECT_EQ(UserColors(), (std::vector<ARGB>{0xFF654321})) << at;
        EXPECT_FALSE(FieldProps().FPropGrp_Linie.Items(1).Open) << at;
        EXPECT_TRUE(LayoutModified) << at;
        EXPECT_EQ(WriteDocument(), before) << at;
    }
    EXPECT_EQ(LayoutReadMessageTitle(lrDateiFehler), QStringLiteral("Fehler in Layout-Datei!"));
}

// A layout on a sheet of a maker the catalogue does not know: a read that fails after its layout
// record leaves the catalogue and its file as they were; the complete read adds both and saves.
TEST_F(LayoutFile, OnlyACompleteReadBringsItsSheetIntoTheCatalogue)
{
    TVisiBlatt *sheet = GetLayout()->VisiBlatt();
    THerstellerInfo *maker = sheet->Hersteller();
    // The test renames this maker for a moment, so it must be a regular one and not the list's
    // Eigener entry.
    ASSERT_NE(maker, HerstellerListe().Eigener());
    const QString sheetName = sheet->Bezeichnung();
    const QString makerName = maker->hiName;
    // The new names last only while the stream is written. Once they are put back, the stream
    // names a sheet and a maker that the catalogue does not have.
    sheet->SetBezeichnung(QStringLiteral("Nord 4711"));
    maker->hiName = QStringLiteral("Papierwerk Nord");
    TMemoryStream stream;
    WriteLayoutStream(stream);
    const QByteArray whole = stream.Bytes();
    sheet->SetBezeichnung(sheetName);
    maker->hiName = makerName;

    // Points the global catalogue path into the temporary folder, so that the save made by the
    // complete read lands there. Saving once now gives the bytes to compare with.
    VisiLayoutsDatei = Dir.filePath(QStringLiteral("Visitenkarten-Layout.qpx4"));
    SaveVisiLayouts(VisiLayoutsDatei);
    const QByteArray catalogue = FileBytes(VisiLayoutsDatei);
    const int32_t sheets = KartenPool().Count();
    const int32_t makers = HerstellerListe().Count();
    // The highest numbers are compared as well as the counts: an entry added and removed again
    // could restore the count and still use up a number.
    const int32_t nextSheet = KartenPool().MaxVisiNr();
    const int32_t nextMaker = HerstellerListe().MaxHerstNr();
    VisiLayoutsGeaendert = false;
    for (int32_t i = 1; i <= 20; ++i) {
        const qsizetype at = 20 + (whole.size() - 21) * i / 20;
        EXPECT_NE(ReadBytes(whole.left(at)), lrGelesen) << at;
        EXPECT_EQ(KartenPool().Count(), sheets) << at;
        EXPECT_EQ(HerstellerListe().Count(), makers) << at;
        EXPECT_EQ(KartenPool().MaxVisiNr(), nextSheet) << at;
        EXPECT_EQ(HerstellerListe().MaxHerstNr(), nextMaker) << at;
        EXPECT_FALSE(VisiLayoutsGeaendert) << at;
        EXPECT_EQ(FileBytes(VisiLayoutsDatei), catalogue) << at;
        EXPECT_EQ(GetLayout()->VisiBlatt(), sheet) << at;
    }

    // Comes after the cut reads because it changes the catalogue for good; the counts above would
    // no longer hold after it.
    ASSERT_EQ(ReadBytes(whole), lrGelesen);
    EXPECT_EQ(KartenPool().Count(), sheets + 1);
    EXPECT_EQ(HerstellerListe().Count(), makers + 1);
    EXPECT_EQ(GetLayout()->VisiBlatt()->Bezeichnung(), QStringLiteral("Nord 4711"));
    EXPECT_EQ(GetLayout()->VisiBlatt()->Hersteller()->hiName, QStringLiteral("Papierwerk Nord"));
    EXPECT_FALSE(VisiLayoutsGeaendert);
    // The saved catalogue lists the new sheet and maker.
    const QByteArray saved = FileBytes(VisiLayoutsDatei);
    EXPECT_FALSE(catalogue.contains("Nord 4711"));
    EXPECT_TRUE(saved.contains("Nord 4711"));
    EXPECT_TRUE(saved.contains("Papierwerk Nord"));
    // The path is global and the folder goes away with this test, so it is cleared for the tests
    // that follow.
    VisiLayoutsDatei.clear();
}

TEST_F(LayoutFile, SaveAndReopenGiveEqualRecords)
{
    UserColors() = {0xFF123456, 0x80FF0000};
    FieldProps().FPropGrp_Linie.Items(1).Open = true;
    const QByteArray before = WriteDocument();
    QString message;
    LayoutModified = true;
    ASSERT_TRUE(SaveLayoutFile(Base, true, message)) << message.toStdString();
    EXPECT_FALSE(LayoutModified);

    // Drops the document and sets colours and panel to other values, so that what is compared
    // after reopening can only come from the file.
    ReleaseLayoutDocument();
    UserColors() = DefaultUserColors();
    FieldProps().FPropGrp_Linie.Items(1).Open = false;
    ASSERT_EQ(ReadLayoutFile(Base + QStringLiteral(".bzr")), lrGelesen);
    EXPECT_EQ(WriteDocument(), before);
    // The extra parentheses keep the commas of the braced list from being read as further macro
    // arguments.
    EXPECT_EQ(UserColors(), (std::vector<ARGB>{0xFF123456, 0x80FF0000}));
    EXPECT_TRUE(FieldProps().FPropGrp_Linie.Items(1).Open);
    EXPECT_FALSE(LayoutModified);
}

TEST_F(LayoutFile, BackupKeepsThePreviousContent)
{
    QString message;
    ASSERT_TRUE(SaveLayoutFile(Base, true, message));
    const QByteArray first = FileBytes(Base + QStringLiteral(".bzr"));
    EXPECT_FALSE(QFile::exists(Base + QStringLiteral(".bzbak"))) << "nothing to keep on the first save";
    // The new width makes the second save differ from the first, so the backup can be recognised
    // as the earlier content.
    GetFelder()->Items(0)->SetWidth(500);
    ASSERT_TRUE(SaveLayoutFile(Base, true, message));
    EXPECT_EQ(FileBytes(Base + QStringLiteral(".bzbak")), first);
    EXPECT_NE(FileBytes(Base + QStringLiteral(".bzr")), first);
    EXPECT_FALSE(QFile::exists(Base + QStringLiteral(".~bzr")));
    EXPECT_FALSE(QFile::exists(Base + QStringLiteral(".~bzbak")));
}

TEST_F(LayoutFile, WithoutBackupAnOldBackupStaysUntouched)
{
    // The text is no layout, so a backup written by either save would be noticed. The second save
    // matters most: by then a .bzr exists that could have been copied.
    PutFile(Base + QStringLiteral(".bzbak"), "alt");
    QString message;
    ASSERT_TRUE(SaveLayoutFile(Base, false, message));
    GetFelder()->Items(0)->SetWidth(500);
    ASSERT_TRUE(SaveLayoutFile(Base, false, message));
    EXPECT_EQ(FileBytes(Base + QStringLiteral(".bzbak")), QByteArray("alt"));
    EXPECT_TRUE(FileBytes(Base + QStringLiteral(".bzr")).startsWith(Hex(Magic)));
}

TEST_F(LayoutFile, EveryFailedStepLeavesBothFiles)
{
    for (const TLayoutSaveStep step : {lsCreate, lsWrite, lsSync, lsBackup, lsReplace}) {
        // Both files are written afresh for each step, so one step's outcome cannot hide behind
        // the previous one's.
        PutFile(Base + QStringLiteral(".bzr"), "alte Karte");
        PutFile(Base + QStringLiteral(".bzbak"), "alte Sicherung");
        // The hook is asked with the step at hand and makes it fail by returning true. It keeps
        // step by value, so it does not depend on the loop variable.
        FailLayoutSaveStep = [step](TLayoutSaveStep s) { return s == step; };
        LayoutModified = true;
        QString message;
        EXPECT_FALSE(SaveLayoutFile(Base, true, message)) << int(step);
        EXPECT_TRUE(message.contains(QStringLiteral("konnte nicht gespeichert werden"))) << int(step);
        EXPECT_TRUE(LayoutModified) << int(step);
        EXPECT_EQ(FileBytes(Base + QStringLiteral(".bzr")), QByteArray("alte Karte")) << int(step);
        EXPECT_EQ(FileBytes(Base + QStringLiteral(".bzbak")), QByteArray("alte Sicherung")) << int(step);
        EXPECT_FALSE(QFile::exists(Base + QStringLiteral(".~bzr"))) << int(step);
        EXPECT_FALSE(QFile::exists(Base + QStringLiteral(".~bzbak"))) << int(step);
    }
}

TEST_F(LayoutFile, ATemporaryLinkIsNotFollowed)
{
    const QString outside = Dir.filePath(QStringLiteral("fremd.txt"));
    PutFile(outside, "fremd");
    // The link occupies the temporary name the save works with. Writing through it would replace
    // the text in fremd.txt, while the save still has to succeed and leave a real layout at .bzr.
    ASSERT_TRUE(QFile::link(outside, Base + QStringLiteral(".~bzr")));
    QString message;
    ASSERT_TRUE(SaveLayoutFile(Base, false, message)) << message.toStdString();
    EXPECT_EQ(FileBytes(outside), QByteArray("fremd"));
    EXPECT_TRUE(FileBytes(Base + QStringLiteral(".bzr")).startsWith(Hex(Magic)));
}

TEST_F(LayoutFile, ASaveIntoAMissingFolderReports)
{
    QString message;
    // The flag must survive the failed save, as the changes are still not on disk.
    LayoutModified = true;
    EXPECT_FALSE(SaveLayoutFile(Dir.filePath(QStringLiteral("fehlt/Karte")), true, message));
    EXPECT_FALSE(message.isEmpty());
    EXPECT_TRUE(LayoutModified);
}

} // namespace
