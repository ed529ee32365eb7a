/*
 * Runs the update check against an HTTP server and keeps its settings. RunStartUpdateCheck reads
 * the settings, has the interval asked for if none is chosen, tests whether a search is due and
 * then lets CheckUpdateServer compare versions; RunUpdateSearch skips the due test. A newer
 * version goes to the OfferUpdate dialog, which comes back here for notes and setup program. The
 * settings live in one object shared with the dialogs, and each write stores all of them, so they
 * have to be read before anything is written.
 */
#include "ProgUpdate.h"

#include "Basics.h"
#include "CZN_Zentral.h"
#include "EditServices.h"
#include "HttpFetch.h"
#include "MyIniFile.h"
#include "Optionen.h"
#include "ServerAddresses.h"
#include "Status.h"
#include "UpdateVersion.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString Section = QStringLiteral("Update");
const QString DateFormat = QStringLiteral("dd.MM.yyyy");

// Caps of the three answers: the version text, the notes and the setup program.
constexpr int64_t MaxVersionBytes = 64;
constexpr int64_t MaxNotesBytes = 1024 * 1024;
constexpr int64_t MaxSetupBytes = 256LL * 1024 * 1024;

// An empty folder stays empty, because adding the separator would turn it into "/", the root
// folder. "a/b" becomes "a/b/", and "a/b/" stays as it is.
QString WithSeparator(const QString &Folder)
{
    return Folder.isEmpty() || Folder.endsWith(u'/') ? Folder : Folder + u'/';
}

// The held path is empty until ReadUpdateSettings has run; the fallback gives a download or a
// write a usable folder even then.
QString DownloadFolder()
{
    const QString path = UpdateSettings().DownloadPath;
    return path.isEmpty() ? DefaultDownloadPath() : WithSeparator(path);
}

// Tries the form that WriteUpdateSettings writes, then ISO (yyyy-MM-dd). Empty or unreadable text
// gives a null date, which counts as "never searched".
QDate DateFromText(const QString &Text)
{
    const QString t = Text.trimmed();
    QDate date = QDate::fromString(t, DateFormat);
    if (!date.isValid())
        date = QDate::fromString(t, Qt::ISODate);
    return date.isValid() ? date : QDate();
}

THttpFetchOptions FetchOptions(int64_t MaxBytes)
{
    THttpFetchOptions options;
    options.TimeoutMs = ServerAddresses().TransferTimeoutMs;
    options.MaxBytes = MaxBytes;
    return options;
}

// Null when the current status object is not a window of this type, so callers have to test the
// result.
TFrmStatusWindow *StatusWindow()
{
    return dynamic_cast<TFrmStatusWindow *>(&FrmStatus());
}

// Hides the status window however the download ends.
class TStatusShown
{
public:
    explicit TStatusShown(const QString &Message) : FWindow(StatusWindow())
    {
        // The limit of 100 goes with the percentages that TDlgProgUpdate::HTTPWork sets on the
        // same window.
        if (FWindow)
            FWindow->ShowStatus(Message, 100);
    }
    ~TStatusShown()
    {
        if (FWindow)
            FWindow->Hide(true);
    }
    // A copy's destructor would hide the window while the download still runs.
    TStatusShown(const TStatusShown &) = delete;
    TStatusShown &operator=(const TStatusShown &) = delete;

private:
    TFrmStatusWindow *FWindow;
};

// Why a setup download ended without its file, as the download's message says it.
QString SetupFailureText(THttpFetchResult Result)
{
    switch (Result) {
    case hfTimeout:
        return QStringLiteral("Der Update-Server hat nicht geantwortet.");
    case hfUnreachable:
        return QStringLiteral("Die Verbindung zum Update-Server ist abgebrochen.");
    case hfTooLarge:
        return QStringLiteral("Die Datei ist größer als erlaubt.");
    case hfWriteError:
        return QStringLiteral("Die Datei konnte im Download-Verzeichnis nicht gespeichert werden.");
    // Also serves hfRefused, which DownloadUpdateSetup passes in itself for a malformed version
    // text.
    default:
        return QStringLiteral("Der Update-Server hat die Datei nicht geliefert.");
    }
}

} // namespace

// Callers change the object through this reference, and the change counts at once for the whole
// program; it reaches the options file only with WriteUpdateSettings.
TUpdateSettings &UpdateSettings()
{
    static TUpdateSettings settings;
    return settings;
}

