// The texture package dialog against the local content server: the silent check after start-up,
// the menu command, drawing, and packages installed into the user's own fill-pattern folder.

#include "TextureDownloadDlg.h"
#include "MainWindowTestSupport.h"

#include "../../exchange/ContentServerProcess.h"
#include "Fuellungen.h"
#include "GPTextureStuff.h"
#include "HTTPClientStuff.h"
#include "MyGDIPOBJ.h"
#include "MyIniFile.h"
#include "Optionen.h"
#include "ServerAddresses.h"
#include "ZipBytes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The program's services in a home folder of their own, and one local content server.
class TextureDownloadEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        // The session comes up before the server and goes down after it.
        Session = std::make_unique<MainWindowSession>("texture-download-test");
        Server = std::make_unique<TContentServerProcess>();
    }
    void TearDown() override
    {
        Server.reset();
        Session.reset();
    }
    // Static, so that Server() and the tests reach them without the environment object, which
    // GoogleTest owns.
    static inline std::unique_ptr<MainWindowSession> Session;
    static inline std::unique_ptr<TContentServerProcess> Server;
};

// Registered during static initialization; its SetUp runs before the first test and its TearDown
// after the last.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new TextureDownloadEnvironment);

// Valid only between the environment's SetUp and TearDown, as the pointer is dereferenced
// unchecked.
TContentServerProcess &Server()
{
    return *TextureDownloadEnvironment::Server;
}

// A file that cannot be opened yields a marker text, so a comparison fails legibly and a missing
// file is not mistaken for an empty one.
QByteArray FileBytes(const QString &Name)
{
    QFile f(Name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<fehlt>");
}

// Grabs for the record when ZV_SCREENS names a folder.
void SaveScreen(QWidget *Widget, const char *Name)
{
    const QString folder = qEnvironmentVariable("ZV_SCREENS");
    if (folder.isEmpty())
        return;
    // QPixmap::save does not create folders, so the folder is made first.
    QDir().mkpath(folder);
    Widget->grab().save(folder + u'/' + QString::fromUtf8(Name) + QStringLiteral(".png"));
}

// What a shown message dialog said.
struct TShownMessage
{
    QString Title;
    QString Text;
};

// Runs Action on the next visible modal window that Accepts (polling, as the window blocks).
void WhenModal(std::function<bool(QWidget *)> Accepts, std::function<void(QWidget *)> Action)
{
    // On the heap, because the caller goes on to open the blocking window after WhenModal has
    // returned. The timer lives until its window has come, so each call needs a window that will
    // match.
    auto *poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, Accepts, Action] {
        QWidget *modal = QApplication::activeModalWidget();
        // A window that does not match is left alone, so several watchers can wait at once, each
        // for its own window.
        if (!modal || !modal->isVisible() || !Accepts(modal))
            return;
        // Stopped before Action runs: if Action enters an event loop of its own, the poll would
        // otherwise fire again on the same window. deleteLater instead of delete, because the
        // running lambda belongs to the timer's connection.
        poll->stop();
        poll->deleteLater();
        Action(modal);
    });
    poll->start();
}

// Recognized by a child of that object name, at whatever depth it sits in the form.
bool IsMessage(QWidget *W)
{
    return W->findChild<QWidget *>(QStringLiteral("Info")) != nullptr;
}

// The object name stands in for a type check; OnTextureDialog bases its cast on it.
bool IsTextureDialog(QWidget *W)
{
    return W->objectName() == QStringLiteral("DlgTextureDownload");
}

// Answers the next message with the button of that caption and notes what it said.
void AnswerMessage(const QString &Caption, TShownMessage *Shown, std::function<void(QWidget *)> Then = {})
{
    // Shown is written when the message comes up, long after AnswerMessage has returned, so the
    // caller's variable must still exist then. It may be null when the words do not matter.
    WhenModal(IsMessage, [Caption, Shown, Then](QWidget *form) {
        if (Shown) {
            Shown->Title = form->windowTitle();
            // The words are read from the accessible name, which works without knowing the
            // widget's class.
            Shown->Text = form->findChild<QWidget *>(QStringLiteral("Info"))->accessibleName();
        }
        // Runs while the message is still open, for instance to grab it, since the click below
        // ends it.
        if (Then)
            Then(form);
        // The accelerator mark is taken out of a copy of the caption, so a button "&Ja" matches
        // "Ja".
        for (QPushButton *b : ButtonsOf(form))
            if (b->text().remove(u'&') == Caption) {
                b->click();
                return;
            }
        // With no such button the failure is recorded and the first button pressed, so that the
        // blocking message ends instead of holding up the whole run.
        ADD_FAILURE() << "no button " << Caption.toStdString();
        ButtonsOf(form).front()->click();
    });
}

