#include "ProgUpdateEinstDlg.h"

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
    layout->addWidget(new QLabel(QStringLiteral("Download des Installationsprogramms nach:"), this));
    auto *folderRow = new QHBoxLayout;
    folderRow->addWidget(FLbFolder, 1);
    auto *btnFolder = new QPushButton(QStringLiteral("Anderes Verzeichnis ..."), this);
    folderRow->addWidget(btnFolder);
    layout->addLayout(folderRow);
    auto *buttons = new QHBoxLayout;
    auto *btnYes = new QPushButton(QStringLiteral("Übernehmen"), this);
    btnYes->setDefault(true);
    auto *btnNo = new QPushButton(QStringLiteral("Verwerfen"), this);
    auto *btnHelp = new QPushButton(QStringLiteral("Hilfe"), this);
    buttons->addStretch(1);
    buttons->addWidget(btnYes);
    buttons->addWidget(btnNo);
    buttons->addWidget(btnHelp);
    layout->addLayout(buttons);
    connect(btnYes, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(btnNo, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnFolder, &QPushButton::clicked, this, [this] { BtnVerzeichnisClick(); });
}

QString TDlgProgUpdateEinst::LastSearchText(const QDate &LastSearch, const QDate &Today)
{
    if (!LastSearch.isValid())
        return QStringLiteral("Noch nie");
    if (LastSearch == Today)
        return QStringLiteral("Heute");
    if (LastSearch == Today.addDays(-1))
        return QStringLiteral("Gestern");
    return QLocale().toString(LastSearch, QLocale::ShortFormat);
}

void TDlgProgUpdateEinst::Setup(const QDate &Today)
{
    const TUpdateSettings &s = UpdateSettings();
    FLbLast->setText(LastSearchText(s.LastSearch, Today));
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
    FFolder = WithoutTrailingSlash(folder) + QLatin1Char('/');
    FLbFolder->setText(QDir::toNativeSeparators(WithoutTrailingSlash(FFolder)));
}

void TDlgProgUpdateEinst::Execute()
{
    TDlgProgUpdateEinst dlg;
    dlg.Setup(QDate::currentDate());
    dlg.exec();
}
