/*
 * Lets the user edit the stored update settings. Setup copies them from the shared
 * UpdateSettings() into the controls and FFolder, and the edits stay there until Apply writes them
 * back and stores them. Closing the dialog any other way therefore changes nothing. Setup has to
 * run before the dialog is shown or applied.
 */
#include "ProgUpdateEinstDlg.h"

#include "DzvCtrl.h"
#include "ExtDlgControls.h"
#include "NumberFormat.h"
#include "ProgUpdate.h"
#include "SelectDirDlg.h"
#include "UpdateDlgCommon.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

TDlgProgUpdateEinst::TDlgProgUpdateEinst(QWidget *Parent)
    : QDialog(Parent), FInterval(new TUpdateIntervalBox(this)), FLbLast(new QLabel(this)),
      FLbFolder(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Einstellungen des automatischen Programm-Updates: "));
    auto *layout = new QVBoxLayout(this);
    auto *lastRow = new QHBoxLayout;
    lastRow->addWidget(new QLabel(QStringLiteral("Letzte Suche nach einem Programm-Update:"), this));
    lastRow->addWidget(FLbLast, 1);
    layout->addLayout(lastRow);
    layout->addWidget(FInterval);
    QPushButton *btnFolder = AddDownloadFolderRow(layout, FLbFolder);
    const TUpdateDlgButtons buttons =
        AddUpdateDlgButtons(layout, QStringLiteral("Übernehmen"), QStringLiteral("Verwerfen"));
    connect(buttons.Ok, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(buttons.Cancel, &QPushButton::clicked, this, &QDialog::reject);
    // F1 anywhere in the window asks for the topic of its "Hilfe" button.
    SetHelpContext(this, HelpProgUpdateEinst);
    connect(buttons.Help, &QPushButton::clicked, this, [] { AppHelpContext(HelpProgUpdateEinst); });
    connect(btnFolder, &QPushButton::clicked, this, [this] { BtnVerzeichnisClick(); });
}

// The null date is tested first, as it has no day to compare. A date after Today is neither today
// nor yesterday and is shown as a plain date.
QString TDlgProgUpdateEinst::LastSearchText(const QDate &LastSearch, const QDate &Today)
{
    if (!LastSearch.isValid())
        return QStringLiteral("Noch nie");
    if (LastSearch == Today)
        return QStringLiteral("Heute");
    if (LastSearch == Today.addDays(-1))
        return QStringLiteral("Gestern");
    return GermanFormatSettings().toString(LastSearch, QLocale::ShortFormat);
}

void TDlgProgUpdateEinst::Setup(const QDate &Today)
{
    const TUpdateSettings &s = UpdateSettings();
    FLbLast->setText(LastSearchText(s.LastSearch, Today));
    // The list counts from 0, the intervals from 1: interval 1 selects entry 0 and interval 4
    // entry 3. Interval 0, not chosen yet, gives -1, the index of no entry. Apply adds the 1 back.
    FInterval->SetItemIndex(int32_t(s.Intervall) - 1);
    FFolder = s.DownloadPath;
    FLbFolder->setText(QDir::toNativeSeparators(WithoutTrailingSlash(FFolder)));
}

void TDlgProgUpdateEinst::Apply()
{
    TUpdateSettings &s = UpdateSettings();
    s.Intervall = uint8_t(FInterval->ItemIndex() + 1);
    s.DownloadPath = WithoutTrailingSlash(FFolder) + QLatin1Char('/');
    WriteUpdateSettings();
}

void TDlgProgUpdateEinst::BtnVerzeichnisClick()
{
    QString folder;
    if (!TDlgSelectDirectory::Execute(QStringLiteral("Download-Verzeichnis für Updates ändern:"), FFolder,
                                      true, folder))
        return;
    // Changes the dialog's own copy; the shared settings keep the old folder until Apply.
    FFolder = WithoutTrailingSlash(folder) + QLatin1Char('/');
    FLbFolder->setText(QDir::toNativeSeparators(WithoutTrailingSlash(FFolder)));
}

void TDlgProgUpdateEinst::Execute()
{
    TDlgProgUpdateEinst dlg;
    dlg.Setup(QDate::currentDate());
    // The result is not needed, because the Ok button has already called Apply.
    dlg.exec();
}
