/*
 * Lets the user pick or make the folder for the program's data and tidies up after the choice.
 * Execute makes the wanted folder if it is missing, runs the dialog and puts the result into
 * Database. Both Execute and the button for a new folder go through CreateFolderPath, which notes
 * in FNewDirs what it really made; RemoveUnusedFolders works that list off backwards at the end.
 * OK closes the dialog only after the checks in BtnOKClick, so Execute can take the tree's folder
 * as it is.
 */
#include "DatenVerzeichnisDlg.h"

#include "DirTreeView.h"
#include "ExtDlg.h"
#include "ExtDlgButtonKinds.h"
#include "FileStuff.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// An empty path becomes "/", the root; callers that may hold an empty path must mind this.
QString WithSlash(const QString &Path)
{
    return Path.endsWith(u'/') ? Path : Path + u'/';
}

QString WithoutSlash(QString Path)
{
    // The size test keeps the root: "/a//" becomes "/a", "/" stays "/".
    while (Path.size() > 1 && Path.endsWith(u'/'))
        Path.chop(1);
    return Path;
}

// A plain text comparison of cleaned paths; links are not followed. The slash at the end of both
// stops "/usrlocal" from counting as below "/usr", and makes a folder count as below itself.
bool IsBelow(const QString &Folder, const QString &Parent)
{
    const QString p = WithSlash(QDir::cleanPath(Parent));
    const QString f = WithSlash(QDir::cleanPath(Folder));
    return f.startsWith(p);
}

} // namespace

bool IsInProgramFolder(const QString &Folder)
{
    const QString exe = ExeFolder();
    // Without the test for an empty ExeFolder, IsBelow would compare with "/" and count every
    // absolute path as a program folder.
    return (!exe.isEmpty() && IsBelow(Folder, exe)) || IsBelow(Folder, QStringLiteral("/usr")) ||
           IsBelow(Folder, QStringLiteral("/opt"));
}

TDlgDatenVerzeichnis::TDlgDatenVerzeichnis(QWidget *Parent)
    : QDialog(Parent), FTxtVerz(new QLabel(this)), FDirTreeView1(new TDirTreeView(this)),
      FBtnOK(new QPushButton(QStringLiteral("OK"), this)),
      FBtnNeu(new QPushButton(QStringLiteral("&Neues Verzeichnis anlegen ..."), this)),
      FBtnCancel(new QPushButton(QStringLiteral("Abbrechen"), this))
{
    setObjectName(QStringLiteral("DlgDatenVerzeichnis"));
    setWindowTitle(QStringLiteral("Verzeichnis auswählen"));
    FTxtVerz->setObjectName(QStringLiteral("TxtVerz"));
    FDirTreeView1->setObjectName(QStringLiteral("DirTreeView1"));
    FBtnOK->setObjectName(QStringLiteral("BtnOK"));
    FBtnNeu->setObjectName(QStringLiteral("BtnNeu"));
    FBtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    // The data belong on a disk that stays: removable, CD and RAM drives are not offered.
    FDirTreeView1->SetDriveTypes({dtFixed, dtNetwork});
    FDirTreeView1->SetDirLabel(FTxtVerz);
    FDirTreeView1->setMinimumSize(320, 260);

    auto *notice = new QLabel(this);
    notice->setObjectName(QStringLiteral("LbHinweis"));
    notice->setWordWrap(true);
    notice->setText(QStringLiteral(
        "Das Programm verwaltet eine Reihe von Informationen (z.B. Daten, Bilder, Layout-Infos) in "
        "einem separaten Datei-Verzeichnis. Dieses Datei-Verzeichnis konnte nicht gefunden werden!\n\n"
        "Falls Sie das Datei-Verzeichnis verschoben oder umbenannt haben, wählen Sie es bitte an "
        "seinem neuen Ort aus.\n\n"
        "Wenn Sie das Programm zum ersten Mal starten, wählen Sie bitte ein leeres Verzeichnis aus "
        "oder legen Sie ein neues an, in dem das Programm Ihre Daten ablegen soll."));
    notice->setMinimumWidth(240);

    auto *left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("Dateiverzeichnis:"), this));
    left->addWidget(FTxtVerz);
    left->addWidget(FDirTreeView1, 1);
    auto *right = new QVBoxLayout;
    right->addWidget(notice);
    right->addStretch();
    right->addWidget(FBtnNeu);
    auto *body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FBtnOK);
    buttons->addWidget(FBtnCancel);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(body, 1);
    outer->addLayout(buttons);

    FBtnOK->setDefault(true);
    connect(FBtnOK, &QPushButton::clicked, this, [this] { BtnOKClick(); });
    connect(FBtnNeu, &QPushButton::clicked, this, [this] { BtnNeuClick(); });
    connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

TDlgDatenVerzeichnis::~TDlgDatenVerzeichnis() = default;

// Works up to the first folder that exists and makes the missing ones on the way back. With "/d"
// present, "/d/a/b" first makes "/d/a", then "/d/a/b", and FNewDirs gets them in that order. A
// failed mkdir is not reported, so a caller that needs the folder has to look for it.
void TDlgDatenVerzeichnis::CreateFolderPath(const QString &Path)
{
    const QString path = WithoutSlash(QDir::cleanPath(Path));
    if (path.size() <= 1 || QFileInfo(path).isDir())
        return;
    const QString parent = WithoutSlash(QFileInfo(path).path());
    if (parent != path)
        CreateFolderPath(parent);
    // Only what was made here is ever removed again: an existing folder of the user's stays.
    if (QDir().mkdir(path))
        FNewDirs << path;
}

