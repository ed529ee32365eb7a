/*
 * Exercises how a TFeldGrafik field gets, keeps, writes and paints a metafile. The record tests
 * feed hand-written hex through ReadRecord or _ReadGrafik at several sub-versions and compare the
 * bytes that come back from Grafik(), since the place of the metafile changes with the version:
 * inline, in a block, or in raw data after the values. Later tests load the same two small
 * pictures from files and the clipboard, then paint them and probe single pixels. Field list,
 * graphics folder, clipboard and the by-name switch are shared state, so tests that change them
 * depend on the order of setup and cleanup.
 */
#include "FeldGrafik.h"

#include "BinaryBlock.h"
#include "CZN_Felder.h"
#include "DocumentSessionTestSupport.h"
#include "Exceptions.h"
#include "ExtClipbrd.h"
#include "FeldGruppe.h"
#include "Fuellungen.h"
#include "LineStuff.h"
#include "MetafileBytes.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Registered during static initialisation, so the environment is in place before the tests run.
// GoogleTest takes ownership of the object; the pointer must not be deleted here.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new DocumentSessionEnvironment);

// These five bytes precede the field's own data. ReadRecord on a single field is given the data
// without them, while Written and a member inside a group include them.
#define GRAFIK_ID "04 07 FF 00 00 "
// "a.wmf" and the folder "G/".
#define NAME_A "06 05 61 2E 77 6D 66 "
#define FOLDER_G "06 02 47 2F "

// A placeable metafile of 200 by 100 units at 1440 per inch, filled red: 82 bytes.
QByteArray RedWmf()
{
    mfbytes::Wmf w;
    // The colour is split over two words, low word first: 0x00FF then 0 gives red 255, green 0,
    // blue 0. BlueWmf puts 0x00FF in the second word instead.
    w.Rec(mfbytes::wmf::CREATEBRUSHINDIRECT, {0, 0x00FF, 0, 0});
    w.Rec(mfbytes::wmf::SELECTOBJECT, {0});
    // Rectangle parameters are stored in reverse order: bottom 100, right 200, top 0, left 0.
    w.Rec(mfbytes::wmf::RECTANGLE, {100, 200, 0, 0});
    return w.Placeable(0, 0, 200, 100, 1440, 1);
}

// The same picture drawn in blue, as a second metafile to tell apart.
QByteArray BlueWmf()
{
    mfbytes::Wmf w;
    w.Rec(mfbytes::wmf::CREATEBRUSHINDIRECT, {0, 0, 0x00FF, 0});
    w.Rec(mfbytes::wmf::SELECTOBJECT, {0});
    w.Rec(mfbytes::wmf::RECTANGLE, {100, 200, 0, 0});
    return w.Placeable(0, 0, 200, 100, 1440, 1);
}

// Hands the path back so that a call can stand where the name is needed. The check is an EXPECT
// because ASSERT cannot be used in a function that returns a value. The file is closed when f goes
// out of scope, so the bytes are on hand before the caller loads them.
QString WriteFile(const QString &Path, const QByteArray &Bytes)
{
    QFile f(Path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Bytes);
    return Path;
}

class FeldGrafikRecord : public ::testing::Test
{
protected:
    void SetUp() override { ResetEditState(); }
    void TearDown() override { ResetEditState(); }
};

