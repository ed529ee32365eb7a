#include "CZN_PaintingStuffUi.h"

TCZNPainter::TCZNPainter(TLayoutWindow *LWPreview) : TPainter(LWPreview) {}
TCZNPainter::~TCZNPainter() = default;

void TCZNPainter::PaintNormal() {}
