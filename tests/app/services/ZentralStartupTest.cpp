/*
 * Exercises the program's start and stop and the helpers they rely on: folders, settings, cursors,
 * fonts, pictures and the values of error messages. Most of these live in program-wide state, so a
 * test that fills them also releases them, and the next one can expect to begin with nothing. GDI+
 * is started before InitZentral or the font pictures need it and stopped after they are released.
 * Tests that touch the user's folders first point the environment to a temporary home.
 */
#include "ZentralStartup.h"

#include "../../controls/ControlTestMain.h"
#include "../../foundation/ui/ExtDlgTestSupport.h"
#include "CZN_Zentral.h"
#include "DzvCtrl.h"
#include "Exceptions.h"
#include "ExtClipbrd.h"
#include "ExtDlg.h"
#include "FileStuff.h"
#include "FontFamilyPictures.h"
#include "FontInfo.h"
#include "GPTextureStuff.h"
#include "MyExtCtrls.h"
#include "MyGDIPOBJ.h"
#include "MyRegistry.h"
#include "Optionen.h"
#include "PictureFiles.h"
#include "Progress.h"
#include "ScreenCursors.h"
#include "Status.h"
#include "SymbolFonts.h"
#include "TopMostWindows.h"
#include "ZovPrinters.h"

#include "FakePrintDevice.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QWindow>

#include <new>

namespace {

// The head of a layout file of version 12 whose preview is a red 3 by 2 PNG.
QString LayoutFileWithRedPreview(const QString &FileName)
{
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    // "@@CZN-BZR@@", version 12, sub-version 32, True, then the binary value's tag and size.
    QByteArray bytes = QByteArray::fromHex("06 0B 40 40 43 5A 4E 2D 42 5A 52 40 40 02 0C 02 20 09 0A");
    // The size goes in as four bytes, lowest first: 300 is 0x012C and becomes 2C 01 00 00.
    for (int i = 0; i < 4; ++i)
        bytes.append(char((png.size() >> (8 * i)) & 0xFF));
    QFile file(FileName);
    // A fatal assertion needs a function without a return value, so this one only records the
    // failure.
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // The file is closed when the function returns, so the bytes are on disk before the caller
    // opens it.
    file.write(bytes + png);
    return FileName;
}

// Runs first, so that the program's folders are found below a home of its own.
TEST(ZentralStartupTest, StartAndStop)
{
    QTemporaryDir home;
    // The variables must be set before InitZentral, since the program's folders are derived from
    // them. Otherwise the test would create folders in the real home.
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    StartGdiplus();
    InitZentral();
    EXPECT_EQ(ApplicationTitle(), FullTitle());
    EXPECT_TRUE(ApplicationHelpFile().endsWith(QStringLiteral(".chm")));
    EXPECT_NE(QWNFieldClipFormat(), 0);
    // Registering the same name again yields the same number, which shows under which name the
    // start registered the format.
    EXPECT_EQ(QWNFieldClipFormat(), RegisterClipboardFormat(QStringLiteral("QZS: QWN-Field")));
    EXPECT_NE(FontFamilyPicture(fcpScript), nullptr);
    EXPECT_EQ(ScreenCursor(crFeldLast).shape(), Qt::BitmapCursor);
    EXPECT_EQ(ScreenCursor(crHand).shape(), Qt::OpenHandCursor);
    EXPECT_TRUE(QDir(DataFolder()).exists());
    EXPECT_TRUE(DataFolder().startsWith(home.path())) << qPrintable(DataFolder());
    EXPECT_TRUE(QDir(FrameSymbolFolder()).exists()) << qPrintable(FrameSymbolFolder());
    // Layout files are a picture class: the picture dialogs list them and show their card.
    const QString layout = LayoutFileWithRedPreview(home.filePath(QStringLiteral("Karte.bzr")));
    EXPECT_TRUE(PictureFilePatterns().contains(QStringLiteral("*.bzr")));
    EXPECT_TRUE(PictureFileFilters().contains(QStringLiteral("Zovan`s Visitenkarten (*.bzr)")));
    const std::unique_ptr<TGPBitmap> preview = LoadPictureFile(layout);
    // The preview is dereferenced below, so the test cannot go on without it.
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetWidth(), 3u);
    ARGB pixel = 0;
    preview->GetPixel(1, 1, pixel);
    // Setting the alpha bits on the read pixel leaves only its colour to be compared, which must
    // be pure red.
    EXPECT_EQ(pixel | 0xFF000000u, 0xFFFF0000u);
    DoneZentral();
    // From here each thing the start provided must be gone: the picture, the clipboard format, the
    // cursor, which falls back to the arrow, and the picture class.
    EXPECT_EQ(FontFamilyPicture(fcpScript), nullptr);
    EXPECT_EQ(QWNFieldClipFormat(), 0);
    EXPECT_EQ(ScreenCursor(crFeldLast).shape(), Qt::ArrowCursor);
    EXPECT_FALSE(PictureFilePatterns().contains(QStringLiteral("*.bzr")));
    // The layout file still exists and loaded before, so the failure comes from the picture class
    // being removed.
    EXPECT_EQ(LoadPictureFile(layout), nullptr);
    StopGdiplus();
}

