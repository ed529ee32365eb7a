/*
 * Keeps lists of equally sized pictures, draws them plain, greyed, fitted or turned, and holds the
 * program's shared lists. Streams and resource names are decoded first and then take the same path
 * as a ready image, which is stored in premultiplied format. Sizes are compared in logical pixels,
 * so a dense picture fits the same cell as a plain one. Changes are announced through Change, by
 * signal and then by callback. InitMyImgList has to run before the shared lists can be fetched,
 * and DoneMyImgList frees them.
 */
#include "MyImgList.h"

#include "Basics.h"
#include "ZentralImages.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>

#include <algorithm>

namespace {

QImage Decode(QIODevice &Stream)
{
    QImage image;
    // No format is named, so Qt finds it from the data. Data that cannot be read gives a null
    // image, which the adding and replacing methods refuse.
    image.load(&Stream, nullptr);
    return image.isNull() ? image : image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

QImage DecodeResource(const QString &Name)
{
    QFile file(Name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return Decode(file);
}

struct TImgListModule
{
    std::unique_ptr<TDMStdImages> StdImages;
    std::unique_ptr<TMyImageList> Symbols;
};

TImgListModule &ImgListModule()
{
    static TImgListModule module;
    return module;
}

QRect Fitted(const QSize &Cell, const QRect &OutRect)
{
    // QRect's right() and bottom() lie one pixel inside the edge, so the far edges are built from
    // left plus width and top plus height: 32 wide from 0 ends at 32, not 31.
    const TRect r = FitAspectRect(TRect{0, 0, Cell.width(), Cell.height()},
                                  TRect{OutRect.left(), OutRect.top(), OutRect.left() + OutRect.width(),
                                        OutRect.top() + OutRect.height()});
    return QRect(r.Left, r.Top, r.Width(), r.Height());
}

} // namespace

TMyImageList::TMyImageList(int Width, int Height, QObject *Parent) : QObject(Parent), FWidth(Width), FHeight(Height)
{
}

void TMyImageList::SetWidth(int V)
{
    if (V == FWidth)
        return;
    FWidth = V;
    // Pictures of the old size no longer fit the cell, so the list is emptied and has to be filled
    // again.
    FImages.clear();
    Change();
}

void TMyImageList::SetHeight(int V)
{
    if (V == FHeight)
        return;
    FHeight = V;
    FImages.clear();
    Change();
}

// Can only shorten the list: with 5 pictures, 3 drops the last two, while 5, 8 or -1 does nothing
// and tells no one.
void TMyImageList::SetCount(int V)
{
    if (V < 0 || V >= Count())
        return;
    FImages.resize(size_t(V));
    Change();
}

bool TMyImageList::HasCellSize(const QImage &Bitmap) const
{
    // Pictures for high-density screens carry their pixel ratio and count by their logical size.
    const QSizeF size = Bitmap.deviceIndependentSize();
    // A picture of 64 x 64 with pixel ratio 2 counts as 32 x 32. A null image never fits.
    return !Bitmap.isNull() && qRound(size.width()) == FWidth && qRound(size.height()) == FHeight;
}

QImage TMyImageList::ScaledToCell(const QImage &Bitmap) const
{
    // A fitting picture is returned as it is, so a dense one keeps its extra pixels; a stretched
    // one has just one pixel per logical pixel.
    if (Bitmap.isNull() || HasCellSize(Bitmap))
        return Bitmap;
    // Cleared to transparent white, then stretched over the whole cell.
    QImage cell(FWidth, FHeight, QImage::Format_ARGB32);
    cell.fill(QColor(255, 255, 255, 0));
    cell = cell.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p(&cell);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(0, 0, FWidth, FHeight), Bitmap);
    return cell;
}

void TMyImageList::Change()
{
    emit Changed();
    if (OnChange)
        OnChange(this);
}

int TMyImageList::AddPngImage(const QImage &Bitmap)
{
    int index = -1;
    if (HasCellSize(Bitmap)) {
        FImages.push_back(Bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        index = Count() - 1;
    }
    // Listeners are told even when the picture was refused and the result is -1.
    Change();
    return index;
}

int TMyImageList::AddPngImage(QIODevice &Stream)
{
    return AddPngImage(Decode(Stream));
}

int TMyImageList::AddPngImage(const QString &ResourceName)
{
    return AddPngImage(DecodeResource(ResourceName));
}

int TMyImageList::AddScaled(const QImage &Bitmap)
{
    // Stops before AddPngImage, so here a null image gives -1 without telling the listeners.
    if (Bitmap.isNull())
        return -1;
    return AddPngImage(ScaledToCell(Bitmap));
}

int TMyImageList::AddScaled(QIODevice &Stream)
{
    return AddScaled(Decode(Stream));
}

void TMyImageList::InsertPngImage(int Index, const QImage &Bitmap)
{
    // Index may equal Count, which appends. A null image or any other index leaves both list and
    // listeners alone.
    if (Bitmap.isNull() || Index < 0 || Index > Count())
        return;
    FImages.insert(FImages.begin() + Index, Bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    Change();
}

void TMyImageList::InsertPngImage(int Index, QIODevice &Stream)
{
    InsertPngImage(Index, Decode(Stream));
}

void TMyImageList::InsertPngImage(int Index, const QString &ResourceName)
{
    InsertPngImage(Index, DecodeResource(ResourceName));
}

void TMyImageList::ReplacePngImage(int Index, const QImage &Bitmap)
{
    // A wrong size or index keeps the old picture, yet Change still runs.
    if (HasCellSize(Bitmap) && Index >= 0 && Index < Count())
        FImages[size_t(Index)] = Bitmap.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Change();
}

void TMyImageList::ReplacePngImage(int Index, QIODevice &Stream)
{
    ReplacePngImage(Index, Decode(Stream));
}

void TMyImageList::ReplacePngImage(int Index, const QString &ResourceName)
{
    ReplacePngImage(Index, DecodeResource(ResourceName));
}

void TMyImageList::ReplaceScaled(int Index, const QImage &Bitmap)
{
    // A null image passes through ScaledToCell unchanged and is then refused by the size check in
    // ReplacePngImage.
    ReplacePngImage(Index, ScaledToCell(Bitmap));
}

void TMyImageList::ReplaceScaled(int Index, QIODevice &Stream)
{
    ReplaceScaled(Index, Decode(Stream));
}

QImage TMyImageList::CreateImage(int Index) const
{
    if (Index < 0 || Index >= Count())
        return {};
    // A deep copy, so the caller can paint on it without touching the list. A bad index gives a
    // null image.
    return FImages[size_t(Index)].copy();
}

void TMyImageList::DrawAt(QPainter &Painter, int X, int Y, int Index, bool Enabled) const
{
    if (Index < 0 || Index >= Count())
        return;
    const QImage &image = FImages[size_t(Index)];
    // The grey version is made anew at each call and is not kept.
    Painter.drawImage(X, Y, Enabled ? image : DesaturatedImage(image));
}

void TMyImageList::Draw(QPainter &Painter, const QRect &OutRect, bool Enabled, int Index) const
{
    if (Index < 0 || Index >= Count() || FWidth <= 0 || FHeight <= 0)
        return;
    const QRect target = Fitted(QSize(FWidth, FHeight), OutRect);
    // At the cell's own size nothing needs scaling, so the picture is drawn without smoothing.
    // Disabled pictures then take DrawAt's grey, which leaves the alpha alone, instead of the grey
    // matrix used below.
    if (target.size() == QSize(FWidth, FHeight)) {
        DrawAt(Painter, target.left(), target.top(), Index, Enabled);
        return;
    }
    const QImage &image = FImages[size_t(Index)];
    Painter.save();
    Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter.drawImage(target, Enabled ? image : GreyMatrixImage(image));
    Painter.restore();
}

void TMyImageList::DrawRotate(QPainter &Painter, const QRect &OutRect, int Direction, int Index) const
{
    if (Index < 0 || Index >= Count() || FWidth <= 0 || FHeight <= 0)
        return;
    QRect target = Fitted(QSize(FWidth, FHeight), OutRect);
    // Restored also when drawing fails part-way.
    struct TGuard
    {
        QPainter &P;
        ~TGuard() { P.restore(); }
    };
    Painter.save();
    TGuard guard{Painter};
    const QPointF centre = QRectF(target).center();
    // With the origin at the target's centre the picture turns in place instead of swinging round
    // the corner.
    Painter.translate(centre);
    const double angles[] = {0, 90, 180, -90};
    // Directions 1, 2 and 3 turn by 90, 180 and -90 degrees, positive being clockwise; any other
    // value draws upright.
    Painter.rotate(Direction >= 1 && Direction <= 3 ? angles[Direction] : 0);
    // Laid evenly round the new origin: a target of 32 x 16 becomes -16, -8, 32, 16.
    const QRectF centred(-target.width() / 2.0, -target.height() / 2.0, target.width(), target.height());
    Painter.setRenderHint(QPainter::SmoothPixmapTransform);
    Painter.drawImage(centred, FImages[size_t(Index)]);
}

QImage DesaturatedImage(const QImage &Image)
{
    // This format keeps colours apart from alpha, so the grey is worked out from the true colours
    // even in half-transparent pixels.
    QImage out = Image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // The weights are Qt's own, in whole numbers: pure red gives 255 * 11 / 32 = 87.
            const int g = qGray(line[x]);
            line[x] = qRgba(g, g, g, qAlpha(line[x]));
        }
    }
    return out;
}

QImage GreyMatrixImage(const QImage &Image)
{
    QImage out = Image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = line[x];
            const double grey = 0.3 * qRed(c) + 0.59 * qGreen(c) + 0.11 * qBlue(c);
            const int g = std::clamp(int(grey + 0.5), 0, 255);
            // The grey is added to the alpha, so bright pixels become more solid: grey 100 with
            // alpha 50 gives 150, and sums above 255 stop there. Fully transparent pixels from
            // premultiplied pictures arrive as black and so stay transparent.
            const int a = std::clamp(int(grey + qAlpha(c) + 0.5), 0, 255);
            line[x] = qRgba(g, g, g, a);
        }
    }
    return out;
}

