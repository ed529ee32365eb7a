/*
 * Runs the picture gallery dialog against a local content server and checks what the user sees and
 * what the caller gets back. The fixture puts pictures, thumbnails, a catalogue and a
 * configuration on that server, and a test then calls the blocking ExecuteBilderGalerieDlg. While
 * that call runs, a TModalScript created beforehand answers the modal windows one step at a time
 * from a timer. Steps store what they read in local variables, which are checked after the dialog
 * has closed. The loaded catalogue is global and outlives a dialog, so tests use BilderInfos() to
 * see whether it was kept, and teardown frees it.
 */
#include "BilderGalerieDlg.h"

#include "BilderBasis.h"
#include "BilderDlg.h"
#include "BilderGalerie.h"
#include "BilderGalerieVorschauDlg.h"
#include "DzvCtrl.h"
#include "Filer.h"
#include "GalleryCatalogueBytes.h"
#include "OnlineDialogTestSupport.h"
#include "Stream.h"
#include "ZipLowLevel.h"

#include <QFile>
#include <QListWidget>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// Used on both sides: SetUp hands it to the program and Config writes it into galerie.cfg, so the
// two always agree here.
const QString PassPhrase = QStringLiteral("Galerie-Testschluss");

// Differs from the red and green thumbnails, so a colour check can tell the full picture from its
// thumbnail.
const QColor PictureBlue(20, 60, 200);

// The picture bytes the catalogue holds in memory, over every theme.
int64_t CachedBytes(const TBilderInfos &Infos)
{
    int64_t bytes = 0;
    for (int32_t t = 0; t < Infos.Count(); ++t)
        for (int32_t b = 0; b < Infos.Thema(t)->Count(); ++b)
            if (const TMemoryStream *s = Infos.Thema(t)->Bild(b)->QpkStream())
                bytes += s->Size();
    return bytes;
}

class GalleryDialog : public OnlineDialogTest
{
protected:
    void SetUp() override
    {
        // The base goes first: it resets the options and sets the server's address and time
        // limits, on which the rest builds.
        OnlineDialogTest::SetUp();
        ServerAddresses().GalleryPassPhrase = PassPhrase;
        Picture = PngBytes(80, 40, PictureBlue);
        // File names follow from the catalogue's numbers: picture 7 of "Tiere" is XRM000007, with
        // its thumbnail (_v) in the theme's own folder. The pictures lie one level higher. No
        // thumbnail is put for picture 12 of "Blumen", so a step waiting for one should use
        // "Tiere".
        Server().Put(QStringLiteral("galerie/XRM000007.src"), Picture);
        Server().Put(QStringLiteral("galerie/XRM000009.src"), Picture);
        Server().Put(QStringLiteral("galerie/tiere/XRM000007_v.jpg"), PngBytes(60, 30, Qt::red));
        Server().Put(QStringLiteral("galerie/tiere/XRM000009_v.jpg"), PngBytes(30, 60, Qt::green));
        // The server process serves all tests of the program and some of them overwrite these two
        // files, so each test starts by putting the good ones back.
        PutKatalog(QStringLiteral("XRMKAT"), 1);
        Config(QStringLiteral("XRMBILD"), 1);
    }
    void TearDown() override
    {
        // The catalogue would otherwise survive into the next test, which would then open the
        // gallery without fetching anything.
        FreeBilderGalerie();
        OnlineDialogTest::TearDown();
    }
    void PutKatalog(const QString &Tag, int32_t Version)
    {
        Server().Put(QStringLiteral("galerie/katalog.xrc"), Katalog(Tag, Version));
    }
    void Config(const QString &Tag, int Version)
    {
        // The two-string arg fills %1 and %2 in one go, and the second arg fills the remaining %3.
        // Config("XRMBILD", 1) thus ends in the lines tag=XRMBILD and version=1.
        Server().Put(
            QStringLiteral("galerie/galerie.cfg"),
            QStringLiteral("pass=%1\ntag=%2\nversion=%3\n").arg(PassPhrase, Tag).arg(Version).toUtf8());
    }
    // Null when another window, such as the notice or a message, is on top. Steps then return
    // false and are asked again at a later tick.
    static TDlgBilderGalerie *Dialog(QWidget *Modal) { return dynamic_cast<TDlgBilderGalerie *>(Modal); }