// The settings store is there from the start: a first start without an options file takes the
// current user's settings from it, and the root path from the machine's where the user has none.
TEST(ZentralStartupTest, TheSettingsStoreIsMadeAtStartAndReadOnTheFirstStart)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    {
        // The settings are written in a block of their own, so this registry object is gone before
        // InitZentral makes the shared one on the same file.
        TMyRegistry reg(DefaultRegistryFileName());
        reg.SetRootKey(HKEY_CURRENT_USER);
        // The home is new and holds no keys, so the key has to be created on opening.
        ASSERT_TRUE(reg.OpenKey(ProgramSettingsKey() + QStringLiteral("\\Status"), true));
        reg.WriteBool(QStringLiteral("Lineal"), false);
        reg.WriteString(QStringLiteral("History"), QStringLiteral("Karte"));
        // RootPath is written for the machine only. The user's settings lack it, which forces the
        // fallback checked below.
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey(ProgramSettingsKey(), true));
        reg.WriteString(QStringLiteral("RootPath"), QStringLiteral("/srv/karten"));
        ASSERT_TRUE(reg.OpenKey(QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"), true));
        reg.WriteString(QStringLiteral("ProgramFilesDir"), QStringLiteral("/opt/programme"));
    }
    StartGdiplus();
    InitZentral();
    EXPECT_NE(SharedRegistry(), nullptr);
    EXPECT_EQ(ProgramFilesFolder(), QStringLiteral("/opt/programme"));
    // Set to the opposite of the stored value, so that the check passes only if reading really
    // changes it.
    Optionen().Lineal = true;
    ReadRegistryOptions();
    EXPECT_FALSE(Optionen().Lineal);
    EXPECT_EQ(History(), QStringList{QStringLiteral("Karte")});
    // The stored path has no closing slash; reading adds it, so "/srv/karten" becomes
    // "/srv/karten/".
    EXPECT_EQ(Optionen().RootPath, QStringLiteral("/srv/karten/"));
    // The window state and the backup settings read next are the current user's too.
    if (SharedRegistry())
        EXPECT_EQ(SharedRegistry()->RootKey(), HKEY_CURRENT_USER);
    DoneZentral();
    EXPECT_EQ(SharedRegistry(), nullptr);
    StopGdiplus();
}

TEST(ZentralStartupTest, ExceptionDialogValues)
{
    // Without a printer name the list has two values: the message with its reason, and the advice
    // to end the program.
    const QStringList memory = ExceptionDialogValues(std::bad_alloc(), QString());
    ASSERT_EQ(memory.size(), 2);
    EXPECT_TRUE(memory[0].endsWith(QStringLiteral("\rGrund: Kein Arbeitsspeicher mehr verfügbar.")));
    EXPECT_EQ(memory[1], QStringLiteral("Es wird empfohlen, das Programm zu beenden!"));

    // A printer error gives three values, the printer's name first. The third is the hint about
    // network printers, which belongs to this message of an invalid printer.
    const QStringList invalid = ExceptionDialogValues(
        EPrinter(QStringLiteral("Ausgewählter Drucker ist ungültig")), QStringLiteral("PDF"));
    ASSERT_EQ(invalid.size(), 3);
    EXPECT_EQ(invalid[0], QStringLiteral("PDF"));
    EXPECT_TRUE(invalid[2].startsWith(
        QStringLiteral("\r\rVermutlich ist der ausgewählte Drucker ein Netzwerk-Drucker")));
    const QStringList other =
        ExceptionDialogValues(EPrinter(QStringLiteral("Papierstau")), QStringLiteral("PDF"));
    // Another printer error keeps the third place but leaves it empty, so the number of values
    // still matches the placeholders in the dialog's lines.
    EXPECT_TRUE(other[2].isEmpty());

    // An error that has nothing to do with printing passes its own text on unchanged, followed by
    // the advice.
    const QStringList plain =
        ExceptionDialogValues(EReadError(QStringLiteral("Stream-Lesefehler")), QString());
    EXPECT_EQ(plain, QStringList({QStringLiteral("Stream-Lesefehler"),
                                  QStringLiteral("Es wird empfohlen, das Programm zu beenden!")}));
}

