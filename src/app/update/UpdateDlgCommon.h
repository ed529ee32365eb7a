#pragma once

// What the three update dialogs share: the interval choice, messages and opening a folder, each
// replaceable by tests.

#include <QGroupBox>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <cstdint>
#include <functional>

class QButtonGroup;
class QLabel;
class QPushButton;
class QVBoxLayout;

// "Wann soll nach einem Programm-Update gesucht werden?" with its four choices; index + 1 is the
// interval.
class TUpdateIntervalBox : public QGroupBox
{
public:
    explicit TUpdateIntervalBox(QWidget *Parent = nullptr);
    // -1 when none is chosen.
    int32_t ItemIndex() const;
    void SetItemIndex(int32_t Index);
    QButtonGroup *Group() const { return FGroup; }

private:
    QButtonGroup *FGroup;
};

// The help pages of the update offer and of the update settings.
constexpr int32_t HelpProgUpdate = 245;
constexpr int32_t HelpProgUpdateEinst = 246;

// A message dialog with Title and Lines; tests put a recorder in UpdateMessageHook.
void ShowUpdateMessage(const QString &Title, const QStringList &Lines);
inline std::function<void(const QString &Title, const QStringList &Lines)> UpdateMessageHook;

// Shows a folder in the desktop's file manager; tests put a recorder in OpenFolderHook.
void OpenDownloadFolder(const QString &Folder);
inline std::function<void(const QUrl &Url)> OpenFolderHook;

// The folder without its trailing "/".
QString WithoutTrailingSlash(const QString &Folder);

// The row "Download des Installationsprogramms nach:" with Folder and "Anderes Verzeichnis ...";
// answers that button.
QPushButton *AddDownloadFolderRow(QVBoxLayout *Layout, QLabel *Folder);

// The dialog's button row, right-aligned: the default button Ok, then Cancel and "Hilfe".
struct TUpdateDlgButtons
{
    QPushButton *Ok;
    QPushButton *Cancel;
    QPushButton *Help;
};
TUpdateDlgButtons AddUpdateDlgButtons(QVBoxLayout *Layout, const QString &Ok, const QString &Cancel);
