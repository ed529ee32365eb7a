/*
 * Opens and saves layout files for the main window and sets up the data folders. Opening runs from
 * OpenLayoutFile through LoadLayoutFile, which reads the file into memory, to DoReadLayoutFile,
 * which swaps the document and refreshes the view; ReadLayoutFile enters at that last step with
 * the caller's stream. Saving goes through DoWriteLayoutFile, also from the question in
 * CheckSaveChanges. LayoutName and LayoutFileBase identify the open file, and FReleased tells an
 * exception handler whether the old document is already gone. DatenPfad and ExportPfad stay empty
 * until CheckDataFolders fills them.
 */
#include "MainLayoutFile.h"

#include "AccelText.h"
#include "BilderPool.h"
#include "CZN_Daten.h"
#include "CZN_Felder.h"
#include "CZN_LayoutBlatt.h"
#include "DatenVerzeichnisDlg.h"
#include "EditServices.h"
#include "EditState.h"
#include "Exceptions.h"
#include "ExtDlg.h"
#include "FileReadProblem.h"
#include "FileStuff.h"
#include "Layers.h"
#include "LayoutFile.h"
#include "LayoutOpenDialog.h"
#include "MainDialogs.h"
#include "MainWindowView.h"
#include "Optionen.h"
#include "ProgressLine.h"
#include "Status.h"
#include "Stream.h"
#include "Zentral.h"
#include "ZentralStartup.h"
#include "ZoomThread.h"
#include "ZovPrinters.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <exception>
#include <memory>

// The file name without folder and extension, for captions and messages. It belongs together with
// LayoutFileBase, the full path without extension; if either is empty, saving asks for a name.
QString LayoutName;
QString LayoutFileBase;
// Both folder paths end in a slash, so a file name can be appended directly.
QString DatenPfad;
QString ExportPfad;

