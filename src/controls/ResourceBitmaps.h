#pragma once

// Bitmaps by name, loaded once and kept for the run. Names are looked up without regard to case.
// At start-up the cache holds the program's button bitmaps "BM_EXIT", "BM_BACK", "BM_HELP" (two
// 20 x 20 images side by side: enabled, disabled) and the stock button bitmaps "BBOK",
// "BBCANCEL", "BBHELP", "BBYES", "BBNO", "BBCLOSE", "BBABORT", "BBRETRY", "BBIGNORE", "BBALL"
// (two 18 x 18 images side by side), all drawn from the stock button images.

#include <QImage>
#include <QString>

// The bitmap Name: cached, else loaded from the resource Module + Name + ".png" and kept. A null
// image when there is no such resource (nothing is kept then). Module is a resource folder such
// as ":/controls/".
const QImage &GetResourceBitmap(const QString &Name, const QString &Module);

// Fills the cache with the start-up bitmaps (after InitImageButtons); Done empties it.
void InitResourceBitmaps();
void DoneResourceBitmaps();