QString DefaultDownloadPath()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/Downloads");
    return WithSeparator(folder);
}

void ReadUpdateSettings()
{
    TUpdateSettings &s = UpdateSettings();
    // Starts from the defaults, so that nothing from an earlier read survives. Without an options
    // file the result is the default folder, interval 0 and no last search.
    s = TUpdateSettings();
    s.DownloadPath = DefaultDownloadPath();
    const TMyMemIniFile *ini = OptionsFile();
    if (!ini)
        return;
    const QString path = ini->ReadString(Section, QStringLiteral("DownloadPath"), QString());
    if (!path.isEmpty())
        s.DownloadPath = WithSeparator(path);
    // Held as one byte: values beyond 4 never search.
    s.Intervall = static_cast<uint8_t>(ini->ReadInteger(Section, QStringLiteral("Intervall"), 0));
    s.LastSearch = DateFromText(ini->ReadString(Section, QStringLiteral("LastSearch"), QString()));
}

void WriteUpdateSettings()
{
    TMyMemIniFile *ini = OptionsFile();
    if (!ini)
        return;
    const TUpdateSettings &s = UpdateSettings();
    // Takes the path from DownloadFolder instead of the raw field, so an empty path is stored as
    // the default folder and the stored text ends in "/".
    ini->WriteString(Section, QStringLiteral("DownloadPath"), DownloadFolder());
    ini->WriteInteger(Section, QStringLiteral("Intervall"), s.Intervall);
    // No last search is stored as empty text, which DateFromText reads back as a null date.
    ini->WriteString(Section, QStringLiteral("LastSearch"),
                     s.LastSearch.isValid() ? s.LastSearch.toString(DateFormat) : QString());
}

bool IsUpdateSearchDue()
{
    return IsUpdateSearchDue(QDate::currentDate());
}

bool IsUpdateSearchDue(const QDate &Today)
{
    const TUpdateSettings &s = UpdateSettings();
    switch (s.Intervall) {
    case 0:
    case 1:
        return true;
    case 2:
        // A null date differs from every valid day, so the first search is due.
        return s.LastSearch != Today;
    case 3: {
        if (!s.LastSearch.isValid())
            return true;
        // The week number alone would let a check a year ago stand for this week.
        int lastYear = 0;
        int thisYear = 0;
        // weekNumber also yields the year the ISO week belongs to, which can differ from the
        // calendar year. A Monday at the end of December and the Friday after it can both lie in
        // week 1 of the new year; they then compare equal and no second search is due.
        const int lastWeek = s.LastSearch.weekNumber(&lastYear);
        const int thisWeek = Today.weekNumber(&thisYear);
        return lastWeek != thisWeek || lastYear != thisYear;
    }
    default:
        return false;
    }
}

QString UpdateFolderURL()
{
    // Nothing is put between the two parts, so the configured server address has to end in "/".
    return ServerAddresses().UpdateServer + QStringLiteral("CZN/");
}

bool CheckForUpdate(int32_t Major, int32_t Minor, QString &Answer)
{
    // "Not newer" and "no answer" both become false here; callers that must tell them apart use
    // CheckUpdateServer.
    return CheckUpdateServer(Major, Minor, Answer) == ucNewer;
}

TUpdateCheck CheckUpdateServer(int32_t Major, int32_t Minor, QString &Answer)
{
    QByteArray body;
    THttpFetchOptions options = FetchOptions(MaxVersionBytes);
    // A few bytes: without network the user learns so within one time-out, not after every retry.
    options.TotalLimitMs = options.TimeoutMs;
    // Both failure exits come before LastSearch is touched, so a failed check leaves a daily or
    // weekly search due at the next start. Answer keeps its old value as well.
    if (HttpFetch(UpdateFolderURL() + QStringLiteral("CZN.txt"), body, options) != hfOk)
        return ucNoAnswer;
    int32_t serverMajor = 0;
    int32_t serverMinor = 0;
    QString text;
    if (!ParseVersionAnswer(body, serverMajor, serverMinor, text))
        return ucNoAnswer;
    Answer = text;
    // Stored before the versions are compared: an answer that names no newer version is a
    // completed search too.
    UpdateSettings().LastSearch = QDate::currentDate();
    WriteUpdateSettings();
    // The minor number counts only when the major numbers are equal: a running 2.10 is older than
    // 3.00, but not older than 2.09.
    return Major < serverMajor || (Major == serverMajor && Minor < serverMinor) ? ucNewer : ucNotNewer;
}

