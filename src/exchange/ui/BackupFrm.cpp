#include "BackupFrm.h"

#include "BackupCopyFrm.h"
#include "DirTreeView.h"
#include "Exceptions.h"
#include "ExtDlg.h"
#include "ExtDlgControls.h"
#include "FormPlacement.h"
#include "InfoLabel.h"
#include "MyButtonControls.h"
#include "MyExtCtrls.h"
#include "MyImgList.h"
#include "MyIniFile.h"
#include "MyRegistry.h"
#include "MyTabCtrls.h"
#include "NumUpDown.h"
#include "Optionen.h"
#include "Win7Animate.h"
#include "ZentralImages.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStorageInfo>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace {

TDlgDatensicherung *&BackupDialogSlot()
{
    static TDlgDatensicherung *instance = nullptr;
    return instance;
}

// Room beside a button's caption on either side: the style's own leaves the longer captions
// filling their buttons to the border.
constexpr int kCaptionPadding = 12;

void PadCaptions(QWidget *Form)
{
    for (QPushButton *button : Form->findChildren<QPushButton *>()) {
        const int text = button->fontMetrics().size(Qt::TextShowMnemonic, button->text()).width();
        button->setMinimumWidth(std::max(button->minimumWidth(), text + 2 * kCaptionPadding));
    }
}

constexpr int kFileRole = Qt::UserRole;
constexpr int kDateRole = Qt::UserRole + 1;

QString DialogFolderPath(QString Folder)
{
    if (!Folder.isEmpty() && !Folder.endsWith(u'/'))
        Folder += u'/';
    return Folder;
}

// The deepest folder of Path that exists; the tree never falls back to the computer itself.
QString DeepestExistingFolder(QString Path)
{
    Path = QDir::cleanPath(Path);
    while (!QFileInfo(Path).isDir() && Path.size() > 1)
        Path = QFileInfo(Path).path();
    return DialogFolderPath(Path);
}

int32_t Ask(QWidget *Owner, const QString &Title, TMsgDlgType Type, const QStringList &Lines,
            TBtnSystemSet Buttons, int32_t Default = 1, const QStringList &Custom = {})
{
    TExtDialog dialog(Owner);
    dialog.SetTitle(Title);
    dialog.SetDialogType(Type);
    dialog.SetInfo(Lines);
    dialog.SetBtnSystem(Buttons);
    for (const QString &caption : Custom)
        dialog.AddButton(caption, true, -1, -1);
    dialog.SetBtnDefault(Default);
    return dialog.Execute();
}

// The window's picture for each mode: automatic backup, backup, restore.
QIcon ModeIcon(TDialogType Type)
{
    const char *picture = Type == dtAutoBackup ? "actions/chronometer"
                          : Type == dtRestore  ? "actions/document-revert"
                                               : "actions/document-save";
    const QImage image = RenderTablePicture(QString::fromLatin1(picture), 32);
    return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// Each restore item shows its date and file; name and date travel as data of their own.
class TBackupItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;
};

} // namespace

