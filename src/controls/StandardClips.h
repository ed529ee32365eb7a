#pragma once

// The eight standard clips of the animation control, drawn by the program itself and handed
// out as AVI streams under their resource numbers: 150 find folder, 151 find file, 152 find
// computer, 160 copy files, 161 copy file, 162 recycle file, 163 empty recycle bin, 164 delete
// file. Each is 272 x 60 on a light grey background that the control keys out.

#include <QByteArray>

#include <cstdint>

// The clip of resource number ResId; empty for any other number.
QByteArray StandardClip(int32_t ResId);