TEST_F(FeldGrafikRecord, CurrentRecordCarriesTheMetafileInlineByteExact)
{
    const QByteArray wmf = RedWmf();
    // The records below spell this length out as hex 52, so a change to RedWmf that alters its
    // size would break them; the test stops here in that case.
    ASSERT_EQ(wmf.size(), 82);
    // One flag stands before the name here, where the sub-version 16 record below has two; Stretch
    // and Intern are both expected to be true all the same.
    const QByteArray bytes = Hex(GRAFIK_ID BASE_32 AREA_NEW "09 " NAME_A FOLDER_G F20 "02 52") + wmf;
    TFeldGrafik f(nullptr, nullptr, 0, 0);
    // The result is the number of bytes left unread, so 0 means that the record was consumed
    // exactly. mid(5) drops GRAFIK_ID.
    EXPECT_EQ(ReadRecord(f, bytes.mid(5), 32), 0);
    EXPECT_TRUE(f.Stretch());
    EXPECT_TRUE(f.Intern());
    EXPECT_EQ(f.Datei(), QStringLiteral("a.wmf"));
    EXPECT_EQ(f.Pfad(), QStringLiteral("G/"));
    EXPECT_FLOAT_EQ(f.Abstand(), 20.0f);
    EXPECT_EQ(f.Grafik(), wmf);
    EXPECT_EQ(Written(f).toHex(' '), bytes.toHex(' '));

    TFeldGrafik empty(nullptr, nullptr, 0, 0);
    empty.SetID(7);
    ReadRecord(empty, Hex(BASE_32 AREA_NEW "08 06 00 06 00 " F0 "02 00"), 32);
    EXPECT_FALSE(empty.HasGraphic());
    // Empty texts are written as empty wide strings.
    EXPECT_EQ(Written(empty).toHex(' '),
              Hex(GRAFIK_ID BASE_32 AREA_NEW "08 12 00 00 00 00 12 00 00 00 00 " F0 "02 00").toHex(' '));
}

TEST_F(FeldGrafikRecord, SizesPastTheEndAreReadErrors)
{
    TFeldGrafik f(nullptr, nullptr, 0, 0);
    // The length is a 16-bit value, low byte first: 00 01 is 256, but only AA and BB follow.
    EXPECT_THROW(ReadRecord(f, Hex(BASE_32 AREA_NEW "08 06 00 06 00 " F0 "03 00 01 AA BB"), 32), EReadError);
    TFeldGrafik g(nullptr, nullptr, 0, 0);
    // As a signed byte, FF is -1, a length that must be refused just like one that is too large.
    EXPECT_THROW(ReadRecord(g, Hex(BASE_32 AREA_NEW "08 06 00 06 00 " F0 "02 FF"), 32), EReadError);
}

TEST_F(FeldGrafikRecord, SubVersion16HoldsNoMetafileButItsPrintRecordABlock)
{
    const QByteArray wmf = RedWmf();
    // Intern, not stretched, "a.wmf" in "G/", distance 20.
    const QByteArray record = Hex(BASE_13 AREA_NEW "09 08 " NAME_A FOLDER_G F20);
    TFeldGrafik f(nullptr, nullptr, 0, 0);
    EXPECT_EQ(ReadRecord(f, record, 16), 0);
    EXPECT_TRUE(f.Intern());
    EXPECT_FALSE(f.HasGraphic());
    EXPECT_FLOAT_EQ(f.Abstand(), 20.0f);

    TFeldGrafik p(nullptr, nullptr, 0, 0);
    // The second number is the sub-version. The scope also covers the Written call below, which
    // shows that writing does not follow the version being loaded.
    TLoadVersionScope scope(12, 16);
    // 0A opens a block whose length takes four bytes, 52 00 00 00 for 82. The AA behind the
    // metafile must stay unread, hence the expected result of 1.
    const QByteArray print = record + Hex("0A 52 00 00 00") + wmf + Hex("AA");
    EXPECT_EQ(ReadFrom(print, [&](TReader &r) { p._ReadPrint(r); }), 1);
    EXPECT_EQ(p.Grafik(), wmf);
    // Written at the current sub-version: inline.
    EXPECT_TRUE(Written(p).endsWith(Hex("02 52") + wmf));
}

// Below sub-version 13: the first line and fill records, the distance as an Integer.
#define LINE_12                                                                                              \
    "02 04 02 05 03 FF 00 04 00 00 FF 00 03 C8 00 03 FF 00 02 04 06 04 48 6F 6C 7A 02 05 02 00 03 FF 00 "    \
    "04 FF FF FF 00 02 00 "
#define PICTURE_V9                                                                                           \
    "08 06 00 06 00 02 00 08 02 00 08 02 00 02 00 08 02 00 09 02 00 02 00 02 00 02 00 08 08 02 00 02 00 02 " \
    "32 "