bool TDlgDatenVerzeichnis::Execute(QString &Database)
{
    FNewDirs.clear();
    if (!Database.isEmpty() && !QFileInfo(Database).isDir())
        CreateFolderPath(Database);
    FDirTreeView1->SetDirectory(WithSlash(QDir::cleanPath(Database)));
    // Size first: the centring below uses rect().
    adjustSize();
    const QWidget *over = parentWidget() && parentWidget()->isVisible() ? parentWidget() : nullptr;
    if (over)
        move(over->geometry().center() - rect().center());
    else if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    const bool ok = exec() == QDialog::Accepted;
    if (ok)
        Database = WithSlash(FDirTreeView1->Directory());
    RemoveUnusedFolders(Database);
    return ok;
}

// rmdir removes only empty folders, which protects the rest. Made "/d/a", "/d/a/b" and "/d/c",
// chosen "/d/a/b": "/d/c" goes, "/d/a/b" is skipped, and "/d/a" stays because it still holds the
// chosen one.
void TDlgDatenVerzeichnis::RemoveUnusedFolders(const QString &Chosen)
{
    const QString chosen = WithSlash(QDir::cleanPath(Chosen));
    // Children before their parents, so that a parent made empty can go too.
    for (qsizetype i = FNewDirs.size() - 1; i >= 0; --i) {
        const QString folder = FNewDirs[i];
        if (WithSlash(folder) != chosen)
            QDir().rmdir(folder);
    }
    FNewDirs.clear();
}

void TDlgDatenVerzeichnis::BtnNeuClick()
{
    QString value = FDirTreeView1->Directory();
    if (!ExtInputQuery(QStringLiteral("Neues Dateiverzeichnis"),
                       QStringLiteral("Bitte geben Sie ein neues Dateiverzeichnis an:"), value, 255, 300))
        return;
    value = value.trimmed();
    if (value.isEmpty())
        return;
    // A name without folder is meant below the folder shown.
    if (QDir::isRelativePath(value))
        value = WithSlash(FDirTreeView1->Directory()) + value;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // What is made here is noted in FNewDirs, so it goes again if the user ends up choosing
    // another folder and it is still empty.
    CreateFolderPath(value);
    // The tree is read again before SetDirectory, so that it can know the new folder.
    FDirTreeView1->Reload();
    // A folder that could not be made is never shown as the choice.
    if (QFileInfo(value).isDir())
        FDirTreeView1->SetDirectory(WithSlash(QDir::cleanPath(value)));
    QApplication::restoreOverrideCursor();
    FDirTreeView1->setFocus();
}

// Asks only about a folder inside a program area. Any answer other than mrYes returns false, and
// the dialog stays open.
bool TDlgDatenVerzeichnis::ConfirmProgramFolder(const QString &Folder)
{
    if (!IsInProgramFolder(Folder))
        return true;
    const QStringList lines = {
        QStringLiteral("Das Dateiverzeichnis soll in einem nur für Programme vorgesehenen"),
        QStringLiteral("Dateiverzeichnisabschnitt erzeugt werden."),
        QString(),
        QStringLiteral("Es wäre sinnvoller das Dateiverzeichnis nicht in einem Unterverzeichnis"),
        QStringLiteral("von \"..\\Programme\\..\" zu erzeugen."),
        QString(),
        QStringLiteral("Soll das Dateiverzeichnis dennoch in \"%s\""),
        QStringLiteral("erzeugt werden?")};
    return ExecuteMessage(this, QStringLiteral("Warnung!"), mtWarning, {mbYes, mbNo}, lines, {Folder}) ==
           mrYes;
}

// Accepts the tree's folder when FolderHasNoFiles says so or when it holds "Layouts"; otherwise a
// message is shown and the dialog stays open for another choice. The question about program
// folders comes first, so a No there skips the check of the contents.
void TDlgDatenVerzeichnis::BtnOKClick()
{
    const QString folder = FDirTreeView1->Directory();
    if (folder.isEmpty())
        return;
    if (!ConfirmProgramFolder(WithoutSlash(folder)))
        return;
    // An existing data folder holds "Layouts", which start-up always makes.
    if (FolderHasNoFiles(folder) || QFileInfo(WithSlash(folder) + QStringLiteral("Layouts")).isDir()) {
        accept();
        return;
    }
    const QStringList lines = {QStringLiteral("Das von Ihnen ausgewählte Dateiverzeichnis"),
                               QStringLiteral("\"%s\""), QStringLiteral("ist nicht leer!"), QString(),
                               QStringLiteral("Bitte wählen Sie ein anderes Dateiverzeichnis aus.")};
    ExecuteMessage(this, QStringLiteral("Verzeichnis nicht leer!"), mtError, {mbOK}, lines,
                   {WithoutSlash(folder)});
}

bool ExecuteDatenVerzeichnis(QString &Database)
{
    // Without an active window the parent is null, and Execute centres the dialog on the primary
    // screen.
    TDlgDatenVerzeichnis dialog(QApplication::activeWindow());
    return dialog.Execute(Database);
}
