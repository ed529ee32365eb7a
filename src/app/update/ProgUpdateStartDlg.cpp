/*
 * Asks for the search interval while none has been chosen. Execute shows the dialog and then
 * stores the selected entry in the shared settings and the options file, where RunStartUpdateCheck
 * reads it straight afterwards.
 */
#include "ProgUpdateStartDlg.h"

#include "ProgUpdate.h"
#include "UpdateDlgCommon.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TDlgProgUpdateStart::TDlgProgUpdateStart(QWidget *Parent)
    : QDialog(Parent), FInterval(new TUpdateIntervalBox(this))
{
    setObjectName(QStringLiteral("DlgProgUpdateStart"));
    setWindowTitle(QStringLiteral("Automatisches Programm-Update:"));
    auto *layout = new QVBoxLayout(this);
    for (const QString &text :
         {QStringLiteral("Dieses Programm kann automatisch im Internet nach neueren Programm-Versionen "
                         "(Programm-Updates) suchen."),
          QStringLiteral("Wird eine neuere Version gefunden, so können Sie dann entscheiden, ob dann das "
                         "notwendige Installationsprogramm automatisch aus dem Internet auf Ihren Rechner "
                         "geladen und ausgeführt wird."),
          QStringLiteral(
              "Es ist zu empfehlen regelmäßig nach Prorgamm-Updates zu suchen, da entdeckte Fehler "
              "im Programm so schnell wie möglich korrigiert werden. Es kann auch sein, dass in "
              "aktuelleren Versionen des Programms neue Funktionen oder Möglichkeiten eingebaut "
              "wurden.")}) {
        auto *label = new QLabel(text, this);
        label->setWordWrap(true);
        layout->addWidget(label);
    }
    // Entry 1 stands for interval 2, the first start of a day, and is the preset choice.
    FInterval->SetItemIndex(1);
    layout->addWidget(FInterval);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
    // Needs the complete layout, so it comes last. The width is at least 460; the 0 leaves the
    // height to the size hint.
    setFixedSize(sizeHint().expandedTo(QSize(460, 0)));
}

void TDlgProgUpdateStart::Store() const
{
    UpdateSettings().Intervall = uint8_t(FInterval->ItemIndex() + 1);
    WriteUpdateSettings();
}

void TDlgProgUpdateStart::Execute()
{
    TDlgProgUpdateStart dlg;
    dlg.exec();
    // Stores also when the window was closed without Ok; otherwise the interval would stay 0 and
    // the question would return at every start.
    dlg.Store();
}
