#pragma once

// Offers a newer program version with its notes, and downloads its setup program into the
// download folder. Nothing downloaded is ever started: the user installs it when he wishes.

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QTextBrowser;
class TFormatLabel;

class TDlgProgUpdate : public QDialog
{
public:
    explicit TDlgProgUpdate(QWidget *Parent = nullptr);

    // Shows the offer of NewVersion ("M.mm"); false, without showing anything, for any other text.
    // Always false: the program goes on running.
    static bool Execute(const QString &NewVersion);
    // The form of a version this dialog accepts.
    static bool IsOfferedVersion(const QString &Version, int32_t &Major, int32_t &Minor);

    // The notes of every version from the new one down to the one after the running one, as one
    // page; the first version without notes ends the collecting.
    static QString BuildNotesPage(int32_t NewMajor, int32_t NewMinor, int32_t RunMajor, int32_t RunMinor,
                                  const std::function<QString(int32_t Major, int32_t Minor)> &Notes);

    bool Setup(const QString &NewVersion);
    void LoadNotes();
    // "Update laden ...".
    void BtnLadenClick();
    // "Anderes Verzeichnis ...".
    void BtnVerzeichnisClick();

    QTextBrowser *Browser() const { return FBrowser; }
    QLabel *FolderLabel() const { return FLbFolder; }
    TFormatLabel *VersionLabel() const { return FLbVersion; }

private:
    void HTTPWorkBegin(int64_t Announced);
    void HTTPWork(int64_t Received);

    QString FNewVersion;
    int32_t FNewMajor = -1;
    int32_t FNewMinor = -1;
    int64_t FCountMax = 0;
    TFormatLabel *FLbVersion;
    QLabel *FLbFolder;
    QTextBrowser *FBrowser;
};

// Puts the three update dialogs into the update check's seams.
void InstallUpdateDialogs();