#define FILL_12_EMPTY "02 00 02 00 02 00 02 00 02 00 02 00 06 00 02 05 02 00 02 00 02 00 02 00 " PICTURE_V9

TEST_F(FeldGrafikRecord, SubVersion12RecordEndsBeforeItsMetafile)
{
    // Stored in a file of its own: not intern, stretched.
    TFeldGrafik f(nullptr, nullptr, 0, 0);
    // The two flags are 08 for not intern and 09 for stretched. The distance is the integer 14
    // hex, which is 20.
    EXPECT_EQ(ReadRecord(f, Hex(BASE_12 LINE_12 FILL_12_EMPTY "08 09 " NAME_A FOLDER_G "02 14"), 12), 0);
    EXPECT_FALSE(f.Intern());
    EXPECT_TRUE(f.Stretch());
    EXPECT_FLOAT_EQ(f.Abstand(), 20.0f);
    EXPECT_FALSE(f.HasGraphic());
    // Not intern: the raw data holds nothing for it, the file is looked for instead.
    TMemoryStream s;
    s.WriteBuffer(RedWmf());
    s.SetPosition(0);
    f._ReadGrafik(s);
    EXPECT_EQ(s.Position(), 0);
}

TEST_F(FeldGrafikRecord, OldRawMetafilesTakeTheirLengthFromTheirHeader)
{
    const QByteArray wmf = RedWmf();
    const QByteArray emf = mfbytes::SampleEmf();
    // Left is what must remain in the stream after the metafile. For "wmf then more" the stream
    // has 85 bytes, 3 remain, and the first 82 have to be the graphic.
    struct Case
    {
        const char *Name;
        QByteArray Raw;
        int64_t Left; // -1: a read error
    };
    const Case cases[] = {
        {"wmf then more", wmf + Hex("01 02 03"), 3},
        {"emf", emf, 0},
        {"no metafile", Hex("00 01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11 12 13 14 15"), -1},
        {"cut short", wmf.left(60), -1},
        {"empty", QByteArray(), -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        TFeldGrafik f(nullptr, nullptr, 0, 0);
        TMemoryStream s;
        s.WriteBuffer(c.Raw);
        s.SetPosition(0);
        if (c.Left < 0) {
            EXPECT_THROW(f._ReadGrafik(s), EReadError);
            continue;
        }
        // A fresh field counts as intern, so it reads from the stream. Without a stored length,
        // the end of the picture can only come from the metafile's own header.
        f._ReadGrafik(s);
        EXPECT_EQ(s.BytesLeft(), c.Left);
        EXPECT_EQ(f.Grafik(), c.Raw.left(c.Raw.size() - c.Left));
    }
}

// Below sub-version 13 the field list reads the metafiles of its graphic fields after the values.
TEST_F(FeldGrafikRecord, TheFieldListReadsOldMetafilesAfterTheValues)
{
    // The list is shared by the whole program, so it is emptied before the test and again at its
    // end.
    TCZNFelder *felder = GetFelder();
    felder->ClearList();
    // The list takes ownership; a and b are borrowed pointers, used only until ClearList.
    auto *a = static_cast<TFeldGrafik *>(felder->Add(std::make_unique<TFeldGrafik>(nullptr, nullptr, 0, 0)));
    auto *b = static_cast<TFeldGrafik *>(felder->Add(std::make_unique<TFeldGrafik>(nullptr, nullptr, 0, 0)));
    TMemoryStream s;
    // The pictures follow each other without a separator, 164 bytes in all. Fields are served in
    // list order: red for a, blue for b. A wrong length for the first would shift the second.
    s.WriteBuffer(RedWmf() + BlueWmf());
    s.SetPosition(0);
    {
        TLoadVersionScope scope(12, 12);
        felder->_ReadExtended(s);
    }
    EXPECT_EQ(a->Grafik(), RedWmf());
    EXPECT_EQ(b->Grafik(), BlueWmf());
    EXPECT_EQ(s.BytesLeft(), 0);
    felder->ClearList();
}

TEST_F(FeldGrafikRecord, AnOldGroupMemberCarriesItsMetafileAsABlock)
{
    TCZNFelder *felder = GetFelder();
    felder->ClearList();
    const QByteArray wmf = RedWmf();
    const QByteArray member =
        Hex(GRAFIK_ID BASE_13 AREA_NEW "09 08 " NAME_A FOLDER_G F20 "0A 52 00 00 00") + wmf;
    // 02 01 is the member count, one. The member keeps its GRAFIK_ID prefix here, unlike a record
    // read straight into a field.
    const QByteArray group = Hex(BASE_13 "02 01") + member;
    TFeldGruppe g(nullptr);
    EXPECT_EQ(ReadRecord(g, group, 16), 0);
    // Reading the group also enters its member in the shared field list, which is where the test
    // picks it up.
    ASSERT_EQ(felder->Count(), 1);
    const auto *f = dynamic_cast<const TFeldGrafik *>(felder->Items(0));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Grafik(), wmf);
    felder->ClearList();
}

