#pragma once

// The data folder dialog: asks where the user's data shall live when the data folder is missing.

#include <QDialog>
#include <QString>
#include <QStringList>

class QLabel;
class QPushButton;
class TDirTreeView;

class TDlgDatenVerzeichnis : public QDialog
{
public:
    explicit TDlgDatenVerzeichnis(QWidget *Parent = nullptr);
    ~TDlgDatenVerzeichnis() override;

    // Lets the user choose or create the data folder; Database is made when it is missing. On OK
    // Database is the chosen folder ending in "/". Folders the dialog made and the user did not
    // choose go again when they are empty, also on Cancel.
    bool Execute(QString &Database);

    // Makes Path with its missing parents; each folder made here is noted for removal.
    void CreateFolderPath(const QString &Path);
    // The folders this dialog made, parents before their children.
    const QStringList &NewDirs() const { return FNewDirs; }
    TDirTreeView *DirTreeView() const { return FDirTreeView1; }

private:
    void BtnNeuClick();
    void BtnOKClick();
    bool ConfirmProgramFolder(const QString &Folder);
    void RemoveUnusedFolders(const QString &Chosen);

    QLabel *FTxtVerz;
    TDirTreeView *FDirTreeView1;
    QPushButton *FBtnOK;
    QPushButton *FBtnNeu;
    QPushButton *FBtnCancel;
    QStringList FNewDirs;
};

// True when Folder lies in a folder kept for programs: the program's own folder, /usr or /opt.
bool IsInProgramFolder(const QString &Folder);
// The dialog over the active window.
bool ExecuteDatenVerzeichnis(QString &Database);