namespace {

QString ShowLayoutFileDialog(QWidget *Parent, const TLayoutFileDialog &Dialog)
{
    // Opening shows the card stored in the chosen layout file.
    std::unique_ptr<QFileDialog> opener;
    if (Dialog.Save)
        opener = std::make_unique<QFileDialog>(Parent, Dialog.Title, Dialog.Folder);
    else
        opener = std::make_unique<TLayoutOpenDialog>(Parent, Dialog.Title, Dialog.Folder);
    QFileDialog &dialog = *opener;
    dialog.setAcceptMode(Dialog.Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // AnyFile lets the user type a name that does not exist yet, which saving needs.
    dialog.setFileMode(Dialog.Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setNameFilters(Dialog.Filters);
    dialog.setDefaultSuffix(Dialog.DefaultSuffix);
    if (!Dialog.FileName.isEmpty())
        dialog.selectFile(Dialog.FileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The status window when the program shows one (tests run without).
TFrmStatusWindow *LayoutStatusWindow()
{
    return dynamic_cast<TFrmStatusWindow *>(&FrmStatus());
}

void HideStatus()
{
    if (TFrmStatusWindow *status = LayoutStatusWindow())
        status->Hide(true);
}

// Full path without the last extension.
QString WithoutExtension(const QString &FileName)
{
    // Only the last suffix goes: D:/a.b/Karte.v2.bzr loses four characters and becomes
    // D:/a.b/Karte.v2. A dot in a folder name does not count, and a name without suffix comes back
    // unchanged.
    const QFileInfo info(FileName);
    const QString suffix = info.suffix();
    return suffix.isEmpty() ? FileName : FileName.left(FileName.size() - suffix.size() - 1);
}

// Makes folders comparable as text: the path becomes absolute and loses its trailing slash, so
// D:/Layouts/ and D:/Layouts are equal.
QString CleanFolder(const QString &Folder)
{
    return QDir::cleanPath(QFileInfo(Folder).absoluteFilePath());
}

// Clears the loading flag of the window also when reading fails.
class TLoadingGuard
{
public:
    explicit TLoadingGuard(TMainWindowView &View) : FView(View) { FView.SetLoading(true); }
    ~TLoadingGuard() { FView.SetLoading(false); }
    TLoadingGuard(const TLoadingGuard &) = delete;
    TLoadingGuard &operator=(const TLoadingGuard &) = delete;

private:
    TMainWindowView &FView;
};

// The readers step the program's progress line by their stream position: it counts the file's
// bytes on the status window's bar while the file is read, and goes idle with the window.
class TLoadProgress
{
public:
    TLoadProgress(bool Shown, int64_t Size)
    {
        // The line counts in 32 bits, so a larger size is cut to INT32_MAX.
        if (Shown)
            ProgressLine().InitLine(static_cast<int32_t>(qMin<int64_t>(Size, INT32_MAX)));
    }
    ~TLoadProgress() { ProgressLine().RemoveLine(); }
    TLoadProgress(const TLoadProgress &) = delete;
    TLoadProgress &operator=(const TLoadProgress &) = delete;
};

const QString LayoutFilter = QStringLiteral("Layout-Dateien (*.bzr)");
const QString BackupFilter = QStringLiteral("Backup-Dateien (*.bzbak)");

} // namespace

// A replaceable function, as is LayoutFileDialog below; CheckDataFolders also accepts it empty and
// then keeps the root it has.
std::function<bool(QString &Database)> DataFolderDialog = ExecuteDatenVerzeichnis;

std::function<QString(QWidget *Parent, const TLayoutFileDialog &Dialog)> LayoutFileDialog =
    ShowLayoutFileDialog;

TMainLayoutFile::TMainLayoutFile(TMainWindowView &View) : FView(View) {}

// Called from catch handlers, so no exception may leave it, not even one from building the dialog.
void TMainLayoutFile::ShowFatal(const std::exception &E)
{
    try {
        HideStatus();
        const auto dialog = CreateMainDialog(mdSchwererFehler, FView.DialogParent());
        ShowExceptionDialog(*dialog, E);
    } catch (...) {
        // Nothing is left to report with.
    }
}

void TMainLayoutFile::ShowReadFailure(int Result, const QString &Detail)
{
    const auto result = static_cast<TLayoutReadResult>(Result);
    // The version case is recognised by its title, so this text must stay equal to the one
    // LayoutReadMessageTitle returns.
    const bool wrongVersion = LayoutReadMessageTitle(result) == QStringLiteral("Falsche Layout-Version");
    const auto dialog =
        CreateMainDialog(wrongVersion ? mdFalscheVersion : mdFehlerLayoutDatei, FView.DialogParent());
    // The fixed text names every possible cause; the reason says which one it was.
    QStringList info = dialog->Info();
    info << QString() << LayoutReadReason(result);
    if (!Detail.isEmpty())
        info << EscapeAccel(Detail);
    dialog->SetInfo(info);
    dialog->Execute();
}

void TMainLayoutFile::ShowOpenFailure(const QString &FileName)
{
    const auto dialog = CreateMainDialog(mdFehlerLayoutDatei, FView.DialogParent());
    // The file is examined once more for a reason; if that finds none, a general sentence takes
    // its place.
    QString reason = FileReadProblem(FileName);
    if (reason.isEmpty())
        reason = QStringLiteral("Die Datei kann nicht vollständig gelesen werden.");
    // The dialog's guess that the file is damaged would be wrong here: its content was never read.
    QStringList info = dialog->Info().mid(0, 1);
    info << QString() << LayoutReadReason(lrNichtGeoeffnet) << EscapeAccel(QDir::toNativeSeparators(FileName))
         << QString() << QStringLiteral("Grund: ") + reason;
    dialog->SetInfo(info);
    dialog->Execute();
}

bool TMainLayoutFile::ReadLayoutFile(TStream &Stream, const QString &FileName, bool NoHistory)
{
    // Reset for each load, otherwise the flag of an earlier one would make ForgetHalfReadName drop
    // the name of an untouched layout.
    FReleased = false;
    try {
        return DoReadLayoutFile(Stream, FileName, NoHistory);
    } catch (const std::exception &e) {
        ForgetHalfReadName();
        ShowFatal(e);
    }
    return false;
}

void TMainLayoutFile::ForgetHalfReadName()
{
    // Whatever the document now holds, it is not the old file's content any more.
    if (!FReleased)
        return;
    // With both names empty the next save asks for a file, and cannot write a half-read document
    // over the old one.
    LayoutName.clear();
    LayoutFileBase.clear();
    try {
        FView.UpdateCaption();
    } catch (const std::exception &) {
        // The message that follows says what went wrong.
    }
}

bool TMainLayoutFile::DoReadLayoutFile(TStream &Stream, const QString &FileName, bool NoHistory)
{
    // Declared before the progress line, so on the way out the line is removed first and the
    // loading flag falls last.
    const TLoadingGuard loading(FView);
    const QString newName = QFileInfo(WithoutExtension(FileName)).fileName();
    TFrmStatusWindow *shown = LayoutStatusWindow();
    if (shown)
        shown->ShowStatus(u'"' + newName + QStringLiteral("\" wird geladen ..."),
                          static_cast<int32_t>(qMin<int64_t>(Stream.Size(), INT32_MAX)));
    const TLoadProgress progress(shown, Stream.Size());

    QString errorText;
    const TLayoutReadResult result = ReadLayoutStream(
        Stream,
        [this] {
            // Set before anything is cleared, so that an exception from here on makes the handler
            // forget the old name. The undo steps go too, as they belong to the released document.
            FReleased = true;
            ClearDocument();
            UndoRedo().Clear();
        },
        &errorText);
    if (TFrmStatusWindow *status = LayoutStatusWindow())
        status->SetValue(static_cast<int32_t>(qMin<int64_t>(Stream.Position(), INT32_MAX)));

    if (result != lrGelesen) {
        // Only a complete read replaces the open layout: it stays as it was, name, changes and
        // undo history included.
        HideStatus();
        ShowReadFailure(result, errorText);
        return false;
    }

    // From here the new document is in place. The name comes first, the panels and tabs follow,
    // and the caption is written at the end when LayoutModified is settled.
    LayoutName = newName;
    FView.ShowLayerPanels();
    FView.RebuildTabs();
    FView.UpdateFileActions();
    try {
        if (const TCZNLayout *layout = GetLayout())
            ThePrinter().SetOrientation(layout->GetOrientation());
    } catch (const std::exception &) {
        // The layout opens whatever the printer says.
    }
    // The status window goes before the data-source question may open its dialog.
    HideStatus();
    FView.FillObjectOverview();
    LayoutFileBase = WithoutExtension(FileName);
    // Asked only if the layout uses a data source and none is open.
    if (DatenquelleDatei.isEmpty() && GetFelder()->UseDatenquelle())
        AskForDataSource();
    FView.UpdateLayoutView(true);
    // Cleared a second time, because the data-source commands and view updates above run after the
    // first clearing.
    UndoRedo().Clear();
    FView.RepaintLayout();
    FView.SetZoom(100);
    FView.DropPendingZoom();
    FView.CheckItems();
    FView.UpdateDQControls();
    // NoHistory leaves out just the list of recent files; the layout is opened in full either way.
    if (!NoHistory) {
        AddToHistory(LayoutFileBase, LayoutsFolder());
        FView.UpdateHistoryMenu();
    }
    // Reset after the steps above, so that nothing they set counts as a change by the user.
    LayoutModified = false;
    FView.UpdateCaption();
    // The layer read as the active one is activated before its page is shown, which shows no
    // status; the line would still tell of the emptied layer of the layout released before.
    if (const TLayer *layer = GetAktLayer())
        SetStatusText(layer->StatusText());
    return true;
}

void TMainLayoutFile::AskForDataSource()
{
    const auto dialog = CreateMainDialog(mdKeineDatenquelle, FView.DialogParent());
    // 1 creates a data source and 2 opens an existing one, both through the window's own commands.
    // With another answer the layout stays open without one.
    switch (dialog->Execute()) {
    case 1:
        FView.RunAction(QStringLiteral("AcDQNeu"));
        break;
    case 2:
        FView.RunAction(QStringLiteral("AcDQVorhanden"));
        break;
    default:
        break;
    }
}

// Reading has two stages with different messages: a file that cannot be read gets ShowOpenFailure
// and leaves the open layout alone, while a later exception may find the document already released
// and goes through ForgetHalfReadName.
bool TMainLayoutFile::LoadLayoutFile(const QString &FileName, bool NoHistory)
{
    try {
        // Read whole first: a file that cannot be read touches nothing.
        TMemoryStream stream;
        try {
            stream.LoadFromFile(FileName);
        } catch (const Exception &) {
            ShowOpenFailure(FileName);
            return false;
        }
        // The reader works from the stream's current position, so it is set to the start.
        stream.SetPosition(0);
        FReleased = false;
        return DoReadLayoutFile(stream, FileName, NoHistory);
    } catch (const std::exception &e) {
        ForgetHalfReadName();
        ShowFatal(e);
    }
    return false;
}

// A given Name is opened directly; an empty one brings up the file dialog. Cancel answers false
// without touching the remembered folder.
bool TMainLayoutFile::OpenLayoutFile(const QString &Name)
{
    try {
        QString fileName;
        if (!Name.isEmpty()) {
            fileName = LayoutFileName(Name);
        } else {
            TLayoutFileDialog request;
            request.Title = QStringLiteral("Datei / Layout öffnen ...");
            request.Filters = {LayoutFilter, BackupFilter};
            request.DefaultSuffix = QStringLiteral("bzr");
            request.Folder = Optionen().LayoutPath.isEmpty() ? LayoutsFolder() : Optionen().LayoutPath;
            fileName = LayoutFileDialog(FView.DialogParent(), request);
            if (fileName.isEmpty())
                return false;
        }
        const bool ok = LoadLayoutFile(fileName, false);
        // The folder is remembered even if the load failed, so the next dialog starts there again.
        // One that does not exist is not kept.
        const QString folder = QFileInfo(fileName).absolutePath();
        if (QFileInfo(folder).isDir())
            Optionen().LayoutPath = folder + u'/';
        return ok;
    } catch (const std::exception &e) {
        ShowFatal(e);
    }
    return false;
}

bool TMainLayoutFile::AskSaveName(QString &FileName)
{
    const QString layouts = LayoutsFolder();
    TLayoutFileDialog request;
    request.Save = true;
    request.Title = QStringLiteral("Speichern unter ...");
    request.Filters = {LayoutFilter};
    request.DefaultSuffix = QStringLiteral("bzr");
    request.Folder = layouts;
    if (!LayoutName.isEmpty())
        request.FileName = layouts + LayoutName + QStringLiteral(".bzr");
    // Repeats until a name is accepted or the dialog cancelled. A file in the layouts folder is
    // accepted at once, another folder needs a Yes. Otherwise D:/Tmp/Karte.bzr comes back as the
    // proposal Karte.bzr in the layouts folder.
    for (;;) {
        QString chosen = LayoutFileDialog(FView.DialogParent(), request);
        if (chosen.isEmpty())
            return false;
        // A replaced dialog may answer without the default suffix, so Karte becomes Karte.bzr
        // here.
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".bzr");
        const QString folder = QFileInfo(chosen).absolutePath();
        if (CleanFolder(folder) == CleanFolder(layouts)) {
            FileName = chosen;
            return true;
        }
        const auto dialog = CreateMainDialog(mdBestaetigungSpeichern, FView.DialogParent());
        if (dialog->ExecuteParams(
                {QDir::toNativeSeparators(folder + u'/'), QDir::toNativeSeparators(layouts)}) == mrYes) {
            FileName = chosen;
            return true;
        }
        request.Folder = layouts;
        request.FileName = layouts + QFileInfo(chosen).fileName();
    }
}

bool TMainLayoutFile::WriteLayoutFile(bool SaveAs)
{
    try {
        return DoWriteLayoutFile(SaveAs);
    } catch (const std::exception &e) {
        ShowFatal(e);
    }
    return false;
}

bool TMainLayoutFile::DoWriteLayoutFile(bool SaveAs)
{
    // Kept because the new name is set before writing, where the status text and SaveLayoutFile
    // need it, and has to be taken back if writing fails.
    const QString oldName = LayoutName;
    const QString oldBase = LayoutFileBase;
    if (SaveAs || LayoutName.isEmpty() || LayoutFileBase.isEmpty()) {
        QString fileName;
        if (!AskSaveName(fileName))
            return false;
        LayoutName = QFileInfo(WithoutExtension(fileName)).fileName();
        FView.UpdateCaption();
        LayoutFileBase = WithoutExtension(fileName);
    }

    TFrmStatusWindow *status = LayoutStatusWindow();
    // The bar's length is pictures plus fields plus five: 2 pictures and 10 fields give 17. The
    // callback given to SaveLayoutFile moves it by one step per call.
    if (status)
        status->ShowStatus(u'"' + LayoutName + QStringLiteral("\" wird gespeichert ..."),
                           (MemBilder ? MemBilder->Count() : 0) + GetFelder()->Count() + 5);
    QString message;
    const bool ok =
        SaveLayoutFile(LayoutFileBase, Optionen().BackupFile, message, [] { FrmStatus().OneStep(); });
    HideStatus();
    if (!ok) {
        // The layout keeps the name it had, so that the next save goes where the last one went.
        LayoutName = oldName;
        LayoutFileBase = oldBase;
        FView.UpdateCaption();
        TExtDialog dialog(FView.DialogParent());
        dialog.SetTitle(QStringLiteral("Fehler!"));
        dialog.SetDialogType(mtError);
        dialog.SetBtnSystem({mbOK});
        // The message names the layout's file.
        dialog.SetInfo(EscapeAccel(message).split(QStringLiteral("\r\n")));
        dialog.Execute();
        return false;
    }
    AddToHistory(LayoutFileBase, LayoutsFolder());
    FView.UpdateHistoryMenu();
    return true;
}

// True means the caller may go on and replace or use the layout: nothing was changed, it was
// saved, or the user declined. Cancel, a cancelled file dialog, a failed save and an exception all
// answer false, so the changes are not lost.
bool TMainLayoutFile::CheckSaveChanges()
{
    try {
        if (!LayoutModified)
            return true;
        const auto dialog = CreateMainDialog(mdAenderungenSpeichern, FView.DialogParent());
        const QString name = LayoutName.isEmpty() ? QStringLiteral("<ohne Namen>") : LayoutName;
        switch (dialog->ExecuteParams({name})) {
        case mrYes:
            return DoWriteLayoutFile(false);
        case mrNo:
            return true;
        default:
            return false;
        }
    } catch (const std::exception &e) {
        ShowFatal(e);
    }
    return false;
}

void TMainLayoutFile::ClearDocument()
{
    try {
        // The overview's nodes point at the fields: they go first.
        FView.ClearObjectOverview();
        // ZoomThread can be null. It is cleared while the document still exists, before the
        // release below.
        if (ZoomThread)
            ZoomThread->Clear();
        ReleaseLayoutDocument();
    } catch (const std::exception &e) {
        ShowFatal(e);
    }
}

void CheckDataFolders()
{
    // Settles the root first, since the other paths are built from it. Its trailing slash is
    // needed because the folder names are appended as they are.
    TOptionen &o = Optionen();
    if (o.RootPath.isEmpty())
        o.RootPath = DefaultRootPath();
    if (!o.RootPath.endsWith(u'/'))
        o.RootPath += u'/';
    const auto missing = [](const QString &Folder) { return !QFileInfo(Folder).isDir(); };
    // The root, Daten and Layouts decide whether the user is asked. If only Bilder, Grafik or
    // Export is missing, it is created below without a question.
    if (missing(o.RootPath) || missing(o.RootPath + QStringLiteral("Daten")) ||
        missing(o.RootPath + QStringLiteral("Layouts"))) {
        // The dialog gets a copy, so the option changes only when a folder that is not empty was
        // confirmed.
        QString root = o.RootPath;
        // Cancelled, the folder so far stays the root and is made below.
        if (DataFolderDialog && DataFolderDialog(root) && !root.isEmpty())
            o.RootPath = root.endsWith(u'/') ? root : root + u'/';
        WriteRootPath();
    }
    const QString root = o.RootPath;
    DatenPfad = root + QStringLiteral("Daten/");
    BilderPfad = root + QStringLiteral("Bilder/");
    GrafikPfad = root + QStringLiteral("Grafik/");
    const QString layouts = root + QStringLiteral("Layouts/");
    ExportPfad = root + QStringLiteral("Export/");
    // chopped(1) takes off the trailing slash. mkpath also creates missing parents and accepts
    // folders that exist.
    for (const QString &folder : {DatenPfad, BilderPfad, GrafikPfad, layouts, ExportPfad})
        QDir().mkpath(folder.chopped(1));
    SetLayoutsFolder(layouts);
    // Filled only when empty, so the folder last used for opening survives.
    if (o.LayoutPath.isEmpty())
        o.LayoutPath = layouts;
}

// Starts from an empty list, so names the caller had in it are dropped. The options file comes
// first, if it exists.
void ListBackupFiles(QStringList &Files)
{
    Files.clear();
    if (QFileInfo(OptionsFileName()).isFile())
        Files << OptionsFileName();
    // An empty folder is skipped, because QDir takes an empty path as the current directory and
    // would list strangers' files. Subfolders are not searched; names are sorted within each mask,
    // so all bmp files come before the jpg files.
    const auto add = [&Files](const QString &Folder, const QStringList &Masks) {
        if (Folder.isEmpty())
            return;
        const QDir dir(Folder);
        for (const QString &mask : Masks)
            for (const QString &name : dir.entryList({mask}, QDir::Files | QDir::Hidden, QDir::Name))
                Files << dir.filePath(name);
    };
    add(DatenPfad, {QStringLiteral("*.bzt")});
    add(LayoutsFolder(), {QStringLiteral("*.bzr")});
    add(BilderPfad,
        {QStringLiteral("*.bmp"), QStringLiteral("*.jpg"), QStringLiteral("*.png"), QStringLiteral("*.qpk")});
    add(GrafikPfad, {QStringLiteral("*.wmf"), QStringLiteral("*.emf")});
    add(SheetCatalogueFolder(), {QStringLiteral("*.qpx4")});
}

QString SheetCatalogueFolder()
{
    return LocalDataFolder();
}
