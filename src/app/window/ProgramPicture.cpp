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

namespace {

// The version at the top right and the maker line at the bottom right of the picture.
void PlaceProgramPictureLines(QLabel *Image)
{
    auto *version = Image->findChild<TLabel3D *>(QStringLiteral("LbVersion"));
    auto *maker = Image->findChild<TLabel3D *>(QStringLiteral("LbHersteller"));
    if (version)
        version->move(Image->width() - version->width() - 12, 12);
    if (maker)
        maker->move(Image->width() - maker->width() - 12, Image->height() - maker->height() - 8);
}

// Spans the width of its window, wider than the picture's own where the window's texts need it.
class TProgramPictureBanner : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void resizeEvent(QResizeEvent *Event) override
    {
        QLabel::resizeEvent(Event);
        PlaceProgramPictureLines(this);
    }
};

} // namespace

QLabel *CreateProgramPicture(QWidget *Parent)
{
    // The program's picture is not shipped: its place keeps the window's proportions.
    QLabel *image = new TProgramPictureBanner(Parent);
    image->setObjectName(QStringLiteral("Image1"));
    image->setMinimumSize(520, 120);
    image->setMaximumHeight(120);
    image->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    image->resize(520, 120);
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
    maker->setText(MakerLine());
    maker->adjustSize();
    PlaceProgramPictureLines(image);
    return image;
}
