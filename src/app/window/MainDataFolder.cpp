/*
 * Moves the four data folders from one root to another and then points the program's paths at the
 * new place. MoveDataFolder() asks for the new root, lets TDataFolderMove::Check() compare both
 * sides and build the plan, and calls Run() only after dmcOk. Run() makes the directories and
 * moves the files one by one, noting each success in FMoved and FCreatedDirs, which Undo() reads
 * backwards after a failure. A single file goes by rename where possible, otherwise by hard link
 * or by a copy. Paths and options change only after the whole move has succeeded.
 */
#include "MainDataFolder.h"

#include "CZN_Daten.h"
#include "DirTreeView.h"
#include "EditServices.h"
#include "EditState.h"
#include "ExtDlg.h"
#include "MainDialogs.h"
#include "MainLayoutFile.h"
#include "MyIniFile.h"
#include "Optionen.h"
#include "RegularFile.h"
#include "SelectDirDlg.h"
#include "Status.h"
#include "Zentral.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Adds the slash only when it is missing, so applying it twice does no harm. An empty string
// becomes "/".
QString DataMoveWithSlash(const QString &Folder)
{
    return Folder.endsWith(u'/') ? Folder : Folder + u'/';
}

// Follows links, so a link and the directory it points to give the same device and inode.
bool DataMoveStat(const QString &Path, struct stat &St)
{
    return ::stat(QFile::encodeName(Path).constData(), &St) == 0;
}

// Looks at the name itself: a link whose target is missing still occupies its name and counts as
// existing, where QFileInfo::exists() would answer false.
bool DataMoveExistsNoFollow(const QString &Path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(Path).constData(), &st) == 0;
}

