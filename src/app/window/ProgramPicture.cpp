/*
 * Builds a banner label that draws an SVG at its natural size over a plain colour, with two child
 * labels pinned to the right edge. The creating function sizes the banner, fills in the labels and
 * positions them once; after that each resize positions them again. The labels are found by object
 * name, so the names set on creation and those looked up must stay the same.
 */
#include "ProgramPicture.h"

#include "CZN_Zentral.h"
#include "ControlColors.h"
#include "FileStuff.h"
#include "Label3D.h"

#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QSvgRenderer>

QString MakerLine()
{
    // Works on a copy of the folder name and drops one trailing slash, so "Name/" gives "© Name".
    QString maker = kMakerFolder;
    if (maker.endsWith(u'/'))
        maker.chop(1);
    return QStringLiteral("© ") + maker;
}

namespace {

// The version at the top right and the maker line at the bottom right of the picture.
void PlaceProgramPictureLines(QLabel *Image)
{
    // Either label may still be missing when a resize arrives during construction, hence the null
    // checks. At a banner width of 520, a version label 100 wide lands at x = 520 - 100 - 12 =
    // 408.
    auto *version = Image->findChild<TLabel3D *>(QStringLiteral("LbVersion"));
    auto *maker = Image->findChild<TLabel3D *>(QStringLiteral("LbHersteller"));
    if (version)
        version->move(Image->width() - version->width() - 12, 12);
    if (maker)
        maker->move(Image->width() - maker->width() - 12, Image->height() - maker->height() - 8);
}

// The picture's colour at its right edge, which goes on where the window is wider than it.
constexpr QRgb PictureEdgeColour = 0xFF1D4583;

// Spans the width of its window, wider than the picture's own where the window's texts need it.
class TProgramPictureBanner : public QLabel
{
public:
    explicit TProgramPictureBanner(QWidget *Parent)
        : QLabel(Parent), FPicture(QStringLiteral(":/window/program-picture.svg"))
    {
    }

protected:
    void resizeEvent(QResizeEvent *Event) override
    {
        QLabel::resizeEvent(Event);
        PlaceProgramPictureLines(this);
    }
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The colour goes down first, so the strip beyond the unscaled picture is covered, as is
        // the whole banner if the SVG did not load.
        p.fillRect(rect(), QColor::fromRgb(PictureEdgeColour));
        if (FPicture.isValid())
            FPicture.render(&p, QRectF(QPointF(0, 0), FPicture.defaultSize()));
    }

private:
    QSvgRenderer FPicture;
};

} // namespace

QLabel *CreateProgramPicture(QWidget *Parent)
{
    QLabel *image = new TProgramPictureBanner(Parent);
    image->setObjectName(QStringLiteral("Image1"));
    image->setMinimumSize(520, 120);
    image->setMaximumHeight(120);
    image->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    image->resize(520, 120);
    image->setAutoFillBackground(true);
    QPalette pal = image->palette();
    pal.setColor(QPalette::Window, QColor::fromRgb(PictureEdgeColour));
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
    // Placement subtracts the label's width, so font and text have to be set and the size adjusted
    // before the labels are placed.
    version->adjustSize();
    maker->setText(MakerLine());
    maker->adjustSize();
    PlaceProgramPictureLines(image);
    return image;
}