// Runs Action on the texture dialog once it shows.
void OnTextureDialog(std::function<void(TDlgTextureDownload *)> Action)
{
    WhenModal(IsTextureDialog, [Action](QWidget *form) { Action(static_cast<TDlgTextureDownload *>(form)); });
}

// Names in row order, so they can be compared with the entries of Checks index by index.
QStringList ListedNames(TDlgTextureDownload *Dialog)
{
    QStringList names;
    for (int i = 0; i < Dialog->CLBTexturen()->count(); ++i)
        names << Dialog->CLBTexturen()->item(i)->text();
    return names;
}

// Anything other than fully checked counts as false.
QList<bool> Checks(TDlgTextureDownload *Dialog)
{
    QList<bool> checks;
    for (int i = 0; i < Dialog->CLBTexturen()->count(); ++i)
        checks << (Dialog->CLBTexturen()->item(i)->checkState() == Qt::Checked);
    return checks;
}

// Counts strongly red pixels in Area, borders included, since QRect's bottom and right are the
// last row and column inside. A pixel of (220, 30, 30) counts, a pale (255, 128, 128) does not.
int RedPixels(const QImage &Image, const QRect &Area)
{
    int n = 0;
    for (int y = Area.top(); y <= Area.bottom(); ++y)
        for (int x = Area.left(); x <= Area.right(); ++x) {
            const QColor c = Image.pixelColor(x, y);
            n += c.red() > 200 && c.green() < 80 && c.blue() < 80;
        }
    return n;
}

// Gives each test an empty server offer, an options file in a temporary folder and a fill-pattern
// folder holding only a sentinel. Tests offer packages, arm watchers for the windows to come and
// then call Execute, which blocks until the watchers have answered.
class TextureDownloadDlgTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(Server().Running()) << "the content server did not start";
        ASSERT_TRUE(Options.isValid());
        OpenOptionsFile(Options.filePath(QStringLiteral("CZN.opt")));
        // The addresses are global; TearDown resets them. The short limits keep the test with an
        // unreachable server from waiting long.
        ServerAddresses().ContentServer = Server().Base();
        ServerAddresses().ContentTimeoutMs = 1500;
        ServerAddresses().ContentTotalLimitMs = 4000;
        SetTextureServer(&HTTPClient());
        // Ends whatever an earlier run of the texture download still holds, so the packages are
        // asked for anew. Tests also call it to stand for a new program start.
        DoneTextureDownload();
        ClearFolders();
        User = UserFillPatternFolder();
        // ClearFolders has just removed this folder, and the sentinel cannot be written without
        // it.
        QDir().mkpath(User);
        // Beside the textures folder, where "../x.png" from inside it would land.
        QFile sentinel(User + QStringLiteral("x.png"));
        ASSERT_TRUE(sentinel.open(QIODevice::WriteOnly));
        sentinel.write("sentinel");
    }
    void TearDown() override
    {
        // The download ends while its server, addresses and options file are still in place; they
        // are taken away afterwards.
        DoneTextureDownload();
        SetTextureServer(nullptr);
        ResetServerAddresses();
        CloseOptionsFile();
        ClearFolders();
    }
    // Used before and after each test, so files left by an aborted run do not count either.
    // Removing a folder that does not exist is no error.
    static void ClearFolders()
    {
        QDir(Server().Folder() + QStringLiteral("/texture")).removeRecursively();
        QDir(Server().Folder() + QStringLiteral("/texturen")).removeRecursively();
        QDir(UserFillPatternFolder()).removeRecursively();
    }
    // A package as the server offers it: listed, described and packed.
    static void Offer(const QString &Name, const QByteArray &Archive,
                      const QByteArray &Description = "Kacheln")
    {
        // The file under texture/ puts the name on the list; description and archive lie under
        // texturen/ with the same base name.
        Server().Put(QStringLiteral("texture/") + Name + QStringLiteral(".txt"), "1");
        Server().Put(QStringLiteral("texturen/") + Name + QStringLiteral(".txt"), Description);
        Server().Put(QStringLiteral("texturen/") + Name + QStringLiteral(".zip"), Archive);
    }
    // An archive with a single 8 x 8 picture of one colour, stored under Name.
    static QByteArray Pictures(uint8_t R, uint8_t G, uint8_t B, const char *Name)
    {
        return ZipBuild({ZipEntry(Name, TinyPng(8, 8, R, G, B), true)});
    }

    // Deleted with the fixture object, after TearDown has closed the options file in it.
    QTemporaryDir Options;
    QString User;
};