QImage LoadDensePng(const QString &Path, qreal PixelRatio)
{
    // Any ratio above 1, even 1.25, tries the "@2x" file beside the plain one and falls back to
    // the plain one if that cannot be read.
    if (PixelRatio > 1.0 && Path.endsWith(QStringLiteral(".png"))) {
        QImage dense = DecodeResource(Path.chopped(4) + QStringLiteral("@2x.png"));
        if (!dense.isNull()) {
            // Marks the picture as two pixels per logical pixel, so that 64 x 64 passes the size
            // check of a 32 x 32 cell.
            dense.setDevicePixelRatio(2.0);
            return dense;
        }
    }
    return DecodeResource(Path);
}

void AddNumberedPngImages(TMyImageList &ImageList, const QString &BaseName, int LastNumber, qreal PixelRatio)
{
    // LastNumber is included, and numbers have at least two digits: 7 gives "07.png". A picture's
    // index equals its number only if the list starts empty and every picture loads in the cell
    // size.
    for (int i = 0; i <= LastNumber; ++i)
        ImageList.AddPngImage(
            LoadDensePng(BaseName + QStringLiteral("%1.png").arg(i, 2, 10, QLatin1Char('0')), PixelRatio));
}

qreal PicturePixelRatio()
{
    // Without an application object there is no screen to ask, so plain pictures are used.
    return qGuiApp ? std::max<qreal>(1.0, qGuiApp->devicePixelRatio()) : 1.0;
}

