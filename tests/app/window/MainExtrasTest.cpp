// "JPEG erzeugen", the help entries and the sheet dialog's font button in the real main window.

#include "../../foundation/ui/HelpRecorder.h"
#include "CZN_DatenFirmaDlg.h"
#include "CZN_Daten.h"
#include "CZN_DruckExportFrm.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "CZN_LayoutBlattDlg.h"
#include "CZN_Main.h"
#include "DataComboBox.h"
#include "DzvCtrl.h"
#include "DzvCtrlDesktop.h"
#include "EditState.h"
#include "FeldFlaeche.h"
#include "FontClassChoice.h"
#include "Fuellungen.h"
#include "ImageButtons.h"
#include "Layers.h"
#include "LayoutSeite.h"
#include "MainLayoutFile.h"
#include "MainWindowTestFixture.h"
#include "MyButtonControls.h"
#include "ModalTestSupport.h"
#include "NumInput.h"
#include "Optionen.h"
#include "PatternTypes.h"
#include "PrintRun.h"
#include "SchriftenDlg.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <vector>

namespace {

// Drives the real main window as a user would, through menu actions, key presses and button
// clicks, and checks the files, help topics and dialogs that result. The fixture opens a fresh
// window for each test and points the global export path into a temporary folder. Dialogs block
// their caller until they close, so a test first registers the callback that answers the dialog
// and only then triggers what opens it. Layout names, help paths and the export path are globals
// shared with other tests, so whatever a test changes has to be put back.
template <class T> T *NamedChild(QWidget *Parent, const char *Name)
{
    T *child = Parent->findChild<T *>(QString::fromLatin1(Name));
    EXPECT_NE(child, nullptr) << Name;
    return child;
}

// Registered during static initialisation, before the tests run; GoogleTest takes ownership of the
// environment and deletes it.
const auto *const Environment = ::testing::AddGlobalTestEnvironment(new MainWindowEnvironment("extras-test"));

class MainExtras : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetEditState();
        Window = OpenMainWindow();
        ASSERT_TRUE(Window->StartStagesDone());
        ASSERT_TRUE(Folder.isValid());
        // Saved before it is overwritten, so that TearDown can restore the global.
        SavedExportPfad = ExportPfad;
        // The trailing slash matters: file names are appended directly, as in ExportPfad +
        // "Visitenkarte.jpg".
        ExportPfad = Folder.path() + QStringLiteral("/Export/");
        QDir().mkpath(ExportPfad);
    }
    void TearDown() override
    {
        CloseMainWindow(Window);
        ExportPfad = SavedExportPfad;
        LayoutFileBase.clear();
        LayoutName.clear();
        ResetEditState();
    }
    // Looks only at the direct items of each top-level menu, not at submenus, and returns the
    // first match. The text must match exactly, including the "&" of the shortcut letter. Without
    // a match the result is null.
    QAction *MenuItem(const QString &Text) const
    {
        for (QAction *menu : Window->menuBar()->actions())
            if (menu->menu())
                for (QAction *item : menu->menu()->actions())
                    if (item->text() == Text)
                        return item;
        return nullptr;
    }

    std::unique_ptr<TFrmMain> Window;
    QTemporaryDir Folder;
    QString SavedExportPfad;
};

TEST_F(MainExtras, JpegBesideTheLayoutIsAThirdOfTheCard)
{
    TLayoutBereich *karte = GetLayout()->GetBereich(0);
    karte->SetKeineFuellung(true);
    // The red area covers 150..450 by 150..300 on the card, which at a third is 50..150 by 50..100
    // in the picture. Pixel (100, 75) below is its centre.
    AddFilledArea(karte, GetLayout()->Vorderseite()->Layers()->AktLayer(), 150, 150, 300, 150, 0xFFFF0000);
    TLayer *hidden = GetLayout()->Vorderseite()->Layers()->AddNewLayer();
    // The blue area lies on a layer that is not printable. At a third it would cover 180..230 by
    // 50..100, so pixel (205, 75) would be blue if the layer were drawn.
    hidden->SetDruckbar(false);
    AddFilledArea(karte, hidden, 540, 150, 150, 150, 0xFF0000FF);

    LayoutFileBase = Folder.path() + QStringLiteral("/Probe");
    LayoutName = QStringLiteral("Probe");
    LayoutModified = false;
    MenuItem(QStringLiteral("JPEG erzeugen"))->trigger();
    QImageReader reader(LayoutFileBase + QStringLiteral(".jpg"));
    // The format has to be asked for before read(): once the image has been read, QImageReader
    // returns an empty format.
    EXPECT_EQ(reader.format(), QByteArray("jpeg"));
    const QImage image = reader.read();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(GpRound(karte->Breite() / 3), GpRound(karte->Hoehe() / 3)));
    // JPEG is lossy, so each channel may be off by up to 39: a red of 216 still counts as 255, 215
    // does not.
    const auto near = [](QRgb P, int R, int G, int B) {
        return std::abs(qRed(P) - R) < 40 && std::abs(qGreen(P) - G) < 40 && std::abs(qBlue(P) - B) < 40;
    };
    EXPECT_TRUE(near(image.pixel(100, 75), 255, 0, 0));
    EXPECT_TRUE(near(image.pixel(205, 75), 255, 255, 255)) << "the layer that is not printed stays out";
    EXPECT_TRUE(near(image.pixel(20, 20), 255, 255, 255));
    // The export must leave none of the global output modes switched on, since later drawing
    // shares them.
    EXPECT_FALSE(Printing);
    EXPECT_FALSE(OutputMode);
    EXPECT_FALSE(SamplePictureMode);
    EXPECT_FALSE(PrintingActive());
}