// The question's wording depends on the number of new packages: one gives the singular phrases,
// three give the number and the plural ones. Answering no returns false but still notes the
// packages as known.
TEST_F(TextureDownloadDlgTest, SilentCheckAsksOnceWithTheWordsForOneOrMany)
{
    struct Case
    {
        // The last three fields are pieces of the message that must appear for this number of
        // packages.
        QStringList Packages;
        const char *Count;
        const char *Diese;
        const char *Paket;
    };
    const Case cases[] = {
        {{QStringLiteral("Blumen")},
         "Es wurde ein neues Füllmusterpakete",
         "Möchten Sie dieses nun",
         "können das Paket auch"},
        {{QStringLiteral("Holz"), QStringLiteral("Stein"), QStringLiteral("Wolken")},
         "Es wurden 3 neue Füllmusterpakete",
         "Möchten Sie diese nun",
         "können die Pakete auch"},
    };
    for (const Case &c : cases) {
        // GoogleTest sets the fixture up once for the whole test, so the second case renews it by
        // hand. The Options folder stays the same; the cases use different names, so a key from
        // the first cannot hide a package of the second.
        TearDown();
        SetUp();
        for (const QString &p : c.Packages)
            Offer(p, Pictures(0, 0, 255, "a.png"));
        TShownMessage shown;
        // Armed before Execute, which does not return until the message is answered.
        AnswerMessage(QStringLiteral("Nein"), &shown);
        EXPECT_FALSE(TDlgTextureDownload::Execute(true));
        EXPECT_EQ(shown.Title, QStringLiteral("Neue Füllmuster gefunden!"));
        EXPECT_TRUE(shown.Text.contains(QString::fromUtf8(c.Count))) << shown.Text.toStdString();
        EXPECT_TRUE(shown.Text.contains(QString::fromUtf8(c.Diese))) << shown.Text.toStdString();
        EXPECT_TRUE(shown.Text.contains(QString::fromUtf8(c.Paket))) << shown.Text.toStdString();
        EXPECT_TRUE(shown.Text.contains(QStringLiteral("\"Verwaltung\" jeder Zeit laden und installieren.")));
        // The default false makes a missing key fail; the true key keeps a later silent check
        // quiet.
        for (const QString &p : c.Packages)
            EXPECT_TRUE(OptionsFile()->ReadBoolean(TextureOptionsSection(), p, false)) << p.toStdString();
    }
}

TEST_F(TextureDownloadDlgTest, LaterRunStaysSilentWhileTheMenuStillListsThePackages)
{
    Offer(QStringLiteral("Holz"), Pictures(0, 0, 255, "a.png"));
    Offer(QStringLiteral("Stein"), Pictures(0, 255, 0, "b.png"));
    // This refusal sets the keys that the second run relies on.
    AnswerMessage(QStringLiteral("Nein"), nullptr);
    EXPECT_FALSE(TDlgTextureDownload::Execute(true));

    // The next run: the keys are true, so nothing shows.
    DoneTextureDownload();
    int shownWindows = 0;
    QTimer watch;
    // Counts any modal window and closes it, so an unexpected one fails the test instead of
    // blocking it.
    QObject::connect(&watch, &QTimer::timeout, [&shownWindows] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            ++shownWindows;
            w->close();
        }
    });
    watch.start(5);
    EXPECT_FALSE(TDlgTextureDownload::Execute(true));
    // Gives a window that opens late some ticks of the watch in which to be counted.
    QTest::qWait(50);
    watch.stop();
    EXPECT_EQ(shownWindows, 0);

    QStringList listed;
    QList<bool> checks;
    // Starts as true, so the check at the end also fails if the dialog never showed.
    bool downloadEnabled = true;
    // No message is answered first: the menu command goes straight to the list.
    OnTextureDialog([&](TDlgTextureDownload *d) {
        listed = ListedNames(d);
        checks = Checks(d);
        downloadEnabled = d->BtnDownload()->isEnabled();
        d->findChild<QPushButton *>(QStringLiteral("BtnAbbrechen"))->click();
    });
    EXPECT_FALSE(TDlgTextureDownload::Execute(false));
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Holz"), QStringLiteral("Stein")}));
    // Known packages are listed unchecked, and with nothing checked there is nothing to download.
    EXPECT_EQ(checks, (QList<bool>{false, false}));
    EXPECT_FALSE(downloadEnabled);
}

