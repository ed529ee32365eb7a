#pragma once

// The colour blends that forms place sit flush in their form, without a frame of their own.

#include "ColorStuff.h"

#include <QImage>
#include <QWidget>

#include <gtest/gtest.h>

// Checks every colour blend on Form as it shows: the outermost ring of its pixels shows the same
// background as just inside it, left of the first colour box. Answers how many blends there are.
inline int ExpectColourBlendsUnframed(const QWidget &Form)
{
    const QList<TColorBlend *> blends = Form.findChildren<TColorBlend *>();
    for (TColorBlend *blend : blends) {
        const QImage shown = blend->grab().toImage();
        const int w = shown.width(), h = shown.height();
        const QColor inside = shown.pixelColor(2, h / 2);
        int framed = 0;
        for (int x = 0; x < w; ++x)
            framed += int(shown.pixelColor(x, 0) != inside) + int(shown.pixelColor(x, h - 1) != inside);
        for (int y = 0; y < h; ++y)
            framed += int(shown.pixelColor(0, y) != inside) + int(shown.pixelColor(w - 1, y) != inside);
        EXPECT_EQ(framed, 0) << "a frame round the colour blend at " << blend->x() << ", " << blend->y()
                             << " in " << blend->parentWidget()->metaObject()->className();
    }
    return int(blends.size());
}
