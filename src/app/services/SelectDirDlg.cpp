/*
 * Lets the user pick a folder in a tree and, where allowed, make a new one below it. The static
 * Execute builds the dialog, fills it through Setup, runs it modally and reads the choice back
 * from the tree, which holds the selected folder. Positions are computed by hand, so PlaceControls
 * has to run again when the information text or the create button's visibility changes.
 */
#include "SelectDirDlg.h"

#include "ExtDlg.h"
#include "LineBreaks.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

QString WithoutSlash(QString Path)
{
    // The size check keeps the root "/" from becoming an empty path.
    while (Path.size() > 1 && Path.endsWith(QLatin1Char('/')))
        Path.chop(1);
    return Path;
}

} // namespace

TDlgSelectDirectory::TDlgSelectDirectory(QWidget *Parent)
    : QDialog(Parent), FLbInfo(new QLabel(this)), FTree(new TDirTreeView(this)),
      FBtnCreate(new QPushButton(QStringLiteral("&Neues Verzeichnis anlegen ..."), this)),
      FBtnOK(new QPushButton(QStringLiteral("&OK"), this)), FBtnCancel(new QPushButton(QStringLiteral("Abbrechen"), this))
{
    setWindowTitle(QStringLiteral("Verzeichnis auswählen ..."));
    FLbInfo->setObjectName(QStringLiteral("LbInfo"));
    FLbInfo->setWordWrap(true);
    FLbInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    FBtnCreate->setObjectName(QStringLiteral("BtnCreate"));
    FBtnOK->setObjectName(QStringLiteral("BtnOK"));
    FBtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    FBtnOK->setDefault(true);
    connect(FBtnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(FBtnCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(FBtnCreate, &QPushButton::clicked, this, [this] { BtnCreateClick(); });
    FTree->OnChange = [this](QObject *) { FBtnCreate->setEnabled(!FTree->Directory().isEmpty()); };
    PlaceControls(true);
}

void TDlgSelectDirectory::PlaceControls(bool CanCreate)
{
    constexpr int Margin = 8, Width = 320, TreeTop = 24, TreeHeight = 313, ButtonHeight = 25, Gap = 7;
    // The height of a wrapped label follows from its text and width, so the text must be set
    // before this runs.
    const int labelHeight = FLbInfo->text().isEmpty() ? 0 : FLbInfo->heightForWidth(Width);
    FLbInfo->setGeometry(Margin, Margin, Width, labelHeight);
    // The tree's bottom stays where the design has it; the new-folder button takes its room.
    int top = TreeTop;
    int height = CanCreate ? TreeHeight - ButtonHeight - Gap : TreeHeight;
    // Moving down and shortening cancel out at the bottom edge. With the create button and a text
    // 40 pixels high, top is 51 and height 281 - 27 = 254, which ends at 305 just as 24 + 281
    // does.
    if (labelHeight >= 14) {
        top = labelHeight + 11;
        height -= labelHeight - 13;
    }
    // A very tall text would otherwise give a negative height.
    FTree->setGeometry(Margin, top, Width, std::max(height, 0));
    const int createTop = TreeTop + TreeHeight - ButtonHeight;
    FBtnCreate->setGeometry(Margin, createTop, std::max(FBtnCreate->sizeHint().width(), 75), ButtonHeight);
    const int rowTop = TreeTop + TreeHeight + Margin;
    const int buttonWidth =
        std::max({FBtnOK->sizeHint().width(), FBtnCancel->sizeHint().width(), 75});
    FBtnCancel->setGeometry(Margin + Width - buttonWidth, rowTop, buttonWidth, ButtonHeight);
    FBtnOK->setGeometry(Margin + Width - 2 * buttonWidth - Gap, rowTop, buttonWidth, ButtonHeight);
    setFixedSize(Width + 2 * Margin, rowTop + ButtonHeight + Margin);
}

QString TDlgSelectDirectory::StartFolder(const QString &OldPath)
{
    QString path = WithoutSlash(QDir::fromNativeSeparators(OldPath));
    // With only "/data" existing, "/data/a/b" is cut to "/data/a" and then to "/data". A path with
    // no "/" left to cut at, or only a leading one, ends at the root. An empty path skips the loop
    // and comes back empty.
    while (path.size() >= 3 && !QFileInfo(path).isDir()) {
        const qsizetype cut = path.lastIndexOf(QLatin1Char('/'));
        if (cut <= 0) {
            path = QStringLiteral("/");
            break;
        }
        path = path.left(cut);
    }
    return path;
}

void TDlgSelectDirectory::Setup(const QString &Info, const QString &OldPath, TDriveTypes ShowDriveTypes,
                                bool CanCreate)
{
    FLbInfo->setText(WithLineFeeds(Info));
    FBtnCreate->setVisible(CanCreate);
    PlaceControls(CanCreate);
    FTree->SetDriveTypes(ShowDriveTypes);
    FTree->SetDirectory(StartFolder(OldPath));
    // Set here too, so that the button's state does not depend on the tree reporting a change.
    FBtnCreate->setEnabled(!FTree->Directory().isEmpty());
}

void TDlgSelectDirectory::CreateFolder(const QString &Name)
{
    const QString path = WithoutSlash(FTree->Directory()) + QLatin1Char('/') + Name;
    // mkpath also succeeds for a folder that already exists, so entering an existing name simply
    // selects that folder. On failure the tree keeps its selection.
    if (Name.isEmpty() || !QDir().mkpath(path))
        return;
    // The tree is read again first, so that it can contain the new folder when this is selected.
    FTree->Reload();
    FTree->SetDirectory(path);
    FTree->setFocus();
}

void TDlgSelectDirectory::BtnCreateClick()
{
    QString name;
    const QString prompt = QStringLiteral("Es wird in \"") + FTree->Directory() +
                           QStringLiteral("\"\rein neues Unterverzeichnis anglegt.\rGeben Sie bitte den "
                                          "Verzeichnisname ein:");
    if (ExtInputQuery(QStringLiteral("Neues Verzeichnis anlegen"), prompt, name, 255, 300))
        CreateFolder(name);
}

bool TDlgSelectDirectory::Execute(const QString &Info, const QString &OldPath, bool CanCreate,
                                  QString &NewPath)
{
    return Execute(Info, OldPath, TDriveTypes{dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM}, CanCreate,
                   NewPath);
}

bool TDlgSelectDirectory::Execute(const QString &Info, const QString &OldPath, TDriveTypes ShowDriveTypes,
                                  bool CanCreate, QString &NewPath)
{
    // The hook replaces everything below, including the fallback to OldPath, and is not told the
    // drive types.
    if (ExecuteHook)
        return ExecuteHook(Info, OldPath, CanCreate, NewPath);
    TDlgSelectDirectory dlg;
    dlg.Setup(Info, OldPath, ShowDriveTypes, CanCreate);
    // OK without a selected folder counts as cancelled, so a true result comes with a non-empty
    // NewPath.
    const bool ok = dlg.exec() == QDialog::Accepted && !dlg.Tree()->Directory().isEmpty();
    NewPath = ok ? dlg.Tree()->Directory() : OldPath;
    return ok;
}