TEST_F(MainExtras, UnnamedLayoutsPictureGoesToTheExportFolder)
{
    LayoutFileBase.clear();
    LayoutModified = false;
    MenuItem(QStringLiteral("JPEG erzeugen"))->trigger();
    EXPECT_TRUE(QFile::exists(ExportPfad + QStringLiteral("Visitenkarte.jpg")));
    // An empty base with ".jpg" appended would give a file named just ".jpg" in the working
    // directory.
    EXPECT_FALSE(QFile::exists(QStringLiteral(".jpg")));
}

TEST_F(MainExtras, HelpEntriesReachTheirTopics)
{
    QDir(Folder.path()).mkpath(QStringLiteral("hilfe"));
    QFile contexts(Folder.filePath(QStringLiteral("hilfe/contexts.txt")));
    ASSERT_TRUE(contexts.open(QIODevice::WriteOnly));
    // Each line maps a help context number to its page. The checks below expect 130 for the direct
    // help, 92 for the contents and 141 for the export form.
    contexts.write("130=direkt.htm\n92=inhalt.htm\n141=export.htm\n");
    contexts.close();
    for (const char *page : {"direkt.htm", "inhalt.htm", "export.htm"}) {
        QFile f(Folder.filePath(QStringLiteral("hilfe/") + QString::fromLatin1(page)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<html></html>");
    }
    const QString oldFile = ApplicationHelpFile();
    SetHelpFolder(Folder.path());
    SetApplicationHelpFile(Folder.filePath(QStringLiteral("hilfe.chm")));
    QStringList shown;
    // The finder returns the function that shows a page. This one only notes the file name and
    // reports success, so no viewer opens. It holds a reference to the local list and therefore
    // must be removed before the test ends.
    SetHtmlHelpFinder([&shown]() -> THtmlHelpShow {
        return [&shown](const QUrl &Page) {
            shown << Page.fileName();
            return true;
        };
    });
    // Unloaded first, so that loading starts afresh with the folder, help file and finder set
    // above.
    UnloadHtmlHelp();
    LoadHtmlHelp();

    MenuItem(QStringLiteral("Direkte &Hilfe"))->trigger();
    MenuItem(QStringLiteral("&Inhalt der Hilfe"))->trigger();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("direkt.htm"), QStringLiteral("inhalt.htm")}));
    // The export form's "Hilfe" shows its own topic.
    TFrmDruckExport::Instance(Window.get()).findChild<QPushButton *>(QStringLiteral("BtnHilfe"))->click();
    // value(2) gives an empty string when no third page was shown, so a missing topic fails the
    // comparison instead of indexing past the end.
    EXPECT_EQ(shown.value(2), QStringLiteral("export.htm"));
    TFrmDruckExport::Release();

    UnloadHtmlHelp();
    SetHtmlHelpFinder(nullptr);
    SetHelpFolder({});
    SetApplicationHelpFile(oldFile);
    LoadHtmlHelp();
}

// F1 in the main window shows its direct help, as "Direkte Hilfe" does; with a dialog open over it
// only the dialog's topic shows.
TEST_F(MainExtras, F1ShowsTheMainWindowsHelpAndADialogsOwn)
{
    THelpRecorder help({130, 13});
    Window->show();
    Window->activateWindow();
    // Activation is asynchronous, and the focus widget is only meaningful once the window is
    // active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    QWidget *focus = QApplication::focusWidget();
    if (!focus || focus->window() != Window.get())
        focus = Window.get();
    QTest::keyClick(focus, Qt::Key_F1);
    // The second press shows that the first one did not use up the key handling.
    QTest::keyClick(focus, Qt::Key_F1);
    EXPECT_EQ(help.Shown(), (std::vector<int>{130, 130}));

    help.Clear();
    std::unique_ptr<TFirmenInfo> firma = NewFirmenInfo();
    TPersonInfo *person = nullptr;
    // Registered before Execute, which does not return until the dialog is closed. Discarding
    // makes it return false.
    WhenShown([](QWidget *Dlg) {
        QWidget *edit = Dlg->findChild<QLineEdit *>(QStringLiteral("EdtName"));
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_F1);
        Dlg->findChild<QPushButton *>(QStringLiteral("BtnVerwerfen"))->click();
    });
    EXPECT_FALSE(TDlgDatenFirma::Execute(firma.get(), person, Window.get()));
    // Exactly one entry: a 130 beside the 13 would mean that the main window had answered the key
    // too.
    EXPECT_EQ(help.Shown(), std::vector<int>{13});
}

