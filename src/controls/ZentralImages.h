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

    TMyImageList *List(TImageListKind Kind) const;
};

// nullptr outside InitMyImgList .. DoneMyImgList.
TDMZentralImages *DMZentralImages();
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
