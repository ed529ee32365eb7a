#include "BackupFrm.h"

#include "../ArchiveTestSupport.h"

#include "BackupCopyFrm.h"
#include "BackupSettings.h"
#include "DirTreeView.h"
#include "ExtDlg.h"
#include "InfoLabel.h"
#include "MyButtonControls.h"
#include "MyExtCtrls.h"
#include "MyIniFile.h"
#include "MyRegistry.h"
#include "NumInput.h"
#include "NumUpDown.h"
#include "Win7Animate.h"
#include "ScreenshotSupport.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>

namespace {

bool WriteFile(const QString &Name, const QByteArray &Bytes)
{
    QDir().mkpath(QFileInfo(Name).absolutePath());
    QFile f(Name);
    return f.open(QIODevice::WriteOnly) && f.write(Bytes) == Bytes.size();
}

bool Near(const QColor &C, int R, int G, int B, int Tol = 30)
{
    return std::abs(C.red() - R) < Tol && std::abs(C.green() - G) < Tol && std::abs(C.blue() - B) < Tol;
}

// Answers every message that comes up while it lives and notes the titles: the default button,
// or with First the leftmost (Yes of a question).
class TAnswerer
{
public:
    explicit TAnswerer(bool First) : FFirst(First)
    {
        QObject::connect(&FTimer, &QTimer::timeout, [this] { Answer(); });
        FTimer.start(5);
    }
    QStringList Seen;

private:
    void Answer()
    {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || qobject_cast<TDlgDatensicherung *>(w))
            return;
        QList<QPushButton *> buttons = w->findChildren<QPushButton *>();
        std::sort(buttons.begin(), buttons.end(),
                  [](QPushButton *a, QPushButton *b) { return a->x() < b->x(); });
        QPushButton *press = FFirst && !buttons.isEmpty() ? buttons.front() : nullptr;
        for (QPushButton *p : buttons)
            if (!press && p->isDefault())
                press = p;
        if (press) {
            Seen << w->windowTitle();
            press->click();
        }
    }

    bool FFirst;
    QTimer FTimer;
};

class BackupFrmTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetBackupSettings();
        TBackupSettings &s = BackupSettings();
        s.VersionMajor = 4;
        s.VersionMinor = 4;
        s.AutoBackupFolder = Path("Sicherungen/");
        s.RestoreDataFolder = Path("restore");
        for (const char *name :
             {"Daten/Kunde.bzt", "Layouts/Firma.bzr", "Layouts/Verein.bzr", "Bilder/Logo.png"})
            WriteFile(Path(QStringLiteral("data/") + QLatin1String(name)), QByteArray(20000, 'k'));
        s.BackupFileListHook = [this](QStringList &Files) {
            for (const char *folder : {"Daten", "Layouts", "Bilder"})
                AddFolderFiles(Files, Path(QStringLiteral("data/") + QLatin1String(folder)),
                               QStringLiteral("*.*"));
        };
        FIni = std::make_unique<TMyMemIniFile>(Path("CZN.opt"));
    }
    void TearDown() override
    {
        ResetBackupSettings();
        TDlgDatensicherung::FileChooser() = FSavedChooser;
    }
    QString Path(const QString &Name) const { return FDir.path() + u'/' + Name; }

    QTemporaryDir FDir;
    std::unique_ptr<TMyMemIniFile> FIni;
    std::function<bool(QWidget *, bool, QString &)> FSavedChooser = TDlgDatensicherung::FileChooser();
};

// Watches the progress window as a backup runs and takes its picture half way.
class TWatchedDialog : public TDlgDatensicherung
{
public:
    void Progress(bool Restore, const QString &Name, int Completion) override
    {
        TDlgDatensicherung::Progress(Restore, Name, Completion);
        if (Completion >= 50 && Shot.isNull()) {
            FrmBackupCopy->Animate1->Seek(16);
            Shot = FrmBackupCopy->grab().toImage();
            Bar = FrmBackupCopy->ProgressBar1->grab().toImage();
            Source = FrmBackupCopy->LbQuelle->Caption();
            Caption = FrmBackupCopy->windowTitle();
            Playing = FrmBackupCopy->Animate1->Active();
            Screenshot(FrmBackupCopy, QStringLiteral("backup-progress.png"));
        }
    }
    QImage Shot, Bar;
    QString Source, Caption;
    bool Playing = false;
};

