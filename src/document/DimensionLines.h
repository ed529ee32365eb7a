#pragma once

// Dimension lines with arrow heads for the drawing of a card sheet in the sheet definition
// dialog, and the two lists emptied when the program ends. Main thread only.

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class QPoint;

// Canvas coordinates; the lines use the painter's pen, the arrow head also its brush. Float
// coordinates are rounded to the nearest integer, halves to even.
void DrawHorzLineF(QPainter &Canvas, double X1, double X2, double Y);
void DrawHorzLine(QPainter &Canvas, int32_t X, int32_t Y, int32_t Len);
void DrawVertLineF(QPainter &Canvas, double Y1, double Y2, double X);
void DrawVertLine(QPainter &Canvas, int32_t X, int32_t Y, int32_t Len);
// Richtung 0 points left, 1 right, 2 up, 3 down: the tip at Point, a base 40 long at a
// distance of 40. Any other value gives a triangle of three equal points.
void DrawArrowHead(QPainter &Canvas, const QPoint &Point, int32_t Richtung);

struct TTempFileEntry
{
    uint32_t Tag = 0;
    QString FileName;
};

// A line of the string list; the list owns its object.
struct TObjectStringEntry
{
    QString Text;
    std::shared_ptr<void> Object;
};

struct TObjectStringList
{
    int32_t Limit = 100;
    std::vector<TObjectStringEntry> Items;
};

// Made by StartDimensionLines, emptied and freed by EndDimensionLines: the listed temporary
// files are deleted then (failures are ignored) and the string list's objects freed.
void StartDimensionLines();
void EndDimensionLines();
// Valid between start and end only.
std::vector<TTempFileEntry> &TempFileList();
TObjectStringList &ObjectStringList();
