/*
 * Builds shared picture lists from a table of picture names and hands them, or icons made from
 * them, to buttons and actions. A table name is resolved to a resource or theme file, drawn or
 * scaled to the cell's size and added to its list. The lists sit in one module object and are
 * built together at the first request. The stock kinds are fetched from DMStdImages instead, whose
 * presence also decides whether the lists may exist. A different theme folder has to be set before
 * that first request, as lists already built keep their pictures.
 */
#include "ZentralImages.h"

#include "ImageButtons.h"
#include "SpeedButtons.h"

#include <QAbstractButton>
#include <QAction>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>

namespace {

struct TZentralImagesModule
{
    // Owns the lists; the raw pointers handed out below are valid until this is reset.
    std::unique_ptr<TDMZentralImages> Images;
    QString ThemeDir;
};

TZentralImagesModule &ZentralImagesModule()
{
    static TZentralImagesModule module;
    return module;
}

QString ZentralImages_ThemeFile(const QString &Context, const QString &Name, int Size)
{
    const QString base = IconThemeDir() + u'/' + Context + u'/';
    // The theme draws most pictures for several sizes: the one for the cell's size is the sharpest,
    // else a near size is scaled.
    const int sizes[] = {Size, 22, 16, 32, 24, 48, 64, 12};
    // The first existing file wins: a 32-pixel cell whose picture exists for 16 and 22 gets the 22
    // one, as 22 stands earlier in the list.
    for (const int s : sizes) {
        const QString path = base + QString::number(s) + u'/' + Name + QStringLiteral(".svg");
        if (QFileInfo::exists(path))
            return path;
    }
    return {};
}

// Three forms of name: "own:x" gives ":/controls/icons/x.svg", "png:x" gives ":/controls/x.png",
// and "context/name" is looked up in the theme. The first two paths are returned without a check
// that the file exists, so the caller has to cope with one that does not open.
QString ZentralImages_PictureFile(const QString &Picture, int Size)
{
    if (Picture.startsWith(QStringLiteral("own:")))
        return QStringLiteral(":/controls/icons/") + Picture.mid(4) + QStringLiteral(".svg");
    if (Picture.startsWith(QStringLiteral("png:")))
        return QStringLiteral(":/controls/") + Picture.mid(4) + QStringLiteral(".png");
    const qsizetype slash = Picture.indexOf(u'/');
    // Neither a name without a slash (-1) nor one with an empty context (0) can be looked up.
    if (slash <= 0)
        return {};
    return ZentralImages_ThemeFile(Picture.left(slash), Picture.mid(slash + 1), Size);
}

// A drawn picture at Pixels square: its own drawing for dense screens where there is one, else
// scaled smoothly.
QImage ZentralImages_ScaledPng(const QString &Path, int Pixels, qreal Ratio)
{
    QImage image = LoadDensePng(Path, Ratio);
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.size() != QSize(Pixels, Pixels))
        image = image.scaled(Pixels, Pixels, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Set last, on the final pixels: 44 pixels at ratio 2 count as 22 logical ones.
    image.setDevicePixelRatio(Ratio);
    return image;
}

} // namespace

std::unique_ptr<TMyImageList> TableImageList(TImageListKind Kind, qreal PixelRatio)
{
    const int size = ImageListCellSize(Kind);
    auto list = std::make_unique<TMyImageList>(size, size);
    // Stays -1 for a kind without rows; the fill loop then does not run and the list comes back
    // empty.
    int32_t last = -1;
    for (const TImageTableRow &row : ImageTable())
        if (row.List == Kind)
            last = std::max(last, row.Index);
    // Rounded up to a whole number, so that a picture has at least the screen's pixels: at ratio
    // 1.25 a 22-pixel cell is drawn with 44.
    const int scale = std::max(1, int(std::ceil(PixelRatio)));
    // Indexes the table leaves out stay empty cells, so that every index keeps its place.
    QImage blank(size * scale, size * scale, QImage::Format_ARGB32_Premultiplied);
    blank.fill(Qt::transparent);
    blank.setDevicePixelRatio(scale);
    for (int32_t i = 0; i <= last; ++i) {
        const TImageTableRow *row = FindImageRow(Kind, i);
        // A picture that cannot be drawn ends as the blank cell too, just like a missing row.
        QImage picture = row ? RenderTablePicture(QString::fromUtf8(row->Picture), size, scale) : QImage();
        list->AddPngImage(picture.isNull() ? blank : picture);
    }
    return list;
}

TMyImageList *TDMZentralImages::List(TImageListKind Kind) const
{
    switch (Kind) {
    case TImageListKind::ILMenue22:
        return ILMenue22.get();
    case TImageListKind::ILImages16:
        return ILImages16.get();
    case TImageListKind::ILSchatten22:
        return ILSchatten22.get();
    case TImageListKind::ILButtons:
        return ILButtons.get();
    case TImageListKind::ILTabImages22:
        return ILTabImages22.get();
    case TImageListKind::ILFuellungen:
        return ILFuellungen.get();
    case TImageListKind::StdImages16:
    case TImageListKind::StdImages22:
    case TImageListKind::StdImages32:
        break;
    }
    // The stock lists belong to DMStdImages; without it these kinds give nullptr.
    if (TDMStdImages *stock = DMStdImages()) {
        if (Kind == TImageListKind::StdImages16)
            return stock->StdImages16.get();
        if (Kind == TImageListKind::StdImages22)
            return stock->StdImages22.get();
        if (Kind == TImageListKind::StdImages32)
            return stock->StdImages32.get();
    }
    return nullptr;
}

