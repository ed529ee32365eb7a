#pragma once

// How far two pictures of one size are apart, for checks that allow anti-aliasing.

#include <QImage>

#include <cstdlib>

namespace ZvImageDifference {

// Pixels of A and B whose colours differ by more than Tolerance in a channel; -1 for other sizes.
inline int DifferingPixels(const QImage &A, const QImage &B, int Tolerance)
{
    if (A.size() != B.size())
        return -1;
    int count = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x) {
            const QRgb p = A.pixel(x, y), q = B.pixel(x, y);
            count += std::abs(qRed(p) - qRed(q)) > Tolerance || std::abs(qGreen(p) - qGreen(q)) > Tolerance ||
                     std::abs(qBlue(p) - qBlue(q)) > Tolerance;
        }
    return count;
}

} // namespace ZvImageDifference