    // The notice: tick the box when asked, then "Weiter".
    static TModalScript::TStep Weiter(bool Tick)
    {
        // Tick is captured by value because the step runs long after this function has returned.
        return [Tick](QWidget *m) {
            auto *box = m->findChild<QCheckBox *>();
            if (!box)
                return false;
            box->setChecked(Tick);
            Screenshot(m, QStringLiteral("galerie-hinweis.png"));
            return ClickButton(m, 1);
        };
    }
    // In the gallery: theme Row, its pictures fetched, then the click on picture Index.
    static TModalScript::TStep ChoosePicture(int Row, int32_t Index)
    {
        // Row counts in the order the list shows, not in catalogue order; Index counts within the
        // chosen theme.
        return [Row, Index](QWidget *m) {
            TDlgBilderGalerie *d = Dialog(m);
            if (!d)
                return false;
            // The step is repeated until it returns true, so the row is set only when it is not
            // yet the current one.
            if (d->LBThemen()->currentRow() != Row)
                d->LBThemen()->setCurrentRow(Row);
            // The thumbnail is fetched after the paint that asked for it.
            auto *bild = static_cast<TGalerieBildInfo *>(d->PVBilder()->Item(Index));
            // Returning false gives control back to the event loop, which is what lets the cell be
            // painted and its thumbnail arrive. Waiting inside the step would block both.
            if (!bild || !bild->JpgImageLoaded() || !d->ThumbnailsIdle())
                return false;
            // Unlike ClickNamed, this click is delivered at once, so the next step already sees
            // its effect.
            QTest::mouseClick(d->PVBilder(), Qt::LeftButton, {}, CellCentre(d->PVBilder(), Index));
            return true;
        };
    }

    QByteArray Picture;
    // Stream, Thema and BildName are passed to every opening: a successful one fills them, and the
    // names also tell the next opening what to preselect.
    std::unique_ptr<TMemoryStream> Stream;
    QString Thema, BildName;
};