// False for a link to a directory. This keeps linked directories from being walked or emptied;
// they move as links.
bool DataMoveIsRealDir(const QString &Path)
{
    struct stat st
    {
    };
    return ::lstat(QFile::encodeName(Path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Copies a plain file or a link across file systems: into a hidden sibling first, which takes the
// target's name only when complete, without replacing anything.
bool DataMoveCopy(const QString &From, const QString &To)
{
    const QByteArray from = QFile::encodeName(From);
    const QByteArray to = QFile::encodeName(To);
    struct stat st
    {
    };
    if (::lstat(from.constData(), &st) != 0)
        return false;
    // The link is made anew with the same text, and what it points to is not copied. symlink()
    // fails on an existing name, so nothing is replaced.
    if (S_ISLNK(st.st_mode)) {
        QByteArray text(4096, '\0');
        // readlink() cuts a long text without an error, so a completely filled buffer may be
        // incomplete and is refused: up to 4095 bytes are accepted.
        const ssize_t n = ::readlink(from.constData(), text.data(), size_t(text.size()));
        if (n <= 0 || n >= text.size())
            return false;
        text.resize(n);
        return ::symlink(text.constData(), to.constData()) == 0;
    }
    // Pipes, sockets and devices cannot be copied by content, so they make the move fail.
    if (!S_ISREG(st.st_mode))
        return false;
    // The temporary file must lie in the target's own folder because link() below cannot cross
    // file systems. For "/n/Daten/a.bzt" it is "/n/Daten/.a.bzt.verschieben".
    const QString temp = QFileInfo(To).absolutePath() + QStringLiteral("/.") + QFileInfo(To).fileName() +
                         QStringLiteral(".verschieben");
    // A remnant of an interrupted copy would otherwise make the NewOnly open fail.
    QFile::remove(temp);
    QFile source(From);
    QFile target(temp);
    if (!OpenRegularFile(source, QIODevice::ReadOnly) || !target.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    bool ok = true;
    // Copies in blocks of 1 MiB. An empty block before the end of the source means a read error
    // and ends the loop as a failure.
    while (ok && !source.atEnd()) {
        const QByteArray block = source.read(1 << 20);
        ok = !block.isEmpty() && target.write(block) == block.size();
    }
    // The caller deletes the source after a success, so the data has to be on disk first: flush()
    // empties Qt's buffer, fsync() the system's. The size is compared with the one read before
    // copying, so a source that grew or shrank meanwhile counts as failed.
    ok = ok && target.flush() && ::fsync(target.handle()) == 0 && target.size() == st.st_size;
    if (ok) {
        // Set after the last write, which would change the modification time again, and while the
        // handle is still open. The mask keeps the permission bits and drops the file type.
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(target.handle(), times);
        ::fchmod(target.handle(), st.st_mode & 07777);
    }
    target.close();
    const QByteArray tempName = QFile::encodeName(temp);
    // link() gives the finished file its real name and fails if that name has been taken
    // meanwhile. The temporary name goes in either case.
    if (ok && ::link(tempName.constData(), to.constData()) != 0)
        ok = false;
    ::unlink(tempName.constData());
    return ok;
}

TFrmStatusWindow *DataMoveStatusWindow()
{
    // Null when FrmStatus() is some other kind of object; the caller then moves without showing a
    // status.
    return dynamic_cast<TFrmStatusWindow *>(&FrmStatus());
}

} // namespace

bool IsSameFolder(const QString &A, const QString &B)
{
    struct stat a
    {
    };
    struct stat b
    {
    };
    // Device and inode together identify a directory. Testing A for being a directory is enough,
    // since B must be the same inode.
    return DataMoveStat(A, a) && DataMoveStat(B, b) && S_ISDIR(a.st_mode) && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

// Climbs from Inner to the root and compares each level with Outer by device and inode, not by
// text. So "/a/Daten2" is not taken to be inside "/a/Daten".
bool IsSameOrInside(const QString &Inner, const QString &Outer)
{
    struct stat outer
    {
    };
    if (!DataMoveStat(Outer, outer))
        return false;
    QString path = QDir::cleanPath(QFileInfo(Inner).absoluteFilePath());
    // Inner may not exist yet, so the climb starts at its nearest existing ancestor: for
    // "/d/neu/Daten" with only "/d" present, at "/d".
    while (!QFileInfo::exists(path) && path != QStringLiteral("/"))
        path = QFileInfo(path).absolutePath();
    // Links are resolved before climbing, so that each step up leads to the real parent. An empty
    // result skips the loop and answers false.
    path = QFileInfo(path).canonicalFilePath();
    while (!path.isEmpty()) {
        struct stat here
        {
        };
        if (DataMoveStat(path, here) && here.st_dev == outer.st_dev && here.st_ino == outer.st_ino)
            return true;
        // The parent of "/" is "/" again; without this exit the loop would not end.
        if (path == QStringLiteral("/"))
            break;
        path = QFileInfo(path).absolutePath();
    }
    return false;
}

// Tries the cheapest way first. Each way refuses an existing target, so a file that appeared after
// Check() is not overwritten.
bool MoveDataFile(const QString &From, const QString &To)
{
    const QByteArray from = QFile::encodeName(From);
    const QByteArray to = QFile::encodeName(To);
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno == EINVAL || errno == ENOSYS) {
        // File systems without the no-replace rename: a hard link fails on an existing name.
        if (::link(from.constData(), to.constData()) == 0)
            return ::unlink(from.constData()) == 0;
        // Another file system, or one without hard links, leaves the copy as the last way. Other
        // errors, an existing target among them, end the attempt.
        if (errno != EXDEV && errno != EPERM)
            return false;
    } else if (errno != EXDEV) {
        // Only a move across file systems goes on to the copy; a taken name (EEXIST) stops here.
        return false;
    }
    if (!DataMoveCopy(From, To))
        return false;
    // If the source cannot be removed, the copy is taken away again, so the file does not end up
    // in both places.
    if (::unlink(from.constData()) != 0) {
        ::unlink(to.constData());
        return false;
    }
    return true;
}

TDataFolderMove::TDataFolderMove(const QString &OldRoot, const QString &NewRoot)
    : FOldRoot(DataMoveWithSlash(OldRoot)), FNewRoot(DataMoveWithSlash(NewRoot))
{
}

// The order matters: Run() takes the status text for FPlan[i] from entry i. MoveDataFolder() names
// the same folders again when it adjusts the paths, so a new folder has to be added there too.
const std::array<TDataFolderMove::TDataFolder, 4> &TDataFolderMove::Folders()
{
    static const std::array<TDataFolder, 4> folders{{
        {u"Layouts", u"Layouts werden verschoben ..."},
        {u"Daten", u"Daten werden verschoben ..."},
        {u"Bilder", u"Bilder werden verschoben ..."},
        {u"Grafik", u"Grafiken werden verschoben ..."},
    }};
    return folders;
}

// Only reads the disk. The plan is emptied first and filled folder by folder, so after any answer
// but dmcOk it is empty or incomplete and must not be run.
TDataMoveCheck TDataFolderMove::Check(TDataMoveConflict &Conflict)
{
    Conflict = TDataMoveConflict();
    FPlan.clear();
    if (IsSameFolder(FOldRoot, FNewRoot))
        return dmcSameFolder;
    std::vector<std::pair<QString, QString>> pairs;
    for (const TDataFolder &f : Folders()) {
        const QString name = QString::fromUtf16(f.Name);
        pairs.emplace_back(FOldRoot + name, FNewRoot + name);
    }
    // Every folder that will be emptied against every target, both ways.
    for (const auto &from : pairs) {
        // A source that is missing or is a link will not be emptied, so it cannot conflict here.
        if (!DataMoveIsRealDir(from.first))
            continue;
        // Comparing a folder with its own target alone is not enough. Moving "/a/" to "/a/Bilder/"
        // puts the target "/a/Bilder/Layouts" inside the source "/a/Bilder". A new root "/a/Neu/"
        // passes, as it lies in none of the four folders.
        for (const auto &to : pairs)
            if (IsSameOrInside(to.second, from.first) || IsSameOrInside(from.first, to.second)) {
                Conflict = {from.first, to.second, QString()};
                return dmcNested;
            }
    }
    for (const auto &[source, target] : pairs) {
        // Planned even when the source is missing, with empty lists, so that FPlan keeps the same
        // positions as Folders().
        TPlannedFolder planned{source, target, {}, {}};
        if (DataMoveIsRealDir(source)) {
            const QDir base(source);
            // Hidden and System bring in dot files and broken links, which would otherwise stay
            // behind and keep the source from being removed. Without FollowSymlinks the iterator
            // does not enter linked directories.
            for (QDirIterator it(source,
                                 QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                 QDirIterator::Subdirectories);
                 it.hasNext();) {
                const QString path = it.next();
                // One relative path serves both sides: "/a/Daten/x/k.bzt" gives "x/k.bzt".
                const QString relative = base.relativeFilePath(path);
                const QString to = target + u'/' + relative;
                if (DataMoveIsRealDir(path)) {
                    // A folder of the same name in the target takes the files; anything else is in the way.
                    if (DataMoveExistsNoFollow(to) && !DataMoveIsRealDir(to)) {
                        Conflict = {source, target, relative};
                        return dmcNameClash;
                    }
                    planned.Dirs << relative;
                } else {
                    if (DataMoveExistsNoFollow(to)) {
                        Conflict = {source, target, relative};
                        return dmcNameClash;
                    }
                    planned.Files << relative;
                }
            }
        }
        // The target folder itself may be missing or a real directory; a file or link of that name
        // is refused, with an empty Name in the conflict.
        if (DataMoveExistsNoFollow(target) && !DataMoveIsRealDir(target)) {
            Conflict = {source, target, QString()};
            return dmcNameClash;
        }
        // Parents before their children.
        std::sort(planned.Dirs.begin(), planned.Dirs.end(),
                  [](const QString &a, const QString &b) { return a.count(u'/') < b.count(u'/'); });
        FPlan.push_back(std::move(planned));
    }
    return dmcOk;
}

// Undo() comes through here as well, so the hook also sees the moves back, with From and To
// exchanged.
bool TDataFolderMove::MoveOne(const QString &From, const QString &To)
{
    return MoveFileHook ? MoveFileHook(From, To) : MoveDataFile(From, To);
}

bool TDataFolderMove::Run(const std::function<void(const QString &Status)> &Step)
{
    FMoved.clear();
    FCreatedDirs.clear();
    FFailedFile.clear();
    FStranded.clear();
    // A directory that already exists is accepted but not recorded, so Undo() leaves it alone.
    // mkdir() makes one level only, which is why parents have to come first.
    const auto makeDir = [this](const QString &Dir) {
        if (DataMoveIsRealDir(Dir))
            return true;
        if (!QDir().mkdir(Dir))
            return false;
        FCreatedDirs << Dir;
        return true;
    };
    for (size_t i = 0; i < FPlan.size(); ++i) {
        const TPlannedFolder &folder = FPlan[i];
        if (Step)
            Step(QString::fromUtf16(Folders()[i].Status));
        // The new root itself may be missing a level or two.
        QStringList missing;
        // Collects the missing levels, outermost first: for "/b/neu/Daten" with only "/b" present
        // these are "/b/neu" and "/b/neu/Daten".
        for (QString up = folder.Target; !QFileInfo::exists(up) && up != QStringLiteral("/");
             up = QFileInfo(up).absolutePath())
            missing.prepend(up);
        bool ok = true;
        for (const QString &dir : missing)
            ok = ok && makeDir(dir);
        for (const QString &dir : folder.Dirs)
            ok = ok && makeDir(folder.Target + u'/' + dir);
        // No single file is to blame here, so the target folder is reported instead.
        if (!ok) {
            FFailedFile = folder.Target;
            Undo();
            return false;
        }
        for (const QString &file : folder.Files) {
            const QString from = folder.Source + u'/' + file;
            const QString to = folder.Target + u'/' + file;
            if (!MoveOne(from, to)) {
                FFailedFile = from;
                Undo();
                return false;
            }
            // Recorded only after success: the file that failed is still in its old place and must
            // not be moved back.
            FMoved.emplace_back(from, to);
        }
    }
    // Waits until all four folders are through, because Undo() needs the old directories to put
    // files back into.
    RemoveEmptySources();
    return true;
}

// A file that cannot go back is noted under its new path, and the rest are still tried.
void TDataFolderMove::Undo()
{
    for (auto it = FMoved.rbegin(); it != FMoved.rend(); ++it)
        if (!MoveOne(it->second, it->first))
            FStranded << it->second;
    FMoved.clear();
    // Only what this move made, and only when empty again.
    for (qsizetype i = FCreatedDirs.size() - 1; i >= 0; --i)
        QDir().rmdir(FCreatedDirs[i]);
    FCreatedDirs.clear();
}

void TDataFolderMove::RemoveEmptySources()
{
    for (const TPlannedFolder &folder : FPlan) {
        // Dirs lists parents first, hence backwards. Directories that received something new since
        // Check() are not empty and remain.
        for (qsizetype i = folder.Dirs.size() - 1; i >= 0; --i)
            QDir().rmdir(folder.Source + u'/' + folder.Dirs[i]);
        QDir().rmdir(folder.Source);
    }
}

void MoveDataFolder(QWidget *Parent)
{
    TOptionen &options = Optionen();
    const QString oldRoot = DataMoveWithSlash(options.RootPath);
    QString chosen;
    if (!TDlgSelectDirectory::Execute(
            QStringLiteral(
                "Standard-Verzeichnis verschieben...\rWählen Sie das neue Standard-Verzeichnis aus:"),
            oldRoot, TDriveTypes{dtFixed, dtNetwork}, true, chosen))
        return;
    const QString newRoot = DataMoveWithSlash(chosen);
    TDataFolderMove move(oldRoot, newRoot);
    TDataMoveConflict conflict;
    // Each answer but dmcOk shows its message and returns before anything on disk or in the
    // options has changed.
    switch (move.Check(conflict)) {
    case dmcOk:
        break;
    case dmcSameFolder:
        CreateMainDialog(mdGleichesVerzeichnis, Parent)->ExecuteParams({chosen});
        return;
    case dmcNested:
        ExecuteMessage(Parent, QStringLiteral("Hinweis!"), mtInformation, {mbOK},
                       {QStringLiteral("Das Verzeichnis \"%s\""),
                        QStringLiteral("und das Ziel-Verzeichnis \"%s\""),
                        QStringLiteral("liegen ineinander."), QString(),
                        QStringLiteral("Es werden keinen Dateien verschoben!")},
                       {conflict.Source, conflict.Target});
        return;
    case dmcNameClash:
        ExecuteMessage(Parent, QStringLiteral("Hinweis!"), mtInformation, {mbOK},
                       {QStringLiteral("Das Ziel-Verzeichnis \"%s\""),
                        QStringLiteral("enthält bereits \"%s\","),
                        QStringLiteral("das aus \"%s\" verschoben werden soll."), QString(),
                        QStringLiteral("Es werden keinen Dateien verschoben!")},
                       {conflict.Target, conflict.Name, conflict.Source});
        return;
    }

    TFrmStatusWindow *status = DataMoveStatusWindow();
    const bool moved = move.Run([status](const QString &Text) {
        if (status)
            status->ShowStatus(Text, true);
    });
    if (status)
        status->Hide(true);
    // None of the program's paths have been touched yet, so the old root simply stays in force.
    if (!moved) {
        QStringList lines{QStringLiteral("Die Datei \"%s\""),
                          QStringLiteral("konnte nicht verschoben werden."), QString(),
                          QStringLiteral("Alle bereits verschobenen Dateien wurden zurückverschoben,"),
                          QStringLiteral("das Standard-Verzeichnis bleibt \"%s\".")};
        TFormatArgs args{move.FailedFile(), oldRoot};
        if (!move.Stranded().isEmpty()) {
            // The extra "%s" and its argument are added under the same condition, so placeholders
            // and arguments stay equal in number.
            lines << QString() << QStringLiteral("Nicht zurückverschoben werden konnten:")
                  << QStringLiteral("%s");
            args.emplace_back(move.Stranded().join(u'\n'));
        }
        ExecuteMessage(Parent, QStringLiteral("Standard-Verzeichnis verschieben ..."), mtError, {mbOK}, lines,
                       args);
        return;
    }

    // The closing slash keeps a neighbour such as "LayoutsAlt" from matching as a prefix.
    const QString oldLayouts = oldRoot + QStringLiteral("Layouts/");
    const QString newLayouts = newRoot + QStringLiteral("Layouts/");
    // Re-pointed by name: the old folder is gone by now unless it still holds something.
    if (LayoutFileBase.startsWith(oldLayouts))
        LayoutFileBase = newLayouts + LayoutFileBase.mid(oldLayouts.size());
    // The slash is added before comparing, so that a path naming the Layouts folder itself without
    // one is recognised too.
    if (DataMoveWithSlash(options.LayoutPath).startsWith(oldLayouts))
        options.LayoutPath = newLayouts + DataMoveWithSlash(options.LayoutPath).mid(oldLayouts.size());
    SetLayoutsFolder(newLayouts);
    // The attached data-source file went along when it lay in one of the moved folders.
    for (const QString &sub : {QStringLiteral("Layouts/"), QStringLiteral("Daten/"), QStringLiteral("Bilder/"),
                              QStringLiteral("Grafik/")})
        if (DatenquelleDatei.startsWith(oldRoot + sub)) {
            // With oldRoot "/a/" (3 characters) and "Daten/" (6), "/a/Daten/k.bzt" is cut at 9,
            // which leaves "k.bzt". A file outside the four folders keeps its path.
            DatenquelleDatei = newRoot + sub + DatenquelleDatei.mid(oldRoot.size() + sub.size());
            break;
        }
    DatenPfad = newRoot + QStringLiteral("Daten/");
    BilderPfad = newRoot + QStringLiteral("Bilder/");
    GrafikPfad = newRoot + QStringLiteral("Grafik/");
    // Succeeds only on an empty directory; if the user keeps other things in the old root, it
    // stays.
    QDir().rmdir(oldRoot);
    options.RootPath = newRoot;
    WriteRootPath();
    // On disk at once: a data root left pointing at the emptied folder would look like lost data.
    if (TMyMemIniFile *ini = OptionsFile())
        ini->UpdateFile();
    CreateMainDialog(mdVerzeichnisVerschoben, Parent)->ExecuteParams({newRoot});
}