TEST_F(FeldGrafikRecord, ClonesAndCopiesOwnTheirBytes)
{
    TFeldGrafik f(nullptr, nullptr, 0, 0);
    ASSERT_TRUE(f.SetGrafik(RedWmf()));
    f.SetID(5);
    f.SetStretch(true);
    f.SetAbstand(12);
    auto clone = TFeldGrafik::CreateClone(&f);
    auto copy = TFeldGrafik::CreateCopy(&f, 10, 20);
    // Replacing the source's picture after both duplicates exist shows that neither follows it.
    // The clone keeps the ID 5, while the copy gets ID 0 and is moved by the given offset.
    ASSERT_TRUE(f.SetGrafik(BlueWmf()));
    EXPECT_EQ(clone->Grafik(), RedWmf());
    EXPECT_EQ(clone->ID(), 5);
    EXPECT_TRUE(clone->Stretch());
    EXPECT_FLOAT_EQ(clone->Abstand(), 12.0f);
    EXPECT_EQ(copy->ID(), 0);
    EXPECT_FLOAT_EQ(copy->PosX(), f.PosX() + 10);
    EXPECT_EQ(copy->Grafik(), RedWmf());
    TFeldGrafik other(nullptr, nullptr, 0, 0);
    other.CopyValues(clone.get());
    EXPECT_EQ(other.Grafik(), RedWmf());
}

// ---- Files and the clipboard ----

TEST_F(FeldGrafikRecord, AMetafileOfTheGraphicsFolderIsFoundAfterTheFolderMoved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("alt/Grafik")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("neu/Grafik")));
    GrafikPfad = dir.filePath(QStringLiteral("alt/Grafik/"));
    WriteFile(GrafikPfad + QStringLiteral("Stern.WMF"), RedWmf());
    // A file in the graphics folder is remembered by name alone, with an empty Pfad. The full name
    // is built from the current GrafikPfad, so changing that below redirects the field without
    // touching it.
    TFeldGrafik f(GrafikPfad + QStringLiteral("Stern.WMF"), nullptr, nullptr, 0, 0);
    EXPECT_FALSE(f.IstNeu());
    EXPECT_EQ(f.Datei(), QStringLiteral("Stern.WMF"));
    EXPECT_TRUE(f.Pfad().isEmpty());
    EXPECT_EQ(f.Grafik(), RedWmf());

    GrafikPfad = dir.filePath(QStringLiteral("neu/Grafik/"));
    WriteFile(GrafikPfad + QStringLiteral("Stern.WMF"), BlueWmf());
    EXPECT_EQ(f.GetFullName(), GrafikPfad + QStringLiteral("Stern.WMF"));
    f.LoadMetafile();
    EXPECT_EQ(f.Grafik(), BlueWmf());

    // Elsewhere: the folder is kept.
    const QString other = WriteFile(dir.filePath(QStringLiteral("x.wmf")), RedWmf());
    f.LoadFromFile(other);
    EXPECT_EQ(f.Pfad(), dir.path() + u'/');
    EXPECT_EQ(f.Grafik(), RedWmf());
}