// A server that cannot be reached has not said that nothing is new: the silent check stays
// silent, the menu command says that there is no connection, twice in a row (each command asks
// again); once the server answers, the package is listed.
TEST_F(TextureDownloadDlgTest, UnreachableServerIsSilentAtStartAndSaysSoFromTheMenu)
{
    Offer(QStringLiteral("Holz"), Pictures(0, 0, 255, "a.png"));
    QString stopped;
    {
        // A second server is started only to get an address; it ends with this block, so nothing
        // answers there any more. The fixture's own server keeps running for the last part.
        const TContentServerProcess gone;
        ASSERT_TRUE(gone.Running());
        stopped = gone.Base();
    }
    ServerAddresses().ContentServer = stopped;
    int shownWindows = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&shownWindows] {
        if (QWidget *w = QApplication::activeModalWidget()) {
            ++shownWindows;
            w->close();
        }
    });
    watch.start(5);
    EXPECT_FALSE(TDlgTextureDownload::Execute(true));
    QTest::qWait(50);
    watch.stop();
    EXPECT_EQ(shownWindows, 0);

    // The second round shows that a failed attempt is not remembered as an empty list.
    for (int round = 0; round < 2; ++round) {
        TShownMessage shown;
        AnswerMessage(QStringLiteral("OK"), &shown);
        EXPECT_FALSE(TDlgTextureDownload::Execute(false));
        EXPECT_EQ(shown.Title, QStringLiteral("Keine Verbindung!")) << round;
        EXPECT_TRUE(shown.Text.contains(QStringLiteral("keine Verbindung hergestellt werden.")))
            << shown.Text.toStdString();
        EXPECT_FALSE(shown.Text.contains(QStringLiteral("Füllmuster-Pakete"))) << shown.Text.toStdString();
    }

    // Once the server answers, the menu finds the package.
    ServerAddresses().ContentServer = Server().Base();
    QStringList listed;
    OnTextureDialog([&](TDlgTextureDownload *d) {
        listed = ListedNames(d);
        d->reject();
    });
    EXPECT_FALSE(TDlgTextureDownload::Execute(false));
    EXPECT_EQ(listed, QStringList{QStringLiteral("Holz")});
}

// A server that answers with an empty package list has nothing new, and says so from the menu.
TEST_F(TextureDownloadDlgTest, EmptyPackageListFromTheServerHasNothingNew)
{
    // SetUp has cleared the server's folders, so its list is empty. The second round must give the
    // same answer as the first.
    for (int round = 0; round < 2; ++round) {
        TShownMessage shown;
        AnswerMessage(QStringLiteral("OK"), &shown);
        EXPECT_FALSE(TDlgTextureDownload::Execute(false));
        EXPECT_EQ(shown.Title, QStringLiteral("Keine neue Füllmuster!")) << round;
        EXPECT_TRUE(shown.Text.contains(QStringLiteral("noch nicht installiert wurden.")))
            << shown.Text.toStdString();
    }
}

TEST_F(TextureDownloadDlgTest, UncheckingEveryEntryDisablesTheDownload)
{
    Offer(QStringLiteral("Holz"), Pictures(0, 0, 255, "a.png"));
    Offer(QStringLiteral("Stein"), Pictures(0, 255, 0, "b.png"));
    // Collects the button's state after each step: both entries checked, one, none, one again.
    // That gives true, true, false, true.
    QList<bool> enabled;
    AnswerMessage(QStringLiteral("Ja"), nullptr);
    // Both watchers are armed before Execute; the question comes first, then the dialog, and each
    // takes only its own window.
    OnTextureDialog([&](TDlgTextureDownload *d) {
        QListWidget *list = d->CLBTexturen();
        enabled << d->BtnDownload()->isEnabled();
        list->item(0)->setCheckState(Qt::Unchecked);
        enabled << d->BtnDownload()->isEnabled();
        list->item(1)->setCheckState(Qt::Unchecked);
        enabled << d->BtnDownload()->isEnabled();
        list->item(1)->setCheckState(Qt::Checked);
        enabled << d->BtnDownload()->isEnabled();
        d->reject();
    });
    EXPECT_FALSE(TDlgTextureDownload::Execute(true));
    EXPECT_EQ(enabled, (QList<bool>{true, true, false, true}));
}

