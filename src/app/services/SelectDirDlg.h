#pragma once

// The general folder chooser of the settings dialogs: a folder tree below an information text,
// with an optional button that makes a new folder.

#include "DirTreeView.h"

#include <QDialog>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;

class TDlgSelectDirectory : public QDialog
{
public:
    explicit TDlgSelectDirectory(QWidget *Parent = nullptr);

    // On OK NewPath is the chosen folder, otherwise OldPath. Folders use "/"; OldPath may end in "/".
    static bool Execute(const QString &Info, const QString &OldPath, bool CanCreate, QString &NewPath);
    static bool Execute(const QString &Info, const QString &OldPath, TDriveTypes ShowDriveTypes,
                        bool CanCreate, QString &NewPath);

    // Stands in for the modal dialog while set (tests).
    static inline std::function<bool(const QString &Info, const QString &OldPath, bool CanCreate,
                                     QString &NewPath)>
        ExecuteHook;

    // OldPath without trailing "/", replaced by its parent while it is no existing folder.
    static QString StartFolder(const QString &OldPath);

    TDirTreeView *Tree() const { return FTree; }
    QPushButton *BtnCreate() const { return FBtnCreate; }
    void Setup(const QString &Info, const QString &OldPath, TDriveTypes ShowDriveTypes, bool CanCreate);
    void CreateFolder(const QString &Name);

private:
    void BtnCreateClick();
    // The tree fills the room of the hidden new-folder button, and moves down and shortens
    // below an information text taller than one line of the dialog's design.
    void PlaceControls(bool CanCreate);

    QLabel *FLbInfo;
    TDirTreeView *FTree;
    QPushButton *FBtnCreate;
    QPushButton *FBtnOK;
    QPushButton *FBtnCancel;
};