TEST_F(GalleryDialog, TheFirstOpeningAsksThenLoadsThePictureAndTheTickedBoxSilencesTheNotice)
{
    bool ok = false;
    QString info, shownNames;
    // Starts as true so that the expected false can only come from the step that reads the button.
    bool ladenBefore = true;
    QColor thumbnail;
    {
        // The script must exist before the blocking call, and the surrounding block ends it before
        // the next one is made. Two live scripts would both answer the same window.
        TModalScript script{Weiter(true),
                            [&](QWidget *m) {
                                TDlgBilderGalerie *d = Dialog(m);
                                if (!d)
                                    return false;
                                for (int i = 0; i < d->LBThemen()->count(); ++i)
                                    shownNames += d->LBThemen()->item(i)->text() + u';';
                                return true;
                            },
                            [&](QWidget *m) {
                                TDlgBilderGalerie *d = Dialog(m);
                                if (!d)
                                    return false;
                                // Read before the click on the picture, while nothing is selected.
                                ladenBefore = d->BtnLaden()->isEnabled();
                                return ChoosePicture(1, 0)(m);
                            },
                            [&](QWidget *m) {
                                TDlgBilderGalerie *d = Dialog(m);
                                thumbnail = CellPictureColour(d->PVBilder(), 0);
                                info = d->TxtInfo()->text();
                                Screenshot(d, QStringLiteral("galerie.png"));
                                return ClickNamed(m, "BtnLaden");
                            }};
        ok = ExecuteBilderGalerieDlg(Stream, Thema, BildName);
        EXPECT_TRUE(script.Done());
        // value(0) gives an empty string if no window was answered, so the check fails without an
        // index out of range.
        EXPECT_EQ(script.Titles.value(0), QStringLiteral("Bild auswählen ..."));
    }
    ASSERT_TRUE(ok);
    // The catalogue names "Tiere" first but the list shows "Blumen" first, which is why row 1 is
    // "Tiere" throughout. The number in brackets is the theme's picture count.
    EXPECT_EQ(shownNames, QStringLiteral("Blumen (1);Tiere (2);"));
    EXPECT_FALSE(ladenBefore);
    EXPECT_TRUE(NearColour(thumbnail, Qt::red)) << thumbnail.name().toStdString();
    // The catalogue gives 897 KB for picture 7: 897 / 1024 = 0.876, shown as 0,88 with the comma
    // of the German locale set by the base fixture.
    EXPECT_EQ(info, QStringLiteral("1600 x 800  (ca. 0,88 MB)"));
    ASSERT_NE(Stream, nullptr);
    EXPECT_EQ(Stream->Bytes(), Picture);
    EXPECT_EQ(Thema, QStringLiteral("Tiere"));
    EXPECT_EQ(BildName, QStringLiteral("XRM000007"));
    EXPECT_FALSE(Optionen().GalerieConfirm);
    EXPECT_TRUE(Status.Messages.contains(QStringLiteral("Internetverbindung wird hergestellt ... ")));
    EXPECT_TRUE(Status.Messages.contains(QStringLiteral("Bilder werden gesucht ... ")));
    EXPECT_TRUE(Status.Messages.contains(QStringLiteral("Download des Bildes ...")));
    EXPECT_FALSE(Status.Visible);

    // Later openings keep the catalogue, skip the notice and preselect what was chosen.
    Stream.reset();
    // Neither a real row nor -1, the list's value for no selection, so a step that never ran is
    // noticed.
    int row = -2;
    void *selected = nullptr;
    QString infoAgain;
    {
        TModalScript script{[&](QWidget *m) {
            TDlgBilderGalerie *d = Dialog(m);
            if (!d)
                return false;
            row = d->LBThemen()->currentRow();
            // front() may not be called on an empty selection, hence the count first.
            selected = d->PVBilder()->SelCount() ? d->PVBilder()->SelectedItems().front() : nullptr;
            infoAgain = d->TxtInfo()->text();
            return ClickNamed(m, "BtnAbbrechen");
        }};
        EXPECT_FALSE(ExecuteBilderGalerieDlg(Stream, Thema, BildName));
        EXPECT_TRUE(script.Done());
    }
    EXPECT_EQ(row, 1);
    ASSERT_NE(BilderInfos(), nullptr);
    EXPECT_EQ(selected,
              BilderInfos()->FindThema(QStringLiteral("Tiere"))->FindBild(QStringLiteral("XRM000007")));
    EXPECT_EQ(infoAgain, QStringLiteral("1600 x 800  (ca. 0,88 MB)"));
    EXPECT_EQ(Stream, nullptr);

    // As in a later run: without a catalogue the cleared option still skips the notice.
    FreeBilderGalerie();
    TModalScript script{[](QWidget *m) { return Dialog(m) && ClickNamed(m, "BtnAbbrechen"); }};
    EXPECT_FALSE(ExecuteBilderGalerieDlg(Stream, Thema, BildName));
    EXPECT_TRUE(script.Done());
    // Comparing the whole list, not just its first title, proves that the gallery was the only
    // window answered.
    EXPECT_EQ(script.Titles, QStringList{QStringLiteral("Zovan's Bilder-Galerie:")});
}

TEST_F(GalleryDialog, CancellingTheNoticeLeavesNoCatalogueAndTheNextOpeningAsksAgain)
{
    for (int round = 0; round < 2; ++round) {
        // The check box identifies the notice; button 2 is the one that cancels it.
        TModalScript script{[](QWidget *m) { return m->findChild<QCheckBox *>() && ClickButton(m, 2); }};
        EXPECT_FALSE(ExecuteBilderGalerieDlg(Stream, Thema, BildName));
        EXPECT_TRUE(script.Done()) << round;
        EXPECT_EQ(script.Titles.value(0), QStringLiteral("Bild auswählen ...")) << round;
        EXPECT_EQ(BilderInfos(), nullptr);
        EXPECT_TRUE(Optionen().GalerieConfirm);
    }
}

