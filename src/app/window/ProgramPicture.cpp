#include "ProgramPicture.h"

#include "CZN_Zentral.h"
#include "ControlColors.h"
#include "FileStuff.h"
#include "Label3D.h"

#include <QLabel>
#include <QPalette>

QString MakerLine()
{
    QString maker = kMakerFolder;
    if (maker.endsWith(u'/'))
        maker.chop(1);
    return QStringLiteral("© ") + maker;
}

QLabel *CreateProgramPicture(QWidget *Parent)
{
    // The program's picture is not shipped: its place keeps the window's proportions.
    auto *image = new QLabel(Parent);
    image->setObjectName(QStringLiteral("Image1"));
    image->setFixedSize(520, 120);
    image->setAutoFillBackground(true);
    QPalette pal = image->palette();
    pal.setColor(QPalette::Window, QColor(0x1F, 0x3F, 0x7F));
    image->setPalette(pal);
    auto *version = new TLabel3D(image);
    auto *maker = new TLabel3D(image);
    version->setObjectName(QStringLiteral("LbVersion"));
    maker->setObjectName(QStringLiteral("LbHersteller"));
    for (TLabel3D *label : {version, maker}) {
        label->SetTransparent(true);
        label->SetShadowColor(clBlack);
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, Qt::white);
        label->setPalette(lp);
    }
    QFont big = image->font();
    big.setPointSize(14);
    big.setBold(true);
    version->setFont(big);
    version->setText(QStringLiteral("Version ") + VersionText());
    version->adjustSize();
    version->move(image->width() - version->width() - 12, 12);
    maker->setText(MakerLine());
    maker->adjustSize();
    maker->move(image->width() - maker->width() - 12, image->height() - maker->height() - 8);
    return image;
}