// F1 in a dialog of the window shows the dialog's own topic, as its "Hilfe" button does: the grid
// dialog and the card area's dialog, each opened twice.
TEST_F(MainExtras, F1InADialogShowsItsTopicEachTimeItOpens)
{
    THelpRecorder help({111, 145});
    Window->show();
    Window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    struct Case
    {
        const char *Action;
        int Context;
    };
    for (const Case &c : {Case{"AcGitterBearbeiten", 111}, Case{"AcLayoutBereich", 145}}) {
        SCOPED_TRACE(c.Action);
        help.Clear();
        for (int round = 0; round < 2; ++round) {
            WhenShown([](QWidget *Dlg) {
                QWidget *focus = QApplication::focusWidget();
                // Focus may be nowhere or still in another window; the key then goes to the dialog
                // itself.
                if (!focus || focus->window() != Dlg)
                    focus = Dlg;
                QTest::keyClick(focus, Qt::Key_F1);
                if (auto *dialog = qobject_cast<QDialog *>(Dlg))
                    dialog->reject();
                else
                    Dlg->close();
            });
            ASSERT_TRUE(Window->RunAction(QString::fromLatin1(c.Action)));
        }
        EXPECT_EQ(help.Shown(), (std::vector<int>{c.Context, c.Context}));
    }
}

// Without installed help, "Inhalt der Hilfe" says so in German and names the file it looked for.
TEST_F(MainExtras, HelpWithoutHelpFilesSaysSo)
{
    const QString oldFile = ApplicationHelpFile();
    SetHelpFolder(Folder.path());
    SetApplicationHelpFile(Folder.filePath(QStringLiteral("hilfe.chm")));
    InstallDesktopHelpViewer();
    QString title;
    QString text;
    WhenShown([&](QWidget *Form) {
        title = Form->windowTitle();
        // The message is read through the accessible name, so the test needs only a plain QWidget
        // and not the control's own type.
        if (auto *info = Form->findChild<QWidget *>(QStringLiteral("Info")))
            text = info->accessibleName();
        ButtonsOf(Form).front()->click();
    });
    MenuItem(QStringLiteral("&Inhalt der Hilfe"))->trigger();
    EXPECT_EQ(title, QStringLiteral("Hilfe nicht verfügbar"));
    EXPECT_TRUE(text.contains(QDir::toNativeSeparators(Folder.filePath(QStringLiteral("hilfe/contexts.txt")))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Die Hilfe ist nicht installiert."))) << text.toStdString();

    RemoveDesktopHelpViewer();
    SetHelpFolder({});
    SetApplicationHelpFile(oldFile);
    LoadHtmlHelp();
}

TEST_F(MainExtras, PrinterInformationNeedsAPrinter)
{
    QAction *info = MenuItem(QStringLiteral("&Drucker-Info"));
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->isEnabled());
    QString title;
    WhenShown([&](QWidget *Modal) {
        // The class name identifies the dialog without its header; if none appears, the string
        // stays empty and the comparison fails.
        title = Modal->metaObject()->className();
        static_cast<QDialog *>(Modal)->reject();
    });
    info->trigger();
    EXPECT_EQ(title, QStringLiteral("TDlgPrinterInfo"));
}

// The running program gives the sheet dialog's font button the font dialog.
TEST_F(MainExtras, SheetDialogsFontButtonOpensTheFontDialog)
{
    TDlgLayoutBlatt dlg;
    dlg.Open(GetLayout(), false);
    dlg.show();
    QString title;
    modaltest::WhenModal<TDlgSchriften>([&title](TDlgSchriften *d) {
        title = d->windowTitle();
        // The list shows the classes of the layout's font; serif families come with their class.
        d->GBFontFamilies->CBRoman->click();
        const int index = d->CBFontname->IndexOfName(QStringLiteral("Liberation Serif"));
        if (index < 0) {
            ADD_FAILURE() << "Liberation Serif is not listed";
            // The dialog must be closed on this path too, otherwise its modal loop would keep the
            // test waiting.
            d->BtnCancel->click();
            return;
        }
        d->CBFontname->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt sends only for a user's choice, so the
        // signal is emitted by hand.
        emit d->CBFontname->activated(index);
        d->FIFontSize->Edit()->setFocus();
        // With everything selected, the typed 14 replaces the old size instead of being added to
        // it.
        d->FIFontSize->Edit()->selectAll();
        QTest::keyClicks(d->FIFontSize->Edit(), QStringLiteral("14"));
        d->BtnOK->click();
    });
    NamedChild<QPushButton>(&dlg, "BtnSchrift")->click();
    EXPECT_EQ(title, QStringLiteral("Standardschrift auswählen:"));
    EXPECT_EQ(NamedChild<TMyComboBox>(&dlg, "CBFontName")->Text(), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(NamedChild<TFloatInput>(&dlg, "FIFontSize")->Value(), 14);
}

} // namespace
