#pragma once

// The scanner's windows: the device chooser, the device's options with "Scannen" and
// "Abbrechen", and the progress of a running scan with its cancel button.

#include "TwainStuff.h"

#include <QDialog>

#include <vector>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTimer;
class QVBoxLayout;

class TDlgScannerWahl : public QDialog
{
    Q_OBJECT

public:
    TDlgScannerWahl(QWidget *Parent, const QStringList &Captions, int32_t Index);
    int32_t Index() const;
    QListWidget *List() const { return FList; }

private:
    QListWidget *FList;
};

// The device's active, settable options by group; reloaded when the device asks for it.
class TDlgScannerOptionen : public QDialog
{
    Q_OBJECT

public:
    TDlgScannerOptionen(QWidget *Parent, TSaneDevice &Device, const QString &Caption);
    // The editor of an option by its name (for tests); nil when not shown.
    QWidget *Editor(const QString &Name) const;
    QPushButton *BtnScannen() const { return FBtnScannen; }

private:
    void Rebuild();
    QWidget *MakeEditor(const TSaneOption &Option);
    void Changed(SANE_Int Info, bool Ok);

    TSaneDevice &FDevice;
    QWidget *FOptionsArea = nullptr;
    QVBoxLayout *FOptionsLayout = nullptr;
    QPushButton *FBtnScannen;
    std::vector<std::pair<QString, QWidget *>> FEditors;
    bool FRebuildPending = false;
};

class TDlgScanProgress : public QDialog
{
    Q_OBJECT

public:
    TDlgScanProgress(QWidget *Parent, TSaneScan &Scan);
    QPushButton *BtnAbbrechen() const { return FBtnAbbrechen; }

protected:
    void reject() override;

private:
    void Poll();

    TSaneScan &FScan;
    QProgressBar *FBar;
    QPushButton *FBtnAbbrechen;
    QTimer *FTimer;
};

// Gives the scanner object these windows, parented to the active window.
void InstallScannerUi(TTwain32 &Twain);
