/*
 * Brings up and takes down the program's shared services and holds the small state they publish:
 * the program title, the resolved face names and a clipboard format. InitZentral runs the start-up
 * steps in a fixed order, among them the first-start copy of shared files and the drawing of the
 * editing cursors. DoneZentral undoes them and also cleans up after a start-up that threw. The
 * title and format getters return what those two set, so they yield an empty text or 0 outside
 * that span. Separately, exceptions are turned into the values of an error dialog.
 */
#include "ZentralStartup.h"

#include "Basics.h"
#include "CZN_PreviewImage.h"
#include "CZN_Zentral.h"
#include "ClipboardPaste.h"
#include "DzvCtrl.h"
#include "EditState.h"
#include "Exceptions.h"
#include "ExtClipbrd.h"
#include "ExtDlg.h"
#include "FileStuff.h"
#include "FontFamilyPictures.h"
#include "FontInfo.h"
#include "MyRegistry.h"
#include "GPTextureStuff.h"
#include "ProgressLine.h"
#include "ScreenCursors.h"
#include "SymbolFonts.h"
#include "TopMostWindows.h"
#include "ZovPrinters.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <functional>
#include <memory>
#include <new>

namespace {

// Built on first use, so it is ready however early a caller asks. AddOutlineFaceName keeps it
// sorted without regard to case, and its binary search relies on that order, so nothing else
// should append here.
QStringList &FaceNameList()
{
    static QStringList list;
    return list;
}

QString &TitleValue()
{
    static QString title;
    return title;
}

uint16_t QWNFormat = 0;

// Black strokes on a white outline, as the other program cursors.
QCursor Drawn(const std::function<void(QPainterPath &)> &Shape, int HotX, int HotY)
{
    // The picture starts fully transparent, so just the stroked shape shows on the screen.
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainterPath path;
    Shape(path);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // The white stroke must come first: the black one, half as wide, covers its middle and leaves
    // a rim of one pixel on each side, which keeps the cursor visible on dark ground.
    p.strokePath(path, QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.strokePath(path, QPen(Qt::black, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The painter has to let go of the pixmap before the cursor takes it over.
    p.end();
    return QCursor(pixmap, HotX, HotY);
}

void Arrow(QPainterPath &P)
{
    P.moveTo(2, 2);
    P.lineTo(2, 16);
    P.moveTo(2, 2);
    P.lineTo(12, 12);
    P.moveTo(2, 2);
    P.lineTo(14, 2);
}

// The arrow's tip lies at (2, 2), which is why the cursors built on this shape register that point
// as their hot spot.
void CtrlPoint(QPainterPath &P)
{
    Arrow(P);
    P.addRect(QRectF(16, 16, 8, 8));
}

// The new-field cursors: a cross-hair with the field kind's number of pips below it.
QCursor FieldCursor(int Kind)
{
    return Drawn(
        [Kind](QPainterPath &P) {
            P.moveTo(8, 1);
            P.lineTo(8, 15);
            P.moveTo(1, 8);
            P.lineTo(15, 8);
            P.addRect(QRectF(14, 14, 16, 12));
            // Kind % 5 gives one to five pips, and the tens digit picks the upper or lower row.
            // Kind 13 draws four pips (13 % 5 = 3, counted from 0) at y = 18 + 4 = 22. The fifth
            // pip ends at x = 29, still inside the box that reaches to 30.
            for (int i = 0; i <= Kind % 5; ++i)
                P.addRect(QRectF(16 + 3 * i, 18 + 4 * (Kind / 10 % 2), 1, 1));
        },
        8, 8);
}

// The printer the program prints on, which the user may have chosen other than the system's
// default; none when no printer can be had.
QString CurrentPrinterName()
{
    // Asking for the printer can itself fail, and this runs while another exception is being
    // reported, so the failure becomes an empty name instead of a second exception.
    try {
        return ThePrinter().PrinterName();
    } catch (const std::exception &) {
        return QString();
    }
}

// The folder is made also when nothing is installed for it: the dialogs open in it.
void CopyAll(const QString &From, const QString &To)
{
    QDir().mkpath(To);
    // The iterator is given no subdirectory flag, so files in nested folders are not copied.
    for (QDirIterator it(From, QDir::Files); it.hasNext();) {
        const QString file = it.next();
        // QFile::copy refuses to overwrite, so a file already in the target keeps its content. The
        // result is not looked at, and the progress line advances either way.
        QFile::copy(file, QDir(To).filePath(QFileInfo(file).fileName()));
        ProgressLine().OneStep();
    }
}

} // namespace

void RegisterEditCursors()
{
    RegisterScreenCursor(crAddCtrlPtr, Drawn(
                                           [](QPainterPath &P) {
                                               CtrlPoint(P);
                                               P.moveTo(26, 6);
                                               P.lineTo(26, 14);
                                               P.moveTo(22, 10);
                                               P.lineTo(30, 10);
                                           },
                                           2, 2));
    RegisterScreenCursor(crDelCtrlPtr, Drawn(
                                           [](QPainterPath &P) {
                                               CtrlPoint(P);
                                               P.moveTo(22, 10);
                                               P.lineTo(30, 10);
                                           },
                                           2, 2));
    RegisterScreenCursor(crMoveCtrlPtr, Drawn(
                                            [](QPainterPath &P) {
                                                CtrlPoint(P);
                                                P.moveTo(20, 12);
                                                P.lineTo(20, 28);
                                                P.moveTo(12, 20);
                                                P.lineTo(28, 20);
                                            },
                                            2, 2));
    RegisterScreenCursor(crVertCtrlPtr, Drawn(
                                            [](QPainterPath &P) {
                                                CtrlPoint(P);
                                                P.moveTo(20, 10);
                                                P.lineTo(20, 30);
                                            },
                                            2, 2));
    RegisterScreenCursor(crLineRotate, Drawn(
                                           [](QPainterPath &P) {
                                               // Without this move to the arc's start, arcTo would
                                               // draw a connecting line from the path's current
                                               // point. The arc begins at the top and runs 200
                                               // degrees counter-clockwise.
                                               P.arcMoveTo(QRectF(6, 6, 20, 20), 90);
                                               P.arcTo(QRectF(6, 6, 20, 20), 90, 200);
                                               P.moveTo(4, 28);
                                               P.lineTo(28, 4);
                                           },
                                           16, 16));
    // One slanted line stands for the object, and the flags add a bar for each direction it may
    // move in: both for free movement, one for the restricted modes. The hot spot is the centre,
    // where the strokes cross.
    auto line = [](bool H, bool V) {
        return Drawn(
            [H, V](QPainterPath &P) {
                P.moveTo(4, 28);
                P.lineTo(28, 4);
                if (H) {
                    P.moveTo(4, 16);
                    P.lineTo(28, 16);
                }
                if (V) {
                    P.moveTo(16, 4);
                    P.lineTo(16, 28);
                }
            },
            16, 16);
    };
    RegisterScreenCursor(crLineMove, line(true, true));
    RegisterScreenCursor(crLineHMove, line(true, false));
    RegisterScreenCursor(crLineVMove, line(false, true));
    // The identifiers are consecutive, so 301 to 321 become kinds 0 to 20.
    for (int id = crFeldFirst; id <= crFeldLast; ++id)
        RegisterScreenCursor(id, FieldCursor(id - crFeldFirst));
}

const QStringList &FaceNames()
{
    return FaceNameList();
}

void AddOutlineFaceName(const QFont &Font)
{
    // The face the font system actually chose, as the outline metrics name it.
    const QString face = QFontInfo(Font).family();
    QStringList &list = FaceNameList();
    // Search and duplicate test both ignore case and must go on doing so together. With "Arial" in
    // the list, "arial" finds that entry and is dropped, so the spelling that came first stays.
    const auto at = std::lower_bound(list.begin(), list.end(), face, [](const QString &A, const QString &B) {
        return A.compare(B, Qt::CaseInsensitive) < 0;
    });
    if (at == list.end() || at->compare(face, Qt::CaseInsensitive) != 0)
        list.insert(at, face);
}

void AddOutlineFaceName(const TFontInfo &FontInfo)
{
    TFont font;
    // UpdateFont fills in a colour as well; the face name does not depend on it, so it is
    // discarded.
    TColor color = 0;
    FontInfo.UpdateFont(font, color);
    AddOutlineFaceName(font);
}

QString InstalledSharedFolder()
{
    // The parts are joined without a separator, so ExeFolder has to end in a slash. cleanPath
    // resolves the ".." and strips a trailing slash, hence the one added at the end: "/usr/bin/"
    // leads to "/usr/share/QZS/Gemeinsame Dateien/".
    return QDir::cleanPath(ExeFolder() + QStringLiteral("../share/QZS/Gemeinsame Dateien")) + u'/';
}

void CopySharedFolders(const QString &InstalledRoot, const QString &SharedRoot)
{
    const QDir target(SharedRoot);
    const QDir source(InstalledRoot);
    // The sheet catalogue is copied on into the user's folder by the start-up; one the shared
    // folder already has may hold sheets the user's colleagues defined.
    const QString catalogue = QStringLiteral("Visitenkarten-Layout.qpx4");
    // The tests run from left to right, so the shared folder is made just when there is a
    // catalogue to put in it. It must exist by then, because QFile::copy does not create folders.
    if (QFileInfo::exists(source.filePath(catalogue)) && !QFileInfo::exists(target.filePath(catalogue)) &&
        QDir().mkpath(SharedRoot))
        QFile::copy(source.filePath(catalogue), target.filePath(catalogue));
    // This one folder stands for all three: once it exists, the other two are not looked at, and
    // later starts leave the user's changes alone.
    if (QFileInfo::exists(target.filePath(QStringLiteral("Füllmuster"))))
        return;
    for (const char *folder : {"Füllmuster", "Strukturen", "R-Symbole"}) {
        const QString name = QString::fromUtf8(folder);
        CopyAll(source.filePath(name), target.filePath(name));
    }
}

QStringList ExceptionDialogValues(const std::exception &E, const QString &PrinterName)
{
    // The program's own exceptions carry their text as a QString; for others what() is read as
    // UTF-8.
    const auto *own = dynamic_cast<const Exception *>(&E);
    const QString message = own ? own->Message() : QString::fromUtf8(E.what());
    // The tests run from the first match on, so if one exception fits several types, the earlier
    // branch decides its text.
    if (dynamic_cast<const EOutOfResources *>(&E))
        return {message + QStringLiteral("\rGrund: Die in Windows verfügbaren Ressourcen sind erschöpft."),
                QStringLiteral(
                    "Beenden Sie ggf. andere Programme,\rdamit verwendete Ressourcen wieder freigegeben "
                    "werden!")};
    if (dynamic_cast<const std::bad_alloc *>(&E))
        return {message + QStringLiteral("\rGrund: Kein Arbeitsspeicher mehr verfügbar."),
                QStringLiteral("Es wird empfohlen, das Programm zu beenden!")};
    if (dynamic_cast<const EPrinter *>(&E)) {
        QString hint;
        // The hint depends on the exact wording of these two messages. If the text is changed
        // where it is raised, the hint silently stays empty, though the dialog still receives
        // three values.
        if (message == QStringLiteral("Ausgewählter Drucker ist ungültig") ||
            message == QStringLiteral("Operation auf ausgewähltem Drucker nicht verfügbar"))
            hint = QStringLiteral(
                "\r\rVermutlich ist der ausgewählte Drucker ein Netzwerk-Drucker\rund derzeit wegen "
                "Netzproblemen "
                "nicht verfügbar!\r\rEventuell kann das Problem dadurch gelöst werden,\rdass über "
                "\"Systemsteuerung/Drucker\" ein anderer\r(verfügbarer) Drucker als Standard-Drucker "
                "ausgewählt\rund dieses Programm neu gestartet wird.");
        return {PrinterName, message, hint};
    }
    return {message, QStringLiteral("Es wird empfohlen, das Programm zu beenden!")};
}

void ShowExceptionDialog(TExtDialog &Dialog, const std::exception &E)
{
    // The printer name is fetched for each exception, whether or not a printer is involved. The
    // values are complete before the scope object below is created, and that object lives until
    // the dialog has closed.
    const QStringList values = ExceptionDialogValues(E, CurrentPrinterName());
    TTopMostsLowered lowered;
    Dialog.ExecuteParams(TFormatArgs(values.begin(), values.end()));
}

const QString &ApplicationTitle()
{
    // Callers get a reference to the stored text itself, so one who keeps it sees the title appear
    // at start-up and become empty at shut-down. Copy it if it must last.
    return TitleValue();
}

bool LowMemory(uint32_t TotalMemoryMB)
{
    // An unknown size (0) is no reason to leave effects out.
    return TotalMemoryMB > 0 && TotalMemoryMB <= 512;
}

void CreateDataFolder()
{
    // The folder path has to be set before DataFolder is asked for it. mkpath also succeeds when
    // the folder is already there.
    SetDataFolder();
    QDir().mkpath(DataFolder());
}

uint16_t QWNFieldClipFormat()
{
    return QWNFormat;
}

bool LoadIconFromResource(QIcon &Icon, const QString &ResName)
{
    QFile file(ResName);
    // The prefix test keeps ordinary disk paths out, even when such a file exists.
    if (!ResName.startsWith(QStringLiteral(":/")) || !file.open(QIODevice::ReadOnly))
        return false;
    QPixmap pixmap;
    if (!pixmap.loadFromData(file.readAll()))
        return false;
    // Icon is assigned after both reading and decoding have worked, which is what leaves it
    // untouched on failure.
    Icon = QIcon(pixmap);
    return true;
}

void InitZentral()
{
    // A start-up failing half-way leaves nothing behind: the session only stops completed steps.
    try {
        // The settings store comes first: a first start without an options file reads it, and
        // the program-files folder is taken from it once.
        CreateSharedRegistry();
        LowMemoryMode = LowMemory(TotalPhysMemoryMB());
        SetApplicationHelpFile(ExeFolder() + ExeBaseName() + QStringLiteral(".chm"));
        TitleValue() = FullTitle();
        InitPreviewImage(ProductTitle());
        CopySharedFolders(InstalledSharedFolder(), SharedFilesFolder());
        LoadTileLibraries();
        LoadScreenCursors();
        RegisterEditCursors();
        CreateDataFolder();
        EnumSymbolFonts();
        LoadFontFamilyPictures();
        // As the last step, this leaves the format at 0 until everything before it has succeeded.
        QWNFormat = RegisterClipboardFormat(QWNFieldFormat());
    } catch (...) {
        // This may run after any of the steps above, so whatever DoneZentral calls has to cope
        // with services that were not started. The exception then travels on to the caller.
        DoneZentral();
        throw;
    }
}

void DoneZentral()
{
    // Cursors hold pixmaps, which must go while the application object still exists.
    FreeScreenCursors();
    FreeFontFamilyPictures();
    ClearSymbolFonts();
    // The list and the title are statics that live until the process ends, so they are emptied by
    // hand; a later InitZentral then starts with no old entries.
    FaceNameList().clear();
    TitleValue().clear();
    DonePreviewImage();
    QWNFormat = 0;
    // The settings store goes last, as it came first, so it is still there while the other
    // services shut down.
    FreeSharedRegistry();
}