// Notes the plain messages on their way to the screen.
class TPlainRecorder : public TDlgDatensicherung
{
public:
    void PlainMessage(const QString &Text) override
    {
        Plain << Text;
        TDlgDatensicherung::PlainMessage(Text);
    }
    QStringList Plain;
};

} // namespace

TEST_F(BackupFrmTest, ABackupShowsItsProgressAndAnimationAndIsListedAfterwards)
{
    TWatchedDialog dlg;
    dlg.FOptFile = FIni.get();
    const QString target = Path("Ziel/Meine Sicherung.CZN");
    TDlgDatensicherung::FileChooser() = [target](QWidget *, bool Save, QString &File) {
        EXPECT_TRUE(Save);
        File = target;
        return true;
    };
    dlg.SetPage(0);
    dlg.show();
    dlg.ChooseTarget();
    EXPECT_EQ(dlg.TxtZiel->Caption(), target);
    EXPECT_TRUE(dlg.BtnSichern->isEnabled());
    Screenshot(&dlg, QStringLiteral("backup-target.png"));
    TAnswerer answerer(false);
    dlg.BtnSichern->click();
    EXPECT_TRUE(QFileInfo::exists(target));
    EXPECT_EQ(answerer.Seen, QStringList({QStringLiteral("Information")}));
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.Caption, "Sichern der Daten ...");
    EXPECT_TRUE(dlg.Playing);
    EXPECT_TRUE(dlg.Source.contains(QStringLiteral("\\data\\"))) << dlg.Source.toStdString();
    ASSERT_FALSE(dlg.Shot.isNull());
    // The bar is 17 pixels high, as the status window's; filled at its start and still empty
    // near its end.
    EXPECT_EQ(dlg.Bar.height(), 17);
    const int y = dlg.Bar.height() / 2;
    EXPECT_NE(dlg.Bar.pixelColor(4, y), dlg.Bar.pixelColor(dlg.Bar.width() - 4, y));
    // The animation's folders and the sheet at the top of its arc.
    const QPoint anim = dlg.FrmBackupCopy->Animate1->mapTo(dlg.FrmBackupCopy, QPoint(0, 0));
    EXPECT_TRUE(Near(dlg.Shot.pixelColor(anim + QPoint(30, 48)), 250, 214, 110));
    EXPECT_TRUE(Near(dlg.Shot.pixelColor(anim + QPoint(122, 6)), 255, 255, 255));
    EXPECT_EQ(ReadManualBackupFile(*FIni, 1), target);
}

TEST_F(BackupFrmTest, TheRestoreListShowsNewestFirstWithNameAndDate)
{
    const QDateTime base(QDate(2026, 12, 1), QTime(0, 0));
    for (int k = 1; k <= 3; ++k) {
        WriteFile(AutoBackupName(k), "x");
        const QDateTime when = base.addDays(-k);
        QFile f(AutoBackupName(k));
        f.open(QIODevice::ReadWrite);
        f.setFileTime(when, QFileDevice::FileModificationTime);
    }
    const QString manual = Path("Ablage/Hand.CZN");
    WriteFile(manual, "m");
    AddManualBackup(*FIni, manual, DateTimeToDays(base.addSecs(3600)));
    TDlgDatensicherung dlg;
    dlg.FOptFile = FIni.get();
    dlg.SetPage(1);
    dlg.FillBackupList();
    dlg.show();
    ASSERT_EQ(dlg.LbBackups->count(), 4);
    EXPECT_EQ(dlg.LbBackups->item(0)->text(), "01.12.2026 01:00:00 " + manual);
    EXPECT_EQ(dlg.LbBackups->item(1)->text(), "30.11.2026 00:00:00 " + AutoBackupName(1));
    EXPECT_EQ(dlg.LbBackups->item(3)->text(), "28.11.2026 00:00:00 " + AutoBackupName(3));
    EXPECT_EQ(dlg.LbBackups->currentRow(), 0);
    EXPECT_TRUE(dlg.BtnEinlesen->isEnabled());
    EXPECT_TRUE(dlg.CbKomplett->isChecked());
    EXPECT_FALSE(dlg.RgTeil->isEnabled());
    Screenshot(&dlg, QStringLiteral("backup-restore-list.png"));
}

