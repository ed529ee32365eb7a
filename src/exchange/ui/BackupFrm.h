/*
 * Declares a Qt dialog that is also the TBackupUi of the backup code, so one object starts the
 * work and receives its progress, disk requests, errors and questions through the overrides. The
 * static functions are the way in from outside, and Instance hands out the dialog while one of
 * them runs. The controls are public plain pointers, so code outside the class, such as a test,
 * can reach them directly.
 */
#pragma once

#include "BackupRun.h"
#include "BackupSettings.h"

#include <QDialog>

#include <functional>

// The class holds these types through pointers, so their names are enough here and including this
// header does not pull in the headers of the controls.
class QCheckBox;
class QListWidget;
class QPushButton;
class TDirTreeView;
class TFrmBackupCopy;
class TInfoLabel;
class TMyMemIniFile;
class TMyPageControl;
class TMyRadioGroup;
class TNumUpDown;
class QLabel;

// The fixed base type makes a value one byte wide. The enum is unscoped, so its four names are
// visible wherever this header is included.
enum TDialogType : uint8_t { dtAutoBackup, dtBackup, dtRestore, dtBkpUpdate };

// The backup dialog: manual backup, restore and the automatic backup's settings, one page each.
// It also shows the progress and the questions of the work it starts.
class TDlgDatensicherung : public QDialog, public TBackupUi
{
    Q_OBJECT

public:
    explicit TDlgDatensicherung(QWidget *Owner = nullptr);
    ~TDlgDatensicherung() override;

    static bool Execute(TDialogType DialogType, TMyMemIniFile *OptFile);
    static void CheckAutoBackup(QWidget *Form, TAutoActiveSet Save);
    static bool DoBackup(const QString &ZielDatei, const QString &ZeigeDatei, TCompressionLevel ComprLevel,
                         bool Stumm);
    // The dialog while one of the operations above runs.
    static TDlgDatensicherung *Instance();
    // Asks for a file (Save: the backup target); tests put in their own answer.
    static std::function<bool(QWidget *Parent, bool Save, QString &File)> &FileChooser();

    bool FAbbruch = false;
    TDialogType FDialogType = dtBackup;
    bool FBackupChanged = false;
    bool FRestoreChanged = false;
    TMyMemIniFile *FOptFile = nullptr;
    // From here down the pointers have no initialiser, unlike the fields above, so nothing may
    // read them before they are assigned.
    TFrmBackupCopy *FrmBackupCopy;

    TMyPageControl *PageControl1;
    TInfoLabel *TxtZiel;
    QPushButton *BtnZielWaehlen;
    QPushButton *BtnSichern;
    QListWidget *LbBackups;
    QPushButton *BtnAndereSicherung;
    QCheckBox *CbKomplett;
    TMyRadioGroup *RgTeil;
    QPushButton *BtnEinlesen;
    TMyRadioGroup *RgZeitpunkt;
    TInfoLabel *TxtLetzte;
    TInfoLabel *TxtVerzeichnis;
    TNumUpDown *EdGenerationen;
    TNumUpDown *EdIntervall;
    TDirTreeView *DirTree;
    QPushButton *BtnNeuesVerz;
    QPushButton *BtnJetzt;
    QPushButton *BtnUebernehmen;

    void FillBackupList();
    void ShowAutoSettings();
    void TakeAutoSettings();
    bool AutoSettingsChanged() const;
    void SetPage(int Index);
    void ChooseTarget();
    void StartBackup();
    void ChooseBackup();
    void StartRestore();
    void JetztSichern();
    void NeuesVerzeichnis();
    bool RunAutoBackup();

    // TBackupUi
    void ShowProgress(bool Restore, const QString &File) override;
    void HideProgress() override;
    void Progress(bool Restore, const QString &Name, int Completion) override;
    bool NewDisk(int32_t Disk, const QString &Path, bool Again) override;
    void RestoreError(const QString &File, const QString &Reason) override;
    void ProgIdentError() override;
    void MajorError(int32_t Major, const QString &Minor) override;
    bool MinorQuestion(int32_t Major, const QString &Minor) override;
    void PlainMessage(const QString &Text) override;

protected:
    // Qt calls reject for Escape and for the window's close button too, so this override sees
    // those ways of leaving the dialog as well.
    void reject() override;

private:
    QWidget *BuildBackupPage();
    QWidget *BuildRestorePage();
    QWidget *BuildAutoPage();
    void UpdateAutoEnabling();
    void UpdatePartEnabling();
    bool PendingChoice();
    void ShowError(const std::exception &E);
    void MsgErfolg(const QString &What);
    void ShowFolder(const QString &Folder);

    // The list holds plain pointers; removing an entry or clearing it does not delete a widget.
    QList<QWidget *> FAutoControls;
    int FPage = 0;
};
