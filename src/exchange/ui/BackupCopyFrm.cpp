#include "BackupCopyFrm.h"

#include "InfoLabel.h"
#include "MyExtCtrls.h"
#include "Win7Animate.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>

TFrmBackupCopy::TFrmBackupCopy(QWidget *Owner)
    : QDialog(Owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmBackupCopy"));
    auto *grid = new QGridLayout(this);
    Animate1 = new TWin7Animate(this);
    Animate1->setObjectName(QStringLiteral("Animate1"));
    Animate1->SetCommonAVI(aviCopyFiles);
    Animate1->SetStopFrame(31);
    Animate1->setFixedSize(272, 60);
    ProgressBar1 = new TExtProgressBar(this);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->SetMin(0);
    ProgressBar1->SetMax(100);
    ProgressBar1->SetSmooth(true);
    ProgressBar1->setFixedHeight(17);
    LbQuelle = new TInfoLabel(this);
    LbQuelle->setObjectName(QStringLiteral("LbQuelle"));
    LbZiel = new TInfoLabel(this);
    LbZiel->setObjectName(QStringLiteral("LbZiel"));
    for (TInfoLabel *l : {LbQuelle, LbZiel}) {
        l->setMinimumSize(320, 20);
        l->SetTransparent(true);
    }
    grid->addWidget(Animate1, 0, 0, 1, 2, Qt::AlignHCenter);
    grid->addWidget(ProgressBar1, 1, 0, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Quelle:"), this), 2, 0);
    grid->addWidget(LbQuelle, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Ziel:"), this), 3, 0);
    grid->addWidget(LbZiel, 3, 1);
    setFixedSize(sizeHint());
}

void TFrmBackupCopy::Zeige(const QString &Caption, TInfoLabel *Fixed, TInfoLabel *Moving, const QString &Text)
{
    setWindowTitle(Caption);
    Fixed->SetCaption(Text);
    QPalette grey = Fixed->palette();
    grey.setColor(QPalette::WindowText, Qt::gray);
    Fixed->setPalette(grey);
    QPalette black = Moving->palette();
    black.setColor(QPalette::WindowText, Qt::black);
    Moving->setPalette(black);
    Moving->SetCaption(QString());
    ProgressBar1->SetPosition(0);
    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    QCoreApplication::processEvents();
}

void TFrmBackupCopy::ZeigeBackup(const QString &Ziel)
{
    Restore = false;
    Zeige(QStringLiteral("Sichern der Daten ..."), LbZiel, LbQuelle, Ziel);
}

void TFrmBackupCopy::ZeigeRestore(const QString &Quelle)
{
    Restore = true;
    Zeige(QStringLiteral("Wiederherstellen der Daten ..."), LbQuelle, LbZiel, Quelle);
}

void TFrmBackupCopy::Start()
{
    Animate1->SetActive(true);
}

void TFrmBackupCopy::Pause()
{
    Animate1->SetActive(false);
}

void TFrmBackupCopy::showEvent(QShowEvent *Event)
{
    QDialog::showEvent(Event);
    Start();
}

void TFrmBackupCopy::hideEvent(QHideEvent *Event)
{
    Pause();
    QDialog::hideEvent(Event);
}