// The user chose another printer than the system's default: the message names the one in use,
// each time it shows.
TEST(ZentralStartupTest, PrinterErrorNamesTheChosenPrinter)
{
    auto device = std::make_unique<FakePrintDevice>();
    device->Add(QStringLiteral("Büro-Laser"), FakeDriver{});
    device->Add(QStringLiteral("Foto-Tinte"), FakeDriver{});
    device->Default = QStringLiteral("Büro-Laser");
    SetThePrinter(std::make_unique<TPrinter>(std::move(device)));
    // The printer that is not the default comes first, then the default. A message that named the
    // default, or kept the first name, would fail in one of the two rounds.
    for (const QString &chosen : {QStringLiteral("Foto-Tinte"), QStringLiteral("Büro-Laser")}) {
        ThePrinter().SetPrinterName(chosen);
        TExtDialog dialog;
        // The three placeholders take the printer's name, the message and the hint. For
        // "Papierstau" the hint is empty, so the second line ends with the message.
        dialog.SetInfo(QStringList{QStringLiteral("Drucker: %s"), QStringLiteral("%s%s")});
        QString shown;
        // The handler is set up before the dialog is shown, because showing it does not return
        // until a button closes it. The text is therefore read, and the first button clicked, from
        // inside.
        WhenShown([&](QWidget *Form) {
            shown = Form->findChild<QWidget *>(QStringLiteral("Info"))->accessibleName();
            ButtonsOf(Form)[0]->click();
        });
        ShowExceptionDialog(dialog, EPrinter(QStringLiteral("Papierstau")));
        EXPECT_EQ(shown, QStringLiteral("Drucker: ") + chosen + QStringLiteral("\nPapierstau"));
    }
    // Takes the fake printer out of the program-wide place, so later tests do not find it.
    SetThePrinter(nullptr);
}

