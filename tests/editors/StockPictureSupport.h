#pragma once

// Whether a button shows a given picture of the 22-pixel stock set, compared at chosen points.

#include "MyImgList.h"

#include <QAbstractButton>
#include <QIcon>
#include <QImage>
#include <QPoint>

inline bool ShowsStockPicture(const QAbstractButton *Button, int32_t Index)
{
    const TMyImageList *stock = DMStdImages() ? DMStdImages()->StdImages22.get() : nullptr;
    if (!Button || !stock || Button->icon().isNull())
        return false;
    const QImage want = stock->CreateImage(Index).convertToFormat(QImage::Format_ARGB32);
    const QImage got =
        Button->icon().pixmap(QSize(22, 22), 1.0).toImage().convertToFormat(QImage::Format_ARGB32);
    if (want.isNull() || got.size() != want.size())
        return false;
    // The middle, the picture's rim on four sides and two points between.
    for (const QPoint p : {QPoint(11, 11), QPoint(11, 3), QPoint(3, 11), QPoint(18, 11), QPoint(11, 18),
                           QPoint(7, 7), QPoint(15, 15)})
        if (got.pixel(p) != want.pixel(p))
            return false;
    return true;
}