void LoadUpdateNotes(int32_t Major, int32_t Minor, QString &Text)
{
    Text.clear();
    // TDlgProgUpdate::IsOfferedVersion sets -1 for a refused version; no request is made for such
    // numbers.
    if (Major < 0 || Minor < 0)
        return;
    // The minor number is padded to two digits: 3 and 7 give "CZN-Updates_3.07.txt".
    const QString name =
        QStringLiteral("CZN-Updates_") + QString::asprintf("%d.%02d", Major, Minor) + QStringLiteral(".txt");
    QByteArray body;
    if (HttpFetch(UpdateFolderURL() + name, body, FetchOptions(MaxNotesBytes)) == hfOk)
        // The notes are shown in a page declared as ISO-8859-1.
        Text = AnsiToString(body);
}

bool DownloadUpdateSetup(const QString &Version, QString &FileName,
                         const std::function<void(int64_t Received)> &OnWork,
                         const std::function<void(int64_t Announced)> &OnWorkBegin, QString *Failure)
{
    FileName.clear();
    // Gives each failing exit its reason and its false in one step. Failure is left untouched on
    // success.
    const auto fail = [Failure](const QString &Why) {
        if (Failure)
            *Failure = Why;
        return false;
    };
    int32_t major = 0;
    int32_t minor = 0;
    // Version becomes part of a file name and of a URL, so it has to parse first. FileName stays
    // empty when it does not, but is already filled when a later step fails.
    if (!ParseVersionText(Version, major, minor))
        return fail(SetupFailureText(hfRefused));
    FileName = QStringLiteral("ZovVisitenkarten_") + Version + QStringLiteral("_Setup.exe");
    const TStatusShown status(QStringLiteral("Download der Datei \"") + FileName + QStringLiteral("\" ..."));
    const QString folder = DownloadFolder();
    if (!QDir().mkpath(folder))
        return fail(SetupFailureText(hfWriteError));
    const QString target = folder + FileName;
    // QSaveFile collects the data beside the target and replaces it on commit(), so an earlier
    // download of the same name survives a failed transfer.
    QSaveFile file(target);
    if (!OpenWholeFile(file))
        return fail(SetupFailureText(hfWriteError));
    THttpFetchOptions options = FetchOptions(MaxSetupBytes);
    options.OnWork = OnWork;
    options.OnWorkBegin = OnWorkBegin;
    options.RefuseWebPage = true;
    if (const THttpFetchResult result = HttpFetch(UpdateFolderURL() + FileName, file, options);
        result != hfOk) {
        file.cancelWriting();
        return fail(SetupFailureText(result));
    }
    // commit() also reports write errors from earlier in the transfer; only after its success does
    // the complete file stand under the target name.
    if (!file.commit())
        return fail(SetupFailureText(hfWriteError));
    // A downloaded program is data until the user decides otherwise.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                                      QFileDevice::ReadOther);
    return true;
}

TUpdateDialogs &UpdateDialogs()
{
    static TUpdateDialogs dialogs;
    return dialogs;
}

bool RunStartUpdateCheck()
{
    const TUpdateDialogs &dialogs = UpdateDialogs();
    if (!dialogs.AskInterval || !dialogs.OfferUpdate)
        return false;
    ReadUpdateSettings();
    if (UpdateSettings().Intervall == 0)
        dialogs.AskInterval();
    QString answer;
    // IsUpdateSearchDue reads the interval that AskInterval may just have stored, so choosing
    // "never" there already prevents this search. It stands first so that no request is sent when
    // none is due.
    if (IsUpdateSearchDue() && CheckForUpdate(VersionMajor, VersionMinor, answer))
        return dialogs.OfferUpdate(answer);
    return false;
}

bool RunUpdateSearch()
{
    const TUpdateDialogs &dialogs = UpdateDialogs();
    if (!dialogs.OfferUpdate)
        return false;
    // The check writes all three settings back: they must be the stored ones, also when the
    // start-up check did not run.
    ReadUpdateSettings();
    QString answer;
    switch (CheckUpdateServer(VersionMajor, VersionMinor, answer)) {
    case ucNewer:
        return dialogs.OfferUpdate(answer);
    case ucNoAnswer:
        if (dialogs.ReportNoAnswer)
            dialogs.ReportNoAnswer();
        return false;
    case ucNotNewer:
        break;
    }
    return false;
}