TEST_F(GalleryDialog, CatalogueErrorsAreReportedAndTheNextOpeningFetchesAgain)
{
    // Without the notice, the error message is the first window the script meets.
    Optionen().GalerieConfirm = false;
    struct Row
    {
        QString Tag;
        int32_t Version;
        const char *Text;
    };
    // The first row has the right tag but a version the program does not read, the second a wrong
    // tag with the right version. Each must give its own text.
    const Row rows[] = {
        {QStringLiteral("XRMKAT"), 2, "benötigen Sie eine aktuellere Version dieses Programms!"},
        {QStringLiteral("XRMKAX"), 1, "trat ein allgemeiner Lesefehler auf."},
    };
    for (const Row &r : rows) {
        PutKatalog(r.Tag, r.Version);
        TModalScript script{AnswerMessage()};
        EXPECT_FALSE(ExecuteBilderGalerieDlg(Stream, Thema, BildName));
        EXPECT_TRUE(script.Done());
        EXPECT_EQ(script.Titles.value(0), QStringLiteral("Fehler!"));
        EXPECT_TRUE(script.Texts.value(0).contains(QString::fromUtf8(r.Text)))
            << script.Texts.value(0).toStdString();
        EXPECT_EQ(BilderInfos(), nullptr);
        EXPECT_FALSE(Status.Visible);
    }
    // The mended catalogue is read at the next opening.
    PutKatalog(QStringLiteral("XRMKAT"), 1);
    TModalScript script{[](QWidget *m) { return Dialog(m) && ClickNamed(m, "BtnAbbrechen"); }};
    EXPECT_FALSE(ExecuteBilderGalerieDlg(Stream, Thema, BildName));
    EXPECT_TRUE(script.Done());
    ASSERT_NE(BilderInfos(), nullptr);
    EXPECT_EQ(BilderInfos()->Count(), 2);
}

TEST_F(GalleryDialog, WithoutTheServerNoConnectionIsReported)
{
    Optionen().GalerieConfirm = false;
    // Makes the server answer with a fault. The base fixture removes the file before and after
    // each test, so the fault stays within this one.
    Server().Put(QStringLiteral("fault.txt"), "error");
    TModalScript script{AnswerMessage()};
    EXPECT_FALSE(ExecuteBilderGalerieDlg(Stream, Thema, BildName));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(script.Titles.value(0), QStringLiteral("Keine Verbindung!"));
    EXPECT_TRUE(script.Texts.value(0).contains(QStringLiteral("127.0.0.1")))
        << script.Texts.value(0).toStdString();
    EXPECT_EQ(BilderInfos(), nullptr);
    EXPECT_FALSE(Status.Visible);
}

TEST_F(GalleryDialog, PictureErrorsKeepTheDialogOpenWithTheirMessage)
{
    Optionen().GalerieConfirm = false;
    struct Row
    {
        QString Tag;
        int Version;
        const char *Title;
        const char *Line;
    };
    // Here the catalogue is good and galerie.cfg is wrong, so the gallery opens and the error
    // appears only when the picture is loaded. The catalogue from the first round is still held in
    // the second, yet the changed configuration takes effect.
    const Row rows[] = {
        {QStringLiteral("XRMBILD"), 2, "Falsche Dateiversion!",
         "Damit das ausgewählte Bild geladen werden kann,"},
        {QStringLiteral("XRMFALSCH"), 1, "Fehler beim Download!", "Error-Code: 4"},
    };
    for (const Row &r : rows) {
        Config(r.Tag, r.Version);
        bool stillOpen = false;
        TModalScript script{ChoosePicture(1, 0),
                            [](QWidget *m) { return Dialog(m) && ClickNamed(m, "BtnLaden"); },
                            AnswerMessage(),
                            [&](QWidget *m) {
                                stillOpen = Dialog(m) != nullptr;
                                return ClickNamed(m, "BtnAbbrechen");
                            }};
        EXPECT_FALSE(ExecuteBilderGalerieDlg(Stream, Thema, BildName));
        EXPECT_TRUE(script.Done());
        // Titles gets one entry per finished step: 0 is choosing the picture, 1 the click on
        // BtnLaden, 2 the message.
        EXPECT_EQ(script.Titles.value(2), QString::fromUtf8(r.Title));
        EXPECT_TRUE(script.Texts.value(2).contains(QString::fromUtf8(r.Line)))
            << script.Texts.value(2).toStdString();
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(Stream, nullptr);
    }
}