// A template names folders of the computer it was made on: its linked metafiles are looked up
// by name in the user's graphics folder only.
TEST_F(FeldGrafikRecord, ALayoutFromOutsideFindsItsMetafilesByNameInTheGraphicsFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("Grafik")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("G")));
    GrafikPfad = dir.filePath(QStringLiteral("Grafik/"));
    WriteFile(GrafikPfad + QStringLiteral("a.wmf"), BlueWmf());
    WriteFile(dir.filePath(QStringLiteral("G/a.wmf")), RedWmf());
    struct Case
    {
        // Hex of the stored name, with its type and length bytes, spliced into the record; it also
        // labels the case in failure output.
        const char *Name;
        QString Folder;
        QString Datei;
        bool Blue;
    };
    const QString foreign = dir.filePath(QStringLiteral("G/"));
    // "../a.wmf" and "..": 06 08 2E 2E 2F 61 2E 77 6D 66, 06 02 2E 2E.
    const Case cases[] = {
        {"06 05 61 2E 77 6D 66 ", foreign, QStringLiteral("a.wmf"), true},
        {"06 08 2E 2E 2F 61 2E 77 6D 66 ", QString(), QStringLiteral("a.wmf"), true},
        {"06 02 2E 2E ", foreign, QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.Name);
        // The folder is put together by hand: type byte 6, one length byte, then the text. Its
        // length must therefore fit into one byte.
        const QByteArray record = Hex((QByteArray(BASE_12 LINE_12 FILL_12_EMPTY "08 09 ") + c.Name).constData()) +
                                  QByteArray(1, char(6)) + char(c.Folder.size()) + c.Folder.toLatin1() +
                                  Hex("02 14");
        // Stays on for both the record and the lookup. It has to be off again before the last
        // part, which expects the stored folder to count.
        LinkedFilesByName = true;
        TFeldGrafik f(nullptr, nullptr, 0, 0);
        EXPECT_EQ(ReadRecord(f, record, 12), 0);
        TMemoryStream s;
        // The stream is empty, which would be a read error for an intern field. This one is
        // linked, so it looks for its file instead.
        f._ReadGrafik(s);
        LinkedFilesByName = false;
        EXPECT_TRUE(f.Pfad().isEmpty());
        EXPECT_EQ(f.Datei(), c.Datei);
        EXPECT_EQ(f.Grafik(), c.Blue ? BlueWmf() : QByteArray());
    }
    // Read as the user's own file, the stored folder counts.
    const QByteArray own = Hex(BASE_12 LINE_12 FILL_12_EMPTY "08 09 06 05 61 2E 77 6D 66 ") + QByteArray(1, char(6)) +
                           char(foreign.size()) + foreign.toLatin1() + Hex("02 14");
    TFeldGrafik f(nullptr, nullptr, 0, 0);
    EXPECT_EQ(ReadRecord(f, own, 12), 0);
    TMemoryStream s;
    f._ReadGrafik(s);
    EXPECT_EQ(f.Pfad(), foreign);
    EXPECT_EQ(f.Grafik(), RedWmf());
}

TEST_F(FeldGrafikRecord, AFileThatIsMissingOrNoMetafileKeepsThePreviousMetafile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString text = WriteFile(dir.filePath(QStringLiteral("b.wmf")), "kein Metafile, nur Text");
    // Three kinds of failure: no such file, a file that is no metafile, and a folder in place of a
    // file. None may throw or clear the picture set before.
    for (const QString &name : {dir.filePath(QStringLiteral("fehlt.wmf")), text, dir.path()}) {
        SCOPED_TRACE(name.toStdString());
        TFeldGrafik f(nullptr, nullptr, 0, 0);
        ASSERT_TRUE(f.SetGrafik(RedWmf()));
        f.LoadFromFile(name);
        EXPECT_EQ(f.Grafik(), RedWmf());
    }
}

