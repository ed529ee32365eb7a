/*
 * Draws axis-parallel lines and triangular arrow heads with a painter, and holds two lists for the
 * program's run. The drawing functions keep no state and touch neither list. StartDimensionLines
 * must run before either list accessor, since both dereference their pointer unchecked;
 * EndDimensionLines clears the contents first and then frees the lists.
 */
#include "DimensionLines.h"

#include "Basics.h"

#include <QFile>
#include <QPainter>
#include <QPoint>

#include <array>

namespace {

std::unique_ptr<std::vector<TTempFileEntry>> tempFiles;
std::unique_ptr<TObjectStringList> objectStrings;

void DeleteTempFiles()
{
    // Null before the start and after the end, so a second EndDimensionLines does nothing.
    if (!tempFiles)
        return;
    for (const TTempFileEntry &entry : *tempFiles)
        QFile::remove(entry.FileName);
    tempFiles->clear();
}

} // namespace

void DrawHorzLineF(QPainter &Canvas, double X1, double X2, double Y)
{
    // Rounded once for both ends, which keeps the line exactly horizontal. X1 = 2.5 and X2 = 3.5
    // become 2 and 4.
    const int32_t y = RoundHalfEven(Y);
    Canvas.drawLine(RoundHalfEven(X1), y, RoundHalfEven(X2), y);
}

void DrawHorzLine(QPainter &Canvas, int32_t X, int32_t Y, int32_t Len)
{
    Canvas.drawLine(X, Y, X + Len, Y);
}

void DrawVertLineF(QPainter &Canvas, double Y1, double Y2, double X)
{
    const int32_t x = RoundHalfEven(X);
    Canvas.drawLine(x, RoundHalfEven(Y1), x, RoundHalfEven(Y2));
}

void DrawVertLine(QPainter &Canvas, int32_t X, int32_t Y, int32_t Len)
{
    Canvas.drawLine(X, Y, X, Y + Len);
}

void DrawArrowHead(QPainter &Canvas, const QPoint &Point, int32_t Richtung)
{
    const int x = Point.x();
    const int y = Point.y();
    std::array<QPoint, 3> points{Point, Point, Point};
    switch (Richtung) {
    case 0:
        // A tip at (100, 50) gets its base corners at (140, 30) and (140, 70).
        points[1] = QPoint(x + 40, y - 20);
        points[2] = QPoint(x + 40, y + 20);
        break;
    case 1:
        points[1] = QPoint(x - 40, y - 20);
        points[2] = QPoint(x - 40, y + 20);
        break;
    case 2:
        points[1] = QPoint(x - 20, y + 40);
        points[2] = QPoint(x + 20, y + 40);
        break;
    case 3:
        points[1] = QPoint(x - 20, y - 40);
        points[2] = QPoint(x + 20, y - 40);
        break;
    default:
        break;
    }
    Canvas.drawPolygon(points.data(), static_cast<int>(points.size()));
}

void StartDimensionLines()
{
    // A repeated start keeps the existing list and its entries, so references already handed out
    // stay valid.
    if (!tempFiles)
        tempFiles = std::make_unique<std::vector<TTempFileEntry>>();
    if (!objectStrings)
        objectStrings = std::make_unique<TObjectStringList>();
}

void EndDimensionLines()
{
    // Objects go first, while both lists still exist for their destructors.
    if (objectStrings)
        objectStrings->Items.clear();
    DeleteTempFiles();
    objectStrings.reset();
    tempFiles.reset();
}

std::vector<TTempFileEntry> &TempFileList()
{
    return *tempFiles;
}

TObjectStringList &ObjectStringList()
{
    return *objectStrings;
}
