/*
 * Shows the offer of a newer version and connects the update check with its dialogs.
 * InstallUpdateDialogs has to run before the check, which does nothing without its callbacks.
 * Execute lets Setup test the version and fill the labels, then opens the window; LoadNotes
 * fetches the notes once the event loop runs. The load button calls DownloadUpdateSetup, whose
 * callbacks pass through HTTPWorkBegin and HTTPWork to the status window. The download folder is
 * taken from the shared UpdateSettings().
 */
#include "ProgUpdateDlg.h"

#include "CZN_Zentral.h"
#include "DzvCtrl.h"
#include "ExtDlgControls.h"
#include "EditServices.h"
#include "FormatLabel.h"
#include "ProgUpdate.h"
#include "ProgUpdateEinstDlg.h"
#include "ProgUpdateStartDlg.h"
#include "SelectDirDlg.h"
#include "Status.h"
#include "UpdateDlgCommon.h"

#include <QCursor>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Shows the notes page only: it loads nothing and follows no link.
class TNotesBrowser : public QTextBrowser
{
public:
    explicit TNotesBrowser(QWidget *Parent) : QTextBrowser(Parent)
    {
        setOpenLinks(false);
        setOpenExternalLinks(false);
    }
    QVariant loadResource(int, const QUrl &) override { return {}; }
};

// Head and foot enclose the notes texts, which are inserted unescaped, so markup in them takes
// effect.
const QString PageHead = QStringLiteral("<HTML><HEAD><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
                                        "charset=iso-8859-1\"></HEAD><BODY><SPAN LANG=\"DE\">");
const QString PageFoot = QStringLiteral("</SPAN></BODY></HTML>");

} // namespace

