#include "SelectDirDlg.h"

#include "ExtDlg.h"
#include "LineBreaks.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QString WithoutSlash(QString Path)
{
    while (Path.size() > 1 && Path.endsWith(QLatin1Char('/')))
        Path.chop(1);
    return Path;
}

} // namespace

TDlgSelectDirectory::TDlgSelectDirectory(QWidget *Parent)
    : QDialog(Parent), FLbInfo(new QLabel(this)), FTree(new TDirTreeView(this)),
      FBtnCreate(new QPushButton(QStringLiteral("&Neues Verzeichnis anlegen ..."), this))
{
    setWindowTitle(QStringLiteral("Verzeichnis auswählen ..."));
    FLbInfo->setObjectName(QStringLiteral("LbInfo"));
    FLbInfo->setWordWrap(true);
    FBtnCreate->setObjectName(QStringLiteral("BtnCreate"));
    FTree->setMinimumSize(320, 313);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(FBtnCreate, QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(FBtnCreate, &QPushButton::clicked, this, [this] { BtnCreateClick(); });
    FTree->OnChange = [this](QObject *) { FBtnCreate->setEnabled(!FTree->Directory().isEmpty()); };
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FLbInfo);
    layout->addWidget(FTree, 1);
    layout->addWidget(buttons);
}

QString TDlgSelectDirectory::StartFolder(const QString &OldPath)
{
    QString path = WithoutSlash(QDir::fromNativeSeparators(OldPath));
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
    FTree->SetDriveTypes(ShowDriveTypes);
    FTree->SetDirectory(StartFolder(OldPath));
    FBtnCreate->setEnabled(!FTree->Directory().isEmpty());
}

void TDlgSelectDirectory::CreateFolder(const QString &Name)
{
    const QString path = WithoutSlash(FTree->Directory()) + QLatin1Char('/') + Name;
    if (Name.isEmpty() || !QDir().mkpath(path))
        return;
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
    if (ExecuteHook)
        return ExecuteHook(Info, OldPath, CanCreate, NewPath);
    TDlgSelectDirectory dlg;
    dlg.Setup(Info, OldPath, ShowDriveTypes, CanCreate);
    const bool ok = dlg.exec() == QDialog::Accepted && !dlg.Tree()->Directory().isEmpty();
    NewPath = ok ? dlg.Tree()->Directory() : OldPath;
    return ok;
}