TDMZentralImages *DMZentralImages()
{
    TZentralImagesModule &m = ZentralImagesModule();
    // Once the stock images are gone, the next call here frees the lists, and a later start builds
    // them afresh with the pixel ratio of that time.
    if (!DMStdImages()) {
        m.Images.reset();
        return nullptr;
    }
    if (!m.Images) {
        const qreal ratio = PicturePixelRatio();
        // Filled in a local object and handed to the module when complete, so that an exception on
        // the way leaves no half-filled set behind.
        auto images = std::make_unique<TDMZentralImages>();
        images->ILMenue22 = TableImageList(TImageListKind::ILMenue22, ratio);
        images->ILImages16 = TableImageList(TImageListKind::ILImages16, ratio);
        images->ILSchatten22 = TableImageList(TImageListKind::ILSchatten22, ratio);
        images->ILButtons = TableImageList(TImageListKind::ILButtons, ratio);
        images->ILTabImages22 = TableImageList(TImageListKind::ILTabImages22, ratio);
        images->ILFuellungen = TableImageList(TImageListKind::ILFuellungen, ratio);
        m.Images = std::move(images);
    }
    return m.Images.get();
}

// A request for any kind, a stock one included, builds all six lists of this module if they are
// not there yet.
TMyImageList *ZentralImageList(TImageListKind Kind)
{
    TDMZentralImages *images = DMZentralImages();
    return images ? images->List(Kind) : nullptr;
}

// Drops the lists but keeps the theme folder; pointers to the lists must not be used afterwards.
void DoneZentralImages()
{
    ZentralImagesModule().Images.reset();
}

QString IconThemeDir()
{
    const QString &dir = ZentralImagesModule().ThemeDir;
    return dir.isEmpty() ? QStringLiteral("/usr/share/icons/breeze") : dir;
}

void SetIconThemeDir(const QString &Dir)
{
    ZentralImagesModule().ThemeDir = Dir;
}

QImage RenderTablePicture(const QString &Picture, int Size, qreal PixelRatio)
{
    const QString path = ZentralImages_PictureFile(Picture, Size);
    if (path.isEmpty() || Size <= 0)
        return {};
    // Ratios below 1 count as 1. Size 22 at ratio 1.5 gives 33 pixels, which the ratio set on the
    // image turns back into 22 logical ones.
    const qreal ratio = std::max<qreal>(1.0, PixelRatio);
    const int pixels = int(std::lround(Size * ratio));
    if (path.endsWith(QStringLiteral(".png")))
        return ZentralImages_ScaledPng(path, pixels, ratio);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QSvgRenderer renderer(file.readAll());
    if (!renderer.isValid())
        return {};
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        // The painter has to end before the image is changed and returned, hence the block of its
        // own.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, pixels, pixels));
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

bool ImageIsBlank(const QImage &Image)
{
    if (Image.isNull())
        return true;
    // In this format each pixel is one QRgb with its own alpha, whatever format came in; an alpha
    // of 1 already counts as visible.
    const QImage argb = Image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 0)
                return false;
    }
    return true;
}

QIcon ImageListIcon(const TMyImageList *List, int32_t Index)
{
    if (!List)
        return {};
    const QImage image = List->CreateImage(Index);
    // The null icon lets SetMenueIcon see that there is no picture.
    if (ImageIsBlank(image))
        return {};
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(DesaturatedImage(image)), QIcon::Disabled);
    return icon;
}

QIcon ZentralIcon(TImageListKind Kind, int32_t Index)
{
    return ImageListIcon(ZentralImageList(Kind), Index);
}

QIcon StockIcon(int32_t Index)
{
    return ZentralIcon(TImageListKind::StdImages22, Index);
}

void SetListImage(TImgSpeedBtn &Button, TImageListKind Kind, int32_t Index)
{
    Button.SetKind(bkCustom);
    Button.SetDefaultImages(false);
    Button.SetEnabledImages(ZentralImageList(Kind));
    Button.SetDisabledImages(nullptr);
    Button.SetEnabledIndex(Index);
    Button.SetDisabledIndex(Index);
    // A missing list gives a null image and so counts as blank.
    if (!ImageIsBlank(ZentralImageList(Kind) ? ZentralImageList(Kind)->CreateImage(Index) : QImage()))
        Button.SetCaption(QString());
}

void SetListImage(TImgButton &Button, TImageListKind Kind, int32_t Index)
{
    Button.SetKind(bkCustom);
    Button.SetImages(false, ZentralImageList(Kind), nullptr, Index, Index);
}

void SetStockImage(TImgSpeedBtn &Button, int32_t Index)
{
    Button.SetKind(bkCustom);
    Button.SetDefaultSize(dsImages22);
    Button.SetDefaultImages(true);
    Button.SetEnabledIndex(Index);
    Button.SetDisabledIndex(Index);
    Button.SetCaption(QString());
}

void SetMenueImage(QAction &Action, int32_t Index)
{
    Action.setIcon(ZentralIcon(TImageListKind::ILMenue22, Index));
    SetActionImageIndex(&Action, Index);
}

void SetMenueIcon(QAbstractButton &Button, int32_t Index)
{
    // Without a picture the button is left as it was, icon size included.
    const QIcon icon = ZentralIcon(TImageListKind::ILMenue22, Index);
    if (icon.isNull())
        return;
    Button.setIcon(icon);
    Button.setIconSize(QSize(22, 22));
}