TEST_F(GalleryDialog, AThemeThatIsGoneIsNotPreselected)
{
    Optionen().GalerieConfirm = false;
    Thema = QStringLiteral("Autos");
    BildName = QStringLiteral("XRM000007");
    // Both start values differ from the expected -1 and 0, so the checks cannot pass without the
    // step having run.
    int row = 0;
    int32_t shown = -1;
    TModalScript script{[&](QWidget *m) {
        TDlgBilderGalerie *d = Dialog(m);
        if (!d)
            return false;
        row = d->LBThemen()->currentRow();
        shown = d->PVBilder()->Count();
        return ClickNamed(m, "BtnAbbrechen");
    }};
    EXPECT_FALSE(ExecuteBilderGalerieDlg(Stream, Thema, BildName));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(row, -1);
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(Thema, QStringLiteral("Autos"));
}

TEST_F(GalleryDialog, ThePreviewShowsThePictureFittedAndAnswersZero)
{
    Optionen().GalerieConfirm = false;
    // The gallery shows this very object: the third step accepts only a window with its address,
    // and script.Done() would stay false for another.
    TDlgBilderGalerieVorschau vorschau;
    QSize client;
    QColor middle;
    TModalScript script{
        ChoosePicture(1, 0), [](QWidget *m) { return Dialog(m) && ClickNamed(m, "BtnVorschau"); },
        [&](QWidget *m) {
            if (m != &vorschau)
                return false;
            client = vorschau.size();
            middle = vorschau.grab().toImage().pixelColor(client.width() / 2, client.height() / 2);
            Screenshot(&vorschau, QStringLiteral("galerie-vorschau.png"));
            vorschau.reject();
            return true;
        },
        [](QWidget *m) { return Dialog(m) && ClickNamed(m, "BtnAbbrechen"); }};
    EXPECT_FALSE(ExecuteBilderGalerieDlg(Stream, Thema, BildName));
    EXPECT_TRUE(script.Done());
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    EXPECT_EQ(client, TDlgBilderGalerieVorschau::FittedClientSize(QSize(80, 40), screen));
    // Blue shows that the full picture is displayed, as the thumbnail of XRM000007 is red.
    EXPECT_TRUE(NearColour(middle, PictureBlue)) << middle.name().toStdString();
    // The preview cached the picture; the picture dialog frees it when it closes.
    ASSERT_NE(BilderInfos(), nullptr);
    TGalerieBildInfo *bild =
        BilderInfos()->FindThema(QStringLiteral("Tiere"))->FindBild(QStringLiteral("XRM000007"));
    ASSERT_NE(bild->QpkStream(), nullptr);
    TMemoryStream *bildStream = nullptr;
    EXPECT_GT(CachedBytes(*BilderInfos()), 0);
    // The picture dialog, however it closes, keeps none of the gallery's picture bytes.
    for (const bool accept : {false, true}) {
        // The first pass uses the bytes left by the preview. Closing the dialog empties the cache,
        // so the second pass has to load the picture again or it would prove nothing.
        if (accept)
            ASSERT_EQ(bild->GetQpkStream(bildStream), GalleryLoaded);
        TBildInfo leer;
        // Execute blocks, so the click is queued beforehand and runs once the dialog's event loop
        // does; only then is the instance looked up.
        QTimer::singleShot(0, [accept] {
            TDlgBilder *dlg = TDlgBilder::Instance();
            (accept ? dlg->BtnUebernehmen : dlg->BtnVerwerfen)->click();
        });
        EXPECT_EQ(TDlgBilder::Execute(leer, false, false), accept);
        EXPECT_EQ(CachedBytes(*BilderInfos()), 0) << accept;
    }
    FreeDlgBilder();
}