TEST_F(BackupFrmTest, TheAutomaticPageSelectsTheDeepestExistingFolderAndEnablesByMoment)
{
    QDir().mkpath(Path("Laufwerk/Eigene/Sicherungen"));
    BackupSettings().AutoBackupFolder = Path("Laufwerk/Eigene/Sicherungen/neu/tiefer/");
    BackupSettings().AutoBackupMoment = aaEnde;
    BackupSettings().AutoBackupGenerations = 5;
    BackupSettings().LastAutoBackup = DateTimeToDays(QDateTime(QDate(2026, 11, 30), QTime(17, 45)));
    const QString volume = Path("Laufwerk/");
    TDlgDatensicherung dlg;
    dlg.FOptFile = FIni.get();
    dlg.DirTree->SetVolumeSource([volume] {
        return std::vector<TVolumeInfo>{{volume, QStringLiteral("Daten")}};
    });
    dlg.show();
    dlg.SetPage(2);
    EXPECT_EQ(dlg.DirTree->Directory(), Path("Laufwerk/Eigene/Sicherungen/"));
    EXPECT_NE(dlg.DirTree->currentItem(), dlg.DirTree->RootNode());
    EXPECT_EQ(dlg.TxtVerzeichnis->Caption(), BackupSettings().AutoBackupFolder);
    EXPECT_EQ(dlg.EdGenerationen->Value(), 5);
    EXPECT_EQ(dlg.RgZeitpunkt->ItemIndex(), 2);
    EXPECT_TRUE(dlg.DirTree->isEnabled());
    EXPECT_EQ(dlg.TxtLetzte->Caption(), "30.11.2026 17:45:00");
    Screenshot(&dlg, QStringLiteral("backup-automatic.png"));

    dlg.RgZeitpunkt->SetItemIndex(0);
    dlg.RgZeitpunkt->Button(0)->click();
    EXPECT_FALSE(dlg.DirTree->isEnabled());
    EXPECT_FALSE(dlg.EdGenerationen->isEnabled());
    EXPECT_TRUE(dlg.AutoSettingsChanged());
    dlg.TakeAutoSettings();
    EXPECT_EQ(BackupSettings().AutoBackupMoment, aaNein);
    EXPECT_EQ(FIni->ReadInteger(kAutoSection, QStringLiteral("Aktiviert"), -1), 0);
    EXPECT_EQ(FIni->ReadInteger(kAutoSection, QStringLiteral("Generationen"), -1), 5);
}

// Generations and interval are spin fields: their ranges hold, the arrows change what the dialog
// takes, and the dialog opened again shows what was taken.
TEST_F(BackupFrmTest, GenerationsAndIntervalAreSpinFieldsBoundToTheSettings)
{
    QDir().mkpath(Path("Laufwerk/Sicherungen"));
    BackupSettings().AutoBackupFolder = Path("Laufwerk/Sicherungen/");
    BackupSettings().AutoBackupMoment = aaStart;
    BackupSettings().AutoBackupGenerations = 8;
    BackupSettings().AutoBackupInterval = 98;
    const QString volume = Path("Laufwerk/");
    // Twice up from 8 and 98 stops at the top; then, opened again, once down.
    const struct
    {
        int Shown;
        int Clicks;
        int Taken;
    } rounds[] = {{0, 2, 1}, {1, -1, 0}};
    for (const auto &r : rounds) {
        SCOPED_TRACE(r.Shown);
        TDlgDatensicherung dlg;
        dlg.FOptFile = FIni.get();
        dlg.DirTree->SetVolumeSource([volume] {
            return std::vector<TVolumeInfo>{{volume, QStringLiteral("Daten")}};
        });
        dlg.show();
        dlg.SetPage(2);
        auto *gen = dlg.findChild<TNumUpDown *>(QStringLiteral("EdGenerationen"));
        auto *interval = dlg.findChild<TNumUpDown *>(QStringLiteral("EdIntervall"));
        ASSERT_TRUE(gen && interval);
        EXPECT_EQ(std::make_pair(gen->Min(), gen->Max()), std::make_pair(1, 9));
        EXPECT_EQ(std::make_pair(interval->Min(), interval->Max()), std::make_pair(0, 99));
        EXPECT_EQ(gen->Value(), 8 + r.Shown);
        EXPECT_EQ(interval->Value(), 98 + r.Shown);
        EXPECT_FALSE(dlg.AutoSettingsChanged());
        for (TNumUpDown *field : {gen, interval})
            for (int i = 0; i < std::abs(r.Clicks); ++i)
                QTest::mouseClick(r.Clicks > 0 ? field->UpDown()->BtnUp() : field->UpDown()->BtnDown(),
                                  Qt::LeftButton);
        EXPECT_EQ(gen->Value(), 8 + r.Taken);
        EXPECT_EQ(interval->Value(), 98 + r.Taken);
        EXPECT_TRUE(dlg.AutoSettingsChanged());
        dlg.TakeAutoSettings();
        EXPECT_EQ(BackupSettings().AutoBackupGenerations, 8 + r.Taken);
        EXPECT_EQ(BackupSettings().AutoBackupInterval, 98 + r.Taken);
        EXPECT_EQ(FIni->ReadInteger(kAutoSection, QStringLiteral("Generationen"), -1), 8 + r.Taken);
        EXPECT_EQ(FIni->ReadInteger(kAutoSection, QStringLiteral("Intervall"), -1), 98 + r.Taken);
    }
}

