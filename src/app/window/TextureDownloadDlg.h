#pragma once

// The texture package dialog: offers the content server's texture packages that are not
// installed, downloads the chosen ones and installs them into the user's own fill-pattern
// folder, whose pictures join the texture library at once. Main thread only.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <vector>

class QLabel;
class QListWidget;
class QPushButton;

class TDlgTextureDownload : public QDialog
{
public:
    explicit TDlgTextureDownload(QWidget *Parent = nullptr);
    ~TDlgTextureDownload() override;

    // Check true: the silent check after start-up, which shows the dialog only when packages are
    // new to this user and the user agrees. Check false: the menu command, which lists every
    // package not installed or says there is none. True when "Download starten" closed it.
    static bool Execute(bool Check, QWidget *Parent = nullptr);

    QListWidget *CLBTexturen() const { return FCLBTexturen; }
    QLabel *LbInfo() const { return FLbInfo; }
    QPushButton *BtnDownload() const { return FBtnDownload; }

private:
    // Announces the packages whose options key is not yet true; answers their number.
    int32_t MarkNewPackages();
    void FillList();
    void UpdateDownloadButton();
    void CLBTexturenClick();
    // The description of list entry Index, fetched from the server on first use.
    QString InfoText(int32_t Index);
    void BtnDownloadClick();
    bool InstallPackage(const QString &Name, const QString &Description);

    QListWidget *FCLBTexturen;
    QLabel *FLbInfo;
    QPushButton *FBtnDownload;
    QPushButton *FBtnAbbrechen;
    std::vector<QString> FInfoTexte;
    std::vector<bool> FInfoFetched;
};

// The package list of the run, made on first use of the dialog; freed here (program end, and
// tests that start a new run).
void DoneTextureDownload();
// Options section of the announced packages.
QString TextureOptionsSection();