std::function<bool(QWidget *, bool, QString &)> &TDlgDatensicherung::FileChooser()
{
    static std::function<bool(QWidget *, bool, QString &)> chooser = [](QWidget *Parent, bool Save,
                                                                        QString &File) {
        const TBackupSettings &s = BackupSettings();
        QFileDialog dialog(Parent, Save ? QStringLiteral("Zieldatei der Datensicherung festlegen")
                                        : QStringLiteral("Sicherungsdatei auswählen"));
        const QString filter = s.BackupFilter.section(u'|', 0, 0) + QStringLiteral(" (") +
                               s.BackupFilter.section(u'|', 1) + u')';
        dialog.setNameFilter(filter);
        dialog.setDefaultSuffix(s.BackupSuffix);
        dialog.setAcceptMode(Save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(Save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!File.isEmpty())
            dialog.selectFile(File);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return false;
        File = dialog.selectedFiles().front();
        return true;
    };
    return chooser;
}

TDlgDatensicherung *TDlgDatensicherung::Instance()
{
    return BackupDialogSlot();
}

TDlgDatensicherung::TDlgDatensicherung(QWidget *Owner) : QDialog(Owner)
{
    setObjectName(QStringLiteral("DlgDatensicherung"));
    if (!BackupDialogSlot())
        BackupDialogSlot() = this;
    FrmBackupCopy = new TFrmBackupCopy(this);
    auto *layout = new QVBoxLayout(this);
    PageControl1 = new TMyPageControl(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->AddPage(static_cast<TMyTabSheet *>(BuildBackupPage()), QStringLiteral("Sicherung"));
    PageControl1->AddPage(static_cast<TMyTabSheet *>(BuildRestorePage()), QStringLiteral("Wiederherstellen"));
    PageControl1->AddPage(static_cast<TMyTabSheet *>(BuildAutoPage()), QStringLiteral("Autosicherung"));
    PageControl1->tabBar()->hide();
    layout->addWidget(PageControl1);
    PadCaptions(this);
    CenterForm(this);
    const double last = BackupSettings().LastAutoBackup;
    TxtLetzte->SetCaption(last == 0 ? QString()
                                    : DaysToDateTime(last).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    TxtZiel->SetCaption(QString());
    BtnSichern->setEnabled(false);
    CbKomplett->setChecked(true);
    UpdatePartEnabling();
    SetPage(0);
}

TDlgDatensicherung::~TDlgDatensicherung()
{
    if (BackupDialogSlot() == this)
        BackupDialogSlot() = nullptr;
}

QWidget *TDlgDatensicherung::BuildBackupPage()
{
    auto *page = new TMyTabSheet;
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Zieldatei der Datensicherung:"), page), 0, 0, 1, 3);
    TxtZiel = new TInfoLabel(page);
    TxtZiel->setObjectName(QStringLiteral("TxtZiel"));
    TxtZiel->setMinimumSize(420, 22);
    grid->addWidget(TxtZiel, 1, 0, 1, 3);
    BtnZielWaehlen = new QPushButton(QStringLiteral("&Andere Sicherungsdatei festlegen ..."), page);
    BtnSichern = new QPushButton(QStringLiteral("&Sicherung starten "), page);
    BtnSichern->setObjectName(QStringLiteral("BtnSichern"));
    auto *cancel = new QPushButton(QStringLiteral("Abbruch"), page);
    grid->addWidget(BtnZielWaehlen, 2, 0);
    grid->setRowStretch(3, 1);
    grid->addWidget(BtnSichern, 4, 1);
    grid->addWidget(cancel, 4, 2);
    connect(BtnZielWaehlen, &QPushButton::clicked, this, [this] { ChooseTarget(); });
    connect(BtnSichern, &QPushButton::clicked, this, [this] { StartBackup(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

QWidget *TDlgDatensicherung::BuildRestorePage()
{
    auto *page = new TMyTabSheet;
    auto *grid = new QGridLayout(page);
    grid->addWidget(new QLabel(QStringLiteral("Vorhandene Datensicherungen:"), page), 0, 0, 1, 3);
    LbBackups = new QListWidget(page);
    LbBackups->setObjectName(QStringLiteral("LbBackups"));
    LbBackups->setItemDelegate(new TBackupItemDelegate(LbBackups));
    LbBackups->setMinimumHeight(140);
    grid->addWidget(LbBackups, 1, 0, 1, 3);
    BtnAndereSicherung = new QPushButton(QStringLiteral("&Andere Sicherungsdatei auswählen"), page);
    grid->addWidget(BtnAndereSicherung, 2, 0);
    CbKomplett = new QCheckBox(QStringLiteral("&Komplett"), page);
    grid->addWidget(CbKomplett, 3, 0);
    RgTeil = new TMyRadioGroup(page);
    RgTeil->SetItems({QStringLiteral("nur &Daten"), QStringLiteral("nur &Einstellungen")});
    RgTeil->SetItemIndex(0);
    grid->addWidget(RgTeil, 4, 0);
    BtnEinlesen = new QPushButton(QStringLiteral("&Einlesen der gesicherten Daten"), page);
    BtnEinlesen->setObjectName(QStringLiteral("BtnEinlesen"));
    auto *cancel = new QPushButton(QStringLiteral("Abbruch"), page);
    grid->addWidget(BtnEinlesen, 5, 1);
    grid->addWidget(cancel, 5, 2);
    connect(LbBackups, &QListWidget::itemClicked, this, [this] { FRestoreChanged = true; });
    connect(BtnAndereSicherung, &QPushButton::clicked, this, [this] { ChooseBackup(); });
    connect(CbKomplett, &QCheckBox::toggled, this, [this] { UpdatePartEnabling(); });
    connect(BtnEinlesen, &QPushButton::clicked, this, [this] { StartRestore(); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return page;
}

QWidget *TDlgDatensicherung::BuildAutoPage()
{
    auto *page = new TMyTabSheet;
    auto *grid = new QGridLayout(page);
    RgZeitpunkt = new TMyRadioGroup(page);
    RgZeitpunkt->setTitle(QStringLiteral("Sicherungszeitpunkt: "));
    RgZeitpunkt->SetItems({QStringLiteral("&Deaktiviert"), QStringLiteral("beim Programm&start"),
                           QStringLiteral("beim Programm&ende")});
    RgZeitpunkt->OnClick = [this] { UpdateAutoEnabling(); };
    grid->addWidget(RgZeitpunkt, 0, 0, 1, 2);
    auto *lbLetzte = new QLabel(QStringLiteral("Letzte Sicherung:"), page);
    TxtLetzte = new TInfoLabel(page);
    auto *lbGen = new QLabel(QStringLiteral("Generationen:"), page);
    EdGenerationen = new TNumUpDown(page);
    EdGenerationen->setObjectName(QStringLiteral("EdGenerationen"));
    EdGenerationen->SetMin(1);
    EdGenerationen->SetMax(9);
    auto *lbInt = new QLabel(QStringLiteral("Intervall (Tage):"), page);
    EdIntervall = new TNumUpDown(page);
    EdIntervall->setObjectName(QStringLiteral("EdIntervall"));
    EdIntervall->SetMin(0);
    EdIntervall->SetMax(99);
    // A typed value outside the range is brought to its bound on leaving, so that a button
    // pressed next never takes it.
    for (TNumUpDown *input : {EdGenerationen, EdIntervall}) {
        input->SetAutoRange(true);
        input->setFixedSize(64, 22);
    }
    auto *lbVerz = new QLabel(QStringLiteral("Verzeichnis:"), page);
    TxtVerzeichnis = new TInfoLabel(page);
    TxtVerzeichnis->setObjectName(QStringLiteral("TxtVerzeichnis"));
    TxtVerzeichnis->setMinimumSize(300, 22);
    grid->addWidget(lbLetzte, 1, 0);
    grid->addWidget(TxtLetzte, 1, 1);
    grid->addWidget(lbGen, 2, 0);
    grid->addWidget(EdGenerationen, 2, 1, Qt::AlignLeft);
    grid->addWidget(lbInt, 3, 0);
    grid->addWidget(EdIntervall, 3, 1, Qt::AlignLeft);
    grid->addWidget(lbVerz, 4, 0);
    grid->addWidget(TxtVerzeichnis, 4, 1);
    DirTree = new TDirTreeView(page);
    DirTree->setObjectName(QStringLiteral("DirTree"));
    DirTree->SetLoadOnCreate(false);
    DirTree->SetDriveTypes({dtFloppy, dtFixed, dtNetwork, dtCDROM, dtRAM});
    DirTree->setMinimumHeight(180);
    DirTree->OnChange = [this](QObject *) { ShowFolder(DirTree->Directory()); };
    grid->addWidget(DirTree, 5, 0, 1, 2);
    BtnNeuesVerz = new QPushButton(QStringLiteral("Neues Verzeichnis anlegen ..."), page);
    grid->addWidget(BtnNeuesVerz, 6, 0);
    BtnJetzt = new QPushButton(QStringLiteral("&Jetzt sichern"), page);
    BtnJetzt->setToolTip(
        QStringLiteral("Führt sofort eine~\"Automatische Sicherung\" durch.").replace(u'~', u'\n'));
    auto *buttons = new QHBoxLayout;
    BtnUebernehmen = new QPushButton(QStringLiteral("Übernehmen"), page);
    auto *verwerfen = new QPushButton(QStringLiteral("Verwerfen"), page);
    buttons->addWidget(BtnJetzt);
    buttons->addStretch();
    buttons->addWidget(BtnUebernehmen);
    buttons->addWidget(verwerfen);
    grid->addLayout(buttons, 7, 0, 1, 2);
    FAutoControls = {lbLetzte,    TxtLetzte, lbGen,          EdGenerationen, lbInt,
                     EdIntervall, lbVerz,    TxtVerzeichnis, DirTree,        BtnNeuesVerz};
    connect(BtnNeuesVerz, &QPushButton::clicked, this, [this] { NeuesVerzeichnis(); });
    connect(BtnJetzt, &QPushButton::clicked, this, [this] { JetztSichern(); });
    connect(BtnUebernehmen, &QPushButton::clicked, this, [this] {
        TakeAutoSettings();
        accept();
    });
    connect(verwerfen, &QPushButton::clicked, this, [this] { QDialog::reject(); });
    return page;
}

void TDlgDatensicherung::SetPage(int Index)
{
    if (FPage == 2 && Index != 2 && isVisible() && AutoSettingsChanged()) {
        const int32_t answer = Ask(this, QStringLiteral("Automatische Sicherung"), mtConfirmation,
                                   {QStringLiteral("Sie haben Einstellungen bei der"),
                                    QStringLiteral("\"Automatischen Sicherung\" geändert!"),
                                    QStringLiteral("Sollen die Änderungen übernommen werden?")},
                                   {}, 1, {QStringLiteral("&Übernehmen"), QStringLiteral("&Verwerfen")});
        if (answer == 1) {
            TakeAutoSettings();
            FillBackupList();
        } else {
            ShowAutoSettings();
        }
    }
    FPage = Index;
    PageControl1->setCurrentIndex(Index);
    // Each page has a height of its own; the window fits the one shown.
    static constexpr int kHeights[] = {200, 420, 560};
    resize(560, kHeights[std::clamp(Index, 0, 2)]);
    if (Index == 2) {
        if (!DirTree->Loaded())
            DirTree->Reload();
        ShowAutoSettings();
        if (DirTree->isEnabled())
            DirTree->setFocus();
    }
}

void TDlgDatensicherung::UpdatePartEnabling()
{
    RgTeil->setEnabled(!CbKomplett->isChecked());
}

void TDlgDatensicherung::UpdateAutoEnabling()
{
    const bool on = RgZeitpunkt->ItemIndex() == aaStart || RgZeitpunkt->ItemIndex() == aaEnde;
    for (QWidget *w : FAutoControls)
        w->setEnabled(on);
}

void TDlgDatensicherung::ShowFolder(const QString &Folder)
{
    TxtVerzeichnis->SetCaption(Folder);
}

void TDlgDatensicherung::ShowAutoSettings()
{
    const TBackupSettings &s = BackupSettings();
    RgZeitpunkt->SetItemIndex(s.AutoBackupMoment);
    EdGenerationen->SetValue(std::clamp(s.AutoBackupGenerations, 1, 9));
    EdIntervall->SetValue(std::clamp(s.AutoBackupInterval, 0, 99));
    DirTree->SetDirectory(DeepestExistingFolder(s.AutoBackupFolder));
    ShowFolder(s.AutoBackupFolder);
    UpdateAutoEnabling();
}

void TDlgDatensicherung::TakeAutoSettings()
{
    TBackupSettings &s = BackupSettings();
    s.AutoBackupMoment = TAutoActive(std::max(0, RgZeitpunkt->ItemIndex()));
    s.AutoBackupGenerations = EdGenerationen->Value();
    s.AutoBackupInterval = EdIntervall->Value();
    s.AutoBackupFolder = DialogFolderPath(TxtVerzeichnis->Caption());
    if (FOptFile)
        WriteAutoBackupSettings(*FOptFile);
}

bool TDlgDatensicherung::AutoSettingsChanged() const
{
    const TBackupSettings &s = BackupSettings();
    return RgZeitpunkt->ItemIndex() != s.AutoBackupMoment ||
           EdGenerationen->Value() != s.AutoBackupGenerations ||
           EdIntervall->Value() != s.AutoBackupInterval ||
           DialogFolderPath(TxtVerzeichnis->Caption()).toUpper() !=
               DialogFolderPath(s.AutoBackupFolder).toUpper();
}

void TDlgDatensicherung::FillBackupList()
{
    LbBackups->clear();
    for (const TBackupItem &item : BackupListItems()) {
        auto *row = new QListWidgetItem(item.Text, LbBackups);
        row->setData(kFileRole, item.FileName);
        row->setData(kDateRole, item.Date);
    }
    if (LbBackups->count() > 0)
        LbBackups->setCurrentRow(0);
    BtnEinlesen->setEnabled(LbBackups->count() > 0);
}

void TDlgDatensicherung::ChooseTarget()
{
    QString file = BackupSettings().ManualBackups[0].Datei;
    if (file == QLatin1String("-"))
        file.clear();
    if (!FileChooser()(this, true, file))
        return;
    FBackupChanged = true;
    TxtZiel->SetCaption(file);
    BtnSichern->setEnabled(true);
    BtnSichern->setFocus();
}

void TDlgDatensicherung::StartBackup()
{
    const QString target = TxtZiel->Caption();
    if (QFileInfo::exists(target)) {
        const int32_t answer = Ask(this, QStringLiteral("Warnung!"), mtWarning,
                                   {QStringLiteral("Sie haben für die aktuelle Datensicherung"),
                                    QStringLiteral("eine bereits bestehende Datensicherungsdatei"),
                                    u'"' + target + u'"', QStringLiteral("ausgewählt."), QString(),
                                    QStringLiteral("Der alte Inhalt dieser Datei wird dabei durch"),
                                    QStringLiteral("die aktuellen Daten ersetzt. Die alten Daten"),
                                    QStringLiteral("sind damit endgültig verloren."), QString(),
                                    QStringLiteral("Soll die alte Datei trotzdem überschrieben werden?")},
                                   {mbYes, mbNo}, 2);
        if (answer != 6)
            return;
    }
    try {
        if (!DoBackup(target, target, colMax, false))
            return;
    } catch (const std::exception &e) {
        ShowError(e);
        return;
    }
    FBackupChanged = false;
    if (FOptFile)
        AddManualBackup(*FOptFile, target, NowDays());
    FillBackupList();
    MsgErfolg(QStringLiteral("Sicherung"));
    accept();
}

void TDlgDatensicherung::ChooseBackup()
{
    QString file;
    if (QListWidgetItem *item = LbBackups->currentItem())
        file = item->data(kFileRole).toString();
    if (FileChooser()(this, false, file) && QFileInfo(file).isReadable()) {
        const TBackupItem made = MakeBackupItem(file, DateTimeToDays(QFileInfo(file).lastModified()));
        std::vector<TBackupItem> items;
        for (int i = 0; i < LbBackups->count(); ++i)
            items.push_back({LbBackups->item(i)->data(kFileRole).toString(),
                             LbBackups->item(i)->data(kDateRole).toDouble(), LbBackups->item(i)->text()});
        InsertBackupItem(items, made);
        LbBackups->clear();
        for (const TBackupItem &item : items) {
            auto *row = new QListWidgetItem(item.Text, LbBackups);
            row->setData(kFileRole, item.FileName);
            row->setData(kDateRole, item.Date);
            if (item.FileName == made.FileName && item.Date == made.Date)
                LbBackups->setCurrentItem(row);
        }
        BtnEinlesen->setEnabled(LbBackups->count() > 0);
    }
    FRestoreChanged = true;
}

void TDlgDatensicherung::StartRestore()
{
    QListWidgetItem *item = LbBackups->currentItem();
    if (!item)
        return;
    const bool data = CbKomplett->isChecked() || RgTeil->ItemIndex() == 0;
    const bool options = CbKomplett->isChecked() || RgTeil->ItemIndex() == 1;
    QStringList parts;
    if (data)
        parts << QStringLiteral("Daten");
    if (options)
        parts << QStringLiteral("Einstellungen");
    const QString file = item->data(kFileRole).toString();
    const QString when =
        DaysToDateTime(item->data(kDateRole).toDouble()).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    const int32_t answer =
        Ask(this, QStringLiteral("Wiederherstellen"), mtConfirmation,
            {QStringLiteral("Sind Sie sicher, daß Sie die"), parts.join(QStringLiteral(", ")),
             QStringLiteral("mit dem Stand vom %1").arg(when), QStringLiteral("wiederherstellen möchten."),
             QStringLiteral("Alle Änderungen, die nach der Erzeugung"),
             QStringLiteral("der Sicherung erfolgten, werden damit verworfen!"), QString(),
             QStringLiteral("Mit dem Wiederherstellen fortfahren?")},
            {mbYes, mbNo}, 2);
    if (answer != 6)
        return;
    FRestoreChanged = false;
    ShowProgress(true, file);
    FAbbruch = false;
    TBackupRun run(*this);
    const bool done = run.RestoreBackup(file, data, options, FOptFile);
    FAbbruch = run.Abbruch();
    HideProgress();
    if (done && !FAbbruch) {
        MsgErfolg(QStringLiteral("Wiederherstellung"));
        accept();
    }
}

bool TDlgDatensicherung::RunAutoBackup()
{
    TBackupRun run(*this);
    bool done = false;
    try {
        done = run.RunAutoBackup(FOptFile ? FOptFile : OptionsFile());
    } catch (const std::exception &e) {
        FAbbruch = true;
        ShowError(e);
        return false;
    }
    FAbbruch = run.Abbruch();
    if (done) {
        FillBackupList();
        MsgErfolg(QStringLiteral("Automatische Sicherung"));
    }
    return done;
}

void TDlgDatensicherung::JetztSichern()
{
    TakeAutoSettings();
    if (RunAutoBackup())
        TxtLetzte->SetCaption(
            DaysToDateTime(BackupSettings().LastAutoBackup).toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
}

void TDlgDatensicherung::NeuesVerzeichnis()
{
    QString folder = TxtVerzeichnis->Caption();
    if (!ExtInputQuery(QStringLiteral("Neues Verzeichnis"),
                       QStringLiteral("Bitte geben Sie ein neues Verzeichnis an:"), folder, 255))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QDir().mkpath(folder);
    DirTree->Reload();
    QApplication::restoreOverrideCursor();
    DirTree->SetDirectory(DeepestExistingFolder(folder));
    ShowFolder(DialogFolderPath(folder));
}

bool TDlgDatensicherung::PendingChoice()
{
    if (FBackupChanged && FPage == 0) {
        const int32_t answer =
            Ask(this, QStringLiteral("Bestätigung"), mtConfirmation,
                {QStringLiteral("Sie haben eine Zieldatei für die Datensicherung ausgewählt"),
                 QStringLiteral("es wurde aber keine Datensicherung durchgeführt."), QString(),
                 QStringLiteral("Soll die Datensicherung nun durchgeführt werden?")},
                {mbYes, mbNo});
        if (answer == 6) {
            StartBackup();
            return true;
        }
    }
    if (FRestoreChanged && FPage == 1) {
        const int32_t answer =
            Ask(this, QStringLiteral("Bestätigung"), mtConfirmation,
                {QStringLiteral("Sie haben eine Sicherungsdatei ausgewählt,"),
                 QStringLiteral("es wurde aber keine Wiederherstellung durchgeführt."), QString(),
                 QStringLiteral("Soll die Wiederherstellung nun durchgeführt werden?")},
                {mbYes, mbNo});
        if (answer == 6) {
            StartRestore();
            return true;
        }
    }
    return false;
}

void TDlgDatensicherung::reject()
{
    if (PendingChoice())
        return;
    QDialog::reject();
}

void TDlgDatensicherung::ShowError(const std::exception &E)
{
    const auto *own = dynamic_cast<const Exception *>(&E);
    Ask(this, QStringLiteral("Fehler"), mtError, {own ? own->Message() : QString::fromUtf8(E.what())},
        {mbOK});
}

void TDlgDatensicherung::MsgErfolg(const QString &What)
{
    Ask(this, QStringLiteral("Information"), mtInformation,
        {QStringLiteral("Die %1 der Dateien ").arg(What), QStringLiteral("wurde erfolgreich beendet!")},
        {mbOK});
}

void TDlgDatensicherung::ShowProgress(bool Restore, const QString &File)
{
    if (Restore)
        FrmBackupCopy->ZeigeRestore(File);
    else
        FrmBackupCopy->ZeigeBackup(File);
    FrmBackupCopy->Start();
}

void TDlgDatensicherung::HideProgress()
{
    FrmBackupCopy->hide();
}

void TDlgDatensicherung::Progress(bool Restore, const QString &Name, int Completion)
{
    (Restore ? FrmBackupCopy->LbZiel : FrmBackupCopy->LbQuelle)->SetCaption(Name);
    FrmBackupCopy->ProgressBar1->SetPosition(Completion);
    QCoreApplication::processEvents();
}

bool TDlgDatensicherung::NewDisk(int32_t Disk, const QString &Path, bool Again)
{
    FrmBackupCopy->Pause();
    // The drive is named by where it is mounted.
    QString existing = Path;
    while (!QFileInfo::exists(existing) && existing.size() > 1)
        existing = QFileInfo(existing).path();
    const QString drive = QStorageInfo(existing).isValid() ? QStorageInfo(existing).rootPath() : Path;
    const int32_t answer = Ask(this, QStringLiteral("Diskettenwechsel!"), mtInformation,
                               {QStringLiteral("Bitte legen Sie %1die Diskette #%2")
                                    .arg(Again ? QStringLiteral("NOCH EINMAL ") : QString())
                                    .arg(Disk),
                                QStringLiteral("in das Laufwerk %1 ein!").arg(drive)},
                               {mbOK, mbCancel});
    FrmBackupCopy->Start();
    return answer == 1;
}

void TDlgDatensicherung::RestoreError(const QString &File, const QString &Reason)
{
    Ask(this, QStringLiteral("Fehler"), mtError,
        {QStringLiteral("Bei der Wiederherstellung der Dateien gab es einen Fehler!"),
         QStringLiteral("Datei: %1 ").arg(File), QStringLiteral("Grund: %1").arg(Reason), QString(),
         QStringLiteral("Die Wiederherstellung ist vermutlich nicht vollständig. "), QString()},
        {mbOK});
}

void TDlgDatensicherung::PlainMessage(const QString &Text)
{
    Ask(this, QCoreApplication::applicationName(), mtCustom, {Text}, {mbOK});
}

void TDlgDatensicherung::ProgIdentError()
{
    Ask(this, QStringLiteral("Problem beim Wiederherstellen!"), mtWarning,
        {QStringLiteral("Die ausgewählte Sicherungsdatei wurde von einem anderen"),
         QStringLiteral("Programm erstellt und kann nicht verwendet werden."), QString(),
         QStringLiteral("Bitte wählen Sie eine andere Sicherungsdatei aus.")},
        {mbOK});
}

void TDlgDatensicherung::MajorError(int32_t Major, const QString &Minor)
{
    Ask(this, QStringLiteral("Problem beim Wiederherstellen!"), mtWarning,
        {QStringLiteral("Die ausgewählte Sicherungsdatei wurde von einer"),
         QStringLiteral("höheren Programmversion (%1.%2) erstellt.").arg(Major).arg(Minor), QString(),
         QStringLiteral("Diese Sicherungsdatei kann nicht verarbeitet werden."), QString(),
         QStringLiteral("Bitte wählen Sie eine andere Sicherungsdatei aus.")},
        {mbOK});
}

bool TDlgDatensicherung::MinorQuestion(int32_t Major, const QString &Minor)
{
    return Ask(this, QStringLiteral("Problem beim Wiederherstellen!"), mtConfirmation,
               {QStringLiteral("Die ausgewählte Sicherungsdatei wurde von einer"),
                QStringLiteral("höheren Programmversion (%1.%2) erstellt.").arg(Major).arg(Minor), QString(),
                QStringLiteral("Diese Sicherungsdatei kann von diesem Programm zwar"),
                QStringLiteral("gelesen und verarbeit werden, allerdings ist die Verwendung"),
                QStringLiteral("dieser Sicherungsdatei nicht zu empfehlen."), QString(),
                QStringLiteral("Die ausgewählte Sicherungsdatei trotzdem verwenden?")},
               {mbYes, mbNo}) == 6;
}

bool TDlgDatensicherung::Execute(TDialogType DialogType, TMyMemIniFile *OptFile)
{
    std::unique_ptr<TDlgDatensicherung> owned;
    TDlgDatensicherung *dlg = Instance();
    if (!dlg) {
        owned = std::make_unique<TDlgDatensicherung>(QApplication::activeWindow());
        dlg = owned.get();
    }
    dlg->FBackupChanged = false;
    dlg->FRestoreChanged = false;
    dlg->FDialogType = DialogType;
    dlg->FOptFile = OptFile;
    if (OptFile)
        ReadManualBackups(*OptFile);
    dlg->setWindowIcon(ModeIcon(DialogType));
    switch (DialogType) {
    case dtAutoBackup:
        dlg->setWindowTitle(QStringLiteral("Einstellungen für die automatiche Datensicherung:"));
        dlg->SetPage(2);
        break;
    case dtRestore:
        SetHelpContext(dlg, 330);
        dlg->setWindowTitle(QStringLiteral("Daten wiederherstellen ..."));
        dlg->SetPage(1);
        dlg->FillBackupList();
        break;
    case dtBackup:
    case dtBkpUpdate:
        SetHelpContext(dlg, 329);
        dlg->setWindowTitle(QStringLiteral("Daten sichern ..."));
        dlg->SetPage(0);
        dlg->TxtZiel->SetCaption(QStringLiteral("???"));
        dlg->BtnSichern->setEnabled(false);
        QTimer::singleShot(0, dlg, [dlg] { dlg->ChooseTarget(); });
        break;
    }
    return dlg->exec() == QDialog::Accepted;
}

bool TDlgDatensicherung::DoBackup(const QString &ZielDatei, const QString &ZeigeDatei,
                                  TCompressionLevel ComprLevel, bool Stumm)
{
    std::unique_ptr<TDlgDatensicherung> owned;
    TDlgDatensicherung *dlg = Instance();
    if (!dlg) {
        owned = std::make_unique<TDlgDatensicherung>(QApplication::activeWindow());
        dlg = owned.get();
    }
    dlg->FAbbruch = false;
    // The backup takes the options file from disk: what the running program holds goes there first.
    if (TMyMemIniFile *ini = OptionsFile())
        ini->UpdateFile();
    TBackupRun run(*dlg);
    try {
        const bool done = run.DoBackup(ZielDatei, ZeigeDatei, ComprLevel, Stumm);
        dlg->FAbbruch = run.Abbruch();
        return done;
    } catch (...) {
        dlg->FAbbruch = true;
        throw;
    }
}

void TDlgDatensicherung::CheckAutoBackup(QWidget *Form, TAutoActiveSet Save)
{
    QString text;
    if (!AutoBackupDue(Save, NowDays(), text))
        return;
    auto dlg = std::make_unique<TDlgDatensicherung>(Form);
    if (Form)
        PlaceForm(dlg.get(), poParentCenter);
    dlg->FOptFile = OptionsFile();
    const int32_t answer =
        Ask(Form, QStringLiteral("Automatische Datensicherung"), mtConfirmation, text.split(u'\n'), {}, 1,
            {QStringLiteral("&Datensicherung"), QStringLiteral("&Verschieben")});
    if (answer == 1)
        dlg->RunAutoBackup();
}