// A count typed outside its range is brought to the bound when the field is left, so that the
// button pressed next never takes it.
TEST_F(BackupFrmTest, ATypedCountOutsideItsRangeBecomesTheBoundBeforeItIsTaken)
{
    QDir().mkpath(Path("Laufwerk/Sicherungen"));
    BackupSettings().AutoBackupFolder = Path("Laufwerk/Sicherungen/");
    BackupSettings().AutoBackupMoment = aaEnde;
    const QString volume = Path("Laufwerk/");
    TDlgDatensicherung dlg;
    dlg.FOptFile = FIni.get();
    dlg.DirTree->SetVolumeSource([volume] {
        return std::vector<TVolumeInfo>{{volume, QStringLiteral("Daten")}};
    });
    dlg.show();
    dlg.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    dlg.SetPage(2);
    auto *gen = dlg.findChild<TNumUpDown *>(QStringLiteral("EdGenerationen"));
    auto *interval = dlg.findChild<TNumUpDown *>(QStringLiteral("EdIntervall"));
    ASSERT_TRUE(gen && interval);
    const auto type = [](TNumUpDown *Field, const QString &Text, TNumUpDown *Next) {
        Field->SetFocus();
        Field->SelectAll();
        QTest::keyClicks(Field->NumEdit(), Text);
        Next->SetFocus();
        QApplication::processEvents();
    };
    type(gen, QStringLiteral("0"), interval);
    EXPECT_EQ(gen->Value(), 1);
    // No more digits than the maximum has.
    type(interval, QStringLiteral("123"), gen);
    EXPECT_EQ(interval->Value(), 12);
    type(gen, QStringLiteral("0"), interval);
    dlg.BtnUebernehmen->click();
    EXPECT_EQ(BackupSettings().AutoBackupGenerations, 1);
    EXPECT_EQ(BackupSettings().AutoBackupInterval, 12);
}

TEST_F(BackupFrmTest, ARestoreEndsWithSuccessOnlyWhenEverythingCameBack)
{
    TBackupUi quiet;
    TBackupRun run(quiet);
    ASSERT_TRUE(run.DoBackup(Path("gut.CZN"), QString(), colFastest, true));
    // A backup whose only data file lies in a folder a backup never takes.
    BackupSettings().BackupFileListHook = [this](QStringList &Files) {
        WriteFile(Path("data/Fremd/x.bzr"), "x");
        Files << Path("data/Fremd/x.bzr");
    };
    ASSERT_TRUE(run.DoBackup(Path("fremd.CZN"), QString(), colFastest, true));
    struct TCase
    {
        const char *File;
        QStringList Titles;
        bool Restored;
    };
    const TCase cases[] = {
        {"gut.CZN", {QStringLiteral("Wiederherstellen"), QStringLiteral("Information")}, true},
        {"fremd.CZN", {QStringLiteral("Wiederherstellen"), QStringLiteral("Fehler")}, false},
    };
    for (const TCase &c : cases) {
        QDir(Path("restore")).removeRecursively();
        QDir().mkpath(Path("restore"));
        TDlgDatensicherung dlg;
        dlg.FOptFile = FIni.get();
        const QString file = Path(QString::fromLatin1(c.File));
        TDlgDatensicherung::FileChooser() = [file](QWidget *, bool, QString &File) {
            File = file;
            return true;
        };
        dlg.SetPage(1);
        dlg.show();
        dlg.ChooseBackup();
        ASSERT_EQ(dlg.LbBackups->currentItem()->data(Qt::UserRole).toString(), file);
        dlg.CbKomplett->setChecked(false);
        dlg.RgTeil->SetItemIndex(0);
        TAnswerer answerer(true);
        dlg.BtnEinlesen->click();
        EXPECT_EQ(answerer.Seen, c.Titles) << c.File;
        EXPECT_EQ(dlg.result() == QDialog::Accepted, c.Restored) << c.File;
        EXPECT_EQ(QFileInfo::exists(Path("restore/Layouts/Firma.bzr")), c.Restored) << c.File;
        EXPECT_FALSE(QFileInfo::exists(Path("restore/Fremd/x.bzr")));
    }
}