TEST_F(TextureDownloadDlgTest, NewPackagesDrawARedMark)
{
    Offer(QStringLiteral("Altbekannt"), Pictures(0, 0, 255, "a.png"));
    Offer(QStringLiteral("Neuheit"), Pictures(0, 255, 0, "b.png"));
    // A true key makes this package known, so of the two offered only one is new and the question
    // uses the singular.
    OptionsFile()->WriteBoolean(TextureOptionsSection(), QStringLiteral("Altbekannt"), true);
    TShownMessage shown;
    AnswerMessage(QStringLiteral("Ja"), &shown);
    // No pixel count is -1, so both checks fail if the dialog never showed.
    int redOld = -1;
    int redNew = -1;
    OnTextureDialog([&](TDlgTextureDownload *d) {
        QListWidget *list = d->CLBTexturen();
        // No selection colour in the way.
        list->setCurrentRow(-1);
        list->clearSelection();
        SaveScreen(d, "texture-download-dialog");
        // visualItemRect gives viewport coordinates, so the viewport is grabbed and not the whole
        // list.
        const QImage image = list->viewport()->grab().toImage();
        redOld = RedPixels(image, list->visualItemRect(list->item(0)));
        redNew = RedPixels(image, list->visualItemRect(list->item(1)));
        d->reject();
    });
    EXPECT_FALSE(TDlgTextureDownload::Execute(true));
    EXPECT_TRUE(shown.Text.contains(QStringLiteral("Es wurde ein neues"))) << shown.Text.toStdString();
    EXPECT_EQ(redOld, 0);
    // The packages' pictures are blue and green, so red comes from the mark; the threshold keeps a
    // few stray pixels from passing for it.
    EXPECT_GT(redNew, 20);
}

TEST_F(TextureDownloadDlgTest, InstalledPackageJoinsTheTexturesAndIsNoLongerOffered)
{
    const QByteArray red = TinyPng(8, 8, 255, 0, 0);
    // One real picture, one text and one entry that is a picture by name only. The description
    // holds the single byte FC for its umlaut, as in Latin-1; the label and the saved Bunt.txt
    // must show it as "ü", in the file as UTF-8 with a line end added.
    Offer(QStringLiteral("Bunt"),
          ZipBuild({ZipEntry("rotkachel.png", red, true), ZipEntry("liesmich.txt", "Anleitung"),
                    ZipEntry("kaputt.png", "kein Bild")}),
          "Bunte Kacheln f\xfcr alle");
    QString info;
    AnswerMessage(QStringLiteral("Ja"), nullptr, [](QWidget *Form) { SaveScreen(Form, "texture-question"); });
    OnTextureDialog([&](TDlgTextureDownload *d) {
        // Choosing the row brings up the description, so the label is read only after it.
        d->CLBTexturen()->setCurrentRow(0);
        info = d->LbInfo()->text();
        SaveScreen(d, "texture-download-chosen");
        d->BtnDownload()->click();
    });
    EXPECT_TRUE(TDlgTextureDownload::Execute(true));
    EXPECT_EQ(info, QStringLiteral("Bunte Kacheln für alle"));

    const QString textures = User + QStringLiteral("Texturen/");
    // The files must arrive byte for byte, including those that are no textures.
    EXPECT_EQ(FileBytes(textures + QStringLiteral("rotkachel.png")), red);
    EXPECT_EQ(FileBytes(textures + QStringLiteral("liesmich.txt")), QByteArray("Anleitung"));
    EXPECT_EQ(FileBytes(User + QStringLiteral("Bunt.txt")), QByteArray("Bunte Kacheln für alle\r\n"));
    EXPECT_EQ(FileBytes(User + QStringLiteral("x.png")), QByteArray("sentinel"));

    // At once in the library, the description and the unreadable entry not.
    TGPTexture *texture = TextureLibrary()->FindTexture(QStringLiteral("rotkachel"));
    // Textures are looked up by file name without its ending; NoTexture() is the answer for an
    // unknown name.
    ASSERT_NE(texture, NoTexture());
    const std::unique_ptr<TGPImage> image = texture->Image();
    ASSERT_TRUE(image);
    EXPECT_EQ(TextureLibrary()->FindTexture(QStringLiteral("liesmich")), NoTexture());
    EXPECT_EQ(TextureLibrary()->FindTexture(QStringLiteral("kaputt")), NoTexture());

    // Neither this run nor the next offers it again.
    QStringList left;
    EXPECT_FALSE(GetNewTextureFiles(left));
    TShownMessage shown;
    AnswerMessage(QStringLiteral("OK"), &shown);
    EXPECT_FALSE(TDlgTextureDownload::Execute(false));
    EXPECT_EQ(shown.Title, QStringLiteral("Keine neue Füllmuster!"));
    DoneTextureDownload();
    AnswerMessage(QStringLiteral("OK"), &shown);
    // Cleared after arming but before Execute, where the watcher can first fire, so the title of
    // the earlier message cannot satisfy the last check.
    shown = {};
    EXPECT_FALSE(TDlgTextureDownload::Execute(false));
    EXPECT_EQ(shown.Title, QStringLiteral("Keine neue Füllmuster!"));
}

