#pragma once

#include <QImage>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QPainter;

// Image list of 32-bit images with alpha, drawn at cell size or fitted, greyed and turned.
class TMyImageList : public QObject
{
    Q_OBJECT

public:
    explicit TMyImageList(QObject *Parent = nullptr) : TMyImageList(22, 22, Parent) {}
    TMyImageList(int Width, int Height, QObject *Parent = nullptr);

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    // A new cell size empties the list.
    void SetWidth(int V);
    void SetHeight(int V);

    int Count() const { return int(FImages.size()); }
    void SetCount(int V);

    int AddPngImage(const QImage &Bitmap);
    int AddPngImage(QIODevice &Stream);
    int AddPngImage(const QString &ResourceName);
    int AddScaled(const QImage &Bitmap);
    int AddScaled(QIODevice &Stream);
    void InsertPngImage(int Index, const QImage &Bitmap);
    void InsertPngImage(int Index, QIODevice &Stream);
    void InsertPngImage(int Index, const QString &ResourceName);
    void ReplacePngImage(int Index, const QImage &Bitmap);
    void ReplacePngImage(int Index, QIODevice &Stream);
    void ReplacePngImage(int Index, const QString &ResourceName);
    void ReplaceScaled(int Index, const QImage &Bitmap);
    void ReplaceScaled(int Index, QIODevice &Stream);

    // A copy of the image, or a null image for an index outside the list.
    QImage CreateImage(int Index) const;
    void Draw(QPainter &Painter, const QRect &OutRect, bool Enabled, int Index) const;
    void DrawRotate(QPainter &Painter, const QRect &OutRect, int Direction, int Index) const;
    // Draws at a point at cell size, greyed when not enabled.
    void DrawAt(QPainter &Painter, int X, int Y, int Index, bool Enabled = true) const;

    std::function<void(TMyImageList *)> OnChange;

signals:
    void Changed();

private:
    bool HasCellSize(const QImage &Bitmap) const;
    QImage ScaledToCell(const QImage &Bitmap) const;
    void Change();

    int FWidth;
    int FHeight;
    std::vector<QImage> FImages;
};

// Desaturated copy: each pixel's grey value, alpha kept.
QImage DesaturatedImage(const QImage &Image);
// The shared grey colour matrix applied to a copy (rows red, green, blue: 0.3, 0.59, 0.11 to every
// channel including alpha; alpha kept and added).
QImage GreyMatrixImage(const QImage &Image);

// The PNG picture Path; on a screen of a pixel ratio above 1 its twice-as-large drawing
// ("name@2x.png" beside it) when there is one, carrying the ratio 2. A null image when unreadable.
QImage LoadDensePng(const QString &Path, qreal PixelRatio);
// Appends the resources BaseName + "00" .. two-digit LastNumber + ".png" in that order, drawn for a
// screen of that pixel ratio.
void AddNumberedPngImages(TMyImageList &ImageList, const QString &BaseName, int LastNumber, qreal PixelRatio = 1.0);
// The pixel ratio the program's pictures are drawn for: that of the application's screens, 1
// without an application.
qreal PicturePixelRatio();

// The stock button images, one per button kind from bkOK on.
struct TDMStdImages
{
    std::unique_ptr<TMyImageList> StdImages16;
    std::unique_ptr<TMyImageList> StdImages22;
    std::unique_ptr<TMyImageList> StdImages32;
};

// nullptr before InitMyImgList and after DoneMyImgList.
TDMStdImages *DMStdImages();
// The 49 symbols of the message dialog, 32 x 32.
TMyImageList *ExtDlgSymbols();
void InitMyImgList();
void DoneMyImgList();
