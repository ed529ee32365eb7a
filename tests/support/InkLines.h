#pragma once

// The lines of text a widget shows, found by its pixels: runs of rows holding dark ink,
// separated by rows without any; each with the right edge of its ink.

#include <QColor>
#include <QImage>
#include <QWidget>

#include <algorithm>
#include <vector>

inline std::vector<int> InkLineRightEdges(QWidget *W)
{
    const QImage image = W->grab().toImage();
    std::vector<int> edges;
    bool inLine = false;
    for (int y = 0; y < image.height(); ++y) {
        int right = -1;
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                right = x;
        if (right >= 0 && !inLine)
            edges.push_back(right);
        else if (right >= 0)
            edges.back() = std::max(edges.back(), right);
        inLine = right >= 0;
    }
    return edges;
}

inline int InkLineCount(QWidget *W)
{
    return static_cast<int>(InkLineRightEdges(W).size());
}