// Offers one good package beside two whose archives must be refused as a whole, and some names
// that must not even be listed. Only the good package may leave files, and the sentinel must keep
// its content.
TEST_F(TextureDownloadDlgTest, HostilePackagesLeaveNothingBehind)
{
    Offer(QStringLiteral("Gut"), Pictures(0, 200, 0, "gruen.png"));
    // The first entry is harmless on its own; it must not stay behind when the second tries to
    // leave the folder. Extracted literally from Texturen, "../x.png" would overwrite the
    // sentinel.
    Offer(QStringLiteral("Ausbruch"),
          ZipBuild({ZipEntry("ok.png", TinyPng(2, 2, 1, 2, 3)), ZipEntry("../x.png", "overwritten")}));
    TZipTestEntry badCrc = ZipEntry("b.png", TinyPng(2, 2, 9, 9, 9), true);
    // Set by hand so that it does not match the data; the intact c.png packed before it must not
    // remain either.
    badCrc.Crc = 1;
    Offer(QStringLiteral("Defekt"), ZipBuild({ZipEntry("c.png", TinyPng(2, 2, 5, 5, 5)), badCrc}));
    // Names the server may list that the program must not use.
    Server().Put(QStringLiteral("texture/a:b.txt"), "1");
    // The doubled backslash is one character in the name. These entries get no description or
    // archive, since they are to be dropped from the list already.
    Server().Put(QStringLiteral("texture/a\\b.txt"), "1");
    Server().Put(QStringLiteral("texture/.versteckt.txt"), "1");
    Server().Put(QStringLiteral("texture/") + QString(101, u'n') + QStringLiteral(".txt"), "1");

    QStringList listed;
    AnswerMessage(QStringLiteral("Ja"), nullptr);
    OnTextureDialog([&](TDlgTextureDownload *d) {
        listed = ListedNames(d);
        d->BtnDownload()->click();
    });
    // True although two of three packages fail: one installed package is enough.
    EXPECT_TRUE(TDlgTextureDownload::Execute(true));
    // The refused packages are listed too, as their archives are only looked into when downloaded.
    EXPECT_EQ(listed,
              (QStringList{QStringLiteral("Ausbruch"), QStringLiteral("Defekt"), QStringLiteral("Gut")}));

    // Hidden entries are included, so a leftover temporary file or folder would show up as well.
    const QStringList inTextures = QDir(User + QStringLiteral("Texturen"))
                                       .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    EXPECT_EQ(inTextures, QStringList{QStringLiteral("gruen.png")});
    const QStringList inUser =
        QDir(User).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    // Only the installed package has its description saved; the refused ones leave none.
    EXPECT_EQ(inUser,
              (QStringList{QStringLiteral("Gut.txt"), QStringLiteral("Texturen"), QStringLiteral("x.png")}));
    EXPECT_EQ(FileBytes(User + QStringLiteral("x.png")), QByteArray("sentinel"));
    // A refused package must not reach the library either, not even with its intact picture.
    EXPECT_EQ(TextureLibrary()->FindTexture(QStringLiteral("ok")), NoTexture());
    EXPECT_NE(TextureLibrary()->FindTexture(QStringLiteral("gruen")), NoTexture());
}

} // namespace