TEST(GalleryPreviewSize, LargestOfThePicturesProportionsWithinEightyPerCent)
{
    struct Row
    {
        QSize Image, Screen, Client;
    };
    // The limit is 80 per cent of the screen, so 1000 x 800 allows 800 x 640. A 4000 x 1000
    // picture meets the width first and becomes 800 x 200; a 100 x 100 one is enlarged to 640 x
    // 640. On 1280 x 1024 the height limit is 819.2, giving 409 x 819 with fractions dropped. An
    // image without width gives the invalid default QSize.
    const Row rows[] = {
        {{4000, 1000}, {1000, 800}, {800, 200}},
        {{100, 100}, {1000, 800}, {640, 640}},
        {{300, 600}, {1280, 1024}, {409, 819}},
        {{0, 10}, {1000, 800}, {}},
    };
    for (const Row &r : rows)
        EXPECT_EQ(TDlgBilderGalerieVorschau::FittedClientSize(r.Image, r.Screen), r.Client)
            << r.Image.width();
}

TEST_F(GalleryDialog, TheHelpButtonAndF1ShowTheGallerysPage)
{
    QTemporaryDir help;
    QDir(help.path()).mkpath(QStringLiteral("hilfe"));
    QFile contexts(help.filePath(QStringLiteral("hilfe/contexts.txt")));
    ASSERT_TRUE(contexts.open(QIODevice::WriteOnly));
    // Maps a help context number to its page. The page itself can stay empty, since only its file
    // name is checked.
    contexts.write("5002=galerie.htm\n");
    contexts.close();
    QFile page(help.filePath(QStringLiteral("hilfe/galerie.htm")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.close();
    SetHelpFolder(help.path());
    SetApplicationHelpFile(QStringLiteral("hilfe.chm"));
    QStringList shown;
    // Replaces the real help viewer by a function that just notes the file name of each page asked
    // for.
    SetHtmlHelpFinder([&]() -> THtmlHelpShow {
        return [&](const QUrl &url) {
            shown << QFileInfo(url.toLocalFile()).fileName();
            return true;
        };
    });
    ASSERT_TRUE(LoadHtmlHelp());
    Optionen().GalerieConfirm = false;
    // F1 anywhere in the window asks for the same page.
    TModalScript script{[](QWidget *m) { return Dialog(m) && ClickNamed(m, "BtnHilfe"); },
                        [](QWidget *m) {
                            if (!Dialog(m))
                                return false;
                            QTest::keyClick(m->findChild<QPushButton *>(QStringLiteral("BtnAbbrechen")), Qt::Key_F1);
                            return true;
                        },
                        [](QWidget *m) { return Dialog(m) && ClickNamed(m, "BtnAbbrechen"); }};
    EXPECT_FALSE(ExecuteBilderGalerieDlg(Stream, Thema, BildName));
    // The finder refers to the local variable shown, so help is unloaded and the finder removed
    // before the test returns; the folder and file name are cleared for later tests.
    UnloadHtmlHelp();
    SetHtmlHelpFinder(nullptr);
    SetHelpFolder({});
    SetApplicationHelpFile({});
    // One entry comes from the help button, the other from F1.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("galerie.htm"), QStringLiteral("galerie.htm")}));
}

} // namespace

// Expands to main, so it has to stand outside the anonymous namespace.
ZV_ONLINE_DIALOG_TEST_MAIN()
