#pragma once

#include "ImageTable.h"
#include "MyImgList.h"

#include <QIcon>
#include <QImage>
#include <QString>

// The image lists that all windows share, filled from the image table. They exist between
// InitMyImgList and DoneMyImgList and are built on first demand (the pictures are drawn from SVG).
struct TDMZentralImages
{
    std::unique_ptr<TMyImageList> ILMenue22;
    std::unique_ptr<TMyImageList> ILImages16;
    std::unique_ptr<TMyImageList> ILSchatten22;
    std::unique_ptr<TMyImageList> ILButtons;
    std::unique_ptr<TMyImageList> ILTabImages22;
    std::unique_ptr<TMyImageList> ILFuellungen;

    TMyImageList *List(TImageListKind Kind) const;
};

// nullptr outside InitMyImgList .. DoneMyImgList.
TDMZentralImages *DMZentralImages();
// A list of that kind filled from the image table, its pictures drawn for a screen of that pixel
// ratio; indexes the table leaves out are empty cells.
std::unique_ptr<TMyImageList> TableImageList(TImageListKind Kind, qreal PixelRatio);
TMyImageList *ZentralImageList(TImageListKind Kind);
void DoneZentralImages();

// The icon theme's folder (its SVG pictures under <context>/<size>/<name>.svg). Tests may point it
// elsewhere; an empty text restores the installed theme.
QString IconThemeDir();
void SetIconThemeDir(const QString &Dir);

// A table picture drawn at Size x Size logical pixels for a screen of that pixel ratio; a null image
// when the picture is missing or unreadable.
QImage RenderTablePicture(const QString &Picture, int Size, qreal PixelRatio = 1.0);
// True when no pixel of the image is visible.
bool ImageIsBlank(const QImage &Image);

// The list's image as an icon, greyed for the disabled state by the list's own disabled drawing; a
// null icon for a missing list, an index outside it or an empty picture.
QIcon ImageListIcon(const TMyImageList *List, int32_t Index);
QIcon ZentralIcon(TImageListKind Kind, int32_t Index);
// That picture of the 22-pixel stock set (the image of the button kind Index + 1) as an icon.
QIcon StockIcon(int32_t Index);

class TImgButton;
class TImgSpeedBtn;
class QAbstractButton;
class QAction;

// The button shows that image of a shared list instead of its caption; a missing picture keeps the
// caption.
void SetListImage(TImgSpeedBtn &Button, TImageListKind Kind, int32_t Index);
// The push button shows that image of a shared list beside its caption.
void SetListImage(TImgButton &Button, TImageListKind Kind, int32_t Index);
// The button shows that stock image (the stock 22-pixel set) instead of its caption.
void SetStockImage(TImgSpeedBtn &Button, int32_t Index);
// The action takes the image of the 22-pixel menu list as its icon and image index.
void SetMenueImage(QAction &Action, int32_t Index);
// The button shows that image of the 22-pixel menu list; its text stays as the fallback for a
// missing picture (a tool button shows only the icon when it has one).
void SetMenueIcon(QAbstractButton &Button, int32_t Index);
