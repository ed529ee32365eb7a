// The main window's template command against a local content server.

#include "CZN_Main.h"
#include "MainWindowTestSupport.h"

#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_Zentral.h"
#include "EditServices.h"
#include "EditState.h"
#include "FeldBild.h"
#include "GdiPStuff.h"
#include "LayoutFile.h"
#include "MainLayoutFile.h"
#include "Optionen.h"
#include "PictureView.h"
#include "PythonServerProcess.h"
#include "ServerAddresses.h"
#include "Stream.h"
#include "Vorlagen.h"
#include "VorlagenDlg.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>

namespace {

// The session and the server are static members because the fixture reaches the server through the
// class name, without the environment object that googletest owns.
class MainTemplateEnvironment : public ::testing::Environment
{
public:
    void SetUp() override
    {
        Session = std::make_unique<MainWindowSession>("main-template-test");
        InstallFakePrinter(true);
        Server = std::make_unique<TPythonServerProcess>(QStringLiteral("exchange/content_server.py"));
    }
    void TearDown() override
    {
        // Released in the reverse order of their creation: the server was started within the
        // session.
        Server.reset();
        Session.reset();
    }
    static inline std::unique_ptr<MainWindowSession> Session;
    static inline std::unique_ptr<TPythonServerProcess> Server;
};

const auto *const Environment = ::testing::AddGlobalTestEnvironment(new MainTemplateEnvironment);

QByteArray Png(QColor Colour)
{
    // Format_RGB32 has no transparency and PNG loses nothing, so a pixel read back later has
    // exactly the colour filled in here.
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Colour);
    QByteArray bytes;
    QBuffer b(&bytes);
    b.open(QIODevice::WriteOnly);
    img.save(&b, "PNG");
    return bytes;
}

// Answers the chooser: the first category, template Index once its preview is there, "Öffnen";
// any message takes its first button. Notes the titles of the messages.
class TChooserAnswerer
{
public:
    explicit TChooserAnswerer(int32_t Index) : FIndex(Index)
    {
        // The command under test blocks in the dialog's own event loop, so only a timer running in
        // that loop can operate the dialog. The connection ends with FTimer, a member, and so
        // never outlives this object.
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Answer(); });
        FTimer.start(10);
    }
    QStringList Messages;

private:
    void Answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        // The clicks below can process events and let the timer fire again; FBusy keeps such a
        // nested call from answering the same window twice.
        if (!modal || !modal->isVisible() || FBusy)
            return;
        FBusy = true;
        if (auto *d = dynamic_cast<TDlgVorlagen *>(modal)) {
            if (d->LBKategorien()->currentRow() != 0)
                d->LBKategorien()->setCurrentRow(0);
            // An item that is missing or a preview still loading is no failure: nothing is
            // clicked, and the next tick 10 ms later looks again.
            auto *vorlage = static_cast<TVorlagenInfo *>(d->PVVorlagen()->Item(FIndex));
            if (vorlage && vorlage->ImageLoaded() && d->PreviewsIdle()) {
                // CellRect counts from the contents area, while mouseClick expects a position in
                // the widget, so the top left corner of the contents is added.
                QTest::mouseClick(d->PVVorlagen(), Qt::LeftButton, {},
                                  d->PVVorlagen()->CellRect(FIndex).center() +
                                      d->PVVorlagen()->contentsRect().topLeft());
                d->BtnOeffnen()->click();
            }
        } else if (auto *b = modal->findChild<QPushButton *>(QStringLiteral("Button1"))) {
            // The title is noted before the click, as the click may close the window.
            Messages << modal->windowTitle();
            b->click();
        }
        FBusy = false;
    }
    int32_t FIndex;
    QTimer FTimer;
    bool FBusy = false;
};

class MainWindowTemplates : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        // If the server does not run, the ASSERT leaves SetUp, and googletest skips the test body
        // but still calls TearDown.
        ASSERT_TRUE(Server().Running());
        // The address is set before the window is built, so that its start stages already see the
        // local server.
        ServerAddresses().ContentServer = Server().Base();
        // Short limits keep a failing download from holding up the test: 1.5 s and 4 s in total.
        ServerAddresses().ContentTimeoutMs = 1500;
        ServerAddresses().ContentTotalLimitMs = 4000;
        {
            // The inner block ends this answerer before the test creates its TChooserAnswerer;
            // otherwise both would answer the same windows.
            ModalAnswerer answerer(true);
            FWindow = std::make_unique<TFrmMain>();
            for (int i = 0; i < 400 && !FWindow->StartStagesDone(); ++i)
                QTest::qWait(10);
        }
        ASSERT_TRUE(FWindow->StartStagesDone());
        Optionen().InternetConfirm = false;
    }
    void TearDown() override
    {
        FreeVorlagen();
        FWindow.reset();
        ResetServerAddresses();
        CloseOptionsFile();
        QFile::remove(OptionsFileName());
        ResetEditState();
    }
    // Valid only between the environment's SetUp and TearDown; outside them the pointer is null.
    static TPythonServerProcess &Server() { return *MainTemplateEnvironment::Server; }

    // The open layout with one picture field that links Folder + "logo.png", as layout bytes.
    QByteArray TemplateBytes(const QString &Folder)
    {
        // The field is added to the layout that is open, which is then written to memory. So the
        // window must have started, and fields already in the list would be written too.
        auto feld = std::make_unique<TFeldBild>(Folder + QStringLiteral("logo.png"),
                                                GetLayout()->GetBereich(0), nullptr, 10, 10);
        // The layout is to carry only the link, not the picture, so that opening it has to search
        // for the file.
        feld->BildInfo()->SetInLayout(false);
        GetFelder()->Add(std::move(feld));
        TMemoryStream stream;
        WriteLayoutStream(stream);
        // The helper field is removed again, so the single field counted after opening comes from
        // the template.
        GetFelder()->ClearList();
        return stream.Bytes();
    }

    std::unique_ptr<TFrmMain> FWindow;
};

