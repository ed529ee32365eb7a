#pragma once

// The program's update check: asks the update server for its current version, fetches a
// version's notes and its setup program, and keeps the update settings of the options file.
// No setup program is ever run from here. Main thread only; transfers block while they run.

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>

// Section "Update" of the options file.
struct TUpdateSettings
{
    // Folder that receives setup programs, ending in "/".
    QString DownloadPath;
    // 0 not chosen yet, 1 at every start, 2 at the first start of a day, 3 at the first start of a
    // calendar week, 4 never.
    uint8_t Intervall = 0;
    // Day of the last successful check; null when there was none.
    QDate LastSearch;
};

TUpdateSettings &UpdateSettings();
// The desktop's download folder, ending in "/".
QString DefaultDownloadPath();
void ReadUpdateSettings();
void WriteUpdateSettings();

bool IsUpdateSearchDue();
bool IsUpdateSearchDue(const QDate &Today);

// The update folder: the update server's base address, the program abbreviation and "/".
QString UpdateFolderURL();

// True when the server names a newer version than Major.Minor; Answer then receives the server's
// version text. A check that got a valid answer stores today as the last search; a failed one
// keeps it.
bool CheckForUpdate(int32_t Major, int32_t Minor, QString &Answer);
// The same, telling a server that is not newer from one that could not be asked: no answer
// within the transfer time-out (all attempts together), or no version in the answer.
enum TUpdateCheck : uint8_t { ucNewer, ucNotNewer, ucNoAnswer };
TUpdateCheck CheckUpdateServer(int32_t Major, int32_t Minor, QString &Answer);
// The notes of that version; empty when they cannot be fetched.
void LoadUpdateNotes(int32_t Major, int32_t Minor, QString &Text);
// Fetches the setup program of Version (a version text as CheckForUpdate answers it) into the
// download folder; FileName receives its name. The file is never made executable and nothing is
// started. OnWorkBegin gets the announced size (-1 when unknown), OnWork the bytes so far. A
// failed download leaves no file behind; Failure, when given, receives why in a sentence.
bool DownloadUpdateSetup(const QString &Version, QString &FileName,
                         const std::function<void(int64_t Received)> &OnWork,
                         const std::function<void(int64_t Announced)> &OnWorkBegin,
                         QString *Failure = nullptr);

// The three update dialogs, put in by the program once they exist. While the first two are unset
// the start-up check does nothing and the menu's check is off; while the third is unset its menu
// entry is off.
struct TUpdateDialogs
{
    // Asks how often to search and stores the answer.
    std::function<void()> AskInterval;
    // Offers NewVersion; true when the program is to end.
    std::function<bool(const QString &NewVersion)> OfferUpdate;
    // Edits the update settings.
    std::function<void()> EditSettings;
    // Tells the user that a search on demand could not ask the server.
    std::function<void()> ReportNoAnswer;
};
TUpdateDialogs &UpdateDialogs();

// The check at start-up: reads the settings, asks for the interval while none is chosen, and
// offers a newer version when a check is due. True when the program is to end.
bool RunStartUpdateCheck();
// The check on demand, whatever the interval. True when the program is to end.
bool RunUpdateSearch();