TDMStdImages *DMStdImages()
{
    // Null before InitMyImgList and after DoneMyImgList; the module keeps ownership, so callers
    // must not delete it.
    return ImgListModule().StdImages.get();
}

TMyImageList *ExtDlgSymbols()
{
    return ImgListModule().Symbols.get();
}

void InitMyImgList()
{
    TImgListModule &m = ImgListModule();
    // StdImages doubles as the mark that everything is loaded, so further calls do nothing.
    if (m.StdImages)
        return;
    auto images = std::make_unique<TDMStdImages>();
    const qreal ratio = PicturePixelRatio();
    images->StdImages16 = TableImageList(TImageListKind::StdImages16, ratio);
    images->StdImages22 = TableImageList(TImageListKind::StdImages22, ratio);
    images->StdImages32 = TableImageList(TImageListKind::StdImages32, ratio);
    m.StdImages = std::move(images);
    m.Symbols = std::make_unique<TMyImageList>(32, 32);
    // Asks for 49 pictures, numbered 00 to 48.
    AddNumberedPngImages(*m.Symbols, QStringLiteral(":/controls/ExtDlgIcons/ExtDlgIcon"), 48, ratio);
}

// Pointers fetched earlier from DMStdImages or ExtDlgSymbols are invalid after this. A later
// InitMyImgList loads both again.
void DoneMyImgList()
{
    DoneZentralImages();
    ImgListModule().Symbols.reset();
    ImgListModule().StdImages.reset();
}
