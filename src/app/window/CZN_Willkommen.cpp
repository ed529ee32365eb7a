#include "CZN_Willkommen.h"

#include "CZN_Zentral.h"
#include "ControlColors.h"
#include "FileStuff.h"
#include "Label3D.h"
#include "Zentral.h"

#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {

// The maker as its shared folder is named.
QString MakerLine()
{
    QString maker = kMakerFolder;
    if (maker.endsWith(u'/'))
        maker.chop(1);
    return QStringLiteral("© ") + maker;
}

} // namespace

TFrmWillkommen::TFrmWillkommen(QWidget *Parent)
    : QDialog(Parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      FImage1(new QLabel(this)), FLbVersion(new TLabel3D(FImage1)), FLbHersteller(new TLabel3D(FImage1)),
      FRBLastLayout(new QRadioButton(
          QStringLiteral("... das Programm mit der zuletzt verwendete Layoutdatei starten?"))),
      FRBOldLayout(new QRadioButton(
          QStringLiteral("... eine vorhandene Layoutdatei auswählen und das Programm damit starten?"))),
      FRBNewLayout(
          new QRadioButton(QStringLiteral("... das Programm mit einem neuen (leeren) Layout starten?"))),
      FRBNeuVorlage(new QRadioButton(
          QStringLiteral("... auf Basis einer Visitenkarten-Vorlage ein neues Layout erstellen?"))),
      FBtnStarten(new QPushButton(QStringLiteral("&Starten"))),
      FBtnBeenden(new QPushButton(QStringLiteral("&Beenden")))
{
    setWindowTitle(FullTitle());
    setObjectName(QStringLiteral("FrmWillkommen"));
    FRBLastLayout->setObjectName(QStringLiteral("RBLastLayout"));
    FRBOldLayout->setObjectName(QStringLiteral("RBOldLayout"));
    FRBNewLayout->setObjectName(QStringLiteral("RBNewLayout"));
    FRBNeuVorlage->setObjectName(QStringLiteral("RBNeuVorlage"));
    FBtnStarten->setObjectName(QStringLiteral("BtnStarten"));
    FBtnBeenden->setObjectName(QStringLiteral("BtnBeenden"));
    FLbVersion->setObjectName(QStringLiteral("LbVersion"));

    // The program's picture is not shipped: its place keeps the window's proportions.
    FImage1->setObjectName(QStringLiteral("Image1"));
    FImage1->setFixedSize(520, 120);
    FImage1->setAutoFillBackground(true);
    QPalette pal = FImage1->palette();
    pal.setColor(QPalette::Window, QColor(0x1F, 0x3F, 0x7F));
    FImage1->setPalette(pal);
    for (TLabel3D *label : {FLbVersion, FLbHersteller}) {
        label->SetTransparent(true);
        label->SetShadowColor(clBlack);
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(lp);
    }
    QFont big = font();
    big.setPointSize(14);
    big.setBold(true);
    FLbVersion->setFont(big);
    FLbVersion->setText(QStringLiteral("Version ") + VersionText());
    FLbVersion->adjustSize();
    FLbVersion->move(FImage1->width() - FLbVersion->width() - 12, 12);
    FLbHersteller->setText(MakerLine());
    FLbHersteller->adjustSize();
    FLbHersteller->move(FImage1->width() - FLbHersteller->width() - 12,
                        FImage1->height() - FLbHersteller->height() - 8);

    auto *group = new QGroupBox(QStringLiteral("Möchten Sie ..."));
    auto *choices = new QVBoxLayout(group);
    for (QRadioButton *rb : {FRBLastLayout, FRBOldLayout, FRBNewLayout, FRBNeuVorlage}) {
        choices->addWidget(rb);
        // A click on a choice starts at once.
        connect(rb, &QRadioButton::clicked, FBtnStarten, &QPushButton::click);
    }
    FBtnStarten->setDefault(true);
    connect(FBtnStarten, &QPushButton::clicked, this, &QDialog::accept);
    connect(FBtnBeenden, &QPushButton::clicked, this, &QDialog::reject);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FBtnStarten);
    buttons->addWidget(FBtnBeenden);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 10);
    outer->addWidget(FImage1);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(10, 0, 10, 0);
    body->addWidget(group);
    body->addLayout(buttons);
    outer->addLayout(body);
}

void TFrmWillkommen::SetLastFile(const QString &LastFile)
{
    const bool exists = !LastFile.isEmpty() && QFileInfo(LayoutFileName(LastFile)).isFile();
    FRBLastLayout->setEnabled(exists);
    if (!exists)
        return;
    const QString head = QStringLiteral("... mit der zuletzt gespeicherten Layout-Datei");
    if (LastFile.size() < 15) {
        FRBLastLayout->setText(head + QStringLiteral(" \"") + LastFile + QStringLiteral("\" starten?"));
        return;
    }
    const QString shortName = FRBLastLayout->fontMetrics().elidedText(LastFile, Qt::ElideMiddle, 400);
    FRBLastLayout->setText(head + u'\n' + u'"' + shortName + QStringLiteral("\" starten?"));
}

bool TFrmWillkommen::Execute(const QString &LastFile, int32_t &ProgStart)
{
    SetLastFile(LastFile);
    int32_t preset = ProgStart;
    if (!FRBLastLayout->isEnabled() && preset != 1 && preset != 2)
        preset = 1;
    switch (preset) {
    case 1:
        FRBOldLayout->setChecked(true);
        break;
    case 2:
        FRBNewLayout->setChecked(true);
        break;
    default:
        FRBLastLayout->setChecked(true);
        break;
    }
    adjustSize();
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    if (exec() != QDialog::Accepted)
        return false;
    const QRadioButton *order[] = {FRBLastLayout, FRBOldLayout, FRBNewLayout, FRBNeuVorlage};
    for (int32_t i = 0; i < 4; ++i)
        if (order[i]->isChecked())
            ProgStart = i;
    return true;
}

bool ExecuteWillkommen(const QString &LastFile, int32_t &ProgStart)
{
    TFrmWillkommen form;
    return form.Execute(LastFile, ProgStart);
}