// A file listed for the backup that refuses to be opened for packing: three plain boxes (the
// error number, the error's class, the stored name) come one after the other before the error
// message; nothing is left of the archive, and a second try goes the same way.
TEST_F(BackupFrmTest, AFileThatCannotBeOpenedShowsThreePlainBoxesBeforeTheError)
{
    QCoreApplication::setApplicationName(QStringLiteral("Zovan's Visitenkarten"));
    const QString locked = Path("data/Layouts/Firma.bzr");
    archive_test::TLockedFileLayer layer;
    layer.Locked << locked;
    BackupSettings().ArchiveFiles = &layer;
    const QString target = Path("Ziel/Gesperrt.CZN");
    TDlgDatensicherung::FileChooser() = [target](QWidget *, bool, QString &File) {
        File = target;
        return true;
    };
    for (int run = 0; run < 2; ++run) {
        TPlainRecorder dlg;
        dlg.FOptFile = FIni.get();
        dlg.SetPage(0);
        dlg.show();
        dlg.ChooseTarget();
        TAnswerer answerer(false);
        dlg.BtnSichern->click();
        const QString app = QStringLiteral("Zovan's Visitenkarten");
        EXPECT_EQ(answerer.Seen, (QStringList{app, app, app, QStringLiteral("Fehler")})) << "run " << run;
        QString stored = locked;
        stored.replace(u'/', u'\\');
        EXPECT_EQ(dlg.Plain, (QStringList{QStringLiteral("error =13"), QStringLiteral("EQCCouldNotOpenFile"), stored}));
        EXPECT_FALSE(QFileInfo::exists(target));
        EXPECT_FALSE(QFileInfo::exists(Path("Ziel/Gesperrt.~cz")));
        EXPECT_NE(dlg.result(), QDialog::Accepted);
    }
}

// Each of the three commands opens the window with the picture of its mode: automatic backup,
// backup and restore each have their own, and opening a mode again shows its picture again.
TEST_F(BackupFrmTest, EachModeShowsThePictureOfItsMode)
{
    TDlgDatensicherung::FileChooser() = [](QWidget *, bool, QString &) { return false; };
    const auto pictureOf = [this](TDialogType Type) {
        QImage picture;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&picture, &poll] {
            auto *dlg = qobject_cast<TDlgDatensicherung *>(QApplication::activeModalWidget());
            if (!dlg || !dlg->isVisible())
                return;
            poll.stop();
            picture = dlg->windowIcon().pixmap(32, 32).toImage();
            dlg->done(QDialog::Rejected);
        });
        poll.start(5);
        TDlgDatensicherung::Execute(Type, FIni.get());
        return picture;
    };
    const QImage automatic = pictureOf(dtAutoBackup);
    const QImage backup = pictureOf(dtBackup);
    const QImage restore = pictureOf(dtRestore);
    for (const QImage *picture : {&automatic, &backup, &restore}) {
        ASSERT_FALSE(picture->isNull());
        bool drawn = false;
        for (int y = 0; y < picture->height() && !drawn; ++y)
            for (int x = 0; x < picture->width() && !drawn; ++x)
                drawn = qAlpha(picture->pixel(x, y)) > 0;
        EXPECT_TRUE(drawn);
    }
    EXPECT_NE(automatic, backup);
    EXPECT_NE(backup, restore);
    EXPECT_NE(automatic, restore);
    EXPECT_EQ(pictureOf(dtBackup), backup);
}

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