TEST(ZentralStartupTest, SharedFoldersOnFirstStartOnly)
{
    QTemporaryDir installed, shared;
    // Nothing installed: the folders are made all the same, for the dialogs that open in them.
    const QString bare = shared.filePath(QStringLiteral("leer"));
    // Neither the source folders nor the target exist here, so the copy has to make the target and
    // the three folders itself.
    CopySharedFolders(installed.path(), bare);
    for (const char *folder : {"Füllmuster", "Strukturen", "R-Symbole"})
        EXPECT_TRUE(QDir(bare).exists(QString::fromUtf8(folder))) << folder;
    for (const char *folder : {"Füllmuster", "Strukturen", "R-Symbole"}) {
        const QString dir = installed.filePath(QString::fromUtf8(folder));
        QDir().mkpath(dir);
        QFile f(dir + QStringLiteral("/a.png"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The first call worked in a subfolder, so the shared folder itself has no "Füllmuster" yet
    // and this still counts as a first start.
    CopySharedFolders(installed.path(), shared.path());
    EXPECT_TRUE(QFileInfo::exists(shared.filePath(QStringLiteral("R-Symbole/a.png"))));
    // One copied file is removed while the folders stay. A second call that copied again would
    // bring it back, and files deleted by users would return at each start.
    QFile::remove(shared.filePath(QStringLiteral("R-Symbole/a.png")));
    CopySharedFolders(installed.path(), shared.path());
    EXPECT_FALSE(QFileInfo::exists(shared.filePath(QStringLiteral("R-Symbole/a.png"))))
        << "an existing fill-pattern folder means it was done before";
}

TEST(ZentralStartupTest, TheInstalledSheetCatalogueIsCopiedWhenTheSharedFolderHasNone)
{
    QTemporaryDir installed, shared;
    const QString name = QStringLiteral("Visitenkarten-Layout.qpx4");
    // This lambda returns nothing, which is what allows the fatal assertion inside it.
    const auto write = [](const QString &FileName, const QByteArray &Bytes) {
        QFile f(FileName);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(Bytes);
    };
    // A file that cannot be opened reads as empty, so a missing catalogue shows up as a failed
    // comparison with the expected bytes.
    const auto read = [](const QString &FileName) {
        QFile f(FileName);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    write(installed.filePath(name), "shipped");
    // An earlier start made the fill-pattern folder: the catalogue still comes along.
    QDir().mkpath(shared.filePath(QStringLiteral("Füllmuster")));
    // The existing fill-pattern folder stops the copying of folders, but the catalogue is decided
    // by its own presence.
    CopySharedFolders(installed.path(), shared.path());
    EXPECT_EQ(read(shared.filePath(name)), QByteArray("shipped"));
    const QString fresh = shared.filePath(QStringLiteral("neu"));
    CopySharedFolders(installed.path(), fresh);
    EXPECT_EQ(read(QDir(fresh).filePath(name)), QByteArray("shipped")) << "the shared folder is made for it";
    // The bytes differ from the installed ones on purpose, so overwriting the colleagues' file
    // would be noticed.
    write(shared.filePath(name), "colleagues' sheets");
    CopySharedFolders(installed.path(), shared.path());
    EXPECT_EQ(read(shared.filePath(name)), QByteArray("colleagues' sheets")) << "an existing catalogue stays";
}

TEST(ZentralStartupTest, EditCursorsAreRegistered)
{
    // The cursors are registered directly, without InitZentral. A number without a registered
    // cursor would give the arrow, not a bitmap.
    RegisterEditCursors();
    for (int id : {crAddCtrlPtr, crLineVMove, crFeldFirst, crFeldLast})
        EXPECT_EQ(ScreenCursor(id).shape(), Qt::BitmapCursor) << id;
    // Registered cursors are program-wide and would otherwise remain for the next test.
    FreeScreenCursors();
}

TEST(ZentralStartupTest, SymbolFontsAreSortedWithoutDuplicates)
{
    // Which symbol fonts exist depends on the machine, so the test checks the list's order and
    // uniqueness, not its names. An empty list passes too.
    EnumSymbolFonts();
    QStringList sorted = SymbolFonts();
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(SymbolFonts(), sorted);
    sorted.removeDuplicates();
    EXPECT_EQ(SymbolFonts().size(), sorted.size());
}

TEST(ZentralStartupTest, FaceNamesAreTheResolvedFaces)
{
    // The same family is added twice with another spelling, size and weight, and must end up as
    // one entry under its proper name. The test relies on DejaVu Sans being available.
    AddOutlineFaceName(QFont(QStringLiteral("DejaVu Sans"), 12));
    AddOutlineFaceName(QFont(QStringLiteral("dejavu sans"), 30, QFont::Bold));
    TFontInfo info;
    info.SetName(QStringLiteral("Gibt es nicht"));
    AddOutlineFaceName(info);
    // Which face replaces a missing one depends on the machine, so Qt is asked for it here instead
    // of a fixed name being expected.
    const QString fallback = QFontInfo(QFont(QStringLiteral("Gibt es nicht"), 10)).family();
    EXPECT_TRUE(FaceNames().contains(QStringLiteral("DejaVu Sans")));
    EXPECT_TRUE(FaceNames().contains(fallback)) << "the face chosen in place of a missing one";
    EXPECT_FALSE(FaceNames().contains(QStringLiteral("Gibt es nicht")));
    QStringList sorted = FaceNames();
    sorted.sort(Qt::CaseInsensitive);
    EXPECT_EQ(FaceNames(), sorted);
    sorted.removeDuplicates();
    EXPECT_EQ(FaceNames().size(), sorted.size());
}

TEST(ZentralStartupTest, ProductNames)
{
    EXPECT_EQ(VersionText(), QStringLiteral("4.04"));
    // The full title is the product name followed by the version text, so both expectations change
    // together with the version.
    EXPECT_EQ(FullTitle(), QStringLiteral("Zovan`s Visitenkarten 4.04"));
}

TEST(ZentralStartupTest, LowMemoryUpTo512MiB)
{
    // The limit itself still counts as low: 512 does, 513 does not. A size of 0 is the exception
    // below the limit and does not count as low.
    const std::pair<uint32_t, bool> cases[] = {
        {256, true}, {512, true}, {513, false}, {8192, false}, {0, false}};
    for (const auto &[size, low] : cases)
        EXPECT_EQ(LowMemory(size), low) << size;
}

TEST(ZentralStartupTest, IconFromResource)
{
    QIcon icon;
    // A failed load must leave the icon untouched, which is why it is still null before the one
    // load that succeeds.
    EXPECT_FALSE(LoadIconFromResource(icon, QStringLiteral(":/controls/gibt-es-nicht.png")));
    EXPECT_TRUE(icon.isNull()) << "left as it was";
    // A path outside the resources is refused because of its form, whether or not such a file
    // exists.
    EXPECT_FALSE(LoadIconFromResource(icon, QStringLiteral("/etc/hostname"))) << "resources only";
    ASSERT_TRUE(LoadIconFromResource(icon, QStringLiteral(":/controls/DefButtonsE.png")));
    EXPECT_FALSE(icon.isNull());
}

TEST(ZentralStartupTest, FontFamilyPicturesPerClass)
{
    StartGdiplus();
    // This holds only if earlier tests have released their pictures, as the pictures are shared by
    // the whole program.
    EXPECT_EQ(FontFamilyPicture(fcpRoman), nullptr) << "nothing before start-up";
    LoadFontFamilyPictures();
    // The loop relies on the class numbers from fcpDontCare to fcpSymbol being consecutive.
    for (int cls = fcpDontCare; cls <= fcpSymbol; ++cls) {
        TGPBitmap *picture = FontFamilyPicture(cls);
        ASSERT_NE(picture, nullptr) << cls;
        EXPECT_EQ(picture->GetWidth(), 16u);
        EXPECT_EQ(picture->GetHeight(), 16u);
        int inked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                ARGB c = 0;
                picture->GetPixel(x, y, c);
                // The top byte of an ARGB value is its alpha. Each pixel more than half opaque
                // adds 1, so an empty, transparent picture would count 0 of its 256 pixels.
                inked += (c >> 24) > 0x80;
            }
        EXPECT_GT(inked, 4) << "a letter is drawn for class " << cls;
    }
    EXPECT_EQ(FontFamilyPicture(0), FontFamilyPicture(9)) << "unknown classes show the don't-care picture";
    EXPECT_NE(FontFamilyPicture(fcpRoman), FontFamilyPicture(fcpSwiss));
    // The pictures are GDI+ bitmaps and must go before GDI+ is stopped.
    FreeFontFamilyPictures();
    EXPECT_EQ(FontFamilyPicture(fcpRoman), nullptr);
    StopGdiplus();
}

TEST(ZentralStartupTest, TopMostWindowsLoweredMeanwhile)
{
    TFrmStatusWindow status;
    status.ShowStatus(QStringLiteral("Wird gedruckt ..."), 10);
    status.SetValue(5);
    QWidget plain;
    plain.show();
    // The flag is read from the native window, not from the widget, so the check sees what the
    // window system was given.
    auto onTop = [&status] { return status.windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint); };
    ASSERT_TRUE(onTop());
    {
        // Lowering lasts as long as this object lives: the constructor takes the windows down and
        // the destructor raises them at the end of the block. The plain window was never on top,
        // so the count is 1.
        TTopMostsLowered lowered;
        EXPECT_EQ(lowered.Count(), 1);
        EXPECT_FALSE(onTop());
        EXPECT_TRUE(status.isVisible());
    }
    EXPECT_TRUE(onTop()) << "restored afterwards";
    EXPECT_TRUE(status.isVisible());
    // Still 5 of 10, so 50 percent: lowering and raising must neither hide the window nor restart
    // its run.
    EXPECT_EQ(status.ProgressBar()->Position(), 50) << "the status window keeps its state";
    EXPECT_EQ(GlobalProgressBar(), status.ProgressBar());
    // Hiding at once gives up the program's bar before the window that owns it is destroyed.
    status.Hide(true);
}

} // namespace

ZV_CONTROL_TEST_MAIN()