// The widgets are children of the dialog and Qt deletes them with it; the member pointers own
// nothing.
TDlgProgUpdate::TDlgProgUpdate(QWidget *Parent)
    : QDialog(Parent), FLbVersion(new TFormatLabel(this)), FLbFolder(new QLabel(this)),
      FBrowser(new TNotesBrowser(this))
{
    setWindowTitle(FullTitle());
    FLbVersion->setObjectName(QStringLiteral("FLbVersion"));
    FLbVersion->SetFormat(QStringLiteral("Es ist eine neue Version (%s) dieses Programms verfügbar!"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FLbVersion);
    layout->addWidget(FBrowser, 1);
    QPushButton *btnFolder = AddDownloadFolderRow(layout, FLbFolder);
    const TUpdateDlgButtons buttons =
        AddUpdateDlgButtons(layout, QStringLiteral("Update laden ..."), QStringLiteral("Abbrechen"));
    connect(buttons.Ok, &QPushButton::clicked, this, [this] { BtnLadenClick(); });
    connect(btnFolder, &QPushButton::clicked, this, [this] { BtnVerzeichnisClick(); });
    connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // F1 anywhere in the window asks for the topic of its "Hilfe" button.
    SetHelpContext(this, HelpProgUpdate);
    connect(buttons.Help, &QPushButton::clicked, this, [] { AppHelpContext(HelpProgUpdate); });
    setFixedSize(560, 420);
}

// Accepts one digit, a point and two digits: "3.07" gives 3 and 7, while "3.7" and "10.00" are
// refused. The end anchor \z also refuses a trailing line break, which $ would let pass. On
// refusal both numbers are -1.
bool TDlgProgUpdate::IsOfferedVersion(const QString &Version, int32_t &Major, int32_t &Minor)
{
    static const QRegularExpression form(QStringLiteral("\\A[0-9]\\.[0-9]{2}\\z"));
    Major = -1;
    Minor = -1;
    if (!form.match(Version).hasMatch())
        return false;
    // The fixed positions hold only because the pattern has matched.
    Major = Version.left(1).toInt();
    Minor = Version.mid(2, 2).toInt();
    return true;
}

// Takes the source of the notes as a function, so the order of versions does not depend on how
// they are fetched. An empty text from Notes means "not available".
QString TDlgProgUpdate::BuildNotesPage(int32_t NewMajor, int32_t NewMinor, int32_t RunMajor, int32_t RunMinor,
                                       const std::function<QString(int32_t, int32_t)> &Notes)
{
    QString page = PageHead;
    // Each version's notes once; the first that cannot be had ends the collecting, so a failing
    // server costs one request.
    const auto add = [&](int32_t major, int32_t minor) {
        const QString text = Notes(major, minor);
        if (text.isEmpty())
            return false;
        page += text;
        return true;
    };
    if (NewMajor == RunMajor) {
        // With 2.05 offered and 2.03 running, this asks for 2.05 and then 2.04; the running
        // version is left out. If the offered minor number is not higher, the page stays empty.
        for (int32_t minor = NewMinor; minor > RunMinor; --minor)
            if (!add(NewMajor, minor))
                break;
    } else {
        // Carries the stop through both loops; a break would leave just the inner one.
        bool go = true;
        for (int32_t major = NewMajor; go && major > RunMajor; --major)
            for (int32_t minor = NewMinor; go && minor >= 0; --minor)
                go = add(major, minor);
    }
    return page + PageFoot;
}

bool TDlgProgUpdate::Setup(const QString &NewVersion)
{
    FBrowser->clear();
    // FNewVersion is set only after this test, so LoadNotes and BtnLadenClick work with a
    // well-formed version once Setup has returned true.
    if (!IsOfferedVersion(NewVersion, FNewMajor, FNewMinor))
        return false;
    FNewVersion = NewVersion;
    FLbVersion->Values({NewVersion});
    FLbFolder->setText(QDir::toNativeSeparators(WithoutTrailingSlash(UpdateSettings().DownloadPath)));
    return true;
}

void TDlgProgUpdate::LoadNotes()
{
    // The requests block the main thread, so the wait cursor stays until the last one has ended.
    // Each override needs its restore, because Qt stacks them.
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const QString page =
        BuildNotesPage(FNewMajor, FNewMinor, VersionMajor, VersionMinor, [](int32_t M, int32_t m) {
            QString text;
            LoadUpdateNotes(M, m, text);
            return text;
        });
    FBrowser->setHtml(page);
    QGuiApplication::restoreOverrideCursor();
}

void TDlgProgUpdate::HTTPWorkBegin(int64_t Announced)
{
    // An unknown size (-1) becomes 0, which HTTPWork takes as "no percentage". Setting it here
    // also drops the size of an earlier attempt.
    FCountMax = Announced > 0 ? Announced : 0;
}

void TDlgProgUpdate::HTTPWork(int64_t Received)
{
    // Without a known size there is nothing to divide by, and the display stays as it is.
    if (FCountMax <= 0)
        return;
    // Percent of the announced size, halves rounded to even in the default rounding mode: 3 of 8
    // bytes are 37.5 and give 38, 1 of 8 is 12.5 and gives 12.
    if (auto *status = dynamic_cast<TFrmStatusWindow *>(&FrmStatus()))
        status->SetValue(int32_t(std::nearbyint(double(Received) / double(FCountMax) * 100.0)));
}

void TDlgProgUpdate::BtnLadenClick()
{
    QString fileName;
    QString failure;
    // Blocks until the transfer ends, so the callbacks may capture this: they run while the dialog
    // exists.
    if (!DownloadUpdateSetup(
            FNewVersion, fileName, [this](int64_t n) { HTTPWork(n); },
            [this](int64_t n) { HTTPWorkBegin(n); }, &failure)) {
        // The offer stays open, so that the download can be tried again.
        ShowUpdateMessage(QStringLiteral("Fehler beim Download!"),
                          {QStringLiteral("Der Download wurde vorzeitig mit folgender Meldung beendet:"),
                           QString(), failure});
        return;
    }
    const QString folder = QDir::toNativeSeparators(WithoutTrailingSlash(UpdateSettings().DownloadPath));
    const QString quoted = QLatin1Char('"') + fileName + QLatin1Char('"');
    ShowUpdateMessage(QStringLiteral("Download beendet ..."),
                      {QStringLiteral("Der Download der Datei ") + quoted,
                       QStringLiteral("in das Verzeichnis \"") + folder + QLatin1Char('"'),
                       QStringLiteral("wurde ohne Fehler beendet."), QString(),
                       QStringLiteral("Sie können die Installation der neuen Version"),
                       QStringLiteral("durch Aufruf der Datei ") + quoted,
                       QStringLiteral("jeder Zeit - nach dem Beenden diese Programmes -"),
                       QStringLiteral("manuell durchführen.")});
    OpenDownloadFolder(UpdateSettings().DownloadPath);
    // Closes the window after a finished download. Execute ignores the dialog's result, so
    // reject() does not mark a failure.
    reject();
}

void TDlgProgUpdate::BtnVerzeichnisClick()
{
    QString folder;
    if (!TDlgSelectDirectory::Execute(QStringLiteral("Download-Verzeichnis für Updates ändern:"),
                                      UpdateSettings().DownloadPath, true, folder))
        return;
    // Removing and then adding the slash keeps the rule that DownloadPath ends in "/", whichever
    // form the selection returns.
    UpdateSettings().DownloadPath = WithoutTrailingSlash(folder) + QLatin1Char('/');
    FLbFolder->setText(QDir::toNativeSeparators(WithoutTrailingSlash(UpdateSettings().DownloadPath)));
    // Stored at once, so the new folder remains even if the offer is then cancelled.
    WriteUpdateSettings();
}

bool TDlgProgUpdate::Execute(const QString &NewVersion)
{
    TDlgProgUpdate dlg;
    if (!dlg.Setup(NewVersion))
        return false;
    // The notes are fetched once the window shows.
    QTimer::singleShot(0, &dlg, [&dlg] { dlg.LoadNotes(); });
    // exec() runs the event loop that fires the timer above. The dialog is the timer's context
    // object, so LoadNotes cannot be called after it is destroyed.
    dlg.exec();
    return false;
}

void InstallUpdateDialogs()
{
    // The callbacks capture nothing and create their dialog at each call, so they stay valid as
    // long as the program runs.
    TUpdateDialogs &d = UpdateDialogs();
    d.AskInterval = [] { TDlgProgUpdateStart::Execute(); };
    d.OfferUpdate = [](const QString &NewVersion) { return TDlgProgUpdate::Execute(NewVersion); };
    d.EditSettings = [] { TDlgProgUpdateEinst::Execute(); };
    d.ReportNoAnswer = [] {
        ShowUpdateMessage(QStringLiteral("Keine Verbindung zum Update-Server!"),
                          {QStringLiteral("Die Suche nach einem Programm-Update ist fehlgeschlagen:"),
                           QStringLiteral("Der Update-Server hat nicht geantwortet."), QString(),
                           QStringLiteral("Bitte prüfen Sie die Verbindung zum Internet und"),
                           QStringLiteral("versuchen Sie es später noch einmal.")});
    };
}