// Two files share the name logo.png: a red one in the folder the template links, and a blue one in
// the user's picture folder. Which colour appears after opening tells which of them was found.
TEST_F(MainWindowTemplates, AChosenTemplateOpensUnnamedAndFindsItsPicturesInTheUsersFolder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("fremd")));
    const QString fremd = dir.filePath(QStringLiteral("fremd/"));
    {
        QFile f(fremd + QStringLiteral("logo.png"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Png(Qt::red));
    }
    {
        QFile f(BilderPfad + QStringLiteral("logo.png"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Png(Qt::blue));
    }
    Server().Put(QStringLiteral("vorlagen/CZN/Firmen/Blau Welle.jpg"), Png(Qt::blue));
    // The layout and its preview differ only in their suffix; the shared name "Blau Welle" later
    // appears in the window title.
    Server().Put(QStringLiteral("vorlagen/CZN/Firmen/Blau Welle.bzr"), TemplateBytes(fremd));
    // Both names are filled first, so that finding them empty later proves that the command
    // cleared them.
    LayoutName = QStringLiteral("Mein Layout");
    LayoutFileBase = dir.filePath(QStringLiteral("Mein Layout"));
    const QStringList history = History();

    // The answerer must exist before the trigger, which returns only once the dialog is closed.
    TChooserAnswerer answerer(0);
    FWindow->Action(QStringLiteral("AcDateiVorlagen"))->trigger();
    EXPECT_TRUE(answerer.Messages.isEmpty()) << answerer.Messages.join(u',').toStdString();

    const QString sheet = GetLayout()->VisiBlatt()->Bezeichnung();
    EXPECT_EQ(FWindow->windowTitle(),
              FullTitle() + QStringLiteral(" - ") + sheet + QStringLiteral(": [Vorlage = Blau Welle]"));
    EXPECT_TRUE(LayoutName.isEmpty());
    EXPECT_TRUE(LayoutFileBase.isEmpty());
    EXPECT_EQ(History(), history);
    EXPECT_FALSE(LinkedFilesByName);
    ASSERT_EQ(GetFelder()->Count(), 1);
    auto *bild = dynamic_cast<TFeldBild *>(GetFelder()->Items(0));
    ASSERT_NE(bild, nullptr);
    // The link no longer names the foreign folder, although that folder and its red picture still
    // exist.
    EXPECT_TRUE(bild->BildInfo()->Pfad().isEmpty());
    const auto image = bild->BildInfo()->GetOrgImage();
    ASSERT_TRUE(image);
    ARGB c = 0;
    // Position 4, 3 lies in the middle of the 8 x 6 picture. The mask drops the alpha byte:
    // 0xFF0000FF becomes 0x0000FF for blue, while the red file would give 0xFF0000.
    image->GetPixel(4, 3, c);
    EXPECT_EQ(c & 0xFFFFFF, 0x0000FFu);
}

TEST_F(MainWindowTemplates, ALayoutThatDoesNotArriveKeepsTheOpenLayout)
{
    // Only the preview is put on the server, so the template can be chosen but its layout cannot
    // be fetched.
    Server().Put(QStringLiteral("vorlagen/CZN/Firmen/Ohne Layout.jpg"), Png(Qt::red));
    // The server outlives the single test. Files left by the test above would still be listed, and
    // index 0 might then be another template.
    Server().Remove(QStringLiteral("vorlagen/CZN/Firmen/Blau Welle.jpg"));
    Server().Remove(QStringLiteral("vorlagen/CZN/Firmen/Blau Welle.bzr"));
    // This field marks the open layout: if it is still the only one afterwards, nothing was
    // replaced or added.
    auto feld = std::make_unique<TFeldBild>(GetLayout()->GetBereich(0), nullptr, 10, 10);
    GetFelder()->Add(std::move(feld));
    LayoutName = QStringLiteral("Mein Layout");
    // LayoutName was set directly, so the title is brought up to date before it is noted for the
    // comparison.
    FWindow->UpdateCaption();
    const QString caption = FWindow->windowTitle();

    TChooserAnswerer answerer(0);
    FWindow->Action(QStringLiteral("AcDateiVorlagen"))->trigger();
    // Comparing the whole list also fails when the message comes twice or another one joins it.
    EXPECT_EQ(answerer.Messages, QStringList{QStringLiteral("Fehler beim Download!")});
    EXPECT_EQ(FWindow->windowTitle(), caption);
    EXPECT_EQ(LayoutName, QStringLiteral("Mein Layout"));
    EXPECT_EQ(GetFelder()->Count(), 1);
    GetFelder()->ClearList();
}

} // namespace