TEST_F(FeldGrafikRecord, AClipboardMetafileIsNamedAsFromTheClipboard)
{
    TMemoryStream data;
    data.WriteBuffer(RedWmf());
    ExtClipboard()->SetMemoryStream(CF_METAFILEPICT, data);
    TFeldGrafik f(nullptr, nullptr, 0, 0);
    // Goes through a file path first, so the checks below see a field that has switched from file
    // to clipboard.
    f.LoadFromFile(QStringLiteral("/nirgends/x.wmf"));
    f.LoadFromClipboard();
    EXPECT_EQ(f.Datei(), QStringLiteral("(Aus Zwischenablage)"));
    EXPECT_TRUE(f.Pfad().isEmpty());
    EXPECT_TRUE(f.Intern());
    EXPECT_EQ(f.Grafik(), RedWmf());
    // The clipboard outlives the test, so the picture is removed for those that follow.
    ExtClipboard()->Clear();
}

// ---- Painting, one pixel per layout unit ----

class FeldGrafikPaint : public FieldPaintTest
{
};

TEST_F(FeldGrafikPaint, TheMetafileIsFittedOrStretchedIntoTheInnerRectangle)
{
    // A square field at 50/50, 100 by 100; the metafile is twice as wide as high.
    for (const bool stretch : {false, true}) {
        SCOPED_TRACE(stretch);
        // The image is shared by both passes; without the fill, red from one could pass for a
        // result of the next.
        Image.fill(Qt::white);
        TFeldGrafik f(Bereich.get(), nullptr, 50, 50);
        Place(f, 100, 100);
        ASSERT_TRUE(f.SetGrafik(RedWmf()));
        f.SetStretch(stretch);
        PaintOnce(f);
        // The field spans 50 to 150 both ways. Fitted to a width of about 100, the 2:1 picture is
        // about 50 high, roughly 75 to 125, so y 60 and 140 are red only when stretched. y 155
        // lies outside the field in either case.
        EXPECT_TRUE(Near(At(100, 100), 255, 0, 0)) << std::hex << At(100, 100);
        EXPECT_TRUE(Near(At(55, 98), 255, 0, 0));
        // Fitted: bands above and below stay white.
        EXPECT_EQ(White(At(100, 60)), !stretch);
        EXPECT_EQ(White(At(100, 140)), !stretch);
        EXPECT_TRUE(White(At(100, 155)));
    }
}

TEST_F(FeldGrafikPaint, WithoutADrawableMetafileOnlyFillAndLineArePainted)
{
    QByteArray broken = RedWmf();
    // Placeable and standard header take 22 + 18 = 40 bytes, so 50 keeps both and cuts into the
    // first record. SetGrafik still accepts this, while painting must cope with the missing rest.
    broken.truncate(50);
    for (const QByteArray &bytes : {QByteArray(), broken}) {
        Image.fill(Qt::white);
        TFeldGrafik f(Bereich.get(), nullptr, 50, 50);
        Place(f, 100, 100);
        f.InnerFill()->Reset(ARGB{0xFF00FF00}, true);
        // A header that promises more than there is, as a damaged file may hold it.
        if (!bytes.isEmpty())
            ASSERT_TRUE(f.SetGrafik(bytes));
        EXPECT_NO_THROW(PaintOnce(f));
        EXPECT_TRUE(Near(At(100, 100), 0, 255, 0)) << std::hex << At(100, 100);
        EXPECT_TRUE(White(At(20, 20)));
    }
}

TEST_F(FeldGrafikPaint, TheOutlineShrinksTheMetafile)
{
    TFeldGrafik f(Bereich.get(), nullptr, 50, 50);
    Place(f, 100, 100);
    ASSERT_TRUE(f.SetGrafik(RedWmf()));
    f.SetStretch(true);
    f.SetDoOuterFill(true);
    f.OuterFill()->SetLineWidth(10);
    PaintOnce(f);
    EXPECT_TRUE(Near(At(100, 100), 255, 0, 0));
    // x 53 is 3 units inside the left edge at 50 and so falls under the 10 wide line. The wider
    // tolerance of 60 also rules out a colour merely close to red.
    EXPECT_FALSE(Near(At(53, 100), 255, 0, 0, 60));
}

} // namespace
